/*
 * Works out which values each plant variable may take and finds those that lie outside. Bounds
 * come first from a stream variable's label, through its share word or unit, and are then narrowed
 * by the ranges the plant states. variable_ranges builds that list by variable; unknown_ranges
 * folds it into one range per unknown, and stated_ranges picks from the folded list.
 * outside_ranges and named_outside go back to the list by variable, so the two kinds of index must
 * not be mixed.
 */
#include "host/tools/ranges.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "host/ftext.h"
#include "host/modelfiles.h"
#include "host/tools/shares.h"
#include "host/units.h"

namespace eqhost::runner {
namespace {

constexpr double kShareTolerance = 1e-6;  // of the whole
constexpr double kFlowTolerance = 1e-6;   // of the block's largest stream flow of the class
constexpr double kStatedTolerance = 1e-9; // of a stated range's span
constexpr std::size_t kNamedOutside = 10;

// Words of a name that make it a difference or a net rate, which may be
// negative whatever its label.
constexpr std::string_view kDifferenceWords[] = {"NET", "NETGEN", "GEN", "DELTA", "DELP", "DIFF", "DP",
                                                 "DT",  "DROP",   "CHANGE", "LESS", "ABV", "ABOVE", "EXCESS"};

// The words of a variable's name, split at '_', '-' and blanks, in upper case.
std::vector<std::string> name_words(std::string_view name) {
  // Starting with one empty word keeps back() valid. A run of separators opens only one new word,
  // and a trailing empty one is dropped, so "A__B-" gives A and B, and an empty name gives no
  // words.
  std::vector<std::string> words(1);
  for (char c : name) {
    if (c == '_' || c == '-' || c == ' ') {
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back() += fcc::to_upper(c);
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

bool has_word(const std::vector<std::string>& words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

// An indexed label "TEXT e,p": the tag's digits, comma and digits begin in
// column 22 or 23 and nothing but blanks follows it up to column 29 (column
// 30 is the untagged label's). The position of the tag, or npos.
std::size_t tag_at(std::string_view label) {
  // Index 21 is tried first so that a two-digit number starting there is taken whole: for "12,3" a
  // start at index 22 would also match, as "2,3", and leave the 1 in the text.
  for (std::size_t at : {std::size_t{21}, std::size_t{22}}) {
    std::size_t k = at, digits = 0;
    while (k < label.size() && k < 29 && std::isdigit(static_cast<unsigned char>(label[k]))) ++k, ++digits;
    if (digits == 0 || k >= label.size() || label[k] != ',') continue;
    std::size_t after = 0;
    for (++k; k < label.size() && k < 29 && std::isdigit(static_cast<unsigned char>(label[k])); ++k) ++after;
    if (after == 0) continue;
    while (k < label.size() && k < 29 && label[k] == ' ') ++k;
    if (k >= label.size() || k == 29) return at;
  }
  return std::string_view::npos;
}

// A label as the ranges read it: an indexed label's text before its tag,
// with that width.
struct LabelText {
  std::string_view text;
  std::size_t width = mdl::kLabelWidth;
};

LabelText label_text(std::string_view label) {
  // The tag's position becomes the width, so label_range tests an indexed label for being full
  // against 21 or 22 characters, not against kLabelWidth.
  if (const std::size_t at = tag_at(label); at != std::string_view::npos) return {label.substr(0, at), at};
  return {label};
}

const units::Unit* label_unit_of(std::string_view label) {
  const LabelText t = label_text(label);
  return units::unit(units::label_unit(t.text, t.width));
}

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", v);
  return b;
}

std::string value(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4e", v);
  return b;
}

}  // namespace

bool Range::holds(double v) const {
  // An unjudged range accepts even NaN; a judged one refuses NaN and infinity, also when it has no
  // upper bound.
  if (!judged()) return true;
  if (!std::isfinite(v)) return false;
  // An open bound gets no tolerance: a value equal to lo is already outside.
  if (open ? !(v > lo) : v < lo - tol) return false;
  return !(v > hi + tol);
}

std::string Range::text() const {
  const std::string stated = line > 0 ? ", the plant's range of line " + std::to_string(line) : "";
  if (open) return "above " + num(lo) + stated;
  if (std::isinf(hi)) return "from " + num(lo) + " up" + stated;
  return "from " + num(lo) + " to " + num(hi) + stated;
}

Range label_range(std::string_view label, std::string_view name, double flow_scale) {
  Range r;
  const LabelText t = label_text(label);
  // A label that fills its width may have lost the end of its last word or unit.
  if (fcc::rtrim(t.text).size() >= t.width) return r;
  label = t.text;
  const std::vector<std::string> words = name_words(name);
  for (std::string_view w : kDifferenceWords)
    if (has_word(words, w)) return r;
  if (const ShareWord* s = label_share(label)) {
    r.kind = Range::Kind::Share;
    r.lo = 0.0;
    // With RATIO among the name's words the upper bound stays at its default, so the number may
    // exceed the whole. The tolerance scales with the whole: 1 for PPM, 0.0001 for PCT.
    r.hi = has_word(words, "RATIO") ? r.hi : s->whole;
    r.tol = kShareTolerance * s->whole;
    return r;
  }
  const units::Unit* u = units::unit(units::label_unit(label, t.width));
  // The bound and the flow tolerance below divide by the factor, so a zero, negative or NaN factor
  // leaves the label unjudged.
  if (u == nullptr || !(u->factor > 0.0)) return r;
  switch (u->cls) {
    case units::kTemperature:
    case units::kPressure:
    case units::kDensity:
      r.kind = u->cls == units::kTemperature ? Range::Kind::Temperature
               : u->cls == units::kPressure  ? Range::Kind::Pressure
                                              : Range::Kind::Density;
      // Solves factor * x + offset = 0 for x: a factor of 1 and an offset of 273.15 put the bound
      // at -273.15.
      r.lo = -u->offset / u->factor;  // zero in the base unit
      r.open = true;
      return r;
    case units::kMassFlow:
    case units::kMolarFlow:
      r.kind = Range::Kind::Flow;
      r.lo = 0.0;
      // flow_scale is in base units and is brought into the label's unit. A scale of 5000 with a
      // factor of 0.5 gives 10000 and a tolerance of 0.01; the floor of 1 keeps it at 1e-6 or more
      // when the block's flows are tiny or zero.
      r.tol = kFlowTolerance * std::max(std::fabs(flow_scale) / u->factor, 1.0);
      return r;
    default:
      return r;
  }
}

std::vector<Range> variable_ranges(const Plant& p) {
  std::vector<Range> r(static_cast<std::size_t>(p.nvtot));
  for (std::size_t b = 0; b < p.blocks.size(); ++b) {
    const Block& k = p.blocks[b];
    const std::string& streams = k.stored.flags[mdl::kStreamFlag];
    const auto stream_var = [&](i64 j) {
      return static_cast<std::size_t>(j) < streams.size() && streams[static_cast<std::size_t>(j)] != '\0' &&
             static_cast<std::size_t>(j) < k.stored.labels.size();
    };
    // The largest stream flow of each class in the block, in base units.
    double scale[2] = {0.0, 0.0};
    // A separate pass, because every flow's tolerance needs the largest flow of the whole block.
    // Slot 0 is mass flow, slot 1 molar flow.
    for (i64 j = 0; j < k.nvar; ++j) {
      if (!stream_var(j)) continue;
      const units::Unit* u = label_unit_of(k.stored.labels[j]);
      const double x = p.x[p.varptr[b] - 1 + j];
      // An infinite flow must not enter the scale: the tolerance would become infinite and let any
      // finite negative flow of that class pass.
      if (u != nullptr && (u->cls == units::kMassFlow || u->cls == units::kMolarFlow) && std::isfinite(x))
        scale[u->cls == units::kMolarFlow] = std::max(scale[u->cls == units::kMolarFlow], std::fabs(x * u->factor));
    }
    for (i64 j = 0; j < k.nvar; ++j) {
      if (!stream_var(j)) continue;
      const std::string& label = k.stored.labels[j];
      const units::Unit* u = label_unit_of(label);
      // Labels of other classes pick up the mass slot, which has no effect, since label_range uses
      // the scale for flows only.
      const double s = u != nullptr ? scale[u->cls == units::kMolarFlow] : 0.0;
      r[static_cast<std::size_t>(p.varptr[b] - 1 + j)] = label_range(label, k.vars[j], s);
    }
  }
  for (const Plant::StatedRange& s : p.stated_ranges) {
    Range& k = r[static_cast<std::size_t>(s.var)];
    // Read before the entry is changed, since the bounds and the tolerance below all depend on
    // whether a range already stood here.
    const bool labelled = k.judged();
    // A stated range can only narrow one from the label: 0 to 100 percent with 20 to 150 stated
    // gives 20 to 100, and the tolerance falls from 1e-4 to 1.3e-7. A stated lo equal to an open
    // bound leaves it open.
    if (!labelled || s.lo > k.lo) k.lo = s.lo, k.open = false;
    if (!labelled || s.hi < k.hi) k.hi = s.hi;
    k.tol = labelled ? std::min(k.tol, kStatedTolerance * (s.hi - s.lo)) : kStatedTolerance * (s.hi - s.lo);
    k.kind = Range::Kind::Stated;
    k.line = s.line;
  }
  return r;
}

std::vector<Range> unknown_ranges(const Plant& p, const std::vector<Range>& ranges) {
  std::vector<Range> r(static_cast<std::size_t>(p.n));
  for (i64 v = 0; v < p.nvtot; ++v) {
    const i64 u = p.unknown_of[v];
    const Range& m = ranges[static_cast<std::size_t>(v)];
    if (u < 0 || !m.judged()) continue;
    Range& k = r[static_cast<std::size_t>(u)];
    // Several variables may share one unknown. The first judged range is copied whole, and later
    // ones intersect with it.
    if (!k.judged()) {
      k = m;
      continue;
    }
    // At equal lower bounds the open one wins, being the stricter.
    if (m.lo > k.lo || (m.lo == k.lo && m.open)) {
      k.lo = m.lo;
      k.open = m.open;
    }
    k.hi = std::min(k.hi, m.hi);
    k.tol = std::min(k.tol, m.tol);
  }
  return r;
}

// Expects the list by unknown, as unknown_ranges returns it, and gives one of the same size in
// which only unknowns with a stated range are judged. Each keeps its merged range, label bounds
// included.
std::vector<Range> stated_ranges(const Plant& p, const std::vector<Range>& ranges) {
  std::vector<Range> r(ranges.size());
  for (const Plant::StatedRange& s : p.stated_ranges) {
    const i64 u = p.unknown_of[static_cast<std::size_t>(s.var)];
    if (u >= 0 && static_cast<std::size_t>(u) < r.size()) r[static_cast<std::size_t>(u)] = ranges[static_cast<std::size_t>(u)];
  }
  return r;
}

std::vector<i64> outside_ranges(const Plant& p, const std::vector<Range>& ranges) {
  std::vector<i64> out;
  for (i64 v = 0; v < p.nvtot && static_cast<std::size_t>(v) < ranges.size(); ++v)
    if (!ranges[static_cast<std::size_t>(v)].holds(p.x[v])) out.push_back(v);
  return out;
}

std::string named_outside(const Plant& p, const std::vector<Range>& ranges, const std::vector<i64>& outside) {
  std::string s;
  for (std::size_t k = 0; k < outside.size() && k < kNamedOutside; ++k) {
    const i64 v = outside[k];
    s += (k ? ", " : "") + p.var_name(v) + " = " + value(p.x[v]) + " (\"" + std::string(fcc::trim(p.var_label(v))) +
         "\": " + ranges[static_cast<std::size_t>(v)].text() + ")";
  }
  // With 13 variables outside, ten are named and "and 3 more" follows.
  if (outside.size() > kNamedOutside) s += " and " + std::to_string(outside.size() - kNamedOutside) + " more";
  return s;
}

}  // namespace eqhost::runner
