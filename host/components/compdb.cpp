// The component database: reading and checking the database file, the
// name table and the estimation of pseudo-component constants.
#include "host/components/compdb.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/settings/installed.h"
#include "host/console/msgbox.h"
#include "host/components/heat_capacity.h"

namespace eqhost::comp {
namespace {

constexpr double kR = 8.314462618;           // kJ/(kmol K)
constexpr double kRcm3bar = 83.14462618;     // cm3 bar/(mol K)
constexpr double kBarPerPsi = 0.0689475729;  // bar per psi
// The message in Parser::run spells this limit out, so the two change together.
constexpr std::size_t kMaxLine = 400;
constexpr std::size_t kMaxComponents = 2000;

// One look-up name, an abbreviation or an alias, with the one-based number of its component;
// several entries may carry the same number.
struct Entry {
  std::string key;  // upper case
  i64 num;
};

// The whole state of the database. Component number k is comps[k - 1], so the order of comps must
// not change while numbers are in use. from is filled by load_file and stays empty after a plain
// load_text.
struct Db {
  std::vector<Component> comps;
  std::vector<Entry> names;
  std::string from;
  bool loaded = false;
};

// Built on the first call, so there is no dependence on the order in which static objects of the
// program are initialised.
Db& db() {
  static Db d;
  return d;
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = fcc::to_upper(c);
  return u;
}

bool same_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fcc::to_upper(a[i]) != fcc::to_upper(b[i])) return false;
  return true;
}

// Blank- or tab-separated words of a line.
std::vector<std::string_view> words(std::string_view s) {
  // The views point into the caller's line and last only as long as it does.
  std::vector<std::string_view> w;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > b) w.push_back(s.substr(b, i - b));
  }
  return w;
}

