#include "host/modelfiles/modelfiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/console/msgbox.h"
#include "host/structure/structure.h"

namespace eqhost::mdl {
namespace {

constexpr std::string_view kTag = "EQSDATA";

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = fcc::to_upper(c);
  return u;
}

// Trailing blanks only: a trailing NUL is data and is kept.
std::string_view cut_blanks(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// ---- writing ----------------------------------------------------------------------

class Writer {
 public:
  explicit Writer(Kind k) {
    out_ = std::string(kTag) + " " + std::to_string(kFormatVersion) + " " + upper(extension(k)) + "\n";
  }
  void integer(std::string_view key, i64 v) { head("int", key) += std::to_string(v) + "\n"; }
  void real(std::string_view key, double v) { head("real", key) += number(v) + "\n"; }
  void text(std::string_view key, std::string_view s) { head("text", key) += quote(s) + "\n"; }
  void title(const TitleBox& box) { texts("title", std::vector<std::string>(box.begin(), box.end())); }
  void ints(std::string_view key, const std::vector<i64>& v) {
    head("ints", key) += std::to_string(v.size());
    for (std::size_t k = 0; k < v.size(); ++k) out_ += (k % 10 == 0 ? "\n  " : " ") + std::to_string(v[k]);
    out_ += "\n";
  }
  void reals(std::string_view key, const std::vector<double>& v) {
    head("reals", key) += std::to_string(v.size()) + "\n";
    for (double x : v) out_ += "  " + number(x) + "\n";
  }
  void texts(std::string_view key, const std::vector<std::string>& v) {
    head("texts", key) += std::to_string(v.size()) + "\n";
    for (const std::string& s : v) out_ += "  " + quote(s) + "\n";
  }
  void codes(std::string_view key, std::string_view chars) {
    head("codes", key) += std::to_string(chars.size());
    for (std::size_t k = 0; k < chars.size(); ++k)
      out_ += (k % 20 == 0 ? "\n  " : " ") + std::to_string(static_cast<unsigned char>(chars[k]));
    out_ += "\n";
  }
  void expect(bool, std::string_view) {}
  std::string finish() { return out_ + "end\n"; }

 private:
  std::string& head(std::string_view type, std::string_view key) {
    out_.append(type).append(6 - type.size(), ' ').append(key).push_back(' ');
    return out_;
  }
  // The shortest text that reads back to the same double.
  static std::string number(double v) {
    char buf[40];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  }
  static std::string quote(std::string_view s) { return "\"" + escape_text(cut_blanks(s)) + "\""; }
  std::string out_;
};

// ---- reading ----------------------------------------------------------------------

struct Token {
  std::string s;
  bool quoted = false;
  int line = 0;  // 1-based line of the file the token starts on
};

bool tokenise(const std::string& in, std::vector<Token>& out, std::string* why) {
  std::size_t p = 0;
  int line = 1;
  const auto at = [&](const std::string& t) { return fail(why, "line " + std::to_string(line) + ": " + t); };
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  while (true) {
    while (p < in.size() && (in[p] == ' ' || in[p] == '\n' || in[p] == '\t' || in[p] == '\r')) {
      if (in[p] == '\n') ++line;
      ++p;
    }
    if (p >= in.size()) return true;
    Token t;
    t.line = line;
    if (in[p] == '"') {
      t.quoted = true;
      ++p;
      while (true) {
        if (p >= in.size() || in[p] == '\n') return at("a text is not closed");
        const char c = in[p++];
        if (c == '"') break;
        if (c != '\\') {
          t.s.push_back(c);
          continue;
        }
        if (p >= in.size()) return at("a text is not closed");
        const char e = in[p++];
        if (e == '"' || e == '\\') {
          t.s.push_back(e);
        } else if (e == 'x' && p + 1 < in.size() && hex(in[p]) >= 0 && hex(in[p + 1]) >= 0) {
          t.s.push_back(static_cast<char>(hex(in[p]) * 16 + hex(in[p + 1])));
          p += 2;
        } else {
          return at("a text holds an unknown escape");
        }
      }
    } else {
      while (p < in.size() && in[p] != ' ' && in[p] != '\n' && in[p] != '\t' && in[p] != '\r') t.s.push_back(in[p++]);
    }
    out.push_back(std::move(t));
  }
}

bool parse_int(const Token& t, i64& v) {
  if (t.quoted || t.s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long x = std::strtoll(t.s.c_str(), &end, 10);
  if (errno != 0 || end != t.s.c_str() + t.s.size()) return false;
  v = x;
  return true;
}

bool parse_real(const Token& t, double& v) {
  if (t.quoted || t.s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double x = std::strtod(t.s.c_str(), &end);
  if (errno == ERANGE && std::fabs(x) > 1.0) return false;
  if (end != t.s.c_str() + t.s.size() || !std::isfinite(x)) return false;
  v = x;
  return true;
}

// The record keys of the flag arrays of the variable data.
constexpr const char* kFlagKeys[kFlagArrays] = {"kind", "role", "flag3", "flag4", "flag5", "stream", "flag7"};

struct Record {
  std::string type;
  int line = 0;            // the line of its type word
  std::vector<int> lines;  // the line of each value
  std::vector<i64> ints;
  std::vector<double> reals;
  std::vector<std::string> texts;
};

// The records of one file, with the first fault met while taking them apart.
// Faults name the line of the file they were found on.
class Fields {
 public:
  bool parse(const std::string& content, Kind expect, std::string* why) {
    if (content.compare(0, kTag.size() + 1, std::string(kTag) + " ") != 0) return fail(why, "not a model data file");
    // A file cut short lacks its closing "end": said so before anything else.
    std::size_t last = content.find_last_not_of(" \t\r\n");
    if (last == std::string::npos || last < 2 || content.compare(last - 2, 3, "end") != 0 ||
        (last >= 3 && content[last - 3] != '\n' && content[last - 3] != ' '))
      return fail(why, "the file is cut short");
    std::vector<Token> tok;
    if (!tokenise(content, tok, why)) return false;
    if (tok.size() < 3 || tok[0].quoted || tok[0].s != kTag) return fail(why, "not a model data file");
    i64 version = 0;
    if (!parse_int(tok[1], version) || version != kFormatVersion)
      return fail(why, "version " + tok[1].s + " of the layout is not known");
    if (tok[2].s != upper(extension(expect)))
      return fail(why, "holds " + tok[2].s + " data, not " + upper(extension(expect)));
    std::size_t p = 3;
    const auto at = [&](int line, const std::string& t) { return fail(why, "line " + std::to_string(line) + ": " + t); };
    while (true) {
      if (p >= tok.size()) return fail(why, "the file is cut short");
      const Token& type = tok[p++];
      if (!type.quoted && type.s == "end") {
        if (p != tok.size()) return at(tok[p].line, "there is more after the end");
        return true;
      }
      if (p >= tok.size() || tok[p].quoted) return at(type.line, "a record has no key");
      const std::string key = tok[p++].s;
      Record r;
      r.type = type.s;
      r.line = type.line;
      const bool list = r.type == "ints" || r.type == "reals" || r.type == "texts" || r.type == "codes";
      i64 n = 1;
      if (list && (p >= tok.size() || !parse_int(tok[p++], n) || n < 0 || static_cast<std::size_t>(n) > tok.size() - p))
        return at(type.line, "the length of \"" + key + "\" is not valid");
      if (!list && p >= tok.size()) return at(type.line, "\"" + key + "\" has no value");
      for (i64 k = 0; k < n; ++k) {
        const Token& t = tok[p++];
        i64 iv = 0;
        double rv = 0.0;
        if (r.type == "int" || r.type == "ints") {
          if (!parse_int(t, iv)) return at(t.line, "\"" + key + "\" holds \"" + t.s + "\", not an integer");
          r.ints.push_back(iv);
        } else if (r.type == "codes") {
          if (!parse_int(t, iv) || iv < 0 || iv > 255)
            return at(t.line, "\"" + key + "\" holds \"" + t.s + "\", not a character code");
          r.ints.push_back(iv);
        } else if (r.type == "real" || r.type == "reals") {
          if (!parse_real(t, rv)) return at(t.line, "\"" + key + "\" holds \"" + t.s + "\", not a finite real");
          r.reals.push_back(rv);
        } else if (r.type == "text" || r.type == "texts") {
          if (!t.quoted) return at(t.line, "\"" + key + "\" holds a text without quotes");
          r.texts.push_back(t.s);
        } else {
          return at(type.line, "a record of the unknown type \"" + r.type + "\"");
        }
        r.lines.push_back(t.line);
      }
      const int line = r.line;
      if (!recs_.emplace(key, std::move(r)).second) return at(line, "\"" + key + "\" is given twice");
    }
  }

  i64 integer(std::string_view key) {
    const Record* r = find(key, "int");
    return r ? r->ints[0] : 0;
  }
  double real(std::string_view key) {
    const Record* r = find(key, "real");
    return r ? r->reals[0] : 0.0;
  }
  std::string text(std::string_view key) {
    const Record* r = find(key, "text");
    return r ? r->texts[0] : std::string();
  }
  std::vector<i64> ints(std::string_view key) {
    const Record* r = find(key, "ints");
    return r ? r->ints : std::vector<i64>();
  }
  std::vector<double> reals(std::string_view key) {
    const Record* r = find(key, "reals");
    return r ? r->reals : std::vector<double>();
  }
  std::vector<std::string> texts(std::string_view key) {
    const Record* r = find(key, "texts");
    return r ? r->texts : std::vector<std::string>();
  }
  std::string codes(std::string_view key) {
    const Record* r = find(key, "codes");
    std::string s;
    if (r)
      for (i64 c : r->ints) s.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    return s;
  }
  TitleBox title() {
    TitleBox box;
    const std::vector<std::string> t = texts("title");
    if (error_.empty() && t.size() != box.size()) error_ = where("title") + "the title box does not have five lines";
    for (std::size_t k = 0; k < box.size() && k < t.size(); ++k) box[k] = t[k];
    return box;
  }

  // The same records read into the fields of the data, as the layouts ask.
  void integer(std::string_view key, i64& v) { v = integer(key); }
  void real(std::string_view key, double& v) { v = real(key); }
  void text(std::string_view key, std::string& v) { v = text(key); }
  void ints(std::string_view key, std::vector<i64>& v) { v = ints(key); }
  void reals(std::string_view key, std::vector<double>& v) { v = reals(key); }
  void texts(std::string_view key, std::vector<std::string>& v) { v = texts(key); }
  void codes(std::string_view key, std::string& v) { v = codes(key); }
  void title(TitleBox& b) { b = title(); }
  void expect(bool cond, std::string_view t) {
    if (!cond) fault(std::string(t));
  }

  // A fault found while filling the data from the records.
  void fault(const std::string& t) {
    if (error_.empty()) error_ = t;
  }
  // After the layout has taken its records: a record it does not know is a
  // fault of the file (the writers never write one).
  bool ok(std::string* why) {
    if (error_.empty()) {
      const Record* first = nullptr;
      std::string name;
      for (const auto& [key, r] : recs_)
        if (used_.count(key) == 0 && (first == nullptr || r.line < first->line)) first = &r, name = key;
      if (first != nullptr)
        error_ = "line " + std::to_string(first->line) + ": a record of unknown key \"" + name + "\"";
    }
    return error_.empty() || fail(why, error_);
  }

  // "line L (record "key"): ", of the record or of its value K (0-based);
  // empty for a key the file does not hold.
  std::string where(std::string_view key, std::ptrdiff_t k = -1) const {
    const auto it = recs_.find(std::string(key));
    if (it == recs_.end()) return std::string();
    const Record& r = it->second;
    const int line = k >= 0 && static_cast<std::size_t>(k) < r.lines.size() ? r.lines[static_cast<std::size_t>(k)] : r.line;
    return "line " + std::to_string(line) + " (record \"" + std::string(key) + "\"): ";
  }
  // The value of an integer record, when the file holds one.
  std::optional<i64> count(std::string_view key) const {
    const auto it = recs_.find(std::string(key));
    if (it == recs_.end() || it->second.type != "int") return std::nullopt;
    return it->second.ints[0];
  }

 private:
  const Record* find(std::string_view key, std::string_view type) {
    auto it = recs_.find(std::string(key));
    if (it == recs_.end() || it->second.type != type) {
      if (error_.empty())
        error_ = it == recs_.end() ? "\"" + std::string(key) + "\" is missing"
                                   : where(key) + "\"" + std::string(key) + "\" is not a record of type " +
                                         std::string(type);
      return nullptr;
    }
    used_.insert(it->first);
    return &it->second;
  }
  std::map<std::string, Record> recs_;
  std::set<std::string> used_;
  std::string error_;
};

// ---- sizes ------------------------------------------------------------------------
// The largest file a data set's counts allow, generously: every number with
// room for its longest form and blanks, every text with room for its widest
// escaped form, and a fixed allowance for the title, the scalar records and
// free line breaks. A file larger than that is not read.

constexpr i64 kNumberBytes = 64, kTextBytes = 512, kFixedBytes = 64 * 1024;
// Every count of a file that reaches this is refused before it is multiplied.
constexpr i64 kMostCount = i64{1} << 40;

i64 clamp_count(std::optional<i64> v) { return v ? std::clamp<i64>(*v, 0, kMostCount) : 0; }

template <class Get>
i64 most_bytes(Kind k, Get get) {
  const i64 nvar = clamp_count(get("nvar")), neqn = clamp_count(get("neqn"));
  switch (k) {
    case Kind::MVD:
      // Four reals, seven codes and an entry of the third list per variable,
      // label and name; an equation name per equation; the index arrays.
      return kFixedBytes + nvar * (12 * kNumberBytes + 2 * kTextBytes) + neqn * kTextBytes +
             (clamp_count(get("n3")) + clamp_count(get("n4")) + 1) * kNumberBytes;
    case Kind::MSD:
      return kFixedBytes + (2 * clamp_count(get("nnz")) + nvar) * kNumberBytes;
    case Kind::MCD: {
      // At most 1000 points a spline.
      const i64 nvp = clamp_count(get("nvp")), nlump = clamp_count(get("nlump"));
      const i64 nspl = clamp_count(get("nsplines"));
      const i64 points = std::min<i64>(nspl * 1000, kMostCount);
      const double vars = static_cast<double>(nvp) * static_cast<double>(points) + static_cast<double>(nlump);
      const double bytes = static_cast<double>(kFixedBytes) + 2.0 * static_cast<double>(nspl) * kNumberBytes +
                           2.0 * vars * kNumberBytes + static_cast<double>(nvp) * (2 * kNumberBytes + kTextBytes) +
                           static_cast<double>(nlump) * (2 * kNumberBytes + kTextBytes);
      return bytes >= 9.0e18 ? std::numeric_limits<i64>::max() : static_cast<i64>(bytes);
    }
    case Kind::MPD:
    case Kind::PPD:
    case Kind::MDL:
      return kFixedBytes;
  }
  return kFixedBytes;
}

// The integer records among the leading lines of a file too large to take
// apart whole before its counts are known. Lists are stepped over; a record
// cut by the end of the head ends the scan.
std::map<std::string, i64> head_counts(std::string_view head) {
  std::map<std::string, i64> out;
  const std::size_t cut = head.rfind('\n');
  std::vector<Token> tok;
  std::string ignored;
  if (cut == std::string_view::npos || !tokenise(std::string(head.substr(0, cut + 1)), tok, &ignored)) return out;
  std::size_t p = 3;
  while (p + 1 < tok.size()) {
    const std::string& type = tok[p].s;
    const std::string& key = tok[p + 1].s;
    p += 2;
    if (type == "int" || type == "real" || type == "text") {
      i64 v = 0;
      if (p < tok.size() && type == "int" && parse_int(tok[p], v)) out.emplace(key, v);
      ++p;
    } else {
      i64 n = 0;
      if (p >= tok.size() || !parse_int(tok[p], n) || n < 0) break;
      if (static_cast<std::size_t>(n) >= tok.size() - p) break;
      p += 1 + static_cast<std::size_t>(n);
    }
  }
  return out;
}

// ---- consistency --------------------------------------------------------------

// The checks of a data set's values. When the data were read from a file
// (FIELDS), a fault names the line and record it was found in.
class Rules {
 public:
  Rules(std::string* why, const Fields* fields) : why_(why), fields_(fields) {}
  Rules& at_least(std::string_view key, std::string_view what, i64 v, i64 low) {
    if (ok_ && v < low) set(key, -1, std::string(what) + " is " + std::to_string(v) + ", below " + std::to_string(low));
    return *this;
  }
  Rules& at_most(std::string_view key, std::string_view what, i64 v, i64 high) {
    if (ok_ && v > high)
      set(key, -1, std::string(what) + " is " + std::to_string(v) + ", above " + std::to_string(high));
    return *this;
  }
  template <class V>
  Rules& size(std::string_view key, std::string_view what, const V& v, i64 n) {
    if (ok_ && static_cast<i64>(v.size()) != n)
      set(key, -1, std::string(what) + " holds " + std::to_string(v.size()) + " entries, not " + std::to_string(n));
    return *this;
  }
  Rules& finite(std::string_view key, std::string_view what, const std::vector<double>& v) {
    for (std::size_t k = 0; ok_ && k < v.size(); ++k)
      if (!std::isfinite(v[k])) set(key, static_cast<std::ptrdiff_t>(k), std::string(what) + " " + std::to_string(k + 1) + " is not finite");
    return *this;
  }
  Rules& finite(std::string_view key, std::string_view what, double v) {
    if (ok_ && !std::isfinite(v)) set(key, -1, std::string(what) + " is not finite");
    return *this;
  }
  Rules& width(std::string_view key, std::string_view what, const std::vector<std::string>& v, std::size_t w) {
    for (std::size_t k = 0; ok_ && k < v.size(); ++k)
      if (cut_blanks(v[k]).size() > w)
        set(key, static_cast<std::ptrdiff_t>(k), std::string(what) + " " + std::to_string(k + 1) + " is longer than " + std::to_string(w));
    return *this;
  }
  Rules& within(std::string_view key, std::string_view what, const std::vector<i64>& v, i64 low, i64 high) {
    for (std::size_t k = 0; ok_ && k < v.size(); ++k)
      if (v[k] < low || v[k] > high)
        set(key, static_cast<std::ptrdiff_t>(k),
            std::string(what) + " " + std::to_string(k + 1) + " is " + std::to_string(v[k]) + ", outside " +
                std::to_string(low) + ".." + std::to_string(high));
    return *this;
  }
  Rules& require(std::string_view key, bool cond, std::string_view text) {
    if (ok_ && !cond) set(key, -1, std::string(text));
    return *this;
  }
  bool ok() const { return ok_; }

 private:
  void set(std::string_view key, std::ptrdiff_t k, const std::string& t) {
    ok_ = false;
    if (why_ != nullptr) *why_ = (fields_ != nullptr ? fields_->where(key, k) : std::string()) + t;
  }
  std::string* why_;
  const Fields* fields_;
  bool ok_ = true;
};

bool check(const VariableData& d, std::string* why, const Fields* f = nullptr) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0)
      .at_least("neqn", "the equation count", d.neqn, 0)
      .at_least("n3", "the third count", d.n3, 0)
      .at_least("n4", "the fourth count", d.n4, 0);
  if (!r.ok()) return false;
  r.size("values", "the initial values", d.values, d.nvar)
      .size("lower", "the lower bounds", d.lower, d.nvar)
      .size("upper", "the upper bounds", d.upper, d.nvar)
      .size("third", "the third bounds", d.third, d.nvar)
      .size("index1", "the first index array", d.index1, d.n3)
      .size("index2", "the second index array", d.index2, d.n4)
      .size("list3", "the third integer array", d.list3, std::max<i64>(0, d.nvar - d.neqn + 1))
      .size("labels", "the labels", d.labels, d.nvar)
      .size("names", "the names", d.names, d.nvar)
      .size("equations", "the equation names", d.equations, d.neqn)
      .finite("values", "initial value", d.values)
      .finite("lower", "lower bound", d.lower)
      .finite("upper", "upper bound", d.upper)
      .finite("third", "third bound", d.third)
      .width("labels", "label", d.labels, kLabelWidth)
      .width("names", "name", d.names, kNameWidth)
      .width("equations", "equation name", d.equations, kEquationWidth);
  for (int f = 0; f < kFlagArrays; ++f)
    r.size(kFlagKeys[f], "flag array " + std::to_string(f + 1), d.flags[f], d.nvar);
  return r.ok();
}

bool check(const ParameterData& d, std::string* why, const Fields* f = nullptr) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0)
      .at_least("neqn", "the equation count", d.neqn, 0)
      .at_least("n3", "the third count", d.n3, 0)
      .at_least("n4", "the fourth count", d.n4, 0)
      .at_least("nnz", "the non-zero count", d.nnz, 0)
      .finite("density", "the density", d.density);
  return r.ok();
}

