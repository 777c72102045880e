// The declared non-zeros of one collocation point, in the order in which
// the residuals are written and the Jacobian delivers its values: the
// point-1 block (point 1 only), the every-point block, the kinetic rows,
// the axial block (every point but point 1). A column marked "last" is the
// variable at the model's last point, the top of the profile.
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"
#include "regenerator/freeboard/rgfb_pattern.h"

namespace {

using namespace fcc::rgfb;
// Appends the rows and columns of one point's non-zeros to the caller's lists, advancing the
// equation and entry counters as it goes. Each row is opened first and then receives its entries,
// either singly, in groups, or as a run of axial-derivative entries from a library call. Columns
// come from the map of group positions, shifted to the last point where an outlet needs the top of
// a profile, and from the kinetic index words. The Jacobian delivers bare values without columns,
// so the entry order within a row matters as much as the row order.
constexpr bool F = false, T = true;

}  // namespace

// Changing an entry here means changing the matching value in EQS_RGFBJAC, and adding a row also
// means changing EQS_RGFBNS and the row counts. A swap of two entries leaves every count right but
// gives both columns the wrong derivative.
extern "C" void EQS_RGFBPTAS(const char* /*name*/, eqs_int* neq, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                             const eqs_int* cpt, const eqs_int* lastoff, const eqs_int* npv, const eqs_int* nspl,
                             const eqs_int* orders, const eqs_int* spl, const eqs_int* pis, const eqs_int* kin,
                             const eqs_int* nc, const eqs_int* trace, const eqs_int* map, const eqs_int* /*u1*/,
                             const eqs_int* u2, eqs_int* /*nerr*/, eqs_len /*name_len*/) {
  const PatternRows r{neq, nnz, rows, cols};
  const eqs_int n = *nc;
  auto c = [&](int g, eqs_int k = 0) { return map[g] + k; };  // column of a group's element
  // The offset leads from point 1 to the last point, so it is used in the point-1 block alone.
  // With 80 variables per point and 21 points it would be 20 * 80 = 1600 columns.
  auto last = [&](int g, eqs_int k = 0) { return map[g] + k + *lastoff; };
  auto word = [&](int w) { return kin[w - 1]; };
  // A row's axial-derivative entries of the variable in column COL.
  auto deriv = [&](eqs_int col) {
    const eqs_int unread = 0;
    // An axial derivative links the variable to other points of its spline, so one call can add
    // several entries. The Jacobian answers each call with one run of weights, which is why the
    // calls must stay at the same place among a row's single entries.
    EQS_QLVDELAS(neq, nnz, rows, cols, &col, &unread, orders, npv, spl, pis);
  };
  (void)nspl;
  const eqs_int rti = c(mResTimeInit), dpi = c(mDPInit), ft = c(mFluxTerm1);

  if (*cpt == 1) {
    if (*trace > 4) trace_point1(*u2);
    r.row();
    r.entry(c(mDBFlueMass), F, T);
    // The fractions come before the moles because the Jacobian gives their values in a loop first
    // and the moles' value, which needs the finished sum, last.
    for (eqs_int i = 0; i < n; ++i) r.entry(c(mDBFlue, kVapHead + i), F, F);
    r.entry(c(mDBFlue, vMoles), F, F);
    for (eqs_int j = 0; j < kVapHead + n; ++j) {
      r.row();
      r.entries({c(mCyclFlue, j), last(mFlue, j)}, T, T);  // the fractions follow the head in both streams
    }
    r.row();
    r.entries({c(mCyclFlueMass), last(mMassFG)}, T, T);
    r.row();
    r.entry(c(mEntrain, cMass), F, T);
    r.entries({c(mIfXarea), c(mFlux)}, F, F);
    r.row();
    r.entries({c(mCycl, cMass), c(mRflTop, cMass), last(mFB, cMass)}, T, T);
    for (eqs_int j = cTemp; j < kCatFields; ++j) {
      r.row();
      r.entries({c(mCycl, j), last(mFB, j)}, T, T);
    }
    r.row();
    r.entry(c(mRflTop, cMass), T, T);
    for (eqs_int j = cTemp; j < kCatFields; ++j) {
      r.row();
      r.entries({c(mRflTop, j), last(mFB, j)}, T, T);
    }
    r.row();
    r.entry(c(mRflToDB, cMass), T, T);
    // This stream takes its properties from mEntrain at the bottom, unlike the two outlet streams
    // above, which take theirs from the last point.
    for (eqs_int j = cTemp; j < kCatFields; ++j) {
      r.row();
      r.entries({c(mRflToDB, j), c(mEntrain, j)}, T, T);
    }
    r.row();
    r.entry(c(mCokeIn), F, T);
    r.entries({c(mEntrain, cMass), c(mEntrain, cCokeOnCat)}, F, F);
    r.row();
    r.entry(c(mCokeOut), F, T);
    r.entries({c(mCycl, cMass), c(mCycl, cCokeOnCat)}, F, F);
    r.row();
    r.entries({c(mCyclInletH), c(mDBH), c(mFbLen)}, T, T);
    r.row();
    r.entries({c(mEffFB), rti, rti + 1}, T, T);
    r.row();
    r.entries({rti + 1, last(mResTime)}, T, T);
    r.row();
    r.entries({c(mDPTotal), dpi, dpi + 1}, T, T);
    r.row();
    r.entries({dpi + 1, last(mDP)}, T, T);
    r.row();
    r.entries({c(mCyclInletP), last(mPres)}, T, T);
    r.row();
    r.entries({c(mInterfaceP), c(mDBFlue, vPres), c(mDBInletDP)}, T, T);
    r.row();
    // In a product, each column's value is the other factor: the value delivered for mCokeConv is
    // mCokeIn and the reverse. With mCokeConv 90 and mCokeIn 20, the row's three values are 20, 90
    // and -100.
    r.entries({c(mCokeConv), c(mCokeIn)}, F, F);
    r.entry(c(mCokeConverted), F, T);
    r.row();
    r.entries({c(mHC), c(mEntrain, cC)}, F, F);
    r.entry(c(mEntrain, cH), F, T);
    r.row();
    r.entries({c(mMWCoke), c(mEntrain, cC)}, F, F);
    r.row();
    r.entries({c(mCokeConverted), c(mCokeIn), c(mCokeOut)}, T, T);
    r.row();
    r.entry(c(mIfXarea), F, T);
    r.entry(c(mIfDiam), F, F);
    r.row();
    // ft + 2 is left out because it takes no part in this relation; it enters with the flux in the
    // next row. Together the three rows couple ft and ft + 1 to the gas velocity at the bottom.
    r.entries({ft, ft + 1, ft + 3, ft + 4}, F, F);
    r.row();
    r.entries({c(mFlux), ft, ft + 2, c(mDensFG), c(mVel)}, F, F);
    r.row();
    // The velocity is squared in this equation but has one entry, whose value carries the factor
    // 2. The twin adds it twice, which still makes one non-zero.
    r.entries({ft + 1, c(mEntrain, cDiam), c(mEntrain, cDens), c(mVel)}, F, F);
    r.row();
    r.entries({c(mDBFlue, vTemp), c(mTemp)}, T, T);
    r.row();
    r.entry(c(mHeatLoss), T, T);
    r.row();
    r.entry(c(mSurf), T, T);
    r.row();
    r.entries({c(mInterfaceP), c(mPres)}, T, T);
    r.row();
    r.entries({dpi, c(mDP)}, T, T);
    r.row();
    r.entry(c(mHoldup), T, T);
    for (eqs_int j = 0; j < kVapHead + n; ++j) {
      // One loop serves the stream's head and its fractions, so it depends on the fractions lying
      // directly behind the head in mDBFlue and in mFlue.
      r.row();
      r.entries({c(mDBFlue, j), c(mFlue, j)}, T, T);
    }
    for (eqs_int i = 0; i < n; ++i) {
      r.row();
      r.entries({c(mFlue, vMoles), c(mFrac, i), c(mMol, i)}, T, T);
    }
    r.row();
    r.entries({c(mDBFlueMass), c(mMassFG)}, T, T);
    for (eqs_int j = 0; j < kCatFields; ++j) {
      r.row();
      r.entries({c(mEntrain, j), c(mFB, j)}, T, T);
    }
    r.row();
    r.entries({c(mCokeIn), c(mMassCoke)}, T, T);
    r.row();
    r.entry(c(mMassCokeBurn), T, T);
    r.row();
    r.entries({rti, c(mResTime)}, T, T);
  }

  // Every point.
  r.row();
  // Six variables multiply in two groups of three, so each value is a product of the two partners,
  // negative for mass, void fraction and gas density.
  r.entries({c(mMassFG), c(mSolid), c(mFB, cDens), c(mFB, cMass), c(mVoid), c(mDensFG)}, F, F);
  r.row();
  r.entries({c(mSolid), c(mVoid)}, T, T);
  r.row();
  r.entry(c(mBulk), F, T);
  r.entries({c(mSolid), c(mFB, cDens)}, F, F);
  r.row();
  r.entries({c(mDeltaDens), c(mFB, cDens), c(mDensFG)}, T, T);
  r.row();
  r.entry(c(mXSect), F, T);
  r.entry(c(mDiam), F, F);
  r.row();
  r.entries({c(mDiam), c(mVessID)}, T, T);
  r.row();
  r.entries({c(mVel), c(mXSect), c(mVapVol)}, F, F);
  r.row();
  r.entries({c(mVapVol), c(mFlue, vMoles), c(mFlue, vMvol)}, F, T);
  r.row();
  r.entries({c(mRegenH), c(mFbH), c(mDBH)}, T, T);
  r.row();
  r.entries({c(mFbH), c(mZ), c(mFbLen)}, T, T);
  r.row();
  r.entry(c(mZ), T, T);
  r.row();
  // The component number and the index word both count from 1, so component 3 gives element 2 of
  // mFrac.
  r.entries({c(mPO2), c(mPres), c(mFrac, word(kwO2) - 1)}, F, T);
  r.row();
  r.entries({c(mVolFG), c(mVapVol)}, T, T);
  r.row();
  r.entries({c(mDensFG), c(mVolFG)}, F, F);
  r.entry(c(mMassFG), F, T);
  for (int g : {mViscFG, mThCondFG, mCpFG}) {
    r.row();
    r.entry(c(g), T, T);
  }
  r.row();
  r.entry(c(mTotEnth), F, T);
  r.entries({c(mFlue, vMoles), c(mFlue, vEnth), c(mFB, cMass), c(mFB, cEnth)}, F, F);
  r.row();
  r.entries({c(mPartRe), c(mViscFG), c(mDensFG), c(mFB, cDiam), c(mVel)}, F, F);
  r.row();
  r.entries({c(mVapRe), c(mViscFG), c(mDensFG), c(mDiam), c(mVel)}, F, F);

  // The kinetic rows.
  const eqs_int kb = c(mKin), kp = c(mKinPar);
  // The columns are picked by index in the call below, so the order must follow that routine's
  // parameters. mFrac stands twice because the fractions are passed in two places. The kin words
  // hold positions counted from 1 within mKin or mKinPar, hence the - 1 on each.
  const eqs_int cols_of[] = {
      c(mFrac),                        c(mPres),          c(mFlue, vMvol),           c(mBulk),
      c(mVoid),                        kb + word(kwConstGroup) - 1,                  kb + word(kwRateGroup) - 1,
      kb + word(kwNetGen) - 1,         kb + word(kwRatio) - 1,                       kb + word(kwInvRatio) - 1,
      kb + word(kwCoefGroup) - 1,      c(mFB, cCokeOnCat), c(mPO2),                  c(mTemp),
      c(mFrac),                        c(mHC),            c(mMWCoke),                kp + word(kwPreExp) - 1,
      kp + word(kwActTemp) - 1,        kp + word(kwIntrRatio) - 1,                   kp + word(kwCatAct) - 1,
      kp + word(kwGasAct) - 1,         kp + word(kwBurnPow) - 1,                     kp + word(kwCoHetPow) - 1,
      kp + word(kwCoHomPow) - 1};
  const eqs_int* k = cols_of;
  EQS_RGKINAS(neq, nnz, rows, cols, kin, kin, kin, nc, trace, cpt, nc, &map[mFlue], &map[mFlue], &k[0], &k[1], &k[2],
              &k[3], &k[4], &k[5], &k[6], &k[7], &k[8], &k[9], &k[10], &k[11], &k[12], &k[13], &k[14], &k[15],
              &k[16], &k[17], &k[18], &k[19], &k[20], &k[21], &k[22], &k[23], &k[24]);
  // Point 1 stops here: its bottom rows above already fix the variables that the axial rows
  // determine at later points.
  if (*cpt == 1) return;

  // The axial block.
  r.row();
  r.entry(kp + word(kwDesorp) - 1, F, F);
  deriv(c(mTotEnth));
  deriv(c(mMassCokeBurn));
  r.entry(c(mHeatLoss), F, T);
  r.row();
  r.entry(c(mHeatLoss), F, T);
  r.entries({c(mHLParm), c(mSurf)}, F, F);
  r.row();
  deriv(c(mSurf));
  r.entries({c(mDiam), c(mFbLen)}, F, F);
  r.row();
  deriv(c(mPres));
  deriv(c(mDP));
  r.row();
  // The void fraction has one entry though it weights both densities; its value holds their
  // difference, gas minus solids, times the length.
  r.entries({c(mVoid), c(mFB, cDens), c(mDensFG), c(mFbLen)}, F, F);
  deriv(c(mDP));
  r.row();
  r.entries({c(mBulk), c(mXSect), c(mFbLen)}, F, F);
  deriv(c(mHoldup));
  r.row();
  r.entry(c(mFlue, vMoles), T, T);
  for (eqs_int i = 0; i < n; ++i) r.entry(c(mMol, i), T, T);
  r.row();
  r.entries({c(mFlue, vTemp), c(mTemp)}, T, T);
  r.row();
  r.entries({c(mFlue, vPres), c(mPres)}, T, T);
  // Enthalpy goes before molar volume although the property routine returns the volume's
  // derivatives first; the Jacobian reads its array in this swapped order. Each row has n + 3
  // entries, so 6 for three components.
  for (int field : {vEnth, vMvol}) {
    r.row();
    r.entry(c(mFlue, field), F, T);
    r.entries({c(mFlue, vTemp), c(mFlue, vPres)}, F, F);
    for (eqs_int i = 0; i < n; ++i) r.entry(c(mFrac, i), F, F);
  }
  for (eqs_int i = 0; i < n; ++i) {
    r.row();
    r.entries({c(mFlue, vMoles), c(mFrac, i)}, F, F);
    r.entry(c(mMol, i), F, T);
  }
  for (eqs_int i = 0; i < n; ++i) {
    r.row();
    r.entries({c(mXSect), kb + word(kwNetGen) - 1 + i, c(mFbLen)}, F, F);
    deriv(c(mMol, i));
  }
  // For mFB the bare group column is meant to be the mass, which relies on cMass being the first
  // catalyst field.
  for (int g : {mMassFG, mFB}) {
    r.row();
    deriv(c(g));
    deriv(c(mMassCokeBurn));
  }
  r.row();
  r.entries({c(mFB, cTemp), c(mTemp)}, T, T);
  r.row();
  r.entries({c(mFB, cPres), c(mPres)}, T, T);
  // Each row has 13 entries: the property itself, temperature and pressure, four densities and
  // heat capacities, and six composition fields. The Jacobian reorders its difference table to
  // this sequence, so the two field ranges must keep their lengths.
  for (int field : {cEnth, cDens}) {
    r.row();
    r.entries({c(mFB, field), c(mFB, cTemp), c(mFB, cPres)}, F, F);
    for (int j = cCatDens; j <= cCokeCp; ++j) r.entry(c(mFB, j), F, F);
    for (int j = cCokeOnCat; j <= cS; ++j) r.entry(c(mFB, j), F, F);
  }
  for (int j = cDiam; j <= cCokeCp; ++j) {
    r.row();
    r.entries({c(mFB, j), c(mEntrain, j)}, T, T);
  }
  r.row();
  // Again a product: the value for cCokeOnCat is the mass, and that for cMass is the coke on
  // catalyst.
  r.entries({c(mFB, cCokeOnCat), c(mFB, cMass)}, F, F);
  r.entry(c(mMassCoke), F, T);
  for (int j = cC; j <= cNiEq; ++j) {
    r.row();
    r.entries({c(mFB, j), c(mEntrain, j)}, T, T);
  }
  r.row();
  deriv(c(mMassCoke));
  deriv(c(mMassCokeBurn));
  r.row();
  // Two positions counted from 1 are added, so 2 comes off: a rate group starting at 21 and
  // reaction 4 give offset 23.
  r.entries({c(mBulk), c(mXSect), kb + word(kwRateGroup) + word(kwBurnIntr) - 2, c(mFbLen)}, F, F);
  deriv(c(mMassCokeBurn));
  r.row();
  // The velocity's value is the residence time's own axial derivative, so this entry depends on
  // the profile's slope and not just on values at the point.
  r.entry(c(mVel), F, F);
  r.entry(c(mFbLen), F, T);
  deriv(c(mResTime));
}
