#include "host/runner/plantfile.h"

#include <charconv>
#include <cmath>
#include <map>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/runner/faults.h"

namespace eqhost::runner {

// The words of the programs' messages.
using programs::quoted_word;
using programs::upper;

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

using Words = std::vector<std::string_view>;

// The description as its statements are read, and what the reading keeps
// to judge the statements after them: the lines of statements given once,
// the blocks' registry keys.
class Reader {
 public:
  Reader(PlantText& text, Faults& faults) : p(text), faults_(faults) {}

  PlantText& p;

  void fault(int line, const std::string& what) { faults_.add(line, what); }

  // WHAT of a word that is none of WORDS, with the nearest of them.
  void unknown_word(int line, const std::string& what, std::string_view word, const std::vector<std::string>& words) {
    fault(line, what + faults_.nearest(word, words));
  }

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

  bool arity(int line, const Words& w, std::size_t lo, std::size_t hi, std::string_view form) {
    if (w.size() - 1 < lo || w.size() - 1 > hi) {
      fault(line, "expected \"" + std::string(form) + "\"");
      return false;
    }
    return true;
  }

  // A block's name, distinct from the others' in its registry key (its first
  // 8 characters, compared in upper case): false, said, when it is not; the
  // line of the block that holds the key otherwise.
  bool key_free(int line, const std::string& name) {
    auto [it, fresh] = first_of_key_.emplace(upper(name.substr(0, kRegistryKey)), line);
    if (!fresh)
      fault(line, "block " + quoted_word(name) + " is not distinct in its first 8 characters from the block of line " +
                      std::to_string(it->second));
    return fresh;
  }

 private:
  Faults& faults_;
  std::map<std::string, int> seen_;
  std::map<std::string, int> first_of_key_;  // registry key -> line
};

// ---- one reader per statement --------------------------------------------------

void read_directory(Reader& rd, int line, const Words& w) {
  if (!rd.arity(line, w, 1, 1, "directory <path>")) {
    rd.p.directory_refused = true;
  } else if (rd.once(line, "DIRECTORY")) {
    rd.p.directory = std::string(w[1]);
    rd.p.directory_line = line;
  }
}

void read_units(Reader& rd, int line, const Words& w) {
  if (!rd.arity(line, w, 1, 1, "units english|metric") || !rd.once(line, "UNITS")) return;
  rd.p.units_line = line;
  const std::string u = upper(w[1]);
  if (u == "ENGLISH") {
    rd.p.units = UnitSetChoice::English;
  } else if (u == "METRIC" || u == "SI") {
    rd.p.units = UnitSetChoice::Metric;
  } else {
    rd.unknown_word(line, "unknown unit set " + quoted_word(w[1]) + " (english or metric)", w[1],
                    {"english", "metric"});
  }
}

// A direct block's calling form and routine name: false, said, when either is faulty.
bool read_direct_form(Reader& rd, int line, const Words& w, BlockDecl& b) {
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
      rd.unknown_word(line, "unknown calling form " + quoted_word(w[4]) + " (full, short or twelve)", w[4],
                      {"full", "short", "twelve"});
      return false;
    }
  }
  if (!routine_name(w[2])) {
    rd.fault(line, quoted_word(w[2]) + " is not a routine name (letters, digits and underscores, at most 31)");
    return false;
  }
  return true;
}

void read_block(Reader& rd, int line, const Words& w) {
  constexpr const char* kForms = "block <name> [<type>]\" or \"block <name> <routine> direct [full|short|twelve]";
  const bool direct = w.size() > 3 && upper(w[3]) == "DIRECT";
  if ((w.size() > 3 && !direct) || w.size() > 5 || w.size() < 2) {
    // A fourth word that is not "direct" may be that word misspelt.
    const std::string form = std::string("expected \"") + kForms + "\"";
    if (w.size() > 3 && !direct)
      rd.unknown_word(line, form, w[3], {"direct"});
    else
      rd.fault(line, form);
    if (w.size() >= 2) rd.p.refused_blocks.push_back(upper(w[1]));
    return;
  }
  BlockDecl b{std::string(w[1]), w.size() > 2 ? upper(w[2]) : std::string(), CallForm::Dispatcher, line};
  bool ok = !direct || read_direct_form(rd, line, w, b);
  if (ok && (!plain_name(b.name) || b.name.size() > kBlockNameMax)) {
    rd.fault(line, "block name " + quoted_word(b.name) + " is not a plain name of at most 32 characters");
    ok = false;
  } else if (ok) {
    ok = rd.key_free(line, b.name);  // names compare in upper case, the registry's key as well
  }
  if (ok) {
    rd.p.blocks.push_back(std::move(b));
  } else {
    rd.p.refused_blocks.push_back(upper(w[1]));
  }
}

