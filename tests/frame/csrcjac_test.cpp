// The catalyst source's Jacobian (mode 7 member) against central
// differences of its residuals, the twin's derivative against the declared
// pattern, the pass split on the real block, and the derivative routines'
// stop beyond 100 directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frame/cokeprops.h"
#include "frame/csrc.h"
#include "frame/csrc_g.h"
#include "frame/csrc_res.h"
#include "host/settings/hoststate.h"
#include "tests/frame/stop_check.h"
#include "tests/support/csrc_block.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"

namespace {

namespace csrc = fcc::csrc;

// The block with vectors for the checker.
struct CsrcBlock : fcctest::CsrcBlock {
  using fcctest::CsrcBlock::CsrcBlock;
  std::vector<double> last_f;

  void residuals(const std::vector<double>& xv, std::vector<double>& f) {
    f.assign(kNeqn, 0.0);
    EXPECT_EQ(fcctest::CsrcBlock::residuals(xv.data(), f.data()), 0);
  }
  std::vector<double> jacobian(eqs_int lwork, eqs_int* nerr_out = nullptr) {
    std::vector<double> a(kNnz, -1.0), f(kNeqn, 0.0), work(std::max<eqs_int>(lwork, 1), 0.0);
    const eqs_int nerr = fcctest::CsrcBlock::jacobian(a.data(), f.data(), work.data(), lwork);
    if (nerr_out) *nerr_out = nerr;
    else EXPECT_EQ(nerr, 0);
    last_f = f;
    return a;
  }
};

class CsrcJacTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    fcctest::HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("CATSRC-A");
  }
};

TEST_F(CsrcJacTest, JacobianMatchesCentralDifferences) {
  for (const char* set : {"METRIC", "ENGLISH"}) {
    new_process();  // the coke properties keep the units of their first look-up
    ASSERT_TRUE(eqhost::set_char("UNITSET", set));
    set_model("CATSRC-A");
    // In the English set the differences' rounding at the metric step passes
    // the tolerance (row 3 at r = 0; a step of 1e-8 misses by 8 %, 1e-4
    // agrees): a step ten times larger keeps it below.
    const double step = std::string(set) == "ENGLISH" ? 1e-5 : 1e-6;
    for (double r : {0.008, 1e-7, 0.0, 0.25}) {
      SCOPED_TRACE(std::string(set) + " r = " + std::to_string(r));
      CsrcBlock b(r);
      const std::vector<double> a = b.jacobian(500000);
      const fcctest::FdReport rep = fcctest::check_jacobian(
          [&](const std::vector<double>& xv, std::vector<double>& f) { b.residuals(xv, f); }, b.x, csrc::kNeqn,
          b.rows, b.cols, a, 1e-6, 1e-8, step);
      EXPECT_TRUE(rep.ok) << rep.message;
      // F comes back with the residuals at X.
      std::vector<double> f;
      b.residuals(b.x, f);
      for (int i = 0; i < csrc::kNeqn; ++i) EXPECT_DOUBLE_EQ(b.last_f[i], f[i]) << "row " << i + 1;
    }
  }
}

TEST_F(CsrcJacTest, TwinDerivativeIsNonZeroExactlyOnThePattern) {
  eqhost::set_int("SPAR", 1);
  CsrcBlock b(0.008);
  const std::vector<double> a = b.jacobian(500000);
  for (int p = 0; p < csrc::kNnz; ++p) EXPECT_NE(a[p], 0.0) << "declared entry " << p + 1;
  // Central differences of the twin: no dependence outside the pattern, and
  // the declared values agree. The rows are sums of terms of very different
  // size, so the step is larger than for the residuals.
  const fcctest::FdReport rep = fcctest::check_jacobian(
      [&](const std::vector<double>& xv, std::vector<double>& f) { b.residuals(xv, f); }, b.x, csrc::kNeqn, b.rows,
      b.cols, a, 1e-5, 1e-8, 1e-4, 1e-2);
  EXPECT_TRUE(rep.ok) << rep.message;
}

TEST_F(CsrcJacTest, EveryPassSplitGivesTheSameValues) {
  CsrcBlock b(0.008);
  ASSERT_GE(b.ndir, 6);  // rows 5 and 11 have six variables each
  const std::vector<double> one = b.jacobian(500000);
  const eqs_int per_direction = csrc::kNvar + csrc::kNeqn + 10;
  struct Case {
    eqs_int limit, lwork;
  } cases[] = {{1, 500000}, {2, 500000}, {100, per_direction * 2}, {100, per_direction}, {4, per_direction * 3}};
  for (const Case& c : cases) {
    eqhost::set_int("MAXGROUP", c.limit);
    const std::vector<double> a = b.jacobian(c.lwork);
    for (int p = 0; p < csrc::kNnz; ++p) EXPECT_EQ(a[p], one[p]) << "limit " << c.limit << " LWORK " << c.lwork;
  }
}

