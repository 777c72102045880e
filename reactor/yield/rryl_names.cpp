// The yield model's variable and equation names: the layout walked as a
// list of segments (a prefix or a zone's name, a suffix list, the label
// units, the role and the stream number of each).
#include "reactor/yield/rryl_names.h"

#include <array>
#include <cstring>

#include "host/text/ftext.h"

namespace fcc::rryl {
namespace {

using Names = std::span<const std::string_view>;

// A label unit and whether only its first 7 characters are used.
struct U {
  // Both travel into VarInfo through compose; cut7 is only a flag there, and the unit itself is
  // not shortened here.
  Unit unit;
  bool cut7 = false;
};
// kM and kM7 are the same mass-flow unit and differ only in the flag, so picking the wrong one
// changes a label, not a quantity.
constexpr U kM{Unit::kMassFlow}, kM7{Unit::kMassFlow, true}, kWtp{Unit::kWtpct}, kVolp{Unit::kVolpct},
    kCfm{Unit::kCfm}, kBl{Unit::kBlank}, kWfr{Unit::kWf}, kMfr{Unit::kMf}, kMbl{Unit::kMBtuLb}, kSg{Unit::kSpgr};

// Suffix lists built from slices of the slate's suffixes and further words.
template <std::size_t N>
struct List {
  // N must equal the number of words appended. The lists below are built in constant evaluation,
  // where an overrun fails to compile, but an N that is too large compiles and leaves empty names
  // at the end, which would still count as variables.
  std::array<std::string_view, N> v{};
  std::size_t n = 0;
  constexpr List& slate(int first, int last) {
    // Slate members count from 1 and both ends are included, so slate(5, 7) appends entries 4, 5
    // and 6 of kSlateSuffix.
    for (int k = first; k <= last; ++k) v[n++] = kSlateSuffix[k - 1];
    return *this;
  }
  constexpr List& words(std::initializer_list<std::string_view> w) {
    for (std::string_view s : w) v[n++] = s;
    return *this;
  }
};

// The four lightest entries carry _FOE names in place of their slate suffixes, and the slate run
// resumes at kPropane. H2S has no entry, so an index into a volume list does not match the same
// index in a weight list.
constexpr auto kVolumeSuffix = List<25>{}.words({"H2_FOE", "METHANE_FOE", "ETHANE_FOE", "ETHYLENE_FOE"})
                                   .slate(kPropane, kBenzene).v;
constexpr auto kFeedLumps = List<19>{}.words({"C_LUMP"}).slate(kGLump, kRA3Lump).v;
constexpr auto kDryMass = List<45>{}.words({"MASS"}).slate(kH2S, kRA3Lump).v;
constexpr auto kDetWeight = List<46>{}.slate(kH2S, kRA3Lump).words({"COKE", "TOT"}).v;
// words takes a braced list and cannot accept an array, so the shared volume suffixes are appended
// one at a time. The 25 of them, the lumps and TOT fill the 44 places.
constexpr auto kDetVolume = [] {
  List<44> l;
  for (std::string_view s : kVolumeSuffix) l.words({s});
  return l.slate(kGLump, kRA3Lump).words({"TOT"}).v;
}();
constexpr auto kExtWeight = List<31>{}.slate(kH2S, kBenzene).words({"G_LUMP", "L_LUMP", "H_LUMP", "COKE", "TOT"}).v;
constexpr auto kExtVolume = [] {
  List<29> l;
  for (std::string_view s : kVolumeSuffix) l.words({s});
  return l.words({"G_LUMP", "L_LUMP", "H_LUMP", "TOT"}).v;
}();
constexpr std::string_view kStdWeight[12] = {"H2S",     "FUEL_GAS",      "PROPANE", "PROPYLENE",
                                             "NBUTANE", "ISOBUTANE",     "BUTENES", "G_LUMP_C5PLUS",
                                             "L_LUMP",  "H_LUMP",        "COKE",    "TOT"};
constexpr std::string_view kStdVolume[10] = {"FUEL_GAS_FOE", "PROPANE", "PROPYLENE", "NBUTANE", "ISOBUTANE",
                                             "BUTENES",      "G_LUMP_C5PLUS", "L_LUMP", "H_LUMP", "TOT"};
constexpr std::string_view kYield[15] = {"H2S",       "H2",      "METHANE",       "ETHANE", "ETHYLENE",
                                         "PROPANE",   "PROPYLENE", "NBUTANE",     "ISOBUTANE", "BUTENES",
                                         "G_LUMP_C5PLUS", "L_LUMP", "H_LUMP",     "COKE",   "TOT"};

constexpr std::string_view kEfInState[5] = {"MOLES", "TEMP", "PRES", "ENTH", "MVOL"};
constexpr U kEfInStateUnits[5] = {{Unit::kLbmolH}, {Unit::kTemp}, {Unit::kPsia}, {Unit::kMBtuLbmol},
                                  {Unit::kFt3Lbmol}};

// The order is the field offset within a catalyst block: entry 0 is the variable at the block's
// first position. kZoneIn, kZoneOut and both unit tables follow the same order, so a field added
// or moved here must be changed in all five.
constexpr std::string_view kCat[kCatFields] = {"SOLID_MASS", "SOLID_TEMP", "SOLID_PRES", "SOLID_ENTH", "SOLID_DENS",
                                               "CAT_DIAM",   "CAT_DENS",   "COKE_DENS",  "CAT_CP",     "COKE_CP",
                                               "COKE_ON_CAT", "COKE_C",    "COKE_H",     "COKE_O",     "COKE_N",
                                               "COKE_S",     "CAT_NIEQ"};
constexpr std::string_view kZoneIn[kCatFields] = {
    "_SOLID_MASS_IN", "_SOLID_TEMP_IN", "_SOLID_PRES_IN", "_SOLID_ENTH_IN",  "_SOLID_DENS_IN", "_CAT_DIAM_IN",
    "_CAT_DENS_IN",   "_COKE_DENS_IN",  "_CAT_CP_IN",     "_COKE_CP_IN",     "_COKE_ON_CAT_IN", "_COKE_IN_C",
    "_COKE_IN_H",     "_COKE_IN_O",     "_COKE_IN_N",     "_COKE_IN_S",      "_CAT_IN_NIEQ"};
constexpr std::string_view kZoneOut[kCatFields] = {
    "_SOLID_MASS_OUT", "_SOLID_TEMP_OUT", "_SOLID_PRES_OUT", "_SOLID_ENTH_OUT",  "_SOLID_DENS_OUT", "_CAT_DIAM_OUT",
    "_CAT_DENS_OUT",   "_COKE_DENS_OUT",  "_CAT_CP_OUT",     "_COKE_CP_OUT",     "_COKE_ON_CAT_OUT", "_COKE_OUT_C",
    "_COKE_OUT_H",     "_COKE_OUT_O",     "_COKE_OUT_N",     "_COKE_OUT_S",      "_CAT_OUT_NIEQ"};
constexpr U kCatUnits[kCatFields] = {kM,   {Unit::kTemp}, {Unit::kPsia}, kMbl, {Unit::kLbFt3}, {Unit::kFt},
                                     {Unit::kLbFt3}, {Unit::kLbFt3}, {Unit::kBtuLbR}, {Unit::kBtuLbR},
                                     kWfr, kWfr, kWfr, kWfr, kWfr, kWfr, {Unit::kPpm}};
// Differs from kCatUnits only in its first entry, where the solid mass of a zone uses the flagged
// unit kM7 instead of kM.
constexpr U kZoneCatUnits[kCatFields] = {kM7,  {Unit::kTemp}, {Unit::kPsia}, kMbl, {Unit::kLbFt3}, {Unit::kFt},
                                         {Unit::kLbFt3}, {Unit::kLbFt3}, {Unit::kBtuLbR}, {Unit::kBtuLbR},
                                         kWfr, kWfr, kWfr, kWfr, kWfr, kWfr, {Unit::kPpm}};

constexpr std::string_view kParams[13] = {"1RING_METHYLS",   "2RING_METHYLS",   "3RING_METHYLS",   "FOEB_C_HT_COMB",
                                          "FOEB_H_HT_COMB",  "FOEB_H2_HT_COMB", "FOEB_C1_HT_COMB", "FOEB_C2_HT_COMB",
                                          "FOEB_C2O_HT_COMB", "FOEB_VALUE",     "DENS_G_LUMP_PARM", "DENS_L_LUMP_PARM",
                                          "DENS_H_LUMP_PARM"};
// Parallel to kParams. segments splits both tables after entry 3, so the two must be cut at the
// same place.
constexpr U kParamUnits[13] = {kBl, kBl, kBl, kMbl, kMbl, kMbl, kMbl, kMbl, kMbl, {Unit::kMmBtuFoeb}, kBl, kBl, kBl};

constexpr std::string_view kCokeResults[35] = {
    "TOT_COKE_MASS",   "TOT_COKE_C",       "TOT_COKE_H",        "TOT_COKE_O",       "TOT_COKE_N",
    "TOT_COKE_S",      "TOT_H_TO_C_WF",    "TOT_H_TO_C_MF",     "TOT_COKEPCT_NETFD", "KIN_COKE_MASS",
    "KIN_COKE_C",      "KIN_COKE_H",       "KIN_COKE_O",        "KIN_COKE_N",       "KIN_COKE_S",
    "KIN_H_TO_C_WF",   "KIN_H_TO_C_MF",    "KIN_COKE_PCT",      "KIN_COKEPCT_NETFD", "STRP_COKE_MASS",
    "STRP_COKE_C",     "STRP_COKE_H",      "STRP_COKE_O",       "STRP_COKE_N",      "STRP_COKE_S",
    "STRP_H_TO_C_WF",  "STRP_H_TO_C_MF",   "STRP_COKE_PCT",     "STRP_COKEPCT_NETFD", "METALS_COKE_PCT",
    "KINETIC_COKE_PCT", "STRP_IN_COKE_PCT", "M_COKE_PCT_NETFD", "K_COKE_PCT_NETFD", "STRP_IN_COKE_PCT_NETFD"};
// One row per group of names: 9 for TOT_, 10 each for KIN_ and STRP_, then the 6 percentages, 35
// in all. The TOT_ row is one shorter because it has no COKE_PCT entry.
constexpr U kCokeUnits[35] = {kM7,  kWtp, kWtp, kWtp, kWtp, kWtp, kWfr, kMfr, kWtp,                    // TOT_
                              kM7,  kWtp, kWtp, kWtp, kWtp, kWtp, kWfr, kMfr, kWtp, kWtp,              // KIN_
                              kM7,  kWtp, kWtp, kWtp, kWtp, kWtp, kWfr, kMfr, kWtp, kWtp,              // STRP_
                              kWtp, kWtp, kWtp, kWtp, kWtp, kWtp};

constexpr std::string_view kSingles[71] = {
    "TOT_WT_C3",        "TOT_WT_C4",        "TOT_WT_C5",           "TOT_WT_H2_C4",     "TOT_WT_IC5",
    "TOT_WT_C5_OLE",    "TOT_Wp_C3",        "TOT_Wp_C4",           "TOT_Wp_C5",        "TOT_Wp_H2_C4",
    "TOT_Wp_IC5",       "TOT_Wp_C5_OLE",    "TOT_VL_C3",           "TOT_VL_C4",        "TOT_VL_C5",
    "TOT_VL_IC5",       "TOT_VL_C5_OLE",    "TOT_Vp_C3",           "TOT_Vp_C4",        "TOT_Vp_C5",
    "TOT_Vp_IC5",       "TOT_Vp_C5_OLE",    "G_LUMP_C5P_SG_60_60", "L_LUMP_SG_60_60",  "H_LUMP_SG_60_60",
    "G_LUMP_C5P_API",   "L_LUMP_API",       "H_LUMP_API",          "FOE_H2_VOL",       "FOE_C1_VOL",
    "FOE_C2_VOL",       "FOE_C2O_VOL",      "FOE_COKE_VOL",        "ORVA_H2_FOEFR",    "ORVA_C1_FOEFR",
    "ORVA_C2_FOEFR",    "ORVA_C2O_FOEFR",   "ORVA_C3_VF",          "ORVA_C3O_VF",      "ORVA_NC4_VF",
    "ORVA_IC4_VF",      "ORVA_C4O_VF",      "ORVA_G_C5PLUS_VF",    "ORVA_L_LUMP_VF",   "ORVA_H_LUMP_VF",
    "ORVA_COKE_FOEFR",  "CONV_GRS_WTPCT",   "CONV_NET_WTPCT",      "CONV_NET_VOLPCT",  "LCO_PL_Lump",
    "LCO_NL_Lump",      "LCO_AS_L_Lump",    "LCO_AR1_L_Lump",      "LCO_AR2_L_Lump",   "LCO_CA",
    "BOT_PH_Lump",      "BOT_NH_Lump",      "BOT_AS_H_Lump",       "BOT_AR1_H_Lump",   "BOT_AR2_H_Lump",
    "BOT_AR3_H_Lump",   "BOT_R_P_Lump",     "BOT_R_N_Lump",        "BOT_R_AS_Lump",    "BOT_R_A1_Lump",
    "BOT_R_A2_Lump",    "BOT_R_A3_Lump",    "BOT_CA",              "FOEB_H2S_HT_COMB", "ORVA_H2S_FOE",
    "ORVA_H2S_FOEFR"};
// Matched to kSingles by index alone. The groups hold 6, 6, 10, 6, 5, 13, 3, 6, 13 and 3 entries,
// which sum to 71; inserting a name without its unit shifts the units of all the names after it.
constexpr U kSingleUnits[71] = {kM,   kM,   kM,   kM,   kM,   kM,                                // TOT_WT_
                                kWtp, kWtp, kWtp, kWtp, kWtp, kWtp,                              // TOT_Wp_
                                kCfm, kCfm, kCfm, kCfm, kCfm, kVolp, kVolp, kVolp, kVolp, kVolp,  // TOT_VL_, TOT_Vp_
                                kSg,  kSg,  kSg,  kBl,  kBl,  kBl,                               // gravities
                                kCfm, kCfm, kCfm, kCfm, kCfm,                                    // FOE_
                                kBl,  kBl,  kBl,  kBl,  kBl,  kBl, kBl, kBl, kBl, kBl, kBl, kBl, kBl,  // ORVA_
                                kBl,  kBl,  kBl,                                                 // CONV_
                                kWtp, kWtp, kWtp, kWtp, kWtp, kWtp,                              // LCO_
                                kWtp, kWtp, kWtp, kWtp, kWtp, kWtp, kWtp, kWtp, kWtp, kWtp, kWtp, kWtp, kWtp,  // BOT_
                                kMbl, kCfm, kBl};
// A zero-based index into kSingles, where FOEB_H2S_HT_COMB stands at 68. It also serves as the
// length of the run before that name, so the table order and the layout have to agree.
constexpr int kFoebH2SSingle = kFoebH2S - kTotWt;  // the one input among the singles

constexpr std::string_view kZoneResults[kEqnsPerZone] = {"_COKE_MASS", "_COKE_C",    "_COKE_H",    "_COKE_O",
                                                         "_COKE_N",    "_COKE_S",    "_H_TO_C_WF", "_H_TO_C_MF",
                                                         "_COKE_PCT",  "_COKEPCT_NETFD"};
constexpr U kZoneResultUnits[kEqnsPerZone] = {kM, kWtp, kWtp, kWtp, kWtp, kWtp, kBl, kBl, kWtp, kWtp};

// Gives a segment of one variable its suffix list of length one, because walk and variable take a
// segment's size from the suffix count. The whole name then goes in the prefix.
constexpr std::string_view kOne[1] = {""};
constexpr std::string_view kYields[3] = {"METALS_COKE_YLD", "KINETIC_COKE_YLD", "STRP_COKE_YLD"};

// A run of variables that share a prefix, role and stream number.
struct Seg {
  // Position of the run's first variable, counted from 1; variable j of the run sits at first + j.
  i64 first = 0;
  std::string_view prefix;
  i64 zone = 0;      // > 0: the prefix is that zone's name
  // A view that owns nothing, so it must refer to storage that outlives the segment; the tables
  // above are static.
  Names suffix;      // one name per variable
  const U* units = nullptr;  // one unit per variable, or
  U unit{Unit::kBlank};      // the unit of all
  char role = 'B';
  int stream = 0;
};

// The segments in layout order; their count.
int segments(const NameSource& src, Seg* out) {
  // A negative zone count is treated as none, so the fixed segments are still produced.
  const i64 nz = src.nz > 0 ? src.nz : 0;
  // layout expects an option array, and here it gets one word, the s of the name source.
  const i64 iopt[1] = {src.s};
  const Layout l = layout(iopt, nz);
  int n = 0;
  // Writes without a bounds check: out must have room for kMaxSegments entries.
  const auto add = [&](Seg s) { out[n++] = s; };
  const auto one = [&](i64 pos, std::string_view name, U u, char role, int stream) {
    add({pos, name, 0, Names(kOne), nullptr, u, role, stream});
  };
  // The five state variables take positions 1 to 5, which is why the slate run that follows starts
  // at 6. Both belong to stream 1.
  add({1, "EF_IN_", 0, Names(kEfInState), kEfInStateUnits, {}, 'N', 1});
  add({6, "EF_IN_", 0, Names(kSlateSuffix), nullptr, kMfr, 'N', 1});
  one(l[kEfInMass], "EF_IN_MASS", kM7, 'B', 0);
  // The first two yields share stream 2, while the third has stream 3 and therefore needs a
  // segment of its own.
  add({l[kMetalsYld], "", 0, Names(kYields, 2), nullptr, kM7, 'N', 2});
  one(l[kStrpYld], kYields[2], kM7, 'N', 3);
  const std::string_view feeds[3] = {"FD_TOT_", "FD_FRSH_", "FD_RECY_"};
  static constexpr std::string_view kMassName[3] = {"FD_TOT_MASS", "FD_FRSH_MASS", "FD_RECY_MASS"};
  static constexpr std::string_view kVolName[3] = {"FD_TOT_VOL", "FD_FRSH_VOL", "FD_RECY_VOL"};
  // Mass and volume keys alternate in the layout, hence the step of 2, and the lump percentages
  // follow directly after each mass. Each feed uses three stream numbers: 4, 5, 6 for k = 0, then
  // 7, 8, 9, then 10, 11, 12.
  for (int k = 0; k < 3; ++k) {
    const i64 mass = l[kFdTotMass + 2 * k];
    one(mass, kMassName[k], kM7, 'N', 4 + 3 * k);
    add({mass + 1, feeds[k], 0, Names(kFeedLumps), nullptr, kWtp, 'N', 5 + 3 * k});
    one(l[kFdTotVol + 2 * k], kVolName[k], kCfm, 'N', 6 + 3 * k);
  }
  const std::string_view cats[3] = {"REGEN_", "STRP_IN_", "SPNT_"};
  // These three blocks take streams 13, 14 and 15.
  for (int k = 0; k < 3; ++k) add({l[kRegen + k], cats[k], 0, Names(kCat), kCatUnits, {}, 'N', 13 + k});
  // Stream numbers continue from 15 in pairs: zone 1 has 16 for its inlet and 17 for its outlet,
  // zone 2 has 18 and 19.
  for (i64 z = 1; z <= nz; ++z) {
    add({l.zone_in(z, 0), "", z, Names(kZoneIn), kZoneCatUnits, {}, 'N', static_cast<int>(14 + 2 * z)});
    add({l.zone_out(z, 0), "", z, Names(kZoneOut), kZoneCatUnits, {}, 'N', static_cast<int>(15 + 2 * z)});
  }
  // The last stream number used so far: 15 without zones, 19 with two. The later streams are
  // counted from it, so they move with the zone count.
  const int after = static_cast<int>(15 + 2 * nz);
  // Present only when s is 1. It takes the highest number, after + 4, although its segment comes
  // before the others, so the streams after + 1 to after + 3 keep their numbers whether or not it
  // exists.
  if (src.s == 1) one(l[kSox], "S_IN_SOX_MASS", kM, 'N', after + 4);
  add({l[k1Ring], "", 0, Names(kParams, 3), kParamUnits, {}, 'N', after + 1});
  // The remaining ten parameters carry stream 0, unlike the three before them, so names and units
  // both resume at entry 3.
  add({l[k1Ring] + 3, "", 0, Names(kParams + 3, 10), kParamUnits + 3, {}, 'N', 0});
  add({l[kEfDry], "EF_DRY_", 0, Names(kDryMass), nullptr, kM, 'B', after + 2});
  add({l[kEfNet], "EF_NET_", 0, Names(kDryMass), nullptr, kM, 'B', after + 3});
  add({l[kTotCoke], "", 0, Names(kCokeResults), kCokeUnits, {}, 'B', 0});
  add({l[kDetWt], "DET_WT_", 0, Names(kDetWeight), nullptr, kM7, 'B', 0});
  add({l[kDetWp], "DET_Wp_", 0, Names(kDetWeight), nullptr, kWtp, 'B', 0});
  add({l[kDetVl], "DET_VL_", 0, Names(kDetVolume), nullptr, kCfm, 'B', 0});
  add({l[kDetVp], "DET_Vp_", 0, Names(kDetVolume), nullptr, kVolp, 'B', 0});
  add({l[kDetGr], "DET_GR_", 0, Names(kDetWeight), nullptr, kM7, 'B', 0});
  add({l[kDetGrp], "DET_GRp_", 0, Names(kDetWeight), nullptr, kWtp, 'B', 0});
  // EXT_WT_H2S to EXT_WT_iPENTANE carry the first 7 characters of the unit.
  constexpr std::size_t kCut = kIPentane - kH2S + 1;
  // The list starts at kH2S, so its first kCut entries run up to kIPentane. The second segment
  // starts kCut positions later and takes the rest of the same list, which leaves no gap or
  // overlap between the two.
  add({l[kExtWt], "EXT_WT_", 0, Names(kExtWeight).first(kCut), nullptr, kM7, 'B', 0});
  add({l[kExtWt] + static_cast<i64>(kCut), "EXT_WT_", 0, Names(kExtWeight).subspan(kCut), nullptr, kM, 'B', 0});
  add({l[kExtWp], "EXT_Wp_", 0, Names(kExtWeight), nullptr, kWtp, 'B', 0});
  add({l[kExtVl], "EXT_VL_", 0, Names(kExtVolume), nullptr, kCfm, 'B', 0});
  add({l[kExtVp], "EXT_Vp_", 0, Names(kExtVolume), nullptr, kVolp, 'B', 0});
  add({l[kExtGrp], "EXT_GRp_", 0, Names(kExtWeight), nullptr, kWtp, 'B', 0});
  add({l[kStdWt], "STD_WT_", 0, Names(kStdWeight), nullptr, kM, 'B', 0});
  add({l[kStdWp], "STD_Wp_", 0, Names(kStdWeight), nullptr, kWtp, 'B', 0});
  add({l[kStdVl], "STD_VL_", 0, Names(kStdVolume), nullptr, kCfm, 'B', 0});
  add({l[kStdVp], "STD_Vp_", 0, Names(kStdVolume), nullptr, kVolp, 'B', 0});
  add({l[kStdGrp], "STD_GRp_", 0, Names(kStdWeight), nullptr, kWtp, 'B', 0});
  add({l[kYldWp], "YLD_Wp_", 0, Names(kYield), nullptr, kWtp, 'B', 0});
  // The singles are cut into three segments because the middle one has role 'N' and its neighbours
  // have 'B'. Names and units must be offset by the same amount in each: 0, kFoebH2SSingle, and
  // kFoebH2SSingle + 1 for the last two.
  add({l[kTotWt], "", 0, Names(kSingles, kFoebH2SSingle), kSingleUnits, {}, 'B', 0});
  add({l[kFoebH2S], "", 0, Names(kSingles + kFoebH2SSingle, 1), kSingleUnits + kFoebH2SSingle, {}, 'N', 0});
  add({l[kOrvaH2SFoe], "", 0, Names(kSingles + kFoebH2SSingle + 1, 2), kSingleUnits + kFoebH2SSingle + 1, {}, 'B',
       0});
  // The zone results form a second pass over the zones, apart from the inlet and outlet blocks,
  // because the layout places them elsewhere.
  for (i64 z = 1; z <= nz; ++z)
    add({l.zone_res(z, 0), "", z, Names(kZoneResults), kZoneResultUnits, {}, 'B', 0});
  return n;
}

// segments adds at most 44 fixed segments, the one for s equal to 1 included, and three per zone:
// inlet, outlet and results. The 48 leaves four spare; raise it when more fixed segments are
// added.
constexpr int kMaxSegments = 48 + 3 * static_cast<int>(kZoneMax);

// Variable j of segment s.
void compose(const NameSource& src, const Seg& s, std::size_t j, VarInfo& v) {
  // A zone's name comes back without trailing blanks, so its suffix joins on directly: a zone
  // called Z1 gives Z1_COKE_MASS.
  const std::string_view pre = s.zone > 0 ? zone_name(src.zones, s.zone) : s.prefix;
  std::size_t len = 0;
  // Characters beyond the size of v.name are dropped without notice, so a long zone name can lose
  // the end of its suffix. Two variables of one zone may then become equal, which zone_clashes
  // detects.
  for (std::string_view part : {pre, s.suffix[j]})
    for (char ch : part)
      if (len < sizeof v.name) v.name[len++] = ch;
  // The name is padded with blanks and has no terminator; len gives the used part, after any cut.
  std::memset(v.name + len, ' ', sizeof v.name - len);
  v.len = static_cast<int>(len);
  const U u = s.units != nullptr ? s.units[j] : s.unit;
  v.unit = u.unit;
  v.cut7 = u.cut7;
  v.role = s.role;
  v.stream = s.stream;
}

// Every variable in layout order: F(position, info, owning zone or 0).
template <class F>
void walk(const NameSource& src, F&& f) {
  Seg segs[kMaxSegments];
  // The position passed to f comes from each segment's first, not from a running count, so f can
  // store by position whatever the order of the segments. The VarInfo lives only for the call and
  // must be copied to be kept.
  const int n = segments(src, segs);
  for (int i = 0; i < n; ++i) {
    const Seg& s = segs[i];
    for (std::size_t j = 0; j < s.suffix.size(); ++j) {
      VarInfo v;
      compose(src, s, j, v);
      f(s.first + static_cast<i64>(j), v, s.zone);
    }
  }
}

// A variable name as the host receives it: upper case, inner blanks as underscores.
void host_form(char (&name)[kVarNameLen]) {
  // Finds the outermost non-blank characters so that leading and trailing blanks stay blank: "Top
  // Bed_COKE_C" becomes "TOP_BED_COKE_C". In an all-blank name first ends at kVarNameLen and last
  // at -1, and nothing is replaced.
  int first = 0, last = kVarNameLen - 1;
  while (first < kVarNameLen && name[first] == ' ') ++first;
  while (last >= 0 && name[last] == ' ') --last;
  for (int k = 0; k < kVarNameLen; ++k) {
    name[k] = to_upper(name[k]);
    if (name[k] == ' ' && k > first && k < last) name[k] = '_';
  }
}

// The names of a whole model (at most 50 zones), kept for the comparison.
struct AllNames {
  char var[kMaxVars][kVarNameLen];
  // The owning zone of each name, 0 for names that belong to none.
  i64 var_zone[kMaxVars];
  char eqn[kMaxEqns][kEqnNameLen];
  i64 eqn_zone[kMaxEqns];
};
// One shared buffer that each call of zone_clashes overwrites, so two such calls must not overlap.
// Entries past the current counts may be left from a larger model.
AllNames g_names;

}  // namespace

// Collects the names of the whole model, then gives each zone the first of its names that also
// occurs elsewhere. out needs one entry per zone, up to kZoneMax.
void zone_clashes(const NameSource& src, Clash* out) {
  // The limit keeps the names within the fixed arrays; zones beyond it are neither compared nor
  // reported. The limited count goes into s, so that walk and equation see the same model as l.
  const i64 nz = src.nz > 0 ? (src.nz < kZoneMax ? src.nz : kZoneMax) : 0;
  const NameSource s{nz, src.s, src.zones};
  const i64 iopt[1] = {src.s};
  const Layout l = layout(iopt, nz);
  const i64 nvar = l.nvar(), neqn = l.neqn();
  AllNames& a = g_names;
  walk(s, [&](i64 pos, const VarInfo& v, i64 zone) {
    std::memcpy(a.var[pos - 1], v.name, kVarNameLen);
    // Comparison is made on the host's form, so zone names that differ only in case, or in a blank
    // against an underscore, do clash.
    host_form(a.var[pos - 1]);
    a.var_zone[pos - 1] = zone;
  });
  for (i64 e = 1; e <= neqn; ++e) {
    char name[kVarNameLen];
    equation(s, e, name);
    // Only the first kEqnNameLen characters are kept, so equations that differ only after that
    // width count as equal.
    std::memcpy(a.eqn[e - 1], name, kEqnNameLen);
    // Zone equations follow the fixed ones in blocks: kFixedEqns + 1 belongs to zone 1 and
    // kFixedEqns + kEqnsPerZone + 1 to zone 2.
    a.eqn_zone[e - 1] = e > kFixedEqns ? (e - kFixedEqns - 1) / kEqnsPerZone + 1 : 0;
  }
  // The first name of zone z met twice among the names of width W.
  const auto first = [](i64 z, i64 n, const auto& names, const i64* owner, std::size_t w, Clash& c) {
    for (i64 k = 0; k < n; ++k) {
      // Names of zone z are compared with the fixed names (owner 0), with earlier zones and with
      // the zone's own other names. Later zones are passed over, so a clash between zones 1 and 3
      // is reported for zone 3 only.
      if (owner[k] != z) continue;
      for (i64 j = 0; j < n; ++j)
        if (j != k && owner[j] <= z && std::memcmp(names[j], names[k], w) == 0) {
          const std::string_view t = rtrim(std::string_view(names[k], w));
          fassign(c.name, kVarNameLen, t);
          c.len = static_cast<int>(t.size());
          return true;
        }
    }
    return false;
  };
  for (i64 z = 1; z <= nz; ++z) {
    Clash& c = out[z - 1];
    // A length of 0 tells the caller that the zone has no clash, so it is set before the search.
    c.len = 0;
    // Variables go first, and equations are searched only when no variable clashes; one name per
    // zone is reported.
    if (!first(z, nvar, a.var, a.var_zone, kVarNameLen, c)) first(z, neqn, a.eqn, a.eqn_zone, kEqnNameLen, c);
  }
}

std::string_view zone_name(const char* zones, i64 z) {
  // The zone names lie end to end in fields of kZoneLen characters, counted from 1. The result is
  // a view into the caller's text, or empty for a null pointer or a zone below 1.
  if (zones == nullptr || z < 1) return {};
  return rtrim(std::string_view(zones + (z - 1) * kZoneLen, static_cast<std::size_t>(kZoneLen)));
}

bool variable(const NameSource& src, i64 k, VarInfo& v) {
  Seg segs[kMaxSegments];
  const int n = segments(src, segs);
  for (int i = 0; i < n; ++i) {
    // Turns position k into an index within the segment. For k = 8 the first segment gives 7, past
    // its five names, and the second, starting at 6, gives 2, its third suffix. If no segment
    // holds k, the result is false and v is left as it was.
    const i64 j = k - segs[i].first;
    if (j < 0 || j >= static_cast<i64>(segs[i].suffix.size())) continue;
    compose(src, segs[i], static_cast<std::size_t>(j), v);
    return true;
  }
  return false;
}

i64 variables(const NameSource& src, VarInfo* out, i64 cap) {
  i64 n = 0;
  walk(src, [&](i64 pos, const VarInfo& v, i64) {
    // Entries beyond cap are skipped but still counted, so a return value above cap tells the
    // caller that the list is incomplete.
    if (pos >= 1 && pos <= cap) out[pos - 1] = v;
    ++n;
  });
  return n;
}

// Most equations have no name of their own and borrow that of a variable, found by position
// through variable(). The result is the name's length, 0 when e is outside the model.
int equation(const NameSource& src, i64 e, char (&out)[kVarNameLen]) {
  const i64 iopt[1] = {src.s};
  const Layout l = layout(iopt, src.nz);
  const auto text = [&](std::string_view t) {
    fassign(out, kVarNameLen, t);
    return static_cast<int>(t.size());
  };
  i64 var = 0;
  if (e == 1) return text("EF_IN_MASS");
  // Equations 2 to 688 run parallel to consecutive variables, so a fixed offset links them:
  // equation 2 takes the name at l.cu() + 13, equation 3 the one after it.
  if (e >= 2 && e <= 688) var = l.cu() + 11 + e;
  // The next two are named here, and their names differ from those of the variables ORVA_H2S_FOE
  // and ORVA_H2S_FOEFR.
  if (e == 689) return text("H2S_FOE_VOL");
  if (e == 690) return text("H2S_FOEFR");
  if (e > kFixedEqns && e <= l.neqn()) {
    // The quotient gives the zone and the remainder the result within it, so each zone equation
    // bears the name of the zone result at the same offset.
    const i64 z = (e - kFixedEqns - 1) / kEqnsPerZone + 1;
    var = l.zone_res(z, static_cast<int>((e - kFixedEqns - 1) % kEqnsPerZone));
  }
  VarInfo v;
  // Positions start at 1, so var still at 0 means that no rule above matched e.
  if (var == 0 || !variable(src, var, v)) {
    fassign(out, kVarNameLen, "");
    return 0;
  }
  std::memcpy(out, v.name, sizeof out);
  return v.len;
}

}  // namespace fcc::rryl
