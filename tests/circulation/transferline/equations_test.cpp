// The transfer line's residuals, structural twin and Jacobian at a realistic
// point: hand-worked rows in both orientations, the particle relations at a
// terminal velocity worked by hand, the Jacobian against central
// differences (vertical and sloped, angle on and off, water first and last,
// a particle Reynolds number near 0, velocities through 0, the logarithm's
// argument near its floor), the twin's sums and its derivative against the
// declared pattern and the host's own zero derivatives, the failures of the
// two vapour property calls, the pass splits and work space, the stop
// beyond 100 directions and the host's guarded power against the frame's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "frame/cokeprops.h"
#include "frame/guarded.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/frame/stop_check.h"
#include "tests/support/block_test.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrdp2_block.h"

namespace {

namespace rrdp2 = fcc::rrdp2;
using fcctest::Rrdp2Block;
using namespace fcc::rrdp2;

const std::string kFlue = "N2, O2, CO, CO2, H2O";

// Rows by their number (1-based) in the residual vector.
struct Rows {
  long nv;
  bool vert;
  long at(long k) const { return nv + k; }                // row nv + k
  long t(long k) const { return nv + (vert ? 71 : 67) + k; }  // row nv + t + k
};

class Equations : public fcctest::BlockTest<Rrdp2Block> {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("TL1");
  }
  Rrdp2Block block(const std::string& list, bool vertical, bool angle, const std::string& extra = "") {
    Rrdp2Block b(model_dir(), "TL1", fcctest::rrdp2_config(list, vertical, angle, extra));
    EXPECT_TRUE(b.ok()) << std_text();
    return b;
  }
};

