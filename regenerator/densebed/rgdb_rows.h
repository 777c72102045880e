// The dense bed's rows, written once as templates on the scalar type: the
// point-1 rows (lumped equations and the starting values of the integrated
// quantities), the rows of every point (two-phase hydrodynamics), the
// axial balances of the later points, and the 28 rows of the combustion
// kinetics. The residual routine instantiates them on double; the twin and
// the Jacobian instantiate them on their own scalar types.
//
// The host is reached only through the context C: the point, derivative and
// lumped variables (p, dx, l), the profile at the top of the bed (top), the
// vapour properties (vap), the coke thermal properties (coke), the pressure
// conversions (pk, to_kpa, from_kpa), the signed power (pow), the
// exponential (exp), the sign (sgn) and the kinetics block (kinetics). The
// templates branch only on the options and the guards.
#pragma once

#include <cmath>
#include <cstdint>

#include "regenerator/densebed/rgdb.h"

namespace fcc::rgdb {

// Factors of the first call: metres per length unit, gravity in the current
// length and time units, hours per time unit, kg/m3 per density unit, cP per
// viscosity unit, m/s per velocity unit, m3/s per volume-flow unit, current
// units per kcal/kg, per kcal/(h m K) and per kcal/(kg K), and the pressure
// group kPa = fP p + oP.
struct Factors {
  bool done = false;
  double len = 0, grav = 0, hour = 0, dens = 0, visc = 0, vel = 0, volflow = 0, enth = 0, cond = 0, heatcap = 0;
  double fp = 0, op = 0;
  i64 pres_cur = 0, kpa = 0;  // codes of the current pressure unit and of kPa
};
// Looks the factors up; marked done only when every look-up succeeded. The
// failures are added to NERR.
void factors_lookup(Factors& k, i64* nerr);

// Fields of the two stream kinds.
enum VaporField : int { kMoles = 0, kTemp = 1, kPres = 2, kEnth = 3, kMvol = 4, kMf = 5 };
enum CatField : int {
  kMass = 0, kSolidTemp, kSolidPres, kSolidEnth, kSolidDens, kCatDiam, kCatDens, kCokeDens, kCatCp, kCokeCp,
  kCokeOnCat, kCokeC, kCokeH, kCokeO, kCokeN, kCokeS, kNiEq
};

// The gases the equations are written for (N2, O2, CO, CO2, H2O), and the
// fluidisation methods of option word 2.
inline constexpr int kMaxGasRows = 5;
inline constexpr i64 kMethodErgunRows = 22, kMethodGeldartRows = 23;

inline constexpr double kMwC = 12.01115, kMwH = 1.00797, kMwO = 15.9994, kMwN = 14.0067, kMwS = 32.06;
inline constexpr double kGrav = 9.806599617004395;

// The instance's words that every context carries.
struct Inst {
  const i64* iopt;
  const i64* kin;
  i64 n;
  const double* mw;
  const double* conv;
  i64 cpt;
  double z;
  i64 io2, ih2o;  // 0-based positions of O2 and H2O
  bool seg() const { return iopt[25] == 1; }
  i64 nstan() const { return iopt[5]; }
  i64 ngass() const { return iopt[13]; }
  i64 method() const { return iopt[1]; }
  bool spent_top() const { return iopt[26] == 1; }
  double U(int k) const { return conv[k - 1]; }
};

// The inputs of the kinetics rows at one point: the temperature in K (0 K
// already replaced by 0.01), the oxygen partial pressure and the bed
// pressure in kPa, and the block's variables in their current units.
template <class T>
struct KinIn {
  T t, po2, p;
  T dens, bvoid, yco;    // Avg_Bed_Density, Avg_Bed_Void, the CO fraction
  T lnk[7], rate[10], netgen[5], ratio, inv, coef[4];
  T coke_rc, carbon_rc, hydrogen_rc, hc, mwc;
  T ln_a[7], ea[7], a_ratio, ea_ratio, cat_act, gas_act, m[7], pk, pc;
};

// The 28 kinetics rows at F(0 .. 27). The context K gives the guarded
// exponential (dexp) and the kinetic power law (kinpow). Segregated
// burning: word 26 = 1.
template <class K, class T = typename K::T>
void kinetics_rows(K& kc, bool segregated, const KinIn<T>& in, double f_dens, T* f) {
  const T& t = in.t;
  const T& po2 = in.po2;
  const T& p = in.p;
  const T rho = in.dens * f_dens;
  const T inv_t = 1.0 / t;
  T k[7], q[7];
  for (int i = 0; i < 7; ++i) {
    k[i] = kc.dexp(in.lnk[i]);
    q[i] = kc.kinpow(po2, in.m[i]);
  }
  for (int i = 0; i < 7; ++i) f[i] = in.lnk[i] - (in.ln_a[i] - in.ea[i] * inv_t);
  const T* r = in.rate;
  const T& aC = in.cat_act;
  const T& aG = in.gas_act;
  if (!segregated) {
    f[7] = r[0] - in.pk * 0.01 * k[0] * q[0] * in.coke_rc * aC;
    f[8] = r[1] - rho * r[0] / in.mwc;
    f[9] = r[2] - 0.01 * in.pk * k[1] * q[1] * p * in.yco * aC * rho;
    f[10] = r[3] - 0.01 * in.pk * k[2] * aG * in.bvoid * q[2] * p * in.yco;
    for (int i = 4; i < 10; ++i) f[7 + i] = r[i];
  } else {
    for (int i = 0; i < 4; ++i) f[7 + i] = r[i];
    f[11] = r[4] - 0.01 * in.pc * k[3] * q[3] * in.carbon_rc * aC;
    f[12] = r[5] - rho * r[4] / kMwC;
    f[13] = r[6] - 0.01 * in.pc * k[4] * aC * rho * q[4] * p * in.yco;
    f[14] = r[7] - in.pc * 0.01 * in.bvoid * aG * k[5] * q[5] * p * in.yco;
    f[15] = r[8] - in.pc * 0.01 * aC * k[6] * q[6] * in.hydrogen_rc;
    f[16] = r[9] - rho * r[8] / kMwH;
  }
  const T* c = in.coef;
  const T co_burnt = r[2] + r[3] + r[6] + r[7];
  f[17] = in.netgen[0];
  f[18] = in.netgen[1] + c[0] * r[1] + (0.5 * c[1] + c[2]) * r[5] + 0.25 * r[9] + 0.5 * co_burnt;
  f[19] = in.netgen[2] + co_burnt - c[1] * (r[1] + r[5]);
  f[20] = in.netgen[3] - co_burnt - c[2] * (r[1] + r[5]);
  f[21] = in.netgen[4] - c[3] * r[1] - 0.5 * r[9];
  f[22] = kc.dexp(in.a_ratio - in.ea_ratio * inv_t) * in.ratio - 1.0;
  f[23] = (1.0 + in.ratio) * in.inv - 1.0;
  f[24] = c[0] - (2.0 + in.ratio) * 0.5 * in.inv - 0.25 * in.hc;
  f[25] = c[1] - in.ratio * in.inv;
  f[26] = c[2] - in.inv;
  f[27] = c[3] - 0.5 * in.hc;
}

// The rows of one collocation point at F(k ..), k advanced by each row:
// point 1 first writes the lumped rows and the starting values; every
// point the hydrodynamic rows and the kinetics rows (through the context);
// the later points the axial rows. False when a property call failed (its
// message written): the rows after it stay unwritten.
template <class C, class T = typename C::T>
bool point_rows(C& c, T* f, i64& k) {
  const Inst& in = c.in;
  const i64 n = in.n;
  if (n > kMaxGasRows) return c.too_many_gases();
  auto P = [&](PointGroup g, i64 i = 0) { return c.p(g, i); };
  auto L = [&](LumpedGroup g, i64 i = 0) { return c.l(g, i); };
  auto D = [&](DerivGroup g, i64 i = 0) { return c.dx(g, i); };
  auto top = [&](OffsetGroup g, i64 i = 0) { return c.top(c.off(g) + i); };
  auto put = [&](const T& v) { f[k++] = v; };
  auto U = [&](int slot) { return in.U(slot); };
  const Factors& kf = c.factors();
  const double fp = kf.fp;
  T y[kMaxGasRows];
  // sum_i x(i) MW(i) of a group of fractions.
  auto ymw_l = [&](LumpedGroup g, i64 first) {
    T s = L(g, first) * in.mw[0];
    for (i64 i = 1; i < n; ++i) s = s + L(g, first + i) * in.mw[i];
    return s;
  };
  auto ymw_p = [&](PointGroup g, i64 first) {
    T s = P(g, first) * in.mw[0];
    for (i64 i = 1; i < n; ++i) s = s + P(g, first + i) * in.mw[i];
    return s;
  };

  if (in.cpt == 1) {
    // --- inlet streams ---
    put(L(Spent_Vap_Mass) - L(Spent_Vap, kMoles) * U(1) * ymw_l(Spent_Vap, kMf));
    put(L(Regen_Air_Mass) - L(Regen_Air, kMoles) * U(1) * ymw_l(Regen_Air, kMf));
    put(fp * L(Regen_Air_DP_Inlet) - c.pk(L(Regen_Air, kPres)) + c.pk(L(Bed_Pressure_Bot)));
    put(L(Enrich_Air_Mass) - L(Enrich_Air, kMoles) * U(1) * ymw_l(Enrich_Air, kMf));
    put(fp * L(Enrich_Air_DP_Inlet) - c.pk(L(Enrich_Air, kPres)) + c.pk(L(Bed_Pressure_Bot)));
    put(fp * L(Spent_Solid_DP_In) - c.pk(L(Spent, kSolidPres)) + c.pk(L(Pres_Spent_Cat_In)));
    if (in.nstan() >= 2) {
      for (i64 s = 0; s < in.nstan(); ++s) put((L(Regen, kMass) * L(StPipe_Ratio, s) - L(StPipe_Flow, s)) * 1e-6);
      T sum = L(StPipe_Ratio, 0);
      for (i64 s = 1; s < in.nstan(); ++s) sum = sum + L(StPipe_Ratio, s);
      put(sum - 1.0);
    }
    // --- gas outlets: the tops of the two phases' profiles ---
    for (i64 j = 0; j < n + 5; ++j) put(L(Bub_Gas_Out, j) - top(o_Bub_Gas, j));
    for (i64 j = 0; j < n + 5; ++j) put(L(Eml_Gas_Out, j) - top(o_Em_Gas, j));
    put(L(Mix_Gas_Out, kMoles) - L(Bub_Gas_Out, kMoles) - L(Eml_Gas_Out, kMoles));
    put(L(Mix_Gas_Out, kTemp) - L(Emulsion_Temp));
    put(L(Mix_Gas_Out, kPres) - L(Bed_Pressure_Top));
    {
      for (i64 i = 0; i < n; ++i) y[i] = L(Mix_Gas_Out, kMf + i);
      T v, h;
      if (!c.vap(y, L(Mix_Gas_Out, kTemp), L(Mix_Gas_Out, kPres), v, h)) return false;
      put(L(Mix_Gas_Out, kEnth) - h);
      put(L(Mix_Gas_Out, kMvol) - v);
    }
    for (i64 i = 0; i < n; ++i)
      put(L(Mix_Gas_Out, kMf + i) * L(Mix_Gas_Out, kMoles) - L(Eml_Gas_Out, kMf + i) * L(Eml_Gas_Out, kMoles) -
          L(Bub_Gas_Out, kMf + i) * L(Bub_Gas_Out, kMoles));
    if (in.ngass() >= 2) {
      for (i64 g = 0; g < in.ngass(); ++g) {
        const i64 base = g * (n + 5);
        put(L(Mix_Outlets, base) - L(Mix_Gas_Out, kMoles) * L(Mix_SplRatio, g));
        for (i64 j = 1; j < n + 5; ++j) put(L(Mix_Outlets, base + j) - L(Mix_Gas_Out, j));
      }
      T sum = L(Mix_SplRatio, 0);
      for (i64 g = 1; g < in.ngass(); ++g) sum = sum + L(Mix_SplRatio, g);
      put(sum - 1.0);
    }
    // --- entrained and regenerated catalyst ---
    put(L(Entr, kSolidTemp) - L(Emulsion_Temp));
    put(L(Entr, kSolidPres) - L(Bed_Pressure_Top));
    for (int j = kSolidEnth; j <= kNiEq; ++j) put(L(Entr, j) - L(Regen, j));
    const T mE = L(Entr, kMass), rE = L(Entr, kCokeOnCat);
    const T mR = L(Regen, kMass), rR = L(Regen, kCokeOnCat);
    const T mI = L(Init_Tot_Cat_Mass, 0), rI = L(Init_Tot_Cat_Mass, 1);
    put(((1.0 - rE) * mE + (1.0 - rR) * mR - (1.0 - rI) * mI) * 1e-6);
    put(L(Regen, kSolidTemp) - L(Emulsion_Temp));
    put(L(Regen, kSolidPres) - L(Pres_Regen_Cat_Out));
    {
      T makeup[6];
      for (int j = 0; j < 6; ++j) makeup[j] = L(Regen, kCokeOnCat + j);
      T h, rho;
      c.coke(makeup, L(Regen, kSolidTemp), L(Regen, kSolidPres), L(Regen, kCatDens), L(Regen, kCokeDens),
             L(Regen, kCatCp), L(Regen, kCokeCp), h, rho);
      put(L(Regen, kSolidEnth) - h);
      put(L(Regen, kSolidDens) - rho);
    }
    for (int j = kCatDiam; j <= kCokeCp; ++j) put(L(Regen, j) - L(Spent, j));
    const T mcb_final = L(Mass_Coke_Burn_Init, 1);
    put((mE * rE + mcb_final + mR * rR - mI * rI) * 0.001);
    const T hc = L(Coke_H_C_Mol_Ratio_RG);
    if (in.seg()) {
      put((L(Entr, kCokeC) * mE * rE + L(Mass_C_Burn_Init, 1) + L(Regen, kCokeC) * mR * rR -
           L(Init_Tot_Cat_Mass, 2) * mI * rI) * 0.001);
      put((L(Entr, kCokeH) * mE * rE + L(Mass_H_Burn_Init, 1) + L(Regen, kCokeH) * mR * rR -
           L(Init_Tot_Cat_Mass, 3) * mI * rI) * 0.001);
    } else {
      put(L(Regen, kCokeC) * (kMwC + hc * kMwH) - kMwC);
      put(L(Regen, kCokeH) * (kMwC + hc * kMwH) - hc * kMwH);
    }
    put(L(Regen, kCokeO));
    put(L(Regen, kCokeN));
    put(L(Regen, kCokeS));
    put(L(Regen, kNiEq) - L(Spent, kNiEq));
    // --- the gas at the bed bottom ---
    const T molesh = L(Moles_H_InitBurn);
    put(L(Init_Tot_Gas, kMoles) - 0.25 * molesh - L(Spent_Vap, kMoles) - L(Regen_Air, kMoles) -
        L(Enrich_Air, kMoles));
    put(L(Init_Tot_Gas, kEnth) * L(Init_Tot_Gas, kMoles) - L(Spent_Vap, kEnth) * L(Spent_Vap, kMoles) -
        L(Regen_Air, kEnth) * L(Regen_Air, kMoles) - L(Enrich_Air, kEnth) * L(Enrich_Air, kMoles));
    put(L(Init_Tot_Gas, kPres) - L(Bed_Pressure_Bot));
    {
      for (i64 i = 0; i < n; ++i) y[i] = L(Init_Tot_Gas, kMf + i);
      T v, h;
      if (!c.vap(y, L(Init_Tot_Gas, kTemp), L(Init_Tot_Gas, kPres), v, h)) return false;
      put(L(Init_Tot_Gas, kEnth) - h);
      put(L(Init_Tot_Gas, kMvol) - v);
    }
    for (i64 i = 0; i < n; ++i) {
      T r = L(Init_Tot_Gas, kMoles) * L(Init_Tot_Gas, kMf + i) - L(Spent_Vap, kMf + i) * L(Spent_Vap, kMoles) -
            L(Regen_Air, kMf + i) * L(Regen_Air, kMoles) - L(Enrich_Air, kMf + i) * L(Enrich_Air, kMoles);
      if (i == in.io2)
        r = r + 0.25 * molesh;
      else if (i == in.ih2o)
        r = r - 0.5 * molesh;
      put(r);
    }
    put(L(Init_Tot_Gas_Mass) - ymw_l(Init_Tot_Gas, kMf) * U(1) * L(Init_Tot_Gas, kMoles));
    // --- catalyst and coke entering the bed ---
    const T mS = L(Spent, kMass), mC = L(Cycl, kMass), mF = L(Reflux, kMass);
    const T rS = L(Spent, kCokeOnCat), rC = L(Cycl, kCokeOnCat), rF = L(Reflux, kCokeOnCat);
    put(1e-6 * (mI - mS - mC - mF));
    put(0.001 * (mI * rI - mS * rS - mC * rC - mF * rF));
    for (int x = 0; x < 5; ++x)
      put(0.001 * (L(Init_Tot_Cat_Mass, 2 + x) * mI * rI - L(Spent, kCokeC + x) * mS * rS -
                   L(Cycl, kCokeC + x) * mC * rC - L(Reflux, kCokeC + x) * mF * rF));
    put(L(CokeRC_Kinetic) - rR);
    put(L(CarbonRC_Kinetic) - L(Regen, kCokeC) * rR);
    put(L(HydrogenRC_Kinetic) - L(Regen, kCokeH) * rR);
    const T coke_in = L(Total_Coke_Mass_In);
    put(0.001 * (coke_in - mI * rI));
    put(0.001 * (L(Total_Coke_Mass_Out) - mE * rE - mR * rR));
    // --- totals over the height ---
    put(L(Bed_Catalyst_Inventory) - L(Init_Cat_Inventory, 1) + L(Init_Cat_Inventory, 0));
    put(L(Init_Cat_Inventory, 1) - top(o_Bed_Mass_Holdup));
    put(L(Dense_Bed_Height_Init, 1) - L(Dense_Bed_Height) - L(Dense_Bed_Height_Init, 0));
    put(L(Dense_Bed_Volume) - top(o_Tot_Vol_Bed) + L(Dense_Bed_Volume_Init, 0));
    put(L(Dense_Bed_Volume_Init, 1) - L(Dense_Bed_Volume) - L(Dense_Bed_Volume_Init, 0));
    put(L(Tot_Emul_Volume) - L(Tot_Emul_Volume_Init, 1) + L(Tot_Emul_Volume_Init, 0));
    put(L(Tot_Emul_Volume_Init, 1) - top(o_Tot_Vol_Emul));
    put(L(Tot_Bed_Wall_Area) - L(Bed_Wall_Area_Init, 1) + L(Bed_Wall_Area_Init, 0));
    put(L(Bed_Wall_Area_Init, 1) - top(o_Bed_Wall_Area));
    put(L(Dense_Bed_Volume) * L(Avg_Bed_Bulk_Dens) * U(19) - L(Bed_Catalyst_Inventory));
    put(L(Tot_Emul_Volume) * L(Avg_Emul_Bulk_Dens) * U(19) - L(Bed_Catalyst_Inventory));
    put(L(Eff_Bub_Res_Time_Blk) - L(Eff_Bub_Res_Time_Init, 1) + L(Eff_Bub_Res_Time_Init, 0));
    put(L(Eff_Bub_Res_Time_Init, 1) - top(o_Eff_Bub_Res_Time));
    // Pressure differences convert with the factor alone.
    put(fp * L(Bed_Delta_P_Total) - fp * L(Bed_Delta_P_Init, 0) + fp * L(Bed_Delta_P_Init, 1));
    put(L(Bed_Delta_P_Init, 1) - top(o_Bed_Delta_P));
    put(L(Bed_Pressure_Top) - top(o_Bed_Pres));
    put(c.pk(L(Int_Avg_Bed_Pres_Init, 1)) - c.pk(top(o_Int_Avg_Bed_Pres)) - fp * L(Int_Avg_Bed_Pres_Init, 0));
    // --- the energy balance ---
    put((L(DH_Stripper_Coke_Desorp) * L(Mass_Stripper_Coke) +
         (mcb_final - L(Mass_Stripper_Coke)) * L(Kin_Param, in.kin[34] - 1)) * U(12) +
        L(Ext_Heat_Removal) - L(Ext_Heat_Addition) + L(Delta_Enth_Tot_Gas) + L(Delta_Enth_Tot_Cat) +
        L(Heat_Loss_Tot));
    for (i64 i = 0; i < n; ++i) put(L(Emulsion, i) - L(Mix_Gas_Out, kMf + i));
    {
      const T pb = c.to_kpa(L(Bed_Pressure_Bot));
      for (i64 i = 0; i < n; ++i) put(L(Avg_pp_Init, i) - c.from_kpa(pb * L(Init_Tot_Gas, kMf + i)));
    }
    for (i64 i = 0; i < n; ++i) put(L(Avg_pp_Final, i) - top(o_Partial_Pres, i));
    // --- coke ---
    const T iC = L(Init_Tot_Cat_Mass, 2), iH = L(Init_Tot_Cat_Mass, 3);
    put(L(Coke_Conversion) * coke_in - 100.0 * mcb_final);
    put(L(Coke_H_C_Mol_Ratio_In) * iC / kMwC - iH / kMwH);
    if (in.seg()) put(L(Regen, kCokeC) * hc / kMwC - L(Regen, kCokeH) / kMwH);
    if (in.seg())
      put(L(Avg_MW_Coke) * (iC / kMwC + iH / kMwH + L(Init_Tot_Cat_Mass, 4) / kMwO + L(Init_Tot_Cat_Mass, 5) / kMwN +
                            L(Init_Tot_Cat_Mass, 6) / kMwS) -
          1.0);
    else
      put(L(Avg_MW_Coke) - kMwC - hc * kMwH);
    if (in.seg())
      put(molesh);
    else
      put(molesh - (iH * coke_in / kMwH - coke_in * hc * iC / kMwC) / U(1));
    put(mcb_final - top(o_Coke_Burn));
    if (in.seg()) {
      put(L(Mass_C_Burn_Init, 1) - top(o_Carbon_Burn));
      put(L(Mass_H_Burn_Init, 1) - top(o_Hydrogen_Burn));
    }
    // --- enthalpy changes, heat loss, catalyst pressures ---
    put(L(Delta_Enth_Tot_Gas) -
        (L(Mix_Gas_Out, kMoles) * L(Mix_Gas_Out, kEnth) - L(Init_Tot_Gas, kMoles) * L(Init_Tot_Gas, kEnth)) * U(11));
    put(L(Delta_Enth_Tot_Cat) - (mE * L(Entr, kSolidEnth) - mS * L(Spent, kSolidEnth) - mC * L(Cycl, kSolidEnth) -
                                 mF * L(Reflux, kSolidEnth) + mR * L(Regen, kSolidEnth) -
                                 217.39 * kf.enth * mcb_final) *
                                    U(12));
    put(L(Heat_Loss_Tot) - L(Tot_Bed_Wall_Area) * L(Heat_Loss_Area_parm, 0) - mI * L(Heat_Loss_Area_parm, 1));
    if (in.spent_top())
      put(L(Pres_Spent_Cat_In) - L(Bed_Pressure_Top));
    else
      put((L(Pres_Spent_Cat_In) - L(Bed_Pressure_Bot)) * L(Dense_Bed_Height_Init, 1) +
          L(Spent_Cat_Height) * L(Bed_Delta_P_Total));
    put((L(Pres_Regen_Cat_Out) - L(Bed_Pressure_Bot)) * L(Dense_Bed_Height_Init, 1) +
        L(Bed_Delta_P_Total) * L(Regen_Cat_Height));
    put(L(Em_Void_Regen_Cat, 0) + L(Em_Void_Regen_Cat, 2) - top(o_Emul_Void_Frac));
    put(L(Em_Void_Regen_Cat, 1) + L(Em_Void_Regen_Cat, 2) - top(o_Avg_Bed_Void));
    put(L(Bub_Diam_parm, 2) - 0.0065 + 0.08250000000000002 * (L(Bub_Diam_parm, 1) - 1.2));
    // --- starting values of the integrated quantities (point 1) ---
    put(P(Bed_Tot_Mol_Gas) - L(Init_Tot_Gas, kMoles));
    for (i64 i = 0; i < n; ++i) put(P(Bed_Tot_mol, i) - L(Init_Tot_Gas, kMf + i) * L(Init_Tot_Gas, kMoles));
    put(P(Bed_Temp) - L(Emulsion_Temp));
    put(P(Bed_Pres) - L(Bed_Pressure_Bot));
    put(P(Bed_Delta_P) - L(Bed_Delta_P_Init, 0));
    put(P(Int_Avg_Bed_Pres) - L(Bed_Pressure_Bot));
    put(P(Tot_Vol_Bed) - L(Dense_Bed_Volume_Init, 0));
    put(P(Tot_Vol_Emul) - L(Tot_Emul_Volume_Init, 0));
    put(P(Bed_Wall_Area) - L(Bed_Wall_Area_Init, 0));
    put(P(Coke_Burn) - L(Mass_Coke_Burn_Init, 0) - molesh * U(1) * kMwH);
    if (in.seg()) {
      put(P(Carbon_Burn) - L(Mass_C_Burn_Init, 0));
      put(P(Hydrogen_Burn) - L(Mass_H_Burn_Init, 0));
    }
    put(P(Bed_Mass_Holdup) - L(Init_Cat_Inventory, 0));
    for (i64 i = 0; i < n; ++i) put(P(Bub_Gas_mf, i) - L(Init_Tot_Gas, kMf + i));
    for (i64 i = 0; i < n; ++i) put(P(Partial_Pres, i) - L(Avg_pp_Init, i));
    put(P(Eff_Bub_Res_Time) - L(Eff_Bub_Res_Time_Init, 0));
  }

  // --- every point: the two phases ---
  const T A = P(XSect_Area_Bed), Dv = P(Vessel_Diameter), H = L(Dense_Bed_Height), rhob = P(Avg_Bed_Density);
  const T dp = L(Regen, kCatDiam), rhos = L(Regen, kSolidDens);
  const T mu = P(Visc_Em_Gas), rhog = P(Dens_Em_Gas), umf = P(Vel_Spfcl_Min_Fl), umb = P(Vel_Spfcl_Min_Bub);
  const T emf = P(Void_Min_Fl), emb = P(Void_Min_Bub);
  const T bfb = P(Bed_Frac_Bubbles), evf = P(Emul_Void_Frac), vseg = P(Vel_Spfcl_Em_Gas), tvs = P(Tot_Vel_Spfcl);
  const T mbd = P(Mean_Bub_Diam);
  put(P(Avg_Bed_Void) - bfb - (1.0 - bfb) * evf);
  put(P(Avg_Bed_Solids) - 1.0 + P(Avg_Bed_Void));
  put(rhob - P(Bed_Frac_Emulsion) * P(Emul_Bulk_Density) - P(Dens_Bub_Gas) * bfb);
  put(A - 0.7853975 * U(14) * Dv * Dv);
  put(Dv - L(Regen_Vess_ID_Base));
  put(tvs * U(18) * A - P(Tot_Vol_Flow));
  put(P(Tot_Vol_Flow) - P(Bub_Gas, kMvol) * U(10) * P(Bed_Tot_Mol_Gas));
  put(L(Dense_Bed_Height_Init, 0) - P(Bed_Height) + H * P(Bed_Z));
  put(P(Bed_Z) - in.z);
  put(P(Bed_Tot_Mol_Gas) - P(Bub_Gas, kMoles) - P(Em_Gas, kMoles));
  put(P(Bub_Gas, kTemp) - L(Emulsion_Temp));
  put(P(Bub_Gas, kPres) - P(Bed_Pres));
  {
    for (i64 i = 0; i < n; ++i) y[i] = P(Bub_Gas_mf, i);
    T v, h;
    if (!c.vap(y, P(Bub_Gas, kTemp), P(Bub_Gas, kPres), v, h)) return false;
    put(P(Bub_Gas, kEnth) - h);
    put(P(Bub_Gas, kMvol) - v);
  }
  put(P(Mass_Bub_Gas) - U(1) * P(Bub_Gas, kMoles) * ymw_p(Bub_Gas_mf, 0));
  put(P(Vol_Bub_Gas) - U(10) * P(Bub_Gas, kMvol) * P(Bub_Gas, kMoles));
  put(P(Dens_Bub_Gas) * U(6) * P(Vol_Bub_Gas) - P(Mass_Bub_Gas));
  put(P(Visc_Bub_Gas) - 0.0184 / kf.visc);
  put(P(ThCond_Bub_Gas) - kf.cond * 0.0967);
  put(P(Cp_Bub_Gas) - kf.heatcap * 0.874);
  put(P(Vel_Spfcl_Bub_Gas) - P(Bub_Rise_Vel));
  put((P(Vel_Spfcl_Bub_Gas) - vseg) * bfb - tvs + vseg);
  put(P(XArea_Bub_Phase) - A * bfb);
  {
    const T d = P(Bub_Diam_Max, 2) - P(Bub_Diam_Max, 1);
    put((mbd - 0.25 * L(Bub_Diam_parm, 0) * Dv * (d * d)) * kf.len);
  }
  put(P(Mean_Bub_SurfArea) - U(14) * 3.14159 * mbd * mbd);
  put(P(Mean_Bub_Vol) - U(15) * mbd * P(Mean_Bub_SurfArea) / 6.0);
  put(1e6 * P(Avg_No_Bubbles) * P(Mean_Bub_Vol) - P(Vol_Bub_Gas));
  {
    const T v = P(Bub_Rise_Rate) * kf.vel;
    put(v * v - 4.957442044987679 * L(Bub_Rise_Rate_parm) * mbd * kf.len);
  }
  put((P(Bub_Rise_Vel) - P(Bub_Rise_Rate)) * kf.vel -
      1.55 * c.pow(Dv * kf.len, 0.32) * ((mbd * kf.len + 0.005) * 14.1 + (tvs - vseg) * kf.vel));
  put(P(Bub_Diam_Max, 0) - 1.6405749358507493 * c.pow(kf.volflow * P(Vol_Bub_Gas), 0.4));
  put(P(Bub_Diam_Max, 1) - c.pow_var(kf.vel * umf, -L(Bub_Diam_parm, 1)) * c.pow(Dv * kf.len / kGrav, 0.5) *
                               L(Bub_Diam_parm, 2) / 0.9);
  {
    const T g = P(Bub_Diam_Max, 1);
    put(P(Bub_Diam_Max, 2) - c.pow(g * g + 4.0 * P(Bub_Diam_Max, 3), 0.5));
  }
  put(Dv * P(Bub_Diam_Max, 3) * kf.len - P(Bub_Diam_Max, 0));
  put(P(Vol_Em_Gas) - vseg * P(XArea_Emul_Phase) * U(26));
  put(P(Em_Gas, kTemp) - L(Emulsion_Temp));
  put(P(Em_Gas, kPres) - P(Bed_Pres));
  {
    for (i64 i = 0; i < n; ++i) y[i] = P(Em_Gas_mf, i);
    T v, h;
    if (!c.vap(y, P(Em_Gas, kTemp), P(Em_Gas, kPres), v, h)) return false;
    put(P(Em_Gas, kEnth) - h);
    put(P(Em_Gas, kMvol) - v);
  }
  for (i64 i = 0; i < n; ++i) put(P(Em_Gas_mf, i) - P(Bub_Gas_mf, i));
  put(P(Mass_Em_Gas) - U(1) * P(Em_Gas, kMoles) * ymw_p(Em_Gas_mf, 0));
  put(P(Vol_Em_Gas) - U(10) * P(Em_Gas, kMvol) * P(Em_Gas, kMoles));
  put(U(6) * P(Vol_Em_Gas) * rhog - P(Mass_Em_Gas));
  put(mu - 0.0184 / kf.visc);
  put(P(ThCond_Em_Gas) - kf.cond * 0.0967);
  put(P(Cp_Em_Gas) - kf.heatcap * 0.874);
  put(vseg - umb * L(Emul_Spfcl_Vel_parm));
  put(P(Eff_Vel_Emulsion) * evf - vseg);
  put(P(Bed_Frac_Emulsion) - 1.0 + bfb);
  put(P(XArea_Emul_Phase) - A + P(XArea_Bub_Phase));
  put(evf - emb * L(Emul_Void_parm));
  put(P(Emul_Solid_Frac) - 1.0 + evf);
  put(P(Emul_Bulk_Density) - P(Emul_Solid_Frac) * rhos);
  put(P(Delta_Density) + rhog - rhos);
  put(c.pow(P(Archemedes_No) * mu * mu, 1.0 / 3.0) -
      c.pow(kf.grav * rhog * P(Delta_Density), 1.0 / 3.0) * U(23) * dp);
  if (in.method() == kMethodErgunRows) {
    put(0.15 * kf.vel * kf.visc * mu * umf * (1.0 - emf) -
        kGrav * P(Delta_Density) * (kf.len * kf.len) * dp * dp * kf.dens * P(Void_Min_Fl_Sq) * emf);
  } else if (in.method() == kMethodGeldartRows) {
    put(kf.vel * c.pow(0.001 * kf.visc * mu, 0.87) * c.pow(kf.dens * rhog, 0.066) * umf -
        0.0009 * c.pow(kGrav * kf.dens * P(Delta_Density), 0.934) * c.pow(dp * kf.len, 1.8));
  } else {
    put(33.7 - c.pow(1135.69 + 0.0408 * P(Archemedes_No), 0.5) + P(Part_Reynolds_No));
  }
  // The bubbling correlation, umb/umf = 2300 ρg^0.126 μ^0.523 e^(0.716 F) /
  // (dp^0.8 (g Δρ)^0.934) in SI units (2300 = 2.07/9e-4), takes gravity with
  // the density difference, as the Geldart row does; the exponents here are
  // rounded.
  put((c.pow(dp * kf.len, 0.8) * c.pow(kf.dens * P(Delta_Density), 0.93) * umb -
       2300.0 / std::pow(kGrav, 0.934) * c.pow(kf.dens * rhog, 0.13) * c.pow(0.001 * kf.visc * mu, 0.52) *
           c.exp(0.72 * L(Frac_Part_45um)) * umf) *
      kf.vel);
  put(14.0 * P(Void_Min_Fl_Sq) * emf - 1.0);
  put(P(Void_Min_Fl_Sq) - emf * emf * c.sgn(emf));
  put((1.0 - emf) * P(Void_Min_Bub_Sq) * emb * c.pow(kf.vel * umf, 0.7) -
      emf * P(Void_Min_Fl_Sq) * (1.0 - emb) * c.pow(kf.vel * umb, 0.7));
  put(P(Void_Min_Bub_Sq) - emb * emb * c.sgn(emb));
  put(P(Pct_Abv_MF_Void) * emf - (evf - emf) * 100.0);
  put(P(Pct_Abv_MF_Vel) * umf - 100.0 * (vseg - umf));
  put(mu * P(Part_Reynolds_No) - rhog * dp * U(24) * umf);

  // --- the kinetics block ---
  c.kinetics(f, k);

  // --- the axial balances of the later points ---
  if (in.cpt > 1) {
    const i64* kin = in.kin;
    auto kin_p = [&](i64 word, i64 i = 0) { return P(Kin_Point, kin[word - 1] - 1 + i); };
    {
      T sum = P(Bed_Tot_mol, 0);
      for (i64 i = 1; i < n; ++i) sum = sum + P(Bed_Tot_mol, i);
      put(P(Bed_Tot_Mol_Gas) - sum);
    }
    for (i64 i = 0; i < n; ++i) put(D(d_Bed_Tot_mol, i) - kin_p(17, i) * U(36) * A * H);
    const T r1 = kin_p(16, kin[4] - 1), r5 = kin_p(16, kin[8] - 1), r9 = kin_p(16, kin[12] - 1);
    if (in.seg()) {
      put(D(d_Coke_Burn) - (r5 + r9) * U(7) * rhob * H * A);
      put(D(d_Carbon_Burn) - r5 * A * H * rhob * U(7));
      put(D(d_Hydrogen_Burn) - A * H * rhob * U(7) * r9);
    } else {
      put(D(d_Coke_Burn) - U(7) * r1 * A * H * rhob);
    }
    put(D(d_Bed_Temp));
    put(D(d_Bed_Pres) - D(d_Bed_Delta_P));
    put(0.009806599617004395 * kf.dens * L(DP_Overall_parm) * kf.len * H * rhob + fp * D(d_Bed_Delta_P));
    put(c.pk(P(Int_Avg_Bed_Pres)) - c.pk(P(Bed_Pres)) + P(Bed_Z) * (fp * D(d_Int_Avg_Bed_Pres)));
    put(D(d_Tot_Vol_Bed) - A * H * U(15));
    put(D(d_Tot_Vol_Emul) - U(15) * H * P(XArea_Emul_Phase));
    put(D(d_Bed_Mass_Holdup) - P(Emul_Bulk_Density) * U(35) * H * P(XArea_Emul_Phase));
    put(D(d_Bed_Wall_Area) - 3.14159 * Dv * U(14) * H);
    for (i64 i = 0; i < n; ++i) put(P(Bub_Gas_mf, i) * P(Bed_Tot_Mol_Gas) - P(Bed_Tot_mol, i));
    {
      const T pk = c.to_kpa(P(Bed_Pres));
      for (i64 i = 0; i < n; ++i) put(P(Partial_Pres, i) - c.from_kpa(pk * P(Bub_Gas_mf, i)));
    }
    put(P(Bub_Rise_Vel) * D(d_Eff_Bub_Res_Time) * U(22) - H);
  }
  return true;
}

}  // namespace fcc::rgdb
