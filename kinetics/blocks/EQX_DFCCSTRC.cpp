// The structural-correlation factor and a multiple of its derivatives by
// the class's three coefficients.
#include "kinetics/blocks/kinblocks.h"

extern "C" void EQX_DFCCSTRC(const eqs_int* form, const eqs_log* at_ref, const void* a3, const eqs_int* first_cn,
                             const eqs_int* cn, const void* a6, const eqs_int* m, const double* coef, double* factor,
                             const double* mult, double* deriv) {
  for (eqs_int q = 0; q < *m; ++q) deriv[q] = 0.0;
  EQX_FCCSTRC(form, at_ref, a3, first_cn, cn, a6, nullptr, coef, factor);
  double d[3] = {};
  fcc::kin::kinpar::str_slopes(*form, fcc::is_true(at_ref), *first_cn, *cn, coef, *mult, d);
  for (eqs_int q = 0; q < *m && q < 3; ++q) deriv[q] = d[q];
}
