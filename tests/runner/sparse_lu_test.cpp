// The factorisation of a sequence of Jacobians of one pattern: the pivot
// order kept from a fresh factorisation while the refactorisations pass
// their checks (pivot ratio, backward error of the solution), a fresh
// factorisation when they do not (a pivot order that must change, or whose
// multipliers have grown) or meet a zero pivot, and the solutions of each;
// the backward error itself, the null space of a singular matrix, and the
// coarse Dulmage-Mendelsohn parts of a pattern.
#include "host/runner/sparse_lu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using eqhost::runner::backward_error;
using eqhost::runner::i64;
using eqhost::runner::SparseLU;

// A square matrix of a fixed pattern, compressed by column.
struct Matrix {
  i64 n;
  std::vector<i64> ap, ai;
  // Dense rows to the pattern's values (every entry of the pattern, zeros included).
  std::vector<double> values(const std::vector<std::vector<double>>& rows) const {
    std::vector<double> v;
    for (i64 j = 0; j < n; ++j)
      for (i64 k = ap[j]; k < ap[j + 1]; ++k) v.push_back(rows[ai[k]][j]);
    return v;
  }
  // The largest |A x - b| of the dense rows.
  static double residual(const std::vector<std::vector<double>>& a, const std::vector<double>& x,
                         const std::vector<double>& b) {
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      double s = -b[i];
      for (std::size_t j = 0; j < x.size(); ++j) s += a[i][j] * x[j];
      worst = std::max(worst, std::fabs(s));
    }
    return worst;
  }
};

// Every entry of an n by n matrix in the pattern.
Matrix full(i64 n) {
  Matrix m{n, {0}, {}};
  for (i64 j = 0; j < n; ++j) {
    for (i64 i = 0; i < n; ++i) m.ai.push_back(i);
    m.ap.push_back(static_cast<i64>(m.ai.size()));
  }
  return m;
}

// Factorise the rows, solve A x = b and return x (empty when either fails).
std::vector<double> factor_and_solve(SparseLU& lu, const Matrix& m, const std::vector<std::vector<double>>& a,
                                     const std::vector<double>& b) {
  if (!lu.factor(m.values(a))) return {};
  std::vector<double> x = b;
  if (!lu.solve(x)) return {};
  return x;
}

const std::vector<double> kB = {1.0, 2.0, 3.0};

// Values that move a little keep the pivot order: one fresh factorisation,
// then refactorisations that pass the check and solve as exactly.
TEST(SparseLU, NearbyValuesKeepThePivotOrder) {
  const Matrix m = full(3);
  SparseLU lu(m.n, m.ap, m.ai);
  for (int k = 0; k < 4; ++k) {
    const double e = 0.05 * k;
    const std::vector<std::vector<double>> a = {{4 + e, 1, 0.5}, {1, 4 - e, 1 + e}, {0.5, 1, 4 + 2 * e}};
    const std::vector<double> x = factor_and_solve(lu, m, a, kB);
    ASSERT_EQ(x.size(), 3u) << "iteration " << k;
    EXPECT_LT(Matrix::residual(a, x, kB), 1e-14) << "iteration " << k;
  }
  EXPECT_EQ(lu.fresh_count(), 1);
  EXPECT_EQ(lu.refactor_count(), 3);
  EXPECT_EQ(lu.refused_count(), 0);
  EXPECT_GE(lu.ratio(), SparseLU::kKeptPivotFraction * lu.fresh_ratio());
}

