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

// A variable far smaller than the differences' offset (here A = 1e-6 with
// DOFF 1, in F1 = 1/A - B): the offset's step reaches past zero, so the
// column is differenced again with a step relative to A, and the block
// passes; a wrong Jacobian still fails at both steps.
TEST_F(RunnerTest, CheckRetriesASmallVariableWithARelativeStep) {
  model("R1", quad_files("TRECIP"));
  ASSERT_EQ(run("block R1\nfix R1.C 6\nguess R1.A 1e-6\nsetting DOFF 1\n", true), kExitSolved) << console();
  EXPECT_NE(console().find("The check found every block consistent."), std::string::npos) << console();
  clear_units();
  model("Q1", quad_files("TQUADBAD"));
  EXPECT_EQ(run("block Q1\nfix Q1.C 6\nguess Q1.A 1e-6\nsetting DOFF 1\n", true), kExitFailed) << console();
  EXPECT_NE(console().find("      Square / A: model  1.00000e-06, differences  2.0000"), std::string::npos)
      << console();
}

// A row whose large terms cancel (F1 = (A*A + 2e7) - 2e7 - B): its
// differences at the first step scatter beyond the rounding estimated from
// the row's value; the column is differenced again with a step ten times
// as long, and the block passes. A wrong Jacobian still fails.
TEST_F(RunnerTest, CheckRetriesACancellingRowWithALongerStep) {
  model("K1", quad_files("TCANCEL"));
  ASSERT_EQ(run("block K1\nfix K1.C 6\nguess K1.A 2.05\n", true), kExitSolved) << console();
  EXPECT_NE(console().find("The check found every block consistent."), std::string::npos) << console();
  clear_units();
  model("Q1", quad_files("TQUADBAD"));
  EXPECT_EQ(run("block Q1\nfix Q1.C 6\nguess Q1.A 2.05\n", true), kExitFailed) << console();
}

// Declared entries on which the twin does not depend are notes, listed with
// their count: the block passes. A dependence outside the pattern found
// beside them still fails.
TEST_F(RunnerTest, CheckNotesDeclaredEntriesTheTwinDoesNotTouch) {
  ModelFiles extra = quad_files();  // Square declared on C, which it does not use
  extra.rows = {1, 1, 1, 2, 2, 2};
  extra.cols = {1, 2, 3, 1, 2, 3};
  model("Q1", extra);
  EXPECT_EQ(run(kPlant, true), kExitSolved) << console();
  std::string c = console();
  for (const char* l : {"    Jacobian: consistent; closest to the tolerance ",
                        "    Structure: the twin depends on 5 of the 6 declared non-zeros and on nothing undeclared\n"
                        "    Note: 1 declared entry on which the twin does not depend:\n"
                        "      Square / C: declared, the twin does not depend on it\n",
                        "The check found every block consistent."})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;

  ModelFiles both = quad_files();  // Square on C declared, Sum on C not
  both.rows = {1, 1, 1, 2, 2};
  both.cols = {1, 2, 3, 1, 2};
  model("Q1", both);
  clear_units();
  EXPECT_EQ(run(kPlant, true), kExitFailed);
  c = console();
  for (const char* l : {"    Structure: the twin disagrees with the declared pattern in 1 places:\n"
                        "      Sum / C: the twin depends on it, not declared\n"
                        "    Note: 1 declared entry on which the twin does not depend:\n"
                        "      Square / C: declared, the twin does not depend on it\n",
                        "The check found 1 inconsistent block."})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;
}

// Blocks without a structural twin (their residuals whatever "SPAR" says)
// are checked by the differences alone: they pass on a sound pattern, and
// a dependence outside it fails.
TEST_F(RunnerTest, CheckPassesBlocksWithoutATwinOnDifferences) {
  model("DT", tdtwelve_files());
  model("DS", tdshort_files());
  const std::string plant = "block DT TDTWELVE direct twelve\nblock DS TDSHORT direct short\nfix DT.Z 8\nfix DS.W 2\n";
  ASSERT_EQ(run(plant, true), kExitSolved) << console();
  std::string c = console();
  const std::string none = "    Structure: no structural twin; dependences checked by differences\n";
  for (const std::string& l :
       {std::string("  Block DT (TDTWELVE, direct, twelve form): 3 variables, 2 equations, 5 non-zeros, model "
                    "Jacobian\n    Jacobian: consistent;"),
        "\n" + none + "  Block DS (TDSHORT, direct, short form): 3 variables, 2 equations, 4 non-zeros, "
                     "finite-difference Jacobian\n"
                     "    Jacobian: finite differences; no dependence outside the declared pattern\n" + none,
        std::string("The check found every block consistent.")})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;
  EXPECT_TRUE(direct_faults().empty());

  ModelFiles missing = tdtwelve_files();  // Product's dependence on Z not declared
  missing.rows = {1, 1, 2, 2};
  missing.cols = {1, 2, 1, 2};
  model("DT", missing);
  clear_units();
  EXPECT_EQ(run(plant, true), kExitFailed);
  c = console();
  for (const std::string& l : {"    Jacobian: 1 entries disagree with central differences:\n"
                               "      Product / Z: not declared, differences -1.00000e+00\n" + none,
                               std::string("The check found 1 inconsistent block.")})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;
}

}  // namespace
}  // namespace runtest
