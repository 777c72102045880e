// The dense bed's report (mode 5): the catalyst and gas stream summaries,
// the coke balance, the overview, the drawing of the vessel and, with the
// FULL format, the profiles heading; then, when the configuration asks for
// a new spline placement, the spline configuration with the current
// profiles laid out for it.
#include <string_view>

#include "frame/collocation.h"
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb.h"

namespace {

using fcc::i64;
using fcc::Line;
using namespace fcc::rgdb;

// Writes the report as a run of fixed-column lines to one output unit, reading the results
// straight from the solution vector through 1-based group offsets. Unit texts are fetched once
// into fixed-width buffers of kU characters, and small lambdas then print each kind of row. The
// summary pages depend on iopt[9] being nonzero and the spline section on iopt[10] being 1, so
// either part can appear without the other.
constexpr int kU = 16;

// Each buffer is read with the fixed length kU through full or bare, never as a terminated string.
struct Texts {
  char molar[kU], temp[kU], pres[kU], enth[kU], dens[kU], wf[kU], mass[kU], len[kU], vol[kU], heat[kU], volflow[kU],
      pct[kU];
};

// Puts the prefix at the front and lets EQS_EUCDEF write its unit text behind it, with only the
// remaining room passed as length: "deg " takes 4 of the 16 characters and leaves 12. The prefix
// must therefore stay shorter than kU. The returned code is not needed here.
void cls(std::string_view example, std::string_view prefix, char* out, i64* st) {
  fcc::fassign(out, kU, prefix);
  i64 code = 0;
  const i64 n = static_cast<i64>(prefix.size());
  EQS_EUCDEF(example.data(), out + n, &code, st, static_cast<i64>(example.size()), kU - n);
}

// The mass unit comes from the numeric code the caller passes, the others from an example unit
// text through cls. Weight fraction and percent are fixed texts. Errors of the lookups go to st,
// which is the report's nerr.
Texts texts(i64 mass_code, i64* st) {
  Texts t;
  cls("LBMOL/H", "", t.molar, st);
  cls("F", "deg ", t.temp, st);
  cls("PSIA", "", t.pres, st);
  cls("BTU/LB", "", t.enth, st);
  cls("kg/m3", "", t.dens, st);
  fcc::fassign(t.wf, kU, "wf");
  EQS_EUCUNIT(&mass_code, t.mass, st, kU);
  cls("M", "", t.len, st);
  cls("m3", "", t.vol, st);
  cls("BTU/H", "", t.heat, st);
  cls("M3/S", "", t.volflow, st);
  fcc::fassign(t.pct, kU, "%");
  return t;
}

// K copies of a character.
std::string_view run_of(char c, int k) {
  static constexpr char kDashes[] = "--------------------------------------------------------------------------------";
  static constexpr char kEquals[] = "================================================================================";
  // The length is taken unchecked, so k must stay within the literals; the longest run asked for
  // in this report is 75. Any character other than '-' gives the equals signs.
  return std::string_view(c == '-' ? kDashes : kEquals, static_cast<std::size_t>(k));
}

// Keeps the padding, so a unit fills its whole column in the tables; the drawing uses bare
// instead.
std::string_view full(const char* t) { return {t, kU}; }
// A unit text of the drawing: without trailing blanks, at least one character.
std::string_view bare(const char* t) {
  const std::string_view s = fcc::rtrim(full(t));
  return s.empty() ? std::string_view(t, 1) : s;
}

struct Out {
  i64 unit;
  void line(const Line& l) const { fcc::write_line(unit, l); }
  void empty(int n = 1) const {
    for (int k = 0; k < n; ++k) fcc::write_line(unit, std::string_view{});
  }
  void text(int col, std::string_view s) const { line(Line().at(col, s)); }
};

// Each pair is a dash count and the blanks before that group; the first pair's blanks are ignored.
// The counts are the letters of the heading's words: {3, 0}, {11, 3} underlines "F C C" and "R E G
// E N E R A T O R". Each "- " ends in a blank, so a gap of 3 matches the 4 blanks between the
// spaced words. Change a heading and its counts together.
Line rep(int col, std::initializer_list<std::pair<int, int>> groups) {
  // k times "- " and n blanks between the groups.
  Line l;
  l.tab(col);
  bool first = true;
  for (auto [k, gap] : groups) {
    if (!first) l.blanks(gap);
    first = false;
    for (int i = 0; i < k; ++i) l.add("- ");
  }
  return l;
}

void page(const Out& o, const fcc::FText& title) {
  // EQS_PAGE takes a pointer to a non-const unit while o is const, hence the copy.
  i64 u = o.unit;
  EQS_PAGE(&u);
  o.line(Line().at(1, "Description: ").add(title.trimmed()));
}

}  // namespace

