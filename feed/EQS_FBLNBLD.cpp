// The feed blender's model description: the names, labels, flags and
// stream numbers of its variables (each feed's block, then the blend), its
// equation names, its declared pattern, the count checks and the model
// definition to the host.
#include <cstddef>
#include <string_view>
#include <utility>

#include "feed/fbln.h"
#include "frame/builder.h"
#include "host/text/fformat.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
using namespace fcc::fbln;

// Unit texts of the labels.
enum Unit { kVolume, kTemp, kGravity, kWtpct, kPpm, kWf, kMassUnit, kEnth, kDutyUnit, kNone, kUnits };

// A fixed part of a variable: its name suffix (or whole name), its unit,
// its flag ('N' specified, 'B' computed) and whether it carries the
// stream number.
struct Var {
  std::string_view name;
  Unit unit;
  char flag;
  // Read in two ways: for the feed tables add() only tests it for non-zero and puts the feed's
  // index in its place, while for the blend tables the number is passed on as it stands.
  int stream;
};

// The feed block around its lists; the stream column is 1 for the feed's
// inlet variables (they take the feed's number).
constexpr Var kFeedHead[] = {{"_Vol_rate", kVolume, 'N', 1},
                             {"_Liq_Preheat_temp", kTemp, 'N', 1},
                             {"_T50", kTemp, 'N', 1},
                             {"_SG_60_60", kGravity, 'N', 1}};
// The order must stay that of kBlendQualities and of the layout's positions. The bound is fixed,
// so a dropped entry would still compile and leave a last variable with an empty name.
constexpr Var kFeedQualities[kFixedQualities] = {
    {"_Sulfur", kWtpct, 'N', 1}, {"_Tot_N", kPpm, 'N', 1}, {"_Basic_N", kPpm, 'N', 1},
    {"_Ni", kPpm, 'N', 1},       {"_V", kPpm, 'N', 1},     {"_Fe", kPpm, 'N', 1},
    {"_Cu", kPpm, 'N', 1},       {"_Na", kPpm, 'N', 1},    {"_Concarbon", kWtpct, 'N', 1},
    {"_Bromine_Num", kNone, 'N', 1}};
// The four 'B' entries here are the ones kFeedRows has equations for, in the same order; a
// computed variable added here needs a row there.
constexpr Var kFeedMiddle[] = {{"_Fd_S_Processed", kWf, 'N', 1},
                               {"_Mass_rate", kMassUnit, 'B', 0},
                               {"_API", kNone, 'B', 0},
                               {"_T50_K_Fact", kNone, 'B', 0},
                               {"_Liq_H", kEnth, 'B', 0}};
// Present only when the layout's v is 1. Three variables but two equations, since the vaporised
// percentage is specified and not computed.
constexpr Var kFeedVaporised[] = {
    {"_Pct_Vap", kWtpct, 'N', 0}, {"_Vap_H_In", kEnth, 'B', 0}, {"_In_H", kEnth, 'B', 0}};
// Has to end with _Liq_H_Out, because the layout takes that variable's position as the length of a
// feed block.
constexpr Var kFeedTail[] = {{"_Vap_H_Out", kEnth, 'B', 0},
                             {"_Vap_duty_Mass", kEnth, 'B', 0},
                             {"_Vap_duty_Parm", kNone, 'N', 0},
                             {"_Vap_duty", kDutyUnit, 'B', 0},
                             {"_Liq_H_Out", kEnth, 'B', 0}};

// The blend block; the stream column holds the blend group numbers, whose
// bytes are the characters "2" to "A".
constexpr Var kBlendHead[] = {{"Blnd_Vol_rate", kVolume, 'B', 50},
                              {"Blnd_Liq_Preheat_temp", kTemp, 'B', 50},
                              {"Blnd_T50", kTemp, 'B', 50},
                              {"Blnd_SG_60_60", kGravity, 'B', 50}};
constexpr int kBlendLumpStream = 51;
// Basic nitrogen in ppm is named from the stem "Blnd_Basic_N_" and the
// unit's text; its label is the stem "Blnd_Basic_N" and the unit.
constexpr Var kBlendQualities[kFixedQualities] = {
    {"Blnd_Sulfur", kWtpct, 'B', 52}, {"Blnd_Tot_N", kPpm, 'B', 53},     {"Blnd_Basic_N", kPpm, 'B', 53},
    {"Blnd_Ni", kPpm, 'B', 54},       {"Blnd_V", kPpm, 'B', 54},         {"Blnd_Fe", kPpm, 'B', 54},
    {"Blnd_Cu", kPpm, 'B', 54},       {"Blnd_Na", kPpm, 'B', 54},        {"Blnd_Concarbon", kWtpct, 'B', 55},
    {"Blnd_Bromine_Num", kNone, 'B', 56}};
