// Value of a point variable of the current model's stored profile at a
// position, from the host's distributed-model routines. 0 when the host
// finds no block for the model (no other block's storage is used).
#include "frame/collocation.h"

extern "C" double EQS_QLVINT(const eqs_int* ivar, const double* zpos) {
  static constinit fcc::Fixed<80> s_name;
  static eqs_int s_iblk = 0, s_mode = 0;
  double result = 0.0;
  const fcc::colloc::BlockRef ref = fcc::colloc::current_block(s_name, s_iblk, s_mode);
  if (ref.block == nullptr || &QLVVAL == nullptr) return result;
  const qlv::Block& b = *ref.block;
  const double* wk39 = fcc::colloc::work_at(b, b.w13_23[10]);
  const double* wk35 = fcc::colloc::work_at(b, b.w13_23[6]);
  const double* wk32 = fcc::colloc::work_at(b, b.w13_23[3]);
  const double* wk31 = fcc::colloc::work_at(b, b.w13_23[2]);
  if (!wk39 || !wk35 || !wk32 || !wk31) return result;
  const eqs_int c10 = qlv::kRecLen;
  QLVVAL(&b.w1_7[0], &b.w1_7[6], b.rec10a, &c10, wk39, wk35, wk32, wk31, ivar, zpos, &b.w1_7[5], b.rec11, &result);
  return result;
}
