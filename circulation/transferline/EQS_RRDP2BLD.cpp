// The transfer line's descriptor builder: names, labels, roles and stream
// numbers of the block's variables and the initial values of twelve of its
// parameters, its equation names, the comparison of both with the counts,
// its non-zero pattern with the sparsity listings that general option 2
// asks for, and the model definition to the host. Build level 2 stops
// before the pattern: no file is written.
#include <string>
#include <string_view>

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "frame/builder.h"
#include "frame/gascat_build.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rrdp2 = fcc::rrdp2;
using namespace fcc::rrdp2;

// Unit texts of the labels.
enum Unit {
  // The enumerators index the builder's table of unit texts. Sixteen get their text from
  // kExamples; kFlow, kMf, kWf, kPpm, kDeg and kHeatPerArea are filled by separate statements in
  // the builder, and kNone stays blank.
  kMolar, kTemp, kPres, kMolEnth, kMolVol, kMf, kDens, kWf, kFlow, kVisc, kLength, kArea, kSolidEnth, kHeat, kVel,
  // kUnits has to stay last: its value is the number of texts and sizes the table.
  kHeatCap, kMass, kCond, kPpm, kVolume, kHeatPerArea, kDeg, kNone, kUnits,
};
// Ties a label unit to a sample unit text of the same class, from which unit_of_class fills the
// text for the labels.
struct Example {
  Unit unit;
  std::string_view example, prefix;
};
// Row order is free, since each row names its own slot. A new enumerator without a row here or an
// assignment in the builder would give labels with a blank unit.
constexpr Example kExamples[] = {
    {kMolar, "LBMOL/H", ""}, {kTemp, "F", "deg "},        {kPres, "PSIA", ""},        {kMolEnth, "M BTU/LBMOL", ""},
    {kMolVol, "FT3/LBMOL", ""}, {kDens, "kg/m3", ""},     {kVisc, "CP", ""},          {kLength, "M", ""},
    {kArea, "M2", ""},       {kSolidEnth, "BTU/LB", ""},  {kHeat, "MM BTU/H", ""},    {kVel, "M/S", ""},
    {kHeatCap, "kcal/kg k", ""}, {kMass, "kg", ""},       {kCond, "kcal/h m k", ""},  {kVolume, "m3", ""},
};

// A variable of the layout: its name (for a group, the prefix of its
// members' names), unit, role ('N': no equation of the block determines
// it) and port stream number.
struct Variable {
  std::string_view name;
  Unit unit;
  // The other value in the table is 'B'. Leaving out the four vertical-only rows, 68 single
  // variables and the two outlet groups carry it, which is one for each equation name the builder
  // writes.
  char role;
  // The table uses 1 to 3 for the inlet vapour, steam and solids, 4 and 5 for the outlet vapour
  // and solids, 20 for the void fractions at the two ends, and 0 for the rest.
  int stream;
};

