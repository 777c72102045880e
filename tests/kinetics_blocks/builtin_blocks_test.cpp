// The kinetic blocks on the built-in network as the riser builds it: its
// counts, an exact Jacobian at a realistic point, initial values that zero
// the residuals.
#include <map>
#include <set>
#include <vector>

#include "host/units/units.h"
#include "tests/kinetics_blocks/pass_check.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/kin_point.h"
#include "tests/support/ra_point.h"
#include "tests/support/riser_standin.h"

namespace {

using namespace kintest;
using fcctest::RaPoint;

// Builds the network afresh for each test, because the passes write into the slot and a test must
// not see what another left there.
class BuiltInBlocks : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::units::clear_overrides());
    reset();
    ASSERT_EQ(build_builtin(), 0) << out(kUnit1);
  }
  // A reference, bound before SetUp() runs, so the tests see the network that the build puts into
  // the slot.
  MechSlot& s = slot();
};

TEST_F(BuiltInBlocks, RateBlockCounts) {
  RaPoint p(s);
  std::vector<eqs_int> rows, cols;
  i64 nrows = 0;
  p.pattern(rows, cols, &nrows);
  // The total is the sum of the four bands checked below: 346 + 340 + 90 + 537 = 1313.
  EXPECT_EQ(rows.size(), 1313u);
  EXPECT_EQ(p.jacobian(p.x, 1313).size(), 1313u);
  // 225 rows: rates, rate constants, activities and factors, in that order. The limits 68, 136 and
  // 157 below are the running ends of the first three.
  EXPECT_EQ(nrows, 68 + 68 + 21 + 68);
  std::map<eqs_int, i64> per_row;
  for (eqs_int r : rows) ++per_row[r];
  i64 rate = 0, xpower = 0, constants = 0, activity = 0, factors = 0;
  for (const auto& [row, n] : per_row) {
    if (row <= 68) {
      rate += n;
      // A rate row has five entries, or six in some cases. Six such rows make the 68 * 5 + 6 = 346
      // expected below.
      xpower += n == 6 ? 1 : 0;
      EXPECT_TRUE(n == 5 || n == 6) << row;
    } else if (row <= 136) {
      constants += n;
    } else if (row <= 157) {
      activity += n;
    } else {
      factors += n;
    }
  }
  EXPECT_EQ(rate, 68 * 5 + 6);
  EXPECT_EQ(xpower, 6);
  EXPECT_EQ(constants, 68 * 5);
  EXPECT_EQ(activity, 90);
  EXPECT_EQ(factors, 68 + 469);
}

TEST_F(BuiltInBlocks, RateBlockJacobianIsExact) {
  RaPoint p(s);
  std::vector<eqs_int> rows, cols;
  p.pattern(rows, cols);
  const std::vector<double> a = p.jacobian(p.x, static_cast<i64>(rows.size()));
  const int neq = static_cast<int>(p.rows());
  // Adapts the residual call to the checker, which hands in a vector to be filled.
  auto f = [&](const std::vector<double>& xv, std::vector<double>& out) {
    const std::vector<double> r = p.residuals(xv);
    for (int i = 0; i < neq; ++i) out[i] = r[i];
  };
  // The checker takes long indices, so the declared ones are copied over.
  const std::vector<long> lr(rows.begin(), rows.end()), lc(cols.begin(), cols.end());
  const fcctest::FdReport r = fcctest::check_jacobian(f, p.x, neq, lr, lc, a, 1e-5, 1e-12);
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(BuiltInBlocks, RateBlockInitialValuesZeroTheResiduals) {
  RaPoint p(s);
  std::vector<double> x = p.x;
  p.initial(x);
  const std::vector<double> f = p.residuals(x);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], 0.0, 1e-12) << "row " << i + 1;
}

}  // namespace

