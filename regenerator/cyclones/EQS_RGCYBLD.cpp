// The cyclone's descriptor builder: names, labels, roles and stream numbers
// of the block's variables, its equation names, its non-zero pattern, the
// comparison of the rows and entries declared with the counts, and the
// model definition to the host. It runs whatever the build level: the host
// writes the files the level asks for.
#include <string_view>

#include "frame/builder.h"
#include "frame/gascat_build.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rgcy = fcc::rgcy;

// Unit texts of the labels, in the order in which they are looked up.
enum Unit {
  // The order is a contract: the set-up fills slots 0 to 13 by a running counter, so kMolar to
  // kDens take kExamples, kMass the configured flow unit and kLength to kVel take kLaterExamples.
  // From kMf on the slots are filled by name. kUnits is the table's size.
  kMolar, kTemp, kPres, kMolEnth, kMolVol, kDens, kMass, kLength, kArea, kHeat, kSolidEnth, kHeatCap, kVolFlow,
  kVel, kMf, kWf, kPpm, kMolPct, kWtPct, kNone, kUnits,
};
// A unit text that stands for its class, and the prefix handed over with it when the label text is
// looked up.
struct Example {
  std::string_view example, prefix;
};
// Six entries for slots 0 to 5; one more or one fewer would shift the units of all later slots.
constexpr Example kExamples[] = {{"LBMOL/H", ""}, {"F", "deg "}, {"PSIA", ""}, {"M BTU/LBMOL", ""}, {"FT3/LBMOL", ""},
                                 {"KG/M3", ""}};
// Seven entries for slots 7 to 13, kLength to kVel, after slot 6 has gone to the mass-flow unit.
constexpr Example kLaterExamples[] = {{"M", ""},         {"M2", ""},   {"MM BTU/H", ""}, {"BTU/LB", ""},
                                      {"KCAL/KG K", ""}, {"M3/H", ""}, {"M/S", ""}};

// A catalyst stream's fields but the coke make-up: the name's middle part,
// its word and unit.
struct Field {
  // The full name is side, part and word, so "Inlet_", "Solid_" and "temp" give Inlet_Solid_temp.
  std::string_view part, word;
  Unit unit;
};
// The index is the variable's offset from the stream's first position, so temp is at offset 1 and
// the coke heat capacity at 9. The order must stay that of the layout.
constexpr Field kSolidFields[] = {
    {"Solid_", "mass", kMass}, {"Solid_", "temp", kTemp}, {"Solid_", "pres", kPres},   {"Solid_", "enth", kSolidEnth},
    {"Solid_", "dens", kDens}, {"Cat_", "diam", kLength}, {"Cat_", "dens", kDens},     {"Coke_", "dens", kDens},
    {"Cat_", "cp", kHeatCap},  {"Coke_", "cp", kHeatCap},
};
// Paired by index with kVapourUnits; the index is also the offset from the vapour stream's first
// position.
constexpr std::string_view kVapourWords[5] = {"moles", "temp", "pres", "enth", "mvol"};
constexpr Unit kVapourUnits[5] = {kMolar, kTemp, kPres, kMolEnth, kMolVol};

// The sixteen cyclone variables: the name (the label's text but its last
// blank before the unit), the unit and whether it is fixed.
struct Cyclone {
  std::string_view name;
  Unit unit;
  bool fixed;
};
// The index is the offset from kCycl. Seven entries are fixed and nine free, and the free ones
// stand in the same order as the nine names of kCycloneRows.
constexpr Cyclone kCyclone[16] = {
    {"Cycl_Inlet_Diam ", kLength, true},     {"Cycl_Outlet_Diam", kLength, true},
    {"Cycl_Out_In_Diam_Ratio", kNone, false}, {"Cycl_Inlet_Sec_Area", kArea, false},
    {"Cycl_Outlet_Sec_Area", kArea, false},  {"Cycl_Bulk_Density ", kDens, false},
    {"Cycl_Inlet_Velocity ", kVel, false},   {"Cycl_Outlet_Velocity ", kVel, false},
    {"Cycl_Delta_P_Vel_In", kPres, false},   {"Cycl_Delta_P_Vapor", kPres, false},
    {"Cycl_Delta_P_Solid", kPres, false},    {"Cycl_Delta_P_Dipleg", kPres, true},
    {"Cycl_DP_Vel_Parm", kNone, true},       {"Cycl_DP_Vap_Parm", kNone, true},
    {"Cycl_DP_Solid_Parm", kNone, true},     {"Cycl_Heat_Loss", kHeat, true},
};