// A row's index is also its index in the position array and its Var value, so rows must follow the
// order of that enumeration. A row too few still compiles and leaves an empty name at the end; a
// swapped pair puts names and units on the wrong variables without changing any count.
constexpr Variable kVariables[kOuts] = {
    {"INLET_VAP_MOLE", kMolar, 'N', 1},        {"INLET_VAP_TEMP", kTemp, 'N', 1},
    {"INLET_VAP_PRES", kPres, 'N', 1},         {"INLET_VAP_ENTH", kMolEnth, 'N', 1},
    {"INLET_VAP_MVOL", kMolVol, 'N', 1},       {"INLET_VAP_", kMf, 'N', 1},
    {"INLET_VAP_MASS", kFlow, 'B', 0},         {"INLET_VAP_DENSITY", kDens, 'B', 0},
    {"INLET_VAP_DP_IN", kPres, 'N', 0},        {"INLET_STM_MOLE", kMolar, 'N', 2},
    {"INLET_STM_TEMP", kTemp, 'N', 2},         {"INLET_STM_PRES", kPres, 'N', 2},
    {"INLET_STM_ENTH", kMolEnth, 'N', 2},      {"INLET_STM_MVOL", kMolVol, 'N', 2},
    {"INLET_STM_H2O", kMf, 'N', 2},            {"INLET_STM_DP_IN", kPres, 'B', 0},
    {"INLET_SOLID_MASS", kFlow, 'N', 3},       {"INLET_SOLID_TEMP", kTemp, 'N', 3},
    {"INLET_SOLID_PRES", kPres, 'N', 3},       {"INLET_SOLID_ENTH", kSolidEnth, 'N', 3},
    {"INLET_SOLID_DENS", kDens, 'N', 3},       {"INLET_CAT_DIAM", kLength, 'N', 3},
    {"INLET_CAT_DENS", kDens, 'N', 3},         {"INLET_COKE_DENS", kDens, 'N', 3},
    {"INLET_CAT_CP", kHeatCap, 'N', 3},        {"INLET_COKE_CP", kHeatCap, 'N', 3},
    {"INLET_COKE_", kWf, 'N', 3},              {"INLET_CAT_NIEQ", kPpm, 'N', 3},
    {"INLET_SOLID_DP_IN", kPres, 'B', 0},      {"OUTLET_VAP_MOLE", kMolar, 'B', 4},
    {"OUTLET_VAP_TEMP", kTemp, 'B', 4},        {"OUTLET_VAP_PRES", kPres, 'B', 4},
    {"OUTLET_VAP_ENTH", kMolEnth, 'B', 4},     {"OUTLET_VAP_MVOL", kMolVol, 'B', 4},
    {"OUTLET_VAP_", kMf, 'B', 4},              {"OUTLET_VAP_MASS", kFlow, 'B', 0},
    {"OUTLET_VAP_DENSITY", kDens, 'B', 0},     {"VAP_MEAN_MVOL", kMolVol, 'B', 0},
    {"VAP_MEAN_DENS", kDens, 'B', 0},          {"VAP_MEAN_PRES", kPres, 'B', 0},
    {"VAP_VISCOSITY", kVisc, 'B', 0},          {"VAP_CP", kHeatCap, 'B', 0},
    {"VAP_TH_COND", kCond, 'B', 0},            {"OUTLET_SOLID_MASS", kFlow, 'B', 5},
    {"OUTLET_SOLID_TEMP", kTemp, 'B', 5},      {"OUTLET_SOLID_PRES", kPres, 'B', 5},
    {"OUTLET_SOLID_ENTH", kSolidEnth, 'B', 5}, {"OUTLET_SOLID_DENS", kDens, 'B', 5},
    {"OUTLET_CAT_DIAM", kLength, 'B', 5},      {"OUTLET_CAT_DENS", kDens, 'B', 5},
    {"OUTLET_COKE_DENS", kDens, 'B', 5},       {"OUTLET_CAT_CP", kHeatCap, 'B', 5},
    {"OUTLET_COKE_CP", kHeatCap, 'B', 5},      {"OUTLET_COKE_", kWf, 'B', 5},
    {"OUTLET_CAT_NIEQ", kPpm, 'B', 5},         {"VOID_FRAC_IN", kNone, 'B', 20},
    {"VOID_FRAC_OUT", kNone, 'B', 20},         {"VOID_FRAC_MEAN", kNone, 'B', 0},
    {"TRLINE_LENGTH_INIT", kLength, 'N', 0},   {"TRLINE_LENGTH_END", kLength, 'B', 0},
    {"TRLINE_TOTAL_LENGTH", kLength, 'N', 0},  {"TRLINE_ANGLE_INCL", kDeg, 'N', 0},
    {"TRLINE_BULK_DENS", kDens, 'B', 0},       {"TRLINE_CAT_INV", kMass, 'B', 0},
    {"TRLINE_OUTER_DIAM", kLength, 'N', 0},    {"TRLINE_WALL_THCK", kLength, 'N', 0},
    {"TRLINE_INNER_DIAM", kLength, 'B', 0},    {"TRLINE_SEC_AREA", kArea, 'B', 0},
    {"TRLINE_VOLUME", kVolume, 'B', 0},        {"TRLINE_DELTA_P", kPres, 'B', 0},
    {"TRLINE_VAP_DP", kPres, 'B', 0},          {"TRLINE_VAP_DP_PARM", kNone, 'N', 0},
    {"TRLINE_SOLID_DP", kPres, 'B', 0},        {"TRLINE_SOLID_DP_PARM", kNone, 'N', 0},
    {"TRLINE_BEND_DP", kPres, 'B', 0},         {"TRLINE_BEND_DP_PARM", kNone, 'N', 0},
    {"TRLINE_VAP_HEAD_DP", kPres, 'B', 0},     {"TRLINE_VAP_HEAD_DP_PARM", kNone, 'N', 0},
    {"TRLINE_VAP_FRICTION_DP", kPres, 'B', 0}, {"TRLINE_VAP_FRICTION_DP_PARM", kNone, 'N', 0},
    {"TRLINE_SOLID_HEAD_DP", kPres, 'B', 0},   {"TRLINE_SOLID_HEAD_DP_PARM", kNone, 'N', 0},
    {"TRLINE_SOLID_FRICTION_DP", kPres, 'B', 0}, {"TRLINE_SOLID_FRICTION_DP_PARM", kNone, 'N', 0},
    {"TRLINE_VAP_FRICTION_TERM", kNone, 'B', 0}, {"TRLINE_VAP_FRICTION_FACT", kNone, 'B', 0},
    {"TRLINE_VAP_FRICTION_PARM", kNone, 'N', 0}, {"TRLINE_SOLID_FRICTION_TERM", kNone, 'B', 0},
    {"TRLINE_SOLID_FRICTION_FACT", kNone, 'B', 0}, {"TRLINE_SOLID_FRICTION_PARM", kNone, 'N', 0},
    {"TRLINE_VAP_ACL_DP", kPres, 'B', 0},      {"TRLINE_VAP_ACL_DP_PARM", kNone, 'N', 0},
    {"TRLINE_SOLID_ACL_DP", kPres, 'B', 0},    {"TRLINE_SOLID_ACL_DP_PARM", kNone, 'N', 0},
    {"WALL_ROUGHNESS", kLength, 'N', 0},       {"VAP_VEL_IN", kVel, 'B', 0},
    {"VAP_VEL_OUT", kVel, 'B', 0},             {"VAP_VEL_MEAN", kVel, 'B', 0},
    {"VAP_SPF_VEL_IN", kVel, 'B', 0},          {"VAP_SPF_VEL_OUT", kVel, 'B', 0},
    {"VAP_SPF_VEL_MEAN", kVel, 'B', 0},        {"SOLID_VEL_IN", kVel, 'B', 0},
    {"SOLID_VEL_OUT", kVel, 'B', 0},           {"SOLID_VEL_MEAN", kVel, 'B', 0},
    {"PART_DRAG_COEF", kNone, 'B', 0},         {"ARCHEMEDES_NO", kNone, 'B', 0},
    {"PAR_TERM_VEL", kVel, 'B', 0},            {"NDIM_PART_DIAM", kNone, 'B', 0},
    {"NDIM_TERM_VEL", kNone, 'B', 0},          {"MEAN_SLIP_RATIO", kNone, 'B', 0},
    {"MEAN_SLIP_VEL", kVel, 'B', 0},           {"SLIP_FACT_PARM_IN", kNone, 'N', 0},
    {"SLIP_FACT_PARM_OUT", kNone, 'N', 0},     {"REY_NO_PIPE", kNone, 'B', 0},
    {"REY_NO_PART", kNone, 'B', 0},            {"HEAT_LOSS_PARM", kHeatPerArea, 'N', 0},
    {"WALL_AREA", kArea, 'B', 0},              {"HEAT_LOSS", kHeat, 'B', 0},
    {"TOT_ENTH", kHeat, 'B', 0},
};

