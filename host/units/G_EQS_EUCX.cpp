#include "host/eqs_host.h"
#include "host/math/fwd.h"
#include "host/units/units.h"

// The conversion is affine in X: each direction's derivative is scaled by the
// factor ratio of the two units (1 when a code is invalid, as Y is then X).
extern "C" void G_EQS_EUCX(const eqs_int* g_p, const eqs_int* from, const eqs_int* to, const double* x,
                           const double* g_x, const eqs_int* /*ldg_x*/, double* y, double* g_y,
                           const eqs_int* /*ldg_y*/, eqs_int* ierr) {
  fcc::fwd_check_directions(*g_p);
  const double xv = *x;
  double yv = xv;
  if (!eqhost::units::convert(*from, *to, xv, yv)) *ierr += 1;
  *y = yv;
  const double s = eqhost::units::slope(*from, *to);
  for (eqs_int k = 0; k < *g_p; ++k) g_y[k] = s * g_x[k];
}
