// The slide valve's report: under the common report head, the vapour, the
// catalyst and the valve sections, each row a label, a unit text and one or
// two values in the exponent form, as the host holds them. The unit texts
// are the host's current units at the time of the report.
#include <string_view>

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "frame/builder.h"
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;
using fcc::Line;
using fcc::write_line;
namespace rrsv = fcc::rrsv;

constexpr i64 kUnitLen = fcc::build::kUnitLen;

enum Unit { uMolar, uTemp, uPres, uMolEnth, uMolVol, uArea, uHeat, uEnth, uDens, uMass, uNone, kUnits };
struct Example {
  Unit unit;
  std::string_view example, prefix;
};
constexpr Example kExamples[] = {{uMolar, "LBMOL/H", ""},     {uTemp, "F", "deg "},          {uPres, "PSIA", ""},
                                 {uMolEnth, "M BTU/LBMOL", ""}, {uMolVol, "FT3/LBMOL", ""}, {uArea, "M2", ""},
                                 {uHeat, "BTU/H", ""},          {uEnth, "BTU/LB", ""},         {uDens, "LB/FT3", ""}};

// One row: the label (a 15-character field from column 2, or the whole
// text), the unit text from column UCOL, one or two values from columns 31
// and 43 (the first value over the unit text's end).
struct Row {
  std::string_view label;
  Unit unit;
  int ucol;
  int v1, k1;       // Out and offset of the first value
  int v2 = -1, k2 = 0;  // of the second, -1 for none
};

void empty(i64 u, int n = 1) {
  for (int k = 0; k < n; ++k) write_line(u, std::string_view{});
}

void heading(i64 u, std::string_view in, std::string_view out) {
  write_line(u, Line().at(32, in).at(44, out));
  write_line(u, Line().at(32, "-----------").at(44, "-----------"));
}

}  // namespace

extern "C" void EQS_RRSVRPT(const char* name, const char* title, const double* x, const char* repopt,
                            const eqs_int* nc, const eqs_int* /*nums*/, const eqs_int* m, const double* /*conv*/,
                            const eqs_int* units, const eqs_int* /*gopt*/, const eqs_int* lurpt, eqs_int* nerr,
                            eqs_len name_len, eqs_len title_len, eqs_len repopt_len) {
  using namespace rrsv;
  if (fcc::report_off(fcc::FText(repopt, repopt_len))) return;
  char unit[kUnits][kUnitLen];
  i64& e = *nerr;
  for (const Example& ex : kExamples) fcc::build::unit_of_class(ex.example, ex.prefix, unit[ex.unit], e);
  fcc::build::unit_of_code(units[0], unit[uMass], e);
  fcc::fblank(unit[uNone], kUnitLen);

  const Offsets o = offsets(*nc, *m);
  const auto X = [&](int out, i64 k) { return x[o.at(out, k) - 1]; };
  const i64 u = *lurpt;
  const auto row = [&](const Row& r) {
    Line l;
    l.tab(2);
    if (r.label.size() < 15) {
      fcc::Fixed<15> f(r.label);
      l.add(f.full());
    } else {
      l.add(r.label);
    }
    if (r.unit != uNone) l.at(r.ucol, std::string_view(unit[r.unit], kUnitLen));
    l.at(31, "").PE(X(r.v1, r.k1), 12, 5);
    if (r.v2 >= 0) l.at(43, "").PE(X(r.v2, r.k2), 12, 5);
    write_line(u, l);
  };

  fcc::report_head(u, "FCC Slide Valve         : ", fcc::FText(name, name_len), "RRSV ", 10241,
                   fcc::FText(title, title_len));
  empty(u);

  heading(u, "Inlet Vapor", "Outlet Vapor");
  row({"Flow rate", uMass, 17, kOutMass, 0});
  row({"", uMolar, 17, kInVap, kMoles, kOutVap, kMoles});
  empty(u);
  row({"Temperature", uTemp, 17, kInVap, kTemp, kOutVap, kTemp});
  row({"Pressure", uPres, 17, kInVap, kPres, kOutVap, kPres});
  empty(u);
  row({"Molar enthalpy", uMolEnth, 17, kInVap, kEnth, kOutVap, kEnth});
  row({"Molar volume", uMolVol, 17, kInVap, kMvol, kOutVap, kMvol});
  empty(u);
  row({"Heat loss", uHeat, 17, kValve, kHeatLoss});
  empty(u);

  heading(u, "Inlet Catal", "Outlet Catal");
  row({"Flow rate", uMass, 17, kInSolid, kSolidMass, kOutSolid, kSolidMass});
  empty(u);
  row({"Temperature", uTemp, 17, kInSolid, kSolidTemp, kOutSolid, kSolidTemp});
  row({"Pressure", uPres, 17, kInSolid, kSolidPres, kOutSolid, kSolidPres});
  empty(u);
  row({"Enthalpy", uEnth, 17, kInSolid, kSolidEnth, kOutSolid, kSolidEnth});
  row({"Part Dens", uDens, 17, kInSolid, kSolidDens, kOutSolid, kSolidDens});
  empty(u, 2);

  write_line(u, Line().at(2, "Slide Valve Operation"));
  write_line(u, Line().at(2, "-------------------------"));
  row({"Pres Drop", uPres, 18, kValve, kDeltaP});
  row({"Valve Pct Open %", uNone, 18, kValve, kPctOpen});
  row({"Max Throat Area", uArea, 18, kValve, kMaxArea});
  row({"Active Area", uArea, 18, kValve, kOpenArea});
  row({"Eff Active Area", uArea, 18, kValve, kEffArea});
  row({"Valve Cv", uNone, 18, kValve, kCv});
}
