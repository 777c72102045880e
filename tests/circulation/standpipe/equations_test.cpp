// The standpipe's counts, residuals, structural twin and Jacobian at a
// realistic point: the closed-form counts against the declared pattern,
// the Jacobian against central differences for the three
// minimum-fluidisation methods (also near the power bands, with the
// velocities through zero and the friction logarithm near its floor), the
// twin's derivative against the declared pattern and the host's own zero
// derivatives, minimum fluidisation worked by hand, the balances at a
// solved point, the pressure rows in gauge units, the failure of the
// vapour properties, the work space and pass splits, and the derivative
// routines' stop beyond 100 directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/frame/stop_check.h"
#include "tests/support/block_test.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrsp_block.h"

namespace {

using fcctest::RrspBlock;
using namespace fcc::rrsp;

const std::string kFlue = "N2, O2, CO, CO2, H2O";

std::string config(const std::string& flue, const std::string& aer, const std::string& method,
                   const std::string& extra = "") {
  return "MODEL TYPE = STANDPIPE\n"
         "TITLE = Regenerated catalyst standpipe\n"
         "VAPOR STREAM COMPONENTS = " + flue + "\n" +
         "AERATION STREAM COMPONENTS = " + aer + "\n" +
         "MINIMUM FLUIDIZATION METHOD = " + method + "\n" +
         "MASS FLOW UNITS = KG/H\n" + extra;
}

class Equations : public fcctest::BlockTest<RrspBlock> {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("SP1");
  }
  RrspBlock block(const std::string& flue = kFlue, const std::string& aer = "H2O", const std::string& method = "KUNI",
                  bool off = true) {
    RrspBlock b(model_dir(), "SP1", config(flue, aer, method), fcctest::RrspStreams(), off);
    EXPECT_TRUE(b.ok()) << std_text();
    return b;
  }
};

// Rows by number (1-based), as the layout names them.
struct Rows {
  long nv;
  long balance(long j) const { return 10 + j; }  // j 1-based
  long r(long k) const { return nv + k; }        // row NV + k
};

TEST_F(Equations, CountsAgreeWithTheDeclaredPattern) {
  struct Case {
    std::string flue, aer, method;
    eqs_int nvar, neqn, nnz;
  };
  const Case cases[] = {
      {"H2O", "H2O", "KUNI", 110, 66, 247},
      {kFlue, "H2O, N2", "KUNI", 119, 70, 286},
      {kFlue, "H2O, N2", "ERGUN", 119, 70, 290},
      {kFlue, "N2, H2O", "GELDARDT", 119, 70, 289},
      {kFlue, "H2O", "KUNI", 118, 70, 283},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flue + " / " + c.aer + " / " + c.method);
    RrspBlock b = block(c.flue, c.aer, c.method);
    EXPECT_EQ(b.nvar, c.nvar);
    EXPECT_EQ(b.neqn, c.neqn);
    EXPECT_EQ(b.nnz, c.nnz);
    EXPECT_EQ(static_cast<eqs_int>(b.rows.size()), c.nnz);
    EXPECT_EQ(b.rows.back(), c.neqn);
    EXPECT_EQ(b.o.at(kTotEnth), c.nvar);
    // A balance row has 4 entries, 6 for an aerated component.
    const Rows r{b.nv};
    for (long j = 1; j <= b.nv; ++j) {
      const long n = std::count(b.rows.begin(), b.rows.end(), r.balance(j));
      const bool aerated = fcc::rrsp::aerated(j - 1, b.vnums, b.na, b.anums) >= 0;
      EXPECT_EQ(n, aerated ? 6 : 4) << "component " << j;
    }
    // Every column lies in the block, none twice in a row.
    std::set<std::pair<long, long>> seen;
    for (std::size_t p = 0; p < b.rows.size(); ++p) {
      EXPECT_GE(b.cols[p], 1);
      EXPECT_LE(b.cols[p], b.nvar);
      EXPECT_TRUE(seen.insert({b.rows[p], b.cols[p]}).second) << b.rows[p] << " " << b.cols[p];
    }
  }
}

