// The catalyst mixer's Jacobian (mode 7 member) against central differences
// of its residuals, its values on the rows whose derivatives are known by
// hand, the twin's derivative against the declared pattern, the pass split
// and work-space messages, and the derivative routines' stop beyond 100
// directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "host/settings/hoststate.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrcm_block.h"
#include "tests/frame/stop_check.h"

namespace {

namespace cs = fcc::catstream;

struct Block : fcctest::RrcmBlock {
  using fcctest::RrcmBlock::RrcmBlock;
  std::vector<double> last_f;

  void residuals(const std::vector<double>& xv, std::vector<double>& f) {
    f.assign(static_cast<std::size_t>(neqn), 0.0);
    EXPECT_EQ(fcctest::RrcmBlock::residuals(xv.data(), f.data()), 0);
  }
  std::vector<double> jacobian(eqs_int lwork, eqs_int* nerr_out = nullptr) {
    std::vector<double> a(static_cast<std::size_t>(nnz), -1.0), f(static_cast<std::size_t>(neqn), 0.0),
        work(static_cast<std::size_t>(std::max<eqs_int>(lwork, 1)), 0.0);
    const eqs_int nerr = fcctest::RrcmBlock::jacobian(a.data(), f.data(), work.data(), lwork);
    if (nerr_out) *nerr_out = nerr;
    else EXPECT_EQ(nerr, 0);
    last_f = f;
    return a;
  }
  // The value of the declared entry (row, column).
  double entry(const std::vector<double>& a, long row, long col) const {
    for (std::size_t p = 0; p < rows.size(); ++p)
      if (rows[p] == row && cols[p] == col) return a[p];
    ADD_FAILURE() << "no entry (" << row << ", " << col << ")";
    return 0.0;
  }
};

class RrcmJacTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("CATMIX-A");
  }
};

// Every declared entry agrees with central differences of the residuals,
// and no residual depends on a variable outside the pattern (an empty
// allow-list), at unequal inlets in both unit sets.
TEST_F(RrcmJacTest, JacobianMatchesCentralDifferences) {
  for (const char* set : {"METRIC", "ENGLISH"})
    for (eqs_int n : {1, 3, 10}) {
      SCOPED_TRACE(std::string(set) + " N = " + std::to_string(n));
      new_process();  // the models keep the units of their first look-up
      ASSERT_TRUE(eqhost::set_char("UNITSET", set));
      set_model("CATMIX-A");
      Block b(n);
      const std::vector<double> a = b.jacobian(500000);
      std::vector<fcctest::Allowance> none;
      const fcctest::FdReport rep = fcctest::check_jacobian(
          [&](const std::vector<double>& xv, std::vector<double>& f) { b.residuals(xv, f); }, b.x,
          static_cast<int>(b.neqn), b.rows, b.cols, a, none, 1e-6, 1e-9);
      EXPECT_TRUE(rep.ok) << rep.message;
      // F comes back with the residuals at X.
      std::vector<double> f;
      b.residuals(b.x, f);
      for (std::size_t i = 0; i < f.size(); ++i) EXPECT_DOUBLE_EQ(b.last_f[i], f[i]) << "row " << i + 1;
    }
}

// The rows whose derivatives are plain numbers: the coke-mass rows (1,
// minus the inlet's coke on catalyst, minus its mass flow), the pressure
// rows (+1 and three times -1), the mass balance (+-1e-6), the heat loss in
// the energy balance (1).
TEST_F(RrcmJacTest, ValuesKnownByHand) {
  Block b(3);
  const std::vector<double> a = b.jacobian(500000);
  const auto& l = b.l;
  for (eqs_int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const long pr = 2 * k - 1, mr = 2 * k;
    EXPECT_EQ(b.entry(a, mr, l.inlet_mc(k)), 1.0);
    EXPECT_EQ(b.entry(a, mr, l.inlet(k, cs::kSolidMass)), -b.at(l.inlet(k, cs::kCokeOnCat)));
    EXPECT_EQ(b.entry(a, mr, l.inlet(k, cs::kCokeOnCat)), -b.at(l.inlet(k, cs::kSolidMass)));
    EXPECT_EQ(b.entry(a, pr, l.inlet(k, cs::kSolidPres)), 1.0);
    EXPECT_EQ(b.entry(a, pr, l.inlet_dp(k)), -1.0);
    EXPECT_EQ(b.entry(a, pr, l.mixed(cs::kSolidPres)), -1.0);
    EXPECT_EQ(b.entry(a, pr, l.delta), -1.0);
    EXPECT_EQ(b.entry(a, 7, l.inlet(k, cs::kSolidMass)), -1e-6);
  }
  EXPECT_EQ(b.entry(a, 7, l.mixed(cs::kSolidMass)), 1e-6);
  EXPECT_EQ(b.entry(a, 8, l.loss), 1.0);
}

