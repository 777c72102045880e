// The feed blender's structural twin: each row the plain sum of the
// operands of its residual.
#include "feed/fbln.h"
#include "feed/fbln_res.h"

extern "C" void EQS_FBLNNS(const char* /*name*/, const double* x, double* f, const eqs_int* iopt, const double* conv,
                           const eqs_int* /*units*/, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                           const eqs_int* /*compnums*/, const double* /*mws*/, const eqs_int* nr, const eqs_int* rmap,
                           const eqs_int* /*topt*/, const eqs_int* /*gopt*/, double* /*s1*/, double* /*s2*/,
                           double* /*s3*/, double* /*s4*/, double* /*s5*/, double* /*s6*/, const eqs_int* /*luerr*/,
                           const eqs_int* /*lulog*/, eqs_int* ierr, eqs_len /*name_len*/) {
  namespace fbln = fcc::fbln;
  const fbln::Model m = fbln::model(iopt, conv, *nf, *nl, *np, *nr, rmap);
  static fbln::Setup s_setup;
  if (!fbln::first_call<double>(s_setup, ierr)) return;
  fbln::twin<double>(
      m, s_setup, [x](fbln::i64 j) { return x[j - 1]; }, [f](fbln::i64 i, double r) { f[i - 1] = r; }, ierr);
}
