#include "host/eqs_host.h"
#include "host/text/ftext.h"

// The unit text of a statement: LINE(PFIRST:PLAST), left-trimmed. PFIRST and
// PLAST 0 (no parentheses) or an empty range give a blank text and 0.
extern "C" void EQS_RDPAREN(const char* line, const eqs_int* pfirst, const eqs_int* plast, char* unit_text,
                            eqs_int* nchar, eqs_len line_len, eqs_len unit_len) {
  const std::string_view inside = fcc::trim(fcc::FText(line, line_len).cols(*pfirst, *plast));
  // Copy first: the result may share storage with the line.
  char buf[256];
  const std::size_t n = inside.size() < sizeof buf ? inside.size() : sizeof buf;
  for (std::size_t i = 0; i < n; ++i) buf[i] = inside[i];
  fcc::fassign(unit_text, unit_len, std::string_view(buf, n));
  *nchar = fcc::FText(unit_text, unit_len).len_trim();
}
