// The freeboard's initial values at build time: from the two streams the
// initialisation dialogue copied (the flue gas leaving the dense bed and
// the entrained catalyst), the fixed vessel geometry and kinetic parameters,
// the entrainment correlation solved backwards for the flux and the
// entrained mass, the kinetic block of the first point, and a flat profile
// (every point the first point's values).
//
// Every division is guarded, so that no value that is not finite reaches
// the model files: a coke-free catalyst gives no conversion, a coke without
// carbon no molecular weight, H/C ratio or molar burn rate, a gas that does
// not flow no velocity, density or residence time, a catalyst without
// diameter or density no entrainment terms.
#include <cmath>
#include <string_view>

#include "frame/unitcodes.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"

namespace {

using fcc::i64;
using namespace fcc::rgfb;

// Three constants held in single precision, widened.
constexpr double kVoid = 0.9929999709129333;   // 0.993
constexpr double kSolid = 0.00700002908706665;  // 0.007
constexpr double kCokeLeft = 0.949999988079071;  // 0.95

// The first call's unit codes and conversion values.
struct IniUnits {
  bool done = false;
  i64 m = 0, s = 0, kgm3 = 0, cp = 0, ms = 0, kpa = 0, kcalkg = 0, btulbr = 0, k = 0;
  i64 c_length = 0, c_time = 0, c_dens = 0, c_visc = 0, c_vel = 0, c_pres = 0, c_spec = 0, c_heatcap = 0, c_temp = 0;
  double fl = 0.0, ft = 0.0, frho = 0.0, fmu = 0.0, fu = 0.0, fcp = 0.0, g = 0.0;
};
IniUnits g_units;

double convert(i64 from, i64 to, double v, i64* nerr) {
  double y = v;
  fcc::converted_value(from, to, v, y, nerr);
  return y;
}

void first_call(i64* nerr) {
  IniUnits& u = g_units;
  bool ok = fcc::unit_code("M", u.m, nerr) & fcc::unit_code("S", u.s, nerr) & fcc::unit_code("KG/M3", u.kgm3, nerr) & fcc::unit_code("CP", u.cp, nerr) &
            fcc::unit_code("M/S", u.ms, nerr) & fcc::unit_code("KPA", u.kpa, nerr) & fcc::unit_code("KCAL/KG", u.kcalkg, nerr) &
            fcc::unit_code("BTU/LB R", u.btulbr, nerr) & fcc::unit_code("K", u.k, nerr);
  ok = (fcc::current_unit_code("M", u.c_length, nerr) & fcc::current_unit_code("S", u.c_time, nerr) & fcc::current_unit_code("KG/M3", u.c_dens, nerr) &
        fcc::current_unit_code("CP", u.c_visc, nerr) & fcc::current_unit_code("M/S", u.c_vel, nerr) & fcc::current_unit_code("PSIA", u.c_pres, nerr) &
        fcc::current_unit_code("MJ/KG", u.c_spec, nerr) & fcc::current_unit_code("KCAL/KG K", u.c_heatcap, nerr) & fcc::current_unit_code("R", u.c_temp, nerr)) &&
       ok;
  if (!ok) return;
  const i64 before = *nerr;
  u.fl = convert(u.m, u.c_length, 1.0, nerr);
  u.ft = convert(u.s, u.c_time, 1.0, nerr);
  u.frho = convert(u.c_dens, u.kgm3, 1.0, nerr);
  u.fmu = convert(u.c_visc, u.cp, 1.0, nerr);
  u.fu = convert(u.c_vel, u.ms, 1.0, nerr);
  u.fcp = convert(u.btulbr, u.c_heatcap, 1.0, nerr);
  u.g = 9.806599617004395 * u.fl / (u.ft * u.ft);
  u.done = *nerr == before;
}

// A / B, 0 when B is 0.
double ratio(double a, double b) { return b != 0.0 ? a / b : 0.0; }

}  // namespace