bool check(const SparsityData& d, std::string* why, const Fields* f = nullptr) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0).at_least("neqn", "the equation count", d.neqn, 0);
  if (!r.ok()) return false;
  r.size("cols", "the column list", d.cols, static_cast<i64>(d.rows.size()))
      .size("groups", "the groups", d.groups, d.nvar)
      .within("rows", "row", d.rows, 1, d.neqn)
      .within("cols", "column", d.cols, 1, d.nvar)
      .within("groups", "direction of variable", d.groups, d.rows.empty() ? 0 : 1, d.nvar);
  if (!r.ok()) return false;
  const i64 most = d.groups.empty() ? 0 : *std::max_element(d.groups.begin(), d.groups.end());
  r.require("directions", d.directions == most, "the direction count is not the largest direction");
  r.require("rows", d.rows.empty() || valid_colouring(d.rows, d.cols, d.groups, d.nvar),
            "two variables of one equation share a direction");
  return r.ok();
}

bool check(const PlantData& d, std::string* why, const Fields* f = nullptr) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0).at_least("nnz", "the non-zero count", d.nnz, 0);
  return r.ok();
}

bool check(const CollocationData& d, std::string* why, const Fields* f = nullptr) {
  Rules r(why, f);
  r.at_least("nvp", "the variables per point", d.nvp, 0)
      .at_least("nlump", "the lumped variables", d.nlump, 0)
      .at_least("nsplines", "the number of splines", d.nsplines, 1)
      .at_least("maxsplines", "the spline limit", d.max_splines, d.nsplines)
      .size("breaks", "the break points", d.breaks, d.nsplines + 1)
      .size("points", "the point counts", d.points, d.nsplines)
      .within("points", "point count of spline", d.points, 1, 1000)
      // The per-point and lumped counts are held to their lists before the
      // block's variable count is formed from them.
      .size("first", "the first point's values", d.first, d.nvp)
      .size("last", "the last point's values", d.last, d.nvp)
      .size("names", "the point-variable names", d.names, d.nvp)
      .size("lumped", "the lumped texts", d.lumped, d.nlump)
      .size("lumpeda", "the first lumped values", d.lumped_a, d.nlump)
      .size("lumpedb", "the second lumped values", d.lumped_b, d.nlump);
  if (!r.ok()) return false;
  const i64 nvar = d.nvar();
  r.require("nvp", nvar >= 0, "the collocation counts give more variables than a block can hold");
  r.size("index2a", "the first index column", d.index2a, nvar)
      .size("index2b", "the second index column", d.index2b, nvar)
      .finite("zlast", "the start of the last spline", d.zlast)
      .finite("breaks", "break point", d.breaks)
      .finite("first", "value at the first point", d.first)
      .finite("last", "value at the last point", d.last)
      .finite("lumpeda", "lumped value", d.lumped_a)
      .finite("lumpedb", "lumped value", d.lumped_b);
  return r.ok();
}

