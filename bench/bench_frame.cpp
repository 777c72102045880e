// Benchmarks of the model frame. The catalyst source at a realistic point,
// called through the plant dispatcher: the residuals (mode 2), the Jacobian
// values from the forward derivatives (mode 7) and a host-style grouped
// finite-difference Jacobian of the same block with the same directions,
// with the heap allocations per call. The summary at the end gives the
// ratio of mode 7 to the finite differences.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/csrc_block.h"

namespace benchalloc {
std::size_t count();
}

namespace {

using fcctest::CsrcBlock;

// One catalyst source in a plant of one block, set up through the
// dispatcher, at the realistic point of the shared test block, with the
// block's non-zero structure and a colouring of its variables.
struct CsrcPlant {
  CsrcBlock sample{0.008};
  fcctest::Plant plant{{{"CSRC_BENCH", "EQS_CSRC", CsrcBlock::kNvar, CsrcBlock::kNeqn, CsrcBlock::kNnz, 0}}};
  std::filesystem::path dir;
  bool ok = false;

  CsrcPlant() {
    eqhost::reset();
    for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
      eqhost::attach_memory(u);
    eqhost::set_char("UNITSET", "METRIC");
    char tmpl[] = "/tmp/fccbench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return;
    dir = tmpl;
    std::ofstream(dir / "CSRC_BENCH.CFG") << "MASS FLOW UNITS = KG/H\n";
    eqhost::set_model_dir(dir.string() + "/");
    eqhost::set_char("MDL", "CSRC_BENCH");
    if (plant.call(1, 1) != 1) return;
    plant.ndirs[0] = sample.ndir;
    for (int j = 0; j < CsrcBlock::kNvar; ++j) {
      plant.x[j] = sample.x[j];
      plant.idir[j] = sample.idir[j];
    }
    for (int i = 0; i <= CsrcBlock::kNeqn; ++i) plant.irow[i] = sample.irow[i];
    for (int p = 0; p < CsrcBlock::kNnz; ++p) plant.jcol[p] = sample.cols[p];  // the block starts at variable 1
    ok = plant.call(1, 2) == 2 && plant.call(1, 7) == 7;
  }
  ~CsrcPlant() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

CsrcPlant& csrc_plant() {
  static CsrcPlant p;
  return p;
}

// Grouped forward differences as a host does them with the same directions:
// the residuals (mode 2) at X, then once per direction with every variable
// of that direction moved by its step, each non-zero read from its
// equation's difference in the direction of its column.
void grouped_fd(CsrcPlant& cp, double* a, double* f0, double* x0) {
  fcctest::Plant& p = cp.plant;
  const int nvar = CsrcBlock::kNvar, neqn = CsrcBlock::kNeqn;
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

void allocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/call"] =
      static_cast<double>(benchalloc::count() - before) / static_cast<double>(state.iterations());
}

void BM_CsrcResidualsMode2(benchmark::State& state) {
  CsrcPlant& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  const std::size_t before = benchalloc::count();
  for (auto _ : state) benchmark::DoNotOptimize(cp.plant.call(1, 2));
  allocations(state, before);
}

void BM_CsrcJacobianMode7(benchmark::State& state) {
  CsrcPlant& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  const std::size_t before = benchalloc::count();
  for (auto _ : state) benchmark::DoNotOptimize(cp.plant.call(1, 7));
  allocations(state, before);
  state.counters["directions"] = static_cast<double>(cp.plant.ndirs[0]);
}

void BM_CsrcJacobianGroupedFD(benchmark::State& state) {
  CsrcPlant& cp = csrc_plant();
  if (!cp.ok) return state.SkipWithError("the catalyst source could not be set up");
  double a[CsrcBlock::kNnz], f0[CsrcBlock::kNeqn], x0[CsrcBlock::kNvar];
  const std::size_t before = benchalloc::count();
  for (auto _ : state) {
    grouped_fd(cp, a, f0, x0);
    benchmark::DoNotOptimize(a);
  }
  allocations(state, before);
}

BENCHMARK(BM_CsrcResidualsMode2);
BENCHMARK(BM_CsrcJacobianMode7);
BENCHMARK(BM_CsrcJacobianGroupedFD);

// Keeps each benchmark's best time per iteration (over repetitions, the
// least disturbed by other load) and its allocations for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string& n = r.run_name.function_name;
      const double t = r.GetAdjustedRealTime();
      if (!times_.count(n) || t < times_[n]) times_[n] = t;
      auto it = r.counters.find("allocs/call");
      if (it != r.counters.end()) allocs_[n] = std::max(allocs_[n], it->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto m7 = times_.find("BM_CsrcJacobianMode7"), fd = times_.find("BM_CsrcJacobianGroupedFD");
    if (m7 != times_.end() && fd != times_.end() && fd->second > 0.0)
      std::printf("catalyst source: mode 7 / grouped finite differences = %.3f (target <= 0.5)\n",
                  m7->second / fd->second);
    for (const char* n : {"BM_CsrcResidualsMode2", "BM_CsrcJacobianMode7"}) {
      const auto a = allocs_.find(n);
      if (a != allocs_.end()) std::printf("%s: %.3f heap allocations per call (target 0)\n", n, a->second);
    }
  }

 private:
  std::map<std::string, double> times_, allocs_;
};

}  // namespace

int main(int argc, char** argv) {
  // The counter must see allocations, or a zero would mean nothing.
  const std::size_t before = benchalloc::count();
  {
    std::string probe(100, 'x');
    benchmark::DoNotOptimize(probe.data());
  }
  if (benchalloc::count() == before) {
    std::fprintf(stderr, "the allocation counter sees no allocation\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
