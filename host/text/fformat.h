// Formatted numbers in the edit-descriptor forms the reports and messages use
// (Iw, Fw.d, Ew.d, 1PEw.d, Gw.d, list-directed integers), and a fixed-capacity line
// buffer that places fields at given columns. No heap is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/text/ftext.h"

namespace fcc {

// Each formatter writes exactly w characters into out (w <= 64) and returns w;
// a value that does not fit is written as w asterisks, as the run time does.
int fmt_I(char* out, int w, i64 v);                 // Iw
int fmt_F(char* out, int w, int d, double v);       // Fw.d
int fmt_E(char* out, int w, int d, double v);       // Ew.d   : 0.ddddE+xx
int fmt_PE(char* out, int w, int d, double v);      // 1PEw.d : d.ddddE+xx
// Gw.d: a value that, rounded to d significant digits, lies from 0.1 up to
// 10^d is written in fixed form with d significant digits in the first w - 4
// characters and 4 blanks after them; any other, zero included, as 1PEw.d.
int fmt_G(char* out, int w, int d, double v);
int fmt_list_int(char* out, i64 v);                 // list-directed 64-bit integer (21 columns)
constexpr int kListIntWidth = 21;
// A list-directed double: a blank, then G24.16 (fixed form with 16
// significant digits and 4 trailing blanks from 0.1 up to 10^16, else
// 1PE24.16), 25 columns.
int fmt_list_real(char* out, double v);
constexpr int kListRealWidth = 25;

// A line of at most kCap characters, built left to right or by column.
class Line {
 public:
  static constexpr int kCap = 400;

  Line() = default;
  explicit Line(std::string_view s) { add(s); }

  // Write text at the cursor (overwriting what stood there) and move it on.
  Line& add(std::string_view s);
  // Move the cursor to column col (1-based), blank-filling up to it, then
  // write the text there.
  Line& at(int col, std::string_view s);
  // Write n blanks at the cursor.
  Line& blanks(int n);
  // Move the cursor to column col, blank-filling up to it.
  Line& tab(int col);

  Line& I(i64 v, int w);
  // An integer without leading blanks ("Value Source 12").
  Line& I0(i64 v);
  Line& F(double v, int w, int d);
  Line& E(double v, int w, int d);
  Line& PE(double v, int w, int d);
  Line& G(double v, int w, int d);
  Line& list_int(i64 v);
  Line& list_real(double v);

  std::string_view view() const { return {buf_, static_cast<std::size_t>(len_)}; }
  int size() const { return len_; }
  void clear() { len_ = pos_ = 0; }

 private:
  char buf_[kCap] = {};
  int len_ = 0;  // characters in the line
  int pos_ = 0;  // where the next character goes
};

}  // namespace fcc
