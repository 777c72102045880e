/*
 * Reads one line from a unit; on a nonzero code the length is 0 and the line is assigned empty
 * text.
 */
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

#include <string>

extern "C" void EQS_READLN(const eqs_int* unit, char* line, eqs_int* nchar, eqs_int* ios, eqs_len line_len) {
  std::string text;
  const int rc = eqhost::get_line(*unit, text);
  *ios = rc;
  *nchar = rc == 0 ? static_cast<eqs_int>(text.size()) : 0;
  fcc::fassign(line, line_len, rc == 0 ? std::string_view(text) : std::string_view());
}
