/*
 * Computes the properties of one phase together with their derivatives along the caller's
 * directions. Inputs and their derivative arrays are loaded into Fwd numbers, th::properties runs
 * on those, and the stores at the end write values and derivatives to the caller's arrays. A
 * failure goes through the same stores with zeros.
 */
#include "host/eqs_host.h"
#include "host/thermo/thermo.h"

// Forward derivative of EQS_THERMO: X, Y, T and P carry derivative arrays
// g(ld, element) of G_P directions; RL, RV, R3, R4 and R5 receive theirs,
// G_P entries per element and no more. R6 has none.
extern "C" void G_EQS_THERMO(const eqs_int* g_p, const eqs_int* topt, const eqs_int* phase, const eqs_int* n,
                             const eqs_int* nums, const double* x, const double* g_x, const eqs_int* ldg_x,
                             const double* y, const double* g_y, const eqs_int* ldg_y, const double* t,
                             const double* g_t, const eqs_int* ldg_t, const double* p, const double* g_pr,
                             const eqs_int* ldg_pr, double* rl, double* g_rl, const eqs_int* ldg_rl, double* rv,
                             double* g_rv, const eqs_int* ldg_rv, double* r3, double* g_r3, const eqs_int* ldg_r3,
                             double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5,
                             const eqs_int* ldg_r5, double* r6, eqs_int* ierr) {
  namespace th = eqhost::thermo;
  using fcc::Fwd;
  fcc::fwd_check_directions(*g_p);
  fcc::FwdPass pass(static_cast<int>(*g_p));
  // These static work arrays are shared by successive calls, so two calls must not overlap.
  static Fwd zf[th::kMaxComp], rlf[th::kResultWords], rvf[th::kResultWords];
  static Fwd r3f[th::kMaxComp], r4f[th::kMaxComp], r5f[th::kMaxComp];
  th::Call call;
  const int nc = static_cast<int>(*n);
  bool ok = th::resolve_call(topt, *phase, *n, nums, call);
  // resolve_call sets the phase before its first check can fail, so this is defined even when ok
  // is false.
  const int ph = call.phase;
  if (ok) {
    if (ph > 0)
      fcc::fwd_load(zf, y, g_y, *ldg_y, nc);
    else
      fcc::fwd_load(zf, x, g_x, *ldg_x, nc);
    Fwd tf, pf;
    fcc::fwd_load(&tf, t, g_t, *ldg_t, 1);
    fcc::fwd_load(&pf, p, g_pr, *ldg_pr, 1);
    ok = th::properties<Fwd>(call, nc, zf, tf, pf, true, rlf, rvf, r3f, r4f, r5f, r6);
  }
  if (!ok) {
    for (int k = 0; k < th::kResultWords; ++k) rlf[k] = rvf[k] = 0.0;
    const int m = nc < 0 ? 0 : (nc > th::kMaxComp ? th::kMaxComp : nc);
    for (int i = 0; i < m; ++i) {
      r3f[i] = r4f[i] = r5f[i] = 0.0;
      // r6 is a plain output that no store below covers, so it is cleared directly.
      r6[i] = 0.0;
    }
    *ierr += 1;
  }
  // After a failure n itself may be the bad value, so the count is clamped to 0..kMaxComp; n = -3
  // stores no component elements.
  const int m = ok ? nc : (nc < 0 ? 0 : (nc > th::kMaxComp ? th::kMaxComp : nc));
  fcc::fwd_store(rlf, rl, g_rl, *ldg_rl, th::kResultWords);
  fcc::fwd_store(rvf, rv, g_rv, *ldg_rv, th::kResultWords);
  fcc::fwd_store(r3f, r3, g_r3, *ldg_r3, m);
  fcc::fwd_store(r4f, r4, g_r4, *ldg_r4, m);
  fcc::fwd_store(r5f, r5, g_r5, *ldg_r5, m);
}
