// Signed square root with its slope, linear inside |x| < 1e-30.
#include "frame/guarded.h"
#include "host/eqs_host.h"

extern "C" void EQS_DSQRTDX(const double* x, double* y, double* dydx) {
  double yv = 0.0, s = 0.0;
  fcc::signed_sqrt_slope(*x, yv, s);
  *y = yv;
  *dydx = s;
}
