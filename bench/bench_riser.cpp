// Benchmarks of the riser: the default block of the built-in network (four
// cubic splines) at its starting state, called through the plant
// dispatcher and the host's driver: the residuals (mode 2), the analytic
// Jacobian values (mode 7) and a host-style grouped finite-difference
// Jacobian of the same block, with the heap allocations per call (the
// closing summary: bench_common.h).
#include "bench/bench_common.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/hoststate.h"
#include "host/structure.h"
#include "tests/support/risr_block.h"

namespace {

namespace rb = fcctest::risr;

struct RiserPlant {
  rb::Block b{"RISR_BENCH", rb::Options{}};
  std::filesystem::path dir;
  std::vector<eqhost::i64> dir_of;  // direction of each variable
  eqhost::i64 ndir = 0;
  std::vector<double> a, f0, x0;
  bool ok = false;

  RiserPlant() {
    eqhost::reset();
    for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
      eqhost::attach_memory(u);
    char tmpl[] = "/tmp/fccbench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return;
    dir = tmpl;
    const std::string d = dir.string() + "/";
    eqhost::set_model_dir(d);
    if (!b.prepare(d)) return;
    eqs_int ideriv = 0;
    if (b.call(1, &ideriv) != 1) return;
    b.initial_state();
    // The directions a host would group the columns into.
    const auto colour = eqhost::colour_columns(std::vector<eqhost::i64>(b.rows.begin(), b.rows.end()),
                                               std::vector<eqhost::i64>(b.jcol.begin(), b.jcol.end()), b.c.nvar);
    if (!colour) return;
    dir_of = colour->dir;
    ndir = colour->count;
    a.assign(b.a.size(), 0.0);
    f0.assign(b.f.size(), 0.0);
    x0 = b.x;
    ok = b.call(2) == 2 && b.call(7) == 7;
  }
  ~RiserPlant() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  // Grouped forward differences with the directions of the colouring.
  void grouped_fd() {
    for (std::size_t j = 0; j < b.x.size(); ++j) x0[j] = b.x[j];
    b.call(2);
    for (std::size_t i = 0; i < b.f.size(); ++i) f0[i] = b.f[i];
    for (eqhost::i64 d = 1; d <= ndir; ++d) {
      for (std::size_t j = 0; j < b.x.size(); ++j)
        if (dir_of[j] == d) b.x[j] = x0[j] + 1e-6 * (std::fabs(x0[j]) + 1e-3);
      b.call(2);
      std::size_t k = 0;
      for (std::size_t i = 0; i + 1 < b.irow.size(); ++i)
        for (eqs_int q = b.irow[i]; q < b.irow[i + 1]; ++q, ++k) {
          const std::size_t j = static_cast<std::size_t>(b.jcol[k] - 1);
          if (dir_of[j] == d) a[k] = (b.f[i] - f0[i]) / (b.x[j] - x0[j]);
        }
      for (std::size_t j = 0; j < b.x.size(); ++j) b.x[j] = x0[j];
    }
  }
};

RiserPlant& riser() {
  static RiserPlant p;
  return p;
}

void BM_RiserResidualsMode2(benchmark::State& state) {
  RiserPlant& p = riser();
  if (!p.ok) return state.SkipWithError("the riser could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(p.b.call(2));
  fccbench::count_allocations(state, before);
}

void BM_RiserJacobianMode7(benchmark::State& state) {
  RiserPlant& p = riser();
  if (!p.ok) return state.SkipWithError("the riser could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(p.b.call(7));
  fccbench::count_allocations(state, before);
}

void BM_RiserJacobianGroupedFD(benchmark::State& state) {
  RiserPlant& p = riser();
  if (!p.ok) return state.SkipWithError("the riser could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) {
    p.grouped_fd();
    benchmark::DoNotOptimize(p.a.data());
  }
  fccbench::count_allocations(state, before);
  state.counters["directions"] = static_cast<double>(p.ndir);
}

BENCHMARK(BM_RiserResidualsMode2);
BENCHMARK(BM_RiserJacobianMode7);
BENCHMARK(BM_RiserJacobianGroupedFD);
FCC_BENCH_CASE("riser", "BM_RiserResidualsMode2", "BM_RiserJacobianMode7", "BM_RiserJacobianGroupedFD");

}  // namespace
