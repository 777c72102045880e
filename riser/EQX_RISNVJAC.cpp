// The Jacobian values of the non-volatile feed block, in the order of its
// pattern.
#include "riser/riser.h"

extern "C" void EQX_RISNVJAC(eqs_int* eqn, double* a, eqs_int* nz, FCC_KIN_SLOT_HEAD_PARAMS,
                             FCC_NV_VALUES(const double), const double* factors) {
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_HEAD_NAMES);
  const double* const values[9] = {tot_fd_mass, fd_moles,         fd_mf, vap_mass_init, vap_moles_init,
                                   vap_mol_init, mass_nonvol_coke, nv,    mw_fd};
  fcc::risr::nv_jacobian(eqn, a, nz, fcc::risr::nv_layout(k.iopt, k.hdr), values, mw, factors[0]);
}