bool number(std::string_view t, double& v) {
  // from_chars does not take a leading plus sign, so it is removed here.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  const char* end = t.data() + t.size();
  auto r = std::from_chars(t.data(), end, v);
  // The whole word has to be used up: "1.5x" stops at the x and fails. Spelled-out infinities and
  // NaN parse but are refused as not finite.
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

// Fill the constants of a pseudo-component that the file did not give.
void fill_estimates(Component& c) {
  // Runs both when a block is finished and after update_pseudo, so it must leave alone whatever
  // the given bits mark as coming from the file.
  const Estimate e = estimate(c.tb, c.sg, c.mw);
  if (!(c.given & kGivenTc)) c.tc = e.tc;
  if (!(c.given & kGivenPc)) c.pc = e.pc;
  if (!(c.given & kGivenOmega)) c.omega = e.omega;
  // Worked from the settled tc, pc and omega, given or estimated, and not taken from e.vc, which
  // rests on estimates alone; it therefore has to follow the three lines above. With omega 0.3, tc
  // 600 K and pc 30 bar it gives 0.265 * 83.1446 * 20 = 440.7 cm3/mol.
  if (!(c.given & kGivenVc)) c.vc = (0.2905 - 0.085 * c.omega) * kRcm3bar * c.tc / c.pc;
  if (!(c.given & kGivenCp)) {
    c.cp[0] = e.cp[0];
    c.cp[1] = e.cp[1];
    c.cp[2] = e.cp[2];
    // The estimate is a quadratic in temperature, so the two higher coefficients are zero.
    c.cp[3] = c.cp[4] = 0.0;
  }
  c.vapour = true;
}

// Reads the database text line by line as blocks from "component" to "end". The open block is
// gathered in cur_ and seen_, checked by finish and then added to db_. The first error stops the
// run, and the caller's Db is written only when the whole text has passed.
class Parser {
 public:
  Parser(std::string_view origin, std::string* error) : origin_(origin), error_(error) {}

  bool run(std::string_view text, Db& out) {
    std::size_t pos = 0;
    // The test includes equality so that an empty text still runs as one empty line and ends in
    // the "no component" error.
    while (pos <= text.size()) {
      std::size_t eol = text.find('\n', pos);
      if (eol == std::string_view::npos) eol = text.size();
      std::string_view line = text.substr(pos, eol - pos);
      pos = eol + 1;
      ++lineno_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Measured before the comment is cut off, so comment characters count towards the limit; a
      // carriage return does not.
      if (line.size() > kMaxLine) return fail("line longer than 400 characters");
      if (const std::size_t h = line.find('#'); h != std::string_view::npos) line = line.substr(0, h);
      if (!statement(line)) return false;
      if (eol == text.size()) break;
    }
    if (open_) return fail("component " + std::string(cur_.abbr) + " has no end");
    if (db_.comps.empty()) return fail("no component");
    out = std::move(db_);
    return true;
  }

 private:
  // Returns false so that a check can report and leave in one statement. The message reads
  // origin:line: reason, and is dropped when the caller passed no error string.
  bool fail(const std::string& why) {
    if (error_ != nullptr) *error_ = std::string(origin_) + ":" + std::to_string(lineno_) + ": " + why;
    return false;
  }

  bool add_name(std::string_view n) {
    for (const Entry& e : db_.names)
      if (same_nocase(e.key, n)) return fail("the name " + std::string(n) + " is used twice");
    // The open component is not in comps yet, so its number is the place finish will give it:
    // after three finished components the names get 4, and get(4) reads index 3. This holds
    // because blocks cannot nest.
    db_.names.push_back({upper(n), static_cast<i64>(db_.comps.size() + 1)});
    return true;
  }

  // w[0] is the field word, so w.size() - 1 numbers follow it. The array v must have room for hi
  // values; entries that were not given keep what the caller put there.
  bool numbers(const std::vector<std::string_view>& w, std::size_t lo, std::size_t hi, double* v) {
    if (w.size() - 1 < lo || w.size() - 1 > hi)
      return fail("the " + std::string(w[0]) + " line needs " +
                  (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) + " numbers");
    for (std::size_t i = 1; i < w.size(); ++i)
      if (!number(w[i], v[i - 1])) return fail("not a number: " + std::string(w[i]));
    return true;
  }

  // seen_ holds one bit per field of the open block. It refuses repeats here and tells finish
  // which fields were present.
  bool once(unsigned bit) {
    if (seen_ & bit) return fail("a field is given twice");
    seen_ |= bit;
    return true;
  }

  // Handles one line with its comment already removed. "component" opens a block, "end" closes it,
  // and the field words between them are refused when no block is open. Field words are matched in
  // lower case as written, unlike component names.
  bool statement(std::string_view line) {
    const auto w = words(line);
    if (w.empty()) return true;
    const std::string_view key = w[0];
    if (key == "component") {
      if (open_) return fail("component inside component " + std::string(cur_.abbr));
      if (w.size() != 2) return fail("component needs one abbreviation");
      if (w[1].size() > static_cast<std::size_t>(kAbbrLen)) return fail("abbreviation longer than 12 characters");
      if (db_.comps.size() >= kMaxComponents) return fail("too many components");
      cur_ = Component();
      fassign_cstr(cur_.abbr, w[1]);
      seen_ = 0;
      open_ = true;
      return add_name(w[1]);
    }
    if (!open_) return fail("statement outside a component: " + std::string(key));
    if (key == "end") {
      if (w.size() != 1) return fail("end takes nothing");
      return finish();
    }
    // Zeroed so that coefficients left out count as 0: "cp 4 0.01" stores 4, 0.01, 0, 0, 0.
    double v[5] = {};
    if (key == "name") {
      if (!once(1u << 0)) return false;
      // Taken from the line and not from the words, so that blanks inside the name are kept.
      std::string_view rest = fcc::trim(line.substr(line.find("name") + 4));
      if (rest.empty() || rest.size() > static_cast<std::size_t>(kNameLen)) return fail("name of 1 to 32 characters expected");
      // This name is not entered in the look-up table; find knows the abbreviation and the
      // aliases.
      fassign_cstr(cur_.name, rest);
      return true;
    }
    if (key == "alias") {
      if (w.size() < 2) return fail("alias needs a name");
      for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i].size() > static_cast<std::size_t>(kNameLen)) return fail("alias longer than 32 characters");
        if (!add_name(w[i])) return false;
      }
      return true;
    }
    if (key == "kind") {
      if (!once(1u << 1)) return false;
      if (w.size() != 2) return fail("kind needs one word");
      if (w[1] == "real") cur_.kind = Kind::Real;
      else if (w[1] == "pseudo") cur_.kind = Kind::Pseudo;
      else if (w[1] == "element") cur_.kind = Kind::Element;
      else return fail("kind is real, pseudo or element");
      return true;
    }
    // A field of exactly one number: its word, its bit in seen_ and the member that receives it.
    // Bit 5 is absent from the table because the atoms line uses it.
    struct Scalar {
      const char* key;
      unsigned bit;
      double Component::*field;
    };
    static const Scalar scalars[] = {
        {"mw", 1u << 2, &Component::mw},         {"tb", 1u << 3, &Component::tb},
        {"sg", 1u << 4, &Component::sg},         {"tc", 1u << 6, &Component::tc},
        {"pc", 1u << 7, &Component::pc},         {"vc", 1u << 8, &Component::vc},
        {"omega", 1u << 9, &Component::omega},   {"dipole", 1u << 10, &Component::dipole},
        {"assoc", 1u << 11, &Component::assoc},
    };
    for (const Scalar& s : scalars) {
      if (key != s.key) continue;
      if (!once(s.bit) || !numbers(w, 1, 1, v)) return false;
      cur_.*s.field = v[0];
      return true;
    }
    if (key == "atoms") {
      if (!once(1u << 5) || !numbers(w, 5, 5, v)) return false;
      for (int i = 0; i < 5; ++i) {
        if (v[i] < 0.0) return fail("atom counts are not negative");
        cur_.atoms[i] = v[i];
      }
      return true;
    }
    if (key == "cp" || key == "cp2") {
      const bool second = key == "cp2";
      if (!once(second ? kSeenCp2 : kSeenCp) || !numbers(w, 1, 5, v)) return false;
      for (int i = 0; i < 5; ++i) (second ? cur_.cp2 : cur_.cp)[i] = v[i];
      return true;
    }
    if (key == "cprange") {
      if (!once(kSeenRange) || !numbers(w, 2, 3, v)) return false;
      // The field word plus three temperatures make four words. With two temperatures the upper
      // end equals the middle one: "cprange 200 1500" sets both t_mid and t_hi to 1500.
      const bool two = w.size() == 4;
      cur_.t_lo = v[0];
      cur_.t_mid = v[1];
      cur_.t_hi = two ? v[2] : v[1];
      if (!(cur_.t_lo > 0.0) || !(cur_.t_mid > cur_.t_lo) || (two && !(cur_.t_hi > cur_.t_mid)))
        return fail("the temperatures of cprange must be positive and rising");
      return true;
    }
    if (key == "hf") {
      if (!once(kSeenHf) || !numbers(w, 1, 1, v)) return false;
      cur_.hf = 1000.0 * v[0];  // kJ/mol -> kJ/kmol
      cur_.has_hf = true;
      return true;
    }
    return fail("unknown field " + std::string(key));
  }

  // Field bits of seen_ beyond the scalars.
  static constexpr unsigned kSeenCp = 1u << 12, kSeenCp2 = 1u << 13, kSeenRange = 1u << 14, kSeenHf = 1u << 15;

  // An ideal-gas heat capacity below 2 R at 300 K or 1000 K is a typing
  // error; so are two ranges that do not meet (within 0.1 %) where they join.
  bool heat_capacity_sound(const Component& c) {
    if (thermo::cp_r(c, 300.0) < 2.0 || thermo::cp_r(c, 1000.0) < 2.0)
      return fail("component " + std::string(c.abbr) + ": implausible heat capacity");
    if (c.two_ranges()) {
      const double a = thermo::detail::poly(c.cp, c.t_mid), b = thermo::detail::poly(c.cp2, c.t_mid);
      // With a = 5.000 the other range may differ by 0.005: 5.004 passes and 5.006 does not.
      if (std::fabs(a - b) > 1.0e-3 * std::fabs(a))
        return fail("component " + std::string(c.abbr) + ": the two heat-capacity ranges do not meet");
    }
    return true;
  }

  // Checks of a complete block.
  bool finish() {
    // The order matters: presence is checked before values, the given bits are set before the
    // estimates that depend on them, and the heat capacity is judged last, because a
    // pseudo-component without a cp line has none until fill_estimates has run.
    Component& c = cur_;
    const auto has = [&](unsigned bit) { return (seen_ & bit) != 0; };
    if (!has(1u << 0)) return fail("component " + std::string(c.abbr) + " has no name");
    if (!has(1u << 1)) return fail("component " + std::string(c.abbr) + " has no kind");
    if (!has(1u << 2) || !has(1u << 3) || !has(1u << 4) || !has(1u << 5))
      return fail("component " + std::string(c.abbr) + " needs mw, tb, sg and atoms");
    if (c.mw <= 0.0 || c.tb <= 0.0 || c.sg <= 0.0) return fail("mw, tb and sg must be positive");
    const unsigned vapour_bits = (1u << 6) | (1u << 7) | (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | kSeenCp |
                                 kSeenCp2 | kSeenRange | kSeenHf;
    if (c.kind == Kind::Element) {
      if (seen_ & vapour_bits) return fail("an element takes mw, tb, sg and atoms only");
    } else {
      if (c.kind == Kind::Real && (!has(1u << 6) || !has(1u << 7) || !has(1u << 8) || !has(1u << 9) || !has(kSeenCp)))
        return fail("component " + std::string(c.abbr) + " needs tc, pc, vc, omega and cp");
      if ((has(1u << 6) && c.tc <= 0.0) || (has(1u << 7) && c.pc <= 0.0) || (has(1u << 8) && c.vc <= 0.0))
        return fail("tc, pc and vc must be positive");
      if (c.omega <= -1.0 || c.omega >= 3.0) return fail("omega outside (-1, 3)");
      if (c.dipole < 0.0 || c.assoc < 0.0) return fail("dipole and assoc are not negative");
      // Remembers which constants came from the file, so that a later update_pseudo does not
      // replace them with estimates.
      c.given = (has(1u << 6) ? kGivenTc : 0u) | (has(1u << 7) ? kGivenPc : 0u) | (has(1u << 8) ? kGivenVc : 0u) |
                (has(1u << 9) ? kGivenOmega : 0u) | (has(kSeenCp) ? kGivenCp : 0u);
      if (has(kSeenCp2) != c.two_ranges())
        return fail("component " + std::string(c.abbr) + ": cp2 goes with a cprange of three temperatures");
      if (has(kSeenRange) && !has(kSeenCp)) return fail("component " + std::string(c.abbr) + ": cprange without cp");
      if (c.kind == Kind::Pseudo) fill_estimates(c);
      c.vapour = true;
      if (!heat_capacity_sound(c)) return false;
    }
    // Lands at the position whose number add_name has already handed out.
    db_.comps.push_back(c);
    open_ = false;
    return true;
  }

  // Copies without a length test: dst needs room for s.size() + 1 characters, which the callers
  // ensure by checking the length first.
  static void fassign_cstr(char* dst, std::string_view s) {
    std::size_t i = 0;
    for (; i < s.size(); ++i) dst[i] = s[i];
    dst[i] = '\0';
  }

  std::string_view origin_;
  std::string* error_;
  int lineno_ = 0;
  bool open_ = false;
  unsigned seen_ = 0;
  Component cur_;
  Db db_;
};

