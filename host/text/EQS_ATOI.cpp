#include "host/text/numbers.h"
#include "host/eqs_host.h"

// A text that is not an integer is a configuration error, never a silent 0.
extern "C" eqs_int EQS_ATOI(const char* text, eqs_int* ierr, eqs_len text_len) {
  eqs_int v = 0;
  if (!eqhost::parse_int(std::string_view(text, text_len > 0 ? static_cast<std::size_t>(text_len) : 0), &v)) {
    *ierr += 1;
    return 0;
  }
  return v;
}
