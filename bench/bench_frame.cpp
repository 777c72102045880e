// Benchmarks of the model frame. The catalyst source at a realistic point:
// the residuals, the Jacobian values from the forward derivatives (mode 7)
// and a host-style grouped finite-difference Jacobian of the same block with
// the same directions, with the heap allocations per call. The summary at
// the end gives the ratio of mode 7 to the finite differences.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame/csrc.h"
#include "host/hoststate.h"
#include "tests/support/csrc_block.h"

namespace benchalloc {
std::size_t count();
}

namespace {

using fcctest::CsrcBlock;

CsrcBlock& block() {
  static CsrcBlock b(0.008);
  return b;
}

void setup_host() {
  eqhost::reset();
  for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
    eqhost::attach_memory(u);
  eqhost::set_char("UNITSET", "METRIC");
  eqhost::set_char("MDL", "CATSRC-A");
}

constexpr eqs_int kLwork = 500000;  // the dispatcher's work array
double g_work[kLwork];

// Grouped forward differences as a host does them: one residual evaluation
// at X, then one per direction with every variable of that direction moved
// by its step, each non-zero read from its equation's difference in the
// direction of its column.
void grouped_fd(CsrcBlock& b, double* a, double* f0, double* f1, double* xp) {
  b.residuals(b.x.data(), f0);
  const double ddx = 1e-6, doff = 1e-3;
  for (eqs_int d = 1; d <= b.ndir; ++d) {
    for (int j = 0; j < CsrcBlock::kNvar; ++j)
      xp[j] = b.idir[j] == d ? b.x[j] + ddx * (std::fabs(b.x[j]) + doff) : b.x[j];
    b.residuals(xp, f1);
    eqs_int p = 0;
    for (int i = 0; i < CsrcBlock::kNeqn; ++i)
      for (eqs_int q = b.irow[i]; q < b.irow[i + 1]; ++q, ++p) {
        const eqs_int j = b.jcol[p] - b.voff - 1;
        if (b.idir[j] == d) a[p] = (f1[i] - f0[i]) / (xp[j] - b.x[j]);
      }
  }
}

void BM_CsrcResiduals(benchmark::State& state) {
  setup_host();
  CsrcBlock& b = block();
  double f[CsrcBlock::kNeqn];
  const std::size_t before = benchalloc::count();
  for (auto _ : state) {
    b.residuals(b.x.data(), f);
    benchmark::DoNotOptimize(f);
  }
  state.counters["allocs/call"] =
      static_cast<double>(benchalloc::count() - before) / static_cast<double>(state.iterations());
}

void BM_CsrcJacobianMode7(benchmark::State& state) {
  setup_host();
  CsrcBlock& b = block();
  double a[CsrcBlock::kNnz], f[CsrcBlock::kNeqn];
  const std::size_t before = benchalloc::count();
  for (auto _ : state) {
    b.jacobian(a, f, g_work, kLwork);
    benchmark::DoNotOptimize(a);
  }
  state.counters["allocs/call"] =
      static_cast<double>(benchalloc::count() - before) / static_cast<double>(state.iterations());
  state.counters["directions"] = static_cast<double>(b.ndir);
}

void BM_CsrcJacobianGroupedFD(benchmark::State& state) {
  setup_host();
  CsrcBlock& b = block();
  double a[CsrcBlock::kNnz], f0[CsrcBlock::kNeqn], f1[CsrcBlock::kNeqn], xp[CsrcBlock::kNvar];
  const std::size_t before = benchalloc::count();
  for (auto _ : state) {
    grouped_fd(b, a, f0, f1, xp);
    benchmark::DoNotOptimize(a);
  }
  state.counters["allocs/call"] =
      static_cast<double>(benchalloc::count() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_CsrcResiduals);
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
    for (const char* n : {"BM_CsrcResiduals", "BM_CsrcJacobianMode7"}) {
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