TEST_F(Equations, PositionsMoveWithBothLists) {
  // One flue-gas component more moves everything after the inlet
  // fractions by one and the outlet vapour block by one more at its end.
  RrspBlock a = block("N2, H2O", "H2O"), b = block("N2, O2, H2O", "H2O"), c = block("N2, O2, H2O", "H2O, N2");
  EXPECT_EQ(b.o.at(kInMass) - a.o.at(kInMass), 1);
  EXPECT_EQ(b.o.at(kAerMole) - a.o.at(kAerMole), 1);
  EXPECT_EQ(b.o.at(kOutMole) - a.o.at(kOutMole), 1);
  EXPECT_EQ(b.o.at(kOutMass) - a.o.at(kOutMass), 2);
  EXPECT_EQ(c.o.at(kAerMole), b.o.at(kAerMole));
  EXPECT_EQ(c.o.at(kAerMass) - b.o.at(kAerMass), 1);
  EXPECT_EQ(c.o.at(kTotEnth) - b.o.at(kTotEnth), 1);
  EXPECT_EQ(a.o.at(kInNiEq), a.nv + 24);
  EXPECT_EQ(a.o.at(kOutCoke), 2 * a.nv + a.na + 56);
  EXPECT_EQ(a.o.at(kOutNiEq), 2 * a.nv + a.na + 62);
}

// The host's own zero derivatives at the point: the outlet vapour's
// properties (ideal gas: enthalpy and viscosity without pressure, and for
// a single component without its fraction, the molar volume without the
// fractions) and the coke thermal properties.
std::set<std::pair<long, long>> host_zeros(RrspBlock& b) {
  std::set<std::pair<long, long>> z;
  const Rows r{b.nv};
  const eqs_int one = 1;
  double rl[20], rv[20], r3[176], r4[176], r5[176], d[3 * (175 + 2)];
  const double* y = &b.at(kOutFrac);
  eqs_int err = 0;
  EQS_THERMODX(b.topt, &one, &b.nv, b.vnums, y, y, &b.at(kOutTemp), &b.at(kOutPres), rl, rv, r3, r4, r5, d, &err);
  EXPECT_EQ(err, 0);
  const long m = b.nv + 2;
  for (long j = 0; j < m; ++j) {
    const long col = j < b.nv ? b.o.at(kOutFrac, j) : b.o.at(j == b.nv ? kOutTemp : kOutPres);
    if (d[j] == 0.0) z.insert({8, col});
    if (d[m + j] == 0.0) z.insert({7, col});
  }
  double props[3], dx[36];
  const char a1 = ' ';
  EQS_COKTHERMDX(&a1, &b.at(kOutCoke), &b.at(kOutSolid, kSolidTemp), &b.at(kOutSolid, kSolidPres),
                 &b.at(kOutSolid, kCatDens), &b.at(kOutSolid, kCokeDens), &b.at(kOutSolid, kCatCp),
                 &b.at(kOutSolid, kCokeCp), props, dx, &err);
  EXPECT_EQ(err, 0);
  const long input_col[12] = {b.o.at(kOutCoke, 0), b.o.at(kOutCoke, 1), b.o.at(kOutCoke, 2), b.o.at(kOutCoke, 3),
                              b.o.at(kOutCoke, 4), b.o.at(kOutCoke, 5), b.o.at(kOutSolid, kSolidTemp),
                              b.o.at(kOutSolid, kSolidPres), b.o.at(kOutSolid, kCatDens), b.o.at(kOutSolid, kCokeDens),
                              b.o.at(kOutSolid, kCatCp), b.o.at(kOutSolid, kCokeCp)};
  for (int k = 0; k < 12; ++k) {
    if (dx[k] == 0.0) z.insert({r.r(16), input_col[k]});
    if (dx[12 + k] == 0.0) z.insert({r.r(17), input_col[k]});
  }
  return z;
}

