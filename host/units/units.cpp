// Look-up, current units and conversion over the unit catalogue.
#include "host/units/units.h"

#include <cstdio>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

namespace eqhost::units {
namespace {

// Longest unit text the look-up considers; longer texts are no unit.
constexpr int kMaxText = 64;

// Per-class current units set through the C++ interface (0: none).
i64 g_override[kClassCount] = {};

// A model has looked a current unit up in this process; the last refusal.
bool g_looked_up = false;
char g_refusal[320] = {};

std::string_view set_name(UnitSet s) { return s == UnitSet::Metric ? "METRIC" : "ENGLISH"; }

// The refusal of a change, its texts put into FORMAT in order, written as a
// host message.
void refuse(const char* format, std::string_view a, std::string_view b, std::string_view c = {}) {
  std::snprintf(g_refusal, sizeof g_refusal, format, static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()),
                b.data(), static_cast<int>(c.size()), c.data());
  host_message(g_refusal);
}

// A class's current unit may become TO: no look-up yet, or no change.
bool may_become(int cls, i64 to) {
  const i64 from = current(cls);
  if (!g_looked_up || to == from) return true;
  const Unit* a = unit(from);
  const Unit* b = unit(to);
  refuse("The current %.*s unit cannot be changed to %.*s: the models of this process have looked up their units "
         "with %.*s and keep them until it ends (solve a case in other units in a process of its own).",
         class_name(cls), b ? b->text : std::string_view("?"), a ? a->text : std::string_view("?"));
  return false;
}

}  // namespace

int normalise(std::string_view text, char* out, int cap) {
  text = fcc::trim(text);
  int n = 0;
  bool pending_blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\0') {
      pending_blank = true;
      continue;
    }
    // A blank stands only between two characters neither of which is "/".
    if (pending_blank && c != '/' && n > 0 && out[n - 1] != '/') {
      if (n >= cap) return -1;
      out[n++] = ' ';
    }
    pending_blank = false;
    if (n >= cap) return -1;
    out[n++] = fcc::to_upper(c);
  }
  return n;
}

i64 find(std::string_view text) {
  char buf[kMaxText];
  const int n = normalise(text, buf, kMaxText);
  if (n <= 0) return 0;
  const std::string_view key(buf, static_cast<std::size_t>(n));
  const i64 count = unit_count();
  for (i64 code = 1; code <= count; ++code)
    if (unit(code)->text == key) return code;
  return 0;
}

int class_of(i64 code) {
  const Unit* u = unit(code);
  return u ? u->cls : kNoClass;
}

UnitSet set_of(std::string_view value) {
  const std::string_view v = fcc::trim(value);
  if (fcc::feq_nocase(v, "METRIC") || fcc::feq_nocase(v, "SI"))
    return UnitSet::Metric;
  return UnitSet::English;
}

UnitSet current_set() { return set_of(char_view("UNITSET")); }

i64 current_in(UnitSet set, int cls) {
  if (cls <= kNoClass || cls >= kClassCount) return 0;
  if (g_override[cls] > 0) return g_override[cls];
  return find(set_unit_text(set, cls));
}

i64 current(int cls) { return current_in(current_set(), cls); }

bool set_current(i64 code) {
  const Unit* u = unit(code);
  if (u == nullptr || !may_become(u->cls, code)) return false;
  g_override[u->cls] = code;
  return true;
}

bool set_current(std::string_view text) { return set_current(find(text)); }

bool clear_overrides() {
  for (int c = kNoClass + 1; c < kClassCount; ++c)
    if (g_override[c] > 0 && !may_become(c, find(set_unit_text(current_set(), c)))) return false;
  for (i64& c : g_override) c = 0;
  return true;
}

bool note_looked_up() {
  if (g_looked_up) return true;
  // From now on every change of the unit set is asked here first. Unheld,
  // the set could change under what a model keeps: no look-up then.
  if (!hold_char("UNITSET", may_choose_set)) {
    std::snprintf(g_refusal, sizeof g_refusal,
                  "The host cannot hold the unit set for this process (it holds %zu settings already), so a model "
                  "cannot keep its units: no unit is looked up.",
                  kMostHeld);
    host_message(g_refusal);
    return false;
  }
  g_looked_up = true;
  return true;
}

bool looked_up() { return g_looked_up; }

bool may_choose_set(std::string_view value) {
  const UnitSet from = current_set(), to = set_of(value);
  if (!g_looked_up || to == from) return true;
  bool same = true;
  for (int c = kNoClass + 1; c < kClassCount && same; ++c) same = current_in(to, c) == current_in(from, c);
  if (same) return true;
  refuse("The unit set cannot be changed to %.*s: the models of this process have looked up their units in the %.*s "
         "set and keep them until it ends (solve a case in another unit set in a process of its own).",
         set_name(to), set_name(from));
  return false;
}

std::string_view last_refusal() { return g_refusal; }

void forget_looked_up() {
  g_looked_up = false;
  // Letting a setting go cannot fail.
  hold_char("UNITSET", nullptr);
  g_refusal[0] = '\0';
}

bool convert(i64 from, i64 to, double x, double& y) {
  const Unit* a = unit(from);
  const Unit* b = unit(to);
  if (a == nullptr || b == nullptr) {
    y = x;
    return false;
  }
  if (a->cls == b->cls)
    y = (a->factor * x + a->offset - b->offset) / b->factor;
  else
    y = a->factor * x / b->factor;
  return true;
}

double slope(i64 from, i64 to) {
  const Unit* a = unit(from);
  const Unit* b = unit(to);
  if (a == nullptr || b == nullptr) return 1.0;
  return a->factor / b->factor;
}

GroupResult group_factor(const i64* codes, const i64* expo, i64 n, double& factor, double& offset) {
  GroupResult r;
  if (n < 1 || n > kMaxGroup) {
    r.status = GroupResult::BadCount;
    return r;
  }
  bool unset = false;
  for (i64 i = 0; i < n; ++i) {
    if (expo[i] < -1 || expo[i] > 1) return {GroupResult::BadExponent, i + 1};
    if (codes[i] <= 0)
      unset = true;
    else if (unit(codes[i]) == nullptr)
      return {GroupResult::BadCode, i + 1};
  }
  if (unset) {
    factor = 1.0;
    offset = 0.0;
    return r;
  }
  // left = f x right with base = s_left x left = s_right x right: f = prod(s_right^e) / prod(s_left).
  double f = 1.0;
  const Unit* left = nullptr;
  const Unit* right = nullptr;
  int nleft = 0;
  int nright = 0;
  for (i64 i = 0; i < n; ++i) {
    const Unit* u = unit(codes[i]);
    if (expo[i] == 0) {
      f /= u->factor;
      left = u;
      ++nleft;
    } else {
      f = expo[i] > 0 ? f * u->factor : f / u->factor;
      right = u;
      ++nright;
    }
  }
  double o = 0.0;
  if (nleft == 1 && nright == 1 && n == 2 && expo[0] + expo[1] == 1 && left->cls == right->cls)
    o = (right->offset - left->offset) / left->factor;
  factor = f;
  offset = o;
  return r;
}

}  // namespace eqhost::units
