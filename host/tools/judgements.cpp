#include "host/tools/judgements.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "host/ftext.h"
#include "host/hoststate.h"
#include "host/modelfiles.h"
#include "host/tools/fixedlayouts.h"
#include "host/tools/shares.h"
#include "host/units.h"

namespace eqhost::runner {
namespace {

// The composition bases, by the last word of a label, and as refusals name them.
struct BasisWord {
  const char* word;
  CompositionBasis basis;
  const char* text;
};
constexpr BasisWord kBases[] = {
    {"MF", CompositionBasis::MoleFraction, "mole fraction"},
    {"WF", CompositionBasis::WeightFraction, "weight fraction"},
    {"WTPCT", CompositionBasis::WeightPercent, "weight percent"},
    {"VOLPCT", CompositionBasis::VolumePercent, "volume percent"},
};

const char* basis_text(CompositionBasis k) {
  for (const BasisWord& b : kBases)
    if (b.basis == k) return b.text;
  return "";
}

}  // namespace

i64 label_unit_code(std::string_view label) { return units::label_unit(label, mdl::kLabelWidth); }

int label_unit_class(std::string_view label) {
  const i64 code = label_unit_code(label);
  return code > 0 ? units::class_of(code) : units::kNoClass;
}

CompositionBasis label_composition_basis(std::string_view label) {
  label = fcc::trim(label);
  const std::size_t at = label.find_last_of(' ');
  if (at == std::string_view::npos) return CompositionBasis::None;  // the name alone
  const std::string last = upper(label.substr(at + 1));
  for (const BasisWord& b : kBases)
    if (last == b.word) return b.basis;
  return CompositionBasis::None;
}

bool label_is_fraction(std::string_view label) { return label_share(label) != nullptr; }

namespace {

// ---- of a connection ---------------------------------------------------------------

// A connection judged: its statement, and each side's label and unit class.
struct Sides {
  const ConnectDecl& c;
  const std::string& la;
  const std::string& lb;
  int ca, cb;
};
using ConnectionJudgement = std::optional<std::string> (*)(const Sides& s);

// Both sides of a connection carry the same quantity: labels of different
// unit classes are refused.
std::optional<std::string> unit_classes(const Sides& s) {
  if (s.ca == units::kNoClass || s.cb == units::kNoClass || s.ca == s.cb) return std::nullopt;
  return quoted_word(s.c.a.text()) + " (" + std::string(units::class_name(s.ca)) + ") and " +
         quoted_word(s.c.b.text()) + " (" + std::string(units::class_name(s.cb)) +
         ") are of different unit classes and cannot be connected";
}

// A fraction (a composition, a percent, ppm) is a number without unit:
// joined to a quantity with one it would stand for a flow or a temperature.
// Only a label with neither connects to anything.
std::optional<std::string> fraction_and_quantity(const Sides& s) {
  const bool fa = label_is_fraction(s.la), fb = label_is_fraction(s.lb);
  if (!(fa && s.cb != units::kNoClass) && !(fb && s.ca != units::kNoClass)) return std::nullopt;
  const auto kind = [](bool fraction, int cl, const std::string& label) {
    if (!fraction) return std::string(units::class_name(cl));
    const std::string_view l = fcc::trim(label);
    return "FRACTION, " + std::string(l.substr(l.find_last_of(' ') + 1));
  };
  return quoted_word(s.c.a.text()) + " (" + kind(fa, s.ca, s.la) + ") and " + quoted_word(s.c.b.text()) + " (" +
         kind(fb, s.cb, s.lb) + ") are of different unit classes and cannot be connected";
}

// A composition on one basis is not the same number on another (mole
// fractions against weight fractions or percents): the stream needs a
// conversion, which a connection does not make.
std::optional<std::string> composition_bases(const Sides& s) {
  const CompositionBasis ka = label_composition_basis(s.la), kb = label_composition_basis(s.lb);
  if (ka == CompositionBasis::None || kb == CompositionBasis::None || ka == kb) return std::nullopt;
  return quoted_word(s.c.a.text()) + " (" + basis_text(ka) + ") and " + quoted_word(s.c.b.text()) + " (" +
         basis_text(kb) + ") are compositions on different bases, which a connection does not convert";
}

// Mass flows are held in each model's own MASS FLOW UNITS, and a block the
// host describes may hold a position in the unit its equations fix (every
// other variable is in the run's unit set): two blocks holding the same
// quantity in different units would hand each other numbers a connection
// does not convert.
std::optional<std::string> units_of_one_class(const Sides& s) {
  if (s.ca == units::kNoClass || s.ca != s.cb) return std::nullopt;
  const units::Unit* ua = units::unit(label_unit_code(s.la));
  const units::Unit* ub = units::unit(label_unit_code(s.lb));
  if (ua->factor == ub->factor && ua->offset == ub->offset) return std::nullopt;
  const std::string head = quoted_word(s.c.a.text()) + " (" + std::string(ua->text) + ") and " +
                           quoted_word(s.c.b.text()) + " (" + std::string(ub->text) + ") hold ";
  if (s.ca == units::kMassFlow)
    return head + "mass flows in different units, which a connection does not convert: give both models the same "
                  "MASS FLOW UNITS";
  std::string quantity(units::class_name(s.ca));
  for (char& ch : quantity) ch = fcc::to_lower(ch);
  return head + quantity + " values in different units, which a connection does not convert";
}

// In order: the first refusal is said. (Molar vapour enthalpies of blocks
// whose enthalpy methods differ are refused after set-up, once each block's
// set-up has recorded its method: see the runner.)
constexpr ConnectionJudgement kConnectionJudgements[] = {
    unit_classes,
    fraction_and_quantity,
    composition_bases,
    units_of_one_class,
};

}  // namespace

std::optional<std::string> connection_refusal(const Plant& p, const ConnectDecl& c, i64 a, i64 b) {
  const std::string& la = p.var_label(a);
  const std::string& lb = p.var_label(b);
  const Sides s{c, la, lb, label_unit_class(la), label_unit_class(lb)};
  for (const ConnectionJudgement judge : kConnectionJudgements)
    if (std::optional<std::string> why = judge(s)) return why;
  return std::nullopt;
}

namespace {

// ---- of the plant whose statements are sound -------------------------------------

const char* set_name(units::UnitSet s) { return s == units::UnitSet::Metric ? "metric" : "english"; }

// Two units of one size and zero.
bool same_unit(i64 a, i64 b) {
  const units::Unit* ua = units::unit(a);
  const units::Unit* ub = units::unit(b);
  return ua != nullptr && ub != nullptr && ua->factor == ub->factor && ua->offset == ub->offset;
}

// The first variable of block B whose label names the other set's unit,
// when none names the run's; -1 otherwise. Mass flows and the positions a
// block the host describes holds in the units its equations fix are not
// judged, nor classes of one unit in both sets.
i64 first_of_other_set(const Plant& p, std::size_t b, const std::array<i64, units::kClassCount>& run_unit,
                       const std::array<i64, units::kClassCount>& other_unit) {
  const Block& k = p.blocks[b];
  std::vector<char> own(static_cast<std::size_t>(k.nvar), 0);
  const std::optional<fixed::Layout> lay = fixed::layout(k.form == CallForm::Dispatcher ? k.entry : k.type);
  if (lay && lay->nvar == k.nvar)
    for (i64 j = 0; j < k.nvar; ++j) own[j] = lay->vars[j].own && upper(lay->vars[j].name) == k.vars[j];
  i64 first_other = -1;
  for (i64 j = 0; j < k.nvar; ++j) {
    const i64 code = label_unit_code(p.var_label(p.varptr[b] - 1 + j));
    const int c = units::class_of(code);
    if (code <= 0 || c == units::kMassFlow || own[j]) continue;
    if (same_unit(code, run_unit[c])) {
      if (!same_unit(code, other_unit[c])) return -1;  // a unit of the run's set
    } else if (first_other < 0 && same_unit(code, other_unit[c])) {
      first_other = j;
    }
  }
  return first_other;
}

// The unit set: a block whose labels name the other set's units, and none
// of the run's, was built in the other set (fccbuild --units): its numbers
// would be read in the wrong units.
void unit_set(const Assembly& a, Faults& faults) {
  const PlantText& t = a.text;
  const Plant& p = a.plant;
  // The run's units read without choosing them: the host's current units
  // may not change once a model has looked them up.
  const units::UnitSet run_set = t.units == UnitSetChoice::Default
                                     ? units::current_set()
                                     : units::set_of(t.units == UnitSetChoice::Metric ? "METRIC" : "ENGLISH");
  std::array<i64, units::kClassCount> run_unit{}, other_unit{};
  for (int c = 1; c < units::kClassCount; ++c) run_unit[c] = units::current_in(run_set, c);  // with the run's own choices
  const units::UnitSet other = run_set == units::UnitSet::Metric ? units::UnitSet::English : units::UnitSet::Metric;
  for (int c = 1; c < units::kClassCount; ++c) other_unit[c] = units::find(units::set_unit_text(other, c));
  for (std::size_t b = 0; b < p.blocks.size(); ++b) {
    const i64 first_other = first_of_other_set(p, b, run_unit, other_unit);
    if (first_other < 0) continue;
    const Block& k = p.blocks[b];
    const i64 v = p.varptr[b] - 1 + first_other;
    const int c = label_unit_class(p.var_label(v));
    faults.add(t.units_line > 0 ? t.units_line : k.line,
               "block " + quoted_word(k.name) + " was built in the " + set_name(other) +
                   " unit set, the plant is solved in the " + set_name(run_set) + " set: " +
                   quoted_word(p.var_name(v)) + " is in " +
                   std::string(units::unit(label_unit_code(p.var_label(v)))->text) + " by its label, in " +
                   std::string(units::unit(run_unit[c])->text) + " by the plant's unit set; give the plant \"units " +
                   set_name(other) + "\", or build the block in the " + set_name(run_set) + " set");
  }
}

// The shortest text that reads back to the same value.
std::string number_text(double v) {
  char buf[40];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A class of connected variables that are all specified by their model
// files takes one stored value: members that hold different ones would make
// the answer depend on the order of the blocks (and --save write one over
// the others). A fix of the class states its value.
void specified_values_agree(const Assembly& a, Faults& faults) {
  const Plant& p = a.plant;
  std::map<i64, std::vector<int>> lines_of;  // class root -> its connections' lines
  for (const Plant::Connection& c : p.connections) lines_of[a.classes.root(c.a)].push_back(c.line);
  std::map<i64, std::vector<i64>> members;  // class root -> members, in plant order
  for (i64 v = 0; v < p.nvtot; ++v) {
    const i64 r = a.classes.root(v);
    if (a.all_flagged[r] && a.fixed_by.count(r) == 0 && lines_of.count(r) != 0) members[r].push_back(v);
  }
  for (const auto& [r, ms] : members) {
    const double x0 = p.x[r];
    const bool differ = std::any_of(ms.begin(), ms.end(), [&](i64 m) {
      return std::fabs(p.x[m] - x0) > 1e-12 * std::max(std::fabs(p.x[m]), std::fabs(x0));
    });
    if (!differ) continue;
    std::vector<int> lines = lines_of[r];
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> held, at;
    for (i64 m : ms) held.push_back(quoted_word(p.var_name(m)) + " (stored " + number_text(p.x[m]) + ")");
    for (int l : lines) at.push_back(std::to_string(l));
    faults.add(lines.front(),
               listed_text(held) + (ms.size() == 2 ? " are connected and both" : " are connected and all") +
                   " specified by their model files, but their stored values differ" +
                   (lines.size() > 1 ? " (connected on lines " + listed_text(at) + ")" : std::string()) +
                   ": fix one of them to the value the plant is to hold, or free one");
  }
}

using PlantJudgement = void (*)(const Assembly& a, Faults& faults);

constexpr PlantJudgement kPlantJudgements[] = {
    unit_set,
    specified_values_agree,
};

// ---- of the unknowns chosen ----------------------------------------------------------

// As many unknowns as equations.
void squareness(const Assembly& a, Faults& faults) {
  const Plant& p = a.plant;
  if (p.n == p.netot) return;
  const i64 nfixed = std::count(p.fixed.begin(), p.fixed.end(), 1);
  const i64 diff = p.n - p.netot;
  const std::string by_flags =
      p.nspecified > 0 ? " (" + std::to_string(p.nspecified) + " of them specified by the model files' flags)" : "";
  faults.add(0, "the plant is not square: " + std::to_string(p.netot) + " equations, " + std::to_string(p.n) +
                    " unknowns (" + std::to_string(p.nvtot) + " variables, " + std::to_string(nfixed) + " fixed" +
                    by_flags + ", " + std::to_string(a.joined) +
                    (a.joined == 1 ? " connection); " : " connections); ") +
                    (diff > 0 ? "fix or connect " + std::to_string(diff) + " more"
                              : "free " + std::to_string(-diff) + " fixed or connected") +
                    " variable" + (std::abs(diff) == 1 ? "" : "s"));
}

constexpr PlantJudgement kUnknownsJudgements[] = {
    squareness,
};

}  // namespace

void judge_plant(const Assembly& a, Faults& faults) {
  for (const PlantJudgement judge : kPlantJudgements) judge(a, faults);
}

void judge_unknowns(const Assembly& a, Faults& faults) {
  for (const PlantJudgement judge : kUnknownsJudgements) judge(a, faults);
}

}  // namespace eqhost::runner
