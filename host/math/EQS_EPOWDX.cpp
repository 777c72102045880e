/*
 * Evaluates the guarded signed power, storing its slopes only on request.
 */
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/math/guarded_math.h"

extern "C" void EQS_EPOWDX(const double* x, const double* p, double* y, double* dydx, double* dydp, const double* eps,
                           const eqs_log* lderiv) {
  const eqhost::gmath::Pow r = eqhost::gmath::epow(*x, *p, *eps);
  *y = r.y;
  // When false, dydx and dydp keep their previous contents.
  if (fcc::is_true(lderiv)) {
    *dydx = r.dydx;
    *dydp = r.dydp;
  }
}