namespace {

using fcctest::KinPoint;

// Checks the counting calls against the pattern actually declared. If the two disagree, the space
// reserved for a block would not match what it fills.
TEST_F(BuiltInBlocks, KineticCounts) {
  KinPoint p(s);
  // 136 + 21 + 11 + 25 = 193.
  EXPECT_EQ(p.nm_count(3, 11), 2 * 68 + 21 + 11 + 25);
  EXPECT_EQ(p.nm_count(3, 12), 868);
  EXPECT_EQ(p.nm_count(4, 21), 136 + 4 + 68 + 7);
  EXPECT_EQ(p.nm_count(4, 22), 193);
  EXPECT_EQ(p.nm_count(4, 33), 25 + 9);
  // 612 + 20 + 272 + 13 = 917, the same number of entries that the first block declares below.
  EXPECT_EQ(p.nz_count(21), 68 * (1 + 3 + 1 * (2 + 3)) + (10 + 3 + 3 + 4) + 4 * 68 + 13);
  EXPECT_EQ(p.dl_count(), 480);
  for (const i64 order : {3, 2}) {
    SCOPED_TRACE(order);
    KinPoint q(s, order, 2);
    const i64 a = order + 1;
    // With a = order + 1, order 3 gives 25 * 7 + 24 + 19 = 218 and order 2 gives 25 * 6 + 18 + 19
    // = 187, the two sizes expected of the last block.
    EXPECT_EQ(q.nz_count(33), 25 * (a + 3) + 6 * a + 19);
    std::vector<eqs_int> rows, cols;
    i64 nz[4] = {};
    eqs_int nrows = 0;
    q.pattern(rows, cols, nz, &nrows);
    EXPECT_EQ(nz[0], 917);
    EXPECT_EQ(nz[1] - nz[0], 480);
    EXPECT_EQ(nz[3] - nz[2], order == 3 ? 218 : 187);
    // Section 22 counts the rate block's 1313 entries together with the net generation's, though
    // the rate block is declared by a separate pass.
    EXPECT_EQ(1313 + nz[2] - nz[1], q.nz_count(22));
    std::map<eqs_int, i64> per_row;
    for (std::size_t k = static_cast<std::size_t>(nz[0]); k < static_cast<std::size_t>(nz[1]); ++k) ++per_row[rows[k]];
    EXPECT_EQ(per_row.size(), 12u);
    // 12 rows of 40 entries make the 480 of the light-species block.
    for (const auto& [row, n] : per_row) EXPECT_EQ(n, 40) << row;
    EXPECT_EQ(static_cast<i64>(q.jacobian(q.x).size()), nz[3]);
  }
}

TEST_F(BuiltInBlocks, KineticPassIsExactAndDeclaresNoColumnTwice) {
  for (const i64 word25 : {1, 0}) {
    SCOPED_TRACE(word25);
    KinPoint p(s);
    p.iopt[24] = word25;
    std::vector<eqs_int> rows, cols;
    p.pattern(rows, cols);
    // insert() reports false for a pair already present, so an entry declared twice fails with its
    // row and column.
    std::set<std::pair<eqs_int, eqs_int>> seen;
    for (std::size_t k = 0; k < rows.size(); ++k)
      EXPECT_TRUE(seen.insert({rows[k], cols[k]}).second) << "row " << rows[k] << " column " << cols[k];
    // The rate block has its own point and pattern, and is searched for repeats separately.
    fcctest::RaPoint ra(s);
    ra.iopt[24] = word25;
    std::vector<eqs_int> rrows, rcols;
    ra.pattern(rrows, rcols);
    std::set<std::pair<eqs_int, eqs_int>> rseen;
    for (std::size_t k = 0; k < rrows.size(); ++k) EXPECT_TRUE(rseen.insert({rrows[k], rcols[k]}).second);
    if (word25 == 0) continue;  // the coke mole balances then differentiate through the coke rows
    // Left empty, so no entry is excused from agreeing with the differences.
    std::vector<fcctest::Allowance> none;
    const fcctest::FdReport r = kintest::check_pass_jacobian(p, none);
    EXPECT_TRUE(r.ok) << r.message;
  }
}

TEST_F(BuiltInBlocks, NetGenerationRowsHoldRatesWeightsAndCokeOnly) {
  // No reaction without a rate variable, so the net-generation map is
  // empty; no extended reaction, so no coefficient or group columns.
  EXPECT_EQ(s.NIndepRate, s.NIntRxn);
  // Starts are 1-based, so a 1 in the place after the last species means that the map has no
  // entries.
  EXPECT_EQ(s.NetGenStart[s.header()(Hdr::NSpecies)], 1);
  KinPoint p(s);
  std::vector<eqs_int> rows, cols;
  i64 nz[4] = {};
  p.pattern(rows, cols, nz);
  // The first column of each kind of variable, 1-based like the declared columns.
  const long rate0 = p.at(KinPoint::RateVar) + 1, mw0 = p.at(KinPoint::MwFd) + 1;
  const long amw = p.at(KinPoint::AmwCoke) + 1, terms0 = p.at(KinPoint::NgTerms) + 1, gen0 = p.at(KinPoint::NetGen) + 1;
  const long kp0 = p.at(KinPoint::KinPar) + 1;
  i64 rate = 0, mw = 0, coke = 0;
  // Walks the net-generation block alone and sorts its columns by the range they fall in. A column
  // outside all the expected ranges fails.
  for (std::size_t k = static_cast<std::size_t>(nz[1]); k < static_cast<std::size_t>(nz[2]); ++k) {
    const long c = cols[k];
    if (c >= rate0 && c < rate0 + s.NIndepRate) ++rate;
    else if (c >= mw0 && c < mw0 + 19) ++mw;
    else if (c == amw) ++coke;
    else EXPECT_TRUE((c >= terms0 && c < terms0 + 11) || (c >= gen0 && c < gen0 + 25) || c == kp0 + p.kc(Cnt::OffCokeParams) - 1 ||
                     c == kp0 + p.kc(Cnt::OffCokeParams))
        << "column " << c;
  }
  // Each main kind has to turn up, or the loop would also pass on an empty block.
  EXPECT_GT(rate, 0);
  EXPECT_GT(mw, 0);
  EXPECT_GT(coke, 0);
}

}  // namespace
