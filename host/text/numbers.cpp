/*
 * Turns text into 64-bit integers and finite doubles. Each parser trims the text, checks its form
 * by hand, copies it into a local buffer in a spelling std::from_chars takes, and requires the
 * conversion to use the whole buffer. The result goes through out only on success, so a refused
 * text leaves the caller's value as it was.
 */
#include "host/text/numbers.h"

#include <charconv>
#include <cmath>

#include "host/text/ftext.h"

namespace eqhost {

bool parse_int(std::string_view text, std::int64_t* out) {
  std::string_view t = fcc::trim(text);
  bool neg = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  // Read the magnitude with its sign so that the most negative value fits.
  char buf[32];
  // At most 30 digits pass, so sign and digits fit in buf.
  if (t.size() + 1 >= sizeof buf) return false;
  std::size_t n = 0;
  if (neg) buf[n++] = '-';
  for (char c : t) buf[n++] = c;
  std::int64_t v = 0;
  const auto r = std::from_chars(buf, buf + n, v);
  if (r.ec != std::errc() || r.ptr != buf + n) return false;
  *out = v;
  return true;
}

bool parse_real(std::string_view text, double* out) {
  std::string_view t = fcc::trim(text);
  constexpr std::size_t kMax = 256;
  char buf[kMax + 8];
  std::size_t n = 0;
  std::size_t i = 0;
  if (t.size() > kMax) return false;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    neg = t[i] == '-';
    ++i;
  }
  // from_chars takes a leading minus but no leading plus, so a plus is dropped.
  if (neg) buf[n++] = '-';
  int digits = 0;
  int int_digits = 0;      // significant digits before the point
  int lead_zeros = 0;      // zeros after the point before the first significant digit
  bool significant = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    if (t[i] != '0') significant = true;
    if (significant) ++int_digits;
    buf[n++] = t[i++];
    ++digits;
  }
  if (i < t.size() && t[i] == '.') {
    buf[n++] = t[i++];
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      if (t[i] != '0') significant = true;
      if (!significant) ++lead_zeros;
      buf[n++] = t[i++];
      ++digits;
    }
  }
  if (digits == 0) return false;
  long exp10 = 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    // from_chars knows no D exponent, so either letter becomes e.
    buf[n++] = 'e';
    bool eneg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      eneg = t[i] == '-';
      if (eneg) buf[n++] = '-';
      ++i;
    }
    int edigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      // The cap keeps exp10 at 999999 or less, so a long exponent cannot overflow it; buf still
      // gets every digit.
      if (exp10 < 100000) exp10 = exp10 * 10 + (t[i] - '0');
      buf[n++] = t[i++];
      ++edigits;
    }
    if (edigits == 0) return false;
    if (eneg) exp10 = -exp10;
  }
  if (i != t.size()) return false;
  double v = 0.0;
  const auto r = std::from_chars(buf, buf + n, v, std::chars_format::general);
  if (r.ptr != buf + n) return false;
  // Overflow and underflow give the same error code, so the decimal position of the first
  // significant digit tells them apart: 1E-400 gives -400 + 1 = -399 and reads as zero, 1E400
  // gives 401 and is refused.
  if (r.ec == std::errc::result_out_of_range) {
    // Too small a magnitude reads as zero; too large a one is refused.
    const long magnitude = exp10 + (int_digits > 0 ? int_digits : -lead_zeros);
    if (!significant || magnitude <= 0) {
      *out = neg ? -0.0 : 0.0;
      return true;
    }
    return false;
  }
  if (r.ec != std::errc() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

}  // namespace eqhost
