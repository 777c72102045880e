// The cyclone's counts for several component lists, with and without
// quench and wherever water stands: the closed form against the rows and
// entries of the declared pattern, and the variable positions as one
// unbroken layout.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"
#include "tests/support/host_fixture.h"

namespace {

namespace rgcy = fcc::rgcy;
using Counts = fcctest::HostTest;

// Turns names into the host's component numbers, keeping the order of the list, since the place of
// water in it matters to the pattern.
std::vector<eqs_int> numbers(const std::vector<std::string>& list) {
  std::vector<eqs_int> v;
  for (const std::string& s : list) v.push_back(fcctest::component_number(s));
  return v;
}

// What one walk through the declared pattern shows: the last row number, the number of entries,
// whether no row and column pair came twice, and whether the columns stay within 1 to NVAR.
struct Pattern {
  eqs_int rows = 0, entries = 0;
  bool distinct = true, in_range = true;
};

// Lets the pattern routine call back once per entry and collects the result. The row number is
// overwritten each time, so rows ends as the row of the last entry; it equals the equation count
// only if the pattern goes through the rows in order and gives the last one an entry. The two
// flags passed with an entry are ignored.
Pattern declared(const std::vector<eqs_int>& nums, bool quench, eqs_int nvar) {
  const eqs_int nc = static_cast<eqs_int>(nums.size());
  const rgcy::Offsets o = rgcy::offsets(nc, rgcy::kCoke, quench ? 1 : 0, nullptr);
  Pattern p;
  std::set<std::pair<long, long>> seen;
  rgcy::pattern(o, nc, rgcy::water_position(nc, nums.data()), quench, rgcy::kCoke, [&](long row, long col, bool, bool) {
    p.rows = row;
    ++p.entries;
    p.distinct = p.distinct && seen.insert({row, col}).second;
    p.in_range = p.in_range && col >= 1 && col <= nvar;
  });
  return p;
}

TEST_F(Counts, ClosedFormAgainstThePattern) {
  struct Case {
    std::vector<std::string> list;
    bool quench;
    eqs_int nvar, neqn, nnz;
  };
  const std::vector<std::string> flue = {"N2", "O2", "CO", "CO2", "H2O"};
  // Without quench the expected counts follow 63 + 4 nc variables, 33 + 3 nc equations and 108 +
  // 14 nc entries; with quench 71 + 5 nc, 36 + 3 nc and 122 + 20 nc. Five components with quench
  // give 96, 51 and 222. Moving water to the front or the middle changes none of them.
  const Case cases[] = {
      {flue, false, 83, 48, 178},
      {flue, true, 96, 51, 222},
      {{"H2O"}, false, 67, 36, 122},
      {{"H2O"}, true, 76, 39, 142},
      {{"N2", "O2", "CO", "CO2", "SO2", "H2O"}, false, 87, 51, 192},
      {{"N2", "O2", "CO", "CO2", "SO2", "H2O"}, true, 101, 54, 242},
      {{"H2O", "N2", "O2", "CO", "CO2"}, false, 83, 48, 178},
      {{"N2", "O2", "H2O", "CO", "CO2"}, true, 96, 51, 222},
  };
  for (const Case& c : cases) {
    const std::vector<eqs_int> nums = numbers(c.list);
    const eqs_int nc = static_cast<eqs_int>(nums.size()), q = c.quench ? 1 : 0, ncoke = rgcy::kCoke;
    SCOPED_TRACE(std::to_string(nc) + " components, water at " +
                 std::to_string(rgcy::water_position(nc, nums.data())) + (c.quench ? ", quench" : ""));
    eqs_int nvar = 0, neqn = 0, nnz = 0, gopt[50] = {}, topt[75] = {};
    EQS_RGCYNMZ(gopt, topt, &nc, nums.data(), &q, &ncoke, &nvar, &neqn, &nnz);
    EXPECT_EQ(nvar, c.nvar);
    EXPECT_EQ(neqn, c.neqn);
    EXPECT_EQ(nnz, c.nnz);
    // The variable count exists in two places, the counting routine and this helper, and they must
    // agree.
    EXPECT_EQ(rgcy::variable_count(nc, c.quench), nvar);
    const Pattern p = declared(nums, c.quench, nvar);
    EXPECT_EQ(p.rows, neqn);
    EXPECT_EQ(p.entries, nnz);
    EXPECT_TRUE(p.distinct) << "an entry declared twice in a row";
    EXPECT_TRUE(p.in_range);
  }
}

// With no water all five components are dry instead of four. A dry component has a mole percent
// row and a weight percent row, so the equations rise from 48 to 50 and the entries from 178 to
// 187, while the variable count stays at 83.
TEST_F(Counts, ListWithoutWaterCountsEveryComponentAsDry) {
  const std::vector<eqs_int> nums = numbers({"N2", "O2", "CO", "CO2", "SO2"});
  const eqs_int nc = 5, q = 0, ncoke = rgcy::kCoke;
  eqs_int nvar = 0, neqn = 0, nnz = 0, gopt[50] = {}, topt[75] = {};
  EQS_RGCYNMZ(gopt, topt, &nc, nums.data(), &q, &ncoke, &nvar, &neqn, &nnz);
  EXPECT_EQ(nvar, 83);
  EXPECT_EQ(neqn, 50);
  EXPECT_EQ(nnz, 187);
}

// The positions follow each other without a gap or overlap, from 1 to NVAR.
TEST_F(Counts, PositionsFormOneUnbrokenLayout) {
  // One component makes the two dry percent groups empty, so the next group starts at the same
  // position; 175 is the capacity of the component list.
  for (eqs_int nc : {1, 5, 175})
    for (eqs_int q : {0, 1}) {
      SCOPED_TRACE(std::to_string(nc) + (q ? " with quench" : ""));
      eqs_int out[rgcy::kOuts];
      const eqs_int ncoke = rgcy::kCoke;
      EQS_RGCYIDX(&nc, &ncoke, &q, nullptr, out);
      // Each group's first position and its length, in block order.
      struct Group {
        int first;
        eqs_int length;
      };
      // The order of this list is the layout itself. For five components the inlet fractions start
      // at 6, the mass at 11, the solids at 14 and the coke at 24. The outlet vapour starts at 32,
      // or at 45 when the 13 quench variables come in between.
      std::vector<Group> groups = {{rgcy::kInVap, 5},  {rgcy::kInFrac, nc},   {rgcy::kInMass, 1},
                                   {rgcy::kInVolume, 1}, {rgcy::kInDp, 1},    {rgcy::kInSolid, 10},
                                   {rgcy::kInCoke, 6}, {rgcy::kInNiEq, 1},    {rgcy::kInSolidDp, 1}};
      if (q) groups.insert(groups.end(), {{rgcy::kQVap, 5}, {rgcy::kQFrac, nc}, {rgcy::kQMass, 1}, {rgcy::kQVolume, 1},
                                          {rgcy::kQDp, 1}});
      groups.insert(groups.end(), {{rgcy::kOutVap, 5}, {rgcy::kOutFrac, nc}, {rgcy::kDryMoles, 1},
                                   {rgcy::kDryMolPct, nc - 1}, {rgcy::kDryWtPct, nc - 1}, {rgcy::kOutSolid, 10},
                                   {rgcy::kOutCoke, 6}, {rgcy::kOutNiEq, 1}, {rgcy::kCycl, 16}});
      eqs_int next = 1;
      for (const Group& g : groups) {
        EXPECT_EQ(out[g.first], next) << "output " << g.first + 1;
        next += g.length;
      }
      EXPECT_EQ(next - 1, rgcy::variable_count(nc, q == 1));
      for (int k = 1; k < 5; ++k) EXPECT_EQ(out[rgcy::kInVap + k], k + 1);
      for (int k = 1; k < 10; ++k) EXPECT_EQ(out[rgcy::kOutSolid + k], out[rgcy::kOutSolid] + k);
      for (int k = 1; k < 16; ++k) EXPECT_EQ(out[rgcy::kCycl + k], out[rgcy::kCycl] + k);
      // Without quench the quench outputs still hold a valid index, 1, which is really the inlet
      // vapour's first variable. Code that uses them must look at the quench flag first.
      if (!q) {
        for (int k = rgcy::kQVap; k <= rgcy::kQDp; ++k) EXPECT_EQ(out[k], 1) << "quench output " << k + 1;
      }
    }
}

}  // namespace
