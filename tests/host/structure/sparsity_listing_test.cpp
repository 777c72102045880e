// The sparsity listings of a build, against golden files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "tests/support/host_fixture.h"

namespace {

using i64 = std::int64_t;

std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

class Listing : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (const char* l : {"Cat_Mass lb/h", "Coke_Mass lb/h", "Solid_Temp deg F", "Coke_C wf", "Spare"})
      labels += pad(l, 30);
    for (const char* e : {"Solid_Mass", "Coke_On_Cat", "Nothing_Here", "Sum_Coke_Composition"}) enames += pad(e, 40);
  }
  std::string labels, enames;
};

TEST_F(Listing, ProfileOfTheDeclaredPattern) {
  // Declared row by row as a pattern routine does; equation 3 and variable 5
  // have no entries.
  struct E {
    i64 row, col;
  };
  std::vector<E> entries = {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 4}, {4, 4}};
  std::vector<i64> rows(16), cols(16);
  i64 count = 0;
  const i64 kind = 1;
  const eqs_log f = 0;
  for (const E& e : entries) EQS_NEXT_NZ(&f, &f, &kind, &f, &e.row, &count, rows.data(), cols.data(), &e.col);
  const i64 unit = eqhost::kUnitRpt;
  EQS_SPRPROF(rows.data(), cols.data(), labels.data(), enames.data(), &unit, 30, 40);
  EXPECT_TRUE(fcctest::matches_golden("host/sparsity_profile.txt", rpt_text()));
}

TEST_F(Listing, ProfileWrapsLongRows) {
  // Twenty-three variables in one equation: the column list goes on over three lines.
  std::string many;
  for (int j = 1; j <= 23; ++j) many += pad("V" + std::to_string(j), 30);
  std::vector<i64> rows(23), cols(23);
  i64 count = 0;
  const i64 kind = 1, row = 1;
  const eqs_log f = 0;
  for (i64 j = 23; j >= 1; --j) EQS_NEXT_NZ(&f, &f, &kind, &f, &row, &count, rows.data(), cols.data(), &j);
  const i64 unit = eqhost::kUnitRpt;
  const std::string one = pad("All_Of_Them", 40);
  EQS_SPRPROF(rows.data(), cols.data(), many.data(), one.data(), &unit, 30, 40);
  EXPECT_TRUE(fcctest::matches_golden("host/sparsity_profile_wide.txt", rpt_text()));
}

TEST_F(Listing, SummaryWithAndWithoutDetail) {
  // Variable 5 and equation 3 have no entries; one entry lies outside, one is given twice.
  std::vector<i64> rows = {1, 1, 1, 2, 2, 4, 4, 2, 9}, cols = {1, 2, 3, 2, 4, 4, 1, 4, 1};
  const i64 nvar = 5, neqn = 4, nnz = 9, unit = eqhost::kUnitRpt;
  for (eqs_log detail : {0, 1}) {
    clear_units();
    EQS_SPRRPT(&unit, &nvar, &neqn, &nnz, rows.data(), cols.data(), &detail, labels.data(), enames.data(), 30, 40);
    EXPECT_TRUE(
        fcctest::matches_golden(detail ? "host/sparsity_summary_detail.txt" : "host/sparsity_summary.txt", rpt_text()));
  }
}

}  // namespace
