// Forward derivative of the catalyst mixer's residuals (or of its twin when
// the host flag "SPAR" is 1): X, F and the property array carry
// derivatives; the equations are those of the residual routine.
#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "frame/cokeprops.h"

namespace {

using fcc::Fwd;
namespace rrcm = fcc::rrcm;

constexpr eqs_int kLd = fcc::kMaxDirections;

// The mixed stream's fields and scalars with their derivatives (leading
// dimension 100), handed to the twin's derivative.
struct Copies {
  double mix[rrcm::kFields], g_mix[rrcm::kFields * kLd];
  double tot, g_tot[kLd], dp, g_dp[kLd], q, g_q[kLd];
};
Copies g_copy;

void copy(const double* x, const double* g_x, eqs_int ldg_x, eqs_int col, eqs_int gp, double& v, double* g) {
  v = x[col - 1];
  for (eqs_int d = 0; d < gp; ++d) g[d] = g_x[(col - 1) * ldg_x + d];
}

}  // namespace

extern "C" void G_EQS_RRCMRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x,
                              const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f,
                              const eqs_int* cfgrec, const double* conv, const eqs_int* units, double* prop,
                              double* g_prop, const eqs_int* ldg_prop, double* famw, double* instw, const eqs_int* n,
                              const eqs_int* /*gopt*/, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                              eqs_len name_len) {
  fcc::fwd_check_directions(*g_p);
  if (*n < 0 || *n > rrcm::kMaxInlets) {
    ++*nerr;
    return;
  }
  const eqs_int gp = *g_p < 0 ? 0 : *g_p;
  eqs_int o[7];
  EQS_RRCMIDX(cfgrec, n, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
  const rrcm::Layout l = rrcm::Layout::of(*n, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
  for (int k = 0; k < rrcm::kFields; ++k) copy(x, g_x, *ldg_x, l.mixed(k), gp, g_copy.mix[k], g_copy.g_mix + k * kLd);
  copy(x, g_x, *ldg_x, l.tot, gp, g_copy.tot, g_copy.g_tot);
  copy(x, g_x, *ldg_x, l.delta, gp, g_copy.dp, g_copy.g_dp);
  copy(x, g_x, *ldg_x, l.loss, gp, g_copy.q, g_copy.g_q);
  if (EQS_INT("SPAR", 4) == 1) {
    G_EQS_RRCMNS(g_p, name, f, g_f, ldg_f, cfgrec, conv, units, n, x, g_x, ldg_x, &o[0], &o[1], &o[2], g_copy.mix,
                 g_copy.g_mix, &kLd, &g_copy.tot, g_copy.g_tot, &kLd, &g_copy.dp, g_copy.g_dp, &kLd, &g_copy.q,
                 g_copy.g_q, &kLd, instw, luerr, lulog, nerr, name_len);
    return;
  }
  fcc::FwdPass pass(static_cast<int>(gp));
  static constinit Fwd s_x[rrcm::kMaxNvar], s_f[rrcm::kMaxNeqn], s_prop[rrcm::kPropLen];
  // The coke thermal properties fill the first three words of the property
  // array; the others keep their values and derivatives.
  constexpr long kFilled = 3;
  fcc::fwd_load(s_x, x, g_x, *ldg_x, rrcm::nvar_of(*n));
  fcc::fwd_load(s_prop, prop, g_prop, *ldg_prop, kFilled);
  rrcm::residuals(l, s_x, s_f, conv[11], s_prop,
                  [&](const Fwd* makeup, const Fwd& t, const Fwd& p, const Fwd& cat_dens, const Fwd& coke_dens,
                      const Fwd& cat_cp, const Fwd& coke_cp, Fwd* props) {
                    fcc::coke_props(instw, makeup, t, p, cat_dens, coke_dens, cat_cp, coke_cp, props, famw, nerr);
                  });
  fcc::fwd_store(s_f, f, g_f, *ldg_f, rrcm::neqn_of(*n));
  fcc::fwd_store(s_prop, prop, g_prop, *ldg_prop, kFilled);
}
