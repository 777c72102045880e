// The freeboard's closed-form counts against its declared pattern for
// several spline configurations, the per-point shares, the trace lines of
// both walks, the index map and the kinetics index.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_layout.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgfb_block.h"

namespace {

namespace fb = fcctest::rgfb;

class FreeboardCounts : public fcctest::HostTest {};

TEST_F(FreeboardCounts, ClosedFormsAgreeWithTheDeclaredPattern) {
  struct Case {
    const char* what;
    fb::Splines s;
    eqs_int nvar, neqn, nnz;
  } cases[] = {
      {"default: 4 cubic splines", fb::Splines::standard(), 1416, 1361, 4983},
      {"1 cubic", fb::Splines::even(1, 3), 456, 401, 1425},
      {"4 quadratic", fb::Splines{{2, 2, 2, 2}, {0.0, 0.02, 0.1, 0.55, 1.0}}, 1096, 1041, 3455},
      {"1 quadratic", fb::Splines::even(1, 2), 376, 321, 1043},
      {"cubic then quadratic", fb::Splines{{3, 2}, {0.0, 0.4, 1.0}}, 696, 641, 2229},
      {"20 cubic", fb::Splines::even(20, 3), 6536, 6481, 23959},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fb::Counts n = fb::counts(c.s);
    EXPECT_EQ(n.nvar, c.nvar);
    EXPECT_EQ(n.neqn, c.neqn);
    EXPECT_EQ(n.nnz, c.nnz);
    EXPECT_EQ(n.nvar - n.neqn, 55);
    const fb::Pattern p = fb::pattern(c.s);
    EXPECT_EQ(p.nerr, 0);  // the host's checks found the declared counts equal
    EXPECT_EQ(static_cast<eqs_int>(p.rows.size()), c.nnz);
    EXPECT_EQ(p.neq, c.neqn);
    // Every row has entries, no entry twice, every column in range.
    for (eqs_int r = 1; r <= p.neq; ++r) {
      std::set<eqs_int> seen;
      for (eqs_int k = p.irow[r - 1]; k < p.irow[r]; ++k) {
        const eqs_int col = p.cols[static_cast<std::size_t>(k - 1)];
        EXPECT_TRUE(col >= 1 && col <= n.nvar) << "row " << r;
        EXPECT_TRUE(seen.insert(col).second) << "row " << r << " column " << col;
      }
      EXPECT_FALSE(seen.empty()) << "row " << r;
    }
  }
}

TEST_F(FreeboardCounts, PointSharesAndWhichPointsHaveRows) {
  // Point 1 has 399 entries, a later point of a cubic spline 342, of a
  // quadratic one 322; the first point of a later spline has none.
  const fb::Splines s{{3, 2}, {0.0, 0.4, 1.0}};
  const fb::Pattern p = fb::pattern(s);
  std::vector<eqs_int> per_point(8, 0);  // by the point whose rows hold the entry
  // Rows in order: 161 of point 1, 80 for each of points 2, 3, 4, 6, 7,
  // then 80 junction rows.
  const std::vector<std::pair<eqs_int, eqs_int>> blocks = {{1, 161}, {2, 80}, {3, 80}, {4, 80}, {6, 80}, {7, 80}};
  eqs_int row = 1;
  for (auto [pt, nrows] : blocks) {
    per_point[static_cast<std::size_t>(pt)] = p.irow[row + nrows - 1] - p.irow[row - 1];
    row += nrows;
  }
  EXPECT_EQ(per_point[1], 399);
  for (int pt : {2, 3, 4}) EXPECT_EQ(per_point[static_cast<std::size_t>(pt)], 342) << pt;
  for (int pt : {6, 7}) EXPECT_EQ(per_point[static_cast<std::size_t>(pt)], 322) << pt;
  // The junction rows: variable v at point 4 against its copy at point 5.
  for (eqs_int v = 1; v <= 80; ++v, ++row) {
    ASSERT_EQ(p.irow[row] - p.irow[row - 1], 2);
    EXPECT_EQ(p.cols[static_cast<std::size_t>(p.irow[row - 1] - 1)], fb::col(4, v));
    EXPECT_EQ(p.cols[static_cast<std::size_t>(p.irow[row - 1])], fb::col(5, v));
  }
  EXPECT_EQ(row, p.neq + 1);
}

TEST_F(FreeboardCounts, JunctionRowsAreVariableOuterJunctionInner) {
  const fb::Splines s = fb::Splines::even(3, 2);  // points 1-3, 4-6, 7-9
  const fb::Pattern p = fb::pattern(s);
  const eqs_int first = p.neq - 160 + 1;  // 80 variables x 2 junctions
  for (eqs_int v = 1; v <= 80; ++v)
    for (eqs_int k = 1; k <= 2; ++k) {
      const eqs_int row = first + (v - 1) * 2 + (k - 1);
      const eqs_int at = p.irow[row - 1] - 1;
      EXPECT_EQ(p.cols[static_cast<std::size_t>(at)], fb::col(3 * k, v));
      EXPECT_EQ(p.cols[static_cast<std::size_t>(at + 1)], fb::col(3 * k + 1, v));
    }
}

TEST_F(FreeboardCounts, OutletEntriesOfPointOneNameTheLastPoint) {
  // The cyclone flue-gas moles tie to Flue_Gas_Moles at the model's last
  // point (the top of the profile), not at point 1.
  const fb::Splines s = fb::Splines::standard();
  const fb::Pattern p = fb::pattern(s);
  const eqs_int row = 2;  // Cycl_Flue_Moles
  ASSERT_EQ(p.irow[row] - p.irow[row - 1], 2);
  EXPECT_EQ(p.cols[static_cast<std::size_t>(p.irow[row - 1] - 1)], fb::lumped_col(s, 13));
  EXPECT_EQ(p.cols[static_cast<std::size_t>(p.irow[row - 1])], fb::col(16, 17));
}

TEST_F(FreeboardCounts, TraceLinesOfBothWalksNameOnlyThePointsWithRows) {
  const fb::Splines s = fb::Splines::standard();
  const eqs_int unit = eqhost::kUnitOut;
  const fb::Pattern p = fb::pattern(s, 110, unit);
  ASSERT_EQ(p.nerr, 0);
  const eqs_int nspl = 4, trace = 110, nc = 5;
  eqs_int fixed[7], nvar = 0, neqn = 0, nnz = 0;
  fcctest::Text<32> name("FREEBRD");
  EQS_RGFBNMNZ(name.c, &nspl, s.orders.data(), &trace, &nc, &unit, &fixed[0], &fixed[1], &fixed[2], &fixed[3],
               &fixed[4], &fixed[5], &fixed[6], &nvar, &neqn, &nnz, 32);
  EXPECT_EQ((std::vector<eqs_int>(fixed, fixed + 7)), (std::vector<eqs_int>{80, 136, 123, 38, 42, 161, 80}));
  std::vector<eqs_int> spar, count;
  for (const std::string& l : lines(unit)) {
    const bool is_spar = l.rfind(" NZspar: Cpt, NZ_pt, NZ_tot = ", 0) == 0;
    const bool is_count = l.rfind(" NZcount: Cpt, NZ_pt, NZ_tot = ", 0) == 0;
    if (!is_spar && !is_count) continue;
    const eqs_int cpt = std::stoll(l.substr(31, 21));
    (is_spar ? spar : count).push_back(cpt);
  }
  const std::vector<eqs_int> with_rows = {1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15, 16};
  EXPECT_EQ(spar, with_rows);
  EXPECT_EQ(count, with_rows);
  // Point 1's own line: the point, its 399 entries and the running total.
  const std::string pad20(20, ' '), pad18(18, ' ');
  EXPECT_NE(out(unit).find(" NZcount: Cpt, NZ_pt, NZ_tot = " + pad20 + "1" + pad18 + "399" + pad18 + "399\n"),
            std::string::npos);
  EXPECT_NE(out(unit).find("  Collocation Point = " + pad20 + "1\n"), std::string::npos);
}

TEST_F(FreeboardCounts, IndexMapAndKineticsIndexForFiveGases) {
  namespace L = fcc::rgfb;
  eqs_int map[L::kMapWords], kin[30] = {};
  const eqs_int nc = 5, base = 1;
  EQS_RGKINSET(kin, &nc, nullptr, nullptr);
  EQS_RGFBVIDX(nullptr, kin, &nc, &base, map);
  EXPECT_EQ(map[L::mMassFG], 32);
  EXPECT_EQ(map[L::mFB], 38);
  EXPECT_EQ(map[L::mMassCoke], 55);
  EXPECT_EQ(map[L::mSurf], 62);
  EXPECT_EQ(map[L::mKin], 63);
  EXPECT_EQ(map[L::mCyclFlueMass], 23);
  EXPECT_EQ(map[L::mEntrain], 24);
  EXPECT_EQ(map[L::mCycl], 41);
  EXPECT_EQ(map[L::mRflTop], 58);
  EXPECT_EQ(map[L::mRflToDB], 75);
  EXPECT_EQ(map[L::mCokeIn], 92);
  EXPECT_EQ(map[L::mFluxTerm1], 115);
  EXPECT_EQ(map[L::mKinPar], 120);
  // The groups without an entry of their own follow their neighbours.
  EXPECT_EQ(map[L::mResTimeInit] + 1, 101);  // Eff_Res_Time_Final
  EXPECT_EQ(map[L::mDPInit] + 1, 104);       // Delta_P_Final
  EXPECT_EQ(map[L::mDPTotal], 102);
  EXPECT_EQ(map[L::mCyclInletP], 105);
  EXPECT_EQ((std::vector<eqs_int>(kin, kin + 29)),
            (std::vector<eqs_int>{4, 3, 18, 17, 1, 2, 3, 4, 1, 4, 8, 13, 14, 15, 1, 4, 7, 9, 10, 11, 12, 13, 14, 17,
                                  1, 2, 3, 4, 5}));
  // With the lumped base of a model description the lumped groups move on.
  const eqs_int built = 1416 - 135;
  EQS_RGFBVIDX(nullptr, kin, &nc, &built, map);
  EXPECT_EQ(map[L::mKinPar], built + 119);
  EXPECT_EQ(map[L::mKin], 63);
}

}  // namespace
