// The finite-difference checker on a small function whose Jacobian is known:
// it must pass the true values and catch each kind of fault.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/fd_check.h"

namespace {

// f1 = x1^2 + 3 x2, f2 = sin(x1) x3, f3 = x3 (x2 does not enter f2 or f3).
void f(const std::vector<double>& x, std::vector<double>& r) {
  r[0] = x[0] * x[0] + 3.0 * x[1];
  r[1] = std::sin(x[0]) * x[2];
  r[2] = x[2];
}

const std::vector<double> x0 = {0.7, -2.0, 1.5};
const std::vector<long> rows = {1, 1, 2, 2, 3};
const std::vector<long> cols = {1, 2, 1, 3, 3};
std::vector<double> exact() { return {2 * 0.7, 3.0, std::cos(0.7) * 1.5, std::sin(0.7), 1.0}; }

TEST(FdCheck, DenseDifferencesMatchTheDerivatives) {
  const auto jac = fcctest::fd_jacobian(f, x0, 3);
  const double want[9] = {1.4, 3.0, 0.0, std::cos(0.7) * 1.5, 0.0, std::sin(0.7), 0.0, 0.0, 1.0};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(jac[k], want[k], 1e-8) << k;
}

TEST(FdCheck, TrueJacobianPasses) {
  const auto r = fcctest::check_jacobian(f, x0, 3, rows, cols, exact());
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_LT(r.worst_error, 1.0);
}

TEST(FdCheck, EachFaultIsCaught) {
  struct Case {
    const char* what;
    std::vector<long> rows, cols;
    std::vector<double> values;
  };
  auto wrong = exact();
  wrong[2] *= 1.001;
  const Case cases[] = {
      {"a value off by 0.1 percent", rows, cols, wrong},
      {"a missing non-zero", {1, 1, 2, 3}, {1, 2, 1, 3}, {1.4, 3.0, std::cos(0.7) * 1.5, 1.0}},
      {"an entry outside the block", {1, 1, 2, 2, 3, 4}, {1, 2, 1, 3, 3, 1}, [] {
         auto v = exact();
         v.push_back(0.0);
         return v;
       }()},
      // The same position twice, each with the full value.
      {"a repeated position", {1, 1, 1, 2, 2, 3}, {1, 1, 2, 1, 3, 3}, [] {
         auto v = exact();
         v.insert(v.begin(), 1.4);
         return v;
       }()},
  };
  for (const auto& c : cases) {
    const auto r = fcctest::check_jacobian(f, x0, 3, c.rows, c.cols, c.values);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.message.empty()) << c.what;
  }
  const auto r = fcctest::check_jacobian(f, x0, 3, rows, cols, wrong);
  EXPECT_EQ(r.worst_index, 2);
  const auto m = fcctest::check_jacobian(f, x0, 3, {1, 1, 2, 3}, {1, 2, 1, 3}, {1.4, 3.0, std::cos(0.7) * 1.5, 1.0});
  EXPECT_EQ(m.outside_row, 2);
  EXPECT_EQ(m.outside_col, 3);
}

}  // namespace
