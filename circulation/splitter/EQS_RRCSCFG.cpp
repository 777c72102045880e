// The catalyst splitter's configuration reader: presets, the family's
// statements, the mass-flow unit and its factor, and the counts.
#include <string_view>

#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/cfgreader.h"

namespace {

using fcc::i64;

constexpr std::string_view kExamples[] = {"KG/H"};
// Static storage keeps the unit's class and code from one call to the next. Slot 0 belongs to the
// single entry of kExamples, so a second unit needs both the table and the cache size extended.
constinit fcc::UnitCache<1> g_units{};

constexpr std::string_view kModelType = "CATALYST SP";

}  // namespace

// Defaults are set before the file is read, and whatever depends on its statements is worked out
// after it is closed: the unit, then the factor, then the counts.
extern "C" void EQS_RRCSCFG(const char* mdir, const char* name, char* title, double* conv, eqs_int* units,
                            char* repopt, eqs_int* gopt, eqs_int* n, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                            const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len mdir_len,
                            eqs_len name_len, eqs_len title_len, eqs_len repopt_len) {
  using fcc::FStr;
  *nerr = 0;
  // Zero marks the unit as not chosen; after the file is read, any value below 1 is replaced by
  // the cached code of "KG/H".
  units[0] = 0;
  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *luerr, *lulog, *nerr);
  const i64 ngopt = 50;
  EQS_GENINIT(title, repopt, gopt, &ngopt, title_len, repopt_len);
  // This return and the one after a failed open leave before the counts and the factor are set, so
  // those outputs hold nothing from this call.
  if (!rd.first_call(g_units, kExamples)) return;

  *n = 2;
  fcc::fblank(title, title_len);
  if (!rd.open("cfg", "STATUS=OLD,READONLY")) return;

  while (rd.next(5)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      rd.model_type(kModelType, "CATALYST SPLITTER");
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("NUMB", "CATA", "STRE")) {
      rd.integer_in(1, fcc::rrcs::kMaxOutlets, "NUMBER OF CATALYST STREAMS", *n);
    } else if (rd.is("MASS", "FLOW", "UNIT")) {
      // The class cached from the example unit is passed along with the statement, so g_units must
      // be filled by first_call before the loop starts.
      rd.unit_choice(g_units.cls[0], units[0], fcc::CfgReader::kUnitAsWritten);
    } else if (!rd.offer_general(FStr(title, title_len), FStr(repopt, repopt_len), gopt)) {
      rd.invalid_keyword();
    }
  }
  rd.close();

  if (units[0] < 1) units[0] = g_units.code[0];

  // A mass flow in the instance's unit is the factor times one in the
  // host's current mass-flow unit; the equations need no conversion.
  conv[0] = 0.0;
  char label[16];
  i64 current = 0, st = 0;
  // A non-zero status adds one error and the routine carries on to the factor and the counts. The
  // label is only a place for the host to write; nothing reads it.
  EQS_EUCDEF("LB/H", label, &current, &st, 4, sizeof label);
  *nerr += st != 0 ? 1 : 0;
  const i64 codes[2] = {units[0], current};
  const i64 expo[2] = {0, 1};
  conv[0] = rd.group_factor(codes, expo, 2, "MASS FLOW UNITS");

  // Must follow the loop, since the counts come from the final *n: three outlets give 71 variables
  // and 52 equations.
  EQS_RRCSNMNZ(gopt, n, nvar, neqn, nnz, luerr, lulog, nerr);
}
