// The structural twin's values, the caches of the process-wide constants
// (filled only when complete, again after a set-up) and the initial values'
// edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "reactor/yield/rryl.h"
#include "tests/frame/plant.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"

namespace {

using fcctest::RrylConfig;
namespace rryl = fcc::rryl;

class RrylTwin : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    eqhost::set_int("SPAR", 1);
  }
  std::vector<double> twin(int nz, int s, double xv, double mwv, double factors) {
    write_file("T.CFG", fcctest::rryl_config_text(nz, s));
    cfg = RrylConfig{};
    EXPECT_EQ(cfg.read("T"), 0) << std_text();
    for (double& m : cfg.d.mw) m = mwv;
    for (double& c : cfg.d.conv) c = factors;
    std::vector<double> x(static_cast<std::size_t>(cfg.d.nvar), xv), f;
    EXPECT_EQ(cfg.residuals(x, f), 0);
    return f;
  }
  RrylConfig cfg;
};

TEST_F(RrylTwin, RowOneCountsTheMolesFortyNineTimes) {
  const std::vector<double> f = twin(0, 0, 1.0, 1.0, 1.0);
  ASSERT_EQ(f.size(), 690u);
  EXPECT_EQ(f[0], 149.0);
}

TEST_F(RrylTwin, FoldedConstantsAtZero) {
  const std::vector<double> f = twin(1, 1, 0.0, 0.0, 0.0);
  ASSERT_EQ(f.size(), 700u);
  // The host's constants enter by the row rule: MW_C and MW_H2 in the molar
  // ratios, the standard volumes in the liquid volumes, the ring terms.
  const eqs_int one = 1, c = fcctest::component_number("C"), h2 = fcctest::component_number("H2");
  double mw_c = 0, mw_h2 = 0;
  eqs_int ierr = 0;
  EQS_COMPMW(&one, &c, &mw_c, &ierr);
  EQS_COMPMW(&one, &h2, &mw_h2, &ierr);
  std::vector<double> want(700, 0.0);
  auto W = [&](int row) -> double& { return want[static_cast<std::size_t>(row - 1)]; };
  for (int i = 74; i <= 91; ++i) W(i) = 0.01;
  for (int i : {99, 108, 118}) W(i) = 0.5 + mw_h2 + mw_c;
  for (int i : {100, 109, 110, 119, 120}) W(i) = 100.0;
  for (int i = 121; i <= 126; ++i) W(i) = 100.0;
  for (int i = 173; i <= 217; ++i) W(i) = 100.0;
  for (int i = 263; i <= 305; ++i) W(i) = 100.0;
  for (int i = 353; i <= 397; ++i) W(i) = 100.0;
  for (int i = 430; i <= 459; ++i) W(i) = 100.0;
  for (int i = 490; i <= 517; ++i) W(i) = 100.0;
  for (int i = 519; i <= 548; ++i) W(i) = 100.0;
  for (int i = 562; i <= 572; ++i) W(i) = 100.0;
  for (int i = 584; i <= 592; ++i) W(i) = 100.0;
  for (int i = 594; i <= 604; ++i) W(i) = 100.0;
  for (int i = 606; i <= 619; ++i) W(i) = 100.0;
  for (int i = 627; i <= 629; ++i) W(i) = 100.0;  // 630 .. 632 keep 100 x TOT_WT_ as a product
  for (int i = 638; i <= 642; ++i) W(i) = 100.0;
  for (int i = 643; i <= 645; ++i) W(i) = 8.32817;
  for (int i = 646; i <= 648; ++i) W(i) = -10.0;
  W(653) = 0.009999999776482582;
  for (int i = 667; i <= 669; ++i) W(i) = 100.0;
  for (int i = 670; i <= 674; ++i) W(i) = 100.0;
  for (int i = 676; i <= 687; ++i) W(i) = 100.0;
  W(675) = 77.0 - 2 * (3 * mw_h2 + 3 * mw_c);
  W(688) = 16.0 - 6 * (3 * mw_h2 + 3 * mw_c);
  W(698) = 0.5 + mw_h2 + mw_c;
  W(699) = W(700) = 100.0;
  // Liquid volumes: the standard volume of each member 10 .. 48.
  for (int k = rryl::kPropane; k <= rryl::kRA3Lump; ++k) {
    const eqs_int phase = -1, n = 1, num = cfg.d.comp[k - 1];
    const double x1 = 1.0, y0 = 0.0, t = 60.0, p = 14.69594877551;
    rryl::PropArrays a{};
    EQS_THERMO(cfg.d.topt, &phase, &n, &num, &x1, &y0, &t, &p, a.rl, a.rv, a.r3, a.r4, a.r5, a.r6, &ierr);
    W(213 + k) = a.rl[1];
  }
  for (int i = 1; i <= 700; ++i) EXPECT_NEAR(f[i - 1], want[i - 1], 1e-12) << "row " << i;
}

