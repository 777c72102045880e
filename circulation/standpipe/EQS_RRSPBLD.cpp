// The standpipe's descriptor builder: names, labels, roles and stream
// numbers of the block's variables, its equation names, the comparison of
// both with the counts, the non-zero pattern, the sparsity listings the
// build asks for and the model definition to the host. A build level of 2
// stops after the names; an equation-count mismatch writes no model files.
#include <string_view>

#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "frame/builder.h"
#include "frame/gascat_build.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rrsp = fcc::rrsp;

// Unit texts of the labels.
enum Unit { kMol, kT, kP, kHm, kVm, kRho, kW, kMu, kL, kA, kV, kH, kQ, kQa, kU, kCp, kM, kMf, kWf, kPct, kPpm, kNone,
            // kUnits must stay last, as it sizes the builder's unit table. That table starts
            // uninitialised, so a new unit also needs a text: from kExamples, from the two special
            // cases kW and kQa, or from the list of literals.
            kUnits };
struct Example {
  Unit unit;
  std::string_view example, prefix;
};
// Each row names its own slot, so the order here is free. kW and kQa are absent because they come
// from the instance's flow unit and from two other texts.
constexpr Example kExamples[] = {{kMol, "LBMOL/H", ""}, {kT, "F", "deg "}, {kP, "PSIA", ""}, {kHm, "M BTU/LBMOL", ""},
                                 {kVm, "FT3/LBMOL", ""}, {kRho, "kg/m3", ""}, {kMu, "CP", ""}, {kL, "M", ""},
                                 {kA, "M2", ""}, {kV, "M3", ""}, {kH, "BTU/LB", ""}, {kQ, "BTU/H", ""},
                                 {kU, "M/S", ""}, {kCp, "kcal/kg k", ""}, {kM, "kg", ""}};

// A catalyst stream's ten leading fields: the name's tail and the unit.
struct Field {
  std::string_view tail;
  Unit unit;
};
// The order is the block order: a variable's number comes only from its place in the listing, so
// swapping two rows would put names on the wrong columns.
constexpr Field kSolid[10] = {{"SOLID_MASS", kW}, {"SOLID_TEMP", kT}, {"SOLID_PRES", kP}, {"SOLID_ENTH", kH},
                              {"SOLID_DENS", kRho}, {"CAT_DIAM", kL}, {"CAT_DENS", kRho}, {"COKE_DENS", kRho},
                              {"CAT_CP", kCp}, {"COKE_CP", kCp}};
constexpr Field kVapour[5] = {{"MOLE", kMol}, {"TEMP", kT}, {"PRES", kP}, {"ENTH", kHm}, {"MVOL", kVm}};

// The pipe's 45 variables after the outlet catalyst: name, unit, fixed,
// stream number.
struct Pipe {
  std::string_view name;
  Unit unit;
  bool fixed;
  // 0 is the value for a variable given no stream number; in the table below only STP_OUTER_DIAM
  // sets one.
  int stream = 0;
};
// The size is explicit, so a deleted row would leave an empty entry at the end that is still
// listed and counted. The count check would not notice it; change the size together with the rows.
constexpr Pipe kPipe[45] = {
    {"VOID_FRAC_IN", kNone, false},          {"VOID_FRAC_OUT", kNone, false},
    {"VOID_FRAC_MEAN", kNone, false},        {"STP_LENGTH_INIT", kL, true},
    {"STP_LENGTH_END", kL, false},           {"STP_TOTAL_LENGTH", kL, true},
    {"WALL_ROUGHNESS", kL, true},            {"STP_BULK_DENS", kRho, false},
    {"STP_CAT_INV", kM, false},              {"STP_OUTER_DIAM", kL, true, 7},
    {"STP_WALL_THCK", kL, true},             {"STP_INNER_DIAM", kL, false},
    {"STP_SEC_AREA", kA, false},             {"STP_VOLUME", kV, false},
    {"STP_DELTA_P", kP, false},              {"STP_VAP_DP", kP, false},
    {"STP_VAP_DP_PARM", kNone, true},        {"STP_SOLID_DP", kP, false},
    {"STP_SOLID_DP_PARM", kNone, true},      {"STP_VAP_HEAD_DP", kP, false},
    {"STP_VAP_HEAD_DP_PARM", kNone, true},   {"STP_VAP_FRICTION_DP", kP, false},
    {"STP_VAP_FRICTION_DP_PARM", kNone, true}, {"STP_SOLID_HEAD_DP", kP, false},
    {"STP_SOLID_HEAD_DP_PARM", kNone, true}, {"STP_SOLID_FRICTION_DP", kP, false},
    {"STP_SOLID_FRICTION_DP_PARM", kNone, true}, {"STP_VAP_FRICTION_TERM", kNone, false},
    {"STP_VAP_FRICTION_FACT", kNone, false}, {"STP_VAP_FRICTION_PARM", kNone, true},
    {"STP_SOLID_FRICTION_TERM", kNone, false}, {"STP_SOLID_FRICTION_FACT", kNone, false},
    {"STP_SOLID_FRICTION_PARM", kNone, true}, {"ARCHEMEDES_NO", kNone, false},
    {"REY_NO_PIPE", kNone, false},           {"REY_NO_PART", kNone, false},
    {"REY_NO_MFL", kNone, false},            {"VEL_MFL", kU, false},
    {"VOID_MFL", kNone, false},              {"ABV_MFL_VOID", kPct, false},
    {"ABV_MFL_VEL", kPct, false},            {"VAP_VEL", kU, false},
    {"VAP_SPF_VEL", kU, false},              {"SOLID_VEL", kU, false},
    {"TOT_ENTH", kQ, false},
};

