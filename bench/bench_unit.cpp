// One Newton iteration of the closed FCC unit (examples/unit/unit.plant,
// from a copy of the committed files, at their solution), timed by parts:
// the residuals and the Jacobian values (the models), the reduction of the
// Jacobian onto the unknowns, the pattern's analysis, a fresh factorisation,
// a refactorisation with the kept pivot order, its check, a solve and the
// solve's backward error (the linear algebra; the backward error is one
// product with the Jacobian, that tells a kept refactorisation whose growth
// spoils its solve). Each part is timed once per repetition, the parts in
// turn, and reported as the median over the repetitions (20 unless
// `bench_unit REPETITIONS` asks for more, or exactly N with
// `--benchmark_repetitions=N`, the family benchmarks' option), with the
// closing lines
//
//   unit Newton iteration: linear algebra / models = R (target <= 1.0)
//   unit Newton iteration: fresh / refactored factorisation = R
//
// the first for an iteration that refactorises (reduction, refactorisation,
// check, solve and backward error over residuals and Jacobian), the second the fresh
// factorisation's time over the refactorisation's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/programs/dispatch.h"
#include "host/runner/runner.h"
#include "host/runner/sparse_lu.h"
#include "bench/runner_bench.h"

namespace {

namespace run = eqhost::runner;
using runbench::median;

constexpr int kLeastRepetitions = 20;

struct Part {
  const char* name;
  std::function<bool()> call;
  std::vector<double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  // The repetitions: 20, more with a count, exactly N with the family
  // benchmarks' --benchmark_repetitions=N; anything else is refused.
  const int reps = runbench::repetitions(argc, argv, "bench_unit", kLeastRepetitions);
  if (reps == 0) return 2;

  const runbench::Copy copy("unit");
  if (copy.path.empty()) {
    std::fprintf(stderr, "bench_unit: the committed example cannot be copied\n");
    return 1;
  }
  const eqhost::programs::Dispatcher d = runbench::quiet_host("bench_unit");
  if (d == nullptr) return 1;
  std::unique_ptr<run::PreparedPlant> pp;
  if (run::prepare_plant((copy.path / "unit.plant").string(), d, nullptr, pp) != run::kExitSolved) {
    std::fprintf(stderr, "bench_unit: the unit cannot be set up:\n%s\n", eqhost::written(eqhost::kUnitStd).c_str());
    return 1;
  }
  run::Plant& p = pp->plant;
  run::Evaluator& ev = pp->ev;
  ev.set_iteration(1);
  if (!ev.residuals() || !ev.jacobian()) {
    std::fprintf(stderr, "bench_unit: the unit's models fail at its solution: %s\n", ev.failure().c_str());
    return 1;
  }
  std::vector<double> values, rhs, b, work;
  p.reduce(values);
  run::SparseLU lu(p.n, p.ap, p.ai);
  if (!lu.factor_fresh(values)) {
    std::fprintf(stderr, "bench_unit: the unit's Jacobian is singular at its solution\n");
    return 1;
  }

  std::vector<Part> parts = {
      {"residuals", [&] { return ev.residuals(); }, {}},
      {"Jacobian", [&] { return ev.jacobian(); }, {}},
      {"reduction onto the unknowns", [&] { return p.reduce(values), true; }, {}},
      {"analysis (once per solve)",
       [&] {
         run::SparseLU fresh(p.n, p.ap, p.ai);
         return fresh.analyse();
       },
       {}},
      {"fresh factorisation", [&] { return lu.factor_fresh(values); }, {}},
      {"refactorisation", [&] { return lu.refactor(values); }, {}},
      {"check", [&] { return lu.check(); }, {}},
      {"solve",
       [&] {
         rhs.assign(p.f.begin(), p.f.end());
         return lu.solve(rhs);
       },
       {}},
      {"backward error",
       [&] {
         b.assign(p.f.begin(), p.f.end());
         return run::backward_error(p.n, p.ap, p.ai, values, rhs, b, work) >= 0.0;
       },
       {}},
  };
  for (int r = 0; r < reps; ++r) {
    for (Part& part : parts) {
      const auto t0 = std::chrono::steady_clock::now();
      const bool ok = part.call();
      part.ms.push_back(1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      if (!ok) {
        std::fprintf(stderr, "bench_unit: the %s failed\n", part.name);
        return 1;
      }
    }
  }

  std::printf("The closed unit: %lld unknowns, %zu non-zeros; medians of %d repetitions\n",
              static_cast<long long>(p.n), p.ai.size(), reps);
  std::printf("  the check's pivot ratio %.3e (at the fresh factorisation %.3e)\n", lu.ratio(), lu.fresh_ratio());
  for (Part& part : parts) std::printf("  %-30s %10.3f ms\n", part.name, median(part.ms));
  const auto at = [&](const char* name) {
    for (const Part& part : parts)
      if (std::string(part.name) == name) return median(part.ms);
    return 0.0;
  };
  const double models = at("residuals") + at("Jacobian");
  const double linear =
      at("reduction onto the unknowns") + at("refactorisation") + at("check") + at("solve") + at("backward error");
  const double refactor = at("refactorisation");
  std::printf("  %-30s %10.3f ms\n", "models (residuals, Jacobian)", models);
  std::printf("  %-30s %10.3f ms\n", "linear algebra, refactorised", linear);
  std::printf("unit Newton iteration: linear algebra / models = %.3f (target <= 1.0)\n",
              models > 0.0 ? linear / models : 0.0);
  std::printf("unit Newton iteration: fresh / refactored factorisation = %.3f\n",
              refactor > 0.0 ? at("fresh factorisation") / refactor : 0.0);
  return 0;
}