// ---- caches ----------------------------------------------------------------------

class RrylCache : public fcctest::HostTest {};

TEST_F(RrylCache, AFailedPropertyCallIsTriedAgain) {
  write_file("YIELD.CFG", fcctest::rryl_config_text(0, 0));
  RrylConfig cfg;
  ASSERT_EQ(cfg.read("YIELD"), 0);
  const std::vector<double> x(875, 2.0);
  fcctest::Plant plant({{"YIELD", "EQS_RRYL", 875, 690, 2694, 0}});
  set_model("YIELD");
  for (int spar : {0, 1}) {
    SCOPED_TRACE(spar);
    // A set-up leaves every cache to be filled again.
    ASSERT_EQ(plant.call(1, 1), 1);
    eqhost::set_int("SPAR", spar);
    RrylConfig bad = cfg;
    bad.d.comp[9] = 99999;  // propane: a number the host does not hold
    clear_units();
    std::vector<double> f(690, -3.0);
    std::vector<double> keep = f;
    {
      fcctest::Text<32> name("YIELD");
      const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
      eqs_int ierr = 0;
      auto& d = bad.d;
      EQS_RRYLRES(name.c, x.data(), f.data(), d.iopt, d.conv, d.unitc, &d.nz, d.comp, d.mw, d.topt, d.gopt,
                  bad.p.rl, bad.p.rv, bad.p.r3, bad.p.r4, bad.p.r5, bad.p.r6, &luerr, &lulog, &ierr, 32);
      EXPECT_NE(ierr, 0);
    }
    EXPECT_EQ(f, keep) << "F is left alone";
    const std::string lines = " ===== Error in EQS_RRYLRES Routine =====\n    Error Returned from EQS_THERMO Routine\n";
    EXPECT_EQ(std_text(), lines);
    EXPECT_EQ(out_text(), lines);
    // The next good call fills the cache: the propane volume is not 0.
    std::vector<double> g;
    EXPECT_EQ(cfg.residuals(x, g), 0);
    std::vector<double> z = x;
    z[173 + 64 - 1] = 0.0;  // EF_NET_PROPANE
    std::vector<double> h;
    EXPECT_EQ(cfg.residuals(z, h), 0);
    EXPECT_NE(g[222], h[222]) << "row 223 reads the propane volume";
  }
}

