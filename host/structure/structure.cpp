/*
 * Checks patterns of (row, column) entries and groups their columns so that no two columns meeting
 * in a row share a direction. A grouping request is range-checked first, then turned into an
 * Incidence graph, which is coloured first-fit in up to four orders until the count reaches the
 * lower bound given by the longest row. The order builders and the colouring both walk that graph
 * through its neighbours method, which changes marks inside it. The declared pattern and the last
 * grouped pattern live in two process-wide records that later calls overwrite.
 */
#include "host/structure/structure.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace eqhost {
namespace {

// Built on the first call and then shared by every caller, so a reference obtained earlier sees
// later declarations.
DeclaredPattern& declared() {
  static DeclaredPattern p;
  return p;
}

GroupedPattern& grouped() {
  static GroupedPattern g;
  return g;
}

// The column-intersection graph of a pattern, held implicitly: two columns
// are neighbours when some row holds both.
class Incidence {
 public:
  // Needs rows of at least 1 and columns in 1..nvar, because both serve directly as indices;
  // colour_columns runs pattern_in_range before it gets here.
  Incidence(std::span<const i64> rows, std::span<const i64> cols, i64 nvar) : nvar_(nvar) {
    i64 neqn = 0;
    for (i64 r : rows) neqn = std::max(neqn, r);
    // Rows to distinct columns.
    std::vector<i64> count(static_cast<std::size_t>(neqn) + 1, 0);
    for (i64 r : rows) ++count[static_cast<std::size_t>(r)];
    // Row r occupies row_start_[r] up to, but not including, row_start_[r + 1]. With 2 entries in
    // row 1 and 3 in row 2 the starts at 1, 2, 3 are 0, 2, 5.
    row_start_.assign(static_cast<std::size_t>(neqn) + 2, 0);
    for (i64 r = 1; r <= neqn; ++r) row_start_[r + 1] = row_start_[r] + count[r];
    // The next free slot of each row; it advances as entries are placed, while row_start_ stays
    // intact for the pass below.
    std::vector<i64> fill(row_start_.begin(), row_start_.end() - 1);
    row_cols_.assign(rows.size(), 0);
    for (std::size_t k = 0; k < rows.size(); ++k) row_cols_[fill[rows[k]]++] = cols[k];
    // Drop a column repeated within a row.
    std::vector<i64> seen(static_cast<std::size_t>(nvar) + 1, 0);
    // seen[c] holds the last row that listed column c. Rows start at 1, so the initial 0 matches
    // none and nothing is cleared between rows.
    std::vector<i64> packed;
    packed.reserve(row_cols_.size());
    std::vector<i64> start(row_start_.size(), 0);
    for (i64 r = 1; r <= neqn; ++r) {
      start[r] = static_cast<i64>(packed.size());
      for (i64 k = row_start_[r]; k < row_start_[r + 1]; ++k) {
        const i64 c = row_cols_[k];
        if (seen[c] == r) continue;
        seen[c] = r;
        packed.push_back(c);
      }
    }
    start[neqn + 1] = static_cast<i64>(packed.size());
    row_start_ = std::move(start);
    row_cols_ = std::move(packed);
    // Columns to rows.
    std::vector<i64> ccount(static_cast<std::size_t>(nvar) + 2, 0);
    // Counted after the repeats are dropped, so that each column lists a row once.
    for (i64 c : row_cols_) ++ccount[c];
    col_start_.assign(static_cast<std::size_t>(nvar) + 2, 0);
    for (i64 c = 1; c <= nvar; ++c) col_start_[c + 1] = col_start_[c] + ccount[c];
    std::vector<i64> cfill(col_start_.begin(), col_start_.end() - 1);
    col_rows_.assign(row_cols_.size(), 0);
    for (i64 r = 1; r <= neqn; ++r)
      for (i64 k = row_start_[r]; k < row_start_[r + 1]; ++k) col_rows_[cfill[row_cols_[k]]++] = r;
    stamp_.assign(static_cast<std::size_t>(nvar) + 1, 0);
  }

  i64 nvar() const { return nvar_; }

