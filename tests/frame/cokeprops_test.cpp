// Coke thermal properties: the three properties against their formulas in
// two unit sets, the failure boxes and counts, the forward derivative and
// the finite-difference derivatives against central differences.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/frame/stop_check.h"
#include "tests/support/host_fixture.h"

namespace {

namespace units = eqhost::units;

// The twelve inputs in the row order of the derivative array: the coke
// make-up (6), T, P, Cat_Dens, Coke_Dens, Cat_Cp, Coke_Cp.
struct Inputs {
  double v[12];
  const double* makeup() const { return v; }
  double t() const { return v[6]; }
};

void props_of(const Inputs& in, double* out, eqs_int* nerr) {
  const double a1 = 0.0, a10 = 0.0;
  EQS_COKTHERM(&a1, in.v, &in.v[6], &in.v[7], &in.v[8], &in.v[9], &in.v[10], &in.v[11], out, &a10, nerr);
}

// The properties by the formulas, from inputs in the fixed units.
void formulas(double r, double tk, double catd, double coked, double catcp, double cokecp, double* out) {
  const double cp = (cokecp * r + catcp) / (1.0 + r);
  out[0] = cp * (tk - 273.15);
  out[1] = (1.0 + r) / (1.0 / catd + r / coked);
  out[2] = cp;
}

double to(std::string_view from, std::string_view into, double x) {
  double y = 0.0;
  EXPECT_TRUE(units::convert(units::find(from), units::find(into), x, y));
  return y;
}

class CokePropsTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    fcctest::HostTest::SetUp();
    set_model("REGENERATOR1");
  }
};

TEST_F(CokePropsTest, MetricUnitsFollowTheFormulas) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));  // C, kPa, kcal/kg, kg/m3, kcal/kg C
  struct Case {
    double r, tc;
  } cases[] = {{0.008, 700.0}, {0.0, 520.0}, {0.05, 0.0}, {1.5, -100.0}, {0.01, -273.15}};
  for (const Case& c : cases) {
    Inputs in{{c.r, 0.9, 0.07, 0.01, 0.01, 0.01, c.tc, 250.0, 1400.0, 1800.0, 0.27, 0.4}};
    double out[3] = {-1, -1, -1}, want[3];
    eqs_int nerr = 0;
    props_of(in, out, &nerr);
    EXPECT_EQ(nerr, 0);
    // A temperature of 0 K is taken as 0.01 K.
    const double tk = c.tc + 273.15 == 0.0 ? 0.01 : c.tc + 273.15;
    formulas(c.r, tk, 1400.0, 1800.0, 0.27, 0.4, want);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], want[k], 1e-12 * (1 + std::fabs(want[k]))) << "r " << c.r << " T " << c.tc << " property " << k + 1;
  }
  // r = 0: the catalyst's own properties; 273.15 K: no enthalpy.
  Inputs in{{0.0, 0, 0, 0, 0, 0, 0.0, 100.0, 1400.0, 1800.0, 0.27, 0.4}};
  double out[3];
  eqs_int nerr = 0;
  props_of(in, out, &nerr);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_DOUBLE_EQ(out[1], 1400.0);
  EXPECT_DOUBLE_EQ(out[2], 0.27);
}

TEST_F(CokePropsTest, EnglishUnitsConvertInAndOut) {
  // The default set: F, PSIA, BTU/LB, LB/FT3, BTU/LB F.
  Inputs in{{0.01, 0.9, 0.1, 0, 0, 0, 1250.0, 35.0, 87.4, 112.4, 0.27, 0.4}};
  double out[3], want[3];
  eqs_int nerr = 0;
  props_of(in, out, &nerr);
  ASSERT_EQ(nerr, 0);
  formulas(0.01, to("F", "K", 1250.0), to("LB/FT3", "KG/M3", 87.4), to("LB/FT3", "KG/M3", 112.4),
           to("BTU/LB F", "KCAL/KG K", 0.27), to("BTU/LB F", "KCAL/KG K", 0.4), want);
  EXPECT_NEAR(out[0], to("KCAL/KG", "BTU/LB", want[0]), 1e-9 * std::fabs(out[0]));
  EXPECT_NEAR(out[1], to("KG/M3", "LB/FT3", want[1]), 1e-12 * out[1]);
  EXPECT_NEAR(out[2], to("KCAL/KG K", "BTU/LB F", want[2]), 1e-12 * out[2]);
  // The pressure takes part in no result.
  for (double p : {0.0, 14.7, 1e4}) {
    in.v[7] = p;
    double o2[3];
    props_of(in, o2, &nerr);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(o2[k], out[k]) << "P " << p;
  }
  EXPECT_EQ(std_text(), "");
}

