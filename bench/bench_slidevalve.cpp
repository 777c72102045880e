// Benchmarks of the slide valve: a flue gas of five components and a
// catalyst at the realistic point of the shared test block, called
// directly as the host calls it: the residuals (mode 2), the Jacobian
// values from the forward derivatives (mode 7) and a host-style grouped
// finite-difference Jacobian of the same block with the same directions,
// with the heap allocations per call (the closing summary: bench_common.h).
#include "bench/bench_common.h"

#include <memory>
#include <string>
#include <vector>

#include "circulation/slidevalve/rrsv.h"
#include "host/settings/hoststate.h"
#include "tests/support/rrsv_block.h"

namespace {

using fcctest::RrsvBlock;

struct ValveBlock {
  fccbench::ModelDir dir;  // a fresh host and its model directory
  std::unique_ptr<RrsvBlock> b;
  std::vector<double> x, f, a, work, f0, x0;
  eqs_int nvar = 0, neqn = 0, nnz = 0, ndir = 0, voff = 0, lwork = 100000, ideriv = 0;
  bool ok = false;

  ValveBlock() {
    eqhost::set_char("UNITSET", "METRIC");
    if (dir.path.empty()) return;
    eqhost::set_char("MDL", "SV_BENCH");
    b = std::make_unique<RrsvBlock>(dir.slash(), "SV_BENCH",
                                    "MODEL TYPE = SLIDE VALVE\nVAPOR STREAM COMPONENTS = N2, O2, CO, CO2, H2O\n"
                                    "MASS FLOW UNITS = KG/H\nTHERMO ENTHALPY METHOD = FORMATION\n");
    if (!b->ok()) return;
    nvar = b->nvar;
    neqn = b->neqn;
    nnz = b->nnz;
    ndir = b->ndir;
    voff = b->voff;
    x = b->x;
    f.assign(static_cast<std::size_t>(neqn), 0.0);
    a.assign(static_cast<std::size_t>(nnz), 0.0);
    work.assign(static_cast<std::size_t>(lwork), 0.0);
    f0 = f;
    x0 = x;
    ok = call(1) == 1 && call(2) == 2 && call(7) == 7;
  }
  eqs_int call(eqs_int mode) {
    eqs_int info = mode;
    EQS_RRSV(&nvar, &neqn, &nnz, x.data(), f.data(), a.data(), b->irow.data(), b->jcol.data(), &ndir, b->idir.data(),
             &voff, work.data(), &lwork, &ideriv, &info);
    return info;
  }
};

ValveBlock& valve() {
  static ValveBlock v;
  return v;
}

void BM_SlideValveResidualsMode2(benchmark::State& state) {
  ValveBlock& v = valve();
  if (!v.ok) return state.SkipWithError("the slide valve could not be set up");
  fccbench::measure(state, [&v] { return v.call(2); });
}

void BM_SlideValveJacobianMode7(benchmark::State& state) {
  ValveBlock& v = valve();
  if (!v.ok) return state.SkipWithError("the slide valve could not be set up");
  fccbench::measure(state, [&v] { return v.call(7); });
  state.counters["directions"] = static_cast<double>(v.ndir);
}

void BM_SlideValveJacobianGroupedFD(benchmark::State& state) {
  ValveBlock& v = valve();
  if (!v.ok) return state.SkipWithError("the slide valve could not be set up");
  fccbench::measure(state, [&v] {
    fccbench::grouped_pass(v.x.data(), v.f.data(), v.nvar, v.neqn, v.b->irow.data(), v.b->jcol.data(), v.voff,
                           v.b->idir.data(), v.ndir, v.a.data(), v.f0.data(), v.x0.data(), [&v] { v.call(2); });
    return v.a.data();
  });
}

BENCHMARK(BM_SlideValveResidualsMode2);
BENCHMARK(BM_SlideValveJacobianMode7);
BENCHMARK(BM_SlideValveJacobianGroupedFD);
FCC_BENCH_CASE("slide valve", "BM_SlideValveResidualsMode2", "BM_SlideValveJacobianMode7",
               "BM_SlideValveJacobianGroupedFD");

}  // namespace
