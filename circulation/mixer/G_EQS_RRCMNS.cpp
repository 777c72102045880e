// Forward derivative of the catalyst mixer's structural twin: each row's
// derivative is the sum of its operands' derivatives, non-zero only on the
// declared pattern.
#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "frame/cokeprops.h"

namespace {

using fcc::Fwd;
namespace rrcm = fcc::rrcm;

double g_tenth;  // the property routine's unread tenth argument

}  // namespace

extern "C" void G_EQS_RRCMNS(const eqs_int* g_p, const char* /*name*/, double* f, double* g_f, const eqs_int* ldg_f,
                             const eqs_int* /*cfgrec*/, const double* /*conv*/, const eqs_int* /*units*/,
                             const eqs_int* n, const double* x, const double* g_x, const eqs_int* ldg_x,
                             const eqs_int* o1, const eqs_int* o2, const eqs_int* o3, const double* mix,
                             const double* g_mix, const eqs_int* ldg_mix, const double* tot, const double* g_tot,
                             const eqs_int* ldg_tot, const double* dp, const double* g_dp, const eqs_int* ldg_dp,
                             const double* q, const double* g_q, const eqs_int* ldg_q, double* instw,
                             const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* nerr, eqs_len /*name_len*/) {
  // Runs ahead of the count check, so the direction count is examined even when N is then
  // rejected.
  fcc::fwd_check_directions(*g_p);
  if (*n < 0 || *n > rrcm::kMaxInlets) {
    ++*nerr;
    return;
  }
  // A negative direction count is taken as 0.
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  // Sized for the largest inlet count and static, so elements past the current N can hold values
  // of an earlier call; with two inlets only the first 19*2 + 20 = 58 of s_x are loaded.
  static constinit Fwd s_x[rrcm::kMaxNvar], s_f[rrcm::kMaxNeqn], s_mix[rrcm::kFields + 3];
  rrcm::Layout l = rrcm::Layout::of(*n);
  // The caller's three inlet offsets replace the computed ones; the mixed stream needs none, as
  // its values arrive in separate arguments.
  l.first = *o1;
  l.dp = *o2;
  l.mc = *o3;
  fcc::fwd_load(s_x, x, g_x, *ldg_x, rrcm::nvar_of(*n));
  Fwd* const m = s_mix;
  fcc::fwd_load(m, mix, g_mix, *ldg_mix, rrcm::kFields);
  // The three scalars follow the 17 fields in s_mix, at indices 17, 18 and 19, each loaded with
  // its own leading dimension.
  fcc::fwd_load(m + rrcm::kFields, tot, g_tot, *ldg_tot, 1);
  fcc::fwd_load(m + rrcm::kFields + 1, dp, g_dp, *ldg_dp, 1);
  fcc::fwd_load(m + rrcm::kFields + 2, q, g_q, *ldg_q, 1);
  const rrcm::Mixed<Fwd> mx{m, m[rrcm::kFields], m[rrcm::kFields + 1], m[rrcm::kFields + 2]};
  // The same twin template as in EQS_RRCMNS, run on Fwd operands, so both share one set of row
  // definitions.
  rrcm::twin(l, s_x, mx, s_f,
             [&](const Fwd* makeup, const Fwd& t, const Fwd& p, const Fwd& cat_dens, const Fwd& coke_dens,
                 const Fwd& cat_cp, const Fwd& coke_cp, Fwd* props) {
               fcc::coke_props(instw, makeup, t, p, cat_dens, coke_dens, cat_cp, coke_cp, props, &g_tenth, nerr);
             });
  // Only the 2N + 17 rows in use go back to F and its derivatives, 21 for two inlets.
  fcc::fwd_store(s_f, f, g_f, *ldg_f, rrcm::neqn_of(*n));
}
