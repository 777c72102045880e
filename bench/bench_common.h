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
// benchmarks and its case with FCC_BENCH_CASE, and bench_common.cpp (main).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>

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

// Register a case for the summary; returns true (for static registration).
bool register_case(const Case& c);

// The benchmark of block M's calls in MODE (2 residuals, 7 Jacobian values)
// through a dispatcher plant, with the allocations per call and, for mode 7,
// the block's direction count.
void mode_calls(benchmark::State& state, fcctest::Plant& p, eqs_int m, eqs_int mode);

// Grouped forward differences as a host does them with the block's own
// directions, for block M of a dispatcher plant: the residuals (mode 2) at
// X, then once per direction with every variable of that direction moved by
// its step (relative 1e-6, offset 1e-3), each non-zero read from its
// equation's difference in the direction of its column into A. F0 and X0
// are scratch of the block's equations and variables.
void grouped_differences(fcctest::Plant& p, eqs_int m, double* a, double* f0, double* x0);

// A fresh host for a family's case: default settings, the text units in
// memory and a temporary model directory as the setting "MDIR", removed
// again with the object. ok() is false when no directory could be made.
class BenchHost {
 public:
  BenchHost();
  ~BenchHost();
  BenchHost(const BenchHost&) = delete;
  BenchHost& operator=(const BenchHost&) = delete;
  bool ok() const { return !dir_.empty(); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace fccbench

#define FCC_BENCH_CONCAT2(a, b) a##b
#define FCC_BENCH_CONCAT(a, b) FCC_BENCH_CONCAT2(a, b)
#define FCC_BENCH_CASE(label, m2, m7, fd) \
  static const bool FCC_BENCH_CONCAT(fcc_bench_case_, __LINE__) = ::fccbench::register_case({label, m2, m7, fd})
