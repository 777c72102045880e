// The non-zero pattern of the axial balances at a point after the first.
#include "riser/riser.h"

extern "C" void EQX_RIS2NAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* orders,
                            const eqs_int* nvp, const eqs_int* iel, const eqs_int* ipt, FCC_KIN_SLOT_PARAMS,
                            const eqs_int* pos, const eqs_int* debug, const eqs_int* cpt,
                            const eqs_int* trace_unit) {
  using namespace fcc::risr;
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  const AxialView v(k, pos);
  const AxialPatternCall c{orders, *nvp, *iel, *ipt, *debug, *cpt, *trace_unit};
  axial_pattern(row, nnz, rows, cols, v, c);
}