void report(const std::string& why) {
  const i64 unit = eqhost::get_int("ERR").value_or(kUnitErr);
  fcc::write_line(unit, " Component data: " + why);
}

}  // namespace

// Parses into a fresh Db and swaps it in only on success, so a faulty text leaves the loaded data
// as it was. After a successful load, pointers from an earlier get are no longer valid.
bool load_text(std::string_view text, std::string_view origin, std::string* error) {
  Db fresh;
  if (!Parser(origin, error).run(text, fresh)) return false;
  fresh.loaded = true;
  db() = std::move(fresh);
  return true;
}

bool load_file(const std::string& path, std::string* error) {
  // Read whole or not at all: a read that fails is never the end of the data.
  const std::optional<std::string> text = eqhost::read_file_text(path, eqhost::kMostTextBytes, error);
  if (!text) return false;
  if (!load_text(*text, path, error)) return false;
  // Set after load_text, which replaces the whole Db and would wipe an earlier value.
  db().from = path;
  return true;
}

// A failure is reported but not remembered, so the next call tries again. A COMPDB setting that is
// not blank decides the path alone: if that file fails, the installed one is not tried.
bool ensure_loaded() {
  if (db().loaded) return true;
  std::string path;
  const std::optional<std::string> setting = eqhost::get_char("COMPDB");
  if (setting && !fcc::trim(*setting).empty()) {
    path = std::string(fcc::trim(*setting));
  } else {
    path = installed::find(installed::kComponents);
    if (path.empty()) {
      report("no component data installed with the host (" + installed::expected(installed::kComponents) + ")");
      return false;
    }
  }
  std::string why;
  if (load_file(path, &why)) return true;
  report(why);
  return false;
}

