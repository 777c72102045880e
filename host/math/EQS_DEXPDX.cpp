/*
 * Delivers the guarded exponential and its slope from one evaluation.
 */
#include "host/eqs_host.h"
#include "host/math/guarded_math.h"

extern "C" void EQS_DEXPDX(const double* x, double* y, double* dydx) {
  double d;
  const double v = eqhost::gmath::dexp(*x, d);
  *y = v;
  *dydx = d;
}
