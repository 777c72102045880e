#include "host/units/labels.h"

#include <cctype>

#include "host/text/ftext.h"
#include "host/units/units.h"

namespace eqhost::labels {
namespace {

constexpr std::size_t kTagEnd = 29;  // the tag and its blanks end before this column

// The column where a point tag "e,p" begins (21 or 22, 0-based), or npos:
// its digits, comma and digits, then nothing but blanks up to column 29.
std::size_t tag_at(std::string_view label) {
  for (std::size_t at : {std::size_t{21}, std::size_t{22}}) {
    std::size_t k = at, digits = 0;
    while (k < label.size() && k < kTagEnd && std::isdigit(static_cast<unsigned char>(label[k]))) ++k, ++digits;
    if (digits == 0 || k >= label.size() || label[k] != ',') continue;
    std::size_t after = 0;
    for (++k; k < label.size() && k < kTagEnd && std::isdigit(static_cast<unsigned char>(label[k])); ++k) ++after;
    if (after == 0) continue;
    while (k < label.size() && k < kTagEnd && label[k] == ' ') ++k;
    if (k >= label.size() || k == kTagEnd) return at;
  }
  return std::string_view::npos;
}

bool begins_nocase(std::string_view whole, std::string_view start) {
  if (start.size() > whole.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (fcc::to_upper(whole[i]) != fcc::to_upper(start[i])) return false;
  return true;
}

// Whether a unit the host knows (of class CLS, or of any class for
// kNoClass) is longer than TAIL and begins with it, in normal form: TAIL
// may then be what is left of it after a cut.
bool begins_a_longer_unit(std::string_view tail, int cls) {
  char norm[64];
  const int n = units::normalise(tail, norm, static_cast<int>(sizeof norm));
  if (n <= 0) return false;
  const std::string_view t(norm, static_cast<std::size_t>(n));
  for (i64 code = 1; code <= units::unit_count(); ++code) {
    const units::Unit* u = units::unit(code);
    if (u == nullptr || (cls != units::kNoClass && u->cls != cls)) continue;
    if (u->text.size() > t.size() && u->text.substr(0, t.size()) == t) return true;
  }
  return false;
}

// The unit of a text (the label before its tag): the first tail after a
// blank the host knows, a leading "deg " dropped. Of a FILLED text a tail
// that a longer unit begins with names none and ends the search.
void read_unit(Reading& r) {
  const std::string_view text = r.text;
  for (std::size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', at + 1)) {
    const std::string_view whole = fcc::trim(text.substr(at + 1));
    if (whole.empty()) break;
    std::string_view tail = whole;
    int cls = units::kNoClass;
    if (tail.size() > 4 && begins_nocase(tail, "DEG ")) tail = fcc::trim(tail.substr(4)), cls = units::kTemperature;
    const i64 code = units::find(tail);
    if (r.filled && begins_a_longer_unit(tail, cls)) return;
    if (code > 0 && (cls == units::kNoClass || units::class_of(code) == cls)) {
      r.unit = code;
      r.unit_text = whole;
      r.name = fcc::trim(text.substr(0, at));
      return;
    }
  }
}

// The share word the text ends in. Of a filled text, only one whose
// longer share words (it may be what is left of one) all mean the same.
void read_share(Reading& r) {
  const std::size_t at = r.text.find_last_of(' ');
  if (at == std::string_view::npos) return;  // the name alone
  const std::string_view last = r.text.substr(at + 1);
  for (const ShareWord& s : kShareWords) {
    if (!fcc::feq_nocase(last, s.word) || last.size() != s.word.size()) continue;
    if (r.filled)
      for (const ShareWord& o : kShareWords)
        if (o.word.size() > s.word.size() && begins_nocase(o.word, s.word) &&
            (o.whole != s.whole || o.meaning != s.meaning))
          return;
    r.share = &s;
    if (r.unit == 0) r.name = fcc::trim(r.text.substr(0, at));
    return;
  }
}

}  // namespace

Reading read(std::string_view label) {
  Reading r;
  if (const std::size_t at = tag_at(label); at != std::string_view::npos) {
    r.tagged = true;
    r.width = at;
    r.tag = fcc::trim(label.substr(at));
    label = label.substr(0, at);
  }
  r.filled = fcc::rtrim(label).size() >= r.width;
  r.text = fcc::trim(label);
  r.name = r.text;
  read_unit(r);
  read_share(r);
  return r;
}

const ShareWord* share_of(std::string_view label) { return read(label).share; }

i64 unit_of(std::string_view label) { return read(label).unit; }

}  // namespace eqhost::labels
