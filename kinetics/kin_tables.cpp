// The built-in mechanism "FCC10LMP" as data: activity groups, the class
// table with its activity-group lists, the selectivity classes, the species
// slate and the reaction table.
#include "kinetics/kin_internal.h"

namespace fcc::kin {

// Rows are not in id order: positions 4 to 7 hold ids 5, 7, 6 and 4, so an id must be matched
// against the id field and never used as an index. Ids 1 to 24 each occur once, which keeps them
// within the 25 entries of ActGroupById. The extern declaration in the header, seen first, gives
// this constexpr array external linkage; without it the array would be local to this unit. A row
// too many fails to compile, but a missing one leaves a zeroed entry at the end without complaint.
constexpr ActGroupDef kActGroups[kNumActGroupDefs] = {
    {1, "Glbl_Base", 1, 201, false},         {2, "Glbl_Decay", 3, 203, false},
    {3, "Gen_Cracking", 1, 201, false},      {5, "Zeol_Acidity", 6, 202, false},
    {7, "Zeolite_FrshCat", 2, 202, false},   {6, "Zeolite_EqCat", 2, 202, false},
    {4, "Zeolite_Base", 1, 202, false},      {8, "Coke_Deact", 5, 204, false},
    {9, "Arom_Adsrp", 5, 207, false},        {10, "Nitro_Deact", 6, 208, false},
    {11, "G_Pr_NDeact", 6, 208, false},      {12, "CokePr_NDeact", 6, 208, false},
    {13, "Coke_Prod_Act", 3, 205, false},    {14, "Gen_Coking", 1, 201, false},
    {15, "Contam_Coke_Act", 3, 206, false},  {16, "Gas_Make_Act", 3, 209, false},
    {17, "Resid_Crk_Act", 1, 201, false},    {18, "Resid_Coke_Act", 1, 201, false},
    {19, "Condensation_Act", 1, 201, false}, {20, "Crk_Blk_Den_Act", 6, 210, false},
    {21, "Coke_Blk_Den_Act", 6, 211, false}, {22, "ZSM5_Base", 1, 201, true},
    {23, "Zeol_Blend_Act", 1, 202, true},    {24, "ZSM5_Blend_Act", 1, 202, true},
};

namespace {
// Group ids: 1 Glbl_Base, 2 Glbl_Decay, 3 Gen_Cracking, 8 Coke_Deact, 9 Arom_Adsrp,
// 10 Nitro_Deact, 11 G_Pr_NDeact, 12 CokePr_NDeact, 13 Coke_Prod_Act, 14 Gen_Coking,
// 15 Contam_Coke_Act, 16 Gas_Make_Act, 17 Resid_Crk_Act, 18 Resid_Coke_Act,
// 19 Condensation_Act, 20 Crk_Blk_Den_Act, 21 Coke_Blk_Den_Act, 22 ZSM5_Base,
// 24 ZSM5_Blend_Act.
constexpr i64 kListA[] = {1, 2, 8, 9, 10, 16, 20, 3};
// List A without 16 and with 11 in place of 10. It serves the classes whose rows in kRxnRows yield
// lump type 218 without the additive.
constexpr i64 kListB[] = {1, 2, 8, 9, 11, 20, 3};
// List B with 10 in place of 11, or list A without 16.
constexpr i64 kListC[] = {1, 2, 8, 9, 10, 20, 3};
// List C with 19 where C has 10.
constexpr i64 kListD[] = {1, 2, 8, 9, 19, 20, 3};
// List C with 17 where C has 10, used by the residue cracking classes.
constexpr i64 kListE[] = {1, 2, 8, 9, 17, 20, 3};
// Coke lists close with 21 and 14 where the cracking lists close with 20 and 3.
constexpr i64 kListF[] = {1, 2, 8, 9, 12, 13, 21, 14};
// Same ids as list F with 13 and 21 swapped. One class uses it, slot 31; pointing that class at F
// would change the order of its groups, though not the set.
constexpr i64 kListG[] = {1, 2, 8, 9, 12, 21, 13, 14};
// List F with 18 inserted before 21. At nine ids, ten once the blend group is appended, it gives
// the longest list a class can have.
constexpr i64 kListH[] = {1, 2, 8, 9, 12, 13, 18, 21, 14};
// The one list without the common start 1, 2, 8, 9. The ten classes whose product is key species
// MetCoke use it.
constexpr i64 kListM[] = {15, 21, 14};
// List B with the additive groups 22 and 24 inserted before 20. Those ids exist only with the
// additive, so the Z lists may be given only to classes marked additive.
constexpr i64 kListZ1[] = {1, 2, 8, 9, 11, 22, 24, 20, 3};
// List C with 22 and 24 inserted before 20.
constexpr i64 kListZ2[] = {1, 2, 8, 9, 10, 22, 24, 20, 3};
// List F without 13, and with 22 and 24 inserted after 12.
constexpr i64 kListZ3[] = {1, 2, 8, 9, 12, 22, 24, 21, 14};

// Takes the array by reference so that N is deduced from it: adding an id to a list updates its
// count with no second edit.
template <std::size_t N>
constexpr GroupListDef def(const i64 (&a)[N], bool blend) {
  // Only the address is kept. The lists have static storage, so the pointer stays valid for the
  // whole run and the caller must not free it.
  return {a, static_cast<int>(N), blend};
}
}  // namespace

// Lists A to H ask for group 23 (kZeolBlendId) to be appended with the additive, so 23 appears in
// none of the arrays. With the table below, the base classes need 9*8 + 8*7 + 8*7 + 4*7 + 11*7 +
// 11*8 + 1*8 + 6*9 + 10*3 = 469 entries for A to H and M. The additive brings 58 blend entries and
// five Z classes of nine ids: 469 + 58 + 45 = 572, under the 800 of ClassGroupList. Redo this sum
// when a list or class is added.
GroupListDef group_list(GroupList l) {
  switch (l) {
    case GroupList::A:
      return def(kListA, true);
    case GroupList::B:
      return def(kListB, true);
    case GroupList::C:
      return def(kListC, true);
    case GroupList::D:
      return def(kListD, true);
    case GroupList::E:
      return def(kListE, true);
    case GroupList::F:
      return def(kListF, true);
    case GroupList::G:
      return def(kListG, true);
    case GroupList::H:
      return def(kListH, true);
    case GroupList::M:
      // No blend group here, so these classes keep three groups with or without the additive.
      return def(kListM, false);
    case GroupList::Z1:
      // The Z lists name their additive groups outright, so nothing is appended.
      return def(kListZ1, false);
    case GroupList::Z2:
      return def(kListZ2, false);
    case GroupList::Z3:
      return def(kListZ3, false);
  }
  // Reached only by a value that is no enumerator, since the switch covers all twelve. It keeps
  // control from running off the end of the function.
  return def(kListM, false);
}

using L = GroupList;
// Slots 1 to 73 each occur once, matching the size of RxnClassSlot, but not in row order: slot 12
// follows slot 22. The slot is usually the code less 10, yet slots 3, 4, 8, 9, 14 and 15 break
// that (slot 3 has code 14, slot 4 code 13), so never compute one from the other. Rate form 0
// marks slots 50 to 52, and 101 marks slots 13 to 18. The five additive rows are exactly those
// with a Z list.
constexpr ClassDef kClasses[kNumClassDefs] = {
    {1, 11, "Gasoline_to_C", 1, L::A, false},       {2, 12, "L_Par_Crk_to_C", 1, L::A, false},
    {3, 14, "H_Par_Crk_to_C", 1, L::A, false},      {4, 13, "L_Par_Crk_to_G", 1, L::B, false},
    {5, 15, "H_Par_Crk_to_G", 1, L::B, false},      {6, 16, "HPar_Crk_to_Lpar", 1, L::C, false},
    {7, 17, "LN_Crk_to_C", 1, L::A, false},         {8, 19, "HN_Crk_to_C", 1, L::A, false},
    {9, 18, "LN_Crk_to_G", 1, L::B, false},         {10, 20, "HN_Crk_to_G", 1, L::B, false},
    {11, 21, "HN_Crk_to_LN", 1, L::C, false},       {13, 23, "LASC_Crk_to_C", 101, L::A, false},
    {14, 25, "HASC_Crk_to_C", 101, L::A, false},    {15, 24, "LASC_Crk_to_G", 101, L::B, false},
    {16, 26, "HASC_Crk_to_G", 101, L::B, false},    {17, 27, "HASC_to_LASC", 101, L::C, false},
    {18, 28, "HASC_to_ArRing", 101, L::C, false},   {19, 29, "LARG_Crk_to_C", 1, L::A, false},
    {20, 30, "HARG_Crk_to_C", 1, L::A, false},      {21, 31, "HARG_Crk_to_LARG", 1, L::C, false},
    {22, 32, "HARG_to_MCoke", 1, L::M, false},      {12, 22, "HN_to_MCoke", 1, L::M, false},
    {37, 47, "LARG_Crk_to_G", 1, L::B, false},      {38, 48, "HARG_Crk_to_G", 1, L::B, false},
    {39, 49, "HPar_Cyc_to_HASC", 1, L::D, false},   {40, 50, "HPar_Cyc_to_HARG", 1, L::D, false},
    {41, 51, "HNap_Cnd_to_HASC", 1, L::D, false},   {42, 52, "HNap_Cnd_to_HARG", 1, L::D, false},
    {43, 53, "PRsd_Crk_to_LPar", 1, L::E, false},   {44, 54, "PRsd_Crk_to_HPar", 1, L::E, false},
    {45, 55, "NRsd_Crk_to_LNap", 1, L::E, false},   {46, 56, "NRsd_Crk_to_HNap", 1, L::E, false},
    {47, 57, "ASRsd_Crk_to_HAsc", 1, L::E, false},  {48, 58, "ASRsd_Crk_to_LAsc", 1, L::E, false},
    {49, 59, "A1Rsd_Crk_to_HArg", 1, L::E, false},  {50, 60, "HASC_to_HAr2rg", 0, L::C, false},
    {51, 61, "HA1rg_to_HAr2rg", 0, L::C, false},    {52, 62, "HAr2rg_to_LAr2rg", 0, L::C, false},
    {53, 63, "A2Rsd_Crk_to_HA2rg", 1, L::E, false}, {54, 64, "A3Rsd_Crk_to_HA3rg", 1, L::E, false},
    {55, 65, "ASRsd_Crk_to_LPar", 1, L::E, false},  {56, 66, "ASRsd_Crk_to_HPar", 1, L::E, false},
    {23, 33, "LPar_ZCrk_to_G", 1, L::Z1, true},     {24, 34, "LPar_ZCrk_to_C", 1, L::Z2, true},
    {25, 35, "G_ZCrk_to_C", 1, L::Z2, true},        {26, 36, "Gasoline_to_CCoke", 1, L::F, false},
    {27, 37, "L_Par_to_CCoke", 1, L::F, false},     {28, 38, "H_Par_to_CCoke", 1, L::F, false},
    {29, 39, "LN_to_Ccoke", 1, L::F, false},        {30, 40, "HN_to_CCoke", 1, L::F, false},
    {31, 41, "LASC_to_CCoke", 1, L::G, false},      {32, 42, "HASC_to_CCoke", 1, L::F, false},
    {33, 43, "LARG_to_CCoke", 1, L::F, false},      {34, 44, "HARG_to_CCoke", 1, L::F, false},
    {57, 67, "LAr2Rg_to_CCoke", 1, L::F, false},    {58, 68, "LAr2rg_to_MCoke", 1, L::M, false},
    {59, 69, "HAr2Rg_to_CCoke", 1, L::F, false},    {60, 70, "HAr2rg_to_MCoke", 1, L::M, false},
    {61, 71, "HAr3Rg_to_CCoke", 1, L::F, false},    {62, 72, "HAr3rg_to_MCoke", 1, L::M, false},
    {63, 73, "PRsd_to_CCoke", 1, L::H, false},      {64, 74, "A1Rsd_to_CCoke", 1, L::H, false},
    {65, 75, "A1Rsd_to_MCoke", 1, L::M, false},     {66, 76, "A2Rsd_to_CCoke", 1, L::H, false},
    {67, 77, "A2Rsd_to_MCoke", 1, L::M, false},     {68, 78, "A3Rsd_to_CCoke", 1, L::H, false},
    {69, 79, "A3Rsd_to_MCoke", 1, L::M, false},     {70, 80, "ASRsd_to_CCoke", 1, L::H, false},
    {71, 81, "ASRsd_to_MCoke", 1, L::M, false},     {72, 82, "NRsd_to_CCoke", 1, L::H, false},
    {73, 83, "NRsd_to_MCoke", 1, L::M, false},      {35, 45, "LPar_Z_to_CCoke", 1, L::Z3, true},
    {36, 46, "G_Z_to_CCoke", 1, L::Z3, true},
};

// The order follows the light index in kSlate: index k pairs with element k - 1, so Propylen, with
// index 6, lines up with "DL_C3H6" at element 5. Reordering either table alone would break the
// pairing.
constexpr std::string_view kSelClassNames[kNumSelClasses] = {
    "DL_H2",     "DL_CH4",    "DL_C2H6", "DL_C2H4",   "DL_C3H8",   "DL_C3H6",
    "DL_NC4H10", "DL_IC4H10", "DL_C4H8", "DL_NC5H12", "DL_IC5H12", "DL_C5H10",
};

namespace {
// Zero is no enumerator of Key, whose words start at 1. Test for it before indexing: Words
// subtracts one, so this value would address the element before the record.
constexpr Key kNoKey = static_cast<Key>(0);
}

// The rows are 19 lumps, 6 inorganic species, 12 light species and 9 pseudo-species. Lump types
// 201 to 219 each occur once, so a type finds one row, whereas all pseudo-species share type 221
// and can be told apart only by key word. The last column holds the values of enum Key as plain
// numbers and must change with it. Light species with parent CLump come before those with GLump,
// which lets a single number mark where the C lump's parts end.
constexpr SpeciesDef kSlate[kNumSlate] = {
    {"C-Lmp", "FCC_C_Lump", kCatLump, 219, kNoKey, 12},
    {"G-Lmp", "FCC_G_Lump", kCatLump, 218, kNoKey, 13},
    {"L-P-Lmp", "FCC_L_P_Lump", kCatLump, 201, kNoKey, 0},
    {"L-N-Lmp", "FCC_L_N_Lump", kCatLump, 203, kNoKey, 0},
    {"L-AS-Lmp", "FCC_L_AS_Lump", kCatLump, 205, kNoKey, 0},
    {"L-A1-Lmp", "FCC_L_A1_Lump", kCatLump, 207, kNoKey, 0},
    {"L-A2-Lmp", "FCC_L_A2_Lump", kCatLump, 209, kNoKey, 0},
    {"H-P-Lmp", "FCC_H_P_Lum", kCatLump, 202, kNoKey, 0},
    {"H-N-Lmp", "FCC_H_N_Lump", kCatLump, 204, kNoKey, 0},
    {"H-AS-Lmp", "FCC_H_AS_Lump", kCatLump, 206, kNoKey, 0},
    {"H-A1-Lmp", "FCC_H_A1_Lump", kCatLump, 208, kNoKey, 14},
    {"H-A2-Lmp", "FCC_H_A2_Lump", kCatLump, 210, kNoKey, 15},
    {"H-A3-Lmp", "FCC_H_A3_Lump", kCatLump, 211, kNoKey, 16},
    {"R-P-Lmp", "FCC_R_P_Lump", kCatLump, 212, kNoKey, 0},
    {"R-N-Lmp", "FCC_R_N_Lump", kCatLump, 213, kNoKey, 0},
    {"R-AS-Lmp", "FCC_R_AS_Lump", kCatLump, 214, kNoKey, 0},
    {"R-A1-Lmp", "FCC_R_A1_Lump", kCatLump, 215, kNoKey, 19},
    {"R-A2-Lmp", "FCC_R_A2_Lump", kCatLump, 216, kNoKey, 20},
    {"R-A3-Lmp", "FCC_R_A3_Lump", kCatLump, 217, kNoKey, 21},
    {"Water", "Water", kCatInorganic, 0, kNoKey, 1},
    {"N2", "Nitrogen", kCatInorganic, 0, kNoKey, 0},
    {"O2", "Oxygen", kCatInorganic, 0, kNoKey, 0},
    {"CO", "Carbon Monoxide", kCatInorganic, 0, kNoKey, 0},
    {"CO2", "Carbon Dioxide", kCatInorganic, 0, kNoKey, 0},
    {"H2S", "Hydrogen Sulfide", kCatInorganic, 0, kNoKey, 0},
    {"H2", "Hydrogen", kCatLight, 1, Key::CLump, 10},
    {"Methane", "Methane", kCatLight, 2, Key::CLump, 11},
    {"Ethane", "Ethane", kCatLight, 3, Key::CLump, 0},
    {"Ethylene", "Ethylene", kCatLight, 4, Key::CLump, 0},
    {"Propane", "Propane", kCatLight, 5, Key::CLump, 0},
    {"Propylen", "Propylene", kCatLight, 6, Key::CLump, 0},
    {"nButane", "n-Butane", kCatLight, 7, Key::CLump, 0},
    {"Isobutan", "IsoButane", kCatLight, 8, Key::CLump, 0},
    {"Butenes", "Butenes", kCatLight, 9, Key::CLump, 0},
    {"nPentane", "n-Pentane", kCatLight, 10, Key::GLump, 0},
    {"Isopenta", "Isopentane", kCatLight, 11, Key::GLump, 0},
    {"Pentenes", "Pentenes", kCatLight, 12, Key::GLump, 0},
    {"FCC_Kin_Coke", "FCC_CCoke", kCatPseudo, kPseudoType, kNoKey, 17},
    {"FCC_Met_Coke", "FCC_MCoke", kCatPseudo, kPseudoType, kNoKey, 18},
    {"FCC_C_PRECOKE", "FCC_C_PreCoke", kCatPseudo, kPseudoType, kNoKey, 3},
    {"FCC_FREE_H", "FCC_Free_H", kCatPseudo, kPseudoType, kNoKey, 4},
    {"FCC_C_COKE", "FCC_C_Coke", kCatPseudo, kPseudoType, kNoKey, 5},
    {"FCC_H_COKE", "FCC_H_Coke", kCatPseudo, kPseudoType, kNoKey, 6},
    {"FCC_O_COKE", "FCC_O_Coke", kCatPseudo, kPseudoType, kNoKey, 7},
    {"FCC_N_COKE", "FCC_N_Coke", kCatPseudo, kPseudoType, kNoKey, 8},
    {"FCC_S_COKE", "FCC_S_Coke", kCatPseudo, kPseudoType, kNoKey, 9},
};

namespace {
// A species named by lump type. The flag decides how v is read: 12 is a key word, 201 a lump type.
constexpr RowSpecies T(i64 type) { return {false, type}; }
// A species named by its KinKeySpecies word.
constexpr RowSpecies K(Key k) { return {true, static_cast<i64>(k)}; }
// The two cokes need key words because their type, 221, is shared. The C and G lumps can be named
// both ways: T(219) and kC mean the same species, as do T(218) and kG.
constexpr RowSpecies kC = K(Key::CLump), kG = K(Key::GLump), kCC = K(Key::CatCoke), kMC = K(Key::MetCoke);
}  // namespace

// Slot and code together must match a row of kClasses, and the additive flag must agree with that
// class; each slot is used by one reaction. Reactant and product do not identify a row: T(201) to
// T(218) occurs with code 13 and again with code 33 for the additive. Rows of one block share a
// reactant, but a reactant may span blocks, as T(201) does in 2 and 11. The coke divisor is set on
// exactly the rows that yield kMC, not on those that yield kCC.
constexpr RxnRowDef kRxnRows[kNumRxnRows] = {
    {1, T(202), T(201), 16, 6, false, false},   {1, T(202), T(218), 15, 5, false, false},
    {1, T(202), T(219), 14, 3, false, false},   {1, T(202), T(206), 49, 39, false, false},
    {1, T(202), T(208), 50, 40, false, false},  {2, T(201), T(218), 13, 4, false, false},
    {2, T(201), T(219), 12, 2, false, false},   {2, T(201), T(218), 33, 23, false, true},
    {2, T(201), T(219), 34, 24, false, true},   {3, T(204), T(203), 21, 11, false, false},
    {3, T(204), T(218), 20, 10, false, false},  {3, T(204), T(219), 19, 8, false, false},
    {3, T(204), T(206), 51, 41, false, false},  {3, T(204), T(208), 52, 42, false, false},
    {3, T(204), kMC, 22, 12, true, false},      {4, T(203), T(218), 18, 9, false, false},
    {4, T(203), T(219), 17, 7, false, false},   {5, T(206), T(205), 27, 17, false, false},
    {5, T(206), T(207), 28, 18, false, false},  {5, T(206), T(210), 60, 50, false, false},
    {5, T(206), T(218), 26, 16, false, false},  {5, T(206), T(219), 25, 14, false, false},
    {6, T(205), T(218), 24, 15, false, false},  {6, T(205), T(219), 23, 13, false, false},
    {7, T(208), T(207), 31, 21, false, false},  {7, T(208), T(218), 48, 38, false, false},
    {7, T(208), T(219), 30, 20, false, false},  {7, T(208), T(210), 61, 51, false, false},
    {7, T(208), kMC, 32, 22, true, false},      {8, T(207), T(218), 47, 37, false, false},
    {8, T(207), T(219), 29, 19, false, false},  {9, kG, kC, 11, 1, false, false},
    {9, kG, kC, 35, 25, false, true},           {10, T(202), kCC, 38, 28, false, false},
    {11, T(201), kCC, 37, 27, false, false},    {11, T(201), kCC, 45, 35, false, true},
    {12, T(204), kCC, 40, 30, false, false},    {13, T(203), kCC, 39, 29, false, false},
    {14, T(206), kCC, 42, 32, false, false},    {15, T(205), kCC, 41, 31, false, false},
    {16, T(208), kCC, 44, 34, false, false},    {17, T(207), kCC, 43, 33, false, false},
    {18, kG, kCC, 36, 26, false, false},        {18, kG, kCC, 46, 36, false, true},
    {19, T(210), T(209), 62, 52, false, false}, {19, T(210), kCC, 69, 59, false, false},
    {19, T(210), kMC, 70, 60, true, false},     {20, T(209), kCC, 67, 57, false, false},
    {20, T(209), kMC, 68, 58, true, false},     {21, T(211), kCC, 71, 61, false, false},
    {21, T(211), kMC, 72, 62, true, false},     {22, T(212), T(202), 54, 44, false, false},
    {22, T(212), T(201), 53, 43, false, false}, {22, T(212), kCC, 73, 63, false, false},
    {23, T(213), T(204), 56, 46, false, false}, {23, T(213), T(203), 55, 45, false, false},
    {23, T(213), kCC, 82, 72, false, false},    {23, T(213), kMC, 83, 73, true, false},
    {24, T(214), T(202), 66, 56, false, false}, {24, T(214), T(201), 65, 55, false, false},
    {24, T(214), T(206), 57, 47, false, false}, {24, T(214), T(205), 58, 48, false, false},
    {24, T(214), kCC, 80, 70, false, false},    {24, T(214), kMC, 81, 71, true, false},
    {25, T(215), T(208), 59, 49, false, false}, {25, T(215), kCC, 74, 64, false, false},
    {25, T(215), kMC, 75, 65, true, false},     {26, T(216), T(210), 63, 53, false, false},
    {26, T(216), kCC, 76, 66, false, false},    {26, T(216), kMC, 77, 67, true, false},
    {27, T(217), T(211), 64, 54, false, false}, {27, T(217), kCC, 78, 68, false, false},
    {27, T(217), kMC, 79, 69, true, false},
};

}  // namespace fcc::kin
