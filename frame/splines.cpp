/*
 * Reads the spline statements from the configuration reader into storage the caller owns, and
 * checks the finished break points. A refused value leaves that storage as it was, so preset runs
 * first to give it contents. The rise of the break points is a separate check because they arrive
 * one at a time and cannot be judged until all are set.
 */
#include "frame/splines.h"

#include <charconv>

namespace fcc::splines {
namespace {

// "lo to hi" for the invalid-value box.
struct Range {
  // Room for the longest case: 20 characters for an i64, 4 for the word between and 20 more make
  // 44.
  char buf[48];
  std::size_t len = 0;
  Range(i64 lo, i64 hi) {
    char* p = std::to_chars(buf, buf + 20, lo).ptr;
    for (char c : std::string_view(" to ")) *p++ = c;
    p = std::to_chars(p, buf + sizeof buf, hi).ptr;
    len = static_cast<std::size_t>(p - buf);
  }
  std::string_view text() const { return {buf, len}; }
};

}  // namespace

void preset(i64& n, i64* orders, double* breaks) {
  n = 4;
  for (i64 k = 0; k < kEntries; ++k) {
    orders[k] = 3;
    breaks[k] = 0.0;
  }
  const double defaults[5] = {0.0, 0.02, 0.1, 0.55, 1.0};
  for (int k = 0; k < 5; ++k) breaks[k] = defaults[k];
}

Count count(CfgReader& rd, i64 cap, i64& n, i64& requested) {
  i64 v = 0;
  if (!rd.integer(v)) return Count::Refused;
  // Set before the tests, so that above_box can print a count that was not stored.
  requested = v;
  if (v > cap) return Count::Above;
  if (v < 1) {
    rd.invalid_value(Range(1, cap).text());
    return Count::Refused;
  }
  n = v;
  return Count::Taken;
}

void above_box(CfgReader& rd, i64 requested, i64 cap) {
  Box b = rd.reading_box();
  b.line().add("  NUMBER OF SPLINES for build or reconfig: ").I(requested, 3);
  b.line().add("  exceeds maximum allowed: ").I(cap, 3).add(".");
  rd.fail(b);
}

void location(CfgReader& rd, i64 cap, double* breaks) {
  char text[CfgReader::kUnitLen];
  const i64 len = rd.unit(text);
  i64 index = -1;
  if (len < 1 || !CfgReader::parse_integer(std::string_view(text, sizeof text), index) || index < 0 ||
      index > cap) {
    rd.invalid_value(Range(0, cap).text());
    return;
  }
  double v = 0.0;
  if (rd.number(v)) breaks[index] = v;
}

void order(CfgReader& rd, i64 n, i64* orders) {
  char v[16];
  FStr vs(v, sizeof v);
  vs.assign(ltrim(rd.value()));
  vs.upper();
  const std::string_view t = vs.trimmed();
  i64 o = 0;
  if (starts_with(t, "QUAD") || t == "2")
    o = 2;
  else if (starts_with(t, "CUBI") || t == "3")
    o = 3;
  if (o == 0) {
    rd.invalid_value("QUADRATIC, CUBIC, 2 or 3");
    return;
  }
  // Splines beyond the present n keep their order, so the count has to be set first.
  for (i64 k = 0; k < n && k < kEntries; ++k) orders[k] = o;
}

bool rising(i64 n, i64 cap, const double* breaks) {
  // The range of n is tested first because breaks[n] is read here.
  if (n < 1 || n > cap || breaks[0] != 0.0 || breaks[n] != 1.0) return false;
  // Negated so that a NaN break point also fails.
  for (i64 k = 1; k <= n; ++k)
    if (!(breaks[k] > breaks[k - 1])) return false;
  return true;
}

}  // namespace fcc::splines
