// The riser's lumped cracking network: its compile-time capacities, the
// mechanism data slot that holds one network, the scratch the riser's
// configuration reader keeps while it builds one, the named words of every
// record, and 1-based views over them. The routines that generate,
// post-process, count and list a network are declared in
// kinetics/eqx_kinetics.h, included at the end.
//
// The riser owns the storage: it declares MechSlot slots[MAX_MECH] (and a
// MechBuild) in static storage, which starts as zeros, and passes each array
// by pointer to the routines. Every array is sized by the capacities below.
#pragma once

#include <cstdint>

#include "host/text/ftext.h"

namespace fcc::kin {

using fcc::i64;

// --- capacities ------------------------------------------------------------------
// The 24 values in the order the riser hands them to its kinetic set-up.
inline constexpr i64 MECH_OPT_WORDS = 60;      // words of MechRiserOptions
inline constexpr i64 KINCAP_2 = 15;            // words of KinOptions
inline constexpr i64 MAX_SPECIES = 4800;       // species of one network
inline constexpr i64 MAX_COMPONENTS = 175;     // host species (header word 2)
inline constexpr i64 MECH_THERMO_WORDS = 75;   // words of MechThermoOptions
inline constexpr i64 MAX_RXN_CLASS = 90;       // reaction classes
inline constexpr i64 MAX_SEL_CLASS = 30;       // selectivity classes
inline constexpr i64 MAX_ACT_GROUP = 25;       // activity groups
inline constexpr i64 KINCAP_9 = 800;           // entries of ClassGroupList
inline constexpr i64 KINCAP_10 = 250;          // reaction records
inline constexpr i64 MAX_INT_RXN = 250;        // internal reactions
inline constexpr i64 MAX_EXT_RXN = 200;        // extended reactions
inline constexpr i64 MAX_REV_RXN = 800;        // reversible internal reactions
inline constexpr i64 MAX_EXTGRP_IDX = 300;     // entries of ExtProdStart
inline constexpr i64 MAX_EXTGRP_PTR = 300;     // entries of ExtProdGroup, ExtProdCoef
inline constexpr i64 KINCAP_16 = 150;          // group records (ExtGroupData, ExtGroupFrac)
inline constexpr i64 KINCAP_17 = 300;          // a list bound of the riser's storage
inline constexpr i64 KINCAP_18 = 100;          // a list bound of the riser's storage
inline constexpr i64 MAX_INTRXN_RCOEF = 3000;  // entries of the reactant lists
inline constexpr i64 MAX_INTRXN_PCOEF = 3000;  // entries of the product lists
inline constexpr i64 MAX_NG_PTR = 1000;        // entries of NetGenSpecies
inline constexpr i64 KINCAP_22 = 500;          // a list bound of the riser's storage
inline constexpr i64 KINCAP_23 = 500;          // a list bound of the riser's storage
inline constexpr i64 MAX_MECH = 1;             // mechanism data slots

inline constexpr i64 kMaxkinCount = 24;
inline constexpr i64 kMaxkin[kMaxkinCount] = {
    MECH_OPT_WORDS,   KINCAP_2,         MAX_SPECIES,    MAX_COMPONENTS, MECH_THERMO_WORDS, MAX_RXN_CLASS,
    MAX_SEL_CLASS,    MAX_ACT_GROUP,    KINCAP_9,       KINCAP_10,      MAX_INT_RXN,       MAX_EXT_RXN,
    MAX_REV_RXN,      MAX_EXTGRP_IDX,   MAX_EXTGRP_PTR, KINCAP_16,      KINCAP_17,         KINCAP_18,
    MAX_INTRXN_RCOEF, MAX_INTRXN_PCOEF, MAX_NG_PTR,     KINCAP_22,      KINCAP_23,         MAX_MECH};

// Lists whose length the network bounds on its own terms.
inline constexpr i64 KIN_OPT_WORDS = KINCAP_2;
inline constexpr i64 MAX_CLASS_GROUP_PTR = KINCAP_9;       // ClassGroupList (built-in: 469, 572 with the additive)
inline constexpr i64 MAX_EXT_GROUP = KINCAP_16;            // group records of the extended reactions
inline constexpr i64 MAX_SPC_CONS_PTR = MAX_INTRXN_RCOEF;  // one consuming entry per reactant entry
inline constexpr i64 MAX_SPC_FORM_PTR = MAX_INTRXN_PCOEF;  // one forming entry per product entry

// Scratch of the riser's reader while a network is built.
inline constexpr i64 NUM_CLASS_SLOTS = 73;               // RxnClassSlot: one fixed slot per built-in class
inline constexpr i64 MAX_LIGHT_SPECIES = MAX_SEL_CLASS;  // SelClassList (built-in: 12)
inline constexpr i64 MAX_GROUP_ID = MAX_ACT_GROUP;       // ActGroupById (built-in ids 1 .. 24)
inline constexpr i64 MAX_GEN_ENTRIES = 20;  // one reaction's entries handed to the loader (built-in: 1)
inline constexpr i64 MAX_AUX_ITEMS = 100;   // auxiliary item set of the riser's kinetic storage
inline constexpr i64 MAX_AUX_PTR = 500;     // entries of each of its two species lists
inline constexpr i64 CAT_OPT_WORDS = 7;     // catalyst option record
inline constexpr i64 GEN_OPT_WORDS = 13;    // generator option record

// Record widths.
inline constexpr i64 SPC_HEADER_WORDS = 16;
inline constexpr i64 SPC_RECORD_WORDS = 16;
inline constexpr i64 KEY_SPECIES_WORDS = 25;
inline constexpr i64 ATOM_WORDS = 5;
inline constexpr i64 RXN_RECORD_WORDS = 26;
inline constexpr i64 KIN_COUNT_WORDS = 50;
inline constexpr i64 CLASS_RECORD_WORDS = 20;
inline constexpr i64 SEL_INT_WORDS = 10;
inline constexpr i64 SEL_REAL_WORDS = 30;
inline constexpr i64 ACT_RECORD_WORDS = 15;
inline constexpr i64 GROUP_RECORD_WORDS = 22;
inline constexpr i64 SPECIES_TEXT_LEN = 32;  // SpeciesId, SpeciesName
inline constexpr i64 CLASS_TEXT_LEN = 30;    // RxnClassName, SelClassName, ActGroupName
inline constexpr i64 MECH_NAME_LEN = 8;

// --- named words -------------------------------------------------------------------

// KinOptions.
enum class KinOpt : int {
  NumberReversible = 1,  // 1: post-processing numbers the reversible reactions
  MoleBalanceForm = 2,   // 20 or 21
  Word3 = 3,
  Word4 = 4,
  UnitSet = 6,   // 61 or 62
  ModeRate = 7,  // numbering mode of ReactionRecord word 7 (71, 72, 73)
  ModeExt = 8,   // numbering mode of ReactionRecord word 11
  Word9 = 9,
  LightForm = 10,  // 202 or 203
};

// KinSpeciesHeader.
enum class Hdr : int {
  NSpecies = 1,
  NHost = 2,  // leading species that are host components
  NMiddle = 3,
  NPseudo = 4,
  NLumps = 5,
  NLight = 6,
  Word7 = 7,
  NCounted = 8,  // species whose SpeciesRecord word 8 is 1
  NProductGroups = 12,
  LastC4Light = 13,  // the last species of the C lump's parts
};

// SpeciesRecord.
enum class Spc : int {
  Category = 1,  // 6 lump, 1 inorganic, 7 light species, 4 pseudo-species
  LumpType = 2,  // 201 .. 219 lumps, 221 pseudo-species
  LightIndex = 3,
  Related1 = 4,     // related species (parent lump of a light species) ..
  Related4 = 7,     // .. words 4 to 7
  Counted = 8,      // 1: counted into header word 8
  Phase = 9,        // 1 lumps, inorganic, light; 4 pseudo-species
  InReaction = 10,  // 1: takes part in a reaction
  ProductGroup = 11,  // 1 .. KinSpeciesHeader word 12 (other values: none)
  LumpFlag = 13,    // 1 the C lump, 2 light species
  SelClass = 14,    // selectivity class of a light species
};
inline constexpr i64 kCatLump = 6, kCatInorganic = 1, kCatLight = 7, kCatPseudo = 4;
inline constexpr i64 kPseudoType = 221;

// KinKeySpecies.
enum class Key : int {
  Water = 1,
  PreCoke = 3,
  FreeH = 4,
  CCoke = 5,
  HCoke = 6,
  OCoke = 7,
  NCoke = 8,
  SCoke = 9,
  H2 = 10,
  Methane = 11,
  CLump = 12,
  GLump = 13,
  HA1Lump = 14,
  HA2Lump = 15,
  HA3Lump = 16,
  CatCoke = 17,
  MetCoke = 18,
  RA1Lump = 19,
  RA2Lump = 20,
  RA3Lump = 21,
};

// SpeciesAtoms.
enum class Atom : int { C = 1, H = 2, E3 = 3, E4 = 4, E5 = 5 };

// ReactionRecord.
enum class Rx : int {
  Kind = 1,  // 1 ordinary, 2 group reaction
  Form = 2,  // kinetic form code
  ClassCode = 3,
  XPowerNo = 4,    // ordinal among rate-form-101 reactions
  Reversible = 5,  // flag, then the reversible ordinal
  RateForm = 6,
  RateNo = 7,   // independent rate number
  RateCat = 8,  // 1, 3 own rate; 5 counted apart; 2 class reaction
  ClassNo = 9,  // class record (categories 2, 3); running number (1, 5)
  Cat3No = 10,
  ExtNo = 11,
  FwdOrder = 13,
  RevOrder = 14,
  Square = 15,  // 1 second order in one reactant, -1 in one product
  Word16 = 16,
  AnalogyPos = 19,
  Word20 = 20,
  Word21 = 21,
  Analogy = 22,
  FirstGroup = 23,
  FirstProdSlot = 24,
  GroupKind = 25,  // form 601: 0 variables, 1 data, 2 calculated
  Word26 = 26,
};
inline constexpr i64 kKindGroup = 2;
inline constexpr i64 kForm201 = 201, kForm301 = 301, kForm411 = 411, kForm431 = 431, kForm601 = 601,
                     kForm701 = 701;
inline constexpr i64 kRateFormXPower = 101;
inline constexpr i64 kGroupVariables = 0, kGroupData = 1, kGroupCalculated = 2;
inline constexpr i64 kModeAll = 73, kModeRenumber = 72, kModeForm301 = 71;

// ReactionClassRecord.
enum class Cls : int {
  Code = 1,
  Word2 = 2,
  Reversible = 3,
  NRxn = 4,
  RateForm = 5,
  AnalogyMin = 6,
  AnalogyMax = 7,  // the counting routine turns it into the number of analogy values
  BaseCN = 8,
  NFwdStr = 9,
  FwdStrForm = 10,
  NRevStr = 11,
  RevStrForm = 12,
  FwdTermPos = 13,
  FwdParamPos = 14,
  RevTermPos = 15,
  RevParamPos = 16,
  RevOrdinal = 17,
  NGroups = 18,
  RecordNo = 19,
  Word20 = 20,
};
inline constexpr i64 kAnalogyMinPreset = 1000;

// SelectivityClassRecord, integer words.
enum class Sel : int { ClassNo = 1, NParams = 2, FirstParam = 3, NGroups = 4, Word5 = 5 };

// ActivityClassRecord.
enum class Act : int { Id = 1, NParams = 2, Method = 3, VarNo = 4, FirstParam = 5 };
inline constexpr i64 kMethodFromCatalyst = 202;

// ExtGroupData (reals).
enum class Grp : int {
  NProdGroups = 1,
  NSpecies = 2,
  Species = 3,
  SelClass = 4,
  CnumReactant = 5,
  CnumProdRef = 6,
  RefRatio = 7,
  ProdClassCode = 8,
  Contrib = 9,
  DealkChain = 10,
  BranchCode = 11,
  SelNParams = 12,
  SelFirstParam = 13,
  Weight = 14,
};

// KinCounts.
enum class Cnt : int {
  NRateRxn = 1,  // reactions of rate category 1 or 3
  NClasses = 2,
  NSelClasses = 3,
  NRevRate = 4,  // reversible reactions among word 1
  NXPower = 5,   // reactions of rate form 101
  NRevClasses = 6,
  NSpecialRate = 7,  // reactions of rate category 5
  NActGroups = 8,
  NActParams = 9,
  NActBase = 10,  // groups of method 202
  NStrTerms = 11,
  NStrParams = 12,
  NSelParams = 13,
  NCokeParams = 14,
  NCatParams = 15,
  NCokeNetGen = 16,
  NNonDiscVars = 17,
  NDiscVars = 18,
  NSpecialParams = 22,  // read, set by no routine of the network
  OffSpecialParams = 23,
  OffAInd = 24,
  OffEaInd = 25,
  OffKrevInd = 26,
  OffExtStoich = 27,
  OffExtPgrp = 28,
  OffAClass = 29,
  OffEaClass = 30,
  OffKrevClass = 31,
  OffXPower = 32,
  OffStrTerms = 33,
  OffStrParams = 34,
  OffSelParams = 35,
  OffCokeParams = 36,
  OffCatParams = 37,
  OffActParams = 38,
  OffRefRate = 39,
  OffRateCoef = 40,
  OffKrevClassPt = 41,
  OffKrevIndPt = 42,
  OffActGroupPt = 43,
  OffActClassPt = 44,
  OffCokeNetGenPt = 45,
  OffIonSumsPt = 46,
};
inline constexpr int kCountsZeroed = 46;  // the generator zeroes words 1 .. 46

// Catalyst option record and generator option record (scratch of the reader).
enum class CatOpt : int { System = 1, SelNumbering = 7 };
inline constexpr i64 kCatalystBase = 13, kCatalystZsm5 = 14;
enum class GenOpt : int { Reactions = 5, CompactAfterHost = 9, CompactAll = 10, LightSpecies = 11 };

// --- 1-based views --------------------------------------------------------------------

// A record array of N words per item, word w of item i at element (w, i).
template <class W, i64 N, class T = i64>
class Rec {
 public:
  explicit Rec(T* p) : p_(p) {}
  T& operator()(i64 item, W w) const { return p_[(item - 1) * N + (static_cast<i64>(w) - 1)]; }
  // Word by number, for loops over a range of named words.
  T& word(i64 item, i64 w) const { return p_[(item - 1) * N + (w - 1)]; }
  T* item(i64 i) const { return p_ + (i - 1) * N; }
  T* data() const { return p_; }
  static constexpr i64 width() { return N; }

