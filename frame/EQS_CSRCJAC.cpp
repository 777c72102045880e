// The catalyst source's Jacobian values (mode 7) from the forward derivative
// of its residual routine, in passes (family constant 10: the columns of the
// property array's derivative).
#include "frame/csrc.h"
#include "frame/csrc_g.h"
#include "frame/csrc_res.h"
#include "frame/jacdriver.h"

// Checks the model's size, packs the matrix, its pattern and the workspace into a block, and lets
// the shared driver run the passes. For each pass the driver supplies the seed and takes back the
// derivatives, while the callback adds the model data that the driver knows nothing about.
extern "C" void EQS_CSRCJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f,
                            double* a, const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir,
                            const eqs_int* idir, const eqs_int* voff, double* work, const eqs_int* lwork,
                            const eqs_int* /*c20*/, const double* conv, const eqs_int* units, double* prop,
                            double* famw, double* instw, const char* elem, const double* reserved,
                            const double* temp, const double* pres, const double* catmass, const double* diam,
                            const double* catdens, const double* cokedens, const double* catcp,
                            const double* cokemass, const double* cokecp, const double* cokecomp, const double* nieq,
                            const eqs_int* gopt, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                            eqs_len name_len, eqs_len elem_len) {
  constexpr eqs_int kFamily = 10;
  // The derivative routine reads and writes the family's own counts.
  if (*nvar != fcc::csrc::kNvar || *neqn != fcc::csrc::kNeqn) {
    // A size mismatch counts one error and returns before f or a is touched.
    ++*nerr;
    return;
  }
  const fcc::jac::Block b{fcc::FText(name, name_len), *nvar, *neqn, a, irow, jcol, *ndir, idir, *voff, work, *lwork};
  const fcc::jac::MessageUnits units_msg{*luerr, *lulog, *lulog};
  // The callback captures by reference, which holds because it is used only while this call's
  // arguments are alive.
  fcc::jac::run(b, kFamily, gopt[2], units_msg, nerr, [&](const fcc::jac::Pass& p) {
    // p.ld is the leading dimension of the seed, of the residual derivatives in p.fder and of the
    // property derivatives in p.work, so all three must be laid out alike.
    G_EQS_CSRCRES(&p.g_p, name, x, p.seed, &p.ld, f, p.fder, &p.ld, conv, units, prop, p.work, &p.ld, famw, instw,
                  elem, reserved, temp, pres, catmass, diam, catdens, cokedens, catcp, cokemass, cokecp, cokecomp,
                  nieq, gopt, luerr, lulog, nerr, name_len, elem_len);
  });
}
