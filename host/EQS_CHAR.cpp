/*
 * Copies the text setting named by key into result, or an empty text when there is none.
 */
#include "host/eqs_host.h"
#include "host/ftext.h"
#include "host/hoststate.h"

extern "C" void EQS_CHAR(char* result, eqs_len result_len, const char* key, eqs_len key_len) {
  const auto v = eqhost::get_char(std::string_view(key, static_cast<std::size_t>(key_len)));
  fcc::fassign(result, result_len, v ? std::string_view(*v) : std::string_view());
}
