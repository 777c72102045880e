// The slide valve's Jacobian values (mode 7) from the forward derivative of
// its residual routine, in passes. Per direction the work array holds,
// before the seed and the residuals' derivatives, those of the
// coke-property results (C10 words), of the first two thermodynamic result
// arrays (C20 each) and of the next three (NC each).
#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "frame/jacdriver.h"

extern "C" void EQS_RRSVJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                            double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                            const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                            const eqs_int* c20, const eqs_int* nc, const eqs_int* nums, const eqs_int* m,
                            const double* conv, const eqs_int* units, double* ck, double* famw, const double* res10,
                            const eqs_int* c10, const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv,
                            double* r3, double* r4, double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu2,
                            eqs_int* nerr, eqs_len name_len) {
  namespace rrsv = fcc::rrsv;
  // The derivative routine reads and writes the block of the instance's
  // layout, and its property derivatives fill the constants' lengths.
  if (*nc < 1 || *nc > rrsv::kMaxComp || *m != rrsv::kCoke || *nvar != rrsv::variable_count(*nc) ||
      *neqn != rrsv::equation_count(*nc) || *c10 != rrsv::kCkLen || *c20 != rrsv::kThermoLen) {
    ++*nerr;
    return;
  }
  const eqs_int e = *c10 + 2 * *c20 + 3 * *nc;
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits msg{*lu1, *lu2, *lu2};
  fcc::jac::run(b, e, gopt[2], msg, nerr, [&](const fcc::jac::Pass& p) {
    const eqs_int ld = p.ld;
    double* const g_ck = p.work;
    double* const g_rl = g_ck + *c10 * ld;
    double* const g_rv = g_rl + *c20 * ld;
    double* const g_r3 = g_rv + *c20 * ld;
    double* const g_r4 = g_r3 + *nc * ld;
    double* const g_r5 = g_r4 + *nc * ld;
    G_EQS_RRSVRES(&p.g_p, name, x, p.seed, &ld, f, p.fder, &ld, nc, nums, m, conv, units, ck, g_ck, &ld, famw, res10,
                  topt, gopt, rl, g_rl, &ld, rv, g_rv, &ld, r3, g_r3, &ld, r4, g_r4, &ld, r5, g_r5, &ld, r6, lu1, lu2,
                  nerr, name_len);
  });
}
