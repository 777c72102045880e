#include "host/text/numbers.h"
#include "host/eqs_host.h"

// A text that is not a finite real is a configuration error, never a silent 0.
extern "C" double EQS_ATOD(const char* text, eqs_int* ierr, eqs_len text_len) {
  double v = 0.0;
  if (!eqhost::parse_real(std::string_view(text, text_len > 0 ? static_cast<std::size_t>(text_len) : 0), &v)) {
    *ierr += 1;
    return 0.0;
  }
  return v;
}
