#include "host/tools/plantfile.h"

#include <charconv>
#include <cmath>
#include <map>

#include "host/ftext.h"
#include "host/hoststate.h"
#include "host/modelfiles.h"
#include "host/tools/faults.h"

namespace eqhost::runner {
namespace {

constexpr std::size_t kBlockNameMax = 32;
constexpr std::size_t kRegistryKey = 8;
constexpr i64 kMostIterations = 100000;
constexpr std::size_t kRoutineMax = 31;

// The host settings a plant may give: reals, or whole numbers within limits.
struct SettingRule {
  const char* name;
  bool integer;
  double lo, hi;       // allowed range
  bool lo_open;        // lo itself excluded
  const char* range;   // the range as the refusal says it
};
constexpr double kHuge = 1e300;
constexpr SettingRule kSettings[] = {
    {"DDX", false, 0.0, kHuge, true, "a positive number"},
    {"DOFF", false, 0.0, kHuge, false, "a number of at least 0"},
    {"MAXGROUP", true, 1.0, 100.0, false, "a whole number from 1 to 100"},
    {"ITER", true, 0.0, 1e15, false, "a whole number of at least 0"},
    {"DEQS", true, 0.0, 1e15, false, "a whole number of at least 0"},
};

const SettingRule* setting_rule(std::string_view name) {
  for (const SettingRule& r : kSettings)
    if (name == r.name) return &r;
  return nullptr;
}

// An exported routine's name: letters, digits and underscores.
bool routine_name(std::string_view s) {
  if (s.empty() || s.size() > kRoutineMax) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    w.push_back(line.substr(i, j - i));
    i = j;
  }
  return w;
}

// A finite real written whole (no trailing characters).
std::optional<double> real_of(std::string_view s) {
  double v = 0.0;
  const char* end = s.data() + s.size();
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<i64> int_of(std::string_view s) {
  i64 v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

class Reader {
 public:
  explicit Reader(Faults& faults) : faults_(faults) {}

  void fault(int line, const std::string& what) { faults_.add(line, what); }

  std::optional<VarRef> ref(int line, std::string_view w) {
    const std::size_t dot = w.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= w.size() || w.find('.', dot + 1) != std::string_view::npos) {
      fault(line, quoted_word(w) + " is not a variable of the form <block>.<VARIABLE>");
      return std::nullopt;
    }
    return VarRef{std::string(w.substr(0, dot)), upper(w.substr(dot + 1))};
  }

  std::optional<double> number(int line, std::string_view w, std::string_view what) {
    std::optional<double> v = real_of(w);
    if (!v) fault(line, quoted_word(w) + " is not a number (" + std::string(what) + ")");
    return v;
  }

  // A statement that may be given once: false (with a message) the second time.
  bool once(int line, const std::string& key) {
    auto [it, fresh] = seen_.emplace(key, line);
    if (!fresh) fault(line, key + " is already given on line " + std::to_string(it->second));
    return fresh;
  }

  bool arity(int line, const std::vector<std::string_view>& w, std::size_t lo, std::size_t hi, std::string_view form) {
    if (w.size() - 1 < lo || w.size() - 1 > hi) {
      fault(line, "expected \"" + std::string(form) + "\"");
      return false;
    }
    return true;
  }

 private:
  Faults& faults_;
  std::map<std::string, int> seen_;
};

}  // namespace

const char* form_name(CallForm f) {
  switch (f) {
    case CallForm::Full:
      return "full";
    case CallForm::Short:
      return "short";
    case CallForm::Twelve:
      return "twelve";
    case CallForm::Dispatcher:
      break;
  }
  return "dispatcher";
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = fcc::to_upper(c);
  return u;
}

std::string quoted_word(std::string_view word) { return "\"" + mdl::escape_text(word) + "\""; }

std::optional<PlantText> parse_plant(std::string_view text, std::string_view source, std::vector<std::string>& errors) {
  PlantText p = read_plant_text(text, source, errors);
  if (!p.complete) return std::nullopt;
  return p;
}

PlantText read_plant_text(std::string_view text, std::string_view source, std::vector<std::string>& errors) {
  Faults faults{std::string(source)};
  PlantText p = read_plant_text(text, faults);
  const std::vector<std::string> found = faults.found();
  errors.insert(errors.end(), found.begin(), found.end());
  return p;
}

PlantText read_plant_text(std::string_view text, Faults& faults) {
  const std::size_t errors_before = faults.size();
  PlantText p;
  p.source = faults.source();
  Reader rd(faults);
  std::map<std::string, int> first_of_key;  // registry key (8 characters) -> line

  int lineno = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineno;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t comment = line.find_first_of("#!");
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    const std::vector<std::string_view> w = words_of(line);
    if (w.empty()) {
      if (end == text.size()) break;
      continue;
    }
    const std::string key = upper(w[0]);

    if (key == "DIRECTORY") {
      if (!rd.arity(lineno, w, 1, 1, "directory <path>")) {
        p.directory_refused = true;
      } else if (rd.once(lineno, key)) {
        p.directory = std::string(w[1]);
      }
    } else if (key == "UNITS") {
      if (rd.arity(lineno, w, 1, 1, "units english|metric") && rd.once(lineno, key)) {
        p.units_line = lineno;
        const std::string u = upper(w[1]);
        if (u == "ENGLISH") {
          p.units = UnitSetChoice::English;
        } else if (u == "METRIC" || u == "SI") {
          p.units = UnitSetChoice::Metric;
        } else {
          rd.fault(lineno, "unknown unit set " + quoted_word(w[1]) + " (english or metric)");
        }
      }
    } else if (key == "BLOCK") {
      constexpr const char* kForms =
          "block <name> [<type>]\" or \"block <name> <routine> direct [full|short|twelve]";
      const bool direct = w.size() > 3 && upper(w[3]) == "DIRECT";
      if ((w.size() > 3 && !direct) || w.size() > 5 || w.size() < 2) {
        rd.fault(lineno, std::string("expected \"") + kForms + "\"");
        if (w.size() >= 2) p.refused_blocks.push_back(upper(w[1]));
      } else {
        BlockDecl b{std::string(w[1]), w.size() > 2 ? upper(w[2]) : std::string(), CallForm::Dispatcher, lineno};
        bool ok = true;
        if (direct) {
          b.form = CallForm::Full;
          if (w.size() > 4) {
            const std::string f = upper(w[4]);
            if (f == "FULL") {
              b.form = CallForm::Full;
            } else if (f == "SHORT") {
              b.form = CallForm::Short;
            } else if (f == "TWELVE") {
              b.form = CallForm::Twelve;
            } else {
              rd.fault(lineno, "unknown calling form " + quoted_word(w[4]) + " (full, short or twelve)");
              ok = false;
            }
          }
          if (ok && !routine_name(w[2])) {
            rd.fault(lineno, quoted_word(w[2]) + " is not a routine name (letters, digits and underscores, "
                             "at most 31)");
            ok = false;
          }
        }
        if (ok && (!plain_name(b.name) || b.name.size() > kBlockNameMax)) {
          rd.fault(lineno, "block name " + quoted_word(b.name) + " is not a plain name of at most 32 characters");
          ok = false;
        } else if (ok) {
          // Names compare in upper case, the registry's key as well.
          const std::string k = upper(b.name.substr(0, kRegistryKey));
          auto [it, fresh] = first_of_key.emplace(k, lineno);
          if (!fresh) {
            rd.fault(lineno, "block " + quoted_word(b.name) +
                                 " is not distinct in its first 8 characters from the block of line " +
                                 std::to_string(it->second));
            ok = false;
          } else {
            p.blocks.push_back(std::move(b));
          }
        }
        if (!ok) p.refused_blocks.push_back(upper(w[1]));
      }
    } else if (key == "CONNECT") {
      if (rd.arity(lineno, w, 2, 2, "connect <block>.<VARIABLE> <block>.<VARIABLE>")) {
        std::optional<VarRef> a = rd.ref(lineno, w[1]);
        std::optional<VarRef> b = rd.ref(lineno, w[2]);
        if (a && b) p.connects.push_back({*a, *b, lineno});
      }
    } else if (key == "FIX" || key == "GUESS") {
      if (rd.arity(lineno, w, 2, 2, key == "FIX" ? "fix <block>.<VARIABLE> <value>" : "guess <block>.<VARIABLE> <value>")) {
        std::optional<VarRef> r = rd.ref(lineno, w[1]);
        std::optional<double> v = rd.number(lineno, w[2], key == "FIX" ? "fixed value" : "initial value");
        if (r && v) (key == "FIX" ? p.fixes : p.guesses).push_back({*r, *v, lineno});
      }
    } else if (key == "FREE") {
      if (rd.arity(lineno, w, 1, 1, "free <block>.<VARIABLE>"))
        if (std::optional<VarRef> r = rd.ref(lineno, w[1])) p.frees.push_back({*r, lineno});
    } else if (key == "SETTING") {
      if (rd.arity(lineno, w, 2, 2, "setting <name> <value>")) {
        const std::string name = upper(w[1]);
        const SettingRule* rule = setting_rule(name);
        if (rule == nullptr) {
          rd.fault(lineno, "unknown setting " + quoted_word(w[1]) + " (DDX, DOFF, MAXGROUP, ITER or DEQS)");
        } else if (rd.once(lineno, "SETTING " + name)) {
          double v = 0.0;
          bool read = false;
          if (rule->integer) {
            const std::optional<i64> n = int_of(w[2]);
            read = n.has_value();
            if (read) v = static_cast<double>(*n);
          } else {
            const std::optional<double> r = real_of(w[2]);
            read = r.has_value();
            if (read) v = *r;
          }
          const bool inside = read && (rule->lo_open ? v > rule->lo : v >= rule->lo) && v <= rule->hi;
          if (!inside) {
            rd.fault(lineno, quoted_word(w[2]) + " is not " + rule->range + " (setting " + name + ")");
          } else {
            p.settings.push_back({name, v, lineno});
          }
        }
      }
    } else if (key == "TOLERANCE") {
      if (rd.arity(lineno, w, 1, 1, "tolerance <value>") && rd.once(lineno, key)) {
        if (std::optional<double> v = rd.number(lineno, w[1], "tolerance")) {
          if (*v > 0.0) {
            p.tolerance = *v;
          } else {
            rd.fault(lineno, "the tolerance must be positive");
          }
        }
      }
    } else if (key == "ITERATIONS") {
      if (rd.arity(lineno, w, 1, 1, "iterations <n>") && rd.once(lineno, key)) {
        std::optional<i64> n = int_of(w[1]);
        if (!n || *n < 1 || *n > kMostIterations) {
          rd.fault(lineno, quoted_word(w[1]) + " is not an iteration limit from 1 to 100000");
        } else {
          p.iterations = *n;
        }
      }
    } else if (key == "DAMPING") {
      if (rd.arity(lineno, w, 1, 1, "damping <value>") && rd.once(lineno, key)) {
        if (std::optional<double> v = rd.number(lineno, w[1], "damping")) {
          if (*v > 0.0 && *v <= 1.0) {
            p.damping = *v;
          } else {
            rd.fault(lineno, "the damping must lie in (0, 1]");
          }
        }
      }
    } else if (key == "REPORT") {
      if (rd.arity(lineno, w, 1, 1, "report <file>|stdout") && rd.once(lineno, key)) {
        if (upper(w[1]) == "STDOUT") {
          p.report_stdout = true;
        } else if (plain_name(w[1])) {
          p.report = std::string(w[1]);
        } else {
          rd.fault(lineno, "report file " + quoted_word(w[1]) + " is not a plain file name");
        }
      }
    } else {
      rd.fault(lineno, "unknown statement " + quoted_word(w[0]));
    }
    if (end == text.size()) break;
  }
  // A file cut short (a copy or a transfer stopped) ends inside a line: its
  // lost statements would fall back to stored values, a cut number still
  // reads as a number.
  if (text.empty()) {
    faults.add(0, "the plant file is empty");
  } else if (text.back() != '\n') {
    rd.fault(lineno, "the last line has no end of line: the file looks cut (a plant file ends with a newline)");
  }
  if (p.blocks.empty() && faults.size() == errors_before) faults.add(0, "no block is declared");
  p.complete = faults.size() == errors_before;
  return p;
}

}  // namespace eqhost::runner
