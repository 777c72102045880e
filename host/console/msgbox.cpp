#include "host/console/msgbox.h"

#include <cstdio>

#include "host/settings/hoststate.h"

namespace fcc {

bool write_line(i64 unit, std::string_view text) {
  if (unit == kProcessOutput) {
    // The same stream as a console unit of the host, so the order of the
    // lines is kept.
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return std::ferror(stdout) == 0;
  }
  // The host's line writer itself: EQS_WRITELN (host/files, a floor up)
  // is its calling form.
  return eqhost::put_line(unit, text);
}

Line& Box::line() {
  if (n_ < kMaxLines) return lines_[n_++];
  return lines_[kMaxLines - 1];
}

bool Box::write(i64 unit) const {
  auto framed = [&](std::string_view s) {
    Line l;
    l.blanks(indent_).add(s);
    return write_line(unit, l);
  };
  auto put = [&](const Line& l) {
    if (l.size() == 0) return write_line(unit, std::string_view{});
    Line o;
    o.blanks(indent_).add(l.view());
    return write_line(unit, o);
  };
  if (lead_ && !write_line(unit, std::string_view{})) return false;
  if (!framed(title_) || (gap_ && !write_line(unit, std::string_view{}))) return false;
  for (int k = 0; k < n_; ++k)
    if (!put(lines_[k])) return false;
  if (!write_line(unit, std::string_view{}) || !framed(closing_)) return false;
  for (int k = 0; k < trailing_; ++k)
    if (!write_line(unit, std::string_view{})) return false;
  return true;
}

}  // namespace fcc
