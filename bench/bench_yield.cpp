// Benchmarks of the reactor yield report: two reaction zones and the sulfur
// option at the initial values of a design case, called through the plant
// dispatcher: the residuals (mode 2), the Jacobian values from the forward
// derivative (mode 7) and a host-style grouped finite-difference Jacobian
// of the same block with the same directions, with the heap allocations per
// call (the closing summary: bench_common.h).
#include "bench/bench_common.h"

#include <fstream>
#include <memory>
#include <vector>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/structure/structure.h"
#include "reactor/yield/rryl.h"
#include "tests/frame/plant.h"
#include "tests/support/rryl_case.h"

namespace {

namespace rryl = fcc::rryl;

// One yield report in a plant of one block, set up through the dispatcher,
// its structure from the model's own pattern routine, its columns coloured
// into directions as a host groups them.
struct YieldPlant {
  fccbench::ModelDir dir;  // a fresh host and its model directory
  fcctest::RrylConfig cfg;
  std::unique_ptr<fcctest::Plant> plant;
  std::vector<double> a, f0, x0;  // the grouped differences' values and scratch
  bool ok = false;

  YieldPlant() {
    if (dir.path.empty()) return;
    std::ofstream(dir.path / "RRYL_BENCH.CFG") << fcctest::rryl_config_text(2, 1);
    if (cfg.read("RRYL_BENCH") != 0) return;
    std::vector<double> x;
    if (cfg.initial_values(fcctest::rryl_design_buffer(2), x) != 0) return;
    const rryl::Layout l = cfg.layout();
    eqs_int nvar = l.nvar(), neqn = l.neqn();
    std::vector<eqs_int> rows(static_cast<std::size_t>(nvar * 4)), cols(rows.size());
    eqs_int nnz = 0;
    fcc::Fixed<32> name("RRYL_BENCH");
    EQS_RRYLAS(name.c, &neqn, &nnz, rows.data(), cols.data(), cfg.d.iopt, &cfg.d.nz, RRYL_POSITION_ARGS(l.p), 32);
    rows.resize(static_cast<std::size_t>(nnz));
    cols.resize(static_cast<std::size_t>(nnz));
    const auto colour = eqhost::colour_columns(rows, cols, nvar);
    if (!colour) return;
    plant = std::make_unique<fcctest::Plant>(
        std::vector<fcctest::Block>{{"RRYL_BENCH", "EQS_RRYL", nvar, neqn, nnz, colour->count}});
    fcctest::Plant& p = *plant;
    eqhost::set_char("MDL", "RRYL_BENCH");
    if (p.call(1, 1) != 1) return;
    // Row starts from the pattern's rows, in equation order.
    eqs_int pos = 1;
    std::size_t k = 0;
    for (eqs_int row = 1; row <= neqn; ++row) {
      p.irow[static_cast<std::size_t>(row - 1)] = pos;
      for (; k < rows.size() && rows[k] == row; ++k, ++pos) p.jcol[static_cast<std::size_t>(pos - 1)] = cols[k];
    }
    p.irow[static_cast<std::size_t>(neqn)] = pos;
    for (std::size_t j = 0; j < static_cast<std::size_t>(nvar); ++j) {
      p.x[j] = x[j];
      p.idir[j] = colour->dir[j];
    }
    a.assign(static_cast<std::size_t>(nnz), 0.0);
    f0.assign(static_cast<std::size_t>(neqn), 0.0);
    x0.assign(static_cast<std::size_t>(nvar), 0.0);
    ok = p.call(1, 2) == 2 && p.call(1, 7) == 7;
  }
};

YieldPlant& yield_plant() {
  static YieldPlant p;
  return p;
}

void BM_YieldResidualsMode2(benchmark::State& state) {
  YieldPlant& yp = yield_plant();
  if (!yp.ok) return state.SkipWithError("the yield report could not be set up");
  fccbench::mode_calls(state, *yp.plant, 1, 2);
}

void BM_YieldJacobianMode7(benchmark::State& state) {
  YieldPlant& yp = yield_plant();
  if (!yp.ok) return state.SkipWithError("the yield report could not be set up");
  fccbench::mode_calls(state, *yp.plant, 1, 7);
}

void BM_YieldJacobianGroupedFD(benchmark::State& state) {
  YieldPlant& yp = yield_plant();
  if (!yp.ok) return state.SkipWithError("the yield report could not be set up");
  fccbench::measure(state, [&] {
    fccbench::grouped_differences(*yp.plant, 1, yp.a.data(), yp.f0.data(), yp.x0.data());
    return yp.a.data();
  });
}

BENCHMARK(BM_YieldResidualsMode2);
BENCHMARK(BM_YieldJacobianMode7);
BENCHMARK(BM_YieldJacobianGroupedFD);
FCC_BENCH_CASE("reactor yield report", "BM_YieldResidualsMode2", "BM_YieldJacobianMode7",
               "BM_YieldJacobianGroupedFD");

}  // namespace
