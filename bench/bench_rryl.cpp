// Benchmarks of the reactor yield report: two reaction zones and the sulfur
// option at the initial values of a design case, called through the plant
// dispatcher: the residuals (mode 2), the Jacobian values from the forward
// derivative (mode 7) and a host-style grouped finite-difference Jacobian
// of the same block with the same directions, with the heap allocations per
// call (the closing summary: bench_common.h).
#include "bench/bench_common.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/ftext.h"
#include "host/hoststate.h"
#include "host/structure.h"
#include "reactor/yield/rryl.h"
#include "tests/frame/plant.h"
#include "tests/support/rryl_case.h"

namespace {

namespace rryl = fcc::rryl;

// One static instance serves all three benchmarks, so they share its point, structure and
// directions. `ok` turns true only at the end of a complete set-up, and each benchmark tests it
// before touching `plant`, which stays null after an early failure.
struct YieldPlant {
  fcctest::RrylConfig cfg;
  std::unique_ptr<fcctest::Plant> plant;
  std::filesystem::path dir;
  eqs_int nvar = 0, neqn = 0, nnz = 0;
  std::vector<double> a, f0, x0;
  bool ok = false;

  YieldPlant() {
    eqhost::reset();
    for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
      eqhost::attach_memory(u);
    char tmpl[] = "/tmp/fccbench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return;
    dir = tmpl;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before `cfg.read` opens it.
    std::ofstream(dir / "RRYL_BENCH.CFG") << fcctest::rryl_config_text(2, 1);
    eqhost::set_model_dir(dir.string() + "/");
    if (cfg.read("RRYL_BENCH") != 0) return;
    std::vector<double> x;
    if (cfg.initial_values(fcctest::rryl_design_buffer(2), x) != 0) return;
    const rryl::Layout l = cfg.layout();
    nvar = l.nvar();
    neqn = l.neqn();
    // Room for four entries per variable; `count` returns the number in use and both lists are
    // then cut to it.
    std::vector<eqs_int> rows(static_cast<std::size_t>(l.nvar() * 4)), cols(rows.size());
    eqs_int count = 0;
    fcc::Fixed<32> name("RRYL_BENCH");
    EQS_RRYLAS(name.c, &neqn, &count, rows.data(), cols.data(), cfg.d.iopt, &cfg.d.nz, RRYL_POSITION_ARGS(l.p), 32);
    nnz = count;
    rows.resize(static_cast<std::size_t>(nnz));
    cols.resize(static_cast<std::size_t>(nnz));
    // The colouring has to precede the plant, because its direction count is one of the block's
    // dimensions.
    const auto colour = eqhost::colour_columns(rows, cols, nvar);
    if (!colour) return;
    plant = std::make_unique<fcctest::Plant>(
        std::vector<fcctest::Block>{{"RRYL_BENCH", "EQS_RRYL", nvar, neqn, nnz, colour->count}});
    fcctest::Plant& p = *plant;
    eqhost::set_char("MDL", "RRYL_BENCH");
    if (p.call(1, 1) != 1) return;
    // Turns the row list into 1-based row starts. Entries in rows 1, 1, 2 give starts 1, 3 and the
    // closing 4; a row without entries repeats the next row's start. The entries must come in
    // ascending row order, since `k` only moves forward and would stick at one out of order.
    eqs_int pos = 1;
    std::size_t k = 0;
    for (eqs_int row = 1; row <= neqn; ++row) {
      p.irow[static_cast<std::size_t>(row - 1)] = pos;
      for (; k < rows.size() && rows[k] == row; ++k, ++pos) p.jcol[static_cast<std::size_t>(pos - 1)] = cols[k];
    }
    p.irow[static_cast<std::size_t>(neqn)] = pos;
    for (eqs_int j = 0; j < nvar; ++j) {
      p.x[static_cast<std::size_t>(j)] = x[static_cast<std::size_t>(j)];
      p.idir[static_cast<std::size_t>(j)] = colour->dir[static_cast<std::size_t>(j)];
    }
    a.assign(static_cast<std::size_t>(nnz), 0.0);
    f0.assign(static_cast<std::size_t>(neqn), 0.0);
    x0.assign(static_cast<std::size_t>(nvar), 0.0);
    // A call that succeeds hands back its mode, so both timed modes are tried once here before
    // anything is measured.
    ok = p.call(1, 2) == 2 && p.call(1, 7) == 7;
  }
  ~YieldPlant() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  // Grouped forward differences as a host does them with the same directions.
  void grouped_fd() {
    fcctest::Plant& p = *plant;
    // The step is relative with a floor: x = 2 moves by 2.001e-6, and x = 0 still moves by 1e-9,
    // so the divisor below does not vanish there.
    const double ddx = 1e-6, doff = 1e-3;
    for (eqs_int j = 0; j < nvar; ++j) x0[static_cast<std::size_t>(j)] = p.x[static_cast<std::size_t>(j)];
    p.call(1, 2);
    // Base residuals are copied because every later call overwrites `p.f`.
    for (eqs_int i = 0; i < neqn; ++i) f0[static_cast<std::size_t>(i)] = p.f[static_cast<std::size_t>(i)];
    for (eqs_int d = 1; d <= p.ndirs[0]; ++d) {
      for (eqs_int j = 0; j < nvar; ++j)
        if (p.idir[static_cast<std::size_t>(j)] == d)
          p.x[static_cast<std::size_t>(j)] = x0[static_cast<std::size_t>(j)] + ddx * (std::fabs(x0[static_cast<std::size_t>(j)]) + doff);
      p.call(1, 2);
      // `k` counts the non-zeros from 0 across all rows, while `q` only sets how many belong to
      // the row.
      eqs_int k = 0;
      for (eqs_int i = 0; i < neqn; ++i)
        for (eqs_int q = p.irow[static_cast<std::size_t>(i)]; q < p.irow[static_cast<std::size_t>(i) + 1]; ++q, ++k) {
          const eqs_int j = p.jcol[static_cast<std::size_t>(k)] - 1;
          // Dividing by the difference actually stored in `p.x`, not the nominal step, leaves out
          // the rounding of the addition.
          if (p.idir[static_cast<std::size_t>(j)] == d)
            a[static_cast<std::size_t>(k)] = (p.f[static_cast<std::size_t>(i)] - f0[static_cast<std::size_t>(i)]) /
                                             (p.x[static_cast<std::size_t>(j)] - x0[static_cast<std::size_t>(j)]);
        }
      // The next direction must start from the base point, and so must the other benchmarks, which
      // use the same plant.
      for (eqs_int j = 0; j < nvar; ++j) p.x[static_cast<std::size_t>(j)] = x0[static_cast<std::size_t>(j)];
    }
  }
};

YieldPlant& yield_plant() {
  static YieldPlant p;
  return p;
}

void BM_YieldResidualsMode2(benchmark::State& state) {
  YieldPlant& yp = yield_plant();
  if (!yp.ok) return state.SkipWithError("the yield report could not be set up");
  // Read after `yield_plant()`, so the allocations of a first-use set-up stay out of the count.
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(yp.plant->call(1, 2));
  fccbench::count_allocations(state, before);
}

void BM_YieldJacobianMode7(benchmark::State& state) {
  YieldPlant& yp = yield_plant();
  if (!yp.ok) return state.SkipWithError("the yield report could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(yp.plant->call(1, 7));
  fccbench::count_allocations(state, before);
  state.counters["directions"] = static_cast<double>(yp.plant->ndirs[0]);
}

void BM_YieldJacobianGroupedFD(benchmark::State& state) {
  YieldPlant& yp = yield_plant();
  if (!yp.ok) return state.SkipWithError("the yield report could not be set up");
  const std::size_t before = fccbench::allocations_so_far();
  // Each pass costs one residual call plus one per direction.
  for (auto _ : state) {
    yp.grouped_fd();
    benchmark::DoNotOptimize(yp.a.data());
  }
  fccbench::count_allocations(state, before);
}

BENCHMARK(BM_YieldResidualsMode2);
BENCHMARK(BM_YieldJacobianMode7);
BENCHMARK(BM_YieldJacobianGroupedFD);
FCC_BENCH_CASE("reactor yield report", "BM_YieldResidualsMode2", "BM_YieldJacobianMode7",
               "BM_YieldJacobianGroupedFD");

}  // namespace
