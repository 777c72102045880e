// The freeboard's variable layout: the fixed counts of a collocation point
// and of the lumped block, the words of the index map that give each
// variable group's first position, the fields of the streams, the words of
// the kinetics index, and the views that the residual, twin and Jacobian
// routines receive (one array per group, each beginning at the group's
// first variable).
//
// A point holds 80 variables, the lumped block 136; the counts assume the
// five flue-gas components N2, O2, CO, CO2, H2O in this order (the reader
// refuses any other list). The index map is built from the configured count
// nc all the same, so that the positions follow one formula.
#pragma once

#include <cstdint>

namespace fcc::rgfb {

using i64 = std::int64_t;

// ---- fixed counts ------------------------------------------------------------

inline constexpr i64 kGases = 5;            // N2, O2, CO, CO2, H2O
inline constexpr i64 kPointVars = 80;       // variables of one collocation point
inline constexpr i64 kLumpedVars = 136;     // variables of the lumped block
inline constexpr i64 kPoint1Only = 123;     // equations of point 1 only (108 + 3 nc)
inline constexpr i64 kEveryPoint = 38;      // equations at every point (20 + 18 kinetic)
inline constexpr i64 kLaterOnly = 42;       // equations of the points after the first (32 + 2 nc)
inline constexpr i64 kPoint1Eqns = 161;     // equations at point 1
inline constexpr i64 kLaterEqns = 80;       // equations at a later point
inline constexpr i64 kPointBlockEqns = 20;  // the every-point block without the kinetics
inline constexpr i64 kJunctionEntries = 2 * kPointVars;  // entries of the rows of one junction
inline constexpr i64 kKinEqns = 18;         // kinetic equations (and variables) of a point
inline constexpr i64 kKinNonzeros = 74;     // entries of the kinetic rows of a point
inline constexpr i64 kMaxComp = 175;        // components of a list
inline constexpr i64 kMaxSplines = 20;      // splines of a model
inline constexpr i64 kSplineTable = 21;     // entries of the order and break-point tables
inline constexpr i64 kOptWords = 25;        // RGFB_IOPT
inline constexpr i64 kKinWords = 30;        // RGKIN_INDEX

// Non-zeros of the point blocks (Part of the closed-form count; nc gases,
// b entries per axial-derivative row).
inline constexpr i64 point1_block_nonzeros(i64 nc) { return 8 * nc + 228; }
inline constexpr i64 every_point_nonzeros() { return 57; }
inline constexpr i64 axial_block_nonzeros(i64 nc, i64 b) { return (b + 9) * nc + 15 * b + 86; }

// ---- the index map -------------------------------------------------------------

// Words of the map: 35 point groups (positions within a point, from 1) and
// 32 lumped groups (positions from the lumped base b).
enum MapWord : int {
  // point groups
  mTemp, mPres, mVoid, mSolid, mBulk, mDeltaDens, mDP, mXSect, mDiam, mVel, mVapVol, mHoldup, mRegenH,
  mFbH, mZ, mPO2, mFlue, mFrac, mMol, mMassFG, mVolFG, mDensFG, mViscFG, mThCondFG, mCpFG, mFB,
  mMassCoke, mMassCokeBurn, mResTime, mTotEnth, mPartRe, mVapRe, mHeatLoss, mSurf, mKin,
  // lumped groups
  mDBFlue, mDBFlueMass, mDBInletDP, mCyclFlue, mCyclFlueMass, mEntrain, mCycl, mRflTop, mRflToDB, mCokeIn,
  mCokeOut, mVessID, mVessH, mCyclInletH, mDBH, mFbLen, mEffFB, mResTimeInit, mDPTotal, mDPInit,
  mCyclInletP, mInterfaceP, mCokeConv, mHC, mMWCoke, mCokeConverted, mHLParm, mIfDiam, mIfXarea, mFlux,
  mFluxTerm1, mKinPar,
  kMapWords
};
inline constexpr int kPointGroups = mKin + 1;                 // 35
inline constexpr int kLumpGroups = kMapWords - kPointGroups;  // 32
static_assert(kPointGroups == 35 && kLumpGroups == 32 && kMapWords == 67);

// The map for nc components and the lumped base b (1 in simulation, the
// first lumped variable's position in a model description).
inline void build_map(i64 nc, i64 b, i64* map) {
  static constexpr i64 kHead = 16;  // Freeboard_Temp .. Part_Pres_O2 at 1 .. 16
  for (int k = 0; k < kHead; ++k) map[k] = k + 1;
  map[mFlue] = 17;
  map[mFrac] = 22;
  map[mMol] = nc + 22;
  for (int k = mMassFG; k <= mCpFG; ++k) map[k] = 2 * nc + 22 + (k - mMassFG);
  map[mFB] = 2 * nc + 28;
  for (int k = mMassCoke; k <= mSurf; ++k) map[k] = 2 * nc + 45 + (k - mMassCoke);
  map[mKin] = 2 * nc + 53;

  const i64 c = b + 2 * nc + 12;
  map[mDBFlue] = b;
  map[mDBFlueMass] = b + nc + 5;
  map[mDBInletDP] = b + nc + 6;
  map[mCyclFlue] = b + nc + 7;
  map[mCyclFlueMass] = c;
  map[mEntrain] = c + 1;
  map[mCycl] = c + 18;
  map[mRflTop] = c + 35;
  map[mRflToDB] = c + 52;
  // Total_Coke_Mass_In .. Eff_Res_Time_Init follow one another; then
  // Eff_Res_Time_Final (no entry of its own), Delta_P_Total, Delta_P_Init,
  // Delta_P_Final (none), Cycl_Inlet_Pres .. Entrain_Flux_Term1, the
  // second term and the three parameters (none), the kinetic parameters.
  for (int k = mCokeIn; k <= mResTimeInit; ++k) map[k] = c + 69 + (k - mCokeIn);
  map[mDPTotal] = c + 79;
  map[mDPInit] = c + 80;
  for (int k = mCyclInletP; k <= mFluxTerm1; ++k) map[k] = c + 82 + (k - mCyclInletP);
  map[mKinPar] = c + 97;
}

// ---- fields of the streams (0-based) ----------------------------------------------

// A `Catalyst Stream`.
enum CatField : int {
  cMass, cTemp, cPres, cEnth, cDens, cDiam, cCatDens, cCokeDens, cCatCp, cCokeCp, cCokeOnCat, cC, cH, cO, cN,
  cS, cNiEq, kCatFields
};
// The coke make-up: Coke_On_Cat and the C, H, O, N, S fractions.
inline constexpr int kMakeup = 6;

// The leading fields of a `Vapor Stream`; the mole fractions follow.
enum VapField : int { vMoles, vTemp, vPres, vEnth, vMvol, kVapHead };

// ---- the kinetics index (RGKIN_INDEX, words numbered from 1) ----------------------------

enum KinWord : int {
  kwRates = 1, kwConstants = 2, kwVars = 3, kwParams = 4,
  kwBurnIntr = 5, kwBurnMolar = 6, kwCoHet = 7, kwCoHom = 8,  // in the rate group
  kwConstGroup = 9, kwRateGroup = 10, kwNetGen = 11, kwRatio = 12, kwInvRatio = 13, kwCoefGroup = 14,
  kwPreExp = 15, kwActTemp = 16, kwIntrRatio = 17, kwCatAct = 18, kwGasAct = 19, kwBurnPow = 20,
  kwCoHetPow = 21, kwCoHomPow = 22, kwCrc = 23, kwDesorp = 24,
  kwN2 = 25, kwO2 = 26, kwCO = 27, kwCO2 = 28, kwH2O = 29,
};

// Element of a group at 1-based offset o: the group starts o - 1 after the
// block's first element.
inline constexpr i64 at_offset(i64 base, i64 o) { return base + o - 1; }

// ---- views of one collocation point ------------------------------------------------

// The derivative groups: the point variables whose axial derivative enters
// the equations, each with the point group it belongs to.
enum DerivGroup : int {
  dPres, dDP, dHoldup, dMol, dMassFG, dFBMass, dMassCoke, dMassCokeBurn, dResTime, dTotEnth, dSurf, kDerivGroups
};
inline constexpr MapWord kDerivOf[kDerivGroups] = {mPres,     mDP,           mHoldup,  mMol,     mMassFG, mFB,
                                                   mMassCoke, mMassCokeBurn, mResTime, mTotEnth, mSurf};

// Each group of the point's variables XP, of their axial derivatives DXP
// and of the lumped variables XL as an array from the group's first value.
struct Views {
  const double* p[kPointGroups];
  const double* d[kDerivGroups];
  const double* l[kLumpGroups];