// The same group as the bromine number, so the properties carry on the stream that the last fixed
// quality opens.
constexpr int kBlendPropStream = 56;
// Thirteen variables, of which three are specified ('N'); the other ten pair with the ten names of
// kBlendTailRows in order. The first entry is named apart from the rest, so it must stay first.
constexpr Var kBlendTail[] = {{"Blnd_Basic_N", kWtpct, 'B', 57},
                              {"Blnd_S_Processed", kWf, 'B', 58},
                              {"Blnd_Mass_rate", kMassUnit, 'B', 59},
                              {"Blnd_API", kNone, 'B', 0},
                              {"Blnd_T50_K_Fact", kTemp, 'B', 0},
                              {"Blnd_S_H2SSOX", kMassUnit, 'N', 60},
                              {"Blnd_Mass_less_H2S", kMassUnit, 'B', 61},
                              {"Blnd_H", kEnth, 'B', 0},
                              {"Blnd_Vap_Temp", kTemp, 'N', 62},
                              {"Blnd_Vap_duty_Parm", kNone, 'N', 0},
                              {"Blnd_Vap_duty", kDutyUnit, 'B', 63},
                              {"Net_Blnd_Vol_rate", kVolume, 'B', 64},
                              {"Net_Blnd_Mass_rate", kMassUnit, 'B', 65}};

// Equation names: per feed (the suffix after the feed's name), then the blend.
constexpr std::string_view kFeedRows[] = {"_Mass", "_API", "_T50_K_Fact", "_Liq_H"};
constexpr std::string_view kFeedVaporisedRows[] = {"_Vap_H_In", "_In_H"};
constexpr std::string_view kFeedTailRows[] = {"_Vap_H_Out", "_Ht_Vaporiz", "_Vap_duty", "_Liq_H_Out"};
constexpr std::string_view kBlendRows[] = {"Blnd_Volume", "Blnd_Liq_Preheat_temp", "Blnd_T50_Vol", "Blnd_60/60_SG"};
constexpr std::string_view kBlendQualityRows[kFixedQualities] = {
    "Blnd_Sulfur", "Blnd_Tot_N2", "Blnd_Basic_N2_ppm", "Blnd_Ni",        "Blnd_V",
    "Blnd_Fe",     "Blnd_Cu",     "Blnd_Na",           "Blnd_Concarbon", "Blnd_Bromine"};
// One row for each computed entry of kBlendTail. Blnd_S_H2SSOX, Blnd_Vap_Temp and
// Blnd_Vap_duty_Parm have none, being specified.
constexpr std::string_view kBlendTailRows[] = {"Blnd_Basic_N2_wtpct", "Blnd_S_PROCESSED", "Blnd_Mass",
                                               "Blnd_API",            "Blnd_T50_K_Fact",  "Blnd_Mass_Adj",
                                               "Blnd_H",              "Blnd_Vap_duty",    "Net_Blnd_Volume",
                                               "Net_Blnd_Mass"};

// The descriptor lists being filled: entries past the lists' lengths are
// counted but not written, so the host's count checks name the mismatch.
struct Lists {
  // A reference to the caller's object, as unit points at the caller's table, so a Lists must not
  // outlive either.
  const build::Arrays& a;
  i64 nvar, neqn;
  // Indexed by Unit, so the table's rows must be in the order of the enumeration.
  const char (*unit)[build::kUnitLen];
  // Raised before use, so entries are numbered from 1 and the final values are the totals given to
  // the host's checks.
  i64 vars = 0, eqns = 0;

  // With nvar at 127 and 130 variables described, the last three are skipped but vars still ends
  // at 130, which is what the check then compares.
  void variable(std::string_view name, std::string_view label, Unit u, char flag, int stream) {
    if (++vars <= nvar) build::set_variable(a, vars, name, label, fcc::FText(unit[u], build::kUnitLen), flag, stream);
  }
  // For the usual case where the label equals the name; basic nitrogen in the blend needs the
  // longer form.
  void variable(const fcc::Line& name, Unit u, char flag, int stream) {
    variable(name.view(), name.view(), u, flag, stream);
  }
  void equation(const fcc::Line& name) {
    if (++eqns <= neqn) build::set_equation(a, eqns, name.view());
  }
};

fcc::Line joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  fcc::Line l;
  l.add(a).add(b).add(c);
  return l;
}

