// The stripping zone's Jacobian values (mode 7) from the forward derivative
// of its residual routine, in passes. Family constant 50 + 3·max(nc, ns):
// the columns of the coke result's derivative (10), of the two vapour
// result vectors (20 each) and of the three per-component results, whose
// longest list is the longer component list.
#include "frame/jacdriver.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_res.h"

extern "C" void EQS_RXSZJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                            double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                            const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                            const eqs_int* /*c20*/, const eqs_int* wpos, const double* conv, const eqs_int* units,
                            double* coke, double* famw, double* rec10, const eqs_int* topt, const eqs_int* nc,
                            const eqs_int* hnum, const double* mw, const double* chons, const eqs_int* prec,
                            const eqs_int* ns, const eqs_int* shnum, const double* smw, const eqs_int* gopt,
                            double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                            const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len) {
  using namespace fcc::rxsz;
  const eqs_int wide = *nc > *ns ? *nc : *ns;
  const eqs_int family = kCokeColumns + 2 * kThermoWords + 3 * wide;
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits units_msg{*luerr, *lulog, *lulog};
  // Stands in for the per-instance word that no routine reads.
  static eqs_int s_word = 0;
  fcc::jac::run(b, family, gopt[2], units_msg, nerr, [&](const fcc::jac::Pass& p) {
    const eqs_int ld = p.ld;
    double* w_coke = p.work;
    double* w_rl = w_coke + kCokeColumns * ld;
    double* w_rv = w_rl + kThermoWords * ld;
    double* w_r3 = w_rv + kThermoWords * ld;
    double* w_r4 = w_r3 + wide * ld;
    double* w_r5 = w_r4 + wide * ld;
    G_EQS_RXSZRES(&p.g_p, name, x, p.seed, &ld, f, p.fder, &ld, wpos, conv, units, coke, w_coke, &ld, famw, rec10,
                  topt, nc, hnum, mw, chons, prec, ns, shnum, smw, &s_word, gopt, rl, w_rl, &ld, rv, w_rv, &ld, r3,
                  w_r3, &ld, r4, w_r4, &ld, r5, w_r5, &ld, r6, luerr, lulog, nerr, name_len);
  });
}
