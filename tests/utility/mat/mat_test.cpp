// The equilibrium-catalyst balance: its Jacobian against central
// differences of its residuals, the slopes it takes at a base of 0, the
// zero points of single rows, and the entry's slots, counts and layout
// check.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/mat_point.h"
#include "utility/mat/mat.h"

namespace {

namespace mat = fcc::mat;

using fcctest::mat_realistic;
std::vector<double> realistic() { return mat_realistic(); }

void residuals(const std::vector<double>& x1, std::vector<double>& f) {
  // x1 holds X(1..78) from index 0.
  double x[79] = {};
  for (int k = 1; k <= 78; ++k) x[k] = x1[k - 1];
  f.assign(34, 0.0);
  mat::residuals(x, f.data());
}

fcctest::FdReport check_at(const std::vector<double>& x) {
  std::vector<double> a(mat::kNonzeros);
  mat::jacobian(x.data(), a.data());
  std::vector<long> rows, cols;
  for (const mat::Nonzero& n : mat::kPattern) rows.push_back(n.row), cols.push_back(n.var);
  const std::vector<double> x1(x.begin() + 1, x.end());
  return fcctest::check_jacobian(residuals, x1, 34, rows, cols, a, 1e-6, 1e-8);
}

TEST(MatJacobian, MatchesCentralDifferencesAtRealisticAndRandomPoints) {
  fcctest::FdReport r = check_at(realistic());
  EXPECT_TRUE(r.ok) << r.message << " outside " << r.outside << " at " << r.outside_row << "," << r.outside_col;
  std::mt19937 gen(36);
  std::uniform_real_distribution<double> u(0.2, 3.0);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<double> x(79, 0.0);
    for (int k = 1; k <= 78; ++k) x[k] = u(gen);
    if (trial % 2 == 1) x[55] = x[53] + u(gen);  // a negative cubic base
    r = check_at(x);
    EXPECT_TRUE(r.ok) << "trial " << trial << ": " << r.message << " outside " << r.outside;
  }
}

TEST(MatJacobian, PatternRowsRiseAndEachRowIsSorted) {
  int row = 1, last = 0;
  int per_row[35] = {};
  for (const mat::Nonzero& n : mat::kPattern) {
    ASSERT_GE(n.row, row);
    if (n.row != row) row = n.row, last = 0;
    EXPECT_GT(n.var, last);
    last = n.var;
    ++per_row[n.row];
  }
  for (int r = 1; r <= 34; ++r) EXPECT_GT(per_row[r], 0) << r;
}

// At a base of 0 the slope by the base is 1e-12^(p-1); row 33's slope is
// the host's guarded exponential's.
TEST(MatJacobian, SlopesAtBasesOfZero) {
  std::vector<double> x = realistic();
  x[53] = x[55] = 1700;
  x[24] = 0, x[21] = 0, x[76] = 0;
  std::vector<double> a(mat::kNonzeros);
  mat::jacobian(x.data(), a.data());
  const double cubic = std::pow(1e-12, 2.0);
  EXPECT_DOUBLE_EQ(a[90], -x[54] * cubic);  // A(91)
  EXPECT_DOUBLE_EQ(a[92], x[54] * cubic);   // A(93)
  const double s64 = std::pow(1e-12, x[64] - 1.0);
  EXPECT_DOUBLE_EQ(a[105], -1e-4 * x[60] * x[63] * x[65] * s64);  // A(106)
  EXPECT_DOUBLE_EQ(a[118], -x[68] * std::pow(1e-12, x[69] - 1.0));  // A(119)
  EXPECT_DOUBLE_EQ(a[144], -1e-4 * x[63] * x[65] * x[60] * s64);   // A(145)
  const double e = 0.161030596 * (x[26] - 26.0);
  double y = 0, s = 0;
  EQS_DEXPDX(&e, &y, &s);
  EXPECT_DOUBLE_EQ(a[156], 0.161030596 * s);  // A(157)
  std::vector<double> f(34);
  mat::residuals(x.data(), f.data());
  EXPECT_DOUBLE_EQ(f[18], x[58]);  // the cubic term is 0
}

TEST(MatResiduals, ZeroPointsOfSingleRows) {
  std::vector<double> x = realistic(), f(34);
  x[26] = 26, x[61] = 0.01;  // row 33
  x[13] = 75, x[43] = 3;     // row 11
  x[36] = 1000, x[53] = 1459.4;  // row 18
  mat::residuals(x.data(), f.data());
  EXPECT_NEAR(f[32], 0.0, 1e-14);
  EXPECT_EQ(f[10], 0.0);
  EXPECT_NEAR(f[17], 0.0, 1e-12);
  // Row 19 below the reference: [-2]^3 = -8.
  x[53] = 1698, x[55] = 1700, x[54] = 2.0, x[58] = 0.0;
  mat::residuals(x.data(), f.data());
  EXPECT_DOUBLE_EQ(f[18], 16.0);
  // Row 25 at a negative activity with exponent 0.5.
  x[21] = -4.0, x[68] = 1.0, x[69] = 0.5, x[70] = 0.0;
  mat::residuals(x.data(), f.data());
  EXPECT_DOUBLE_EQ(f[24], 2.0);
}

