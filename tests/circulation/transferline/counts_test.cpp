// The transfer line's counts, positions and declared pattern: the closed
// form against the rows and entries of the pattern (through the host's
// EQS_NEXT_NZ, with the host's count checks) for both orientations, with
// and without the angle and wherever water stands; the positions as one
// unbroken layout; the flags and kinds of the entries; what no row names.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "host/structure/structure.h"
#include "tests/support/host_fixture.h"

namespace {

namespace rrdp2 = fcc::rrdp2;
using namespace fcc::rrdp2;
using Counts = fcctest::HostTest;

std::vector<eqs_int> numbers(const std::vector<std::string>& list) {
  std::vector<eqs_int> v;
  for (const std::string& s : list) v.push_back(fcctest::component_number(s));
  return v;
}

std::vector<eqs_int> record(bool vertical, bool angle, eqs_int water) {
  std::vector<eqs_int> iopt(26, 0);
  iopt[0] = vertical ? 1 : 2;
  iopt[19] = angle ? 1 : 0;
  iopt[25] = water;
  return iopt;
}

struct Declared {
  eqs_int rows = 0, entries = 0, nerr = 0;
  std::vector<eqs_int> row, col;
};

// The pattern as the builder declares it, into lists of the expected size.
Declared declare(const std::vector<eqs_int>& iopt, const std::vector<eqs_int>& nums, eqs_int nnz, eqs_int neqn) {
  const eqs_int nv = static_cast<eqs_int>(nums.size()), m = kCoke;
  eqs_int pos[kOuts];
  EQS_RRDP2IDX(iopt.data(), &nv, &m, pos);
  Declared d;
  d.row.assign(static_cast<std::size_t>(nnz), 0);
  d.col.assign(static_cast<std::size_t>(nnz), 0);
  const eqs_int lu = eqhost::kUnitStd;
  EQS_RRDP2AS("TL1", &d.rows, &d.entries, d.row.data(), d.col.data(), &nnz, &neqn, iopt.data(), nullptr, &nv,
              nums.data(), &m, pos, &lu, &lu, &d.nerr, 3);
  return d;
}

TEST_F(Counts, ClosedFormAgainstThePattern) {
  struct Case {
    std::vector<std::string> list;
    bool vertical, angle;
    eqs_int nvar, neqn, nnz;
  };
  const Case cases[] = {
      {{"H2O"}, true, false, 129, 79, 308},
      {{"H2O"}, false, false, 125, 75, 290},
      {{"H2O"}, true, true, 129, 79, 310},
      {{"H2O"}, false, true, 125, 75, 300},
      {{"H2O", "N2", "CO2"}, true, false, 133, 81, 332},
      {{"N2", "H2O", "CO2"}, false, false, 129, 77, 314},
      {{"N2", "CO2", "H2O"}, true, true, 133, 81, 334},
      {{"N2", "H2O", "CO2"}, false, true, 129, 77, 324},
      {{"H2O", "N2", "O2", "CO", "CO2"}, true, false, 137, 83, 356},
      {{"N2", "O2", "H2O", "CO", "CO2"}, false, false, 133, 79, 338},
      {{"N2", "O2", "CO", "CO2", "H2O"}, true, true, 137, 83, 358},
      {{"N2", "O2", "CO", "CO2", "H2O"}, false, true, 133, 79, 348},
  };
  for (const Case& c : cases) {
    const std::vector<eqs_int> nums = numbers(c.list);
    const eqs_int nv = static_cast<eqs_int>(nums.size()), m = kCoke;
    const std::vector<eqs_int> iopt = record(c.vertical, c.angle, rrdp2::water_position(nv, nums.data()));
    SCOPED_TRACE(std::to_string(nv) + (c.vertical ? " VERT" : " SLOP") + (c.angle ? " angle" : "") + ", water " +
                 std::to_string(iopt[25]));
    eqs_int nvar = 0, neqn = 0, nnz = 0;
    EQS_RRDP2NMZ("TL1", iopt.data(), nullptr, nullptr, &nv, &m, nums.data(), &nvar, &neqn, &nnz, 3);
    EXPECT_EQ(nvar, c.nvar);
    EXPECT_EQ(neqn, c.neqn);
    EXPECT_EQ(nnz, c.nnz);
    clear_units();
    const Declared d = declare(iopt, nums, nnz, neqn);
    EXPECT_EQ(d.rows, neqn);
    EXPECT_EQ(d.entries, nnz);
    EXPECT_EQ(d.nerr, 0) << std_text();
    // Entries within the block; a variable named at most once in a row.
    std::set<std::pair<eqs_int, eqs_int>> seen;
    for (eqs_int k = 0; k < d.entries; ++k) {
      EXPECT_TRUE(d.col[k] >= 1 && d.col[k] <= nvar) << "entry " << k + 1;
      EXPECT_TRUE(seen.insert({d.row[k], d.col[k]}).second) << "entry " << k + 1;
      if (k > 0) {
        EXPECT_GE(d.row[k], d.row[k - 1]) << "entry " << k + 1;
      }
    }
  }
}

TEST_F(Counts, WithoutWaterTheCompositionRowsHoldNoSteam) {
  // A list without water (which the reader refuses) declares two entries
  // fewer and its counts agree.
  for (bool vertical : {true, false}) {
    const std::vector<eqs_int> nums = numbers({"N2", "O2", "CO2"});
    const eqs_int nv = 3, m = kCoke;
    const std::vector<eqs_int> iopt = record(vertical, false, 0);
    eqs_int nvar = 0, neqn = 0, nnz = 0;
    EQS_RRDP2NMZ("TL1", iopt.data(), nullptr, nullptr, &nv, &m, nums.data(), &nvar, &neqn, &nnz, 3);
    EXPECT_EQ(nnz, vertical ? 330 : 312);
    const Declared d = declare(iopt, nums, nnz, neqn);
    EXPECT_EQ(d.entries, nnz);
    EXPECT_EQ(d.nerr, 0);
  }
}

TEST_F(Counts, TooFewExpectedEntriesAreCountedNotWritten) {
  const std::vector<eqs_int> nums = numbers({"N2", "H2O"});
  const std::vector<eqs_int> iopt = record(true, false, 2);
  // The lists hold 300 entries; the rest is counted for the host's check.
  Declared d = declare(iopt, nums, 300, 80);
  EXPECT_EQ(d.entries, 300);
  EXPECT_EQ(d.nerr, 1);
  EXPECT_NE(std_text().find("320"), std::string::npos) << std_text();
}

TEST_F(Counts, PositionsFormOneLayout) {
  for (bool vertical : {true, false}) {
    for (eqs_int nv : {1, 3, 175}) {
      SCOPED_TRACE(std::to_string(nv) + (vertical ? " VERT" : " SLOP"));
      const std::vector<eqs_int> iopt = record(vertical, false, 1);
      const eqs_int m = kCoke;
      eqs_int pos[kOuts];
      EQS_RRDP2IDX(iopt.data(), &nv, &m, pos);
      // Every variable position once, groups of nv and 6 members.
      std::vector<int> hits(static_cast<std::size_t>(variable_count(vertical, nv)) + 1, 0);
      for (int k = 0; k < kOuts; ++k) {
        const bool absent = !vertical && k >= ARCHEMEDES_NO && k <= NDIM_TERM_VEL;
        if (absent) {
          EXPECT_EQ(pos[k], 1) << "output " << k + 1;
          continue;
        }
        const eqs_int members = (k == INLET_VAP_Y || k == OUTLET_VAP_Y) ? nv
                                : (k == INLET_COKE_ON_CAT || k == OUTLET_COKE_ON_CAT) ? m : 1;
        for (eqs_int j = 0; j < members; ++j) ++hits[static_cast<std::size_t>(pos[k] + j)];
      }
      for (std::size_t p = 1; p < hits.size(); ++p) EXPECT_EQ(hits[p], 1) << "position " << p;
      // The four blocks start where the closed forms say.
      EXPECT_EQ(pos[INLET_VAP_MASS], nv + 6);
      EXPECT_EQ(pos[INLET_CAT_NIEQ], nv + m + 26);
      EXPECT_EQ(pos[OUTLET_VAP_MASS], 2 * nv + m + 33);
      EXPECT_EQ(pos[OUTLET_CAT_NIEQ], 2 * nv + 2 * m + 51);
      EXPECT_EQ(pos[TOT_ENTH], variable_count(vertical, nv));
      EXPECT_EQ(pos[MEAN_SLIP_RATIO], 2 * nv + (vertical ? 118 : 114));
    }
  }
  // Any orientation word but 1 is a sloped line.
  std::vector<eqs_int> iopt = record(true, false, 1);
  iopt[0] = 7;
  const eqs_int nv = 2, m = kCoke;
  eqs_int pos[kOuts], nvar = 0, neqn = 0, nnz = 0;
  EQS_RRDP2IDX(iopt.data(), &nv, &m, pos);
  EXPECT_EQ(pos[ARCHEMEDES_NO], 1);
  EQS_RRDP2NMZ("TL1", iopt.data(), nullptr, nullptr, &nv, &m, nullptr, &nvar, &neqn, &nnz, 3);
  EXPECT_EQ(nvar, 2 * nv + 123);
  EXPECT_EQ(neqn, nv + 74);
}

TEST_F(Counts, FlagsKindsAndWhatNoRowNames) {
  const std::vector<eqs_int> nums = numbers({"N2", "H2O", "CO2"});
  const eqs_int nv = 3;
  for (bool vertical : {true, false}) {
    for (bool angle : {false, true}) {
      SCOPED_TRACE(std::string(vertical ? "VERT" : "SLOP") + (angle ? " angle" : ""));
      const std::vector<eqs_int> iopt = record(vertical, angle, 2);
      const rrdp2::Offsets o = rrdp2::offsets(iopt.data(), nv, kCoke);
      std::map<long, std::vector<rrdp2::Entry>> rows;
      rrdp2::pattern(o, nv, rrdp2::Options(iopt.data()), [&](const rrdp2::Entry& e) { rows[e.row].push_back(e); });
      // The twelve rows that copy a catalyst property: kind 3, (t,t).
      for (long r = nv + 23; r <= nv + 34; ++r) {
        ASSERT_EQ(rows[r].size(), 2u) << "row " << r;
        for (const rrdp2::Entry& e : rows[r]) EXPECT_TRUE(e.kind == 3 && e.f1 && e.f2) << "row " << r;
      }
      // The head rows: the bare variable with kind 2 on a sloped line
      // without the angle, otherwise five or six entries, the angle last.
      for (long r : {nv + 48L, nv + 55L}) {
        if (!vertical && !angle) {
          ASSERT_EQ(rows[r].size(), 1u);
          EXPECT_TRUE(rows[r][0].kind == 2 && rows[r][0].f1 && rows[r][0].f2);
        } else {
          ASSERT_EQ(rows[r].size(), angle ? 6u : 5u);
          if (angle) {
            EXPECT_EQ(rows[r].back().col, o.at(TRLINE_ANGLE_INCL));
          }
        }
      }
      // Only the water's composition row carries the steam.
      EXPECT_EQ(rows[12].size(), 4u);
      ASSERT_EQ(rows[13].size(), 6u);
      EXPECT_EQ(rows[13][4].col, o.at(INLET_STM_MOLE));
      EXPECT_EQ(rows[13][5].col, o.at(INLET_STM_H2O));
      // The outlet solids velocity takes the outlet's slip factor.
      std::set<long> out_row;
      for (const rrdp2::Entry& e : rows[nv + 65]) out_row.insert(e.col);
      EXPECT_TRUE(out_row.count(o.at(SLIP_FACT_PARM_OUT)) && !out_row.count(o.at(SLIP_FACT_PARM_IN)));
      // Flags of a few rows: (f,t) on the row's own result where marked.
      EXPECT_TRUE(!rows[2][3].f1 && rows[2][3].f2);    // INLET_VAP_MASS
      EXPECT_TRUE(!rows[5][10].f1 && rows[5][10].f2);  // HEAT_LOSS
      for (const rrdp2::Entry& e : rows[3]) EXPECT_TRUE(e.f1 && e.f2);
      for (const rrdp2::Entry& e : rows[nv + 54]) EXPECT_EQ(e.f2, !vertical);
      // Variables that no row names.
      std::set<long> named;
      for (const auto& [r, es] : rows)
        for (const rrdp2::Entry& e : es) named.insert(e.col);
      for (int v : {INLET_VAP_TEMP, INLET_STM_TEMP, INLET_STM_MVOL, INLET_SOLID_TEMP})
        EXPECT_EQ(named.count(o.at(v)), 0u) << "variable " << v;
      EXPECT_EQ(named.count(o.at(TRLINE_ANGLE_INCL)), angle ? 1u : 0u);
      if (!vertical && !angle) {
        EXPECT_EQ(named.count(o.at(TRLINE_VAP_HEAD_DP_PARM)), 0u);
        EXPECT_EQ(named.count(o.at(TRLINE_SOLID_HEAD_DP_PARM)), 0u);
      }
    }
  }
}

TEST_F(Counts, TheHostKeepsTheFlagsAndKinds) {
  const std::vector<eqs_int> nums = numbers({"H2O"});
  const std::vector<eqs_int> iopt = record(false, false, 1);
  const Declared d = declare(iopt, nums, 290, 75);
  ASSERT_EQ(d.entries, 290);
  const eqhost::DeclaredPattern& p = eqhost::declared_pattern();
  ASSERT_EQ(p.count, 290);
  // Row nv + 48 of a sloped line without the angle: one entry of kind 2.
  eqs_int first = 0;
  while (d.row[first] != 1 + 48) ++first;
  EXPECT_EQ(p.entries[static_cast<std::size_t>(first)].kind, 2);
  EXPECT_TRUE(p.entries[static_cast<std::size_t>(first)].flag1);
  EXPECT_EQ(d.row[first + 1], 1 + 49);
}

}  // namespace
