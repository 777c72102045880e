// The dense bed's every-point rows (the two-phase hydrodynamics) worked by
// hand at one point of a smooth state, row by row from their formulas, in
// metric units, where the equations' own unit factors are known: metres,
// kg/m3, cP, m/s, kPa and kcal are the current units (factor 1), a volume
// flow is in m3/h (1/3600 m3/s per unit) and gravity is 9.8066 m/s2. The
// instance's conversion factors U(k) are taken from its set-up. The vapour
// rows are checked against the host's property call with the point's state.
// The minimum-bubbling row is checked by its root against the published
// correlation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "regenerator/densebed/rgdb.h"
#include "regenerator/densebed/rgdb_data.h"
#include "regenerator/densebed/rgdb_rows.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgdb_block.h"

namespace {

namespace rb = fcctest::rgdb;
using namespace fcc::rgdb;

// The default layout (five gases, lumped burning, one standpipe, one outlet).
const Offsets kAt = layout(Shape{5, false, 1, 1});

// Metric units: the equations' factors of the current units.
constexpr double kLen = 1.0, kDens = 1.0, kVisc = 1.0, kVel = 1.0, kCond = 1.0, kHeatCap = 1.0;
constexpr double kVolFlow = 1.0 / 3600.0, kG = 9.806599617004395;

// The signed power of the equations.
double spow(double x, double p) { return x < 0.0 ? -std::pow(-x, p) : std::pow(x, p); }
double sgn(double x) { return x < 0.0 ? -1.0 : 1.0; }

class RgdbHydrodynamics : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  void start(const std::string& method) {
    rb::Options o;
    o.method = method;
    b = std::make_unique<rb::Block>("BED1", o);
    b->smooth_state(7);
    ASSERT_TRUE(b->write_files(model_dir()));
    ASSERT_EQ(b->call(1), 1) << std_text();
  }
  // Point variable of group G (entry I) and lumped variable at the point.
  double& P(PointGroup g, eqs_int i = 0) { return b->xp(kPoint, static_cast<eqs_int>(kAt.point[g]) + i); }
  double& L(LumpedGroup g, eqs_int i = 0) { return b->xl(static_cast<eqs_int>(kAt.lumped[g]) + i); }
  // Row R of the every-point rows at the point.
  double F(eqs_int r) const { return b->f[static_cast<std::size_t>(b->row(kPoint, r) - 1)]; }
  double U(int k) const { return instance(1).conv[k - 1]; }
  double ymw(PointGroup g) {
    double s = 0.0;
    for (eqs_int i = 0; i < 5; ++i) s += P(g, i) * instance(1).mw[i];
    return s;
  }
  // The host's vapour molar volume and enthalpy of a gas group's state.
  void vapour(PointGroup stream, PointGroup mf, double& v, double& h) {
    const InstanceData& d = instance(1);
    double y[5], xl[5] = {}, rl[20], rv[20], r3[5], r4[5], r5[5], r6[5];
    for (eqs_int i = 0; i < 5; ++i) y[i] = P(mf, i);
    const eqs_int phase = 1, n = 5;
    eqs_int nerr = 0;
    double t = P(stream, kTemp), p = P(stream, kPres);
    EQS_THERMO(d.topt, &phase, &n, d.comp, xl, y, &t, &p, rl, rv, r3, r4, r5, r6, &nerr);
    ASSERT_EQ(nerr, 0);
    v = rv[1];
    h = rv[2];
  }
  static constexpr eqs_int kPoint = 3;  // inside the first spline
  std::unique_ptr<rb::Block> b;
};

