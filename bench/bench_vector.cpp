// Benchmarks of the vector math model: three vectors of ten elements
// summed, two scalars added and the sum (55 variables, 22 equations), at a
// point of mixed values, called through the plant dispatcher: the residuals
// (mode 2), the Jacobian values from the forward derivative (mode 7) and a
// host-style grouped finite-difference Jacobian of the same block with the
// same directions, with the heap allocations per call (the closing summary:
// bench_common.h).
#include "bench/bench_common.h"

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
    eqhost::reset();
    for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
      eqhost::attach_memory(u);
    char tmpl[] = "/tmp/fccbench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return;
    dir = tmpl;
    std::ofstream(dir / "VECT_BENCH.CFG") << fcctest::vect_cfg(3, 10, "SUMMATION", 2, "SUMMATION", true);
    eqhost::set_model_dir(dir.string() + "/");
    eqhost::set_char("MDL", "VECT_BENCH");
    if (plant.call(1, 1) != 1) return;
    plant.ndirs[0] = sample.ndir;
    for (int j = 0; j < 55; ++j) {
      plant.x[j] = sample.x[j];
      plant.idir[j] = sample.idir[j];
    }
    for (int i = 0; i <= 22; ++i) plant.irow[i] = sample.irow[i];
    for (int p = 0; p < 94; ++p) plant.jcol[p] = sample.cols[p];  // the block starts at variable 1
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

// Grouped forward differences as a host does them with the same directions.
void grouped_fd(VectorPlant& vp, double* a, double* f0, double* x0) {
  fcctest::Plant& p = vp.plant;
  const int nvar = 55, neqn = 22;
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
    grouped_fd(vp, a, f0, x0);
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
