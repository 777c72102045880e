// The standpipe's Jacobian values (mode 7) from the forward derivative of
// its residual routine, in passes. Per direction the work array holds,
// before the seed and the residuals' derivatives, those of the
// coke-property block (10 words), of the two thermodynamic result blocks
// (C20 each) and of the first three thermodynamic work arrays (NV each).
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "frame/jacdriver.h"

extern "C" void EQS_RRSPJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                            double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                            const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                            const eqs_int* c20, const eqs_int* iopt, const double* conv, const eqs_int* units,
                            const eqs_int* nv, const eqs_int* ncoke, const eqs_int* na, const eqs_int* vnums,
                            const eqs_int* anums, double* ck, double* famw, const double* res10, const eqs_int* topt,
                            const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5,
                            double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* ierr, eqs_len name_len) {
  namespace rrsp = fcc::rrsp;
  // The derivative routine reads and writes the block of the instance's
  // layout, and its property derivatives fill the constant's length.
  if (*nv < 1 || *nv > rrsp::kMaxComp || *na < 1 || *na > rrsp::kMaxComp ||
      *nvar != rrsp::variable_count(*nv, *na, *ncoke) || *neqn != rrsp::equation_count(*nv, *ncoke) ||
      *c20 != rrsp::kThermoLen) {
    ++*ierr;
    return;
  }
  const eqs_int e = rrsp::kCkLen + 2 * *c20 + 3 * *nv;
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits msg{*lu1, *lu3, *lu3};
  fcc::jac::run(b, e, gopt[2], msg, ierr, [&](const fcc::jac::Pass& p) {
    const eqs_int m = p.ld;
    double* const g_ck = p.work;
    double* const g_rl = g_ck + rrsp::kCkLen * m;
    double* const g_rv = g_rl + *c20 * m;
    double* const g_r3 = g_rv + *c20 * m;
    double* const g_r4 = g_r3 + *nv * m;
    double* const g_r5 = g_r4 + *nv * m;
    G_EQS_RRSPRES(&p.g_p, name, x, p.seed, &m, f, p.fder, &m, iopt, conv, units, nv, ncoke, na, vnums, anums, ck,
                  g_ck, &m, famw, res10, topt, gopt, rl, g_rl, &m, rv, g_rv, &m, r3, g_r3, &m, r4, g_r4, &m, r5, g_r5,
                  &m, r6, lu1, lu3, ierr, name_len);
  });
}
