// The cyclone's Jacobian values (mode 7) from the forward derivative of its
// residual routine, in passes. Per direction the work array holds, before
// the seed and the residuals' derivatives, those of the coke-property block
// (C10 words), of the two thermodynamic result blocks (C20 each) and of the
// first three thermodynamic work arrays (NC each).
#include "frame/jacdriver.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

extern "C" void EQS_RGCYJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                            double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                            const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                            const eqs_int* c20, const double* res15, const double* conv, const eqs_int* units,
                            const eqs_int* nc, const eqs_int* nums, double* mw, const eqs_int* quench,
                            const eqs_int* ncoke, double* ck, double* famw, const char* res80, const eqs_int* c10,
                            const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4,
                            double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* nerr,
                            eqs_len name_len) {
  namespace rgcy = fcc::rgcy;
  // The derivative routine reads and writes the block of the instance's
  // layout, and its property derivatives fill the constants' lengths.
  const bool q = *quench == 1;
  if (*nc < 1 || *nc > rgcy::kMaxComp || *nvar != rgcy::variable_count(*nc, q) ||
      *neqn != rgcy::equation_count(*nc, rgcy::water_position(*nc, nums), q) || *c10 != rgcy::kCkLen ||
      *c20 != rgcy::kThermoLen) {
    ++*nerr;
    return;
  }
  const eqs_int e = *c10 + 2 * *c20 + 3 * *nc;
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits msg{*lu1, *lu3, *lu3};
  fcc::jac::run(b, e, gopt[2], msg, nerr, [&](const fcc::jac::Pass& p) {
    const eqs_int m = p.ld;
    double* const g_ck = p.work;
    double* const g_rl = g_ck + *c10 * m;
    double* const g_rv = g_rl + *c20 * m;
    double* const g_r3 = g_rv + *c20 * m;
    double* const g_r4 = g_r3 + *nc * m;
    double* const g_r5 = g_r4 + *nc * m;
    G_EQS_RGCYRES(&p.g_p, name, x, p.seed, &m, f, p.fder, &m, res15, conv, units, nc, nums, mw, quench, ncoke, ck,
                  g_ck, &m, famw, res80, topt, gopt, rl, g_rl, &m, rv, g_rv, &m, r3, g_r3, &m, r4, g_r4, &m, r5,
                  g_r5, &m, r6, lu1, lu3, nerr, name_len);
  });
}
