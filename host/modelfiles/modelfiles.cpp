// The model files: their kinds and names, the parts of the data sets that are
// no record, and the reports of the model-file routines. The writing is in
// modelfiles_write.cpp, the reading in modelfiles_read.cpp, what they share
// in modelfiles_layout.h and modelfiles_checks.cpp.
#include "host/modelfiles/modelfiles.h"

#include <cstdio>
#include <optional>
#include <string>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/console/msgbox.h"
#include "host/modelfiles/modelfiles_layout.h"

namespace eqhost::mdl {

std::string records::upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = fcc::to_upper(c);
  return u;
}

// Trailing blanks only: a trailing NUL is data and is kept.
std::string_view records::cut_blanks(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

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

// ---- files ------------------------------------------------------------------

std::string path_of(std::string_view dir, std::string_view name, Kind k, std::string* why) {
  if (!plain_name(name)) {
    fail(why, "\"" + std::string(fcc::trim(name)) + "\" is not a plain model name");
    return std::string();
  }
  return join_path(dir, name, extension(k));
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