// The feed blender's report: the feeds four side by side, then the blend.
// Every number is an element of the variable vector as the host holds it;
// the report computes and converts nothing. It is written whatever the
// instance's report option says.
#include <string_view>

#include "feed/fbln.h"
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;
using namespace fcc::fbln;

constexpr i64 kUnitText = 20;
// The four value columns end at 31 + 12 * 4 - 1 = 78, so a full group fits; a fifth would end at
// column 90 and be cut by the row writer.
constexpr int kLineWidth = 80;
constexpr int kGroup = 4;  // feeds side by side
constexpr int kBuild = 10244;

// Indexes the rows of Texts::u. kUnits is the number of texts and must stay last, since it sizes
// that array.
enum Unit { kVolume, kTemp, kGravity, kMassUnit, kEnth, kDutyUnit, kWtpct, kPpm, kTotalCa, kWf, kNone, kUnits };

// The ten qualities after the lumps, in the feed groups and in the blend.
struct Quality {
  std::string_view label;
  Unit unit;
};
// The order must match kSulfur .. kBromine and kBSulfur .. kBBromine, because the rows add the
// table index to the first of each: index 8, ConCarbon, is read through kSulfur + 8 = kConcarbon.
constexpr Quality kQualities[kFixedQualities] = {{"Sulfur", kWtpct}, {"Total N2", kPpm}, {"Basic N2", kPpm},
                                                 {"Ni", kPpm},       {"V", kPpm},        {"Fe", kPpm},
                                                 {"Cu", kPpm},       {"Na", kPpm},       {"ConCarbon", kWtpct},
                                                 {"Bromine", kTotalCa}};

// Unit texts are fixed fields of 20 characters. The view spans the whole field, so no terminator
// is needed or looked for.
struct Texts {
  char u[kUnits][kUnitText];
  std::string_view operator[](Unit k) const { return {u[k], kUnitText}; }
};

// The host's current label of an example unit's class after PREFIX.
void label_of(std::string_view example, std::string_view prefix, char (&text)[kUnitText], i64* ierr) {
  // The prefix goes in first and the host writes behind it. With "deg " the label starts at text +
  // 4 and has 16 characters left.
  fcc::fassign(text, kUnitText, prefix);
  const i64 n = static_cast<i64>(prefix.size());
  i64 code = 0;
  EQS_EUCDEF(example.data(), text + n, &code, ierr, static_cast<i64>(example.size()), kUnitText - n);
}

void unit_texts(Texts& t, i64 mass_code, i64* ierr) {
  label_of("CFM", "", t.u[kVolume], ierr);
  label_of("F", "deg ", t.u[kTemp], ierr);
  label_of("SPGR", "", t.u[kGravity], ierr);
  label_of("kcal/kg", "", t.u[kEnth], ierr);
  label_of("MM BTU/h", "", t.u[kDutyUnit], ierr);
  // The mass unit is named by the instance's own unit code, whereas the labels above are found
  // from an example unit.
  EQS_EUCUNIT(&mass_code, t.u[kMassUnit], ierr, kUnitText);
  fcc::fassign(t.u[kWtpct], kUnitText, "wtpct");
  fcc::fassign(t.u[kPpm], kUnitText, "ppm");
  fcc::fassign(t.u[kTotalCa], kUnitText, "Total Ca");
  fcc::fassign(t.u[kWf], kUnitText, "wf");
  fcc::fblank(t.u[kNone], kUnitText);
}

// A report row: the label in columns 2 to 16, the unit text in 17 to 30
// (or, for a named property, the name in 2 to 30) and one value per column
// of 12 from column 31, written as 80 characters.
class Row {
 public:
  explicit Row(i64 unit) : unit_(unit) {}

  void write(std::string_view label, std::string_view units, const double* values, int n) const {
    fcc::Line l;
    // Names come in at 32 characters, so the cut to 15 keeps a long lump name out of the unit text
    // at column 17. A shorter label passes unchanged.
    l.at(2, label.substr(0, 15));
    l.at(17, units.substr(0, 14));
    put(l, values, n);
  }
  void write_wide(std::string_view label, const double* values, int n) const {
    fcc::Line l;
    l.at(2, label.substr(0, 29));
    put(l, values, n);
  }

 private:
  void put(fcc::Line& l, const double* values, int n) const {
    for (int j = 0; j < n; ++j) l.at(31 + 12 * j, "").PE(values[j], 12, 5);
    // Moving to column 81 fills the line with blanks through column 80; a blend row with its
    // single value would otherwise stop at column 42.
    l.at(kLineWidth + 1, "");
    fcc::write_line(unit_, l.view().substr(0, kLineWidth));
  }
  i64 unit_;
};