TEST_F(RgdbHydrodynamics, EveryPointRowsByHand) {
  start("KUNI");
  ASSERT_EQ(b->call(2), 2) << std_text();
  const double z = b->positions()[kPoint - 1];
  const double A = P(XSect_Area_Bed), D = P(Vessel_Diameter), H = L(Dense_Bed_Height), rhob = P(Avg_Bed_Density);
  const double dp = L(Regen, kCatDiam), rhos = L(Regen, kSolidDens);
  const double mu = P(Visc_Em_Gas), rhog = P(Dens_Em_Gas), umf = P(Vel_Spfcl_Min_Fl), umb = P(Vel_Spfcl_Min_Bub);
  const double emf = P(Void_Min_Fl), emb = P(Void_Min_Bub);
  const double bfb = P(Bed_Frac_Bubbles), evf = P(Emul_Void_Frac), vseg = P(Vel_Spfcl_Em_Gas);
  const double tvs = P(Tot_Vel_Spfcl), mbd = P(Mean_Bub_Diam);
  // The bubble size's three terms: maximum, gamma, term 1, term 2.
  const double bdm = P(Bub_Diam_Max, 0), gam = P(Bub_Diam_Max, 1), t1 = P(Bub_Diam_Max, 2), t2 = P(Bub_Diam_Max, 3);
  double vb = 0, hb = 0, ve = 0, he = 0;
  vapour(Bub_Gas, Bub_Gas_mf, vb, hb);
  vapour(Em_Gas, Em_Gas_mf, ve, he);
  struct Row {
    const char* name;
    double want;
  };
  const Row rows[] = {
      {"Avg_Bed_Void", P(Avg_Bed_Void) - bfb - (1.0 - bfb) * evf},
      {"Avg_Bed_Solids", P(Avg_Bed_Solids) - 1.0 + P(Avg_Bed_Void)},
      {"Avg_Bed_Density", rhob - P(Bed_Frac_Emulsion) * P(Emul_Bulk_Density) - P(Dens_Bub_Gas) * bfb},
      {"XSect_Area_Bed", A - 0.7853975 * U(14) * D * D},
      {"Vessel_Diameter", D - L(Regen_Vess_ID_Base)},
      {"Tot_Vel_Spfcl", tvs * U(18) * A - P(Tot_Vol_Flow)},
      {"Tot_Vol_Flow", P(Tot_Vol_Flow) - P(Bub_Gas, kMvol) * U(10) * P(Bed_Tot_Mol_Gas)},
      {"Bed_Height", L(Dense_Bed_Height_Init) - P(Bed_Height) + H * P(Bed_Z)},
      {"Bed_Z", P(Bed_Z) - z},
      {"Bub_Gas_Moles", P(Bed_Tot_Mol_Gas) - P(Bub_Gas, kMoles) - P(Em_Gas, kMoles)},
      {"Bub_Gas_Temp", P(Bub_Gas, kTemp) - L(Emulsion_Temp)},
      {"Bub_Gas_Pres", P(Bub_Gas, kPres) - P(Bed_Pres)},
      {"Bub_Gas_Enth", P(Bub_Gas, kEnth) - hb},
      {"Bub_Gas_Mvol", P(Bub_Gas, kMvol) - vb},
      {"Mass_Bub_Gas", P(Mass_Bub_Gas) - U(1) * P(Bub_Gas, kMoles) * ymw(Bub_Gas_mf)},
      {"Vol_Bub_Gas", P(Vol_Bub_Gas) - U(10) * P(Bub_Gas, kMvol) * P(Bub_Gas, kMoles)},
      {"Dens_Bub_Gas", P(Dens_Bub_Gas) * U(6) * P(Vol_Bub_Gas) - P(Mass_Bub_Gas)},
      {"Visc_Bub_Gas", P(Visc_Bub_Gas) - 0.0184 / kVisc},
      {"ThCond_Bub_Gas", P(ThCond_Bub_Gas) - kCond * 0.0967},
      {"Cp_Bub_Gas", P(Cp_Bub_Gas) - kHeatCap * 0.874},
      {"Vel_Spfcl_Bub_Gas", P(Vel_Spfcl_Bub_Gas) - P(Bub_Rise_Vel)},
      {"Bed_Frac_Bubbles", (P(Vel_Spfcl_Bub_Gas) - vseg) * bfb - tvs + vseg},
      {"XArea_Bub_Phase", P(XArea_Bub_Phase) - A * bfb},
      {"Mean_Bub_Diam", (mbd - 0.25 * L(Bub_Diam_parm, 0) * D * (t1 - gam) * (t1 - gam)) * kLen},
      {"Mean_Bub_ASurf", P(Mean_Bub_SurfArea) - U(14) * 3.14159 * mbd * mbd},
      {"Mean_Bub_Vol", P(Mean_Bub_Vol) - U(15) * mbd * P(Mean_Bub_SurfArea) / 6.0},
      {"Avg_No_Bubbles", 1e6 * P(Avg_No_Bubbles) * P(Mean_Bub_Vol) - P(Vol_Bub_Gas)},
      {"Bub_Rise_Rate", std::pow(P(Bub_Rise_Rate) * kVel, 2) - 4.957442044987679 * L(Bub_Rise_Rate_parm) * mbd * kLen},
      {"Bub_Rise_Vel", (P(Bub_Rise_Vel) - P(Bub_Rise_Rate)) * kVel -
                           1.55 * spow(D * kLen, 0.32) * ((mbd * kLen + 0.005) * 14.1 + (tvs - vseg) * kVel)},
      {"Bub_Diam_Max", bdm - 1.6405749358507493 * spow(kVolFlow * P(Vol_Bub_Gas), 0.4)},
      {"Bub_Diam_Gamma", gam - spow(kVel * umf, -L(Bub_Diam_parm, 1)) * spow(D * kLen / kG, 0.5) *
                                   L(Bub_Diam_parm, 2) / 0.9},
      {"Bub_Diam_Term1", t1 - spow(gam * gam + 4.0 * t2, 0.5)},
      {"Bub_Diam_Term2", D * t2 * kLen - bdm},
      {"Em_Gas_Moles", P(Vol_Em_Gas) - vseg * P(XArea_Emul_Phase) * U(26)},
      {"Em_Gas_Temp", P(Em_Gas, kTemp) - L(Emulsion_Temp)},
      {"Em_Gas_Pres", P(Em_Gas, kPres) - P(Bed_Pres)},
      {"Em_Gas_Enth", P(Em_Gas, kEnth) - he},
      {"Em_Gas_Mvol", P(Em_Gas, kMvol) - ve},
      {"Em_Gas_mf_N2", P(Em_Gas_mf, 0) - P(Bub_Gas_mf, 0)},
      {"Em_Gas_mf_O2", P(Em_Gas_mf, 1) - P(Bub_Gas_mf, 1)},
      {"Em_Gas_mf_CO", P(Em_Gas_mf, 2) - P(Bub_Gas_mf, 2)},
      {"Em_Gas_mf_CO2", P(Em_Gas_mf, 3) - P(Bub_Gas_mf, 3)},
      {"Em_Gas_mf_H2O", P(Em_Gas_mf, 4) - P(Bub_Gas_mf, 4)},
      {"Mass_Em_Gas", P(Mass_Em_Gas) - U(1) * P(Em_Gas, kMoles) * ymw(Em_Gas_mf)},
      {"Vol_Em_Gas", P(Vol_Em_Gas) - U(10) * P(Em_Gas, kMvol) * P(Em_Gas, kMoles)},
      {"Dens_Em_Gas", U(6) * P(Vol_Em_Gas) * rhog - P(Mass_Em_Gas)},
      {"Visc_Em_Gas", mu - 0.0184 / kVisc},
      {"ThCond_Em_Gas", P(ThCond_Em_Gas) - kCond * 0.0967},
      {"Cp_Em_Gas", P(Cp_Em_Gas) - kHeatCap * 0.874},
      {"Vel_Spfcl_Em_Gas", vseg - umb * L(Emul_Spfcl_Vel_parm)},
      {"Eff_Vel_Emulsion", P(Eff_Vel_Emulsion) * evf - vseg},
      {"Bed_Frac_Emulsion", P(Bed_Frac_Emulsion) - 1.0 + bfb},
      {"XArea_Emul_Phase", P(XArea_Emul_Phase) - A + P(XArea_Bub_Phase)},
      {"Emul_Void_Frac", evf - emb * L(Emul_Void_parm)},
      {"Emul_Solid_Frac", P(Emul_Solid_Frac) - 1.0 + evf},
      {"Emul_Bulk_Density", P(Emul_Bulk_Density) - P(Emul_Solid_Frac) * rhos},
      {"Delta_Density", P(Delta_Density) + rhog - rhos},
      {"Archemedes_No", spow(P(Archemedes_No) * mu * mu, 1.0 / 3.0) -
                            spow(kG * rhog * P(Delta_Density), 1.0 / 3.0) * U(23) * dp},
      {"Vel_Spfcl_Min_Fl", 33.7 - spow(1135.69 + 0.0408 * P(Archemedes_No), 0.5) + P(Part_Reynolds_No)},
      {"Vel_Spfcl_Min_Bub", 0.0},  // by its root: MinimumBubblingVelocityIsThePublishedCorrelation
      {"Void_Min_Fl", 14.0 * P(Void_Min_Fl_Sq) * emf - 1.0},
      {"Void_Min_Fl_Sq", P(Void_Min_Fl_Sq) - emf * emf * sgn(emf)},
      {"Void_Min_Bub", (1.0 - emf) * P(Void_Min_Bub_Sq) * emb * spow(kVel * umf, 0.7) -
                           emf * P(Void_Min_Fl_Sq) * (1.0 - emb) * spow(kVel * umb, 0.7)},
      {"Void_Min_Bub_Sq", P(Void_Min_Bub_Sq) - emb * emb * sgn(emb)},
      {"Pct_Abv_MF_Void", P(Pct_Abv_MF_Void) * emf - (evf - emf) * 100.0},
      {"Pct_Abv_MF_Vel", P(Pct_Abv_MF_Vel) * umf - 100.0 * (vseg - umf)},
      {"Part_Reynolds_No", mu * P(Part_Reynolds_No) - rhog * dp * U(24) * umf},
  };
  ASSERT_EQ(std::size(rows), 67u);
  ASSERT_EQ(b->c.nel, 67 + 28 + 26) << "every-point, kinetics and axial rows of a later point";
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    if (std::string(rows[r].name) == "Vel_Spfcl_Min_Bub") continue;
    const double want = rows[r].want;
    EXPECT_NEAR(F(static_cast<eqs_int>(r + 1)), want, 1e-12 * std::max(1.0, std::fabs(want)))
        << "row " << r + 1 << " " << rows[r].name;
  }
}

