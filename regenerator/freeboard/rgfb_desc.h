// The freeboard's model description: the names and label units of the 80
// point variables and the 136 lumped variables (with their B/N flags and
// port streams), and the names of the three equation groups, in the order
// of the variable layout and of the residuals.
#pragma once

#include <string_view>

#include "regenerator/freeboard/rgfb_layout.h"

namespace fcc::rgfb::desc {

// The unit texts of the labels.
enum Unit : int {
  // Codes count up from uNone = 0, so kUnits comes out as 29, the number of codes before it. Add a
  // new unit ahead of kUnits; one put in the middle shifts the codes after it, and a table indexed
  // by code must shift with it.
  uNone, uMolarFlow, uTemp, uPres, uMolarEnth, uMolarVol, uMoleFrac, uDens, uWtFrac, uMassFlow, uVisc, uLength,
  uArea, uMassEnth, uDuty, uVel, uTime, uPct, uMassCp, uMolarCp, uThCond, uPpm, uVolFlow, uMassRate, uMolarRate,
  uHeatLossParm, uKinPreExp, uKinHet, uKinHom, kUnits
};

// An entry stores no position number: its place in the array is its position, so reordering
// entries renumbers variables. The texts are views of string literals, so an entry owns nothing.
struct Variable {
  std::string_view name;
  Unit unit;
  // Entries with two values leave this empty, which means the name serves as the label. Heat_Loss
  // is the one point variable that sets it, to a text differing only in case.
  std::string_view label = {};  // the label's own text when it differs from the name
};

struct Lumped {
  std::string_view name;
  Unit unit;
  // The flag belongs to the single variable and not to its family: Delta_P_Init is 'N' while
  // Delta_P_Total and Delta_P_Final are 'B'.
  char flag;   // 'N' fixed by the plant, 'B' computed
  // Variables of one port share a number: ten DB_Flue values carry stream 1, but DB_Flue_Mass and
  // DB_Flue_Inlet_DP carry 0. Streams 3 to 6 come from kCatStreams, and 7 groups the six Ln_A and
  // EA_Over_R kinetic parameters.
  int stream;  // port stream number, 0 for none
};

// The `Catalyst Stream` fields and their units.
inline constexpr std::string_view kCatFieldNames[kCatFields] = {
    "Solid_Mass", "Solid_Temp", "Solid_Pres", "Solid_Enth", "Solid_Dens", "Cat_Diam", "Cat_Dens", "Coke_Dens",
    "Cat_Cp",     "Coke_Cp",    "Coke_On_Cat", "Coke_C",    "Coke_H",     "Coke_O",   "Coke_N",   "Coke_S",
    "Cat_NiEq"};
// Matched to kCatFieldNames by index, so the two must be reordered together: index 10 is
// Coke_On_Cat with uWtFrac and index 16 is Cat_NiEq with uPpm. A swap in one of them would still
// compile.
inline constexpr Unit kCatFieldUnits[kCatFields] = {uMassFlow, uTemp,   uPres,   uMassEnth, uDens,   uLength,
                                                    uDens,     uDens,   uMassCp, uMassCp,   uWtFrac, uWtFrac,
                                                    uWtFrac,   uWtFrac, uWtFrac, uWtFrac,   uPpm};

// Position is index plus 1. Positions 38 to 54 repeat the 17 catalyst fields in the order of
// kCatFieldNames, so field 11, Coke_On_Cat, is position 37 + 11 = 48. The fixed bound rejects an
// extra entry but not a missing one, which would leave a nameless uNone entry at the end.
inline constexpr Variable kPointVariables[kPointVars] = {
    {"Freeboard_Temp", uTemp},        {"Freeboard_Pres", uPres},       {"Void_Fraction", uNone},
    {"Solid_Fraction", uNone},        {"Bulk_Density", uDens},         {"Delta_Density", uDens},
    {"Freeboard_DP", uPres},          {"XSect_Area", uArea},           {"Vessel_Diameter", uLength},
    {"Vel_Spfcl", uVel},              {"Vap_Vol_Flow", uVolFlow},      {"Freeboard_Holdup", uMassFlow},
    {"Regenerator_Height", uLength},  {"Freeboard_Height", uLength},   {"Freeboard_Z", uLength},
    {"Part_Pres_O2", uPres},          {"Flue_Gas_Moles", uMolarFlow},  {"Flue_Gas_Temp", uTemp},
    {"Flue_Gas_Pres", uPres},         {"Flue_Gas_Enth", uMolarEnth},   {"Flue_Gas_Mvol", uMolarVol},
    {"Flue_Gas_N2", uMoleFrac},       {"Flue_Gas_O2", uMoleFrac},      {"Flue_Gas_CO", uMoleFrac},
    {"Flue_Gas_CO2", uMoleFrac},      {"Flue_Gas_H2O", uMoleFrac},     {"Flue_Gas_Mol_N2", uMolarFlow},
    {"Flue_Gas_Mol_O2", uMolarFlow},  {"Flue_Gas_Mol_CO", uMolarFlow}, {"Flue_Gas_Mol_CO2", uMolarFlow},
    {"Flue_Gas_Mol_H2O", uMolarFlow}, {"Mass_Flue_Gas", uMassFlow},    {"Vol_Flue_Gas", uVolFlow},
    {"Dens_Flue_Gas", uDens},         {"Visc_Flue_Gas", uVisc},        {"ThCond_Flue_Gas", uThCond},
    {"Cp_Flue_Gas", uMolarCp},        {"FB_Solid_Mass", uMassFlow},    {"FB_Solid_Temp", uTemp},
    {"FB_Solid_Pres", uPres},         {"FB_Solid_Enth", uMassEnth},    {"FB_Solid_Dens", uDens},
    {"FB_Cat_Diam", uLength},         {"FB_Cat_Dens", uDens},          {"FB_Coke_Dens", uDens},
    {"FB_Cat_Cp", uMassCp},           {"FB_Coke_Cp", uMassCp},         {"FB_Coke_On_Cat", uWtFrac},
    {"FB_Cat_C_Coke", uWtFrac},       {"FB_Cat_H_Coke", uWtFrac},      {"FB_Cat_O_Coke", uWtFrac},
    {"FB_Cat_N_Coke", uWtFrac},       {"FB_Cat_S_Coke", uWtFrac},      {"FB_Cat_NiEq", uPpm},
    {"Mass_Coke", uMassFlow},         {"Mass_Coke_Burn", uMassFlow},   {"Eff_Res_Time", uTime},
    {"Total_Enthalpy", uDuty},        {"Part_Reynolds_No", uNone},     {"Vap_Reynolds_No", uNone},
    {"Heat_Loss", uDuty, "Heat_loss"}, {"Surface_Area", uArea},        {"Ln_k_C_Burn_Intr", uNone},
    {"Ln_k_CO_Het_Burn", uNone},      {"Ln_k_CO_Hom_Burn", uNone},     {"Rate_C_Burn_Intr", uMassRate},
    {"Rate_C_Burn_Molar", uMolarRate}, {"Rate_CO_Het_Burn", uMolarRate}, {"Rate_CO_Hom_Burn", uMolarRate},
    {"NetGen_N2", uMolarRate},        {"NetGen_O2", uMolarRate},       {"NetGen_CO", uMolarRate},
    {"NetGen_CO2", uMolarRate},       {"NetGen_H2O", uMolarRate},      {"Intr_CO_CO2_Ratio", uNone},
    {"Inv_Intr_Rat_Pls1", uNone},     {"Cburn_O2_Coef", uNone},        {"Cburn_CO_Coef", uNone},
    {"Cburn_CO2_Coef", uNone},        {"Cburn_H2O_Coef", uNone},
};

// The lumped variables other than the four catalyst streams (positions
// 24-91, written from kCatFieldNames), in layout order; an empty name marks
// where the catalyst streams stand.
inline constexpr Lumped kLumpedHead[] = {
    {"DB_Flue_Moles", uMolarFlow, 'N', 1},  {"DB_Flue_Temp", uTemp, 'N', 1},      {"DB_Flue_Pres", uPres, 'N', 1},
    {"DB_Flue_Enth", uMolarEnth, 'N', 1},   {"DB_Flue_Mvol", uMolarVol, 'N', 1},  {"DB_Flue_N2", uMoleFrac, 'N', 1},
    {"DB_Flue_O2", uMoleFrac, 'N', 1},      {"DB_Flue_CO", uMoleFrac, 'N', 1},    {"DB_Flue_CO2", uMoleFrac, 'N', 1},
    {"DB_Flue_H2O", uMoleFrac, 'N', 1},     {"DB_Flue_Mass", uMassFlow, 'B', 0},  {"DB_Flue_Inlet_DP", uPres, 'N', 0},
    {"Cycl_Flue_Moles", uMolarFlow, 'B', 2}, {"Cycl_Flue_Temp", uTemp, 'B', 2},   {"Cycl_Flue_Pres", uPres, 'B', 2},
    {"Cycl_Flue_Enth", uMolarEnth, 'B', 2}, {"Cycl_Flue_Mvol", uMolarVol, 'B', 2}, {"Cycl_Flue_N2", uMoleFrac, 'B', 2},
    {"Cycl_Flue_O2", uMoleFrac, 'B', 2},    {"Cycl_Flue_CO", uMoleFrac, 'B', 2},  {"Cycl_Flue_CO2", uMoleFrac, 'B', 2},
    {"Cycl_Flue_H2O", uMoleFrac, 'B', 2},   {"Cycl_Flue_Mass", uMassFlow, 'B', 0},
};
// The first entry is position 92, after the 23 head entries and 4 x 17 = 68 catalyst fields, and
// the last, DH_Coke_Desorp, is 136. Inserting an entry moves the position of those behind it.
inline constexpr Lumped kLumpedTail[] = {
    {"Total_Coke_Mass_In", uMassFlow, 'B', 0},  {"Total_Coke_Mass_Out", uMassFlow, 'B', 0},
    {"Regen_Vess_ID_Base", uLength, 'N', 0},    {"Regen_Vess_Height", uLength, 'N', 0},
    {"Cyclone_Inlet_Height", uLength, 'N', 0},  {"Dense_Bed_Height", uLength, 'N', 0},
    {"Freeboard_Length", uLength, 'B', 0},      {"Eff_FB_Res_Time", uTime, 'B', 0},
    {"Eff_Res_Time_Init", uTime, 'N', 0},       {"Eff_Res_Time_Final", uTime, 'B', 0},
    {"Delta_P_Total", uPres, 'B', 0},           {"Delta_P_Init", uPres, 'N', 0},
    {"Delta_P_Final", uPres, 'B', 0},           {"Cycl_Inlet_Pres", uPres, 'B', 0},
    {"Interface_Pres", uPres, 'B', 0},          {"Coke_Conversion", uPct, 'B', 0},
    {"Coke_H_C_Mol_Ratio", uNone, 'B', 0},      {"Avg_MW_Coke", uNone, 'B', 0},
    {"Mass_Coke_Converted", uMassFlow, 'B', 0}, {"Heat_Loss_Parm", uHeatLossParm, 'N', 0},
    {"Interfacial_Diam", uLength, 'N', 0},      {"Interfacial_Xarea", uArea, 'B', 0},
    {"Entrain_Mass_Flux", uNone, 'B', 0},       {"Entrain_Flux_Term1", uNone, 'B', 0},
    {"Entrain_Flux_Term2", uNone, 'B', 0},      {"Entrain_Flux_Parm1", uNone, 'N', 0},
    {"Entrain_Flux_Parm2", uNone, 'N', 0},      {"Entrain_Flux_Parm3", uNone, 'N', 0},
    {"Ln_A_C_Burn", uKinPreExp, 'N', 7},        {"LnA_COHetBurn", uKinHet, 'N', 7},
    {"LnA_COHomBurn", uKinHom, 'N', 7},         {"EA_Over_R_C_Burn", uMolarEnth, 'N', 7},
    {"EA_Over_R_CO_Het_Burn", uMolarEnth, 'N', 7}, {"EA_Over_R_CO_Hom_Burn", uMolarEnth, 'N', 7},
    {"A_Intr_Ratio", uNone, 'N', 0},            {"EA_Intr_Ratio", uNone, 'N', 0},
    {"Cat_Burn_Act", uPct, 'N', 0},             {"Gas_Burn_Act", uPct, 'N', 0},
    {"Cburn_O2_Pow", uNone, 'N', 0},            {"CO_Het_O2_Pow", uNone, 'N', 0},
    {"CO_Homo_O2_Pow", uNone, 'N', 0},          {"CRC_Kinetic_Parm1", uNone, 'N', 0},
    {"CRC_Kinetic_Parm2", uNone, 'N', 0},       {"CRC_Kinetic_Parm3", uNone, 'N', 0},
    {"DH_Coke_Desorp", uMassEnth, 'N', 0},
};
// The sum is 23 + 68 + 45 = 136. Both arrays take their size from their entries, so one dropped or
// added fails here, while two swapped entries still pass.
static_assert(std::size(kLumpedHead) + 4 * kCatFields + std::size(kLumpedTail) == kLumpedVars);

// The four lumped catalyst streams: prefix, the flag of the mass and of the
// other fields, the port stream.
struct CatStream {
  std::string_view prefix;
  // The mass flag goes with Solid_Mass, the first field, and the field flag with the other 16.
  // Entrain_ is the stream that needs both: its mass is computed while its properties are fixed.
  char mass_flag, field_flag;
  int stream;
};
// The order sets the layout: stream k, counted from 0, starts at position 24 + 17k. Entrain_ is
// therefore 24-40, Cycl_ 41-57, RflTop_ 58-74 and RflToDB_ 75-91, and Coke_On_Cat of RflTop_ is 58
// + 10 = 68.
inline constexpr CatStream kCatStreams[4] = {
    {"Entrain_", 'B', 'N', 3}, {"Cycl_", 'B', 'B', 4}, {"RflTop_", 'B', 'B', 5}, {"RflToDB_", 'B', 'B', 6}};

// Equation names: the lumped equations of point 1, the every-point
// equations (the kinetic ones are named like their variables, point
// positions 63-80) and the equations of the later points.
inline constexpr std::string_view kFlueNames[kVapHead] = {"Moles", "Temp", "Pres", "Enth", "Mvol"};
// The mole fractions, molar flows and NetGen_ variables of a point keep this gas order. The Cburn_
// coefficients leave out N2, so their index is one lower: O2 is 1 here and 0 there.
inline constexpr std::string_view kGasNames[kGases] = {"N2", "O2", "CO", "CO2", "H2O"};
// The 17 catalyst equations of a stream with prefix P: P_Cat_Mass ..
inline constexpr std::string_view kCatEquationTails[kCatFields] = {
    "Cat_Mass", "Cat_Temp", "Cat_Pres", "Solid_Enth", "Solid_Dens", "Cat_Diam", "Cat_Dens", "Cok_Dens", "Cat_Cp",
    "Cok_Cp",   "",         "Cat_C_Coke", "Cat_H_Coke", "Cat_O_Coke", "Cat_N_Coke", "Cat_S_Coke", "Cat_NiEq"};
// The first 15 names are those of computed variables in kLumpedTail, in its order but without the
// two Total_Coke_Mass entries. The last six, ending in _Init, concern point variables and are the
// point 1 counterparts of the first six names in kLaterEquations.
inline constexpr std::string_view kLumpedEquations67[] = {
    "Freeboard_Length",   "Eff_FB_Res_Time", "Eff_Res_Time_Final", "Delta_P_Total",       "Delta_P_Final",
    "Cycl_Inlet_Pres",    "Interface_Pres",  "Coke_Conversion",    "Coke_H_C_Mol_Ratio",  "Avg_MW_Coke",
    "Mass_Coke_Converted", "Interfacial_Xarea", "Entrain_Mass_Flux", "Entrain_Flux_Term1", "Entrain_Flux_Term2",
    "Freeboard_Temp_Init", "Freeboard_Heat_Loss_Init", "Freeboard_Sur_Area_Init", "Freeboard_Pres_Init",
    "Freeboard_DP_Init",  "Freeboard_Holdup_Init"};
// Follows the field order of kCatFieldNames. The names are written out because they do not form
// one pattern: coke density is Cok_Dens here, and field 11 is Coke_On_FB_Cat_Init.
inline constexpr std::string_view kFbInitEquations[kCatFields] = {
    "FB_Cat_Mass_Init", "FB_Cat_Temp_Init",    "FB_Cat_Pres_Init",   "FB_Solid_Enth_Init", "FB_Solid_Dens_Init",
    "FB_Cat_Diam_Init", "FB_Cat_Dens_Init",    "FB_Cok_Dens_Init",   "FB_Cat_Cp_Init",     "FB_Cok_Cp_Init",
    "Coke_On_FB_Cat_Init", "FB_Cat_C_Coke_Init", "FB_Cat_H_Coke_Init", "FB_Cat_O_Coke_Init", "FB_Cat_N_Coke_Init",
    "FB_Cat_S_Coke_Init", "FB_Cat_NiEq_Init"};
// These 20 names, the 18 kinetic equations and the 42 names of kLaterEquations give a later point
// 80 equations, one for each of its 80 variables.
inline constexpr std::string_view kEveryPointEquations[kPointBlockEqns] = {
    "Void_Fraction",   "Solid_Fraction",  "Bulk_Density",  "Delta_Density", "XSect_Area",
    "Vessel_Diameter", "Vel_Spfcl",       "Vap_Vol_Flow",  "Regenerator_Height", "Freeboard_Height",
    "Freeboard_Z",     "Part_Pres_O2",    "Vol_Flue_Gas",  "Dens_Flue_Gas", "Visc_Flue_Gas",
    "ThCond_Flue_Gas", "Cp_Flue_Gas",     "Total_Enthalpy", "Part_Reynolds_No", "Vap_Reynolds_No"};
// An equation's name can differ from its variable's: Flue_Gas_Mf_N2 goes with Flue_Gas_N2, and
// FB_Cok_Dens with FB_Coke_Dens. A search by variable name would therefore miss some equations.
inline constexpr std::string_view kLaterEquations[kLaterOnly] = {
    "Freeboard_Temp", "Freeboard_Heat_Loss", "Freeboard_Surface_Area", "Freeboard_Pres", "Freeboard_DP",
    "Freeboard_Holdup", "Flue_Gas_Moles", "Flue_Gas_Temp", "Flue_Gas_Pres", "Flue_Gas_Enth", "Flue_Gas_Mvol",
    "Flue_Gas_Mf_N2", "Flue_Gas_Mf_O2", "Flue_Gas_Mf_CO", "Flue_Gas_Mf_CO2", "Flue_Gas_Mf_H2O", "Flue_Gas_Mol_N2",
    "Flue_Gas_Mol_O2", "Flue_Gas_Mol_CO", "Flue_Gas_Mol_CO2", "Flue_Gas_Mol_H2O", "Mass_Flue_Gas", "FB_Solid_Mass",
    "FB_Solid_Temp", "FB_Solid_Pres", "FB_Solid_Enth", "FB_Solid_Dens", "FB_Cat_Diam", "FB_Cat_Dens", "FB_Cok_Dens",
    "FB_Cat_Cp", "FB_Cok_Cp", "Coke_On_FB_Cat", "FB_Cat_C_Coke", "FB_Cat_H_Coke", "FB_Cat_O_Coke", "FB_Cat_N_Coke",
    "FB_Cat_S_Coke", "FB_Cat_NiEq_Coke", "Mass_Coke", "Mass_Coke_Burn", "Eff_Res_Time"};

}  // namespace fcc::rgfb::desc