// The volumes follow the units of the set-up.
TEST_F(RrylCache, EnglishThenMetricSetUps) {
  write_file("YIELD.CFG", "MODEL TYPE = RRYL\nMASS FLOW UNITS = KG/H\n");
  fcctest::Plant p({{"YIELD", "EQS_RRYL", 875, 690, 2694, 0}});
  set_model("YIELD");
  // Row 223 with only EF_NET_PROPANE = 1: -SV(propane) x u10.
  p.x.assign(p.x.size(), 0.0);
  p.x[173 + 64 - 1] = 1.0;
  ASSERT_EQ(p.call(1, 1), 1);
  ASSERT_EQ(p.call(1, 2), 2);
  const double english = -p.f[222];  // ft3/lbmol x (ft3/h per lbmol/h x ft3/lbmol)
  // The metric case in a process of its own: the host keeps the units the
  // first set-up looked up.
  EXPECT_FALSE(eqhost::set_char("UNITSET", "METRIC"));
  new_process();
  set_model("YIELD");
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  ASSERT_EQ(p.call(1, 1), 1);
  ASSERT_EQ(p.call(1, 2), 2);
  const double metric = -p.f[222];
  EXPECT_GT(english, 0.0);
  // The same volume per pound-mole in ft3 and per kilogram-mole in m3.
  EXPECT_NEAR(metric, english * 0.028316846592 / 0.45359237, 1e-9 * metric);
}

// ---- initial values ----------------------------------------------------------------

class RrylInitial : public fcctest::HostTest {
 protected:
  void read(int nz, int s) {
    write_file("I.CFG", fcctest::rryl_config_text(nz, s));
    cfg = RrylConfig{};
    ASSERT_EQ(cfg.read("I"), 0) << std_text();
  }
  RrylConfig cfg;
};

TEST_F(RrylInitial, BufferPlacedAndTwoCallsEqual) {
  read(2, 0);
  const std::vector<double> v = fcctest::rryl_design_buffer(2);
  ASSERT_EQ(v.size(), 171u + 68u);
  std::vector<double> x1, x2;
  ASSERT_EQ(cfg.initial_values(v, x1), 0);
  ASSERT_EQ(cfg.initial_values(v, x2), 0);
  EXPECT_EQ(x1, x2);
  for (std::size_t j = 0; j < 54; ++j) EXPECT_EQ(x1[j], v[j]) << j;
  for (std::size_t j = 54; j < v.size(); ++j) EXPECT_EQ(x1[j + 1], v[j]) << j;
}

TEST_F(RrylInitial, ZoneCokeThreshold) {
  read(1, 1);
  std::vector<double> v = fcctest::rryl_design_buffer(1);
  const rryl::Layout l = cfg.layout();
  // Zone 1's outlet coke on catalyst so that the coke make is just below and
  // just above 0.0001 in single precision.
  const std::size_t in = 171, out = 171 + 17;
  v[out] = v[in] = 1.0;  // solid masses
  v[in + 10] = 0.0;
  for (double make : {9.9e-5, 9.999999747378752e-05, 1.0001e-4}) {
    SCOPED_TRACE(make);
    v[out + 10] = make;
    std::vector<double> x;
    ASSERT_EQ(cfg.initial_values(v, x), 0);
    EXPECT_NEAR(x[static_cast<std::size_t>(l.zone_res(1, 0) - 1)], make, 1e-15);
    const bool solved = make > 9.999999747378752e-05;
    for (int k = 1; k < 10; ++k)
      EXPECT_EQ(x[static_cast<std::size_t>(l.zone_res(1, k) - 1)] != 0.0, solved) << "result " << k;
  }
}

TEST_F(RrylInitial, ZeroStreamsGiveFiniteValues) {
  read(1, 1);
  std::vector<double> x;
  ASSERT_EQ(cfg.initial_values(std::vector<double>(205, 0.0), x), 0);
  for (std::size_t j = 0; j < x.size(); ++j) EXPECT_TRUE(std::isfinite(x[j])) << j;
  const rryl::Layout l = cfg.layout();
  EXPECT_EQ(x[static_cast<std::size_t>(l[rryl::k3Ring] - 1)], 3.0);
  EXPECT_EQ(x[static_cast<std::size_t>(l[rryl::kFoebValue] - 1)], 6.3);
  EXPECT_EQ(x[static_cast<std::size_t>(l[rryl::kSox] - 1)], 0.0);
  EXPECT_EQ(x[static_cast<std::size_t>(l[rryl::kApi] - 1)], -131.5);
}

}  // namespace