// The minimum-fluidisation row of the two other methods, by hand.
class RgdbMinimumFluidisation : public RgdbHydrodynamics, public ::testing::WithParamInterface<const char*> {};

TEST_P(RgdbMinimumFluidisation, RowByHand) {
  const std::string method = GetParam();
  start(method);
  ASSERT_EQ(b->call(2), 2) << std_text();
  const double dp = L(Regen, kCatDiam), mu = P(Visc_Em_Gas), rhog = P(Dens_Em_Gas), umf = P(Vel_Spfcl_Min_Fl);
  const double emf = P(Void_Min_Fl), dd = P(Delta_Density);
  const double want = method == "ERGUN"
                          ? 0.15 * kVel * kVisc * mu * umf * (1.0 - emf) -
                                kG * dd * kLen * kLen * dp * dp * kDens * P(Void_Min_Fl_Sq) * emf
                          : kVel * spow(0.001 * kVisc * mu, 0.87) * spow(kDens * rhog, 0.066) * umf -
                                0.0009 * spow(kG * kDens * dd, 0.934) * spow(dp * kLen, 1.8);
  EXPECT_NEAR(F(59), want, 1e-12 * std::max(1.0, std::fabs(want)));
}

INSTANTIATE_TEST_SUITE_P(Methods, RgdbMinimumFluidisation, ::testing::Values("ERGUN", "GELDART"));

