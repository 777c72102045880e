// The path's `case` step halving a step that does not converge, with the
// real runner on a small plant: the slide valve's example, saved, then its
// valve coefficient taken from 1.4 to 0.7, which one solve does not reach
// in its 30 iterations and two steps do. scripts/unit runs a steps file of
// the test's own (--steps FILE) in a copy of the tree whose unit folder is
// the slide valve's example.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/host_fixture.h"
#include "tests/unit/unit_support.h"

namespace {

namespace fs = std::filesystem;

class CaseStep : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    fs::create_directories(dir() / "tree" / "scripts");
    for (const char* s : {"unit", "jobs.sh"})
      fs::copy_file(fs::path(FCC_SOURCE_DIR) / "scripts" / s, dir() / "tree" / "scripts" / s);
    fs::create_directories(dir() / "tree" / "examples");
    fs::copy(fs::path(FCC_SOURCE_DIR) / "examples" / "slidevalve", dir() / "tree" / "examples" / "unit");
  }
  // The STEPS, one line a step, a steps file given to scripts/unit, run in
  // a clean copy of the tree's examples; its exit status.
  int path(const std::string& steps) {
    std::ofstream(dir() / "study.steps", std::ios::trunc) << steps;
    return unitex::run_command("cd '" + dir().string() + "' && '" + (dir() / "tree" / "scripts" / "unit").string() +
                                   "' --bin '" + std::string(FCC_BINARY_DIR) + "' --work work --steps study.steps --brief",
                               dir() / "out.txt");
  }
  std::string out() const { return fcctest::read_file(dir() / "out.txt"); }
  fs::path folder() const { return dir() / "work" / "examples" / "unit"; }
  std::string log(const std::string& name) const { return fcctest::read_file(dir() / "work" / "logs" / name); }
};

// Halved once, from the saved state: the case reaches its value, says what
// it did, and leaves the folder's saved state, and no copy of the folder,
// behind it.
TEST_F(CaseStep, AStepThatFailsIsHalvedFromTheLastSolvedState) {
  ASSERT_EQ(path("save slidevalve.plant\ncase slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7\n"), 0) << out();
  EXPECT_TRUE(std::regex_search(out(), std::regex("step  2/2 case +slidevalve\\.plant low\\.plant +2 solves, "
                                                  "[0-9]+ iterations, worst residual [^,]+, 1 step halved, ")))
      << out();
  const std::string said = log("02-case-slidevalve.plant.log");
  std::size_t at = 0;
  for (const char* line : {"The plant did not converge in 30 iterations",
                           "\n--- low.plant: the step to SV1.VALVE_CV_PARAM 0.7 did not converge; halved, from "
                           "SV1.VALVE_CV_PARAM 1.4\n",
                           "\n--- low.plant, step 1 of 1, 0.5 of the way: SV1.VALVE_CV_PARAM 1.05\n",
                           "\nThe plant converged in ", "\n--- low.plant, step 1 of 1: SV1.VALVE_CV_PARAM 0.7\n",
                           "\nThe plant converged in ", "\n--- low.plant: solved in 3 solves, 1 step halved\n"}) {
    at = said.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in\n" << said;
  }
  EXPECT_NE(fcctest::read_file(folder() / "low.plant").find("\nfix SV1.VALVE_CV_PARAM 0.7 "), std::string::npos);
  EXPECT_TRUE(std::regex_search(fcctest::read_file(folder() / "low.rpt"),
                                std::regex("\\n +[0-9]+  VALVE_CV_PARAM +7\\.0+e-01")));
  EXPECT_FALSE(fs::exists(folder() / "low.failed.rpt")) << "the first try's last iterate is left";
  EXPECT_FALSE(fs::exists(dir() / "work" / "examples" / "unit.low")) << "the steps' copy of the folder is left";
  // A save of a step would have written its fixed value too.
  EXPECT_EQ(unitex::stored(folder(), "SV1.VALVE_CV_PARAM"), 1.4) << "the case was saved";
}

