// The cyclone's report: four pages (catalyst streams; gas streams with the
// dry and wet compositions; geometry and pressure drops; the outlet dry-gas
// composition and a drawing of the cyclone with its inlet and outlet
// values), each under the common report head. The values are the block's
// variables as the host holds them; only the composition percentages are
// computed here. The report is written whatever the report option says.
#include <initializer_list>
#include <string_view>

#include "frame/builder.h"
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

namespace {

using fcc::i64;
using fcc::Line;
using fcc::write_line;
namespace rgcy = fcc::rgcy;

// Prints a four-page text report for one cyclone from the variable vector x. The entry routine
// finds the block's positions, the unit texts and the component abbreviations, and only then
// builds a Report, whose const methods read them and write line by line to the report unit. The
// order matters: the abbreviations sit in the file-wide g_abbr, which must be filled before a
// table is printed, and Report holds references to the entry routine's locals. Lines are laid out
// by fixed columns, so text and number widths depend on each other.
constexpr i64 kUnitLen = fcc::build::kUnitLen;
constexpr i64 kAbbrLen = 32;

// The unit texts of one report.
enum Unit { kMolar, kTemp, kPres, kMass, kEnth, kDens, kLength, kVolFlow, kWtPct, kUnits };
// Each text fills its whole width with no terminator, so readers go through full() or trimmed().
// The enumerator kUnits is the number of texts and must stay last.
struct Texts {
  char u[kUnits][kUnitLen];
  std::string_view full(Unit k) const { return {u[k], kUnitLen}; }
  // A unit text without trailing blanks, at least one character.
  std::string_view trimmed(Unit k) const {
    const std::string_view t = fcc::rtrim(full(k));
    return t.empty() ? full(k).substr(0, 1) : t;
  }
};

// Scratch of one report: the components' abbreviations.
char g_abbr[rgcy::kMaxComp][kAbbrLen];

void empty(i64 u, int n = 1) {
  for (int k = 0; k < n; ++k) write_line(u, std::string_view{});
}

// The spaced-out underline: groups of "- " pairs, three blanks between.
void underline(i64 u, std::initializer_list<int> groups) {
  // Each count is the number of letters in one word of the spaced heading above. A pair ends in a
  // blank, so three added blanks show as four, the gap between the heading's words: {3, 11, ...}
  // lies under "F C C    R E G E N E R A T O R".
  Line l;
  l.tab(2);
  bool first = true;
  for (int n : groups) {
    if (!first) l.add("   ");
    first = false;
    for (int k = 0; k < n; ++k) l.add("- ");
  }
  write_line(u, l);
}

void dashes(i64 u, int col, int n) {
  Line l;
  l.tab(col);
  for (int k = 0; k < n; ++k) l.add("-");
  write_line(u, l);
}

// A value row: text from column 2, the unit text from column 17, the value
// from column 31 (over the unit text's last two columns).
void row(i64 u, std::string_view text, std::string_view unit, double v) {
  write_line(u, Line().at(2, text).at(17, unit).at(31, "").PE(v, 12, 5));
}

// A zero divisor gives back the numerator: for a gas that is all water, 1 - 1 = 0, and the dry
// columns print 100 y instead of an infinity or NaN. Only an exact zero is caught.
double quotient(double a, double b) { return b == 0.0 ? a : a / b; }

// The members are filled by position, so their order must match the initialiser in the entry
// routine. Components are numbered from 1, and w is 0 when the list has no water.
struct Report {
  i64 u;
  const rgcy::Vars<double>& X;
  const Texts& t;
  i64 nc, w;
  const double* mw;
  double f1;

  std::string_view abbr(i64 k) const { return fcc::rtrim(std::string_view(g_abbr[k - 1], kAbbrLen)); }
  // Component numbers start at 1 but offsets within a group start at 0, hence k - 1.
  double y(int frac, i64 k) const { return X(frac, k - 1); }
  // Without water this is 0, so the dry mole divisor becomes 1 and the dry and wet mole tables
  // agree.
  double y_w(int frac) const { return w > 0 ? y(frac, w) : 0.0; }

