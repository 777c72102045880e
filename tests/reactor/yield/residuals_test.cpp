// The yield equations: rows at a hand-worked point (positions as the
// layout states them, constants chosen apart), the hand-over to the twin,
// and the rows at the initial values of a design case.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "reactor/yield/rryl.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"

namespace {

using fcctest::RrylConfig;
namespace rryl = fcc::rryl;

class RrylResiduals : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    write_file("RRYL1.CFG", fcctest::rryl_config_text(1, 1));
    ASSERT_EQ(cfg.read("RRYL1"), 0) << std_text();
  }
  // The host's liquid molar volume of slate member k at 60 F and 1 atm.
  double sv(int k) {
    const eqs_int phase = -1, n = 1, num = cfg.d.comp[k - 1];
    const double one = 1.0, zero = 0.0, t = 60.0, p = 14.69594877551;
    eqs_int ierr = 0;
    rryl::PropArrays a{};
    EQS_THERMO(cfg.d.topt, &phase, &n, &num, &one, &zero, &t, &p, a.rl, a.rv, a.r3, a.r4, a.r5, a.r6, &ierr);
    EXPECT_EQ(ierr, 0);
    return a.rl[1];
  }
  double mw(const char* name) {
    const eqs_int num = fcctest::component_number(name), one = 1;
    double w = 0.0;
    eqs_int ierr = 0;
    EQS_COMPMW(&one, &num, &w, &ierr);
    return w;
  }
  RrylConfig cfg;
};

TEST_F(RrylResiduals, RowsAtAHandWorkedPoint) {
  // Distinct factors, so that each stands where the row puts it.
  cfg.d.conv[0] = 2.0;
  cfg.d.conv[9] = 3.0;
  cfg.d.conv[41] = 5.0;
  cfg.d.conv[42] = 7.0;
  // One zone and sulfur: zone 173 .. 206, sulfur 207, cu = 208, 920 variables.
  std::vector<double> x(920);
  for (std::size_t j = 0; j < x.size(); ++j) x[j] = 1.0 + 0.01 * static_cast<double>(j + 1);
  auto X = [&](int pos) { return x[static_cast<std::size_t>(pos - 1)]; };
  std::vector<double> f;
  ASSERT_EQ(cfg.residuals(x, f), 0) << std_text();
  ASSERT_EQ(f.size(), 700u);
  auto F = [&](int row) { return f[static_cast<std::size_t>(row - 1)]; };
  const double* m = cfg.d.mw;
  const int cu = 208;
  const double mw_c = mw("C"), mw_h2 = mw("H2");

  double s1 = 0.0;
  for (int k = 1; k <= 49; ++k) s1 += X(5 + k) * m[k - 1];
  const std::vector<std::pair<int, double>> want = {
      {1, X(55) - 2.0 * X(1) * s1},
      // EF_DRY_H2S (cu+14) from the H2S fraction (position 10)
      {3, X(cu + 14) - X(10) * 2.0 * X(1) * m[4]},
      // EF_NET_G_LUMP (cu+59+26) with the recycle's G_LUMP content (103) and mass (101)
      {74, X(cu + 85) - X(cu + 40) + 0.01 * X(103) * X(101)},
      // TOT_COKE_C: spent (156..172) less regenerated (122..138) carbon
      {93, X(cu + 104) * X(cu + 103) -
               100.0 * (X(156 + 11) * X(156 + 10) * X(156) - X(122 + 11) * X(122 + 10) * X(122))},
      {99, 0.5 * mw_h2 * X(cu + 104) * X(cu + 110) - mw_c * X(cu + 105)},
      // DET_VL_H2_FOE (cu+230): DET_WT_H2 (cu+139), FOEB_VALUE (cu+9), FOEB_H2_HT_COMB (cu+5)
      {219, X(cu + 230) * X(cu + 9) - X(cu + 139) * X(cu + 5) * 7.0},
      // DET_VL_PROPANE (cu+234) from EF_NET_PROPANE (cu+64)
      {223, X(cu + 234) * m[9] * 2.0 - X(cu + 64) * sv(10) * 3.0},
      // DET_VL_G_LUMP (cu+255) with DENS_G_LUMP_PARM (cu+10)
      {244, X(cu + 255) * m[30] * 2.0 - X(cu + 10) * X(cu + 85) * sv(31) * 3.0},
      // G_LUMP_C5P_SG_60_60 (cu+654) from STD_WT_ and STD_VL_G_LUMP_C5PLUS (cu+568, cu+591)
      {643, X(cu + 568) - 8.32817 * X(cu + 654) * X(cu + 591) * 5.0},
      {646, (X(cu + 657) + 131.5) * X(cu + 654) - 141.5},
      // FOE_COKE_VOL (cu+664) from the total coke's mass and its C and H
      {653, X(cu + 9) * X(cu + 664) -
                0.009999999776482582 * (X(cu + 3) * X(cu + 104) + X(cu + 4) * X(cu + 105)) * X(cu + 103) * 7.0},
      // ORVA_H2S_FOE (cu+701) from DET_WT_H2S (cu+138) and FOEB_H2S_HT_COMB (cu+700)
      {689, X(cu + 9) * X(cu + 701) - X(cu + 138) * X(cu + 700) * 7.0},
      {690, X(100) * X(cu + 702) - X(cu + 701)},
  };
  for (const auto& [row, value] : want) EXPECT_NEAR(F(row), value, 1e-10 * std::max(1.0, std::fabs(value))) << row;

  const auto core = [&](double m_, double a, double b) {
    const double g = mw_h2 + mw_c;
    return 100.0 - 100.0 * g * m_ / (a * mw_h2 + b * mw_c + g * m_);
  };
  const double w1 = core(X(cu), 3, 6), w2 = core(X(cu + 1), 4, 10), w3 = core(X(cu + 2), 5, 14);
  EXPECT_NEAR(F(675), 100.0 * X(cu + 686) - w1 * X(cu + 684) - w2 * X(cu + 685), 1e-10);
  // BOT_ lumps cu+687 .. cu+698: AR1_H 4th, AR2_H 5th, AR3_H 6th, R_A1 10th ...
  EXPECT_NEAR(F(688),
              100.0 * X(cu + 699) - w1 * (X(cu + 690) + X(cu + 696)) - w2 * (X(cu + 691) + X(cu + 697)) -
                  w3 * (X(cu + 692) + X(cu + 698)),
              1e-10);

  // The zone: inlet 173 .., outlet 190 .., results cu+703 ...
  const int zi = 173, zo = 190, zr = cu + 703;
  const double ci = X(zi + 10) * X(zi), co = X(zo + 10) * X(zo);
  const double zone[10] = {
      X(zr) - (co - ci),
      X(zr + 1) * X(zr) - 100.0 * (X(zo + 11) * co - X(zi + 11) * ci),
      X(zr + 2) * X(zr) - 100.0 * (X(zo + 12) * co - X(zi + 12) * ci),
      X(zr + 3) * X(zr) - 100.0 * (X(zo + 13) * co - X(zi + 13) * ci),
      X(zr + 4) * X(zr) - 100.0 * (X(zo + 14) * co - X(zi + 14) * ci),
      X(zr + 5) * X(zr) - 100.0 * (X(zo + 15) * co - X(zi + 15) * ci),
      X(zr + 1) * X(zr + 6) - X(zr + 2),
      0.5 * mw_h2 * X(zr + 7) - mw_c * X(zr + 6),
      X(cu + 103) * X(zr + 8) - 100.0 * X(zr),
      X(80) * X(zr + 9) - 100.0 * X(zr),
  };
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(F(691 + k), zone[k], 1e-9) << "zone row " << k + 1;

  // The sulfur variable stands in rows 171 and 351 only.
  std::vector<double> xs = x, fs;
  xs[206] += 1.0;
  ASSERT_EQ(cfg.residuals(xs, fs), 0);
  for (int i = 1; i <= 700; ++i)
    if (i == 171 || i == 351)
      EXPECT_NEAR(fs[i - 1] - F(i), -1.0, 1e-9) << i;
    else
      EXPECT_EQ(fs[i - 1], F(i)) << i;
}