bool check(const Definition& d, std::string* why, const Fields* f = nullptr) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0)
      .at_least("neqn", "the equation count", d.neqn, 0)
      .at_least("nnz", "the non-zero count", d.nnz, 0)
      .size("options", "the general options", d.options, 50);
  return r.ok();
}

// ---- layouts ------------------------------------------------------------------
// The records of each data set in file order, one list for writing and reading.


template <class IO>
void layout(IO& io, VariableData& d) {
  io.title(d.title);
  io.integer("nvar", d.nvar);
  io.integer("neqn", d.neqn);
  io.integer("n3", d.n3);
  io.integer("n4", d.n4);
  io.reals("values", d.values);
  io.reals("lower", d.lower);
  io.reals("upper", d.upper);
  io.reals("third", d.third);
  io.ints("index1", d.index1);
  io.ints("index2", d.index2);
  io.ints("list3", d.list3);
  io.texts("labels", d.labels);
  io.texts("names", d.names);
  io.texts("equations", d.equations);
  for (int f = 0; f < kFlagArrays; ++f) io.codes(kFlagKeys[f], d.flags[f]);
}

template <class IO>
void layout(IO& io, ParameterData& d) {
  io.title(d.title);
  io.integer("context", d.context);
  io.integer("nvar", d.nvar);
  io.integer("neqn", d.neqn);
  io.integer("n3", d.n3);
  io.integer("n4", d.n4);
  io.integer("nnz", d.nnz);
  io.integer("minspan", d.min_span);
  io.integer("maxspan", d.max_span);
  io.integer("groups", d.groups);
  io.real("density", d.density);
  io.text("line", d.line);
  io.integer("flag1", d.flags[0]);
  io.integer("flag2", d.flags[1]);
  io.integer("flag3", d.flags[2]);
  io.text("word18", d.word18);
  io.integer("word19", d.word19);
  io.integer("word20", d.word20);
}