// The minimum-bubbling velocity at the root of its row, for a cracking
// catalyst (70 um, 1400 kg/m3 across a gas of 1 kg/m3 and 0.0184 cP, a
// fifth of its particles below 45 um), against the published correlation
// in SI units:
//   umb / umf = 2300 rhog^0.126 mu^0.523 exp(0.716 F) / (dp^0.8 (g drho)^0.934).
// The row's exponents are rounded to two places, which moves the root by
// a few per cent (a row without the gravity of the published form would
// put it g^0.934, 8.4, times higher).
constexpr double kRootOverPublished = 1.0;

TEST_F(RgdbHydrodynamics, MinimumBubblingVelocityIsThePublishedCorrelation) {
  start("KUNI");
  const double dp = 70e-6, drho = 1400.0, rhog = 1.0, mu = 0.0184, f45 = 0.2, umf = 0.002;
  L(Regen, kCatDiam) = dp;
  L(Frac_Part_45um) = f45;
  P(Delta_Density) = drho;
  P(Dens_Em_Gas) = rhog;
  P(Visc_Em_Gas) = mu;
  P(Vel_Spfcl_Min_Fl) = umf;
  constexpr eqs_int kRowMinBub = 60;
  // The row is linear in umb: its root from two evaluations.
  const double u1 = 0.001, u2 = 0.01;
  P(Vel_Spfcl_Min_Bub) = u1;
  ASSERT_EQ(b->call(2), 2) << std_text();
  const double f1 = F(kRowMinBub);
  P(Vel_Spfcl_Min_Bub) = u2;
  ASSERT_EQ(b->call(2), 2) << std_text();
  const double f2 = F(kRowMinBub);
  ASSERT_NE(f1, f2);
  const double root = u1 - f1 * (u2 - u1) / (f2 - f1);
  const double published = umf * 2300.0 * std::pow(rhog, 0.126) * std::pow(0.001 * mu, 0.523) *
                           std::exp(0.716 * f45) / (std::pow(dp, 0.8) * std::pow(kG * drho, 0.934));
  EXPECT_NEAR(root / published, kRootOverPublished, 0.1 * kRootOverPublished)
      << "root " << root << " m/s, published " << published << " m/s";
  // A cracking catalyst bubbles only a little above its minimum
  // fluidisation (Geldart A): umb/umf of a few at these conditions.
  EXPECT_GT(published / umf, 1.0);
  EXPECT_LT(published / umf, 10.0);
}

}  // namespace
