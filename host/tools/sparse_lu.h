// Sparse LU factorisation of the reduced plant Jacobian (SuiteSparse KLU),
// and its structural check: a maximum matching of equations and unknowns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eqhost::runner {

using i64 = std::int64_t;

// Equations and unknowns that no maximum matching of the pattern (n by n,
// compressed by column) can pair: both empty when the pattern is
// structurally non-singular.
struct Unmatched {
  std::vector<i64> rows, cols;
};
Unmatched structural_check(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai);

// The factorisation of a sequence of matrices of one pattern (a Newton
// iteration's Jacobians). The first is factorised afresh, its pivots chosen
// from its values; each later one is refactorised with the pivot order kept
// from the last fresh factorisation, and the result is checked: the ratio
// of its smallest to its largest pivot magnitude may not fall below
// kKeptPivotFraction of that ratio at the fresh factorisation (a kept
// pivot that has become small against the others, as when the pivot order
// must change, makes it fall). A refactorisation that fails the check, or
// meets a zero pivot, is replaced by a fresh factorisation of the same
// values. No absolute threshold is used: a plant's scaling alone puts the
// ratio near 1e-16 at a sound factorisation of the closed unit.
class SparseLU {
 public:
  static constexpr double kKeptPivotFraction = 0.01;

  // The pattern is kept by reference; it must outlive the factorisation.
  SparseLU(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai);
  ~SparseLU();
  SparseLU(const SparseLU&) = delete;
  SparseLU& operator=(const SparseLU&) = delete;

  // Symbolic analysis of the pattern (once; factor() does it when needed).
  bool analyse();
  // Numeric factorisation of the values (one per pattern entry): a checked
  // refactorisation when a factorisation is kept, else (or when the check
  // fails) a fresh one. False when the matrix is singular; singular_col()
  // then names the unknown (0-based) without a pivot, when known (-1
  // otherwise), and no factorisation is kept.
  bool factor(const std::vector<double>& values);
  // A fresh factorisation of the values, whatever is kept.
  bool factor_fresh(const std::vector<double>& values);
  // Every factorisation fresh (the reference the kept pivot order is
  // measured against), or refactorisations as above (the default).
  void always_fresh(bool on) { always_fresh_ = on; }
  i64 singular_col() const { return singular_col_; }
  // Solve in place with the last factorisation.
  bool solve(std::vector<double>& rhs);

  // Counts since construction: fresh factorisations, refactorisations kept
  // (that passed the check) and those refused (replaced by a fresh one).
  i64 fresh_count() const { return fresh_; }
  i64 refactor_count() const { return kept_; }
  i64 refused_count() const { return refused_; }
  // The pivot ratio of the last factorisation checked, and of the last fresh one.
  double ratio() const { return ratio_; }
  double fresh_ratio() const { return fresh_ratio_; }

  // The steps of factor(), for timing them apart: the refactorisation with
  // the kept pivot order (false at a zero pivot, or when none is kept), and
  // its check against the last fresh factorisation (false: it must be
  // replaced by a fresh factorisation). factor() is refactor(), check(),
  // and factor_fresh() when either fails.
  bool refactor(const std::vector<double>& values);
  bool check();

 private:
  double pivot_ratio();
  void drop();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  i64 singular_col_ = -1;
  bool always_fresh_ = false;
  i64 fresh_ = 0, kept_ = 0, refused_ = 0;
  double ratio_ = 0.0, fresh_ratio_ = 0.0;
};

}  // namespace eqhost::runner