TEST_F(Equations, TwinDerivativeIsNonZeroExactlyWhereTheRowsDepend) {
  struct Case {
    std::string flue, aer, method;
  };
  for (const Case& c : {Case{kFlue, "H2O", "KUNI"}, Case{kFlue, "H2O, N2", "ERGUN"}, Case{"H2O", "H2O", "GELDARDT"}}) {
    SCOPED_TRACE(c.flue + " / " + c.aer + " / " + c.method);
    RrspBlock b = block(c.flue, c.aer, c.method);
    // A wall roughness that the twin's large difference steps keep positive.
    b.at(kRoughness) = 1e-3;
    const std::set<std::pair<long, long>> zeros = host_zeros(b);
    // The declared zeros that the rows' dependences leave: the vapour
    // enthalpy and viscosity on the pressure, the density row of the coke
    // properties on the temperature, pressure, heat capacities and coke
    // make-up but the coke on catalyst.
    const Rows r{b.nv};
    const long p_out = b.o.at(kOutPres);
    EXPECT_EQ(zeros.count({7, p_out}), 1u);
    EXPECT_EQ(zeros.count({r.r(16), b.o.at(kOutSolid, kSolidPres)}), 1u);
    EXPECT_EQ(zeros.count({r.r(17), b.o.at(kOutSolid, kSolidTemp)}), 1u);
    eqhost::set_int("SPAR", 1);
    const std::vector<double> a = jacobian(b);
    for (std::size_t p = 0; p < a.size(); ++p) {
      std::pair<long, long> e{b.rows[p], b.cols[p]};
      // Row 10 takes the viscosity, which depends as the enthalpy does.
      const bool zero = zeros.count(e) > 0 || (e.first == 10 && zeros.count({7, e.second}) > 0);
      EXPECT_EQ(a[p] != 0.0, !zero) << "row " << e.first << " column " << e.second;
    }
    // No dependence outside the pattern, and the declared values agree.
    const fcctest::FdReport rep = fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { f = residuals(b, xv); }, b.x,
        static_cast<int>(b.neqn), b.rows, b.cols, a, 1e-5, 1e-8, 1e-4, 1e-2);
    EXPECT_TRUE(rep.ok) << rep.message;
    eqhost::set_int("SPAR", 0);
  }
}

TEST_F(Equations, TwinRowsFoldTheirConstants) {
  RrspBlock b = block();
  const Rows r{b.nv};
  eqhost::set_int("SPAR", 1);
  const std::vector<double> f = residuals(b, b.x);
  auto F = [&](long row) { return f[static_cast<std::size_t>(row - 1)]; };
  auto X = [&](int out, long k = 0) { return b.at(out, k); };
  EXPECT_NEAR(F(1), 1 + X(kInSolid, kSolidMass) + X(kInMole) + X(kInSolid, kSolidDens) + X(kInMvol) + 2 * X(kVoidIn),
              1e-6);
  EXPECT_NEAR(F(r.r(39)), X(kSecArea) + 3.39159 + 2 * X(kInnerDiam), 1e-12);
  EXPECT_NEAR(F(r.r(51)), 13.2 + X(kSolidFricFact) + X(kSolidFricParm) + X(kVoidMean) + X(kSolidFricTerm), 1e-12);
  EXPECT_NEAR(F(r.r(55)), 33.7 + std::sqrt(1135.7308 + X(kArchimedes)) + X(kReyMfl), 1e-9);
  EXPECT_NEAR(F(r.r(56)), 15 + 3 * X(kVoidMfl), 1e-12);
  EXPECT_NEAR(F(r.r(65)), 3.14159 + X(kLength) + X(kInnerDiam) + X(kSurArea), 1e-12);
  // The aerated water's balance takes the aeration moles and fraction.
  EXPECT_NEAR(F(r.balance(5)), X(kInMole) + X(kOutMole) + X(kOutFrac, 4) + X(kInFrac, 4) + X(kAerMole) + X(kAerFrac),
              1e-12);
  EXPECT_NEAR(F(r.balance(1)), X(kInMole) + X(kOutMole) + X(kOutFrac, 0) + X(kInFrac, 0), 1e-12);
}

// Central differences of the Jacobian for each method, at the off-solution
// point and at points near the guarded functions' bands.
class Methods : public Equations, public ::testing::WithParamInterface<const char*> {};