  const double& pt(int g, int k = 0) const { return p[g][k]; }
  const double& dz(int g, int k = 0) const { return d[g][k]; }
  const double& lump(int g, int k = 0) const { return l[g - kPointGroups][k]; }
};

// The views of a point from its arrays and the map (lumped base 1).
inline Views views_of(const double* xp, const double* dxp, const double* xl, const i64* map) {
  Views v{};
  for (int g = 0; g < kPointGroups; ++g) v.p[g] = xp + (map[g] - 1);
  for (int g = 0; g < kDerivGroups; ++g) v.d[g] = dxp + (map[kDerivOf[g]] - 1);
  for (int g = 0; g < kLumpGroups; ++g) v.l[g] = xl + (map[kPointGroups + g] - 1);
  return v;
}

// What the residual, twin and Jacobian routines read of a point, by name.
struct PointScalars {
  double t, p, eps, sf, rhob, area, diam, u, q, rhog, visc, mfg;
};
inline PointScalars point_scalars(const Views& v) {
  return {v.pt(mTemp),  v.pt(mPres), v.pt(mVoid), v.pt(mSolid),   v.pt(mBulk),   v.pt(mXSect),
          v.pt(mDiam),  v.pt(mVel),  v.pt(mVapVol), v.pt(mDensFG), v.pt(mViscFG), v.pt(mMassFG)};
}
// The point's streams: the flue gas (head), its fractions and molar flows,
// the freeboard catalyst.
struct PointStreams {
  const double *flue, *x, *mol, *fb;
};
inline PointStreams point_streams(const Views& v) { return {v.p[mFlue], v.p[mFrac], v.p[mMol], v.p[mFB]}; }
// The lumped streams and pairs: the dense-bed and cyclone flue gas, the
// four catalyst streams, Eff_Res_Time_Init and _Final, Delta_P_Init and
// _Final, the entrainment terms and parameters (Term1, Term2, Parm1 ..
// Parm3), and Freeboard_Length.
struct LumpedStreams {
  const double *db, *cyf, *ent, *cyc, *top, *todb, *rti, *dpi, *ft;
  double fbl;
};
inline LumpedStreams lumped_streams(const Views& v) {
  auto l = [&](int g) { return v.l[g - kPointGroups]; };
  return {l(mDBFlue), l(mCyclFlue), l(mEntrain),   l(mCycl),       l(mRflTop), l(mRflToDB),
          l(mResTimeInit), l(mDPInit), l(mFluxTerm1), v.lump(mFbLen)};
}
// The groups of the point's kinetic block and of the kinetic parameters,
// placed by the kinetics index.
struct KineticGroups {
  const double *kconst, *rates, *netgen, *ratio, *inv, *coef;
  const double *preexp, *acttemp, *intr, *catact, *gasact, *burnpow, *hetpow, *hompow, *crc, *desorp;
};
inline KineticGroups kinetic_groups(const Views& v, const i64* kin) {
  const double* kb = v.p[mKin];
  const double* kp = v.l[mKinPar - kPointGroups];
  auto b = [&](int w) { return kb + kin[w - 1] - 1; };
  auto q = [&](int w) { return kp + kin[w - 1] - 1; };
  return {b(kwConstGroup), b(kwRateGroup), b(kwNetGen),  b(kwRatio),    b(kwInvRatio), b(kwCoefGroup),
          q(kwPreExp),     q(kwActTemp),   q(kwIntrRatio), q(kwCatAct),  q(kwGasAct),   q(kwBurnPow),
          q(kwCoHetPow),   q(kwCoHomPow),  q(kwCrc),      q(kwDesorp)};
}

// The seven map entries the residuals hand to the profile values, in order.
enum OutletEntry : int { oFlue, oFrac, oMassFG, oFB, oResTime, oDP, oPres, kOutletEntries };
inline constexpr MapWord kOutletOf[kOutletEntries] = {mFlue, mFrac, mMassFG, mFB, mResTime, mDP, mPres};

}  // namespace fcc::rgfb