// The parameters whose initial values the definition fixes, whatever the
// start values hold.
struct Parameter {
  Var var;
  double value;
};
// Each of these has role 'N' in kVariables, so no equation of the block would correct a wrong
// value here. TRLINE_VAP_FRICTION_PARM is not listed and gets no value from this table.
constexpr Parameter kParameters[] = {
    {TRLINE_VAP_DP_PARM, 1.0},           {TRLINE_SOLID_DP_PARM, 1.0},      {TRLINE_BEND_DP_PARM, 0.0},
    {TRLINE_VAP_HEAD_DP_PARM, 1.0},      {TRLINE_VAP_FRICTION_DP_PARM, 1.0}, {TRLINE_SOLID_HEAD_DP_PARM, 1.0},
    {TRLINE_SOLID_FRICTION_DP_PARM, 1.0}, {TRLINE_SOLID_FRICTION_PARM, 0.001}, {TRLINE_VAP_ACL_DP_PARM, 1.0},
    {TRLINE_SOLID_ACL_DP_PARM, 1.0},     {SLIP_FACT_PARM_IN, 1.0},         {SLIP_FACT_PARM_OUT, 1.0},
};

// The range test needs the four particle variables, from ARCHEMEDES_NO to NDIM_TERM_VEL, to stay
// adjacent in the layout. A variable inserted between them would be dropped from sloping lines
// too.
bool vertical_only(int v) { return v >= ARCHEMEDES_NO && v <= NDIM_TERM_VEL; }

