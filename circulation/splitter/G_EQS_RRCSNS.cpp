// Forward derivative of the catalyst splitter's structural twin: each row's
// derivative is the sum of its operands' derivatives, non-zero only on the
// declared pattern.
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/cokeprops.h"

extern "C" void G_EQS_RRCSNS(const eqs_int* g_p, const char* /*name*/, double* f, double* g_f, const eqs_int* ldg_f,
                             const double* /*conv*/, const eqs_int* /*units*/, const eqs_int* n, const double* x,
                             const double* g_x, const eqs_int* ldg_x, const eqs_int* o2, const eqs_int* o3,
                             const double* xin, const double* g_xin, const eqs_int* ldg_xin, double* instw,
                             const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* nerr, eqs_len /*name_len*/) {
  using fcc::Fwd;
  namespace rrcs = fcc::rrcs;
  fcc::fwd_check_directions(*g_p);
  if (*n > rrcs::kMaxOutlets) {
    ++*nerr;
    return;
  }
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  static constinit Fwd s_x[rrcs::kMaxNvar], s_f[rrcs::kMaxNeqn], s_in[rrcs::kFields];
  static double s_tenth;  // the property routine's unread tenth argument
  const rrcs::Layout l = rrcs::Layout::of(*n, 1, *o2, *o3);
  const eqs_int nvar = *n < 1 ? 17 : rrcs::nvar_of(*n), neqn = *n < 1 ? 1 : rrcs::neqn_of(*n);
  fcc::fwd_load(s_x, x, g_x, *ldg_x, nvar);
  fcc::fwd_load(s_in, xin, g_xin, *ldg_xin, rrcs::kFields);
  rrcs::twin(l, s_x, s_in, s_f,
             [&](const Fwd* makeup, const Fwd& t, const Fwd& p, const Fwd& cat_dens, const Fwd& coke_dens,
                 const Fwd& cat_cp, const Fwd& coke_cp, Fwd* props) {
               fcc::coke_props(instw, makeup, t, p, cat_dens, coke_dens, cat_cp, coke_cp, props, &s_tenth, nerr);
             });
  fcc::fwd_store(s_f, f, g_f, *ldg_f, neqn);
}
