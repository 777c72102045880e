// The main of every benchmark program: checks that the allocation counter
// sees allocations, runs the registered benchmarks and closes with each
// family case's ratio and allocation lines (bench_common.h).
#include "bench/bench_common.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/structure/structure.h"

namespace benchalloc {
std::size_t count();
}

namespace fccbench {

// Process-wide total, so a caller takes the difference of two readings; work done between them
// outside the measured call is counted too.
std::size_t allocations_so_far() { return benchalloc::count(); }

void mode_calls(benchmark::State& state, fcctest::Plant& p, eqs_int m, eqs_int mode) {
  measure(state, [&] { return p.call(m, mode); });
  if (mode == 7) state.counters["directions"] = static_cast<double>(p.ndirs[static_cast<std::size_t>(m - 1)]);
}

// M counts from 1, and the plant's pointer arrays hold 1-based starts, hence the two subtractions.
// A block whose variables start at 11 gets the column offset 10, so its column 13 becomes local
// index 13 - 10 - 1 = 2. Row starts are used only as differences, so their base does not matter.
void grouped_differences(fcctest::Plant& p, eqs_int m, double* a, double* f0, double* x0) {
  const std::size_t b = static_cast<std::size_t>(m - 1);
  grouped_pass(p.x.data() + (p.varptr[b] - 1), p.f.data() + (p.eqnptr[b] - 1), p.nvars[b], p.neqns[b],
               p.irow.data() + (p.eqnptr[b] - 1), p.jcol.data() + (p.nzptr[b] - 1), p.varptr[b] - 1,
               p.idir.data() + (p.varptr[b] - 1), p.ndirs[b], a, f0, x0, [&] { p.call(m, 2); });
}

void count_allocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/call"] =
      static_cast<double>(benchalloc::count() - before) / static_cast<double>(state.iterations());
}

ModelDir::ModelDir() {
  eqhost::reset();
  for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
    eqhost::attach_memory(u);
  // mkdtemp overwrites the X's in place, so the template has to be a writable array.
  char tmpl[] = "/tmp/fccbench-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return;
  path = tmpl;
  eqhost::set_model_dir(slash());
}

ModelDir::~ModelDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

bool GroupedDifferences::colour(const std::vector<eqs_int>& irow, const std::vector<eqs_int>& jcol, eqs_int nvar) {
  std::vector<eqhost::i64> rows;
  // Expands the row starts to one 1-based row number per non-zero, in the order of JCOL: starts 1,
  // 3, 4 give rows 1, 1, 2.
  for (std::size_t r = 0; r + 1 < irow.size(); ++r)
    for (eqs_int k = irow[r]; k < irow[r + 1]; ++k) rows.push_back(static_cast<eqhost::i64>(r) + 1);
  const auto c = eqhost::colour_columns(rows, std::vector<eqhost::i64>(jcol.begin(), jcol.end()), nvar);
  if (!c) return false;
  dir_of.assign(c->dir.begin(), c->dir.end());
  ndir = c->count;
  // Sized here because run() sizes only F0 and X0, so colour() has to succeed before run().
  a.assign(jcol.size(), 0.0);
  return true;
}

namespace {

std::vector<Case>& cases() {
  // Built on first use, since cases are registered from static initialisers whose order across
  // source files is not fixed.
  static std::vector<Case> c;
  return c;
}

// Keeps each benchmark's best time per iteration (over repetitions, the
// least disturbed by other load) and its allocations for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Skips the aggregate rows (mean, median) that repetitions add.
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string& n = r.run_name.function_name;
      const double t = r.GetAdjustedRealTime();
      if (!times_.count(n) || t < times_[n]) times_[n] = t;
      auto it = r.counters.find("allocs/call");
      // Keeps the worst repetition, unlike the time, so one allocating repetition still shows.
      if (it != r.counters.end()) allocs_[n] = std::max(allocs_[n], it->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Case& c : cases()) {
      // A benchmark left out by a filter has no entry, and its lines are then omitted.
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
  // Copies only the pointers, so the names must outlive the summary, as string literals do.
  cases().push_back(c);
  return true;
}

}  // namespace fccbench

int main(int argc, char** argv) {
  // The counter must see allocations, or a zero would mean nothing.
  const std::size_t before = benchalloc::count();
  {
    // 100 characters exceed the string's internal buffer, which forces a heap allocation.
    std::string probe(100, 'x');
    benchmark::DoNotOptimize(probe.data());
  }
  if (benchalloc::count() == before) {
    std::fprintf(stderr, "the allocation counter sees no allocation\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so whatever remains is an error.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  fccbench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
