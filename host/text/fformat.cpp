/*
 * Writes numbers into fixed-width text fields and assembles them into a line. The fmt functions
 * put their characters in the caller's buffer without a terminating NUL and return how many they
 * wrote; a number too wide for its field becomes asterisks. The E, PE and G forms share one digit
 * extraction, and G chooses between the F and PE forms. Line formats each number into a local
 * buffer, then passes it to add, which keeps the write position and the line's length.
 */
#include "host/text/fformat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fcc {
namespace {

// Widths are cut to this limit because the Line methods format into local buffers of exactly this
// size.
constexpr int kMaxWidth = 64;

int stars(char* out, int w) {
  std::memset(out, '*', static_cast<std::size_t>(w));
  return w;
}

// Right-align s (length n) in w columns; stars when it does not fit.
int right(char* out, int w, const char* s, int n) {
  if (n > w) return stars(out, w);
  std::memset(out, ' ', static_cast<std::size_t>(w - n));
  std::memcpy(out + (w - n), s, static_cast<std::size_t>(n));
  return w;
}

// Drop the zero before the decimal point ("0." or "-0.") when the field is tight.
int drop_lead_zero(char* s, int n) {
  // One character is gained: "0.50" becomes ".50", and "-0.50" becomes "-.50".
  if (n >= 2 && s[0] == '0' && s[1] == '.') {
    std::memmove(s, s + 1, static_cast<std::size_t>(n - 1));
    return n - 1;
  }
  if (n >= 3 && s[0] == '-' && s[1] == '0' && s[2] == '.') {
    std::memmove(s + 1, s + 2, static_cast<std::size_t>(n - 2));
    return n - 1;
  }
  return n;
}

// Exponent part as the run time writes it: E+xx for |e| <= 99, +xxx beyond.
int exponent(char* s, int e) {
  const char sign = e < 0 ? '-' : '+';
  const int a = e < 0 ? -e : e;
  // Both forms take four characters, since a three-digit exponent gives up the E: 5 gives "E+05",
  // -120 gives "-120".
  if (a <= 99) return std::snprintf(s, 8, "E%c%02d", sign, a);
  return std::snprintf(s, 8, "%c%03d", sign, a);
}

// Infinity and NaN as the run time writes them: the long form when it fits,
// then "Inf"/"-Inf", then asterisks.
int non_finite(char* out, int w, double v) {
  if (std::isnan(v)) return right(out, w, "NaN", 3);
  const bool neg = v < 0;
  const int full = neg ? 9 : 8;
  if (w >= full) return right(out, w, neg ? "-Infinity" : "Infinity", full);
  return right(out, w, neg ? "-Inf" : "Inf", neg ? 4 : 3);
}

}  // namespace

int fmt_I(char* out, int w, i64 v) {
  if (w <= 0) return 0;
  if (w > kMaxWidth) w = kMaxWidth;
  char s[32];
  const int n = std::snprintf(s, sizeof s, "%lld", static_cast<long long>(v));
  return right(out, w, s, n);
}

int fmt_F(char* out, int w, int d, double v) {
  if (w <= 0) return 0;
  if (w > kMaxWidth) w = kMaxWidth;
  if (!std::isfinite(v)) return non_finite(out, w, v);
  char s[400];
  // The # flag keeps the decimal point when no decimals are asked for, so 3 is written as "3.".
  int n = std::snprintf(s, sizeof s, d == 0 ? "%#.*f" : "%.*f", d, v);
  // snprintf returns the length the full text would have had, so this catches a text cut short by
  // the buffer.
  if (n >= static_cast<int>(sizeof s)) return stars(out, w);
  if (n > w) n = drop_lead_zero(s, n);
  return right(out, w, s, n);
}

// Digits of |v| as D.DDD..(nd digits in all) with decimal exponent e (v = D.DDD x 10^e).
static void mantissa(double v, int nd, char* digits, int* e) {
  // Rounding happens here and can raise the exponent: 9.996 with nd = 3 prints as 1.00E+01, giving
  // digits "100" and e = 1.
  char s[64];
  if (nd < 1) nd = 1;
  std::snprintf(s, sizeof s, "%.*E", nd - 1, std::fabs(v));
  // s = "D.DDDDE+XX" or "DE+XX" when nd == 1
  int k = 0;
  const char* p = s;
  for (; *p && *p != 'E'; ++p)
    if (*p != '.') digits[k++] = *p;
  digits[k] = '\0';
  *e = (*p == 'E') ? std::atoi(p + 1) : 0;
  if (v == 0.0) *e = 0;
}

int fmt_E(char* out, int w, int d, double v) {
  if (w <= 0) return 0;
  if (w > kMaxWidth) w = kMaxWidth;
  if (!std::isfinite(v)) return fmt_F(out, w, 0, v);
  char digits[64];
  int e = 0;
  mantissa(v, d, digits, &e);
  char s[96];
  int n = 0;
  if (std::signbit(v)) s[n++] = '-';  // a negative zero keeps its sign
  s[n++] = '0';
  s[n++] = '.';
  for (int k = 0; k < d; ++k) s[n++] = digits[k] ? digits[k] : '0';
  // The point stands before the first digit, so the exponent is one more than mantissa reports:
  // 123.4 with d = 3 has digits "123" and e = 2, written 0.123E+03.
  n += exponent(s + n, v == 0.0 ? 0 : e + 1);
  if (n > w) n = drop_lead_zero(s, n);
  return right(out, w, s, n);
}

