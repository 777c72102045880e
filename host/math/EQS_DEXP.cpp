/*
 * Returns the guarded exponential of *x and drops its slope.
 */
#include "host/eqs_host.h"
#include "host/math/guarded_math.h"

extern "C" double EQS_DEXP(const double* x) {
  double d;
  return eqhost::gmath::dexp(*x, d);
}
