#include <string>

#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"

// Computed properties of pseudo-components written back into the component
// data. Component j is NUMS(j), or the component NAMES(j) names when NUMS(j)
// is not held. Read are P1 the molecular weights, P3 the normal boiling
// points (degrees Rankine) and P8 the specific gravities (60/60 F); a value
// that is not positive (the caller's -999 included) leaves that property as
// it is. The constants estimated from boiling point and gravity are
// estimated again. The other arrays and the six integers are not read.
// A component that is not held, or is not a pseudo-component, is left alone
// with a line to LUSTD and LUOUT and adds 1 to IERR.
extern "C" void EQS_PSUPDATE(const char* names, const eqs_int* n, const eqs_int* nums, const double* p1,
                             const double* p2, const double* p3, const double* p4, const double* p5,
                             const double* p6, const double* p7, const double* p8, const double* p9,
                             const double* p10, const double* p11, const double* p12, const double* p13,
                             const double* p14, const double* p15, const eqs_int* i1, const eqs_int* i2,
                             const eqs_int* i3, const eqs_int* i4, const eqs_int* i5, const eqs_int* i6,
                             const eqs_int* lustd, const eqs_int* luout, eqs_int* ierr, eqs_len names_len) {
  (void)p2, (void)p4, (void)p5, (void)p6, (void)p7, (void)p9, (void)p10, (void)p11, (void)p12, (void)p13;
  (void)p14, (void)p15, (void)i1, (void)i2, (void)i3, (void)i4, (void)i5, (void)i6;
  namespace comp = eqhost::comp;
  if (*n <= 0) return;
  comp::ensure_loaded();
  for (eqs_int j = 0; j < *n; ++j) {
    const std::string_view name = fcc::text_elem(names, names_len, j + 1).trimmed();
    eqs_int k = comp::get(nums[j]) != nullptr ? nums[j] : comp::find(name);
    if (k == 0 || !comp::update_pseudo(k, p1[j], p3[j] / 1.8, p8[j])) {
      const std::string line = " Component data: " + std::string(fcc::trim(name)) +
                               (k == 0 ? " is not held; not updated." : " is not a pseudo-component; not updated.");
      fcc::write_line(*lustd, line);
      fcc::write_line(*luout, line);
      *ierr += 1;
    }
  }
}
