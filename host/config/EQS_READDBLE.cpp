#include "host/config/cfgtext.h"
#include "host/eqs_host.h"
#include "host/text/numbers.h"

// A list of numbers into VALUES(1..COUNT), at most CAP; a number that does not
// parse takes its place as 0 and counts as an error.
extern "C" void EQS_READDBLE(const eqs_int* unit, char* line, eqs_int* linelen, eqs_int* lineno,
                             const eqs_int* vfirst, const eqs_int* vlast, double* values, eqs_int* count,
                             const eqs_int* cap, eqs_int* ierr, eqs_len line_len) {
  *count = eqhost::read_capped_list(
      *unit, line, line_len, linelen, lineno, *vfirst, *vlast, *cap, "values",
      [&](std::string_view item, eqs_int pos) -> eqs_int {
        double v = 0.0;
        const bool ok = eqhost::parse_real(item, &v);
        values[pos - 1] = ok ? v : 0.0;
        if (ok) return 0;
        eqhost::config_note(*lineno, "a value in the list is not a number.");
        return 1;
      },
      ierr);
}
