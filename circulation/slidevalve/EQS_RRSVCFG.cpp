// The slide valve's configuration reader: thermo options preset twice by
// the host, the three statements of the family (model type, vapour stream
// components, mass-flow unit) before the general and thermodynamic
// readers, the component names resolved and checked, the mass-flow unit,
// the five conversion factors of the equations and the counts.
#include <string_view>

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "frame/cfgreader.h"
#include "frame/gascat_cfg.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;

constexpr std::string_view kExamples[] = {"KG/H"};
// The host's current mass-flow unit and its class, once per process.
constinit fcc::UnitCache<1> g_flow{};

constexpr std::string_view kFlow = "";
// In the order in which the factors are computed.
constexpr fcc::FactorGroup kGroups[] = {
    {1, "molar mass flow factor", 2, {kFlow, "LBMOL/H"}, {0, 1}},
    {14, "area factor", 3, {"M2", "M", "M"}, {0, 1, 1}},
    {11, "molar heat rate factor", 3, {"MM BTU/H", "gmol/H", "cal/gmol"}, {0, 1, 1}},
    {12, "mass heat rate factor", 3, {"MM BTU/H", kFlow, "kcal/kg"}, {0, 1, 1}},
    {10, "vapour volume factor", 3, {"FT3", "LBMOL", "FT3/LBMOL"}, {0, 1, 1}},
};

}  // namespace

extern "C" void EQS_RRSVCFG(const char* mdir, const char* name, char* title, char* names, const eqs_int* m,
                            double* conv, eqs_int* units, char* repopt, eqs_int* topt, const eqs_int* /*ntopt*/,
                            eqs_int* nc, eqs_int* nums, eqs_int* gopt, const eqs_int* ngopt, const eqs_int* cap,
                            eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* lu1, const eqs_int* lu2,
                            eqs_int* nerr, eqs_len mdir_len, eqs_len name_len, eqs_len title_len, eqs_len names_len,
                            eqs_len repopt_len) {
  using fcc::FStr;
  namespace rrsv = fcc::rrsv;
  *nerr = 0;
  for (i64 k = 0; k < rrsv::kMaxComp; ++k) nums[k] = 0;
  units[0] = 0;
  *nc = 0;
  fcc::gascat::ThermoWords thermo;  // the thermodynamic reader's and check's words

  fcc::thermo_options(fcc::FText(name, name_len), 176, topt, *nerr);

  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *lu1, *lu2, *nerr);
  if (!fcc::gascat::open_reading(rd, g_flow, kExamples, "EQS_RRSVCFG", *nerr, *lu1, *lu2, title, repopt, gopt, ngopt,
                                 title_len, repopt_len, topt))
    return;
  if (!rd.open()) return;

  const i64 most = *cap < rrsv::kMaxComp ? *cap : rrsv::kMaxComp;
  while (rd.next(3)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      rd.model_type("SLID", "Slide Valve", "a", true);
    } else if (rd.is("VAPO", "STRE", "COMP")) {
      // The boxes give positions in two columns ("**" from 100 on) and a
      // blank name as one blank.
      const fcc::CfgReader::NameList l =
          rd.component_list("VAPOR STREAM COMPONENTS", names, names_len, most, nums,
                            {.refused_list_box = true, .box_past_limit = true, .full_positions = false,
                             .name_at_least_one = true});
      *nc = l.count;
      if (l.stop) break;
    } else {
      fcc::gascat::offer_common(rd, g_flow, units[0], FStr(title, title_len), FStr(repopt, repopt_len), gopt, topt,
                                thermo);
    }
  }
  rd.close();

  if (*nc < 1) {
    fcc::gascat::no_components(rd, "  No STREAM COMPONENTS specified.");
  }
  fcc::gascat::thermo_check(name, names, nc, nums, topt, thermo, lu1, lu2, nerr, name_len, names_len);
  if (*nerr > 0) return;

  if (units[0] < 1) units[0] = g_flow.code[0];
  rd.factors(kGroups, units[0], conv);
  EQS_RRSVNMZ(gopt, topt, nc, m, nvar, neqn, nnz);
}
