// The catalyst splitter's Jacobian values (mode 7) from the forward
// derivative of its residual routine, in passes (family constant 10: the
// columns of the property array's derivative).
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/jacdriver.h"

extern "C" void EQS_RRCSJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                            double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                            const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                            const eqs_int* /*c20*/, const double* conv, const eqs_int* units, double* prop,
                            double* famw, double* instw, const eqs_int* n, const eqs_int* gopt, const eqs_int* luerr,
                            const eqs_int* lulog, eqs_int* nerr, eqs_len name_len) {
  constexpr eqs_int kFamily = 10;
  // The derivative routine reads and writes the block of the instance's N.
  if (*n < 0 || *n > fcc::rrcs::kMaxOutlets || *nvar != fcc::rrcs::nvar_of(*n) || *neqn != fcc::rrcs::neqn_of(*n)) {
    ++*nerr;
    return;
  }
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits units_msg{*luerr, *lulog, *lulog};
  fcc::jac::run(b, kFamily, gopt[2], units_msg, nerr, [&](const fcc::jac::Pass& p) {
    G_EQS_RRCSRES(&p.g_p, name, x, p.seed, &p.ld, f, p.fder, &p.ld, conv, units, prop, p.work, &p.ld, famw, instw, n,
                  gopt, luerr, lulog, nerr, name_len);
  });
}
