// The factorisation of a sequence of Jacobians of one pattern: the pivot
// order kept from a fresh factorisation while the refactorisations pass
// their check, a fresh factorisation when they do not (a pivot order that
// must change) or meet a zero pivot, and the solutions of each.
#include "host/tools/sparse_lu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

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

}  // namespace
