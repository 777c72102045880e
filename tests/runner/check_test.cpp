#include <gtest/gtest.h>

#include "host/tools/runner.h"
#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

using eqhost::runner::kExitFailed;
using eqhost::runner::kExitSolved;

constexpr const char* kPlant = "block Q1\nfix Q1.C 6\nguess Q1.A 1.5\n";

TEST_F(RunnerTest, CheckFindsSoundBlocksConsistent) {
  model("Q1", quad_files());
  ModelFiles fd = quad_files("TQUADFD");
  model("F1", fd);
  const std::set<std::string> before = files();
  ASSERT_EQ(run("block Q1\nblock F1\nfix Q1.C 6\nfix F1.C 6\n", true), kExitSolved) << console();
  const std::string c = console();
  EXPECT_NE(c.find("  Block Q1 (TQUAD): 3 variables, 2 equations, 5 non-zeros, model Jacobian"), std::string::npos) << c;
  EXPECT_NE(c.find("    Jacobian: consistent;"), std::string::npos) << c;
  EXPECT_NE(c.find("  Block F1 (TQUADFD): 3 variables, 2 equations, 5 non-zeros, finite-difference Jacobian"),
            std::string::npos);
  EXPECT_NE(c.find("    Jacobian: finite differences; no dependence outside the declared pattern"), std::string::npos);
  EXPECT_NE(c.find("    Structure: the twin depends on exactly the 5 declared non-zeros"), std::string::npos);
  EXPECT_NE(c.find("The check found every block consistent."), std::string::npos);
  // The check solves nothing and writes no report.
  std::set<std::string> after = before;
  after.insert("test.plant");
  EXPECT_EQ(files(), after);
  // "SPAR" is 1 only for the twin's residual calls.
  bool twin_seen = false;
  for (const Call& k : calls()) {
    if (k.spar == 1) {
      EXPECT_EQ(k.mode, 2);
      twin_seen = true;
    }
  }
  EXPECT_TRUE(twin_seen);
  EXPECT_EQ(eqhost::get_int("SPAR").value_or(-1), 0);
  EXPECT_TRUE(faults().empty());
}

// Faults the check must find, each named by equation and variable.
TEST_F(RunnerTest, CheckNamesWrongJacobiansAndPatterns) {
  ModelFiles missing = quad_files();  // the model's Sum depends on C, not declared
  missing.rows = {1, 1, 2, 2};
  missing.cols = {1, 2, 1, 2};
  ModelFiles extra = quad_files();  // Square declared on C, which it does not use
  extra.rows = {1, 1, 1, 2, 2, 2};
  extra.cols = {1, 2, 3, 1, 2, 3};
  struct Case {
    std::string type;
    ModelFiles files;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"TQUADBAD",
       quad_files("TQUADBAD"),
       {"    Jacobian: 1 entries disagree with central differences:",
        "      Square / A: model  1.50000e+00, differences  3.00000e+00",
        "    Structure: the twin depends on exactly the 5 declared non-zeros"}},
      {"TQUAD",
       missing,
       {"    Jacobian: 1 entries disagree with central differences:",
        "      Sum / C: not declared, differences -1.00000e+00",
        "    Structure: the twin disagrees with the declared pattern in 1 places:",
        "      Sum / C: the twin depends on it, not declared"}},
      {"TQUAD",
       extra,
       {"    Jacobian: consistent; closest to the tolerance ",
        "    Structure: the twin disagrees with the declared pattern in 1 places:",
        "      Square / C: declared, the twin does not depend on it"}},
  };
  for (const Case& c : cases) {
    clear_units();
    model("Q1", c.files);
    EXPECT_EQ(run(std::string(kPlant), true), kExitFailed);
    const std::string out = console();
    for (const std::string& l : c.lines) EXPECT_NE(out.find(l), std::string::npos) << l << "\n" << out;
    EXPECT_NE(out.find("The check found 1 inconsistent block."), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace runtest