TEST_F(CsrcJacTest, TooSmallAWorkSpaceIsReported) {
  CsrcBlock b(0.008);
  eqs_int nerr = 0;
  const std::vector<double> a = b.jacobian(46, &nerr);
  EXPECT_EQ(nerr, 1);
  for (double v : a) EXPECT_EQ(v, -1.0);
  const std::vector<std::string> l = lines(eqhost::kUnitStd);
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[2], "      Error in model \"CATSRC-A\".");
  EXPECT_EQ(l[5], "               Available:         46");
  EXPECT_EQ(l[6], "                 Minimum:         47");
  EXPECT_EQ(l[7], "                 Optimum: " + std::string(10 - std::to_string(47 * b.ndir).size(), ' ') +
                      std::to_string(47 * b.ndir));
  EXPECT_EQ(out_text(), std_text());
}

TEST_F(CsrcJacTest, PropertyFailureInAPassEndsTheJacobian) {
  eqhost::set_int("MAXGROUP", 2);  // several passes
  CsrcBlock b(0.008);
  b.jacobian(500000);
  fcc::coke_units_fwd().t_cur = 424242;  // the forward-mode temperature conversion now fails
  clear_units();
  eqs_int nerr = 0;
  const std::vector<double> a = b.jacobian(500000, &nerr);
  EXPECT_EQ(nerr, 1);  // one pass ran, with one failure
  for (double v : a) EXPECT_EQ(v, -1.0);
  EXPECT_NE(std_text().find("Input temperature index =424242 is invalid."), std::string::npos) << std_text();
}

TEST_F(CsrcJacTest, BlockOfOtherCountsIsRefused) {
  CsrcBlock b(0.008);
  std::vector<double> a(csrc::kNnz, -1.0), f(11), work(1000);
  const eqs_int nvar = 20, neqn = 11, c20 = 20, lwork = 1000;
  eqs_int nerr = 0;
  EQS_CSRCJAC(b.name, &nvar, &neqn, b.x.data(), f.data(), a.data(), b.irow.data(), b.jcol.data(), &b.ndir,
              b.idir.data(), &b.voff, work.data(), &lwork, &c20, b.conv, b.units, b.prop, &b.famw, &b.instw, b.elem,
              &b.reserved, &b.temp, &b.pres, &b.catmass, &b.diam, &b.catdens, &b.cokedens, &b.catcp, &b.cokemass,
              &b.cokecp, b.cokecomp, &b.nieq, b.gopt, &b.luerr, &b.lulog, &nerr, 32, 40);
  EXPECT_EQ(nerr, 1);
  for (double v : a) EXPECT_EQ(v, -1.0);
}

using fcctest::expect_stops_with_message;

TEST_F(CsrcJacTest, DerivativeRoutinesStopBeyond100Directions) {
  static CsrcBlock b(0.008);
  static std::vector<double> g(101 * 26, 0.0), gf(101 * 11), gp(101 * 10), f(11);
  static const eqs_int n = 101, ld = 101;
  static eqs_int nerr = 0;
  static const eqs_int o[6] = {1, 2, 3, 8, 9, 26};
  expect_stops_with_message(
      [] {
        G_EQS_CSRCRES(&n, b.name, b.x.data(), g.data(), &ld, f.data(), gf.data(), &ld, b.conv, b.units, b.prop,
                      gp.data(), &ld, &b.famw, &b.instw, b.elem, &b.reserved, &b.temp, &b.pres, &b.catmass, &b.diam,
                      &b.catdens, &b.cokedens, &b.catcp, &b.cokemass, &b.cokecp, b.cokecomp, &b.nieq, b.gopt,
                      &b.luerr, &b.lulog, &nerr, 32, 40);
      },
      "G_EQS_CSRCRES");
  expect_stops_with_message(
      [] {
        G_EQS_CSRCNS(&n, b.name, f.data(), gf.data(), &ld, b.conv, b.units, b.elem, &b.reserved, &b.temp, &b.pres,
                     &b.catmass, &b.diam, &b.catdens, &b.cokedens, &b.catcp, &b.cokemass, &b.cokecp, b.cokecomp,
                     &b.nieq, &b.instw, b.x.data(), g.data(), &ld, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &b.luerr,
                     &b.lulog, &nerr, 32, 40);
      },
      "G_EQS_CSRCNS");
}

}  // namespace
