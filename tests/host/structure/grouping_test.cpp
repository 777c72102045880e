// Grouping of variables into derivative directions, the pattern check and
// the row sort that come before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "host/structure/structure.h"
#include "tests/support/host_fixture.h"

namespace {

using i64 = std::int64_t;

// Entries as parallel lists of 1-based row and column, in the order they were added. add() raises
// neqn and nvar to the largest index seen, so an equation or variable past the last entry has to
// be counted by setting them afterwards.
struct Pattern {
  i64 nvar = 0, neqn = 0;
  std::vector<i64> rows, cols;  // row order
  void add(i64 r, i64 c) {
    rows.push_back(r);
    cols.push_back(c);
    neqn = std::max(neqn, r);
    nvar = std::max(nvar, c);
  }
};

// The baseline: first-fit in the natural variable order, written out plainly.
i64 plain_first_fit(const Pattern& p) {
  // Sets make a repeated entry harmless. Place 0 stays unused because rows and columns count from
  // 1.
  std::vector<std::set<i64>> rows_of(static_cast<std::size_t>(p.nvar) + 1);
  std::vector<std::set<i64>> cols_of(static_cast<std::size_t>(p.neqn) + 1);
  for (std::size_t k = 0; k < p.rows.size(); ++k) {
    rows_of[p.cols[k]].insert(p.rows[k]);
    cols_of[p.rows[k]].insert(p.cols[k]);
  }
  // Colour 0 marks a variable not reached yet, so only variables earlier in the natural order
  // restrict the one in hand.
  std::vector<i64> colour(static_cast<std::size_t>(p.nvar) + 1, 0);
  i64 most = 0;
  for (i64 j = 1; j <= p.nvar; ++j) {
    std::set<i64> taken;
    for (i64 r : rows_of[j])
      for (i64 k : cols_of[r])
        if (k != j && colour[k] > 0) taken.insert(colour[k]);
    // The lowest free direction wins: with 1 and 3 taken, the variable gets 2.
    i64 c = 1;
    while (taken.count(c)) ++c;
    colour[j] = c;
    most = std::max(most, c);
  }
  return most;
}

// Independent validity check: every variable has a direction in 1..ndir and
// the variables of one equation have different directions.
::testing::AssertionResult valid(const Pattern& p, const std::vector<i64>& dir, i64 ndir) {
  // The size must match exactly, since the checks below index dir by variable number less one.
  if (static_cast<i64>(dir.size()) != p.nvar) return ::testing::AssertionFailure() << "size " << dir.size();
  for (i64 j = 1; j <= p.nvar; ++j)
    if (dir[j - 1] < 1 || dir[j - 1] > ndir)
      return ::testing::AssertionFailure() << "variable " << j << " direction " << dir[j - 1];
  std::set<std::pair<i64, i64>> used;  // (row, direction)
  std::set<std::pair<i64, i64>> entries;
  for (std::size_t k = 0; k < p.rows.size(); ++k) {
    // Without this skip a variable given twice in a row would seem to clash with itself.
    if (!entries.insert({p.rows[k], p.cols[k]}).second) continue;  // a repeated entry
    if (!used.insert({p.rows[k], dir[p.cols[k] - 1]}).second)
      return ::testing::AssertionFailure() << "row " << p.rows[k] << " shares direction " << dir[p.cols[k] - 1];
  }
  return ::testing::AssertionSuccess();
}

// Draws each place of the grid on its own, row by row, so the entries come out in the row order
// that group() needs.
Pattern random_pattern(std::mt19937& rng, i64 neqn, i64 nvar, double density, int dense_rows) {
  Pattern p;
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::uniform_int_distribution<i64> pick(1, neqn);
  std::set<i64> dense;
  // The same row may be picked twice, so dense_rows is the most dense rows there can be, not the
  // exact number.
  for (int k = 0; k < dense_rows; ++k) dense.insert(pick(rng));
  for (i64 r = 1; r <= neqn; ++r)
    for (i64 c = 1; c <= nvar; ++c)
      if (u(rng) < (dense.count(r) ? 0.5 : density)) p.add(r, c);
  // add() saw only the rows and columns that got an entry. The drawn shape is put back so that
  // empty last ones still count.
  p.neqn = neqn;
  p.nvar = nvar;
  return p;
}

struct Grouped {
  std::vector<i64> grp, rowptr, grouplist;
  i64 ngroups = -1, longest = -1, status = 1;
};

// Runs the host's grouping on arrays sized for the pattern. They are filled with -7 and the counts
// start at -1, so a test can tell a result that was written from one left alone.
Grouped group(const Pattern& p) {
  Grouped g;
  // One place at least, because the data pointer of an empty vector may be null when there are no
  // variables.
  g.grp.assign(static_cast<std::size_t>(std::max<i64>(p.nvar, 1)), -7);
  // One start for each equation and one more for the end of the last row.
  g.rowptr.assign(static_cast<std::size_t>(p.neqn) + 1, -7);
  // There are never more groups needed than variables, so nvar + 1 starts are enough and one place
  // is left over.
  g.grouplist.assign(static_cast<std::size_t>(p.nvar) + 2, -7);
  std::vector<i64> work(8, 0);
  const i64 nnz = static_cast<i64>(p.rows.size()), wl = 8;
  EQS_GROUP(&p.neqn, &p.nvar, &nnz, p.rows.data(), p.cols.data(), g.grp.data(), &g.ngroups, &g.longest, &g.status,
            g.rowptr.data(), g.grouplist.data(), work.data(), &wl);
  return g;
}

class Grouping : public fcctest::HostTest {};

TEST_F(Grouping, RandomPatternsAreValidAndNeverWorseThanFirstFit) {
  // A fixed seed makes a failing pattern come back on the next run with the same standard library.
  std::mt19937 rng(20240611);
  struct Shape {
    i64 neqn, nvar;
    double density;
    int dense_rows;
  };
  const std::vector<Shape> shapes = {{30, 30, 0.1, 0},   {80, 60, 0.05, 2},  {200, 200, 0.02, 0},
                                     {50, 120, 0.04, 3}, {120, 40, 0.08, 1}, {300, 300, 0.01, 5}};
  int better = 0;
  for (const Shape& s : shapes) {
    for (int rep = 0; rep < 8; ++rep) {
      const Pattern p = random_pattern(rng, s.neqn, s.nvar, s.density, s.dense_rows);
      const Grouped g = group(p);
      ASSERT_EQ(g.status, 1);
      EXPECT_TRUE(valid(p, g.grp, g.ngroups));
      const i64 baseline = plain_first_fit(p);
      EXPECT_LE(g.ngroups, baseline) << s.neqn << "x" << s.nvar;
      EXPECT_GE(g.ngroups, g.longest);  // no grouping can beat the longest row
      // Being no worse than first-fit would also hold for plain first-fit itself. This count shows
      // that the ordering gains on at least one of the 48 patterns.
      if (g.ngroups < baseline) ++better;
      // The C++ form gives the same directions from an unsorted pattern.
      Pattern shuffled = p;
      std::vector<std::size_t> idx(p.rows.size());
      for (std::size_t k = 0; k < idx.size(); ++k) idx[k] = k;
      std::shuffle(idx.begin(), idx.end(), rng);
      // One permutation moves both lists, so each row keeps its column and the result can still be
      // checked against p.
      for (std::size_t k = 0; k < idx.size(); ++k) {
        shuffled.rows[k] = p.rows[idx[k]];
        shuffled.cols[k] = p.cols[idx[k]];
      }
      const auto c = eqhost::colour_columns(shuffled.rows, shuffled.cols, p.nvar);
      ASSERT_TRUE(c.has_value());
      EXPECT_TRUE(valid(p, c->dir, c->count));
      EXPECT_LE(c->count, baseline);
    }
  }
  EXPECT_GT(better, 0) << "the ordering never helped on any random pattern";
}

TEST_F(Grouping, BandedAndBlockDiagonalPatternsNeedTheirWidth) {
  struct Case {
    std::string name;
    Pattern p;
    i64 directions;
  };
  // Row r holds the columns within half of the diagonal, cut off at the edges. A full row has 2 *
  // half + 1 entries: with half 4, row 5 holds columns 1 to 9.
  auto banded = [](i64 n, i64 half) {
    Pattern p;
    for (i64 r = 1; r <= n; ++r)
      for (i64 c = std::max<i64>(1, r - half); c <= std::min(n, r + half); ++c) p.add(r, c);
    return p;
  };
  // Blocks share no equation, so each can use the same directions again. With size 4 the second
  // block has rows and columns 5 to 8.
  auto blocks = [](i64 nblocks, i64 size) {
    Pattern p;
    for (i64 b = 0; b < nblocks; ++b)
      for (i64 r = 1; r <= size; ++r)
        for (i64 c = 1; c <= size; ++c) p.add(b * size + r, b * size + c);
    return p;
  };
  const std::vector<Case> cases = {
      {"tridiagonal 60", banded(60, 1), 3},    {"pentadiagonal 60", banded(60, 2), 5},
      {"band of 9, 200", banded(200, 4), 9},   {"25 blocks of 4", blocks(25, 4), 4},
      {"10 blocks of 12", blocks(10, 12), 12}, {"diagonal 40", banded(40, 0), 1},
  };
  for (const Case& c : cases) {
    const Grouped g = group(c.p);
    ASSERT_EQ(g.status, 1) << c.name;
    EXPECT_TRUE(valid(c.p, g.grp, g.ngroups)) << c.name;
    // The longest row is a lower bound for the directions, so meeting it exactly shows that the
    // grouping is the best possible here.
    EXPECT_EQ(g.ngroups, c.directions) << c.name;
    EXPECT_EQ(g.longest, c.directions) << c.name;
  }
}

TEST_F(Grouping, OrderingBeatsFirstFitWhereTheNaturalOrderIsPoor) {
  // Pairs (a_i, b_j), i != j, share an equation; in the order a1 b1 a2 b2 ...
  // first-fit needs one direction per pair, while two suffice.
  Pattern p;
  // Variable a_i is column 2i - 1 and b_j is column 2j. First-fit gives a1 and b1 direction 1, as
  // they share no equation; a2 meets b1 and takes 2, b2 meets a1 and takes 2, and a3 meets both b1
  // and b2 and takes 3. All the a in one direction and all the b in another would do.
  const i64 n = 12;
  i64 row = 0;
  for (i64 i = 1; i <= n; ++i)
    for (i64 j = 1; j <= n; ++j)
      if (i != j) {
        ++row;
        p.add(row, 2 * i - 1);
        p.add(row, 2 * j);
      }
  ASSERT_EQ(plain_first_fit(p), n);
  const Grouped g = group(p);
  ASSERT_EQ(g.status, 1);
  EXPECT_TRUE(valid(p, g.grp, g.ngroups));
  EXPECT_EQ(g.ngroups, 2);
}

TEST_F(Grouping, RowStartsGroupStartsAndFailures) {
  // Equation 2 has no entries; variable 5 appears in none.
  Pattern p;
  p.add(1, 1);
  p.add(1, 2);
  p.add(3, 2);
  p.add(3, 3);
  p.add(3, 4);
  p.add(4, 1);
  p.neqn = 4;
  p.nvar = 5;
  const Grouped g = group(p);
  ASSERT_EQ(g.status, 1);
  // Row 1 holds entries 1 and 2. Empty row 2 starts at 3, just where row 3 does, row 4 starts at
  // 6, and 7 is one past the last entry.
  EXPECT_EQ(g.rowptr, (std::vector<i64>{1, 3, 3, 6, 7}));
  EXPECT_EQ(g.longest, 3);
  EXPECT_EQ(g.ngroups, 3);
  EXPECT_TRUE(valid(p, g.grp, g.ngroups));
  // Group starts: 1 + the number of variables in the groups before.
  std::vector<i64> members(4, 0);
  for (i64 d : g.grp) ++members[d];
  EXPECT_EQ(g.grouplist[0], 1);
  for (i64 k = 1; k <= g.ngroups; ++k) EXPECT_EQ(g.grouplist[k], g.grouplist[k - 1] + members[k]);
  // The end is nvar + 1, so variable 5 is in a group too although no equation holds it.
  EXPECT_EQ(g.grouplist[g.ngroups], 6);

  struct Bad {
    std::string what;
    Pattern p;
    i64 status;
  };
  Pattern unsorted = p;
  // The rows now read 1, 3, 3, 1, 3, 4 and fall back at the fourth entry.
  std::swap(unsorted.rows[1], unsorted.rows[3]);
  Pattern wide = p;
  wide.cols[2] = 6;
  Pattern low = p;
  low.rows[0] = 0;
  Pattern no_vars = p;
  no_vars.nvar = 0;
  const std::vector<Bad> bad = {{"rows out of order", unsorted, 2},
                                {"column beyond NVAR", wide, 3},
                                {"row 0", low, 2},
                                {"no variables", no_vars, 0}};
  for (const Bad& b : bad) {
    const Grouped f = group(b.p);
    EXPECT_EQ(f.status, b.status) << b.what;
    EXPECT_EQ(f.ngroups, -1) << b.what;  // nothing written
    EXPECT_EQ(f.rowptr[0], -7) << b.what;
  }
}

TEST_F(Grouping, GroupLimitIsTheSettingKeptWithin1To100) {
  EXPECT_EQ(EQS_MAXGROUP(), 100);
  // Values outside the range go to its nearer end: 0 and -4 give 1, 101 and 5000 give 100.
  const std::vector<std::pair<i64, i64>> cases = {{1, 1},  {37, 37},   {100, 100}, {0, 1},
                                                  {-4, 1}, {101, 100}, {5000, 100}};
  for (auto [set, want] : cases) {
    eqhost::set_int("MAXGROUP", set);
    EXPECT_EQ(EQS_MAXGROUP(), want) << set;
  }
}

TEST_F(Grouping, RowSortKeepsTheDeclaredOrderWithinARow) {
  std::vector<i64> rows = {3, 1, 2, 1, 3, 2, 1};
  std::vector<i64> cols = {7, 5, 9, 2, 1, 4, 8};
  const i64 sel = 2, nnz = 7, u = eqhost::kUnitStd;
  i64 status = 0;
  EQS_MSDSORT(&sel, cols.data(), rows.data(), &nnz, &u, &u, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rows, (std::vector<i64>{1, 1, 1, 2, 2, 3, 3}));
  // Row 1 was declared with columns 5, 2 and 8 and keeps them so; a sort by column as well would
  // give 2, 5, 8.
  EXPECT_EQ(cols, (std::vector<i64>{5, 2, 8, 9, 4, 7, 1}));
  const i64 other = 1;
  EQS_MSDSORT(&other, cols.data(), rows.data(), &nnz, &u, &u, &status);
  EXPECT_EQ(status, 1);
}

class Check : public fcctest::HostTest {
 protected:
  // The host is given row starts and group starts but no entries, so it judges them by the pattern
  // it kept from the last grouping. A test with entries therefore calls group() on the same
  // pattern first.
  i64 check(const Pattern& p, std::vector<i64> rowptr, std::vector<i64> grouplist) {
    // Names go over as fixed fields of 30 and 40 characters, filled with blanks and laid end to
    // end with no terminator.
    auto pad = [](std::string s, std::size_t n) {
      s.resize(n, ' ');
      return s;
    };
    std::string labels, enames;
    for (i64 j = 1; j <= p.nvar; ++j) labels += pad("VAR" + std::to_string(j), 30);
    for (i64 i = 1; i <= p.neqn; ++i) enames += pad("EQ" + std::to_string(i), 40);
    const std::string flags(static_cast<std::size_t>(p.nvar), 'B');
    i64 status = 0;
    EQS_SPSCHK(&p.nvar, &p.neqn, rowptr.data(), grouplist.data(), flags.data(), labels.data(), enames.data(), &status,
               1, 30, 40);
    return status;
  }
};

TEST_F(Check, SoundPatternsPassAndFaultsAreNamed) {
  Pattern p;
  p.add(1, 1);
  p.add(1, 3);
  p.add(3, 2);  // equation 2 is empty: sound
  p.neqn = 3;
  const Grouped g = group(p);
  ASSERT_EQ(g.status, 1);
  EXPECT_EQ(check(p, g.rowptr, g.grouplist), 0);
  EXPECT_EQ(out_text(), "");

  struct Case {
    std::string what;
    std::vector<i64> rowptr, grouplist;
    i64 status;
    std::string message;
  };
  // The sound row starts are 1, 3, 3, 4. Each case spoils one array and leaves the other as
  // grouped, so the status points to a single fault.
  const std::vector<Case> cases = {
      {"start not 1", {0, 3, 3, 4}, g.grouplist, 2, "do not begin at 1"},
      {"start goes back", {1, 3, 2, 4}, g.grouplist, 2, "\"EQ2\" (row 2) goes back"},
      {"rows moved", {1, 2, 3, 4}, g.grouplist, 3, "\"EQ2\" (row 2) do not fit"},
      {"too many entries", {1, 3, 3, 5}, g.grouplist, 3, "do not fit the grouped pattern"},
      {"group starts", g.rowptr, {1, 1, 4, 0, 0}, 6, "group starts"},
  };
  for (const Case& c : cases) {
    // The unit keeps its text between calls, and an earlier case's message could otherwise satisfy
    // the search.
    clear_units();
    EXPECT_EQ(check(p, c.rowptr, c.grouplist), c.status) << c.what;
    EXPECT_NE(out_text().find(c.message), std::string::npos) << c.what << ": " << out_text();
  }
}

TEST_F(Check, DuplicateEntryAndEmptyPattern) {
  Pattern p;
  p.add(1, 1);
  p.add(2, 2);
  p.add(2, 3);
  p.add(2, 2);
  const Grouped g = group(p);
  ASSERT_EQ(g.status, 1);  // grouping copes with a repeated entry
  // Row 2 holds columns 2, 3 and 2, so the repeat is found even though the two are not side by
  // side.
  EXPECT_EQ(check(p, g.rowptr, g.grouplist), 5);
  EXPECT_NE(out_text().find("equation \"EQ2\" (row 2) holds variable \"VAR2\" (column 2) twice."), std::string::npos)
      << out_text();

  // No entries at all: no grouping is needed, row starts of 1 are sound.
  Pattern empty;
  empty.nvar = 4;
  empty.neqn = 3;
  EXPECT_EQ(check(empty, {1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}), 0);
  EXPECT_EQ(check(empty, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}), 2);
}

}  // namespace
