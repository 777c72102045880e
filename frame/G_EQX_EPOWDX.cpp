// Forward derivative of the host's guarded signed power (bridged inside
// |x| <= EPS for exponents below 1): X and P carry derivatives, Y returns
// them; DYDX and DYDP are the plain slopes, written only when LDERIV is true.
#include "frame/guarded.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"

extern "C" void G_EQX_EPOWDX(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x,
                             const double* p, const double* g_pw, const eqs_int* ldg_pw, double* y, double* g_y,
                             const eqs_int* ldg_y, double* dydx, double* dydp, const double* eps,
                             const eqs_log* lderiv) {
  fcc::fwd_check_directions(*g_p);
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  static constinit fcc::Fwd xf, pf, yf;
  fcc::fwd_load(&xf, x, g_x, *ldg_x, 1);
  fcc::fwd_load(&pf, p, g_pw, *ldg_pw, 1);
  yf = fcc::band_pow(xf, pf, *eps);
  fcc::fwd_store(&yf, y, g_y, *ldg_y, 1);
  if (fcc::is_true(lderiv)) {
    const fcc::PowSlopes s = fcc::band_pow_slopes(xf.v, pf.v, yf.v, *eps);
    *dydx = s.dydx;
    *dydp = s.dydp;
  }
}
