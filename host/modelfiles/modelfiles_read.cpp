// The reading of the model files: a file's text, bounded by the counts at
// its head, taken apart into its records, filled into its data set and
// checked (the layout in host/modelfiles/modelfiles.h).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/modelfiles_layout.h"

namespace eqhost::mdl {
namespace {

using namespace records;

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
class Fields : public RecordLines {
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
  std::string where(std::string_view key, std::ptrdiff_t k = -1) const override {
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

}  // namespace

std::optional<VariableData> decode_variables(const std::string& text, const std::string& path, std::string* why) {
  return decode_as<VariableData>(&text, path, Kind::MVD, why);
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

}  // namespace eqhost::mdl