  void catalyst(std::string_view heading, int n, int solid, int coke) const {
    write_line(u, Line().at(34, heading));
    dashes(u, 32, n);
    row(u, "Flow Rate", t.full(kMass), X(solid, rgcy::kSolidMass));
    row(u, "Temperature", t.full(kTemp), X(solid, rgcy::kSolidTemp));
    row(u, "Pressure", t.full(kPres), X(solid, rgcy::kSolidPres));
    row(u, "Solid Enthalpy", t.full(kEnth), X(solid, rgcy::kSolidEnth));
    row(u, "Solid Density", t.full(kDens), X(solid, rgcy::kSolidDens));
    // The variable is a fraction and the unit text says percent: 0.012 prints as 1.2.
    row(u, "Coke on Cat", t.full(kWtPct), 100.0 * X(coke));
  }

  void gas(std::string_view heading, int n, int vap) const {
    write_line(u, Line().at(34, heading));
    dashes(u, 32, n);
    row(u, "Molar Rate", t.full(kMolar), X(vap, rgcy::kMoles));
    // The inlet's mass for both streams: a quench is not shown.
    row(u, "Mass Rate", t.full(kMass), X(rgcy::kInMass));
    row(u, "Temperature", t.full(kTemp), X(vap, rgcy::kTemp));
    row(u, "Pressure", t.full(kPres), X(vap, rgcy::kPres));
    empty(u);
  }

  // One composition table: the freeboard gas's column and the flue gas's.
  template <class Value>
  void table(std::string_view heading, int col, bool gap, bool dry, Value&& value) const {
    if (gap) empty(u);
    write_line(u, Line().at(col, heading));
    Line ul;
    ul.tab(col);
    for (int k = 0; k < 8; ++k) ul.add("- ");
    write_line(u, ul);
    for (i64 k = 1; k <= nc; ++k) {
      // With w = 0 no component matches and all are listed.
      if (dry && k == w) continue;
      write_line(u, Line().at(2, abbr(k)).at(31, "").PE(value(rgcy::kInFrac, k), 12, 5).PE(value(rgcy::kOutFrac, k), 12, 5));
    }
  }

  // Mass of the dry part of one mole of wet gas. The factor f1 stands in this sum and in the
  // numerators, so it cancels from the weight percentages unless the divisor is zero.
  double dry_mass(int frac) const {
    double s = 0.0;
    for (i64 j = 1; j <= nc; ++j)
      if (j != w) s += y(frac, j) * f1 * mw[j - 1];
    return s;
  }

  void compositions() const {
    // Renormalises to the gas without water: a fraction of 0.70 beside 0.10 water gives 70 / 0.90
    // = 77.78.
    table("Dry Mol% Basis", 2, false, true,
          [&](int frac, i64 k) { return quotient(100.0 * y(frac, k), 1.0 - y_w(frac)); });
    table("Dry Wt% Basis", 3, true, true,
          [&](int frac, i64 k) { return quotient(100.0 * y(frac, k) * f1 * mw[k - 1], dry_mass(frac)); });
    table("Wet Mol% Basis", 2, true, false, [&](int frac, i64 k) { return 100.0 * y(frac, k); });
    table("Wet Wt% Basis", 2, true, false, [&](int frac, i64 k) {
      // With f1 = 1, 0.9 of a gas of weight 28 and 0.1 water of weight 18 give 25.2 + 1.8 = 27.0,
      // so the gas is 2520 / 27.0 = 93.33 percent and the water 6.67.
      const double wet = dry_mass(frac) + (w > 0 ? y_w(frac) * f1 * mw[w - 1] : 0.0);
      return quotient(100.0 * y(frac, k) * f1 * mw[k - 1], wet);
    });
  }

