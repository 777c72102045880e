// The standpipe's configuration reader: thermo options preset twice by the
// host, the family's statements (model type, the flue-gas and aeration
// components, void fraction, pipe geometry and orientation, the
// minimum-fluidisation method, the mass-flow unit) before the general and
// thermodynamic readers, the component lists checked (aeration within the
// flue gas), the twelve conversion factors of the equations and the counts.
#include <cmath>
#include <string_view>

#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "frame/cfgreader.h"
#include "frame/gascat_cfg.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;
namespace rrsp = fcc::rrsp;

constexpr std::string_view kExamples[] = {"KG/H"};
// The host's current mass-flow unit and its class, once per process.
constinit fcc::UnitCache<1> g_flow{};

constexpr std::string_view kDq = "\"";
constexpr i64 kNameLen = 32;

// The flue-gas names, kept apart for the thermodynamic check.
char g_flue_names[rrsp::kMaxComp][kNameLen];

// One factor group: the left unit (exponent 0) and the right units with
// their exponents, each unit the current unit of an example's class, or
// the instance's mass-flow unit where the example is empty.
struct Group {
  int word;  // 1-based word of the conversion factors
  std::string_view what;
  int n;
  std::string_view unit[10];
  i64 expo[10];
  bool cube_root = false;
};

constexpr std::string_view kFlow = "";
// In the order in which the factors are computed.
constexpr Group kGroups[] = {
    {1, "molar mass flow factor", 2, {kFlow, "LBMOL/H"}, {0, 1}},
    {11, "molar heat rate factor", 3, {"MM BTU/H", "gmol/H", "cal/gmol"}, {0, 1, 1}},
    {12, "mass heat rate factor", 3, {"MM BTU/H", kFlow, "kcal/kg"}, {0, 1, 1}},
    {4, "gas volume flow factor", 4, {kFlow, "LBMOL/H", "LB/FT3", "FT3/LBMOL"}, {0, 1, 1, 1}},
    {5, "solids mass flow factor", 4, {kFlow, "M/S", "M2", "KG/M3"}, {0, 1, 1, 1}},
    {19, "inventory factor", 3, {"KG", "KG/M3", "M3"}, {0, 1, 1}},
    {14, "area factor", 3, {"M2", "M", "M"}, {0, 1, 1}},
    {15, "volume factor", 4, {"M3", "M", "M", "M"}, {0, 1, 1, 1}},
    {20, "vapour density factor", 4, {"kg/m3", kFlow, "kmol/s", "m3/kmol"}, {0, 1, -1, -1}},
    {23, "Archimedes number factor", 10, {"cP", "cP", "m", "m", "m", "m", "kg/m3", "kg/m3", "s", "s"},
     {0, -1, 1, 1, 1, 1, 1, 1, -1, -1}, true},
    {24, "Reynolds number factor", 4, {"cp", "kg/m3", "m", "m/s"}, {0, 1, 1, 1}},
    {25, "velocity factor", 4, {"m/s", "kmol/h", "m3/kmol", "m2"}, {0, 1, 1, -1}},
};

// The current unit of an example's class; a failed look-up is counted.
i64 current_unit(std::string_view example, i64& nerr) {
  char label[16];
  i64 code = 0, st = 0;
  EQS_EUCDEF(example.data(), label, &code, &st, static_cast<i64>(example.size()), sizeof label);
  if (st != 0) ++nerr;
  return code;
}

void compute_factors(fcc::CfgReader& rd, i64 flow, double* conv) {
  for (const Group& g : kGroups) {
    i64 codes[10] = {};
    for (int k = 0; k < g.n; ++k) codes[k] = g.unit[k].empty() ? flow : current_unit(g.unit[k], rd.errors());
    conv[g.word - 1] = 0.0;
    const double v = rd.group_factor(codes, g.expo, g.n, g.what);
    conv[g.word - 1] = g.cube_root ? std::cbrt(v) : v;
  }
}

using Choice = fcc::CfgReader::Choice;
constexpr Choice kGeometries[] = {{"SIMP", 1}, {"VARI", 2}};
constexpr Choice kOrientations[] = {{"VERT", 1}};
constexpr Choice kMethods[] = {{"KUNI", rrsp::kKuni}, {"ERGU", rrsp::kErgu}, {"GELD", rrsp::kGeld}};

}  // namespace

