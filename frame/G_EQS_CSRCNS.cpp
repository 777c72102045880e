// Forward derivative of the catalyst source's structural twin: each row's
// derivative is the sum of its operands' derivatives, non-zero exactly on
// the declared pattern.
#include "frame/cokeprops.h"
#include "frame/csrc.h"
#include "frame/csrc_g.h"
#include "frame/csrc_res.h"

extern "C" void G_EQS_CSRCNS(const eqs_int* g_p, const char* /*name*/, double* f, double* g_f, const eqs_int* ldg_f,
                             const double* conv, const eqs_int* /*units*/, const char* /*elem*/,
                             const double* /*reserved*/, const double* /*temp*/, const double* /*pres*/,
                             const double* /*catmass*/, const double* /*diam*/, const double* /*catdens*/,
                             const double* /*cokedens*/, const double* /*catcp*/, const double* /*cokemass*/,
                             const double* /*cokecp*/, const double* /*cokecomp*/, const double* /*nieq*/,
                             double* instw, const double* x, const double* g_x, const eqs_int* ldg_x,
                             const eqs_int* o1, const eqs_int* o2, const eqs_int* o3, const eqs_int* o4,
                             const eqs_int* o5, const eqs_int* o6, const eqs_int* /*luerr*/,
                             const eqs_int* /*lulog*/, eqs_int* nerr, eqs_len /*name_len*/, eqs_len /*elem_len*/) {
  using fcc::Fwd;
  namespace csrc = fcc::csrc;
  fcc::fwd_check_directions(*g_p);
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  static constinit Fwd s_x[csrc::kNvar], s_f[csrc::kNeqn];
  static double s_tenth;  // the property routine's unread tenth argument
  const csrc::Offsets off{{*o1, *o2, *o3, *o4, *o5, *o6}};
  fcc::fwd_load(s_x, x, g_x, *ldg_x, csrc::kNvar);
  csrc::twin(off, s_x, s_f, conv,
             [&](const Fwd* makeup, const Fwd& t, const Fwd& p, const Fwd& cat_dens, const Fwd& coke_dens,
                 const Fwd& cat_cp, const Fwd& coke_cp, Fwd* props) {
               fcc::coke_props(instw, makeup, t, p, cat_dens, coke_dens, cat_cp, coke_cp, props, &s_tenth, nerr);
             });
  fcc::fwd_store(s_f, f, g_f, *ldg_f, csrc::kNeqn);
}