extern "C" void EQS_RGFBINI(const eqs_int* nvar, double* x, const double* buf, const eqs_int* ncomp,
                            const eqs_int* /*nums*/, const double* mw, const eqs_int* opt, const eqs_int* kin,
                            const double* ucf, const eqs_int* /*units*/, const eqs_int* /*topt*/,
                            const eqs_int* /*gopt*/, const eqs_int* /*trace*/, const eqs_int* npt,
                            const eqs_int* nlump, const eqs_int* nspl, const eqs_int* orders,
                            const double* /*breaks*/, eqs_int* nerr) {
  if (!g_units.done) first_call(nerr);
  if (!g_units.done || *npt != kPointVars || *nlump != kLumpedVars || *nvar < *npt + *nlump) return;
  const IniUnits& un = g_units;
  auto U = [&](int slot) { return ucf[slot - 1]; };
  const i64 nc = *ncomp;

  // The index map with the lumped base of the description.
  i64 map[kMapWords];
  const eqs_int base = *nvar - *nlump + 1;
  EQS_RGFBVIDX(opt, kin, ncomp, &base, map);
  double* pt = x;
  auto P = [&](int g, int k = 0) -> double& { return pt[map[g] - 1 + k]; };
  auto L = [&](int g, int k = 0) -> double& { return x[map[g] - 1 + k]; };
  auto word = [&](int w) { return kin[w - 1]; };

  // The copied streams at their fixed places.
  const double* fg = buf;
  double cat[kCatFields];
  for (int j = 0; j < kCatFields; ++j) cat[j] = buf[nc + kVapHead + j];
  const double n = fg[vMoles], t = fg[vTemp], p = fg[vPres], h = fg[vEnth], vm = fg[vMvol];
  const double* y = fg + kVapHead;

  // Fixed geometry and properties in the current units.
  const double d0 = convert(un.m, un.c_length, 7.7724, nerr);
  const double vess_h = convert(un.m, un.c_length, 12.192, nerr);
  const double inlet_h = vess_h;
  const double bed_h = convert(un.m, un.c_length, 0.1, nerr);
  const double d1 = d0;
  const double p0 = convert(un.kpa, un.c_pres, 313.09661, nerr);
  const double desorp = convert(un.kcalkg, un.c_spec, 805.568, nerr);
  const double len = inlet_h - bed_h;

  // The kinetic parameters.
  double* kp = &L(mKinPar);
  const double params[3][3] = {{15.219583, -30.0, 11.216006}, {13185.7, 7000.0, 15000.0}, {0.0, 1.0, 0.0}};
  for (int j = 0; j < 3; ++j) {
    kp[word(kwPreExp) - 1 + j] = params[0][j];
    kp[word(kwActTemp) - 1 + j] = params[1][j];
    kp[word(kwCrc) - 1 + j] = params[2][j];
  }
  kp[word(kwIntrRatio) - 1] = -6.955896;
  kp[word(kwIntrRatio)] = -6239.6388;
  kp[word(kwCatAct) - 1] = 100.0;
  kp[word(kwGasAct) - 1] = 100.0;
  kp[word(kwBurnPow) - 1] = 1.0;
  kp[word(kwCoHetPow) - 1] = 0.5;
  kp[word(kwCoHomPow) - 1] = 1.0;
  kp[word(kwDesorp) - 1] = desorp;
  const double parm[3] = {0.6, 2.304345, 2.2225707};

  // The flue gas.
  double mwmix = 0.0;
  for (i64 i = 0; i < nc; ++i) mwmix += y[i] * mw[i];
  const double mfg = U(1) * n * mwmix;

  // The catalyst copies, from the stream as copied.
  double cycl[kCatFields], top[kCatFields], todb[kCatFields], fb[kCatFields];
  for (int j = 0; j < kCatFields; ++j) cycl[j] = top[j] = todb[j] = fb[j] = cat[j];
  cycl[cCokeOnCat] = fb[cCokeOnCat] = cat[cCokeOnCat] * kCokeLeft;
  top[cMass] = todb[cMass] = 0.0;
  const double c95 = kCokeLeft * cat[cCokeOnCat];
  const double mw_coke = ratio(12.01115, cat[cC]);
  const double hc = cat[cC] != 0.0 ? (cat[cH] / 1.00797) / (cat[cC] / 12.01115) : 0.0;

  // Gas and solids of the point.
  const double rhob = kSolid * fb[cDens];
  const double area = U(14) * 0.7853975 * d0 * d0;
  const double q = U(10) * vm * n;
  const double u = ratio(q, U(26) * area);
  const double po2 = convert(un.kpa, un.c_pres, convert(un.c_pres, un.kpa, p, nerr) * y[word(kwO2) - 1], nerr);
  const double rhog = ratio(mfg, U(6) * q);

  // The entrainment correlation solved in turn for its terms and the flux.
  double term1 = 0.0, term2 = 0.0, flux = 0.0;
  const double den = 9.806599617004395 * cat[cDiam] * (1.0 / un.fl) * cat[cDens] * cat[cDens] * un.frho * un.frho;
  if (den != 0.0) {
    const double a2 = 1000.0 * u * u * un.fu * un.fu / den;
    term2 = EQS_DLN(&a2);
    const double a1 = (17.018357 * parm[1] - term2) / (18.479107 * parm[2]);
    term1 = EQS_DLN(&a1) / (-0.031312506);
    flux = un.frho * un.fu * u * rhog * EQS_DEXP(&term1) / parm[0];
  }
  const double if_area = U(14) * 0.7853975 * d1 * d1;
  cat[cMass] = U(8) * flux * if_area;  // the entrained mass, in the entrained stream only

  // Further values.
  const double visc = 0.0184 / un.fmu;
  const double cp = 0.874 * un.fcp;
  const double cin = cat[cCokeOnCat] * cat[cMass];
  const double cout = cycl[cMass] * c95;
  const double conversion = ratio(100.0 * (cin - cout), cin);
  const double tres = ratio(len, U(22) * u);
  const double dp = -U(13) * un.g * len * (kVoid * rhog + rhob);
  const double tot_enth = U(12) * fb[cMass] * fb[cEnth] + U(11) * h * n;
  const double part_re = fb[cDiam] * u * rhog * U(24) / visc;
  const double vap_re = u * d0 * rhog * U(24) / visc;
  const double surf = 3.14159 * len * d0 * U(14);

  // The kinetic block of the point.
  double tk = convert(un.c_temp, un.k, t, nerr);
  if (tk == 0.0) tk = 0.01;
  const double po2k = convert(un.c_pres, un.kpa, po2, nerr), pk = convert(un.c_pres, un.kpa, p, nerr);
  double* kb = &P(mKin);
  double* lnk = kb + word(kwConstGroup) - 1;
  double* rate = kb + word(kwRateGroup) - 1;
  double* net = kb + word(kwNetGen) - 1;
  double* coef = kb + word(kwCoefGroup) - 1;
  for (int j = 0; j < 3; ++j) lnk[j] = params[0][j] - params[1][j] / tk;
  const double catact = kp[word(kwCatAct) - 1], gasact = kp[word(kwGasAct) - 1];
  auto ex = [](double v) { return EQS_DEXP(&v); };
  const double burn = catact * 0.01 * c95 * ex(lnk[0]) * std::pow(po2k, kp[word(kwBurnPow) - 1]);
  const double molar = ratio(un.frho * rhob * burn, mw_coke);
  const double het =
      pk * 0.01 * un.frho * catact * rhob * ex(lnk[1]) * std::pow(po2k, kp[word(kwCoHetPow) - 1]) * y[2];
  const double hom = pk * kVoid * gasact * y[2] * 0.01 * ex(lnk[2]) * std::pow(po2k, kp[word(kwCoHomPow) - 1]);
  rate[word(kwBurnIntr) - 1] = burn;
  rate[word(kwBurnMolar) - 1] = molar;
  rate[word(kwCoHet) - 1] = het;
  rate[word(kwCoHom) - 1] = hom;
  const double e = ex(kp[word(kwIntrRatio) - 1] - kp[word(kwIntrRatio)] / tk);
  const double r = ratio(1.0, e), s = 1.0 / (r + 1.0);
  kb[word(kwRatio) - 1] = r;
  kb[word(kwInvRatio) - 1] = s;
  coef[0] = 0.25 * hc + 0.5 * (2.0 + r) * s;
  coef[1] = r * s;
  coef[2] = s;
  coef[3] = 0.5 * hc;
  net[word(kwN2) - 1] = 0.0;
  net[word(kwO2) - 1] = -0.5 * (het + hom) - molar * coef[0];
  net[word(kwCO) - 1] = molar * coef[1] - het - hom;
  net[word(kwCO2) - 1] = het + hom + molar * coef[2];
  net[word(kwH2O) - 1] = molar * coef[3];

  // The first point's block.
  P(mTemp) = t;
  P(mPres) = p;
  P(mVoid) = kVoid;
  P(mSolid) = kSolid;
  P(mBulk) = rhob;
  P(mDeltaDens) = fb[cDens] - rhog;
  P(mDP) = 0.0;
  P(mXSect) = area;
  P(mDiam) = d0;
  P(mVel) = u;
  P(mVapVol) = q;
  P(mHoldup) = rhob;
  P(mRegenH) = bed_h + len;
  P(mFbH) = len;
  P(mZ) = len;
  P(mPO2) = po2;
  for (int j = 0; j < kVapHead; ++j) P(mFlue, j) = fg[j];
  for (i64 i = 0; i < nc; ++i) {
    P(mFrac, static_cast<int>(i)) = y[i];
    P(mMol, static_cast<int>(i)) = y[i] * n;
  }
  P(mMassFG) = mfg;
  P(mVolFG) = q;
  P(mDensFG) = rhog;
  P(mViscFG) = visc;
  P(mThCondFG) = 0.0967;
  P(mCpFG) = cp;
  for (int j = 0; j < kCatFields; ++j) P(mFB, j) = fb[j];
  P(mMassCoke) = cin;
  P(mMassCokeBurn) = 0.0;
  P(mResTime) = 0.0;
  P(mTotEnth) = tot_enth;
  P(mPartRe) = part_re;
  P(mVapRe) = vap_re;
  P(mHeatLoss) = 0.0;
  P(mSurf) = surf;

  // The lumped variables.
  for (i64 j = 0; j < kVapHead + nc; ++j) L(mDBFlue, static_cast<int>(j)) = fg[j];
  L(mDBFlueMass) = mfg;
  L(mDBInletDP) = 0.0;
  const double cyf[kVapHead] = {n, t, p0, h, vm};
  for (int j = 0; j < kVapHead; ++j) L(mCyclFlue, j) = cyf[j];
  for (i64 i = 0; i < nc; ++i) L(mCyclFlue, kVapHead + static_cast<int>(i)) = y[i];
  L(mCyclFlueMass) = mfg;
  for (int j = 0; j < kCatFields; ++j) {
    L(mEntrain, j) = cat[j];
    L(mCycl, j) = cycl[j];
    L(mRflTop, j) = top[j];
    L(mRflToDB, j) = todb[j];
  }
  L(mCokeIn) = cin;
  L(mCokeOut) = cout;
  L(mVessID) = d0;
  L(mVessH) = vess_h;
  L(mCyclInletH) = inlet_h;
  L(mDBH) = bed_h;
  L(mFbLen) = len;
  L(mEffFB) = tres;
  L(mResTimeInit) = 0.0;
  L(mResTimeInit, 1) = tres;  // Eff_Res_Time_Final
  L(mDPTotal) = dp;
  L(mDPInit) = 0.0;
  L(mDPInit, 1) = dp;  // Delta_P_Final
  L(mCyclInletP) = dp;
  L(mInterfaceP) = p;
  L(mCokeConv) = conversion;
  L(mHC) = hc;
  L(mMWCoke) = mw_coke;
  L(mCokeConverted) = cin - cout;
  L(mHLParm) = 0.0;
  L(mIfDiam) = d1;
  L(mIfXarea) = if_area;
  L(mFlux) = flux;
  L(mFluxTerm1) = term1;
  L(mFluxTerm1, 1) = term2;
  for (int j = 0; j < 3; ++j) L(mFluxTerm1, 2 + j) = parm[j];

  // The flat profile: every point block takes the first point's values.
  i64 at = 0;
  for (i64 sp = 0; sp < *nspl; ++sp)
    for (i64 j = 0; j <= orders[sp]; ++j, at += *npt)
      for (i64 v = 0; v < *npt && at > 0 && at + *npt <= *nvar - *nlump; ++v) x[at + v] = x[v];
}
