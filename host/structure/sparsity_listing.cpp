/*
 * Turns a sparsity pattern, given as parallel lists of 1-based row and column numbers, into text
 * lines on an output unit. write_profile sorts the entries into their rows and prints each row's
 * columns, then the entry count of each variable. write_summary gathers its counts in one pass,
 * prints statistics from them and lists the single entries on request. In both, an entry must pass
 * inside before its numbers index a count table or a name array; the others are only tallied as
 * outside.
 */
#include "host/structure/sparsity_listing.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/text/fformat.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"
#include "host/structure/structure.h"

namespace eqhost {
namespace {

// Column numbers on one line of the profile: a row of 23 entries takes three lines, of 10, 10 and
// 3.
constexpr int kPerLine = 10;

std::string_view equation(const PatternNames& n, i64 i) {
  return fcc::trim(fcc::text_elem(n.enames, n.ename_len, i).full());
}
std::string_view variable(const PatternNames& n, i64 j) {
  return fcc::trim(fcc::text_elem(n.labels, n.label_len, j).full());
}

// A real with two decimals, without leading blanks.
std::string fixed(double v) { return std::string(fcc::trim(fcc::Line().F(v, 20, 2).view())); }

bool inside(i64 r, i64 c, i64 nvar, i64 neqn) { return r >= 1 && r <= neqn && c >= 1 && c <= nvar; }

}  // namespace

void write_profile(i64 unit, i64 nvar, i64 neqn, std::span<const i64> rows, std::span<const i64> cols,
                   const PatternNames& names) {
  auto put = [&](const fcc::Line& l) { fcc::write_line(unit, l); };
  put(fcc::Line(" Sparsity profile"));
  put(fcc::Line("   " + std::to_string(neqn) + " equations, " + std::to_string(nvar) + " variables, " +
                std::to_string(rows.size()) + " non-zeros"));
  put(fcc::Line());
  // One slot more than the count lets the 1-based numbers index directly, with slot 0 unused; max
  // keeps a negative count from becoming a huge size.
  std::vector<std::vector<i64>> by_row(static_cast<std::size_t>(std::max<i64>(neqn, 0)) + 1);
  std::vector<i64> per_col(static_cast<std::size_t>(std::max<i64>(nvar, 0)) + 1, 0);
  i64 outside = 0;
  // COLS is read at the same index as ROWS, so it must be at least as long.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (!inside(rows[k], cols[k], nvar, neqn)) {
      ++outside;
      continue;
    }
    by_row[rows[k]].push_back(cols[k]);
    ++per_col[cols[k]];
  }
  put(fcc::Line("      Row  Equation                                  Entries  Columns"));
  for (i64 i = 1; i <= neqn; ++i) {
    const std::vector<i64>& c = by_row[i];
    fcc::Line l;
    l.I(i, 9).add("  ").add(equation(names, i)).at(52, "").I(static_cast<i64>(c.size()), 7);
    // A row without entries is written here, because the loop below does not run for it.
    if (c.empty()) put(l);
    l.add(" ");
    for (std::size_t k = 0; k < c.size(); ++k) {
      // A full line goes out only when another number follows, so no blank line trails a row of
      // exactly 10. With 23 entries the breaks fall at k = 10 and 20, and the last line is written
      // at k = 22.
      if (k > 0 && k % kPerLine == 0) {
        put(l);
        l.clear();
        l.at(60, "");
      }
      l.I(c[k], 6);
      if (k + 1 == c.size()) put(l);
    }
  }
  put(fcc::Line());
  put(fcc::Line("   Column  Variable                        Entries"));
  for (i64 j = 1; j <= nvar; ++j) {
    fcc::Line l;
    l.I(j, 9).add("  ").add(variable(names, j)).at(42, "").I(per_col[j], 7);
    put(l);
  }
  if (outside > 0) {
    put(fcc::Line());
    fcc::Line l;
    l.add(" Entries outside the block: ").add(std::to_string(outside));
    put(l);
  }
}

