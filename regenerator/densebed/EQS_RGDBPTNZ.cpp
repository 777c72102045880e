// The entries that the pattern of one point declares, by their closed form
// (not by the walk, so that the build's comparison of the two keeps its
// meaning).
#include "frame/collocation.h"
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb.h"

// Adds to count the number of entries one point's pattern declares, worked out from the component
// count, the option flags and the spline layout. Point 1 combines table1 and table2, which depend
// on t from the whole spline layout, while other points use table4, which depends on q for their
// own place. Both add table3 and the kinetics' count. Since count is only increased, the caller
// must give it a start value.
extern "C" void EQS_RGDBPTNZ(const char*, eqs_int* count, const eqs_int* point, const eqs_int* nspl,
                             const eqs_int* orders, const double* breaks, const eqs_int* spline, const eqs_int* place,
                             const eqs_int* iopt, const void* a10, const void* a11, const void*, const eqs_int* ncomp,
                             const void*, const eqs_int* trace, const void*, const eqs_int* lu2, eqs_int* nerr,
                             eqs_len) {
  if (*point == 1 && *trace > 4) fcc::write_line(*lu2, fcc::Line(" Collocation Point = ").list_int(1));
  const eqs_int nc = *ncomp, sigma = iopt[25] == 1 ? 1 : 0, m = iopt[5], g = iopt[13];
  const eqs_int f = iopt[1] == 22 ? 6 : iopt[1] == 23 ? 5 : 2;
  eqs_int kin = 0;
  EQS_RGDKINNZ(&kin, iopt, a10, a11);
  // With nc = 10 and iopt[1] == 23, f is 5 and table3 is 186 + 140 + 5 = 331.
  const eqs_int table3 = 186 + 14 * nc + f;
  if (*point == 1) {
    const double end = 1.0;
    const eqs_int widen = 0;
    const eqs_int t = EQS_QLVNZINT(nspl, orders, breaks, &end, &widen, nerr);
    eqs_int table1 = 362 + 33 * nc + 2 * t + 23 * sigma;
    if (m >= 2) table1 += 4 * m;
    if (g >= 2) table1 += g * (12 + 2 * nc);
    if (iopt[26] == 1) table1 -= 3;
    const eqs_int table2 = 23 + 7 * nc + 4 * sigma;
    *count += table1 + table2 + table3 + kin;
  } else {
    const eqs_int q = EQS_QLVNZJAC(spline, place, orders);
    const eqs_int table4 = 21 + 10 * nc + (11 + nc) * q + sigma * (9 + 2 * q);
    *count += table3 + kin + table4;
  }
}
