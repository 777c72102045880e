#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/math/fwd.h"
#include "host/math/guarded_math.h"

// Y's derivative in each direction is dY/dX times X's plus dY/dP times P's,
// dY/dP inside the bridge including the change of its coefficients with P.
// At X = 0 the formula gives Y as a constant, so Y's derivative is 0 in
// every direction (the library's own derivative of the guarded power agrees).
// DYDX and DYDP are the plain routine's outputs.
extern "C" void G_EQS_EPOWDX(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* /*ldg_x*/,
                             const double* p, const double* g_pw, const eqs_int* /*ldg_pw*/, double* y, double* g_y,
                             const eqs_int* /*ldg_y*/, double* dydx, double* dydp, const double* eps,
                             const eqs_log* lderiv) {
  fcc::fwd_check_directions(*g_p);
  const eqhost::gmath::Pow r = eqhost::gmath::epow(*x, *p, *eps);
  const bool at_zero = *x == 0.0;
  for (eqs_int k = 0; k < *g_p; ++k) g_y[k] = at_zero ? 0.0 : r.dydx * g_x[k] + r.dydp_ad * g_pw[k];
  *y = r.y;
  if (fcc::is_true(lderiv)) {
    *dydx = r.dydx;
    *dydp = r.dydp;
  }
}
