#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

// Read without copying the setting: "MDL" is asked on every model call.
extern "C" void EQS_CHAR(char* result, eqs_len result_len, const char* key, eqs_len key_len) {
  fcc::fassign(result, result_len, eqhost::char_view(std::string_view(key, static_cast<std::size_t>(key_len))));
}
