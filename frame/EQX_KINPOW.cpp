// Kinetic power law: the signed power, bridged inside |x| <= 1e-4 for
// exponents below 1. EPS is not read; DYDX and DYDP are written only when
// LDERIV is true.
#include "frame/guarded.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"

extern "C" void EQX_KINPOW(const double* x, const double* p, double* y, double* dydx, double* dydp,
                           const double* /*eps*/, const eqs_log* lderiv) {
  const double yv = fcc::kin_pow(*x, *p);
  *y = yv;
  if (fcc::is_true(lderiv)) {
    const fcc::PowSlopes s = fcc::kin_pow_slopes(*x, *p, yv);
    *dydx = s.dydx;
    *dydp = s.dydp;
  }
}
