// The catalyst splitter's residuals, structural twin and Jacobian: outlets
// that copy the inlet's state with their share of its mass, the twin's rows,
// the degenerate block without outlets, the Jacobian against central
// differences and by hand, the twin's derivative with its declared zeros,
// the pass split, and the derivative routines' stop beyond 100 directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrcs_block.h"
#include "tests/frame/stop_check.h"

namespace {

namespace rrcs = fcc::rrcs;
namespace cs = fcc::catstream;

struct Block : fcctest::RrcsBlock {
  using fcctest::RrcsBlock::RrcsBlock;

  std::vector<double> residuals() { return residuals_at(x); }
  std::vector<double> residuals_at(const std::vector<double>& xv) {
    std::vector<double> f(static_cast<std::size_t>(neqn), -99.0);
    EXPECT_EQ(fcctest::RrcsBlock::residuals(xv.data(), f.data()), 0);
    return f;
  }
  std::vector<double> jacobian(eqs_int lwork, eqs_int* nerr_out = nullptr) {
    std::vector<double> a(static_cast<std::size_t>(nnz), -1.0), f(static_cast<std::size_t>(neqn), 0.0),
        work(static_cast<std::size_t>(std::max<eqs_int>(lwork, 1)), 0.0);
    const eqs_int nerr = fcctest::RrcsBlock::jacobian(a.data(), f.data(), work.data(), lwork);
    if (nerr_out) *nerr_out = nerr;
    else EXPECT_EQ(nerr, 0);
    return a;
  }
  fcctest::FdReport check(const std::vector<double>& a, double rtol = 1e-6, double atol = 1e-9) {
    std::vector<fcctest::Allowance> none;
    return fcctest::check_jacobian([&](const std::vector<double>& xv, std::vector<double>& f) { f = residuals_at(xv); },
                                   x, static_cast<int>(neqn), rows, cols, a, none, rtol, atol);
  }
};

class RrcsEquationsTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("CATSPL-A");
  }
};

// At the initial values every outlet is the inlet with its share of the
// mass and its own coke thermal properties: every row holds, and a change
// of the mass-flow unit's records changes none.
TEST_F(RrcsEquationsTest, InitialValuesSatisfyEveryRow) {
  for (eqs_int n : {1, 2, 3, 11}) {
    SCOPED_TRACE(n);
    Block b(n, true);
    std::vector<double> f = b.residuals();
    ASSERT_EQ(f.size(), static_cast<std::size_t>(17 * n + 1));
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], 0.0, 1e-9) << "row " << i + 1;
    b.conv[0] = 0.001;
    b.units[0] = 99;
    EXPECT_EQ(b.residuals(), f);
  }
}

// With every variable 1 the twin gives 3 in each mass row, 2 in the
// temperature, pressure and copy rows, H + 1 and rho + 1 in the enthalpy and
// density rows, and 1 - N in the closure row.
TEST_F(RrcsEquationsTest, TwinRowsWithEveryVariableOne) {
  eqhost::set_int("SPAR", 1);
  Block b(3);
  std::fill(b.x.begin(), b.x.end(), 1.0);
  const std::vector<double> f = b.residuals();
  double props[10] = {};
  eqs_int err = 0;
  const double one = 1.0, makeup[6] = {1, 1, 1, 1, 1, 1};
  EQS_COKTHERM(b.instw, makeup, &one, &one, &one, &one, &one, &one, props, b.instw, &err);
  for (eqs_int k = 0; k < 3; ++k) {
    const std::size_t r = static_cast<std::size_t>(17 * k);
    EXPECT_EQ(f[r], 3.0);
    EXPECT_EQ(f[r + 1], 2.0);
    EXPECT_EQ(f[r + 2], 2.0);
    EXPECT_DOUBLE_EQ(f[r + 3], props[0] + 1.0);
    EXPECT_DOUBLE_EQ(f[r + 4], props[1] + 1.0);
    for (std::size_t i = 5; i < 17; ++i) EXPECT_EQ(f[r + i], 2.0) << "row " << r + i + 1;
  }
  EXPECT_EQ(f[51], -2.0);
}

// Without outlets the block is the inlet and one row, the constant 1, with
// no entry in the pattern.
TEST_F(RrcsEquationsTest, NoOutlets) {
  for (eqs_int spar : {0, 1}) {
    eqhost::set_int("SPAR", spar);
    std::vector<double> x(17, 2.0), f(1, -1.0);
    double prop[10] = {}, famw = 0, instw[10] = {}, conv[44] = {};
    eqs_int n = 0, units[4] = {}, gopt[50] = {}, nerr = 0;
    const eqs_int lu = eqhost::kUnitStd;
    EQS_RRCSRES(fcctest::Text<32>("S0").c, x.data(), f.data(), conv, units, prop, &famw, instw, &n, gopt, &lu, &lu,
                &nerr, 32);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(f[0], 1.0);
  }
  eqs_int n = 0, neqn = -1, nnz = -1, o[3] = {1, 18, 35}, rows[1] = {}, cols[1] = {}, u = 0;
  EQS_RRCSAS(fcctest::Text<32>("S0").c, &neqn, &nnz, rows, cols, &n, &o[0], &o[1], &o[2], &u, &u, &u, 32);
  EXPECT_EQ(neqn, 1);
  EXPECT_EQ(nnz, 0);
}