void read_connect(Reader& rd, int line, const Words& w) {
  if (!rd.arity(line, w, 2, 2, "connect <block>.<VARIABLE> <block>.<VARIABLE>")) return;
  std::optional<VarRef> a = rd.ref(line, w[1]);
  std::optional<VarRef> b = rd.ref(line, w[2]);
  if (a && b) rd.p.connects.push_back({*a, *b, line});
}

// A statement of a variable and NVALUES numbers with one word more, each
// value a number: the word is a unit, which a value does not take (it is in
// its variable's unit). Kept for the refusal to name that unit; true when
// it is one.
bool unit_after_values(Reader& rd, int line, const Words& w, std::size_t nvalues) {
  if (w.size() != nvalues + 3) return false;
  for (std::size_t k = 2; k < 2 + nvalues; ++k)
    if (!real_of(w[k])) return false;
  if (real_of(w.back())) return false;
  std::optional<VarRef> r = rd.ref(line, w[1]);
  if (r) rd.p.unit_words.push_back({*r, std::string(w.back()), line});
  return true;
}

// A fix or a guess: a variable and a value.
void read_value(Reader& rd, int line, const Words& w, bool fix) {
  if (unit_after_values(rd, line, w, 1)) return;
  if (!rd.arity(line, w, 2, 2, fix ? "fix <block>.<VARIABLE> <value>" : "guess <block>.<VARIABLE> <value>")) return;
  std::optional<VarRef> r = rd.ref(line, w[1]);
  std::optional<double> v = rd.number(line, w[2], fix ? "fixed value" : "initial value");
  if (r && v) (fix ? rd.p.fixes : rd.p.guesses).push_back({*r, *v, line});
}

void read_fix(Reader& rd, int line, const Words& w) { read_value(rd, line, w, true); }

void read_guess(Reader& rd, int line, const Words& w) { read_value(rd, line, w, false); }

// A variable's physical range: its low and its high end.
void read_range(Reader& rd, int line, const Words& w) {
  if (unit_after_values(rd, line, w, 2)) return;
  if (!rd.arity(line, w, 3, 3, "range <block>.<VARIABLE> <low> <high>")) return;
  std::optional<VarRef> r = rd.ref(line, w[1]);
  std::optional<double> lo = rd.number(line, w[2], "low end of a range");
  std::optional<double> hi = rd.number(line, w[3], "high end of a range");
  if (lo && hi && !(*lo < *hi)) {
    rd.fault(line, "the range's low end " + quoted_word(w[2]) + " is not below its high end " + quoted_word(w[3]));
  } else if (r && lo && hi) {
    rd.p.ranges.push_back({*r, *lo, *hi, line});
  }
}

void read_free(Reader& rd, int line, const Words& w) {
  if (!rd.arity(line, w, 1, 1, "free <block>.<VARIABLE>")) return;
  if (std::optional<VarRef> r = rd.ref(line, w[1])) rd.p.frees.push_back({*r, line});
}

void read_setting(Reader& rd, int line, const Words& w) {
  if (!rd.arity(line, w, 2, 2, "setting <name> <value>")) return;
  const std::string name = upper(w[1]);
  const SettingRule* rule = setting_rule(name);
  if (rule == nullptr) {
    std::vector<std::string> names;
    for (const SettingRule& r : kSettings) names.emplace_back(r.name);
    rd.unknown_word(line, "unknown setting " + quoted_word(w[1]) + " (DDX, DOFF, MAXGROUP, ITER or DEQS)", w[1],
                    names);
    return;
  }
  if (!rd.once(line, "SETTING " + name)) return;
  std::optional<double> v = real_of(w[2]);
  if (rule->integer) {
    const std::optional<i64> n = int_of(w[2]);
    v = n ? std::optional<double>(static_cast<double>(*n)) : std::nullopt;
  }
  if (!v || !(rule->lo_open ? *v > rule->lo : *v >= rule->lo) || *v > rule->hi) {
    rd.fault(line, quoted_word(w[2]) + " is not " + rule->range + " (setting " + name + ")");
  } else {
    rd.p.settings.push_back({name, *v, line});
  }
}

