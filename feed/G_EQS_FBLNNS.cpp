// Forward derivative of the feed blender's structural twin: each row's
// derivative is the sum of its operands' derivatives.
#include "feed/fbln.h"
#include "feed/fbln_res.h"

extern "C" void G_EQS_FBLNNS(const eqs_int* g_p, const char* /*name*/, const double* x, const double* g_x,
                             const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt,
                             const double* conv, const eqs_int* /*units*/, const eqs_int* nf, const eqs_int* nl,
                             const eqs_int* np, const eqs_int* /*compnums*/, const double* /*mws*/, const eqs_int* nr,
                             const eqs_int* rmap, const eqs_int* /*topt*/, const eqs_int* /*gopt*/, double* /*s1*/,
                             double* /*s2*/, double* /*s3*/, double* /*s4*/, double* /*s5*/, double* /*s6*/,
                             const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* ierr,
                             eqs_len /*name_len*/) {
  namespace fbln = fcc::fbln;
  using fcc::Fwd;
  fcc::fwd_check_directions(*g_p);
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  const fbln::Model m = fbln::model(iopt, conv, *nf, *nl, *np, *nr, rmap);
  static fbln::Setup s_setup;
  if (!fbln::first_call<Fwd>(s_setup, ierr)) return;
  const long ldx = *ldg_x, ldf = *ldg_f;
  fbln::twin<Fwd>(
      m, s_setup, [&](fbln::i64 j) { return fcc::fwd_element(x, g_x, ldx, j - 1); },
      [&](fbln::i64 i, const Fwd& r) { fcc::fwd_put(r, f, g_f, ldf, i - 1); }, ierr);
}
