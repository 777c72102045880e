// Forward derivative of the yield equations (or of the structural twin when
// the host flag "SPAR" is 1): the residual template on fcc::Fwd, X and F
// carried whole in fixed static arrays sized for 50 zones and the sulfur
// option. It keeps its own cache of the process-wide constants.
#include "host/math/fwd.h"
#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_cache.h"
#include "reactor/yield/rryl_res.h"

namespace {
constinit fcc::rryl::Cache g_cache{};
constinit fcc::Fwd g_x[fcc::rryl::kMaxVars], g_f[fcc::rryl::kMaxEqns];
}  // namespace

extern "C" void G_EQS_RRYLRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x_,
                              const eqs_int* ldg_x, double* f, double* g_f_, const eqs_int* ldg_f, const eqs_int* iopt,
                              const double* conv, const eqs_int* unitc, const eqs_int* nz, const eqs_int* comp,
                              const double* mw, const eqs_int* topt, const eqs_int* gopt, double* rl, double* g_rl,
                              const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3,
                              double* g_r3, const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4,
                              double* r5, double* g_r5, const eqs_int* ldg_r5, double* r6, const eqs_int* luerr,
                              const eqs_int* lulog, eqs_int* ierr, eqs_len name_len) {
  namespace r = fcc::rryl;
  fcc::fwd_check_directions(*g_p);
  if (EQS_INT("SPAR", 4) == 1) {
    G_EQS_RRYLNS(g_p, name, x, g_x_, ldg_x, f, g_f_, ldg_f, iopt, conv, unitc, nz, comp, mw, topt, gopt, rl, g_rl,
                 ldg_rl, rv, g_rv, ldg_rv, r3, g_r3, ldg_r3, r4, g_r4, ldg_r4, r5, g_r5, ldg_r5, r6, luerr, lulog,
                 ierr, name_len);
    return;
  }
  const r::FwdProps pr{g_p, rl, g_rl, ldg_rl, rv, g_rv, ldg_rv, r3, g_r3,
                       ldg_r3, r4, g_r4, ldg_r4, r5, g_r5, ldg_r5, r6};
  r::fwd_evaluate(g_cache, g_x, g_f, pr, iopt, nz, conv, comp, mw, topt, x, g_x_, *ldg_x, f, g_f_, *ldg_f, *luerr,
                  *lulog, ierr, [](const auto&... a) { r::residuals(a...); });
}
