/*
 * Writes one line to a unit, returning 1 when the unit is absent, not writable or unformatted, and
 * 2 when the write fails.
 */
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

#include <string_view>

extern "C" void EQS_WRITELN(const eqs_int* unit, const char* text, eqs_int* ios, eqs_len text_len) {
  const eqhost::TextUnit* u = eqhost::find_unit(*unit);
  if (u == nullptr || !u->writable || u->unformatted) {
    *ios = 1;
    return;
  }
  const std::string_view line(text, text_len > 0 ? static_cast<std::size_t>(text_len) : 0);
  *ios = eqhost::put_line(*unit, line) ? 0 : 2;
}
