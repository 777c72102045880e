// The transfer line's configuration reader: thermo options preset twice by
// the host, the family's statements (model type, vapour components, fix
// void fraction, pipe geometry and orientation, angle of inclination, mass
// flow unit) before the general and thermodynamic readers, the component
// names resolved and checked (water among them), the mass-flow unit, the
// twenty conversion factors of the equations and the counts.
#include <string_view>

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_data.h"
#include "circulation/transferline/rrdp2_res.h"
#include "frame/cfgreader.h"
#include "frame/gascat_cfg.h"

namespace {

using fcc::i64;
namespace rrdp2 = fcc::rrdp2;

constexpr std::string_view kExamples[] = {"KG/H"};
// The host's current mass-flow unit and its class, once per process.
constinit fcc::UnitCache<1> g_flow{};

constexpr std::string_view kDq = "\"";

constexpr std::string_view kFlow = "";
// The factor groups (the empty example is the instance's mass-flow unit),
// in the order in which the factors are computed.
constexpr fcc::FactorGroup kGroups[] = {
    {1, "molar mass flow factor", 2, {kFlow, "LBMOL/H"}, {0, 1}},
    {11, "molar heat rate factor", 3, {"MM BTU/H", "gmol/H", "cal/gmol"}, {0, 1, 1}},
    {12, "mass heat rate factor", 3, {"MM BTU/H", kFlow, "kcal/kg"}, {0, 1, 1}},
    {4, "molar volume mass factor", 4, {kFlow, "LBMOL/H", "LB/FT3", "FT3/LBMOL"}, {0, 1, 1, 1}},
    {5, "velocity mass flow factor", 4, {kFlow, "M/S", "M2", "KG/M3"}, {0, 1, 1, 1}},
    {19, "inventory factor", 3, {"KG", "KG/M3", "M3"}, {0, 1, 1}},
    {14, "area factor", 3, {"M2", "M", "M"}, {0, 1, 1}},
    {15, "volume factor", 4, {"M3", "M", "M", "M"}, {0, 1, 1, 1}},
    {20, "density factor", 4, {"kg/m3", kFlow, "kmol/s", "m3/kmol"}, {0, 1, -1, -1}},
    {21, "time factor", 3, {"s", "m", "m/s"}, {0, 1, -1}},
    {23, "Archimedes factor", 10, {"cP", "cP", "m", "m", "m", "m", "kg/m3", "kg/m3", "s", "s"},
     {0, -1, 1, 1, 1, 1, 1, 1, -1, -1}, true},
    {24, "Reynolds factor", 4, {"cp", "kg/m3", "m", "m/s"}, {0, 1, 1, 1}},
    {25, "velocity factor", 4, {"m/s", "kmol/h", "m3/kmol", "m2"}, {0, 1, 1, -1}},
    {27, "terminal velocity factor", 8, {"CP", "m", "kg/m3", "m/s", "m/s", "m/s", "s", "s"}, {0, 0, 1, 1, 1, 1, 1, 1},
     true},
    {28, "velocity head factor", 4, {"PSIA", "kg/m3", "m/s", "m/s"}, {0, 1, 1, 1}},
    {13, "head factor", 6, {"PSIA", "kg/m3", "m", "m", "s", "s"}, {0, 1, 1, 1, -1, -1}},
    {29, "wall conductivity factor", 3, {"kcal/h m k", "kcal/h m2 k", "m"}, {0, 1, 1}},
    {30, "gas conductivity factor", 3, {"kcal/h m k", "kcal/kg k", "CP"}, {0, 1, 1}},
    {31, "wall heat factor", 5, {"kcal/h", "kcal/h m2 K", "M", "M", "C"}, {0, 1, 1, 1, 1}},
    {32, "heat per length factor", 6, {"kcal/kmol", "kmol/h", "kcal/h", "m", "m", "m2"}, {0, 0, 1, -1, -1, 1}},
};

// The pipe statements' words and the lines of their boxes.
constexpr fcc::CfgReader::Choice kGeometry[] = {{"SIMP", 1}, {"VARI", 2}};
constexpr fcc::CfgReader::Choice kOrientation[] = {{"VERT", 1}, {"SLOP", 2}};

}  // namespace