TEST_F(RrylResiduals, TheFlagHandsOverToTheTwin) {
  std::vector<double> x(920, 1.5), f, g(700, 0.0);
  eqhost::set_int("SPAR", 1);
  ASSERT_EQ(cfg.residuals(x, f), 0);
  fcctest::Text<32> name("RRYL");
  const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
  eqs_int ierr = 0;
  auto& d = cfg.d;
  EQS_RRYLNS(name.c, x.data(), g.data(), d.iopt, d.conv, d.unitc, &d.nz, d.comp, d.mw, d.topt, d.gopt, cfg.p.rl,
             cfg.p.rv, cfg.p.r3, cfg.p.r4, cfg.p.r5, cfg.p.r6, &luerr, &lulog, &ierr, 32);
  EXPECT_EQ(f, g);
  eqhost::set_int("SPAR", 0);
  std::vector<double> r;
  ASSERT_EQ(cfg.residuals(x, r), 0);
  EXPECT_NE(r, f);
}

// ---- at the initial values of a design case ------------------------------------

class RrylDesignCase : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    write_file("RRYL1.CFG", fcctest::rryl_config_text(1, 1));
    ASSERT_EQ(cfg.read("RRYL1"), 0) << std_text();
    ASSERT_EQ(cfg.initial_values(fcctest::rryl_design_buffer(1), x), 0) << std_text();
    l = cfg.layout();
    ASSERT_EQ(cfg.residuals(x, f), 0);
  }
  double X(eqs_int pos) const { return x[static_cast<std::size_t>(pos - 1)]; }
  double P(int k) const { return X(l[k]); }
  RrylConfig cfg;
  std::vector<double> x, f;
  rryl::Layout l;
};

