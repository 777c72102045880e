// Benchmarks of the model frame. The catalyst source at a realistic point,
// called through the plant dispatcher: the residuals (mode 2), the Jacobian
// values from the forward derivatives (mode 7) and a host-style grouped
// finite-difference Jacobian of the same block with the same directions,
// with the heap allocations per call (the closing summary: bench_common.h).
#include "bench/bench_common.h"
#include "bench/bench_plant.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/csrc_block.h"

namespace {

using fcctest::CsrcBlock;

// One catalyst source in a plant of one block, set up through the
// dispatcher, at the realistic point of the shared test block, with the
// block's non-zero structure and a colouring of its variables.
struct CsrcPlant {
  CsrcBlock sample{0.008};
  fcctest::Plant plant{{{"CSRC_BENCH", "EQS_CSRC", CsrcBlock::kNvar, CsrcBlock::kNeqn, CsrcBlock::kNnz, 0}}};
  std::filesystem::path dir;
  bool ok = false;

  CsrcPlant() {
    dir = fccbench::fresh_host();
    if (dir.empty()) return;
    eqhost::set_char("UNITSET", "METRIC");
    std::ofstream(dir / "CSRC_BENCH.CFG") << "MASS FLOW UNITS = KG/H\n";
    eqhost::set_char("MDL", "CSRC_BENCH");
    if (plant.call(1, 1) != 1) return;
    fccbench::use_structure(plant, CsrcBlock::kNvar, CsrcBlock::kNeqn, CsrcBlock::kNnz, sample.ndir, sample.x, sample.idir, sample.irow, sample.cols);
    ok = plant.call(1, 2) == 2 && plant.call(1, 7) == 7;
  }
  ~CsrcPlant() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

CsrcPlant& csrc_plant() {
  static CsrcPlant p;
  return p;
}


void BM_CsrcResidualsMode2(benchmark::State& state) {
  CsrcPlant& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(cp.plant.call(1, 2));
  fccbench::count_allocations(state, before);
}

void BM_CsrcJacobianMode7(benchmark::State& state) {
  CsrcPlant& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(cp.plant.call(1, 7));
  fccbench::count_allocations(state, before);
  state.counters["directions"] = static_cast<double>(cp.plant.ndirs[0]);
}

void BM_CsrcJacobianGroupedFD(benchmark::State& state) {
  CsrcPlant& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  double a[CsrcBlock::kNnz], f0[CsrcBlock::kNeqn], x0[CsrcBlock::kNvar];
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) {
    fccbench::grouped_fd(cp.plant, CsrcBlock::kNvar, CsrcBlock::kNeqn, a, f0, x0);
    benchmark::DoNotOptimize(a);
  }
  fccbench::count_allocations(state, before);
}

BENCHMARK(BM_CsrcResidualsMode2);
BENCHMARK(BM_CsrcJacobianMode7);
BENCHMARK(BM_CsrcJacobianGroupedFD);
FCC_BENCH_CASE("catalyst source", "BM_CsrcResidualsMode2", "BM_CsrcJacobianMode7", "BM_CsrcJacobianGroupedFD");

}  // namespace