TEST_F(RrcsEquationsTest, OffsetsCountsAndPattern) {
  struct Case {
    eqs_int n, nvar, neqn, nnz;
  };
  for (const Case& c : {Case{1, 35, 18, 58}, Case{2, 53, 35, 116}, Case{11, 215, 188, 638}}) {
    SCOPED_TRACE(c.n);
    eqs_int o[3], nv = 0, ne = 0, nz = 0, u = 0;
    EQS_RRCSIDX(&c.n, &o[0], &o[1], &o[2]);
    EXPECT_EQ(o[0], 1);
    EXPECT_EQ(o[1], 18);
    EXPECT_EQ(o[2], 35);
    EQS_RRCSNMNZ(nullptr, &c.n, &nv, &ne, &nz, &u, &u, &u);
    EXPECT_EQ(nv, c.nvar);
    EXPECT_EQ(ne, c.neqn);
    EXPECT_EQ(nz, c.nnz);
    std::vector<eqs_int> rows(static_cast<std::size_t>(c.nnz)), cols(rows.size());
    eqs_int rows_declared = 0, declared = 0;
    EQS_RRCSAS(fcctest::Text<32>("P").c, &rows_declared, &declared, rows.data(), cols.data(), &c.n, &o[0], &o[1],
               &o[2], &u, &u, &u, 32);
    EXPECT_EQ(declared, c.nnz);
    EXPECT_EQ(rows_declared, c.neqn);
    // The enthalpy row of the last outlet names its own variables only.
    const eqs_int enth = 17 * (c.n - 1) + 4, first = 18 * c.n, last = 18 * c.n + 16;
    int in_row = 0;
    for (eqs_int k = 0; k < declared; ++k) {
      if (rows[static_cast<std::size_t>(k)] != enth) continue;
      ++in_row;
      EXPECT_GE(cols[static_cast<std::size_t>(k)], first);
      EXPECT_LE(cols[static_cast<std::size_t>(k)], last);
    }
    EXPECT_EQ(in_row, 13);
  }
}

// Every declared entry agrees with central differences, and no row depends
// on a variable outside the pattern (an empty allow-list); F comes back with
// the residuals.
TEST_F(RrcsEquationsTest, JacobianMatchesCentralDifferences) {
  for (const char* set : {"METRIC", "ENGLISH"})
    for (eqs_int n : {1, 2, 5}) {
      SCOPED_TRACE(std::string(set) + " N = " + std::to_string(n));
      new_process();  // the models keep the units of their first look-up
      ASSERT_TRUE(eqhost::set_char("UNITSET", set));
      set_model("CATSPL-A");
      Block b(n);
      const std::vector<double> a = b.jacobian(500000);
      const fcctest::FdReport rep = b.check(a);
      EXPECT_TRUE(rep.ok) << rep.message;
    }
}

// The mass row (1, minus the fraction, minus the inlet's mass flow), the
// copy rows (+1, -1) and the closure row (-1 for every fraction).
TEST_F(RrcsEquationsTest, ValuesKnownByHand) {
  Block b(2);
  const std::vector<double> a = b.jacobian(500000);
  for (std::size_t p = 0; p < a.size(); ++p) {
    const long row = b.rows[p], col = b.cols[p];
    if (row == 35) {
      EXPECT_EQ(a[p], -1.0);
      continue;
    }
    const eqs_int k = static_cast<eqs_int>((row - 1) / 17 + 1);
    const long field = (row - 1) % 17;
    if (field == cs::kSolidMass) {
      const double want = col == b.l.out(k, cs::kSolidMass) ? 1.0
                          : col == b.l.in(cs::kSolidMass)   ? -b.at(b.l.frac(k))
                                                            : -b.at(b.l.in(cs::kSolidMass));
      EXPECT_EQ(a[p], want) << "entry " << p + 1;
    } else if (field != cs::kSolidEnth && field != cs::kSolidDens) {
      EXPECT_EQ(a[p], col == b.l.in(static_cast<int>(field)) ? -1.0 : 1.0) << "entry " << p + 1;
    }
  }
}

