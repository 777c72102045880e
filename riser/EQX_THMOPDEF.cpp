// The presets of a riser thermo option record: every word -1, word 2 the
// value 2, words 3, 4, 5 and 7 the host's current units of temperature,
// pressure, molar enthalpy and molar volume, and words 16 and 18 cleared
// once all four units are known.
#include <string_view>

#include "host/console/msgbox.h"
#include "riser/riser.h"

extern "C" void EQX_THMOPDEF(eqs_int* record, const eqs_int* nwords, const eqs_int* luerr, const eqs_int* lulog,
                             eqs_int* nerr) {
  struct UnitWord {
    std::string_view example;
    int word;
    std::string_view message;
  };
  static constexpr UnitWord kUnits[] = {
      {"C", 3, "Invalid Temperature Units Specified Internally"},
      {"KPa", 4, "Invalid Pressure Units Specified Internally"},
      {"KCAL/KMOL", 5, "Invalid Enthalpy Units Specified Internally"},
      {"M3/KMOL", 7, "Invalid Molar Volume Units Specified Internally"},
  };
  const fcc::i64 n = *nwords < fcc::risr::kThermoWords ? *nwords : fcc::risr::kThermoWords;
  for (fcc::i64 k = 0; k < n; ++k) record[k] = -1;
  if (n >= 2) record[1] = 2;
  for (const UnitWord& u : kUnits) {
    char label[16];
    eqs_int code = 0;
    const eqs_int before = *nerr;
    EQS_EUCDEF(u.example.data(), label, &code, nerr, static_cast<eqs_len>(u.example.size()), sizeof label);
    if (*nerr != before) {
      for (const fcc::i64 unit : {*luerr, *lulog}) {
        fcc::write_line(unit, " ===== Error in EQX_THMOPDEF Routine =====");
        fcc::write_line(unit, fcc::Line().at(5, u.message));
      }
      return;
    }
    if (u.word <= n) record[u.word - 1] = code;
  }
  if (n >= 18) record[15] = record[17] = 0;
}