// Equation names of the rows before the composition rows, between them and
// the coke-composition rows, and after them; the vertical line's four
// particle rows are the last four of kParticle.
constexpr std::string_view kHead[] = {
    "Inlet vap mass",  "Inlet vap density", "Inlet stm DP",        "Outlet vap moles",
    "Outlet vap temp", "Outlet vap pres",   "Outlet vap enth",     "Outlet vap mvol",
    "Vapor Viscosity", "Vapor Heat Capacity", "Vapor Heat Conductivity",
};
constexpr std::string_view kMiddle[] = {
    "Outlet vap mass",   "Outlet vap density", "Mean vap molar vol",    "Mean vap density", "Mean vap Pressure",
    "Outlet solid mass", "Outlet solid temp",  "Outlet solid Pres",     "Inlet solid Pres drop",
    "Outlet solid enth", "Outlet solid dens",  "Outlet Cat Diam",       "Outlet cat dens",  "Outlet coke dens",
    "Outlet cat cp",     "Outlet coke cp",
};
// Together kHead, kMiddle, kTail and kEnd hold 11 + 16 + 34 + 7 = 68 names. A name added to or
// taken from one of them changes the total that is compared with the equation count.
constexpr std::string_view kTail[] = {
    "Outlet cat NiEq",           "Void fraction In",           "Void fraction Out",
    "Mean void fraction",        "Final Dimensioned Length",   "Bulk Density",
    "Catalyst Inventory",        "TrLine Inside Diameter",     "TrLine sectional area",
    "TrLine volume",             "TrLine pressure Rise",       "TrLine vapor DP",
    "TrLine solid DP",           "TrLine bend DP",             "TrLine vap head DP",
    "TrLine vap wall friction DP", "Vap friction factor",      "Vap friction term",
    "TrLine Solid friction DP",  "Solid friction factor",      "Solid friction term",
    "TrLine Solid head DP",      "TrLine vap acceleration DP", "TrLine Solid acceleration DP",
    "Interstitial vap vel in",   "Interstitial vap vel out",   "Interstitial vap vel mean",
    "Superficial vap vel in",    "Superficial vap vel out",    "Superficial vap vel mean",
    "Solids vel in",             "Solids vel out",             "Solids vel mean",
    "Particle drag coefficient",
};
// These follow the vertical line's particle rows, so their row numbers are four higher there than
// on a sloping line with the same components.
constexpr std::string_view kEnd[] = {
    "Mean Slip Ratio", "Mean Slip Vel", "Pipe Reynolds Number", "Particle Reynolds Number", "TrLine Wall Area",
    "Heat Loss",       "Total enthalpy",
};

// Scratch of one call: the components' abbreviations.
char g_abbr[kMaxComp][32];

