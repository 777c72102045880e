// Benchmarks of the model frame. The catalyst source at a realistic point,
// called through the plant dispatcher: the residuals (mode 2), the Jacobian
// values from the forward derivatives (mode 7) and a host-style grouped
// finite-difference Jacobian of the same block with the same directions,
// with the heap allocations per call (the closing summary: bench_common.h).
#include "bench/bench_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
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
  fccbench::ModelDir dir;  // a fresh host and its model directory
  bool ok = false;

  CsrcPlant() {
    eqhost::set_char("UNITSET", "METRIC");
    if (dir.path.empty()) return;
    std::ofstream(dir.path / "CSRC_BENCH.CFG") << "MASS FLOW UNITS = KG/H\n";
    eqhost::set_char("MDL", "CSRC_BENCH");
    if (plant.call(1, 1) != 1) return;
    plant.ndirs[0] = sample.ndir;
    for (int j = 0; j < CsrcBlock::kNvar; ++j) {
      plant.x[j] = sample.x[j];
      plant.idir[j] = sample.idir[j];
    }
    for (int i = 0; i <= CsrcBlock::kNeqn; ++i) plant.irow[i] = sample.irow[i];
    for (int p = 0; p < CsrcBlock::kNnz; ++p) plant.jcol[p] = sample.cols[p];  // the block starts at variable 1
    ok = plant.call(1, 2) == 2 && plant.call(1, 7) == 7;
  }
};

CsrcPlant& csrc_plant() {
  static CsrcPlant p;
  return p;
}

void BM_CsrcResidualsMode2(benchmark::State& state) {
  CsrcPlant& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  fccbench::mode_calls(state, cp.plant, 1, 2);
}

void BM_CsrcJacobianMode7(benchmark::State& state) {
  CsrcPlant& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  fccbench::mode_calls(state, cp.plant, 1, 7);
}

void BM_CsrcJacobianGroupedFD(benchmark::State& state) {
  CsrcPlant& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  double a[CsrcBlock::kNnz], f0[CsrcBlock::kNeqn], x0[CsrcBlock::kNvar];
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) {
    fccbench::grouped_differences(cp.plant, 1, a, f0, x0);
    benchmark::DoNotOptimize(a);
  }
  fccbench::count_allocations(state, before);
}

BENCHMARK(BM_CsrcResidualsMode2);
BENCHMARK(BM_CsrcJacobianMode7);
BENCHMARK(BM_CsrcJacobianGroupedFD);
FCC_BENCH_CASE("catalyst source", "BM_CsrcResidualsMode2", "BM_CsrcJacobianMode7", "BM_CsrcJacobianGroupedFD");

}  // namespace