void unload() { db() = Db{}; }

const std::string& loaded_from() { return db().from; }

i64 count() { return static_cast<i64>(db().comps.size()); }

// Does not load anything, so before a load the result is null for any number. The pointer refers
// into comps and lasts until the next load or unload.
const Component* get(i64 num) {
  const Db& d = db();
  if (num < 1 || num > static_cast<i64>(d.comps.size())) return nullptr;
  return &d.comps[static_cast<std::size_t>(num - 1)];
}

// Loads the data when needed. A failed load, a blank name and an unknown name all give 0, which is
// never a component number.
i64 find(std::string_view name) {
  if (!ensure_loaded()) return 0;
  const std::string_view n = fcc::trim(name);
  if (n.empty()) return 0;
  for (const Entry& e : db().names)
    if (same_nocase(e.key, n)) return e.num;
  return 0;
}

double watson_k(double tb, double sg) { return std::cbrt(tb * 1.8) / sg; }

// Estimates the constants from boiling point (K), specific gravity and molecular weight, which
// enters the heat capacity alone. Results are in K, bar and cm3/mol, with the heat capacity as
// multiples of the gas constant.
Estimate estimate(double tb, double sg, double mw) {
  Estimate e{};
  const double t = tb * 1.8;  // the correlations take degrees Rankine
  const double s2 = sg * sg;
  // In degrees Rankine. For tb = 400 K and sg = 0.75 the terms are 949.95 + 368.96 - 274.98 =
  // 1043.94, or 579.97 K after the division below.
  const double tc_r = 341.7 + 811.0 * sg + (0.4244 + 0.1174 * sg) * t + (0.4669 - 3.2623 * sg) * 1.0e5 / t;
  // Natural logarithm of the critical pressure in psi; the conversion to bar follows the
  // exponential.
  const double ln_pc = 8.3634 - 0.0566 / sg - (0.24244 + 2.2898 / sg + 0.11857 / s2) * 1.0e-3 * t +
                       (1.4685 + 3.648 / sg + 0.47227 / s2) * 1.0e-7 * t * t -
                       (0.42019 + 1.6977 / s2) * 1.0e-10 * t * t * t;
  e.tc = tc_r / 1.8;
  e.pc = std::exp(ln_pc) * kBarPerPsi;
  const double k = watson_k(tb, sg);
  const double tbr = tb / e.tc;
  // Boiling point over critical temperature picks the formula: 400 / 579.97 = 0.69 takes the
  // first. There the pressure at the boiling point is one atmosphere, hence the division of pc by
  // 1.01325 bar.
  if (tbr < 0.8) {
    const double t6 = std::pow(tbr, 6);
    e.omega = (-std::log(e.pc / 1.01325) - 5.92714 + 6.09648 / tbr + 1.28862 * std::log(tbr) - 0.169347 * t6) /
              (15.2518 - 15.6875 / tbr - 13.4721 * std::log(tbr) + 0.43577 * t6);
  } else {
    e.omega = -7.904 + 0.1352 * k - 0.007465 * k * k + 8.359 * tbr + (1.408 - 0.01063 * k) / tbr;
  }
  e.vc = (0.2905 - 0.085 * e.omega) * kRcm3bar * e.tc / e.pc;
  // Ideal-gas heat capacity in kJ/(kg K) with T in K; the curvature term
  // holds for 10 < K < 12.8.
  const double w = e.omega;
  const double a0 = -1.41779 + 0.11828 * k;
  const double a1 = -(6.99724 - 8.69326 * k + 0.27715 * k * k) * 1.0e-4;
  const double a2 = -2.2582e-6;
  const double b0 = 1.09223 - 2.48245 * w;
  const double b1 = -(3.434 - 7.14 * w) * 1.0e-3;
  const double b2 = -(7.2661 - 9.2561 * w) * 1.0e-7;
  double c = 0.0;
  // Outside these limits the correction stays 0; the test on w also keeps the division below from
  // meeting zero. For k = 11.95 and w = 0.3, q is -0.5525 and c is 0.305.
  if (k > 10.0 && k < 12.8 && w > 0.0) {
    const double q = (12.8 - k) * (10.0 - k) / (10.0 * w);
    c = q * q;
  }
  // Turns kJ/(kg K) into multiples of the gas constant: the molecular weight makes it per kmol,
  // and kR divides it out.
  const double per_r = mw / kR;
  e.cp[0] = per_r * (a0 - c * b0);
  e.cp[1] = per_r * (a1 - c * b1);
  e.cp[2] = per_r * (a2 - c * b2);
  return e;
}

// Changes the component in place, so pointers from get see the new values. Real components and
// elements are refused.
bool update_pseudo(i64 num, double mw, double tb, double sg) {
  if (get(num) == nullptr) return false;
  Component& c = db().comps[static_cast<std::size_t>(num - 1)];
  if (c.kind != Kind::Pseudo) return false;
  // A value that is zero, negative or not finite leaves the stored one, yet the estimates are
  // still worked out again from what is then held.
  const auto usable = [](double v) { return std::isfinite(v) && v > 0.0; };
  if (usable(mw)) c.mw = mw;
  if (usable(tb)) c.tb = tb;
  if (usable(sg)) c.sg = sg;
  fill_estimates(c);
  return true;
}

}  // namespace eqhost::comp
