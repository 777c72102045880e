/*
 * Answers whether a file can be found, with the lookup the open routine uses. Another question or
 * a name that is not plain adds one to the status and leaves the answer at 0, so 0 means absent
 * only if the status did not grow.
 */
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

// Only "EXIST" is asked. UNIT is not read and ANSWER is not written.
extern "C" void EQS_INQUIRE(const eqs_int*, const char* dir, const char* name, const char* ext, const char* what,
                            char*, eqs_log* exists, eqs_int* status, eqs_len dir_len, eqs_len name_len,
                            eqs_len ext_len, eqs_len what_len, eqs_len) {
  *exists = 0;
  const std::string_view n = fcc::trim(fcc::FText(name, name_len).full());
  const std::string_view e = fcc::trim(fcc::FText(ext, ext_len).full());
  if (!fcc::feq_nocase(fcc::trim(fcc::FText(what, what_len).full()), "EXIST") || !eqhost::plain_name(n) ||
      (!e.empty() && !eqhost::plain_name(e))) {
    *status += 1;
    return;
  }
  *exists = eqhost::find_existing(fcc::FText(dir, dir_len).full(), n, e).empty() ? 0 : 1;
}