TEST_F(Equations, HandWorkedRowsOfAVerticalLineWithTheAngle) {
  Rrdp2Block b = block("N2, O2, H2O, CO, CO2", true, true);
  ASSERT_EQ(b.w, 3);
  const Rows r{b.nv, true};
  const std::vector<double> f = residuals(b, b.x);
  auto X = [&](int v, long k = 0) { return b.at(v, k); };
  auto F = [&](long row) { return f[static_cast<std::size_t>(row - 1)]; };
  // Metric: the heat factors into MM kcal/h, kPa the pressure unit.
  EXPECT_NEAR(b.conv[10], 1e-6, 1e-18);
  EXPECT_NEAR(b.conv[11], 1e-6, 1e-18);
  const double energy = 1e-6 * (X(INLET_VAP_ENTH) * X(INLET_VAP_MOLE) + X(INLET_STM_MOLE) * X(INLET_STM_ENTH) -
                                X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_ENTH)) +
                        1e-6 * (X(INLET_SOLID_MASS) * X(INLET_SOLID_ENTH) -
                                X(OUTLET_SOLID_MASS) * X(OUTLET_SOLID_ENTH)) - X(HEAT_LOSS);
  EXPECT_NEAR(F(5), energy, 1e-9);
  // Only the water's composition row takes the steam.
  EXPECT_NEAR(F(11 + 2), X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_Y, 1) - X(INLET_VAP_MOLE) * X(INLET_VAP_Y, 1), 1e-9);
  EXPECT_NEAR(F(11 + 3), X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_Y, 2) - X(INLET_STM_MOLE) * X(INLET_STM_H2O) -
                             X(INLET_VAP_MOLE) * X(INLET_VAP_Y, 2), 1e-9);
  // The whole steam flow at the water's molecular weight.
  const eqs_int one = 1;
  double mw_w = 0.0;
  eqs_int err = 0;
  EQS_COMPMW(&one, &b.nums[2], &mw_w, &err);
  EXPECT_NEAR(mw_w, 18.015, 1e-3);
  EXPECT_NEAR(F(r.at(12)), X(OUTLET_VAP_MASS) - X(INLET_VAP_MASS) - mw_w * X(INLET_STM_MOLE), 1e-9);
  // The pressure change and the vapour head with the sine of the angle
  // (degrees, pi as 3.14159).
  EXPECT_NEAR(F(r.at(44)), X(TRLINE_DELTA_P) + X(TRLINE_VAP_DP) + X(TRLINE_BEND_DP) + X(TRLINE_SOLID_DP), 1e-12);
  const double s = std::sin(X(TRLINE_ANGLE_INCL) * 3.14159 / 180.0);
  const double em = X(VOID_FRAC_MEAN), len = X(TRLINE_TOTAL_LENGTH);
  EXPECT_NEAR(F(r.at(48)), X(TRLINE_VAP_HEAD_DP) - 0.009806599617004395 * X(TRLINE_VAP_HEAD_DP_PARM) * s *
                                                       X(VAP_MEAN_DENS) * em * len, 1e-12);
  EXPECT_NEAR(F(r.at(55)), X(TRLINE_SOLID_HEAD_DP) - 0.009806599617004395 * X(TRLINE_SOLID_HEAD_DP_PARM) * s *
                                                         X(INLET_SOLID_DENS) * (1 - em) * len, 1e-10);
  // Wall friction: the vapour's v|v|, the solid's mean velocity to the first power.
  const double v = X(VAP_SPF_VEL_MEAN), di = X(TRLINE_INNER_DIAM);
  EXPECT_NEAR(F(r.at(49)), X(TRLINE_VAP_FRICTION_DP) * di - 0.002 * X(TRLINE_VAP_FRICTION_DP_PARM) *
                                                                X(TRLINE_VAP_FRICTION_FACT) * X(VAP_MEAN_DENS) *
                                                                len * v * std::fabs(v), 1e-12);
  EXPECT_NEAR(F(r.at(50)), X(TRLINE_VAP_FRICTION_TERM) - (1.7632 * std::log(0.5 * di / X(WALL_ROUGHNESS)) + 3.36),
              1e-12);
  EXPECT_NEAR(F(r.at(52)), X(TRLINE_SOLID_FRICTION_DP) * di - 0.002 * X(TRLINE_SOLID_FRICTION_DP_PARM) *
                                                                  X(INLET_SOLID_DENS) * (1 - em) * len *
                                                                  X(TRLINE_SOLID_FRICTION_FACT) * X(SOLID_VEL_MEAN),
              1e-10);
  EXPECT_NEAR(F(r.at(53)), X(TRLINE_SOLID_FRICTION_TERM) - X(SOLID_VEL_MEAN) * em * em * em, 1e-12);
  // Acceleration: outlet less inlet of eps rho v|v|, halved.
  const double vo = X(VAP_VEL_OUT), vi = X(VAP_VEL_IN);
  EXPECT_NEAR(F(r.at(56)), 2 * X(TRLINE_VAP_ACL_DP) - 0.001 * X(TRLINE_VAP_ACL_DP_PARM) *
                                                          (X(OUTLET_VAP_DENSITY) * vo * std::fabs(vo) *
                                                               X(VOID_FRAC_OUT) -
                                                           X(INLET_VAP_DENSITY) * vi * std::fabs(vi) * X(VOID_FRAC_IN)),
              1e-12);
  // The solids move at the gas velocity less the terminal velocity, each
  // end with its own slip factor.
  EXPECT_NEAR(F(r.at(64)), X(SOLID_VEL_IN) - X(VAP_VEL_IN) + X(PAR_TERM_VEL) * X(SLIP_FACT_PARM_IN), 1e-12);
  EXPECT_NEAR(F(r.at(65)), X(SOLID_VEL_OUT) - X(VAP_VEL_OUT) + X(PAR_TERM_VEL) * X(SLIP_FACT_PARM_OUT), 1e-12);
  EXPECT_NEAR(F(r.at(67)), 0.75 * X(PART_DRAG_COEF) * std::pow(X(REY_NO_PART), 2) - X(ARCHEMEDES_NO), 1e-9);
  EXPECT_NEAR(F(r.t(4)), X(REY_NO_PART) * X(VAP_VISCOSITY) - X(INLET_CAT_DIAM) * X(PAR_TERM_VEL) * X(VAP_MEAN_DENS) * 1000,
              1e-9);
  EXPECT_NEAR(F(r.t(5)), X(WALL_AREA) - 3.14159 * len * X(TRLINE_OUTER_DIAM), 1e-12);
  // The Reynolds factor: cP from kg/m3, m and m/s.
  EXPECT_DOUBLE_EQ(b.conv[23], 1000.0);
  // The Archimedes factor's cube root.
  EXPECT_NEAR(b.conv[22], 100.0, 1e-12);
}