extern "C" void EQS_RRDP2CFG(const char* mdir, const char* name, char* title, char* names, eqs_int* iopt,
                             const eqs_int* ncoke, double* conv, eqs_int* units, char* repopt, eqs_int* topt,
                             const eqs_int* /*ntopt*/, const double* /*res10*/, eqs_int* nv, eqs_int* nums,
                             eqs_int* gopt, const eqs_int* ngopt, const eqs_int* cap, eqs_int* nvar, eqs_int* neqn,
                             eqs_int* nnz, const eqs_int* lu1, const eqs_int* lu3, eqs_int* nerr, eqs_len mdir_len,
                             eqs_len name_len, eqs_len title_len, eqs_len names_len, eqs_len repopt_len) {
  using fcc::FStr;
  // The record's presets; the words no statement sets are left as they are.
  constexpr struct {
    int word;
    i64 value;
  } kPresets[] = {{1, 1}, {2, 1}, {4, 2}, {5, 1}, {6, 0}, {8, -1}, {9, 32}, {10, 2}, {16, 1}, {20, 0}, {25, 0}, {26, 0}};
  for (const auto& p : kPresets) iopt[p.word - 1] = p.value;
  *nerr = 0;
  gopt[0] = 0;
  gopt[2] = 0;
  fcc::fblank(title, title_len);
  for (i64 k = 0; k < rrdp2::kMaxComp; ++k) nums[k] = 0;
  fcc::gascat::ThermoWords thermo;  // the thermodynamic reader's and check's words
  units[0] = 0;
  *nv = 0;

  fcc::thermo_options(fcc::FText(name, name_len), 176, topt, *nerr);

  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *lu1, *lu3, *nerr);
  if (!fcc::gascat::open_reading(rd, g_flow, kExamples, "EQS_RRDPCFG", *nerr, *lu1, *lu3, title, repopt, gopt, ngopt,
                                 title_len, repopt_len, topt))
    return;
  topt[30] = 1;
  topt[55] = 1;
  topt[56] = 1;
  gopt[5] = 0;
  if (!rd.open()) return;

  const i64 most = *cap < rrdp2::kMaxComp ? *cap : rrdp2::kMaxComp;
  char v[fcc::CfgReader::kLineLen];
  while (rd.next(3)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      rd.upper_value(v);
      if (std::string_view(v, 4) != "TRAN") {
        fcc::Box b = rd.reading_box();
        b.line().add("  The model type is specified as ").add(kDq).add(rd.line_text()).add(kDq).add(" ");
        b.text("  but a TRANSFER LINE model was called.");
        rd.fail(b);
      }
    } else if (rd.is("VAPO", "STRE", "COMP")) {
      // A later statement replaces the list: the numbers beyond it cleared.
      // The host's list status is not examined, a name past the error limit
      // gets no box, and positions take two columns.
      for (i64 k = 0; k < rrdp2::kMaxComp; ++k) nums[k] = 0;
      const fcc::CfgReader::NameList l =
          rd.component_list("VAPOR STREAM COMPONENTS", names, names_len, most, nums, {false, false, false});
      *nv = l.count;
      if (l.stop) break;
    } else if (rd.is("FIX ", "VOID", "FRAC")) {
      rd.yes_no(iopt[24]);
    } else if (rd.is("ANGL", "OF  ", "INCL")) {
      rd.yes_no(iopt[19]);
    } else if (rd.is("PIPE", "GEOM", "    ")) {
      if (!rd.choose(kGeometry, iopt[1]))
        rd.unrecognised("  Unrecognized PIPE GEOMETRY statement on line ", "",
                        {"  Valid arguments are \"SIMPLE\" or \"VARIABLE\"."});
    } else if (rd.is("PIPE", "ORIE", "    ")) {
      if (!rd.choose(kOrientation, iopt[0]))
        rd.unrecognised("  Unrecognized PIPE ORIENTATION statement on line ", "",
                        {"  Valid arguments are \"VERTICAL\" or \"SLOPING\"."});
    } else {
      fcc::gascat::offer_common(rd, g_flow, units[0], FStr(title, title_len), FStr(repopt, repopt_len), gopt, topt,
                                thermo);
    }
  }
  rd.close();

  iopt[25] = rrdp2::water_position(*nv, nums);
  if (iopt[25] == 0) {
    fcc::Box b = rd.reading_box();
    b.text("  Water is not one of the Vapor Stream Components");
    b.text("  Include Water as one of the Vapor Stream Components");
    rd.fail(b);
    if (rrdp2::builder_reading()) EQS_PAUSE();
  }
  if (*nv < 1) {
    fcc::gascat::no_components(rd, "  No STREAM COMPONENTS for Flue Gas specified.");
  }
  fcc::gascat::thermo_check(name, names, nv, nums, topt, thermo, lu1, lu3, nerr, name_len, names_len);
  if (*nerr > 0) return;

  if (units[0] < 1) units[0] = g_flow.code[0];
  rd.factors(kGroups, units[0], conv);
  EQS_RRDP2NMZ(name, iopt, gopt, topt, nv, ncoke, nums, nvar, neqn, nnz, name_len);
}
