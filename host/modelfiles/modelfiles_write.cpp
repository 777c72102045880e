// The writing of the model files: each data set checked and written as its
// file's text (the layout in host/modelfiles/modelfiles.h).
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/modelfiles_layout.h"

namespace eqhost::mdl {
namespace {

using namespace records;

// The text of one file, record by record (the IO of the layouts).
class Writer {
 public:
  // The text starts as one header line of tag, format version and upper-cased extension; each
  // later call only appends, so the records stand in the order they were called.
  explicit Writer(Kind k) {
    out_ = std::string(kTag) + " " + std::to_string(kFormatVersion) + " " + upper(extension(k)) + "\n";
  }
  void integer(std::string_view key, i64 v) { head("int", key) += std::to_string(v) + "\n"; }
  void real(std::string_view key, double v) { head("real", key) += number(v) + "\n"; }
  void text(std::string_view key, std::string_view s) { head("text", key) += quote(s) + "\n"; }
  void title(const TitleBox& box) { texts("title", std::vector<std::string>(box.begin(), box.end())); }
  // The count goes on the head line and the values follow ten to a line: 12 values give a line of
  // ten and a line of two, and an empty vector gives just the count 0.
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
    // The cast keeps a byte above 127 positive: 0xE9 is written as 233, where a signed char would
    // give -23.
    for (std::size_t k = 0; k < chars.size(); ++k)
      out_ += (k % 20 == 0 ? "\n  " : " ") + std::to_string(static_cast<unsigned char>(chars[k]));
    out_ += "\n";
  }
  // A condition is dropped here, since encode_as runs check before it builds a Writer.
  void expect(bool, std::string_view) {}
  std::string finish() { return out_ + "end\n"; }

 private:
  // Pads the record type to six columns, so "int" gets three blanks and "reals" one. The
  // subtraction is unsigned: a type longer than six characters would wrap round to a huge count.
  // The reference returned is the whole text, to which the caller appends the value.
  std::string& head(std::string_view type, std::string_view key) {
    out_.append(type).append(6 - type.size(), ' ').append(key).push_back(' ');
    return out_;
  }
  // The shortest text that reads back to the same double.
  static std::string number(double v) {
    // The longest shortest-form double takes 24 characters, as in -2.2250738585072014e-308, so the
    // conversion cannot run out of room and its error code is not read.
    char buf[40];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no closing null, so the length must come from r.ptr.
    return std::string(buf, r.ptr);
  }
  static std::string quote(std::string_view s) { return "\"" + escape_text(cut_blanks(s)) + "\""; }
  std::string out_;
};

// Check and write one data set.
template <class Data>
std::optional<std::string> encode_as(Kind k, const Data& d, std::string* why) {
  if (!check(d, why)) return std::nullopt;
  Writer w(k);
  // The layout works on a copy, which leaves the caller's data set as it was.
  Data copy = d;
  layout(w, copy);
  return w.finish();
}

}  // namespace

// ---- encoding ---------------------------------------------------------------

std::optional<std::string> encode(const VariableData& d, std::string* why) { return encode_as(Kind::MVD, d, why); }
std::optional<std::string> encode(const ParameterData& d, std::string* why) { return encode_as(Kind::MPD, d, why); }
std::optional<std::string> encode(const SparsityData& d, std::string* why) { return encode_as(Kind::MSD, d, why); }
std::optional<std::string> encode(const PlantData& d, std::string* why) { return encode_as(Kind::PPD, d, why); }
std::optional<std::string> encode(const CollocationData& d, std::string* why) { return encode_as(Kind::MCD, d, why); }
std::optional<std::string> encode(const Definition& d, std::string* why) { return encode_as(Kind::MDL, d, why); }

// Writes the data set with each value set to 0.0 and the number of values unchanged. The check
// sees the zeroed copy, so it says nothing of the values in d.
std::optional<std::string> encode_kept(const VariableData& d, std::string* why) {
  VariableData kept = d;
  std::fill(kept.values.begin(), kept.values.end(), 0.0);
  return encode_as(Kind::MVD, kept, why);
}

}  // namespace eqhost::mdl
