// The non-zero pattern of the every-point block at one point.
#include "riser/riser.h"

extern "C" void EQX_RIS1NAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* cpt,
                            FCC_KIN_SLOT_PARAMS, const eqs_int* pos, const eqs_int* debug,
                            const eqs_int* trace_unit) {
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  const fcc::risr::BlockView b(k, pos);
  fcc::risr::ris1n_pattern(row, nnz, rows, cols, *cpt, b, *debug, *trace_unit);
}
