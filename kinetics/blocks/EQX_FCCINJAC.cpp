// The kinetic parameter block's Jacobian values in the declared order,
// after the coefficient refreshes with the slopes of the calculated groups'
// normalised weights.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;

extern "C" void EQX_FCCINJAC(const void* /*a1*/, eqs_int* eqn, double* a, const void* /*a4*/, eqs_int* nz,
                             FCC_KIN_SLOT_PARAMS, const double* coke_aw, const double* factors,
                             FCC_IN_VALUES(const double), const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  const kinpar::Written w = kinpar::evaluate(kinpar::Mode::Jacobian, KinSlot(FCC_KIN_SLOT_NAMES), {FCC_IN_VALUE_NAMES},
                                          coke_aw, factors, a + *nz, *luerr, *lulog, ierr);
  *nz += w.n;
  *eqn += w.rows;
}
