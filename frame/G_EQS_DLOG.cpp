// Forward derivative of the floored base-10 logarithm: the value is
// returned, its derivative in the trailing array.
#include "frame/guarded.h"
#include "host/eqs_host.h"

extern "C" double G_EQS_DLOG(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x,
                             double* g_y, const eqs_int* ldg_y) {
  fcc::fwd_check_directions(*g_p);
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  static constinit fcc::Fwd xf;
  fcc::fwd_load(&xf, x, g_x, *ldg_x, 1);
  const fcc::Fwd yf = fcc::floor_log10(xf);
  double y = 0.0;
  fcc::fwd_store(&yf, &y, g_y, *ldg_y, 1);
  return y;
}
