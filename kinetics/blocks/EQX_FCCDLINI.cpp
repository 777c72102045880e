// The light-species block's initial values: a small weight fraction each.
#include "kinetics/blocks/kinblocks.h"

using fcc::i64;

extern "C" void EQX_FCCDLINI(const eqs_int* first, const eqs_int* nlight, FCC_KIN_SLOT_HEAD_PARAMS,
                             FCC_DL_VALUES(double), const eqs_int* /*luerr*/, const eqs_int* /*lulog*/,
                             eqs_int* /*ierr*/) {
  fcc::kin::blocks::read_spar();
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_HEAD_NAMES);
  (void)k, (void)acls, (void)wpct_fd, (void)sel_par;
  for (i64 i = 0; i < *nlight; ++i) wf[*first + i - 1] = 1.0e-4;
}