// The row names come in three tables because the component rows go between the first and second,
// and the coke rows between the second and third.
constexpr std::string_view kFirstRows[10] = {
    "Inlet void fraction",  "Inlet vap mass",  "Outlet vap moles", "Outlet vap temp",      "Outlet vap pres",
    "Mean vap pres",        "Outlet vap enth", "Outlet vap mvol",  "Outlet vap mean mvol", "Outlet vap viscocity"};
constexpr std::string_view kSolidRows[12] = {
    "Outlet vap mass",   "Outlet solid mass", "Outlet solid temp",   "Outlet solid Pres",
    "Inlet solid DP",    "Outlet solid enth", "Outlet solid dens",   "Outlet Cat Diameter",
    "Outlet cat dens",   "Outlet coke dens",  "Outlet cat cp",       "Outlet coke cp"};
constexpr std::string_view kPipeRows[36] = {
    "Outlet cat NiEq",         "Top Aeration mass",          "Aeration Inlet DP",
    "Outlet Void fraction ",   "Mean Void fraction ",        "Final Length of Pipe",
    "Catalyst Inventory",      "Bulk Density",               "Vapor Density",
    "Pipe Inside Diameter",    "Pipe Sectional Area",        "Pipe Volume",
    "Pipe DP",                 "Pipe Vapor DP",              "Pipe Solids DP",
    "Pipe Vapor Head DP",      "Pipe Vapor Wall Friction DP", "Pipe Solid Head DP",
    "Pipe Solid Wall Friction DP", "Vapor Friction Factor",  "Vapor Friction Term",
    "Solids Friction Factor",  "Solids Friction Term",       "Archemedes Number",
    "Pipe Reynolds Number",    "Particle Reynolds Number",   "Min Fluidization Vel",
    "Min Fluidiz Void Frac",   "Min Fluidiz Reynolds No",    "Pct Abv Min Fl Void",
    "Pct Abv Min Fl Vel",      "Vapor Interstitial Vel",     "Vapor Superficial Vel",
    "Solid Vel",               "Total Enthalpy",             "Pipe Heat Loss"};

// The components' abbreviations of one build (no heap: fixed scratch).
char g_vabbr[rrsp::kMaxComp][32];
// The width 32 is repeated as the length given to EQS_COMPABBR and to trimmed; all of them must
// change together.
char g_aabbr[rrsp::kMaxComp][32];

// The lists of one build: variables and equations in block order, counted.
struct Lists {
  // Held by reference, so the arrays bundle must outlive the lists.
  const build::Arrays& a;
  i64 nvar, neqn;
  const char (*unit)[build::kUnitLen];
  i64 vars = 0, eqns = 0;

  // Counts before it tests the bound, so an overlong list writes nothing past nvar yet still
  // yields its true length. With nvar 100 and 103 calls, the last three are dropped and vars ends
  // at 103 for the count box.
  void var(std::string_view a1, std::string_view a2, Unit u, bool fixed, int stream) {
    ++vars;
    if (vars > nvar) return;
    fcc::Line name;
    name.add(a1).add(a2);
    build::set_variable(a, vars, name.view(), fcc::FText(unit[u], build::kUnitLen), fixed ? 'N' : 'B', stream);
  }
  // Follows the same count-then-test rule as var, against neqn.
  void eq(std::string_view a1, std::string_view a2 = {}) {
    ++eqns;
    if (eqns > neqn) return;
    fcc::Line name;
    name.add(a1).add(a2);
    build::set_equation(a, eqns, name.view());
  }
};

// Takes the width explicitly because the text fields are fixed-length and need no terminating
// null.
std::string_view trimmed(const char* s, i64 n) { return fcc::rtrim(std::string_view(s, static_cast<std::size_t>(n))); }

