// The catalyst source's report: the common head, the feed rows and the coke
// composition.
#include <string_view>

#include "frame/csrc.h"
#include "frame/csrc_res.h"
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;

constexpr i64 kUnitText = 16;

// Unit texts of the first report of the process.
struct ReportUnits {
  bool done = false;
  char temp[kUnitText] = {}, pres[kUnitText] = {}, enth[kUnitText] = {}, dens[kUnitText] = {};
  char length[kUnitText] = {}, heatcap[kUnitText] = {};
};
constinit ReportUnits g_units{};

// The host's current label of an example's class into a 16-character text
// (after PREFIX); ST adds the failures.
void label_of(std::string_view example, std::string_view prefix, char (&text)[kUnitText], i64* st) {
  char label[12];
  i64 code = 0;
  EQS_EUCDEF(example.data(), label, &code, st, static_cast<i64>(example.size()), sizeof label);
  fcc::Line l;
  l.add(prefix).add(std::string_view(label, sizeof label));
  fcc::fassign(text, kUnitText, l.view());
}

void fill_units(i64* nerr) {
  i64 st = 0;
  label_of("F", "deg ", g_units.temp, &st);
  label_of("PSIA", "", g_units.pres, &st);
  label_of("kcal/kg", "", g_units.enth, &st);
  label_of("kg/m3", "", g_units.dens, &st);
  label_of("m", "", g_units.length, &st);
  label_of("kcal/kg k", "", g_units.heatcap, &st);
  *nerr += st;
  g_units.done = st == 0;
}

std::string_view text(const char (&t)[kUnitText]) { return {t, kUnitText}; }

// A value row: label from column 2, unit text from column 17, value from
// column 31 in the long form.
void row(i64 unit, std::string_view label, std::string_view units, double v) {
  fcc::write_line(unit, fcc::Line().at(2, label).at(17, units).at(31, "").PE(v, 12, 5));
}

}  // namespace

extern "C" void EQS_CSRCRPT(const char* name, const char* title, const double* x, const char* repopt, eqs_int* o1,
                            eqs_int* o2, eqs_int* o5, const char* elem, const eqs_int* /*w9*/, const eqs_int* units,
                            const eqs_int* /*w11*/, const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len,
                            eqs_len title_len, eqs_len repopt_len, eqs_len elem_len) {
  if (!g_units.done) fill_units(nerr);
  char flow[kUnitText];
  EQS_EUCUNIT(&units[0], flow, nerr, kUnitText);
  eqs_int o3 = 0, o4 = 0, o6 = 0;
  EQS_CSRCIDX(o1, o2, &o3, &o4, o5, &o6);

  if (fcc::report_off(fcc::FText(repopt, repopt_len))) return;

  const i64 u = *lurpt;
  fcc::report_head(u, "FCC Catalyst Source     : ", fcc::FText(name, name_len), "CSRC ", 10241,
                   fcc::FText(title, title_len));

  // The stream group: Solid_Mass at its offset, the other fields after it.
  auto X = [&](int k) { return x[*o5 - 1 + k]; };
  using namespace fcc::csrc;
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, fcc::Line().at(34, "Feed"));
  fcc::write_line(u, fcc::Line().at(32, "----------"));
  row(u, "Flow rate      ", std::string_view(flow, kUnitText), X(kSolidMass));
  fcc::write_line(u, std::string_view{});
  row(u, "Temperature    ", text(g_units.temp), X(kSolidTemp));
  row(u, "Pressure       ", text(g_units.pres), X(kSolidPres));
  row(u, "Solid Enthalpy ", text(g_units.enth), X(kSolidEnth));
  row(u, "Solid Density  ", text(g_units.dens), X(kSolidDens));
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, fcc::Line().at(2, "Coke On Catalyst wf ").at(31, "").E(X(kCokeOnCat), 11, 4));
  fcc::write_line(u, fcc::Line().at(4, "Coke Composition    ").at(36, "wf              "));
  fcc::write_line(u, fcc::Line().at(2, "-------------------------").at(32, "----------"));
  for (int k = 1; k <= 5; ++k)
    fcc::write_line(u, fcc::Line().at(6, fcc::text_elem(elem, elem_len, k).full()).at(31, "").E(X(kCokeOnCat + k), 11, 4));
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, std::string_view{});
  row(u, "Catalyst Ni Eq", "ppm_wt          ", X(kCatNiEq));
}
