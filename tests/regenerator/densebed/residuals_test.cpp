// The dense bed's residuals: the rows of each kind of point and each option
// (called point by point as the driver calls the entry), and values worked
// by hand at a small state, through the plant dispatcher and the driver on
// a block laid out from its collocation data.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "regenerator/densebed/rgdb.h"
#include "regenerator/densebed/rgdb_rows.h"
#include "tests/regenerator/densebed/rgdb_check.h"
#include "tests/regenerator/densebed/rgdb_config.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgdb_block.h"

namespace {

namespace rb = fcctest::rgdb;

constexpr double kUnset = -12345.0;

class RgdbResiduals : public fcctest::HostTest {
 protected:
  // Rows the entry writes at point CPT, called directly with every variable
  // 1 (and the derivatives 0).
  eqs_int rows_at(const rb::Options& o, eqs_int cpt) {
    const rb::Counts c = rb::counts(o);
    std::vector<double> xp(static_cast<std::size_t>(c.npv), 1.0), xl(static_cast<std::size_t>(c.nlump), 1.0),
        dxp(static_cast<std::size_t>(c.npv), 0.0), f(600, kUnset), dwt(4, 0.0);
    eqs_int nvar = c.npv, neqn = c.nlump, nz = 0, ideriv = 0, info = 2;
    double z = cpt == 1 ? 0.0 : 0.5, a16 = 1.0;
    EQS_RGDB(&nvar, &neqn, nullptr, nullptr, xp.data(), xl.data(), &z, f.data(), nullptr, dxp.data(), dwt.data(),
             nullptr, nullptr, &cpt, nullptr, &a16, &nz, nullptr, nullptr, nullptr, nullptr, &ideriv, &info);
    EXPECT_EQ(info, 2) << std_text();
    eqs_int n = 0;
    while (n < 600 && f[static_cast<std::size_t>(n)] != kUnset) ++n;
    for (std::size_t k = static_cast<std::size_t>(n); k < f.size(); ++k) EXPECT_EQ(f[k], kUnset) << "row " << k + 1;
    last_ = f;
    return n;
  }
  // Set the instance up for the options (a direct set-up, no driver).
  void setup(const rb::Options& o) {
    std::ofstream(dir() / "BED1.CFG") << rb::cfg_text(o);
    set_model("BED1");
    const rb::Counts c = rb::counts(o);
    eqs_int nvar = c.npv, neqn = c.nlump, cpt = 1, nz = 0, ideriv = 0, info = 1;
    EQS_RGDB(&nvar, &neqn, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, &cpt, nullptr, nullptr, &nz, nullptr, nullptr, nullptr, nullptr, &ideriv, &info);
    ASSERT_EQ(info, 1) << std_text();
  }
  std::vector<double> last_;
};

TEST_F(RgdbResiduals, RowsOfEachPointForEachOption) {
  struct Case {
    const char* what;
    rb::Options o;
    eqs_int first, later;
  };
  rb::Options stan, gass, seg, top, ergun, geldart;
  stan.standpipes = 2;
  gass.outlets = 2;
  seg.segregated = true;
  top.spent_top = true;
  ergun.method = "ERGUN";
  geldart.method = "GELDART";
  const Case cases[] = {
      {"default", rb::Options{}, 259, 121}, {"two standpipes", stan, 262, 121}, {"two gas outlets", gass, 280, 121},
      {"segregated burning", seg, 264, 123}, {"spent catalyst at the top", top, 259, 121},
      {"Ergun", ergun, 259, 121},           {"Geldart", geldart, 259, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setup(c.o);
    EXPECT_EQ(rows_at(c.o, 1), c.first);
    EXPECT_EQ(rb::counts(c.o).ne1, c.first);
    EXPECT_EQ(rows_at(c.o, 2), c.later);
    EXPECT_EQ(rb::counts(c.o).nel, c.later);
  }
  // The inserts stand where they belong (every variable 1): the standpipe
  // ratio sum after the three inlet pressure rows and two flows, the outlet
  // split sum after the outlets' rows.
  setup(stan);
  rows_at(stan, 1);
  EXPECT_EQ(last_[6], 0.0);
  EXPECT_EQ(last_[8], 1.0);
  setup(gass);
  rows_at(gass, 1);
  EXPECT_EQ(last_[36], 0.0);  // first outlet's moles: 1 - 1 x 1
  EXPECT_EQ(last_[56], 1.0);  // split ratios 1 + 1 - 1
}

// A block through the dispatcher: every variable 1 but those a check sets.
class RgdbBlockValues : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (double& v : b.x) v = 1.0;
    ASSERT_TRUE(b.write_files(model_dir()));
    ASSERT_EQ(b.call(1), 1) << std_text();
  }
  // Lumped variable by its position in the lumped vector.
  double& L(eqs_int k) { return b.xl(k); }
  void points(eqs_int k, double v) {
    for (eqs_int p = 1; p <= b.c.points; ++p) b.xp(p, k) = v;
  }
  double F(eqs_int p, eqs_int r) { return b.f[static_cast<std::size_t>(b.row(p, r) - 1)]; }
  rb::Block b{"BED1", rb::Options{}};
};

