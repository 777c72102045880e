// The coke-burn and afterburn kinetics of a point, called directly: the
// stoichiometry of a consistent state, the rates in the unit sets of the
// host, the power law's band and sign, a temperature of 0 K, the twin, the
// first call's message units and the box of a failed conversion.
#include <cmath>
#include <vector>

#include "host/units/units.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"
#include "tests/regenerator/freeboard/fb_fixture.h"

namespace {

using namespace fbtest;

// The operands of the kinetic block at one point, metric units.
struct Point {
  eqs_int kin[30] = {};
  double frac[5] = {0.78, 0.02, 0.01, 0.15, 0.04};
  double p = 250.0, rho = 7.0, eps = 0.99;
  double kconst[3] = {0.5, 1.0, -1.0}, rate[4] = {2e-3, 1.6e-5, 3e-4, 4e-4}, netgen[5] = {0.0, -0.3, 0.2, 0.3, 0.01};
  double r = 0.8, s = 0.55, coef[4] = {0.9, 0.44, 0.55, 0.05};
  double c = 0.005, po2 = 5.0, t = 700.0, h = 0.9, mw = 13.0;
  double preexp[3] = {15.219583, -30.0, 11.216006}, acttemp[3] = {13185.7, 7000.0, 15000.0};
  double intr[2] = {-6.955896, -6239.6388};
  double catact = 100.0, gasact = 100.0, pows[3] = {1.0, 0.5, 1.0}, crc[3] = {0.0, 1.0, 0.0}, desorp = 805.568;
  double fdens = 1.0;
  eqs_int u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut, nerr = 0;

  Point() {
    const eqs_int n = 5;
    EQS_RGKINSET(kin, &n, nullptr, nullptr);
  }
  // The 18 residuals.
  std::vector<double> residuals() {
    std::vector<double> f(18, 0.0);
    eqs_int k = 0;
    fcctest::Text<32> name("FREEBRD");
    EQS_RGKINRES(name.c, &k, f.data(), nullptr, nullptr, kin, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, nullptr, frac, &p, nullptr, &rho, &eps, kconst, rate, netgen, &r, &s, coef, &c, &po2, &t,
                 nullptr, &h, &mw, preexp, acttemp, intr, &catact, &gasact, &pows[0], &pows[1], &pows[2], crc,
                 &desorp, &fdens, nullptr, &u1, &u2, &nerr, 32);
    EXPECT_EQ(k, 18);
    return f;
  }
  double tk() const { return t + 273.15; }
};

class FreeboardKinetics : public FreeboardTest {
 protected:
  void SetUp() override {
    FreeboardTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));  // C and kPa
  }
};

TEST_F(FreeboardKinetics, ConsistentStateHasZeroStoichiometryResiduals) {
  Point pt;
  for (int j = 0; j < 3; ++j) pt.kconst[j] = pt.preexp[j] - pt.acttemp[j] / pt.tk();
  pt.r = 1.0 / std::exp(pt.intr[0] - pt.intr[1] / pt.tk());
  pt.s = 1.0 / (1.0 + pt.r);
  pt.coef[0] = (2.0 + pt.r) / (2.0 * (1.0 + pt.r)) + pt.h / 4.0;
  pt.coef[1] = pt.r / (1.0 + pt.r);
  pt.coef[2] = 1.0 / (1.0 + pt.r);
  pt.coef[3] = pt.h / 2.0;
  const std::vector<double> f = pt.residuals();
  EXPECT_EQ(pt.nerr, 0);
  for (int j : {0, 1, 2, 12, 13, 14, 15, 16, 17}) EXPECT_NEAR(f[j], 0.0, 1e-12) << "residual " << j + 1;
  EXPECT_EQ(f[7], pt.netgen[0]);  // nitrogen is inert
}

TEST_F(FreeboardKinetics, RatesAndNetGeneration) {
  Point pt;
  const std::vector<double> f = pt.residuals();
  const double k1 = std::exp(pt.kconst[0]), k2 = std::exp(pt.kconst[1]), k3 = std::exp(pt.kconst[2]);
  const double yco = pt.frac[2];
  EXPECT_NEAR(f[3], pt.rate[0] - 0.01 * pt.catact * k1 * pt.po2 * pt.c, 1e-15);
  EXPECT_NEAR(f[4], pt.rate[1] - pt.rate[0] * pt.rho / pt.mw, 1e-15);
  EXPECT_NEAR(f[5], pt.rate[2] - 0.01 * pt.catact * k2 * yco * pt.p * std::sqrt(pt.po2) * pt.rho, 1e-13);
  EXPECT_NEAR(f[6], pt.rate[3] - 0.01 * pt.gasact * k3 * yco * pt.p * pt.po2 * pt.eps, 1e-13);
  const double molar = pt.rate[1], co = pt.rate[2] + pt.rate[3];
  EXPECT_NEAR(f[8], pt.netgen[1] + pt.coef[0] * molar + 0.5 * co, 1e-15);
  EXPECT_NEAR(f[9], pt.netgen[2] - pt.coef[1] * molar + co, 1e-15);
  EXPECT_NEAR(f[10], pt.netgen[3] - pt.coef[2] * molar - co, 1e-15);
  EXPECT_NEAR(f[11], pt.netgen[4] - pt.coef[3] * molar, 1e-15);
  // The first call made the host's "STD " and "OUT " the message units.
  EXPECT_EQ(pt.u1, EQS_INT("STD ", 4));
  EXPECT_EQ(pt.u2, EQS_INT("OUT ", 4));
}