// The properties keep the units of their first call for the process: the
// host then refuses another unit set or another current unit, so a second
// case can never hand metric values to the English factors the model holds
// (650 C converted as 650 F).
TEST_F(CokePropsTest, TheUnitsOfTheFirstCallStayTheHostsForTheProcess) {
  const Inputs in{{0.01, 0.9, 0.1, 0, 0, 0, 1250.0, 35.0, 87.4, 112.4, 0.27, 0.4}};
  double english[3];
  eqs_int nerr = 0;
  props_of(in, english, &nerr);  // the English set: the model looks its units up
  ASSERT_EQ(nerr, 0);
  clear_units();
  EXPECT_FALSE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_FALSE(units::set_current("C"));
  EXPECT_EQ(out(eqhost::kUnitErr),
            "The unit set cannot be changed to METRIC: the models of this process have looked up their units in the "
            "ENGLISH set and keep them until it ends (solve a case in another unit set in a process of its own).\n"
            "The current TEMPERATURE unit cannot be changed to C: the models of this process have looked up their "
            "units with F and keep them until it ends (solve a case in other units in a process of its own).\n");
  EXPECT_EQ(units::current_set(), units::UnitSet::English);
  EXPECT_EQ(units::current(units::kTemperature), units::find("F"));
  // The host's units are still those the model holds: the same case gives
  // the same properties.
  double again[3];
  props_of(in, again, &nerr);
  EXPECT_EQ(nerr, 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(again[k], english[k]) << "property " << k + 1;
}

std::string unit_box(const std::string& name, const std::string& line) {
  return "\n"
         "     +--------------------- ERROR ----------------------+\n"
         "\n"
         "     From EQS_COKTHERM in model \"" + name + "\".\n"
         "\n"
         "     " + line + " is invalid.\n"
         "\n"
         "     +--------------------------------------------------+\n";
}

TEST_F(CokePropsTest, FailedConversionWritesTheBoxAndCounts) {
  // Each quantity's current unit made invalid after the first call, in turn.
  struct Case {
    eqs_int fcc::CokeUnits::*code;
    const char* text;
    bool zero_props;  // an input failure ends the call with zero properties
    eqs_int extra;    // further failed conversions (no box)
  } cases[] = {
      {&fcc::CokeUnits::t_cur, "Input temperature index =", true, 0},
      {&fcc::CokeUnits::p_cur, "Input pressure index =", true, 0},
      {&fcc::CokeUnits::d_cur, "Input Density index =", true, 0},  // one box for both densities
      {&fcc::CokeUnits::c_cur, "Input heat Capacity index =", true, 0},
      {&fcc::CokeUnits::h_cur, "Output Enthalpy index =", false, 0},
  };
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  const Inputs in{{0.01, 0, 0, 0, 0, 0, 650.0, 200.0, 1400.0, 1800.0, 0.27, 0.4}};
  double good[3];
  eqs_int nerr = 0;
  props_of(in, good, &nerr);  // fills the cache
  ASSERT_EQ(nerr, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fcc::CokeUnits& u = fcc::coke_units_plain();
    const eqs_int saved = u.*c.code;
    u.*c.code = 987654;  // no such unit: the conversion fails
    clear_units();
    double out[3] = {5, 5, 5};
    eqs_int count = 0;
    props_of(in, out, &count);
    EXPECT_EQ(count, 1 + c.extra);
    const std::string box = unit_box("REGENERA", std::string(c.text) + "987654");
    EXPECT_EQ(std_text(), box);
    EXPECT_EQ(out_text(), box);
    if (c.zero_props) {
      for (double v : out) EXPECT_EQ(v, 0.0);
    } else {
      EXPECT_DOUBLE_EQ(out[1], good[1]);  // density and heat capacity still converted
      EXPECT_DOUBLE_EQ(out[2], good[2]);
    }
    u.*c.code = saved;
  }
}

TEST_F(CokePropsTest, UnitCodeIsPrintedInSixColumns) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  set_model("ABC");
  const Inputs in{{0.01, 0, 0, 0, 0, 0, 650.0, 200.0, 1400.0, 1800.0, 0.27, 0.4}};
  double out[3];
  eqs_int nerr = 0;
  props_of(in, out, &nerr);
  fcc::coke_units_plain().t_cur = 4321;
  clear_units();
  props_of(in, out, &nerr);
  EXPECT_EQ(std_text(), unit_box("ABC", "Input temperature index =  4321"));
  // A blank model name still prints one character between the quotes.
  set_model("");
  clear_units();
  props_of(in, out, &nerr);
  EXPECT_EQ(std_text(), unit_box(" ", "Input temperature index =  4321"));
}