// With "SPAR" = 1 the values are the twin's derivatives: non-zero at every
// declared entry (+1 for each variable of the pressure and coke-mass rows),
// and central differences of the twin find no dependence outside the
// pattern. The twin's rows add values of every size, so it is checked at a
// point of values near 1, where the differences are exact to rounding.
TEST_F(RrcmJacTest, TwinDerivativeIsNonZeroExactlyOnThePattern) {
  eqhost::set_int("SPAR", 1);
  Block b(3);
  for (std::size_t j = 0; j < b.x.size(); ++j) b.x[j] = 1.0 + 0.01 * static_cast<double>(j % 5);
  const std::vector<double> a = b.jacobian(500000);
  for (std::size_t p = 0; p < a.size(); ++p) {
    EXPECT_NE(a[p], 0.0) << "declared entry " << p + 1 << " (" << b.rows[p] << ", " << b.cols[p] << ")";
    if (b.rows[p] <= 6) EXPECT_EQ(a[p], 1.0) << "entry " << p + 1;
  }
  std::vector<fcctest::Allowance> none;
  const fcctest::FdReport rep = fcctest::check_jacobian(
      [&](const std::vector<double>& xv, std::vector<double>& f) { b.residuals(xv, f); }, b.x,
      static_cast<int>(b.neqn), b.rows, b.cols, a, none, 1e-6, 1e-9);
  EXPECT_TRUE(rep.ok) << rep.message;
}

TEST_F(RrcmJacTest, EveryPassSplitGivesTheSameValues) {
  Block b(3);
  const std::vector<double> one = b.jacobian(500000);
  const eqs_int per_direction = b.nvar + b.neqn + 10;
  ASSERT_EQ(per_direction, 21 * 3 + 47);
  struct Case {
    eqs_int limit, lwork;
  } cases[] = {{1, 500000}, {3, 500000}, {100, per_direction * 2}, {100, per_direction}, {4, per_direction * 3}};
  for (const Case& c : cases) {
    eqhost::set_int("MAXGROUP", c.limit);
    const std::vector<double> a = b.jacobian(c.lwork);
    for (std::size_t p = 0; p < a.size(); ++p) EXPECT_EQ(a[p], one[p]) << "limit " << c.limit << " LWORK " << c.lwork;
  }
}

// Every variable its own direction, N = 2: one pass of 58 directions needs
// 58 x 89 words; one word less takes two passes and, with word 3 of the
// general options and "ITER", says so.
TEST_F(RrcmJacTest, OnePassWhenTheWorkSpaceHoldsIt) {
  Block b(2);
  for (eqs_int j = 0; j < b.nvar; ++j) b.idir[static_cast<std::size_t>(j)] = j + 1;
  b.ndir = b.nvar;
  b.gopt[2] = 1;
  eqhost::set_int("ITER", 1);
  const std::vector<double> one = b.jacobian(58 * 89);
  EXPECT_EQ(std_text() + out_text(), "");
  const std::vector<double> two = b.jacobian(58 * 89 - 1);
  EXPECT_EQ(one, two);
  EXPECT_EQ(std_text(), "");
  const std::vector<std::string> l = lines(eqhost::kUnitOut);
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[1], "     +------------------ INFORMATION -------------------+");
  EXPECT_EQ(l[4], "       2 calls are required to calculate analytical");
}

TEST_F(RrcmJacTest, TooSmallAWorkSpaceIsReported) {
  Block b(2);
  eqs_int nerr = 0;
  const std::vector<double> a = b.jacobian(88, &nerr);
  EXPECT_EQ(nerr, 1);
  for (double v : a) EXPECT_EQ(v, -1.0);
  const std::vector<std::string> l = lines(eqhost::kUnitStd);
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[2], "      Error in model \"CATMIX-A\".");
  EXPECT_EQ(l[5], "               Available:         88");
  EXPECT_EQ(l[6], "                 Minimum:         89");
  EXPECT_EQ(out_text(), std_text());
}

TEST_F(RrcmJacTest, NoDirectionWritesNothing) {
  Block b(2);
  b.ndir = 0;
  const std::vector<double> a = b.jacobian(500000);
  for (double v : a) EXPECT_EQ(v, -1.0);
  EXPECT_EQ(std_text(), "");
}

TEST_F(RrcmJacTest, DerivativeRoutinesStopBeyond100Directions) {
  static Block b(2);
  static std::vector<double> g(101 * 58, 0.0), gf(101 * 21), gp(101 * 10), gm(101 * 20), f(21);
  static const eqs_int n = 101, ld = 101, o[7] = {1, 18, 19, 39, 56, 57, 58};
  static eqs_int nerr = 0;
  fcctest::expect_stops_with_message(
      [] {
        G_EQS_RRCMRES(&n, b.name, b.x.data(), g.data(), &ld, f.data(), gf.data(), &ld, b.cfgrec, b.conv, b.units,
                      b.prop, gp.data(), &ld, &b.famw, b.instw, &b.n, b.gopt, &b.luerr, &b.lulog, &nerr, 32);
      },
      "G_EQS_RRCMRES");
  fcctest::expect_stops_with_message(
      [] {
        G_EQS_RRCMNS(&n, b.name, f.data(), gf.data(), &ld, b.cfgrec, b.conv, b.units, &b.n, b.x.data(), g.data(), &ld,
                     &o[0], &o[1], &o[2], b.x.data() + 38, gm.data(), &ld, &b.x[55], gm.data(), &ld, &b.x[56],
                     gm.data(), &ld, &b.x[57], gm.data(), &ld, b.instw, &b.luerr, &b.lulog, &nerr, 32);
      },
      "G_EQS_RRCMNS");
}

}  // namespace