 private:
  T* p_;
};

// A single record addressed by named words.
template <class W, class T = i64>
class Words {
 public:
  explicit Words(T* p) : p_(p) {}
  T& operator()(W w) const { return p_[static_cast<i64>(w) - 1]; }
  T& word(i64 w) const { return p_[w - 1]; }
  T* data() const { return p_; }

 private:
  T* p_;
};

using SpcRec = Rec<Spc, SPC_RECORD_WORDS>;
using AtomRec = Rec<Atom, ATOM_WORDS>;
using RxnRec = Rec<Rx, RXN_RECORD_WORDS>;
using ClsRec = Rec<Cls, CLASS_RECORD_WORDS>;
using SelRec = Rec<Sel, SEL_INT_WORDS>;
using ActRec = Rec<Act, ACT_RECORD_WORDS>;
using GrpRec = Rec<Grp, GROUP_RECORD_WORDS, double>;

// --- the mechanism data slot ------------------------------------------------------

// One network. Zero at load (static storage); filled once, then read-only.
struct MechSlot {
  i64 MechRiserOptions[MECH_OPT_WORDS];
  i64 KinOptions[KIN_OPT_WORDS];
  i64 KinSpeciesHeader[SPC_HEADER_WORDS];
  i64 SpeciesCompId[MAX_SPECIES];
  i64 KinKeySpecies[KEY_SPECIES_WORDS];
  char SpeciesId[MAX_SPECIES][SPECIES_TEXT_LEN];
  i64 SpeciesIdLen[MAX_SPECIES];
  char SpeciesName[MAX_SPECIES][SPECIES_TEXT_LEN];
  i64 SpeciesNameLen[MAX_SPECIES];
  i64 SpeciesRecord[MAX_SPECIES][SPC_RECORD_WORDS];
  double SpeciesMW[MAX_SPECIES];
  i64 SpeciesAtoms[MAX_SPECIES][ATOM_WORDS];
  i64 MechThermoOptions[MECH_THERMO_WORDS];
  i64 FirstAddinRxn;
  i64 NIntRxn;
  i64 NIndepRate;
  i64 NExtNumbered;
  i64 NO_REV_INT_RXN;
  i64 ReactionRecord[MAX_INT_RXN][RXN_RECORD_WORDS];
  i64 RxnReacStart[MAX_INT_RXN + 1];
  i64 RxnProdStart[MAX_INT_RXN + 1];
  i64 RxnReacSpecies[MAX_INTRXN_RCOEF];
  i64 RxnProdSpecies[MAX_INTRXN_PCOEF];
  double RxnReacCoef[MAX_INTRXN_RCOEF];
  double RxnProdCoef[MAX_INTRXN_PCOEF];
  i64 SpcConsStart[MAX_SPECIES + 1];
  i64 SpcConsRxn[MAX_SPC_CONS_PTR];
  i64 SpcConsPos[MAX_SPC_CONS_PTR];
  i64 SpcFormStart[MAX_SPECIES + 1];
  i64 SpcFormRxn[MAX_SPC_FORM_PTR];
  i64 SpcFormPos[MAX_SPC_FORM_PTR];
  i64 NetGenStart[MAX_SPECIES + 1];
  i64 NetGenSpecies[MAX_NG_PTR];
  i64 NExtRxn;
  i64 ExtCount1;
  i64 NExpParam;
  i64 ExtCount3;
  i64 NExtGroup;
  i64 ExtCount5;
  i64 ExtCount6;
  i64 ExtRxnIndex[MAX_EXT_RXN];
  i64 ExtProdStart[MAX_EXTGRP_IDX];
  i64 ExtProdGroup[MAX_EXTGRP_PTR];
  double ExtProdCoef[MAX_EXTGRP_PTR];
  i64 ExtRxnNGroup[MAX_EXT_RXN];
  double ExtGroupData[MAX_EXT_GROUP][GROUP_RECORD_WORDS];
  double ExtGroupFrac[MAX_EXT_GROUP];
  i64 KinCounts[KIN_COUNT_WORDS];
  i64 ReactionClassRecord[MAX_RXN_CLASS][CLASS_RECORD_WORDS];
  i64 SelClassInt[MAX_SEL_CLASS][SEL_INT_WORDS];
  double SelClassReal[MAX_SEL_CLASS][SEL_REAL_WORDS];
  i64 ActivityClassRecord[MAX_ACT_GROUP][ACT_RECORD_WORDS];
  i64 ClassGroupStart[MAX_RXN_CLASS + 1];
  i64 ClassGroupList[MAX_CLASS_GROUP_PTR];
  char RxnClassName[MAX_RXN_CLASS][CLASS_TEXT_LEN];
  char SelClassName[MAX_SEL_CLASS][CLASS_TEXT_LEN];
  char ActGroupName[MAX_ACT_GROUP][CLASS_TEXT_LEN];

