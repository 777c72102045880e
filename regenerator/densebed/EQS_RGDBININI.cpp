// The dense bed's estimates of its first collocation point and its lumped
// variables, in one pass through the model's own correlations, from the
// copied inlet streams and fixed design values. The estimates start the
// host's solver near a physical bed; they are not a solution. A division
// whose divisor is 0 (empty inlet streams) gives 0, so no estimate is ever
// non-finite.
#include <cmath>
#include <string_view>

#include "frame/guarded.h"
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb.h"

namespace {

using fcc::i64;

// Only a divisor of exactly 0 is caught beforehand. A tiny divisor that makes the quotient
// overflow is caught by the second test and gives 0 as well.
double ratio(double a, double b) {
  if (b == 0.0) return 0.0;
  const double q = a / b;
  return std::isfinite(q) ? q : 0.0;
}
// Power through the host's routine. It also returns the two derivatives, which are dropped here,
// and a result that is not finite becomes 0.
double pw(double x, double p) {
  double y = 0.0, dydx = 0.0, dydp = 0.0;
  const double tol = 0.0001;
  const eqs_log no = 0;
  EQX_EXTPOW(&x, &p, &y, &dydx, &dydp, &tol, &no);
  return std::isfinite(y) ? y : 0.0;
}

// Codes and conversions of the host's units; failures added to NERR.
struct Units {
  // Points at the caller's error count, so the const methods can still report a failure. A failed
  // look-up does not stop the pass by itself.
  i64* nerr;
  i64 exact(std::string_view u) const {
    i64 code = 0;
    EQS_EUCINDEX(u.data(), &code, nerr, static_cast<i64>(u.size()));
    return code;
  }
  i64 current(std::string_view example) const {
    i64 code = 0;
    char label[16];
    EQS_EUCDEF(example.data(), label, &code, nerr, static_cast<i64>(example.size()), sizeof label);
    return code;
  }
  double convert(i64 from, i64 to, double x) const {
    double y = 0.0;
    EQS_EUCX(&from, &to, &x, &y, nerr);
    return y;
  }
  // X of an exact unit in the current unit of its class (EXAMPLE names it).
  double in_current(double x, std::string_view unit, std::string_view example) const {
    // With feet as the current length, in_current(1.0, "M", "M") is about 3.28, so a design value
    // in metres is multiplied by it to be stored.
    return convert(exact(unit), current(example), x);
  }
};

constexpr double kMwC = 12.01115, kMwH = 1.00797, kGrav = 9.806599617004395;

}  // namespace

// Each macro gives a parameter ip_ or il_ of a group a local name P_ or L_. Parameters and names
// come from the same group lists, so a new group needs no change here.
#define RGDB_INI_P_(stem, ...) double* const P_##stem = ip_##stem;
#define RGDB_INI_L_(stem, ...) double* const L_##stem = il_##stem;

