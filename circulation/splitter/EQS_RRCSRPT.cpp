// The catalyst splitter's report: the common head, the inlet stream with its
// coke composition, and the outlets in blocks of four with their split
// fractions and coke compositions.
#include <string_view>

#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/catstream.h"
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;
namespace cs = fcc::catstream;

// One printed line of a stream table: which value to fetch, and which unit text goes beside the
// caption.
struct Row {
  std::string_view caption;
  int field;  // a stream field, or kFractionRow for the outlet's split fraction
  cs::Unit unit;
};
// Negative so that it cannot match a stream field, since those are used as offsets counted from 0.
constexpr int kFractionRow = -1;
constexpr Row kInletRows[] = {{"Mass Flow", cs::kSolidMass, cs::kFlow}, {"Temperature", cs::kSolidTemp, cs::kTemp},
                              {"Pressure", cs::kSolidPres, cs::kPres},  {"Enthalpy", cs::kSolidEnth, cs::kEnth},
                              {"Density", cs::kSolidDens, cs::kDens}};
constexpr Row kOutletRows[] = {{"Mass Flow", cs::kSolidMass, cs::kFlow},    {"Temperature", cs::kSolidTemp, cs::kTemp},
                               {"Pressure", cs::kSolidPres, cs::kPres},     {"Enthalpy", cs::kSolidEnth, cs::kEnth},
                               {"Solid density", cs::kSolidDens, cs::kDens}, {"Split Fraction", kFractionRow, cs::kUnits}};

void empty(i64 u) { fcc::write_blank_lines(u, 1); }

}  // namespace

// Prints from x alone and changes no model value. The inlet tables come first, then one table per
// block of outlets, each with its own headings and composition.
extern "C" void EQS_RRCSRPT(const char* name, const char* title, const double* x, const char* repopt,
                            const eqs_int* n, const eqs_int* o1, const eqs_int* o2, const eqs_int* o3,
                            const double* /*conv*/, const eqs_int* units, const eqs_int* /*gopt*/,
                            const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len, eqs_len title_len,
                            eqs_len repopt_len) {
  // Tested before anything is written, so a report that is switched off leaves no head or blank
  // lines behind.
  if (fcc::report_off(fcc::FText(repopt, repopt_len))) return;
  // The unit texts of this report's instance, as the host holds them now.
  cs::UnitTexts ut;
  cs::unit_texts(units[0], false, ut, *nerr);
  // A negative count becomes 0: the inlet is still printed and the outlet loop does not run.
  const fcc::rrcs::Layout l = fcc::rrcs::Layout::of(*n < 0 ? 0 : *n, *o1, *o2, *o3);
  // Layout positions count from 1 and x from 0; going through X keeps the shift in one place.
  auto X = [x](i64 col) { return x[col - 1]; };
  // kUnits stands for a value without a unit, as for the split fraction, and gives an empty text
  // instead of a lookup in ut.
  auto unit_text = [&](cs::Unit u) { return u == cs::kUnits ? std::string_view{} : ut.of(u).full(); };

  const i64 u = *lurpt;
  fcc::report_head(u, "FCC Catalyst Splitter   : ", fcc::FText(name, name_len), "RRCS ", 10241,
                   fcc::FText(title, title_len));

  empty(u);
  fcc::write_line(u, fcc::Line().at(34, "Inlet"));
  fcc::write_line(u, fcc::Line().at(34, "Stream"));
  fcc::write_line(u, fcc::Line().at(32, "----------"));
  for (const Row& r : kInletRows) {
    const double v = X(l.in(r.field));
    fcc::value_row(u, r.caption, unit_text(r.unit), &v, 1);
    if (r.field == cs::kSolidMass) empty(u);
  }
  empty(u);
  empty(u);
  fcc::write_line(u, fcc::Line().at(34, "Inlet"));
  fcc::write_line(u, fcc::Line().at(8, "Composition").at(34, "Stream"));
  fcc::write_line(u, fcc::Line().at(2, "-------------------------").at(32, "----------"));
  // Relies on the five coke fields C, H, O, N and S lying next to each other from kCokeC, in the
  // order of the captions in kCompositionRows. Moving a field would print its value under the
  // wrong element.
  for (int e = 0; e < 5; ++e) {
    const double v = X(l.in(cs::kCokeC + e));
    fcc::fraction_row(u, fcc::kCompositionRows[e], &v, 1, 32);
  }

  for (i64 first = 1; first <= l.n; first += fcc::kBlockStreams) {
    // The last block takes what is left. Six outlets give a block of four starting at 1 and a
    // block of two starting at 5.
    const i64 count = l.n - first + 1 < fcc::kBlockStreams ? l.n - first + 1 : fcc::kBlockStreams;
    // Refilled for every row; only the first count entries are set and passed on, so a short last
    // block never prints values left from the row before.
    double v[fcc::kBlockStreams];
    empty(u);
    empty(u);
    fcc::block_captions(u, "Outlet");
    fcc::block_captions(u, "Stream");
    fcc::block_numbers(u, {}, first, count);
    fcc::block_dashes(u, false);
    // Each row is read across the outlets of the block: the fraction row from the split fractions,
    // the others from the same field of each outlet's stream.
    for (const Row& r : kOutletRows) {
      for (i64 k = 0; k < count; ++k)
        v[k] = X(r.field == kFractionRow ? l.frac(first + k) : l.out(first + k, r.field));
      fcc::value_row(u, r.caption, unit_text(r.unit), v, count);
      if (r.field == cs::kSolidMass) empty(u);
    }
    // The callback gets k counted from 0 within the block, so first is added to reach the outlet's
    // own number.
    fcc::composition_block(u, first, count, [&](i64 k, int e) { return X(l.out(first + k, cs::kCokeC + e)); });
  }
}
