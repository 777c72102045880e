// Benchmarks of the vector math model: three vectors of ten elements
// summed, two scalars added and the sum (55 variables, 22 equations), at a
// point of mixed values, called through the plant dispatcher: the residuals
// (mode 2), the Jacobian values from the forward derivative (mode 7) and a
// host-style grouped finite-difference Jacobian of the same block with the
// same directions, with the heap allocations per call (the closing summary:
// bench_common.h).
#include "bench/bench_common.h"
#include "bench/bench_plant.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/vector_block.h"

namespace {

using fcctest::VectBlock;

struct VectorPlant {
  VectBlock sample{fcc::vect::Ints{3, 2, 10, 1, 1, 1, 1}};
  fcctest::Plant plant{{{"VECT_BENCH", "EQS_VECT", 55, 22, 94, 0}}};
  std::filesystem::path dir;
  bool ok = false;

  VectorPlant() {
    dir = fccbench::fresh_host();
    if (dir.empty()) return;
    std::ofstream(dir / "VECT_BENCH.CFG") << fcctest::vect_cfg(3, 10, "SUMMATION", 2, "SUMMATION", true);
    eqhost::set_char("MDL", "VECT_BENCH");
    if (plant.call(1, 1) != 1) return;
    fccbench::use_structure(plant, 55, 22, 94, sample.ndir, sample.x, sample.idir, sample.irow, sample.cols);
    ok = plant.call(1, 2) == 2 && plant.call(1, 7) == 7;
  }
  ~VectorPlant() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

VectorPlant& vector_plant() {
  static VectorPlant p;
  return p;
}


void BM_VectorResidualsMode2(benchmark::State& state) {
  VectorPlant& vp = vector_plant();
  if (!vp.ok) return state.SkipWithError("the vector model could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(vp.plant.call(1, 2));
  fccbench::count_allocations(state, before);
}

void BM_VectorJacobianMode7(benchmark::State& state) {
  VectorPlant& vp = vector_plant();
  if (!vp.ok) return state.SkipWithError("the vector model could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(vp.plant.call(1, 7));
  fccbench::count_allocations(state, before);
  state.counters["directions"] = static_cast<double>(vp.plant.ndirs[0]);
}

void BM_VectorJacobianGroupedFD(benchmark::State& state) {
  VectorPlant& vp = vector_plant();
  if (!vp.ok) return state.SkipWithError("the vector model could not be set up");
  double a[94], f0[22], x0[55];
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) {
    fccbench::grouped_fd(vp.plant, 55, 22, a, f0, x0);
    benchmark::DoNotOptimize(a);
  }
  fccbench::count_allocations(state, before);
}

BENCHMARK(BM_VectorResidualsMode2);
BENCHMARK(BM_VectorJacobianMode7);
BENCHMARK(BM_VectorJacobianGroupedFD);
FCC_BENCH_CASE("vector math model", "BM_VectorResidualsMode2", "BM_VectorJacobianMode7",
               "BM_VectorJacobianGroupedFD");

}  // namespace
