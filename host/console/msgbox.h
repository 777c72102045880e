// Message boxes: an empty line, a title line, an empty line, the text lines,
// an empty line and a closing line, each non-empty line after an indent.
// The family boxes are 52 columns wide from column 6; the dispatcher's are
// 53 columns wide from column 16.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/text/fformat.h"

namespace fcc {

inline constexpr std::string_view kTitleError = "+---------------------- ERROR ---------------------+";
inline constexpr std::string_view kTitleWarning = "+------------------- WARNING ----------------------+";
inline constexpr std::string_view kTitleInformation = "+------------------ INFORMATION -------------------+";
inline constexpr std::string_view kTitleSuccess = "+-------------------- SUCCESS ---------------------+";
inline constexpr std::string_view kClosing = "+--------------------------------------------------+";
inline constexpr std::string_view kTitleError53 = "+---------------------- ERROR ----------------------+";
inline constexpr std::string_view kClosing53 = "+---------------------------------------------------+";

// Not a host unit: lines written to it go to the process's standard output
// (the console at build time), for the few texts the library writes there
// rather than to a host channel.
inline constexpr i64 kProcessOutput = INT64_MIN;

// Writes one line to a host text unit (or to kProcessOutput); false when the
// unit cannot take it.
bool write_line(i64 unit, std::string_view text);
inline bool write_line(i64 unit, const Line& line) { return write_line(unit, line.view()); }

class Box {
 public:
  static constexpr int kMaxLines = 32;

  Box(std::string_view title, std::string_view closing = kClosing, int indent = 5)
      : title_(title), closing_(closing), indent_(indent) {}
  static Box error() { return Box(kTitleError); }
  static Box warning() { return Box(kTitleWarning); }
  static Box information() { return Box(kTitleInformation); }
  static Box success() { return Box(kTitleSuccess); }

  // A text line; the indent is added when the box is written.
  Line& line();
  Box& text(std::string_view s) {
    line().add(s);
    return *this;
  }
  Box& empty() {
    line();
    return *this;
  }
  // Empty lines written after the closing line.
  Box& trailing(int n) {
    trailing_ = n;
    return *this;
  }
  // Whether the box begins with an empty line (default yes).
  Box& lead(bool on) {
    lead_ = on;
    return *this;
  }
  // Whether an empty line follows the title line (default yes).
  Box& gap(bool on) {
    gap_ = on;
    return *this;
  }

  // Write the box to one unit; false as soon as a line cannot be written.
  bool write(i64 unit) const;
  // The same box to two units, in order.
  bool write2(i64 u1, i64 u2) const { return write(u1) && write(u2); }

 private:
  std::string_view title_;
  std::string_view closing_;
  int indent_;
  bool lead_ = true;
  bool gap_ = true;
  int trailing_ = 0;
  int n_ = 0;
  Line lines_[kMaxLines];
};

}  // namespace fcc
