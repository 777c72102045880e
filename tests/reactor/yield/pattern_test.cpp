// The yield model's declared non-zero pattern: counts for the
// configurations, row lengths, the sulfur entries, the variables in no row,
// and the flags of every entry against the table they are given by.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/structure/structure.h"
#include "reactor/yield/rryl.h"
#include "tests/reactor/yield/rryl_deriv.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"

namespace {

using fcctest::RrylConfig;
namespace rryl = fcc::rryl;

class RrylPattern : public fcctest::HostTest {
 protected:
  // cfg is replaced before each read, so that nothing from the previous configuration carries over
  // when a test calls this in a loop.
  void make(int nz, int s) {
    write_file("P.CFG", fcctest::rryl_config_text(nz, s));
    cfg = RrylConfig{};
    ASSERT_EQ(cfg.read("P"), 0) << std_text();
  }
  RrylConfig cfg;
};

TEST_F(RrylPattern, CountsRowsAndUnusedVariables) {
  for (const auto& [nz, s] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 1}, std::pair{50, 1}}) {
    SCOPED_TRACE(std::to_string(nz) + " zones, sulfur " + std::to_string(s));
    make(nz, s);
    const auto pat = fcctest::declared(cfg);
    // A zone adds 5 + 5 * 8 + 3 + 2 + 3 + 3 = 56 entries, and sulfur adds one entry to each of two
    // rows. One zone with sulfur gives 2752.
    EXPECT_EQ(static_cast<eqs_int>(pat.size()), 2694 + 56 * nz + 2 * s);
    std::map<int, int> count;
    std::set<std::pair<int, int>> seen;
    std::set<int> used;
    int previous = 1;
    for (const auto& e : pat) {
      ++count[e.first];
      EXPECT_TRUE(seen.insert(e).second) << "row " << e.first << " declares column " << e.second << " twice";
      EXPECT_GE(e.first, previous) << "rows in equation order";
      previous = e.first;
      used.insert(e.second);
    }
    // A row gets a key only if it has an entry, so this size shows that as many rows are filled as
    // there are equations.
    EXPECT_EQ(static_cast<int>(count.size()), 690 + 10 * nz);
    // These counts hold for all the configurations above. Row 1, for example, has the mass flow,
    // the mole flow and 49 fractions, 51 in all. Rows 171 and 351 are checked apart, because their
    // length depends on sulfur.
    for (const auto& [row, n] : std::map<int, int>{{1, 51}, {2, 45}, {47, 45}, {172, 46}, {218, 46}, {352, 46},
                                                    {398, 46}, {262, 40}, {306, 40}, {690, 3}})
      EXPECT_EQ(count[row], n) << "row " << row;
    for (int z = 1; z <= nz; ++z) {
      int n = 0;
      for (int r = 1; r <= 10; ++r) n += count[690 + 10 * (z - 1) + r];
      EXPECT_EQ(n, 56) << "zone " << z;
    }
    const rryl::Layout l = cfg.layout();
    // Of a zone's 34 stream positions the rows use 14: flow, coke content and five elements for
    // both inlet and outlet. The other 20 stay unused, which is the term in nz.
    EXPECT_EQ(static_cast<int>(l.nvar()) - static_cast<int>(used.size()), 76 + 20 * nz);
    if (s == 1) {
      std::set<int> sox_rows;
      for (const auto& e : pat)
        if (e.second == l[rryl::kSox]) sox_rows.insert(e.first);
      EXPECT_EQ(sox_rows, (std::set<int>{171, 351}));
      EXPECT_EQ(count[171], 3);
      EXPECT_EQ(count[351], 3);
    }
  }
}