TEST_P(Methods, JacobianMatchesCentralDifferences) {
  struct Point {
    const char* what;
    void (*move)(RrspBlock&);
  };
  const Point points[] = {
      {"off the solution", [](RrspBlock&) {}},
      {"Archimedes power near its band",
       [](RrspBlock& b) { b.at(kViscosity) = std::sqrt(4e-7 / b.at(kArchimedes)); }},
      {"gas velocity through zero", [](RrspBlock& b) { b.at(kVapSpfVel) = -1e-3; }},
      {"solids velocity negative", [](RrspBlock& b) { b.at(kSolidVel) = -0.2; }},
      {"friction logarithm near its floor", [](RrspBlock& b) { b.at(kRoughness) = 0.5 * b.at(kInnerDiam) / 3e-6; }},
      {"gas below minimum fluidisation", [](RrspBlock& b) { b.at(kVelMfl) = 3.0 * b.at(kVapSpfVel); }},
  };
  for (const Point& pt : points) {
    SCOPED_TRACE(pt.what);
    RrspBlock b = block(kFlue, "H2O, N2", GetParam());
    pt.move(b);
    const std::vector<double> a = jacobian(b);
    const fcctest::FdReport rep = fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { f = residuals(b, xv); }, b.x,
        static_cast<int>(b.neqn), b.rows, b.cols, a, 1e-5, 1e-8);
    EXPECT_TRUE(rep.ok) << rep.message;
    // The residual values come with the derivatives.
    std::vector<double> f;
    jacobian(b, 500000, nullptr, &f);
    const std::vector<double> g = residuals(b, b.x);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i], g[i]) << "row " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Standpipe, Methods, ::testing::Values("KUNI", "ERGUN", "GELDARDT"));

// At a base of exactly 0 the guarded power's derivative is 0 (not the
// band's slope): the one derivative that differs from the differences.
TEST_F(Equations, ThePowerAtBaseZeroHasNoDerivative) {
  // Ergun's row leaves the Archimedes number to the one row.
  RrspBlock b = block(kFlue, "H2O", "ERGUN");
  b.at(kArchimedes) = 0.0;
  const std::vector<double> a = jacobian(b);
  const Rows r{b.nv};
  std::vector<fcctest::Allowance> allow = {
      {"the guarded power at base 0 has derivative 0",
       [&](long row, long col) { return row == r.r(52) && (col == b.o.at(kArchimedes) || col == b.o.at(kViscosity)); }}};
  const fcctest::FdReport rep = fcctest::check_jacobian(
      [&](const std::vector<double>& xv, std::vector<double>& f) { f = residuals(b, xv); }, b.x,
      static_cast<int>(b.neqn), b.rows, b.cols, a, allow, 1e-5, 1e-8);
  EXPECT_TRUE(rep.ok) << rep.message;
  EXPECT_GE(allow[0].used, 1);
  for (std::size_t p = 0; p < a.size(); ++p)
    if (b.rows[p] == r.r(52) && b.cols[p] == b.o.at(kArchimedes)) EXPECT_EQ(a[p], 0.0);
}

