// The dense bed's declared non-zeros of one collocation point, written once
// as a walk over a sink: the point-1 rows and the starting values (point 1
// only), the rows of the point's variables, the kinetics rows, and the axial
// rows (the later points). Rows and entries follow the row order of the
// residuals, entry by entry with their flag pairs. The sinks are the host's
// EQS_NEXT_NZ (the pattern routines), the Jacobian's gather (one value per
// entry), a recorder of the tests, and the equation names of the builder.
//
// A sink has: row(name) before a row's entries; nz(column, flag1, flag2);
// spline(column): the (spline) group of a variable at the current point,
// declared by EQS_QLVDELAS; top(column): the (top spline) group of a
// variable given at point 1, declared by EQS_QLVINTAS at 1.0 without
// widening; kinetics(cols, segregated): the 28 kinetics rows.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "regenerator/densebed/rgdb.h"

namespace fcc::rgdb {

// A row's name: pre, then the number (outlet or standpipe) when not 0, then
// mid, then the gas of position comp (0-based) when not negative, then post.
struct RowName {
  // The initialiser {"Mix_", 2, "_Gas_Out_mf_", 1} stands for Mix_2_Gas_Out_mf_ followed by the
  // gas at position 1, the second in the list.
  const char* pre;
  // Zero means that no number is written, so loops over outlets and standpipes pass their 0-based
  // index plus 1.
  i64 num = 0;
  const char* mid = "";
  // Gas position 0 is valid, so a negative value marks a row that has no gas.
  i64 comp = -1;
  const char* post = "";
};
inline constexpr const char* kGasNames[5] = {"N2", "O2", "CO", "CO2", "H2O"};

// The columns of the kinetics' entries (the arguments of EQS_RGDKINAS).
struct KinCols {
  // For a block of variables the member holds the block's first column, and declare_kinetics adds
  // the offset: lnk, ln_a and ea span seven columns each, coef four and a_ratio two. Positions
  // within rate and netgen come from the kin record. The seven exponents in m have a column each.
  i64 bub_mf, bed_pres, bed_dens, bed_void, lnk, rate, netgen, ratio, inv, coef;
  i64 coke_rc, carbon_rc, hydrogen_rc, pp_o2, emul_temp, hc, mwc;
  i64 ln_a, ea, a_ratio, cat_act, gas_act, m[7], pk, pc;
};

// Where the walk stands: the columns of every group at the current point
// and of every lumped group, the shift from the current point to the last
// point, the point number, and the instance's options.
struct WalkArgs {
  // Holds the column of the group's first variable; members of a group are reached by adding an
  // offset.
  i64 pt[kPointGroups];
  i64 lm[kLumpedGroups];
  // Read by the point-1 rows alone, to tie lumped results to the end of the bed. With P = 5 points
  // of n = 121 variables it is 4 * 121 = 484 at point 1.
  i64 to_last;  // (P - p) n
  i64 point;
  i64 nc;
  // Subscripts are one less than the 1-based word numbers: iopt[12] is kWordO2 (13) and iopt[25]
  // is kWordSegregated (26). The kin record is read in the same way.
  const i64* iopt;
  const i64* kin;
};

// The letters give the two flags in order, so FT is first false and second true. The pair true,
// false has no name and can't be passed through the nz helpers.
enum Flags { FF, FT, TT };

// The kinetics rows (28, 113 entries; 121 with segregated burning).
template <class S>
void declare_kinetics(S& s, const KinCols& k, const i64* kin, bool seg) {
  auto nz = [&](i64 col, Flags f) { s.nz(col, f == TT, f != FF); };
  // kin[4 + i] is the 1-based place of rate i in the rates block, so the rows keep the order of
  // kRates even if the columns are laid out differently. A stored 2 gives k.rate + 1.
  auto rate = [&](int i) { return k.rate + kin[4 + i] - 1; };
  // kin[35] .. kin[39] hold the 1-based places of N2, O2, CO, CO2 and H2O in the component list;
  // kin[37] therefore selects the CO fraction in the bubble gas.
  const i64 co = k.bub_mf + kin[37] - 1;
  static constexpr const char* kLnk[7] = {"Ln_k_COKE_Burn_Intr", "Ln_k_COKECO_Het_Burn", "Ln_k_COKECO_Hom_Burn",
                                          "Ln_k_C_Burn_Intr",    "Ln_k_CO_Het_Burn",     "Ln_k_CO_Hom_Burn",
                                          "Ln_k_H_Burn_Intr"};
  static constexpr const char* kRates[10] = {"Rate_COKE_Burn_Intr", "Rate_COKE_Burn_Molar", "Rate_COKECO_Het_Burn",
                                             "Rate_COKECO_Hom_Burn", "Rate_C_Burn_Intr",     "Rate_C_Burn_Molar",
                                             "Rate_CO_Het_Burn",     "Rate_CO_Hom_Burn",     "Rate_H_Burn_Intr",
                                             "Rate_H_Burn_Molar"};
  // Each constant depends on the emulsion temperature and on its own pair of parameters, found at
  // the same offset i in both parameter blocks. That makes 7 * 4 = 28 entries.
  for (int i = 0; i < 7; ++i) {
    s.row(RowName{kLnk[i]});
    nz(k.lnk + i, FT);
    nz(k.emul_temp, FF);
    nz(k.ln_a + i, FF);
    nz(k.ea + i, FF);
  }
  // The laws of the form rate - c f1 f2 ...: the rate, its constant, the
  // factors in the table's order.
  auto pinned = [&](int i) {
    // A rate that the burn option does not use keeps a row with its own column as the single
    // entry. The number of rows thus stays the same under both options, and the column still has
    // an equation.
    s.row(RowName{kRates[i]});
    nz(rate(i), FT);
  };
  // kc numbers the constant and differs from the rate number i once molar rates come in between,
  // since those have no constant: rate 4 uses constant 3, and rate 8 uses constant 6.
  auto power_law = [&](int i, int kc, std::initializer_list<i64> factors) {
    s.row(RowName{kRates[i]});
    nz(rate(i), FT);
    nz(k.lnk + kc, FT);
    for (i64 f : factors) nz(f, FF);
  };
  // A molar rate is built from the rate just before it, so i must be the position directly after
  // the matching intrinsic rate. Passing 0 for mwc leaves out the molecular weight entry, as the
  // carbon and hydrogen laws do.
  auto molar = [&](int i, i64 mwc) {
    s.row(RowName{kRates[i]});
    nz(rate(i), FT);
    nz(rate(i - 1), FF);
    nz(k.bed_dens, FF);
    if (mwc > 0) nz(mwc, FF);
    nz(seg ? k.pc : k.pk, FF);
  };
  // Either branch writes ten rate rows in the order of kRates. Lumped burning gives 7 + 5 + 9 + 9
  // + 6 = 36 entries and segregated burning 4 + 7 + 4 + 9 + 9 + 7 + 4 = 44; the difference of 8 is
  // the one between the totals 113 and 121.
  if (!seg) {
    power_law(0, 0, {k.coke_rc, k.pp_o2, k.m[0], k.cat_act, k.pk});
    molar(1, k.mwc);
    // The heterogeneous law takes the bed density and the catalyst activity, while the homogeneous
    // law below takes the bed void and the gas activity. Both need the CO fraction and the bed
    // pressure, besides the O2 partial pressure.
    power_law(2, 1, {k.bed_dens, k.cat_act, k.pp_o2, k.m[1], co, k.bed_pres, k.pk});
    power_law(3, 2, {k.bed_void, k.gas_act, k.pp_o2, k.m[2], co, k.bed_pres, k.pk});
    for (int i = 4; i < 10; ++i) pinned(i);
  } else {
    for (int i = 0; i < 4; ++i) pinned(i);
    power_law(4, 3, {k.carbon_rc, k.pp_o2, k.m[3], k.cat_act, k.pc});
    molar(5, 0);
    power_law(6, 4, {k.bed_dens, k.cat_act, k.pp_o2, k.m[4], co, k.bed_pres, k.pc});
    power_law(7, 5, {k.bed_void, k.gas_act, k.pp_o2, k.m[5], co, k.bed_pres, k.pc});
    power_law(8, 6, {k.hydrogen_rc, k.pp_o2, k.m[6], k.cat_act, k.pc});
    molar(9, 0);
  }
  // Goes through the gas places in kin, so the rows come in the fixed order N2, O2, CO, CO2, H2O
  // while the columns follow the component list.
  auto ng = [&](int i) { return k.netgen + kin[35 + i] - 1; };
  s.row(RowName{"NetGen_", 0, "", 0});
  // N2 has no rate in its row, so its net generation depends on no other variable.
  nz(ng(0), TT);
  s.row(RowName{"NetGen_", 0, "", 1});
  // The rates of both burn options are listed whichever is in force; the unused ones are held by
  // their single-entry rows. The O2 row therefore has 11 entries under either option.
  nz(ng(1), FT), nz(rate(1), FF), nz(rate(2), FT), nz(rate(3), FT), nz(k.coef, FF), nz(rate(5), FF);
  nz(rate(6), FT), nz(rate(7), FT), nz(rate(9), FF), nz(k.coef + 1, FT), nz(k.coef + 2, FT);
  // CO and CO2 have the same eight-entry shape and differ in their own column and in the
  // coefficient: coef + 1 for CO, coef + 2 for CO2.
  for (int c = 0; c < 2; ++c) {
    s.row(RowName{"NetGen_", 0, "", 2 + c});
    nz(ng(2 + c), FT), nz(rate(1), FF), nz(rate(2), FT), nz(rate(3), FT), nz(rate(5), FF), nz(rate(6), FT);
    nz(rate(7), FT), nz(k.coef + 1 + c, FF);
  }
  s.row(RowName{"NetGen_", 0, "", 4});
  nz(ng(4), FT), nz(rate(1), FF), nz(k.coef + 3, FF), nz(rate(9), FF);
  // From here the rows form a chain: temperature and the two ratio parameters give the CO/CO2
  // ratio, the ratio gives the inverse term, and these two with the hydrogen to carbon ratio feed
  // the four coefficients that the net generation rows use.
  s.row(RowName{"Intr_CO_CO2_Ratio"});
  nz(k.ratio, FF), nz(k.a_ratio, FF), nz(k.a_ratio + 1, FF), nz(k.emul_temp, FF);
  s.row(RowName{"Inv_Intr_Rat_Pls1"});
  nz(k.inv, FF), nz(k.ratio, FF);
  s.row(RowName{"Cburn_O2_Coef"});
  nz(k.coef, FT), nz(k.ratio, FF), nz(k.inv, FF), nz(k.hc, FF);
  s.row(RowName{"Cburn_CO_Coef"});
  nz(k.coef + 1, FT), nz(k.ratio, FF), nz(k.inv, FF);
  s.row(RowName{"Cburn_CO2_Coef"});
  nz(k.coef + 2, TT), nz(k.inv, TT);
  s.row(RowName{"Cburn_H2O_Coef"});
  nz(k.coef + 3, TT), nz(k.hc, TT);
}

// The kinetics' columns at the walk's point.
inline KinCols kinetics_columns(const WalkArgs& w) {
  const i64* kin = w.kin;
  // Two 1-based numbers meet here: word selects kin[word - 1], and the value found there is a
  // place within the group. If word 17 holds 18, the net generations start 17 columns after the
  // group's first.
  auto kp = [&](i64 word) { return w.pt[Kin_Point] + kin[word - 1] - 1; };
  auto kl = [&](i64 word) { return w.lm[Kin_Param] + kin[word - 1] - 1; };
  KinCols k{};
  k.bub_mf = w.pt[Bub_Gas_mf];
  k.bed_pres = w.pt[Bed_Pres];
  k.bed_dens = w.pt[Avg_Bed_Density];
  k.bed_void = w.pt[Avg_Bed_Void];
  k.lnk = kp(15), k.rate = kp(16), k.netgen = kp(17), k.ratio = kp(18), k.inv = kp(19), k.coef = kp(20);
  k.coke_rc = w.lm[CokeRC_Kinetic], k.carbon_rc = w.lm[CarbonRC_Kinetic], k.hydrogen_rc = w.lm[HydrogenRC_Kinetic];
  // iopt[12] holds the 1-based place of O2 in the component list, so the column is that gas's
  // partial pressure at the current point.
  k.pp_o2 = w.pt[Partial_Pres] + w.iopt[12] - 1;
  k.emul_temp = w.lm[Emulsion_Temp];
  k.hc = w.lm[Coke_H_C_Mol_Ratio_RG];
  k.mwc = w.lm[Avg_MW_Coke];
  k.ln_a = kl(21), k.ea = kl(22), k.a_ratio = kl(23), k.cat_act = kl(24), k.gas_act = kl(25);
  // Each exponent has its own word, 26 .. 32, so the seven need not be adjacent in the parameter
  // group.
  for (int i = 0; i < 7; ++i) k.m[i] = kl(26 + i);
  k.pk = kl(33), k.pc = kl(34);
  return k;
}

// The rows of one point.
template <class S>
void declare_point(S& s, const WalkArgs& w) {
  const i64 nc = w.nc;
  const bool seg = w.iopt[25] == 1;
  const i64 nstan = w.iopt[5], ngass = w.iopt[13];
  auto nz = [&](i64 col, Flags f) { s.nz(col, f == TT, f != FF); };
  auto P = [&](PointGroup g, i64 i = 0) { return w.pt[g] + i; };
  // Gives the column of the same variable at the last collocation point. It is meaningful for
  // point groups, as lumped groups exist once.
  auto Last = [&](PointGroup g, i64 i = 0) { return w.pt[g] + i + w.to_last; };
  auto L = [&](LumpedGroup g, i64 i = 0) { return w.lm[g] + i; };
  // A row whose entries all carry one flag pair, or (FT, n) the first n FT.
  auto row = [&](RowName name, std::initializer_list<i64> cols, Flags all) {
    s.row(name);
    for (i64 c : cols) nz(c, all);
  };
  // ft_at counts positions from 1, not column offsets: {1, 2, 5} on a five-entry row gives FT, FT,
  // FF, FF, FT. Inserting a column in a row means renumbering the positions after it.
  auto row_ft = [&](RowName name, std::initializer_list<i64> cols, std::initializer_list<int> ft_at) {
    s.row(name);
    int pos = 0;
    for (i64 c : cols) {
      ++pos;
      bool ft = false;
      for (int q : ft_at) ft = ft || q == pos;
      nz(c, ft ? FT : FF);
    }
  };
  // A stream's mass row: mass, moles, fractions (FT at 1).
  auto mass_row = [&](const char* name, i64 mass, i64 moles, i64 mf) {
    s.row(RowName{name});
    nz(mass, FT);
    nz(moles, FF);
    for (i64 i = 0; i < nc; ++i) nz(mf + i, FF);
  };
  // A property row: the property, T, P, the fractions (flag pair of the first).
  auto prop_row = [&](RowName name, i64 prop, i64 t, i64 p, i64 mf, Flags first) {
    // The parameter first applies to the property's own entry alone; temperature, pressure and the
    // nc fractions are FF whatever is passed. The row has 3 + nc entries.
    s.row(name);
    nz(prop, first);
    nz(t, FF);
    nz(p, FF);
    for (i64 i = 0; i < nc; ++i) nz(mf + i, FF);
  };
  // In a lumped vapour stream the nc fractions follow the five fields directly, hence kF and a
  // stream size of nc + 5. At a point the fractions have a group of their own, so there kT .. kV
  // apply to Bub_Gas and Em_Gas and the fractions are addressed through the _mf groups.
  constexpr int kT = 1, kP = 2, kH = 3, kV = 4, kF = 5;  // vapour stream fields

  // The bed-wide rows are written once, ahead of the first point's own rows. Walking points in
  // another order would move them, and the residuals follow this same order.
  if (w.point == 1) {
    // --- Table 1 ---
    mass_row("Spent_Vap_Mass", L(Spent_Vap_Mass), L(Spent_Vap), L(Spent_Vap, kF));
    mass_row("Regen_Air_Mass", L(Regen_Air_Mass), L(Regen_Air), L(Regen_Air, kF));
    row({"Regen_Air_Inlet_DP"}, {L(Regen_Air_DP_Inlet), L(Regen_Air, kP), L(Bed_Pressure_Bot)}, TT);
    mass_row("Enrich_Air_Mass", L(Enrich_Air_Mass), L(Enrich_Air), L(Enrich_Air, kF));
    row({"Enrich_Air_Inlet_DP"}, {L(Enrich_Air_DP_Inlet), L(Enrich_Air, kP), L(Bed_Pressure_Bot)}, TT);
    row({"Spent_Solid_Inlet_DP"}, {L(Spent_Solid_DP_In), L(Spent, 2), L(Pres_Spent_Cat_In)}, TT);
    // A single standpipe needs no split, so neither flow rows nor a sum row exist. Two standpipes
    // give two flow rows and one row over the ratios, three in all.
    if (nstan >= 2) {
      for (i64 m = 0; m < nstan; ++m)
        row_ft(RowName{"StPipe", m + 1, "_Flow"}, {L(Regen), L(StPipe_Ratio, m), L(StPipe_Flow, m)}, {3});
      s.row(RowName{"StPipe_Ratio_Sum"});
      for (i64 m = 0; m < nstan; ++m) nz(L(StPipe_Ratio, m), TT);
    }
    static constexpr const char* kFields[5] = {"Moles", "Temp", "Pres", "Enth", "Mvol"};
    // The bubble gas leaving the bed is the bubble gas of the last point, field by field; the
    // emulsion gas below is tied in the same way.
    for (int j = 0; j < 5; ++j) row(RowName{"Bub_Gas_Out_", 0, kFields[j]}, {L(Bub_Gas_Out, j), Last(Bub_Gas, j)}, TT);
    for (i64 i = 0; i < nc; ++i)
      row(RowName{"Bub_Gas_Out_mf_", 0, "", i}, {L(Bub_Gas_Out, kF + i), Last(Bub_Gas_mf, i)}, TT);
    for (int j = 0; j < 5; ++j) row(RowName{"Eml_Gas_Out_", 0, kFields[j]}, {L(Eml_Gas_Out, j), Last(Em_Gas, j)}, TT);
    for (i64 i = 0; i < nc; ++i)
      row(RowName{"Eml_Gas_Out_mf_", 0, "", i}, {L(Eml_Gas_Out, kF + i), Last(Em_Gas_mf, i)}, TT);
    row({"Mix_Gas_Out_Moles"}, {L(Mix_Gas_Out), L(Eml_Gas_Out), L(Bub_Gas_Out)}, TT);
    row({"Mix_Gas_Out_Temp"}, {L(Mix_Gas_Out, kT), L(Emulsion_Temp)}, TT);
    row({"Mix_Gas_Out_Pres"}, {L(Mix_Gas_Out, kP), L(Bed_Pressure_Top)}, TT);
    prop_row({"Mix_Gas_Out_Enth"}, L(Mix_Gas_Out, kH), L(Mix_Gas_Out, kT), L(Mix_Gas_Out, kP), L(Mix_Gas_Out, kF), FT);
    prop_row({"Mix_Gas_Out_Mvol"}, L(Mix_Gas_Out, kV), L(Mix_Gas_Out, kT), L(Mix_Gas_Out, kP), L(Mix_Gas_Out, kF), TT);
    // A component balance over the two phases: for each of the three streams the moles and the
    // fraction appear together, since their product enters the row.
    for (i64 i = 0; i < nc; ++i)
      row(RowName{"Mix_Gas_Out_mf_", 0, "", i},
          {L(Mix_Gas_Out), L(Mix_Gas_Out, kF + i), L(Eml_Gas_Out), L(Eml_Gas_Out, kF + i), L(Bub_Gas_Out),
           L(Bub_Gas_Out, kF + i)},
          FF);
    // Each outlet adds one flow row, four copied fields and nc fractions, and one sum row closes
    // the ratios. With 3 outlets and 5 gases that is 3 * 10 + 1 = 31 rows; with one outlet there
    // are none.
    if (ngass >= 2) {
      for (i64 g = 0; g < ngass; ++g) {
        // Outlets lie one after the other, nc + 5 columns each. With 5 gases the third outlet (g =
        // 2) starts at offset 20.
        const i64 base = g * (nc + 5);
        row_ft(RowName{"Mix_", g + 1, "_Gas_Out_Moles"}, {L(Mix_Outlets, base), L(Mix_Gas_Out), L(Mix_SplRatio, g)},
               {1});
        for (int j = 1; j < 5; ++j)
          row(RowName{"Mix_", g + 1, j == 1 ? "_Gas_Out_Temp" : j == 2 ? "_Gas_Out_Pres" : j == 3 ? "_Gas_Out_Enth"
                                                                                                   : "_Gas_Out_Mvol"},
              {L(Mix_Outlets, base + j), L(Mix_Gas_Out, j)}, TT);
        for (i64 i = 0; i < nc; ++i)
          row(RowName{"Mix_", g + 1, "_Gas_Out_mf_", i}, {L(Mix_Outlets, base + kF + i), L(Mix_Gas_Out, kF + i)}, TT);
      }
      s.row(RowName{"Mix_Gas_SplitRatio_Sum"});
      for (i64 g = 0; g < ngass; ++g) nz(L(Mix_SplRatio, g), TT);
    }
    row({"Entrain_Cat_Temp"}, {L(Entr, 1), L(Emulsion_Temp)}, TT);
    row({"Entrain_Cat_Pres"}, {L(Entr, 2), L(Bed_Pressure_Top)}, TT);
    static constexpr const char* kEntr[14] = {"Entrain_Solid_Enth", "Entrain_Solid_Dens", "Entrain_Cat_Diam",
                                              "Entrain_Cat_Dens",   "Entrain_Cok_Dens",   "Entrain_Cat_Cp",
                                              "Entrain_Cok_Cp",     "Coke_On_Entrain_Cat", "Entrain_Cat_C_Coke",
                                              "Entrain_Cat_H_Coke", "Entrain_Cat_O_Coke", "Entrain_Cat_N_Coke",
                                              "Entrain_Cat_S_Coke", "Entrain_Cat_NiEq"};
    // Offsets 3 .. 16 of the entrained stream are taken from the regenerated catalyst. Mass has no
    // row here, and temperature and pressure are tied above to the emulsion and the bed top.
    for (int j = 0; j < 14; ++j) row({kEntr[j]}, {L(Entr, 3 + j), L(Regen, 3 + j)}, TT);
    row({"Regen_Cat_Mass"}, {L(Regen), L(Regen, 10), L(Entr), L(Entr, 10), L(Init_Tot_Cat_Mass), L(Init_Tot_Cat_Mass, 1)},
        FF);
    row({"Regen_Cat_Temp"}, {L(Regen, 1), L(Emulsion_Temp)}, TT);
    row({"Regen_Cat_Pres"}, {L(Regen, 2), L(Pres_Regen_Cat_Out)}, TT);
    for (int r = 0; r < 2; ++r) {
      s.row(RowName{r == 0 ? "Regen_Solid_Enth" : "Regen_Solid_Dens"});
      nz(L(Regen, 3 + r), FF);
      // The property's own column comes first. The list then leaves out the mass, the other
      // property, the diameter (5) and the NiEq value (16), which gives 13 entries per row.
      for (int j : {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) nz(L(Regen, j), FF);
    }
    static constexpr const char* kRegen[5] = {"Regen_Cat_Diam", "Regen_Cat_Dens", "Regen_Cok_Dens", "Regen_Cat_Cp",
                                              "Regen_Cok_Cp"};
    // Catalyst diameter, both densities and both heat capacities are carried over unchanged from
    // the spent catalyst, offsets 5 .. 9.
    for (int j = 0; j < 5; ++j) row({kRegen[j]}, {L(Regen, 5 + j), L(Spent, 5 + j)}, TT);
    row({"Coke_On_Regen_Cat"},
        {L(Regen), L(Regen, 10), L(Entr), L(Entr, 10), L(Init_Tot_Cat_Mass), L(Init_Tot_Cat_Mass, 1),
         L(Mass_Coke_Burn_Init, 1)},
        FF);
    // With x = 0 the row balances carbon and with x = 1 hydrogen, which moves the element offsets
    // from 11 and 2 to 12 and 3 and switches the burned mass. Lumped burning tracks no separate
    // element, so both fractions come from the hydrogen to carbon ratio.
    if (seg) {
      for (int x = 0; x < 2; ++x)
        row({x == 0 ? "Regen_Cat_C_Coke" : "Regen_Cat_H_Coke"},
            {L(Regen), L(Regen, 10), L(Regen, 11 + x), L(Entr), L(Entr, 10), L(Entr, 11 + x), L(Init_Tot_Cat_Mass),
             L(Init_Tot_Cat_Mass, 1), L(Init_Tot_Cat_Mass, 2 + x), L(x == 0 ? Mass_C_Burn_Init : Mass_H_Burn_Init, 1)},
            FF);
    } else {
      row({"Regen_Cat_C_Coke"}, {L(Regen, 11), L(Coke_H_C_Mol_Ratio_RG)}, FF);
      row({"Regen_Cat_H_Coke"}, {L(Regen, 12), L(Coke_H_C_Mol_Ratio_RG)}, FF);
    }
    row({"Regen_Cat_O_Coke"}, {L(Regen, 13)}, TT);
    row({"Regen_Cat_N_Coke"}, {L(Regen, 14)}, TT);
    row({"Regen_Cat_S_Coke"}, {L(Regen, 15)}, TT);
    row({"Regen_Cat_NiEq"}, {L(Regen, 16), L(Spent, 16)}, TT);
    row({"Init_Tot_Gas_Moles"},
        {L(Init_Tot_Gas), L(Spent_Vap), L(Regen_Air), L(Enrich_Air), L(Moles_H_InitBurn)}, TT);
    // Despite its name the row has no temperature column: it balances moles and enthalpies of the
    // inlet streams. The temperature is reached through Init_Tot_Gas_Enth, which links it to the
    // mixed enthalpy.
    row({"Init_Tot_Gas_Temp"},
        {L(Init_Tot_Gas), L(Init_Tot_Gas, kH), L(Spent_Vap), L(Spent_Vap, kH), L(Regen_Air), L(Regen_Air, kH),
         L(Enrich_Air), L(Enrich_Air, kH)},
        FF);
    row({"Init_Tot_Gas_Pres"}, {L(Init_Tot_Gas, kP), L(Bed_Pressure_Bot)}, TT);
    prop_row({"Init_Tot_Gas_Enth"}, L(Init_Tot_Gas, kH), L(Init_Tot_Gas, kT), L(Init_Tot_Gas, kP), L(Init_Tot_Gas, kF),
             FT);
    prop_row({"Init_Tot_Gas_Mvol"}, L(Init_Tot_Gas, kV), L(Init_Tot_Gas, kT), L(Init_Tot_Gas, kP), L(Init_Tot_Gas, kF),
             TT);
    const i64 io2 = w.iopt[12] - 1, ih2o = w.iopt[11] - 1;
    for (i64 i = 0; i < nc; ++i) {
      row(RowName{"Init_Tot_Gas_mf_", 0, "", i},
          {L(Init_Tot_Gas), L(Init_Tot_Gas, kF + i), L(Spent_Vap), L(Spent_Vap, kF + i), L(Regen_Air),
           L(Regen_Air, kF + i), L(Enrich_Air), L(Enrich_Air, kF + i)},
          TT);
      // Added while this component's row is still the open one, so the entry becomes its ninth.
      // The initially burned hydrogen touches O2 and H2O and no other gas; an O2 word of 2 gives
      // io2 = 1 and extends the second row.
      if (i == io2 || i == ih2o) nz(L(Moles_H_InitBurn), TT);
    }
    mass_row("Init_Tot_Gas_Mass", L(Init_Tot_Gas_Mass), L(Init_Tot_Gas), L(Init_Tot_Gas, kF));
    row({"Init_Tot_Cat_Mass"}, {L(Init_Tot_Cat_Mass), L(Spent), L(Cycl), L(Reflux)}, TT);
    row({"Coke_On_Init_Tot_Cat"},
        {L(Init_Tot_Cat_Mass), L(Init_Tot_Cat_Mass, 1), L(Spent), L(Spent, 10), L(Cycl), L(Cycl, 10), L(Reflux),
         L(Reflux, 10)},
        FF);
    static constexpr const char* kInitCoke[5] = {"Init_Tot_Cat_C_Coke", "Init_Tot_Cat_H_Coke", "Init_Tot_Cat_O_Coke",
                                                 "Init_Tot_Cat_N_Coke", "Init_Tot_Cat_S_Coke"};
    // For x = 0 .. 4 the element offset runs over 2 .. 6 in the total and 11 .. 15 in the feeds.
    // Mass, coke fraction and element fraction appear together for the total and for each of the
    // three catalyst feeds, 12 entries in all.
    for (int x = 0; x < 5; ++x)
      row({kInitCoke[x]},
          {L(Init_Tot_Cat_Mass), L(Init_Tot_Cat_Mass, 1), L(Init_Tot_Cat_Mass, 2 + x), L(Spent), L(Spent, 11 + x),
           L(Spent, 10), L(Cycl), L(Cycl, 11 + x), L(Cycl, 10), L(Reflux), L(Reflux, 11 + x), L(Reflux, 10)},
          FF);
    row({"COKERC_Kinetic"}, {L(CokeRC_Kinetic), L(Regen, 10)}, FF);
    row({"CRC_Kinetic"}, {L(CarbonRC_Kinetic), L(Regen, 10), L(Regen, 11)}, FF);
    row({"HRC_Kinetic"}, {L(HydrogenRC_Kinetic), L(Regen, 10), L(Regen, 12)}, FF);
    row_ft({"Total_Coke_Mass_In"}, {L(Total_Coke_Mass_In), L(Init_Tot_Cat_Mass), L(Init_Tot_Cat_Mass, 1)}, {1});
    row_ft({"Total_Coke_Mass_Out"},
           {L(Total_Coke_Mass_Out), L(Regen), L(Regen, 10), L(Entr), L(Entr, 10)}, {1});
    // In the paired groups offset 0 is the starting value and offset 1 the final one. Here the
    // inventory depends on both.
    row({"Bed_Catalyst_Inventory"}, {L(Bed_Catalyst_Inventory), L(Init_Cat_Inventory), L(Init_Cat_Inventory, 1)}, TT);
    row({"Final_Cat_Inventory"}, {L(Init_Cat_Inventory, 1), Last(Bed_Mass_Holdup)}, TT);
    row({"Dense_Bed_Height_Final"}, {L(Dense_Bed_Height_Init, 1), L(Dense_Bed_Height_Init), L(Dense_Bed_Height)}, TT);
    row({"Dense_Bed_Volume"}, {L(Dense_Bed_Volume), L(Dense_Bed_Volume_Init), Last(Tot_Vol_Bed)}, TT);
    row({"Dense_Bed_Volume_Final"}, {L(Dense_Bed_Volume_Init, 1), L(Dense_Bed_Volume_Init), L(Dense_Bed_Volume)}, TT);
    row({"Tot_Emul_Volume"}, {L(Tot_Emul_Volume), L(Tot_Emul_Volume_Init), L(Tot_Emul_Volume_Init, 1)}, TT);
    row({"Tot_Emul_Volume_Final"}, {L(Tot_Emul_Volume_Init, 1), Last(Tot_Vol_Emul)}, TT);
    row({"Tot_Bed_Wall_Area"}, {L(Tot_Bed_Wall_Area), L(Bed_Wall_Area_Init), L(Bed_Wall_Area_Init, 1)}, TT);
    row({"Bed_Wall_Area_Final"}, {L(Bed_Wall_Area_Init, 1), Last(Bed_Wall_Area)}, TT);
    row_ft({"Avg_Bed_Bulk_Dens"}, {L(Avg_Bed_Bulk_Dens), L(Dense_Bed_Volume), L(Bed_Catalyst_Inventory)}, {3});
    row_ft({"Avg_Emul_Bulk_Dens"}, {L(Avg_Emul_Bulk_Dens), L(Tot_Emul_Volume), L(Bed_Catalyst_Inventory)}, {3});
    row({"Eff_Bub_Res_Time"}, {L(Eff_Bub_Res_Time_Blk), L(Eff_Bub_Res_Time_Init), L(Eff_Bub_Res_Time_Init, 1)}, TT);
    row({"Eff_Bub_Res_Time_Final"}, {L(Eff_Bub_Res_Time_Init, 1), Last(Eff_Bub_Res_Time)}, TT);
    row({"Bed_Delta_P_Total"}, {L(Bed_Delta_P_Total), L(Bed_Delta_P_Init), L(Bed_Delta_P_Init, 1)}, TT);
    row({"Bed_Delta_P_Final"}, {L(Bed_Delta_P_Init, 1), Last(Bed_Delta_P)}, TT);
    row({"Bed_Pressure_Top"}, {L(Bed_Pressure_Top), Last(Bed_Pres)}, TT);
    row({"Int_Avg_Bed_Pres_Final"},
        {L(Int_Avg_Bed_Pres_Init), L(Int_Avg_Bed_Pres_Init, 1), Last(Int_Avg_Bed_Pres)}, TT);
    // The overall heat balance, named for the temperature it settles although that column is
    // absent; the temperature acts through the enthalpy terms. The position list covers all nine
    // entries, so the whole row is FT. One kinetic parameter is found through kin[34].
    row_ft({"Emulsion_Temp"},
           {L(Delta_Enth_Tot_Gas), L(Delta_Enth_Tot_Cat), L(Ext_Heat_Removal), L(Ext_Heat_Addition), L(Heat_Loss_Tot),
            L(Mass_Coke_Burn_Init, 1), L(Kin_Param, w.kin[34] - 1), L(Mass_Stripper_Coke), L(DH_Stripper_Coke_Desorp)},
           {1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (i64 i = 0; i < nc; ++i) row(RowName{"Emulsion_mf_", 0, "", i}, {L(Emulsion, i), L(Mix_Gas_Out, kF + i)}, TT);
    for (i64 i = 0; i < nc; ++i)
      row_ft(RowName{"Part_Pres_", 0, "", i, "_In"}, {L(Avg_pp_Init, i), L(Bed_Pressure_Bot), L(Init_Tot_Gas, kF + i)},
             {1});
    for (i64 i = 0; i < nc; ++i)
      row(RowName{"Part_Pres_", 0, "", i, "_Final"}, {L(Avg_pp_Final, i), Last(Partial_Pres, i)}, TT);
    row({"Coke_Conversion"}, {L(Coke_Conversion), L(Total_Coke_Mass_In), L(Mass_Coke_Burn_Init, 1)}, FF);
    row_ft({"Coke_H_C_Mol_Ratio"}, {L(Coke_H_C_Mol_Ratio_In), L(Init_Tot_Cat_Mass, 2), L(Init_Tot_Cat_Mass, 3)}, {3});
    // The segregated branch has one row more, because the hydrogen to carbon ratio is then
    // computed from the regenerated catalyst. In the lumped branch that ratio appears as a factor
    // without a row of its own.
    if (seg) {
      row({"Coke_H_C_Mol_Ratio_RG"}, {L(Coke_H_C_Mol_Ratio_RG), L(Regen, 11), L(Regen, 12)}, FF);
      row({"Avg_MW_Coke"},
          {L(Avg_MW_Coke), L(Init_Tot_Cat_Mass, 2), L(Init_Tot_Cat_Mass, 3), L(Init_Tot_Cat_Mass, 4),
           L(Init_Tot_Cat_Mass, 5), L(Init_Tot_Cat_Mass, 6)},
          FF);
      // With segregated burning no hydrogen burns at the inlet through other variables: the row
      // has its own column alone.
      row_ft({"Moles_H_InitBurn"}, {L(Moles_H_InitBurn)}, {1});
    } else {
      row({"Avg_MW_Coke"}, {L(Avg_MW_Coke), L(Coke_H_C_Mol_Ratio_RG)}, FF);
      row_ft({"Moles_H_InitBurn"},
             {L(Moles_H_InitBurn), L(Init_Tot_Cat_Mass, 2), L(Init_Tot_Cat_Mass, 3), L(Total_Coke_Mass_In),
              L(Coke_H_C_Mol_Ratio_RG)},
             {1});
    }
    row({"Mass_Coke_Burn_Final"}, {L(Mass_Coke_Burn_Init, 1), Last(Coke_Burn)}, TT);
    if (seg) {
      row({"Mass_C_Burn_Final"}, {L(Mass_C_Burn_Init, 1), Last(Carbon_Burn)}, TT);
      row({"Mass_H_Burn_Final"}, {L(Mass_H_Burn_Init, 1), Last(Hydrogen_Burn)}, TT);
    }
    row_ft({"Delta_Enth_Tot_Gas"},
           {L(Delta_Enth_Tot_Gas), L(Mix_Gas_Out), L(Mix_Gas_Out, kH), L(Init_Tot_Gas), L(Init_Tot_Gas, kH)},
           {1, 2, 3, 4, 5});
    row_ft({"Delta_Enth_Tot_Cat"},
           {L(Delta_Enth_Tot_Cat), L(Entr), L(Entr, 3), L(Regen), L(Regen, 3), L(Spent), L(Spent, 3), L(Cycl),
            L(Cycl, 3), L(Reflux), L(Reflux, 3), L(Mass_Coke_Burn_Init, 1)},
           {1});
    row_ft({"Heat_Loss_Tot"},
           {L(Heat_Loss_Tot), L(Tot_Bed_Wall_Area), L(Init_Tot_Cat_Mass), L(Heat_Loss_Area_parm),
            L(Heat_Loss_Area_parm, 1)},
           {1, 2, 3, 4, 5});
    // With the option set the inlet pressure follows the bed top alone. Otherwise it depends on
    // the bottom pressure, the pressure drop and the two heights, as the regenerated catalyst
    // outlet does below.
    if (w.iopt[26] == 1)
      row_ft({"Pres_Spent_Cat_In"}, {L(Pres_Spent_Cat_In), L(Bed_Pressure_Top)}, {1, 2});
    else
      row_ft({"Pres_Spent_Cat_In"},
             {L(Pres_Spent_Cat_In), L(Bed_Pressure_Bot), L(Bed_Delta_P_Total), L(Dense_Bed_Height_Init, 1),
              L(Spent_Cat_Height)},
             {1, 2, 5});
    row_ft({"Pres_Regen_Cat_Out"},
           {L(Pres_Regen_Cat_Out), L(Bed_Pressure_Bot), L(Bed_Delta_P_Total), L(Dense_Bed_Height_Init, 1),
            L(Regen_Cat_Height)},
           {1, 2, 5});
    // The two rows share the parameter at offset 2 and differ in the void variable whose value at
    // the top of the bed they use. top() takes the column at point 1, so these rows can't be
    // written from a later point.
    for (int r = 0; r < 2; ++r) {
      s.row(RowName{r == 0 ? "Em_Void_Regen_Cat" : "Bed_Void_Regen_Cat"});
      nz(L(Em_Void_Regen_Cat, r), FT);
      nz(L(Em_Void_Regen_Cat, 2), FT);
      s.top(P(r == 0 ? Emul_Void_Frac : Avg_Bed_Void));
    }
    row({"Bub_Diam_Eq_Coef"}, {L(Bub_Diam_parm, 2), L(Bub_Diam_parm, 1)}, TT);

    // --- Table 2: the starting values ---
    row({"Bed_Tot_Moles_Gas_Init"}, {L(Init_Tot_Gas), P(Bed_Tot_Mol_Gas)}, TT);
    for (i64 i = 0; i < nc; ++i) {
      s.row(RowName{"Bed_Tot_mol_", 0, "", i, "_Init"});
      nz(P(Bed_Tot_mol, i), TT);
      nz(L(Init_Tot_Gas), FF);
      nz(L(Init_Tot_Gas, kF + i), FF);
    }
    row({"Bed_Temp_Init"}, {L(Emulsion_Temp), P(Bed_Temp)}, TT);
    row({"Bed_Pres_Init"}, {L(Bed_Pressure_Bot), P(Bed_Pres)}, TT);
    row({"Bed_Delta_P_Init"}, {L(Bed_Delta_P_Init), P(Bed_Delta_P)}, TT);
    row({"Int_Avg_Bed_Pres_Init"}, {L(Bed_Pressure_Bot), P(Int_Avg_Bed_Pres)}, TT);
    row({"Tot_Vol_Bed_Init"}, {L(Dense_Bed_Volume_Init), P(Tot_Vol_Bed)}, TT);
    row({"Tot_Vol_Emul_Init"}, {L(Tot_Emul_Volume_Init), P(Tot_Vol_Emul)}, TT);
    row({"Bed_Wall_Area_Init"}, {L(Bed_Wall_Area_Init), P(Bed_Wall_Area)}, TT);
    row({"Coke_Burn_Init"}, {L(Mass_Coke_Burn_Init), P(Coke_Burn), L(Moles_H_InitBurn)}, TT);
    if (seg) {
      row({"C_Burn_Init"}, {L(Mass_C_Burn_Init), P(Carbon_Burn)}, TT);
      row({"H_Burn_Init"}, {L(Mass_H_Burn_Init), P(Hydrogen_Burn)}, TT);
    }
    row({"Bed_Mass_Holdup_Init"}, {L(Init_Cat_Inventory), P(Bed_Mass_Holdup)}, TT);
    for (i64 i = 0; i < nc; ++i)
      row(RowName{"Bub_Gas_mf_", 0, "", i, "_Init"}, {L(Init_Tot_Gas, kF + i), P(Bub_Gas_mf, i)}, TT);
    for (i64 i = 0; i < nc; ++i)
      row(RowName{"Part_Pres_", 0, "", i, "_Init"}, {L(Avg_pp_Init, i), P(Partial_Pres, i)}, TT);
    row({"Eff_Bub_Res_Time_Init"}, {L(Eff_Bub_Res_Time_Init), P(Eff_Bub_Res_Time)}, TT);
  }

  // --- Table 3: the point's variables ---
  row_ft({"Avg_Bed_Void"}, {P(Avg_Bed_Void), P(Bed_Frac_Bubbles), P(Emul_Void_Frac)}, {1});
  row({"Avg_Bed_Solids"}, {P(Avg_Bed_Solids), P(Avg_Bed_Void)}, TT);
  row_ft({"Avg_Bed_Density"},
         {P(Avg_Bed_Density), P(Bed_Frac_Bubbles), P(Dens_Bub_Gas), P(Bed_Frac_Emulsion), P(Emul_Bulk_Density)}, {1});
  row_ft({"XSect_Area_Bed"}, {P(XSect_Area_Bed), P(Vessel_Diameter)}, {1});
  row({"Vessel_Diameter"}, {P(Vessel_Diameter), L(Regen_Vess_ID_Base)}, TT);
  row_ft({"Tot_Vel_Spfcl"}, {P(Tot_Vel_Spfcl), P(XSect_Area_Bed), P(Tot_Vol_Flow)}, {3});
  row_ft({"Tot_Vol_Flow"}, {P(Tot_Vol_Flow), P(Bed_Tot_Mol_Gas), P(Bub_Gas, kV)}, {1});
  row_ft({"Bed_Height"}, {P(Bed_Z), P(Bed_Height), L(Dense_Bed_Height), L(Dense_Bed_Height_Init)}, {2, 4});
  // The position has no other column in its row, so it depends on no other variable.
  row({"Bed_Z"}, {P(Bed_Z)}, TT);
  row({"Bub_Gas_Moles"}, {P(Bed_Tot_Mol_Gas), P(Bub_Gas), P(Em_Gas)}, TT);
  row({"Bub_Gas_Temp"}, {P(Bub_Gas, kT), L(Emulsion_Temp)}, TT);
  row({"Bub_Gas_Pres"}, {P(Bub_Gas, kP), P(Bed_Pres)}, TT);
  prop_row({"Bub_Gas_Enth"}, P(Bub_Gas, kH), P(Bub_Gas, kT), P(Bub_Gas, kP), P(Bub_Gas_mf), FT);
  prop_row({"Bub_Gas_Mvol"}, P(Bub_Gas, kV), P(Bub_Gas, kT), P(Bub_Gas, kP), P(Bub_Gas_mf), FT);
  // Here the fractions come before the moles, the reverse of the lumped mass rows, so mass_row
  // can't write it.
  s.row(RowName{"Mass_Bub_Gas"});
  nz(P(Mass_Bub_Gas), FT);
  for (i64 i = 0; i < nc; ++i) nz(P(Bub_Gas_mf, i), FF);
  nz(P(Bub_Gas), FF);
  row_ft({"Vol_Bub_Gas"}, {P(Vol_Bub_Gas), P(Bub_Gas), P(Bub_Gas, kV)}, {1});
  row_ft({"Dens_Bub_Gas"}, {P(Dens_Bub_Gas), P(Vol_Bub_Gas), P(Mass_Bub_Gas)}, {3});
  prop_row({"Visc_Bub_Gas"}, P(Visc_Bub_Gas), P(Bub_Gas, kT), P(Bub_Gas, kP), P(Bub_Gas_mf), TT);
  prop_row({"ThCond_Bub_Gas"}, P(ThCond_Bub_Gas), P(Bub_Gas, kT), P(Bub_Gas, kP), P(Bub_Gas_mf), TT);
  prop_row({"Cp_Bub_Gas"}, P(Cp_Bub_Gas), P(Bub_Gas, kT), P(Bub_Gas, kP), P(Bub_Gas_mf), TT);
  row({"Vel_Spfcl_Bub_Gas"}, {P(Vel_Spfcl_Bub_Gas), P(Bub_Rise_Vel)}, TT);
  row_ft({"Bed_Frac_Bubbles"}, {P(Bed_Frac_Bubbles), P(Vel_Spfcl_Bub_Gas), P(Vel_Spfcl_Em_Gas), P(Tot_Vel_Spfcl)}, {4});
  row_ft({"XArea_Bub_Phase"}, {P(XArea_Bub_Phase), P(Bed_Frac_Bubbles), P(XSect_Area_Bed)}, {1});
  // The mean diameter rests on a chain of rows: the maximum diameter feeds Term2 (offset 3), which
  // with Gamma (offset 1) feeds Term1 (offset 2), and Gamma and Term1 enter here.
  row_ft({"Mean_Bub_Diam"},
         {P(Mean_Bub_Diam), P(Bub_Diam_Max, 1), P(Bub_Diam_Max, 2), P(Vessel_Diameter), L(Bub_Diam_parm)}, {1});
  row_ft({"Mean_Bub_ASurf"}, {P(Mean_Bub_SurfArea), P(Mean_Bub_Diam)}, {1});
  row_ft({"Mean_Bub_Vol"}, {P(Mean_Bub_Vol), P(Mean_Bub_SurfArea), P(Mean_Bub_Diam)}, {1});
  row_ft({"Avg_No_Bubbles"}, {P(Avg_No_Bubbles), P(Mean_Bub_Vol), P(Vol_Bub_Gas)}, {3});
  row({"Bub_Rise_Rate"}, {P(Bub_Rise_Rate), P(Mean_Bub_Diam), L(Bub_Rise_Rate_parm)}, FF);
  row_ft({"Bub_Rise_Vel"},
         {P(Bub_Rise_Vel), P(Vessel_Diameter), P(Tot_Vel_Spfcl), P(Vel_Spfcl_Em_Gas), P(Mean_Bub_Diam), P(Bub_Rise_Rate)},
         {1, 6});
  row_ft({"Bub_Diam_Max"}, {P(Bub_Diam_Max), P(Vol_Bub_Gas)}, {1});
  row_ft({"Bub_Diam_Gamma"},
         {P(Bub_Diam_Max, 1), P(Vessel_Diameter), P(Vel_Spfcl_Min_Fl), L(Bub_Diam_parm, 1), L(Bub_Diam_parm, 2)}, {1});
  row_ft({"Bub_Diam_Term1"}, {P(Bub_Diam_Max, 2), P(Bub_Diam_Max, 1), P(Bub_Diam_Max, 3)}, {1});
  row_ft({"Bub_Diam_Term2"}, {P(Bub_Diam_Max, 3), P(Bub_Diam_Max), P(Vessel_Diameter)}, {2});
  // The row links gas volume, phase area and superficial velocity. The moles in its name are
  // reached through the Vol_Em_Gas row, which ties this volume to moles and molar volume.
  row_ft({"Em_Gas_Moles"}, {P(Vol_Em_Gas), P(XArea_Emul_Phase), P(Vel_Spfcl_Em_Gas)}, {1});
  row({"Em_Gas_Temp"}, {P(Em_Gas, kT), L(Emulsion_Temp)}, TT);
  row({"Em_Gas_Pres"}, {P(Em_Gas, kP), P(Bed_Pres)}, TT);
  prop_row({"Em_Gas_Enth"}, P(Em_Gas, kH), P(Em_Gas, kT), P(Em_Gas, kP), P(Em_Gas_mf), FT);
  prop_row({"Em_Gas_Mvol"}, P(Em_Gas, kV), P(Em_Gas, kT), P(Em_Gas, kP), P(Em_Gas_mf), FT);
  // The emulsion gas has the composition of the bubble gas at the same point, component by
  // component.
  for (i64 i = 0; i < nc; ++i) row(RowName{"Em_Gas_mf_", 0, "", i}, {P(Em_Gas_mf, i), P(Bub_Gas_mf, i)}, TT);
  s.row(RowName{"Mass_Em_Gas"});
  nz(P(Mass_Em_Gas), FT);
  for (i64 i = 0; i < nc; ++i) nz(P(Em_Gas_mf, i), FF);
  nz(P(Em_Gas), FF);
  row_ft({"Vol_Em_Gas"}, {P(Vol_Em_Gas), P(Em_Gas), P(Em_Gas, kV)}, {1});
  row_ft({"Dens_Em_Gas"}, {P(Dens_Em_Gas), P(Vol_Em_Gas), P(Mass_Em_Gas)}, {3});
  prop_row({"Visc_Em_Gas"}, P(Visc_Em_Gas), P(Em_Gas, kT), P(Em_Gas, kP), P(Em_Gas_mf), TT);
  prop_row({"ThCond_Em_Gas"}, P(ThCond_Em_Gas), P(Em_Gas, kT), P(Em_Gas, kP), P(Em_Gas_mf), TT);
  prop_row({"Cp_Em_Gas"}, P(Cp_Em_Gas), P(Em_Gas, kT), P(Em_Gas, kP), P(Em_Gas_mf), TT);
  row_ft({"Vel_Spfcl_Em_Gas"}, {P(Vel_Spfcl_Em_Gas), P(Vel_Spfcl_Min_Bub), L(Emul_Spfcl_Vel_parm)}, {1});
  row_ft({"Eff_Vel_Emulsion"}, {P(Eff_Vel_Emulsion), P(Emul_Void_Frac), P(Vel_Spfcl_Em_Gas)}, {3});
  row({"Bed_Frac_Emulsion"}, {P(Bed_Frac_Emulsion), P(Bed_Frac_Bubbles)}, TT);
  row({"XArea_Emul_Phase"}, {P(XArea_Emul_Phase), P(XSect_Area_Bed), P(XArea_Bub_Phase)}, TT);
  row_ft({"Emul_Void_Frac"}, {P(Emul_Void_Frac), P(Void_Min_Bub), L(Emul_Void_parm)}, {1});
  row({"Emul_Solid_Frac"}, {P(Emul_Solid_Frac), P(Emul_Void_Frac)}, TT);
  row_ft({"Emul_Bulk_Density"}, {P(Emul_Bulk_Density), P(Emul_Solid_Frac), L(Regen, 4)}, {1});
  row({"Delta_Density"}, {P(Delta_Density), P(Dens_Em_Gas), L(Regen, 4)}, TT);
  row({"Archemedes_No"}, {P(Archemedes_No), P(Visc_Em_Gas), P(Dens_Em_Gas), P(Delta_Density), L(Regen, 5)}, FF);
  const i64 method = w.iopt[1];
  // The values are kMethodErgun and kMethodGeldart; any other value, kMethodKunii included, takes
  // the last branch. The choice changes the entries from 6 to 5 or 2 but leaves one row, so later
  // row numbers do not move.
  if (method == 22)
    row({"Vel_Spfcl_Min_Fl"},
        {P(Vel_Spfcl_Min_Fl), P(Visc_Em_Gas), P(Void_Min_Fl), P(Void_Min_Fl_Sq), P(Delta_Density), L(Regen, 5)}, FF);
  else if (method == 23)
    row({"Vel_Spfcl_Min_Fl"}, {P(Vel_Spfcl_Min_Fl), P(Visc_Em_Gas), P(Dens_Em_Gas), P(Delta_Density), L(Regen, 5)},
        FF);
  else
    row_ft({"Vel_Spfcl_Min_Fl"}, {P(Part_Reynolds_No), P(Archemedes_No)}, {1});
  row({"Vel_Spfcl_Min_Bub"},
      {P(Vel_Spfcl_Min_Bub), P(Vel_Spfcl_Min_Fl), P(Visc_Em_Gas), P(Dens_Em_Gas), P(Delta_Density), L(Regen, 5),
       L(Frac_Part_45um)},
      FF);
  // This row and the next hold the same two columns in opposite order. They are two separate
  // equations, and the entry order has to match that of the residuals.
  row({"Void_Min_Fl"}, {P(Void_Min_Fl_Sq), P(Void_Min_Fl)}, FF);
  row({"Void_Min_Fl_Sq"}, {P(Void_Min_Fl), P(Void_Min_Fl_Sq)}, FF);
  row({"Void_Min_Bub"},
      {P(Void_Min_Fl), P(Void_Min_Fl_Sq), P(Void_Min_Bub), P(Void_Min_Bub_Sq), P(Vel_Spfcl_Min_Fl), P(Vel_Spfcl_Min_Bub)},
      FF);
  row({"Void_Min_Bub_Sq"}, {P(Void_Min_Bub), P(Void_Min_Bub_Sq)}, FF);
  row_ft({"Pct_Abv_MF_Void"}, {P(Pct_Abv_MF_Void), P(Void_Min_Fl), P(Emul_Void_Frac)}, {3});
  row_ft({"Pct_Abv_MF_Vel"}, {P(Pct_Abv_MF_Vel), P(Vel_Spfcl_Min_Fl), P(Vel_Spfcl_Em_Gas)}, {3});
  row({"Part_Reynolds_No"}, {P(Part_Reynolds_No), P(Visc_Em_Gas), P(Dens_Em_Gas), P(Vel_Spfcl_Min_Fl), L(Regen, 5)},
      FF);

  // --- the kinetics ---
  s.kinetics(kinetics_columns(w), seg);

  // Point 1 has its starting values in place of the axial rows; writing both would give these
  // variables two equations each.
  if (w.point == 1) return;
  // --- Table 4: the axial rows ---
  const i64* kin = w.kin;
  // Adds a further 0-based offset i to the place found in kin. For the net generations i is the
  // component's position in the list, so no gas lookup is needed.
  auto kp = [&](i64 word, i64 i) { return w.pt[Kin_Point] + kin[word - 1] - 1 + i; };
  s.row(RowName{"Bed_Tot_Moles_Gas"});
  nz(P(Bed_Tot_Mol_Gas), TT);
  for (i64 i = 0; i < nc; ++i) nz(P(Bed_Tot_mol, i), TT);
  // The axial balance of one gas: the spline group stands for the change along the bed, and area,
  // net generation and bed height form the source. The spline entries belong to the row opened
  // just before and must follow its plain entries.
  for (i64 i = 0; i < nc; ++i) {
    row(RowName{"Bed_Tot_mol_", 0, "", i}, {P(XSect_Area_Bed), kp(17, i), L(Dense_Bed_Height)}, FF);
    s.spline(P(Bed_Tot_mol, i));
  }
  // These are rates 0, 4 and 8 of kRates: the intrinsic burn rates of lumped coke, carbon and
  // hydrogen.
  const i64 r1 = kp(16, kin[4] - 1), r5 = kp(16, kin[8] - 1), r9 = kp(16, kin[12] - 1);
  // With segregated burning the total coke row takes both the carbon and the hydrogen rate, and
  // each element then has its own row. Lumped burning has the one row with the coke rate.
  if (seg) {
    row_ft({"Coke_Burn"}, {r5, r9, P(Avg_Bed_Density), P(XSect_Area_Bed), L(Dense_Bed_Height)}, {1, 2, 3, 4, 5});
    s.spline(P(Coke_Burn));
    row_ft({"C_Burn"}, {r5, P(Avg_Bed_Density), P(XSect_Area_Bed), L(Dense_Bed_Height)}, {1, 2, 3, 4});
    s.spline(P(Carbon_Burn));
    row_ft({"H_Burn"}, {r9, P(Avg_Bed_Density), P(XSect_Area_Bed), L(Dense_Bed_Height)}, {1, 2, 3, 4});
    s.spline(P(Hydrogen_Burn));
  } else {
    row_ft({"Coke_Burn"}, {r1, P(Avg_Bed_Density), P(XSect_Area_Bed), L(Dense_Bed_Height)}, {1, 2, 3, 4});
    s.spline(P(Coke_Burn));
  }
  // The spline group stands alone, so no source term acts on the temperature along the bed.
  s.row(RowName{"Bed_Temp"});
  s.spline(P(Bed_Temp));
  // Pressure and pressure drop change together: the row holds both spline groups, and the drop
  // itself gets its source from the density in the next row.
  s.row(RowName{"Bed_Pres"});
  s.spline(P(Bed_Pres));
  s.spline(P(Bed_Delta_P));
  row_ft({"Bed_Delta_P"}, {P(Avg_Bed_Density), L(DP_Overall_parm), L(Dense_Bed_Height)}, {1, 2, 3});
  s.spline(P(Bed_Delta_P));
  row_ft({"Int_Avg_Bed_Pres"}, {P(Bed_Z), P(Bed_Pres)}, {2});
  s.spline(P(Int_Avg_Bed_Pres));
  row({"Tot_Vol_Bed"}, {P(XSect_Area_Bed), L(Dense_Bed_Height)}, FF);
  s.spline(P(Tot_Vol_Bed));
  row({"Tot_Vol_Emul"}, {P(XArea_Emul_Phase), L(Dense_Bed_Height)}, FF);
  s.spline(P(Tot_Vol_Emul));
  row({"Bed_Mass_Holdup"}, {P(Emul_Bulk_Density), P(XArea_Emul_Phase), L(Dense_Bed_Height)}, FF);
  s.spline(P(Bed_Mass_Holdup));
  row({"Bed_Wall_Area"}, {P(Vessel_Diameter), L(Dense_Bed_Height)}, FF);
  s.spline(P(Bed_Wall_Area));
  // Fractions and partial pressures are algebraic at each point and have no spline group, although
  // they stand among the axial rows.
  for (i64 i = 0; i < nc; ++i)
    row(RowName{"Bub_Gas_mf_", 0, "", i}, {P(Bub_Gas_mf, i), P(Bed_Tot_Mol_Gas), P(Bed_Tot_mol, i)}, FF);
  for (i64 i = 0; i < nc; ++i)
    row(RowName{"Part_Pres_", 0, "", i}, {P(Bub_Gas_mf, i), P(Partial_Pres, i), P(Bed_Pres)}, FF);
  row({"Eff_Bub_Res_Time"}, {P(Bub_Rise_Vel), L(Dense_Bed_Height)}, FF);
  s.spline(P(Eff_Bub_Res_Time));
}

}  // namespace fcc::rgdb

#include "frame/collocation.h"

namespace fcc::rgdb {

// The host's sink: every entry through EQS_NEXT_NZ (kind 1), the spline
// groups through EQS_QLVDELAS and EQS_QLVINTAS, the kinetics through
// EQS_RGDKINAS.
struct HostSink {
  // r and n refer to the caller's counters, which the host routines also receive by address. Since
  // row() advances r before any entry is written, r must start at the row before the first one.
  i64& r;
  i64& n;
  i64* rows;
  i64* cols;
  const i64* iopt;
  const i64* kin;
  // The defaults serve a sink that writes plain entries. Before spline() or top() is called the
  // caller must fill in the counts and pointers they pass: both use npv and orders, while breaks,
  // nspl and nerr go to top() alone.
  i64 npv = 0, nspl = 0, spline_index = 0, place = 0;
  const i64* orders = nullptr;
  const double* breaks = nullptr;
  i64* nerr = nullptr;

  // The name is dropped, as the host needs the number only.
  void row(const RowName&) { ++r; }
  void nz(i64 col, bool f1, bool f2) {
    // The host routine takes addresses, so the flags and the kind are first stored in locals, with
    // the booleans turned into 1 or 0.
    const eqs_log a = f1 ? 1 : 0, b = f2 ? 1 : 0, arg4 = 0;
    const i64 kind = 1;
    EQS_NEXT_NZ(&a, &b, &kind, &arg4, &r, &n, rows, cols, &col);
  }
  void spline(i64 col) {
    // The routine's signature has room for this argument, so a zero is passed to fill the place;
    // spline_index and place select the group at the current point.
    const i64 unread = 0;
    EQS_QLVDELAS(&r, &n, rows, cols, &col, &unread, orders, &npv, &spline_index, &place);
  }
  void top(i64 col) {
    // The spline is evaluated at the normalised top of the bed, 1.0, for the variable whose
    // point-1 column is col.
    const double end = 1.0;
    const i64 widen = 0;
    EQS_QLVINTAS(&r, &n, rows, cols, &nspl, orders, breaks, &npv, &col, &end, &widen, nerr);
  }
  // The burn option argument is ignored, because the routine gets iopt and kin and can read the
  // option there. No row() call is made for the kinetics rows; r and n are handed over by address.
  // The order of the column arguments must match the routine's parameter list, since they share
  // one type and a swap would compile.
  void kinetics(const KinCols& k, bool) {
    const i64 unread = 0;
    EQS_RGDKINAS(&r, &n, rows, cols, iopt, nullptr, kin, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 &k.bub_mf, &k.bed_pres, &unread, &k.bed_dens, &k.bed_void, &k.lnk, &k.rate, &k.netgen, &k.ratio,
                 &k.inv, &k.coef, &k.coke_rc, &k.carbon_rc, &k.hydrogen_rc, &k.pp_o2, &k.emul_temp, &unread, &k.hc,
                 &k.mwc, &k.ln_a, &k.ea, &k.a_ratio, &k.cat_act, &k.gas_act, &k.m[0], &k.m[1], &k.m[2], &k.m[3],
                 &k.m[4], &k.m[5], &k.m[6], &k.pk, &k.pc);
  }
};

}  // namespace fcc::rgdb