// A Jacobian whose pivot order must change: the kept diagonal pivots of the
// first matrix become 1e-12 against off-diagonal entries of 1, so the
// refactorisation's first pivot is 1e-12 and its second some 1e12. Its
// check refuses it and a fresh factorisation takes other pivots: the
// solution is as exact as the first.
// Values that then move a little keep the new order.
TEST(SparseLU, PivotOrderThatMustChangeIsFactorisedAfresh) {
  const Matrix m = full(2);
  const std::vector<double> b = {1.0, 2.0};
  SparseLU lu(m.n, m.ap, m.ai);
  const std::vector<std::vector<double>> first = {{1, 0.5}, {0.5, 1}};
  ASSERT_EQ(factor_and_solve(lu, m, first, b).size(), 2u);
  const double ratio = lu.fresh_ratio();

  const std::vector<std::vector<double>> swapped = {{1e-12, 1}, {1, 1e-12}};
  // The kept order alone: refactorised, but failing the check.
  ASSERT_TRUE(lu.refactor(m.values(swapped)));
  EXPECT_FALSE(lu.check());
  EXPECT_LT(lu.ratio(), SparseLU::kKeptPivotFraction * ratio);

  const std::vector<double> x = factor_and_solve(lu, m, swapped, b);
  ASSERT_EQ(x.size(), 2u);
  EXPECT_EQ(lu.fresh_count(), 2);
  EXPECT_EQ(lu.refused_count(), 1);
  EXPECT_EQ(lu.refactor_count(), 0);
  EXPECT_LT(Matrix::residual(swapped, x, b), 1e-14);
  const double det = 1e-24 - 1.0;  // the solution by Cramer's rule
  EXPECT_NEAR(x[0], (1e-12 * 1.0 - 2.0) / det, 1e-15);
  EXPECT_NEAR(x[1], (1e-12 * 2.0 - 1.0) / det, 1e-15);

  const std::vector<std::vector<double>> near = {{2e-12, 1.1}, {0.9, 1e-12}};
  const std::vector<double> y = factor_and_solve(lu, m, near, b);
  ASSERT_EQ(y.size(), 2u);
  EXPECT_LT(Matrix::residual(near, y, b), 1e-14);
  EXPECT_EQ(lu.fresh_count(), 2);
  EXPECT_EQ(lu.refactor_count(), 1);
}

// A kept pivot that is exactly zero: the refactorisation stops and a fresh
// factorisation of the same values is made.
TEST(SparseLU, ZeroPivotOfTheKeptOrderIsFactorisedAfresh) {
  const Matrix m = full(2);
  const std::vector<double> b = {1.0, 2.0};
  SparseLU lu(m.n, m.ap, m.ai);
  ASSERT_EQ(factor_and_solve(lu, m, {{2, 1}, {1, 2}}, b).size(), 2u);
  const std::vector<std::vector<double>> a = {{0, 1}, {1, 0}};
  EXPECT_FALSE(lu.refactor(m.values(a)));
  std::vector<double> x = b;
  EXPECT_FALSE(lu.solve(x)) << "a stopped refactorisation is not used";
  x = factor_and_solve(lu, m, a, b);
  ASSERT_EQ(x.size(), 2u);
  EXPECT_DOUBLE_EQ(x[0], 2.0);
  EXPECT_DOUBLE_EQ(x[1], 1.0);
  EXPECT_EQ(lu.fresh_count(), 2);
  EXPECT_EQ(lu.refused_count(), 1);
}

// Every factorisation fresh on request; a singular matrix leaves nothing to
// solve with and names its unknown without a pivot.
TEST(SparseLU, AlwaysFreshAndSingular) {
  const Matrix m = full(3);
  SparseLU lu(m.n, m.ap, m.ai);
  lu.always_fresh(true);
  const std::vector<std::vector<double>> a = {{4, 1, 0.5}, {1, 4, 1}, {0.5, 1, 4}};
  for (int k = 0; k < 3; ++k) ASSERT_EQ(factor_and_solve(lu, m, a, kB).size(), 3u);
  EXPECT_EQ(lu.fresh_count(), 3);
  EXPECT_EQ(lu.refactor_count(), 0);

  lu.always_fresh(false);
  const std::vector<std::vector<double>> singular = {{1, 2, 3}, {2, 4, 6}, {0, 0, 0}};
  EXPECT_FALSE(lu.factor(m.values(singular)));
  std::vector<double> x = kB;
  EXPECT_FALSE(lu.solve(x));
  // A later sound matrix is factorised afresh.
  ASSERT_EQ(factor_and_solve(lu, m, a, kB).size(), 3u);
  EXPECT_EQ(lu.fresh_count(), 4);
}

