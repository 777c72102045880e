#include "host/config/cfgtext.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"

// A name list into NAMES(1..COUNT), at most CAP names; a name longer than its
// field is an error (it is stored cut) rather than a silent cut.
extern "C" void EQS_READNAME(const eqs_int* unit, char* line, eqs_int* linelen, eqs_int* lineno,
                             const eqs_int* vfirst, const eqs_int* vlast, char* names, eqs_int* count,
                             const eqs_int* cap, eqs_int* status, eqs_len line_len, eqs_len names_len) {
  *count = eqhost::read_capped_list(
      *unit, line, line_len, linelen, lineno, *vfirst, *vlast, *cap, "names",
      [&](std::string_view name, eqs_int pos) -> eqs_int {
        fcc::text_elem(names, names_len, pos).assign(name);
        if (static_cast<eqs_len>(name.size()) <= names_len) return 0;
        eqhost::config_note(*lineno, "a name in the list is longer than its field.");
        return 1;
      },
      status);
}
