// The Jacobian values of the every-point block at one point, in the order
// of its pattern.
#include "riser/riser.h"

namespace {
constinit fcc::risr::BlockConstCache g_const{};
}  // namespace

// Only prepares the call: ris1n_jacobian computes the values and gets the caller's counters. A row
// changed in EQX_RIS1NRES must change there and in ris1n_pattern too.
extern "C" void EQX_RIS1NJAC(eqs_int* eqn, double* a, eqs_int* nz_tot, FCC_KIN_SLOT_PARAMS, const eqs_int* debug,
                             double* rates, double* rconst, double* netgen, const double* zp, const double* xp,
                             const double* xl, const double* factors, const eqs_int* pos, const eqs_int* cpt,
                             const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  using namespace fcc::risr;
  const BlockConst& c = g_const.get(*luerr, *lulog, ierr);
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  const BlockView b(k, pos, xp, xl, factors, c, *zp);
  // Filled by position, so the order must follow the struct's members. The flows are converted as
  // for the residual's rates.
  JacobianCall j{*debug, *cpt, *luerr, *lulog, ierr, rates, rconst, netgen, flows_in_kmolh(c, b.at(P1::M1), b.h8, ierr)};
  ris1n_jacobian(eqn, a, nz_tot, b, j);
}
