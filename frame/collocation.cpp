// Shared pieces of the collocation routines: the look-up of the current
// model's distributed block and the host's current point.
#include "frame/collocation.h"

#include "frame/qlvstore.h"

namespace fcc::colloc {

BlockRef current_block(Fixed<80>& name, i64& iblk, i64& mode) {
  BlockRef r;
  EQS_CHAR(name.c, name.size(), "MDL", 3);
  if (&QLVIDX == nullptr) return r;
  const i64 len = name.text().len_trim();
  const i64 maxblk = qlv::kMaxBlocks;
  mode = 2;  // look up only
  iblk = 0;
  QLVIDX(name.c, &iblk, &maxblk, &mode, len);
  if (mode < 0) return r;
  r.block = qlv_block(iblk);  // nullptr for a number outside the storage
  r.iblk = iblk;
  return r;
}

const double* work_at(const qlv::Block& b, i64 pos) {
  if (pos < 1 || pos > qlv::kWorkLen) return nullptr;
  return b.work + (pos - 1);
}

i64 qlv_info(std::string_view key) {
  if (&EQS_QLVINFO == nullptr) return -1;
  return EQS_QLVINFO(key.data(), static_cast<i64>(key.size()));
}

}  // namespace fcc::colloc