  void drawing() const {
    // A line of the cyclone's walls with a piece of the dipleg between.
    const auto side = [&](std::string_view mid) { write_line(u, Line().at(14, "|").at(44, mid).at(56, "|")); };
    write_line(u, Line().at(35, "^"));
    write_line(u, Line().at(35, "|"));
    write_line(u, Line().at(35, "|"));
    write_line(u, Line().at(14, "               ___|     |___"));
    write_line(u, Line().at(14, "          ____+             +____"));
    write_line(u, Line().at(14, "      ___+                       +___"));
    write_line(u, Line().at(14, "   __+                               +__"));
    write_line(u, Line().at(14, "  +                                     +"));
    write_line(u, Line().at(14, " - - - - - - - - - - - - - - - - - - - - -"));
    write_line(u, Line().at(14, "-                                         -"));
    // The trimmed unit lets the closing parenthesis follow the text directly; the rows of the
    // other pages use the full width instead.
    write_line(u, Line().at(14, "|").at(30, "").F(X(rgcy::kOutVap, rgcy::kPres), 8, 3).add(" (").add(t.trimmed(kPres))
                      .add(")").at(47, "^").at(56, "|"));
    write_line(u, Line().at(14, "|").at(47, "|").at(56, "|"));
    side("___|___");
    side("|  |  |");
    side("|     |");
    side("|     |");
    write_line(u, Line().at(14, "|").at(31, "------------>|     |").at(56, "|"));
    side("|     |");
    // The number takes columns 17 to 26 and the unit starts at 29, which leaves 15 columns before
    // the dipleg piece at 44. With the tail " cat)" a unit of up to 10 characters fits.
    const auto value_line = [&](double v, Unit k, std::string_view tail, std::string_view mid) {
      write_line(u, Line().at(14, "|").at(17, "").PE(v, 10, 3).add(" (").add(t.trimmed(k)).add(tail).at(44, mid)
                        .at(56, "|"));
    };
    value_line(X(rgcy::kInSolid, rgcy::kSolidMass), kMass, " cat)", "|     |");
    value_line(X(rgcy::kInVolume), kVolFlow, " gas)", "|     |");
    value_line(X(rgcy::kInVap, rgcy::kTemp), kTemp, ")", "|_   _|");
    value_line(X(rgcy::kInVap, rgcy::kPres), kPres, ")", " |   | ");
    side(" |   | ");
    side(" |   | ");
    // The escaped backslash is one character, so this piece keeps the seven columns of the others.
    side(" \\ | / ");
    side("   |   ");
    side("   |   ");
    side("   V   ");
    write_line(u, Line().at(14, "|").at(56, "|"));
    write_line(u, Line().at(14, "|").at(56, "|"));
    write_line(u, Line().at(14, "|").at(35, "Dipleg Dense Bed").at(56, "|"));
    write_line(u, Line().at(14, "|").at(56, "|"));
    empty(u, 3);
  }
};

}  // namespace