// Minimum fluidisation worked by hand at d = 70 um, rho_c = 1450, rho_g =
// 0.9 kg/m3, mu = 0.040 cP (metric units): the Archimedes number, the
// Reynolds number and velocity of Wen and Yu, Ergun's viscous limit and
// the velocity of Baeyens and Geldart, 0.0009 (g drho)^0.934 d^1.8 /
// (mu^0.87 rho_g^0.066) in SI units (1.52 mm/s, an FCC catalyst's).
TEST_F(Equations, MinimumFluidisationByHand) {
  const double Ar = 2.7417853250, re_kuni = 1.6596749e-3, u_kuni = 1.0537618e-3, u_ergu = 1.4168156e-3,
               u_geld = 1.5247227323e-3;
  // The cancellation-free Reynolds number of the correlation.
  EXPECT_NEAR(0.0408 * Ar / (std::sqrt(33.7 * 33.7 + 0.0408 * Ar) + 33.7), re_kuni, 1e-9);
  for (const char* method : {"KUNI", "ERGUN", "GELDARDT"}) {
    SCOPED_TRACE(method);
    RrspBlock b = block(kFlue, "H2O", method);
    EXPECT_DOUBLE_EQ(b.conv[22], 100.0);
    EXPECT_DOUBLE_EQ(b.conv[23], 1000.0);
    b.at(kInSolid, kCatDiam) = 7e-5;
    b.at(kInSolid, kCatDens) = 1450.0;
    b.at(kMeanDens) = 0.9;
    b.at(kViscosity) = 0.040;
    b.at(kArchimedes) = Ar;
    b.at(kReyMfl) = re_kuni;
    b.at(kVoidMfl) = 0.41491326668312173;
    const bool kuni = std::string(method) == "KUNI", geld = std::string(method) == "GELDARDT";
    b.at(kVelMfl) = kuni ? u_kuni : (geld ? u_geld : u_ergu);
    const std::vector<double> f = residuals(b, b.x);
    const Rows r{b.nv};
    auto F = [&](long row) { return f[static_cast<std::size_t>(row - 1)]; };
    // Each row to rounding of its terms.
    EXPECT_NEAR(F(r.r(52)), 0.0, 1e-8 * std::cbrt(Ar * 0.04 * 0.04));
    if (kuni) {
      EXPECT_NEAR(F(r.r(55)), 0.0, 1e-12 * 33.7);
      EXPECT_NEAR(F(r.r(57)), 0.0, 1e-6 * 0.04 * re_kuni);
    } else if (geld) {
      // The viscous side mu^0.87 rho_g^0.066 u_mf in Pa s, kg/m3 and m/s.
      const double side = std::pow(0.04e-3, 0.87) * std::pow(0.9, 0.066);
      EXPECT_NEAR(F(r.r(55)), 0.0, 1e-9 * side * u_geld);
      // Away from the root the row is that side times the excess velocity.
      b.at(kVelMfl) = 2.0 * u_geld;
      const std::vector<double> f2 = residuals(b, b.x);
      EXPECT_NEAR(f2[static_cast<std::size_t>(r.r(55) - 1)], side * u_geld, 1e-9 * side * u_geld);
    } else {
      EXPECT_NEAR(F(r.r(55)), 0.0, 1e-7 * 0.15 * 0.04 * u_ergu);
    }
    EXPECT_NEAR(F(r.r(56)), 0.0, 1e-15);
  }
}

TEST_F(Equations, StartValuesByHand) {
  RrspBlock b = block(kFlue, "H2O", "KUNI", false);
  auto X = [&](int out, long k = 0) { return b.start_values[static_cast<std::size_t>(b.o.at(out, k) - 1)]; };
  EXPECT_EQ(X(kInnerDiam), 0.7534000000000001);
  const double A = 0.44580070019510004, V = 2.064057241903313;
  EXPECT_LE(std::fabs(X(kSecArea) - A), 2 * (std::nextafter(A, 1.0) - A));
  EXPECT_LE(std::fabs(X(kVolume) - V), 2 * (std::nextafter(V, 3.0) - V));
  EXPECT_DOUBLE_EQ(X(kSurArea), 10.95862618478);
  EXPECT_DOUBLE_EQ(X(kVapFricTerm), 25.99808518693681);
  EXPECT_DOUBLE_EQ(X(kVapFricFact), 0.0014795078544166287);
  EXPECT_EQ(X(kLength), 4.63);
  EXPECT_EQ(X(kRoughness), 1e-06);
  // The pressure change: a quarter of the inlet solids' head, in kPa.
  const double head = 0.009806599617004395 * X(kInSolid, kSolidDens) * 4.63;
  EXPECT_NEAR(X(kDeltaP), 0.25 * head, 1e-12 * head);
  EXPECT_NEAR(X(kOutPres), X(kInPres) + 0.25 * head, 1e-9);
  EXPECT_EQ(X(kVapHeadDp), 0.0);
  // KUNI whatever the method; the void fraction at minimum fluidisation the root.
  EXPECT_EQ(X(kVoidMfl), 0.41491326668312173);
  EXPECT_NEAR(X(kReyMfl), std::sqrt(0.0408 * X(kArchimedes) + 1135.69) - 33.7, 1e-12);
  // The start values satisfy most rows; the heads were taken before the
  // void fraction and the gas density were known, and the solids keep
  // their own inlet pressure.
  const std::vector<double> f = residuals(b, b.start_values);
  const Rows r{b.nv};
  for (long row : {1L, 2L, 3L, 5L, 6L, 7L, 8L, 9L, 10L, r.r(11), r.r(12), r.r(13), r.r(14), r.r(16), r.r(17),
                   r.r(30), r.r(31), r.r(33), r.r(34), r.r(35), r.r(36), r.r(37), r.r(38), r.r(39), r.r(40), r.r(41),
                   r.r(42), r.r(43), r.r(48), r.r(49), r.r(50), r.r(51), r.r(52), r.r(53), r.r(54),
                   r.r(55), r.r(56), r.r(57), r.r(58), r.r(59), r.r(61), r.r(62), r.r(63), r.r(64), r.r(65)})
    EXPECT_NEAR(f[static_cast<std::size_t>(row - 1)], 0.0, 1e-6 * (1 + std::fabs(b.start_values[0]))) << "row " << row;
}

