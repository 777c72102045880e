// The feed blender's equations: the correlations against hand-worked
// values, the residuals at the initial point, the blend without feeds, the
// recycle sums and the structural twin's values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feed/fbln.h"
#include "feed/fbln_res.h"
#include "host/settings/hoststate.h"
#include "tests/support/fbln_block.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace fcc::fbln;
using fcctest::FblnBlock;

class FblnEquations : public fcctest::HostTest {};

std::vector<double> residuals(FblnBlock& b, const std::vector<double>& x) {
  std::vector<double> f(static_cast<std::size_t>(b.c.neqn), -7.0);
  EXPECT_EQ(b.residuals(x.data(), f.data()), 0);
  return f;
}

// Residual of the row named SUFFIX of feed K, by the row order of the model.
double& at(FblnBlock& b, std::vector<double>& x, fcc::i64 k, int which) { return x[b.L.feed(k, which) - 1]; }
double& blend(FblnBlock& b, std::vector<double>& x, int which) { return x[b.L.b[which] - 1]; }

TEST_F(FblnEquations, CorrelationBrackets) {
  // At 0 F the liquid bracket reduces to its constant terms; at 450 F the
  // vapour bracket does not depend on the Watson factor.
  for (double api : {10.0, 25.7, 40.0})
    for (double k : {10.0, 11.97, 12.5}) {
      EXPECT_NEAR(liquid_enthalpy(0.0, api, k, 1.0), -13.5 - 0.25 * (api - 10.0) - 6.0 * (k - 10.0), 1e-12);
      EXPECT_DOUBLE_EQ(vapour_enthalpy(450.0, api, k, 1.0), vapour_enthalpy(450.0, api, 10.0, 1.0));
    }
  // hf scales the whole bracket.
  EXPECT_DOUBLE_EQ(liquid_enthalpy(400.0, 25.0, 11.0, 0.5556), 0.5556 * liquid_enthalpy(400.0, 25.0, 11.0, 1.0));
  // The correlation's own exponent 0.333, not a cube root; not a number
  // below 0 R.
  EXPECT_DOUBLE_EQ(power333(1259.67), std::pow(1259.67, 0.333));
  EXPECT_EQ(power333(0.0), 0.0);
  EXPECT_TRUE(std::isnan(power333(-1.0)));
}

// One feed in English units (hf = 1, UF(42) = 7.4805195, UF(12) = 1e-6):
// SG 0.9, T50 800 F, preheat 400 F, riser mixed temperature 1050 F, 1000
// ft3/h.
TEST_F(FblnEquations, HandWorkedFeedInEnglishUnits) {
  FblnBlock b(1, 1, 0, 0);
  EXPECT_NEAR(b.conv[41], 7.4805195, 1e-7);
  EXPECT_NEAR(b.conv[11], 1e-6, 1e-18);
  std::vector<double> t = b.table();
  t[0] = 1000.0;
  t[1] = 400.0;
  t[2] = 800.0;
  t[3] = 0.9;
  b.initial_values(t);
  std::vector<double>& x = b.x;
  EXPECT_EQ(blend(b, x, kBVapTemp), 1050.0);
  EXPECT_NEAR(at(b, x, 1, kAPI), 25.722222, 1e-6);
  EXPECT_NEAR(at(b, x, 1, kK), 11.971346, 1e-6);
  EXPECT_NEAR(at(b, x, 1, kLiqH), 180.40513, 1e-5);
  EXPECT_NEAR(at(b, x, 1, kVapHOut), 726.15198, 1e-5);
  EXPECT_NEAR(at(b, x, 1, kVapDutyMass), 545.74685, 1e-5);
  EXPECT_NEAR(at(b, x, 1, kMass), 56069.134, 1e-3);
  EXPECT_NEAR(at(b, x, 1, kVapDuty), 30.599553, 1e-6);

  // Every residual vanishes there, the blend being the single feed.
  const std::vector<double> f = residuals(b, x);
  const double scale[] = {56069.134, 141.5, 11.97, 180.4, 726.2, 726.2, 30.6, 180.4};
  for (int i = 0; i < 8; ++i) EXPECT_LE(std::fabs(f[i]), 1e-9 * scale[i]) << "feed row " << i + 1;
  for (int i = 8; i < b.c.neqn; ++i) EXPECT_LE(std::fabs(f[i]), 1e-9 * 56069.134 * 1000.0) << "blend row " << i + 1;
  EXPECT_NEAR(blend(b, x, kBPreheat), 400.0, 1e-12);
  EXPECT_NEAR(blend(b, x, kBT50), 800.0, 1e-12);
  EXPECT_EQ(blend(b, x, kBNetVol), 1000.0);
}