TEST_F(Equations, HandWorkedRowsOfASlopedLine) {
  for (bool angle : {false, true}) {
    SCOPED_TRACE(angle ? "angle" : "no angle");
    Rrdp2Block b = block(kFlue, false, angle);
    const Rows r{b.nv, false};
    ASSERT_EQ(r.t(7), b.neqn);
    const std::vector<double> f = residuals(b, b.x);
    auto X = [&](int v, long k = 0) { return b.at(v, k); };
    auto F = [&](long row) { return f[static_cast<std::size_t>(row - 1)]; };
    if (angle) {
      const double s = std::sin(X(TRLINE_ANGLE_INCL) * 3.14159 / 180.0);
      EXPECT_NEAR(F(r.at(48)), X(TRLINE_VAP_HEAD_DP) - 0.009806599617004395 * X(TRLINE_VAP_HEAD_DP_PARM) * s *
                                                           X(VAP_MEAN_DENS) * X(VOID_FRAC_MEAN) *
                                                           X(TRLINE_TOTAL_LENGTH), 1e-12);
    } else {
      // Without the angle a sloped line's head rows hold the bare heads.
      EXPECT_EQ(F(r.at(48)), X(TRLINE_VAP_HEAD_DP));
      EXPECT_EQ(F(r.at(55)), X(TRLINE_SOLID_HEAD_DP));
    }
    EXPECT_NEAR(F(r.at(53)), X(TRLINE_SOLID_FRICTION_TERM) - std::pow(X(MEAN_SLIP_RATIO) - 1, 2), 1e-12);
    EXPECT_NEAR(F(r.at(54)), X(INLET_CAT_DIAM) * X(INLET_SOLID_DENS) * X(TRLINE_SOLID_FRICTION_FACT) -
                                 0.375 * X(TRLINE_SOLID_FRICTION_PARM) * X(VAP_MEAN_DENS) * X(PART_DRAG_COEF) *
                                     X(TRLINE_INNER_DIAM) * X(TRLINE_SOLID_FRICTION_TERM), 1e-10);
    // Both ends' solids factor from the inlet catalyst's size and density.
    const double h = std::pow(X(INLET_CAT_DIAM), 0.3) * std::pow(X(INLET_CAT_DENS), 0.5);
    EXPECT_NEAR(F(r.at(64)), X(SOLID_VEL_IN) * X(SLIP_FACT_PARM_IN) - (1 - 0.0638 * h) * X(VAP_SPF_VEL_IN), 1e-12);
    EXPECT_NEAR(F(r.at(65)), X(SOLID_VEL_OUT) * X(SLIP_FACT_PARM_OUT) - (1 - 0.0638 * h) * X(VAP_SPF_VEL_OUT), 1e-12);
    EXPECT_NEAR(F(r.at(67)), std::pow(X(REY_NO_PART), 0.6) * X(PART_DRAG_COEF) - 18.5, 1e-12);
    EXPECT_NEAR(F(r.t(4)), X(REY_NO_PART) * X(VAP_VISCOSITY) -
                               1000 * X(INLET_CAT_DIAM) * X(VAP_MEAN_DENS) * X(MEAN_SLIP_VEL), 1e-9);
    EXPECT_NEAR(F(r.t(7)), X(TOT_ENTH) - 1e-6 * X(OUTLET_SOLID_MASS) * X(OUTLET_SOLID_ENTH) -
                               1e-6 * X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_ENTH), 1e-12);
  }
}

// The particle relations of a vertical line at a terminal velocity worked
// by hand: u* = d*^2 / (18 + 0.591 d*^1.5), d* = Ar^(1/3).
TEST_F(Equations, TerminalVelocityWorkedByHand) {
  Rrdp2Block b = block(kFlue, true, false);
  const Rows r{b.nv, true};
  std::vector<double>& x = b.x;
  const double d = 70e-6, rho_p = 1450, rho_g = 0.9, mu = 0.040, g = 9.806599617004395;
  b.at(INLET_CAT_DIAM) = d;
  b.at(INLET_CAT_DENS) = rho_p;
  b.at(VAP_MEAN_DENS) = rho_g;
  b.at(VAP_VISCOSITY) = mu;
  const double ar = d * d * d * g * rho_g * (rho_p - rho_g) / (mu * mu * 1e-6);
  EXPECT_NEAR(ar, 2.741785325, 1e-8);
  const double ds = std::cbrt(ar), us = ds * ds / (18 + 0.591 * std::pow(ds, 1.5));
  EXPECT_NEAR(ds, 1.399623253, 1e-9);
  EXPECT_NEAR(us, 0.1032186507, 1e-10);
  const double ut = us / std::cbrt(rho_g * rho_g / (mu * 1e-3 * g * (rho_p - rho_g)));
  EXPECT_NEAR(ut, 0.0917252214, 1e-10);
  EXPECT_NEAR(d * d * g * (rho_p - rho_g) / (18 * mu * 1e-3), 0.0967, 1e-4);  // Stokes
  b.at(ARCHEMEDES_NO) = ar;
  b.at(NDIM_PART_DIAM) = ds;
  b.at(NDIM_TERM_VEL) = us;
  b.at(PAR_TERM_VEL) = ut;
  const std::vector<double> f = residuals(b, x);
  for (long k = 68; k <= 71; ++k) EXPECT_NEAR(f[static_cast<std::size_t>(r.at(k) - 1)], 0.0, 1e-10) << "row nv+" << k;
}

TEST_F(Equations, SineOfTheAngleTakesPiAs3_14159) {
  EXPECT_EQ(rrdp2::sine_of_degrees(90.0), 0.9999999999991198);
  fcc::FwdPass pass(1);
  fcc::Fwd a(30.0);
  a.d[0] = 1.0;
  const fcc::Fwd s = rrdp2::sine_of_degrees(a);
  EXPECT_EQ(s.d[0], std::cos(30.0 * 3.14159 / 180.0) * 0.01745327777777778);
  EXPECT_EQ(0.01745327777777778, std::nextafter(3.14159 / 180.0, 1.0));
}