// The realistic point as the host holds it: X(1) at index 0.
std::vector<double> host_point() {
  const std::vector<double> x = realistic();
  return std::vector<double>(x.begin() + 1, x.end());
}

class MatEntry : public fcctest::HostTest {
 protected:
  MatEntry() {
    irow.assign(35, 0);
    jcol.assign(mat::kNonzeros, 0);
    int k = 0;
    for (int r = 1; r <= 34; ++r) {
      irow[r - 1] = k + 1;
      while (k < mat::kNonzeros && mat::kPattern[k].row == r) jcol[k] = mat::kPattern[k].var + voff, ++k;
    }
    irow[34] = k + 1;
  }
  eqs_int call(eqs_int mode, eqs_int nv = 78, eqs_int ne = 34) {
    eqs_int info = mode, ndir = 1;
    ideriv = -5;
    EQX_MAT(&nv, &ne, x.data(), f.data(), a.data(), irow.data(), jcol.data(), &ndir, idir.data(), &voff, &ideriv,
            &info);
    return info;
  }
  eqs_int voff = 100, ideriv = 0;
  std::vector<double> x = host_point(),
                      f = std::vector<double>(34, -7.0), a = std::vector<double>(161, -7.0);
  std::vector<eqs_int> irow, jcol, idir = std::vector<eqs_int>(78, 1);
};

TEST_F(MatEntry, TwentySetUpsThenARefusal) {
  for (int k = 1; k <= 20; ++k) {
    const std::string name = "MAT" + std::to_string(k);
    set_model(name);
    ASSERT_EQ(call(1), 1) << k;
    EXPECT_EQ(ideriv, 1);
    EXPECT_EQ(eqhost::slot_of(name), k);
  }
  set_model("MAT21");
  EXPECT_EQ(call(1), -1);
  EXPECT_EQ(ideriv, 1);
  EXPECT_EQ(eqhost::slot_of("MAT21"), 0);
  EXPECT_EQ(std_text(), out_text());
  EXPECT_TRUE(fcctest::matches_golden("utility/mat_max_models.txt", std_text()));
  // The word stays at 21: the next set-up is refused too.
  set_model("MAT22");
  EXPECT_EQ(call(1), -1);
}

TEST_F(MatEntry, SetUpTakesTheSlotAfterTheEvaluatedOne) {
  set_model("A");
  ASSERT_EQ(call(1), 1);
  set_model("B");
  ASSERT_EQ(call(1), 1);
  set_model("A");
  EXPECT_EQ(call(2), 2);
  set_model("C");
  ASSERT_EQ(call(1), 1);
  EXPECT_EQ(eqhost::slot_of("C"), 2);
}

TEST_F(MatEntry, ModesWriteWhatTheyShould) {
  set_model("M");
  ASSERT_EQ(call(1), 1);
  EXPECT_EQ(f[0], -7.0);
  for (eqs_int mode : {5, 6, 10, 42}) {
    EXPECT_EQ(call(mode), mode);
    EXPECT_EQ(ideriv, 1);
  }
  EXPECT_EQ(f[0], -7.0);
  EXPECT_EQ(a[0], -7.0);
  EXPECT_EQ(call(2), 2);
  std::vector<double> want(34), xs(79, 0.0);
  for (int k = 1; k <= 78; ++k) xs[k] = x[k - 1];
  mat::residuals(xs.data(), want.data());
  EXPECT_EQ(f, want);
  EXPECT_EQ(call(7), 7);
  std::vector<double> wa(161);
  mat::jacobian(xs.data(), wa.data());
  EXPECT_EQ(a, wa);
}

// A block of other counts, or a non-zero list not the family's, is refused
// before any array is touched.
TEST_F(MatEntry, CountsAndLayoutAreChecked) {
  set_model("M");
  EXPECT_EQ(call(1, 77), -1);
  EXPECT_EQ(call(1, 78, 33), -1);
  ASSERT_EQ(call(1), 1);
  EXPECT_EQ(call(2, 77), -1);
  EXPECT_EQ(f[0], -7.0);
  clear_units();
  std::swap(jcol[40], jcol[41]);  // row 6 out of order
  EXPECT_EQ(call(7), -1);
  EXPECT_EQ(a[0], -7.0);
  std::swap(jcol[40], jcol[41]);
  const std::string boxes = std_text();
  irow[34] -= 1;  // one non-zero short
  EXPECT_EQ(call(7), -1);
  EXPECT_TRUE(fcctest::matches_golden("utility/mat_layout.txt", boxes));
}

}  // namespace
