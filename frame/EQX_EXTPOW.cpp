// Sign-preserving power without a band. EPS is not read; DYDX and DYDP are
// written only when LDERIV is true.
#include "frame/guarded.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"

extern "C" void EQX_EXTPOW(const double* x, const double* p, double* y, double* dydx, double* dydp,
                           const double* /*eps*/, const eqs_log* lderiv) {
  const double yv = fcc::ext_pow(*x, *p);
  *y = yv;
  if (fcc::is_true(lderiv)) {
    const fcc::PowSlopes s = fcc::ext_pow_slopes(*x, *p, yv);
    *dydx = s.dydx;
    *dydp = s.dydp;
  }
}
