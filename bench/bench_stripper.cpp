// Benchmarks of the stripping zone. Five stripping-zone components and
// water at a realistic point, called through the plant dispatcher: the
// residuals (mode 2), the Jacobian values from the forward derivatives
// (mode 7) and a host-style grouped finite-difference Jacobian of the same
// block with the same directions, with the heap allocations per call (the
// closing summary: bench_common.h).
#include "bench/bench_common.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/rxsz_block.h"

namespace {

using fcctest::RxszBlock;
using fcctest::RxszConfig;

constexpr const char* kConfig =
    "MODEL TYPE = STRIPPING ZONE\n"
    "STRIPPING ZONE COMPONENTS = METHANE, PROPANE, G-LMP, L-P-LMP, H2O\n"
    "STEAM STREAM COMPONENTS = WATER\n";

// One stripping zone in a plant of one block, set up through the
// dispatcher, with the test block's point, structure and colouring.
struct StripperPlant {
  fccbench::ModelDir dir;  // a fresh host and its model directory
  RxszConfig cfg;
  std::unique_ptr<RxszBlock> block;
  std::unique_ptr<fcctest::Plant> plant;
  bool ok = false;

  StripperPlant() {
    if (dir.path.empty()) return;
    std::ofstream(dir.path / "STRIP_BENCH.CFG") << kConfig;
    if (cfg.read("STRIP_BENCH") != 0) return;
    eqs_int errors = 0;
    block = std::make_unique<RxszBlock>(cfg, fcctest::realistic_point(cfg, {0.3, 0.25, 0.25, 0.1, 0.1}, &errors));
    if (errors != 0) return;
    const RxszBlock& b = *block;
    plant = std::make_unique<fcctest::Plant>(std::vector<fcctest::Block>{
        {"STRIP_BENCH", "EQS_RXSZ", b.nvar(), b.neqn(), static_cast<eqs_int>(b.cols.size()), b.ndir}});
    eqhost::set_char("MDL", "STRIP_BENCH");
    if (plant->call(1, 1) != 1) return;
    for (eqs_int j = 0; j < b.nvar(); ++j) {
      plant->x[static_cast<std::size_t>(j)] = b.x[static_cast<std::size_t>(j)];
      plant->idir[static_cast<std::size_t>(j)] = b.idir[static_cast<std::size_t>(j)];
    }
    for (eqs_int i = 0; i <= b.neqn(); ++i) plant->irow[static_cast<std::size_t>(i)] = b.irow[static_cast<std::size_t>(i)];
    for (std::size_t p = 0; p < b.cols.size(); ++p) plant->jcol[p] = b.cols[p];  // the block starts at variable 1
    ok = plant->call(1, 2) == 2 && plant->call(1, 7) == 7;
  }
};

StripperPlant& stripper() {
  static StripperPlant p;
  return p;
}

void BM_StripperResidualsMode2(benchmark::State& state) {
  StripperPlant& sp = stripper();
  if (!sp.ok) return state.SkipWithError("the stripping zone could not be set up");
  fccbench::mode_calls(state, *sp.plant, 1, 2);
}

void BM_StripperJacobianMode7(benchmark::State& state) {
  StripperPlant& sp = stripper();
  if (!sp.ok) return state.SkipWithError("the stripping zone could not be set up");
  fccbench::mode_calls(state, *sp.plant, 1, 7);
}

void BM_StripperJacobianGroupedFD(benchmark::State& state) {
  StripperPlant& sp = stripper();
  if (!sp.ok) return state.SkipWithError("the stripping zone could not be set up");
  std::vector<double> a(sp.block->cols.size()), f0(static_cast<std::size_t>(sp.block->neqn())),
      x0(static_cast<std::size_t>(sp.block->nvar()));
  fccbench::measure(state, [&] {
    fccbench::grouped_differences(*sp.plant, 1, a.data(), f0.data(), x0.data());
    return a.data();
  });
}

BENCHMARK(BM_StripperResidualsMode2);
BENCHMARK(BM_StripperJacobianMode7);
BENCHMARK(BM_StripperJacobianGroupedFD);
FCC_BENCH_CASE("stripping zone", "BM_StripperResidualsMode2", "BM_StripperJacobianMode7",
               "BM_StripperJacobianGroupedFD");

}  // namespace
