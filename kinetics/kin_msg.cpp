// Message helpers shared by the kinetic-network routines.
#include "host/eqs_host.h"
#include "kinetics/kin_internal.h"

namespace fcc::kin {

void reading_line(Box& b, FText name) {
  // The name up to its last non-blank character, as the host measures it.
  i64 n = EQS_STRLEN(name.data(), name.size());
  if (n < 0) n = 0;
  b.line()
      .add("  Reading ")
      .add(kQuote)
      .add(name.full().substr(0, static_cast<std::size_t>(n)))
      .add(kQuote)
      .add(" configuration file.");
}

void resize_line(Box& b) {
  b.line().add("  Resize ").add(kQuote).add("maxkin").add(kQuote).add(" and recompile/link.");
}

void write_line2(i64 u1, i64 u2, std::string_view text) {
  write_line(u1, text);
  write_line(u2, text);
}

void write_range_box(std::string_view heading, const RangeIssue& issue, i64 u1, i64 u2) {
  Box b = Box::error();
  b.text(heading).empty();
  b.line().add("  ").add(issue.what).add(" out of range.");
  b.line().add("  Value is - ").I(issue.value, 6);
  b.line().add("  Limit is - ").I(issue.limit, 6);
  b.write2(u1, u2);
}

}  // namespace fcc::kin
