// Forward derivative of the catalyst splitter's residuals (or of its twin
// when the host flag "SPAR" is 1): X, F and the property array carry
// derivatives; the equations are those of the residual routine.
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/cokeprops.h"

namespace {

using fcc::Fwd;
namespace rrcs = fcc::rrcs;

constexpr eqs_int kLd = fcc::kMaxDirections;

// The inlet stream with its derivatives (leading dimension 100), handed to
// the twin's derivative.
struct Inlet {
  double v[rrcs::kFields], g[rrcs::kFields * kLd];
};
Inlet g_inlet;

}  // namespace

extern "C" void G_EQS_RRCSRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x,
                              const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f, const double* conv,
                              const eqs_int* units, double* prop, double* g_prop, const eqs_int* ldg_prop,
                              double* famw, double* instw, const eqs_int* n, const eqs_int* /*gopt*/,
                              const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len) {
  fcc::fwd_check_directions(*g_p);
  if (*n > rrcs::kMaxOutlets) {
    ++*nerr;
    return;
  }
  const eqs_int gp = *g_p < 0 ? 0 : *g_p;
  eqs_int o[3];
  EQS_RRCSIDX(n, &o[0], &o[1], &o[2]);
  const rrcs::Layout l = rrcs::Layout::of(*n, o[0], o[1], o[2]);
  for (int k = 0; k < rrcs::kFields; ++k) {
    const eqs_int col = l.in(k) - 1;
    g_inlet.v[k] = x[col];
    for (eqs_int d = 0; d < gp; ++d) g_inlet.g[k * kLd + d] = g_x[col * *ldg_x + d];
  }
  if (EQS_INT("SPAR", 4) == 1) {
    G_EQS_RRCSNS(g_p, name, f, g_f, ldg_f, conv, units, n, x, g_x, ldg_x, &o[1], &o[2], g_inlet.v, g_inlet.g, &kLd,
                 instw, luerr, lulog, nerr, name_len);
    return;
  }
  fcc::FwdPass pass(static_cast<int>(gp));
  static constinit Fwd s_x[rrcs::kMaxNvar], s_f[rrcs::kMaxNeqn], s_in[rrcs::kFields], s_prop[rrcs::kPropLen];
  // The coke thermal properties fill the first three words of the property
  // array; the others keep their values and derivatives.
  constexpr long kFilled = 3;
  const eqs_int nvar = *n < 1 ? 17 : rrcs::nvar_of(*n), neqn = *n < 1 ? 1 : rrcs::neqn_of(*n);
  fcc::fwd_load(s_x, x, g_x, *ldg_x, nvar);
  fcc::fwd_load(s_in, g_inlet.v, g_inlet.g, kLd, rrcs::kFields);
  fcc::fwd_load(s_prop, prop, g_prop, *ldg_prop, kFilled);
  rrcs::residuals(l, s_x, s_in, s_f, s_prop,
                  [&](const Fwd* makeup, const Fwd& t, const Fwd& p, const Fwd& cat_dens, const Fwd& coke_dens,
                      const Fwd& cat_cp, const Fwd& coke_cp, Fwd* props) {
                    fcc::coke_props(instw, makeup, t, p, cat_dens, coke_dens, cat_cp, coke_cp, props, famw, nerr);
                  });
  fcc::fwd_store(s_f, f, g_f, *ldg_f, neqn);
  fcc::fwd_store(s_prop, prop, g_prop, *ldg_prop, kFilled);
}