template <class IO>
void layout(IO& io, SparsityData& d) {
  io.title(d.title);
  io.integer("nvar", d.nvar);
  io.integer("neqn", d.neqn);
  i64 nnz = static_cast<i64>(d.rows.size());
  io.integer("nnz", nnz);
  io.integer("directions", d.directions);
  io.ints("rows", d.rows);
  io.ints("cols", d.cols);
  io.ints("groups", d.groups);
  io.expect(static_cast<i64>(d.rows.size()) == nnz, "the non-zero count is not the length of the pattern");
}

template <class IO>
void layout(IO& io, PlantData& d) {
  io.title(d.title);
  io.integer("context", d.context);
  io.integer("nvar", d.nvar);
  io.integer("nnz", d.nnz);
  io.integer("word", d.word);
}

template <class IO>
void layout(IO& io, CollocationData& d) {
  io.title(d.title);
  io.integer("nvp", d.nvp);
  io.integer("nlump", d.nlump);
  io.integer("neqlater", d.neq_later);
  io.integer("neqfirst", d.neq_first);
  io.integer("neqlater2", d.neq_later2);
  io.integer("nsplines", d.nsplines);
  io.integer("maxsplines", d.max_splines);
  io.integer("word11", d.word11);
  io.integer("word13", d.word13);
  io.integer("nvp2", d.nvp2);
  io.real("zlast", d.zlast);
  io.reals("breaks", d.breaks);
  io.ints("points", d.points);
  io.ints("index2a", d.index2a);
  io.ints("index2b", d.index2b);
  io.reals("first", d.first);
  io.reals("last", d.last);
  io.texts("names", d.names);
  io.texts("lumped", d.lumped);
  io.reals("lumpeda", d.lumped_a);
  io.reals("lumpedb", d.lumped_b);
}

