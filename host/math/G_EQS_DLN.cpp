/*
 * Returns the guarded logarithm and carries its derivatives by the chain rule.
 */
#include "host/eqs_host.h"
#include "host/math/fwd.h"
#include "host/math/guarded_math.h"

extern "C" double G_EQS_DLN(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* /*ldg_x*/,
                            double* g_y, const eqs_int* /*ldg_y*/) {
  fcc::fwd_check_directions(*g_p);
  double d;
  const double y = eqhost::gmath::dln(*x, d);
  // At x = 0.5, d is 2, so g_x[k] = 3 gives 6.
  for (eqs_int k = 0; k < *g_p; ++k) g_y[k] = d * g_x[k];
  return y;
}