// Positions of the default layout (five gases), from the offsets routine.
const fcc::rgdb::Offsets kAt = fcc::rgdb::layout(fcc::rgdb::Shape{5, false, 1, 1});
using namespace fcc::rgdb;
const eqs_int kSpentVap = kAt.lumped[Spent_Vap], kSpentVapMass = kAt.lumped[Spent_Vap_Mass],
              kRegenAir = kAt.lumped[Regen_Air], kRegenAirDP = kAt.lumped[Regen_Air_DP_Inlet],
              kBubOut = kAt.lumped[Bub_Gas_Out], kMixOut = kAt.lumped[Mix_Gas_Out],
              kBedDPTotal = kAt.lumped[Bed_Delta_P_Total], kBedDPInit = kAt.lumped[Bed_Delta_P_Init],
              kBedPresBot = kAt.lumped[Bed_Pressure_Bot], kIapInit = kAt.lumped[Int_Avg_Bed_Pres_Init],
              kDenseBedHeight = kAt.lumped[Dense_Bed_Height], kMassCokeBurn = kAt.lumped[Mass_Coke_Burn_Init],
              kStripCoke = kAt.lumped[Mass_Stripper_Coke], kStripDH = kAt.lumped[DH_Stripper_Coke_Desorp],
              kDeltaGas = kAt.lumped[Delta_Enth_Tot_Gas], kDeltaCat = kAt.lumped[Delta_Enth_Tot_Cat],
              kHeatAdd = kAt.lumped[Ext_Heat_Addition], kHeatRem = kAt.lumped[Ext_Heat_Removal],
              kHeatLoss = kAt.lumped[Heat_Loss_Tot], kDHDesorp = kAt.lumped[Kin_Param] + 27;
const eqs_int kPtBedPres = kAt.point[Bed_Pres], kPtIap = kAt.point[Int_Avg_Bed_Pres], kPtBedZ = kAt.point[Bed_Z],
              kPtBubGas = kAt.point[Bub_Gas], kPtBubMf = kAt.point[Bub_Gas_mf], kPtMassBub = kAt.point[Mass_Bub_Gas],
              kPtBubRiseVel = kAt.point[Bub_Rise_Vel], kPtEbrt = kAt.point[Eff_Bub_Res_Time],
              kPtArch = kAt.point[Archemedes_No], kPtRe = kAt.point[Part_Reynolds_No];
// Rows: point 1's lumped rows, then the rows of every point from 165 at
// point 1 (from 1 at the others), the axial rows from 96 at later points.
constexpr eqs_int kRowSpentVapMass = 1, kRowRegenAirDP = 3, kRowBubOutMoles = 7, kRowBedDPTotal = 106,
                  kRowIapFinal = 109, kRowEmulTemp = 110, kRowPartPresIn = 116, kRowMassBub = 15, kRowBedZ = 9,
                  kRowKunii = 59, kRowAxialIap = 106, kRowAxialEbrt = 121;