  // Call f(k) once for every neighbour k of column j.
  template <class F>
  void neighbours(i64 j, F&& f) {
    // A new epoch makes all earlier stamps stale without clearing the array. Column j is stamped
    // first so that it is not reported as its own neighbour. The callback must not call neighbours
    // on the same object: the inner walk would overwrite the stamps and the outer one could report
    // a column twice.
    const i64 mark = ++epoch_;
    stamp_[j] = mark;
    for (i64 a = col_start_[j]; a < col_start_[j + 1]; ++a) {
      const i64 r = col_rows_[a];
      for (i64 b = row_start_[r]; b < row_start_[r + 1]; ++b) {
        const i64 k = row_cols_[b];
        if (stamp_[k] == mark) continue;
        stamp_[k] = mark;
        f(k);
      }
    }
  }

  i64 degree(i64 j) {
    i64 d = 0;
    neighbours(j, [&](i64) { ++d; });
    return d;
  }

  // First-fit in the given order; dir[j-1] receives the direction of j.
  i64 first_fit(const std::vector<i64>& order, std::vector<i64>& dir) {
    dir.assign(static_cast<std::size_t>(nvar_), 0);
    // used[d] == v says that a neighbour of v already has direction d. Marking with v itself saves
    // a reset for each column.
    std::vector<i64> used(static_cast<std::size_t>(nvar_) + 2, 0);
    i64 ndir = 0;
    for (i64 v : order) {
      neighbours(v, [&](i64 k) {
        if (dir[k - 1] > 0) used[dir[k - 1]] = v;
      });
      // Takes the smallest free direction: neighbours in 1, 2 and 4 give 3. A column has at most
      // nvar - 1 neighbours, so d stays within nvar.
      i64 d = 1;
      while (used[d] == v) ++d;
      dir[v - 1] = d;
      ndir = std::max(ndir, d);
    }
    return ndir;
  }

 private:
  i64 nvar_;
  std::vector<i64> row_start_, row_cols_, col_start_, col_rows_;
  std::vector<i64> stamp_;
  i64 epoch_ = 0;
};

std::vector<i64> natural_order(i64 nvar) {
  std::vector<i64> o(static_cast<std::size_t>(nvar));
  std::iota(o.begin(), o.end(), i64{1});
  return o;
}

std::vector<i64> largest_first(const std::vector<i64>& degree) {
  std::vector<i64> o = natural_order(static_cast<i64>(degree.size()));
  // The stable sort leaves columns of equal degree in natural order: degrees 1, 3, 3 give the
  // order 2, 3, 1.
  std::stable_sort(o.begin(), o.end(), [&](i64 a, i64 b) { return degree[a - 1] > degree[b - 1]; });
  return o;
}

// Smallest-last: repeatedly take out a column of least degree among those
// left; colour in the reverse order of removal.
std::vector<i64> smallest_last(Incidence& g, const std::vector<i64>& degree) {
  const i64 n = g.nvar();
  std::vector<i64> deg = degree;
  std::vector<std::vector<i64>> bucket(static_cast<std::size_t>(n) + 1);
  // Filled from n down to 1 because columns are taken from the back, so the lowest number goes
  // first among equal initial degrees.
  for (i64 v = n; v >= 1; --v) bucket[deg[v - 1]].push_back(v);
  std::vector<char> gone(static_cast<std::size_t>(n) + 1, 0);
  std::vector<i64> order(static_cast<std::size_t>(n));
  // Never above the least degree left: it climbs only past empty buckets and is pulled back when a
  // neighbour falls below it. Each column left has a copy in the bucket of its current degree, so
  // the search ends.
  i64 low = 0;
  for (i64 placed = n; placed >= 1; --placed) {
    i64 v = 0;
    while (v == 0) {
      while (bucket[low].empty()) ++low;
      const i64 c = bucket[low].back();
      bucket[low].pop_back();
      if (!gone[c] && deg[c - 1] == low) v = c;  // stale copies are skipped
    }
    gone[v] = 1;
    order[placed - 1] = v;
    // Taking v out lowers the degree of each remaining neighbour by one. The neighbour is pushed
    // again under its new degree, and its old copy stays behind to be skipped later.
    g.neighbours(v, [&](i64 k) {
      if (gone[k]) return;
      const i64 d = --deg[k - 1];
      bucket[d].push_back(k);
      if (d < low) low = d;
    });
  }
  return order;
}

// Incidence degree: next the column with the most neighbours already
// ordered, starting from a column of largest degree.
std::vector<i64> incidence_degree(Incidence& g, const std::vector<i64>& degree) {
  const i64 n = g.nvar();
  // inc[k-1] counts the neighbours of column k already ordered; it only grows, and bucket[d] holds
  // the candidates pushed when their count was d.
  std::vector<i64> inc(static_cast<std::size_t>(n), 0);
  std::vector<std::vector<i64>> bucket(static_cast<std::size_t>(n) + 1);
  const std::vector<i64> lf = largest_first(degree);
  // Within one incidence, columns of larger degree come first.
  for (auto it = lf.rbegin(); it != lf.rend(); ++it) bucket[0].push_back(*it);
  std::vector<char> done(static_cast<std::size_t>(n) + 1, 0);
  std::vector<i64> order;
  order.reserve(static_cast<std::size_t>(n));
  // The mirror of low in smallest_last: never below the highest count among the columns left, so
  // searching downwards finds the next one.
  i64 high = 0;
  while (static_cast<i64>(order.size()) < n) {
    i64 v = 0;
    while (v == 0) {
      while (bucket[high].empty()) --high;
      const i64 c = bucket[high].back();
      bucket[high].pop_back();
      if (!done[c] && inc[c - 1] == high) v = c;
    }
    done[v] = 1;
    order.push_back(v);
    // A raised count adds a fresh copy in a higher bucket; the older copy fails the inc test when
    // it surfaces.
    g.neighbours(v, [&](i64 k) {
      if (done[k]) return;
      const i64 d = ++inc[k - 1];
      bucket[d].push_back(k);
      if (d > high) high = d;
    });
  }
  return order;
}

// Rows have no upper limit here, since Incidence sizes its row arrays by the largest row it finds.
// A negative nvar or lists of unequal length are refused before any entry is read.
bool pattern_in_range(std::span<const i64> rows, std::span<const i64> cols, i64 nvar) {
  if (rows.size() != cols.size() || nvar < 0) return false;
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (rows[k] < 1 || cols[k] < 1 || cols[k] > nvar) return false;
  return true;
}

}  // namespace

