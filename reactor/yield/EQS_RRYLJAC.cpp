// The yield model's Jacobian values (mode 7) from the forward derivative of
// its residual routine, in passes. Family constant 565: the derivative
// areas of the property results (liquid and vapour 20 words, three
// per-component arrays of 175) before the seed and the residual derivatives.
#include "frame/jacdriver.h"
#include "reactor/yield/rryl.h"

extern "C" void EQS_RRYLJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                            double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                            const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                            const eqs_int* /*c20*/, const eqs_int* iopt, const double* conv, const eqs_int* unitc,
                            const eqs_int* nz, const eqs_int* comp, const double* mw, const eqs_int* topt,
                            const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5,
                            double* r6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len) {
  namespace r = fcc::rryl;
  constexpr eqs_int kSmall = 20, kLarge = 175, kFamily = 2 * kSmall + 3 * kLarge;
  // The derivative routine reads and writes the instance's own counts.
  const int s = r::sulfur(iopt);
  if (*nz > r::kZoneMax || *nvar != r::nvar_of(*nz, s) || *neqn != r::neqn_of(*nz)) {
    ++*ierr;
    return;
  }
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits units{*luerr, *lulog, *lulog};
  fcc::jac::run(b, kFamily, gopt[2], units, ierr, [&](const fcc::jac::Pass& p) {
    const eqs_int m = p.ld;
    double* const g_rl = p.work;
    double* const g_rv = g_rl + kSmall * m;
    double* const g_r3 = g_rv + kSmall * m;
    double* const g_r4 = g_r3 + kLarge * m;
    double* const g_r5 = g_r4 + kLarge * m;
    G_EQS_RRYLRES(&p.g_p, name, x, p.seed, &m, f, p.fder, &m, iopt, conv, unitc, nz, comp, mw, topt, gopt, rl, g_rl,
                  &m, rv, g_rv, &m, r3, g_r3, &m, r4, g_r4, &m, r5, g_r5, &m, r6, luerr, lulog, ierr, name_len);
  });
}
