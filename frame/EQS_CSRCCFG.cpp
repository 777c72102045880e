// The catalyst source's configuration reader: presets, the family's
// statements, the unit choice of the three mass flows and their conversion
// factors, and the counts.
#include <string_view>

#include "frame/cfgreader.h"
#include "frame/csrc.h"

namespace {

using fcc::i64;

// Example units of the classes the reader needs, in cache order.
constexpr std::string_view kExamples[] = {"KG/H", "F", "PSIA", "KCAL/KG", "M", "KG/M3", "KCAL/KG K"};
// The enumerators are positions in kExamples and index both g_units.cls and g_units.code, so the
// two lists must keep the same order and length: kLength is 4 and picks the class and code of "M".
enum Example { kFlow, kTemp, kPres, kEnth, kLength, kDensity, kHeatCap };

// Shared by every call in the process; the size 7 has to match the number of entries in kExamples.
constinit fcc::UnitCache<7> g_units{};

constexpr std::string_view kDq = "\"";

// Used both by the unit statement and by the composition statement itself, so the wording has to
// fit either.
void composition_box(fcc::CfgReader& rd) {
  fcc::Box b = rd.reading_box(fcc::kTitleError53, fcc::kClosing53);
  b.line().add("  Invalid COMPOSITION UNITS specified on line ").I(rd.lineno(), 6);
  b.line().add("  in field ").add(kDq).add(rd.line_text()).add(kDq).add(".");
  b.empty();
  b.text("  Valid units are WFRAC OR WTPCT for COKE,C, H, O, N, S");
  rd.fail(b);
}

void nickel_box(fcc::CfgReader& rd) {
  fcc::Box b = rd.reading_box();
  b.line().add("  Invalid COMPOSITION UNITS specified on line ").I(rd.lineno(), 6);
  b.line().add("  in field ").add(kDq).add(rd.line_text()).add(kDq).add(".");
  b.empty();
  b.text("  Valid units are PPM for CAT_NiEq");
  rd.fail(b);
}

// Both callers pass text that has already gone through CfgReader::normalise.
bool is_fraction_unit(std::string_view u) { return fcc::feq(u, "Wfrac") || fcc::feq(u, "Wtpct"); }

}  // namespace

