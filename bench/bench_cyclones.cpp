// Benchmarks of the regenerator cyclone: the flue gas of five components
// with a quench, at the realistic point of the shared test block, called
// through the plant dispatcher: the residuals (mode 2), the Jacobian values
// from the forward derivatives (mode 7) and a host-style grouped
// finite-difference Jacobian of the same block with the same directions,
// with the heap allocations per call (the closing summary: bench_common.h).
#include "bench/bench_common.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "tests/support/rgcy_block.h"

namespace {

using fcctest::RgcyBlock;

struct CyclonePlant {
  fccbench::ModelDir dir;  // a fresh host and its model directory
  std::unique_ptr<RgcyBlock> sample;
  std::unique_ptr<fcctest::Plant> plant;
  std::vector<double> a, f0, x0;
  bool ok = false;

  CyclonePlant() {
    eqhost::set_char("UNITSET", "METRIC");
    if (dir.path.empty()) return;
    const std::string d = dir.slash();
    eqhost::set_char("MDL", "CYC_BENCH");
    sample = std::make_unique<RgcyBlock>(d, "CYC_BENCH",
                                         "MODEL TYPE = CYCLONE\nSTREAM COMPONENTS = N2, O2, CO, CO2, H2O\n"
                                         "QUENCH STREAM = YES\nMASS FLOW UNITS = KG/H\n");
    if (!sample->ok()) return;
    RgcyBlock& b = *sample;
    plant = std::make_unique<fcctest::Plant>(
        std::vector<fcctest::Block>{{"CYC_BENCH", "EQS_RGCY", b.nvar, b.neqn, b.nnz, b.ndir}});
    if (plant->call(1, 1) != 1) return;
    for (eqs_int j = 0; j < b.nvar; ++j) {
      plant->x[static_cast<std::size_t>(j)] = b.x[static_cast<std::size_t>(j)];
      plant->idir[static_cast<std::size_t>(j)] = b.idir[static_cast<std::size_t>(j)];
    }
    for (eqs_int i = 0; i <= b.neqn; ++i) plant->irow[static_cast<std::size_t>(i)] = b.irow[static_cast<std::size_t>(i)];
    for (std::size_t k = 0; k < b.cols.size(); ++k) plant->jcol[k] = b.cols[k];  // the block starts at variable 1
    a.assign(b.cols.size(), 0.0);
    f0.assign(static_cast<std::size_t>(b.neqn), 0.0);
    x0.assign(static_cast<std::size_t>(b.nvar), 0.0);
    ok = plant->call(1, 2) == 2 && plant->call(1, 7) == 7;
  }
};

CyclonePlant& cyclone() {
  static CyclonePlant p;
  return p;
}

void BM_CycloneResidualsMode2(benchmark::State& state) {
  CyclonePlant& p = cyclone();
  if (!p.ok) return state.SkipWithError("the cyclone could not be set up");
  fccbench::mode_calls(state, *p.plant, 1, 2);
}

void BM_CycloneJacobianMode7(benchmark::State& state) {
  CyclonePlant& p = cyclone();
  if (!p.ok) return state.SkipWithError("the cyclone could not be set up");
  fccbench::mode_calls(state, *p.plant, 1, 7);
}

void BM_CycloneJacobianGroupedFD(benchmark::State& state) {
  CyclonePlant& p = cyclone();
  if (!p.ok) return state.SkipWithError("the cyclone could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) {
    fccbench::grouped_differences(*p.plant, 1, p.a.data(), p.f0.data(), p.x0.data());
    benchmark::DoNotOptimize(p.a.data());
  }
  fccbench::count_allocations(state, before);
}

BENCHMARK(BM_CycloneResidualsMode2);
BENCHMARK(BM_CycloneJacobianMode7);
BENCHMARK(BM_CycloneJacobianGroupedFD);
FCC_BENCH_CASE("regenerator cyclone", "BM_CycloneResidualsMode2", "BM_CycloneJacobianMode7",
               "BM_CycloneJacobianGroupedFD");

}  // namespace
