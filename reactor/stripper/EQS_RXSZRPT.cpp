// The stripping zone's report: the common head and a summary of twenty
// values taken straight from the variables, in the units the host holds
// them in. The report option is not consulted.
#include <string_view>

#include "frame/builder.h"
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_res.h"

namespace {

using fcc::i64;
// Width of every unit text, and the length handed to the host for it.
constexpr i64 kText = 20;

// A fixed-width text: full() hands out all 20 characters, so nothing may rely on a terminating
// null.
struct Text {
  char c[kText];
  std::string_view full() const { return {c, kText}; }
};

// The host's current unit of an example's class, after PREFIX.
Text class_text(std::string_view example, std::string_view prefix, i64* nerr) {
  // The prefix goes in first and the host writes behind it: "deg " takes 4 characters and leaves
  // the host 16. The unit code that comes back is not used.
  Text t;
  fcc::fassign(t.c, kText, prefix);
  const i64 n = static_cast<i64>(prefix.size());
  i64 code = 0;
  EQS_EUCDEF(example.data(), t.c + n, &code, nerr, static_cast<i64>(example.size()), kText - n);
  return t;
}

Text fixed_text(std::string_view s) {
  Text t;
  fcc::fassign(t.c, kText, s);
  return t;
}

// Also the index into the report's table of unit texts, so uUnits must stay last to give its size.
// uNone and uPercent get no text there and must not be looked up.
enum Unit { uNone, uMass, uTemp, uStmCat, uPercent, uMf, uWf, uWtpct, uPres, uLength, uArea, uVolume, uUnits };

// COL is the print column of the unit. FIELD is the offset within the block that starts at POS, 0
// for the block's first value or a single variable.
struct Row {
  std::string_view label;
  Unit unit;
  int col;
  fcc::rxsz::Pos pos;
  int field;
};

using namespace fcc::rxsz;
// The order here is the order of printing. Where a unit is printed, labels of up to 14 characters
// put it at column 17 and longer ones at 25: "Strp Outside Diam" has 17 characters and fills
// columns 2 to 18, so a unit at 17 would run into it.
constexpr Row kRows[] = {
    {"Catalyst Rate", uMass, 17, kInletSolidMass, 0},
    {"Stm Rate", uMass, 17, kInletStmMass, 0},
    {"Stm Temperature", uTemp, 25, kInletStmMoles, kTemp},
    {"Stm/Cat Ratio", uStmCat, 17, kStmToCatRatio, 0},
    {"Strp Zone Temp", uTemp, 17, kSpentSolidMass, kSolidTemp},
    {"Strp Efficiency", uPercent, 25, kStrippingEff, 0},
    {"H to C Pred", uMf, 17, kHToCCokeFinal, 0},
    {"Ent Coke Rate", uMass, 17, kAdjEntrCokeMass, 0},
    {"Inlet Coke on Cat", uWf, 25, kInletSolidMass, kCokeOnCat},
    {"Combined Coke on Cat", uWf, 25, kSpentSolidMass, kCokeOnCat},
    {"Kin Coke", uWtpct, 17, kWtPctCokeKin, 0},
    {"Ent Coke", uWtpct, 17, kWtPctCokeEntr, 0},
    {"Strp Delta P", uPres, 17, kStripCatDP, 0},
    {"Strp Avg Void Frac", uNone, 0, kAvgVoidFrac, 0},
    {"Strp Outside Diam", uLength, 25, kStripWellDiam, 0},
    {"Strp Annular Diam", uLength, 25, kStripWellAnnulDiam, 0},
    {"Strp Sect Area", uArea, 17, kStripWellXsectArea, 0},
    {"Strp Height", uLength, 17, kStripWellHeight, 0},
    {"Strp Volume", uVolume, 17, kStripWellVolume, 0},
    {"Frac Stm to Dense Bed", uNone, 0, kFracStmToDB, 0},
};

}  // namespace

// Collects the unit texts first, then writes the head and one line for each entry of kRows. NERR
// is handed to the unit look-ups but not tested here, so the report is written to its end even
// after a failed one.
extern "C" void EQS_RXSZRPT(const char* name, const char* title, const eqs_int* wpos, const eqs_int* units,
                            const eqs_int* nc, const eqs_int* /*hnum*/, const double* /*mw*/, const eqs_int* ns,
                            const eqs_int* /*shnum*/, const double* /*smw*/, const double* x,
                            const eqs_int* /*instw*/, const eqs_int* /*luerr*/, const eqs_int* /*lulog*/,
                            const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len, eqs_len title_len) {
  // Filled below for the units that kRows prints from this table; a new unit needs its text set
  // here before a row may use it.
  Text unit[uUnits];
  EQS_EUCUNIT(&units[0], unit[uMass].c, nerr, kText);
  unit[uTemp] = class_text("F", "deg ", nerr);
  unit[uPres] = class_text("PSIA", "", nerr);
  unit[uLength] = class_text("m", "", nerr);
  unit[uArea] = class_text("m2", "", nerr);
  unit[uVolume] = class_text("FT3", "", nerr);
  unit[uMf] = fixed_text("mf");
  unit[uWf] = fixed_text("wf");
  unit[uWtpct] = fixed_text("wtpct");
  {
    // Steam mass per 1000 mass units of catalyst.
    const std::string_view num = fcc::build::unit_numerator(unit[uMass].full());
    // A numerator of LB gives "LB/1000*LB". A numerator of n characters needs 2n + 6, so up to 7
    // fit into the 20.
    fcc::Line l;
    l.add(num).add("/1000*").add(num);
    unit[uStmCat] = fixed_text(l.view());
  }

  const Layout L = layout_of(wpos, *nc, *ns);
  const i64 u = *lurpt;
  const fcc::FText t(title, title_len);
  fcc::report_head(u, "FCC Stripping Zone Model : ", fcc::FText(name, name_len), "RXSZ ", 10241,
                   fcc::FText(title, fcc::len_trim(t.full())));
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, fcc::Line().at(2, "F C C    S T R I P P I N G    Z O N E").add("    S U M M A R Y"));
  fcc::Line dashes;
  dashes.tab(2);
  // One dash for each letter of the heading's words: 3, 9, 4 and 7. Each dash carries its own
  // blank, so 3 more blanks make the gap of 4 that the heading has between words.
  for (int group : {3, 9, 4, 7}) {
    if (group != 3) dashes.blanks(3);
    for (int k = 0; k < group; ++k) dashes.add("- ");
  }
  fcc::write_line(u, dashes);
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, std::string_view{});
  for (const Row& r : kRows) {
    fcc::Line l;
    l.at(2, r.label);
    if (r.unit == uPercent)
      l.at(r.col, "%");
    else if (r.unit != uNone)
      l.at(r.col, unit[r.unit].full());
    // The value goes in last and by absolute column, because a 20-character unit text from column
    // 17 runs to 36 and one from 25 to 44. Layout positions count from 1, hence the - 1.
    l.at(31, "").PE(x[L.at(r.pos, r.field) - 1], 12, 5);
    fcc::write_line(u, l);
  }
}
