/*
 * Answers an integer setting by name; an unknown key gives 0.
 */
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

#include <string_view>

extern "C" eqs_int EQS_INT(const char* key, eqs_len key_len) {
  return eqhost::get_int(std::string_view(key, static_cast<std::size_t>(key_len))).value_or(0);
}