extern "C" void EQS_RGCYRPT(const char* name, const char* title, const double* res15, const eqs_int* units,
                            const double* conv, const eqs_int* /*gopt*/, const eqs_int* /*topt*/, const eqs_int* nc,
                            const eqs_int* ncoke, const eqs_int* quench, const eqs_int* nums, char* names,
                            const double* mw, const double* x, const eqs_int* /*luerr*/, const eqs_int* /*lulog*/,
                            const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len, eqs_len title_len,
                            eqs_len names_len) {
  namespace build = fcc::build;
  const rgcy::Offsets o = rgcy::offsets(*nc, *ncoke, *quench, res15);
  const rgcy::Vars<double> X{x, o};
  // The count is held to the rows of g_abbr, since it bounds the host calls and the loops below.
  // The offsets above take the count as passed, because the layout of x depends on it.
  const i64 n = *nc < 0 ? 0 : (*nc > rgcy::kMaxComp ? rgcy::kMaxComp : *nc);
  const i64 w = rgcy::water_position(n, nums);

  Texts t;
  // An alias, so failures of the unit lookups land in the caller's error count; it compiles only
  // while eqs_int and i64 are the same type.
  i64& e = *nerr;
  build::unit_of_class("LBMOL/H", "", t.u[kMolar], e);
  build::unit_of_class("F", "deg ", t.u[kTemp], e);
  build::unit_of_class("PSIA", "", t.u[kPres], e);
  // The mass unit follows the model's own unit code, while the other lookups name a unit and the
  // weight percent is a fixed text.
  build::unit_of_code(units[0], t.u[kMass], e);
  build::unit_of_class("BTU/LB", "", t.u[kEnth], e);
  build::unit_of_class("KG/M3", "", t.u[kDens], e);
  build::unit_of_class("M", "", t.u[kLength], e);
  build::unit_of_class("M3/H", "", t.u[kVolFlow], e);
  fcc::fassign(t.u[kWtPct], kUnitLen, "wt_pct");
  if (n > 0) {
    EQS_COMPABBR(&n, nums, &g_abbr[0][0], nerr, kAbbrLen);
    EQS_COMPNAME(&n, nums, names, nerr, names_len);
  }

  const i64 u = *lurpt;
  // X and t are held by reference and must outlive r, as they do here.
  const Report r{u, X, t, n, w, mw, conv[0]};
  const auto head = [&] {
    fcc::report_head(u, "FCC Regenerator Cyclone : ", fcc::FText(name, name_len), "RGCY ", 10241,
                     fcc::FText(title, title_len));
  };

  head();
  empty(u, 2);
  write_line(u, Line().at(2, "F C C    R E G E N E R A T O R").add("    C Y C L O N E S    S U M M A R Y"));
  underline(u, {3, 11, 8, 7});
  empty(u, 2);
  write_line(u, Line().at(2, "C A T A L Y S T    S T R E A M    S U M M A R Y"));
  underline(u, {8, 6, 7});
  empty(u);
  r.catalyst("Cyclone Inlet", 16, rgcy::kInSolid, rgcy::kInCoke);
  empty(u);
  r.catalyst("Cyclone Outlet", 18, rgcy::kOutSolid, rgcy::kOutCoke);

  head();
  empty(u, 2);
  write_line(u, Line().at(2, "G A S    S T R E A M    S U M M A R Y"));
  underline(u, {3, 6, 7});
  empty(u, 2);
  r.gas("Freeboard Gas", 16, rgcy::kInVap);
  // The outlet gas takes its own molar rate, temperature and pressure but shows the same mass rate
  // as the inlet.
  r.gas("Flue Gas", 14, rgcy::kOutVap);
  r.compositions();
  empty(u, 2);

  head();
  empty(u, 2);
  write_line(u, Line().at(2, "F C C    R E G E N E R A T O R").add("    C Y C L O N E S    O V E R V I E W"));
  underline(u, {3, 11, 8, 8});
  empty(u);
  row(u, "Inlet Diameter", t.full(kLength), X(rgcy::kCycl, rgcy::kInletDiam));
  row(u, "Outlet Diameter", t.full(kLength), X(rgcy::kCycl, rgcy::kOutletDiam));
  row(u, "Inlet Delta P", t.full(kPres), X(rgcy::kInDp));
  row(u, "Vapor Delta P", t.full(kPres), X(rgcy::kCycl, rgcy::kDpVapor));
  row(u, "Solid Delta P", t.full(kPres), X(rgcy::kCycl, rgcy::kDpSolid));
  row(u, "Cyclone Inlet Temperature", t.full(kTemp), X(rgcy::kInSolid, rgcy::kSolidTemp));
  empty(u);

  head();
  empty(u, 2);
  write_line(u, Line().at(37, "Dry Mol Pct"));
  write_line(u, Line().at(37, "- - - - - -"));
  // Here k is the component's number, for its name, and d its place among the dry components, for
  // its value; the two drift apart after water. The percentages are variables of the block, not
  // the quotients of the gas page, so the two pages agree only when x is consistent.
  rgcy::for_each_dry(n, w, [&](i64 k, i64 d) {
    write_line(u, Line().at(36, "").F(X(rgcy::kDryMolPct, d), 6, 2).add(" % ").add(r.abbr(k)));
  });
  r.drawing();
}
