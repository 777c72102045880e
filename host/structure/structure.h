// The host's model-structure services in plain C++: the record of the
// pattern a builder declares entry by entry, the count checks, the grouping
// of variables into derivative directions (column colouring of the
// compressed Jacobian) and the pattern checks. The exported routines of the
// calling form are thin wrappers over these; the plant runner uses the
// colouring directly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eqhost {

using i64 = std::int64_t;

// ---- the declared pattern ---------------------------------------------------------

// What EQS_NEXT_NZ keeps of the entries declared since a declaration began
// with the count at 0: the count reached, the largest row and column seen,
// and each entry's flags and kind (kept for the listings; nothing relies on
// them). Row and column lists themselves stay in the caller's arrays.
struct DeclaredEntry {
  bool flag1 = false;
  bool flag2 = false;
  i64 kind = 0;
};
struct DeclaredPattern {
  i64 count = 0;
  i64 max_row = 0;
  i64 max_col = 0;
  std::vector<DeclaredEntry> entries;  // entry k (1-based) at entries[k-1]
};

// Record one entry at position `position` (1-based, the count after the call).
// A position of 1 starts a new declaration.
void note_declared(i64 position, i64 row, i64 col, bool flag1, bool flag2, i64 kind);
const DeclaredPattern& declared_pattern();

// ---- count checks -----------------------------------------------------------------

// What a count check compares; selects the message's wording.
enum class CountKind { Variables, Equations, Nonzeros };

// Compare two counts; on a mismatch write the host's message to both units
// and return false. The message names both counts in ascending order, so it
// reads the same whichever count the caller passes first. The context
// selects the wording only (1 set-up, 2 build, anything else a plain check).
bool check_count(CountKind what, std::string_view model, i64 context, i64 n1, i64 n2, i64 u1, i64 u2);

// ---- grouping ---------------------------------------------------------------------

// Directions of a pattern: dir[j-1] in 1..count for variable j, no two
// variables of one equation in the same direction. A variable without
// entries gets direction 1.
struct Colouring {
  std::vector<i64> dir;
  i64 count = 0;
};

// Colour the columns of a pattern given as (row, column) pairs in any order
// (1-based; duplicates allowed). Several orderings are tried (the natural
// order, largest-first, smallest-last and incidence-degree) and the one that
// needs the fewest directions is kept, so the result is never worse than
// first-fit in the natural order. Empty when a row is below 1 or a column
// is outside 1..nvar, or the two lists differ in length.
std::optional<Colouring> colour_columns(std::span<const i64> rows, std::span<const i64> cols, i64 nvar);

// The fewest directions any grouping can have: the most entries of one row
// (distinct columns counted once).
i64 longest_row(std::span<const i64> rows, std::span<const i64> cols);

// True when no two distinct variables of one row share a direction and
// every variable has a direction in 1..ndir (dir holds nvar entries).
bool valid_colouring(std::span<const i64> rows, std::span<const i64> cols, std::span<const i64> dir, i64 nvar);

// The pattern the last EQS_GROUP call grouped: its counts and its columns in
// row order. EQS_SPSCHK checks the row starts it is given against it (the
// check receives no column list of its own).
struct GroupedPattern {
  bool valid = false;
  i64 nvar = 0;
  i64 neqn = 0;
  std::vector<i64> rows;  // row of each entry, in row order
  std::vector<i64> cols;  // column of each entry, in row order
};
void remember_grouped(i64 nvar, i64 neqn, std::span<const i64> rows, std::span<const i64> cols);
const GroupedPattern& grouped_pattern();

// ---- ordering -----------------------------------------------------------------

// Stable sort of (column, row) pairs by row: the declared order is kept within a row.
void sort_by_row(std::span<i64> cols, std::span<i64> rows);

}  // namespace eqhost
