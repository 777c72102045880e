// The freeboard's report on the report unit: the catalyst streams, the gas
// streams with their dry and wet compositions, the coke balance, an
// overview of the vessel and a drawing of it (pages 1 to 5, REPORT FORMAT
// SUMMARY or FULL), the profiles' heading (page 6, FULL), and, when RECORD
// SPLINE PLACEMENT is YES, the model's variables at the points of a new
// build on the same splines. Every page begins with a new page and the
// family's frame line.
#include <string_view>

#include "frame/collocation.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"

namespace {

using fcc::i64;
using fcc::Line;
using namespace fcc::rgfb;

// The entry point gathers the unit, the names and the unit texts in one Report, and each page
// function writes its lines through it. The unit texts have to be prepared before the first page
// that prints values, which happens whenever the report format is not 0. Pages 1 to 5 print values
// handed in by the caller, except the holdup, which is read from the profile at its top. The
// spline page depends on its own option alone and reads the profiles through EQS_QLVINT, so it can
// appear without the other pages.
constexpr i64 kUnitText = 16;
constexpr std::string_view kVersion = "1.0a";
constexpr i64 kBannerBuild = 10245, kFamilyBuild = 10241;

// kUnits is the number of units and sizes the table in Report. A new unit goes before it and needs
// its text set in prepare_units.
enum Unit : int { uMolarFlow, uTemp, uPres, uMassFlow, uMassEnth, uDens, uMassFrac, uPct, uLength, uVolFlow, kUnits };

// name and title are views of the caller's text, so a Report must not outlive the call. The unit
// texts have a fixed width and no terminator.
struct Report {
  i64 u;
  std::string_view name, title;
  char units[kUnits][kUnitText];

