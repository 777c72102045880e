// The stripping zone's layout and declared pattern: the 62 positions of the
// index routine at a hand-worked size, the closed-form counts against the
// declared list for several sizes, the entries of each row, the two flags
// of every entry, and a list that depends neither on the precursor flags
// nor on an earlier call.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "host/eqs_host.h"
#include "host/structure/structure.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_res.h"

namespace {

using namespace fcc::rxsz;

// Checks the numbering of the stripping zone's variables and the list of Jacobian entries its
// routine declares, for chosen numbers of components and steam components. declare() is the common
// path: it lays out the variables, passes their positions to the declaring routine, and collects
// the rows, the columns and the flags that the host recorded. The tests compare that list with
// closed-form counts, with the row sizes of row_counts(), and with flags expected by row or by
// single entry. Rows and columns count from 1.
struct Declared {
  eqs_int nnz = 0;
  std::vector<eqs_int> rows, cols;
  std::vector<std::pair<bool, bool>> flags;
};

// The pattern of a layout through the family's routine, with the flags the
// host kept of each entry.
Declared declare(eqs_int nc, eqs_int ns, const std::vector<eqs_int>& prec) {
  Layout L;
  const eqs_int wpos[2] = {0, 1};
  L = layout_of(wpos, nc, ns);
  Declared d;
  const std::size_t cap = static_cast<std::size_t>(nnz_of(nc, ns)) + 1;
  d.rows.assign(cap, 0);
  d.cols.assign(cap, 0);
  const eqs_int neqn = neqn_of(nc, ns);
  char name[32] = {};
// Each position expands to a comma and an address, which is why the call below has no comma after
// prec.data().
#define RXSZ_ARG(e, n) , &L.p[e]
  EQS_RXSZAS(name, &neqn, &d.nnz, d.rows.data(), d.cols.data(), &nc, &ns, prec.data() RXSZ_POSITIONS(RXSZ_ARG), 32);
#undef RXSZ_ARG
  d.rows.resize(static_cast<std::size_t>(d.nnz));
  d.cols.resize(static_cast<std::size_t>(d.nnz));
  // The host holds the pattern of the latest call, so the flags are copied out before another
  // declare() replaces them.
  for (const auto& e : eqhost::declared_pattern().entries) d.flags.push_back({e.flag1, e.flag2});
  return d;
}

TEST(RxszPattern, IndexRoutineGivesTheLayoutsPositions) {
  // nc = 2, ns = 3: B = 36, C = 51, D = 74, E = 92, NVAR = 148.
  const eqs_int want[kPositions] = {1,   8,   9,   10,  11,  28,  36,  37,  38,  39,  40,  41,  42,  43,  44,  51,
                                    52,  53,  58,  59,  64,  65,  66,  67,  74,  75,  76,  84,  92,  93,  110, 111,
                                    112, 113, 115, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
                                    130, 131, 132, 133, 134, 135, 136, 137, 140, 143, 144, 145, 146, 148};
  eqs_int got[kPositions] = {};
  const eqs_int wpos[2] = {0, 1}, nc = 2, ns = 3;
#define RXSZ_ARG(e, n) , &got[e]
  const eqs_int heat_loss = EQS_RXSZIDX(wpos, &nc, &ns RXSZ_POSITIONS(RXSZ_ARG));
#undef RXSZ_ARG
  for (int k = 0; k < kPositions; ++k) EXPECT_EQ(got[k], want[k]) << "position " << k + 1;
  EXPECT_EQ(heat_loss, 145);
  EXPECT_EQ(nvar_of(nc, ns), 148);
}

TEST(RxszPattern, CountsOfTheClosedFormsAndOfTheDeclaredList) {
  struct Case {
    eqs_int nc, ns, nvar, neqn, nnz;
  };
  // The counts follow nvar = 133 + 3 (nc + ns), neqn = 86 + 2 (nc + ns) and nnz = 284 + 25 nc + 9
  // ns; for 30 and 5 that is 238, 156 and 284 + 750 + 45 = 1079.
  for (const Case& c : {Case{0, 0, 133, 86, 284}, Case{1, 1, 139, 90, 318}, Case{30, 5, 238, 156, 1079},
                        Case{2, 1, 142, 92, 343}, Case{1, 2, 142, 92, 327}, Case{175, 175, 1183, 786, 6234}}) {
    eqs_int nvar = 0, neqn = 0, nnz = 0;
    const eqs_int wpos[2] = {0, 1}, gopt[50] = {};
    EQS_RXSZNMNZ(wpos, &c.nc, &c.ns, gopt, &nvar, &neqn, &nnz);
    EXPECT_EQ(nvar, c.nvar) << c.nc << ", " << c.ns;
    EXPECT_EQ(neqn, c.neqn) << c.nc << ", " << c.ns;
    EXPECT_EQ(nnz, c.nnz) << c.nc << ", " << c.ns;
    const Declared d = declare(c.nc, c.ns, std::vector<eqs_int>(static_cast<std::size_t>(c.nc) + 1, 1));
    EXPECT_EQ(d.nnz, c.nnz);
    ASSERT_FALSE(d.rows.empty());
    EXPECT_EQ(d.rows.back(), c.neqn) << "the last row declares entries";
    for (std::size_t k = 0; k < d.cols.size(); ++k) {
      EXPECT_GE(d.cols[k], 1);
      EXPECT_LE(d.cols[k], c.nvar);
    }
  }
}

// Entries of each row: the constant part and the part per component.
std::vector<eqs_int> row_counts(eqs_int nc, eqs_int ns) {
  // The seven fixed groups give 16 + 2 + 5 + 13 + 8 + 5 + 37 = 86 rows and the four loops 2 nc + 2
  // ns, which together make neqn; the order here must stay that of the equations.
  std::vector<eqs_int> n;
  auto add = [&](std::initializer_list<eqs_int> v) { n.insert(n.end(), v); };
  add({3, 3, 1 + nc, 2 + ns, 3, 3, 3, 3, 3, 2, 6, 4, 2, 2, 3 + nc, 3 + nc});
  for (eqs_int k = 0; k < nc; ++k) n.push_back(6);
  add({3, 1 + nc});
  for (int e = 0; e < 5; ++e) n.push_back(2 + nc);
  add({3, 3, 2, 2, 2, 3, 2, 2, 3, 2, 2, 3 + nc, 3 + nc});
  for (eqs_int k = 0; k < nc; ++k) n.push_back(5);
  // The first row here has entries for components alone, so it is empty when nc is 0.
  add({nc, 3, 1 + nc, 3, 2, 2, 3 + ns, 3 + ns});
  for (eqs_int j = 0; j < ns; ++j) n.push_back(2);
  add({3, 19, 3, 3 + ns, 3 + ns});
  for (eqs_int j = 0; j < ns; ++j) n.push_back(2);
  add({3, 2, 2, 13, 13, 2, 2, 2, 2, 2, 3, 6, 6, 6, 6, 6, 2, 3, 3, 2, 3, 3, 3, 3, 3, 3, 3, 6, 4, 3, 3, 4, 1 + nc,
       5, 3, 3, 5});
  return n;
}

TEST(RxszPattern, EachRowDeclaresItsEntriesInRowOrder) {
  for (auto [nc, ns] : {std::pair<eqs_int, eqs_int>{0, 0}, {1, 1}, {5, 1}, {3, 4}}) {
    const Declared d = declare(nc, ns, std::vector<eqs_int>(static_cast<std::size_t>(nc) + 1, 1));
    std::vector<eqs_int> got(static_cast<std::size_t>(neqn_of(nc, ns)), 0);
    eqs_int prev = 1;
    for (eqs_int r : d.rows) {
      // Row numbers may repeat or skip, as they do past the empty row at nc = 0, but may not go
      // back.
      EXPECT_GE(r, prev) << "rows in order";
      prev = r;
      ++got[static_cast<std::size_t>(r - 1)];
    }
    EXPECT_EQ(got, row_counts(nc, ns)) << nc << ", " << ns;
    // No entry twice.
    std::set<std::pair<eqs_int, eqs_int>> seen;
    for (std::size_t k = 0; k < d.rows.size(); ++k) EXPECT_TRUE(seen.insert({d.rows[k], d.cols[k]}).second);
  }
}

TEST(RxszPattern, FlagsOfTheUnitCoefficientRowsAndTheConstantCoefficientEntries) {
  // p is the first row of the last fixed group in row_counts(): 49 fixed rows and 2 nc + 2 ns
  // others come before it, so p is 60 here.
  const eqs_int nc = 3, ns = 2, p = 2 * nc + 2 * ns + 50;
  const Declared d = declare(nc, ns, {1, 1, 1});
  const Layout L = Layout::make(nc, ns);
  std::set<eqs_int> tt_rows = {13, 14, nc + 24, nc + 25, nc + 26, nc + 27, nc + 28, nc + 30, nc + 33, nc + 34,
                               2 * nc + 37, p + 5, p + 6, p + 7, p + 8, p + 9, p + 16, p + 32};
  const std::set<std::pair<eqs_int, eqs_int>> ft = {
      {15, L.at(kEntrHCMoles, kEnth)},         {16, L.at(kEntrHCMoles, kMvol)},
      {nc + 17, L.at(kEntrHCMass)},            {nc + 29, L.at(kAdjEntrCokeMass)},
      {nc + 32, L.at(kStripdHCMoles)},         {nc + 35, L.at(kStripdHCMoles, kEnth)},
      {nc + 36, L.at(kStripdHCMoles, kMvol)},  {2 * nc + 38, L.at(kStripdHCMass)},
      {2 * nc + 39, L.at(kStripdHCAMW)},       {2 * nc + 43, L.at(kStmToDBMoles, kEnth)},
      {p + 10, L.at(kMassCokeIn, 1)},
  };
  ASSERT_EQ(d.flags.size(), d.rows.size());
  std::size_t n_ft = 0;
  for (std::size_t k = 0; k < d.rows.size(); ++k) {
    const std::pair<bool, bool> want = tt_rows.count(d.rows[k])                ? std::pair{true, true}
                                       : ft.count({d.rows[k], d.cols[k]}) != 0 ? std::pair{false, true}
                                                                                : std::pair{false, false};
    n_ft += ft.count({d.rows[k], d.cols[k]});
    EXPECT_EQ(d.flags[k], want) << "row " << d.rows[k] << " column " << d.cols[k];
  }
  // Without this count an expected pair that the routine did not declare would pass unnoticed,
  // since the loop visits declared entries only.
  EXPECT_EQ(n_ft, ft.size());
}

TEST(RxszPattern, ListIsTheSameWhateverTheFlagsAndOnEveryCall) {
  const Declared a = declare(4, 2, {1, 1, 1, 1});
  const Declared b = declare(4, 2, {0, 1, 0, 0});
  // Repeats the first call after one with other flags, so that anything carried over between calls
  // would show.
  const Declared c = declare(4, 2, {1, 1, 1, 1});
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(a.cols, b.cols);
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_EQ(a.rows, c.rows);
  EXPECT_EQ(a.cols, c.cols);
}

}  // namespace