TEST_F(CokePropsTest, CountFromTheCallerStopsTheComputation) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  const Inputs in{{0.01, 0, 0, 0, 0, 0, 650.0, 200.0, 1400.0, 1800.0, 0.27, 0.4}};
  double out[3] = {7, 7, 7};
  eqs_int nerr = 2;
  props_of(in, out, &nerr);  // first call: the look-ups succeed, the count was already set
  EXPECT_EQ(nerr, 2);
  for (double v : out) EXPECT_EQ(v, 7.0) << "untouched on the first call";
  props_of(in, out, &nerr);  // later calls: zero properties, the count is kept
  EXPECT_EQ(nerr, 2);
  for (double v : out) EXPECT_EQ(v, 0.0);
  nerr = 0;
  props_of(in, out, &nerr);
  EXPECT_EQ(nerr, 0);
  EXPECT_GT(out[2], 0.0);
}

// G_EQS_COKTHERM against central differences of EQS_COKTHERM in every input.
TEST_F(CokePropsTest, ForwardDerivativeMatchesCentralDifferences) {
  for (const char* set : {"METRIC", "ENGLISH"}) {
    new_process();  // the coke properties keep the units of their first look-up
    ASSERT_TRUE(eqhost::set_char("UNITSET", set));
    set_model("REGENERATOR1");
    for (double r : {0.008, 0.0, 0.3}) {
      SCOPED_TRACE(std::string(set) + " r " + std::to_string(r));
      const Inputs base{{r, 0.9, 0.07, 0.01, 0.01, 0.01, 690.0, 180.0, 1400.0, 1800.0, 0.27, 0.4}};
      // Direction d = input d (12 directions), leading dimension 14.
      const eqs_int gp = 12, ld = 14;
      std::vector<double> g(14 * 12, 0.0);
      for (int d = 0; d < 12; ++d) g[d * ld + d] = 1.0;  // column of input d
      // The make-up's array holds six columns; the scalars one each.
      std::vector<double> gm(14 * 6, 0.0), gs[6];
      for (int e = 0; e < 6; ++e) gm[e * ld + e] = 1.0;
      for (int s = 0; s < 6; ++s) {
        gs[s].assign(14, 0.0);
        gs[s][6 + s] = 1.0;
      }
      double props[3], gprops[14 * 3];
      for (double& v : gprops) v = -9.0;
      eqs_int nerr = 0;
      const double a1 = 0, a10 = 0;
      G_EQS_COKTHERM(&gp, &a1, base.v, gm.data(), &ld, &base.v[6], gs[0].data(), &ld, &base.v[7], gs[1].data(), &ld,
                     &base.v[8], gs[2].data(), &ld, &base.v[9], gs[3].data(), &ld, &base.v[10], gs[4].data(), &ld,
                     &base.v[11], gs[5].data(), &ld, props, gprops, &ld, &a10, &nerr);
      ASSERT_EQ(nerr, 0);
      double plain[3];
      props_of(base, plain, &nerr);
      for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(props[k], plain[k]);
      for (int m = 0; m < 12; ++m) {
        const double h = 1e-6 * (std::fabs(base.v[m]) + 1e-3);
        Inputs up = base, dn = base;
        up.v[m] += h;
        dn.v[m] -= h;
        double pu[3], pd[3];
        props_of(up, pu, &nerr);
        props_of(dn, pd, &nerr);
        for (int k = 0; k < 3; ++k) {
          const double fd = (pu[k] - pd[k]) / (2 * h);
          EXPECT_NEAR(gprops[k * ld + m], fd, 1e-6 * (std::fabs(fd) + 1e-6)) << "property " << k + 1 << " by input " << m + 1;
        }
      }
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(gprops[k * ld + 12], -9.0) << "a row beyond g_p_ was written";
        EXPECT_EQ(gprops[k * ld + 13], -9.0);
      }
    }
  }
}

TEST_F(CokePropsTest, ForwardDerivativeOfATemperatureOfZeroKelvinIsZero) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  const Inputs base{{0.01, 0, 0, 0, 0, 0, -273.15, 180.0, 1400.0, 1800.0, 0.27, 0.4}};
  const eqs_int gp = 1, ld = 1;
  const double one = 1.0, zero = 0.0, z6[6] = {};
  double props[3], gprops[3];
  eqs_int nerr = 0;
  G_EQS_COKTHERM(&gp, &zero, base.v, z6, &ld, &base.v[6], &one, &ld, &base.v[7], &zero, &ld, &base.v[8], &zero, &ld,
                 &base.v[9], &zero, &ld, &base.v[10], &zero, &ld, &base.v[11], &zero, &ld, props, gprops, &ld, &zero,
                 &nerr);
  EXPECT_EQ(nerr, 0);
  EXPECT_NEAR(props[0], props[2] * (0.01 - 273.15), 1e-9);
  for (double g : gprops) EXPECT_EQ(g, 0.0);
}

