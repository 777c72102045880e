// The structural-correlation factor of one carbon number of a class.
#include "kinetics/blocks/kinblocks.h"

extern "C" void EQX_FCCSTRC(const eqs_int* form, const eqs_log* at_ref, const void* /*a3*/, const eqs_int* first_cn,
                            const eqs_int* cn, const void* /*a6*/, const void* /*a7*/, const double* coef,
                            double* factor) {
  double f = 0.0;
  if (fcc::kin::kinpar::str_factor(*form, fcc::is_true(at_ref), *first_cn, *cn, coef, f)) *factor = f;
}
