// The main of every benchmark program: checks that the allocation counter
// sees allocations, runs the registered benchmarks and closes with each
// family case's ratio and allocation lines (bench_common.h).
#include "bench/bench_common.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/hoststate.h"

namespace benchalloc {
std::size_t count();
}

namespace fccbench {

std::size_t allocations_so_far() { return benchalloc::count(); }

void mode_calls(benchmark::State& state, fcctest::Plant& p, eqs_int m, eqs_int mode) {
  const std::size_t before = allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(p.call(m, mode));
  count_allocations(state, before);
  if (mode == 7) state.counters["directions"] = static_cast<double>(p.ndirs[static_cast<std::size_t>(m - 1)]);
}

void grouped_differences(fcctest::Plant& p, eqs_int m, double* a, double* f0, double* x0) {
  const std::size_t b = static_cast<std::size_t>(m - 1);
  const eqs_int nvar = p.nvars[b], neqn = p.neqns[b], ndir = p.ndirs[b];
  double* x = p.x.data() + (p.varptr[b] - 1);
  const double* f = p.f.data() + (p.eqnptr[b] - 1);
  const eqs_int* irow = p.irow.data() + (p.eqnptr[b] - 1);
  const eqs_int* jcol = p.jcol.data() + (p.nzptr[b] - 1);
  const eqs_int* idir = p.idir.data() + (p.varptr[b] - 1);
  const eqs_int voff = p.varptr[b] - 1;
  const double ddx = 1e-6, doff = 1e-3;
  for (eqs_int j = 0; j < nvar; ++j) x0[j] = x[j];
  p.call(m, 2);
  for (eqs_int i = 0; i < neqn; ++i) f0[i] = f[i];
  for (eqs_int d = 1; d <= ndir; ++d) {
    for (eqs_int j = 0; j < nvar; ++j)
      if (idir[j] == d) x[j] = x0[j] + ddx * (std::fabs(x0[j]) + doff);
    p.call(m, 2);
    eqs_int k = 0;
    for (eqs_int i = 0; i < neqn; ++i)
      for (eqs_int q = irow[i]; q < irow[i + 1]; ++q, ++k) {
        const eqs_int j = jcol[k] - voff - 1;
        if (idir[j] == d) a[k] = (f[i] - f0[i]) / (x[j] - x0[j]);
      }
    for (eqs_int j = 0; j < nvar; ++j) x[j] = x0[j];
  }
}

void count_allocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/call"] =
      static_cast<double>(benchalloc::count() - before) / static_cast<double>(state.iterations());
}

BenchHost::BenchHost() {
  eqhost::reset();
  for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
    eqhost::attach_memory(u);
  char tmpl[] = "/tmp/fccbench-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return;
  dir_ = tmpl;
  eqhost::set_model_dir(dir_.string() + "/");
}

BenchHost::~BenchHost() {
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

namespace {

std::vector<Case>& cases() {
  static std::vector<Case> c;
  return c;
}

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
    for (const Case& c : cases()) {
      const auto m7 = times_.find(c.jacobian), fd = times_.find(c.differences);
      if (m7 != times_.end() && fd != times_.end() && fd->second > 0.0)
        std::printf("%s: mode 7 / grouped finite differences = %.3f (target <= 0.5)\n", c.label,
                    m7->second / fd->second);
      for (const char* n : {c.residuals, c.jacobian}) {
        const auto a = allocs_.find(n);
        if (a != allocs_.end()) std::printf("%s: %.3f heap allocations per call (target 0)\n", n, a->second);
      }
    }
  }

 private:
  std::map<std::string, double> times_, allocs_;
};

}  // namespace

bool register_case(const Case& c) {
  cases().push_back(c);
  return true;
}

}  // namespace fccbench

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
  fccbench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