// A pivot order whose multipliers grow while its pivots do not: the first
// matrix's column 1 has its one entry on the diagonal (1e-12), so the order
// keeps that pivot; the next moves an off-diagonal entry of that column
// from 0 to 1, a multiplier of 1e12 that grows U(2,3) to 1e12 against
// entries of 1. The pivots are those of the first matrix, so the pivot
// ratio holds, but the kept solve of A x = A (1, 1, 1) loses some twelve
// digits in x2: its backward error is refused and a fresh factorisation
// (pivoting on the 1) solves to rounding.
TEST(SparseLU, KeptOrderWhoseMultipliersGrowIsFactorisedAfresh) {
  const Matrix m = full(3);
  SparseLU lu(m.n, m.ap, m.ai);
  const auto rhs = [](const std::vector<std::vector<double>>& a) {
    std::vector<double> b;
    for (const auto& row : a) b.push_back(row[0] + row[1] + row[2]);
    return b;
  };
  const std::vector<std::vector<double>> first = {{1e-12, 0, 1}, {0, 1, 0.5}, {0, 0, 1}};
  std::vector<double> x = rhs(first);
  ASSERT_TRUE(lu.factor(m.values(first)));
  ASSERT_TRUE(lu.solve_checked(m.values(first), x));
  EXPECT_LT(lu.fresh_backward_error(), 1e-15);

  const std::vector<std::vector<double>> grown = {{1e-12, 0, 1}, {1, 1, 0.5}, {0, 0, 1}};
  const std::vector<double> v = m.values(grown), b = rhs(grown);
  ASSERT_TRUE(lu.refactor(v));
  EXPECT_TRUE(lu.check()) << "the pivot ratio holds: " << lu.ratio() << " against " << lu.fresh_ratio();
  std::vector<double> kept = b;
  ASSERT_TRUE(lu.solve(kept));
  const double kept_error = backward_error(m.n, m.ap, m.ai, v, kept, b);
  EXPECT_GT(kept_error, 100.0 * lu.kept_bound()) << "the kept order's solve is spoilt";

  // The same through factor() and solve_checked(): refused, factorised afresh.
  x = b;
  ASSERT_TRUE(lu.factor(v));
  EXPECT_EQ(lu.refactor_count(), 1);
  ASSERT_TRUE(lu.solve_checked(v, x));
  EXPECT_EQ(lu.refactor_count(), 0);
  EXPECT_EQ(lu.refused_count(), 1);
  EXPECT_EQ(lu.backward_refused_count(), 1);
  EXPECT_EQ(lu.fresh_count(), 2);
  EXPECT_DOUBLE_EQ(lu.backward_error(), kept_error);
  EXPECT_LT(backward_error(m.n, m.ap, m.ai, v, x, b), 1e-15);
  EXPECT_LT(Matrix::residual(grown, x, b), 1e-14);

  // Values that move a little from there keep the new order and pass.
  const std::vector<std::vector<double>> near = {{1.1e-12, 0, 1}, {1, 1.01, 0.5}, {0, 0, 1}};
  ASSERT_TRUE(lu.factor(m.values(near)));
  x = rhs(near);
  ASSERT_TRUE(lu.solve_checked(m.values(near), x));
  EXPECT_EQ(lu.refactor_count(), 1);
  EXPECT_EQ(lu.fresh_count(), 2);
  EXPECT_LE(lu.backward_error(), lu.kept_bound());
}

// The backward error: zero at an exact solution, the relative change of the
// entries that a perturbed solution needs, infinite for what no change of
// the entries can explain; a sparse row whose terms should all vanish (x2
// solved as 1e-30 instead of 0) is measured against its row's scale.
TEST(SparseLU, BackwardError) {
  const Matrix m = full(2);
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<std::vector<double>> a;
    std::vector<double> x, b;
    double low, high;
  };
  const Case cases[] = {
      {{{2, 1}, {1, 3}}, {1, 1}, {3, 4}, 0.0, 0.0},
      // Row 1: |3.003 - 3| / (2 + 1 + 3): 5e-4 (written so as not to depend on the rounding).
      {{{2, 1}, {1, 3}}, {1.001, 1.001}, {3, 4}, 4.9e-4, 5.1e-4},
      // Row 2 has no entry: only B's change explains its residual, a change of 1.
      {{{2, 1}, {0, 0}}, {1, 1}, {3, 1}, 1.0, 1.0},
      {{{2, 1}, {1, 3}}, {std::nan(""), 1}, {3, 4}, kInf, kInf},
      // Row 2, 1 * x2 = 0: alone a componentwise error of 1; against the row's scale, rounding.
      {{{2, 1}, {0, 1}}, {1.5, 1e-30}, {3, 0}, 0.0, 1e-15},
  };
  for (const Case& c : cases) {
    const double w = backward_error(m.n, m.ap, m.ai, m.values(c.a), c.x, c.b);
    EXPECT_GE(w, c.low) << c.x[0] << " " << c.x[1];
    EXPECT_LE(w, c.high) << c.x[0] << " " << c.x[1];
  }
  EXPECT_EQ(backward_error(m.n, m.ap, m.ai, {1.0}, {1, 1}, {1, 1}), kInf) << "values of another size";
}

