// The kinetic parameter block's non-zero pattern.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;

extern "C" void EQX_FCCINAS(const void* /*a1*/, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                            FCC_KIN_SLOT_PARAMS, const void* /*coke_aw*/, const void* /*factors*/,
                            FCC_IN_VALUES(const eqs_int), const eqs_int* /*luerr*/, const eqs_int* /*lulog*/,
                            eqs_int* /*ierr*/) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const blocks::Declarer d{row, nnz, rows, cols};
  kinpar::Walk w{kinpar::Mode::Pattern, k};
  w.c = {FCC_IN_VALUE_NAMES};
  w.d = &d;
  kinpar::walk(w);
}
