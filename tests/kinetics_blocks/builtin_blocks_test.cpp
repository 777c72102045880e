// The kinetic blocks on the built-in network as the riser builds it: its
// counts, an exact Jacobian at a realistic point, initial values that zero
// the residuals.
#include <map>
#include <vector>

#include "host/units.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/ra_point.h"
#include "tests/support/riser_standin.h"

namespace {

using namespace kintest;
using fcctest::RaPoint;

class BuiltInBlocks : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    eqhost::units::clear_overrides();
    reset();
    ASSERT_EQ(build_builtin(), 0) << out(kUnit1);
  }
  MechSlot& s = slot();
};

TEST_F(BuiltInBlocks, RateBlockCounts) {
  RaPoint p(s);
  std::vector<eqs_int> rows, cols;
  i64 nrows = 0;
  p.pattern(rows, cols, &nrows);
  EXPECT_EQ(rows.size(), 1313u);
  EXPECT_EQ(p.jacobian(p.x, 1313).size(), 1313u);
  EXPECT_EQ(nrows, 68 + 68 + 21 + 68);
  std::map<eqs_int, i64> per_row;
  for (eqs_int r : rows) ++per_row[r];
  i64 rate = 0, xpower = 0, constants = 0, activity = 0, factors = 0;
  for (const auto& [row, n] : per_row) {
    if (row <= 68) {
      rate += n;
      xpower += n == 6 ? 1 : 0;
      EXPECT_TRUE(n == 5 || n == 6) << row;
    } else if (row <= 136) {
      constants += n;
    } else if (row <= 157) {
      activity += n;
    } else {
      factors += n;
    }
  }
  EXPECT_EQ(rate, 68 * 5 + 6);
  EXPECT_EQ(xpower, 6);
  EXPECT_EQ(constants, 68 * 5);
  EXPECT_EQ(activity, 90);
  EXPECT_EQ(factors, 68 + 469);
}

TEST_F(BuiltInBlocks, RateBlockJacobianIsExact) {
  RaPoint p(s);
  std::vector<eqs_int> rows, cols;
  p.pattern(rows, cols);
  const std::vector<double> a = p.jacobian(p.x, static_cast<i64>(rows.size()));
  const int neq = static_cast<int>(p.rows());
  auto f = [&](const std::vector<double>& xv, std::vector<double>& out) {
    const std::vector<double> r = p.residuals(xv);
    for (int i = 0; i < neq; ++i) out[i] = r[i];
  };
  const std::vector<long> lr(rows.begin(), rows.end()), lc(cols.begin(), cols.end());
  const fcctest::FdReport r = fcctest::check_jacobian(f, p.x, neq, lr, lc, a, 1e-5, 1e-12);
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(BuiltInBlocks, RateBlockInitialValuesZeroTheResiduals) {
  RaPoint p(s);
  std::vector<double> x = p.x;
  p.initial(x);
  const std::vector<double> f = p.residuals(x);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], 0.0, 1e-12) << "row " << i + 1;
}

}  // namespace
