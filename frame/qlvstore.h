// The dispatcher's storage of the distributed-model blocks, lent to the
// host's driver on every call and read by the collocation routines while a
// block is evaluated. Zero at load; lives for the process.
#pragma once

#include <cstdint>

#include "host/driver/qlv.h"

namespace fcc {

// Block iblk (1 .. qlv::kMaxBlocks); nullptr for any other number.
qlv::Block* qlv_block(std::int64_t iblk);
// The six scratch arrays shared by all blocks.
qlv::Scratch& qlv_scratch();

}  // namespace fcc
