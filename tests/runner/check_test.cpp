#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/runner/runner.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/example_run.h"

namespace runtest {
namespace {

using eqhost::runner::kExitBadInput;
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

// The check's console in its parts: the lines before the summary, the
// summary's lines (its heading to its totals), and the closing line.
struct CheckText {
  std::vector<std::string> listing, summary;
  std::string closing;
};
CheckText split(const std::string& console) {
  CheckText t;
  std::istringstream in(console);
  bool in_summary = false;
  for (std::string line; std::getline(in, line);) {
    // The test blocks' files are written without build records: the run's
    // notes of that come before the check and are not its own.
    if (line.rfind("Note: block ", 0) == 0 && line.find("has no build record") != std::string::npos) continue;
    if (line == "Summary of the check:") in_summary = true;
    if (line.rfind("The check found ", 0) == 0) {
      t.closing = line;
    } else {
      (in_summary ? t.summary : t.listing).push_back(line);
    }
  }
  return t;
}

// Per block of a listing, the note lines listed under its heading.
std::map<std::string, int> listed_notes(const std::vector<std::string>& listing) {
  std::map<std::string, int> n;
  std::string block;
  for (const std::string& l : listing) {
    if (l.rfind("  Block ", 0) == 0) block = l.substr(8, l.find(' ', 8) - 8);
    if (l.find(": declared, the twin does not depend on it") != std::string::npos) ++n[block];
  }
  return n;
}

// Blocks with notes of each kind (entries the twin does not depend on, a
// finite-difference Jacobian, no twin), a wrong Jacobian and a missing
// entry of the pattern: by default the console holds the faults in full
// under their blocks' headings and the summary, whose counts are those of
// the full listing; --verbose gives the full listing as before, then the
// same summary and closing line.
TEST_F(RunnerTest, QuietCheckSummarisesWhatTheFullListingLists) {
  ModelFiles extra = quad_files();  // Square declared on C, which it does not use
  extra.rows = {1, 1, 1, 2, 2, 2};
  extra.cols = {1, 2, 3, 1, 2, 3};
  model("N1", extra);
  model("N2", extra);
  model("F1", quad_files("TQUADFD"));
  model("DT", tdtwelve_files());
  model("B1", quad_files("TQUADBAD"));
  ModelFiles missing = quad_files();  // the model's Sum depends on C, not declared
  missing.rows = {1, 1, 2, 2};
  missing.cols = {1, 2, 1, 2};
  model("M1", missing);
  const std::string good = "block N1\nblock N2\nblock F1\nblock DT TDTWELVE direct twelve\n"
                           "fix N1.C 6\nfix N2.C 6\nfix F1.C 6\nfix DT.Z 8\n";
  const std::string bad = good + "block B1\nblock M1\nfix B1.C 6\nfix M1.C 6\n";
  const std::vector<std::string> faults = {
      "  Block B1 (TQUADBAD): 3 variables, 2 equations, 5 non-zeros, model Jacobian",
      "    Jacobian: 1 entries disagree with central differences:",
      "      Square / A: model  1.50000e+00, differences  3.00000e+00",
      "  Block M1 (TQUAD): 3 variables, 2 equations, 4 non-zeros, model Jacobian",
      "    Jacobian: 1 entries disagree with central differences:",
      "      Sum / C: not declared, differences -1.00000e+00",
      "    Structure: the twin disagrees with the declared pattern in 1 places:",
      "      Sum / C: the twin depends on it, not declared",
  };
  const std::vector<std::string> summary = {
      "Summary of the check:",
      "  N1: consistent; notes: 1 declared entry on which the twin does not depend",
      "  N2: consistent; notes: 1 declared entry on which the twin does not depend",
      "  F1: consistent; notes: finite-difference Jacobian",
      "  DT: consistent; notes: no structural twin",
      "  B1: inconsistent: 1 Jacobian entry disagrees with central differences",
      "  M1: inconsistent: 1 dependence outside the declared pattern; the twin depends on 1 entry not declared",
      "Notes: 2 declared entries on which the twin does not depend (2 blocks); 1 block with a finite-difference "
      "Jacobian; 1 block without a structural twin.",
  };
  for (const bool faulty : {false, true}) {
    SCOPED_TRACE(faulty ? "with faults" : "consistent");
    const std::string plant = (faulty ? bad + "guess B1.A 1.5\n" : good) + "guess N1.A 1.5\nguess N2.A 1.5\n";
    clear_units();
    ASSERT_EQ(run(plant, true, false, true), faulty ? kExitFailed : kExitSolved) << console();
    const CheckText verbose = split(console());
    clear_units();
    ASSERT_EQ(run(plant, true, false, false), faulty ? kExitFailed : kExitSolved) << console();
    const CheckText quiet = split(console());

    // The same summary and closing line in both modes.
    std::vector<std::string> want = summary;
    if (!faulty) want.erase(want.begin() + 5, want.begin() + 7);
    EXPECT_EQ(quiet.summary, want);
    EXPECT_EQ(verbose.summary, want);
    EXPECT_EQ(quiet.closing, verbose.closing);
    EXPECT_EQ(quiet.closing, faulty ? "The check found 2 inconsistent blocks." : "The check found every block consistent.");
    // The summary's counts are those of the full listing.
    const std::map<std::string, int> notes = listed_notes(verbose.listing);
    EXPECT_EQ(notes, (std::map<std::string, int>{{"N1", 1}, {"N2", 1}}));
    EXPECT_TRUE(listed_notes(quiet.listing).empty());
    std::string full;
    for (const std::string& l : verbose.listing) full += l + "\n";
    EXPECT_NE(full.find("  Block F1 (TQUADFD): 3 variables, 2 equations, 5 non-zeros, finite-difference Jacobian\n"
                        "    Jacobian: finite differences; no dependence outside the declared pattern\n"),
              std::string::npos)
        << full;
    EXPECT_NE(full.find("  Block DT (TDTWELVE, direct, twelve form): 3 variables, 2 equations, 5 non-zeros, model "
                        "Jacobian\n    Jacobian: consistent;"),
              std::string::npos)
        << full;
    EXPECT_NE(full.find("    Structure: no structural twin; dependences checked by differences\n"), std::string::npos);
    // Quietly: the check's heading and the faults in full, as the full
    // listing has them, nothing else.
    std::vector<std::string> quiet_want = {"Checking " + std::string(faulty ? "6" : "4") +
                                           " blocks at the starting point:"};
    if (faulty) quiet_want.insert(quiet_want.end(), faults.begin(), faults.end());
    EXPECT_EQ(quiet.listing, quiet_want);
    for (const std::string& l : faults)
      EXPECT_EQ(std::count(verbose.listing.begin(), verbose.listing.end(), l) > 0, faulty) << l;
  }
}

// The program: the summary by default, the full listing with --verbose,
// which only the check takes.
TEST_F(RunnerTest, ProgramChecksQuietlyUnlessVerbose) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / "csrc"))
    if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir() / e.path().filename());
  ASSERT_EQ(fcctest::run_program(dir(), "fccplant", "--check csrc.plant"), kExitSolved);
  EXPECT_EQ(fcctest::read_file(dir() / "out.txt"),
            "Checking 1 block at the starting point:\n"
            "Summary of the check:\n"
            "  CSRC: consistent\n"
            "Notes: 0 declared entries on which the twin does not depend (0 blocks); 0 blocks with a "
            "finite-difference Jacobian; 0 blocks without a structural twin.\n"
            "The check found every block consistent.\n");
  ASSERT_EQ(fcctest::run_program(dir(), "fccplant", "--check --verbose csrc.plant"), kExitSolved);
  const std::string v = fcctest::read_file(dir() / "out.txt");
  EXPECT_NE(v.find("  Block CSRC (EQS_CSRC): 26 variables, 11 equations, 42 non-zeros, model Jacobian\n"
                   "    Jacobian: consistent; closest to the tolerance "),
            std::string::npos)
      << v;
  EXPECT_NE(v.find("    Structure: the twin depends on exactly the 42 declared non-zeros\n"
                   "Summary of the check:\n  CSRC: consistent\n"),
            std::string::npos)
      << v;
  EXPECT_EQ(fcctest::run_program(dir(), "fccplant", "--verbose csrc.plant"), kExitBadInput);
  EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
}

}  // namespace
}  // namespace runtest
