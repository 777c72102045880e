// Benchmarks of the model frame. The catalyst source at a realistic point,
// called through the plant dispatcher: the residuals (mode 2), the Jacobian
// values from the forward derivatives (mode 7) and a host-style grouped
// finite-difference Jacobian of the same block with the same directions,
// with the heap allocations per call (the closing summary: bench_common.h).
#include "bench/bench_common.h"
#include "bench/dispatch_block.h"
#include "tests/support/csrc_block.h"

namespace {

using fcctest::CsrcBlock;

// One catalyst source in a plant of one block, set up through the
// dispatcher, at the realistic point of the shared test block, with the
// block's non-zero structure and a colouring of its variables.
fccbench::DispatchBlock& csrc_plant() {
  static CsrcBlock sample{0.008};
  static fccbench::DispatchBlock p(sample, CsrcBlock::kNvar, CsrcBlock::kNeqn, CsrcBlock::kNnz, "CSRC_BENCH",
                                   "EQS_CSRC", "MASS FLOW UNITS = KG/H\n");
  return p;
}

void BM_CsrcResidualsMode2(benchmark::State& state) {
  fccbench::DispatchBlock& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(cp.plant.call(1, 2));
  fccbench::count_allocations(state, before);
}

void BM_CsrcJacobianMode7(benchmark::State& state) {
  fccbench::DispatchBlock& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(cp.plant.call(1, 7));
  fccbench::count_allocations(state, before);
  state.counters["directions"] = static_cast<double>(cp.plant.ndirs[0]);
}

void BM_CsrcJacobianGroupedFD(benchmark::State& state) {
  fccbench::DispatchBlock& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  double a[CsrcBlock::kNnz];
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) {
    cp.grouped_fd(a);
    benchmark::DoNotOptimize(a);
  }
  fccbench::count_allocations(state, before);
}

BENCHMARK(BM_CsrcResidualsMode2);
BENCHMARK(BM_CsrcJacobianMode7);
BENCHMARK(BM_CsrcJacobianGroupedFD);
FCC_BENCH_CASE("catalyst source", "BM_CsrcResidualsMode2", "BM_CsrcJacobianMode7", "BM_CsrcJacobianGroupedFD");

}  // namespace

