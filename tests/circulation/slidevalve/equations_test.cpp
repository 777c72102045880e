// The slide valve's residuals, start values and Jacobian: the start values
// of a half-open valve worked by hand, the rows at their own start point,
// the Jacobian against central differences at a realistic point, near a
// vanishing pressure drop and with the diameters through zero, no twin
// behind "SPAR", the failure of the vapour properties, and the pass limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "host/settings/hoststate.h"
#include "tests/frame/stop_check.h"
#include "tests/support/block_test.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrsv_block.h"

namespace {

using fcctest::RrsvBlock;
using namespace fcc::rrsv;

const char* const kConfig =
    "MODEL TYPE = SLIDE VALVE\n"
    "TITLE = Regenerated catalyst slide valve\n"
    "VAPOR STREAM COMPONENTS = N2, O2, CO, CO2, H2O\n"
    "MASS FLOW UNITS = KG/H\n"
    "THERMO ENTHALPY METHOD = FORMATION\n";

class Equations : public fcctest::BlockTest<RrsvBlock> {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("SV1");
  }
  RrsvBlock block(const fcctest::RrsvStreams& s = {}, bool off = true) {
    RrsvBlock b(model_dir(), "SV1", kConfig, s, off);
    EXPECT_TRUE(b.ok()) << std_text();
    return b;
  }
  // Mode 7 against central differences (steps of 1e-6 relative, OFFSET
  // absolute), failing entries excused by ALLOW.
  static fcctest::FdReport check(RrsvBlock& b, std::vector<fcctest::Allowance>& allow, double offset = 1e-3) {
    const std::vector<double> a = jacobian(b);
    auto fn = [&](const std::vector<double>& x, std::vector<double>& f) { b.residuals(x.data(), f.data()); };
    return fcctest::check_jacobian(fn, b.x, static_cast<int>(b.neqn), b.rows, b.cols, a, allow, 1e-5, 1e-7, 1e-6,
                                   offset);
  }
  // The pressure-drop row's entry of the drop when the drop is near 0: a
  // step there falls below the rounding of the pressures beside it.
  static fcctest::Allowance rounding(const RrsvBlock& b) {
    const long row = static_cast<long>(b.nc) + 27, col = static_cast<long>(b.o.at(kValve, kDeltaP));
    return {"a linear row differenced with a step below its pressures' rounding",
            [row, col](long r, long c) { return r == row && c == col; }};
  }
};

// 50 % of 0.2 m2, a 70 micron catalyst of 1450 kg/m3 at 1.0e6 kg/h.
TEST_F(Equations, StartValuesOfAHalfOpenValve) {
  fcctest::RrsvStreams s;
  s.solid_mass = 1.0e6;
  RrsvBlock b = block(s, false);
  b.buffer[static_cast<std::size_t>(b.nc) + 5 + kSolidDens] = 1450.0;
  ASSERT_EQ(b.ini(b.x.data()), 0);
  EXPECT_DOUBLE_EQ(b.at(kValve, kVoid), 0.5);
  EXPECT_DOUBLE_EQ(b.at(kValve, kMaxArea), 0.2);
  EXPECT_DOUBLE_EQ(b.at(kValve, kPctOpen), 50.0);
  EXPECT_DOUBLE_EQ(b.at(kValve, kCvParam), 1.5);
  EXPECT_DOUBLE_EQ(b.at(kValve, kCv), 1.5);
  EXPECT_DOUBLE_EQ(b.at(kValve, kOpenArea), 0.1);
  EXPECT_DOUBLE_EQ(b.at(kValve, kEffDiam), 0.3568249739291669);
  EXPECT_DOUBLE_EQ(b.at(kValve, kEffDiam) - 1.5 * b.at(kInSolid, kCatDiam), 0.3567199739291669);
  EXPECT_DOUBLE_EQ(b.at(kValve, kEffArea), 0.09994115627609051);
  EXPECT_DOUBLE_EQ(b.at(kValve, kBulk), 725.0);
  EXPECT_DOUBLE_EQ(b.at(kValve, kFlux) / 3600.0, 2779.413288059307);
  EXPECT_NEAR(b.at(kValve, kDeltaP), 2.3571319433712694, 1e-14);
  EXPECT_DOUBLE_EQ(b.at(kOutVap, kPres), b.at(kInVap, kPres) - b.at(kValve, kDeltaP));
  EXPECT_EQ(b.at(kInDp), 0.0);
  EXPECT_EQ(b.at(kValve, kHeatLoss), 0.0);
  // The vapour's own volume per vapour mass, not row 1's value.
  EXPECT_DOUBLE_EQ(b.at(kVolPerMass), b.at(kOutVap, kMvol) * b.at(kOutVap, kMoles) / b.at(kOutMass));

  const std::vector<double> f = residuals(b, b.x);
  const i64 nc = b.nc;
  EXPECT_LT(std::fabs(f[4]), 1e-11);  // the flux equation
  // Pass-through, energy, bulk density, flux, pressure drop and area rows.
  for (i64 r : {2, 3, 4, 5}) EXPECT_NEAR(f[static_cast<std::size_t>(r - 1)], 0.0, 1e-9) << r;
  for (i64 r = nc + 8; r <= nc + 31; ++r) {
    if (r >= nc + 9 && r <= nc + 12) continue;  // outlet solid temperature, pressure and properties
    EXPECT_NEAR(f[static_cast<std::size_t>(r - 1)], 0.0, 1e-9) << r;
  }
}