// With "SPAR" = 1: +1 in the mass, temperature, pressure and copy rows, -1
// in the closure row, and in the enthalpy and density rows the twin's
// derivative through the coke thermal properties, zero exactly at the
// operands those do not use (per outlet, in the enthalpy row the pressure,
// both densities and coke C to S; in the density row the pressure, the
// temperature, both heat capacities and coke C to S). Central differences
// of the twin find no dependence outside the pattern.
TEST_F(RrcsEquationsTest, TwinDerivativeOnThePattern) {
  eqhost::set_int("SPAR", 1);
  Block b(2);
  for (std::size_t j = 0; j < b.x.size(); ++j) b.x[j] = 1.0 + 0.01 * static_cast<double>(j % 5);
  const std::vector<double> a = b.jacobian(500000);
  const std::set<int> enth_zero = {cs::kSolidPres, cs::kCatDens, cs::kCokeDens, cs::kCokeC,
                                   cs::kCokeH,     cs::kCokeO,   cs::kCokeN,    cs::kCokeS};
  const std::set<int> dens_zero = {cs::kSolidPres, cs::kSolidTemp, cs::kCatCp, cs::kCokeCp, cs::kCokeC,
                                   cs::kCokeH,     cs::kCokeO,     cs::kCokeN, cs::kCokeS};
  int zeros = 0;
  for (std::size_t p = 0; p < a.size(); ++p) {
    const long row = b.rows[p], col = b.cols[p];
    if (row == 35) {
      EXPECT_EQ(a[p], -1.0);
      continue;
    }
    const eqs_int k = static_cast<eqs_int>((row - 1) / 17 + 1);
    const long field = (row - 1) % 17;
    if (field == cs::kSolidEnth || field == cs::kSolidDens) {
      const int f = static_cast<int>(col - b.l.out(k, 0));
      const bool zero = (field == cs::kSolidEnth ? enth_zero : dens_zero).count(f) > 0;
      if (zero) {
        EXPECT_EQ(a[p], 0.0) << "entry " << p + 1;
        ++zeros;
      } else {
        EXPECT_NE(a[p], 0.0) << "entry " << p + 1;
      }
    } else {
      EXPECT_EQ(a[p], 1.0) << "entry " << p + 1;
    }
  }
  EXPECT_EQ(zeros, 2 * (8 + 9));
  const fcctest::FdReport rep = b.check(a);
  EXPECT_TRUE(rep.ok) << rep.message;
}

TEST_F(RrcsEquationsTest, EveryPassSplitGivesTheSameValues) {
  Block b(3);
  const std::vector<double> one = b.jacobian(500000);
  const eqs_int per_direction = b.nvar + b.neqn + 10;
  struct Case {
    eqs_int limit, lwork;
  } cases[] = {{1, 500000}, {5, 500000}, {100, per_direction * 3}, {100, per_direction}};
  for (const Case& c : cases) {
    eqhost::set_int("MAXGROUP", c.limit);
    const std::vector<double> a = b.jacobian(c.lwork);
    for (std::size_t p = 0; p < a.size(); ++p) EXPECT_EQ(a[p], one[p]) << "limit " << c.limit << " LWORK " << c.lwork;
  }
}

TEST_F(RrcsEquationsTest, TooSmallAWorkSpaceIsReported) {
  Block b(2);
  eqs_int nerr = 0;
  const std::vector<double> a = b.jacobian(97, &nerr);
  EXPECT_EQ(nerr, 1);
  for (double v : a) EXPECT_EQ(v, -1.0);
  const std::vector<std::string> l = lines(eqhost::kUnitStd);
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[2], "      Error in model \"CATSPL-A\".");
  EXPECT_EQ(l[6], "                 Minimum:         98");
  EXPECT_EQ(out_text(), std_text());
}

TEST_F(RrcsEquationsTest, DerivativeRoutinesStopBeyond100Directions) {
  static Block b(2);
  static std::vector<double> g(101 * 53, 0.0), gf(101 * 35), gp(101 * 10), gi(101 * 17), f(35);
  static const eqs_int n = 101, ld = 101, o2 = 18, o3 = 35;
  static eqs_int nerr = 0;
  fcctest::expect_stops_with_message(
      [] {
        G_EQS_RRCSRES(&n, b.name, b.x.data(), g.data(), &ld, f.data(), gf.data(), &ld, b.conv, b.units, b.prop,
                      gp.data(), &ld, &b.famw, b.instw, &b.n, b.gopt, &b.luerr, &b.lulog, &nerr, 32);
      },
      "G_EQS_RRCSRES");
  fcctest::expect_stops_with_message(
      [] {
        G_EQS_RRCSNS(&n, b.name, f.data(), gf.data(), &ld, b.conv, b.units, &b.n, b.x.data(), g.data(), &ld, &o2, &o3,
                     b.x.data(), gi.data(), &ld, b.instw, &b.luerr, &b.lulog, &nerr, 32);
      },
      "G_EQS_RRCSNS");
}

}  // namespace