// The flag pairs of every entry, as the pattern table gives them: tokens of
// a count and a pair, f FF, t TT, x FT, y TF.
struct Rows {
  // Both ends of the row range are included, and every row in it has the same flags.
  int first, last;
  const char* flags;
};
// The ranges run without a gap from row 1 to row 700, so the table fits one zone with sulfur only.
// Letters follow the order in which a row declares its entries, so a reordering shows as a
// difference even if the set of columns is unchanged.
const Rows kFlags[] = {
    {1, 1, "50f1x"},     {2, 2, "44t1f"},     {3, 46, "1x2f"},     {47, 47, "45t"},    {48, 73, "2t"},
    {74, 91, "1t3f"},    {92, 92, "1x4f"},    {93, 97, "8f"},      {98, 100, "2f1x"},  {101, 101, "1x4f"},
    {102, 106, "8f"},    {107, 107, "3f"},    {108, 110, "2f1x"},  {111, 111, "1x4f"}, {112, 116, "8f"},
    {117, 118, "2f1x"},  {119, 119, "3f"},    {120, 126, "2f1x"},  {127, 170, "2t"},   {171, 171, "3t"},
    {172, 172, "46t"},   {173, 217, "2f1x"},  {218, 218, "46t"},   {219, 222, "4f"},   {223, 243, "2t"},
    {244, 261, "3t"},    {262, 262, "40f"},   {263, 305, "2f1x"},  {306, 306, "40t"},  {307, 350, "2f"},
    {351, 351, "1y2t"},  {352, 352, "46f"},   {353, 397, "2f1x"},  {398, 398, "46f"},  {399, 425, "2t"},
    {426, 426, "6t"},    {427, 427, "13t"},   {428, 428, "2t"},    {429, 429, "31t"},  {430, 459, "2f1x"},
    {460, 460, "31t"},   {461, 486, "2t"},    {487, 487, "6t"},    {488, 488, "13t"},  {489, 489, "25t"},
    {490, 517, "2f1x"},  {518, 518, "25t"},   {519, 545, "2f1x"},  {546, 546, "2f5x"}, {547, 547, "2f12x"},
    {548, 548, "2f1x"},  {549, 549, "31t"},   {550, 550, "2t"},    {551, 551, "5t"},   {552, 555, "2t"},
    {556, 556, "6t"},    {557, 557, "14t"},   {558, 560, "2t"},    {561, 561, "12t"},  {562, 572, "2f1x"},
    {573, 573, "12t"},   {574, 574, "5t"},    {575, 578, "2t"},    {579, 579, "6t"},   {580, 580, "14t"},
    {581, 582, "2t"},    {583, 583, "9t"},    {584, 592, "2f1x"},  {593, 593, "9t"},   {594, 594, "2f1x"},
    {595, 595, "2f4x"},  {596, 599, "2f1x"},  {600, 600, "2f5x"},  {601, 601, "2f13x"}, {602, 602, "2f5x"},
    {603, 603, "2f12x"}, {604, 604, "2f1x"},  {605, 605, "12t"},   {606, 619, "2f1x"}, {620, 620, "15t"},
    {621, 621, "3t"},    {622, 622, "8t"},    {623, 623, "12t"},   {624, 624, "14t"},  {625, 625, "3t"},
    {626, 626, "9t"},    {627, 632, "2f1x"},  {633, 633, "3t"},    {634, 634, "8t"},   {635, 635, "12t"},
    {636, 636, "3t"},    {637, 637, "9t"},    {638, 641, "2f1x"},  {642, 642, "3f"},   {643, 645, "1x2f"},
    {646, 648, "2f"},    {649, 652, "2t"},    {653, 653, "7f"},    {654, 661, "2f1x"}, {662, 662, "2f5x"},
    {663, 666, "2f1x"},  {667, 674, "3t"},    {675, 675, "5f"},    {676, 687, "3t"},   {688, 688, "10f"},
    {689, 689, "2f2x"},  {690, 690, "2f1x"},
    // zone 1
    {691, 691, "1x4f"},  {692, 696, "8f"},    {697, 697, "2f1x"},  {698, 698, "2t"},   {699, 700, "2f1x"},
};

TEST_F(RrylPattern, FlagsOfEveryEntry) {
  make(1, 1);
  const auto pat = fcctest::declared(cfg);
  const eqhost::DeclaredPattern& d = eqhost::declared_pattern();
  // pat supplies the row and d the flags of the same entry under one index k, so the two lengths
  // must agree before the loop below reads d.entries.
  ASSERT_EQ(static_cast<std::size_t>(d.count), pat.size());
  std::map<int, std::string> want;
  for (const Rows& r : kFlags) {
    std::string expanded;
    // Each pass reads a count and one letter and repeats the letter that often: "1x4f" becomes
    // "xffff". A letter without a count would add nothing, so single entries are written with a 1.
    for (const char* p = r.flags; *p;) {
      int n = 0;
      while (std::isdigit(static_cast<unsigned char>(*p))) n = 10 * n + (*p++ - '0');
      expanded.append(static_cast<std::size_t>(n), *p++);
    }
    for (int row = r.first; row <= r.last; ++row) want[row] = expanded;
  }
  std::map<int, std::string> got;
  for (std::size_t k = 0; k < pat.size(); ++k) {
    const eqhost::DeclaredEntry& e = d.entries[k];
    EXPECT_EQ(e.kind, 1);
    // The first flag separates t and y from x and f, the second separates t and x from y and f.
    // Only row 351 expects a y.
    got[pat[k].first] += e.flag1 ? (e.flag2 ? 't' : 'y') : (e.flag2 ? 'x' : 'f');
  }
  // The sizes must be compared before the loop, because got[row] inserts an empty string for an
  // absent row. This check also catches a declared row that the table lacks, which the loop over
  // want would pass by.
  EXPECT_EQ(got.size(), want.size());
  for (const auto& [row, flags] : want) EXPECT_EQ(got[row], flags) << "row " << row;
}

}  // namespace
