// The dense bed's variables as its model definition names them: the point
// template (one collocation point) and the lumped variables, each with its
// stem, the unit class of its label, and for the lumped ones the variable
// flag and the port stream number. The order is the layout's (rgdb.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "host/text/fformat.h"
#include "regenerator/densebed/rgdb.h"
#include "regenerator/densebed/rgdb_pattern.h"

namespace fcc::rgdb::names {

// The enumerators run from 0 without gaps, so kUnitKeys at the end equals the number of keys and
// can size a table indexed by key. A new key goes before it.
enum UnitKey : int {
  uNone, uMolarFlow, uTemp, uPres, uMolarEnth, uMolarVol, uDens, uVisc, uLength, uArea, uVolume, uVolFlow,
  uVelocity, uTime, uSpecEnth, uDuty, uMass, uThermCond, uHeatCap, uMolarHeatCap, uMassFlow, uMf, uWf, uPct,
  uPpm, uMassPerHour, uMolesPerHour, uDutyPerArea, uInvKpaH, uKmolKgKpaH, uKmolKpaHm3, kUnitKeys
};

// Units without a case here become uNone, so their labels carry no unit. Keys such as uPct, uPpm,
// uMassPerHour and uInvKpaH have no case that returns them; the tables and branches below assign
// them directly.
inline UnitKey key_of(Unit u) {
  switch (u) {
    case Unit::MolarFlow: return uMolarFlow;
    case Unit::Temp: return uTemp;
    case Unit::Pres: return uPres;
    case Unit::MolarEnth: return uMolarEnth;
    case Unit::MolarVol: return uMolarVol;
    case Unit::Dens: return uDens;
    case Unit::Visc: return uVisc;
    case Unit::Length: return uLength;
    case Unit::Area: return uArea;
    case Unit::Volume: return uVolume;
    case Unit::VolFlow: return uVolFlow;
    case Unit::Velocity: return uVelocity;
    case Unit::Time: return uTime;
    case Unit::SpecEnth: return uSpecEnth;
    case Unit::Duty: return uDuty;
    case Unit::Mass: return uMass;
    case Unit::ThermCond: return uThermCond;
    case Unit::HeatCap: return uHeatCap;
    case Unit::MolarHeatCap: return uMolarHeatCap;
    case Unit::MassFlow: return uMassFlow;
    case Unit::Mf: return uMf;
    case Unit::Wf: return uWf;
    case Unit::DutyPerArea: return uDutyPerArea;
    default: return uNone;
  }
}

// The gas slate of the names: the five gases whatever the configured list.
inline constexpr i64 kNamedGases = 5;

// Read in step with kVaporUnits by the same subscript. The order is also that of the stream
// columns in declare_point: moles 0, temperature 1, pressure 2, enthalpy 3, molar volume 4.
inline constexpr std::string_view kVaporFields[5] = {"_Moles", "_Temp", "_Pres", "_Enth", "_Mvol"};
inline constexpr UnitKey kVaporUnits[5] = {uMolarFlow, uTemp, uPres, uMolarEnth, uMolarVol};
// The position in this table is the column offset within a catalyst stream, which declare_point
// writes as a plain number: 10 is the coke on catalyst, 11 .. 15 its C, H, O, N and S, 16 the NiEq
// value. Reordering the names would detach them from those rows.
inline constexpr std::string_view kCatFields[17] = {
    "_Solid_Mass", "_Solid_Temp", "_Solid_Pres", "_Solid_Enth", "_Solid_Dens", "_Cat_Diam", "_Cat_Dens",
    "_Coke_Dens",  "_Cat_Cp",     "_Coke_Cp",    "_Coke_On_Cat", "_Coke_C",    "_Coke_H",   "_Coke_O",
    "_Coke_N",     "_Coke_S",     "_Cat_NiEq"};
inline constexpr UnitKey kCatUnits[17] = {uMassFlow, uTemp, uPres, uSpecEnth, uDens, uLength, uDens, uDens, uHeatCap,
                                          uHeatCap,  uWf,   uWf,   uWf,       uWf,   uWf,     uWf,   uPpm};
// Positions 0 .. 6 are the rate constants, 7 .. 16 the rates, 17 and 18 the CO/CO2 ratio and its
// inverse term, 19 .. 22 the coefficients. The five NetGen names are missing here because they
// depend on the gas; with them the point has 23 + 5 = 28 kinetics names.
inline constexpr std::string_view kKinPoint[23] = {
    "Ln_k_COKE_Burn_Intr", "Ln_k_COKECO_Het_Burn", "Ln_k_COKECO_Hom_Burn", "Ln_k_C_Burn_Intr",
    "Ln_k_CO_Het_Burn",    "Ln_k_CO_Hom_Burn",     "Ln_k_H_Burn_Intr",     "Rate_COKE_Burn_Intr",
    "Rate_COKE_Burn_Molar", "Rate_COKECO_Het_Burn", "Rate_COKECO_Hom_Burn", "Rate_C_Burn_Intr",
    "Rate_C_Burn_Molar",   "Rate_CO_Het_Burn",     "Rate_CO_Hom_Burn",     "Rate_H_Burn_Intr",
    "Rate_H_Burn_Molar",   "Intr_CO_CO2_Ratio",    "Inv_Intr_Rat_Pls1",    "Cburn_O2_Coef",
    "Cburn_CO_Coef",       "Cburn_CO2_Coef",       "Cburn_H2O_Coef"};
// Positions 0 .. 6 and 7 .. 13 hold the constants and activation energies of the same seven laws,
// so k and k + 7 belong together; active() in lumped_list relies on that. Positions 18 .. 24 are
// the seven O2 powers.
inline constexpr std::string_view kKinParam[28] = {
    "Ln_A_COKE_Burn",       "LnA_COKECOHetBurn",        "LnA_COKECOHomBurn",        "Ln_A_C_Burn",
    "LnA_COHetBurn",        "LnA_COHomBurn",            "Ln_A_H_Burn",              "EA_Over_R_COKE_Burn",
    "EA_Over_R_COKECO_Het_Burn", "EA_Over_R_COKECO_Hom_Burn", "EA_Over_R_C_Burn",  "EA_Over_R_CO_Het_Burn",
    "EA_Over_R_CO_Hom_Burn", "EA_Over_R_H_Burn",        "A_Intr_Ratio",             "EA_Intr_Ratio",
    "Cat_Burn_Act",         "Gas_Burn_Act",             "COKECburn_O2_Pow",         "COKECO_Het_O2_Pow",
    "COKECO_Homo_O2_Pow",   "Cburn_O2_Pow",             "CO_Het_O2_Pow",            "CO_Homo_O2_Pow",
    "Hburn_O2_Pow",         "COKE_Kinetic_Parm",        "CHNS_Kinetic_Parm",        "DH_Coke_Desorp"};
inline constexpr UnitKey kKinParamUnits[28] = {
    uInvKpaH,   uKmolKgKpaH, uKmolKpaHm3, uInvKpaH,   uKmolKgKpaH, uKmolKpaHm3, uInvKpaH,
    uMolarEnth, uMolarEnth,  uMolarEnth,  uMolarEnth, uMolarEnth,  uMolarEnth,  uMolarEnth,
    uNone,      uNone,       uPct,        uPct,       uNone,       uNone,       uNone,
    uNone,      uNone,       uNone,       uNone,      uNone,       uNone,       uSpecEnth};

// The point template: emit(name, unit) for each variable of one point (the
// five gases' template, 121 variables, 123 with segregated burning).
template <class Fn>
void point_template(const Shape& sh, Fn&& emit) {
  // One buffer is cleared and refilled for each name, so an emit that keeps a name beyond its call
  // should copy the text.
  Line nm;
  auto one = [&](std::string_view a, std::string_view b, std::string_view c, UnitKey u) {
    nm.clear();
    nm.add(a).add(b).add(c);
    emit(nm.view(), u);
  };
  for (int g = 0; g < kPointGroups; ++g) {
    const GroupInfo& gi = kPointInfo[g];
    // Groups marked Len::Inside get no names of their own in this loop. A branch for a
    // neighbouring group can supply them, as the vapour branch does by emitting the mole fractions
    // after its five fields.
    if (!present(gi.opt, sh) || gi.len == Len::Inside) continue;
    const std::string_view stem = gi.stem;
    if (g == Bed_Tot_mol) {
      for (i64 i = 0; i < kNamedGases; ++i) one("Bed_Tot_mol_", kGasNames[i], "", uMolarFlow);
    } else if (g == Partial_Pres) {
      for (i64 i = 0; i < kNamedGases; ++i) one("Partial_Pres_", kGasNames[i], "", uPres);
    } else if (g == Bub_Gas || g == Em_Gas) {
      for (int f = 0; f < 5; ++f) one(stem, kVaporFields[f], "", kVaporUnits[f]);
      // The two phases use different prefixes: the O2 fraction is Bub_Gas_mf_O2 in the bubbles but
      // Em_Gas_O2 in the emulsion.
      for (i64 i = 0; i < kNamedGases; ++i) one(g == Bub_Gas ? "Bub_Gas_mf_" : "Em_Gas_", kGasNames[i], "", uMf);
    } else if (g == Bub_Diam_Max) {
      one("Bub_Diam_Max", "", "", uLength);
      // These three follow the maximum diameter at offsets 1, 2 and 3 of the same group, which is
      // how declare_point addresses them.
      for (std::string_view s : {"Bub_Diam_Gamma", "Bub_Diam_Term1", "Bub_Diam_Term2"}) one(s, "", "", uNone);
    } else if (g == Kin_Point) {
      for (int k = 0; k < 23; ++k) {
        UnitKey u = uNone;
        // The intrinsic burn rates at 11 and 15 also lie within 8 .. 16, so this test must come
        // before the range test or they would get the molar unit.
        if (k == 7 || k == 11 || k == 15) u = uMassPerHour;
        else if (k >= 8 && k <= 16) u = uMolesPerHour;
        // The net generations go in just before the ratio, so they take offsets 17 .. 21 of the
        // group and Intr_CO_CO2_Ratio moves to 22.
        if (k == 17)
          for (i64 i = 0; i < kNamedGases; ++i) one("NetGen_", kGasNames[i], "", uMolesPerHour);
        one(kKinPoint[k], "", "", u);
      }
    } else {
      one(stem, "", "", key_of(gi.unit));
    }
  }
}

// The lumped variables: emit(name, unit, flag, stream). Two standpipes are
// named whatever their number.
template <class Fn>
void lumped_list(const Shape& sh, const i64* iopt, Fn&& emit) {
  const i64 g = sh.ngass;
  // G is the highest stream number used by the gas outlets, and the later ports count on from it.
  // With 3 outlets G = 12, so Entr is 13, Regen 14, the stripper terms 15 and 16 and the kinetics
  // 17; with one outlet G = 9 and Entr is 10.
  const int G = g >= 2 ? 9 + static_cast<int>(g) : 9;
  const bool seg = sh.seg;
  Line nm;
  auto one = [&](std::string_view a, std::string_view b, UnitKey u, char f, int s) {
    nm.clear();
    nm.add(a).add(b);
    emit(nm.view(), u, f, s);
  };
  // Emits ten names per stream, the five fields and then the five fractions, all with the same
  // flag and stream number.
  auto vapor = [&](std::string_view prefix, char f, int s) {
    for (int k = 0; k < 5; ++k) one(prefix, kVaporFields[k], kVaporUnits[k], f, s);
    for (i64 i = 0; i < kNamedGases; ++i) {
      nm.clear();
      nm.add(prefix).add("_mf_").add(kGasNames[i]);
      emit(nm.view(), uMf, f, s);
    }
  };
  auto catalyst = [&](std::string_view prefix, char f, int s) {
    for (int k = 0; k < 17; ++k) one(prefix, kCatFields[k], kCatUnits[k], f, s);
  };
  // The stem must end in "_Init", because its last five characters are cut off to form the second
  // name: Bed_Delta_P_Init is followed by Bed_Delta_P_Final. The pair takes offsets 0 and 1 of the
  // group.
  auto final_of = [&](std::string_view stem, UnitKey u, char f_init, char f_final) {
    one(stem, "", u, f_init, 0);
    nm.clear();
    nm.add(stem.substr(0, stem.size() - 5)).add("_Final");
    emit(nm.view(), u, f_final, 0);
  };
  // The kinetic set that the burn option uses.
  auto active = [&](int k) {
    // Each list pairs constants with their activation energies seven places later: 0, 1, 2 with 7,
    // 8, 9 for lumped coke burning, and 3 .. 6 with 10 .. 13 for segregated burning.
    static constexpr int kLumped[6] = {0, 1, 2, 7, 8, 9};
    static constexpr int kSeg[8] = {3, 4, 5, 6, 10, 11, 12, 13};
    if (seg) {
      for (int a : kSeg) if (a == k) return true;
      return false;
    }
    for (int a : kLumped) if (a == k) return true;
    return false;
  };
  for (int gr = 0; gr < kLumpedGroups; ++gr) {
    const GroupInfo& gi = kLumpedInfo[gr];
    if (!present(gi.opt, sh)) continue;
    const std::string_view stem = gi.stem;
    switch (gr) {
      case Spent_Vap: vapor("Spent_Vap", 'N', 1); break;
      case Regen_Air: vapor("Regen_Air", 'N', 2); break;
      case Enrich_Air: vapor("Enrich_Air", 'N', 3); break;
      case Spent: catalyst("Spent", 'N', 4); break;
      case Cycl: catalyst("Cycl", 'N', 5); break;
      case Reflux: catalyst("Reflux", 'N', 6); break;
      case StPipe_Flow:
        one("StPipe1_Flow", "", uMassFlow, 'B', 0);
        one("StPipe2_Flow", "", uMassFlow, 'B', 0);
        break;
      case StPipe_Ratio:
        one("StPipe1_Ratio", "", uNone, 'N', 0);
        one("StPipe2_Ratio", "", uNone, 'B', 0);
        break;
      case Bub_Gas_Out: vapor("Bub_Gas_Out", 'B', 7); break;
      case Eml_Gas_Out: vapor("Eml_Gas_Out", 'B', 8); break;
      case Mix_Gas_Out: vapor("Mix_Gas_Out", 'B', 9); break;
      case Mix_Outlets:
        for (i64 k = 1; k <= g; ++k) {
          Line pre;
          pre.add("Mix_");
          // The field width depends on the number of outlets and not on k, so the names of one
          // configuration share a width.
          if (g <= 9) pre.I(k, 1); else pre.I(k, 2);
          pre.add("_Gas_Out");
          char buf[32];
          const std::string_view p = pre.view();
          for (std::size_t c = 0; c < p.size() && c < sizeof buf; ++c) buf[c] = p[c];
          // Outlet k is stream 9 + k, so the first is 10, after the bubble, emulsion and mixed
          // streams 7, 8 and 9.
          vapor(std::string_view(buf, p.size() < sizeof buf ? p.size() : sizeof buf), 'B', 9 + static_cast<int>(k));
        }
        break;
      case Mix_SplRatio:
        for (i64 k = 1; k <= g; ++k) {
          nm.clear();
          nm.add("Mix_");
          if (g <= 9) nm.I(k, 1); else nm.I(k, 2);
          nm.add("_Gas_Out_SplRatio");
          // Unlike the outlet streams, the ratios share one stream number, that of the last
          // outlet, and the last ratio alone is flagged 'B'. With 3 outlets the flags are N, N, B,
          // all on stream 12.
          emit(nm.view(), uNone, k < g ? 'N' : 'B', 9 + static_cast<int>(g));
        }
        break;
      case Entr:
        for (int k = 0; k < 17; ++k) one("Entr", kCatFields[k], kCatUnits[k], k == 0 ? 'N' : 'B', G + 1);
        break;
      case Regen: catalyst("Regen", 'B', G + 2); break;
      case Init_Tot_Gas: vapor("Init_Tot_Gas", 'B', 0); break;
      case Init_Tot_Cat_Mass:
        one("Init_Tot_Cat_Mass", "", uMassFlow, 'B', 0);
        // These six follow the mass at offsets 1 .. 6, so declare_point reads the coke fraction at
        // 1 and the elements C to S at 2 .. 6.
        for (std::string_view f : {"_On_Cat", "_C", "_H", "_O", "_N", "_S"}) one("Init_Tot_Coke", f, uWf, 'B', 0);
        break;
      case Init_Cat_Inventory:
        // final_of can't build this pair, since the word that changes stands at the front of the
        // name.
        one("Init_Cat_Inventory", "", uMass, 'N', 0);
        one("Final_Cat_Inventory", "", uMass, 'B', 0);
        break;
      case Dense_Bed_Height_Init: final_of(stem, uLength, 'N', 'B'); break;
      case Dense_Bed_Volume_Init:
      case Tot_Emul_Volume_Init: final_of(stem, uVolume, 'N', 'B'); break;
      case Bed_Wall_Area_Init: final_of(stem, uArea, 'N', 'B'); break;
      case Eff_Bub_Res_Time_Blk: one("Eff_Bub_Res_Time", "", uTime, 'B', 0); break;
      case Eff_Bub_Res_Time_Init: final_of(stem, uTime, 'N', 'B'); break;
      case Bed_Delta_P_Init:
      case Int_Avg_Bed_Pres_Init: final_of(stem, uPres, 'N', 'B'); break;
      case Mass_Coke_Burn_Init:
      case Mass_C_Burn_Init:
      case Mass_H_Burn_Init: final_of(stem, uMassFlow, 'N', 'B'); break;
      case Emulsion:
        for (i64 i = 0; i < kNamedGases; ++i) one("Emulsion_", kGasNames[i], uMf, 'B', 0);
        break;
      // Initial and final partial pressures are two groups, and the gas name sits before the
      // suffix, so the names are built here instead of by final_of.
      case Avg_pp_Init:
      case Avg_pp_Final:
        for (i64 i = 0; i < kNamedGases; ++i) {
          nm.clear();
          nm.add("Avg_pp_").add(kGasNames[i]).add(gr == Avg_pp_Init ? "_Init" : "_Final");
          emit(nm.view(), uPres, 'B', 0);
        }
        break;
      // The flag follows the rows: declare_point writes a row of this name with segregated burning
      // and none without it.
      case Coke_H_C_Mol_Ratio_RG: one(stem, "", uNone, seg ? 'B' : 'N', 0); break;
      case Mass_Stripper_Coke: one(stem, "", uMassFlow, 'N', G + 3); break;
      case DH_Stripper_Coke_Desorp: one(stem, "", uSpecEnth, 'N', G + 4); break;
      case Em_Void_Regen_Cat:
        // Offset 2, the parameter, is shared by both void rows of declare_point, so the order of
        // these three matters.
        one("Em_Void_Regen_Cat", "", uNone, 'B', 0);
        one("Bed_Void_Regen_Cat", "", uNone, 'B', 0);
        one("Void_Rg_Cat_parm", "", uNone, 'N', 0);
        break;
      case Heat_Loss_Area_parm:
        one("Heat_Loss_Area_parm", "", uDutyPerArea, 'N', 0);
        one("Heat_Loss_Circ_parm", "", uNone, 'N', 0);
        break;
      case Bub_Diam_parm:
        one("Bub_Diam_parm", "", uNone, 'N', 0);
        one("Bub_Diam_Exp_parm", "", uNone, 'N', 0);
        one("Bub_Diam_Eq_Coef", "", uNone, 'B', 0);
        break;
      case Kin_Param:
        // The full set of 28 is emitted under either burn option, which keeps the column offsets
        // fixed. Constants and energies outside the chosen set go to stream 0 in place of G + 5,
        // as do positions 14 .. 27.
        for (int k = 0; k < 28; ++k) one(kKinParam[k], "", kKinParamUnits[k], 'N', active(k) ? G + 5 : 0);
        break;
      case Regen_Vess_ID_Base:
      case Spent_Cat_Height:
      case Regen_Cat_Height:
      case Dense_Bed_Height:
      case Bed_Pressure_Bot:
      case Ext_Heat_Addition:
      case Ext_Heat_Removal:
      case DP_Overall_parm:
      case Emul_Void_parm:
      case Bub_Rise_Rate_parm:
      case Emul_Spfcl_Vel_parm:
      // The groups listed above are the single-valued ones flagged 'N'. A new single-valued group
      // falls through to 'B' unless it is added to this list.
      case Frac_Part_45um: one(stem, "", key_of(gi.unit), 'N', 0); break;
      default: one(stem, "", key_of(gi.unit), 'B', 0); break;
    }
  }
  (void)iopt;
}

}  // namespace fcc::rgdb::names