  // Typed views.
  Words<KinOpt> kin_options() { return Words<KinOpt>(KinOptions); }
  Words<Hdr> header() { return Words<Hdr>(KinSpeciesHeader); }
  Words<Key> keys() { return Words<Key>(KinKeySpecies); }
  Words<Cnt> counts() { return Words<Cnt>(KinCounts); }
  SpcRec species() { return SpcRec(&SpeciesRecord[0][0]); }
  AtomRec atoms() { return AtomRec(&SpeciesAtoms[0][0]); }
  RxnRec reactions() { return RxnRec(&ReactionRecord[0][0]); }
  ClsRec classes() { return ClsRec(&ReactionClassRecord[0][0]); }
  SelRec sel_classes() { return SelRec(&SelClassInt[0][0]); }
  Rec<int, SEL_REAL_WORDS, double> sel_values() { return Rec<int, SEL_REAL_WORDS, double>(&SelClassReal[0][0]); }
  ActRec groups() { return ActRec(&ActivityClassRecord[0][0]); }
  GrpRec group_data() { return GrpRec(&ExtGroupData[0][0]); }
  FStr species_id(i64 s) { return text_elem(&SpeciesId[0][0], SPECIES_TEXT_LEN, s); }
  FStr species_name(i64 s) { return text_elem(&SpeciesName[0][0], SPECIES_TEXT_LEN, s); }
  FStr class_name(i64 c) { return text_elem(&RxnClassName[0][0], CLASS_TEXT_LEN, c); }
  FStr sel_name(i64 k) { return text_elem(&SelClassName[0][0], CLASS_TEXT_LEN, k); }
  FStr group_name(i64 g) { return text_elem(&ActGroupName[0][0], CLASS_TEXT_LEN, g); }
};

// The riser reader's scratch while it builds one network: option records,
// generator tables, the loader's counters and one-reaction lists, the species
// lists and map, the auxiliary item set with its collections, and the totals
// the post-processing stores. None of it is kept with the network.
struct MechBuild {
  i64 CatalystOptions[CAT_OPT_WORDS];
  i64 GeneratorOptions[GEN_OPT_WORDS];
  i64 RxnClassSlot[NUM_CLASS_SLOTS];
  i64 SelClassList[MAX_LIGHT_SPECIES];
  i64 ActGroupById[MAX_GROUP_ID];
  i64 RxnReacNext;
  i64 RxnProdNext;
  i64 GenReacSpecies[MAX_GEN_ENTRIES];
  i64 GenProdSpecies[MAX_GEN_ENTRIES];
  double GenReacCoef[MAX_GEN_ENTRIES];
  double GenProdCoef[MAX_GEN_ENTRIES];
  i64 NSpeciesList;  // the reader's species list
  i64 SpeciesList[MAX_SPECIES];
  i64 SpeciesMap[MAX_SPECIES];       // old to new species number, then marks
  i64 SpeciesSelClass[MAX_SPECIES];  // the species-to-selectivity-class map
  i64 NAux;                          // auxiliary item set
  i64 AuxStartA[MAX_AUX_ITEMS + 1];
  i64 AuxStartB[MAX_AUX_ITEMS + 1];
  i64 AuxSpeciesA[MAX_AUX_PTR];
  i64 AuxSpeciesB[MAX_AUX_PTR];
  double AuxValue[MAX_AUX_ITEMS];
  i64 CollStartA[MAX_SPECIES + 1];  // collections per category-1 species
  i64 CollStartB[MAX_SPECIES + 1];
  double CollValueA[MAX_AUX_PTR];
  double CollValueB[MAX_AUX_PTR];
  i64 NCollA;
  i64 NCollB;
  i64 NCalcGroups;
  i64 NFormEntries;
  i64 NNetGenEntries;
  i64 GenErrors;  // the reader's generation error count

  Words<CatOpt> catalyst() { return Words<CatOpt>(CatalystOptions); }
  Words<GenOpt> generator() { return Words<GenOpt>(GeneratorOptions); }
};

}  // namespace fcc::kin

#include "kinetics/eqx_kinetics.h"
