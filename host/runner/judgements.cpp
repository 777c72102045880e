#include "host/runner/judgements.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/units/labels.h"
#include "host/tools/fixedlayouts.h"
#include "host/runner/ranges.h"
#include "host/runner/shares.h"
#include "host/runner/sparse_lu.h"
#include "host/units/units.h"

namespace eqhost::runner {

// The words of the programs' messages.
using programs::counted;
using programs::listed_text;
using programs::quoted_word;
using programs::upper;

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

i64 label_unit_code(std::string_view label) { return labels::unit_of(label); }

int label_unit_class(std::string_view label) {
  const i64 code = label_unit_code(label);
  return code > 0 ? units::class_of(code) : units::kNoClass;
}

CompositionBasis label_composition_basis(std::string_view label) {
  const ShareWord* share = label_share(label);
  if (share == nullptr) return CompositionBasis::None;
  for (const BasisWord& b : kBases)
    if (share->word == b.word) return b.basis;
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
    const std::string_view l = labels::read(label).text;  // its point tag aside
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

// A share is a number of a whole of its own size (a fraction of 1, a
// percent of 100, parts per million of a million): two of different sizes
// would hand each other numbers a connection does not convert (a nickel
// equivalent of 1500 ppm as a coke on catalyst of 1500, a voidage of 56 %
// as a weight fraction of 56).
std::optional<std::string> share_sizes(const Sides& s) {
  const ShareWord* sa = label_share(s.la);
  const ShareWord* sb = label_share(s.lb);
  if (sa == nullptr || sb == nullptr || sa->whole == sb->whole) return std::nullopt;
  const auto side = [](const VarRef& r, const std::string& label, double whole) {
    const std::string_view l = labels::read(label).text;  // its point tag aside
    char of[32];
    std::snprintf(of, sizeof of, "%.0f", whole);
    return quoted_word(r.text()) + " (" + std::string(l.substr(l.find_last_of(' ') + 1)) + ", a share of " + of + ")";
  };
  return side(s.c.a, s.la, sa->whole) + " and " + side(s.c.b, s.lb, sb->whole) +
         " are shares of wholes of different size, which a connection does not convert";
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
    share_sizes,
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

// "VALUE (\"LABEL\": RANGE)" of a value outside a physical range.
std::string outside_text(const Plant& p, i64 v, double value, const Range& r) {
  return number_text(value) + ", outside its physical range (\"" + std::string(fcc::trim(p.var_label(v))) +
         "\": " + r.text(value) + ")";
}

// A value the plant fixes, or a specified variable keeps from its model
// files, is a state of the plant: a share outside 0 to its whole, an
// absolute temperature or pressure at or below 0, a negative flow or a
// stream entering uphill is one no plant can be in, so it is refused
// before any model is called, as a value outside a stated range is.
void fixed_values_physical(const Assembly& a, Faults& faults) {
  const Plant& p = a.plant;
  std::map<i64, std::vector<i64>> members;  // class root -> members
  for (i64 v = 0; v < p.nvtot; ++v) members[a.classes.root(v)].push_back(v);
  for (const auto& [r, ms] : members) {
    const auto fx = a.fixed_by.find(r);
    const bool fixed = fx != a.fixed_by.end();
    if (!fixed && !a.all_flagged[r]) continue;
    for (i64 m : ms) {
      const std::size_t b = p.block_of_var(m);
      const Range range = fixed_range(p.blocks[b], p.var_label(m), p.blocks[b].vars[m - (p.varptr[b] - 1)]);
      const double value = fixed ? fx->second->value : p.x[m];
      if (range.holds(value)) continue;
      if (fixed)
        faults.add(fx->second->line, quoted_word(fx->second->ref.text()) + " is fixed at " +
                                         (upper(fx->second->ref.text()) == p.var_name(m)
                                              ? std::string()
                                              : "the value of " + quoted_word(p.var_name(m)) + ", ") +
                                         outside_text(p, m, value, range));
      else
        faults.add(p.blocks[b].line, "block " + quoted_word(p.blocks[b].name) + ": its specified variable " +
                                         quoted_word(p.blocks[b].vars[m - (p.varptr[b] - 1)]) +
                                         " holds the stored value " + outside_text(p, m, value, range) +
                                         ": fix it to a value inside it");
      break;  // one fault a class
    }
  }
}

// The elements of a coke: the shares STEM_C, STEM_H, STEM_O, STEM_N and
// STEM_S of one block (a name with the word COKE), one whole. Where the
// plant fixes all five (by fix statements or its specified values) they
// must add to their whole: a coke of 182 % of itself is none.
void coke_elements_whole(const Assembly& a, Faults& faults) {
  constexpr std::string_view kElements[] = {"C", "H", "O", "N", "S"};
  const Plant& p = a.plant;
  for (std::size_t b = 0; b < p.blocks.size(); ++b) {
    const Block& k = p.blocks[b];
    std::map<std::string, std::array<i64, 5>> sets;  // stem -> members (-1 none)
    for (i64 j = 0; j < k.nvar; ++j) {
      const std::string& n = k.vars[j];
      const std::size_t at = n.rfind('_');
      if (at == std::string::npos || at == 0) continue;
      const std::string stem = n.substr(0, at + 1), last = n.substr(at + 1);
      const auto e = std::find(std::begin(kElements), std::end(kElements), last);
      if (e == std::end(kElements) || (stem.find("COKE_") == std::string::npos)) continue;
      auto [it, fresh] = sets.try_emplace(stem);
      if (fresh) it->second.fill(-1);
      it->second[static_cast<std::size_t>(e - std::begin(kElements))] = p.varptr[b] - 1 + j;
    }
    for (const auto& [stem, set] : sets) {
      double sum = 0.0, whole = -1.0;
      int line = 0;
      bool all = true;
      for (i64 v : set) {
        if (v < 0) { all = false; break; }
        const labels::ShareWord* s = labels::share_of(p.var_label(v));
        const i64 r = a.classes.root(v);
        const auto fx = a.fixed_by.find(r);
        if (s == nullptr || (whole >= 0.0 && s->whole != whole) || (fx == a.fixed_by.end() && !a.all_flagged[r])) {
          all = false;
          break;
        }
        whole = s->whole;
        sum += fx != a.fixed_by.end() ? fx->second->value : p.x[v];
        if (fx != a.fixed_by.end()) line = std::max(line, fx->second->line);
      }
      if (!all || std::fabs(sum - whole) <= 1e-6 * whole) continue;
      faults.add(line > 0 ? line : k.line,
                 "the elements of the coke " + quoted_word(k.name + "." + stem + "*") + " (C, H, O, N, S) add to " +
                     number_apart(sum, whole) + ", not " + number_apart(whole, sum) +
                     ": the plant fixes all five (by its fix statements and the specified values of its model files), "
                     "so they must add to their whole");
    }
  }
}

using PlantJudgement = void (*)(const Assembly& a, Faults& faults);

constexpr PlantJudgement kPlantJudgements[] = {
    unit_set,
    specified_values_agree,
    fixed_values_physical,
    coke_elements_whole,
};

// ---- of the structure -----------------------------------------------------------

constexpr std::size_t kHinted = 5;  // variables named in a hint

// "A "label", B "label" and 3 more (of BLOCK and BLOCK)" of the variables
// VARS (the first of their classes, in plant order).
std::string named_variables(const Plant& p, const std::vector<i64>& vars) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < vars.size() && k < kHinted; ++k) {
    const i64 v = vars[k];
    std::string label;
    for (char ch : fcc::trim(p.var_label(v)))
      if (ch != ' ' || (!label.empty() && label.back() != ' ')) label.push_back(ch);
    names.push_back(p.var_name(v) + (label.empty() ? std::string() : " " + quoted_word(label)));
  }
  if (vars.size() <= kHinted) return listed_text(names);
  // The blocks of the rest, in plant order: in a large plant, where to look.
  std::vector<std::string> blocks;
  for (std::size_t k = kHinted; k < vars.size(); ++k) {
    const std::string& b = p.blocks[p.block_of_var(vars[k])].name;
    if (blocks.empty() || blocks.back() != b) blocks.push_back(b);
  }
  names.push_back(std::to_string(vars.size() - kHinted) + " more (of " + listed_text(blocks) + ")");
  return listed_text(names);
}

void sort_unique(std::vector<i64>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

// The coarse decomposition of the reduced pattern (equations by unknowns)
// gives both hints: a fixed class that an equation of the part with more
// equations than unknowns holds, freed, ends a path that matches one more
// equation; an unknown of the part with more unknowns than equations,
// fixed, can be the one left over.
std::vector<std::string> structural_hints(const Plant& p) {
  std::vector<std::string> hints;
  const std::optional<CoarseBlocks> dm = coarse_blocks(p.netot, p.n, p.ap, p.ai);
  if (!dm) return hints;
  const std::size_t left_rows = dm->unmatched_rows.size();
  if (left_rows > 0) {
    std::vector<i64> to_free;
    for (const i64 e : dm->surplus_rows)
      for (i64 z = p.irow[e] - 1; z < p.irow[e + 1] - 1; ++z)
        if (const i64 v = p.jcol[z] - 1; p.unknown_of[v] < 0) to_free.push_back(p.class_of[v]);
    sort_unique(to_free);
    const std::string head = counted(left_rows, "equation is", "equations are") + " left without an unknown";
    if (to_free.empty()) {
      std::vector<std::string> eqns;
      for (std::size_t k = 0; k < left_rows && k < kHinted; ++k) eqns.push_back(p.eqn_name(dm->unmatched_rows[k]));
      if (left_rows > kHinted) eqns.push_back(std::to_string(left_rows - kHinted) + " more");
      hints.push_back(head + " (" + listed_text(eqns) + ") and freeing no fixed variable takes one up");
    } else {
      hints.push_back(head + "; each of these fixed variables, freed, takes one up: " + named_variables(p, to_free));
    }
  }
  if (dm->unmatched_cols > 0) {
    std::vector<i64> to_fix;
    for (const i64 u : dm->surplus_cols) to_fix.push_back(p.unknown_var[static_cast<std::size_t>(u)]);
    sort_unique(to_fix);
    hints.push_back(counted(static_cast<long long>(dm->unmatched_cols), "unknown is", "unknowns are") +
                    " left without an equation; each of these unknowns, fixed, leaves one fewer over: " +
                    named_variables(p, to_fix));
  }
  return hints;
}

namespace {

// The hints as lines after a message's first.
std::string hint_lines(const std::vector<std::string>& hints) {
  std::string text;
  for (const std::string& h : hints) text += "\n  " + h;
  return text;
}

// ---- of the unknowns chosen ----------------------------------------------------------

// As many unknowns as equations; the specifications to change, after the counts.
void squareness(const Assembly& a, Faults& faults) {
  const Plant& p = a.plant;
  if (p.n == p.netot) return;
  const i64 nfixed = std::count(p.fixed.begin(), p.fixed.end(), 1);
  const i64 diff = p.n - p.netot;
  const std::size_t flags = p.specified_by_files.size();
  const std::string by_flags = flags > 0 ? " (" + std::to_string(flags) + " of them specified by the model files' flags)" : "";
  faults.add(0, "the plant is not square: " + counted(p.netot, "equation", "equations") + ", " +
                    counted(p.n, "unknown", "unknowns") + " (" + counted(p.nvtot, "variable", "variables") + ", " +
                    std::to_string(nfixed) + " fixed" +
                    by_flags + ", " + std::to_string(a.joined) +
                    (a.joined == 1 ? " connection); " : " connections); ") +
                    (diff > 0 ? "fix or connect " + std::to_string(diff) + " more"
                              : "free " + std::to_string(-diff) + " fixed or connected") +
                    " variable" + (std::abs(diff) == 1 ? "" : "s") + hint_lines(structural_hints(p)));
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