void write_summary(i64 unit, i64 nvar, i64 neqn, std::span<const i64> rows, std::span<const i64> cols, bool detail,
                   const PatternNames& names) {
  auto put = [&](const fcc::Line& l) { fcc::write_line(unit, l); };
  const i64 nnz = static_cast<i64>(rows.size());
  std::vector<i64> per_row(static_cast<std::size_t>(std::max<i64>(neqn, 0)) + 1, 0);
  std::vector<i64> per_col(static_cast<std::size_t>(std::max<i64>(nvar, 0)) + 1, 0);
  std::set<std::pair<i64, i64>> seen;
  std::vector<i64> in_rows, in_cols;
  i64 outside = 0, twice = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (!inside(rows[k], cols[k], nvar, neqn)) {
      ++outside;
      continue;
    }
    // A repeated pair still counts in the row and column totals; one given three times adds 2 to
    // twice.
    if (!seen.insert({rows[k], cols[k]}).second) ++twice;
    ++per_row[rows[k]];
    ++per_col[cols[k]];
    // The grouping below sees only entries inside the block, repeats included.
    in_rows.push_back(rows[k]);
    in_cols.push_back(cols[k]);
  }
  put(fcc::Line(" Sparsity summary"));
  fcc::Line counts;
  counts.add("   Variables").I(nvar, 8).add("   Equations").I(neqn, 8).add("   Non-zeros").I(nnz, 10).add("   Density");
  // The cast makes the product a double, so large counts cannot overflow an integer. For example,
  // 6 entries in 3 equations by 4 variables give 50.00 %; an empty block gives 0.00 instead of a
  // division by zero.
  counts.add(" ")
      .add(fixed(nvar > 0 && neqn > 0 ? 100.0 * static_cast<double>(nnz) / (static_cast<double>(nvar) * neqn) : 0.0))
      .add(" %");
  put(counts);
  // Fewest, most and mean entries of the equations and of the variables.
  auto spread = [&](const char* what, const std::vector<i64>& per, i64 n, auto name_of) {
    fcc::Line l;
    l.add("   Entries per ").add(what).add(":");
    if (n < 1) {
      l.add(" none");
      put(l);
      return;
    }
    // Strict comparisons let the lowest number win a tie: counts 2, 1, 3, 1 name number 2 as
    // fewest and 3 as most.
    i64 lo = 1, hi = 1;
    for (i64 k = 2; k <= n; ++k) {
      if (per[k] < per[lo]) lo = k;
      if (per[k] > per[hi]) hi = k;
    }
    l.add(" fewest ")
        .add(std::to_string(per[lo]))
        .add(" (\"")
        .add(name_of(lo))
        .add("\"), most ")
        .add(std::to_string(per[hi]))
        .add(" (\"")
        .add(name_of(hi))
        .add("\"), mean ");
    // Entries outside are in no slot of per, so they are taken off here too: 7 entries with 1
    // outside over 4 equations give 1.50.
    l.add(fixed(static_cast<double>(nnz - outside) / static_cast<double>(n)));
    put(l);
  };
  spread("equation", per_row, neqn, [&](i64 i) { return equation(names, i); });
  spread("variable", per_col, nvar, [&](i64 j) { return variable(names, j); });
  // Without a colouring the line is left out and the summary goes on.
  if (const std::optional<Colouring> c = colour_columns(in_rows, in_cols, nvar)) {
    fcc::Line l;
    l.add("   Directions needed: ")
        .add(std::to_string(c->count))
        .add(" (no grouping needs fewer than ")
        .add(std::to_string(longest_row(in_rows, in_cols)))
        .add(")");
    put(l);
  }
  auto empties = [&](const char* what, const std::vector<i64>& per, i64 n, auto name_of) {
    // Collected first, because the line with their number precedes the names.
    std::vector<i64> none;
    for (i64 k = 1; k <= n; ++k)
      if (per[k] == 0) none.push_back(k);
    fcc::Line l;
    l.add("   ").add(what).add(" without entries: ").add(std::to_string(none.size()));
    put(l);
    for (i64 k : none) {
      fcc::Line e;
      e.I(k, 11).add("  ").add(name_of(k));
      put(e);
    }
  };
  empties("Equations", per_row, neqn, [&](i64 i) { return equation(names, i); });
  empties("Variables", per_col, nvar, [&](i64 j) { return variable(names, j); });
  fcc::Line faults;
  faults.add("   Entries outside the block: ")
      .add(std::to_string(outside))
      .add(", entries given twice: ")
      .add(std::to_string(twice));
  put(faults);
  if (!detail) return;
  put(fcc::Line());
  put(fcc::Line("    Entry     Row  Column  Equation                                  Variable"));
  // Runs over the lists as given, so the numbering matches the caller's order and includes
  // repeated and outside entries.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    fcc::Line l;
    l.I(static_cast<i64>(k) + 1, 9).I(rows[k], 8).I(cols[k], 8).add("  ");
    // Names are fetched only for numbers inside the block, as others would index past the name
    // arrays.
    if (inside(rows[k], cols[k], nvar, neqn))
      l.add(equation(names, rows[k])).at(70, "").add(variable(names, cols[k]));
    else
      l.add("(outside the block)");
    put(l);
  }
}

}  // namespace eqhost