// Defaults are stored first, statements then overwrite them in file order, and only after the file
// is closed are the mass units resolved, the pending flow units checked, and the factors and
// counts computed. Problems are counted in nerr, which the reader shares by reference, so the
// caller must test it before using the outputs.
extern "C" void EQS_CSRCCFG(const char* mdir, const char* name, char* title, double* conv, eqs_int* units,
                            char* elem, double* reserved, double* temp, double* pres, double* catmass, double* diam,
                            double* catdens, double* cokedens, double* catcp, double* cokecp, double* cokecomp,
                            double* nieq, double* cokemass, char* compunit, char* repopt, eqs_int* gopt,
                            eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* luerr, const eqs_int* lulog,
                            eqs_int* nerr, eqs_len mdir_len, eqs_len name_len, eqs_len title_len, eqs_len elem_len,
                            eqs_len compunit_len, eqs_len repopt_len) {
  using fcc::FStr;
  *nerr = 0;
  // Unit choice: every word is set by its statement or falls back below.
  for (int k = 0; k < 4; ++k) units[k] = 0;
  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *luerr, *lulog, *nerr);

  const i64 ngopt = 50;
  EQS_GENINIT(title, repopt, gopt, &ngopt, title_len, repopt_len);
  // A return here comes before the defaults are stored, so the values below, conv and the counts
  // keep what the caller had in them.
  if (!rd.first_call(g_units, kExamples)) return;

  fcc::fblank(title, title_len);
  *reserved = 0.0;
  *temp = -9999.0;
  *pres = -9999.0;
  *catmass = 1.0;
  *diam = 0.001;
  *catdens = 1.0;
  *cokedens = 1.0;
  *catcp = 1.0;
  *cokecp = 1.0;
  for (int k = 0; k < 5; ++k) cokecomp[k] = 0.0;
  *nieq = 0.0;
  *cokemass = 0.01;
  fcc::fassign(compunit, compunit_len, "WFRAC");
  // The six names lie back to back, elem_len characters each, and are blanked as one text.
  fcc::fblank(elem, 6 * elem_len);

  // If the file does not open, the defaults stand but conv and the counts are not set.
  if (!rd.open()) return;

  // Numeric statements of a unit class.
  struct Numeric {
    // Keywords are four characters wide; an unused third one is written as four blanks.
    std::string_view s1, s2, s3;
    Example ex;
    std::string_view quantity;
    double* dst;
  };
  // The rows hold this call's output pointers, so the table cannot be static.
  const Numeric numeric[] = {
      {"SOLI", "TEMP", "    ", kTemp, "temperature", temp},
      {"SOLI", "PRES", "    ", kPres, "pressure", pres},
      {"CATA", "DIAM", "    ", kLength, "diameter", diam},
      {"CATA", "DENS", "    ", kDensity, "density", catdens},
      {"COKE", "DENS", "    ", kDensity, "density", cokedens},
      {"CATA", "HEAT", "CAPA", kHeatCap, "heat capacity", catcp},
      {"COKE", "HEAT", "CAPA", kHeatCap, "heat capacity", cokecp},
  };
  const i64 flow_cls = g_units.cls[kFlow];
  fcc::PendingUnit cat_flow, coke_flow;

  while (rd.next(5)) {
    const Numeric* num = nullptr;
    // The scan does not stop at a hit, so if two rows matched, the later one would win.
    for (const Numeric& n : numeric)
      if (rd.is(n.s1, n.s2, n.s3)) num = &n;

    if (num != nullptr) {
      rd.numeric(g_units.code[num->ex], g_units.cls[num->ex], num->quantity, *num->dst);
    } else if (rd.is("MODE", "TYPE", "    ")) {
      char v[16];
      FStr vs(v, sizeof v);
      // Trimmed and upper-cased first, so " catalyst" passes; only the leading CATA is compared.
      vs.assign(fcc::ltrim(rd.value()));
      vs.upper();
      if (!fcc::starts_with(vs.full(), "CATA")) {
        fcc::Box b = rd.reading_box();
        b.line().add("  The model type is specified as ").add(kDq).add(rd.value()).add(kDq).add(" ");
        b.text("  but a CSRC model was called.");
        rd.fail(b);
      }
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("COKE", "COMP", "UNIT")) {
      // The normalised text is stored before it is tested, so an invalid unit stays in compunit
      // while the box reports it.
      fcc::CfgReader::normalise(rd.value(), FStr(compunit, compunit_len));
      if (!is_fraction_unit(FStr(compunit, compunit_len).full())) composition_box(rd);
    } else if (rd.is("MASS", "FLOW", "UNIT")) {
      // Slot 0 takes the general unit, 1 the catalyst's and 2 the coke's; slot 3 stays 0.
      rd.unit_choice(flow_cls, units[0], fcc::CfgReader::kUnitAsWritten);
    } else if (rd.is("CATA", "MASS", "UNIT")) {
      rd.unit_choice(flow_cls, units[1], fcc::CfgReader::kUnitAsWritten);
    } else if (rd.is("COKE", "MASS", "UNIT")) {
      rd.unit_choice(flow_cls, units[2], fcc::CfgReader::kUnitAsWritten);
    } else if (rd.is("COKE", "STRE", "COMP")) {
      // Six names are read but only the first five are checked, each against the fixed element of
      // its position, because cokecomp relies on that order.
      rd.names(elem, elem_len, 6);
      static constexpr std::string_view kElements[5] = {"CARB", "HYDR", "OXYG", "NITR", "SULF"};
      for (int k = 0; k < 5; ++k) {
        FStr e = fcc::text_elem(elem, elem_len, k + 1);
        e.upper();
        if (fcc::starts_with(e.full(), kElements[k])) continue;
        std::string_view shown = e.trimmed();
        // A blank name is shown as one blank between the quotes; the size test keeps a zero-length
        // name from being cut.
        if (shown.empty()) shown = e.full().substr(0, e.size() > 0 ? 1 : 0);
        fcc::Box b = rd.reading_box();
        b.line().add("  Invalid coke component name ").add(kDq).add(shown).add(kDq).add(" specified.");
        rd.fail(b);
      }
    } else if (rd.is("CATA", "NIEQ", "    ")) {
      char ut[fcc::CfgReader::kUnitLen];
      const bool given = rd.unit(ut) > 0;
      char nu[fcc::CfgReader::kUnitLen];
      fcc::CfgReader::normalise(std::string_view(ut, sizeof ut), FStr(nu, sizeof nu));
      // A missing unit is accepted as PPM, and nieq keeps its earlier value when no number can be
      // read.
      if (!given || fcc::starts_with(std::string_view(nu, sizeof nu), "Ppm")) {
        double v = 0.0;
        if (rd.number(v)) *nieq = v;
      } else {
        nickel_box(rd);
      }
    } else if (rd.is("CATA", "MASS", "FLOW")) {
      // The unit written here is kept in cat_flow and not judged yet, since a mass-unit statement
      // may still follow in the file.
      rd.mass_flow(flow_cls, cat_flow, *catmass);
    } else if (rd.is("COKE", "MASS", "FLOW")) {
      rd.mass_flow(flow_cls, coke_flow, *cokemass);
    } else if (rd.is("COKE", "COMP", "    ")) {
      char ut[fcc::CfgReader::kUnitLen];
      const bool given = rd.unit(ut) > 0;
      FStr cu(compunit, compunit_len);
      // The unit on this statement replaces whatever compunit held; without one compunit becomes
      // blank, and the five numbers are still read.
      if (given)
        fcc::CfgReader::normalise(std::string_view(ut, sizeof ut), cu);
      else
        cu.blank();
      if (!given || is_fraction_unit(cu.full()))
        rd.numbers(cokecomp, 5);
      else
        composition_box(rd);
    } else if (!rd.offer_general(FStr(title, title_len), FStr(repopt, repopt_len), gopt)) {
      rd.invalid_keyword();
    }
  }
  rd.close();

  // The mass-flow unit, and the catalyst and coke mass units that fall back
  // to it; then the units of the mass-flow statements against them.
  if (units[0] < 1) units[0] = g_units.code[kFlow];
  // Slot 0 must be settled before this line. With units 7, 0, 9 the catalyst takes 7 and the coke
  // keeps 9.
  if (units[1] < 1) units[1] = units[0];
  if (units[2] < 1) units[2] = units[0];
  // Must follow the fallbacks, otherwise a slot still at 0 would be compared.
  rd.check_pending(cat_flow, units[1]);
  rd.check_pending(coke_flow, units[2]);

  // Factor k turns a flow in the current mass-flow unit into the unit of its
  // word: factor 1 the MASS FLOW UNITS, 2 the coke mass unit, 3 the
  // catalyst mass unit.
  char label[16];
  i64 current = 0, st = 0;
  EQS_EUCDEF("LB/H", label, &current, &st, 4, sizeof label);
  *nerr += st != 0 ? 1 : 0;
  // The order is swapped against units: conv[1] belongs to the coke unit in slot 2 and conv[2] to
  // the catalyst unit in slot 1. EQS_CSRCINI divides the coke flow by conv[1] and the catalyst
  // flow by conv[2], so with conv[2] = 2 a catalyst flow of 10 becomes 5.
  const int word[3] = {0, 2, 1};
  static constexpr std::string_view kWhat[3] = {"MASS FLOW UNITS", "coke mass unit", "catalyst mass unit"};
  // Exponent 0 goes with the word's own code and 1 with the current flow unit, matching the order
  // in codes.
  const i64 expo[2] = {0, 1};
  for (int k = 0; k < 3; ++k) {
    const i64 codes[2] = {units[word[k]], current};
    conv[k] = rd.group_factor(codes, expo, 2, kWhat[k]);
  }

  EQS_CSRCNMNZ(gopt, nvar, neqn, nnz, luerr, lulog, nerr);
}
