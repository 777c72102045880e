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

void BM_SplitterResidualsMode2(benchmark::State& state) {
  fccbench::DispatchBlock& b = splitter();
  if (!b.ok) return state.SkipWithError("the splitter could not be set up");
  fccbench::mode_calls(state, b.plant, 1, 2);
}

void BM_SplitterJacobianMode7(benchmark::State& state) {
  fccbench::DispatchBlock& b = splitter();
  if (!b.ok) return state.SkipWithError("the splitter could not be set up");
  fccbench::mode_calls(state, b.plant, 1, 7);
}

void BM_SplitterJacobianGroupedFD(benchmark::State& state) {
  fccbench::DispatchBlock& b = splitter();
  if (!b.ok) return state.SkipWithError("the splitter could not be set up");
  fccbench::measure(state, [&] {
    b.grouped_fd();
    return b.a.data();
  });
}

BENCHMARK(BM_SplitterResidualsMode2);
BENCHMARK(BM_SplitterJacobianMode7);
BENCHMARK(BM_SplitterJacobianGroupedFD);
FCC_BENCH_CASE("catalyst splitter", "BM_SplitterResidualsMode2", "BM_SplitterJacobianMode7", "BM_SplitterJacobianGroupedFD");

}  // namespace