extern "C" void EQS_RGDBRPT(const char* name, const eqs_int* lurpt, const char* title, const eqs_int* iopt,
                            const eqs_int* kin_index, const double* geom, const eqs_int* unitc, const double* conv,
                            const eqs_int*, const eqs_int*, const eqs_int* ncomp, const eqs_int* comp,
                            const char* abbr, const char*, const eqs_int* abbrlen, const eqs_int* offsets150,
                            const double* xl, const double*, const eqs_int*, const eqs_int* nvar, const eqs_int* neqn,
                            const eqs_int* nspl, const eqs_int* orders, const double* breaks, const eqs_int*,
                            const eqs_int*, eqs_int* nerr, eqs_len name_len, eqs_len title_len, eqs_len abbr_len,
                            eqs_len) {
  (void)comp;
  const Out o{*lurpt};
  const fcc::FText ttl(title, title_len);
  // The offsets of the point groups come first in the array, so they are skipped to let a
  // LumpedGroup index lo directly.
  const i64* lo = offsets150 + kPointGroups;  // the lumped offsets
  // Offsets count from 1 and i from 0: a group at offset 11 read with i = 2 gives xl[12]. Nothing
  // checks i against the group's length.
  auto L = [&](LumpedGroup g, i64 i = 0) { return xl[lo[g] - 1 + i]; };
  const i64 n = *ncomp;
  // A position counted from 1, so the loops over components compare their index with w - 1.
  const i64 w = kin_index[39];  // water position
  const i64 format = iopt[9];

  if (format != 0) {
    const Texts t = texts(unitc[0], nerr);
    // --- page 1 ---
    fcc::report_head(o.unit, "FCC Regenerator Dense Bed: ", fcc::FText(fcc::rtrim({name, static_cast<std::size_t>(name_len)})),
                     "RGDB ", 10241, fcc::FText(ttl.trimmed()));
    o.empty(2);
    o.text(2, "F C C    R E G E N E R A T O R    D E N S E    B E D    S U M M A R Y");
    o.line(rep(2, {{3, 0}, {11, 3}, {5, 3}, {3, 3}, {7, 3}}));
    o.empty(2);
    o.text(2, "C A T A L Y S T    S T R E A M    S U M M A R Y");
    o.line(rep(2, {{8, 0}, {6, 3}, {7, 3}}));
    o.empty();
    struct CatBlock {
      const char* heading;
      LumpedGroup g;
    };
    // All four streams share one field layout, so a single row table serves them. Field 10 is the
    // coke fraction, which the coke balance multiplies by field 0, the flow.
    const CatBlock blocks[4] = {{"Spent Cat", Spent}, {"Cyclone Cat", Cycl}, {"Regen Cat", Regen}, {"Entrain Cat", Entr}};
    for (int b = 0; b < 4; ++b) {
      if (b == 1 || b == 3) o.empty();
      o.text(34, blocks[b].heading);
      o.line(Line().at(32, run_of('-', 14)));
      const struct {
        const char* text;
        const char* unit;
        int field;
      } rows[6] = {{"Flow Rate", t.mass, 0},       {"Temperature", t.temp, 1},   {"Pressure", t.pres, 2},
                   {"Solid Enthalpy", t.enth, 3}, {"Solid Density", t.dens, 4}, {"Coke on Cat", t.wf, 10}};
      // The empty text at column 31 only moves the position, so that the number always starts
      // there whatever the length of the label and unit.
      for (const auto& r : rows)
        o.line(Line().at(2, r.text).at(17, full(r.unit)).at(31, "").PE(L(blocks[b].g, r.field), 12, 5));
    }
    // --- page 2 ---
    page(o, ttl);
    o.empty(2);
    o.text(2, "G A S    S T R E A M    S U M M A R Y");
    o.line(rep(2, {{3, 0}, {6, 3}, {7, 3}}));
    o.empty(2);
    o.text(2, "INLET STREAMS");
    o.empty();
    o.line(Line().at(34, "Regen Air").at(44, "Lift Gas").at(55, "Enrich Air"));
    o.line(Line().at(33, run_of('-', 10)).blanks(1).add(run_of('-', 8)).blanks(3).add(run_of('-', 10)));
    // The order here must match the column headings above and the dp and mass arrays below:
    // Spent_Vap is the stream printed under "Lift Gas", and its pressure drop is taken from
    // Spent_Solid_DP_In.
    const LumpedGroup in[3] = {Regen_Air, Spent_Vap, Enrich_Air};
    const double dp[3] = {L(Regen_Air_DP_Inlet), L(Spent_Solid_DP_In), L(Enrich_Air_DP_Inlet)};
    const double mass[3] = {L(Regen_Air_Mass), L(Spent_Vap_Mass), L(Enrich_Air_Mass)};
    // The value is passed as a function of the column, so one helper prints both fields of the
    // stream groups and entries of the small dp and mass arrays.
    auto row3 = [&](const char* text, const char* unit, auto value) {
      Line l;
      l.at(2, text).at(17, full(unit)).at(31, "");
      for (int k = 0; k < 3; ++k) l.PE(value(k), 12, 5);
      o.line(l);
    };
    row3("Molar Rate", t.molar, [&](int k) { return L(in[k], 0); });
    row3("Temperature", t.temp, [&](int k) { return L(in[k], 1); });
    row3("Pressure", t.pres, [&](int k) { return L(in[k], 2); });
    row3("Mass Rate", t.mass, [&](int k) { return mass[k]; });
    row3("DP Inlet", t.pres, [&](int k) { return dp[k]; });
    o.empty(2);
    // The four composition bases of streams S (count NS).
    const double* mw = nullptr;
    (void)mw;
    // Serves the three inlet streams side by side and later the single flue gas. The mole
    // fractions start at field 5 of a stream, behind its five scalar fields, and include water;
    // the dry bases are derived from them.
    auto bases = [&](const LumpedGroup* s, int ns, const double* mwv) {
      auto y = [&](int k, i64 i) { return L(s[k], 5 + i); };
      auto comp_row = [&](i64 i, auto value) {
        Line l;
        // Names lie in abbr at a fixed stride of abbr_len characters, while abbrlen gives the used
        // length. A zero or negative length still prints one character, so the view is never
        // empty.
        const i64 len = abbrlen[i] > 0 ? abbrlen[i] : 1;
        l.at(2, std::string_view(abbr + i * abbr_len, static_cast<std::size_t>(len))).at(17, full(t.pct)).at(31, "");
        for (int k = 0; k < ns; ++k) l.PE(value(k), 12, 5);
        o.line(l);
      };
      // Mass of the water-free part in one mole of wet gas. With fractions 0.4 of weight 28, 0.4
      // of weight 32 and 0.2 of water it is 11.2 + 12.8 = 24.
      auto dry = [&](int k) {
        double d = 0.0;
        for (i64 i = 0; i < n; ++i)
          if (i != w - 1) d += y(k, i) * mwv[i];
        return d;
      };
      o.text(2, "Dry Mol% Basis");
      o.line(rep(2, {{8, 0}}));
      for (i64 i = 0; i < n; ++i)
        if (i != w - 1)
          comp_row(i, [&](int k) {
            // Rescales to the water-free moles: a fraction of 0.6 beside 0.2 water prints as 75. A
            // stream of pure water would divide by zero, so its fractions are printed unscaled.
            const double dv = 1.0 - y(k, w - 1);
            return dv == 0.0 ? 100.0 * y(k, i) : 100.0 * y(k, i) / dv;
          });
      o.empty();
      o.text(2, "Dry Wt% Basis");
      o.line(rep(2, {{8, 0}}));
      for (i64 i = 0; i < n; ++i)
        if (i != w - 1)
          comp_row(i, [&](int k) {
            // In the example above the first component gives 100 * 11.2 / 24 = 46.67. A zero dry
            // mass leaves the products undivided instead of dividing by zero.
            const double d = dry(k);
            return d == 0.0 ? 100.0 * y(k, i) * mwv[i] : 100.0 * y(k, i) * mwv[i] / d;
          });
      o.empty();
      o.text(3, "Wet Mol% Basis");
      o.line(rep(3, {{8, 0}}));
      for (i64 i = 0; i < n; ++i) comp_row(i, [&](int k) { return 100.0 * y(k, i); });
      o.empty();
      o.text(3, "Wet Wt% Basis");
      o.line(rep(3, {{8, 0}}));
      for (i64 i = 0; i < n; ++i)
        comp_row(i, [&](int k) {
          // Adds the water's mass back to the dry mass: with weight 18 the example becomes 24 +
          // 3.6 = 27.6, and water prints as 13.04. Water keeps its row in the two wet tables.
          const double wv = dry(k) + y(k, w - 1) * mwv[w - 1];
          return wv == 0.0 ? 100.0 * y(k, i) * mwv[i] : 100.0 * y(k, i) * mwv[i] / wv;
        });
    };
    // Room for 175 components, which bounds ncomp here. The inlet tables, the flue gas tables and
    // its mean weight all use these values.
    double mws[175] = {};
    {
      i64 st = 0;
      EQS_COMPMW(ncomp, comp, mws, &st);
    }
    bases(in, 3, mws);
    o.empty(2);
    o.text(2, "OUTLET STREAMS");
    o.empty();
    o.text(34, "Flue Gas");
    o.line(Line().at(32, run_of('-', 12)));
    // The flue gas mass rate is not read from a group of its own as the inlet masses are; it is
    // the molar rate times this mole-weighted mean weight, converted by conv[0].
    double flue_mw = 0.0;
    for (i64 i = 0; i < n; ++i) flue_mw += L(Mix_Gas_Out, 5 + i) * mws[i];
    o.line(Line().at(2, "Molar Rate").at(17, full(t.molar)).at(31, "").PE(L(Mix_Gas_Out, 0), 12, 6));
    o.line(Line().at(2, "Temperature").at(17, full(t.temp)).at(31, "").PE(L(Mix_Gas_Out, 1), 12, 5));
    o.line(Line().at(2, "Pressure").at(17, full(t.pres)).at(31, "").PE(L(Mix_Gas_Out, 2), 12, 5));
    o.line(Line().at(2, "Mass Rate").at(17, full(t.mass)).at(31, "").PE(conv[0] * L(Mix_Gas_Out, 0) * flue_mw, 12, 5));
    o.empty(2);
    const LumpedGroup flue[1] = {Mix_Gas_Out};
    bases(flue, 1, mws);
    o.empty(2);
    // --- page 3 ---
    page(o, ttl);
    o.empty(2);
    o.text(3, "C O K E    B A L A N C E    S U M M A R Y");
    o.line(rep(3, {{4, 0}, {7, 3}, {7, 3}}));
    o.empty();
    // The unit starts at column 25 here rather than 17, because these labels are longer than those
    // of the stream tables.
    auto coke = [&](const char* text, double v, int d) {
      o.line(Line().at(2, text).at(25, full(t.mass)).at(31, "").PE(v, 12, d));
    };
    // Coke carried is flow times coke fraction: 1000 at 0.01 gives 10. The totals in and out are
    // read from the solution and not summed from these rows, so a mismatch in the solution stays
    // visible in print.
    coke("Coke on Spent Cat", L(Spent, 0) * L(Spent, 10), 6);
    coke("Coke on Cyclone Cat", L(Cycl, 0) * L(Cycl, 10), 6);
    coke("Coke on Reflux Cat", L(Reflux, 0) * L(Reflux, 10), 6);
    o.empty();
    coke("Total Coke In", L(Total_Coke_Mass_In), 6);
    o.empty();
    coke("Coke on Regen Cat", L(Regen, 0) * L(Regen, 10), 6);
    coke("Coke on Entrain Cat", L(Entr, 0) * L(Entr, 10), 6);
    o.empty();
    coke("Total Coke Out", L(Total_Coke_Mass_Out), 6);
    o.empty();
    coke("Total Coke Burned", L(Mass_Coke_Burn_Init, 1), 5);
    o.line(Line().at(2, "Coke Conversion").at(25, "wt").add(full(t.pct)).at(31, "").PE(L(Coke_Conversion), 12, 5));
    o.empty(2);
    // --- page 4 ---
    page(o, ttl);
    o.empty(2);
    o.text(2, "F C C    R E G E N E R A T O R    D E N S E    B E D    O V E R V I E W");
    o.line(rep(2, {{3, 0}, {11, 3}, {5, 3}, {3, 3}, {8, 3}}));
    o.empty();
    auto over = [&](const char* text, const char* unit, double v, int d = 5) {
      o.line(Line().at(2, text).at(38, unit ? full(unit) : std::string_view{}).at(44, "").PE(v, 12, d));
    };
    over("Dense Bed Level (Height)", t.len, L(Dense_Bed_Height));
    over("Dense Bed Volume", t.vol, L(Dense_Bed_Volume));
    // A count, printed as an integer without a unit, so it does not go through over.
    o.line(Line().at(2, "Number of Standpipes").at(44, "").I(iopt[5], 1));
    over("Height of Standpipe Inlet", t.len, geom[1]);
    over("Height of Spent Cat Inlet", t.len, geom[0]);
    over("Catalyst Inventory", t.mass, L(Bed_Catalyst_Inventory));
    over("Regenerator Pressure (top of bed)", t.pres, L(Bed_Pressure_Top));
    over("Bottom Bed Pressure", t.pres, L(Bed_Pressure_Bot));
    over("Total Bed Delta P", t.pres, L(Bed_Delta_P_Total));
    over("Pressure at Standpipe Inlet", t.pres, L(Pres_Regen_Cat_Out));
    over("Pressure at Spent Cat Inlet", t.pres, L(Pres_Spent_Cat_In));
    over("External Heat Input", t.heat, L(Ext_Heat_Addition));
    over("External Heat Removal", t.heat, L(Ext_Heat_Removal));
    over("Heat Losses", t.heat, L(Heat_Loss_Tot), 6);
    o.empty();
    // --- page 5: the drawing ---
    page(o, ttl);
    // Takes the unit without its padding, since trailing blanks inside the parentheses would push
    // the rest of the drawing's line to the right.
    auto paren = [](Line& l, std::string_view u, std::string_view tail = "") {
      l.blanks(1).add("(").add(u).add(tail).add(")");
    };
    auto sci10 = [](Line& l, double v) { l.PE(v, 10, 3); };
    o.empty(2);
    o.text(49, "From Cyclones");
    o.empty();
    {
      Line l;
      l.at(50, "|").blanks(1);
      sci10(l, L(Cycl, 0));
      paren(l, bare(t.mass), " cat");
      o.line(l);
    }
    {
      Line l;
      l.at(50, "|").blanks(1).F(L(Cycl, 1), 8, 2);
      paren(l, bare(t.temp));
      o.line(l);
    }
    o.line(Line().at(24, "To Freeboard").at(50, "|"));
    o.line(Line().at(50, "|"));
    o.line(Line().at(24, "^").at(50, "|"));
    {
      Line l;
      // The upper drawing keeps fixed columns: walls at 14 and 56, the freeboard arrow at 24 and
      // the cyclone line at 50. Values are written between them, so a wider number format can run
      // into a wall.
      l.at(14, "|").at(24, "|").blanks(1);
      sci10(l, L(Entr, 0));
      paren(l, bare(t.mass), " cat");
      l.at(50, "|").at(56, "|");
      o.line(l);
    }
    for (int k = 0; k < 2; ++k) o.line(Line().at(14, "|").at(24, "|").at(50, "|").at(56, "|"));
    {
      Line l;
      l.at(2, "").F(L(Dense_Bed_Height), 6, 2);
      paren(l, bare(t.len));
      // The literal carries its own bars: starting right behind column 14, they fall on columns 50
      // and 56 and continue the cyclone line and the right wall. Changing its length breaks both.
      l.at(14, "|").add("--^--^--^-^^^-^--^--^--^--^^^^--^--|--^--|").at(58, "").F(L(Bed_Pressure_Top), 6, 1);
      paren(l, bare(t.pres));
      o.line(l);
    }
    for (int k = 0; k < 3; ++k) o.line(Line().at(14, "|").at(50, "|").at(56, "|"));
    o.line(Line().at(14, "|").at(50, "V").at(56, "|"));
    o.line(Line().at(14, "|").at(56, "|"));
    {
      Line l;
      // The sign is turned for the drawing only: a stored -2.5 shows as 2.50 here but as negative
      // on the overview page.
      l.at(14, "|").at(56, "| DP Bed = ").F(-L(Bed_Delta_P_Total), 6, 2);
      paren(l, bare(t.pres));
      o.line(l);
    }
    {
      Line l;
      l.at(14, "|").at(28, "").F(L(Emulsion_Temp), 8, 2);
      paren(l, bare(t.temp));
      l.at(56, "|");
      o.line(l);
    }
    {
      Line l;
      l.at(14, "|").at(26, "");
      sci10(l, L(Bed_Catalyst_Inventory));
      paren(l, bare(t.mass));
      l.at(56, "|").at(58, "Regen Air");
      o.line(l);
    }
    {
      Line l;
      l.at(14, "|").at(53, "<--|--- ");
      // Volume flow is the molar rate times field 4, the stream's volume per mole, converted by
      // conv[9]. The enrichment air and the lift gas are handled alike.
      sci10(l, L(Regen_Air, 0) * L(Regen_Air, 4) * conv[9]);
      paren(l, bare(t.volflow));
      o.line(l);
    }
    o.line(Line().at(14, "|").at(56, "|"));
    o.line(Line().at(14, "|").at(56, "|").at(58, "O2 Enrich"));
    {
      Line l;
      l.at(14, "|").at(53, "<--|--- ");
      sci10(l, L(Enrich_Air, 0) * L(Enrich_Air, 4) * conv[9]);
      paren(l, bare(t.volflow));
      o.line(l);
    }
    o.line(Line().at(14, "|").at(56, "|"));
    // The lower part: one standpipe, or two.
    const bool two = iopt[5] == 2;
    // Only a count of exactly 2 draws two standpipes; any other count gets the single picture.
    // Both variants of a line keep the right-hand standpipe in the same columns, so edit them as a
    // pair.
    auto height = [&](Line& l, double v) {
      l.at(2, "").F(v, 6, 2);
      paren(l, bare(t.len));
    };
    auto pres58 = [&](Line& l, double v) {
      l.at(58, "").F(v, 6, 1);
      paren(l, bare(t.pres));
    };
    {
      Line l;
      // geom[1] is the standpipe inlet height and geom[0], used further down, the spent catalyst
      // inlet height. Each is paired on its line with the pressure at that level.
      height(l, geom[1]);
      l.at(14, "|").at(20, two ? "\\___/                     \\___/     |" : "                          \\___/     |").blanks(1);
      l.F(L(Pres_Regen_Cat_Out), 6, 1);
      paren(l, bare(t.pres));
      o.line(l);
    }
    o.line(Line().at(14, two ? "|__    | |                       | |    __|" : "|__                              | |    __|"));
    o.line(Line().at(14, two ? "   |___| |                       | |___|" : "   |___                          | |___|"));
    {
      Line l;
      height(l, geom[0]);
      l.at(21, two ? "| |                       | |" : "|                         | |");
      pres58(l, L(Pres_Spent_Cat_In));
      o.line(l);
    }
    o.line(Line().at(14, two ? "       | |__        /^\\        __| |" : "       |____        /^\\        __| |"));
    o.line(Line().at(14, two ? "       | |  |__      |      __|  | |" : "            |__      |      __|  | |"));
    {
      Line l;
      // Heights are measured from the vessel's bottom, so its level is the constant 0, shown
      // beside the bottom pressure.
      height(l, 0.0);
      l.at(21, two ? "| |     |____ | ____|     | |" : "        |____ | ____|     | |");
      pres58(l, L(Bed_Pressure_Bot));
      o.line(l);
    }
    for (int k = 0; k < 2; ++k)
      o.line(Line().at(14, two ? "       | |           |           | |" : "                     |           | |"));
    o.line(Line().at(14, two ? "       | |                       | |" : "                                 | |"));
    {
      Line l;
      if (two) l.at(21, "| |");
      l.at(25, "");
      sci10(l, L(Spent, 0));
      paren(l, bare(t.mass), " cat");
      l.at(47, "| |");
      o.line(l);
    }
    {
      Line l;
      if (two) l.at(21, "| |");
      l.at(25, "");
      sci10(l, L(Spent_Vap, 0) * L(Spent_Vap, 4) * conv[9]);
      paren(l, bare(t.volflow), " gas");
      l.at(47, "| |");
      o.line(l);
    }
    for (int k = 0; k < 2; ++k)
      o.line(Line().at(14, two ? "       | |                       | |" : "                                 | |"));
    o.line(Line().at(14, two ? "        |                         | " : "                                  | "));
    o.line(Line().at(14, two ? "        V                         V " : "                                  V "));
    o.empty();
    {
      Line l;
      // Two standpipes each show their own entry of StPipe_Flow under their arrow; the single
      // picture shows the whole Regen flow at the right-hand one.
      if (two) {
        l.at(16, "");
        sci10(l, L(StPipe_Flow, 0));
        paren(l, bare(t.mass), " cat");
        l.at(43, "");
        sci10(l, L(StPipe_Flow, 1));
        paren(l, bare(t.mass), " cat");
      } else {
        l.at(43, "");
        sci10(l, L(Regen, 0));
        paren(l, bare(t.mass), " cat");
      }
      o.line(l);
    }
    o.empty(2);
    // --- page 6 ---
    if (format >= 3) {
      // A nonzero format below 3 ends with the drawing.
      page(o, ttl);
      o.empty(2);
      o.text(3, "R E G E N E R A T O R    D E N S E    B E D    P R O F I L E S");
      o.line(rep(3, {{11, 0}, {5, 3}, {3, 3}, {8, 3}}));
      o.empty(2);
    }
  }

  // The new spline configuration, with the current profiles laid out for it.
  if (iopt[10] == 1) {
    // Reached with format 0 as well, so nothing here may use the unit texts, which exist only
    // inside the block above.
    page(o, ttl);
    o.empty(2);
    o.line(Line().at(2, "+").add(run_of('=', 75)).add("+"));
    o.line(Line().at(1, " + NEW SPLINE CONFIGURATION SUMMARY ..."));
    o.line(Line().at(2, "+").add(run_of('=', 75)).add("+"));
    const i64 ns = *nspl;
    o.empty();
    o.line(Line(" ").add("  Number of splines = ").list_int(ns));
    o.empty();
    o.line(Line(" ").add("   Spline locations/order ..."));
    o.empty();
    // ns splines have ns + 1 break points, hence the loop includes ns. The list stops after index
    // 20, but the values below are written for all splines.
    for (i64 i = 0; i <= ns && i <= 20; ++i)
      o.line(Line(" ").add("     ").list_int(i).blanks(1).PE(breaks[i], 15, 7).list_int(orders[i]));
    o.empty(2);
    // Runs on through both loops below, so the X numbers have no gap between the profile values
    // and the lumped ones.
    i64 c = 0;
    // Each spline writes ord + 1 points including both ends, so an inner break point appears
    // twice, as the end of one spline and the start of the next. Orders 3 and 2 with 10 variables
    // give (4 + 3) * 10 = 70 values, and the lumped ones start at X[71].
    for (i64 s = 1; s <= ns; ++s) {
      const i64 ord = orders[s - 1];
      for (i64 l = 0; l <= ord; ++l) {
        // The break points themselves at the spline's ends.
        const double z = l == 0 ? breaks[s - 1]
                         : l == ord ? breaks[s]
                                    : breaks[s - 1] + ((breaks[s] - breaks[s - 1]) / static_cast<double>(ord)) *
                                                          static_cast<double>(l);
        for (i64 j = 1; j <= *nvar; ++j) {
          ++c;
          // EQS_QLVINT receives just the variable number and the place, so the current profiles
          // must already be set up for it when the report is called.
          o.line(Line().at(2, "X[").I(c, 6).add("] = ").PE(EQS_QLVINT(&j, &z), 15, 7));
        }
      }
    }
    // The first neqn entries of xl are copied unchanged, as they do not depend on the spline
    // placement.
    for (i64 j = 1; j <= *neqn; ++j) {
      ++c;
      o.line(Line().at(2, "X[").I(c, 6).add("] = ").PE(xl[j - 1], 15, 7));
    }
  }
}
