// The freeboard's Jacobian values at one collocation point, in the order of
// the declared pattern: each the partial derivative of a residual by the
// entry's variable, in that variable's own unit, from closed formulas; the
// gas property derivatives from the host (EQS_THERMODX), those of the coke
// properties from forward differences (EQS_COKTHERMDX). An axial-derivative
// row gets its factor times the point's derivative weights. Entries that
// stand for the top of a profile are +-1: the top is the last point, where
// the profile's value is the point's own.
#include "frame/cokeprops.h"
#include "frame/collocation.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"

extern "C" void EQS_RGFBJAC(const char* name, const eqs_int* /*mode*/, eqs_int* rows, double* a, const double* dwt,
                            eqs_int* nz, const eqs_int* iopt, const eqs_int* kin, const double* conv,
                            const eqs_int* topt, const eqs_int* nc, const eqs_int* nums, const double* mw,
                            const eqs_int* trace, const eqs_int* cpt, const double* zp, RGFB_GROUP_PARAMS,
                            const eqs_int* /*m_flue*/, const eqs_int* /*m_frac*/, const eqs_int* /*m_massfg*/,
                            const eqs_int* /*m_fb*/, const eqs_int* /*m_restime*/, const eqs_int* /*m_dp*/,
                            const eqs_int* /*m_pres*/, double* rl, double* rv, double* r3, double* r4, double* r5,
                            double* dx, double* xliq, eqs_int* luerr, eqs_int* lulog, eqs_int* nerr,
                            eqs_len name_len) {
  using namespace fcc::rgfb;
  Factors& fa = jac_factors();
  lookup_factors(fa, *luerr, *lulog, nerr);
  if (!fa.done) return;

  const Views v = RGFB_GROUP_VIEWS;
  const eqs_int n = *nc;
  auto C = [&](int slot) { return conv[slot - 1]; };
  auto L = [&](int g) -> const double& { return v.lump(g); };
  auto put = [&](double x) { a[(*nz)++] = x; };
  // An axial-derivative row's values: FACTOR times the point's weights.
  auto deriv = [&](double factor) {
    const double diag = 0.0;
    EQS_QLVDELJC(nz, dwt, &diag, &factor, a);
  };
  auto rows_done = [&](eqs_int count) { *rows += count; };

  const auto [t, p, eps, sf, rhob, area, diam, u, q, rhog, visc, mfg] = point_scalars(v);
  const auto [flue, x, mol, fb] = point_streams(v);
  const auto [db, cyf, ent, cyc, top, todb, rti, dpi, ft, fbl] = lumped_streams(v);
  const KineticGroups kg = kinetic_groups(v, kin);
  const double* rates = kg.rates;
  const double* netgen = kg.netgen;

  if (*cpt == 1) {
    if (*trace > 4) trace_point1(*lulog);
    double s = 0.0;
    for (eqs_int i = 0; i < n; ++i) s += db[kVapHead + i] * mw[i];
    put(1.0);
    for (eqs_int i = 0; i < n; ++i) put(-C(1) * db[vMoles] * mw[i]);
    put(-C(1) * s);
    // Outlet ties of the cyclone flue gas, its mass, the cyclone catalyst.
    for (eqs_int j = 0; j < kVapHead + n + 1; ++j) put(1.0), put(-1.0);
    put(1.0), put(-C(8) * L(mFlux)), put(-C(8) * L(mIfXarea));
    put(-1.0), put(-1.0), put(1.0);
    for (int j = cTemp; j < kCatFields; ++j) put(1.0), put(-1.0);
    put(1.0);
    for (int j = cTemp; j < kCatFields; ++j) put(1.0), put(-1.0);
    put(1.0);
    for (int j = cTemp; j < kCatFields; ++j) put(1.0), put(-1.0);
    put(1.0), put(-ent[cCokeOnCat]), put(-ent[cMass]);
    put(1.0), put(-cyc[cCokeOnCat]), put(-cyc[cMass]);
    put(1.0), put(-1.0), put(-1.0);
    put(1.0), put(1.0), put(-1.0);
    put(1.0), put(-1.0);
    put(fa.a), put(fa.a), put(-fa.a);
    put(1.0), put(-1.0);
    put(1.0), put(-1.0);
    put(fa.a), put(-fa.a), put(fa.a);
    put(L(mCokeIn)), put(L(mCokeConv)), put(-100.0);
    put(ent[cC] / 12.01115), put(L(mHC) / 12.01115), put(-1.0 / 1.00797);
    put(ent[cC]), put(L(mMWCoke));
    put(1.0), put(-1.0), put(1.0);
    put(1.0), put(-1.570795 * C(14) * L(mIfDiam));
    // The entrainment correlation.
    double e0 = 0.0, de0 = 0.0, e1 = 0.0, de1 = 0.0, e2 = 0.0, de2 = 0.0;
    const double x0 = -(0.031312506 * ft[0]);
    EQS_DEXPDX(&x0, &e0, &de0);
    EQS_DEXPDX(&ft[0], &e1, &de1);
    EQS_DEXPDX(&ft[1], &e2, &de2);
    put(-(0.578627148812142 * de0 * ft[4])), put(1.0), put(-17.018357), put(18.479107 * e0);
    const double fdu = fa.fD * fa.fU;
    put(-ft[2]), put(fdu * u * rhog * de1), put(-L(mFlux)), put(fdu * u * e1), put(fdu * rhog * e1);
    const double g2 = 9.806599617004395 * fa.fL * fa.fD * fa.fD;
    const double d = ent[cDiam], rs = ent[cDens];
    put(g2 * d * rs * rs * de2), put(g2 * rs * rs * e2), put(2.0 * g2 * d * rs * e2),
        put(-2000.0 * fa.fU * fa.fU * u);
    // The bottom of the profiles.
    put(-1.0), put(1.0);
    put(1.0);
    put(1.0);
    put(-1.0), put(1.0);
    put(-1.0), put(1.0);
    put(1.0);
    for (eqs_int j = 0; j < kVapHead + n; ++j) put(-1.0), put(1.0);
    for (eqs_int i = 0; i < n; ++i) put(-x[i]), put(-flue[vMoles]), put(1.0);
    put(-1.0), put(1.0);
    for (int j = 0; j < kCatFields; ++j) put(-1.0), put(1.0);
    put(-1.0), put(1.0);
    put(1.0);
    put(-1.0), put(1.0);
    rows_done(kPoint1Only - 3 * kGases + 3 * n);
  }

  // Every point.
  put(sf * fb[cDens]), put(mfg * fb[cDens]), put(mfg * sf), put(-eps * rhog), put(-fb[cMass] * rhog),
      put(-fb[cMass] * eps);
  put(1.0), put(1.0);
  put(1.0), put(-fb[cDens]), put(-sf);
  put(1.0), put(-1.0), put(1.0);
  put(1.0), put(-1.570795 * C(14) * diam);
  put(1.0), put(-1.0);
  put(C(26) * area), put(C(26) * u), put(-1.0);
  put(1.0), put(-C(10) * flue[vMvol]), put(-C(10) * flue[vMoles]);
  put(1.0), put(-1.0), put(-1.0);
  put(1.0), put(-fbl), put(-v.pt(mZ));
  put(1.0);
  put(1.0), put(-x[kin[kwO2 - 1] - 1]), put(-(p + fa.b / fa.a));
  put(1.0), put(-1.0);
  put(C(6) * v.pt(mVolFG)), put(C(6) * rhog), put(-1.0);
  put(1.0);
  put(1.0);
  put(1.0);
  put(1.0), put(-C(11) * flue[vEnth]), put(-C(11) * flue[vMoles]), put(-C(12) * fb[cEnth]), put(-C(12) * fb[cMass]);
  put(visc), put(v.pt(mPartRe)), put(-C(24) * fb[cDiam] * u), put(-C(24) * rhog * u), put(-C(24) * fb[cDiam] * rhog);
  put(visc), put(v.pt(mVapRe)), put(-C(24) * diam * u), put(-C(24) * rhog * u), put(-C(24) * diam * rhog);
  rows_done(kPointBlockEqns);

  // The kinetic rows.
  EQS_RGKINJAC(name, rows, a, dwt, nz, iopt, conv, kin, topt, nc, nums, mw, trace, cpt, zp, flue, x, &p,
               &flue[vMvol], &rhob, &eps, kg.kconst, kg.rates, kg.netgen, kg.ratio, kg.inv, kg.coef, &fb[cCokeOnCat], v.p[mPO2], &t, x, &L(mHC),
               &L(mMWCoke), kg.preexp, kg.acttemp, kg.intr, kg.catact, kg.gasact, kg.burnpow, kg.hetpow, kg.hompow, kg.crc, kg.desorp,
               &fa.fD, &fa.fT, luerr, lulog, nerr, name_len);
  if (*cpt == 1) return;

  // The axial block.
  const double desorp = *kg.desorp;
  const double d_mcb = v.dz(dMassCokeBurn);
  put(C(12) * d_mcb);
  deriv(1.0);
  deriv(C(12) * (desorp - fa.h217()));
  put(1.0);
  put(1.0), put(-v.pt(mSurf)), put(-L(mHLParm));
  deriv(1.0);
  put(-3.14159 * C(14) * fbl), put(-3.14159 * C(14) * diam);
  deriv(1.0);
  deriv(-1.0);
  const double g = 0.009806599617004395 * fa.fD * fa.fL;
  put(g * (rhog - fb[cDens]) * fbl), put(g * (1.0 - eps) * fbl), put(g * eps * fbl),
      put(g * ((1.0 - eps) * fb[cDens] + eps * rhog));
  deriv(fa.a);
  put(-C(35) * area * fbl), put(-C(35) * rhob * fbl), put(-C(35) * rhob * area);
  deriv(1.0);
  put(1.0);
  for (eqs_int i = 0; i < n; ++i) put(-1.0);
  put(1.0), put(-1.0);
  put(1.0), put(-1.0);
  // The gas properties and their derivatives: DX holds the molar volume's
  // by the fractions, T and P, then the enthalpy's in the same order.
  const eqs_int vapour = 1;
  eqs_int st = 0;
  EQS_THERMODX(topt, &vapour, nc, nums, xliq, x, &flue[vTemp], &flue[vPres], rl, rv, r3, r4, r5, dx, &st);
  if (st != 0) {
    *nerr += st;
    thermo_failure("EQS_RGFBJAC", *luerr, *lulog);
    return;
  }
  for (const double* dp : {dx + (n + 2), dx}) {  // enthalpy, then molar volume
    put(1.0), put(-dp[n]), put(-dp[n + 1]);
    for (eqs_int i = 0; i < n; ++i) put(-dp[i]);
  }
  for (eqs_int i = 0; i < n; ++i) put(x[i]), put(flue[vMoles]), put(-1.0);
  for (eqs_int i = 0; i < n; ++i) {
    put(-C(36) * fbl * netgen[i]), put(-C(36) * fbl * area), put(-C(36) * area * netgen[i]);
    deriv(1.0);
  }
  deriv(1.0);
  deriv(-1.0);
  deriv(1.0);
  deriv(1.0);
  put(1.0), put(-1.0);
  put(1.0), put(-1.0);
  // The coke properties by forward differences: DX(row, property).
  double makeup[kMakeup], props[3] = {}, cdx[12 * 3] = {};
  for (int j = 0; j < kMakeup; ++j) makeup[j] = fb[cCokeOnCat + j];
  fcc::Fixed<8> mdl(fcc::FText(name, name_len).full().substr(0, 8));
  EQS_COKTHERMDX(mdl.c, makeup, &fb[cTemp], &fb[cPres], &fb[cCatDens], &fb[cCokeDens], &fb[cCatCp], &fb[cCokeCp],
                 props, cdx, nerr);
  for (int prop = 0; prop < 2; ++prop) {
    const double* col = cdx + 12 * prop;
    put(1.0);
    for (int row : {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}) put(-col[row - 1]);
  }
  for (int j = cDiam; j <= cCokeCp; ++j) put(1.0), put(-1.0);
  put(fb[cMass]), put(fb[cCokeOnCat]), put(-1.0);
  for (int j = cC; j <= cNiEq; ++j) put(1.0), put(-1.0);
  deriv(1.0);
  deriv(1.0);
  const double burn = rates[kin[kwBurnIntr - 1] - 1];
  put(-C(7) * area * burn * fbl), put(-C(7) * rhob * burn * fbl), put(-C(7) * rhob * area * fbl),
      put(-C(7) * rhob * area * burn);
  deriv(1.0);
  put(C(22) * v.dz(dResTime)), put(-1.0);
  deriv(C(22) * u);
  rows_done(kLaterOnly - 2 * kGases + 2 * n);
}
