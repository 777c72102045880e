/*
 * Holds the blocks and their shared scratch in static storage, handing out blocks by one-based
 * number.
 */
#include "frame/qlvstore.h"

namespace fcc {
namespace {

qlv::Block g_blocks[qlv::kMaxBlocks];
qlv::Scratch g_scratch;

}  // namespace

qlv::Block* qlv_block(std::int64_t iblk) {
  if (iblk < 1 || iblk > qlv::kMaxBlocks) return nullptr;
  return &g_blocks[iblk - 1];
}

qlv::Scratch& qlv_scratch() { return g_scratch; }

}  // namespace fcc