extern "C" void EQS_RRSPCFG(const char* mdir, const char* name, char* title, char* names, eqs_int* iopt,
                            const eqs_int* ncoke, eqs_int* na, eqs_int* anums, double* conv, eqs_int* units,
                            char* repopt, eqs_int* topt, const eqs_int* /*ntopt*/, const double* /*res10*/,
                            eqs_int* nv, eqs_int* vnums, eqs_int* gopt, const eqs_int* ngopt, const eqs_int* cap,
                            eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* luerr, const eqs_int* lulog,
                            eqs_int* ierr, eqs_len mdir_len, eqs_len name_len, eqs_len title_len, eqs_len names_len,
                            eqs_len repopt_len) {
  using fcc::FStr;
  // Presets of every reading.
  *ierr = 0;
  for (i64 k = 0; k < rrsp::kIoptLen; ++k) iopt[k] = 0;
  iopt[0] = 1;   // vertical
  iopt[1] = 1;   // simple geometry
  iopt[3] = 2;
  iopt[4] = rrsp::kKuni;
  iopt[7] = 1;
  iopt[8] = 32;
  iopt[9] = 10;
  fcc::fblank(title, title_len);
  for (i64 k = 0; k < rrsp::kMaxComp; ++k) vnums[k] = 0;
  fcc::gascat::ThermoWords thermo;  // the thermodynamic reader's and check's words
  units[0] = 0;
  *nv = 0;
  *na = 0;

  fcc::thermo_options(fcc::FText(name, name_len), 0, topt, *ierr);

  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *luerr, *lulog, *ierr);
  if (!fcc::gascat::open_reading(rd, g_flow, kExamples, "EQS_RRSPCFG", *ierr, *luerr, *lulog, title, repopt, gopt,
                                 ngopt, title_len, repopt_len, topt))
    return;
  topt[55] = 1;
  gopt[5] = 0;
  if (!rd.open()) return;

  const i64 most = *cap < rrsp::kMaxComp ? *cap : rrsp::kMaxComp;
  while (rd.next(3)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      char v[fcc::CfgReader::kLineLen];
      rd.upper_value(v);
      if (std::string_view(v, 4) != "STAN") {
        fcc::Box b = rd.reading_box();
        b.line().add("  The model type is specified as ").add(kDq).add(rd.line_text()).add(kDq).add(" ");
        b.text("  but a RRSP model was called.");
        rd.fail(b);
      }
    } else if (rd.is("AERA", "STRE", "COMP") || rd.is("VAPO", "STRE", "COMP")) {
      const bool flue = rd.stem(1) == "VAPO";
      const fcc::CfgReader::NameList l =
          rd.component_list(flue ? "VAPOR STREAM COMPONENTS" : "AERATION STREAM COMPONENTS", names, names_len, most,
                            flue ? vnums : anums);
      (flue ? *nv : *na) = l.count;
      if (flue)
        for (i64 k = 0; k < l.count; ++k)
          fcc::fassign(g_flue_names[k], kNameLen, fcc::text_elem(names, names_len, k + 1).full());
      if (l.stop) break;
    } else if (rd.is("FIX ", "VOID", "FRAC")) {
      rd.yes_no(iopt[24]);
    } else if (rd.is("PIPE", "GEOM", "    ")) {
      if (!rd.choose(kGeometries, iopt[1]))
        rd.unrecognised("  Unrecognized PIPE GEOMETRY statement on line ", {},
                        {"  Valid arguments are \"SIMPLE\" or \"VARIABLE\"."});
    } else if (rd.is("PIPE", "ORIE", "    ")) {
      if (!rd.choose(kOrientations, iopt[0]))
        rd.unrecognised("  Unrecognized PIPE ORIENTATION statement on line ", {}, {});
    } else if (rd.is("MINI", "FLUI", "METH")) {
      if (!rd.choose(kMethods, iopt[4]))
        rd.unrecognised("  Unrecognized MINIMUM FLUIDIZATION METHOD", "  statement on line ",
                        {"  Valid arguments are KUNI,ERGUN or GELDARDT."});
    } else {
      fcc::gascat::offer_common(rd, g_flow, units[0], FStr(title, title_len), FStr(repopt, repopt_len), gopt, topt,
                                thermo);
    }
  }
  rd.close();

  // The lists: a flue gas, an aeration gas, and the aeration within the flue gas.
  if (*nv < 1) {
    fcc::gascat::no_components(rd, "  No STREAM COMPONENTS for Flue Gas specified.");
  }
  if (*na < 1) {
    fcc::gascat::no_components(rd, "  No STREAM COMPONENTS for Aeration specified.");
  } else {
    for (i64 i = 0; i < *na; ++i) {
      bool found = false;
      for (i64 j = 0; j < *nv && !found; ++j) found = vnums[j] == anums[i];
      if (found) continue;
      fcc::Box b = rd.reading_box();
      b.text("  STREAM COMPONENTS for Aeration is Not belongs to ");
      b.empty();
      b.text("  Stream Components of Flue Gas                    ");
      rd.fail(b);
      break;
    }
  }
  fcc::gascat::thermo_check(name, &g_flue_names[0][0], nv, vnums, topt, thermo, luerr, lulog, ierr, name_len, kNameLen);
  if (*ierr > 0) return;

  if (units[0] < 1) units[0] = g_flow.code[0];
  compute_factors(rd, units[0], conv);
  EQS_RRSPNMZ(name, iopt, gopt, topt, nv, ncoke, na, vnums, anums, nvar, neqn, nnz, luerr, lulog, ierr, name_len);
}
