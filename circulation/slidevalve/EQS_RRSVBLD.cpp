// The slide valve's model description: names, labels, roles and stream
// numbers of the block's variables, its equation names, its non-zero
// pattern, the comparison of the rows and entries declared with the
// counts, and the model definition to the host. It runs whatever the build
// level: the host writes the files the level asks for.
#include <string_view>

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "frame/builder.h"
#include "frame/gascat_build.h"
#include "host/text/fformat.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rrsv = fcc::rrsv;

// Unit texts of the labels.
enum Unit {
  // The values index the local table of unit texts, and kUnits, kept last, is its length. A new
  // unit needs an entry before kUnits and a step that fills its text: eleven come from kExamples,
  // kMass from the instance's unit code, kFluxU and kVolPerMassU are composed, and the last four
  // are literals.
  kMolar, kTemp, kPres, kMolEnth, kMolVol, kDens, kMass, kLength, kArea, kFluxU, kHeat, kSolidEnth, kHeatCap,
  kVolPerMassU, kMf, kWf, kPpm, kNone, kUnits,
};
struct Example {
  Unit unit;
  std::string_view example, prefix;
};
// The mass unit is absent because its text follows the instance's flow unit, not the host's
// current one. The order is free here, since each entry names the slot it fills.
constexpr Example kExamples[] = {{kMolar, "LBMOL/H", ""},     {kTemp, "F", "deg "},          {kPres, "PSIA", ""},
                                 {kMolEnth, "M BTU/LBMOL", ""}, {kMolVol, "FT3/LBMOL", ""}, {kDens, "kg/m3", ""},
                                 {kLength, "m", ""},            {kArea, "m2", ""},             {kHeat, "Btu/h", ""},
                                 {kSolidEnth, "Btu/lb", ""},    {kHeatCap, "kcal/kg k", ""}};

// The index is both the field's offset from the stream's first variable and the link to
// kVapourUnits, so the two arrays must change together and keep the block's order.
constexpr std::string_view kVapourWords[5] = {"moles", "temp", "pres", "enth", "mvol"};
constexpr Unit kVapourUnits[5] = {kMolar, kTemp, kPres, kMolEnth, kMolVol};
// A catalyst stream's fields but the coke make-up: the name's middle part,
// its word and unit.
struct Field {
  std::string_view part, word;
  Unit unit;
};
// The index is the variable's offset from the stream's first solid variable, so the order must
// match the block. The middle part keeps equal words apart: "dens" occurs three times and gives
// Inlet_Solid_dens, Inlet_Cat_dens and Inlet_Coke_dens.
constexpr Field kSolidFields[10] = {
    {"Solid_", "mass", kMass}, {"Solid_", "temp", kTemp}, {"Solid_", "pres", kPres}, {"Solid_", "enth", kSolidEnth},
    {"Solid_", "dens", kDens}, {"Cat_", "diam", kLength}, {"Cat_", "dens", kDens},   {"Coke_", "dens", kDens},
    {"Cat_", "cp", kHeatCap},  {"Coke_", "cp", kHeatCap},
};
// The twelve valve variables: the label's text before its unit, the unit,
// whether it is specified and its port stream number.
struct ValveVar {
  std::string_view name;
  Unit unit;
  bool fixed;
  int stream;
};
// Entry k describes the variable k places after the start of the valve's group, so an entry moved
// here would label the wrong variable. The five specified entries are the ones to which the
// start-value routine gives set values; it derives the other seven.
constexpr ValveVar kValveVars[12] = {
    {"Void_Fract_In", kNone, true, 5},    {"Bulk_Density_In", kDens, false, 0}, {"Cat_Flux_Eff", kFluxU, false, 0},
    {"Valve_Delta_P", kPres, false, 6},   {"Valve_Max_Area", kArea, true, 0},   {"Valve_Pct_Open", kNone, true, 7},
    {"Valve_Open_Area", kArea, false, 0}, {"Valve_Eff_Diam", kLength, false, 0}, {"Valve_Eff_Area", kArea, false, 0},
    {"Valve_Cv", kNone, false, 0},        {"Valve_Cv_Param", kNone, true, 0},   {"Heat_Loss", kHeat, true, 11},
};

constexpr std::string_view kLeadRows[7] = {"Vap_Vol_Per_Mass_Cat", "Outlet_Vap_mass",     "Outlet_Vap_moles",
                                           "Outlet_Vap_temperature", "Outlet_Vap_pressure", "Outlet_Vap_enthalpy",
                                           "Outlet_Vap_molar_volume"};