TEST_F(RgdbBlockValues, HandWorkedRows) {
  // Mass of the lift gas: 100 - 2 lbmol/h of nitrogen.
  L(kSpentVapMass) = 100.0;
  L(kSpentVap) = 2.0;
  for (eqs_int i = 1; i <= 5; ++i) L(kSpentVap + 4 + i) = i == 1 ? 1.0 : 0.0;
  // The bubble gas leaves at the top of its profile.
  points(kPtBubGas, 3.0);
  L(kBubOut) = 5.0;
  // Energy balance (duties in MM Btu/h, the desorption heats in Btu/lb).
  L(kStripDH) = 300.0, L(kStripCoke) = 1000.0, L(kMassCokeBurn + 1) = 5000.0, L(kDHDesorp) = 100.0;
  L(kHeatRem) = 2.0, L(kHeatAdd) = 0.5, L(kDeltaGas) = 10.0, L(kDeltaCat) = -12.0, L(kHeatLoss) = 0.25;
  // Bubble-gas mass at a later point, Bed_Z everywhere, the Reynolds and
  // Archimedes numbers, the bubbles' residence time growing as 2 z.
  const std::vector<double> z = b.positions();
  for (eqs_int p = 1; p <= b.c.points; ++p) {
    b.xp(p, kPtBedZ) = 0.5;
    b.xp(p, kPtEbrt) = 2.0 * z[static_cast<std::size_t>(p - 1)];
  }
  b.xp(3, kPtMassBub) = 40.0;
  b.xp(3, kPtBubGas) = 1.5;
  for (eqs_int i = 1; i <= 5; ++i) b.xp(3, kPtBubMf + i - 1) = i == 2 ? 1.0 : 0.0;
  b.xp(2, kPtArch) = 500.0;
  b.xp(2, kPtRe) = 0.2;
  points(kPtBubRiseVel, 1.5);
  L(kDenseBedHeight) = 3.0;

  ASSERT_EQ(b.call(2), 2) << std_text();
  const double mw_n2 = 28.014, mw_o2 = 31.999;
  EXPECT_NEAR(F(1, kRowSpentVapMass), 100.0 - 2.0 * mw_n2, 5e-3);
  EXPECT_NEAR(F(1, kRowBubOutMoles), 2.0, 1e-12);
  EXPECT_NEAR(F(1, kRowEmulTemp), (300.0 * 1000.0 + (5000.0 - 1000.0) * 100.0) * 1e-6 + 2.0 - 0.5 + 10.0 - 12.0 + 0.25,
              1e-12);
  EXPECT_NEAR(F(3, kRowMassBub), 40.0 - 1.5 * mw_o2, 5e-3);
  for (eqs_int p = 1; p <= b.c.points; ++p) {
    const eqs_int r = b.row(p, p == 1 ? 164 + kRowBedZ : kRowBedZ);
    if (r == 0) continue;
    EXPECT_NEAR(b.f[static_cast<std::size_t>(r - 1)], 0.5 - z[static_cast<std::size_t>(p - 1)], 1e-15) << "point " << p;
  }
  EXPECT_NEAR(F(2, kRowKunii), 33.7 - std::sqrt(1135.69 + 0.0408 * 500.0) + 0.2, 1e-12);
  EXPECT_NEAR(F(1, 164 + kRowKunii), 33.7 - std::sqrt(1135.69 + 0.0408) + 1.0, 1e-12);
  // tau grows as 2 z: u_b x 2 x (ft per s x ft/s) - H.
  for (eqs_int p : {2, 7, 16}) EXPECT_NEAR(F(p, kRowAxialEbrt), 1.5 * 2.0 * 1.0 - 3.0, 1e-9) << "point " << p;
}

TEST_F(RgdbBlockValues, PropertyFailureStopsThePoint) {
  L(kMixOut + 2) = -100.0;  // a pressure the property routine refuses
  for (double& v : b.f) v = kUnset;
  EXPECT_EQ(b.call(2), -1);
  EXPECT_NE(F(1, 29), kUnset) << "Mix_Gas_Out_Pres is written";
  EXPECT_EQ(F(1, 30), kUnset) << "nothing after it";
  const std::vector<std::string> want = {" ===== Error in EQS_RGDBRES Routine =====   ",
                                         "    Error Returned from EQS_THERMO Routine  ",
                                         "    from Collocation Point 2..N             ",
                                         "    Calls to Routine                        "};
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
}

// Pressure differences convert with the unit's factor alone: in psig
// (kPa = 6.894757 p + 101.325) the pressure-drop rows vanish where the
// differences balance, as they do in absolute units.
class RgdbGauge : public RgdbBlockValues {
 protected:
  void SetUp() override {
    // The factors are looked up once per process: gauge pressure first.
    ASSERT_TRUE(eqhost::units::set_current("PSIG"));
    RgdbBlockValues::SetUp();
  }
};

TEST_F(RgdbGauge, DifferencesWithoutTheOffset) {
  L(kRegenAirDP) = 2.0, L(kRegenAir + 2) = 30.0, L(kBedPresBot) = 28.0;
  L(kBedDPTotal) = 5.0, L(kBedDPInit) = 8.0, L(kBedDPInit + 1) = 3.0;
  L(kIapInit) = 10.0, L(kIapInit + 1) = 40.0;
  points(kPtIap, 30.0);
  points(kPtBedPres, 30.0);
  ASSERT_EQ(b.call(2), 2) << std_text();
  EXPECT_NEAR(F(1, kRowRegenAirDP), 0.0, 1e-12);
  EXPECT_NEAR(F(1, kRowBedDPTotal), 0.0, 1e-12);
  EXPECT_NEAR(F(1, kRowIapFinal), 0.0, 1e-12);
  for (eqs_int p : {2, 8, 16}) EXPECT_NEAR(F(p, kRowAxialIap), 0.0, 1e-10) << "point " << p;
  // A level keeps its offset: 1 psig is 108.22 kPa in the partial-pressure
  // rows (the two fractions 1 and the average 1 psig of point 1's row).
  L(kBedPresBot) = 1.0;
  ASSERT_EQ(b.call(2), 2) << std_text();
  const double pb = 6.894757293168361 + 101.325;
  EXPECT_NEAR(F(1, kRowPartPresIn), 1.0 - (pb - 101.325) / 6.894757293168361, 1e-9);
}

