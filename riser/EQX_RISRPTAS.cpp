// The non-zero pattern of one collocation point, as block columns: the
// point-1 rows at point 1, the every-point rows at every point and the
// axial balances at the points after the first.
#include "riser/riser.h"

extern "C" void EQX_RISRPTAS(const char* /*model*/, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                             const eqs_int* cpt, const eqs_int* last, const eqs_int* nvp, const eqs_int* nvl,
                             const eqs_int* nvar, const eqs_int* /*nspl*/, const eqs_int* orders,
                             const eqs_int* spline, const eqs_int* place, FCC_KIN_SLOT_PARAMS,
                             const eqs_int* final_species, const eqs_int* debug, const eqs_int* trace_unit, eqs_len) {
  using namespace fcc::risr;
  using fcc::i64;
  const eqs_int r = *nvar - *nvl + 1;  // the first lumped column
  const i64 offset = (*cpt - 1) * *nvp;
  if (*cpt == 1) {
    i64 pos[kInletWords];
    EQX_RISINIDX(riser_options, kin_counts, header, nrate, ncoef, &r, pos);
    EQX_RISPT1AS(row, nnz, rows, cols, cpt, last, FCC_KIN_SLOT_NAMES, final_species, pos, debug, trace_unit);
  }
  {
    i64 pos[kRis1nWords];
    EQX_RIS1NIDX(riser_options, kin_counts, header, nrate, ncoef, &r, pos);
    shift_point_positions(pos, kPointWords, offset);
    EQX_RIS1NAS(row, nnz, rows, cols, cpt, FCC_KIN_SLOT_NAMES, pos, debug, trace_unit);
  }
  if (*cpt == 1) return;
  i64 pos[kAxialWords];
  EQX_RIS2NIDX(riser_options, kin_counts, header, nrate, ncoef, &r, pos);
  shift_point_positions(pos, kAxialPointWords, offset);
  EQX_RIS2NAS(row, nnz, rows, cols, orders, nvp, spline, place, FCC_KIN_SLOT_NAMES, pos, debug, cpt, trace_unit);
}
