// The transfer line's start values (metric): the built-in geometry worked
// to the last bits, the friction factor of the built-in roughness, a
// vertical line's slip, a sloped line's particle Reynolds number and drag
// from the slip velocity, and the streams copied to their places.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "circulation/transferline/rrdp2_res.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrdp2_block.h"

namespace {

using fcctest::Rrdp2Block;
using namespace fcc::rrdp2;

class Start : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("TL1");
  }
  Rrdp2Block block(bool vertical) {
    Rrdp2Block b(model_dir(), "TL1", fcctest::rrdp2_config("N2, O2, CO, CO2, H2O", vertical, false));
    EXPECT_TRUE(b.ok()) << std_text();
    b.x = b.start_values;
    return b;
  }
};

// Within N units in the last place.
::testing::AssertionResult ulps(double got, double want, int n) {
  const double tol = n * (std::nextafter(std::fabs(want), INFINITY) - std::fabs(want));
  if (std::fabs(got - want) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not within " << n << " ulp of " << want;
}

TEST_F(Start, BuiltInGeometryAndFriction) {
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "VERT" : "SLOP");
    Rrdp2Block b = block(vertical);
    ASSERT_EQ(b.nerr, 0) << std_text();
    EXPECT_TRUE(ulps(b.at(TRLINE_INNER_DIAM), 0.99038, 2));
    // pi/4 x Di x Di taken left to right (Di squared first gives 0.770359136240399).
    EXPECT_TRUE(ulps(b.at(TRLINE_SEC_AREA), 0.7703591362403991, 2));
    EXPECT_TRUE(ulps(b.at(TRLINE_VOLUME), 4.747261141167835, 2));
    EXPECT_NEAR(b.at(WALL_AREA), 22.55409036164, 1e-10);
    EXPECT_TRUE(ulps(b.at(TRLINE_VAP_FRICTION_TERM), 26.480307008846225, 2));
    EXPECT_TRUE(ulps(b.at(TRLINE_VAP_FRICTION_FACT), 0.0014261130962773213, 2));
  }
}

TEST_F(Start, SlipOfAVerticalLine) {
  Rrdp2Block b = block(true);
  // The solids start at the vapour's interstitial velocities; the means
  // are taken of each, so only rounding separates them.
  EXPECT_NEAR(b.at(MEAN_SLIP_RATIO), 1.0, 4e-16);
  EXPECT_LE(std::fabs(b.at(MEAN_SLIP_VEL)), 1e-15 * std::fabs(b.at(VAP_VEL_MEAN))) << b.at(VAP_VEL_MEAN);
  EXPECT_GT(b.at(VAP_VEL_MEAN), 0.0);
}

// A sloped line starts the particle Reynolds number from the slip velocity
// and the drag from it: Cd = 18.5 / Re^0.6 (0 at Re = 0).
TEST_F(Start, ParticleReynoldsAndDragOfASlopedLine) {
  Rrdp2Block b = block(false);
  const double re = b.at(REY_NO_PART);
  if (re == 0.0) {
    EXPECT_EQ(b.at(PART_DRAG_COEF), 0.0);
  } else {
    EXPECT_NEAR(b.at(PART_DRAG_COEF), 18.5 / std::pow(re, 0.6), 1e-12 * b.at(PART_DRAG_COEF));
  }
  EXPECT_GE(re, 0.0);
}

TEST_F(Start, StreamsAtTheirPlaces) {
  Rrdp2Block b = block(true);
  const double* v = b.streams.data();
  const long nv = b.nv;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(b.at(INLET_VAP_MOLE + k), v[k]) << k;
  for (long k = 0; k < nv; ++k) EXPECT_EQ(b.at(INLET_VAP_Y, k), v[5 + k]) << k;
  for (int k = 0; k < 6; ++k) EXPECT_EQ(b.at(INLET_STM_MOLE + k), v[nv + 5 + k]) << k;
  EXPECT_EQ(b.at(INLET_SOLID_MASS), v[nv + 11]);
  // The outlet vapour: inlet and steam moles, the inlet's composition, the
  // catalyst's temperature, the inlet pressure.
  EXPECT_EQ(b.at(OUTLET_VAP_MOLE), v[0] + v[nv + 5]);
  EXPECT_EQ(b.at(OUTLET_VAP_TEMP), b.at(INLET_SOLID_TEMP));
  EXPECT_EQ(b.at(OUTLET_VAP_PRES), b.at(INLET_VAP_PRES));
  for (long k = 0; k < nv; ++k) EXPECT_EQ(b.at(OUTLET_VAP_Y, k), b.at(INLET_VAP_Y, k)) << k;
}

}  // namespace