// Divisions of the start values with a zero divisor give 0, never a
// non-finite value.
TEST_F(Equations, StartValuesWithZeroDivisorsStayFinite) {
  fcctest::RrspStreams s;
  s.vap_moles = 0.0;
  s.aer_moles = 0.0;
  s.cat_diam = 0.0;
  RrspBlock b(model_dir(), "SP1", config(kFlue, "H2O", "KUNI"), s, false);
  ASSERT_TRUE(b.ok()) << std_text();
  for (std::size_t j = 0; j < b.start_values.size(); ++j)
    EXPECT_TRUE(std::isfinite(b.start_values[j])) << "variable " << j + 1;
  EXPECT_EQ(b.start_values[static_cast<std::size_t>(b.o.at(kVelMfl) - 1)], 0.0);
}

// Pressure differences convert with the unit factor alone: the start
// values satisfy the pressure rows in gauge units too. (The equations'
// units are looked up once per process: one unit a test.)
class PressureUnits : public Equations, public ::testing::WithParamInterface<const char*> {};

TEST_P(PressureUnits, StartValuesSatisfyThePressureRows) {
  ASSERT_TRUE(eqhost::units::set_current(GetParam()));
  RrspBlock b = block(kFlue, "H2O", "KUNI", false);
  const std::vector<double> f = residuals(b, b.start_values);
  const Rows r{b.nv};
  for (long row : {5L, 6L, r.r(41), r.r(42), r.r(43)})
    EXPECT_NEAR(f[static_cast<std::size_t>(row - 1)], 0.0, 1e-9) << "row " << row;
  auto X = [&](int out, long k = 0) { return b.start_values[static_cast<std::size_t>(b.o.at(out, k) - 1)]; };
  EXPECT_EQ(X(kVapHeadDp), 0.0);
  EXPECT_NEAR(X(kDeltaP) + X(kVapDp) + X(kSolidDp), 0.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Standpipe, PressureUnits, ::testing::Values("KPA", "PSIA", "PSIG", "BARG"));

TEST_F(Equations, FailedVapourPropertiesEndTheRows) {
  for (int spar : {0, 1}) {
    SCOPED_TRACE(spar ? "twin" : "residuals");
    eqhost::set_int("SPAR", spar);
    RrspBlock b = block();
    b.at(kOutTemp) = -300.0;  // below 0 K: the host refuses
    clear_units();
    std::vector<double> f(static_cast<std::size_t>(b.neqn), -7.0);
    EXPECT_GE(b.residuals(b.x.data(), f.data()), 1);
    for (long i = 1; i <= 6; ++i) EXPECT_NE(f[static_cast<std::size_t>(i - 1)], -7.0) << "row " << i;
    for (long i = 7; i <= b.neqn; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i - 1)], -7.0) << "row " << i;
    const std::vector<std::string> want = {" ===== Error in Stand Pipe Routine =====     ",
                                           "    Error Returned from EQS_THERMO Routine ",
                                           "    From Call for Vapor Properties        "};
    EXPECT_EQ(lines(eqhost::kUnitStd), want);
    EXPECT_EQ(lines(eqhost::kUnitOut), want);
    // The Jacobian stops after the failed pass and writes nothing.
    clear_units();
    eqs_int err = 0;
    const std::vector<double> a = jacobian(b, 500000, &err);
    EXPECT_GE(err, 1);
    for (double v : a) EXPECT_EQ(v, -1.0);
    // A later successful call rewrites every row.
    b.at(kOutTemp) = 700.0;
    std::fill(f.begin(), f.end(), -7.0);
    EXPECT_EQ(b.residuals(b.x.data(), f.data()), 0);
    for (long i = 1; i <= b.neqn; ++i) EXPECT_NE(f[static_cast<std::size_t>(i - 1)], -7.0) << "row " << i;
  }
}