// EQS_RGDBINI passes pointers into its variable vector, so each assignment below sets an estimate
// directly and later steps read it back. That call must have filled the inlet streams and the flow
// of L_Entr beforehand. The sections depend on the ones before them and cannot be reordered
// freely.
extern "C" void EQS_RGDBININI(const eqs_int* iopt, const eqs_int* kin_index, const double* geom, const eqs_int* ncomp,
                              const eqs_int* comp, const double* mw RGDB_INI_PARAMS, const double* conv, const void*,
                              const void*, const eqs_int* topt, const eqs_int*, double* sc_xl, double* sc_rl,
                              double* sc_rv, double* sc_r3, double* sc_r4, double* sc_r5, double* sc_r6,
                              const eqs_int* lucon, const eqs_int* lumsg, eqs_int* nerr) {
  RGDB_POINT_GROUPS(RGDB_INI_P_)
  RGDB_LUMPED_GROUPS(RGDB_INI_L_)
  const i64 n = *ncomp;
  // Word 26 selects the burn mode; it changes the kinetic parameters and the hydrogen burnt at the
  // inlet.
  const bool seg = iopt[25] == 1;
  const i64 nstan = iopt[5], ngass = iopt[13];
  const i64* kin = kin_index;
  // U(k) takes the slot numbers that EQS_RGDBCFG uses in factor(), counted from 1.
  auto U = [&](int k) { return conv[k - 1]; };
  // The kinetics index table holds, per word, the place of a parameter group in L_Kin_Param,
  // counted from 1. KP(23, 1) is thus the second value of the group of word 23. A reference is
  // returned so that it can be assigned.
  auto KP = [&](i64 word, i64 i = 0) -> double& { return L_Kin_Param[kin[word - 1] - 1 + i]; };
  const Units u{nerr};

  // The unit factors of this call.
  const i64 len = u.current("M"), tim = u.current("S");
  const double fL = u.in_current(1.0, "M", "M"), ft = u.in_current(1.0, "S", "S");
  // Gravity in current length and time units: with feet and seconds it is 9.8066 * 3.2808, about
  // 32.17.
  const double g = kGrav * fL / (ft * ft);
  // These factors run the other way from fL: they turn a value in current units into the fixed
  // unit that a correlation expects. frho is multiplied onto a density, whereas a length is
  // divided by fL to give metres.
  const double frho = u.convert(u.current("KG/M3"), u.exact("KG/M3"), 1.0);
  const double fmu = u.convert(u.current("CP"), u.exact("CP"), 1.0);
  const double fv = u.convert(u.current("M/S"), u.exact("M/S"), 1.0);
  const double fQ = u.convert(u.current("M3/S"), u.exact("M3/S"), 1.0);
  const double kcalh = u.in_current(1.0, "KCAL/H", "MM BTU/H"), m2 = u.in_current(1.0, "M2", "FT2");
  const double mbtulb = u.in_current(1.0, "M BTU/LB", "MJ/KG"), kcalkg = u.in_current(1.0, "KCAL/KG", "MJ/KG");
  const double btulbr = u.in_current(1.0, "BTU/LB R", "KCAL/KG K"), kcalkgk = u.in_current(1.0, "KCAL/KG K", "KCAL/KG K");
  const double kcalhmk = u.in_current(1.0, "KCAL/H M K", "KCAL/H M K");
  (void)len, (void)tim;
  constexpr int kF = 5;  // first fraction of a vapour stream

  // 1. Fixed values.
  *L_Regen_Vess_ID_Base = 10.0 * fL;
  *L_Dense_Bed_Height = 0.1 * fL;
  // In these pairs [0] is the value at the start of the bed and [1] the value after its height.
  // The start is 0, and later sections fill [1] and take the difference as the total.
  L_Init_Cat_Inventory[0] = L_Dense_Bed_Height_Init[0] = L_Dense_Bed_Volume_Init[0] = 0.0;
  L_Tot_Emul_Volume_Init[0] = L_Bed_Wall_Area_Init[0] = L_Eff_Bub_Res_Time_Init[0] = 0.0;
  // Differences: 0 in any unit.
  L_Bed_Delta_P_Init[0] = L_Int_Avg_Bed_Pres_Init[0] = 0.0;
  *L_Bed_Pressure_Bot = u.convert(u.exact("KPA"), u.current("PSIA"), 277.64405);
  // 6000 KCAL/H for each square metre of wall, with both parts in current units. The second
  // parameter scales with catalyst flow and is switched off by its 0.
  L_Heat_Loss_Area_parm[0] = ratio(6000.0 * kcalh, m2);
  L_Heat_Loss_Area_parm[1] = 0.0;
  *L_DP_Overall_parm = 1.0;
  *L_Emul_Spfcl_Vel_parm = 1.0;
  *L_Emul_Void_parm = 0.6;
  *L_Bub_Rise_Rate_parm = 1.7719474;
  *L_Coke_H_C_Mol_Ratio_RG = 0.38848973;
  L_Em_Void_Regen_Cat[0] = L_Em_Void_Regen_Cat[1] = 0.5;
  L_Em_Void_Regen_Cat[2] = -0.041914;
  KP(23) = -6.955896;
  KP(23, 1) = -6239.8194;
  KP(24) = 100.0;
  KP(25) = 100.0;
  *L_Ext_Heat_Addition = *L_Ext_Heat_Removal = *L_Frac_Part_45um = 0.0;
  L_Bub_Diam_parm[0] = 2.0;
  L_Bub_Diam_parm[1] = 1.0;
  // Depends on the line before it: with [1] = 1.0 the result is -0.0825 * (1.0 - 1.2) + 0.0065 =
  // 0.023.
  L_Bub_Diam_parm[2] = -0.08250000000000002 * (L_Bub_Diam_parm[1] - 1.2) + 0.0065;
  KP(35) = 805.568 * kcalkg;
  *L_DH_Stripper_Coke_Desorp = 0.0;
  *L_Spent_Cat_Height = geom[0];
  *L_Regen_Cat_Height = geom[1];
  // A single outlet has no split, so the ratios are written only from two outlets on; four outlets
  // get 0.25 each. Section 12 tests the same condition before it reads them.
  if (ngass >= 2)
    for (i64 k = 0; k < ngass; ++k) L_Mix_SplRatio[k] = 1.0 / static_cast<double>(ngass);

  // 2. Kinetic parameters by the burn mode.
  {
    // Row 0 is the normal burn and row 1 the segregated one. The values at places 0 and 1 of row 0
    // reappear at places 3 and 4 of row 1, so each mode fills its own places of the same seven;
    // kEa and kPow are shifted in the same way and must keep step.
    static constexpr double kLnA[2][7] = {{15.630293, -1.8782137, -40.0, -40.0, -40.0, -40.0, -40.0},
                                          {-40.0, -40.0, -40.0, 15.630293, -1.8782137, -30.086865, 23.40603113}};
    static constexpr double kEa[2][7] = {{13185.7, 7000.0, 15000.0, 0, 0, 0, 0},
                                         {0, 0, 0, 13185.7, 7000.0, 15000.0, 18951.288}};
    static constexpr double kPow[2][7] = {{1, 0.5, 0.5, 0, 0, 0, 0}, {0, 0, 0, 1, 0.5, 0.5, 1}};
    const int m = seg ? 1 : 0;
    // Words 21 and 22 are groups of seven values each, but the powers are seven separate words, 26
    // to 32.
    for (int i = 0; i < 7; ++i) {
      KP(21, i) = kLnA[m][i];
      KP(22, i) = kEa[m][i];
      KP(26 + i) = kPow[m][i];
    }
    KP(33) = seg ? 0.0 : 1.0;
    KP(34) = seg ? 1.0 : 0.0;
  }

  // 3. Catalyst inlets.
  double* const cats[3] = {L_Spent, L_Cycl, L_Reflux};
  double mass = 0.0, coke = 0.0, cokex[5] = {};
  for (double* c : cats) {
    // Field 0 of a catalyst stream is its flow and field 10 its coke fraction, so a flow of 1000
    // at 0.01 carries 10 of coke. Fields 11 to 15 are fractions of the coke itself and are
    // weighted with that coke mass.
    const double cm = c[0] * c[10];
    mass += c[0];
    coke += cm;
    for (int x = 0; x < 5; ++x) cokex[x] += cm * c[11 + x];
  }
  *L_Total_Coke_Mass_In = coke;
  L_Init_Tot_Cat_Mass[0] = mass;
  // The mixed coke fraction is per mass of catalyst, whereas the five fractions after it are per
  // mass of coke. Without catalyst or coke they become 0.
  L_Init_Tot_Cat_Mass[1] = ratio(coke, mass);
  for (int x = 0; x < 5; ++x) L_Init_Tot_Cat_Mass[2 + x] = ratio(cokex[x], coke);

  // 4. Gas inlet masses and pressure drops.
  auto ymw = [&](const double* y) {
    double s = 0.0;
    for (i64 i = 0; i < n; ++i) s += y[i] * mw[i];
    return s;
  };
  *L_Spent_Vap_Mass = L_Spent_Vap[0] * U(1) * ymw(L_Spent_Vap + kF);
  *L_Regen_Air_Mass = L_Regen_Air[0] * U(1) * ymw(L_Regen_Air + kF);
  *L_Enrich_Air_Mass = L_Enrich_Air[0] * U(1) * ymw(L_Enrich_Air + kF);
  const double bot = *L_Bed_Pressure_Bot;
  *L_Regen_Air_DP_Inlet = L_Regen_Air[2] - bot;
  *L_Enrich_Air_DP_Inlet = L_Enrich_Air[2] - bot;

  // 5. Hydrogen burnt at the inlet.
  const double hc = *L_Coke_H_C_Mol_Ratio_RG;
  *L_Moles_H_InitBurn =
      seg ? 0.0 : ratio(L_Init_Tot_Cat_Mass[3] * coke / kMwH - L_Init_Tot_Cat_Mass[2] * coke * hc / kMwC, U(1));
  // Atomic hydrogen in the inlet coke beyond what the ratio hc allots to its carbon. The
  // segregated mode burns none of it here.
  const double mh = *L_Moles_H_InitBurn;

  // 6. The mixed inlet gas.
  double* const gases[3] = {L_Spent_Vap, L_Regen_Air, L_Enrich_Air};
  double* const ig = L_Init_Tot_Gas;
  const double gas_in = L_Spent_Vap[0] + L_Regen_Air[0] + L_Enrich_Air[0];
  // Burning 4 H takes 1 O2 and gives 2 H2O, a net gain of one mole. Per mole of H that is 0.25 of
  // O2 lost, 0.5 of water gained and 0.25 more gas in total.
  ig[0] = gas_in + 0.25 * mh;
  // Temperature and the fields 3 and 4 are averaged by molar flow over the feeds alone, before the
  // burnt hydrogen changes the number of moles. Pressure is left out, as it is set to that of the
  // bed bottom.
  for (int f : {1, 3, 4}) {
    double s = 0.0;
    for (double* gs : gases) s += gs[0] * gs[f];
    ig[f] = ratio(s, gas_in);
  }
  ig[2] = bot;
  // The option words count components from 1. A word of 0 becomes -1 here and matches no
  // component.
  const i64 io2 = iopt[12] - 1, ih2o = iopt[11] - 1;
  for (i64 i = 0; i < n; ++i) {
    double s = 0.0;
    for (double* gs : gases) s += gs[0] * gs[kF + i];
    if (i == io2) s -= 0.25 * mh;
    if (i == ih2o) s += 0.5 * mh;
    // Divided by the total after the burn, so that fractions which add up to 1 in the feeds still
    // do so in the mixture.
    ig[kF + i] = ratio(s, ig[0]);
  }
  *L_Init_Tot_Gas_Mass = U(1) * ig[0] * ymw(ig + kF);

  // 7. Regenerated catalyst and the bed temperature.
  *L_CokeRC_Kinetic = 0.5 * L_Spent[10];
  *L_CarbonRC_Kinetic = L_Spent[11] * *L_CokeRC_Kinetic;
  *L_HydrogenRC_Kinetic = L_Spent[12] * *L_CokeRC_Kinetic;
  const double rc = *L_CokeRC_Kinetic;
  // Coke-free catalyst entering, less the coke-free part of the entrained stream at the
  // regenerated coke fraction rc.
  L_Regen[0] = (1.0 - L_Init_Tot_Cat_Mass[1]) * mass - (1.0 - rc) * L_Entr[0];
  const double mr = L_Regen[0];
  // Heat of the coke burnt over the heat capacity of the leaving catalyst. With 100 of spent
  // catalyst at 0.01 coke, no other inlet and nothing entrained, rc is 0.005 and mr is 99, so 1 -
  // 0.495 = 0.505 of coke is burnt. An empty bed gives a rise of 0.
  const double dt = ratio(12.0 * mbtulb * (L_Spent[0] * L_Spent[10] - rc * mr), 0.44999998807907104 * btulbr * mr);
  const double tb = L_Spent[1] + dt;
  *L_Spent_Solid_DP_In = L_Spent[2] - bot;
  *L_Emulsion_Temp = tb;
  *L_Pres_Spent_Cat_In = bot;
  L_Regen[1] = tb;
  L_Regen[2] = bot;
  for (int f = 3; f <= 9; ++f) L_Regen[f] = L_Spent[f];
  L_Regen[10] = rc;
  // Mass of coke per carbon atom, 12.01115 + 1.00797 * 0.38849 = 12.4027. The fractions become
  // about 0.9684 carbon and 0.0316 hydrogen; they add up to 1, which is why the other three are 0.
  const double w = kMwC + kMwH * hc;
  L_Regen[11] = kMwC / w;
  L_Regen[12] = kMwH * hc / w;
  L_Regen[13] = L_Regen[14] = L_Regen[15] = 0.0;
  L_Regen[16] = L_Spent[16];

  // 8. The gas of the first point.
  const double nt = ig[0];
  for (i64 i = 0; i < n; ++i) P_Bed_Tot_mol[i] = nt * ig[kF + i];
  *P_Bed_Tot_Mol_Gas = nt;
  *P_Bed_Pres = *P_Int_Avg_Bed_Pres = bot;
  *P_Bed_Delta_P = L_Bed_Delta_P_Init[0];
  *P_Bed_Temp = tb;
  // The emulsion starts with 3.5 percent of the gas and the bubbles with the rest, so the two
  // phases add up to nt.
  P_Em_Gas[0] = 0.035 * nt;
  P_Bub_Gas[0] = nt - 0.035 * nt;
  P_Bub_Gas[1] = tb;
  P_Bub_Gas[2] = bot;
  for (i64 i = 0; i < n; ++i) P_Bub_Gas_mf[i] = ig[kF + i];
  *P_Visc_Bub_Gas = 0.0184;
  *P_ThCond_Bub_Gas = 0.0967 * kcalhmk;
  *P_Cp_Bub_Gas = 0.874 * kcalkgk;
  *P_Mass_Bub_Gas = U(1) * P_Bub_Gas[0] * ymw(P_Bub_Gas_mf);

  // 9, 10. The two phases' properties.
  auto props = [&](double* stream, const double* y) {
    // Temperature and pressure, fields 1 and 2 of the stream, must be set before the call; fields
    // 3 and 4 are its results. The error count is compared with its value before the call, so an
    // earlier failed unit look-up does not count as a failure here.
    const i64 vapour = 1, before = *nerr;
    EQS_THERMO(topt, &vapour, &n, comp, sc_xl, y, &stream[1], &stream[2], sc_rl, sc_rv, sc_r3, sc_r4, sc_r5, sc_r6,
               nerr);
    if (*nerr != before) {
      for (i64 unit : {*lucon, *lumsg}) {
        fcc::write_line(unit, " ===== Error in EQS_RGDBININI Routine =====");
        fcc::write_line(unit, "    Error Returned from EQS_THERMO Routine");
        fcc::write_line(unit, "    Calls to Routine");
      }
      return false;
    }
    // The two results are stored crosswise: element 1 goes to field 4, the molar volume used for
    // the gas flows, and element 2 to field 3.
    stream[4] = sc_rv[1];
    stream[3] = sc_rv[2];
    return true;
  };
  // On failure the pass ends here and the later estimates keep the values they came in with.
  if (!props(P_Bub_Gas, P_Bub_Gas_mf)) return;
  *P_Vol_Bub_Gas = P_Bub_Gas[0] * U(10) * P_Bub_Gas[4];
  *P_Dens_Bub_Gas = *P_Dens_Em_Gas = ratio(*P_Mass_Bub_Gas, U(6) * *P_Vol_Bub_Gas);
  // The emulsion gas starts with the composition of the bubbles. Its temperature and pressure are
  // set below, before its own property call needs them.
  for (i64 i = 0; i < n; ++i) P_Em_Gas_mf[i] = P_Bub_Gas_mf[i];
  *P_Mass_Em_Gas = P_Em_Gas[0] * U(1) * ymw(P_Em_Gas_mf);
  P_Em_Gas[1] = *L_Emulsion_Temp;
  *P_Vol_Em_Gas = ratio(*P_Mass_Em_Gas, *P_Dens_Em_Gas) * U(17);
  P_Em_Gas[2] = *P_Bed_Pres;
  if (!props(P_Em_Gas, P_Em_Gas_mf)) return;
  *P_ThCond_Em_Gas = 0.0967 * kcalhmk;
  *P_Cp_Em_Gas = 0.874 * kcalkgk;
  *P_Visc_Em_Gas = 0.0184;

  // 11. Bed hydrodynamics.
  const double D = *L_Regen_Vess_ID_Base, dp = L_Regen[5];
  // The constant is 3.14159 / 4. A diameter of 10 m gives about 78.5 square metres.
  const double A = 0.7853975 * U(14) * D * D;
  *P_XSect_Area_Bed = A;
  *P_Vessel_Diameter = D;
  // Called twice: here for the velocities of this section, and again in section 18 after the total
  // moles have been summed anew from the components.
  auto flows = [&] {
    *P_Tot_Vol_Flow = P_Bub_Gas[4] * U(10) * *P_Bed_Tot_Mol_Gas;
    *P_Tot_Vel_Spfcl = ratio(*P_Tot_Vol_Flow, U(18) * A);
  };
  flows();
  const double rhog = *P_Dens_Em_Gas, mu = *P_Visc_Em_Gas;
  *P_Delta_Density = L_Regen[4] - rhog;
  const double drho = *P_Delta_Density;
  // U(23) sits inside the cube because EQS_RGDBCFG stores the cube root of its group factor.
  const double ar = ratio(rhog * g * drho * std::pow(dp * U(23), 3.0), mu * mu);
  *P_Archemedes_No = ar;
  // 1135.69 is 33.7 squared, so an Archimedes number of 0 gives a Reynolds number of 0. For 1000
  // the root is 34.3 and the result 0.6.
  const double re = pw(0.0408 * ar + 1135.69, 0.5) - 33.7;
  *P_Part_Reynolds_No = re;
  // The definition of the Reynolds number solved for velocity, with U(24) bringing density, length
  // and velocity to the viscosity unit. An inlet without gas has density 0 and gives 0.
  const double umf = ratio(mu * re, dp * U(24) * rhog);
  *P_Vel_Spfcl_Min_Fl = umf;
  *P_Vel_Spfcl_Min_Bub = ratio(2300.0 * std::exp(0.72 * *L_Frac_Part_45um) * pw(frho * rhog, 0.13) *
                                   pw(0.001 * fmu * mu, 0.52) * umf,
                               pw(ratio(dp, fL), 0.8) * pw(frho * drho, 0.93) * std::pow(kGrav, 0.934));
  *P_Vel_Spfcl_Bub_Gas = 0.0;
  *P_Bed_Frac_Bubbles = 0.1;
  *P_XArea_Bub_Phase = 0.1 * A;
  *P_XArea_Emul_Phase = A - 0.1 * A;
  *P_Vel_Spfcl_Em_Gas = *L_Emul_Spfcl_Vel_parm * *P_Vel_Spfcl_Min_Bub;

  // 12. The outlet gases.
  for (i64 j = 0; j < n + 5; ++j) {
    L_Bub_Gas_Out[j] = P_Bub_Gas[j];
    L_Eml_Gas_Out[j] = P_Em_Gas[j];
  }
  double* const mix = L_Mix_Gas_Out;
  mix[0] = L_Bub_Gas_Out[0] + L_Eml_Gas_Out[0];
  mix[1] = *L_Emulsion_Temp;
  mix[2] = bot;
  // Fields 3 and up, the mole fractions included, are averaged by molar flow. Temperature and
  // pressure are set directly above and must stay out of the loop.
  for (i64 j = 3; j < n + 5; ++j) {
    if (j == kF - 1 + 0 && false) continue;
    mix[j] = ratio(L_Bub_Gas_Out[0] * L_Bub_Gas_Out[j] + L_Eml_Gas_Out[0] * L_Eml_Gas_Out[j], mix[0]);
  }
  if (ngass >= 2)
    for (i64 k = 0; k < ngass; ++k) {
      // The outlet streams lie back to back, each with five leading fields and n fractions. They
      // differ from the mixture only in their flow.
      double* out = L_Mix_Outlets + k * (n + 5);
      out[0] = L_Mix_SplRatio[k] * mix[0];
      for (i64 j = 1; j < n + 5; ++j) out[j] = mix[j];
    }

  // 13. The catalyst outlets.
  for (int f = 1; f <= 16; ++f) L_Entr[f] = L_Regen[f];
  *L_Avg_Bed_Bulk_Dens = *L_Avg_Emul_Bulk_Dens = 0.5 * L_Regen[4];
  // As with the gas outlets, a single standpipe gets no ratio or flow of its own here.
  if (nstan >= 2)
    for (i64 k = 0; k < nstan; ++k) {
      L_StPipe_Ratio[k] = 1.0 / static_cast<double>(nstan);
      L_StPipe_Flow[k] = L_StPipe_Ratio[k] * L_Regen[0];
    }
  *L_Total_Coke_Mass_Out = L_Entr[0] * L_Entr[10] + L_Regen[0] * L_Regen[10];

  // 14. The bed's size.
  const double H = *L_Dense_Bed_Height;
  // Value at the top of the bed, whose start is the [0] set in section 1. If that start is ever
  // changed, it has to be added here, as the volume and height lines below do.
  L_Tot_Emul_Volume_Init[1] = U(15) * *P_XArea_Emul_Phase * H;
  *L_Tot_Emul_Volume = L_Tot_Emul_Volume_Init[1] - L_Tot_Emul_Volume_Init[0];
  L_Bed_Wall_Area_Init[1] = U(14) * 3.14159 * D * H;
  *L_Tot_Bed_Wall_Area = L_Bed_Wall_Area_Init[1] - L_Bed_Wall_Area_Init[0];
  *L_Dense_Bed_Volume = A * U(15) * H;
  L_Dense_Bed_Volume_Init[1] = L_Dense_Bed_Volume_Init[0] + *L_Dense_Bed_Volume;
  L_Dense_Bed_Height_Init[1] = L_Dense_Bed_Height_Init[0] + H;

  // 15. Bubbles.
  const double dm = ratio(D, fL);
  P_Bub_Diam_Max[0] = 1.6405749358507493 * pw(fQ * *P_Vol_Bub_Gas, 0.4);
  // The correlation works in metres and seconds, hence umf times fv and the diameter dm. The
  // exponent is the negative of L_Bub_Diam_parm[1].
  const double gam = pw(fv * umf, -L_Bub_Diam_parm[1]) * pw(dm / kGrav, 0.5) * L_Bub_Diam_parm[2] / 0.9;
  P_Bub_Diam_Max[1] = gam;
  // Element 3 has to be set before element 2, which is computed from it.
  P_Bub_Diam_Max[3] = ratio(P_Bub_Diam_Max[0], dm);
  P_Bub_Diam_Max[2] = pw(4.0 * P_Bub_Diam_Max[3] + gam * gam, 0.5);
  // Half of t1g is the positive root x of x*x + gam*x - P_Bub_Diam_Max[3] = 0. With gam = 0.5 and
  // 0.06 in element 3, the root of 0.49 is 0.7, t1g is 0.2 and x is 0.1.
  const double t1g = P_Bub_Diam_Max[2] - gam;
  // 0.25 * t1g * t1g is the square of that root. For x = 0.1 and the parameter 2.0 the mean bubble
  // is 0.02 of the bed diameter, or 0.2 m in a bed of 10 m.
  const double db = 0.25 * L_Bub_Diam_parm[0] * t1g * t1g * D;
  *P_Mean_Bub_Diam = db;
  *P_Mean_Bub_SurfArea = 3.14159 * U(14) * db * db;
  *P_Mean_Bub_Vol = U(15) * db * *P_Mean_Bub_SurfArea / 6.0;
  *P_Avg_No_Bubbles = ratio(*P_Vol_Bub_Gas, 1e6 * *P_Mean_Bub_Vol);
  // The root is in m/s and is divided by fv to reach the current velocity unit. A bubble of 0.2 m
  // gives the root of 8.784 * 0.2, about 1.33 m/s.
  const double ubr = ratio(pw(4.957442044987679 * ratio(db, fL) * *L_Bub_Rise_Rate_parm, 0.5), fv);
  *P_Bub_Rise_Rate = ubr;
  // The velocity the bubble-rise row gives: ub - ubr in m/s is the
  // correlation's term.
  const double ub =
      ubr + ratio(1.55 * pw(dm, 0.32) * (14.1 * (ratio(db, fL) + 0.005) + (*P_Tot_Vel_Spfcl - *P_Vel_Spfcl_Em_Gas) * fv),
                  fv);
  *P_Bub_Rise_Vel = ub;
  // Height over bubble velocity, with U(22) making velocity times time a length. A velocity of 0
  // gives a time of 0.
  L_Eff_Bub_Res_Time_Init[1] = ratio(H, U(22) * ub);
  *L_Eff_Bub_Res_Time_Blk = L_Eff_Bub_Res_Time_Init[1] - L_Eff_Bub_Res_Time_Init[0];

  // 16. The emulsion and the coke balance.
  for (i64 i = 0; i < n; ++i) {
    // The emulsion starts with the composition of the mixed outlet gas, while the initial partial
    // pressures use the inlet gas at the bottom pressure.
    L_Emulsion[i] = mix[kF + i];
    L_Avg_pp_Init[i] = bot * ig[kF + i];
  }
  *L_Coke_H_C_Mol_Ratio_In = ratio(L_Init_Tot_Cat_Mass[3] / kMwH, L_Init_Tot_Cat_Mass[2] / kMwC);
  *L_Avg_MW_Coke = hc * kMwH + kMwC;
  // Coke in less coke out, added to the starting value in [0]. That value is not set here;
  // EQS_RGDBINI clears the whole vector before the call.
  const double burnt = L_Mass_Coke_Burn_Init[0] - *L_Total_Coke_Mass_Out + L_Init_Tot_Cat_Mass[1] * L_Init_Tot_Cat_Mass[0];
  L_Mass_Coke_Burn_Init[1] = burnt;
  *L_Coke_Conversion = ratio(100.0 * burnt, *L_Total_Coke_Mass_In);

  // 17. Heat terms.
  *L_Delta_Enth_Tot_Gas = (mix[0] * mix[3] - ig[0] * ig[3]) * U(11);
  *L_Delta_Enth_Tot_Cat = (L_Entr[0] * L_Entr[3] + L_Regen[0] * L_Regen[3] - L_Spent[0] * L_Spent[3] -
                           L_Cycl[0] * L_Cycl[3] - L_Reflux[0] * L_Reflux[3] - 217.39 * kcalkg * burnt) *
                          U(12);
  *L_Heat_Loss_Tot = L_Heat_Loss_Area_parm[0] * *L_Tot_Bed_Wall_Area + L_Heat_Loss_Area_parm[1] * L_Init_Tot_Cat_Mass[0];
  *L_Pres_Regen_Cat_Out = bot;

  // 18. The bed state of the first point.
  *P_Emul_Void_Frac = 0.42;
  *P_Emul_Solid_Frac = 0.5800000000000001;
  *P_Tot_Vol_Bed = L_Dense_Bed_Volume_Init[0];
  *P_Tot_Vol_Emul = L_Tot_Emul_Volume_Init[0];
  *P_Bed_Wall_Area = L_Bed_Wall_Area_Init[0];
  *P_Avg_Bed_Solids = 0.53;
  *P_Avg_Bed_Void = 0.47;
  *P_Eff_Bub_Res_Time = L_Eff_Bub_Res_Time_Init[0];
  {
    // The total is formed again from the component moles, so that it agrees with them exactly
    // before flows() uses it.
    double s = 0.0;
    for (i64 i = 0; i < n; ++i) s += P_Bed_Tot_mol[i];
    *P_Bed_Tot_Mol_Gas = s;
  }
  flows();
  *P_Bed_Z = *P_Bed_Height = L_Dense_Bed_Height_Init[0];
  *P_Void_Min_Fl = 0.4185792863389763;
  *P_Void_Min_Fl_Sq = 0.1752086189520467;
  *P_Void_Min_Bub = *P_Void_Min_Fl;
  *P_Void_Min_Bub_Sq = *P_Void_Min_Fl * *P_Void_Min_Fl;
  const double rhob = *L_Avg_Bed_Bulk_Dens;
  *P_Emul_Bulk_Density = *P_Avg_Bed_Density = rhob;

  // 19. Inventory and the pressure profile.
  *P_Bed_Mass_Holdup = *P_XArea_Emul_Phase * rhob * H * U(35) + L_Init_Cat_Inventory[0];
  // The hold-up of this pass stands for the whole bed height and closes the inventory. EQS_RGDBINI
  // sets the first point's hold-up back to 0 afterwards.
  L_Init_Cat_Inventory[1] = *P_Bed_Mass_Holdup;
  *L_Bed_Catalyst_Inventory = L_Init_Cat_Inventory[1] - L_Init_Cat_Inventory[0];
  // Static head of the bed: 450 kg/m3 over the 0.1 m set in section 1 is about 441 Pa, converted
  // by U(13) to the current pressure unit.
  const double p = rhob * g * *L_DP_Overall_parm * H * U(13);
  // The pressure falls up the bed: top = bottom - p, the total drop p.
  L_Bed_Delta_P_Init[1] = -p;
  *L_Bed_Delta_P_Total = L_Bed_Delta_P_Init[0] + p;
  *L_Bed_Pressure_Top = bot - p;
  // Final partial pressures take the bubble outlet gas at the top pressure, the counterpart of the
  // initial ones at the bottom.
  for (i64 i = 0; i < n; ++i) L_Avg_pp_Final[i] = L_Bub_Gas_Out[kF + i] * *L_Bed_Pressure_Top;
  *P_Pct_Abv_MF_Void = (0.42 - *P_Void_Min_Fl) * 100.0 / *P_Void_Min_Fl;
  *P_Pct_Abv_MF_Vel = ratio(100.0 * (*P_Vel_Spfcl_Em_Gas - umf), umf);
  // Mean of the bottom and top pressures, which fits a pressure that falls linearly up the bed.
  L_Int_Avg_Bed_Pres_Init[1] = 0.5 * (bot + *L_Bed_Pressure_Top);
  for (i64 i = 0; i < n; ++i) P_Partial_Pres[i] = P_Bub_Gas_mf[i] * *P_Bed_Pres;

  // 20. The kinetics' variables.
  i64 lu1 = *lucon, lu2 = *lumsg;
  // Hours in one current time unit: 1/3600 when that unit is the second.
  const double fhour = u.convert(u.current("S"), u.exact("H"), 1.0);
  // Like KP, these turn the table's places counted from 1 into addresses, kp in the point's
  // kinetic variables and kl in the lumped parameters. They return pointers because the call below
  // takes whole groups.
  auto kp = [&](i64 word) { return P_Kin_Point + kin[word - 1] - 1; };
  auto kl = [&](i64 word) { return L_Kin_Param + kin[word - 1] - 1; };
  // Comes last because it is handed the gas, density, temperature, coke and partial-pressure
  // estimates made above. Its failures add to the same error count, and the unit numbers are
  // passed as local copies.
  EQS_RGDKININI(iopt, geom, kin, topt, ncomp, comp, mw, P_Bed_Tot_Mol_Gas, P_Bub_Gas_mf, P_Bed_Pres, P_Bub_Gas + 4,
                P_Avg_Bed_Density, P_Avg_Bed_Void, kp(15), kp(16), kp(17), kp(18), kp(19), kp(20), L_CokeRC_Kinetic,
                L_CarbonRC_Kinetic, L_HydrogenRC_Kinetic, P_Partial_Pres + kin[36] - 1, L_Emulsion_Temp, L_Emulsion,
                L_Coke_H_C_Mol_Ratio_RG, L_Avg_MW_Coke, kl(21), kl(22), kl(23), kl(24), kl(25), kl(26), kl(27),
                kl(28), kl(29), kl(30), kl(31), kl(32), kl(33), kl(34), nullptr, &frho, &fhour, &lu1, &lu2, nerr);
}
