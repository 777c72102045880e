// The runner's list of a plant's variables (no model called, nothing
// written), and what it says of a plant whose model files are not in the
// folder it searches.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
using eqhost::runner::kExitBadInput;
using eqhost::runner::kExitSolved;

int run_file(const std::string& path, bool list) {
  eqhost::runner::RunOptions o;
  o.list = list;
  o.routines = find_direct;
  return eqhost::runner::run_plant(path, TEST_PLANTDSP, o);
}
int list(const std::string& path) { return run_file(path, true); }

// The console's lines from the first that begins with FIRST.
std::vector<std::string> lines_from(const std::string& console, const std::string& first) {
  std::vector<std::string> out;
  std::size_t at = console.find(first);
  while (at != std::string::npos && at < console.size()) {
    std::size_t end = console.find('\n', at);
    if (end == std::string::npos) end = console.size();
    out.push_back(console.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// Every role the assembly gives, the stored values (not the fixed or
// guessed ones), the host's unit texts and the share words' meanings.
TEST_F(RunnerTest, ListShowsEveryVariableWithItsRoleAndStoredValue) {
  ModelFiles q1 = quad_files();
  q1.roles = "NBN";
  q1.labels = {"A mf", "B KG/H", "C pct"};
  q1.x0 = {0.5, 2.0, 3.0};
  model("Q1", q1);
  ModelFiles q2 = quad_files();
  q2.roles = "BNB";
  q2.labels = {"A pct", "B", "C mol_p"};
  q2.x0 = {4.0, 5.0, 6.0};
  model("Q2", q2);
  ModelFiles q3 = quad_files();
  q3.labels = {"A wf", "B PPM_WT", "C ppm"};
  model("Q3", q3);
  const std::string path = plant(
      "block Q1\nblock Q2\nblock Q3\n"
      "connect Q1.C Q2.A\n"
      "free Q2.B\n"
      "fix Q3.A 0.25\n"
      "guess Q1.B 9\n");
  EXPECT_EQ(list(path), kExitSolved) << console();
  const std::vector<std::string> want = {
      "Plant " + path + ": 3 blocks, 9 variables, 6 unknowns; the values stored in the model files",
      "",
      " Block Q1 (TQUAD)",
      "     1  A                                          5.000000000000e-01  mole fraction  specified             \"A mf\"",
      "     2  B                                          2.000000000000e+00  KG/H          unknown               \"B KG/H\"",
      "     3  C                                          3.000000000000e+00  percent       free, connected       \"C pct\"",
      "",
      " Block Q2 (TQUAD)",
      "     1  A                                          4.000000000000e+00  percent       unknown, connected    \"A pct\"",
      "     2  B                                          5.000000000000e+00                free                  \"B\"",
      "     3  C                                          6.000000000000e+00  mol %         unknown               \"C mol_p\"",
      "",
      " Block Q3 (TQUAD)",
      "     1  A                                          1.000000000000e+00  weight fraction  fixed                 \"A wf\"",
      "     2  B                                          1.000000000000e+00  parts per million by weight  unknown  "
      "             \"B PPM_WT\"",
      "     3  C                                          1.000000000000e+00  parts per million  unknown               "
      "\"C ppm\"",
  };
  EXPECT_EQ(lines_from(console(), "Plant "), want) << console();
  EXPECT_TRUE(calls().empty());  // no model is called, not even set up
  EXPECT_FALSE(fs::exists(dir() / "test.rpt"));
}

// The names are needed most when a plant has a fault: a plant that names a
// variable wrongly, or is not square, lists the blocks that loaded and
// every variable, then the faults (exit 2); a block named after the plant
// is listed alone, and one the plant has not is a fault.
TEST_F(RunnerTest, ListOfAFaultyPlantAndOfOneBlock) {
  model("Q1", quad_files());
  model("Q2", quad_files());
  const auto listed = [&](const std::string& text, const std::string& block) {
    const std::string path = plant(text);
    eqhost::runner::RunOptions o;
    o.list = true;
    o.list_block = block;
    o.routines = find_direct;
    eqhost::clear_written(eqhost::kUnitStd);
    const int rc = eqhost::runner::run_plant(path, TEST_PLANTDSP, o);
    return std::make_pair(rc, console());
  };
  {
    const auto [rc, out] = listed("block Q1\nblock Q2\nfix Q1.SOLID_TMEP 700\n", "");
    EXPECT_EQ(rc, kExitBadInput);
    const std::size_t names = out.find(" Block Q2 (TQUAD)"), fault = out.find("has no variable \"SOLID_TMEP\"");
    ASSERT_NE(names, std::string::npos) << out;
    ASSERT_NE(fault, std::string::npos) << out;
    EXPECT_LT(names, fault) << out;  // the names first, then the fault
    EXPECT_NE(out.find("faults below"), std::string::npos) << out;
    EXPECT_NE(out.find("     3  C  "), std::string::npos) << out;
  }
  {
    const auto [rc, out] = listed("block Q1\nblock Q2\n", "");  // not square: 4 equations, 6 unknowns
    EXPECT_EQ(rc, kExitBadInput);
    EXPECT_NE(out.find(" Block Q1 (TQUAD)"), std::string::npos) << out;
    EXPECT_NE(out.find("the plant is not square"), std::string::npos) << out;
  }
  {
    const auto [rc, out] = listed("block Q1\nblock Q2\nconnect Q1.C Q2.A\nfix Q1.A 1\n", "q2");
    EXPECT_EQ(rc, kExitSolved) << out;
    EXPECT_EQ(out.find(" Block Q1 "), std::string::npos) << out;
    EXPECT_NE(out.find(" Block Q2 (TQUAD)"), std::string::npos) << out;
  }
  {
    const auto [rc, out] = listed("block Q1\nblock Q2\nconnect Q1.C Q2.A\nfix Q1.A 1\n", "Q3");
    EXPECT_EQ(rc, kExitBadInput);
    EXPECT_NE(out.find("no block \"Q3\" to list: the plant's blocks that loaded are \"Q1\" and \"Q2\""),
              std::string::npos)
        << out;
  }
}

// A fix carried over a connection fixes the connected variable: "fixed" as
// well, the list says so of both.
TEST_F(RunnerTest, ListCarriesAFixOverItsConnections) {
  model("Q1", quad_files());
  model("Q2", quad_files());
  const std::string path = plant("block Q1\nblock Q2\nconnect Q1.C Q2.A\nfix Q2.A 2\n");
  EXPECT_EQ(list(path), kExitSolved) << console();
  const std::vector<std::string> shown = lines_from(console(), "     3  C");
  ASSERT_FALSE(shown.empty()) << console();
  EXPECT_NE(shown[0].find("  fixed, connected"), std::string::npos) << shown[0];
  EXPECT_NE(console().find("     1  A                                          1.000000000000e+00                fixed, connected"),
            std::string::npos)
      << console();
}

// A plant whose blocks' files are not where it looks names the folder
// searched and what made it so; when the working folder holds them, the
// directory statement that would point there.
TEST_F(RunnerTest, ModelFilesNotInTheFolderSearched) {
  model("Q1", quad_files());
  fs::create_directories(dir() / "plants");
  fs::create_directories(dir() / "empty");
  const fs::path here = fs::current_path();
  struct Case {
    std::string text, cwd, want;
  };
  const std::string plants = (dir() / "plants").lexically_normal().string();
  const Case cases[] = {
      {"block Q1\n", "/",
       ": the model files of its block are not in the folder searched, " + plants +
           " (the plant file's folder: the plant has no directory statement)\n"},
      {"block Q1\n", dir().string(),
       ": the model files of its block are not in the folder searched, " + plants +
           " (the plant file's folder: the plant has no directory statement); the working folder " +
           dir().lexically_normal().string() +
           " holds them: the statement \"directory ..\" in the plant file would point there"},
      {"directory ../empty\nblock Q1\n", "/",
       ":1: the model files of its block are not in the folder searched, " +
           (dir() / "empty").lexically_normal().string() + " (as its statement \"directory ../empty\" gives it)\n"},
  };
  for (const Case& c : cases) {
    fs::current_path(c.cwd);
    write_file("plants/p.plant", c.text);
    const std::string path = (dir() / "plants" / "p.plant").string();
    const int rc = run_file(path, false);
    fs::current_path(here);
    EXPECT_EQ(rc, kExitBadInput);
    EXPECT_NE(console().find(path + c.want), std::string::npos) << console();
    // The block's own fault is said as before.
    EXPECT_NE(console().find("block \"Q1\": its variable data (Q1.mvd) are missing"), std::string::npos)
        << console();
  }
}

}  // namespace
}  // namespace runtest
