// The kinetic parameter block's Jacobian values in the declared order,
// after the coefficient refreshes with the slopes of the calculated groups'
// normalised weights.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;

extern "C" void EQX_FCCINJAC(const void* /*a1*/, eqs_int* eqn, double* a, const void* /*a4*/, eqs_int* nz,
                             FCC_KIN_SLOT_PARAMS, const double* coke_aw, const double* factors,
                             FCC_IN_VALUES(const double), const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  kinpar::refresh(k, *amw_coke, kin_par + kinpar::at(k, Cnt::OffSelParams), true);
  kinpar::Walk w{kinpar::Mode::Jacobian, k};
  w.v = {FCC_IN_VALUE_NAMES};
  w.coke_aw = coke_aw;
  w.factors = factors;
  kinpar::temperature_factor(w.a, w.b, *luerr, *lulog, ierr);
  w.out = a + *nz;
  kinpar::walk(w);
  *nz += w.n;
  *eqn += w.rows;
}