TEST_F(FreeboardKinetics, OxygenPowerInsideTheBandAndBelowZero) {
  // The catalytic CO burn's exponent 0.5: inside |pO2| <= 1e-4 kPa the rate
  // follows the polynomial bridge, finite at 0, and a negative pO2 gives
  // the negative of the rate at its magnitude.
  for (double po2 : {5e-5, 2.0}) {
    SCOPED_TRACE(po2);
    Point up, down, zero;
    up.po2 = po2;
    down.po2 = -po2;
    zero.po2 = 0.0;
    const double fu = up.rate[2] - up.residuals()[5], fd = down.rate[2] - down.residuals()[5];
    EXPECT_NEAR(fd, -fu, 1e-15 * std::fabs(fu));
    EXPECT_EQ(zero.rate[2] - zero.residuals()[5], 0.0);
    const double k2 = std::exp(up.kconst[1]), scale = 0.01 * up.catact * k2 * up.frac[2] * up.p * up.rho;
    const double e = 1e-4, y = po2 > e ? std::sqrt(po2) : po2 * ((0.5 - 1.0) * std::pow(e, -1.5) * po2 + 1.5 * std::pow(e, -0.5));
    EXPECT_NEAR(fu, scale * y, 1e-12 * scale);
  }
}

TEST_F(FreeboardKinetics, TemperatureOfZeroKelvinUsesOneHundredth) {
  Point pt;
  pt.t = -273.15;
  const std::vector<double> f = pt.residuals();
  EXPECT_NEAR(f[0], pt.kconst[0] - (pt.preexp[0] - pt.acttemp[0] / 0.01), 1e-6);
  EXPECT_TRUE(std::isfinite(f[12]));
}

TEST_F(FreeboardKinetics, TwinWritesTheEighteenSums) {
  eqhost::set_int("SPAR", 1);
  Point pt;
  pt.u1 = pt.u2 = -3;
  const std::vector<double> f = pt.residuals();
  const double tc = pt.t + 274.15;
  EXPECT_DOUBLE_EQ(f[0], pt.preexp[0] + pt.acttemp[0] + tc + pt.kconst[0]);
  EXPECT_DOUBLE_EQ(f[3], pt.rate[0] + pt.kconst[0] + pt.c + pt.po2 + pt.catact + pt.pows[0] + 3600.01);
  EXPECT_DOUBLE_EQ(f[5], pt.rate[2] - (pt.rho + pt.p + 3600.011 + pt.kconst[1] + pt.po2 + pt.catact + pt.pows[1] +
                                       pt.frac[2]));
  EXPECT_DOUBLE_EQ(f[14], 8.0 + pt.r + pt.s + pt.coef[0] + pt.h);
  EXPECT_DOUBLE_EQ(f[17], 2.0 + pt.coef[3] + pt.h);
  // No unit service: the message units are left as they were.
  EXPECT_EQ(pt.u1, -3);
  EXPECT_EQ(pt.u2, -3);
}

TEST_F(FreeboardKinetics, FailedConversionWritesItsBoxAndGoesOn) {
  Point first;
  first.residuals();  // fills the cache
  ASSERT_EQ(first.nerr, 0);
  set_model("FREEBOARD1");
  fcc::rgfb::KinUnits& u = fcc::rgfb::kin_units_res();
  const eqs_int saved = u.t_cur;
  u.t_cur = 987654;
  clear_units();
  Point pt;
  const std::vector<double> f = pt.residuals();
  EXPECT_EQ(pt.nerr, 1);
  EXPECT_TRUE(std::isfinite(f[17]));  // the values are still written
  u.t_cur = saved;
  u.p_cur = 987654;
  Point pp;
  pp.residuals();
  EXPECT_EQ(pp.nerr, 2);  // the pressure and the oxygen partial pressure
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/kinetics_unit_boxes.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
}

}  // namespace