// Spreads the position array over the separate pointer parameters of EQS_FBLNAS, one &pos[I] for
// each index. The number of indices must equal the number of those parameters, or the call does
// not compile.
template <std::size_t... I>
void declare(const char* name, const i64* iopt, const i64* nf, const i64* nl, const i64* np, i64* count,
             i64* rows, i64* cols, const i64* pos, std::index_sequence<I...>) {
  // Fills the neqn parameter, which EQS_FBLNAS does not read.
  const i64 unused = 0;
  EQS_FBLNAS(name, &unused, count, rows, cols, iopt, nf, nl, np, &pos[I]..., kNameLen);
}

}  // namespace

// Describes the model in one pass: positions and unit texts first, then the variables, the
// equations and the pattern, with the host comparing each total with its own count. Variables and
// equations are numbered by the order in which they are added, so moving a loop renumbers what
// follows and breaks the match with the layout. A failed check does not end the routine; ierr is
// carried through to hand_over.
extern "C" void EQS_FBLNBLD(const char* dir, const char* name, const char* tbox, const eqs_int* iopt,
                            const eqs_int* units, eqs_int* gopt, const eqs_int* /*topt*/, const eqs_int* nf,
                            const eqs_int* nl, const eqs_int* np, const char* feeds, const char* lumps,
                            const char* /*lumpcomp*/, const eqs_int* /*compnums*/, const double* /*mws*/,
                            const char* props, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3,
                            const eqs_int* n4, const eqs_int* nnz, double* x, double* lo, double* up, double* b3,
                            eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4,
                            eqs_int* ia5, eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels, char* vnames,
                            char* enames, char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7,
                            eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc,
                            eqs_int* mfctx, const eqs_int* ustd, const eqs_int* uout, eqs_int* ierr, eqs_len dir_len,
                            eqs_len name_len, eqs_len /*tbox_len*/, eqs_len /*feeds_len*/, eqs_len /*lumps_len*/,
                            eqs_len /*lumpcomp_len*/, eqs_len /*props_len*/, eqs_len /*labels_len*/,
                            eqs_len /*vnames_len*/, eqs_len /*enames_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/,
                            eqs_len /*f3_len*/, eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/,
                            eqs_len /*f7_len*/, eqs_len /*tc_len*/) {
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows, labels,
                                        vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr, tc_n, tc);
  const fcc::FText mdl(name, name_len);

  // Comes before the naming below, so that what the Lists calls set is not overwritten.
  build::preset_variables(a, *nvar);
  i64 pos[kPositions] = {};
  const Layout L = offsets(iopt, *nf, *nl, *np);
  // Feed positions first, blend positions from kFeedVars on: EQS_FBLNAS unpacks its arguments by
  // this same split.
  for (int k = 0; k < kFeedVars; ++k) pos[k] = L.f[k];
  for (int k = 0; k < kBlendVars; ++k) pos[kFeedVars + k] = L.b[k];

  // Not initialised, so each unit up to kNone must be filled below before the first variable is
  // added.
  char unit[kUnits][build::kUnitLen];
  build::unit_of_class("CFM", "", unit[kVolume], *ierr);
  build::unit_of_class("F", "deg ", unit[kTemp], *ierr);
  build::unit_of_class("SPGR", "", unit[kGravity], *ierr);
  fcc::fassign(unit[kWtpct], build::kUnitLen, "wtpct");
  fcc::fassign(unit[kPpm], build::kUnitLen, "ppm");
  fcc::fassign(unit[kWf], build::kUnitLen, "wf");
  // The mass unit follows the configuration's first unit code, unlike the others, which come from
  // a class or a fixed text.
  build::unit_of_code(units[0], unit[kMassUnit], *ierr);
  build::unit_of_class("kcal/kg", "", unit[kEnth], *ierr);
  build::unit_of_class("MM BTU/h", "", unit[kDutyUnit], *ierr);
  fcc::fblank(unit[kNone], build::kUnitLen);

  // Elements are counted from 1, as the loops below do. The result is a view into the host's list,
  // not a copy.
  auto elem = [](const char* list, i64 k) { return fcc::text_elem(list, kNameLen, k).trimmed(); };
  Lists out{a, *nvar, *neqn, unit};
  auto add = [&](std::string_view stem, const Var& v, int stream) {
    out.variable(joined(stem, v.name), v.unit, v.flag, v.stream != 0 ? stream : 0);
  };

  // Each turn adds one whole feed block. With 5 lumps and 2 properties that is 31 variables, or 34
  // when vaporised, and the order inside it must be that of the layout's feed positions.
  for (i64 i = 1; i <= L.nf; ++i) {
    const std::string_view fn = elem(feeds, i);
    const int s = static_cast<int>(i);
    for (const Var& v : kFeedHead) add(fn, v, s);
    // Feed "F1" and lump "L1" give the name "F1_L1"; the lump carries the feed's number as its
    // stream.
    for (i64 k = 1; k <= L.nl; ++k) out.variable(joined(fn, "_", elem(lumps, k)), kWtpct, 'N', s);
    for (const Var& v : kFeedQualities) add(fn, v, s);
    for (i64 k = 1; k <= L.np; ++k) out.variable(joined(fn, "_Prop_", elem(props, k)), kNone, 'N', s);
    for (const Var& v : kFeedMiddle) add(fn, v, s);
    if (L.v == 1)
      for (const Var& v : kFeedVaporised) add(fn, v, s);
    for (const Var& v : kFeedTail) add(fn, v, s);
  }
  auto blend = [&](const Var& v) { out.variable(fcc::Line(v.name), v.unit, v.flag, v.stream); };
  // The blend has basic nitrogen twice, in ppm and in wtpct. The unit's text keeps the two names
  // apart, while both show the same label.
  auto blend_basic_n = [&](const Var& v) {
    const fcc::Line nm = joined("Blnd_Basic_N_", std::string_view(unit[v.unit], build::kUnitLen));
    out.variable(nm.view(), v.name, v.unit, v.flag, v.stream);
  };
  // The blend block adds 4 + nl + 10 + np + 13 variables: 34 for 5 lumps and 2 properties, so
  // three unvaporised feeds make 93 + 34 = 127 in all.
  for (const Var& v : kBlendHead) blend(v);
  for (i64 k = 1; k <= L.nl; ++k) out.variable(joined("Blnd_", elem(lumps, k)), kWtpct, 'B', kBlendLumpStream);
  for (int q = 0; q < kFixedQualities; ++q) {
    // The difference of the two layout positions is the index within the qualities, which picks
    // out Blnd_Basic_N.
    if (q == kBBasicN - kBSulfur)
      blend_basic_n(kBlendQualities[q]);
    else
      blend(kBlendQualities[q]);
  }
  for (i64 k = 1; k <= L.np; ++k) out.variable(joined("Blnd_Prop_", elem(props, k)), kNone, 'B', kBlendPropStream);
  blend_basic_n(kBlendTail[0]);
  // Starts at 1 because entry 0 has just been added under its unit-bearing name.
  for (std::size_t t = 1; t < std::size(kBlendTail); ++t) blend(kBlendTail[t]);

  const eqs_int context = 2;
  // Gets the number of variables described, including those beyond nvar that were not written.
  EQS_NVARCHK(mdl.data(), &context, nvar, &out.vars, ustd, uout, ierr, name_len);

  // A feed gives 8 equations, or 10 when vaporised, one for each computed variable of its block.
  for (i64 i = 1; i <= L.nf; ++i) {
    const std::string_view fn = elem(feeds, i);
    for (std::string_view r : kFeedRows) out.equation(joined(fn, r));
    if (L.v == 1)
      for (std::string_view r : kFeedVaporisedRows) out.equation(joined(fn, r));
    for (std::string_view r : kFeedTailRows) out.equation(joined(fn, r));
  }
  for (std::string_view r : kBlendRows) out.equation(fcc::Line(r));
  // Lump equations carry "Blnd_Lump_", whereas the lump variables are named with "Blnd_" alone;
  // the property names are the same in both.
  for (i64 k = 1; k <= L.nl; ++k) out.equation(joined("Blnd_Lump_", elem(lumps, k)));
  for (std::string_view r : kBlendQualityRows) out.equation(fcc::Line(r));
  for (i64 k = 1; k <= L.np; ++k) out.equation(joined("Blnd_Prop_", elem(props, k)));
  // Closes the blend's 4 + nl + 10 + np + 10 equations. With 5 lumps and 2 properties that is 31,
  // so three unvaporised feeds make 24 + 31 = 55.
  for (std::string_view r : kBlendTailRows) out.equation(fcc::Line(r));

  // The pattern is declared only into lists laid out for all of it.
  eqs_int declared = 0;
  // EQS_FBLNAS is given no list length, so this test is what keeps it inside rows and cols. If nnz
  // is too small, declared stays 0 and the check below gets that; if it is too large, the pattern
  // is written and the check gets the smaller true count.
  if (*nnz >= L.count().nnz)
    declare(mdl.data(), iopt, nf, nl, np, &declared, rows, cols, pos,
            std::make_index_sequence<kPositions>{});
  EQS_NZCHK(mdl.data(), &context, nnz, &declared, ustd, uout, ierr, name_len);
  EQS_MEQNCHK(mdl.data(), &context, neqn, &out.eqns, ustd, uout, ierr, name_len);

  // Set before hand_over, which is given gopt.
  gopt[5] = 1;  // the definition is built
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_FBLN", "KRTANA",
                   mfctx, *ustd, *uout, *ierr);
}
