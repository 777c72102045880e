// The Jacobian values of the every-point block at one point, in the order
// of its pattern.
#include "riser/riser.h"

namespace {
constinit fcc::risr::BlockConst g_const{};
constinit bool g_done = false;
}  // namespace

extern "C" void EQX_RIS1NJAC(eqs_int* eqn, double* a, eqs_int* nz_tot, FCC_KIN_SLOT_PARAMS, const eqs_int* debug,
                             double* rates, double* rconst, double* netgen, const double* zp, const double* xp,
                             const double* xl, const double* factors, const eqs_int* pos, const eqs_int* cpt,
                             const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  using namespace fcc::risr;
  if (!g_done) g_done = block_constants(g_const, *luerr, *lulog, ierr);
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  BlockView b(k, pos);
  b.xp = xp;
  b.xl = xl;
  b.f = factors;
  b.c = g_const;
  b.zp = *zp;
  JacobianCall j{*debug, *cpt, *luerr, *lulog, ierr, rates, rconst, netgen,
                 flows_in_kmolh(g_const, b.at(P1::M1), b.h8, ierr)};
  ris1n_jacobian(eqn, a, nz_tot, b, j);
}
