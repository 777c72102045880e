// The Jacobian values of the axial balances at a point after the first, in
// the order of EQX_RIS2NAS.
#include "riser/riser.h"

namespace {
// Binds the host's arrays and the cached constants to one AxialView, from which axial_jacobian
// writes the values through the running counters eqn and nz. The cache is local to this file and
// outlives the call.
constinit fcc::risr::ConstCache<fcc::risr::AxialConst> g_const{};
}  // namespace

extern "C" void EQX_RIS2NJAC(eqs_int* eqn, double* a, const double* dwt, eqs_int* nz, FCC_KIN_SLOT_PARAMS,
                             const eqs_int* comp_no, const double* coke_aw, const eqs_int* thermo, const double* xp,
                             const double* dxp, const double* xl, const eqs_int* pos, const double* factors,
                             double* netgen, double* work, const eqs_int* debug, const eqs_int* cpt,
                             const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  using namespace fcc::risr;
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  AxialView v(k, pos);
  v.xp = xp;
  v.dxp = dxp;
  v.xl = xl;
  v.f = factors;
  // The view needs its values and constants before axial_jacobian runs; the pattern routine needs
  // only the positions, so it sets neither.
  v.c = g_const.get(*luerr, *lulog, ierr);
  AxialJacobianCall j{*debug, *cpt, *luerr, *lulog, ierr, dwt, comp_no, coke_aw, thermo, netgen, work};
  axial_jacobian(eqn, a, nz, v, j);
}