template <class IO>
void layout(IO& io, Definition& d) {
  io.title(d.title);
  io.integer("level", d.level);
  io.integer("nvar", d.nvar);
  io.integer("neqn", d.neqn);
  io.integer("n3", d.n3);
  io.integer("n4", d.n4);
  io.integer("nnz", d.nnz);
  io.ints("options", d.options);
  io.text("entry", d.entry);
  io.text("kind", d.kind);
}

std::string size_fault(std::uintmax_t size, i64 most) {
  return "the file holds " + std::to_string(size) + " bytes, more than its counts allow (at most " +
         std::to_string(most) + ")";
}

// The text of a data set: a file of the build in hand that is held until its
// end (hold_writes), or the file in the model directory, once any journal
// left there is settled. A file larger than the counts at its head allow is
// not read past its head.
std::optional<std::string> read_text(std::string_view dir, std::string_view name, Kind k, std::string* why) {
  if (!plain_name(name)) {
    fail(why, "\"" + std::string(fcc::trim(name)) + "\" is not a plain model name");
    return std::nullopt;
  }
  if (const std::optional<std::string> held = held_file(dir, name, extension(k))) return held;
  if (!settle_on_access(dir, why)) return std::nullopt;
  const std::string path = find_existing(dir, name, extension(k));
  if (path.empty()) {
    fail(why, join_path(dir, name, extension(k)) + " does not exist");
    return std::nullopt;
  }
  // Read whole (a read that fails is never the end of the file); once the
  // head is in, the counts it holds bound the rest.
  WholeRead how;
  how.most = std::numeric_limits<std::size_t>::max();
  how.head_bytes = static_cast<std::size_t>(kFixedBytes);
  how.head = [&](std::string_view head, std::uintmax_t size, std::string* w) {
    const std::map<std::string, i64> counts = head_counts(head);
    const i64 most = most_bytes(k, [&](std::string_view key) -> std::optional<i64> {
      const auto it = counts.find(std::string(key));
      return it == counts.end() ? std::nullopt : std::optional<i64>(it->second);
    });
    return size <= static_cast<std::uintmax_t>(most) || fail(w, path + ": " + size_fault(size, most));
  };
  std::optional<std::string> text = read_file_text(path, how, why);
  // What a write over the file checks it against, and a build record digests.
  if (text) note_text_read(path, *text);
  return text;
}