TEST_F(FblnEquations, ResidualRowsMoveWithTheirVariables) {
  FblnBlock b(2, 2, 1, 1);
  const std::vector<double> f0 = residuals(b, b.x);
  std::vector<double> x = b.x;
  at(b, x, 1, kMass) += 10.0;
  at(b, x, 2, kAPI) += 0.5;
  at(b, x, 1, kInH) += 3.0;
  blend(b, x, kBMassLess) += 4.0;
  const std::vector<double> f = residuals(b, x);
  auto moved = [&](int row) { return f[row] - f0[row]; };
  // Ten rows a feed, then the blend rows from row 21.
  EXPECT_NEAR(moved(0), 10.0, 1e-9);                         // feed 1 _Mass
  EXPECT_NEAR(moved(11), 0.5 * at(b, x, 2, kSG), 1e-9);      // feed 2 _API
  EXPECT_NEAR(moved(5), 3.0, 1e-9);                          // feed 1 _In_H
  EXPECT_NEAR(moved(7), 3.0, 1e-9);                          // feed 1 _Ht_Vaporiz takes In_H
  const int blnd = 20, nq = 2 + 10 + 1;
  EXPECT_NEAR(moved(blnd + 4 + nq + 5), 4.0, 1e-9);          // Blnd_Mass_Adj
  EXPECT_NEAR(moved(blnd + 4 + nq + 2), -10.0, 1e-9);        // Blnd_Mass
  // Blnd_H: feed 1's mass rate and inlet enthalpy both moved.
  const double m0 = at(b, b.x, 1, kMass), h0 = at(b, b.x, 1, kInH);
  EXPECT_NEAR(moved(blnd + 4 + nq + 6), -((m0 + 10.0) * (h0 + 3.0) - m0 * h0), 1e-9 * m0 * h0);
}

TEST_F(FblnEquations, VaporisedPercentageBetweenLiquidAndVapour) {
  FblnBlock b(1, 1, 0, 1);
  std::vector<double> x = b.x;
  const fcc::i64 row = 6;  // _In_H
  at(b, x, 1, kPctVap) = 0.0;
  at(b, x, 1, kInH) = at(b, x, 1, kLiqH);
  EXPECT_NEAR(residuals(b, x)[row - 1], 0.0, 1e-12);
  at(b, x, 1, kPctVap) = 100.0;
  at(b, x, 1, kInH) = at(b, x, 1, kVapHIn);
  EXPECT_NEAR(residuals(b, x)[row - 1], 0.0, 1e-12);
  // Any option word other than 1 lays the feed out without the three
  // variables: 8 rows a feed.
  for (int v : {0, 2, -1}) {
    FblnBlock o(1, 1, 0, v);
    EXPECT_EQ(o.c.neqn, 8 + 1 + 24) << v;
    EXPECT_EQ(o.L.f[kLiqHOut], 25) << v;
  }
}

TEST_F(FblnEquations, BlendWithoutFeedsKeepsItsOwnTerms) {
  FblnBlock b(0, 2, 1, 0);
  ASSERT_EQ(b.c.nvar, 30);
  ASSERT_EQ(b.c.neqn, 27);
  std::vector<double> x(30);
  for (int j = 0; j < 30; ++j) x[j] = 2.0 + j;
  blend(b, x, kBT50) = 700.0;
  const std::vector<double> f = residuals(b, x);
  EXPECT_EQ(f[0], blend(b, x, kBVol));
  EXPECT_EQ(f[1], 0.0);
  EXPECT_EQ(f[2], blend(b, x, kBT50) * blend(b, x, kBVol));
  const int after = 4 + 2 + 10 + 1;
  EXPECT_EQ(f[after + 2], blend(b, x, kBMass));                                         // Blnd_Mass
  EXPECT_EQ(f[after + 6], blend(b, x, kBH) * blend(b, x, kBMass));                      // Blnd_H
  EXPECT_EQ(f[after + 8], blend(b, x, kBNetVol) - blend(b, x, kBVol));                  // Net_Blnd_Volume
  EXPECT_EQ(f[after + 9], blend(b, x, kBNetMass) - blend(b, x, kBMass));                // Net_Blnd_Mass
}