// A step whose half is below the line's smallest step fails the case,
// saying so, with the last try's iterate in the folder and its saved
// state kept; a smallest step that is not a number above 0, or that does
// not end the line, is refused before any solve.
TEST_F(CaseStep, TheSmallestStepEndsTheHalving) {
  EXPECT_EQ(path("save slidevalve.plant\ncase slidevalve.plant none.plant SV1.VALVE_CV_PARAM 0.05 smallest 0.5\n"), 1)
      << out();
  const std::string said = log("02-case-slidevalve.plant.log");
  EXPECT_NE(said.find("\n--- none.plant: the step from SV1.VALVE_CV_PARAM 1.4 to SV1.VALVE_CV_PARAM 0.725 did not "
                      "converge, and half of it is below the smallest step (0.5 of SV1.VALVE_CV_PARAM)\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("scripts/unit: case none.plant: no solution reached (2 solves, 1 step halved)"),
            std::string::npos)
      << said;
  const std::string last = fcctest::read_file(folder() / "none.failed.rpt");
  EXPECT_EQ(last.rfind("Not a solution: the last iterate of a failed solve of none.plant.", 0), 0u) << last;
  EXPECT_TRUE(std::regex_search(last, std::regex("\\n +[0-9]+  VALVE_CV_PARAM +7\\.250+e-01"))) << last;
  EXPECT_FALSE(fs::exists(dir() / "work" / "examples" / "unit.none"));
  EXPECT_EQ(unitex::stored(folder(), "SV1.VALVE_CV_PARAM"), 1.4);

  for (const auto& [line, says] : {std::pair<std::string, std::string>{"SV1.VALVE_CV_PARAM 0.7 smallest 0",
                                                                       "smallest takes a step above 0, not \"0\""},
                                   {"SV1.VALVE_CV_PARAM 0.7 smallest x", "smallest takes a step above 0, not \"x\""},
                                   {"SV1.VALVE_CV_PARAM 0.7 smallest 0.1 SV1.HEAT_LOSS 0.03",
                                    "smallest S ends the line"},
                                   {"SV1.VALVE_CV_PARAM low", "SV1.VALVE_CV_PARAM: \"low\" is not a number"}}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(path("case slidevalve.plant bad.plant " + line + "\n"), 1) << out();
    EXPECT_NE(out().find(says), std::string::npos) << out();
    EXPECT_EQ(out().find("did not converge"), std::string::npos) << out();
  }
}

// A case taken in steps leaves its copy of the folder, at the state it
// reached, where a later step names it (`check PLANT in NAME`, `save PLANT
// in NAME`); a step naming no such case is refused.
TEST_F(CaseStep, StepsInACasesFolderRunAtTheStateItReached) {
  ASSERT_EQ(path("save slidevalve.plant\ncase slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.2,1.0\n"
                 "check low.plant in low.plant\n"),
            0)
      << out();
  EXPECT_NE(out().find("step  3/3 check    low.plant in low.plant every block consistent, "), std::string::npos)
      << out();
  EXPECT_EQ(unitex::stored(dir() / "work" / "examples" / "unit.low", "SV1.VALVE_CV_PARAM"), 1.0);
  EXPECT_EQ(unitex::stored(folder(), "SV1.VALVE_CV_PARAM"), 1.4) << "the case was saved here";
  EXPECT_EQ(path("check slidevalve.plant in none.plant\n"), 1) << out();
  EXPECT_NE(out().find("a step's folder is named \"in NAME\", NAME the plant of a case taken in steps before it"),
            std::string::npos)
      << out();
}

// What the steps run in is checked before anything runs: a steps file
// that cannot be read or holds no step, and a work folder that would
// remove the source tree or the programs with it (it is removed and made
// again), are refused (exit 2), the tree left as it was.
TEST_F(CaseStep, AStepsFileAndAWorkFolderAreCheckedFirst) {
  const std::string unit = "'" + (dir() / "tree" / "scripts" / "unit").string() + "' --bin '" +
                           std::string(FCC_BINARY_DIR) + "'";
  std::ofstream(dir() / "empty.steps") << "# a study still to write\n\n";
  std::ofstream(dir() / "one.steps") << "solve slidevalve.plant\n";
  const struct {
    const char* what;
    std::string args, says;
  } cases[] = {
      {"no such steps file", "--work work --steps none.steps", "none.steps is not a steps file that can be read"},
      {"no step in it", "--work work --steps empty.steps", "empty.steps holds no step"},
      {"the tree as the work folder", "--work tree --steps one.steps", "the work folder "},
      {"a folder that holds the tree", "--work . --steps one.steps", "which removing it would remove"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unitex::run_command("cd '" + dir().string() + "' && " + unit + " " + c.args, dir() / "out.txt"), 2)
        << out();
    EXPECT_NE(out().find(c.says), std::string::npos) << out();
    EXPECT_TRUE(fs::exists(dir() / "tree" / "scripts" / "unit"));
    EXPECT_FALSE(fs::exists(dir() / "work")) << "a work folder was made";
  }
}

}  // namespace
