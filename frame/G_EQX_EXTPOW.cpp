// Forward derivative of the sign-preserving power: X and P carry
// derivatives, Y returns them; DYDX and DYDP are the plain slopes, written
// only when LDERIV is true. EPS is not read.
#include "frame/guarded.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"

extern "C" void G_EQX_EXTPOW(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x,
                             const double* p, const double* g_pw, const eqs_int* ldg_pw, double* y, double* g_y,
                             const eqs_int* ldg_y, double* dydx, double* dydp, const double* /*eps*/,
                             const eqs_log* lderiv) {
  fcc::fwd_check_directions(*g_p);
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  static constinit fcc::Fwd xf, pf, yf;
  fcc::fwd_load(&xf, x, g_x, *ldg_x, 1);
  fcc::fwd_load(&pf, p, g_pw, *ldg_pw, 1);
  yf = fcc::ext_pow(xf, pf);
  fcc::fwd_store(&yf, y, g_y, *ldg_y, 1);
  if (fcc::is_true(lderiv)) {
    const fcc::PowSlopes s = fcc::ext_pow_slopes(xf.v, pf.v, yf.v);
    *dydx = s.dydx;
    *dydp = s.dydp;
  }
}
