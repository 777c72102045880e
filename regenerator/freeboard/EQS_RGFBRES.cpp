// The freeboard's residuals at one collocation point: at point 1 the 123
// equations of the lumped variables (outlet values tied to the top of the
// profiles, the coke balance, the entrainment correlation, the starting
// values of the profiles), at every point the 20 equations of the gas and
// the solids and the 18 kinetic ones, at the later points the 42 axial
// balances. With the host flag "SPAR" 1 the structural twin instead.
#include "frame/cokeprops.h"
#include "frame/collocation.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"

using namespace fcc::rgfb;

// Each equation is one value passed to put, which stores it at f[k] and steps k, so the order of
// the statements is the numbering of the equations. The kinetic routine receives the same k by
// address and writes its rows between the gas-and-solids rows and the axial ones. The unit factors
// have to be in the shared Factors before the first row is formed. Point 1 closes the profiles
// with starting values, the later points with derivative rows; the scaled height z is 0 at the
// dense bed's surface.
extern "C" void EQS_RGFBRES(const char* name, double* f, const eqs_int* iopt, const eqs_int* kin, const double* conv,
                            const eqs_int* topt, const eqs_int* nc, const eqs_int* nums, const double* mw,
                            const eqs_int* trace, const eqs_int* cpt, const double* zp, RGFB_GROUP_PARAMS,
                            const eqs_int* m_flue, const eqs_int* m_frac, const eqs_int* m_massfg,
                            const eqs_int* m_fb, const eqs_int* m_restime, const eqs_int* m_dp, const eqs_int* m_pres,
                            double* rl, double* rv, double* r3, double* r4, double* r5, double* r6, double* xliq,
                            eqs_int* luerr, eqs_int* lulog, eqs_int* nerr, eqs_len name_len) {
  const fcc::FText model(name, name_len);
  // Tested at point 1 only; a failure counts one error and leaves f unwritten.
  if (*cpt == 1 && !block_present("EQS_RGFBRES", model.trimmed(), *luerr, *lulog)) {
    ++*nerr;
    return;
  }
  Factors& fa = res_factors();
  // The twin is called ahead of the factor look-up, so it gets fa.fD as it stands at that moment.
  if (EQS_INT("SPAR", 4) == 1) {
    EQS_RGFBNS(name, f, iopt, kin, topt, nc, nums, mw, trace, cpt, zp, RGFB_GROUP_ARGS, m_flue, m_frac, m_massfg,
               m_fb, m_restime, m_dp, m_pres, &fa.fD, rl, rv, r3, r4, r5, r6, xliq, luerr, lulog, nerr, name_len);
    return;
  }
  lookup_factors(fa, *luerr, *lulog, nerr);
  if (!fa.done) return;

  const Views v = RGFB_GROUP_VIEWS;
  const eqs_int n = *nc;
  // Slots count from 1: C(14) is conv[13].
  auto C = [&](int slot) { return conv[slot - 1]; };
  auto L = [&](int g) -> const double& { return v.lump(g); };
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
    // s is the mean molar mass, the mole fractions weighted by mw; moles times s gives the mass
    // flow.
    double s = 0.0;
    for (eqs_int i = 0; i < n; ++i) s += db[kVapHead + i] * mw[i];
    put(L(mDBFlueMass) - C(1) * db[vMoles] * s);
    for (int j = 0; j < kVapHead; ++j) put(cyf[j] - top_value(*m_flue + j));
    for (eqs_int i = 0; i < n; ++i) put(cyf[kVapHead + i] - top_value(*m_frac + i));
    put(L(mCyclFlueMass) - top_value(*m_massfg));
    put(ent[cMass] - C(8) * L(mIfXarea) * L(mFlux));
    // The catalyst at the top splits into cyclone and top streams. The row that sets top[cMass] to
    // 0 then sends all of it to the cyclone.
    put(top_value(*m_fb) - cyc[cMass] - top[cMass]);
    for (int j = cTemp; j < kCatFields; ++j) put(cyc[j] - top_value(*m_fb + j));
    put(top[cMass]);
    for (int j = cTemp; j < kCatFields; ++j) put(top[j] - top_value(*m_fb + j));
    put(todb[cMass]);
    for (int j = cTemp; j < kCatFields; ++j) put(todb[j] - ent[j]);
    put(L(mCokeIn) - ent[cMass] * ent[cCokeOnCat]);
    put(L(mCokeOut) - cyc[cMass] * cyc[cCokeOnCat]);
    put(L(mCyclInletH) - L(mDBH) - fbl);
    put(L(mEffFB) - rti[1] + rti[0]);
    put(rti[1] - top_value(*m_restime));
    put(fa.a * (L(mDPTotal) - dpi[1] + dpi[0]));
    put(dpi[1] - top_value(*m_dp));
    put(L(mCyclInletP) - top_value(*m_pres));
    put(fa.a * (L(mInterfaceP) - db[vPres] + L(mDBInletDP)));
    // Conversion is in percent and written as a product, so zero coke in causes no division: 50 in
    // and 49 converted give 98.
    put(L(mCokeConv) * L(mCokeIn) - 100.0 * L(mCokeConverted));
    // Atomic H/C ratio from mass fractions: C 0.9 and H 0.1 give 0.09921 / 0.07493 = 1.324. The
    // next row gives the coke mass per mole of carbon, 12.01115 / 0.9 = 13.35.
    put(L(mHC) * ent[cC] / 12.01115 - ent[cH] / 1.00797);
    put(L(mMWCoke) * ent[cC] - 12.01115);
    put(L(mCokeOut) - L(mCokeIn) + L(mCokeConverted));
    put(L(mIfXarea) - C(14) * 0.7853975 * L(mIfDiam) * L(mIfDiam));
    // The entrainment correlation: the two terms and the flux.
    const double x0 = -(0.031312506 * ft[0]);
    // ft[0] and ft[1] enter as exponents, so they are natural logarithms: ft[0] of flux * ft[2]
    // over the gas mass flux, ft[1] of the velocity group with gravity, particle diameter and
    // density squared.
    const double e0 = EQS_DEXP(&x0), e1 = EQS_DEXP(&ft[0]), e2 = EQS_DEXP(&ft[1]);
    put(ft[1] - 17.018357 * ft[3] + 18.479107 * ft[4] * e0);
    put(fa.fD * fa.fU * u * rhog * e1 - L(mFlux) * ft[2]);
    put(9.806599617004395 * e2 * fa.fD * fa.fD * fa.fL * ent[cDiam] * ent[cDens] * ent[cDens] -
        1000.0 * fa.fU * fa.fU * u * u);
    // The bottom of the profiles.
    put(t - db[vTemp]);
    // Heat loss and surface start at 0. Later points build the surface from its derivative and
    // take the heat loss as surface times L(mHLParm).
    put(v.pt(mHeatLoss));
    put(v.pt(mSurf));
    put(p - L(mInterfaceP));
    put(v.pt(mDP) - dpi[0]);
    put(v.pt(mHoldup));
    for (int j = 0; j < kVapHead; ++j) put(flue[j] - db[j]);
    for (eqs_int i = 0; i < n; ++i) put(x[i] - db[kVapHead + i]);
    for (eqs_int i = 0; i < n; ++i) put(mol[i] - x[i] * flue[vMoles]);
    put(mfg - L(mDBFlueMass));
    for (int j = 0; j < kCatFields; ++j) put(fb[j] - ent[j]);
    put(v.pt(mMassCoke) - L(mCokeIn));
    put(v.pt(mMassCokeBurn));
    put(v.pt(mResTime) - rti[0]);
  }

  // Every point: gas and solids.
  put(mfg * sf * fb[cDens] - fb[cMass] * eps * rhog);
  // With the row above, gas and solids share the section in the ratio of their volume flows, which
  // means one common velocity: 99 of gas to 1 of solids gives eps 0.99 and sf 0.01.
  put(sf - 1.0 + eps);
  put(rhob - sf * fb[cDens]);
  put(v.pt(mDeltaDens) - fb[cDens] + rhog);
  put(area - C(14) * 0.7853975 * diam * diam);
  put(diam - L(mVessID));
  put(C(26) * area * u - q);
  put(q - flue[vMvol] * C(10) * flue[vMoles]);
  put(v.pt(mRegenH) - L(mDBH) - v.pt(mFbH));
  // Scaled height to length: fbl 10 and z 0.25 put the point 2.5 above the bed.
  put(v.pt(mFbH) - fbl * v.pt(mZ));
  put(v.pt(mZ) - *zp);
  {
    eqs_int st = 0;
    double pk = 0.0, po2 = 0.0;
    // The oxygen fraction is applied between the two conversions; in a unit whose zero is offset,
    // the product would scale the offset as well.
    EQS_EUCX(&fa.p_cur, &fa.p_kpa, &p, &pk, &st);
    const double po2k = pk * x[kin[kwO2 - 1] - 1];
    EQS_EUCX(&fa.p_kpa, &fa.p_cur, &po2k, &po2, &st);
    *nerr += st;
    put(v.pt(mPO2) - po2);
  }
  put(v.pt(mVolFG) - q);
  put(C(6) * rhog * v.pt(mVolFG) - mfg);
  // Viscosity, conductivity and heat capacity of the gas are constants here, whatever its
  // temperature or composition.
  put(visc - 0.0184 / fa.fV);
  put(v.pt(mThCondFG) - 0.0967);
  put(v.pt(mCpFG) - 0.874);
  put(v.pt(mTotEnth) - C(11) * flue[vMoles] * flue[vEnth] - C(12) * fb[cMass] * fb[cEnth]);
  put(v.pt(mPartRe) * visc - fb[cDiam] * rhog * u * C(24));
  put(v.pt(mVapRe) * visc - diam * rhog * u * C(24));

  // Every point: the kinetics.
  EQS_RGKINRES(name, &k, f, iopt, conv, kin, topt, nc, nums, mw, trace, cpt, zp, flue, x, &p, &flue[vMvol], &rhob,
               &eps, kg.kconst, kg.rates, kg.netgen, kg.ratio, kg.inv, kg.coef, &fb[cCokeOnCat], v.p[mPO2], &t, x, &L(mHC), &L(mMWCoke),
               kg.preexp, kg.acttemp, kg.intr, kg.catact, kg.gasact, kg.burnpow, kg.hetpow, kg.hompow, kg.crc, kg.desorp,
               &fa.fD, &fa.fT, luerr, lulog, nerr, name_len);
  if (*cpt == 1) return;

  // The later points: the axial balances. The coke burnt releases its
  // desorption heat less h217 per unit mass, as in the dense bed's balance:
  // the same coke burnt at the same temperature heats either vessel alike.
  const double desorp = *kg.desorp;
  // Coke burnt per unit of z. The gas gains it while the catalyst and its coke lose it, so these
  // rows must keep their signs for mass to balance.
  const double d_mcb = v.dz(dMassCokeBurn);
  put(v.dz(dTotEnth) + v.pt(mHeatLoss) - C(12) * d_mcb * (fa.h217() - desorp));
  put(v.pt(mHeatLoss) - v.pt(mSurf) * L(mHLParm));
  // Derivatives are per unit of z, hence the factor fbl here and in the other axial rows.
  put(v.dz(dSurf) - C(14) * 3.14159 * diam * fbl);
  put(v.dz(dPres) - v.dz(dDP));
  // Static head of the mixture: eps 0.99, solids 1500 and gas 1 give a density of 15.99, so with
  // unit factors the pressure falls by 0.157 per unit length.
  put(fa.a * v.dz(dDP) + 0.009806599617004395 * fa.fD * fa.fL * ((1.0 - eps) * fb[cDens] + eps * rhog) * fbl);
  put(v.dz(dHoldup) - C(35) * rhob * area * fbl);
  double total = 0.0;
  for (eqs_int i = 0; i < n; ++i) total += mol[i];
  put(flue[vMoles] - total);
  put(flue[vTemp] - t);
  put(flue[vPres] - p);
  const eqs_int vapour = 1;
  eqs_int st = 0;
  EQS_THERMO(topt, &vapour, nc, nums, xliq, x, &flue[vTemp], &flue[vPres], rl, rv, r3, r4, r5, r6, &st);
  // A failed property call ends the point here; the rows from the flue gas enthalpy on stay
  // unwritten.
  if (st != 0) {
    *nerr += st;
    thermo_failure("EQS_RGFBRES", *luerr, *lulog);
    return;
  }
  put(flue[vEnth] - rv[2]);
  put(flue[vMvol] - rv[1]);
  // At later points the component flows come from the balances below, their sum gives the total,
  // and this row yields the fractions.
  for (eqs_int i = 0; i < n; ++i) put(x[i] * flue[vMoles] - mol[i]);
  for (eqs_int i = 0; i < n; ++i) put(v.dz(dMol, static_cast<int>(i)) - netgen[i] * area * C(36) * fbl);
  put(v.dz(dMassFG) - d_mcb);
  put(v.dz(dFBMass) + d_mcb);
  put(fb[cTemp] - t);
  put(fb[cPres] - p);
  double props[3] = {}, unread[10] = {};
  EQS_COKTHERM(unread, &fb[cCokeOnCat], &fb[cTemp], &fb[cPres], &fb[cCatDens], &fb[cCokeDens], &fb[cCatCp],
               &fb[cCokeCp], props, unread, nerr);
  put(fb[cEnth] - props[0]);
  put(fb[cDens] - props[1]);
  for (int j = cDiam; j <= cCokeCp; ++j) put(fb[j] - ent[j]);
  // Coke on catalyst changes with burning, so it has its own row while the fields in the loops
  // around it keep their entrained values.
  put(fb[cCokeOnCat] * fb[cMass] - v.pt(mMassCoke));
  for (int j = cC; j <= cNiEq; ++j) put(fb[j] - ent[j]);
  put(v.dz(dMassCoke) + d_mcb);
  put(d_mcb - C(7) * rhob * area * rates[kin[kwBurnIntr - 1] - 1] * fbl);
  put(C(22) * u * v.dz(dResTime) - fbl);
}
