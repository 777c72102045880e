// Sparse LU factorisation of the reduced plant Jacobian (SuiteSparse KLU),
// and its structural check: a maximum matching of equations and unknowns
// (BTF), and the coarse Dulmage-Mendelsohn decomposition of a pattern that
// has none that pairs them all (CXSparse).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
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

// The coarse Dulmage-Mendelsohn decomposition of an m by n pattern
// (compressed by column), by CXSparse: the part with more columns than rows
// (the columns a maximum matching leaves over, and those reached from them
// by paths alternating between a row of a column and the column matched
// with that row) and the part with more rows than columns (the rows left
// over, and those reached from them alike). The parts are the pattern's
// own, whatever the matching; which of their rows and columns are left
// over is the matching's choice. Nothing when the decomposition finds no
// memory.
struct CoarseBlocks {
  std::vector<i64> surplus_cols;    // the columns of the part with more columns than rows, ascending
  std::size_t unmatched_cols = 0;   // how many of them are left over
  std::vector<i64> surplus_rows;    // the rows of the part with more rows than columns, ascending
  std::vector<i64> unmatched_rows;  // those of them left over, ascending
};
std::optional<CoarseBlocks> coarse_blocks(i64 m, i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai);

// The componentwise (Oettli-Prager) backward error of X as a solution of
// A X = B, A the n by n matrix of the pattern AP, AI (compressed by column)
// with VALUES: the largest over the rows of |A X - B|_i / (|A| |X| + |B|)_i,
// the smallest relative change of A's entries and B's that X solves
// exactly, in the form sparse solvers use (Arioli, Demmel and Duff): a row
// whose denominator is below 1000 n eps (||A_i|| ||X|| + |B_i|) (a sparse
// row whose terms should vanish) has ||A_i|| ||X|| added to it, and the
// worst of those rows is added to the worst of the others. Infinite when a
// number is not finite or the sizes do not match.
double backward_error(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai,
                      const std::vector<double>& values, const std::vector<double>& x, const std::vector<double>& b);
// The same with the caller's scratch (3 n numbers), kept between calls.
double backward_error(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai,
                      const std::vector<double>& values, const std::vector<double>& x, const std::vector<double>& b,
                      std::vector<double>& work);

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
// The pivot ratio is blind to growth in the factors' other entries (a kept
// pivot order whose multipliers have grown large), so solve_checked() also
// checks a kept refactorisation's solution: its backward error may not
// exceed kept_bound(), or the values are factorised afresh and solved
// again.
class SparseLU {
 public:
  static constexpr double kKeptPivotFraction = 0.01;
  // The backward error (componentwise, see backward_error()) a solution by
  // a kept refactorisation may have: kFreshBackwardFactor times that of the
  // last fresh factorisation's solution, and at least kKeptBackwardError,
  // about the square root of the rounding unit and so the relative accuracy
  // of a Jacobian by forward differences: a step that solves exactly a
  // system that near to the Jacobian is as good as its values allow. A
  // fresh factorisation's solution on the committed plants has 1e-16 to
  // 3e-7 (the regenerator's Jacobian, whose rows cancel), the kept ones
  // there up to 4e-7; the kept order is refused where it does clearly worse
  // than a fresh factorisation of the plant, not where the plant's own
  // Jacobian limits both.
  static constexpr double kKeptBackwardError = 1e-8;
  static constexpr double kFreshBackwardFactor = 100.0;
  // A pivot counts as none when it is at most this fraction of the largest
  // magnitude in its column (rows scaled to a largest magnitude of 1, as
  // the factorisation scales them): the column then lies, to some forty
  // rounding units, in the span of the columns pivoted before it. The
  // smallest such fraction at the committed plants' solutions is 1e-12.
  static constexpr double kNoPivot = 1e-14;
  // An unknown moves along a null direction when its share of the direction
  // (by its column's scaled magnitude) exceeds this fraction of the share
  // of the unknown without a pivot: below it, the move is rounding.
  static constexpr double kNullEntry = 1e-10;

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
  // Solve VALUES x = RHS in place with the last factorisation, VALUES being
  // the values it factorised, and measure the solution's backward error
  // (one product with VALUES). That of a kept refactorisation is checked:
  // above kept_bound() the values are factorised afresh (the
  // refactorisation counted as refused) and solved again. False when a
  // solve fails, or when that fresh factorisation finds the matrix singular
  // (singular_col() as factor()).
  bool solve_checked(const std::vector<double>& values, std::vector<double>& rhs);

  // The null space of a matrix at a solution: the unknowns (0-based,
  // ascending) without a pivot in a fresh factorisation of it, a pivot
  // counting as none when it is at most kNoPivot of the largest magnitude in
  // its column, rows scaled to a largest magnitude of 1 (the column is then,
  // to rounding, a combination of the columns pivoted before it; which
  // member of a dependent set goes without is the factorisation's choice),
  // and the unknowns that move along the null space with them, these
  // included: the unknowns whose values the equations do not determine.
  struct NullSpace {
    std::vector<i64> unpivoted, undetermined;
  };
  // The null space of VALUES: both lists empty when the matrix is regular
  // (told by one KLU factorisation in the analysed order); a singular one is
  // factorised by UMFPACK, which carries on past a zero pivot. nullopt when
  // no factorisation could be made. No factorisation is kept afterwards and
  // none is counted; smallest_pivot() then gives the smallest pivot so
  // measured (of the last factorisation made).
  std::optional<NullSpace> null_space(const std::vector<double>& values);
  double smallest_pivot() const { return smallest_pivot_; }

  // Counts since construction: fresh factorisations, refactorisations kept
  // (that passed the checks) and those refused (replaced by a fresh one),
  // and among these the ones refused for their solution's backward error.
  i64 fresh_count() const { return fresh_; }
  i64 refactor_count() const { return kept_; }
  i64 refused_count() const { return refused_; }
  i64 backward_refused_count() const { return backward_refused_; }
  // The pivot ratio of the last factorisation checked, and of the last fresh one.
  double ratio() const { return ratio_; }
  double fresh_ratio() const { return fresh_ratio_; }
  // The backward error of the last kept refactorisation's solution checked
  // (0 before any), of the last fresh factorisation's solution, and the
  // bound the next kept one is held to.
  double backward_error() const { return backward_error_; }
  double fresh_backward_error() const { return fresh_backward_error_; }
  double kept_bound() const;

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
  std::optional<NullSpace> null_space_by_umfpack(const std::vector<double>& values);
  std::vector<std::pair<i64, i64>> small_pivots(const std::vector<double>& values, const i64* p, const i64* q,
                                                const double* udiag, const double* rs, bool rs_multiplies);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  i64 singular_col_ = -1;
  bool always_fresh_ = false;
  bool kept_now_ = false;  // the factors in hand are a kept refactorisation's
  i64 fresh_ = 0, kept_ = 0, refused_ = 0, backward_refused_ = 0;
  double ratio_ = 0.0, fresh_ratio_ = 0.0, backward_error_ = 0.0, fresh_backward_error_ = 0.0, smallest_pivot_ = 0.0;
  std::vector<double> rhs_copy_, work_;  // the right-hand side of a checked solve, its error's scratch
};

}  // namespace eqhost::runner
