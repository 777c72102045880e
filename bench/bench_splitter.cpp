// Benchmarks of the catalyst splitter: a block of three outlets at a
// realistic point, called through the plant dispatcher: the residuals (mode
// 2), the Jacobian values from the forward derivatives (mode 7) and a
// host-style grouped finite-difference Jacobian of the same block with the
// same directions, with the heap allocations per call (the closing summary:
// bench_common.h).
#include "bench/bench_common.h"
#include "bench/dispatch_block.h"
#include "tests/support/rrcs_block.h"

namespace {

fccbench::DispatchBlock& splitter() {
  static fcctest::RrcsBlock sample(3);
  static fccbench::DispatchBlock b(sample, sample.nvar, sample.neqn, sample.nnz, "SPL_BENCH", "EQS_RRCS",
                                   "MASS FLOW UNITS = KG/H\nNUMBER CATALYST STREAMS = 3\n");
  return b;
}

FCC_BENCH_BLOCK_CASE("catalyst splitter", "BM_SplitterResidualsMode2", "BM_SplitterJacobianMode7",
                     "BM_SplitterJacobianGroupedFD", splitter);

}  // namespace
