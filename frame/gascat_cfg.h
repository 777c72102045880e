// What the vapour-and-catalyst families' configuration readers do alike
// around their own statements: the opening of a reading after its presets,
// the statements every reading takes after the family's own (the mass-flow
// unit, the general and the thermodynamic readers' statements), the box of
// a list without components and the thermodynamic check with the words the
// thermodynamic reader left. A family keeps its statements, boxes, factor
// groups and counts; the routine named in the host's failure lines is its
// own text.
#pragma once

#include <string_view>

#include "frame/cfgreader.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"

namespace fcc::gascat {

// The thermodynamic reader's and check's words of one reading, and its
// 48-character text.
struct ThermoWords {
  i64 shared[5] = {};
  char text48[48];
  ThermoWords() { fblank(text48, sizeof text48); }
};

// The opening of a reading once the reader is made: the general options'
// defaults (EQS_GENINIT), the first call's look-ups, a thermodynamic preset
// that failed (ERR not 0: the host's lines naming ROUTINE) and the
// thermodynamic options 16 and 18 cleared. False when the reading ends here.
template <int N>
bool open_reading(CfgReader& rd, UnitCache<N>& cache, const std::string_view (&examples)[N], std::string_view routine,
                  const i64& err, i64 lu1, i64 lu2, char* title, char* repopt, i64* gopt, const i64* ngopt,
                  eqs_len title_len, eqs_len repopt_len, i64* topt) {
  EQS_GENINIT(title, repopt, gopt, ngopt, title_len, repopt_len);
  if (!rd.first_call(cache, examples)) return false;
  topt[15] = 0;
  if (err != 0) {
    host_failure_lines(routine, lu1, lu2);
    return false;
  }
  topt[17] = 0;
  return true;
}

// A statement that is none of the family's own: the mass-flow unit (kept
// as written, of the cached flow class), else the general reader's, else
// the thermodynamic reader's, else an invalid keyword.
template <int N>
void offer_common(CfgReader& rd, const UnitCache<N>& flow, i64& flow_unit, FStr title, FStr repopt, i64* gopt,
                  i64* topt, ThermoWords& w) {
  if (rd.is("MASS", "FLOW", "UNIT")) {
    rd.unit_choice(flow.cls[0], flow_unit, CfgReader::kUnitAsWritten);
  } else if (!rd.offer_general(title, repopt, gopt) && !rd.offer_thermo(topt, &w.shared[2], &w.shared[3], w.text48)) {
    rd.invalid_keyword();
  }
}

// The box of a list without components (TEXT, e.g. "  No STREAM COMPONENTS
// specified."); the reading fails.
inline void no_components(CfgReader& rd, std::string_view text) {
  Box b = rd.reading_box();
  b.text(text);
  rd.fail(b);
}

// The host's check of the thermodynamic options against the N components
// named in NAMES (EQS_THERMCHK) with the reading's words.
inline void thermo_check(const char* name, const char* names, const i64* n, const i64* nums, const i64* topt,
                         const ThermoWords& w, const i64* lu1, const i64* lu2, i64* err, eqs_len name_len,
                         eqs_len names_len) {
  EQS_THERMCHK(name, names, n, nums, topt, &w.shared[0], &w.shared[1], &w.shared[2], &w.shared[3], &w.shared[4], lu1,
               lu2, err, name_len, names_len);
}

}  // namespace fcc::gascat