// The null space at a solution: empty for a regular matrix, whatever its
// scaling; an exactly zero column, a column that is another's multiple and
// a column that is one to rounding have no pivot; the unknowns tied to one
// without a pivot (b = 2 c while c is free) are undetermined with it.
TEST(SparseLU, NullSpaceOfASingularMatrix) {
  const Matrix m = full(3);
  struct Case {
    const char* what;
    std::vector<std::vector<double>> a;
    std::vector<i64> unpivoted, undetermined;  // unpivoted: one of the dependent set, checked by count
  };
  const Case cases[] = {
      {"regular", {{4, 1, 0.5}, {1, 4, 1}, {0.5, 1, 4}}, {}, {}},
      {"regular, scaled by 1e12 and 1e-12", {{4e12, 1, 0.5e-12}, {1e12, 4, 1e-12}, {0.5e12, 1, 4e-12}}, {}, {}},
      {"zero column", {{1, 0, 2}, {0, 0, 1}, {3, 0, 1}}, {1}, {1}},
      {"dependent columns", {{1, 2, 0}, {2, 4, 0}, {0, 0, 1}}, {1}, {0, 1}},
      {"dependent to rounding", {{1, 1 + 1e-16, 0}, {3, 3, 0}, {0, 0, 1}}, {1}, {0, 1}},
      {"a free unknown and one tied to it", {{1, 0, 0}, {0, 1, -2}, {0, 0, 0}}, {1}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SparseLU lu(m.n, m.ap, m.ai);
    const auto ns = lu.null_space(m.values(c.a));
    ASSERT_TRUE(ns.has_value());
    EXPECT_EQ(ns->unpivoted.size(), c.unpivoted.size());
    for (i64 j : ns->unpivoted)
      EXPECT_NE(std::find(c.undetermined.begin(), c.undetermined.end(), j), c.undetermined.end()) << j;
    EXPECT_EQ(ns->undetermined, c.undetermined);
    if (c.unpivoted.empty()) EXPECT_GT(lu.smallest_pivot(), SparseLU::kNoPivot);
    // Nothing is kept: a solve needs a factorisation first.
    std::vector<double> x = kB;
    EXPECT_FALSE(lu.solve(x));
    EXPECT_EQ(lu.fresh_count(), 0);
  }
}

}  // namespace

namespace {

// The coarse Dulmage-Mendelsohn parts of rectangular and empty patterns
// (by column): the part with more columns than rows, the part with more
// rows than columns and what each leaves over; the parts whatever the
// matching. A row of no entry and a column of none are left over.
TEST(CoarseBlocks, PartsOfRectangularAndEmptyPatterns) {
  using eqhost::runner::coarse_blocks;
  struct Case {
    const char* what;
    i64 m, n;
    std::vector<i64> ap, ai;
    std::vector<i64> surplus_cols;
    std::size_t unmatched_cols;
    std::vector<i64> surplus_rows;
    std::size_t unmatched_rows;
  };
  const Case cases[] = {
      {"no rows", 0, 2, {0, 0, 0}, {}, {0, 1}, 2, {}, 0},
      {"no columns", 3, 0, {0}, {}, {}, 0, {0, 1, 2}, 3},
      {"nothing", 0, 0, {0}, {}, {}, 0, {}, 0},
      // Rows 0 and 1 hold column 0 alone, row 2 columns 1 and 2: one of rows
      // 0 and 1 and one of columns 1 and 2 are left over.
      {"both parts", 3, 3, {0, 2, 3, 4}, {0, 1, 2, 2}, {1, 2}, 1, {0, 1}, 1},
      // A square part between them: column 0 with row 0.
      {"square and wide", 2, 3, {0, 1, 2, 3}, {0, 1, 1}, {1, 2}, 1, {}, 0},
      {"square and tall, an empty row", 3, 1, {0, 1}, {0}, {}, 0, {1, 2}, 2},
      {"square", 2, 2, {0, 2, 3}, {0, 1, 1}, {}, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<eqhost::runner::CoarseBlocks> b = coarse_blocks(c.m, c.n, c.ap, c.ai);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->surplus_cols, c.surplus_cols);
    EXPECT_EQ(b->unmatched_cols, c.unmatched_cols);
    EXPECT_EQ(b->surplus_rows, c.surplus_rows);
    EXPECT_EQ(b->unmatched_rows.size(), c.unmatched_rows);
    for (i64 r : b->unmatched_rows) {
      EXPECT_NE(std::find(c.surplus_rows.begin(), c.surplus_rows.end(), r), c.surplus_rows.end()) << r;
    }
  }
  // A pattern whose arrays do not agree with its size is not decomposed.
  EXPECT_FALSE(coarse_blocks(2, 2, {0, 1}, {0}));
}

}  // namespace
