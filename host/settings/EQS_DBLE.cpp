/*
 * Answers a real setting by name; an unknown key gives 0.0.
 */
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

#include <string_view>

extern "C" double EQS_DBLE(const char* key, eqs_len key_len) {
  return eqhost::get_dble(std::string_view(key, static_cast<std::size_t>(key_len))).value_or(0.0);
}
