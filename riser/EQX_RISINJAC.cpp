// The Jacobian values of every row of point 1 only, in the order of
// EQX_RISPT1AS.
#include "riser/riser.h"

namespace {
// Binds the point-1 vector, the lumped vector and the cached constants to one InletView, from
// which inlet_jacobian writes the values through the running counters eqn and nz.
constinit fcc::risr::ConstCache<fcc::risr::InletConst> g_const{};
}  // namespace

extern "C" void EQX_RISINJAC(eqs_int* eqn, double* a, eqs_int* nz, FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no,
                             const eqs_int* final_comp_no, const eqs_int* final_species, const double* coke_aw,
                             const eqs_int* thermo, const double* xp, const double* xl, const eqs_int* pos,
                             const double* factors, double* work, const eqs_int* debug, const eqs_int* cpt,
                             const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  using namespace fcc::risr;
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  // final_species maps each place in the final vapour to its 1-based species number, and coke_aw
  // holds the atomic weights of the five coke elements.
  InletView v(k, pos, final_species, coke_aw);
  v.xp = xp;
  v.xl = xl;
  v.f = factors;
  v.c = g_const.get(*luerr, *lulog, ierr);
  InletJacobianCall j{*debug, *cpt, *luerr, *lulog, ierr, comp_no, final_comp_no, thermo, work};
  inlet_jacobian(eqn, a, nz, v, j);
}
