// Benchmarks of the catalyst splitter: a block of three outlets at a
// realistic point, called through the plant dispatcher: the residuals (mode
// 2), the Jacobian values from the forward derivatives (mode 7) and a
// host-style grouped finite-difference Jacobian of the same block with the
// same directions, with the heap allocations per call (the closing summary:
// bench_common.h).
#include <vector>

#include "bench/bench_common.h"
#include "bench/dispatch_block.h"
#include "tests/support/rrcs_block.h"

namespace {

fccbench::DispatchBlock& splitter() {
  static fcctest::RrcsBlock sample(3);
  static fccbench::DispatchBlock b(sample, sample.nvar, sample.neqn, sample.nnz, "SPL_BENCH", "EQS_RRCS", "MASS FLOW UNITS = KG/H\nNUMBER CATALYST STREAMS = 3\n");
  return b;
}

void BM_SplitterResidualsMode2(benchmark::State& state) {
  fccbench::DispatchBlock& b = splitter();
  if (!b.ok) return state.SkipWithError("the splitter could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(b.residuals());
  fccbench::count_allocations(state, before);
}

void BM_SplitterJacobianMode7(benchmark::State& state) {
  fccbench::DispatchBlock& b = splitter();
  if (!b.ok) return state.SkipWithError("the splitter could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(b.jacobian());
  fccbench::count_allocations(state, before);
  state.counters["directions"] = static_cast<double>(b.plant.ndirs[0]);
}

void BM_SplitterJacobianGroupedFD(benchmark::State& state) {
  fccbench::DispatchBlock& b = splitter();
  if (!b.ok) return state.SkipWithError("the splitter could not be set up");
  std::vector<double> a(b.plant.a.size());
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) {
    b.grouped_fd(a.data());
    benchmark::DoNotOptimize(a.data());
  }
  fccbench::count_allocations(state, before);
}

BENCHMARK(BM_SplitterResidualsMode2);
BENCHMARK(BM_SplitterJacobianMode7);
BENCHMARK(BM_SplitterJacobianGroupedFD);
FCC_BENCH_CASE("catalyst splitter", "BM_SplitterResidualsMode2", "BM_SplitterJacobianMode7", "BM_SplitterJacobianGroupedFD");

}  // namespace