// The Jacobian against central differences. Excused: the guarded power's
// slope of 0 at a base of exactly 0 (the host's derivative), where the
// differences see the bridge's slope.
TEST_F(Equations, JacobianMatchesCentralDifferences) {
  struct Case {
    std::string what, list;
    bool vertical, angle;
    void (*shift)(Rrdp2Block&);
  };
  const auto none = [](Rrdp2Block&) {};
  const Case cases[] = {
      {"vertical", kFlue, true, false, none},
      {"vertical with the angle", kFlue, true, true, none},
      {"sloped", kFlue, false, false, none},
      {"sloped with the angle", kFlue, false, true, none},
      {"water first", "H2O, N2, O2, CO, CO2", true, true, none},
      {"water last, sloped", "N2, O2, CO2, SO2, H2O", false, true, none},
      {"water alone", "H2O", false, false, none},
      {"particle Reynolds number near 0", kFlue, false, false, [](Rrdp2Block& b) { b.at(REY_NO_PART) = 3e-7; }},
      {"particle Reynolds number of exactly 0", kFlue, false, false, [](Rrdp2Block& b) { b.at(REY_NO_PART) = 0.0; }},
      {"velocities through 0", kFlue, true, true,
       [](Rrdp2Block& b) {
         b.at(VAP_VEL_IN) = -0.4;
         b.at(VAP_VEL_OUT) = 0.0;
         b.at(SOLID_VEL_IN) = -0.2;
         b.at(SOLID_VEL_OUT) = 0.0;
         b.at(VAP_SPF_VEL_MEAN) = -1.5;
         b.at(SOLID_VEL_MEAN) = -0.1;
       }},
      {"logarithm's argument near its floor", kFlue, true, false,
       [](Rrdp2Block& b) { b.at(WALL_ROUGHNESS) = 0.5 * b.at(TRLINE_INNER_DIAM) / 1.2e-6; }},
      {"logarithm's argument below its floor", kFlue, false, false,
       [](Rrdp2Block& b) { b.at(WALL_ROUGHNESS) = 0.5 * b.at(TRLINE_INNER_DIAM) / 4e-7; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rrdp2Block b = block(c.list, c.vertical, c.angle);
    c.shift(b);
    std::vector<double> f_jac;
    const std::vector<double> a = jacobian(b, 500000, nullptr, &f_jac);
    const Rows r{b.nv, b.vertical()};
    const bool zero_re = !b.vertical() && b.at(REY_NO_PART) == 0.0;
    std::vector<fcctest::Allowance> allow = {
        {"the guarded power's slope 0 at a base of exactly 0",
         [&](long row, long col) { return zero_re && row == r.at(67) && col == b.o.at(REY_NO_PART); }}};
    const fcctest::FdReport rep = fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { f = residuals(b, xv); }, b.x,
        static_cast<int>(b.neqn), b.rows, b.cols, a, allow, 1e-6, 1e-8);
    EXPECT_TRUE(rep.ok) << rep.message;
    EXPECT_EQ(rep.outside, 0.0) << "row " << rep.outside_row << " column " << rep.outside_col;
    EXPECT_EQ(allow[0].used, zero_re ? 1 : 0);
    // F comes back with the residuals at X.
    const std::vector<double> f = residuals(b, b.x);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_DOUBLE_EQ(f_jac[i], f[i]) << "row " << i + 1;
  }
}

TEST_F(Equations, JacobianInTheEnglishUnitSet) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "ENGLISH"));
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "sloped");
    Rrdp2Block b = block(kFlue, vertical, true);
    const std::vector<double> a = jacobian(b);
    const fcctest::FdReport rep = fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { f = residuals(b, xv); }, b.x,
        static_cast<int>(b.neqn), b.rows, b.cols, a, 1e-6, 1e-8);
    EXPECT_TRUE(rep.ok) << rep.message;
    EXPECT_EQ(rep.outside, 0.0) << "row " << rep.outside_row << " column " << rep.outside_col;
  }
}