void read_tolerance(Reader& rd, int line, const Words& w) {
  if (!rd.arity(line, w, 1, 1, "tolerance <value>") || !rd.once(line, "TOLERANCE")) return;
  if (std::optional<double> v = rd.number(line, w[1], "tolerance")) {
    if (*v > 0.0) {
      rd.p.tolerance = *v;
    } else {
      rd.fault(line, "the tolerance must be positive");
    }
  }
}

void read_iterations(Reader& rd, int line, const Words& w) {
  if (!rd.arity(line, w, 1, 1, "iterations <n>") || !rd.once(line, "ITERATIONS")) return;
  std::optional<i64> n = int_of(w[1]);
  if (!n || *n < 1 || *n > kMostIterations) {
    rd.fault(line, quoted_word(w[1]) + " is not an iteration limit from 1 to 100000");
  } else {
    rd.p.iterations = *n;
  }
}

void read_damping(Reader& rd, int line, const Words& w) {
  if (!rd.arity(line, w, 1, 1, "damping <value>") || !rd.once(line, "DAMPING")) return;
  if (std::optional<double> v = rd.number(line, w[1], "damping")) {
    if (*v > 0.0 && *v <= 1.0) {
      rd.p.damping = *v;
    } else {
      rd.fault(line, "the damping must lie in (0, 1]");
    }
  }
}

void read_report(Reader& rd, int line, const Words& w) {
  if (!rd.arity(line, w, 1, 1, "report <file>|stdout") || !rd.once(line, "REPORT")) return;
  if (upper(w[1]) == "STDOUT") {
    rd.p.report_stdout = true;
  } else if (plain_name(w[1])) {
    rd.p.report = std::string(w[1]);
  } else {
    rd.fault(line, "report file " + quoted_word(w[1]) + " is not a plain file name");
  }
}

// The statements by their keyword (as the docs write them; matched in any case).
struct Statement {
  const char* keyword;
  void (*read)(Reader&, int line, const Words& w);
};
constexpr Statement kStatements[] = {
    {"directory", read_directory}, {"units", read_units},         {"block", read_block},
    {"connect", read_connect},     {"fix", read_fix},             {"guess", read_guess},
    {"free", read_free},           {"range", read_range},         {"setting", read_setting},
    {"tolerance", read_tolerance},
    {"iterations", read_iterations}, {"damping", read_damping},   {"report", read_report},
};

void read_statement(Reader& rd, int line, const Words& w) {
  const std::string key = upper(w[0]);
  for (const Statement& s : kStatements)
    if (key == upper(s.keyword)) return s.read(rd, line, w);
  std::vector<std::string> keywords;
  for (const Statement& s : kStatements) keywords.emplace_back(s.keyword);
  rd.unknown_word(line, "unknown statement " + quoted_word(w[0]), w[0], keywords);
}

// The lines of a text: its line number and its words, a comment and a
// line's carriage return dropped; blank lines skipped. The number of the
// last line read is kept (the text's last line when it has no newline).
template <class Each>
int each_line(std::string_view text, Each each) {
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
    const Words w = words_of(line);
    if (!w.empty()) each(lineno, w);
    if (end == text.size()) break;
  }
  return lineno;
}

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

PlantText read_plant_text(std::string_view text, Faults& faults) {
  const std::size_t before = faults.size();
  PlantText p;
  p.source = faults.source();
  Reader rd(p, faults);
  const int last = each_line(text, [&](int line, const Words& w) { read_statement(rd, line, w); });
  // A file cut short (a copy or a transfer stopped) ends inside a line: its
  // lost statements would fall back to stored values, a cut number still
  // reads as a number.
  if (text.empty()) {
    faults.add(0, "the plant file is empty");
  } else if (text.back() != '\n') {
    rd.fault(last, "the last line has no end of line: the file looks cut (a plant file ends with a newline)");
  }
  if (p.blocks.empty() && faults.size() == before) faults.add(0, "no block is declared");
  // A unit after a value is refused once the blocks say the variable's unit.
  p.complete = faults.size() == before && p.unit_words.empty();
  return p;
}

}  // namespace eqhost::runner