// A count box: "Number of total <what> during descriptor" ..., to both units.
void count_box(std::string_view what, i64 should, i64 is, i64 u1, i64 u2) {
  fcc::Box b = fcc::Box::error();
  b.line().add("  Number of total ").add(what).add(" during descriptor");
  b.text("  generation does not equal calculated.");
  b.line().add("  Should be = ").I(should, 7).add(" is = ").I(is, 7);
  b.write(u1);
  b.write(u2);
  // The box only reports; the caller raises ierr itself.
  EQS_PAUSE();
}

}  // namespace

// Works in a fixed order: unit texts first, since each variable is labelled from them, then the
// variables and equations with their count checks, then the pattern, and last the reports and
// hand-over, which read everything filled before.
extern "C" void EQS_RRSPBLD(const char* dir, const char* name, const char* tbox, const char* /*tbox2*/,
                            const eqs_int* iopt, const eqs_int* /*topt*/, const eqs_int* nv, const eqs_int* vnums,
                            const eqs_int* na, const eqs_int* anums, const eqs_int* ncoke, const char* cokenames,
                            const eqs_int* units, eqs_int* gopt, const eqs_int* nvar, const eqs_int* neqn,
                            const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x, double* lo,
                            double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2,
                            eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols, eqs_int* rows,
                            char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3, char* f4,
                            char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr,
                            eqs_int* tc_n, char* tc, const eqs_int* /*elemlen*/, const eqs_int* u1,
                            const eqs_int* u2, eqs_int* ierr, eqs_len dir_len, eqs_len name_len,
                            eqs_len /*tbox_len*/, eqs_len /*tbox2_len*/, eqs_len cokenames_len, eqs_len, eqs_len,
                            eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len) {
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows, labels,
                                        vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr, tc_n, tc);
  const fcc::FText mdl_name(name, name_len);
  // Clamping keeps the loops inside the abbreviation scratch. nvar and neqn are not recomputed, so
  // if they were derived from a larger component number, the cut list shows up as a count
  // mismatch.
  const i64 n = *nv < 0 ? 0 : (*nv > rrsp::kMaxComp ? rrsp::kMaxComp : *nv);
  const i64 m = *na < 0 ? 0 : (*na > rrsp::kMaxComp ? rrsp::kMaxComp : *na);
  // Needs no upper clamp for scratch, because coke names are read straight from the caller's
  // array.
  const i64 coke = *ncoke < 0 ? 0 : *ncoke;

  // Built from the clamped counts, the same ones that drive the lists and go to the pattern
  // routine, so that names and pattern columns describe one layout.
  const rrsp::Offsets o = rrsp::offsets(iopt, n, coke, m);
  // Runs ahead of the lists, so that what they set for each variable is written after the presets.
  build::preset_variables(a, *nvar);
  EQS_COMPABBR(&n, vnums, &g_vabbr[0][0], ierr, 32);
  EQS_COMPABBR(&m, anums, &g_aabbr[0][0], ierr, 32);
  // k counts from 1, unlike the abbreviation rows, which count from 0.
  const auto coke_name = [&](i64 k) { return fcc::text_elem(cokenames, cokenames_len, k).trimmed(); };

  char unit[kUnits][build::kUnitLen];
  for (const Example& e : kExamples) build::unit_of_class(e.example, e.prefix, unit[e.unit], *ierr);
  // The mass-flow label follows the unit code configured for this instance, not the class of an
  // example.
  build::unit_of_code(units[0], unit[kW], *ierr);
  {
    // Must follow the loop above, because it joins two finished texts: "BTU/H" and "M2" would give
    // "BTU/H/M2".
    fcc::Line q;
    q.add(trimmed(unit[kQ], build::kUnitLen)).add("/").add(trimmed(unit[kA], build::kUnitLen));
    fcc::fassign(unit[kQa], build::kUnitLen, q.view());
  }
  for (auto [k, t] : {std::pair{kMf, "mf"}, {kWf, "wf"}, {kPct, "pct"}, {kPpm, "ppm_wt"}, {kNone, ""}})
    fcc::fassign(unit[k], build::kUnitLen, t);

  Lists l{a, *nvar, *neqn, unit};
  // Adds 5 + count variables: the five leading fields, then one fraction per component.
  const auto vapour = [&](std::string_view prefix, const char (*abbr)[32], i64 count, bool fixed, int stream) {
    for (const Field& f : kVapour) l.var(prefix, f.tail, f.unit, fixed, stream);
    for (i64 k = 0; k < count; ++k) l.var(prefix, trimmed(abbr[k], 32), kMf, fixed, stream);
  };
  // Adds 11 + coke variables. CAT_NIEQ comes after the coke species, so its place moves with their
  // number.
  const auto solid = [&](std::string_view prefix, bool fixed, int stream) {
    for (const Field& f : kSolid) l.var(prefix, f.tail, f.unit, fixed, stream);
    fcc::Line coke_prefix;
    coke_prefix.add(prefix).add("COKE_");
    for (i64 k = 1; k <= coke; ++k) l.var(coke_prefix.view(), coke_name(k), kWf, fixed, stream);
    l.var(prefix, "CAT_NIEQ", kPpm, fixed, stream);
  };

  // The calls from here to the pipe loop fix the block order, which must agree with rrsp::offsets.
  // They list 95 + 2n + m + 2 coke variables. With n = 3, m = 1 and coke = 2 that is 106: inlet
  // catalyst from 11, aeration from 25, outlet vapour from 36, outlet catalyst from 49 and the
  // pipe from 62 to 106.
  vapour("INLET_VAP_", g_vabbr, n, true, 1);
  l.var("INLET_VAP_MASS", "", kW, false, 0);
  l.var("INLET_VAP_DP", "", kP, true, 0);
  solid("INLET_", true, 2);
  l.var("INLET_SOLID_DP", "", kP, false, 0);
  // The aeration gas has its own component list, so its names come from g_aabbr and its length
  // from m.
  vapour("INLET_AER_", g_aabbr, m, true, 3);
  l.var("INLET_AER_MASS", "", kW, false, 0);
  l.var("INLET_AER_DP", "", kP, false, 0);
  l.var("HEAT_LOSS", "", kQ, false, 11);
  // The coefficient is fixed and carries heat rate per area, while the heat loss and the surface
  // area around it are free.
  l.var("HEAT_LOSS_PARM", "", kQa, true, 0);
  l.var("STP_SUR_AREA", "", kA, false, 0);
  // Repeats the inlet's fields as free variables, since the outlet streams are results of the
  // equations.
  vapour("OUTLET_VAP_", g_vabbr, n, false, 4);
  l.var("OUTLET_VAP_MASS", "", kW, false, 0);
  l.var("VAP_MEAN_MVOL", "", kVm, false, 0);
  l.var("VAP_MEAN_DENS", "", kRho, false, 0);
  l.var("VAP_MEAN_PRES", "", kP, false, 0);
  l.var("VAP_VISCOSITY", "", kMu, false, 0);
  solid("OUTLET_", false, 5);
  for (const Pipe& p : kPipe) l.var(p.name, "", p.unit, p.fixed, p.stream);
  // A wrong variable count raises ierr but does not return, so a wrong equation count is reported
  // in the same build.
  if (l.vars != *nvar) {
    count_box("variables", *nvar, l.vars, *u1, *u2);
    ++*ierr;
  }

  // The names must follow the row order of the equations. With n = 3 and coke = 2, components take
  // rows 11 to 13, the solid rows 14 to 25, coke 26 and 27, the pipe rows 28 to 63 and the surface
  // area 64.
  for (std::string_view s : kFirstRows) l.eq(s);
  for (i64 k = 0; k < n; ++k) l.eq("Outlet vap comp", trimmed(g_vabbr[k], 32));
  for (std::string_view s : kSolidRows) l.eq(s);
  for (i64 k = 1; k <= coke; ++k) l.eq("Outlet coke ", coke_name(k));
  for (std::string_view s : kPipeRows) l.eq(s);
  l.eq("Pipe External Surface Area");
  // The list gives 59 + n + coke rows, which equals the number of variables listed as not fixed.
  // Adding an equation therefore calls for one more free variable, or the block is no longer
  // square.
  if (l.eqns != *neqn) {
    count_box("equations", *neqn, l.eqns, *u1, *u2);
    ++*ierr;
    return;
  }
  // Both count checks have run by now, so a names-only build still reports mismatches.
  if (gopt[0] == 2) return;

  eqs_int neq = 0, declared = 0;
  // Fills an argument that the pattern routine does not read.
  const eqs_int zero = 0;
  EQS_RRSPAS(mdl_name.data(), &neq, &declared, rows, cols, nnz, neqn, iopt, &zero, &n, vnums, &coke, &m, anums, o.o,
             u1, u2, ierr, name_len);
  // Must follow the pattern call, which fills rows, cols and declared.
  fcc::gascat::sparsity_report(gopt, u1, u2, nvar, neqn, &declared, rows, cols, labels, enames);
  const eqs_int no_host_word = 0;
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_RRSP",
                   "KRTANA", &no_host_word, *u1, *u2, *ierr);
}