// The entries of the property rows at which the host's properties do not
// depend on the variable (the ideal gas: no pressure in the enthalpy,
// viscosity, heat capacity and conductivity, no composition in the molar
// volume, none at all in a gas of one component; the coke thermal
// properties: the enthalpy without pressure, densities and the coke's
// element fractions, the density without temperature, pressure, heat
// capacities and element fractions), each checked against the host's own
// derivatives where it gives them.
std::set<std::pair<long, long>> host_zeros(Rrdp2Block& b) {
  const Rows r{b.nv, b.vertical()};
  std::set<std::pair<long, long>> z;
  for (long row : {7L, 9L, 10L, 11L}) {
    z.insert({row, b.o.at(OUTLET_VAP_PRES)});
    if (b.nv == 1) z.insert({row, b.o.at(OUTLET_VAP_Y)});
  }
  for (long k = 0; k < b.nv; ++k) {
    z.insert({8, b.o.at(OUTLET_VAP_Y, k)});
    z.insert({r.at(14), b.o.at(OUTLET_VAP_Y, k)});
  }
  for (int v : {OUTLET_SOLID_PRES, OUTLET_CAT_DENS, OUTLET_COKE_DENS}) z.insert({r.at(21), b.o.at(v)});
  for (int v : {OUTLET_SOLID_TEMP, OUTLET_SOLID_PRES, OUTLET_CAT_CP, OUTLET_COKE_CP}) z.insert({r.at(22), b.o.at(v)});
  for (int k = 1; k < 6; ++k) {
    z.insert({r.at(21), b.o.at(OUTLET_COKE_ON_CAT, k)});
    z.insert({r.at(22), b.o.at(OUTLET_COKE_ON_CAT, k)});
  }

  const eqs_int one = 1;
  double rl[20], rv[20], r3[176], r4[176], r5[176], d[2 * 175 + 4];
  const double* y = &b.at(OUTLET_VAP_Y);
  eqs_int err = 0;
  EQS_THERMODX(b.topt, &one, &b.nv, b.nums, y, y, &b.at(OUTLET_VAP_TEMP), &b.at(OUTLET_VAP_PRES), rl, rv, r3, r4, r5, d,
               &err);
  EXPECT_EQ(err, 0);
  const long m = b.nv + 2;
  for (long k = 0; k < b.nv; ++k) EXPECT_EQ(d[k], 0.0) << "molar volume by fraction " << k + 1;
  EXPECT_EQ(d[m + b.nv + 1], 0.0) << "molar enthalpy by pressure";
  double props[3], dx[36];
  const char a1 = ' ';
  EQS_COKTHERMDX(&a1, &b.at(OUTLET_COKE_ON_CAT), &b.at(OUTLET_SOLID_TEMP), &b.at(OUTLET_SOLID_PRES),
                 &b.at(OUTLET_CAT_DENS), &b.at(OUTLET_COKE_DENS), &b.at(OUTLET_CAT_CP), &b.at(OUTLET_COKE_CP), props, dx,
                 &err);
  EXPECT_EQ(err, 0);
  // Inputs 1-6 the make-up, 7 T, 8 P, 9, 10 the densities, 11, 12 the heat capacities.
  for (int k : {2, 3, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(dx[k - 1], 0.0) << "enthalpy by input " << k;
  for (int k : {2, 3, 4, 5, 6, 7, 8, 11, 12}) EXPECT_EQ(dx[12 + k - 1], 0.0) << "density by input " << k;
  return z;
}

TEST_F(Equations, TwinDerivativeIsNonZeroExactlyWhereTheRowsDepend) {
  struct Case {
    std::string list;
    bool vertical, angle;
  };
  for (const Case& c : {Case{kFlue, true, false}, Case{kFlue, true, true}, Case{kFlue, false, false},
                        Case{"H2O, N2, O2, CO, CO2", false, true}, Case{"H2O", true, false}}) {
    SCOPED_TRACE(c.list + (c.vertical ? " VERT" : " SLOP") + (c.angle ? " angle" : ""));
    Rrdp2Block b = block(c.list, c.vertical, c.angle);
    const Rows r{b.nv, c.vertical};
    const std::set<std::pair<long, long>> zeros = host_zeros(b);
    eqhost::set_int("SPAR", 1);
    const std::vector<double> a = jacobian(b);
    for (std::size_t p = 0; p < a.size(); ++p) {
      const std::pair<long, long> e{b.rows[p], b.cols[p]};
      EXPECT_EQ(a[p] != 0.0, zeros.count(e) == 0) << "row " << e.first << " column " << e.second;
    }
    // No dependence outside the pattern; the declared values agree. The
    // sign terms are constant away from 0. The twin's sums are large (the
    // enthalpy flows), so a wide step keeps rounding out of the differences.
    const fcctest::FdReport rep = fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { f = residuals(b, xv); }, b.x,
        static_cast<int>(b.neqn), b.rows, b.cols, a, 1e-5, 1e-8, 1e-4, 1.0);
    EXPECT_TRUE(rep.ok) << rep.message;
    // The sine of the raw angle: its derivative is cos(angle).
    if (c.angle) {
      for (std::size_t p = 0; p < a.size(); ++p)
        if (b.rows[p] == r.at(48) && b.cols[p] == b.o.at(TRLINE_ANGLE_INCL)) {
          EXPECT_EQ(a[p], std::cos(b.at(TRLINE_ANGLE_INCL)));
        }
    }
    eqhost::set_int("SPAR", 0);
  }
}

// The twin's rows are the listed sums in the listed order: a sample of rows
// worked out here, with the constants as the exact doubles listed.
TEST_F(Equations, TwinRowsAreTheListedSums) {
  for (bool vertical : {true, false}) {
    for (bool angle : {false, true}) {
      SCOPED_TRACE(std::string(vertical ? "VERT" : "SLOP") + (angle ? " angle" : ""));
      Rrdp2Block b = block(kFlue, vertical, angle);
      const Rows r{b.nv, vertical};
      eqhost::set_int("SPAR", 1);
      const std::vector<double> f = residuals(b, b.x);
      eqhost::set_int("SPAR", 0);
      const std::vector<double> res = residuals(b, b.x);
      auto F = [&](long row) { return f[static_cast<std::size_t>(row - 1)]; };
      auto X = [&](int v, long k = 0) { return b.at(v, k); };
      const double pf = 1.0, po = 0.0, fl = 1.0, fd = 1.0, fv = 1.0, fmu = 1.0, gc = 9.806599617004395;
      const double* u = b.conv;
      EXPECT_EQ(F(r.at(12)), res[static_cast<std::size_t>(r.at(12) - 1)]);
      EXPECT_EQ(F(6), X(OUTLET_VAP_PRES) + X(INLET_VAP_DP_IN) + X(TRLINE_DELTA_P) + X(INLET_VAP_PRES) + pf + pf + pf +
                          po + po + po);
      EXPECT_EQ(F(r.at(35)), X(INLET_SOLID_MASS) + 1.0 + u[4] + X(INLET_SOLID_DENS) - X(VOID_FRAC_IN) +
                                 X(SOLID_VEL_IN) + X(TRLINE_SEC_AREA));
      EXPECT_EQ(F(r.at(42)), u[13] + 3.39159 + X(TRLINE_SEC_AREA) + X(TRLINE_INNER_DIAM) + X(TRLINE_INNER_DIAM));
      const double em = X(VOID_FRAC_MEAN), len = X(TRLINE_TOTAL_LENGTH);
      double head = X(TRLINE_VAP_HEAD_DP), solid_head = X(TRLINE_SOLID_HEAD_DP);
      if (angle) {
        head = 9.807599617004394 + X(TRLINE_VAP_HEAD_DP_PARM) + std::sin(X(TRLINE_ANGLE_INCL)) + X(TRLINE_VAP_HEAD_DP) +
               pf + po + X(VAP_MEAN_DENS) + em + len + fl + fd;
        solid_head = 1010.8065996170044 + X(TRLINE_SOLID_HEAD_DP) + X(TRLINE_SOLID_HEAD_DP_PARM) +
                     std::sin(X(TRLINE_ANGLE_INCL)) + fl + pf + po + X(INLET_SOLID_DENS) + em + len + fd;
      } else if (vertical) {
        head = 9.807599617004394 + X(TRLINE_VAP_HEAD_DP_PARM) + X(TRLINE_VAP_HEAD_DP) + pf + po + X(VAP_MEAN_DENS) +
               em + len + fl + fd;
        solid_head = 10.807599617004394 + X(TRLINE_SOLID_HEAD_DP) + X(TRLINE_SOLID_HEAD_DP_PARM) + fl + pf + po +
                     X(INLET_SOLID_DENS) + em + len + fd;
      }
      EXPECT_EQ(F(r.at(48)), head);
      EXPECT_EQ(F(r.at(55)), solid_head);
      EXPECT_EQ(F(r.at(50)), 5.1232 + std::log(2.0 + X(WALL_ROUGHNESS) + X(TRLINE_INNER_DIAM)) +
                                 X(TRLINE_VAP_FRICTION_TERM));
      const double vo = X(VAP_VEL_OUT), vi = X(VAP_VEL_IN);
      EXPECT_EQ(F(r.at(56)), 6.0009999999999994 + X(TRLINE_VAP_ACL_DP) + X(TRLINE_VAP_ACL_DP_PARM) +
                                 X(OUTLET_VAP_DENSITY) + X(INLET_VAP_DENSITY) + pf + po + fd + fd + fv + fv + vo + vo +
                                 1.0 + vi + vi + 1.0 + X(VOID_FRAC_IN) + X(VOID_FRAC_OUT));
      EXPECT_EQ(6.0009999999999994, std::nextafter(6.001, 0.0));
      if (vertical) {
        const double q = 11.807599617004394 + fmu + X(VAP_VISCOSITY) + X(INLET_CAT_DENS) + fd + fd +
                         X(VAP_MEAN_DENS) + X(VAP_MEAN_DENS) + X(VAP_MEAN_DENS);
        EXPECT_DOUBLE_EQ(F(r.at(70)), fv + std::cbrt(q) + X(NDIM_TERM_VEL) + X(PAR_TERM_VEL));
        const double g_base = X(INLET_CAT_DENS) + X(VAP_MEAN_DENS) + X(VAP_MEAN_DENS) + gc;
        EXPECT_DOUBLE_EQ(F(r.at(68)), std::cbrt(X(ARCHEMEDES_NO) + X(VAP_VISCOSITY) + X(VAP_VISCOSITY)) +
                                          std::cbrt(g_base) + X(INLET_CAT_DIAM) + u[22]);
        EXPECT_DOUBLE_EQ(F(r.at(71)), 22.079 + std::pow(X(NDIM_PART_DIAM), 1.5) + X(NDIM_TERM_VEL) +
                                          X(NDIM_PART_DIAM) + X(NDIM_PART_DIAM));
      } else {
        EXPECT_DOUBLE_EQ(F(r.at(64)), 1.0638 + std::pow(fl + X(INLET_CAT_DIAM), 0.3) +
                                          std::pow(fd + X(INLET_CAT_DENS), 0.5) + X(SLIP_FACT_PARM_IN) +
                                          X(VAP_SPF_VEL_IN) + X(SOLID_VEL_IN));
        EXPECT_DOUBLE_EQ(F(r.at(67)), 18.5 + std::pow(X(REY_NO_PART), 0.6) + X(PART_DRAG_COEF));
      }
      EXPECT_EQ(F(r.t(5)), 3.14159 + len + X(TRLINE_OUTER_DIAM) + u[13] + X(WALL_AREA));
    }
  }
}

// Velocities of exactly 0 and below: the sign term is +1 at 0, -1 below, and
// carries no derivative.
TEST_F(Equations, TwinSignTerms) {
  Rrdp2Block b = block(kFlue, true, false);
  const Rows r{b.nv, true};
  eqhost::set_int("SPAR", 1);
  std::vector<double> x = b.x;
  const std::vector<double> f0 = residuals(b, x);
  x[static_cast<std::size_t>(b.o.at(VAP_VEL_OUT) - 1)] = 0.0;
  x[static_cast<std::size_t>(b.o.at(VAP_VEL_IN) - 1)] = -2.0;
  const std::vector<double> f1 = residuals(b, x);
  const double vo = b.at(VAP_VEL_OUT), vi = b.at(VAP_VEL_IN);
  // Against the original point: vo|vo| -> 0 (sign +1 either way), vi -> -2 (sign -1).
  EXPECT_NEAR(f1[static_cast<std::size_t>(r.at(56) - 1)] - f0[static_cast<std::size_t>(r.at(56) - 1)],
              (0.0 - 2 * vo) + (-4.0 - 2 * vi) + (-1.0 - 1.0), 1e-9);
  eqhost::set_int("SPAR", 0);
}

TEST_F(Equations, FailedVapourPropertiesEndTheRows) {
  for (int spar : {0, 1}) {
    for (int call : {1, 2}) {
      SCOPED_TRACE(std::string(spar ? "twin" : "residuals") + ", call " + std::to_string(call));
      eqhost::set_int("SPAR", spar);
      Rrdp2Block b = block(kFlue, true, false);
      const Rows r{b.nv, true};
      // A pressure the host refuses: the outlet's (first call) or the mean (second).
      b.at(call == 1 ? OUTLET_VAP_PRES : VAP_MEAN_PRES) = -5.0;
      clear_units();
      std::vector<double> f(static_cast<std::size_t>(b.neqn), -7.0);
      EXPECT_GE(b.residuals(b.x.data(), f.data()), 1);
      const long first_unwritten = call == 1 ? 7 : r.at(14);
      for (long i = 1; i < first_unwritten; ++i) EXPECT_NE(f[static_cast<std::size_t>(i - 1)], -7.0) << "row " << i;
      for (long i = first_unwritten; i <= b.neqn; ++i)
        EXPECT_EQ(f[static_cast<std::size_t>(i - 1)], -7.0) << "row " << i;
      const std::vector<std::string> want = {" ===== Error in EQS_RRDP2RES Routine =====",
                                             "    Error Returned from EQS_THERMO Routine",
                                             "    From Call for Vapor Properties"};
      EXPECT_EQ(lines(eqhost::kUnitStd), want);
      EXPECT_EQ(lines(eqhost::kUnitOut), want);
      // The Jacobian stops after the failed pass and writes nothing.
      clear_units();
      eqs_int err = 0;
      const std::vector<double> a = jacobian(b, 500000, &err);
      EXPECT_GE(err, 1);
      for (double v : a) EXPECT_EQ(v, -1.0);
      EXPECT_EQ(lines(eqhost::kUnitStd), want);
    }
  }
}

TEST_F(Equations, EveryPassSplitGivesTheSameValues) {
  Rrdp2Block b = block(kFlue, true, true);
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
  Rrdp2Block b = block(kFlue, false, false);
  expect_workspace_refusal_and_no_directions(b, b.nvar + b.neqn + 10 + 2 * 20 + 3 * b.nv, "TL1");
}

TEST_F(Equations, MembersRefuseWhatTheLayoutCannotHold) {
  Rrdp2Block b = block(kFlue, true, false);
  // The Jacobian of a block of other counts.
  b.nvar -= 1;
  eqs_int err = 0;
  const std::vector<double> a = jacobian(b, 500000, &err);
  EXPECT_EQ(err, 1);
  for (double v : a) EXPECT_EQ(v, -1.0);
  b.nvar += 1;
  // The residuals of a list without water at its recorded place.
  b.iopt[25] = 0;
  std::vector<double> f(static_cast<std::size_t>(b.neqn), -7.0);
  EXPECT_EQ(b.residuals(b.x.data(), f.data()), 1);
  for (double v : f) EXPECT_EQ(v, -7.0);
}

TEST_F(Equations, DerivativeRoutinesStopBeyond100Directions) {
  static Rrdp2Block* b = nullptr;
  static Rrdp2Block blk = block(kFlue, true, false);
  b = &blk;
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
  for (auto routine : {G_EQS_RRDP2RES, G_EQS_RRDP2NS}) {
    fcctest::expect_stops_with_message(
        [&] {
          eqs_int err = 0;
          routine(&n, b->name, b->x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, b->iopt, b->conv, b->units,
                  &b->nv, &b->ncoke, b->nums, b->ck, gck.data(), &ld, &b->famw, b->res10, b->topt, b->gopt, b->rl,
                  grl.data(), &ld, b->rv, grv.data(), &ld, b->r3, g3.data(), &ld, b->r4, g4.data(), &ld, b->r5,
                  g5.data(), &ld, b->r6, &b->lu1, &b->lu3, &err, 32);
        },
        routine == G_EQS_RRDP2RES ? "rrdp2res" : "rrdp2ns");
  }
}

// The residual routine takes the host's EQS_EPOWDX, its derivative the
// frame's banded power: the two give one function about the band's edges,
// and one slope but at a base of exactly 0, where the derivative is 0.
TEST_F(Equations, HostPowerAndTheBandedPowerAgree) {
  const double eps = 1e-6;
  fcc::FwdPass pass(1);
  for (double p : {0.3, 0.5, 0.6, 1.0 / 3.0, 1.5}) {
    for (double x : {-2e-6, -1.000001e-6, -1e-6, -9.99999e-7, -5e-7, -1e-9, 0.0, 1e-9, 5e-7, 9.99999e-7, 1e-6,
                     1.000001e-6, 2e-6, 0.3}) {
      double y = 0.0, dydx = 0.0, dydp = 0.0;
      const eqs_log yes = 1;
      EQS_EPOWDX(&x, &p, &y, &dydx, &dydp, &eps, &yes);
      fcc::Fwd xf(x);
      xf.d[0] = 1.0;
      const fcc::Fwd yf = fcc::band_pow(xf, p, eps);
      EXPECT_EQ(y, yf.v) << p << " " << x;
      EXPECT_EQ(y, fcc::band_pow(x, p, eps)) << p << " " << x;
      const double slope = x == 0.0 ? 0.0 : dydx;
      EXPECT_NEAR(yf.d[0], slope, 1e-12 * std::fabs(slope)) << p << " " << x;
    }
  }
}

// The pressure drops convert into kPa by the factor alone, so a gauge unit's
// offset enters no row of the pressure change; the twin keeps the offset in
// its sums. (The equations' units are looked up once per process: one unit
// a test.)
struct PressureUnit {
  const char* unit;
  double kpa, offset;  // kPa per unit of a difference; kPa at 0 of the unit
};
class PressureUnits : public Equations, public ::testing::WithParamInterface<PressureUnit> {};

TEST_P(PressureUnits, DropsConvertByTheFactorAlone) {
  ASSERT_TRUE(eqhost::units::set_current(GetParam().unit));
  Rrdp2Block b = block(kFlue, true, false);
  const Rows r{b.nv, true};
  const std::vector<double> f = residuals(b, b.x);
  auto X = [&](int v) { return b.at(v); };
  const double k = GetParam().kpa;
  EXPECT_NEAR(f[static_cast<std::size_t>(r.at(44) - 1)],
              k * (X(TRLINE_DELTA_P) + X(TRLINE_VAP_DP) + X(TRLINE_BEND_DP) + X(TRLINE_SOLID_DP)), 1e-9);
  EXPECT_NEAR(f[static_cast<std::size_t>(r.at(47) - 1)],
              k * X(TRLINE_BEND_DP) - X(TRLINE_BEND_DP_PARM) * k * (X(TRLINE_VAP_DP) + X(TRLINE_SOLID_DP)), 1e-9);
  EXPECT_NEAR(f[static_cast<std::size_t>(r.at(56) - 1)] - 2 * k * X(TRLINE_VAP_ACL_DP),
              -0.001 * X(TRLINE_VAP_ACL_DP_PARM) *
                  (X(OUTLET_VAP_DENSITY) * X(VAP_VEL_OUT) * std::fabs(X(VAP_VEL_OUT)) * X(VOID_FRAC_OUT) -
                   X(INLET_VAP_DENSITY) * X(VAP_VEL_IN) * std::fabs(X(VAP_VEL_IN)) * X(VOID_FRAC_IN)),
              1e-9);
  eqhost::set_int("SPAR", 1);
  const std::vector<double> t = residuals(b, b.x);
  const double o = GetParam().offset;
  EXPECT_NEAR(t[5], X(OUTLET_VAP_PRES) + X(INLET_VAP_DP_IN) + X(TRLINE_DELTA_P) + X(INLET_VAP_PRES) + 3 * k + 3 * o,
              1e-9);
  eqhost::set_int("SPAR", 0);
}

INSTANTIATE_TEST_SUITE_P(TransferLine, PressureUnits,
                         ::testing::Values(PressureUnit{"KPA", 1.0, 0.0}, PressureUnit{"PSIA", 6.894757293168361, 0.0},
                                           PressureUnit{"PSIG", 6.894757293168361, 101.325},
                                           PressureUnit{"BARG", 100.0, 101.325}),
                         [](const auto& info) { return std::string(info.param.unit); });

}  // namespace
