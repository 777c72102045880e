// The vector math model's Jacobian values (mode 7) from the forward
// derivative of its residual routine, in passes (family constant 0: no
// derivative arrays beyond the seed and the residuals'). The work-space
// ERROR box goes to the process's standard output, then to unit 3.
#include "frame/jacdriver.h"
#include "host/console/msgbox.h"
#include "utility/vector/vector.h"

extern "C" void EQS_VECTJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                            double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                            const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                            const eqs_int* /*c20*/, const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem,
                            const eqs_int* ioper, const eqs_int* isoper, const eqs_int* incscal,
                            const eqs_int* isumfin, const eqs_int* gopt, const char* repopt, const eqs_int* lu3,
                            eqs_int* nerr, eqs_len name_len, eqs_len repopt_len) {
  namespace vect = fcc::vect;
  constexpr eqs_int kFamily = 0;
  // The derivative routine reads and writes the configuration's counts.
  const vect::Counts k = vect::counts_of(vect::Ints::of(nvec, nscal, nelem, ioper, isoper, incscal, isumfin));
  if (*nvar != k.nvar || *neqn != k.neqn) {
    ++*nerr;
    return;
  }
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits units{fcc::kProcessOutput, *lu3, *lu3};
  fcc::jac::run(b, kFamily, gopt[2], units, nerr, [&](const fcc::jac::Pass& p) {
    G_EQX_VECTRES(&p.g_p, name, x, p.seed, &p.ld, f, p.fder, &p.ld, nvec, nscal, nelem, ioper, isoper, incscal,
                  isumfin, gopt, repopt, lu3, nerr, name_len, repopt_len);
  });
}
