// Benchmarks of the vector math model: three vectors of ten elements
// summed, two scalars added and the sum (55 variables, 22 equations), at a
// point of mixed values, called through the plant dispatcher: the residuals
// (mode 2), the Jacobian values from the forward derivative (mode 7) and a
// host-style grouped finite-difference Jacobian of the same block with the
// same directions, with the heap allocations per call (the closing summary:
// bench_common.h).
#include "bench/bench_common.h"

#include <fstream>

#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/vector_block.h"

namespace {

using fcctest::VectBlock;

constexpr int kNvar = 55, kNeqn = 22, kNnz = 94;

struct VectorPlant {
  VectBlock sample{fcc::vect::Ints{3, 2, 10, 1, 1, 1, 1}};
  fcctest::Plant plant{{{"VECT_BENCH", "EQS_VECT", kNvar, kNeqn, kNnz, 0}}};
  fccbench::ModelDir dir;  // a fresh host and its model directory
  bool ok = false;

  VectorPlant() {
    if (dir.path.empty()) return;
    std::ofstream(dir.path / "VECT_BENCH.CFG") << fcctest::vect_cfg(3, 10, "SUMMATION", 2, "SUMMATION", true);
    eqhost::set_char("MDL", "VECT_BENCH");
    if (plant.call(1, 1) != 1) return;
    plant.ndirs[0] = sample.ndir;
    for (int j = 0; j < kNvar; ++j) {
      plant.x[j] = sample.x[j];
      plant.idir[j] = sample.idir[j];
    }
    for (int i = 0; i <= kNeqn; ++i) plant.irow[i] = sample.irow[i];
    for (int p = 0; p < kNnz; ++p) plant.jcol[p] = sample.cols[p];  // the block starts at variable 1
    ok = plant.call(1, 2) == 2 && plant.call(1, 7) == 7;
  }
};

VectorPlant& vector_plant() {
  static VectorPlant p;
  return p;
}

void BM_VectorResidualsMode2(benchmark::State& state) {
  VectorPlant& vp = vector_plant();
  if (!vp.ok) return state.SkipWithError("the vector model could not be set up");
  fccbench::mode_calls(state, vp.plant, 1, 2);
}

void BM_VectorJacobianMode7(benchmark::State& state) {
  VectorPlant& vp = vector_plant();
  if (!vp.ok) return state.SkipWithError("the vector model could not be set up");
  fccbench::mode_calls(state, vp.plant, 1, 7);
}

void BM_VectorJacobianGroupedFD(benchmark::State& state) {
  VectorPlant& vp = vector_plant();
  if (!vp.ok) return state.SkipWithError("the vector model could not be set up");
  double a[kNnz], f0[kNeqn], x0[kNvar];
  fccbench::measure(state, [&] {
    fccbench::grouped_differences(vp.plant, 1, a, f0, x0);
    return a[0];
  });
}

BENCHMARK(BM_VectorResidualsMode2);
BENCHMARK(BM_VectorJacobianMode7);
BENCHMARK(BM_VectorJacobianGroupedFD);
FCC_BENCH_CASE("vector math model", "BM_VectorResidualsMode2", "BM_VectorJacobianMode7",
               "BM_VectorJacobianGroupedFD");

}  // namespace