TEST_F(CokePropsTest, FiniteDifferenceDerivativesByAllTwelveInputs) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  eqhost::set_dble("DDX", 1e-7);
  eqhost::set_dble("DOFF", 1e-4);
  const Inputs base{{0.02, 0.9, 0.07, 0.01, 0.01, 0.01, 690.0, 180.0, 1400.0, 1800.0, 0.27, 0.4}};
  Inputs in = base;
  double props[3], dx[36];
  for (double& v : dx) v = -5.0;
  eqs_int nerr = 0;
  const double a1 = 0.0;
  EQS_COKTHERMDX(&a1, in.v, &in.v[6], &in.v[7], &in.v[8], &in.v[9], &in.v[10], &in.v[11], props, dx, &nerr);
  EXPECT_EQ(nerr, 0);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(in.v[m], base.v[m]) << "input " << m + 1 << " was changed";
  double plain[3];
  props_of(base, plain, &nerr);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(props[k], plain[k]);
  // Against the forward derivative: rows 2 to 6 and 8 are 0, so are the
  // temperature derivatives of density and heat capacity.
  for (int m = 0; m < 12; ++m) {
    const double h = 1e-6 * (std::fabs(base.v[m]) + 1e-3);
    Inputs up = base, dn = base;
    up.v[m] += h;
    dn.v[m] -= h;
    double pu[3], pd[3];
    props_of(up, pu, &nerr);
    props_of(dn, pd, &nerr);
    for (int k = 0; k < 3; ++k) {
      const double fd = (pu[k] - pd[k]) / (2 * h);
      const double got = dx[k * 12 + m];
      if ((m >= 1 && m <= 5) || m == 7 || (m == 6 && k > 0)) EXPECT_EQ(got, 0.0) << "row " << m + 1 << " column " << k + 1;
      else EXPECT_NEAR(got, fd, 1e-4 * std::fabs(fd)) << "row " << m + 1 << " column " << k + 1;
    }
  }
}

TEST_F(CokePropsTest, FiniteDifferenceStepStaysPositive) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  // A zero input with a zero offset, or a zero relative step: every entry finite.
  for (auto [ddx, doff] : {std::pair{1e-7, 0.0}, std::pair{0.0, 1e-4}, std::pair{0.0, 0.0}}) {
    eqhost::set_dble("DDX", ddx);
    eqhost::set_dble("DOFF", doff);
    const Inputs in{{0.0, 0.0, 0, 0, 0, 0, 690.0, 0.0, 1400.0, 1800.0, 0.27, 0.4}};
    double props[3], dx[36];
    eqs_int nerr = 0;
    const double a1 = 0.0;
    EQS_COKTHERMDX(&a1, in.v, &in.v[6], &in.v[7], &in.v[8], &in.v[9], &in.v[10], &in.v[11], props, dx, &nerr);
    EXPECT_EQ(nerr, 0);
    for (double v : dx) EXPECT_TRUE(std::isfinite(v)) << ddx << " " << doff;
    EXPECT_NEAR(dx[0 * 12 + 0], (0.4 - 0.27) * 690.0, 1.0);  // dH/dr at r = 0
  }
}

TEST_F(CokePropsTest, FiniteDifferenceRoutineStopsAtAFailure) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  const Inputs in{{0.02, 0, 0, 0, 0, 0, 690.0, 180.0, 1400.0, 1800.0, 0.27, 0.4}};
  double props[3], dx[36];
  eqs_int nerr = 0;
  props_of(in, props, &nerr);
  fcc::coke_units_plain().c_cur = 55555;  // every evaluation fails from now on
  for (double& v : dx) v = -5.0;
  clear_units();
  const double a1 = 0.0;
  EQS_COKTHERMDX(&a1, in.v, &in.v[6], &in.v[7], &in.v[8], &in.v[9], &in.v[10], &in.v[11], props, dx, &nerr);
  EXPECT_EQ(nerr, 1);
  for (double v : dx) EXPECT_EQ(v, -5.0);
  EXPECT_EQ(lines(eqhost::kUnitStd).size(), 8u);  // one box: the routine returned after the first evaluation
}

TEST(CokePropsDeath, MoreThan100DirectionsStops) {
  fcctest::expect_stops_with_message(
      [] {
        static double g[101 * 6] = {}, gp3[101 * 3] = {}, v[6] = {}, p3[3];
        const eqs_int n = 101, ld = 101;
        eqs_int nerr = 0;
        G_EQS_COKTHERM(&n, v, v, g, &ld, v, g, &ld, v, g, &ld, v, g, &ld, v, g, &ld, v, g, &ld, v, g, &ld, p3, gp3, &ld,
                       v, &nerr);
      },
      "G_EQS_COKTHERM");
}

}  // namespace
