#include <charconv>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/thermo/thermo.h"

// KEY "Initialize": TEXT holds the record length, which must be 75 (a
// record of another length is not written); the record gets the host's
// defaults: ideal gas, sensible enthalpy above 0 C, standard liquid volume,
// and the host's current units of temperature, pressure, molar enthalpy and
// molar volume in words 3, 4, 5 and 7; the host records the sensible-heat
// method as the enthalpy method of the current model ("MDL"). KEY "Thermo
// Properties": TEXT is the property list. Any failure adds 1 to IERR and
// writes nothing.
extern "C" void EQS_THERMOP(const char* mdl, const eqs_int* zero, const char* key, const eqs_int* iword,
                            const char* text, eqs_int* topt, eqs_int* ierr, eqs_len mdl_len, eqs_len key_len,
                            eqs_len text_len) {
  (void)mdl, (void)zero, (void)iword, (void)mdl_len;
  namespace th = eqhost::thermo;
  const std::string_view k = fcc::trim(fcc::FText(key, key_len).full());
  const std::string_view v = fcc::trim(fcc::FText(text, text_len).full());
  if (fcc::feq_nocase(k, "Initialize")) {
    long len = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), len);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || len != th::kOptionWords) {
      *ierr += 1;
      return;
    }
    struct Example {
      int word;
      std::string_view unit;
    };
    constexpr Example kUnits[] = {{th::kWordTempUnit, "C"},
                                  {th::kWordPresUnit, "PSIA"},
                                  {th::kWordEnthUnit, "KCAL/KMOL"},
                                  {th::kWordVolUnit, "M3/KMOL"}};
    eqs_int codes[4] = {};
    eqs_int err = 0;
    for (int i = 0; i < 4; ++i) {
      char label[16];
      EQS_EUCDEF(kUnits[i].unit.data(), label, &codes[i], &err, static_cast<eqs_len>(kUnits[i].unit.size()), 16);
    }
    if (err != 0) {
      *ierr += 1;
      return;
    }
    for (int i = 0; i < th::kOptionWords; ++i) topt[i] = 0;
    topt[th::kWordVapourMethod - 1] = 1;
    topt[th::kWordEnthMethod - 1] = th::kEnthSensible;
    topt[th::kWordLiquidMethod - 1] = 1;
    for (int i = 0; i < 4; ++i) topt[kUnits[i].word - 1] = codes[i];
    th::record_enthalpy_method(th::kEnthSensible);
    return;
  }
  if (fcc::feq_nocase(k, "Thermo Properties")) {
    eqs_int codes[th::kMaxList];
    int count = 0;
    if (!th::parse_property_list(v, codes, count)) {
      *ierr += 1;
      return;
    }
    topt[th::kWordListCount - 1] = count;
    for (int i = 0; i < th::kMaxList; ++i) topt[th::kWordList - 1 + i] = i < count ? codes[i] : 0;
    return;
  }
  *ierr += 1;
}