// ---- the declared pattern ---------------------------------------------------------

void note_declared(i64 position, i64 row, i64 col, bool flag1, bool flag2, i64 kind) {
  DeclaredPattern& p = declared();
  if (position <= 1) {
    p.entries.clear();  // the capacity stays: later declarations allocate nothing
    p.max_row = p.max_col = 0;
  }
  if (position < 1) return;
  // Skipped positions get default entries: position 3 straight after position 1 leaves entry 2
  // with both flags false and kind 0.
  if (static_cast<i64>(p.entries.size()) < position) p.entries.resize(static_cast<std::size_t>(position));
  p.entries[static_cast<std::size_t>(position - 1)] = DeclaredEntry{flag1, flag2, kind};
  p.count = position;
  p.max_row = std::max(p.max_row, row);
  p.max_col = std::max(p.max_col, col);
}

const DeclaredPattern& declared_pattern() { return declared(); }

// ---- count checks -----------------------------------------------------------------

bool check_count(CountKind what, std::string_view model, i64 context, i64 n1, i64 n2, i64 u1, i64 u2) {
  // Equal counts return at once, with no message built or written.
  if (n1 == n2) return true;
  const std::string_view noun = what == CountKind::Variables   ? "variables"
                                : what == CountKind::Equations ? "equations"
                                                               : "non-zeros";
  const std::string_view when = context == 1 ? " at set-up" : context == 2 ? " at build time" : "";
  fcc::Box b = fcc::Box::error();
  b.line().add("  Model \"").add(fcc::rtrim(model)).add("\":");
  b.line().add("  the numbers of ").add(noun).add(" differ").add(when).add(".");
  b.line()
      .add("  One count is ")
      .add(std::to_string(std::min(n1, n2)))
      .add(", the other ")
      .add(std::to_string(std::max(n1, n2)))
      .add(".");
  b.write2(u1, u2);
  return false;
}

// ---- grouping ---------------------------------------------------------------------

