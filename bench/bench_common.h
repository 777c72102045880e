// What every benchmark program shares: the allocation counter, the
// registration of a family's case and the closing summary. A family's case
// is three benchmarks at one realistic point (the residuals, mode 2; the
// Jacobian values, mode 7; a host-style grouped finite-difference Jacobian
// of the same block with the same directions); the summary closes with two
// lines per case, read the same way for every family:
//
//   <case>: mode 7 / grouped finite differences = R (target <= 0.5)
//   <mode 2 benchmark>: A heap allocations per call (target 0)
//   <mode 7 benchmark>: A heap allocations per call (target 0)
//
// A benchmark program is its family's bench_<name>.cpp, which registers its
// benchmarks and its case with FCC_BENCH_CASE (or a block on a plant with
// FCC_BENCH_BLOCK_CASE), and bench_common.cpp (main).
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/frame/plant.h"

namespace fccbench {

// Heap allocations of the whole process so far.
std::size_t allocations_so_far();

// Record allocations per iteration since `before` as the counter
// "allocs/call" of the benchmark.
void count_allocations(benchmark::State& state, std::size_t before);

struct Case {
  const char* label;        // "catalyst source"
  const char* residuals;    // benchmark name of mode 2
  const char* jacobian;     // benchmark name of mode 7
  const char* differences;  // benchmark name of the grouped differences
};

// A fresh host with its four memory units attached and a temporary model
// directory, removed again at the end; `path` is empty when the directory
// could not be made.
struct ModelDir {
  std::filesystem::path path;
  ModelDir();
  ~ModelDir();
  ModelDir(const ModelDir&) = delete;
  ModelDir& operator=(const ModelDir&) = delete;
  // The directory with its closing '/', as the host is given it.
  std::string slash() const { return path.string() + "/"; }
};

// Register a case for the summary; returns true (for static registration).
bool register_case(const Case& c);

// Time CALL per iteration with the heap allocations per call counted.
template <class Call>
void measure(benchmark::State& state, Call call) {
  const std::size_t before = allocations_so_far();
  for (auto _ : state) benchmark::DoNotOptimize(call());
  count_allocations(state, before);
}

// The benchmark of block M's calls in MODE (2 residuals, 7 Jacobian values)
// through a dispatcher plant, with the allocations per call and, for mode 7,
// the block's direction count.
void mode_calls(benchmark::State& state, fcctest::Plant& p, eqs_int m, eqs_int mode);

// Grouped forward differences as a host does them: RESIDUALS() evaluates
// the NEQN residuals F at the NVAR variables X, first at X, then once per
// direction d = 1 .. NDIR with every variable of direction d (DIR) moved by
// its step (relative 1e-6, offset 1e-3); each non-zero (IROW row starts,
// JCOL columns 1-based, VOFF before the block's first variable) is read
// into A from its row's difference in the direction of its column. F0 and
// X0 are scratch of NEQN and NVAR values; X is restored.
template <class Residuals>
void grouped_pass(double* x, const double* f, eqs_int nvar, eqs_int neqn, const eqs_int* irow, const eqs_int* jcol,
                  eqs_int voff, const eqs_int* dir, eqs_int ndir, double* a, double* f0, double* x0,
                  Residuals residuals) {
  for (eqs_int j = 0; j < nvar; ++j) x0[j] = x[j];
  residuals();
  for (eqs_int i = 0; i < neqn; ++i) f0[i] = f[i];
  for (eqs_int d = 1; d <= ndir; ++d) {
    for (eqs_int j = 0; j < nvar; ++j)
      if (dir[j] == d) x[j] = x0[j] + 1e-6 * (std::fabs(x0[j]) + 1e-3);
    residuals();
    eqs_int k = 0;
    for (eqs_int i = 0; i < neqn; ++i)
      for (eqs_int q = irow[i]; q < irow[i + 1]; ++q, ++k) {
        const eqs_int j = jcol[k] - voff - 1;
        if (dir[j] == d) a[k] = (f[i] - f0[i]) / (x[j] - x0[j]);
      }
    for (eqs_int j = 0; j < nvar; ++j) x[j] = x0[j];
  }
}

// The grouped differences of block M of a dispatcher plant with the
// block's own directions into A (F0, X0 scratch of its equations and
// variables).
void grouped_differences(fcctest::Plant& p, eqs_int m, double* a, double* f0, double* x0);

// The grouped differences of a block held in its own arrays, the columns
// coloured once from its pattern as a host would group them (no two
// columns of a row in one direction).
struct GroupedDifferences {
  std::vector<eqs_int> dir_of;  // direction of each variable
  eqs_int ndir = 0;
  std::vector<double> a, f0, x0;

  // False when the pattern cannot be coloured.
  bool colour(const std::vector<eqs_int>& irow, const std::vector<eqs_int>& jcol, eqs_int nvar);
  // The values into A; RESIDUALS evaluates F at X (the block's own arrays).
  template <class Residuals>
  void run(std::vector<double>& x, const std::vector<double>& f, const std::vector<eqs_int>& irow,
           const std::vector<eqs_int>& jcol, Residuals residuals) {
    f0.resize(f.size());
    x0.resize(x.size());
    grouped_pass(x.data(), f.data(), static_cast<eqs_int>(x.size()), static_cast<eqs_int>(f.size()), irow.data(),
                 jcol.data(), 0, dir_of.data(), ndir, a.data(), f0.data(), x0.data(), residuals);
  }
};

// The three benchmarks of a block called through the plant dispatcher,
// registered under the case's names, and the case itself. PLANT() returns
// the plant set up once: `ok`, `b.call(mode)`, `grouped_fd()` and `fd` (its
// GroupedDifferences). Returns true (for static registration).
template <class Plant>
bool register_block_case(const Case& c, Plant& (*plant)()) {
  const std::string failure = std::string("the ") + c.label + " could not be set up";
  auto ready = [plant, failure](benchmark::State& state) -> Plant* {
    Plant& p = plant();
    if (p.ok) return &p;
    state.SkipWithError(failure.c_str());
    return nullptr;
  };
  for (int mode : {2, 7})
    benchmark::RegisterBenchmark(mode == 2 ? c.residuals : c.jacobian, [ready, mode](benchmark::State& state) {
      if (Plant* p = ready(state)) measure(state, [p, mode] { return p->b.call(mode); });
    });
  benchmark::RegisterBenchmark(c.differences, [ready](benchmark::State& state) {
    Plant* p = ready(state);
    if (p == nullptr) return;
    measure(state, [p] {
      p->grouped_fd();
      return p->fd.a.data();
    });
    state.counters["directions"] = static_cast<double>(p->fd.ndir);
  });
  return register_case(c);
}

}  // namespace fccbench

#define FCC_BENCH_CONCAT2(a, b) a##b
#define FCC_BENCH_CONCAT(a, b) FCC_BENCH_CONCAT2(a, b)
#define FCC_BENCH_CASE(label, m2, m7, fd) \
  static const bool FCC_BENCH_CONCAT(fcc_bench_case_, __LINE__) = ::fccbench::register_case({label, m2, m7, fd})
// The case and its three benchmarks of a block on the plant PLANT()
// (register_block_case).
#define FCC_BENCH_BLOCK_CASE(label, m2, m7, fd, plant) \
  static const bool FCC_BENCH_CONCAT(fcc_bench_case_, __LINE__) =    \
      ::fccbench::register_block_case({label, m2, m7, fd}, plant)
