// The kinetic parameter block's residuals, after the coefficient refreshes
// that every later point of the pass reads.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;

extern "C" void EQX_FCCINRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const double* coke_aw,
                             const double* factors, FCC_IN_VALUES(const double), const eqs_int* luerr,
                             const eqs_int* lulog, eqs_int* ierr) {
  blocks::read_spar();
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  kinpar::refresh(k, *amw_coke, kin_par + kinpar::at(k, Cnt::OffSelParams), false);
  kinpar::Walk w{kinpar::Mode::Residual, k};
  w.v = {FCC_IN_VALUE_NAMES};
  w.coke_aw = coke_aw;
  w.factors = factors;
  kinpar::temperature_factor(w.a, w.b, *luerr, *lulog, ierr);
  w.out = f + *counter;
  kinpar::walk(w);
  *counter += w.n;
}