TEST_F(Equations, EveryPassSplitGivesTheSameValues) {
  RrspBlock b = block(kFlue, "H2O, N2", "ERGUN");
  ASSERT_GE(b.ndir, 13);  // the outlet solid's enthalpy row has 13 entries
  const std::vector<double> one = jacobian(b);
  const eqs_int per_direction = b.nvar + b.neqn + 10 + 2 * 20 + 3 * b.nv;
  struct Case {
    eqs_int limit, lwork;
  } cases[] = {{1, 500000}, {4, 500000}, {100, per_direction * 3}, {100, per_direction}, {5, per_direction * 2}};
  for (const Case& c : cases) {
    eqhost::set_int("MAXGROUP", c.limit);
    const std::vector<double> a = jacobian(b, c.lwork);
    for (std::size_t p = 0; p < a.size(); ++p) EXPECT_EQ(a[p], one[p]) << "limit " << c.limit << " LWORK " << c.lwork;
  }
}

TEST_F(Equations, TooSmallAWorkSpaceAndNoDirections) {
  RrspBlock b = block();
  expect_workspace_refusal_and_no_directions(b, b.nvar + b.neqn + 10 + 2 * 20 + 3 * b.nv, "SP1");
}

TEST_F(Equations, JacobianRefusesABlockOfOtherCounts) {
  RrspBlock b = block();
  b.nvar -= 1;
  eqs_int err = 0;
  const std::vector<double> a = jacobian(b, 500000, &err);
  EXPECT_EQ(err, 1);
  for (double v : a) EXPECT_EQ(v, -1.0);
}

TEST_F(Equations, DerivativeRoutinesStopBeyond100Directions) {
  static RrspBlock blk = block();
  static RrspBlock* b = &blk;
  static std::vector<double> gx, gf, gck, grl, grv, g3, g4, g5, f;
  const eqs_int n = 101, ld = 101;
  gx.assign(static_cast<std::size_t>(ld * b->nvar), 0.0);
  gf.assign(static_cast<std::size_t>(ld * b->neqn), 0.0);
  gck.assign(ld * 10, 0.0);
  grl.assign(ld * 20, 0.0);
  grv.assign(ld * 20, 0.0);
  g3.assign(ld * 176, 0.0);
  g4 = g5 = g3;
  f.assign(static_cast<std::size_t>(b->neqn), 0.0);
  fcctest::expect_stops_with_message(
      [&] {
        eqs_int err = 0;
        G_EQS_RRSPRES(&n, b->name, b->x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, b->iopt, b->conv, b->units,
                      &b->nv, &b->ncoke, &b->na, b->vnums, b->anums, b->ck, gck.data(), &ld, &b->famw, b->res10,
                      b->topt, b->gopt, b->rl, grl.data(), &ld, b->rv, grv.data(), &ld, b->r3, g3.data(), &ld, b->r4,
                      g4.data(), &ld, b->r5, g5.data(), &ld, b->r6, &b->lu1, &b->lu3, &err, 32);
      },
      "G_EQS_RRSPRES");
  fcctest::expect_stops_with_message(
      [&] {
        eqs_int err = 0;
        G_EQS_RRSPNS(&n, b->name, b->x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, b->iopt, &b->nv, &b->ncoke,
                     &b->na, b->vnums, b->anums, b->ck, gck.data(), &ld, &b->famw, b->res10, b->topt, b->gopt, b->rl,
                     grl.data(), &ld, b->rv, grv.data(), &ld, b->r3, g3.data(), &ld, b->r4, g4.data(), &ld, b->r5,
                     g5.data(), &ld, b->r6, &b->lu1, &b->lu3, &err, 32);
      },
      "G_EQS_RRSPNS");
}

}  // namespace
