// The non-zero pattern of the non-volatile feed block.
#include "riser/riser.h"

extern "C" void EQX_RISNVAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, FCC_KIN_SLOT_HEAD_PARAMS,
                            FCC_NV_VALUES(const eqs_int)) {
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_HEAD_NAMES);
  // The nine column groups stand in the same order as the value pointers of EQX_RISNVJAC, so an
  // index into either list means the same block of variables.
  const eqs_int* const columns[9] = {tot_fd_mass, fd_moles,         fd_mf, vap_mass_init, vap_moles_init,
                                     vap_mol_init, mass_nonvol_coke, nv,    mw_fd};
  fcc::risr::nv_pattern(row, nnz, rows, cols, fcc::risr::nv_layout(k.iopt, k.hdr), columns);
}
