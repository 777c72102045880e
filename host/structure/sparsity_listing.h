// The sparsity listings of a build (EQS_SPRPROF, EQS_SPRRPT) in plain C++:
// what the listings show of a pattern, written line by line to a text unit.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace eqhost {

using i64 = std::int64_t;

// Names of the variables and equations: fixed-width texts, 1-based.
struct PatternNames {
  const char* labels;
  i64 label_len;
  const char* enames;
  i64 ename_len;
};

// One line per equation with its entries' columns, then one line per
// variable with its number of entries.
void write_profile(i64 unit, i64 nvar, i64 neqn, std::span<const i64> rows, std::span<const i64> cols,
                   const PatternNames& names);

// Counts, density, the spread of entries per equation and per variable, the
// directions a grouping needs, empty equations and variables, entries
// outside the block or given twice; with DETAIL every entry as well.
void write_summary(i64 unit, i64 nvar, i64 neqn, std::span<const i64> rows, std::span<const i64> cols, bool detail,
                   const PatternNames& names);

}  // namespace eqhost