TEST_F(Equations, StartValuesLeaveXWhenTheVapourFlowIsNotPositive) {
  RrsvBlock b = block();
  b.buffer[0] = 0.0;
  std::vector<double> x(static_cast<std::size_t>(b.nvar), 3.25);
  EXPECT_EQ(b.ini(x.data()), 0);
  for (double v : x) EXPECT_EQ(v, 3.25);
}

TEST_F(Equations, StartValuesGuardTheirDivisions) {
  // A particle wider than the open area's circle: effective area 0 when E
  // is 0; Cv 0 is not reached through the start values, a zero density is.
  fcctest::RrsvStreams s;
  RrsvBlock b = block(s, false);
  b.buffer[static_cast<std::size_t>(b.nc) + 5 + kSolidDens] = 0.0;
  ASSERT_EQ(b.ini(b.x.data()), 0);
  EXPECT_EQ(b.at(kValve, kBulk), 0.0);
  EXPECT_EQ(b.at(kValve, kDeltaP), 0.0);
  b.buffer[static_cast<std::size_t>(b.nc) + 5 + kSolidDens] = 1450.0;
  b.buffer[static_cast<std::size_t>(b.nc) + 5 + kCatDiam] = 0.3568249739291669 / 1.5;
  ASSERT_EQ(b.ini(b.x.data()), 0);
  EXPECT_EQ(b.at(kValve, kEffArea), 0.0);
  EXPECT_EQ(b.at(kValve, kFlux), 0.0);
  for (double v : b.x) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(Equations, HandWorkedRows) {
  RrsvBlock b = block();
  const std::vector<double> f = residuals(b, b.x);
  const i64 nc = b.nc;
  const double flux_kgs = b.at(kValve, kFlux) / 3600.0;
  const double q = b.at(kValve, kDeltaP) * b.at(kValve, kBulk);
  EXPECT_NEAR(f[4], flux_kgs - 44.823 * std::sqrt(q) * b.at(kValve, kCv), 1e-9);
  EXPECT_NEAR(f[static_cast<std::size_t>(nc + 26)],
              b.at(kValve, kDeltaP) - b.at(kInVap, kPres) + b.at(kInDp) + b.at(kOutVap, kPres), 1e-12);
  const double d = b.at(kValve, kEffDiam);
  EXPECT_NEAR(f[static_cast<std::size_t>(nc + 28)], 4.0 * b.at(kValve, kOpenArea) - 3.14159 * d * d, 1e-12);
  EXPECT_NEAR(f[0], b.at(kVolPerMass) - b.at(kInVap, kMoles) * b.at(kInVap, kMvol) / b.at(kInSolid, kSolidMass),
              1e-15);
  // The heat loss, in MM kcal/h.
  const double solid = b.at(kInSolid, kSolidMass) * b.at(kInSolid, kSolidEnth) -
                       b.at(kOutSolid, kSolidMass) * b.at(kOutSolid, kSolidEnth);
  const double vap = b.at(kOutVap, kEnth) * b.at(kOutVap, kMoles) - b.at(kInVap, kEnth) * b.at(kInVap, kMoles);
  EXPECT_NEAR(f[3], b.at(kValve, kHeatLoss) - solid * 1e-6 + vap * 1e-6, 1e-12);

  // A negative diameter gives a negative area term (the signed square).
  std::vector<double> x = b.x;
  x[static_cast<std::size_t>(b.o.at(kValve, kEffDiam) - 1)] = -0.3;
  const std::vector<double> g = residuals(b, x);
  EXPECT_NEAR(g[static_cast<std::size_t>(nc + 28)], 4.0 * b.at(kValve, kOpenArea) + 3.14159 * 0.09, 1e-12);
  const double e = -0.3 - 1.5 * b.at(kInSolid, kCatDiam);
  EXPECT_NEAR(g[static_cast<std::size_t>(nc + 29)], 4.0 * b.at(kValve, kEffArea) + 3.14159 * e * e, 1e-12);
}

TEST_F(Equations, JacobianAgreesWithCentralDifferences) {
  struct Case {
    const char* what;
    double delta_p, eff_diam;
  };
  // A realistic point, a drop inside the power's bridge (|q| below 1e-6,
  // with steps that stay on one side of 0), and both diameters through zero
  // (E just above, D just below).
  for (const Case& c : {Case{"realistic", -1.0, -1.0}, Case{"q inside the bridge", 8e-10, -1.0},
                        Case{"q just negative", -6e-10, -1.0}, Case{"D and E near zero", -1.0, 1.2e-4},
                        Case{"D negative", -1.0, -0.05}}) {
    SCOPED_TRACE(c.what);
    RrsvBlock b = block();
    const bool small = c.delta_p != -1.0;
    if (small) b.at(kValve, kDeltaP) = c.delta_p;
    if (c.eff_diam != -1.0) b.at(kValve, kEffDiam) = c.eff_diam;
    std::vector<fcctest::Allowance> allow = {rounding(b)};
    const fcctest::FdReport r = check(b, allow, small ? 1e-4 : 1e-3);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.outside, 0.0) << r.outside_row << " " << r.outside_col;
  }
}

