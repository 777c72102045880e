// Benchmarks of the feed blender. A blender of three feeds of five lumps and
// two named properties, with the vaporised fraction and one feed recycled,
// at a realistic point, called through the plant dispatcher: the residuals
// (mode 2), the Jacobian values from the forward derivatives (mode 7) and a
// host-style grouped finite-difference Jacobian of the same block with the
// same directions, with the heap allocations per call (the closing summary:
// bench_common.h).
#include "bench/bench_common.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/fbln_block.h"

namespace {

using fcctest::FblnBlock;

struct FblnPlant {
  FblnBlock sample{3, 5, 2, 1, {3}};
  fcctest::Plant plant{{{"FBLN_BENCH", "EQS_FBLN", sample.c.nvar, sample.c.neqn, sample.c.nnz, 0}}};
  std::filesystem::path dir;
  std::vector<double> a, f0, x0;
  bool ok = false;

  FblnPlant() {
    char tmpl[] = "/tmp/fccbench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return;
    dir = tmpl;
    std::ofstream(dir / "FBLN_BENCH.CFG") << "MODEL TYPE = FBLN\n"
                                             "FEED STREAM NAMES = VGO, RESID, SLURRY\n"
                                             "FEED LUMP NAMES = FCC_H_P_Lump, FCC_H_N_Lump, FCC_H_A1_Lump, &\n"
                                             "  FCC_H_A2_Lump, FCC_R_A3_Lump\n"
                                             "FEED PROPERTIES = ANILINE, REFRACTIVE\n"
                                             "RECYCLE STREAM NAMES = SLURRY\n"
                                             "FEED VAPORIZED FRACTION = YES\n";
    eqhost::set_model_dir(dir.string() + "/");
    eqhost::set_char("MDL", "FBLN_BENCH");
    if (plant.call(1, 1) != 1) return;
    plant.ndirs[0] = sample.ndir;
    for (eqs_int j = 0; j < sample.c.nvar; ++j) {
      plant.x[j] = sample.x[j];
      plant.idir[j] = sample.idir[j];
    }
    for (eqs_int i = 0; i <= sample.c.neqn; ++i) plant.irow[i] = sample.irow[i];
    for (std::size_t p = 0; p < sample.cols.size(); ++p) plant.jcol[p] = sample.cols[p];  // the block starts at 1
    a.assign(sample.cols.size(), 0.0);
    f0.assign(static_cast<std::size_t>(sample.c.neqn), 0.0);
    x0.assign(static_cast<std::size_t>(sample.c.nvar), 0.0);
    ok = plant.call(1, 2) == 2 && plant.call(1, 7) == 7;
  }
  ~FblnPlant() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

FblnPlant& fbln_plant() {
  static FblnPlant* p = [] {
    eqhost::reset();
    for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
      eqhost::attach_memory(u);
    return new FblnPlant;
  }();
  return *p;
}

void BM_FblnResidualsMode2(benchmark::State& state) {
  FblnPlant& fp = fbln_plant();
  if (!fp.ok) return state.SkipWithError("the feed blender could not be set up");
  fccbench::mode_calls(state, fp.plant, 1, 2);
}

void BM_FblnJacobianMode7(benchmark::State& state) {
  FblnPlant& fp = fbln_plant();
  if (!fp.ok) return state.SkipWithError("the feed blender could not be set up");
  fccbench::mode_calls(state, fp.plant, 1, 7);
}

void BM_FblnJacobianGroupedFD(benchmark::State& state) {
  FblnPlant& fp = fbln_plant();
  if (!fp.ok) return state.SkipWithError("the feed blender could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) {
    fccbench::grouped_differences(fp.plant, 1, fp.a.data(), fp.f0.data(), fp.x0.data());
    benchmark::DoNotOptimize(fp.a.data());
  }
  fccbench::count_allocations(state, before);
}

BENCHMARK(BM_FblnResidualsMode2);
BENCHMARK(BM_FblnJacobianMode7);
BENCHMARK(BM_FblnJacobianGroupedFD);
FCC_BENCH_CASE("feed blender", "BM_FblnResidualsMode2", "BM_FblnJacobianMode7", "BM_FblnJacobianGroupedFD");

}  // namespace
