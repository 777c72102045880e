// The non-zero pattern of every row of point 1 only: the inlet block with
// the non-volatile feed block and the kinetic parameter block.
#include "riser/riser.h"

extern "C" void EQX_RISPT1AS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* cpt,
                             const eqs_int* last, FCC_KIN_SLOT_PARAMS, const eqs_int* final_species,
                             const eqs_int* pos, const eqs_int* debug, const eqs_int* trace_unit) {
  using namespace fcc::risr;
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  const InletView v(k, pos, final_species, nullptr);
  inlet_pattern(row, nnz, rows, cols, *last, v, *debug, *cpt, *trace_unit);
}
