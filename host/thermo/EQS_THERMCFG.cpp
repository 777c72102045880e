#include <string>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"
#include "host/thermo/thermo.h"

// The host's thermodynamic statements (key words by their first four
// letters):
//   THERMO PROPERTIES = Z, V, H            the property list
//   THERMO PROPERTY METHOD = IDEAL GAS     word 1
//   THERMO ENTHALPY METHOD = IDEAL GAS     word 6 = 1: sensible heat above 0 C
//   THERMO ENTHALPY METHOD = FORMATION     word 6 = 2: heats of formation
//                                          included (host/thermo/thermo.h)
//   THERMO LIQUID VOLUME = STANDARD        word 8
// A statement it takes sets HANDLED to 1; a wrong value there gives an
// ERROR box to LUERR and LULOG and adds 1 to IERR. Any other statement sets
// HANDLED to 0 and writes nothing else. I1, I2 and TEXT48 are not written.
// An enthalpy statement taken is recorded as the enthalpy method of the
// current model ("MDL").
extern "C" void EQS_THERMCFG(const char* mdl, eqs_log* handled, const char* line, const eqs_int* linelen,
                             const eqs_int* lineno, const eqs_int* pfirst, const eqs_int* plast, const eqs_int* vfirst,
                             const eqs_int* vlast, const char* st1, const char* st2, const char* st3, eqs_int* topt,
                             eqs_int* i1, eqs_int* i2, char* text48, const eqs_int* luerr, const eqs_int* lulog,
                             eqs_int* ierr, eqs_len mdl_len, eqs_len line_len, eqs_len st1_len, eqs_len st2_len,
                             eqs_len st3_len, eqs_len text_len) {
  (void)linelen, (void)pfirst, (void)plast, (void)i1, (void)i2, (void)text48, (void)text_len;
  namespace th = eqhost::thermo;
  const auto stem = [](const char* s, eqs_len n) { return fcc::trim(fcc::FText(s, n < 4 ? n : 4).full()); };
  const std::string_view s1 = stem(st1, st1_len), s2 = stem(st2, st2_len), s3 = stem(st3, st3_len);
  enum { kNone, kList, kVapour, kEnthalpy, kLiquid } what = kNone;
  if (fcc::feq_nocase(s1, "THER")) {
    if (fcc::feq_nocase(s2, "PROP") && s3.empty()) what = kList;
    if (fcc::feq_nocase(s2, "PROP") && fcc::feq_nocase(s3, "METH")) what = kVapour;
    if (fcc::feq_nocase(s2, "ENTH") && fcc::feq_nocase(s3, "METH")) what = kEnthalpy;
    if (fcc::feq_nocase(s2, "LIQU") && fcc::feq_nocase(s3, "VOLU")) what = kLiquid;
  }
  if (what == kNone) {
    *handled = 0;
    return;
  }
  *handled = 1;
  const std::string_view value = fcc::trim(fcc::FText(line, line_len).cols(*vfirst, *vlast));
  const std::string_view head = value.substr(0, value.size() < 4 ? value.size() : 4);
  bool ok = false;
  if (what == kList) {
    eqs_int codes[th::kMaxList];
    int count = 0;
    ok = th::parse_property_list(value, codes, count);
    if (ok) {
      topt[th::kWordListCount - 1] = count;
      for (int i = 0; i < th::kMaxList; ++i) topt[th::kWordList - 1 + i] = i < count ? codes[i] : 0;
    }
  } else if (what == kEnthalpy) {
    const int method = fcc::feq_nocase(head, "IDEA")   ? th::kEnthSensible
                       : fcc::feq_nocase(head, "FORM") ? th::kEnthFormation
                                                       : 0;
    ok = method != 0;
    if (ok) {
      topt[th::kWordEnthMethod - 1] = method;
      th::record_enthalpy_method(method);
    }
  } else {
    const std::string_view want = what == kLiquid ? "STAN" : "IDEA";
    const int word = what == kVapour ? th::kWordVapourMethod : th::kWordLiquidMethod;
    ok = fcc::feq_nocase(head, want);
    if (ok) topt[word - 1] = 1;
  }
  if (ok) return;
  fcc::Box box = fcc::Box::error();
  box.text("  Invalid thermodynamic statement in the configuration");
  box.line().add("  of model ").add(fcc::FText(mdl, mdl_len).trimmed());
  box.line().add("  at line").I(*lineno, 6).add(": ").add(value);
  box.text(what == kList      ? "  Properties are Z, V, H, CP, VISC and COND."
           : what == kLiquid  ? "  The liquid volume method is STANDARD."
           : what == kEnthalpy ? "  The enthalpy method is IDEAL GAS or FORMATION."
                               : "  The method is IDEAL GAS.");
  box.write2(*luerr, *lulog);
  *ierr += 1;
}
