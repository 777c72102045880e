// The catalyst mixer's initial values: the inlets as delivered, the mixed
// stream as their mass- and coke-weighted means (a temperature of 600 from
// 100 at 700 and 50 at 400), the pressure drops from inlet 1's pressure,
// and finite means when no coke or no solids flow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

namespace rrcm = fcc::rrcm;
namespace cs = fcc::catstream;

class RrcmInitTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  // A stream of 17 values.
  static std::vector<double> stream(double mass, double temp, double pres, double r) {
    return {mass, temp, pres, 0.0, 0.0, 7e-5, 1450, 1200, 0.27, 0.4, r, 0.9, 0.08, 0.01, 0.005, 0.005, 1500};
  }
  // The initial values of N inlets from the streams laid end to end.
  std::vector<double> initial(std::vector<double> streams, eqs_int n, eqs_int* nerr_out = nullptr) {
    eqs_int nvar = rrcm::nvar_of(n), nerr = 0, w = 0, cfg[10] = {}, units[4] = {}, gopt[50] = {};
    const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
    double conv[44] = {}, instw[10] = {}, rw = 0.0;
    char cw = ' ';
    std::vector<double> x(static_cast<std::size_t>(nvar), -1.0);
    EQS_RRCMINI(&nvar, x.data(), streams.data(), cfg, conv, units, instw, &n, gopt, &w, &w, &w, &rw, &w, &cw, &w,
                &luerr, &lulog, &nerr, 1);
    if (nerr_out) *nerr_out = nerr;
    else EXPECT_EQ(nerr, 0);
    for (double v : x) EXPECT_TRUE(std::isfinite(v));
    return x;
  }
};

TEST_F(RrcmInitTest, MassWeightedMeans) {
  std::vector<double> s = stream(100, 700, 250, 0.01);
  const std::vector<double> s2 = stream(50, 400, 262, 0.004);
  s.insert(s.end(), s2.begin(), s2.end());
  s[17 + cs::kCatCp] = 0.3;
  s[17 + cs::kCokeCp] = 0.5;
  const std::vector<double> x = initial(s, 2);
  const rrcm::Layout l = rrcm::Layout::of(2);
  auto X = [&](eqs_int col) { return x[static_cast<std::size_t>(col - 1)]; };
  for (int f = 0; f < 17; ++f) {
    EXPECT_EQ(X(l.inlet(1, f)), s[static_cast<std::size_t>(f)]);
    EXPECT_EQ(X(l.inlet(2, f)), s[static_cast<std::size_t>(17 + f)]);
  }
  EXPECT_DOUBLE_EQ(X(l.mixed(cs::kSolidTemp)), 600.0);
  EXPECT_DOUBLE_EQ(X(l.mixed(cs::kSolidMass)), 150.0);
  EXPECT_DOUBLE_EQ(X(l.mixed(cs::kCatCp)), (100 * 0.27 + 50 * 0.3) / 150.0);
  // Coke-weighted: 1 and 0.2 of coke.
  EXPECT_DOUBLE_EQ(X(l.tot), 1.2);
  EXPECT_DOUBLE_EQ(X(l.mixed(cs::kCokeCp)), (1.0 * 0.4 + 0.2 * 0.5) / 1.2);
  EXPECT_DOUBLE_EQ(X(l.mixed(cs::kCokeOnCat)), 1.2 / 150.0);
  EXPECT_DOUBLE_EQ(X(l.inlet_mc(1)), 1.0);
  // Pressure drops against inlet 1's pressure, the mixed pressure.
  EXPECT_EQ(X(l.mixed(cs::kSolidPres)), 250.0);
  EXPECT_EQ(X(l.inlet_dp(1)), 0.0);
  EXPECT_EQ(X(l.inlet_dp(2)), 12.0);
  EXPECT_EQ(X(l.delta), 0.0);
  EXPECT_EQ(X(l.loss), 0.0);
  // Enthalpy and density of the mixture from the coke thermal properties.
  const double r = 1.2 / 150.0, cp = (X(l.mixed(cs::kCokeCp)) * r + X(l.mixed(cs::kCatCp))) / (1 + r);
  EXPECT_NEAR(X(l.mixed(cs::kSolidEnth)), cp * 600.0, 1e-9);
  EXPECT_NEAR(X(l.mixed(cs::kSolidDens)), (1 + r) / (1 / 1450.0 + r / 1200.0), 1e-9);
}

// Without coke flow the coke-weighted means are inlet 1's and the mixture
// carries no coke; without solids the solid-weighted means are inlet 1's.
TEST_F(RrcmInitTest, NoCokeOrNoSolids) {
  struct Case {
    const char* what;
    double m1, m2, r1, r2;
    bool no_solids;
  };
  for (const Case& c : {Case{"no coke", 100, 50, 0.0, 0.0, false}, Case{"no solids", 0, 0, 0.01, 0.02, true}}) {
    SCOPED_TRACE(c.what);
    std::vector<double> s = stream(c.m1, 700, 250, c.r1);
    std::vector<double> s2 = stream(c.m2, 400, 250, c.r2);
    s2[cs::kCokeCp] = 0.9;
    s2[cs::kCatDiam] = 9e-5;
    s2[cs::kCokeC] = 0.5;
    s.insert(s.end(), s2.begin(), s2.end());
    const std::vector<double> x = initial(s, 2);
    const rrcm::Layout l = rrcm::Layout::of(2);
    auto X = [&](eqs_int col) { return x[static_cast<std::size_t>(col - 1)]; };
    EXPECT_EQ(X(l.mixed(cs::kCokeOnCat)), 0.0);
    EXPECT_EQ(X(l.mixed(cs::kCokeCp)), 0.4);
    EXPECT_EQ(X(l.mixed(cs::kCokeC)), 0.9);
    if (c.no_solids) {
      EXPECT_EQ(X(l.mixed(cs::kSolidTemp)), 700.0);
      EXPECT_EQ(X(l.mixed(cs::kCatDiam)), 7e-5);
    } else {
      EXPECT_DOUBLE_EQ(X(l.mixed(cs::kSolidTemp)), 600.0);
    }
  }
}

TEST_F(RrcmInitTest, BlockOfOtherCountsIsRefused) {
  std::vector<double> s = stream(100, 700, 250, 0.01);
  s.insert(s.end(), s.begin(), s.end());
  eqs_int nvar = 57, n = 2, nerr = 0, w = 0, cfg[10] = {}, units[4] = {}, gopt[50] = {};
  const eqs_int lu = eqhost::kUnitStd;
  double conv[44] = {}, instw[10] = {}, rw = 0.0;
  char cw = ' ';
  std::vector<double> x(57, -1.0);
  EQS_RRCMINI(&nvar, x.data(), s.data(), cfg, conv, units, instw, &n, gopt, &w, &w, &w, &rw, &w, &cw, &w, &lu, &lu,
              &nerr, 1);
  EXPECT_EQ(nerr, 1);
  for (double v : x) EXPECT_EQ(v, -1.0);
}

}  // namespace
