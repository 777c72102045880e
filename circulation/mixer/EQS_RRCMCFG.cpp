// The catalyst mixer's configuration reader: presets, the family's
// statements, the mass-flow unit, the energy factor and the counts.
#include <string_view>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_data.h"
#include "frame/cfgreader.h"

namespace {

using fcc::i64;

constexpr std::string_view kExamples[] = {"KG/H"};
constinit fcc::UnitCache<1> g_units{};


// The host's current unit of an example's class; a failure adds 1 to NERR.
i64 current_unit(std::string_view example, i64& nerr) {
  char label[16];
  i64 code = 0, st = 0;
  EQS_EUCDEF(example.data(), label, &code, &st, static_cast<i64>(example.size()), sizeof label);
  nerr += st != 0 ? 1 : 0;
  return code;
}

}  // namespace

extern "C" void EQS_RRCMCFG(const char* mdir, const char* name, char* title, double* conv, eqs_int* units,
                            eqs_int* gopt, eqs_int* n, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                            const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len mdir_len,
                            eqs_len name_len, eqs_len title_len) {
  using fcc::FStr;
  *nerr = 0;
  units[0] = 0;
  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *luerr, *lulog, *nerr);
  char* const repopt = fcc::rrcm::last_report_option();
  const i64 ngopt = 50;
  EQS_GENINIT(title, repopt, gopt, &ngopt, title_len, fcc::rrcm::kRepOptLen);
  if (!rd.first_call(g_units, kExamples)) return;

  *n = 2;
  fcc::fblank(title, title_len);
  if (!rd.open("cfg", "STATUS=OLD,READONLY")) return;

  while (rd.next(5)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      rd.model_type("CATA", "CATALYST MIXER");
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("NUMB", "CATA", "STRE")) {
      rd.integer_in(1, fcc::rrcm::kMaxInlets, "NUMBER OF CATALYST STREAMS", *n);
    } else if (rd.is("MASS", "FLOW", "UNIT")) {
      rd.unit_choice(g_units.cls[0], units[0], fcc::CfgReader::kUnitAsWritten);
    } else if (!rd.offer_general(FStr(title, title_len), FStr(repopt, fcc::rrcm::kRepOptLen), gopt)) {
      rd.invalid_keyword();
    }
  }
  rd.close();

  if (units[0] < 1) units[0] = g_units.code[0];

  // The energy factor: a heat rate in the current unit is the factor times
  // a mass flow in the instance's unit times a specific enthalpy in the
  // current unit.
  conv[11] = 0.0;
  const i64 codes[3] = {current_unit("kcal/H", *nerr), units[0], current_unit("kcal/kg", *nerr)};
  const i64 expo[3] = {0, 1, 1};
  conv[11] = rd.group_factor(codes, expo, 3, "energy balance");

  EQS_RRCMNMNZ(nullptr, nullptr, n, nvar, neqn, nnz);
}
