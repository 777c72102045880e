// The freeboard's initial values from the copied flue gas and entrained
// catalyst, in the metric unit set: the fixed geometry and parameters, the
// entrainment correlation solved backwards, computed here by hand, the
// kinetic block, the flat profile, and finite values for the streams that
// would divide by zero.
#include <cmath>
#include <cstring>
#include <vector>

#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_layout.h"
#include "tests/regenerator/freeboard/fb_build.h"

namespace {

using namespace fbtest;
namespace L = fcc::rgfb;

// Runs the configuration reader and the initial-value routine directly, without the dispatcher.
// initial() passes the reader's options, factors and molecular weights on to the initialiser, then
// asks for the index, through which pt() and lump() read the finished vector. The first test
// recomputes the values by hand; the second zeroes input fields and checks that the results stay
// finite.
class FreeboardInitial : public FreeboardBuildTest {
 protected:
  // The reader's factors, molecular weights and index of a default
  // configuration, then the initial values of its 16 points.
  struct Result {
    std::vector<double> x;
    eqs_int map[L::kMapWords];
    double conv[44];
    double mw[175];
    eqs_int nerr = 0;
    // Points and positions count from 1, k from 0: point 2 with a group at position 1 reads
    // element 80.
    double pt(eqs_int p, int g, int k = 0) const { return x[static_cast<std::size_t>(80 * (p - 1) + map[g] - 1 + k)]; }
    // Lumped positions already include the base handed to EQS_RGFBVIDX, so no point stride is
    // added.
    double lump(int g, int k = 0) const { return x[static_cast<std::size_t>(map[g] - 1 + k)]; }
  };
  Result initial(const std::vector<double>& gas, const std::vector<double>& cat) {
    write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\n");
    Result r;
    char title[80], abbr[175 * 32], names[175 * 32];
    eqs_int iopt[25] = {}, kin[30] = {}, units[4] = {}, topt[75] = {}, gopt[50] = {}, nc = 0, nums[175] = {},
            abbrlen[175] = {}, trace = 0, nspl = 0, orders[21] = {};
    double breaks[21] = {};
    fcctest::Text<48> d("");
    fcctest::Text<32> n("FREEBRD");
    const eqs_int cap = 175, splimit = 20, u = eqhost::kUnitStd;
    EQS_RGFBCFG(d.c, n.c, title, &cap, iopt, kin, r.conv, units, topt, gopt, &nc, nums, abbr, abbrlen, names, r.mw,
                &trace, &splimit, &nspl, orders, breaks, &u, &u, &r.nerr, 48, 32, 80, 32, 32);
    // A function that returns a value cannot use ASSERT_EQ, so a reader error is recorded here and
    // the run goes on.
    EXPECT_EQ(r.nerr, 0);
    // 16 points of 80 variables plus 136 lumped ones make 1416, so the lumped block starts at 1416
    // - 135 = 1281.
    const eqs_int nvar = 1416, npt = 80, nlump = 136, base = nvar - 135;
    // The initialiser takes a single buffer, with the gas stream first and the catalyst directly
    // behind it.
    std::vector<double> buf(gas);
    buf.insert(buf.end(), cat.begin(), cat.end());
    // The fill of -1 exposes an element the initialiser leaves unwritten wherever a test expects
    // 0.
    r.x.assign(static_cast<std::size_t>(nvar), -1.0);
    EQS_RGFBINI(&nvar, r.x.data(), buf.data(), &nc, nums, r.mw, iopt, kin, r.conv, units, topt, gopt, &trace, &npt,
                &nlump, &nspl, orders, breaks, &r.nerr);
    EQS_RGFBVIDX(iopt, kin, &nc, &base, r.map);
    return r;
  }
};

TEST_F(FreeboardInitial, FixedValuesAndTheEntrainmentByHand) {
  const Result r = initial(kFlueGas, kCatalyst);
  ASSERT_EQ(r.nerr, 0);
  EXPECT_EQ(r.lump(L::mVessID), 7.7724);
  EXPECT_EQ(r.lump(L::mIfDiam), 7.7724);
  EXPECT_EQ(r.pt(1, L::mDiam), 7.7724);
  EXPECT_EQ(r.lump(L::mVessH), 12.192);
  EXPECT_EQ(r.lump(L::mCyclInletH), 12.192);
  EXPECT_EQ(r.lump(L::mDBH), 0.1);
  // Vessel height less bed height: 12.192 - 0.1.
  EXPECT_DOUBLE_EQ(r.lump(L::mFbLen), 12.092);
  EXPECT_DOUBLE_EQ(r.pt(1, L::mXSect), 47.4460214367996);
  EXPECT_DOUBLE_EQ(r.lump(L::mIfXarea), 47.4460214367996);
  // The wall of the cylinder, 3.14159 · 7.7724 · 12.092, with pi as four times the 0.7853975 of
  // the cross-section.
  EXPECT_DOUBLE_EQ(r.pt(1, L::mSurf), 295.25875725067203);
  EXPECT_DOUBLE_EQ(r.lump(L::mCyclFlue, L::vPres), 313.09661);
  EXPECT_DOUBLE_EQ(r.lump(L::mKinPar, 16), 805.568);
  // The kinetic and entrainment parameters.
  const double par[16] = {15.219583, -30.0, 11.216006, 13185.7, 7000.0, 15000.0, -6.955896, -6239.6388,
                          100.0,     100.0, 1.0,       0.5,     1.0,    0.0,     1.0,       0.0};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(r.lump(L::mKinPar, k), par[k]) << k;
  EXPECT_EQ(r.lump(L::mFluxTerm1, 2), 0.6);
  EXPECT_EQ(r.lump(L::mFluxTerm1, 3), 2.304345);
  EXPECT_EQ(r.lump(L::mFluxTerm1, 4), 2.2225707);
  // Solids: 0.007 and 0.993 as single-precision constants.
  const double fb_dens = r.pt(1, L::mFB, L::cDens);
  EXPECT_EQ(fb_dens, kCatalyst[L::cDens]);
  // The factor is 1 minus the single-precision 0.993 expected of the voidage below, not the
  // single-precision 0.007, so the two fractions add up to 1.
  EXPECT_EQ(r.pt(1, L::mBulk), 0.00700002908706665 * fb_dens);
  EXPECT_EQ(r.pt(1, L::mHoldup), r.pt(1, L::mBulk));
  EXPECT_EQ(r.pt(1, L::mVoid), 0.9929999709129333);
  EXPECT_EQ(r.pt(1, L::mFB, L::cCokeOnCat), kCatalyst[L::cCokeOnCat] * 0.949999988079071);

  // The entrainment correlation, by hand (metric: the unit values are 1).
  double mwmix = 0.0;
  for (int i = 0; i < 5; ++i) mwmix += kFlueGas[5 + i] * r.mw[i];
  // Field 4 is volume per mole, so q is the hourly gas volume; the 3600 below makes the velocity
  // per second.
  const double n = kFlueGas[0], q = kFlueGas[4] * n, area = 0.7853975 * 7.7724 * 7.7724;
  const double u = q / (3600.0 * area), rhog = n * mwmix / q;
  EXPECT_DOUBLE_EQ(r.pt(1, L::mVel), u);
  EXPECT_DOUBLE_EQ(r.pt(1, L::mDensFG), rhog);
  const double d = kCatalyst[L::cDiam], rs = kCatalyst[L::cDens];
  const double term2 = std::log(1000.0 * u * u / (9.806599617004395 * d * rs * rs));
  // Solves term2 = 17.018357 · 2.304345 - 18.479107 · 2.2225707 · exp(-0.031312506 · term1) for
  // term1. As term1 is also ln(0.6 · flux / (u · rhog)), the flux follows from its exponential.
  const double term1 = std::log((17.018357 * 2.304345 - term2) / (18.479107 * 2.2225707)) / -0.031312506;
  const double flux = u * rhog * std::exp(term1) / 0.6;
  // The tolerance is relative, since logarithms and exponentials may round differently when the
  // operations are ordered differently.
  EXPECT_NEAR(r.lump(L::mFluxTerm1, 1), term2, 1e-12 * std::fabs(term2));
  EXPECT_NEAR(r.lump(L::mFluxTerm1), term1, 1e-12 * std::fabs(term1));
  EXPECT_NEAR(r.lump(L::mFlux), flux, 1e-12 * flux);
  const double entrained = 3600.0 * flux * area;
  EXPECT_NEAR(r.lump(L::mEntrain, L::cMass), entrained, 1e-12 * entrained);
  // The cyclone and freeboard catalyst keep the copied mass.
  EXPECT_EQ(r.lump(L::mCycl, L::cMass), kCatalyst[0]);
  EXPECT_EQ(r.pt(1, L::mFB, L::cMass), kCatalyst[0]);
  EXPECT_EQ(r.lump(L::mRflTop, L::cMass), 0.0);
  // The interface at the flue gas's pressure, the cyclone gas at P0.
  EXPECT_EQ(r.lump(L::mInterfaceP), kFlueGas[2]);
  EXPECT_EQ(r.pt(1, L::mPres), kFlueGas[2]);
  // Every point as the first; the kinetic coefficients consistent.
  for (eqs_int p = 2; p <= 16; ++p)
    for (int v = 0; v < 80; ++v)
      ASSERT_EQ(r.x[static_cast<std::size_t>(80 * (p - 1) + v)], r.x[static_cast<std::size_t>(v)]) << p << " " << v;
  const double ratio = r.pt(1, L::mKin, 12), inv = r.pt(1, L::mKin, 13);
  // Element 13 must be 1 / (1 + element 12): a ratio of 0.8 goes with 0.5556.
  EXPECT_DOUBLE_EQ(inv * (1.0 + ratio), 1.0);
  EXPECT_EQ(r.pt(1, L::mKin, 7), 0.0);  // NetGen_N2
  for (double v : r.x) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(FreeboardInitial, StreamsThatWouldDivideByZeroGiveFiniteValues) {
  struct Case {
    const char* what;
    int gas_field, cat_field;  // the value set to 0 (-1: none)
  } cases[] = {{"coke-free catalyst", -1, L::cCokeOnCat}, {"coke without carbon", -1, L::cC},
               {"no gas flow", L::vMoles, -1},          {"no catalyst diameter", -1, L::cDiam},
               {"no catalyst density", -1, L::cDens},   {"nothing copied", -2, -2}};
  // An index of 0 or more zeroes that one field, -1 leaves the stream alone and -2 in both clears
  // the two streams entirely.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh copies for each case keep one case's zeros out of the next.
    std::vector<double> gas = kFlueGas, cat = kCatalyst;
    if (c.gas_field >= 0) gas[static_cast<std::size_t>(c.gas_field)] = 0.0;
    if (c.cat_field >= 0) cat[static_cast<std::size_t>(c.cat_field)] = 0.0;
    if (c.gas_field == -2) {
      gas.assign(gas.size(), 0.0);
      cat.assign(cat.size(), 0.0);
    }
    const Result r = initial(gas, cat);
    EXPECT_EQ(r.nerr, 0);
    for (std::size_t k = 0; k < r.x.size(); ++k) ASSERT_TRUE(std::isfinite(r.x[k])) << k;
    if (c.cat_field == L::cCokeOnCat) EXPECT_EQ(r.lump(L::mCokeConv), 0.0);
    if (c.cat_field == L::cC) {
      EXPECT_EQ(r.lump(L::mMWCoke), 0.0);
      EXPECT_EQ(r.lump(L::mHC), 0.0);
      EXPECT_EQ(r.pt(1, L::mKin, 4), 0.0);  // Rate_C_Burn_Molar
    }
    if (c.gas_field == L::vMoles) {
      // With no moles the volume flow is 0, so the velocity is plainly 0, but the density would be
      // 0/0 and needs its own guard.
      EXPECT_EQ(r.pt(1, L::mVel), 0.0);
      EXPECT_EQ(r.pt(1, L::mDensFG), 0.0);
      EXPECT_EQ(r.lump(L::mEffFB), 0.0);
    }
    // Diameter and density both stand in the denominator of term2's logarithm, so a zero would
    // make it infinite; both terms and the flux are expected to be 0 instead.
    if (c.cat_field == L::cDiam || c.cat_field == L::cDens) {
      EXPECT_EQ(r.lump(L::mFluxTerm1), 0.0);
      EXPECT_EQ(r.lump(L::mFluxTerm1, 1), 0.0);
      EXPECT_EQ(r.lump(L::mFlux), 0.0);
    }
  }
}

}  // namespace