int fmt_PE(char* out, int w, int d, double v) {
  if (w <= 0) return 0;
  if (w > kMaxWidth) w = kMaxWidth;
  if (!std::isfinite(v)) return fmt_F(out, w, 0, v);
  char digits[64];
  int e = 0;
  // One digit goes before the point and d after it: 123.4 with d = 3 becomes 1.234E+02.
  mantissa(v, d + 1, digits, &e);
  char s[96];
  int n = 0;
  if (std::signbit(v)) s[n++] = '-';
  s[n++] = digits[0];
  s[n++] = '.';
  for (int k = 1; k <= d; ++k) s[n++] = digits[k] ? digits[k] : '0';
  n += exponent(s + n, e);
  return right(out, w, s, n);
}

int fmt_G(char* out, int w, int d, double v) {
  if (w <= 0) return 0;
  if (w > kMaxWidth) w = kMaxWidth;
  if (!std::isfinite(v) || d < 1) return fmt_PE(out, w, d, v);
  // The form is judged on the value rounded to d significant digits.
  char digits[64];
  int e = 0;
  mantissa(v, d, digits, &e);
  // With d = 4, 9999.6 rounds to 1.000E+04, so e is 4 and the exponent form is used.
  if (v == 0.0 || e < -1 || e > d - 1 || w <= 4) return fmt_PE(out, w, d, v);
  // Four columns stay blank on the right, where an exponent would stand. For 12.34 with w = 12 and
  // d = 4, e is 1, so the number gets 2 decimals in 8 columns.
  const int n = fmt_F(out, w - 4, d - 1 - e, v);
  for (int k = n; k < w; ++k) out[k] = ' ';
  return w;
}

int fmt_list_int(char* out, i64 v) { return fmt_I(out, kListIntWidth, v); }

int fmt_list_real(char* out, double v) {
  // The leading blank is written apart from the number and counted by the 1 in the returned
  // length.
  out[0] = ' ';
  return 1 + fmt_G(out + 1, kListRealWidth - 1, 16, v);
}

// --- Line ----------------------------------------------------------------------

Line& Line::add(std::string_view s) {
  // Text beyond kCap is dropped without an error.
  for (char c : s) {
    if (pos_ >= kCap) break;
    buf_[pos_++] = c;
  }
  // After a move back to the left, len_ keeps its value, so overwriting part of a line does not
  // cut off its tail.
  if (pos_ > len_) len_ = pos_;
  return *this;
}

Line& Line::at(int col, std::string_view s) {
  tab(col);
  return add(s);
}

Line& Line::blanks(int n) {
  // Unlike tab, this overwrites text already standing at the position.
  for (int k = 0; k < n && pos_ < kCap; ++k) buf_[pos_++] = ' ';
  if (pos_ > len_) len_ = pos_;
  return *this;
}

Line& Line::tab(int col) {
  if (col < 1) col = 1;
  // A column past the end puts pos_ at kCap, so a following add writes nothing.
  if (col > kCap) col = kCap + 1;
  while (len_ < col - 1) buf_[len_++] = ' ';
  // Columns are 1-based and pos_ is 0-based. With len_ = 3, tab(6) blanks columns 4 and 5 and sets
  // pos_ to 5.
  pos_ = col - 1;
  return *this;
}

Line& Line::I(i64 v, int w) {
  char s[kMaxWidth];
  const int n = fmt_I(s, w, v);
  return add({s, static_cast<std::size_t>(n)});
}

Line& Line::I0(i64 v) {
  char s[kMaxWidth];
  // The longest 64-bit value takes 20 characters with its sign, so 21 columns never turn to
  // asterisks; the padding is then trimmed off.
  const int n = fmt_I(s, 21, v);
  return add(ltrim(std::string_view(s, static_cast<std::size_t>(n))));
}

Line& Line::F(double v, int w, int d) {
  char s[kMaxWidth];
  const int n = fmt_F(s, w, d, v);
  return add({s, static_cast<std::size_t>(n)});
}

Line& Line::E(double v, int w, int d) {
  char s[kMaxWidth];
  const int n = fmt_E(s, w, d, v);
  return add({s, static_cast<std::size_t>(n)});
}

Line& Line::PE(double v, int w, int d) {
  char s[kMaxWidth];
  const int n = fmt_PE(s, w, d, v);
  return add({s, static_cast<std::size_t>(n)});
}

Line& Line::G(double v, int w, int d) {
  char s[kMaxWidth];
  const int n = fmt_G(s, w, d, v);
  return add({s, static_cast<std::size_t>(n)});
}

Line& Line::list_int(i64 v) {
  char s[kMaxWidth];
  const int n = fmt_list_int(s, v);
  return add({s, static_cast<std::size_t>(n)});
}

Line& Line::list_real(double v) {
  char s[kMaxWidth];
  const int n = fmt_list_real(s, v);
  return add({s, static_cast<std::size_t>(n)});
}

}  // namespace fcc