// Take apart, fill and check one data set of the text of the file PATH.
template <class Data>
std::optional<Data> decode_as(const std::string* text, const std::string& path, Kind k, std::string* why) {
  if (text == nullptr) return std::nullopt;
  Fields f;
  std::string reason;
  if (!f.parse(*text, k, &reason)) {
    fail(why, path + ": " + reason);
    return std::nullopt;
  }
  const i64 most = most_bytes(k, [&](std::string_view key) { return f.count(key); });
  if (text->size() > static_cast<std::size_t>(most)) {
    fail(why, path + ": " + size_fault(text->size(), most));
    return std::nullopt;
  }
  Data d;
  layout(f, d);
  if (!f.ok(&reason) || !check(d, &reason, &f)) {
    fail(why, path + ": " + reason);
    return std::nullopt;
  }
  return d;
}

// Read, take apart, fill and check one data set.
template <class Data>
std::optional<Data> read_as(std::string_view dir, std::string_view name, Kind k, std::string* why) {
  const std::optional<std::string> text = read_text(dir, name, k, why);
  return decode_as<Data>(text ? &*text : nullptr, join_path(dir, name, extension(k)), k, why);
}

// Check and write one data set.
template <class Data>
std::optional<std::string> encode_as(Kind k, const Data& d, std::string* why) {
  if (!check(d, why)) return std::nullopt;
  Writer w(k);
  Data copy = d;
  layout(w, copy);
  return w.finish();
}

}  // namespace

