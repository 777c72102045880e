// The runner's check beside a solve, on two committed examples, each from a
// copy of its files: the closed FCC unit (examples/unit/unit.plant, at its
// solution) and the riser alone (examples/riser/riser.plant, from the
// builder's flat profiles). Each repetition checks the plant (as
// `fccplant --check PLANT`) and solves it from the saved state (as
// `fccplant PLANT`, which writes the report and no variable data), side by
// side in one process, the library loaded once; each run starts from the
// state of a fresh process, as each fccplant does (the library's storage
// and the host's state put back, as the tests' main does: a family's
// set-up counter lives as long as the process, and the transfer line's
// 20th set-up would be its last); the medians over 5
// repetitions (`bench_check N` for more, `--benchmark_repetitions=N` for
// exactly N), with the closing lines
//
//   closed unit: check / solve from the saved state = R (target <= 4.0)
//   riser example: check / solve from the saved state = R
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/runner_bench.h"
#include "host/programs/dispatch.h"
#include "host/runner/runner.h"
#include "host/settings/hoststate.h"
#include "tests/support/library_state.h"
#include "tests/support/process_state.h"

namespace {

namespace run = eqhost::runner;

constexpr int kLeastRepetitions = 5;
constexpr double kTarget = 4.0;  // the closed unit's check over its solve

struct Case {
  const char* what;
  const char* example;
  const char* plant;
  bool target;
  std::vector<double> check, solve;  // seconds
};

// One run of the runner on PLANT from a fresh process's state (not timed);
// its seconds, or a negative number when the run fails (its console said).
double timed(const std::string& plant, eqhost::programs::Dispatcher d, bool check) {
  fcctest::restore_process_state();
  runbench::quiet_units();
  run::RunOptions o;
  o.check = check;
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = run::run_plant(plant, d, o);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (rc == run::kExitSolved) return s;
  std::fprintf(stderr, "bench_check: %s %s failed (exit %d):\n%s\n", check ? "the check of" : "the solve of",
               plant.c_str(), rc, eqhost::written(eqhost::kUnitStd).c_str());
  return -1.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = runbench::repetitions(argc, argv, "bench_check", kLeastRepetitions);
  if (reps == 0) return 2;
  // The library's storage as loaded, before anything calls it.
  if (!fcctest::snapshot_library_state()) return 1;
  const eqhost::programs::Dispatcher d = runbench::quiet_host("bench_check");
  if (d == nullptr) return 1;
  Case cases[] = {{"closed unit", "unit", "unit.plant", true, {}, {}},
                  {"riser example", "riser", "riser.plant", false, {}, {}}};
  for (Case& c : cases) {
    const runbench::Copy copy(c.example);
    if (copy.path.empty()) {
      std::fprintf(stderr, "bench_check: examples/%s cannot be copied\n", c.example);
      return 1;
    }
    const std::string plant = (copy.path / c.plant).string();
    for (int r = 0; r < reps; ++r) {
      const double check = timed(plant, d, true), solve = timed(plant, d, false);
      if (check < 0.0 || solve < 0.0) return 1;
      c.check.push_back(check);
      c.solve.push_back(solve);
    }
  }
  std::printf("The runner's check beside a solve from the saved state; medians of %d repetitions\n", reps);
  for (const Case& c : cases)
    std::printf("  %-16s check %8.3f s, solve %8.3f s\n", c.what, runbench::median(c.check),
                runbench::median(c.solve));
  for (const Case& c : cases) {
    const double solve = runbench::median(c.solve);
    const double ratio = solve > 0.0 ? runbench::median(c.check) / solve : 0.0;
    if (c.target) {
      std::printf("%s: check / solve from the saved state = %.2f (target <= %.1f)\n", c.what, ratio, kTarget);
    } else {
      std::printf("%s: check / solve from the saved state = %.2f\n", c.what, ratio);
    }
  }
  return 0;
}
