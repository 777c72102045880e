// Jacobian row of FACT × a stored profile's value at a position, written by
// the host after position K (K advanced), in the order of the columns that
// EQS_QLVINTAS declares. Nothing is written when the host finds no block.
#include "frame/collocation.h"

extern "C" void EQS_QLVINTJC(const double* zpos, const double* fact, eqs_int* k, double* a) {
  static constinit fcc::Fixed<80> s_name;
  static eqs_int s_iblk = 0, s_mode = 0;
  const fcc::colloc::BlockRef ref = fcc::colloc::current_block(s_name, s_iblk, s_mode);
  if (ref.block == nullptr || &EQS_QLVJZINT == nullptr) return;
  const qlv::Block& b = *ref.block;
  const double* wk35 = fcc::colloc::work_at(b, b.w13_23[6]);
  const double* wk32 = fcc::colloc::work_at(b, b.w13_23[3]);
  const double* wk31 = fcc::colloc::work_at(b, b.w13_23[2]);
  if (!wk35 || !wk32 || !wk31) return;
  const eqs_int c10 = qlv::kRecLen;
  EQS_QLVJZINT(&b.w1_7[6], b.rec10a, &c10, wk35, wk32, wk31, zpos, &b.w1_7[5], b.rec11, fact, a, k, &s_mode);
}
