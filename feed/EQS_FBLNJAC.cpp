// The feed blender's Jacobian values (mode 7) from the forward derivative
// of its residual routine, in passes; the family reserves
// 2 x 20 + 3 (NL + NP + 30) words per direction ahead of the seed block.
#include "feed/fbln.h"
#include "frame/jacdriver.h"

extern "C" void EQS_FBLNJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                            double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                            const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                            const eqs_int* c20, const eqs_int* iopt, const double* conv, const eqs_int* units,
                            const eqs_int* nf, const eqs_int* nl, const eqs_int* np, const eqs_int* compnums,
                            const double* mws, const eqs_int* nr, const eqs_int* rmap, const eqs_int* topt,
                            const eqs_int* gopt, double* s1, double* s2, double* s3, double* s4, double* s5,
                            double* s6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                            eqs_len name_len) {
  namespace fbln = fcc::fbln;
  // The derivative routine reads and writes the block of the instance's layout.
  const fbln::Counts c = fbln::counts(fbln::vaporised(iopt), *nf, *nl, *np);
  if (*nvar != c.nvar || *neqn != c.neqn) {
    ++*ierr;
    return;
  }
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits units_msg{*luerr, *lulog, *lulog};
  fcc::jac::run(b, fbln::work_constant(*c20, *nl, *np), gopt[2], units_msg, ierr, [&](const fcc::jac::Pass& p) {
    G_EQS_FBLNRES(&p.g_p, name, x, p.seed, &p.ld, f, p.fder, &p.ld, iopt, conv, units, nf, nl, np, compnums, mws, nr,
                  rmap, topt, gopt, s1, s2, s3, s4, s5, s6, luerr, lulog, ierr, name_len);
  });
}