  // Gives the full 16 characters, padding included; the rows rely on a later column position to
  // place the number, not on the length of the text.
  std::string_view unit(Unit k) const { return {units[k], kUnitText}; }
  // A unit text without its trailing blanks, at least one character.
  std::string_view trimmed(Unit k) const {
    const std::string_view t = fcc::rtrim(unit(k));
    return t.empty() ? unit(k).substr(0, 1) : t;
  }
  void put(const Line& l) const { fcc::write_line(u, l); }
  void empty(int n = 1) const {
    for (int k = 0; k < n; ++k) fcc::write_line(u, std::string_view{});
  }
  void page() const {
    EQS_PAGE(&u);
    empty();
    put(Line().add("RGFB: FCC Regenerator Freeboard Model - Version ").add(kVersion).add(" : ").add(name));
  }
  // Kept apart from page() because the first page prints its two build lines between the frame
  // line and the description.
  void description() const { put(Line().add("Description: ").add(title)); }
  // A heading: two empty lines, the spaced title, its dashes.
  void heading(int col, std::string_view text, std::initializer_list<int> dashes) const {
    empty(2);
    put(Line().at(col, text));
    Line d;
    d.tab(col);
    bool first = true;
    // One count per word, equal to its number of letters. For 3 and 11 the first word takes 6
    // columns and 3 blanks follow, so the second word's dashes start 9 columns on, just where its
    // spaced letters start in the title.
    for (int n : dashes) {
      if (!first) d.blanks(3);
      first = false;
      for (int k = 0; k < n; ++k) d.add("- ");
    }
    put(d);
  }
};

// Finds the label of the unit to print from an example unit of the same kind. The label has 12
// characters, so a prefix may have at most 4 before the text is cut: "deg " fills the 16 exactly.
void label_of(std::string_view example, std::string_view prefix, char (&text)[kUnitText], i64* st) {
  char label[12];
  i64 code = 0;
  EQS_EUCDEF(example.data(), label, &code, st, static_cast<i64>(example.size()), sizeof label);
  Line l;
  l.add(prefix).add(std::string_view(label, sizeof label));
  fcc::fassign(text, kUnitText, l.view());
}

// The mass flow unit comes from the caller's code, the other convertible ones from an example
// unit; mass fraction and percent are fixed texts. All calls share one status, added to nerr at
// the end.
void prepare_units(Report& r, i64 flow_unit, i64* nerr) {
  i64 st = 0;
  label_of("LBMOL/H", "", r.units[uMolarFlow], &st);
  label_of("F", "deg ", r.units[uTemp], &st);
  label_of("PSIA", "", r.units[uPres], &st);
  EQS_EUCUNIT(&flow_unit, r.units[uMassFlow], &st, kUnitText);
  label_of("BTU/LB", "", r.units[uMassEnth], &st);
  label_of("kg/m3", "", r.units[uDens], &st);
  fcc::fassign(r.units[uMassFrac], kUnitText, "wf");
  fcc::fassign(r.units[uPct], kUnitText, "%");
  label_of("M", "", r.units[uLength], &st);
  label_of("M3/S", "", r.units[uVolFlow], &st);
  *nerr += st;
}

// The unit starts at column 17 and the number's field covers columns 31 to 42, so only the first
// 14 characters of a unit stay clear of it.
void value_row(const Report& r, std::string_view label, Unit unit, double v) {
  r.put(Line().at(2, label).at(17, r.unit(unit)).at(31, "").PE(v, 12, 5));
}

// Page 1: the catalyst streams.
void catalyst_page(const Report& r, const double* ent, const double* cyc) {
  r.empty();
  r.put(Line().add("Quillmere Vantrel").at(70, "BUILD ").I(kBannerBuild, 5));
  r.put(Line().add("FCC Regenerator Freeboard:").add(r.name).at(71, "RGFB ").I(kFamilyBuild, 5));
  r.description();
  r.empty();
  r.heading(2, "F C C    R E G E N E R A T O R    F R E E B O A R D    S U M M A R Y", {3, 11, 9, 7});
  r.empty(2);
  r.put(Line().at(2, "C A T A L Y S T    S T R E A M    S U M M A R Y"));
  r.put(Line().at(2, "- - - - - - - - ").blanks(3).add("- - - - - - ").blanks(3).add("- - - - - - - "));
  r.empty();
  struct Row {
    std::string_view label;
    Unit unit;
    int field;
  };
  // One table serves both streams: a row added here prints for the entrained and the cyclone
  // catalyst alike. field is the index into the stream's array.
  static constexpr Row kRows[] = {{"Flow Rate", uMassFlow, cMass},     {"Temperature", uTemp, cTemp},
                                  {"Pressure", uPres, cPres},          {"Solid Enthalpy", uMassEnth, cEnth},
                                  {"Solid Density", uDens, cDens},     {"Coke on Cat", uMassFrac, cCokeOnCat}};
  const struct {
    std::string_view title;
    const double* s;
  } streams[2] = {{"Entrain Cat", ent}, {"Cyclone Cat", cyc}};
  for (int k = 0; k < 2; ++k) {
    if (k > 0) r.empty();
    r.put(Line().at(34, streams[k].title));
    r.put(Line().at(32, "--------------"));
    for (const Row& row : kRows) value_row(r, row.label, row.unit, streams[k].s[row.field]);
  }
}

// Page 2: the gas streams and their compositions.
void gas_page(const Report& r, const double* db, double db_mass, const double* cyf, double cyf_mass, i64 nc,
              const char* abbr, const i64* abbrlen, i64 abbr_len, const double* mw, i64 water, double u1) {
  r.description();
  r.heading(3, "G A S    S T R E A M    S U M M A R Y", {3, 6, 7});
  r.empty(2);
  r.put(Line().at(34, "Dense Bed").at(44, "Flue Gas"));
  r.put(Line().at(33, "----------").blanks(1).add("--------"));
  auto two = [&](std::string_view label, Unit unit, double a, double b) {
    r.put(Line().at(2, label).at(17, r.unit(unit)).at(31, "").PE(a, 12, 5).PE(b, 12, 5));
  };
  two("Molar Rate", uMolarFlow, db[vMoles], cyf[vMoles]);
  two("Temperature", uTemp, db[vTemp], cyf[vTemp]);
  two("Pressure", uPres, db[vPres], cyf[vPres]);
  two("Mass Rate", uMassFlow, db_mass, cyf_mass);
  r.empty();

  // The mole fractions follow the kVapHead leading fields of each gas stream.
  const double* y[2] = {db + kVapHead, cyf + kVapHead};
  // A component number outside 1 to nc means no water: nothing is then left out, and the dry and
  // wet tables agree.
  const i64 w = water - 1;  // the water component, 0-based
  double dry[2] = {}, wet[2] = {};
  for (int c = 0; c < 2; ++c) {
    // Masses per mole of wet gas, times u1, which cancels in the percentages. With water 0.1 at
    // 18, the rest 0.9 at 30 and u1 1, dry is 27 and wet 28.8, so water is 1.8 / 28.8 = 6.25 wet
    // wt%.
    for (i64 i = 0; i < nc; ++i)
      if (i != w) dry[c] += y[c][i] * u1 * mw[i];
    wet[c] = dry[c] + (w >= 0 && w < nc ? y[c][w] * u1 * mw[w] : 0.0);
  }
  auto name = [&](i64 i) {
    // A length of 0 or less still prints one character, and a length beyond the slot is cut to
    // abbr_len, so a name never runs into the next one.
    const i64 n = abbrlen[i] > 0 ? abbrlen[i] : 1;
    return std::string_view(abbr + i * abbr_len, static_cast<std::size_t>(n < abbr_len ? n : abbr_len));
  };
  enum Table { kDryMol, kDryWt, kWetMol, kWetWt };
  static constexpr std::string_view kTitles[4] = {"Dry Mol% Basis", "Dry Wt% Basis", "Wet Mol% Basis",
                                                  "Wet Wt% Basis"};
  for (int t = kDryMol; t <= kWetWt; ++t) {
    if (t > kDryMol) r.empty();
    r.put(Line().at(2, kTitles[t]));
    r.put(Line().at(2, "- - - - - - - - "));
    for (i64 i = 0; i < nc; ++i) {
      const bool dry_table = t == kDryMol || t == kDryWt;
      // The dry tables have no water line; their percentages are taken over the other components
      // alone.
      if (dry_table && i == w) continue;
      double v[2];
      for (int c = 0; c < 2; ++c) {
        const double yi = y[c][i], mass = yi * u1 * mw[i];
        // The water-free share of the gas. For pure water it is 0 and the dry mole percentage is
        // left undivided; the weight tables treat a zero total the same way.
        const double free = w >= 0 && w < nc ? 1.0 - y[c][w] : 1.0;
        switch (t) {
          case kDryMol:
            v[c] = free != 0.0 ? 100.0 * yi / free : 100.0 * yi;
            break;
          case kDryWt:
            v[c] = dry[c] != 0.0 ? 100.0 * mass / dry[c] : 100.0 * mass;
            break;
          case kWetMol:
            v[c] = 100.0 * yi;
            break;
          default:
            v[c] = wet[c] != 0.0 ? 100.0 * mass / wet[c] : 100.0 * mass;
        }
      }
      r.put(Line().at(2, name(i)).at(17, r.unit(uPct)).at(31, "").PE(v[0], 12, 5).PE(v[1], 12, 5));
    }
  }
  r.empty(2);
}

// Page 3: the coke balance.
void coke_page(const Report& r, const double* ent, const double* cyc, double in, double out, double converted,
               double conversion) {
  r.description();
  r.heading(2, "C O K E    B A L A N C E    S U M M A R Y", {4, 7, 7});
  r.empty();
  // The unit starts at column 25 here, so 6 characters stay clear before the number at 31.
  auto row = [&](std::string_view label, std::string_view unit, double v, int d) {
    r.put(Line().at(2, label).at(25, unit).at(31, "").PE(v, 12, d));
  };
  const std::string_view flow = r.unit(uMassFlow);
  // This product is formed from the stream itself, whereas the total below it is the model's own
  // variable; the page shows the two side by side. The cyclone rows do likewise.
  row("Coke on Entrain Cat", flow, ent[cMass] * ent[cCokeOnCat], 6);
  row("Total Coke In", flow, in, 6);
  r.empty();
  row("Coke on Cyclone Cat", flow, cyc[cMass] * cyc[cCokeOnCat], 6);
  row("Total Coke Out", flow, out, 6);
  r.empty();
  row("Total Coke Burned", flow, converted, 5);
  // "wt" is joined to the percent text to read wt%; the move to column 31 drops the effect of the
  // padding.
  r.put(Line().at(2, "Coke Conversion").at(25, "wt").add(r.unit(uPct)).at(31, "").PE(conversion, 12, 5));
  r.empty(2);
}

// Page 4: the overview of the vessel.
void overview_page(const Report& r, double inlet_h, double bed_h, double len, double holdup, double inlet_p,
                   double dp, double cycl_t) {
  r.description();
  r.heading(2, "F C C    R E G E N E R A T O R    F R E E B O A R D    O V E R V I E W", {3, 11, 9, 8});
  r.empty();
  // Longer labels push the unit to column 38 and the number to 44, which leaves 6 characters for
  // the unit.
  auto row = [&](std::string_view label, Unit unit, double v) {
    r.put(Line().at(2, label).at(38, r.unit(unit)).at(44, "").PE(v, 12, 5));
  };
  row("Height of Cyclone Inlets", uLength, inlet_h);
  row("Dense Bed Level (Height)", uLength, bed_h);
  row("Freeboard Length", uLength, len);
  row("Catalyst Holdup", uMassFlow, holdup);
  row("Regenerator Pressure ", uPres, inlet_p);
  row("Total Freeboard Delta P", uPres, dp);
  row("Cyclone Inlet Temperature", uTemp, cycl_t);
  r.empty();
}

// Page 5: the drawing of the freeboard.
void drawing_page(const Report& r, double inlet_h, double inlet_p, const double* cyc, double cyc_gas, double len,
                  const double* ent, double bed_h, double bed_p) {
  r.description();
  r.empty(2);
  // Uses the trimmed text, so the bracket closes right behind the unit. What follows on a line is
  // placed by column, which keeps the drawing straight for units of different length.
  auto in_unit = [&](Line& l, Unit u) -> Line& { return l.add("(").add(r.trimmed(u)).add(")"); };
  auto at = [&](int col, std::string_view t) { r.put(Line().at(col, t)); };
  // The vessel's walls stand at columns 14 and 56; every line of the drawing has to keep to them.
  auto walls = [&](int n) {
    for (int k = 0; k < n; ++k) r.put(Line().at(14, "|").at(56, "|"));
  };
  at(47, "^");
  at(47, "|");
  at(44, "___|___");
  at(44, "|  |  |");
  at(44, "|     |");
  r.put(Line().at(14, "|").at(44, "|     |     |"));
  {
    Line l;
    // The height takes columns 2 to 7 and the bracketed unit starts at 9, so up to 3 characters of
    // unit fit before the wall at 14.
    l.at(2, "").F(inlet_h, 6, 2).blanks(1);
    in_unit(l, uLength).at(14, "|").at(17, "To Cyclones   ------------>|     |     |").at(58, "").F(inlet_p, 6, 1);
    in_unit(l.blanks(1), uPres);
    r.put(l);
  }
  at(14, "|                             |     |     |");
  at(14, "|   ^                         |     |     |");
  at(14, "|   |                         |_   _|     |");
  {
    Line l;
    l.at(14, "|   |").blanks(1).PE(cyc[cMass], 10, 3).blanks(1).add("(").add(r.trimmed(uMassFlow)).add(" cat)");
    // Going to column 45 by position puts the cyclone leg in place whatever the length of the unit
    // before it.
    r.put(l.at(45, "|   |      |"));
  }
  {
    Line l;
    l.at(14, "|   |").blanks(1).PE(cyc_gas, 10, 3).blanks(1).add("(").add(r.trimmed(uVolFlow)).add(" gas)");
    r.put(l.at(45, "|   |      |"));
  }
  {
    Line l;
    l.at(14, "|   |").blanks(3).F(cyc[cTemp], 8, 2).blanks(1);
    in_unit(l, uTemp);
    r.put(l.at(45, "|   |      |"));
  }
  // The doubled backslash prints as one character, so this line looks one column too long in the
  // source.
  at(14, "|   |                          \\ | /      |");
  at(14, "|   |                            |        |");
  at(6, "^       |   |                            |        |");
  at(6, "|       |                                V        |");
  r.put(Line().at(14, "|").at(56, "|"));
  {
    Line l;
    l.at(2, "").F(len, 6, 2).blanks(1);
    in_unit(l, uLength).at(14, "|").at(56, "|");
    r.put(l);
  }
  walls(1);
  r.put(Line().at(6, "|").at(14, "|").at(56, "|"));
  r.put(Line().at(6, "v").at(14, "|").at(56, "|"));
  walls(6);
  r.put(Line().at(14, "|").at(18, "^ Entrainment").at(56, "|"));
  {
    Line l;
    l.at(14, "|").at(18, "|").blanks(1).PE(ent[cMass], 10, 3).blanks(1).add("(").add(r.trimmed(uMassFlow)).add(" cat)");
    r.put(l.at(56, "|"));
  }
  {
    Line l;
    l.at(14, "|").at(18, "|").blanks(3).F(ent[cTemp], 8, 2).blanks(1);
    in_unit(l, uTemp);
    r.put(l.at(56, "|"));
  }
  for (int k = 0; k < 2; ++k) r.put(Line().at(14, "|").at(18, "|").at(56, "|"));
  {
    Line l;
    l.at(2, "").F(bed_h, 6, 2).blanks(1);
    // The bed surface brings its own right wall: 42 characters from column 15 end at column 56.
    in_unit(l, uLength).at(14, "|").add("--^--^--^-^^^-^--^--^--^--^^^^--^--^--^--|").at(58, "").F(bed_p, 6, 1);
    in_unit(l.blanks(1), uPres);
    r.put(l);
  }
  walls(2);
  r.put(Line().at(14, "|").at(25, "Regenerator Dense Bed").at(56, "|"));
  walls(1);
  r.empty(2);
}

// The spline page: the variables of a model with the same splines, at the
// points a new build would place, numbered from 1.
void spline_page(const Report& r, const Splines& spl, const double* xl) {
  r.description();
  r.empty(2);
  Line bar;
  bar.at(2, "+");
  for (int k = 0; k < 75; ++k) bar.add("=");
  bar.add("+");
  r.put(bar);
  r.put(Line(" + NEW SPLINE CONFIGURATION SUMMARY ..."));
  r.put(bar);
  r.empty();
  r.put(Line().add(" ").add("  Number of splines = ").list_int(spl.nspl));
  r.empty();
  r.put(Line().add(" ").add("   Spline locations/order ..."));
  r.empty();
  // nspl splines have nspl + 1 breaks, so the list runs to j = nspl, the break that closes the
  // last spline.
  for (i64 j = 0; j <= spl.nspl && j < kSplineTable; ++j) {
    const i64 order = j < kSplineTable ? spl.orders[j] : 0;
    r.put(Line().add(" ").add("     ").list_int(j).add("  ").PE(spl.breaks[j], 23, 15).list_int(order));
  }
  r.empty(2);
  i64 n = 0;
  // n runs on through all the splines and the lumped variables, so the numbers have no gaps and
  // the order of the loops fixes them.
  auto value = [&](double v) { r.put(Line().at(2, "X[").I(++n, 6).add("] = ").PE(v, 15, 7)); };
  for (i64 s = 1; s <= spl.nspl; ++s) {
    const i64 o = spl.orders[s - 1];
    // Each spline gives its order + 1 evenly spaced points, both ends included. Breaks 0 and 0.5
    // with order 2 give 0, 0.25 and 0.5; the next spline starts at 0.5 again, so an inner break is
    // printed twice.
    for (i64 k = 0; k <= o; ++k) {
      const double z = spl.breaks[s - 1] + (spl.breaks[s] - spl.breaks[s - 1]) * static_cast<double>(k) / o;
      for (eqs_int i = 1; i <= kPointVars; ++i) value(EQS_QLVINT(&i, &z));
    }
  }
  // The lumped variables come once, numbered after all the points.
  for (i64 k = 0; k < kLumpedVars; ++k) value(xl[k]);
}

}  // namespace