std::optional<Colouring> colour_columns(std::span<const i64> rows, std::span<const i64> cols, i64 nvar) {
  if (!pattern_in_range(rows, cols, nvar)) return std::nullopt;
  Colouring best;
  // No variables means no entries either after the range check, so the result is an empty dir with
  // count 0, not nullopt.
  if (nvar == 0) return best;
  Incidence g(rows, cols, nvar);
  best.count = g.first_fit(natural_order(nvar), best.dir);
  // The columns of one row are all neighbours of each other, so no grouping can use fewer
  // directions than the longest row. The floor of 1 covers a pattern without entries, where every
  // column gets direction 1.
  const i64 bound = std::max<i64>(1, longest_row(rows, cols));
  if (best.count <= bound) return best;
  std::vector<i64> degree(static_cast<std::size_t>(nvar));
  for (i64 j = 1; j <= nvar; ++j) degree[j - 1] = g.degree(j);
  std::vector<i64> dir;
  // The bound may be out of reach: rows holding columns {1,2}, {2,3} and {1,3} have a bound of 2
  // but need 3 directions, so all three passes run.
  for (int pass = 0; pass < 3 && best.count > bound; ++pass) {
    const std::vector<i64> order = pass == 0   ? smallest_last(g, degree)
                                   : pass == 1 ? incidence_degree(g, degree)
                                               : largest_first(degree);
    const i64 n = g.first_fit(order, dir);
    // A tie keeps the earlier result, so the natural order wins unless another order saves a
    // direction.
    if (n < best.count) {
      best.count = n;
      best.dir = dir;
    }
  }
  return best;
}

i64 longest_row(std::span<const i64> rows, std::span<const i64> cols) {
  std::vector<std::pair<i64, i64>> e;
  e.reserve(rows.size());
  for (std::size_t k = 0; k < rows.size() && k < cols.size(); ++k) e.emplace_back(rows[k], cols[k]);
  // Sorting puts equal pairs side by side for unique and gathers each row into one run. Pairs
  // (1,2), (1,2), (1,5), (2,1) leave runs of 2 and 1, so the result is 2.
  std::sort(e.begin(), e.end());
  e.erase(std::unique(e.begin(), e.end()), e.end());
  i64 best = 0, run = 0;
  for (std::size_t k = 0; k < e.size(); ++k) {
    run = (k > 0 && e[k].first == e[k - 1].first) ? run + 1 : 1;
    best = std::max(best, run);
  }
  return best;
}

bool valid_colouring(std::span<const i64> rows, std::span<const i64> cols, std::span<const i64> dir, i64 nvar) {
  // This must come before the sort, whose comparison uses cols[a] - 1 as an index into dir.
  if (!pattern_in_range(rows, cols, nvar) || static_cast<i64>(dir.size()) != nvar) return false;
  for (i64 d : dir)
    if (d < 1 || d > nvar) return false;
  // Entries of one row, sorted by direction: a repeated direction must belong
  // to one variable.
  std::vector<std::size_t> idx(rows.size());
  std::iota(idx.begin(), idx.end(), std::size_t{0});
  std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
    if (rows[a] != rows[b]) return rows[a] < rows[b];
    return dir[cols[a] - 1] < dir[cols[b] - 1];
  });
  // Comparing adjacent entries is enough: if a group with equal row and direction holds two
  // different columns, they differ somewhere between neighbours. A repeated entry of one column
  // passes.
  for (std::size_t k = 1; k < idx.size(); ++k) {
    const std::size_t a = idx[k - 1], b = idx[k];
    if (rows[a] == rows[b] && dir[cols[a] - 1] == dir[cols[b] - 1] && cols[a] != cols[b]) return false;
  }
  return true;
}

void remember_grouped(i64 nvar, i64 neqn, std::span<const i64> rows, std::span<const i64> cols) {
  GroupedPattern& g = grouped();
  g.valid = true;
  g.nvar = nvar;
  g.neqn = neqn;
  // The lists are copied, so the caller may reuse its arrays. They are stored as given; the caller
  // must already have them in row order.
  g.rows.assign(rows.begin(), rows.end());
  g.cols.assign(cols.begin(), cols.end());
}

const GroupedPattern& grouped_pattern() { return grouped(); }

// ---- ordering -----------------------------------------------------------------

void sort_by_row(std::span<i64> cols, std::span<i64> rows) {
  const std::size_t n = std::min(cols.size(), rows.size());
  // Each pair moves as a unit through this copy, then both lists are written back in place.
  // Entries beyond the shorter list are left alone.
  std::vector<std::pair<i64, i64>> e(n);
  for (std::size_t k = 0; k < n; ++k) e[k] = {rows[k], cols[k]};
  std::stable_sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 0; k < n; ++k) {
    rows[k] = e[k].first;
    cols[k] = e[k].second;
  }
}

}  // namespace eqhost