TEST_F(RrylDesignCase, ResidualsZeroButTheDeviationRows) {
  const std::set<int> deviations = {262, 306, 489, 518, 583, 593, 661, 662};
  for (int i = 1; i <= 700; ++i) {
    if (deviations.count(i)) {
      EXPECT_GT(std::fabs(f[i - 1]), 1e-6) << "row " << i << " should not be zero";
      continue;
    }
    EXPECT_NEAR(f[i - 1], 0.0, 1e-7) << "row " << i;
  }
}

TEST_F(RrylDesignCase, TotalsAndHandWorkedValues) {
  for (int k : {rryl::kDetWpTot, rryl::kDetGrpTot, rryl::kExtWpTot, rryl::kExtGrpTot, rryl::kStdWpTot,
                rryl::kStdGrpTot, rryl::kYldWpTot})
    EXPECT_NEAR(P(k), 100.0, 1e-9) << "position " << k;
  EXPECT_NEAR(X(l.ext_weight(rryl::kExtGrp, rryl::kCoke)), X(l.std_weight(rryl::kStdGrp, rryl::kCutCoke)), 1e-12);
  // Coke and element masses: total = kinetic + stripper.
  const eqs_int t = l[rryl::kTotCoke], k = l[rryl::kKinCoke], s = l[rryl::kStrpCoke];
  EXPECT_NEAR(X(t), X(k) + X(s), 1e-9 * X(t));
  for (int e = 1; e <= 5; ++e)
    EXPECT_NEAR(X(t + e) * X(t), X(k + e) * X(k) + X(s + e) * X(s), 1e-9 * X(t) * 100) << "element " << e;
  // The molar ratio is the weight ratio times MW_C / (MW_H2 / 2) with the host's 12.011 and 2.016.
  EXPECT_NEAR(X(t + rryl::kHtoCMf), 11.9157 * X(t + rryl::kHtoCWf), 1e-4 * X(t + rryl::kHtoCWf));
  // The aromatic cores of 1, 2 and 3 methyl groups.
  const double w1 = 84.7766, w2 = 82.0429, w3 = 80.8996;
  EXPECT_NEAR(P(rryl::kLcoCa), (w1 * P(rryl::kLco + 3) + w2 * P(rryl::kLco + 4)) / 100.0, 1e-5);
  const auto bot = [&](int m) { return P(rryl::kBot + (m - rryl::kPHLump)); };
  EXPECT_NEAR(P(rryl::kBotCa),
              (w1 * (bot(rryl::kAr1HLump) + bot(rryl::kRA1Lump)) + w2 * (bot(rryl::kAr2HLump) + bot(rryl::kRA2Lump)) +
               w3 * (bot(rryl::kAr3HLump) + bot(rryl::kRA3Lump))) /
                  100.0,
              1e-5);
  // The coke as fuel oil: the default heats in BTU/LB (14086.8 and 51571.4), u43 = 2.4e-8, 6.3 MM BTU a barrel.
  EXPECT_NEAR(P(rryl::kFoebC), 14086.8, 1e-9);
  EXPECT_NEAR(P(rryl::kFoebH), 51571.4, 1e-9);
  EXPECT_NEAR(P(rryl::kFoebValue), 6.3, 0);
  const double foe = 0.009999999776482582 * (14086.8 * X(t + 1) + 51571.4 * X(t + 2)) * X(t) * 2.4e-8 / 6.3;
  EXPECT_NEAR(P(rryl::kFoeCokeVol), foe, 1e-12 * foe);
}

// The liquid volumes from the host's component data: a volume is the mass
// over the liquid density SG x the host's water at 60 F (999.016 kg/m3).
TEST_F(RrylDesignCase, VolumesAndGravityFromTheComponentData) {
  const double water = 999.016 / 16.018463373960138;  // lb/ft3
  const auto sg = [&](int k) {
    double v = 0.0;
    const eqs_int one = 1;
    eqs_int ierr = 0;
    EQS_COMPSPGR(&one, &cfg.d.comp[k - 1], &v, &ierr);
    return v;
  };
  const double propane = X(l.ef_net(rryl::kPropane)) / (sg(rryl::kPropane) * water);
  EXPECT_NEAR(X(l.det_volume(rryl::kDetVl, rryl::kPropane)), propane, 1e-9 * propane);
  // The gasoline cut: C5-plus light components and G_LUMP.
  double mass = 0.0, volume = 0.0;
  for (int k : rryl::kC5PlusGasoline) {
    mass += X(l.ef_net(k));
    volume += X(l.ef_net(k)) / (sg(k) * water);
  }
  const double g = mass / (8.32817 * volume * 1728.0 / 231.0);
  EXPECT_NEAR(P(rryl::kSg), g, 1e-9);
  EXPECT_NEAR(P(rryl::kApi), 141.5 / g - 131.5, 1e-7);
}

}  // namespace
