// The transfer line's report: under the common report head, a summary of
// eight values of the block as the host holds them (the inlet flue gas and
// catalyst, the inlet and outlet void fractions and pressures, the length).
// A report option beginning "NONE" writes nothing.
#include <string_view>

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "frame/builder.h"
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;
using namespace fcc::rrdp2;
constexpr i64 kUnitLen = fcc::build::kUnitLen;

enum Unit { kMolar, kTemp, kPres, kLength, kFlow, kNone, kUnits };

struct Row {
  std::string_view label;
  Var var;
  Unit unit;
};
constexpr Row kRows[] = {
    {"Flue Gas In    ", INLET_VAP_MOLE, kMolar},     {"Cata In        ", INLET_SOLID_MASS, kFlow},
    {"Cat Temp In    ", INLET_SOLID_TEMP, kTemp},    {"Void Frac In   ", VOID_FRAC_IN, kNone},
    {"Cat Pres In    ", INLET_VAP_PRES, kPres},      {"Total Length   ", TRLINE_TOTAL_LENGTH, kLength},
    {"Void Frac Out  ", VOID_FRAC_OUT, kNone},       {"Cat Pres Out   ", OUTLET_VAP_PRES, kPres},
};

}  // namespace

extern "C" void EQS_RRDP2RPT(const char* name, const char* title, const eqs_int* iopt, const eqs_int* nv,
                             const eqs_int* /*nums*/, const eqs_int* ncoke, const eqs_int* units,
                             const eqs_int* /*gopt*/, const double* x, const char* repopt, const eqs_int* lurpt,
                             eqs_int* nerr, eqs_len name_len, eqs_len title_len, eqs_len repopt_len) {
  // The unit texts of every report: the host's current units now.
  char unit[kUnits][kUnitLen];
  for (auto& t : unit) fcc::fblank(t, kUnitLen);
  const struct {
    Unit unit;
    std::string_view example;
  } examples[] = {{kMolar, "LBMOL/H"}, {kTemp, "F"}, {kPres, "PSIA"}, {kLength, "M"}};
  for (const auto& e : examples) fcc::build::unit_of_class(e.example, "", unit[e.unit], *nerr);
  fcc::build::unit_of_code(units[0], unit[kFlow], *nerr);
  eqs_int pos[kOuts];
  EQS_RRDP2IDX(iopt, nv, ncoke, pos);
  if (fcc::report_off(fcc::FText(repopt, repopt_len))) return;

  const i64 u = *lurpt;
  fcc::report_head(u, "FCC Transfer Line       : ", fcc::FText(name, name_len), "RRDP ", fcc::kBuildNumber,
                   fcc::FText(title, title_len));
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, fcc::Line().at(3, "F C C  TRANSFER    LINE   S E C T I O N").add("    S U M M A R Y"));
  for (const Row& r : kRows)
    fcc::write_line(u, fcc::Line()
                           .at(2, r.label)
                           .at(18, std::string_view(unit[r.unit], kUnitLen))
                           .at(31, "")
                           .PE(x[pos[r.var] - 1], 12, 5));
}