// The same order as the last five entries of kSolidFields, whose outlet values these rows
// determine.
constexpr std::string_view kSolidRows[5] = {"Outlet_Cat_Diameter", "Outlet_Cat_Density", "Outlet_Coke_Density",
                                            "Outlet_Cat_Cp", "Outlet_Coke_Cp"};
constexpr std::string_view kCycloneRows[9] = {"Ratio_O_I_Diam",  "Cycl_Inlet_Xarea",  "Cycl_Outlet_Xarea",
                                              "Bulk_Density",    "Inlet_Velocity",    "Outlet_Velocity",
                                              "Delta_P_Vel_Inlet", "Delta_P_Vapor",   "Delta_P_Solid"};

// The lists of one build.
struct Lists {
  // Holds references to the caller's arrays and offsets, so it must not outlive the build. Its one
  // changing member is eqn, the number of the last row named.
  const build::Arrays& a;
  i64 nvar, neqn;
  const char (*unit)[build::kUnitLen];
  const rgcy::Offsets& o;
  i64 eqn = 0;

  void var(i64 pos, std::string_view a1, std::string_view a2, std::string_view a3, Unit u, bool fixed,
           int stream) const {
    // Positions count from 1. One outside the host's count is passed over without an error, so the
    // arrays are never written past nvar here.
    if (pos < 1 || pos > nvar) return;
    fcc::Line name;
    name.add(a1).add(a2).add(a3);
    // A fixed variable is marked 'N' and a free one 'B'; stream 0 is passed for variables that
    // belong to no stream.
    build::set_variable(a, pos, name.view(), fcc::FText(unit[u], build::kUnitLen), fixed ? 'N' : 'B', stream);
  }
  void eq(std::string_view a1, std::string_view a2 = {}) {
    ++eqn;
    // The counter still advances past neqn, but no name is written beyond the host's arrays.
    if (eqn > neqn) return;
    fcc::Line name;
    name.add(a1).add(a2);
    build::set_equation(a, eqn, name.view());
  }
};

// A name's 12-character field.
std::string_view field12(fcc::Fixed<12>& f, std::string_view s) {
  // The view returned points into f and lasts until the next assign. The callers share one buffer,
  // which works because each name is used up by var before the next is made.
  f.assign(s);
  return f.full();
}

}  // namespace