extern "C" void EQS_RGFBRPT(const char* name, const eqs_int* lurpt, const char* title, const eqs_int* iopt,
                            const eqs_int* kin, const eqs_int* flow_unit, const double* conv, const double* mw,
                            const char* abbr, const eqs_int* abbrlen, const eqs_int* nc, const double* db,
                            const double* db_mass, const double* cyf, const double* cyf_mass, const double* ent,
                            const double* cyc, const double* coke_in, const double* coke_out, const double* inlet_h,
                            const double* bed_h, const double* len, const double* dp_total, const double* inlet_p,
                            const double* conversion, const double* converted, const double* xl,
                            const eqs_int* holdup, const eqs_int* /*nvar*/, const eqs_int* /*neqn*/,
                            const eqs_int* nspl, const eqs_int* orders, const double* breaks, eqs_int* nerr,
                            eqs_len name_len, eqs_len title_len, eqs_len abbr_len) {
  // The option positions count from 1, hence the - 1.
  const i64 format = iopt[oReportFormat - 1];
  const bool splines = iopt[oRecordSplines - 1] == 1;
  Report r{*lurpt, fcc::FText(name, name_len).trimmed(), fcc::FText(title, title_len).trimmed(), {}};
  if (format != 0) prepare_units(r, *flow_unit, nerr);

  if (format != 0) {
    r.page();
    catalyst_page(r, ent, cyc);
    r.page();
    // The water component goes in with its 1-based number from kin; gas_page turns it into an
    // index.
    gas_page(r, db, *db_mass, cyf, *cyf_mass, *nc, abbr, abbrlen, abbr_len, mw, kin[kwH2O - 1], conv[0]);
    r.page();
    coke_page(r, ent, cyc, *coke_in, *coke_out, *converted, *conversion);
    r.page();
    // The holdup builds up from 0 at the bottom of the profile, so its value at z = 1 is that of
    // the whole freeboard.
    const double top = 1.0;
    overview_page(r, *inlet_h, *bed_h, *len, EQS_QLVINT(holdup, &top), *inlet_p, *dp_total, cyc[cTemp]);
    r.page();
    // Moles times molar volume times conv[9], slot 10, is the volume flow as the residuals form
    // it.
    drawing_page(r, *inlet_h, *inlet_p, cyc, conv[9] * cyf[vMoles] * cyf[vMvol], *len, ent, *bed_h, db[vPres]);
  }
  // Only the heading is written here, no profile values.
  if (format > 2) {
    r.page();
    r.description();
    // The heading's dashes as the profiles' page has them: 11, 9 and, after
    // six blanks, 8 pairs.
    r.empty(2);
    r.put(Line().at(3, "R E G E N E R A T O R    F R E E B O A R D    P R O F I L E S"));
    Line d;
    d.tab(3);
    // The gap is chosen by the count itself, so changing 9 or 8 also means changing its test
    // below.
    for (int n : {11, 9, 8}) {
      if (n == 9) d.blanks(3);
      if (n == 8) d.blanks(6);
      for (int k = 0; k < n; ++k) d.add("- ");
    }
    r.put(d);
    r.empty(2);
  }
  if (splines) {
    r.page();
    Splines s;
    // Splines has tables of fixed size, so the number of splines is capped. The loop copies all
    // kSplineTable entries whatever that number, and the caller's arrays must be that long.
    s.nspl = *nspl < kMaxSplines ? *nspl : kMaxSplines;
    for (i64 k = 0; k < kSplineTable; ++k) {
      s.orders[k] = orders[k];
      s.breaks[k] = breaks[k];
    }
    spline_page(r, s, xl);
  }
}
