// The structural twin of the freeboard's residuals: the same equations at
// the same positions, each the plain sum of its operands (a subtracted one
// added, a squared one twice, the constants folded into one number, the
// unit factors left out or replaced by a constant), so that its derivative
// is non-zero exactly where the residual depends on a variable.
#include "frame/cokeprops.h"
#include "frame/collocation.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"

using namespace fcc::rgfb;

// Fills f for one collocation point: the outlet and bottom equations if it is point 1, then the
// equations shared by all points, the kinetic rows, and the axial equations if it is a later
// point. The numbers themselves are no solution errors; what counts is which variables move each
// of them. The views supply the operands, and one running position, shared with the kinetic
// routine, keeps the stretches contiguous. A row added or moved here needs the same change in the
// declared pattern and the Jacobian.
extern "C" void EQS_RGFBNS(const char* name, double* f, const eqs_int* iopt, const eqs_int* kin, const eqs_int* topt,
                           const eqs_int* nc, const eqs_int* nums, const double* mw, const eqs_int* trace,
                           const eqs_int* cpt, const double* zp, RGFB_GROUP_PARAMS, const eqs_int* m_flue,
                           const eqs_int* m_frac, const eqs_int* m_massfg, const eqs_int* m_fb,
                           const eqs_int* m_restime, const eqs_int* m_dp, const eqs_int* m_pres, const double* fd,
                           double* rl, double* rv, double* r3, double* r4, double* r5, double* r6, double* xliq,
                           eqs_int* luerr, eqs_int* lulog, eqs_int* nerr, eqs_len name_len) {
  const Views v = RGFB_GROUP_VIEWS;
  const eqs_int n = *nc;
  auto L = [&](int g) -> const double& { return v.lump(g); };
  // The kinetic routine gets this position by address and moves it on, so the axial rows land
  // directly behind the kinetic ones. A row's place is fixed solely by the order of the calls.
  eqs_int k = 0;
  auto put = [&](double x) { f[k++] = x; };

  const auto [t, p, eps, sf, rhob, area, diam, u, q, rhog, visc, mfg] = point_scalars(v);
  const auto [flue, x, mol, fb] = point_streams(v);
  const auto [db, cyf, ent, cyc, top, todb, rti, dpi, ft, fbl] = lumped_streams(v);
  const KineticGroups kg = kinetic_groups(v, kin);
  const double* rates = kg.rates;
  const double* netgen = kg.netgen;

  if (*cpt == 1) {
    if (*trace > 4) trace_point1(*lulog);
    double s = db[vMoles] + L(mDBFlueMass);
    for (eqs_int i = 0; i < n; ++i) s += db[kVapHead + i] + mw[i];
    put(s);
    // The views hold point 1's own values here, so an operand at the top of a profile is fetched
    // by its position through top_value. The pattern expresses the same tie with its last-point
    // columns.
    for (int j = 0; j < kVapHead; ++j) put(cyf[j] + top_value(*m_flue + j));
    for (eqs_int i = 0; i < n; ++i) put(cyf[kVapHead + i] + top_value(*m_frac + i));
    put(L(mCyclFlueMass) + top_value(*m_massfg));
    put(ent[cMass] + 3600.0 + L(mIfXarea) + L(mFlux));
    put(cyc[cMass] + top[cMass] + top_value(*m_fb));
    for (int j = cTemp; j < kCatFields; ++j) put(cyc[j] + top_value(*m_fb + j));
    put(top[cMass]);
    for (int j = cTemp; j < kCatFields; ++j) put(top[j] + top_value(*m_fb + j));
    put(todb[cMass]);
    for (int j = cTemp; j < kCatFields; ++j) put(todb[j] + ent[j]);
    put(ent[cMass] + L(mCokeIn) + ent[cCokeOnCat]);
    put(cyc[cMass] + L(mCokeOut) + cyc[cCokeOnCat]);
    put(L(mCyclInletH) + L(mDBH) + fbl);
    put(L(mEffFB) + rti[1] + rti[0]);
    put(rti[1] + top_value(*m_restime));
    put(L(mDPTotal) + dpi[1] + dpi[0]);
    put(dpi[1] + top_value(*m_dp));
    put(L(mCyclInletP) + top_value(*m_pres));
    put(L(mDBInletDP) + L(mInterfaceP) + db[vPres]);
    // The real row sets mCokeConv times mCokeIn against 100 times mCokeConverted: 90 and 20 give
    // 18. With mCokeConv at zero, the product's derivative by mCokeIn would vanish; in the sum it
    // stays 1.
    put(100.0 + L(mCokeConv) + L(mCokeIn) + L(mCokeConverted));
    put(1.00797 + ent[cH] + L(mHC) + ent[cC] + 12.01115);
    put(L(mMWCoke) + ent[cC] + 12.01115);
    put(L(mCokeOut) + L(mCokeIn) + L(mCokeConverted));
    put(L(mIfXarea) + 7.14159 + L(mIfDiam) + L(mIfDiam));
    // The leading number folds the correlation's coefficients with their signs: 17.018357 +
    // 18.479107 - 0.031312506 = 35.466151494. It has no effect on the derivatives.
    put(35.466151494 + ft[3] + ft[4] + ft[0] + ft[1]);
    put(L(mFlux) + ft[2] + rhog + u + ft[0]);
    put(1009.8065996170044 + u + u + ent[cDiam] + ft[1] + ent[cDens] + ent[cDens]);
    // From here to the end of the block each profile gets its value at the lower end. Point 1 has
    // no axial rows, so without these the integrated variables would have no starting value.
    put(t + db[vTemp]);
    put(v.pt(mHeatLoss));
    put(v.pt(mSurf));
    put(L(mInterfaceP) + p);
    put(v.pt(mDP) + dpi[0]);
    put(v.pt(mHoldup));
    for (int j = 0; j < kVapHead; ++j) put(db[j] + flue[j]);
    for (eqs_int i = 0; i < n; ++i) put(db[kVapHead + i] + x[i]);
    for (eqs_int i = 0; i < n; ++i) put(mol[i] + flue[vMoles] + x[i]);
    put(L(mDBFlueMass) + mfg);
    for (int j = 0; j < kCatFields; ++j) put(fb[j] + ent[j]);
    put(v.pt(mMassCoke) + L(mCokeIn));
    put(v.pt(mMassCokeBurn));
    put(v.pt(mResTime) + rti[0]);
  }

  // The real row equates sf times fb[cDens] times mfg with eps times fb[cMass] times rhog, so gas
  // and solids share the section in proportion to their volume flows. Solids of 100 at density
  // 1000 and gas of 10 at density 1 give sf / eps = 0.1 / 10 = 0.01.
  put(mfg + sf + fb[cDens] + fb[cMass] + rhog + eps);
  put(1.0 + sf + eps);
  put(rhob + sf + fb[cDens]);
  put(v.pt(mDeltaDens) + fb[cDens] + rhog);
  put(area + 7.14159 + diam + diam);
  put(L(mVessID) + diam);
  put(3600.0 + u + q + area);
  put(flue[vMvol] + q + flue[vMoles]);
  put(v.pt(mRegenH) + L(mDBH) + v.pt(mFbH));
  put(fbl + v.pt(mFbH) + v.pt(mZ));
  put(*zp + v.pt(mZ));
  // Both kin and the component number it holds count from 1, hence the two subtractions: component
  // 3 is x[2].
  put(v.pt(mPO2) + x[kin[kwO2 - 1] - 1] + p);
  put(q + v.pt(mVolFG));
  put(mfg + rhog + v.pt(mVolFG));
  put(0.0184 + visc);
  put(0.0967 + v.pt(mThCondFG));
  put(0.874 + v.pt(mCpFG));
  put(fb[cEnth] + v.pt(mTotEnth) + fb[cMass] + flue[vEnth] + flue[vMoles]);
  put(fb[cDiam] + 0.001 + v.pt(mPartRe) + rhog + u + visc);
  put(0.001 + v.pt(mVapRe) + rhog + diam + u + visc);

  // The kinetics: the residual routine evaluates its twin, the flag being set.
  double scratch43[10] = {};
  EQS_RGKINRES(name, &k, f, iopt, iopt, kin, topt, nc, nums, mw, trace, cpt, zp, flue, x, &p, &flue[vMvol], &rhob,
               &eps, kg.kconst, kg.rates, kg.netgen, kg.ratio, kg.inv, kg.coef, &fb[cCokeOnCat], v.p[mPO2], &t, x, &L(mHC), &L(mMWCoke),
               kg.preexp, kg.acttemp, kg.intr, kg.catact, kg.gasact, kg.burnpow, kg.hetpow, kg.hompow, kg.crc, kg.desorp,
               fd, scratch43, luerr, lulog, nerr, name_len);
  if (*cpt == 1) return;

  const double d_mcb = v.dz(dMassCokeBurn);
  put(v.dz(dTotEnth) + d_mcb + v.pt(mHeatLoss) + *kg.desorp);
  put(v.pt(mSurf) + L(mHLParm) + v.pt(mHeatLoss));
  put(3.14159 + diam + v.dz(dSurf) + fbl);
  put(v.dz(dPres) + v.dz(dDP));
  // The void fraction appears twice because it weights both densities, as 1 - eps for the solids
  // and as eps for the gas; it is not squared.
  put(1010.8065996170044 + rhog + fb[cDens] + eps + eps + v.dz(dDP) + fbl);
  put(rhob + area + v.dz(dHoldup) + fbl);
  double total = 3600.0 + flue[vMoles];
  for (eqs_int i = 0; i < n; ++i) total += mol[i];
  put(total);
  put(t + flue[vTemp]);
  put(p + flue[vPres]);
  const eqs_int vapour = 1;
  eqs_int st = 0;
  EQS_THERMO(topt, &vapour, nc, nums, xliq, x, &flue[vTemp], &flue[vPres], rl, rv, r3, r4, r5, r6, &st);
  // On failure the remaining rows of f stay unwritten and only nerr tells the caller, so f must
  // not be used after an error.
  if (st != 0) {
    *nerr += st;
    thermo_failure("EQS_RGFBRES", *luerr, *lulog);
    return;
  }
  put(flue[vEnth] + rv[2]);
  put(flue[vMvol] + rv[1]);
  // Here the fractions follow from the flows: the next rows integrate mol, the total above gives
  // flue[vMoles], and this row yields x. At point 1 it is the reverse, mol following from the
  // other two.
  for (eqs_int i = 0; i < n; ++i) put(x[i] + 3600.0 + flue[vMoles] + mol[i]);
  for (eqs_int i = 0; i < n; ++i) put(v.dz(dMol, static_cast<int>(i)) + 3600.0 + area + fbl + netgen[i]);
  put(v.dz(dMassFG) + d_mcb);
  put(v.dz(dFBMass) + d_mcb);
  put(t + fb[cTemp]);
  put(p + fb[cPres]);
  double makeup[kMakeup], props[3] = {}, unread[10] = {};
  for (int j = 0; j < kMakeup; ++j) makeup[j] = fb[cCokeOnCat + j];
  EQS_COKTHERM(unread, makeup, &fb[cTemp], &fb[cPres], &fb[cCatDens], &fb[cCokeDens], &fb[cCatCp], &fb[cCokeCp],
               props, unread, nerr);
  put(props[0] + fb[cEnth]);
  put(props[1] + fb[cDens]);
  for (int j = cDiam; j <= cCokeCp; ++j) put(fb[j] + ent[j]);
  // Coke on catalyst is the one field between these two loops that is not carried over from ent:
  // it follows from the integrated coke mass and the solids mass.
  put(fb[cCokeOnCat] + fb[cMass] + v.pt(mMassCoke));
  for (int j = cC; j <= cNiEq; ++j) put(fb[j] + ent[j]);
  put(v.dz(dMassCoke) + d_mcb);
  put(rhob + area + rates[kin[kwBurnIntr - 1] - 1] + d_mcb + fbl);
  put(u + v.dz(dResTime) + fbl);
}
