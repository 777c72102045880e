// The cyclone's configuration reader: thermo options preset twice by the
// host, the four statements of the family (model type, stream components,
// quench stream, mass-flow unit) before the general and thermodynamic
// readers, the component names resolved and checked (water among them),
// the mass-flow unit, the ten conversion factors of the equations and the
// counts.
#include <string_view>

#include "frame/cfgreader.h"
#include "frame/gascat_cfg.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

namespace {

using fcc::i64;

constexpr std::string_view kExamples[] = {"KG/H"};
// The host's current mass-flow unit and its class, once per process.
constinit fcc::UnitCache<1> g_flow{};

constexpr std::string_view kDq = "\"";

constexpr std::string_view kFlow = "";
// The factor groups (the empty example is the instance's mass-flow unit),
// in the order in which the factors are computed.
constexpr fcc::FactorGroup kGroups[] = {
    {1, "molar mass flow factor", 2, {kFlow, "LBMOL/H"}, {0, 1}},
    {10, "molar volume flow factor", 3, {"FT3/H", "LBMOL/H", "FT3/LBMOL"}, {0, 1, 1}},
    {15, "volume factor", 4, {"M3", "M", "M", "M"}, {0, 1, 1, 1}},
    {17, "solid volume flow factor", 3, {"M3/H", kFlow, "KG/M3"}, {0, 1, -1}},
    {14, "area factor", 3, {"M2", "M", "M"}, {0, 1, 1}},
    {11, "molar heat rate factor", 3, {"MM BTU/H", "gmol/H", "cal/gmol"}, {0, 1, 1}},
    {12, "mass heat rate factor", 3, {"MM BTU/H", kFlow, "kcal/kg"}, {0, 1, 1}},
    {6, "mass flow factor", 3, {kFlow, "KG/M3", "M3/H"}, {0, 1, 1}},
    {18, "velocity flow factor", 3, {"M3/H", "M/S", "M2"}, {0, 1, 1}},
    {13, "velocity head factor", 6, {"PSIA", "kg/m3", "m", "m", "s", "s"}, {0, 1, 1, 1, -1, -1}},
};

}  // namespace

extern "C" void EQS_RGCYCFG(const char* mdir, const char* name, char* title, char* names, const eqs_int* ncoke,
                            double* conv, eqs_int* units, char* repopt, eqs_int* topt, const eqs_int* /*ntopt*/,
                            eqs_int* nc, eqs_int* nums, eqs_int* quench, eqs_int* gopt, const eqs_int* ngopt,
                            const eqs_int* cap, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* lu1,
                            const eqs_int* lu2, eqs_int* nerr, eqs_len mdir_len, eqs_len name_len,
                            eqs_len title_len, eqs_len names_len, eqs_len repopt_len) {
  using fcc::FStr;
  // Presets of every reading.
  *nerr = 0;
  for (i64 k = 0; k < fcc::rgcy::kMaxComp; ++k) nums[k] = 0;
  fcc::gascat::ThermoWords thermo;  // the thermodynamic reader's and check's words
  *quench = 1;
  units[0] = 0;
  *nc = 0;

  const i64 zero = 0, len176 = 176;
  char count16[16];
  fcc::fassign(count16, sizeof count16, " 75");
  EQS_THERMOP(name, &zero, "Initialize", &len176, count16, topt, nerr, name_len, 10, sizeof count16);
  char props16[16];
  fcc::fassign(props16, sizeof props16, "Z, V, H");
  EQS_THERMOP(name, &zero, "Thermo Properties", &len176, props16, topt, nerr, name_len, 17, sizeof props16);

  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *lu1, *lu2, *nerr);
  if (!fcc::gascat::open_reading(rd, g_flow, kExamples, "EQS_RGCYCFG", *nerr, *lu1, *lu2, title, repopt, gopt, ngopt,
                                 title_len, repopt_len, topt))
    return;
  if (!rd.open()) return;

  const i64 most = *cap < fcc::rgcy::kMaxComp ? *cap : fcc::rgcy::kMaxComp;
  while (rd.next(3)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      char v[4];
      FStr vs(v, sizeof v);
      vs.assign(fcc::ltrim(rd.value()));
      vs.upper();
      if (vs.full() != "CYCL") {
        fcc::Box b = rd.reading_box();
        b.line().add("  The model type is specified as ").add(kDq).add(rd.line_text()).add(kDq).add(" ");
        b.text("  but a Cyclone model was called.");
        rd.fail(b);
      }
    } else if (rd.is("STRE", "COMP", "    ")) {
      // A later statement replaces the list: the numbers beyond it cleared.
      // The host's list status is not examined, a name past the error limit
      // gets no box, and positions take two columns.
      for (i64 k = 0; k < fcc::rgcy::kMaxComp; ++k) nums[k] = 0;
      const fcc::CfgReader::NameList l =
          rd.component_list("STREAM COMPONENTS", names, names_len, most, nums, {false, false, false});
      *nc = l.count;
      if (l.stop) break;
    } else if (rd.is("QUEN", "STRE", "    ")) {
      const char c = fcc::to_upper(fcc::ltrim(rd.value()).empty() ? ' ' : fcc::ltrim(rd.value())[0]);
      if (c == 'Y' || c == 'N') {
        *quench = c == 'Y' ? 1 : 0;
      } else {
        fcc::Box b = rd.reading_box();
        b.line().add("  Invalid QUENCH STREAM  option on line ").I(rd.lineno(), 6);
        b.line().add("  in field ").add(kDq).add(rd.line_text()).add(kDq).add(".");
        b.empty();
        b.text("  Valid options are YES or NO.");
        rd.fail(b);
      }
    } else {
      fcc::gascat::offer_common(rd, g_flow, units[0], FStr(title, title_len), FStr(repopt, repopt_len), gopt, topt,
                                thermo);
    }
  }
  rd.close();

  if (*nc < 1) {
    fcc::gascat::no_components(rd, "  No STREAM COMPONENTS specified.");
  } else if (fcc::rgcy::water_position(*nc, nums) == 0) {
    // The dry-gas rows need the outlet's water.
    fcc::Box b = rd.reading_box();
    b.text("  Water is not one of the Vapor Stream Components");
    b.text("  Include Water as one of the Vapor Stream Components");
    rd.fail(b);
  }
  fcc::gascat::thermo_check(name, names, nc, nums, topt, thermo, lu1, lu2, nerr, name_len, names_len);
  if (*nerr > 0) return;

  if (units[0] < 1) units[0] = g_flow.code[0];
  rd.factors(kGroups, units[0], conv);
  EQS_RGCYNMZ(gopt, topt, nc, nums, quench, ncoke, nvar, neqn, nnz);
}
