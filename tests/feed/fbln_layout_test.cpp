// The feed blender's layout and counts: the closed forms for a table of
// configurations, the offsets routine's 58 results, the declared pattern
// against the counts and flags, and the pattern routine called directly for
// a blender without feeds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "feed/fbln.h"
#include "feed/fbln_res.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace fcc::fbln;

TEST(FblnLayout, CountsOfTheClosedForms) {
  struct Case {
    eqs_int nf, nl, np;
    int v;
    eqs_int nvar, neqn, nnz, e;
  } cases[] = {
      {1, 1, 0, 0, 53, 33, 115, 133},         {1, 1, 0, 1, 56, 35, 123, 133},
      {1, 2, 1, 0, 57, 35, 123, 139},         {1, 2, 1, 1, 60, 37, 131, 139},
      {2, 3, 2, 1, 96, 49, 221, 145},         {0, 2, 1, 0, 30, 27, 53, 139},
      {150, 1, 0, 0, 3778, 1225, 9949, 133},  {175, 175, 175, 1, 66352, 2124, 135847, 1180},
      {2, 13, 0, 1, 120, 57, 269, 169},       {3, 3, 0, 1, 120, 57, 287, 139},
      {1, 5, 0, 0, 61, 37, 131, 145},         {1, 10, 3, 0, 77, 45, 163, 169},
  };
  for (const Case& c : cases) {
    const eqs_int iopt[5] = {c.v, 0, 0, 0, 0};
    eqs_int nvar = 0, neqn = 0, nnz = 0;
    EQS_FBLNNMNZ(iopt, &c.nf, &c.nl, &c.np, &nvar, &neqn, &nnz);
    const std::string tag = std::to_string(c.nf) + "/" + std::to_string(c.nl) + "/" + std::to_string(c.np) + "/" +
                            std::to_string(c.v);
    EXPECT_EQ(nvar, c.nvar) << tag;
    EXPECT_EQ(neqn, c.neqn) << tag;
    EXPECT_EQ(nnz, c.nnz) << tag;
    EXPECT_EQ(work_constant(20, c.nl, c.np), c.e) << tag;
    // The pattern walk declares exactly NNZ entries in NEQN rows, rows
    // ascending, each column inside the block; the 'N' flags of the model
    // definition are NVAR - NEQN (16 + NL + NP + v a feed, 3 for the blend).
    const Layout L = layout(iopt, c.nf, c.nl, c.np);
    eqs_int count = 0, last_row = 0;
    bool ordered = true, inside = true;
    pattern(L, [&](fcc::i64 row, fcc::i64 col, bool, bool) {
      ++count;
      ordered = ordered && row >= last_row;
      inside = inside && col >= 1 && col <= nvar;
      last_row = row;
    });
    EXPECT_EQ(count, c.nnz) << tag;
    EXPECT_EQ(last_row, c.neqn) << tag;
    EXPECT_TRUE(ordered && inside) << tag;
    EXPECT_EQ(c.nf * (16 + c.nl + c.np + c.v) + 3, c.nvar - c.neqn) << tag;
  }
}

// The offsets routine for NF = 2, NL = 3, NP = 2, v = 1: the blend starts
// at X(65) and Net_Blnd_Mass_rate is X(96); arguments 26 to 28 are left as
// they were without the vaporised fraction.
template <std::size_t... I>
void offsets_into(const eqs_int* iopt, eqs_int nf, eqs_int nl, eqs_int np, eqs_int* out, std::index_sequence<I...>) {
  EQS_FBLNIDX(iopt, &nf, &nl, &np, &out[I]...);
}

TEST(FblnLayout, OffsetsRoutine) {
  eqs_int out[kPositions];
  const eqs_int v1[5] = {1}, v0[5] = {0}, v2[5] = {2};
  for (eqs_int& o : out) o = -5;
  offsets_into(v1, 2, 3, 2, out, std::make_index_sequence<kPositions>{});
  const std::vector<eqs_int> feed = {1,  2,  3,  4,  5,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                     18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  const std::vector<eqs_int> blend = {65, 66, 67, 68, 69, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81,
                                      82, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96};
  for (int k = 0; k < kFeedVars; ++k) EXPECT_EQ(out[k], feed[k]) << "argument " << k + 5;
  for (int k = 0; k < kBlendVars; ++k) EXPECT_EQ(out[kFeedVars + k], blend[k]) << "argument " << k + 34;
  EXPECT_EQ(out[kLiqHOut], 32);  // argument 33: the stride of the feed blocks

  for (const eqs_int* opt : {v0, v2}) {
    for (eqs_int& o : out) o = -5;
    offsets_into(opt, 2, 3, 2, out, std::make_index_sequence<kPositions>{});
    for (int k = kPctVap; k <= kInH; ++k) EXPECT_EQ(out[k], -5) << "argument " << k + 5;
    EXPECT_EQ(out[kVapHOut], 25);
    EXPECT_EQ(out[kLiqHOut], 29);
    EXPECT_EQ(out[static_cast<int>(kFeedVars) + kBNetMass], 2 * 29 + 32);
  }
}

class FblnPattern : public fcctest::HostTest {};

// The pattern routine as the host calls it, for a blender without feeds
// (the reader always gives at least one): 53 entries, the row
// "Blnd_Liq_Preheat_temp" empty but counted.
TEST_F(FblnPattern, WithoutFeeds) {
  const eqs_int iopt[5] = {0}, nf = 0, nl = 2, np = 1;
  eqs_int out[kPositions] = {};
  offsets_into(iopt, nf, nl, np, out, std::make_index_sequence<kPositions>{});
  std::vector<eqs_int> rows(53, 0), cols(53, 0);
  eqs_int nnz = -1;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    const eqs_int neqn = 27;
    EQS_FBLNAS("NOFEED", &neqn, &nnz, rows.data(), cols.data(), iopt, &nf, &nl, &np, &out[I]..., 6);
  }(std::make_index_sequence<kPositions>{});
  EXPECT_EQ(nnz, 53);
  EXPECT_EQ(rows.front(), 1);
  EXPECT_EQ(rows[1], 3);  // row 2 has no entry
  EXPECT_EQ(rows.back(), 27);
  for (eqs_int c : cols) {
    EXPECT_GE(c, 1);
    EXPECT_LE(c, 30);
  }
}

// The flags of a few rows as the host receives them: true -1, false 0.
TEST_F(FblnPattern, FlagsReachTheHost) {
  const eqs_int iopt[5] = {1};
  const Layout L = layout(iopt, 1, 1, 0);
  std::vector<std::pair<int, int>> flags;
  pattern(L, [&](fcc::i64, fcc::i64, bool a, bool b) { flags.emplace_back(a, b); });
  // _Mass: Mass_rate (F, T), Vol_rate (F, F), SG (F, F).
  EXPECT_EQ(flags[0], std::make_pair(0, 1));
  EXPECT_EQ(flags[1], std::make_pair(0, 0));
  // _Ht_Vaporiz is linear: all (T, T); with v = 1 its third entry is In_H.
  std::vector<std::pair<long, long>> entries;
  pattern(L, [&](fcc::i64 r, fcc::i64 c, bool, bool) { entries.emplace_back(r, c); });
  int n = 0;
  for (std::size_t p = 0; p < entries.size(); ++p)
    if (entries[p].first == 8) {
      EXPECT_EQ(flags[p], std::make_pair(1, 1));
      if (++n == 3) {
        EXPECT_EQ(entries[p].second, L.feed(1, kInH));
      }
    }
  EXPECT_EQ(n, 3);
}

}  // namespace