TEST_F(FblnEquations, RecycleSumsSubtractEachNamedFeedOncePerName) {
  struct Case {
    std::vector<eqs_int> map;
    double vol, mass;  // multiples of feed 2's rates subtracted (feed 1's: vol1)
    double vol1;
  } cases[] = {
      {{}, 0, 0, 0},         // no recycle
      {{0}, 0, 0, 0},        // a recycle that matched no feed
      {{2}, 1, 1, 0},        // feed 2 recycled
      {{2, 2}, 2, 2, 0},     // feed 2 named twice
      {{1, 2}, 1, 1, 1},     // both feeds
      {{5}, 0, 0, 0},        // a number beyond the feeds
  };
  for (const Case& c : cases) {
    FblnBlock b(2, 1, 0, 0, c.map);
    std::vector<double> x = b.x;
    blend(b, x, kBNetVol) = blend(b, x, kBVol);
    blend(b, x, kBNetMass) = blend(b, x, kBMass);
    const std::vector<double> f = residuals(b, x);
    const double expect_v = c.vol * at(b, x, 2, kVol) + c.vol1 * at(b, x, 1, kVol);
    const double expect_m = c.mass * at(b, x, 2, kMass) + c.vol1 * at(b, x, 1, kMass);
    EXPECT_NEAR(f[b.c.neqn - 2], expect_v, 1e-9) << c.map.size();
    EXPECT_NEAR(f[b.c.neqn - 1], expect_m, 1e-6) << c.map.size();
  }
}

TEST_F(FblnEquations, TwinSumsTheOperands) {
  eqhost::set_int("SPAR", 1);
  FblnBlock b(2, 1, 0, 1, {2});
  const std::vector<double>& x = b.x;
  auto X = [&](fcc::i64 k, int w) { return x[b.L.feed(k, w) - 1]; };
  auto B = [&](int w) { return x[b.L.b[w] - 1]; };
  const std::vector<double> f = residuals(b, x);
  const double tp = X(1, kPreheat), tr = X(1, kT50) + 459.67;
  EXPECT_NEAR(f[0], b.conv[41] + 8.32817 + X(1, kVol) + X(1, kMass) + X(1, kSG), 1e-9);
  EXPECT_NEAR(f[1], X(1, kSG) + 273.0 + X(1, kAPI), 1e-12);
  EXPECT_NEAR(f[2], tr + 0.333 + X(1, kK) + X(1, kSG), 1e-9);
  EXPECT_NEAR(f[3], -281.14726 + 4.0 * tp + X(1, kAPI) + 1.0 + X(1, kK) + X(1, kLiqH), 1e-9);
  EXPECT_NEAR(f[4], -331.334839 + 3.0 * tp + X(1, kAPI) + 1.0 + X(1, kK) + X(1, kVapHIn), 1e-9);
  EXPECT_NEAR(f[5], X(1, kInH) + X(1, kLiqH) + X(1, kVapHIn) + X(1, kPctVap), 1e-9);
  EXPECT_NEAR(f[6], X(1, kAPI) - 331.334839 + 1.0 + X(1, kK) + 3.0 * B(kBVapTemp) + X(1, kVapHOut), 1e-9);
  EXPECT_NEAR(f[7], X(1, kInH) + X(1, kVapHOut) + X(1, kVapDutyMass), 1e-9);
  // The net rows add the recycled feed's rates with the sign opposite to the residual's.
  EXPECT_NEAR(f[b.c.neqn - 2], B(kBNetVol) + B(kBVol) - X(2, kVol), 1e-9);
  EXPECT_NEAR(f[b.c.neqn - 1], B(kBNetMass) + B(kBMass) - X(2, kMass), 1e-6);
  EXPECT_NEAR(f[21], X(1, kLiqHOut) + 2.0 * X(1, kMass) + X(1, kLiqH) + X(2, kLiqHOut) + 2.0 * X(2, kMass) +
                         X(2, kLiqH),
              1e-6);
}

}  // namespace
