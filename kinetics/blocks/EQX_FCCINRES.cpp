// The kinetic parameter block's residuals, after the coefficient refreshes
// that every later point of the pass reads.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;

extern "C" void EQX_FCCINRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const double* coke_aw,
                             const double* factors, FCC_IN_VALUES(const double), const eqs_int* luerr,
                             const eqs_int* lulog, eqs_int* ierr) {
  blocks::read_spar();
  const kinpar::Written w = kinpar::evaluate(kinpar::Mode::Residual, KinSlot(FCC_KIN_SLOT_NAMES), {FCC_IN_VALUE_NAMES},
                                          coke_aw, factors, f + *counter, *luerr, *lulog, ierr);
  *counter += w.n;
}