std::string_view extension(Kind k) {
  switch (k) {
    case Kind::MVD:
      return "mvd";
    case Kind::MPD:
      return "mpd";
    case Kind::MSD:
      return "msd";
    case Kind::PPD:
      return "ppd";
    case Kind::MCD:
      return "mcd";
    case Kind::MDL:
      return "mdl";
  }
  return "";
}

std::optional<Kind> kind_of(std::string_view text) {
  for (Kind k : {Kind::MVD, Kind::MPD, Kind::MSD, Kind::PPD, Kind::MCD, Kind::MDL})
    if (fcc::feq_nocase(fcc::trim(text), extension(k))) return k;
  return std::nullopt;
}

std::string ParameterData::entry() const {
  const std::size_t comma = line.find(',');
  return std::string(fcc::trim(std::string_view(line).substr(0, comma)));
}

std::string ParameterData::analysis() const {
  const std::size_t comma = line.find(',');
  if (comma == std::string::npos) return std::string();
  return std::string(fcc::trim(std::string_view(line).substr(comma + 1)));
}

i64 CollocationData::nvar() const {
  // Formed without overflow: counts that do not give a count of 64 bits give -1.
  if (nvp < 0 || nlump < 0) return -1;
  i64 points_total = 0, total = 0;
  for (i64 p : points)
    if (p < 0 || __builtin_add_overflow(points_total, p, &points_total)) return -1;
  if (__builtin_mul_overflow(nvp, points_total, &total) || __builtin_add_overflow(total, nlump, &total)) return -1;
  return total;
}

// ---- encoding ---------------------------------------------------------------

std::optional<std::string> encode(const VariableData& d, std::string* why) { return encode_as(Kind::MVD, d, why); }
std::optional<std::string> encode(const ParameterData& d, std::string* why) { return encode_as(Kind::MPD, d, why); }
std::optional<std::string> encode(const SparsityData& d, std::string* why) { return encode_as(Kind::MSD, d, why); }
std::optional<std::string> encode(const PlantData& d, std::string* why) { return encode_as(Kind::PPD, d, why); }
std::optional<std::string> encode(const CollocationData& d, std::string* why) { return encode_as(Kind::MCD, d, why); }
std::optional<std::string> encode(const Definition& d, std::string* why) { return encode_as(Kind::MDL, d, why); }

std::optional<std::string> encode_kept(const VariableData& d, std::string* why) {
  VariableData kept = d;
  std::fill(kept.values.begin(), kept.values.end(), 0.0);
  return encode_as(Kind::MVD, kept, why);
}

