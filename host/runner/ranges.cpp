#include "host/runner/ranges.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>

#include "host/text/ftext.h"
#include "host/text/numbers.h"
#include "host/units/labels.h"
#include "host/modelfiles/modelfiles.h"
#include "host/runner/shares.h"
#include "host/units/units.h"

namespace eqhost::runner {
namespace {

constexpr double kShareTolerance = 1e-6;  // of the whole
constexpr double kFlowTolerance = 1e-6;   // of the block's largest stream flow of the class
constexpr double kStatedTolerance = 1e-9; // of a stated range's span
constexpr std::size_t kNamedOutside = 10;

// Words of a name that make it a difference, a net rate or an integral
// along a distributed model (INT: its start 0, its label the integrand's
// unit), which may be negative or 0 whatever its label.
constexpr std::string_view kDifferenceWords[] = {"NET", "NETGEN", "GEN",  "DELTA", "DELP", "DIFF",   "DP",  "DT",
                                                 "DROP", "CHANGE", "LESS", "ABV",   "ABOVE", "EXCESS", "INT"};

// The words of a variable's name, split at '_', '-' and blanks, in upper case.
std::vector<std::string> name_words(std::string_view name) {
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

const units::Unit* label_unit_of(std::string_view label) { return units::unit(labels::unit_of(label)); }

// Significant digits that tell X from Y by the first two digits of their
// difference: at least SHOWN, at most 17.
int digits_apart(double x, double y, int shown) {
  const double d = std::fabs(x - y), m = std::max(std::fabs(x), std::fabs(y));
  if (!(d > 0.0) || !std::isfinite(d) || !std::isfinite(m)) return shown;
  const int need = static_cast<int>(std::ceil(std::log10(m / d))) + 2;
  return std::clamp(need, shown, 17);
}

// A value of a named variable in the form the iteration's lines give it
// (1.2345e+00), with the digits that tell it from BOUND.
std::string value(double v, double bound) {
  char b[40];
  const int digits = std::isfinite(bound) ? digits_apart(v, bound, 5) : 5;
  std::snprintf(b, sizeof b, "%.*e", digits - 1, v == 0.0 ? 0.0 : v);
  return b;
}

}  // namespace

std::string number_apart(double x, double y, int shown) {
  char b[40];
  std::snprintf(b, sizeof b, "%.*g", std::isfinite(y) ? digits_apart(x, y, shown) : shown, x == 0.0 ? 0.0 : x);
  return b;
}

bool Range::holds(double v) const {
  if (!judged()) return true;
  if (!std::isfinite(v)) return false;
  if (open ? !(v > lo) : v < lo - tol) return false;
  return !(v > hi + tol);
}

double Range::passed(double v) const {
  if (!judged() || !std::isfinite(v)) return std::numeric_limits<double>::quiet_NaN();
  if (open ? !(v > lo) : v < lo - tol) return lo;
  if (v > hi + tol) return hi;
  return std::numeric_limits<double>::quiet_NaN();
}

std::string Range::text(double v) const {
  const double past = passed(v);
  // Each bound to six digits, the one V passed with those that tell them apart.
  const auto bound = [&](double b) { return number_apart(b, b == past ? v : b); };
  const std::string stated = line > 0 ? ", the plant's range of line " + std::to_string(line) : "";
  const std::string upto = std::isinf(hi) ? "" : ", and at most " + bound(hi);
  if (lo_var >= 0) return "at least " + lo_name + ", " + bound(lo) + upto + stated;
  if (open) return "above " + bound(lo) + stated;
  if (std::isinf(hi)) return "from " + bound(lo) + " up" + stated;
  return "from " + bound(lo) + " to " + bound(hi) + stated;
}

Range label_range(std::string_view label, std::string_view name, double flow_scale) {
  Range r;
  const labels::Reading l = labels::read(label);
  const std::vector<std::string> words = name_words(name);
  for (std::string_view w : kDifferenceWords)
    if (has_word(words, w)) return r;
  if (const ShareWord* s = l.share) {
    r.kind = Range::Kind::Share;
    r.lo = 0.0;
    r.hi = has_word(words, "RATIO") ? r.hi : s->whole;
    r.tol = kShareTolerance * s->whole;
    return r;
  }
  const units::Unit* u = units::unit(l.unit);
  if (u == nullptr || !(u->factor > 0.0)) return r;
  switch (u->cls) {
    case units::kTemperature:
    case units::kPressure:
    case units::kDensity:
      r.kind = u->cls == units::kTemperature ? Range::Kind::Temperature
               : u->cls == units::kPressure  ? Range::Kind::Pressure
                                              : Range::Kind::Density;
      r.lo = -u->offset / u->factor;  // zero in the base unit
      r.open = true;
      return r;
    case units::kMassFlow:
    case units::kMolarFlow:
      r.kind = Range::Kind::Flow;
      r.lo = 0.0;
      r.tol = kFlowTolerance * std::max(std::fabs(flow_scale) / u->factor, 1.0);
      return r;
    default:
      return r;
  }
}

namespace {

// Words of a name that make it a pressure drop, and those that put the drop
// where a stream enters its block.
constexpr std::string_view kDropWords[] = {"DP", "DELTA", "DELP", "DROP"};
constexpr std::string_view kInletWords[] = {"IN", "INLET"};
constexpr double kDropTolerance = 1e-3;  // Pa
constexpr double kBoundTolerance = 1e-9; // of the bound, at least of 1

bool has_any(const std::vector<std::string>& words, std::span<const std::string_view> of) {
  for (std::string_view w : of)
    if (has_word(words, w)) return true;
  return false;
}

// A stream's own drop where it enters its block: a pressure difference
// named so (VAP_DELTA_P_IN, INLET_2_SOLID_DP_IN, INLET_AER_DP). From 0 up: a
// negative one is a stream flowing uphill, into a block at a higher
// pressure than where it comes from.
Range inlet_drop(std::string_view label, std::string_view name) {
  Range r;
  const labels::Reading l = labels::read(label);
  if (l.tagged) return r;
  const std::vector<std::string> words = name_words(name);
  if (!has_any(words, kDropWords) || !has_any(words, kInletWords)) return r;
  const units::Unit* u = units::unit(l.unit);
  if (u == nullptr || u->cls != units::kPressure || !(u->factor > 0.0)) return r;
  r.kind = Range::Kind::Drop;
  r.lo = 0.0;
  r.tol = kDropTolerance / u->factor;
  return r;
}

// The words of a row's judged text.
std::vector<std::string_view> judged_words(const Block& k) {
  std::vector<std::string_view> words;
  if (k.row == nullptr || k.row->judged == nullptr) return words;
  std::string_view t = k.row->judged;
  while (!t.empty()) {
    const std::size_t b = t.find_first_not_of(' ');
    if (b == std::string_view::npos) break;
    t = t.substr(b);
    const std::size_t e = std::min(t.find(' '), t.size());
    words.push_back(t.substr(0, e));
    t = t.substr(e);
  }
  return words;
}

i64 var_of(const Block& k, std::string_view name) {
  for (i64 j = 0; j < k.nvar; ++j)
    if (k.vars[static_cast<std::size_t>(j)] == name) return j;
  return -1;
}

// A number of a judged word, written whole.
std::optional<double> bound_of(std::string_view w) {
  double v = 0.0;
  if (!parse_real(w, &v)) return std::nullopt;
  return v;
}

// A word "A>=B" of a row's judged text: variable A of the block at least
// B, another of its variables (LO its index) or a number (LO -1, VALUE it).
struct AtLeast {
  i64 var = -1, lo = -1;
  double value = 0.0;
};
std::vector<AtLeast> at_least_words(const Block& k) {
  std::vector<AtLeast> out;
  for (std::string_view w : judged_words(k)) {
    const std::size_t ge = w.find(">=");
    if (ge == std::string_view::npos) continue;
    AtLeast a;
    a.var = var_of(k, w.substr(0, ge));
    const std::string_view rhs = w.substr(ge + 2);
    a.lo = var_of(k, rhs);
    if (a.lo < 0) {
      const std::optional<double> n = bound_of(rhs);
      if (!n) continue;
      a.value = *n;
    }
    if (a.var >= 0) out.push_back(a);
  }
  return out;
}

// RANGE raised to "at least BOUND" (LO_VAR the plant variable that holds
// it, -1 for a number), unless it holds it already. A pressure's bound
// counts as an inlet drop does (a stream level with its block's is not
// uphill); any other within 1e-9 of it.
void raise_to(Range& range, double bound, i64 lo_var, std::string lo_name, std::string_view label) {
  if (!std::isfinite(bound) || (range.judged() && range.lo >= bound)) return;
  const labels::Reading l = labels::read(label);
  const units::Unit* u = units::unit(l.unit);
  const bool pressure = !l.tagged && u != nullptr && u->cls == units::kPressure && u->factor > 0.0;
  range.kind = Range::Kind::Bound;
  range.lo = bound;
  range.open = false;
  range.tol = pressure ? kDropTolerance / u->factor : kBoundTolerance * std::max(std::fabs(bound), 1.0);
  range.lo_var = lo_var;
  range.lo_name = std::move(lo_name);
}

}  // namespace

Range family_range(const Block& k, std::string_view name) {
  Range r;
  for (std::string_view w : judged_words(k)) {
    const std::size_t a = w.find("<="), b = w.rfind("<=");
    if (a == std::string_view::npos || a == b || w.substr(a + 2, b - a - 2) != name) continue;
    const std::optional<double> lo = bound_of(w.substr(0, a)), hi = bound_of(w.substr(b + 2));
    if (!lo || !hi || !(*lo < *hi)) continue;
    r.kind = Range::Kind::Share;
    r.lo = *lo;
    r.hi = *hi;
    r.tol = kShareTolerance * (*hi - *lo);
    return r;
  }
  return r;
}

Range fixed_range(const Block& k, std::string_view label, std::string_view name) {
  Range r = label_range(label, name, 0.0);
  if (!r.judged()) r = family_range(k, name);
  if (!r.judged()) r = inlet_drop(label, name);
  // A number its family's row puts under it (another variable's value is
  // not known before the solve).
  for (const AtLeast& a : at_least_words(k))
    if (a.lo < 0 && k.vars[static_cast<std::size_t>(a.var)] == name) raise_to(r, a.value, -1, {}, label);
  return r;
}

std::vector<Range> variable_ranges(const Plant& p) {
  std::vector<Range> r(static_cast<std::size_t>(p.nvtot));
  for (std::size_t b = 0; b < p.blocks.size(); ++b) {
    const Block& k = p.blocks[b];
    const std::string& streams = k.stored.flags[mdl::kStreamFlag];
    const std::vector<std::string_view> judged = judged_words(k);
    const bool profiles = std::find(judged.begin(), judged.end(), "PROFILES") != judged.end();
    // A stream variable, or a point variable of a block whose profiles are judged.
    const auto judged_var = [&](i64 j) {
      if (static_cast<std::size_t>(j) >= k.stored.labels.size()) return false;
      if (static_cast<std::size_t>(j) < streams.size() && streams[static_cast<std::size_t>(j)] != '\0') return true;
      return profiles && labels::read(k.stored.labels[static_cast<std::size_t>(j)]).tagged;
    };
    // The largest judged flow of each class in the block, in base units.
    double scale[2] = {0.0, 0.0};
    for (i64 j = 0; j < k.nvar; ++j) {
      if (!judged_var(j)) continue;
      const units::Unit* u = label_unit_of(k.stored.labels[j]);
      const double x = p.x[p.varptr[b] - 1 + j];
      if (u != nullptr && (u->cls == units::kMassFlow || u->cls == units::kMolarFlow) && std::isfinite(x))
        scale[u->cls == units::kMolarFlow] = std::max(scale[u->cls == units::kMolarFlow], std::fabs(x * u->factor));
    }
    for (i64 j = 0; j < k.nvar && static_cast<std::size_t>(j) < k.stored.labels.size(); ++j) {
      const std::string& label = k.stored.labels[j];
      Range& at = r[static_cast<std::size_t>(p.varptr[b] - 1 + j)];
      if (judged_var(j)) {
        const units::Unit* u = label_unit_of(label);
        const double s = u != nullptr ? scale[u->cls == units::kMolarFlow] : 0.0;
        at = label_range(label, k.vars[j], s);
        // Of a profile, only what a stream's flows and shares are.
        if (!(static_cast<std::size_t>(j) < streams.size() && streams[static_cast<std::size_t>(j)] != '\0') &&
            at.kind != Range::Kind::Share && at.kind != Range::Kind::Flow)
          at = Range{};
      }
      if (!at.judged()) at = family_range(k, k.vars[j]);
      if (!at.judged()) at = inlet_drop(label, k.vars[j]);
    }
    // A variable at least another, or a number: its low end that one's
    // value.
    for (const AtLeast& w : at_least_words(k)) {
      if (static_cast<std::size_t>(w.var) >= k.stored.labels.size()) continue;
      const i64 a = p.varptr[b] - 1 + w.var, v = w.lo >= 0 ? p.varptr[b] - 1 + w.lo : -1;
      // Two variables a connection makes one hold it whatever their value
      // (a bound that moved with the unknown itself would stop it).
      if (v >= 0 && p.class_of.size() == static_cast<std::size_t>(p.nvtot) &&
          p.class_of[static_cast<std::size_t>(a)] == p.class_of[static_cast<std::size_t>(v)])
        continue;
      Range& at = r[static_cast<std::size_t>(a)];
      raise_to(at, v >= 0 ? p.x[v] : w.value, v, v >= 0 ? k.vars[w.lo] : std::string(),
               k.stored.labels[static_cast<std::size_t>(w.var)]);
    }
  }
  for (const Plant::StatedRange& s : p.stated_ranges) {
    Range& k = r[static_cast<std::size_t>(s.var)];
    const bool labelled = k.judged();
    if (!labelled || s.lo > k.lo) k.lo = s.lo, k.open = false, k.lo_var = -1, k.lo_name.clear();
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
    if (!k.judged()) {
      k = m;
      continue;
    }
    if (m.lo > k.lo || (m.lo == k.lo && m.open)) {
      k.lo = m.lo;
      k.open = m.open;
      k.lo_var = m.lo_var;
      k.lo_name = m.lo_name;
    }
    k.hi = std::min(k.hi, m.hi);
    k.tol = std::min(k.tol, m.tol);
  }
  return r;
}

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

namespace {

constexpr std::size_t kNamedFixed = 5;

// Of variable V, below a low end another variable of its block gives it (a
// stream entering below its block's pressure there): where its value comes
// from, the variables of its class in other blocks and the values fixed in
// those blocks' rows that hold them, which set it ("; from
// CYC1.OUTLET_SOLID_PRES, set with CYC1.CYCL_DELTA_P_DIPLEG fixed at 0"):
// what to free or change so that the balance can raise it.
std::string set_from(const Plant& p, i64 v) {
  if (p.class_of.size() != static_cast<std::size_t>(p.nvtot) || p.fixed.size() != static_cast<std::size_t>(p.nvtot))
    return {};
  const std::size_t own = p.block_of_var(v);
  const i64 cls = p.class_of[static_cast<std::size_t>(v)];
  std::vector<i64> from, fixed;
  for (i64 m = 0; m < p.nvtot; ++m)
    if (p.class_of[static_cast<std::size_t>(m)] == cls && p.block_of_var(m) != own) from.push_back(m);
  if (from.empty()) return {};
  for (i64 e = 0; e < p.netot; ++e) {
    if (p.block_of_eqn(e) == own) continue;
    const i64 z0 = p.irow[static_cast<std::size_t>(e)] - 1, z1 = p.irow[static_cast<std::size_t>(e) + 1] - 1;
    bool holds = false;
    for (i64 z = z0; z < z1 && !holds; ++z)
      holds = p.class_of[static_cast<std::size_t>(p.jcol[static_cast<std::size_t>(z)] - 1)] == cls;
    if (!holds) continue;
    for (i64 z = z0; z < z1; ++z) {
      const i64 u = p.jcol[static_cast<std::size_t>(z)] - 1;
      if (p.fixed[static_cast<std::size_t>(u)] && std::find(fixed.begin(), fixed.end(), u) == fixed.end())
        fixed.push_back(u);
    }
  }
  std::string s = "; from ";
  for (std::size_t k = 0; k < from.size(); ++k) s += (k ? ", " : "") + p.var_name(from[k]);
  std::sort(fixed.begin(), fixed.end());
  for (std::size_t k = 0; k < fixed.size() && k < kNamedFixed; ++k) {
    const double x = p.x[static_cast<std::size_t>(fixed[k])];
    s += (k ? ", " : ", set with ") + p.var_name(fixed[k]) + " fixed at " + number_apart(x, x);
  }
  if (fixed.size() > kNamedFixed) s += " and " + std::to_string(fixed.size() - kNamedFixed) + " more fixed";
  return s;
}

}  // namespace

std::string named_outside(const Plant& p, const std::vector<Range>& ranges, const std::vector<i64>& outside) {
  std::string s;
  for (std::size_t k = 0; k < outside.size() && k < kNamedOutside; ++k) {
    const i64 v = outside[k];
    const Range& r = ranges[static_cast<std::size_t>(v)];
    s += (k ? ", " : "") + p.var_name(v) + " = " + value(p.x[v], r.passed(p.x[v])) + " (\"" +
         std::string(fcc::trim(p.var_label(v))) + "\": " + r.text(p.x[v]) +
         (r.lo_var >= 0 ? set_from(p, v) : std::string()) + ")";
  }
  if (outside.size() > kNamedOutside) s += " and " + std::to_string(outside.size() - kNamedOutside) + " more";
  return s;
}

}  // namespace eqhost::runner
