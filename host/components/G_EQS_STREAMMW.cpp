/*
 * Computes a stream's molecular weight and its derivatives in one pass, skipping a component that
 * is not held in both sums alike so that they stay consistent.
 */
#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/math/fwd.h"

// Forward derivative of EQS_STREAMMW: g_mw(k) = sum(MW_i g_x(k, i)), k = 1..g_p.
extern "C" void G_EQS_STREAMMW(const eqs_int* g_p, const eqs_int* n, const eqs_int* nums, const double* x,
                               const double* g_x, const eqs_int* ldg_x, double* mw, double* g_mw,
                               const eqs_int* ldg_mw) {
  (void)ldg_mw;
  fcc::fwd_check_directions(*g_p);
  const eqs_int nd = *g_p;
  // Cleared before the data test, so an empty list or a failed load gives zero derivatives.
  for (eqs_int k = 0; k < nd; ++k) g_mw[k] = 0.0;
  double s = 0.0;
  if (*n > 0 && eqhost::comp::ensure_loaded()) {
    for (eqs_int j = 0; j < *n; ++j) {
      const eqhost::comp::Component* c = eqhost::comp::get(nums[j]);
      if (c == nullptr) continue;
      s += x[j] * c->mw;
      // Derivatives of x[j]: with *ldg_x = 10, j = 2 starts at element 20.
      const double* gj = g_x + j * *ldg_x;
      for (eqs_int k = 0; k < nd; ++k) g_mw[k] += c->mw * gj[k];
    }
  }
  *mw = s;
}