extern "C" void EQS_RGCYBLD(const char* dir, const char* name, const char* tbox, char* names, const double* a5,
                            const double* /*a6*/, const eqs_int* units, const eqs_int* nc, const eqs_int* nums,
                            const eqs_int* quench, const eqs_int* ncoke, const char* cokenames,
                            const eqs_int* /*topt*/, eqs_int* gopt, const eqs_int* nvar, const eqs_int* neqn,
                            const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x, double* lo,
                            double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2,
                            eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols, eqs_int* rows,
                            char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3, char* f4,
                            char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr,
                            eqs_int* tc_n, char* tc, const eqs_int* hostword, const eqs_int* u1, const eqs_int* u2,
                            eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len /*tbox_len*/,
                            eqs_len names_len, eqs_len cokenames_len, eqs_len /*labels_len*/,
                            eqs_len /*vnames_len*/, eqs_len /*enames_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/,
                            eqs_len /*f3_len*/, eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/,
                            eqs_len /*f7_len*/, eqs_len /*tc_len*/) {
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows, labels,
                                        vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr, tc_n, tc);
  const fcc::FText mdl_name(name, name_len);
  // The count is held within 0 to kMaxComp, since it drives the loops over names and positions
  // below.
  const i64 n = *nc < 0 ? 0 : (*nc > rgcy::kMaxComp ? rgcy::kMaxComp : *nc);
  const bool q = *quench == 1;
  const i64 coke = *ncoke < 0 ? 0 : *ncoke;

  build::preset_variables(a, *nvar);
  const rgcy::Offsets o = rgcy::offsets(n, coke, *quench, a5);
  const i64 w = rgcy::water_position(n, nums);
  // Must run before abbr is used: abbr reads the names array at each call and so sees what this
  // call leaves there.
  EQS_COMPABBR(&n, nums, names, nerr, names_len);
  const auto abbr = [&](i64 k) { return fcc::text_elem(names, names_len, k).trimmed(); };

  char unit[kUnits][build::kUnitLen];
  // Counts through the slots in enum order: 0 to 5 from the first loop, 6 from the unit code, 7 to
  // 13 from the second loop.
  int u = 0;
  for (const Example& e : kExamples) build::unit_of_class(e.example, e.prefix, unit[u++], *nerr);
  // units[0] is the mass-flow unit code that the configuration reader settled, so mass labels
  // follow the model's own choice of unit.
  build::unit_of_code(units[0], unit[u++], *nerr);
  for (const Example& e : kLaterExamples) build::unit_of_class(e.example, e.prefix, unit[u++], *nerr);
  for (auto [k, t] : {std::pair{kMf, "mf"}, {kWf, "wf"}, {kPpm, "ppm_wt"}, {kMolPct, "mol_pct"}, {kWtPct, "wt_pct"},
                      {kNone, ""}})
    fcc::fassign(unit[k], build::kUnitLen, t);

  Lists l{a, *nvar, *neqn, unit, o};
  fcc::Fixed<12> f12;
  // Inlet vapour is stream 1 and inlet catalyst 2. A quench stream takes number 3 and moves the
  // outlets from 3 and 4 to 4 and 5.
  const int out_vap_stream = q ? 4 : 3, out_solid_stream = q ? 5 : 4;

  // A vapour stream: the five leading variables and the fractions, fixed
  // and with its stream number when it is an inlet.
  const auto vapour = [&](std::string_view prefix, int lead, int frac, bool fixed, int stream) {
    for (int k = 0; k < 5; ++k) l.var(o.at(lead, k), prefix, kVapourWords[k], "", kVapourUnits[k], fixed, stream);
    // Components count from 1 but offsets within a group from 0, hence k - 1.
    for (i64 k = 1; k <= n; ++k) l.var(o.at(frac, k - 1), prefix, field12(f12, abbr(k)), "", kMf, fixed, stream);
  };
  // Mass and volume are free because rows of their own determine them. The pressure drop is fixed
  // for the inlet vapour but free for the quench, which has the row Inlet_Quench_Delta_P.
  const auto inlet_extras = [&](std::string_view prefix, int mass, int volume, int dp, bool dp_fixed) {
    l.var(o.at(mass), prefix, "mass", "", kMass, false, 0);
    l.var(o.at(volume), prefix, "volume", "", kVolFlow, false, 0);
    l.var(o.at(dp), prefix, "delta_P", "", kPres, dp_fixed, 0);
  };
  // A catalyst stream.
  const auto solid = [&](std::string_view side, int first, int makeup, int nieq, bool fixed, int stream) {
    // Ten is the length of kSolidFields; the two must change together.
    for (int k = 0; k < 10; ++k) {
      const Field& fd = kSolidFields[k];
      l.var(o.at(first, k), side, fd.part, fd.word, fd.unit, fixed, stream);
    }
    // The coke make-up has its own offset and a length set by the caller's coke count, so it can't
    // be part of the field table.
    for (i64 k = 1; k <= coke; ++k)
      l.var(o.at(makeup, k - 1), side, "Coke_", field12(f12, fcc::text_elem(cokenames, cokenames_len, k).trimmed()),
            kWf, fixed, stream);
    l.var(o.at(nieq), side, "Cat_NiEq", "", kPpm, fixed, stream);
  };

  vapour("Inlet_Vap_", rgcy::kInVap, rgcy::kInFrac, true, 1);
  inlet_extras("Inlet_Vap_", rgcy::kInMass, rgcy::kInVolume, rgcy::kInDp, true);
  solid("Inlet_", rgcy::kInSolid, rgcy::kInCoke, rgcy::kInNiEq, true, 2);
  // Set apart from solid() because the outlet catalyst has no such variable; the row
  // Inlet_Solid_Delta_P determines it.
  l.var(o.at(rgcy::kInSolidDp), "Inlet_Solid_", "delta_P", "", kPres, false, 0);
  if (q) {
    vapour("Inlet_Quench_", rgcy::kQVap, rgcy::kQFrac, true, 3);
    inlet_extras("Inlet_Quench_", rgcy::kQMass, rgcy::kQVolume, rgcy::kQDp, false);
  }
  vapour("Outlet_Vap_", rgcy::kOutVap, rgcy::kOutFrac, false, out_vap_stream);
  l.var(o.at(rgcy::kDryMoles), "Dry_Mole_Out", "", "", kMolar, false, 0);
  // k is the component's own number, used for its name, and e its place among the dry components,
  // used for the position. With water second of three, components 1 and 3 get e = 0 and 1.
  rgcy::for_each_dry(n, w, [&](i64 k, i64 e) {
    l.var(o.at(rgcy::kDryMolPct, e), "Dry_MolePct_", field12(f12, abbr(k)), "", kMolPct, false, 0);
  });
  rgcy::for_each_dry(n, w, [&](i64 k, i64 e) {
    l.var(o.at(rgcy::kDryWtPct, e), "Dry_WtPct_", field12(f12, abbr(k)), "", kWtPct, false, 0);
  });
  solid("Outlet_", rgcy::kOutSolid, rgcy::kOutCoke, rgcy::kOutNiEq, false, out_solid_stream);
  for (int k = 0; k < 16; ++k) l.var(o.at(rgcy::kCycl, k), kCyclone[k].name, "", "", kCyclone[k].unit, kCyclone[k].fixed, 0);

  // Equation names, in the order of the rows.
  l.eq("Inlet_Vap_mass");
  l.eq("Inlet_Vap_vol");
  if (q) l.eq("Inlet_Quench_mass"), l.eq("Inlet_Quench_vol");
  l.eq("Outlet_Vap_moles");
  l.eq("Outlet_Vap_temperature");
  l.eq("Outlet_Vap_pressure");
  if (q) l.eq("Inlet_Quench_Delta_P");
  l.eq("Outlet_Vap_enthalpy");
  l.eq("Outlet_Vap_molar_volume");
  for (i64 k = 1; k <= n; ++k) l.eq("Outlet_Vap_", abbr(k));
  l.eq("Dry_Vap_Moles");
  // All mole percent rows come first, then all weight percent rows; the two are not interleaved.
  rgcy::for_each_dry(n, w, [&](i64 k, i64) { l.eq("Dry_Vap_molpct_", abbr(k)); });
  rgcy::for_each_dry(n, w, [&](i64 k, i64) { l.eq("Dry_Vap_wpct_", abbr(k)); });
  for (std::string_view s : {"Outlet_Solid_Mass", "Outlet_Solid_temperature", "Outlet_Solid_pressure",
                             "Inlet_Solid_Delta_P", "Outlet_Solid_enthalpy", "Outlet_Solid_Density"})
    l.eq(s);
  for (std::string_view s : kSolidRows) l.eq(s);
  // Equation names take the trimmed coke name, without the 12-character field used for the
  // variables.
  for (i64 k = 1; k <= coke; ++k) l.eq("Outlet_Cat_", fcc::text_elem(cokenames, cokenames_len, k).trimmed());
  l.eq("Outlet_Cat_NiEq");
  for (std::string_view s : kCycloneRows) l.eq(s);

  // The pattern, into the entry lists as far as they reach; every entry is
  // counted for the check.
  fcc::gascat::PatternList listed(*nnz, rows, cols);
  // Takes the same offsets, water position and quench flag as the names above, so that entries and
  // labels refer to the same variables.
  rgcy::pattern(o, n, w, q, coke, listed);
  listed.check(fcc::gascat::PatternList::Checks::RowsThenEntriesFoundFirst, mdl_name, neqn, u1, u2, nerr);

  // Comes last because nerr is passed by value: errors counted after this call would not reach the
  // host.
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_RGCY",
                   "KRTANA", hostword, *u1, *u2, *nerr);
}