TEST_F(Equations, AtAZeroDropThePowerHasNoSlope) {
  RrsvBlock b = block();
  b.at(kValve, kDeltaP) = 0.0;
  const long dp = static_cast<long>(b.o.at(kValve, kDeltaP)), bulk = static_cast<long>(b.o.at(kValve, kBulk));
  std::vector<fcctest::Allowance> allow = {
      {"the guarded power prescribes a zero derivative at q exactly 0",
       [&](long row, long col) { return row == 5 && (col == dp || col == bulk); }},
      rounding(b)};
  const fcctest::FdReport r = check(b, allow);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(allow[0].used, 1);  // the drop's column; the density's is 0 both ways
  const std::vector<double> a = jacobian(b);
  for (std::size_t k = 0; k < a.size(); ++k)
    if (b.rows[k] == 5 && (b.cols[k] == dp || b.cols[k] == bulk)) EXPECT_EQ(a[k], 0.0);
}

TEST_F(Equations, SparFlagChangesNothing) {
  RrsvBlock b = block();
  const std::vector<double> f0 = residuals(b, b.x), a0 = jacobian(b);
  eqhost::set_int("SPAR", 1);
  EXPECT_EQ(residuals(b, b.x), f0);
  EXPECT_EQ(jacobian(b), a0);
}

TEST_F(Equations, EveryPassSplitGivesTheSameValues) {
  RrsvBlock b = block();
  const std::vector<double> a0 = jacobian(b);
  for (int g : {1, 3, 7}) {
    eqhost::set_int("MAXGROUP", g);
    EXPECT_EQ(jacobian(b), a0) << g;
  }
  // The need of a pass: M (NVAR + NEQN + 10 + 40 + 3 NC) = 170 M words.
  eqhost::set_int("MAXGROUP", 100);
  std::vector<double> a(b.cols.size()), f(static_cast<std::size_t>(b.neqn)),
      work(static_cast<std::size_t>(170 * b.ndir));
  EXPECT_EQ(b.jacobian(a.data(), f.data(), work.data(), static_cast<eqs_int>(work.size())), 0);
  EXPECT_EQ(a, a0);
  EXPECT_EQ(std_text().find("INFORMATION"), std::string::npos);
  EXPECT_EQ(b.jacobian(a.data(), f.data(), work.data(), 169), 1);
  EXPECT_NE(std_text().find("The analytical derivative workspace is too small."), std::string::npos) << std_text();
  // No direction: a success with nothing written.
  std::fill(a.begin(), a.end(), -3.0);
  b.ndir = 0;
  EXPECT_EQ(b.jacobian(a.data(), f.data(), work.data(), 0), 0);
  for (double v : a) EXPECT_EQ(v, -3.0);
}

TEST_F(Equations, FailedVapourPropertiesEndTheRows) {
  RrsvBlock b = block();
  std::vector<double> x = b.x, f(static_cast<std::size_t>(b.neqn), 7.5);
  x[static_cast<std::size_t>(b.o.at(kOutVap, kTemp) - 1)] = -400.0;  // below absolute zero
  clear_units();
  EXPECT_NE(b.residuals(x.data(), f.data()), 0);
  for (std::size_t i = 5; i < f.size(); ++i) EXPECT_EQ(f[i], 7.5) << i;
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(f[i], 7.5) << i;
  const std::string lines = " ===== Error in SLIDE VALVE Routine =====     \n"
                            "    Error Returned from EQS_THERMO Routine \n"
                            "    From Call for Outlet Vapor Properties        \n";
  EXPECT_NE(std_text().find(lines), std::string::npos) << std_text();
  EXPECT_NE(out_text().find(lines), std::string::npos) << out_text();
}

TEST_F(Equations, DerivativeRoutineStopsBeyond100Directions) {
  RrsvBlock b = block();
  fcctest::expect_stops_with_message([&] {
    const eqs_int gp = 101, ld = 101;
    std::vector<double> g(static_cast<std::size_t>(ld * (b.nvar + b.neqn + 200)));
    std::vector<double> f(static_cast<std::size_t>(b.neqn));
    G_EQS_RRSVRES(&gp, b.name, b.x.data(), g.data(), &ld, f.data(), g.data(), &ld, &b.nc, b.nums, &b.m, b.conv, b.units,
                  b.ck, g.data(), &ld, &b.famw, b.res10, b.topt, b.gopt, b.rl, g.data(), &ld, b.rv, g.data(), &ld,
                  b.r3, g.data(), &ld, b.r4, g.data(), &ld, b.r5, g.data(), &ld, b.r6, &b.lu1, &b.lu2, &b.nerr, 32);
  }, "rrsv");
}

}  // namespace