// A count box: the two lines of what was counted, then the two counts.
void count_box(std::string_view what, i64 should, i64 is, i64 u1, i64 u2) {
  fcc::build::descriptor_count_box(std::string("total ") + std::string(what), should, is).write2(u1, u2);
  EQS_PAUSE();
}

}  // namespace

// Works in a fixed order: positions and unit texts, then variable names, then equation names, then
// pattern and hand-over, since each stage uses the results of earlier ones. A wrong variable count
// is added to nerr and the work goes on; a wrong equation count ends the call before the pattern.
extern "C" void EQS_RRDP2BLD(const char* dir, const char* name, const char* tbox, const eqs_int* iopt,
                             const eqs_int* topt, const eqs_int* nv, const eqs_int* nums, const eqs_int* ncoke,
                             const char* cokenames, const eqs_int* units, eqs_int* gopt, const eqs_int* nvar,
                             const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x,
                             double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1,
                             eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols,
                             eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3,
                             char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n,
                             double* tr, eqs_int* tc_n, char* tc, eqs_int* mfctx, const eqs_int* u1,
                             const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len,
                             eqs_len /*tbox_len*/, eqs_len cokenames_len, eqs_len /*labels_len*/,
                             eqs_len /*vnames_len*/, eqs_len /*enames_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/,
                             eqs_len /*f3_len*/, eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/,
                             eqs_len /*f7_len*/, eqs_len /*tc_len*/) {
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows, labels,
                                        vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr, tc_n, tc);
  const fcc::FText mdl_name(name, name_len);
  // Limits the components to what g_abbr can hold, with a negative count taken as 0. The
  // positions, names and pattern below all use this n rather than *nv, so they agree with one
  // another.
  const i64 n = *nv < 0 ? 0 : (*nv > kMaxComp ? kMaxComp : *nv);
  const i64 coke = *ncoke < 0 ? 0 : *ncoke;
  // The configuration reader stores 1 here for a VERTICAL pipe orientation, and also presets 1
  // when no statement gives one.
  const bool vert = iopt[0] == 1;

  eqs_int pos[kOuts];
  // The positions count from 1, so variable p lies at x[p - 1]. For a group the position is that
  // of its first member.
  EQS_RRDP2IDX(iopt, &n, &coke, pos);
  build::preset_variables(a, *nvar);
  // The 32 is the element length of g_abbr and must match both its declaration and the step used
  // by the abbr lookup below.
  EQS_COMPABBR(&n, nums, &g_abbr[0][0], nerr, 32);
  const auto abbr = [&](i64 k) { return fcc::text_elem(&g_abbr[0][0], 32, k).trimmed(); };
  const auto coke_name = [&](i64 k) { return fcc::text_elem(cokenames, cokenames_len, k).trimmed(); };

  // The texts are fixed-length fields padded with blanks and have no terminating null, so readers
  // must pass kUnitLen along.
  char unit[kUnits][build::kUnitLen];
  for (auto& t : unit) fcc::fblank(t, build::kUnitLen);
  for (const Example& e : kExamples) build::unit_of_class(e.example, e.prefix, unit[e.unit], *nerr);
  // The flow unit comes from the code in units[0], which the configuration reader has set from a
  // statement or from the host's current unit, and not from an example.
  build::unit_of_code(units[0], unit[kFlow], *nerr);
  for (auto [k, t] : {std::pair{kMf, "mf"}, {kWf, "wf"}, {kPpm, "ppm_wt"}, {kDeg, "Deg"}})
    fcc::fassign(unit[k], build::kUnitLen, t);
  // Needs the heat and area texts already filled. Both are trimmed first, or the padding would
  // separate the parts: "MM BTU/H" and "M2" give "MM BTU/H/M2".
  fcc::Line per_area;
  per_area.add(fcc::rtrim(std::string_view(unit[kHeat], build::kUnitLen))).add("/").add(
      fcc::rtrim(std::string_view(unit[kArea], build::kUnitLen)));
  fcc::fassign(unit[kHeatPerArea], build::kUnitLen, per_area.view());

  // The variables in layout order; a position beyond the lists is counted
  // but not written.
  i64 named = 0;
  // Counts a variable before testing its position, so that the comparison after the loop sees the
  // full number even when some could not be written.
  const auto var = [&](i64 p, std::string_view prefix, std::string_view suffix, const Variable& v) {
    ++named;
    if (p < 1 || p > *nvar) return;
    fcc::Line l;
    l.add(prefix).add(suffix);
    build::set_variable(a, p, l.view(), fcc::FText(unit[v.unit], build::kUnitLen), v.role, v.stream);
  };
  for (int k = 0; k < kOuts; ++k) {
    const Variable& v = kVariables[k];
    // Skipped variables are not counted either, so *nvar for a sloping line must already leave
    // these four out.
    if (!vert && vertical_only(k)) continue;
    // A group takes one position per member: starting at 6 with three components it fills 6, 7 and
    // 8. With no components it adds nothing.
    if (k == INLET_VAP_Y || k == OUTLET_VAP_Y) {
      for (i64 c = 1; c <= n; ++c) var(pos[k] + c - 1, v.name, abbr(c), v);
    } else if (k == INLET_COKE_ON_CAT || k == OUTLET_COKE_ON_CAT) {
      for (i64 c = 1; c <= coke; ++c) var(pos[k] + c - 1, v.name, coke_name(c), v);
    } else {
      var(pos[k], v.name, "", v);
    }
  }
  // Runs after the naming loop, so these values replace whatever the presets put in x.
  for (const Parameter& p : kParameters)
    if (pos[p.var] >= 1 && pos[p.var] <= *nvar) x[pos[p.var] - 1] = p.value;
  if (named != *nvar) {
    ++*nerr;
    count_box("variables", *nvar, named, *u1, *u2);
  }

  // The equations in row order.
  i64 eqns = 0;
  // The running count is the row number, so the order of the calls below fixes which row gets
  // which name and has to match the row order of the pattern. Names past *neqn are counted but not
  // stored.
  const auto eq = [&](std::string_view s, std::string_view more = {}) {
    ++eqns;
    if (eqns > *neqn) return;
    fcc::Line l;
    l.add(s).add(more);
    build::set_equation(a, eqns, l.view());
  };
  for (std::string_view s : kHead) eq(s);
  for (i64 c = 1; c <= n; ++c) eq("Outlet vap composition", abbr(c));
  for (std::string_view s : kMiddle) eq(s);
  for (i64 c = 1; c <= coke; ++c) eq("Outlet coke composition", coke_name(c));
  for (std::string_view s : kTail) eq(s);
  // The order here is that of the rows, not of the variables: the particle diameter comes before
  // the terminal velocity, while kVariables has them the other way round.
  if (vert) {
    eq("Archemedes Number");
    eq("Dimless Part Diam");
    eq("Part Terminal Vel ", std::string_view(unit[kVel], build::kUnitLen));
    eq("Dimless Part Term Vel");
  }
  for (std::string_view s : kEnd) eq(s);
  // With 12 components and 3 coke names the total is 68 + 12 + 3 = 83, or 87 for a vertical line.
  // On a mismatch the names no longer line up with the rows, so the pattern is not built.
  if (eqns != *neqn) {
    ++*nerr;
    count_box("equations", *neqn, eqns, *u1, *u2);
    return;
  }
  if (gopt[0] == 2) return;

  // Both are results of the pattern call: the last row listed and the number of entries stored.
  // The report below gets this stored count, not the expected *nnz.
  eqs_int row = 0, count = 0;
  EQS_RRDP2AS(mdl_name.data(), &row, &count, rows, cols, nnz, neqn, iopt, topt, &n, nums, &coke, pos, u1, u2, nerr,
              name_len);
  // Has to follow the naming stages and the pattern, because it takes the labels and equation
  // names along with the entry lists.
  fcc::gascat::sparsity_report(gopt, u1, u2, nvar, neqn, &count, rows, cols, labels, enames);
  // Reached even when nerr is above 0 from the variable count or the pattern check; the error
  // count is passed on with the model.
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_RRDP2",
                   "KRTANA", mfctx, *u1, *u2, *nerr);
}