// The minimum bubbling velocity row in each unit set: the velocity that
// zeros it, against the published correlation worked by hand in SI,
// umb/umf = 2300 ρg^0.126 μ^0.523 e^(0.716 F) / (dp^0.8 (g Δρ)^0.934), at
// every point, the inputs given in the set's units. The row's exponents are
// rounded (0.13, 0.52, 0.72, 0.93), which at this state moves the ratio by
// 6 %; the same form with them, g included, must hold to rounding.
class RgdbBubbling : public fcctest::HostTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", GetParam()));
    for (double& v : b.x) v = 1.0;
    ASSERT_TRUE(b.write_files(model_dir()));
    ASSERT_EQ(b.call(1), 1) << std_text();
  }
  // SI value X of unit SI in the current unit of class CLS.
  static double current(double x, const char* si, int cls) {
    double y = 0.0;
    EXPECT_TRUE(eqhost::units::convert(eqhost::units::find(si), eqhost::units::current(cls), x, y)) << si;
    return y;
  }
  rb::Block b{"BED1", rb::Options{}};
};

INSTANTIATE_TEST_SUITE_P(UnitSets, RgdbBubbling, ::testing::Values("METRIC", "ENGLISH"));

TEST_P(RgdbBubbling, MinimumBubblingVelocityFollowsTheCorrelation) {
  fcctest::RgdbConfig cfg;
  ASSERT_EQ(cfg.read(b.name), 0);
  const rb::Names nm = rb::names_of(b, cfg.d.iopt, cfg.d.kin);
  std::vector<std::size_t> rows;
  for (std::size_t r = 0; r < nm.rows.size(); ++r)
    if (nm.rows[r] == "Vel_Spfcl_Min_Bub") rows.push_back(r);
  ASSERT_EQ(static_cast<eqs_int>(rows.size()), b.c.points - 3);  // the points with rows

  const double dp = 70e-6, rhog = 0.9, drho = 1400.0 - rhog, mu_cp = 0.04, f45 = 0.15, umf = 0.003;
  namespace un = eqhost::units;
  const double umf_cur = current(umf, "M/S", un::kVelocity);
  if (std::string(GetParam()) == "ENGLISH") {
    EXPECT_NE(umf_cur, umf) << "the English set's velocities";
  }
  b.xl(kAt.lumped[Regen] + kCatDiam) = current(dp, "M", un::kLength);
  b.xl(kAt.lumped[Frac_Part_45um]) = f45;
  for (eqs_int p = 1; p <= b.c.points; ++p) {
    b.xp(p, kAt.point[Dens_Em_Gas]) = current(rhog, "KG/M3", un::kDensity);
    b.xp(p, kAt.point[Delta_Density]) = current(drho, "KG/M3", un::kDensity);
    b.xp(p, kAt.point[Visc_Em_Gas]) = current(mu_cp, "CP", un::kViscosity);
    b.xp(p, kAt.point[Vel_Spfcl_Min_Fl]) = umf_cur;
  }
  // The row is linear in umb: its value at 0 and at 1 give the root.
  auto at = [&](double umb) {
    for (eqs_int p = 1; p <= b.c.points; ++p) b.xp(p, kAt.point[Vel_Spfcl_Min_Bub]) = umb;
    EXPECT_EQ(b.call(2), 2) << std_text();
    std::vector<double> v;
    for (std::size_t r : rows) v.push_back(b.f[r]);
    return v;
  };
  const std::vector<double> f0 = at(0.0), f1 = at(1.0);

  const double g = 9.806599617004395, mu = 0.001 * mu_cp;
  const double published = 2300.0 * std::pow(rhog, 0.126) * std::pow(mu, 0.523) * std::exp(0.716 * f45) /
                           (std::pow(dp, 0.8) * std::pow(g * drho, 0.934));
  const double rounded = 2300.0 * std::pow(rhog, 0.13) * std::pow(mu, 0.52) * std::exp(0.72 * f45) /
                         (std::pow(dp, 0.8) * std::pow(drho, 0.93) * std::pow(g, 0.934));
  EXPECT_GT(published, 1.5);  // a Geldart A powder bubbles a little above its minimum fluidisation
  EXPECT_LT(published, 4.0);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const double umb = f0[k] / (f0[k] - f1[k]);
    EXPECT_NEAR(umb / umf_cur, rounded, 1e-9 * rounded) << "row " << rows[k] + 1;
    EXPECT_NEAR(umb / umf_cur, published, 0.08 * published) << "row " << rows[k] + 1;
  }
}

}  // namespace
