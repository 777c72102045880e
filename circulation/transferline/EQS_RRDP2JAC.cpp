// The transfer line's Jacobian values (mode 7) from the forward derivative
// of its residual routine, in passes. Per direction the work array holds,
// before the seed and the residuals' derivatives, those of the
// coke-property block (10 words), of the two thermodynamic result blocks
// (C20 each) and of the first three thermodynamic work arrays (NV each).
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "frame/jacdriver.h"

extern "C" void EQS_RRDP2JAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                             double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                             const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                             const eqs_int* c20, const eqs_int* iopt, const double* conv, const eqs_int* units,
                             const eqs_int* nv, const eqs_int* ncoke, const eqs_int* nums, double* ck, double* famw,
                             const double* res10, const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv,
                             double* r3, double* r4, double* r5, double* r6, const eqs_int* luerr,
                             const eqs_int* lulog, eqs_int* ierr, eqs_len name_len) {
  namespace rrdp2 = fcc::rrdp2;
  // The derivative routine reads and writes the block of the instance's
  // layout, and its property derivatives fill the constant's length.
  const bool vertical = iopt[0] == 1;
  if (*nv < 1 || *nv > rrdp2::kMaxComp || *nvar != rrdp2::variable_count(vertical, *nv) ||
      *neqn != rrdp2::equation_count(vertical, *nv) || *c20 != rrdp2::kThermoLen) {
    ++*ierr;
    return;
  }
  const eqs_int e = rrdp2::kCkWords + 2 * *c20 + 3 * *nv;
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits msg{*luerr, *lulog, *lulog};
  fcc::jac::run(b, e, gopt[2], msg, ierr, [&](const fcc::jac::Pass& p) {
    const eqs_int m = p.ld;
    double* const g_ck = p.work;
    double* const g_rl = g_ck + rrdp2::kCkWords * m;
    double* const g_rv = g_rl + *c20 * m;
    double* const g_r3 = g_rv + *c20 * m;
    double* const g_r4 = g_r3 + *nv * m;
    double* const g_r5 = g_r4 + *nv * m;
    G_EQS_RRDP2RES(&p.g_p, name, x, p.seed, &m, f, p.fder, &m, iopt, conv, units, nv, ncoke, nums, ck, g_ck, &m, famw,
                   res10, topt, gopt, rl, g_rl, &m, rv, g_rv, &m, r3, g_r3, &m, r4, g_r4, &m, r5, g_r5, &m, r6, luerr,
                   lulog, ierr, name_len);
  });
}