std::optional<VariableData> decode_variables(const std::string& text, const std::string& path, std::string* why) {
  return decode_as<VariableData>(&text, path, Kind::MVD, why);
}

// ---- files ------------------------------------------------------------------

std::string path_of(std::string_view dir, std::string_view name, Kind k, std::string* why) {
  if (!plain_name(name)) {
    fail(why, "\"" + std::string(fcc::trim(name)) + "\" is not a plain model name");
    return std::string();
  }
  return join_path(dir, name, extension(k));
}

std::optional<VariableData> read_variables(std::string_view dir, std::string_view name, std::string* why) {
  return read_as<VariableData>(dir, name, Kind::MVD, why);
}
std::optional<ParameterData> read_parameters(std::string_view dir, std::string_view name, std::string* why) {
  return read_as<ParameterData>(dir, name, Kind::MPD, why);
}
std::optional<SparsityData> read_sparsity(std::string_view dir, std::string_view name, std::string* why) {
  return read_as<SparsityData>(dir, name, Kind::MSD, why);
}
std::optional<PlantData> read_plant(std::string_view dir, std::string_view name, std::string* why) {
  return read_as<PlantData>(dir, name, Kind::PPD, why);
}
std::optional<CollocationData> read_collocation(std::string_view dir, std::string_view name, std::string* why) {
  return read_as<CollocationData>(dir, name, Kind::MCD, why);
}
std::optional<Definition> read_definition(std::string_view dir, std::string_view name, std::string* why) {
  return read_as<Definition>(dir, name, Kind::MDL, why);
}

std::optional<bool> exists(std::string_view dir, std::string_view name, Kind k) {
  if (!plain_name(name)) return std::nullopt;
  if (held_file(dir, name, extension(k))) return true;
  // A journal that cannot be settled is said when the file is read.
  std::string ignored;
  settle_on_access(dir, &ignored);
  return !find_existing(dir, name, extension(k)).empty();
}

Model load_model(std::string_view dir, std::string_view name, std::string* why) {
  Model m;
  std::string reasons;
  auto take = [&](auto& slot, Kind k, auto reader) {
    const std::optional<bool> there = exists(dir, name, k);
    if (!there || !*there) return;
    std::string r;
    slot = reader(dir, name, &r);
    if (!slot) reasons += (reasons.empty() ? "" : "; ") + r;
  };
  take(m.definition, Kind::MDL, read_definition);
  take(m.variables, Kind::MVD, read_variables);
  take(m.parameters, Kind::MPD, read_parameters);
  take(m.sparsity, Kind::MSD, read_sparsity);
  take(m.plant, Kind::PPD, read_plant);
  take(m.collocation, Kind::MCD, read_collocation);
  // The parameter data's counts are those of the variable and sparsity data.
  const auto file = [&](Kind k) { return join_path(dir, name, extension(k)); };
  const auto n = [](i64 v) { return std::to_string(v); };
  if (reasons.empty() && m.parameters && m.variables) {
    const ParameterData& p = *m.parameters;
    const VariableData& v = *m.variables;
    if (p.nvar != v.nvar || p.neqn != v.neqn)
      reasons = "its parameter data (" + file(Kind::MPD) + ": " + n(p.nvar) + " variables, " + n(p.neqn) +
                " equations) and variable data (" + file(Kind::MVD) + ": " + n(v.nvar) + ", " + n(v.neqn) +
                ") differ";
  }
  if (reasons.empty() && m.parameters && m.sparsity) {
    const ParameterData& p = *m.parameters;
    const SparsityData& s = *m.sparsity;
    const i64 nnz = static_cast<i64>(s.rows.size());
    if (p.nvar != s.nvar || p.neqn != s.neqn || p.nnz != nnz)
      reasons = "its parameter data (" + file(Kind::MPD) + ": " + n(p.nvar) + " variables, " + n(p.neqn) +
                " equations, " + n(p.nnz) + " non-zeros) and sparsity data (" + file(Kind::MSD) + ": " + n(s.nvar) +
                ", " + n(s.neqn) + ", " + n(nnz) + ") differ";
  }
  if (!plain_name(name)) reasons = "\"" + std::string(fcc::trim(name)) + "\" is not a plain model name";
  if (why != nullptr) *why = reasons;
  return m;
}

void report_failure(std::string_view routine, std::string_view why) {
  fcc::Line l;
  l.add(" ").add(routine).add(": ").add(why);
  for (const char* key : {"STD", "OUT"})
    if (const std::optional<i64> u = get_int(key)) fcc::write_line(*u, l);
}

void report_write_failure(std::string_view routine, std::string_view why) {
  note_write_failure();
  report_failure(routine, why);
}

std::string escape_text(std::string_view s) {
  std::string q;
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      q.push_back('\\');
      q.push_back(ch);
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      q += buf;
    } else {
      q.push_back(ch);
    }
  }
  return q;
}

}  // namespace eqhost::mdl