void empty(i64 u) { fcc::write_line(u, std::string_view{}); }

// The four "Stream" headings, the group's feed names (each written at its
// full 32 characters, so the next name cuts it at 12) and the dash runs.
void stream_words(i64 u) {
  fcc::Line l;
  // All four headings are written even when the last group holds fewer feeds; only the names and
  // values follow the real number.
  for (int j = 0; j < kGroup; ++j) l.at(34 + 12 * j, "Stream");
  fcc::write_line(u, l);
}
// The line may already carry text left of column 34, such as "Composition". FIRST is a 1-based
// feed number, and the last name of a group has no successor to cut it.
void feed_names(i64 u, fcc::Line& l, const char* feeds, i64 first, int n) {
  for (int j = 0; j < n; ++j) l.at(34 + 12 * j, fcc::text_elem(feeds, kNameLen, first + j).full());
  fcc::write_line(u, l);
}
void dashes(fcc::Line& l, int n) {
  for (int j = 0; j < n; ++j) l.at(32 + 12 * j, "----------");
}

}  // namespace

// X must be laid out for the same option words and counts as are passed here, since every position
// is derived from them. The name lists are stepped through at 32 characters a name, whatever
// lengths are passed.
extern "C" void EQS_FBLNRPT(const char* name, const char* title, const eqs_int* iopt, const eqs_int* units,
                            const eqs_int* nf, const eqs_int* nl, const eqs_int* np, const char* feeds,
                            const char* lumps, const char* props, const double* x, const eqs_int* lurpt,
                            eqs_int* ierr, eqs_len name_len, eqs_len title_len, eqs_len /*feeds_len*/,
                            eqs_len /*lumps_len*/, eqs_len /*props_len*/) {
  Texts t;
  unit_texts(t, units[0], ierr);
  // The feed offsets in L.f count from the start of a feed block, while those in L.b are positions
  // in X. Both are 1-based, hence the subtractions of 1 below.
  const Layout L = offsets(iopt, *nf, *nl, *np);
  const i64 u = *lurpt;
  const Row row(u);
  const fcc::FText mdl(name, name_len), ttl(title, title_len);

  fcc::report_head(u, "FCC Feed Blender Model : ", fcc::FText(mdl.trimmed()), "FBLN ", kBuild,
                   fcc::FText(ttl.trimmed()));
  empty(u);
  empty(u);
  fcc::write_line(u, fcc::Line().at(2, "F C C    F E E D    B L E N D E R").add("    S U M M A R Y"));
  fcc::write_line(u, fcc::Line().at(2, "- - - ").blanks(3).add("- - - - ").blanks(3).add("- - - - - - - ").blanks(3)
                         .add("- - - - - - - "));
  empty(u);
  empty(u);

  // Feed groups: value column j of a row holds feed first + j.
  for (i64 first = 1; first <= L.nf; first += kGroup) {
    // With 6 feeds the groups start at 1 and 5 and hold 4 and 2 feeds. With no feeds the loop is
    // skipped and only the blend is written.
    const int n = static_cast<int>(L.nf - first + 1 < kGroup ? L.nf - first + 1 : kGroup);
    // One buffer serves every row of the group: the pointer that at() returns holds its values
    // only until the next call, so each row is written in the same statement. Only the first n
    // elements are set.
    double v[kGroup];
    auto at = [&](i64 p) {
      // P is a 1-based offset in the feed block. With 36 variables per feed, feed 6 and p = 3 give
      // x[5 * 36 + 3 - 1] = x[182].
      for (int j = 0; j < n; ++j) v[j] = x[(first + j - 1) * L.npf + p - 1];
      return v;
    };
    // WHICH is a FeedVar place, not an offset; L.f turns it into one, because the offsets shift
    // with the numbers of lumps and properties.
    auto feed_row = [&](std::string_view label, Unit un, int which) { row.write(label, t[un], at(L.f[which]), n); };

    empty(u);
    empty(u);
    stream_words(u);
    fcc::Line names;
    feed_names(u, names, feeds, first, n);
    fcc::Line d;
    dashes(d, kGroup);
    fcc::write_line(u, d);
    feed_row("Volume Flow", kVolume, kVol);
    empty(u);
    feed_row("Liq PreHt Temp", kTemp, kPreheat);
    feed_row("T50", kTemp, kT50);
    feed_row("60/60_SG", kGravity, kSG);

    empty(u);
    empty(u);
    stream_words(u);
    fcc::Line comp;
    comp.at(8, "Composition");
    feed_names(u, comp, feeds, first, n);
    fcc::Line cd;
    cd.at(2, "-------------------------");
    dashes(cd, kGroup);
    fcc::write_line(u, cd);
    // The layout lists only the first lump; the others follow it contiguously, so lump i lies i -
    // 1 further on.
    for (i64 i = 1; i <= L.nl; ++i)
      row.write(fcc::text_elem(lumps, kNameLen, i).full(), t[kWtpct], at(L.f[kLump1] + i - 1), n);
    empty(u);
    for (int q = 0; q < kFixedQualities; ++q) feed_row(kQualities[q].label, kQualities[q].unit, kSulfur + q);
    // Named properties are stepped like the lumps, but carry no unit text, so the name may run to
    // column 30.
    for (i64 i = 1; i <= L.np; ++i)
      row.write_wide(fcc::text_elem(props, kNameLen, i).full(), at(L.f[kProp1] + i - 1), n);
    feed_row("S_Processed", kWf, kFdS);
    empty(u);
    feed_row("Mass", kMassUnit, kMass);
    feed_row("API", kGravity, kAPI);
    feed_row("T50_K_Fact", kNone, kK);

    empty(u);
    fcc::write_line(u, " Data at feed inlet temperature");
    feed_row("Liq_H", kEnth, kLiqH);
    // These three variables exist only with the vaporised fraction. Without it their offsets are
    // not written and must not be used to index X.
    if (L.v == 1) {
      feed_row("Pct_Vap", kWtpct, kPctVap);
      feed_row("Vap_H_IN", kEnth, kVapHIn);
      feed_row("Feed_H", kEnth, kInH);
    }
    empty(u);
    fcc::write_line(u, " Data at riser mixed temperature");
    feed_row("Vap_H_Out", kEnth, kVapHOut);
    feed_row("Ht_Vaporiz", kEnth, kVapDutyMass);
    feed_row("Vap_Duty_Param", kNone, kVapDutyParm);
    feed_row("Vap_Duty", kDutyUnit, kVapDuty);
    empty(u);
    fcc::write_line(u, " Inlet data at blended preheat temperature");
    feed_row("Liq_H_Out", kEnth, kLiqHOut);
  }

  // The blend: one value a row.
  auto blend_row = [&](std::string_view label, Unit un, i64 pos) { row.write(label, t[un], &x[pos - 1], 1); };
  empty(u);
  fcc::write_line(u, fcc::Line().at(33, "Product"));
  fcc::write_line(u, fcc::Line().at(32, "----------"));
  blend_row("Volume Flow", kVolume, L.b[kBVol]);
  empty(u);
  blend_row("PreHeat Temp", kTemp, L.b[kBPreheat]);
  blend_row("T50", kTemp, L.b[kBT50]);
  blend_row("60/60_SG", kGravity, L.b[kBSG]);
  empty(u);
  empty(u);
  fcc::write_line(u, fcc::Line().at(8, "Composition").at(33, "Product"));
  fcc::write_line(u, fcc::Line().at(2, "-------------------------").at(32, "----------"));
  empty(u);
  // Both the position and i are 1-based, hence the 2 taken off: with the first lump at position
  // 77, lump 3 is x[78].
  for (i64 i = 1; i <= L.nl; ++i)
    row.write(fcc::text_elem(lumps, kNameLen, i).full(), t[kWtpct], &x[L.b[kBLump1] + i - 2], 1);
  empty(u);
  for (int q = 0; q < kFixedQualities; ++q) blend_row(kQualities[q].label, kQualities[q].unit, L.b[kBSulfur + q]);
  for (i64 i = 1; i <= L.np; ++i)
    row.write_wide(fcc::text_elem(props, kNameLen, i).full(), &x[L.b[kBProp1] + i - 2], 1);
  // Basic nitrogen appears twice in the blend: in ppm among the qualities above, and here as a
  // separate variable in wtpct that the feed blocks do not have.
  blend_row("Basic_N2", kWtpct, L.b[kBBasicNWt]);
  blend_row("S_Processed", kWf, L.b[kBSProc]);
  empty(u);
  blend_row("Mass", kMassUnit, L.b[kBMass]);
  blend_row("API", kGravity, L.b[kBAPI]);
  blend_row("T50_K_Fact", kNone, L.b[kBK]);
  blend_row("S_Converted", kMassUnit, L.b[kBSH2S]);
  blend_row("Mass_Adj", kMassUnit, L.b[kBMassLess]);
  blend_row("Blnd_H", kEnth, L.b[kBH]);
  blend_row("Riser Mix Temp", kTemp, L.b[kBVapTemp]);
  blend_row("Vap_Duty_Param", kNone, L.b[kBVapDutyParm]);
  blend_row("Vap_Duty", kDutyUnit, L.b[kBVapDuty]);
  blend_row("Net_Vol", kVolume, L.b[kBNetVol]);
  blend_row("Net_Mass", kMassUnit, L.b[kBNetMass]);
}
