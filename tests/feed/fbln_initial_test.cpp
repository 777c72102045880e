// The feed blender's initial values: one feed solves every equation, the
// blend temperature is the mass-weighted mean, the recycle is subtracted,
// and a table that was never filled gives finite values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feed/fbln.h"
#include "host/settings/hoststate.h"
#include "tests/support/fbln_block.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace fcc::fbln;
using fcctest::FblnBlock;

class FblnInitial : public fcctest::HostTest {};

double X(const FblnBlock& b, fcc::i64 k, int w) { return b.x[b.L.feed(k, w) - 1]; }
double B(const FblnBlock& b, int w) { return b.x[b.L.b[w] - 1]; }

// The residual routines take the host's units at their first call in the
// process: each unit set is a test (a process) of its own.
void one_feed_solves_every_equation(const char* set, double vap_temp) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", set));
  for (int v : {0, 1}) {
    SCOPED_TRACE(std::string(set) + " v " + std::to_string(v));
    FblnBlock b(1, 3, 2, v);
    // Pct_Vap and Blnd_S_H2SSOX at 0 as the initial values leave them.
    b.initial_values(b.table());
    if (v == 1) b.x[b.L.feed(1, kPctVap) - 1] = 0.0;
    b.x[b.L.b[kBSH2S] - 1] = 0.0;
    b.x[b.L.b[kBMassLess] - 1] = B(b, kBMass);
    std::vector<double> f(static_cast<std::size_t>(b.c.neqn));
    ASSERT_EQ(b.residuals(b.x.data(), f.data()), 0);
    for (eqs_int i = 0; i < b.c.neqn; ++i) EXPECT_NEAR(f[i], 0.0, 1e-9 * 1e7) << "row " << i + 1;
    // Every blend value is the feed's.
    EXPECT_NEAR(B(b, kBPreheat), X(b, 1, kPreheat), 1e-9);
    EXPECT_NEAR(B(b, kBT50), X(b, 1, kT50), 1e-9);
    EXPECT_NEAR(B(b, kBSG), X(b, 1, kSG), 1e-12);
    for (fcc::i64 q = 0; q < b.L.nqual(); ++q)
      EXPECT_NEAR(b.x[b.L.blend_quality(q) - 1], b.x[b.L.feed_quality(1, q) - 1], 1e-9) << q;
    EXPECT_NEAR(B(b, kBSProc), X(b, 1, kFdS), 1e-12);
    EXPECT_NEAR(B(b, kBH), X(b, 1, b.L.hin()), 1e-9);
    EXPECT_EQ(B(b, kBVapDutyParm), 1.0);
    EXPECT_EQ(X(b, 1, kVapDutyParm), 1.0);
    // The riser mixed temperature starts at 1050 F in the current unit.
    EXPECT_NEAR(B(b, kBVapTemp), vap_temp, 1e-9);
    if (v == 1) {
      EXPECT_EQ(X(b, 1, kInH), X(b, 1, kLiqH));
      EXPECT_NEAR(X(b, 1, kVapDutyMass), X(b, 1, kVapHOut) - X(b, 1, kLiqH), 1e-12);
    }
  }
}

TEST_F(FblnInitial, OneFeedSolvesEveryEquation) { one_feed_solves_every_equation("ENGLISH", 1050.0); }
TEST_F(FblnInitial, OneFeedSolvesEveryEquationInMetricUnits) {
  one_feed_solves_every_equation("METRIC", (1050.0 - 32.0) / 1.8);
}

TEST_F(FblnInitial, BlendTemperatureAndRecycle) {
  FblnBlock b(2, 1, 0, 0, {2});
  std::vector<double> t = b.table();
  const eqs_int rec = 1 + 0 + 15;
  // Equal mass rates: same volume and gravity, preheat 100 and 300.
  t[0] = t[rec] = 1200.0;
  t[3] = t[rec + 3] = 0.9;
  t[1] = 100.0;
  t[rec + 1] = 300.0;
  b.initial_values(t);
  EXPECT_DOUBLE_EQ(B(b, kBPreheat), 200.0);
  // The recycle names feed 2: the net blend is feed 1.
  EXPECT_DOUBLE_EQ(B(b, kBNetVol), X(b, 1, kVol));
  EXPECT_DOUBLE_EQ(B(b, kBNetMass), X(b, 1, kMass));
  // The blend temperature is a mean, not the balance's solution: that row
  // alone does not vanish.
  std::vector<double> f(static_cast<std::size_t>(b.c.neqn));
  b.x[b.L.b[kBSH2S] - 1] = 0.0;
  b.x[b.L.b[kBMassLess] - 1] = B(b, kBMass);
  b.residuals(b.x.data(), f.data());
  for (eqs_int i = 0; i < b.c.neqn; ++i)
    if (i != 17) {
      EXPECT_NEAR(f[i], 0.0, 1e-3) << "row " << i + 1;
    }
  EXPECT_GT(std::fabs(f[17]), 1.0);
}

TEST_F(FblnInitial, AnUnfilledTableGivesFiniteValues) {
  for (int nf : {0, 1, 3}) {
    FblnBlock b(nf, 2, 1, 1, {1});
    b.initial_values(std::vector<double>(static_cast<std::size_t>(b.c.nvar), 0.0));
    for (double v : b.x) EXPECT_TRUE(std::isfinite(v)) << nf;
    for (fcc::i64 k = 1; k <= nf; ++k) {
      EXPECT_EQ(X(b, k, kMass), 0.0);
      EXPECT_EQ(X(b, k, kAPI), 0.0);  // zero gravity
      EXPECT_EQ(X(b, k, kK), 0.0);
    }
    EXPECT_EQ(B(b, kBVol), 0.0);
    EXPECT_EQ(B(b, kBSG), 0.0);
    EXPECT_EQ(B(b, kBAPI), 0.0);
  }
  // Zero mass rates: the mass-weighted blend values are the plain means of
  // the feeds'; a T50 below absolute zero gives a Watson factor of 0.
  FblnBlock b(2, 1, 0, 0);
  std::vector<double> t = b.table();
  const eqs_int rec = 16;
  t[0] = t[rec] = 0.0;
  t[1] = 100.0;
  t[rec + 1] = 200.0;
  t[4 + 1] = 2.0;        // sulfur of feed 1
  t[rec + 4 + 1] = 4.0;  // of feed 2
  t[2] = -500.0;         // T50 below 0 R
  b.initial_values(t);
  EXPECT_EQ(B(b, kBPreheat), 150.0);
  EXPECT_EQ(B(b, kBSulfur), 3.0);
  EXPECT_EQ(X(b, 1, kK), 0.0);
  EXPECT_NEAR(B(b, kBSProc), (t[14 + 1] + t[rec + 14 + 1]) / 2.0, 1e-12);
  for (double v : b.x) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
