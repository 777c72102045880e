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

// Grouped forward differences as a host does them with the same directions:
// the residuals (mode 2) at X, then once per direction with every variable
// of that direction moved by its step, each non-zero read from its
// equation's difference in the direction of its column.
void grouped_fd(CsrcPlant& cp, double* a, double* f0, double* x0) {
  fcctest::Plant& p = cp.plant;
  const int nvar = CsrcBlock::kNvar, neqn = CsrcBlock::kNeqn;
  const eqs_int ndir = p.ndirs[0];
  const double ddx = 1e-6, doff = 1e-3;
  for (int j = 0; j < nvar; ++j) x0[j] = p.x[j];
  p.call(1, 2);
  for (int i = 0; i < neqn; ++i) f0[i] = p.f[i];
  for (eqs_int d = 1; d <= ndir; ++d) {
    for (int j = 0; j < nvar; ++j)
      if (p.idir[j] == d) p.x[j] = x0[j] + ddx * (std::fabs(x0[j]) + doff);
    p.call(1, 2);
    eqs_int k = 0;
    for (int i = 0; i < neqn; ++i)
      for (eqs_int q = p.irow[i]; q < p.irow[i + 1]; ++q, ++k) {
        const eqs_int j = p.jcol[k] - 1;
        if (p.idir[j] == d) a[k] = (p.f[i] - f0[i]) / (p.x[j] - x0[j]);
      }
    for (int j = 0; j < nvar; ++j) p.x[j] = x0[j];
  }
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
    grouped_fd(cp, a, f0, x0);
    benchmark::DoNotOptimize(a);
  }
  fccbench::count_allocations(state, before);
}

BENCHMARK(BM_CsrcResidualsMode2);
BENCHMARK(BM_CsrcJacobianMode7);
BENCHMARK(BM_CsrcJacobianGroupedFD);
FCC_BENCH_CASE("catalyst source", "BM_CsrcResidualsMode2", "BM_CsrcJacobianMode7", "BM_CsrcJacobianGroupedFD");

}  // namespace

