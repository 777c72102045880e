// Benchmarks of the catalyst mixer: a block of three unequal inlets at a
// realistic point, called through the plant dispatcher: the residuals (mode
// 2), the Jacobian values from the forward derivatives (mode 7) and a
// host-style grouped finite-difference Jacobian of the same block with the
// same directions, with the heap allocations per call (the closing summary:
// bench_common.h).
#include "bench/bench_common.h"
#include "bench/dispatch_block.h"
#include "tests/support/rrcm_block.h"

namespace {

fccbench::DispatchBlock& mixer() {
  static fcctest::RrcmBlock sample(3);
  static fccbench::DispatchBlock b(sample, sample.nvar, sample.neqn, sample.nnz, "MIX_BENCH", "EQS_RRCM",
                                   "MASS FLOW UNITS = KG/H\nNUMBER CATALYST STREAMS = 3\n");
  return b;
}

FCC_BENCH_BLOCK_CASE("catalyst mixer", "BM_MixerResidualsMode2", "BM_MixerJacobianMode7", "BM_MixerJacobianGroupedFD",
                     mixer);

}  // namespace