constexpr std::string_view kSolidRows[10] = {"Outlet_Sol_Mass",     "Outlet_Sol_temperature", "Outlet_Sol_pressure",
                                             "Outlet_Sol_enthalpy", "Outlet_Sol_Density",     "Outlet_Cat_Diameter",
                                             "Outlet_Cat_Density",  "Outlet_Cok_Density",     "Outlet_Cat_Cp",
                                             "Outlet_Cok_Cp"};
constexpr std::string_view kValveRows[8] = {"Outlet_Cat_NiEq", "Bulk Density",    "Cat_Eff_Flux",
                                            "Valve_Delta_P",   "Valve_Open_Area", "Valve_Eff_Diam",
                                            "Valve_Eff_Flux_Area", "Valve_Cv"};

// A name's 12-character field.
std::string_view field12(fcc::Fixed<12>& f, std::string_view s) {
  // The buffer belongs to the caller so that the returned view outlives this call; the next
  // assignment to the same buffer replaces the text.
  f.assign(s);
  return f.full();
}

}  // namespace

extern "C" void EQS_RRSVBLD(const char* dir, const char* name, const char* tbox, char* names,
                            const eqs_int* flow_unit, const eqs_int* nc, const eqs_int* nums, const eqs_int* m,
                            const char* cokenames, const eqs_int* /*topt*/, eqs_int* gopt, const eqs_int* nvar,
                            const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x,
                            double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1,
                            eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols,
                            eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3,
                            char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n,
                            double* tr, eqs_int* tc_n, char* tc, const eqs_int* mfctx, const eqs_int* u1,
                            const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len,
                            eqs_len /*tbox_len*/, eqs_len names_len, eqs_len cokenames_len, eqs_len /*labels_len*/,
                            eqs_len /*vnames_len*/, eqs_len /*enames_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/,
                            eqs_len /*f3_len*/, eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/,
                            eqs_len /*f7_len*/, eqs_len /*tc_len*/) {
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows, labels,
                                        vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr, tc_n, tc);
  const fcc::FText mdl_name(name, name_len);
  // Both counts are clamped before they drive offsets, name lookups and loops: a count of -1
  // becomes 0 and one above the limit becomes the limit. The caller's variable, equation and entry
  // counts are not adjusted to match.
  const i64 n = *nc < 0 ? 0 : (*nc > rrsv::kMaxComp ? rrsv::kMaxComp : *nc);
  const i64 coke = *m < 0 ? 0 : (*m > rrsv::kCoke ? rrsv::kCoke : *m);

  build::preset_variables(a, *nvar);
  const rrsv::Offsets o = rrsv::offsets(n, coke);
  // This has to run before abbr is first called, because abbr reads the names array at each call
  // and not when it is defined.
  if (n > 0) EQS_COMPABBR(&n, nums, names, nerr, names_len);
  const auto abbr = [&](i64 k) { return fcc::text_elem(names, names_len, k).full().substr(0, 12); };
  const auto coke_word = [&](i64 j) { return fcc::text_elem(cokenames, cokenames_len, j).trimmed(); };

  // The unit texts: the host's current units, the instance's mass-flow
  // unit, and the two composed of them.
  char unit[kUnits][build::kUnitLen];
  for (const Example& e : kExamples) build::unit_of_class(e.example, e.prefix, unit[e.unit], *nerr);
  build::unit_of_code(*flow_unit, unit[kMass], *nerr);
  // This is a view into the table's own buffer, so the mass slot must be filled first and left
  // alone while the composed units are built. Trimming keeps padding blanks from landing before
  // the slash: kg/h and m2 give kg/h/m2.
  const std::string_view mass = fcc::rtrim(std::string_view(unit[kMass], build::kUnitLen));
  fcc::fassign(unit[kFluxU], build::kUnitLen,
               fcc::Line().add(mass).add("/").add(std::string_view(unit[kArea], build::kUnitLen)).view());
  char m3[build::kUnitLen];
  build::unit_of_class("m3", "", m3, *nerr);
  // The variable is a volume flow divided by a mass flow, so time cancels and just the numerator
  // of the mass-flow unit goes under the volume unit.
  fcc::fassign(unit[kVolPerMassU], build::kUnitLen,
               fcc::Line()
                   .add(fcc::rtrim(std::string_view(m3, build::kUnitLen)))
                   .add("/")
                   .add(build::unit_numerator(mass))
                   .view());
  for (auto [k, t] : {std::pair{kMf, "mf"}, {kWf, "wf"}, {kPpm, "ppm_wt"}, {kNone, ""}})
    fcc::fassign(unit[k], build::kUnitLen, t);

  // Variables, in the order of the block.
  fcc::Fixed<12> f12;
  // Positions are 1-based. One outside the caller's variable count is skipped, so a count smaller
  // than the layout leaves variables unnamed instead of writing past it.
  const auto var = [&](i64 pos, std::string_view a1, std::string_view a2, Unit u, bool fixed, int stream) {
    if (pos < 1 || pos > *nvar) return;
    build::set_variable(a, pos, fcc::Line().add(a1).add(a2).view(), fcc::FText(unit[u], build::kUnitLen),
                        fixed ? 'N' : 'B', stream);
  };
  // The component loop runs from 1 because abbr is 1-based, while the offset within the group is
  // 0-based, hence k - 1.
  const auto vapour = [&](std::string_view prefix, int lead, int frac, bool fixed, int stream) {
    for (int k = 0; k < 5; ++k) var(o.at(lead, k), prefix, kVapourWords[k], kVapourUnits[k], fixed, stream);
    for (i64 k = 1; k <= n; ++k) var(o.at(frac, k - 1), prefix, field12(f12, abbr(k)), kMf, fixed, stream);
  };
  // The make-up and the nickel equivalent have starting positions of their own, so they are not
  // reached by counting on from the ten fields.
  const auto solid = [&](std::string_view side, int first, int makeup, int nieq, bool fixed, int stream) {
    for (int k = 0; k < 10; ++k) {
      fcc::Line part;
      part.add(side).add(kSolidFields[k].part);
      var(o.at(first, k), part.view(), kSolidFields[k].word, kSolidFields[k].unit, fixed, stream);
    }
    fcc::Line coke_prefix;
    coke_prefix.add(side).add("Coke_");
    for (i64 j = 1; j <= coke; ++j)
      var(o.at(makeup, j - 1), coke_prefix.view(), field12(f12, coke_word(j)), kWf, fixed, stream);
    var(o.at(nieq), side, "Cat_NiEq", kPpm, fixed, stream);
  };
  // Inlets are specified and outlets free. With c coke make-up words, the free variables are 1 + 1
  // + (5 + n) + (11 + c) + 7 = 25 + n + c, which equals the equation names below, 7 + n + 10 + c +
  // 8. Changing a specified flag or adding a row upsets that balance.
  vapour("Inlet_Vap_", rrsv::kInVap, rrsv::kInFrac, true, 1);
  var(o.at(rrsv::kInDp), "Inlet_Vap_Dp_In", "", kPres, true, 0);
  var(o.at(rrsv::kVolPerMass), "Vap_Vol_Per_Mass_Cat", "", kVolPerMassU, false, 0);
  solid("Inlet_", rrsv::kInSolid, rrsv::kInCoke, rrsv::kInNiEq, true, 2);
  var(o.at(rrsv::kOutMass), "Outlet_Vap_mass", "", kMass, false, 0);
  vapour("Outlet_Vap_", rrsv::kOutVap, rrsv::kOutFrac, false, 3);
  solid("Outlet_", rrsv::kOutSolid, rrsv::kOutCoke, rrsv::kOutNiEq, false, 4);
  for (int k = 0; k < 12; ++k) {
    const ValveVar& v = kValveVars[k];
    var(o.at(rrsv::kValve, k), v.name, "", v.unit, v.fixed, v.stream);
  }

  // Equation names, in the order of the rows.
  i64 eqn = 0;
  // A name's row comes purely from the order of the calls, unlike var, which is given its
  // position. A call left out or moved shifts the names of the rows after it.
  const auto eq = [&](std::string_view a1, std::string_view a2 = {}) {
    if (++eqn > *neqn) return;
    build::set_equation(a, eqn, fcc::Line().add(a1).add(a2).view());
  };
  for (std::string_view s : kLeadRows) eq(s);
  // With n = 4 these are rows 8 to 11, and the solid rows follow as 12 to 21.
  for (i64 k = 1; k <= n; ++k) eq("Outlet_Vap_", fcc::rtrim(abbr(k)));
  for (std::string_view s : kSolidRows) eq(s);
  for (i64 j = 1; j <= coke; ++j) eq("Outlet_Cat_", coke_word(j));
  for (std::string_view s : kValveRows) eq(s);

  // The pattern, into the entry lists as far as they reach; every entry is
  // counted for the check.
  fcc::gascat::PatternList listed(*nnz, rows, cols);
  rrsv::pattern(o, n, coke, listed);
  // The check works on what the pattern walk has counted, so it must come after the walk.
  listed.check(fcc::gascat::PatternList::Checks::RowsThenEntriesFoundFirst, mdl_name, neqn, u1, u2, nerr);

  // Nothing above returns early on an error, so the definition is handed over even then. The error
  // count goes by value, so a step that can raise it has to come before this call.
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_RRSV",
                   "KRTANA", mfctx, *u1, *u2, *nerr);
}
