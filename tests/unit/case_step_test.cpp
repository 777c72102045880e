// The path's `case` step halving a step that does not converge, with the
// real runner on a small plant: the slide valve's example, saved, then its
// valve coefficient taken from 1.4 to 0.7, which one solve does not reach
// in its 30 iterations and two steps do. scripts/unit runs a steps file of
// the test's own (--steps FILE) in a copy of the tree (its scripts, a
// CMakeLists.txt and the examples) whose unit folder is the slide valve's
// example, with the unit's figures for a `report` step's summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tests/unit/unit_support.h"

namespace {

namespace fs = std::filesystem;

class CaseStep : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    fs::create_directories(dir() / "tree" / "scripts");
    for (const char* s : {"unit", "jobs.sh", "lines.sh", "unit-summary"})
      fs::copy_file(fs::path(FCC_SOURCE_DIR) / "scripts" / s, dir() / "tree" / "scripts" / s);
    std::ofstream(dir() / "tree" / "CMakeLists.txt") << "# a source tree of the scripts and the examples\n";
    fs::create_directories(dir() / "tree" / "examples");
    fs::copy(fs::path(FCC_SOURCE_DIR) / "examples" / "slidevalve", dir() / "tree" / "examples" / "unit");
    fs::copy_file(fs::path(FCC_SOURCE_DIR) / "examples" / "unit" / "summary.figures",
                  dir() / "tree" / "examples" / "unit" / "summary.figures");
  }
  // The STEPS, one line a step, a steps file given to scripts/unit, run in
  // a clean copy of the tree's examples (one line a step with --brief, the
  // steps' output without); its exit status. Without BIN the script builds
  // the programs first, with a stand-in cmake first on the PATH that
  // leaves a file cmake-called.
  int path(const std::string& steps, bool brief = true, bool bin = true) {
    std::ofstream(dir() / "study.steps", std::ios::trunc | std::ios::binary) << steps;
    std::string run = "cd '" + dir().string() + "' && ";
    if (bin) {
      run += "'" + (dir() / "tree" / "scripts" / "unit").string() + "' --bin '" + std::string(FCC_BINARY_DIR) + "'";
    } else {
      fs::create_directories(dir() / "stand-in");
      std::ofstream(dir() / "stand-in" / "cmake") << "#!/bin/sh\necho \"$@\" >>'" << (dir() / "cmake-called").string()
                                                  << "'\nexit 1\n";
      fs::permissions(dir() / "stand-in" / "cmake", fs::perms::owner_all);
      run += "PATH='" + (dir() / "stand-in").string() + "':\"$PATH\" '" + (dir() / "tree" / "scripts" / "unit").string() +
             "'";
    }
    return unitex::run_command(run + " --work work --steps study.steps" + (brief ? " --brief" : ""), dir() / "out.txt");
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
// state kept.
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

  // A case of a list of values names the step it failed on and the value
  // it was on its way to: one that does not converge (a value written with
  // a comma, 0,05, is two: 0, then 5), one the runner refuses (past a
  // double's range).
  for (const auto& [steps, says] : {std::pair<std::string, std::string>{
                                        "case slidevalve.plant none.plant SV1.VALVE_CV_PARAM 0,05 smallest 1\n",
                                        "no solution reached (1 solve, 0 steps halved) at step 1 of 2, on the way to "
                                        "SV1.VALVE_CV_PARAM 0\n"},
                                    {"case slidevalve.plant none.plant SV1.VALVE_CV_PARAM 1.3,1e999\n",
                                     "the runner stopped (exit 2) at step 2 of 2, on the way to SV1.VALVE_CV_PARAM "
                                     "1e999\n"}}) {
    EXPECT_EQ(path(steps), 1) << out();
    EXPECT_NE(out().find("\nscripts/unit: case none.plant: " + says), std::string::npos) << out();
  }
}

// A case taken in steps leaves its copy of the folder, at the state it
// reached, where a later step names it (`check PLANT in NAME`, `save PLANT
// in NAME`); so does a case of one value that a later step names, taken in
// a copy for it (before, it made none, and the step stopped the run after
// the copy); a step naming no such case is refused.
TEST_F(CaseStep, StepsInACasesFolderRunAtTheStateItReached) {
  ASSERT_EQ(path("save slidevalve.plant\ncase slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.2,1.0\n"
                 "check low.plant in low.plant\n"),
            0)
      << out();
  EXPECT_NE(out().find("step  3/3 check    low.plant in low.plant every block consistent, "), std::string::npos)
      << out();
  EXPECT_EQ(unitex::stored(dir() / "work" / "examples" / "unit.low", "SV1.VALVE_CV_PARAM"), 1.0);
  EXPECT_EQ(unitex::stored(folder(), "SV1.VALVE_CV_PARAM"), 1.4) << "the case was saved here";
  // A case of one solve that a later step names, in its copy; one that
  // none names leaves no folder.
  ASSERT_EQ(path("case slidevalve.plant one.plant SV1.VALVE_CV_PARAM 1.3\nsave one.plant in one.plant\n"
                 "case slidevalve.plant two.plant SV1.VALVE_CV_PARAM 1.3\n"),
            0)
      << out();
  EXPECT_EQ(unitex::stored(dir() / "work" / "examples" / "unit.one", "SV1.VALVE_CV_PARAM"), 1.3);
  EXPECT_EQ(unitex::stored(folder(), "SV1.VALVE_CV_PARAM"),
            unitex::stored(dir() / "tree" / "examples" / "unit", "SV1.VALVE_CV_PARAM"))
      << "the case was saved here";
  EXPECT_TRUE(std::regex_search(fcctest::read_file(folder() / "one.rpt"),
                                std::regex("\\n +[0-9]+  VALVE_CV_PARAM +1\\.30+e\\+00")));
  EXPECT_FALSE(fs::exists(dir() / "work" / "examples" / "unit.two"));
}

// Every entry under D but the test's console out.txt, as it is: a file's
// bytes, a link's target, a folder.
std::map<std::string, std::string> entries(const fs::path& d) {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(d)) {
    const std::string rel = fs::relative(e.path(), d).string();
    if (rel == "out.txt") continue;
    if (e.is_symlink())
      all[rel] = "link to " + fs::read_symlink(e.path()).string();
    else if (e.is_directory())
      all[rel] = "folder";
    else
      all[rel] = fcctest::read_file(e.path());
  }
  return all;
}

// The work folder is the script's only if the script made it: a new or
// empty one is made and marked, one an earlier run marked is emptied and
// made again; one that holds a file of the user's (or what an earlier
// script, which marked nothing, left: said so), or is, holds or lies
// inside the tree, its examples or the programs' folder (however named:
// `.`, `..`, a link), is refused (exit 2) before anything is touched,
// every file as it was. The programs are the build's, linked from a
// folder of the test's (the build folder itself a work folder may lie in).
TEST_F(CaseStep, AWorkFolderIsTheScriptsOnlyIfItMadeIt) {
  const fs::path bin = dir() / "bin", at = fs::canonical(dir());
  fs::create_directories(bin);
  for (const char* p : {"fccbuild", "fccplant", "fccfixed"}) fs::create_symlink(unitex::bin(p), bin / p);
  std::ofstream(dir() / "one.steps") << "solve slidevalve.plant\n";
  fs::create_directories(dir() / "mine");
  std::ofstream(dir() / "mine" / "notes.txt") << "the calibration of May\n";
  fs::copy_file(dir() / "tree" / "examples" / "unit" / "slidevalve.plant", dir() / "mine" / "calib.plant");
  fs::create_directories(dir() / "empty");
  fs::create_directory_symlink(dir() / "mine", dir() / "link-to-mine");
  fs::create_directory_symlink(dir() / "tree" / "examples", dir() / "link-to-examples");
  const auto unit = [&](const std::string& from, const std::string& work) {
    return unitex::run_command("cd '" + (dir() / from).string() + "' && '" +
                                   (dir() / "tree" / "scripts" / "unit").string() + "' --bin '" + bin.string() +
                                   "' --work " + work + " --steps '" + (dir() / "one.steps").string() + "' --brief",
                               dir() / "out.txt");
  };
  // A folder an earlier script (which marked nothing) left: kept, and said.
  fs::create_directories(dir() / "unmarked" / "examples" / "unit");
  fs::create_directories(dir() / "unmarked" / "logs");
  std::ofstream(dir() / "unmarked" / "steps") << "solve slidevalve.plant\n";
  // An earlier run's folder, with a file more in it.
  ASSERT_EQ(unit(".", "again"), 0) << out();
  std::ofstream(dir() / "again" / "examples" / "unit" / "left.txt") << "a file of the earlier run's folder\n";

  const std::string refused = "; give a new or empty folder";
  const struct {
    const char *what, *from, *work;
    std::string says;  // "" when the folder is made
  } cases[] = {
      {"a new folder", ".", "new/deeper", ""},
      {"one an earlier run made", ".", "again", ""},
      {"an empty folder", ".", "empty", ""},
      {"a folder holding a user's files", ".", "mine",
       "the work folder mine (" + (at / "mine").string() +
           ") holds files scripts/unit did not make (a folder it made holds its mark, .scripts-unit)" + refused},
      {"that folder as .", "mine", ".", "the work folder . (" + (at / "mine").string() + ") holds files"},
      {"that folder from itself", "mine", "../mine", "the work folder ../mine (" + (at / "mine").string() + ") holds"},
      {"that folder through a link", ".", "link-to-mine", "(" + (at / "mine").string() + ") holds files"},
      {"a file", ".", "mine/notes.txt", "is not a folder" + refused},
      {"one an earlier script left unmarked", ".", "unmarked",
       "(a folder it made holds its mark, .scripts-unit; examples, logs and steps alone are what an earlier "
       "scripts/unit, which left no mark, left: remove such a folder yourself)" + refused},
      {"inside the examples", ".", "tree/examples/unit",
       "lies inside the examples it copies (" + (at / "tree" / "examples").string() + ")" + refused},
      {"inside the examples through a link", ".", "link-to-examples/unit", "lies inside the examples it copies"},
      {"the examples", "tree", "examples", "is the examples it copies"},
      {"the source tree", ".", "tree", "is the source tree (" + (at / "tree").string() + ")" + refused},
      {"the source tree as .", "tree", ".", "is the source tree"},
      {"inside the source tree", ".", "tree/scripts", "lies inside the source tree"},
      {"a folder holding the source tree", ".", ".", "holds the source tree"},
      {"the programs' folder", ".", "bin", "is the programs' folder (" + (at / "bin").string() + ")" + refused},
      {"inside the programs' folder", ".", "bin/unit", "lies inside the programs' folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = entries(dir());
    if (c.says.empty()) {
      ASSERT_EQ(unit(c.from, c.work), 0) << out();
      const fs::path made = dir() / c.work;
      EXPECT_EQ(fcctest::read_file(made / ".scripts-unit").rfind("scripts/unit made this folder", 0), 0u);
      EXPECT_TRUE(fs::is_regular_file(made / "examples" / "unit" / "slidevalve.rpt"));
      EXPECT_FALSE(fs::exists(made / "examples" / "unit" / "left.txt")) << "an earlier run's file is left";
    } else {
      EXPECT_EQ(unit(c.from, c.work), 2) << out();
      EXPECT_NE(out().find(c.says), std::string::npos) << out();
      EXPECT_EQ(entries(dir()), before) << "a file was touched";
    }
  }
  // Nor is a folder of the script's that holds the steps file given.
  std::ofstream(dir() / "again" / "mine.steps") << "solve slidevalve.plant\n";
  const auto before = entries(dir());
  EXPECT_EQ(unitex::run_command("cd '" + dir().string() + "' && '" + (dir() / "tree" / "scripts" / "unit").string() +
                                    "' --bin '" + bin.string() + "' --work again --steps again/mine.steps",
                                dir() / "out.txt"),
            2)
      << out();
  EXPECT_NE(out().find("holds the steps file again/mine.steps, which emptying the folder would remove" + refused),
            std::string::npos)
      << out();
  EXPECT_EQ(entries(dir()), before);
}

// A steps file is checked whole before anything is copied or run, each
// fault on its line as the runner says a plant file's: a step misspelt
// (the nearest and the list of steps), a line not of its step's form, a
// variable its plant does not fix (a case moves only what it fixes: the
// nearest it fixes), a value that is not a number or has a unit after it
// (the variable's unit, which the runner lists), a plant of any step that
// is a path, or neither the folder's nor a case's before it (with `in
// NAME`, not in case NAME's copy of the folder). Read as the runner reads
// a plant file: a line's carriage return dropped, a comment cut, a UTF-8
// byte-order mark named. A plant or a case's NAME that is a symbolic link
// (a plant of elsewhere, or a file the case would write through), and a
// report of a plant no step before it solves, are refused too, and so is
// a step whose folder or file in the copy a step before it makes or reads
// as another (one name for one folder or file), at the later line.
// Refused (exit 2), no work folder made and nothing built, with --brief
// and without, the same bytes either way and no line refused but those
// the row names, the file a link leads to as it was. Without --bin, before
// the build.
TEST_F(CaseStep, AStepsFileIsCheckedBeforeAnythingIsCopied) {
  const std::string kinds = " (build, fixed, save, check, stepped, solve, case, compare or report)";
  const std::string listed = " (fccplant --list slidevalve.plant shows each variable's unit)";
  // A file outside the work folder that a link of the unit's folder leads to.
  const fs::path outside = dir() / "outside.plant";
  fs::copy_file(dir() / "tree" / "examples" / "unit" / "slidevalve.plant", outside);
  const std::string kept = fcctest::read_file(outside);
  int figures_lines = 0;
  for (const char ch : fcctest::read_file(dir() / "tree" / "examples" / "unit" / "summary.figures"))
    figures_lines += ch == '\n';
  const struct {
    std::string steps;
    std::vector<std::string> says;
    const char* link = "";  // a name of the unit's folder linked to the file outside
    bool bin = true;        // without it, the programs built first
    const char* twin = "";  // twin.plant, a copy of the plant with this report statement
    std::string figures{};  // lines added to the unit's figures
  } cases[] = {
      {"cas slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7\n",
       {"study.steps:1: unknown step \"cas\"" + kinds + "; did you mean \"case\"?"}},
      {"# a study\nsave slidevalve.plant\nsolv slidevalve.plant\nrepotr slidevalve.plant\n",
       {"study.steps:3: unknown step \"solv\"" + kinds + "; did you mean \"solve\"?",
        "study.steps:4: unknown step \"repotr\"" + kinds + "; did you mean \"report\"?"}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARM 0.7\n",
       {"study.steps:1: slidevalve.plant does not fix \"SV1.VALVE_CV_PARM\": a case moves only what the plant fixes; "
        "did you mean \"SV1.VALVE_CV_PARAM\"?"}},
      {"case slidevalve.plant low.plant SV1.VALVE_AREA 0.5\n",
       {"study.steps:1: slidevalve.plant does not fix \"SV1.VALVE_AREA\": a case moves only what the plant fixes\n"}},
      {"stepped slidevalve.plant SV1.HEAT_LOS 0.03 0.04\n",
       {"slidevalve.plant does not fix \"SV1.HEAT_LOS\": a stepped step moves only what the plant fixes; did you "
        "mean \"SV1.HEAT_LOSS\"?"}},
      {"case slidevalve.plant low.plant SV1.INLET_VAP_DP_IN 2.5 kPa\n",
       {"study.steps:1: \"kPa\" after the value: values are in their variable's unit, and \"SV1.INLET_VAP_DP_IN\" is "
        "in KPA: give the value alone, in KPA" + listed}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7 SV1.HEAT_LOSS 0.03 MM kcal/h\n",
       {"\"MM\" after the value: values are in their variable's unit, and \"SV1.HEAT_LOSS\" is in MM KCAL/H: give the "
        "value alone, in MM KCAL/H" + listed}},
      {"stepped slidevalve.plant SV1.HEAT_LOSS 0.03 0.04 kW\n",
       {"\"kW\" after the value: values are in their variable's unit, and \"SV1.HEAT_LOSS\" is in MM KCAL/H"}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7 %\n",
       {"\"%\" after the value: values are in their variable's unit, and \"SV1.VALVE_CV_PARAM\" is a number without "
        "unit: give the value alone" + listed}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM low\n",
       {"case low.plant: SV1.VALVE_CV_PARAM: \"low\" is not a number"}},
      {"stepped slidevalve.plant SV1.HEAT_LOSS 0.03 x 0.04\n", {"SV1.HEAT_LOSS: \"x\" is not a number"}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7 smallest 0\n",
       {"case low.plant: smallest takes a step above 0, not \"0\""}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7 smallest x\n",
       {"smallest takes a step above 0, not \"x\""}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7 smallest 0.1 SV1.HEAT_LOSS 0.03\n",
       {"smallest S ends the line"}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7,0.6 SV1.HEAT_LOSS 1,2,3\n",
       {"SV1.VALVE_CV_PARAM has 2 values, not 1 or 3"}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7 sv1.valve_cv_param 0.6\n",
       {"\"sv1.valve_cv_param\" is given twice"}},
      {"case slidevalve.plant low.plant VALVE_CV_PARAM 0.7\n",
       {"\"VALVE_CV_PARAM\" is not a variable of the form <block>.<VARIABLE>"}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM\n",
       {"study.steps:1: expected \"case PLANT NAME VARIABLE VALUE [VARIABLE VALUE...] [smallest S]\""}},
      {"case slidevlave.plant low.plant SV1.VALVE_CV_PARAM 0.7\n",
       {"no plant \"slidevlave.plant\" in examples/unit, nor one a case before this line writes; did you mean "
        "\"slidevalve.plant\"?"}},
      {"case slidevalve.plant slidevalve.plant SV1.VALVE_CV_PARAM 0.7\n",
       {"case slidevalve.plant: NAME is the plant itself; a case writes a plant of its own"}},
      {"case slidevalve.plant ../low.plant SV1.VALVE_CV_PARAM 0.7\n",
       {"case \"../low.plant\": a case's NAME is a plain file name"}},
      {"check slidevalve.plant in none.plant\n",
       {"check slidevalve.plant in none.plant: a step's folder is named \"in NAME\", NAME the plant of a case taken in "
        "steps before it"}},
      {"build ../SV1 EQS_RRSVMAK SV1.answers\n",
       {"study.steps:1: build: \"../SV1\" is not a model's name (letters, digits, _ . -), in the unit's folder"}},
      {"fixed ../EQS_RRSVFIX SV1\n", {"study.steps:1: fixed: \"../EQS_RRSVFIX\" is not a routine's name (letters, digits, _ . -)"}},
      {"solve\nbuild SV1 EQS_RRSVMAK\nfixed EQS_X\n",
       {"study.steps:1: expected \"solve PLANT\"", "study.steps:2: expected \"build MODEL ROUTINE ANSWERS\"",
        "study.steps:3: expected \"fixed ROUTINE MODEL\""}},
      // A path that reaches a plant is not taken for one of the folder's.
      {"case ../unit/slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7\n",
       {"study.steps:1: case: \"../unit/slidevalve.plant\" is not a plant's name (letters, digits, _ . -), in the "
        "unit's folder examples/unit; did you mean \"slidevalve.plant\"?"}},
      {"solve ../unit/slidevalve.plant\n",
       {"study.steps:1: solve: \"../unit/slidevalve.plant\" is not a plant's name"}},
      {"save /tmp/slidevalve.plant\ncheck ./slidevalve.plant\ncompare ../unit/slidevalve.plant\n"
       "stepped ../unit/slidevalve.plant SV1.HEAT_LOSS 0.03\n",
       {"study.steps:1: save: \"/tmp/slidevalve.plant\" is not a plant's name",
        "study.steps:2: check: \"./slidevalve.plant\" is not a plant's name",
        "study.steps:3: compare: \"../unit/slidevalve.plant\" is not a plant's name",
        "study.steps:4: stepped: \"../unit/slidevalve.plant\" is not a plant's name"}},
      // A plant nothing writes, in the folder or in a case's copy of it
      // (which holds what there was when the case began).
      {"report low.plant\n",
       {"study.steps:1: no plant \"low.plant\" in examples/unit, nor one a case before this line writes\n"}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.2,1.0\ncase slidevalve.plant one.plant "
       "SV1.VALVE_CV_PARAM 1.3\ncheck one.plant in low.plant\nsave ../slidevalve.plant in low.plant\n",
       {"study.steps:3: no plant \"one.plant\" in examples/unit.low, the copy of the unit's folder case low.plant "
        "leaves (examples/unit's, low.plant and those a case before it writes)",
        "study.steps:4: save: \"../slidevalve.plant\" is not a plant's name (letters, digits, _ . -), in "
        "examples/unit.low, the copy of the unit's folder case low.plant leaves; did you mean \"slidevalve.plant\"?"}},
      // CRLF line ends and comments read as a plant file's: the fault of
      // the line, on its line, the carriage return no part of a word.
      {"# a study\r\nsave slidevalve.plant\r\ncas slidevalve.plant low.plant SV1.VALVE_CV_PARAM 0.7\r\n"
       "case slidevalve.plant low.plant SV1.VALVE_CV_PARAM x\r\n",
       {"study.steps:3: unknown step \"cas\"" + kinds + "; did you mean \"case\"?\n",
        "study.steps:4: case low.plant: SV1.VALVE_CV_PARAM: \"x\" is not a number\n"}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARM 0.7   # the valve's coefficient\n",
       {"study.steps:1: slidevalve.plant does not fix \"SV1.VALVE_CV_PARM\": a case moves only what the plant fixes; "
        "did you mean \"SV1.VALVE_CV_PARAM\"?\n"}},
      // Links: a plant of elsewhere, solved against the unit's files; a
      // NAME the case would write its plant through.
      {"solve rlink.plant\n",
       {"study.steps:1: solve: \"rlink.plant\" is a symbolic link in examples/unit (to \"" + outside.string() +
        "\"): a step's plant is a file of the unit's folder; copy the plant into examples/unit\n"},
       "rlink.plant"},
      {"case slidevalve.plant alink.plant SV1.VALVE_CV_PARAM 1.3\n",
       {"study.steps:1: case alink.plant: NAME is a symbolic link in examples/unit (to \"" + outside.string() +
        "\"), which the case would write its plant through: copy the plant into examples/unit in its place, or give "
        "another NAME\n"},
       "alink.plant"},
      // A report no solve wrote (the unit's folder holds none).
      {"report slidevalve.plant\ncase slidevalve.plant hot.plant SV1.VALVE_CV_PARAM 1.3\nreport hot.plant\n"
       "compare slidevalve.plant\nreport slidevalve.plant\n",
       {"study.steps:1: report slidevalve.plant: no step before this line solves slidevalve.plant in the unit's folder "
        "(a solve, a save or the case that writes it), so it has no report to show: put \"solve slidevalve.plant\" "
        "before it\n",
        "study.steps:4: compare slidevalve.plant: SV1 has no build step before this line",
        "study.steps:5: report slidevalve.plant: no step before this line solves"}},
      // A NAME with a blank, and a value left out: the pairs after NAME.
      {"case slidevalve.plant air low.plant SV1.VALVE_CV_PARAM 1.3\n",
       {"study.steps:1: case air: \"low.plant\" is not a VARIABLE: the words after NAME are VARIABLE VALUE pairs, and "
        "the word after it, \"SV1.VALVE_CV_PARAM\", is a variable (a NAME is one word, without blanks)\n"}},
      {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM SV1.HEAT_LOSS 0.03\n",
       {"study.steps:1: case low.plant: VARIABLE VALUE pairs: \"SV1.VALVE_CV_PARAM\" has no value\n"}},
      // A byte-order mark, which the runner reads as part of the first word.
      {"\xEF\xBB\xBF" "case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.3\n",
       {"study.steps:1: the file begins with a UTF-8 byte-order mark (\"\\xEF\\xBB\\xBF\"), which would be read as "
        "part of its first word, as the runner reads a plant file: save the file without it\n"}},
      // Without --bin: checked before the build.
      {"frobnicate slidevalve.plant\n", {"study.steps:1: unknown step \"frobnicate\"" + kinds + "\n"}, "", false},
      // A report a later step wrote over: a stepped step's copy of the
      // plant, which keeps its report statement, or another plant whose
      // report is the same file (once refused by the summary, after every
      // step); one on standard output.
      {"solve slidevalve.plant\nstepped slidevalve.plant SV1.HEAT_LOSS 0.03 0.04\nreport slidevalve.plant\n",
       {"study.steps:3: report slidevalve.plant: slidevalve.rpt, its report, was written over at line 2 by "
        "step-slidevalve.plant, the copy of slidevalve.plant the stepped step solves, which keeps its report "
        "statement, so it is not slidevalve.plant's: put \"solve slidevalve.plant\" after line 2, before this one\n"}},
      {"solve slidevalve.plant\nsolve twin.plant\nreport slidevalve.plant\n",
       {"study.steps:3: report slidevalve.plant: slidevalve.rpt, its report, was written over at line 2 by "
        "twin.plant, whose report is the same file, so it is not slidevalve.plant's: put \"solve slidevalve.plant\" "
        "after line 2, before this one, or give each plant a report file of its own\n"},
       "", true, "report slidevalve.rpt"},
      {"solve twin.plant\nreport twin.plant\n",
       {"study.steps:2: report twin.plant: twin.plant writes its report on standard output (its report statement), "
        "to no file the step could show: give it a report file\n"},
       "", true, "report STDOUT"},
      // A compare before the build step of a model it builds again; a
      // build's answers the folder lacks, a routine that is no name.
      {"compare slidevalve.plant\nbuild SV1 EQS_RRSVMAK SV1.answers\ncompare slidevalve.plant\ncompare x.plant\n",
       {"study.steps:1: compare slidevalve.plant: SV1 has no build step before this line, which the compare builds "
        "again with its answers, its configuration turned from the model's own derivatives (MODEL SUPPLIED "
        "DERIVATIVES = YES) to the runner's differences: put the build line of each before it\n",
        "study.steps:4: no plant \"x.plant\""}},
      {"build SV1 EQS_RRSVMAK SV1.answer\nbuild SV1 --help SV1.answers\nbuild SV1 EQS_RRSVMAK ../SV1.answers\n",
       {"study.steps:1: build SV1: no answers file \"SV1.answer\" in examples/unit; did you mean \"SV1.answers\"?\n",
        "study.steps:2: build: \"--help\" is not a routine's name (letters, digits, _ . -)\n",
        "study.steps:3: build SV1: \"../SV1.answers\" is not an answers file's name (letters, digits, _ . -), in the "
        "unit's folder\n"}},
      // With a report, the figures the summary would refuse.
      {"solve slidevalve.plant\nreport slidevalve.plant\n",
       {"/examples/unit/summary.figures:" + std::to_string(figures_lines + 1) + ": USUAL \"below 500 ppm\" is not a "
        "band the summary judges: "},
       "", true, "", "flue gas CO, ppm dry | CYC1.DRY_MOLEPCT_CO | 1e4 | below 500 ppm\n"},
      // One name for one folder or file: a case's copy is named by its
      // NAME without .plant (`x` and `x.plant` one copy, which the save
      // and check would take for either), compare's copies, a stepped
      // step's copy of its plant, the unit's own plant another step
      // solves, its other files, the model files a build writes, a report:
      // refused at the later line, in either order.
      {"case slidevalve.plant x.plant SV1.VALVE_CV_PARAM 1.3\ncase slidevalve.plant x SV1.VALVE_CV_PARAM 1.2,1.1\n"
       "save x.plant in x.plant\ncheck x in x\n",
       {"study.steps:2: case x: its copy of the unit's folder, examples/unit.x, is the one case x.plant makes at line 1 "
        "(a case's copy is named by its NAME without .plant): give another NAME\n"}},
      {"case slidevalve.plant x SV1.VALVE_CV_PARAM 1.3\ncase slidevalve.plant x.plant SV1.VALVE_CV_PARAM 1.3\n",
       {"study.steps:2: case x.plant: its copy of the unit's folder, examples/unit.x, is the one case x makes at line 1 "
        "(a case's copy is named by its NAME without .plant): give another NAME\n"}},
      {"build SV1 EQS_RRSVMAK SV1.answers\ncase slidevalve.plant derivatives.plant SV1.VALVE_CV_PARAM 1.3\n"
       "compare slidevalve.plant\ncase slidevalve.plant differences.plant SV1.VALVE_CV_PARAM 1.3\n",
       {"study.steps:3: compare slidevalve.plant: the copy of the unit's folder it solves with the families' "
        "derivatives, examples/unit.derivatives, is the one case derivatives.plant makes at line 2: give the case "
        "another NAME\n",
        "study.steps:4: case differences.plant: its copy of the unit's folder, examples/unit.differences, is the one "
        "compare slidevalve.plant solves with the runner's differences at line 3: give another NAME\n"}},
      {"stepped slidevalve.plant SV1.HEAT_LOSS 0.03\ncase slidevalve.plant step-slidevalve.plant SV1.VALVE_CV_PARAM "
       "1.3\nstepped slidevalve.plant SV1.HEAT_LOSS 0.03\n",
       {"study.steps:2: case step-slidevalve.plant: its plant, step-slidevalve.plant, is the copy of slidevalve.plant "
        "the stepped step solves at line 1: give another NAME\n",
        "study.steps:3: stepped slidevalve.plant: the copy of slidevalve.plant it solves, step-slidevalve.plant, is the "
        "plant case step-slidevalve.plant writes at line 2: give the case another NAME\n"}},
      {"solve twin.plant\ncase slidevalve.plant twin.plant SV1.VALVE_CV_PARAM 1.3\n",
       {"study.steps:2: case twin.plant: its plant, twin.plant, is examples/unit's own plant, which solve twin.plant "
        "reads at line 1: give another NAME\n"},
       "", true, "report twin.rpt"},
      {"case slidevalve.plant SV1.answers SV1.VALVE_CV_PARAM 1.3\nbuild SV1 EQS_RRSVMAK SV1.answers\n"
       "case slidevalve.plant SV1.mxx SV1.VALVE_CV_PARAM 1.3\n",
       {"study.steps:1: case SV1.answers: its plant, SV1.answers, is one of examples/unit's own files, which the case "
        "would write over: give another NAME\n",
        "study.steps:3: case SV1.mxx: its plant, SV1.mxx, is one of the model files build SV1 writes at line 2: give "
        "another NAME\n"}},
      {"solve slidevalve.plant\ncase slidevalve.plant slidevalve.rpt SV1.VALVE_CV_PARAM 1.3\nsolve slidevalve.plant\n",
       {"study.steps:2: case slidevalve.rpt: its plant, slidevalve.rpt, is the report slidevalve.plant writes at line "
        "1: give another NAME\n",
        "study.steps:3: solve slidevalve.plant: its report, slidevalve.rpt, is the plant case slidevalve.rpt writes at "
        "line 2: give the case another NAME\n"}},
  };
  const fs::path unit_figures = dir() / "tree" / "examples" / "unit" / "summary.figures";
  const std::string committed_figures = fcctest::read_file(unit_figures);
  for (const auto& c : cases) {
    if (*c.link) fs::create_symlink(outside, dir() / "tree" / "examples" / "unit" / c.link);
    if (*c.twin) {
      std::string twin = fcctest::read_file(dir() / "tree" / "examples" / "unit" / "slidevalve.plant");
      twin.replace(twin.find("\nreport     slidevalve.rpt\n"), 27, std::string("\n") + c.twin + "\n");
      std::ofstream(dir() / "tree" / "examples" / "unit" / "twin.plant") << twin;
    }
    if (!c.figures.empty()) std::ofstream(unit_figures, std::ios::app) << c.figures;
    // Where each of the row's faults begins "study.steps:LINE:", those are
    // the lines refused: no other line refused besides.
    std::set<std::string> at;
    bool lines_named = true;
    for (const std::string& s : c.says) {
      lines_named = lines_named && s.rfind("study.steps:", 0) == 0;
      at.insert(s.substr(0, s.find(':', 12) + 1));
    }
    std::string said;
    for (const bool brief : {true, false}) {
      SCOPED_TRACE(c.steps + (brief ? " (--brief)" : ""));
      EXPECT_EQ(path(c.steps, brief, c.bin), 2) << out();
      for (const std::string& s : c.says) EXPECT_NE(out().find(s), std::string::npos) << s << "\n" << out();
      std::istringstream lines(out());
      for (std::string l; std::getline(lines, l);) {
        if (lines_named && l.rfind("study.steps:", 0) == 0) {
          EXPECT_EQ(at.count(l.substr(0, l.find(':', 12) + 1)), 1u) << l;
        }
      }
      // The same bytes with --brief and without.
      if (brief) {
        said = out();
      } else {
        EXPECT_EQ(out(), said);
      }
      EXPECT_EQ(out().find("converged"), std::string::npos) << out();
      EXPECT_EQ(out().find('\r'), std::string::npos) << out();
      EXPECT_FALSE(fs::exists(dir() / "work")) << "a work folder was made";
      EXPECT_FALSE(fs::exists(dir() / "cmake-called")) << "the build started";
      EXPECT_FALSE(fs::exists(dir() / "tree" / "build")) << "a build folder was made";
      EXPECT_EQ(fcctest::read_file(outside), kept) << "written through the link";
    }
    if (*c.link) fs::remove(dir() / "tree" / "examples" / "unit" / c.link);
    if (*c.twin) fs::remove(dir() / "tree" / "examples" / "unit" / "twin.plant");
    std::ofstream(unit_figures, std::ios::trunc) << committed_figures;
  }
  // Read so, a line with CRLF ends or a comment after its value runs as
  // the same line without: the case's plant and its report at the value.
  // A case in steps whose report the unit's folder holds as a link
  // replaces the link, the file it led to as it was.
  for (const auto& [steps, link] :
       {std::pair<const char*, const char*>{"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.3\r\n", ""},
        {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.3 # the valve's coefficient\n", ""},
        {"# a study\r\ncase slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.3!coefficient\r\n", ""},
        {"case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.35,1.3\n", "low.rpt"}}) {
    if (*link) fs::create_symlink(outside, dir() / "tree" / "examples" / "unit" / link);
    for (const bool brief : {true, false}) {
      SCOPED_TRACE(std::string(steps) + (brief ? " (--brief)" : ""));
      fs::remove_all(dir() / "work");
      ASSERT_EQ(path(steps, brief), 0) << out();
      EXPECT_NE(out().find("=== unit: 1 steps done in "), std::string::npos) << out();
      EXPECT_NE(fcctest::read_file(folder() / "low.plant").find("\nfix SV1.VALVE_CV_PARAM 1.3 "), std::string::npos);
      EXPECT_TRUE(std::regex_search(fcctest::read_file(folder() / "low.rpt"),
                                    std::regex("\\n +[0-9]+  VALVE_CV_PARAM +1\\.30+e\\+00")));
      EXPECT_FALSE(fs::is_symlink(folder() / "low.rpt"));
      EXPECT_EQ(fcctest::read_file(outside), kept) << "written through the link";
    }
    if (*link) fs::remove(dir() / "tree" / "examples" / "unit" / link);
  }
  // A case of one value whose copy a later step names makes the copy it
  // runs in: an examples/unit.low the tree holds (a link to a folder
  // outside, or a folder whose plant is stale), copied with the examples,
  // is replaced, never run in or written through.
  const fs::path elsewhere = dir() / "elsewhere", held = dir() / "tree" / "examples" / "unit.low";
  fs::copy(dir() / "tree" / "examples" / "unit", elsewhere);
  std::ofstream(elsewhere / "low.plant") << fcctest::read_file(elsewhere / "slidevalve.plant");
  const auto left = entries(elsewhere);
  for (const bool link : {true, false}) {
    if (link)
      fs::create_directory_symlink(elsewhere, held);
    else
      fs::copy(elsewhere, held);
    for (const bool brief : {true, false}) {
      SCOPED_TRACE(std::string(link ? "a link" : "a folder") + (brief ? " (--brief)" : ""));
      fs::remove_all(dir() / "work");
      ASSERT_EQ(path("case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.3\nsave low.plant in low.plant\n", brief), 0)
          << out();
      const fs::path copy = dir() / "work" / "examples" / "unit.low";
      EXPECT_FALSE(fs::is_symlink(copy));
      EXPECT_NE(fcctest::read_file(copy / "low.plant").find("\nfix SV1.VALVE_CV_PARAM 1.3 "), std::string::npos);
      EXPECT_EQ(unitex::stored(copy, "SV1.VALVE_CV_PARAM"), 1.3) << "the case's own plant saved there";
      EXPECT_EQ(entries(elsewhere), left) << "written through the link";
    }
    fs::remove_all(held);
  }
  // A plant saved with CRLF line ends is read as the runner reads it, its
  // report statement's file without the carriage return (before, the
  // report step looked for "slidevalve.rpt\r" after the solves).
  const fs::path plant = dir() / "tree" / "examples" / "unit" / "slidevalve.plant";
  const std::string lf = fcctest::read_file(plant);
  std::string crlf;
  for (const char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::ofstream(plant, std::ios::binary | std::ios::trunc) << crlf;
  fs::remove_all(dir() / "work");
  ASSERT_EQ(path("solve slidevalve.plant\ncase slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.3\n"
                 "report slidevalve.plant\nreport low.plant\n"),
            0)
      << out();
  EXPECT_NE(out().find("\nreport of slidevalve.plant: " + (folder() / "slidevalve.rpt").string() +
                       "\nreport of low.plant: " + (folder() / "low.rpt").string() + "\n"),
            std::string::npos)
      << out();
  std::ofstream(plant, std::ios::binary | std::ios::trunc) << lf;
  fs::remove_all(dir() / "work");
  // A case's plant a later line names: its fixes are the plant's it copies.
  ASSERT_EQ(path("case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.3\n"
                 "case low.plant lower.plant SV1.VALVE_CV_PARM 1.2\n"),
            2)
      << out();
  EXPECT_NE(out().find("study.steps:2: low.plant does not fix \"SV1.VALVE_CV_PARM\""), std::string::npos) << out();

  // And before that, the file itself.
  std::ofstream(dir() / "empty.steps") << "# a study still to write\n\n";
  for (const auto& [file, says] : {std::pair<std::string, std::string>{"none.steps", "none.steps is not a steps file that can be read"},
                                   {"empty.steps", "empty.steps holds no step"}}) {
    EXPECT_EQ(unitex::run_command("cd '" + dir().string() + "' && '" + (dir() / "tree" / "scripts" / "unit").string() +
                                      "' --bin '" + FCC_BINARY_DIR + "' --work work --steps " + file,
                                  dir() / "out.txt"),
              2)
        << out();
    EXPECT_NE(out().find(says), std::string::npos) << out();
    EXPECT_FALSE(fs::exists(dir() / "work"));
  }
}

// A study beside the path's results, not over them: without --work a
// steps file of one's own runs in a folder of its own under the build
// folder (unit-NAME, NAME the steps file's), the path's unit/ as the path
// left it; a steps file whose name makes no folder name asks for --work.
// The tree's build folder links the build's programs.
TEST_F(CaseStep, AStudyRunsBesideThePathsResults) {
  const fs::path tree = dir() / "tree", build = tree / "build";
  fs::create_directories(build);
  for (const char* p : {"fccbuild", "fccplant", "fccfixed"}) fs::create_symlink(unitex::bin(p), build / p);
  std::ofstream(tree / "examples" / "unit" / "unit.steps") << "save slidevalve.plant\nsolve slidevalve.plant\n";
  const auto unit = [&](const std::string& args) {
    return unitex::run_command("cd '" + tree.string() + "' && scripts/unit --bin build --brief " + args,
                               dir() / "out.txt");
  };
  ASSERT_EQ(unit(""), 0) << out();  // the path, as the main job runs it
  ASSERT_TRUE(fs::is_regular_file(build / "unit" / "examples" / "unit" / "slidevalve.rpt"));
  const auto path_left = entries(build / "unit");
  std::ofstream(dir() / "study.steps") << "case slidevalve.plant low.plant SV1.VALVE_CV_PARAM 1.3\n";
  ASSERT_EQ(unit("--steps ../study.steps"), 0) << out();
  EXPECT_NE(out().find("=== unit: 1 steps done in build/unit-study/examples/unit\n"), std::string::npos) << out();
  EXPECT_TRUE(fs::is_regular_file(build / "unit-study" / "examples" / "unit" / "low.rpt"));
  EXPECT_EQ(entries(build / "unit"), path_left) << "the study touched the path's results";
  ASSERT_EQ(unit("--steps ../study.steps"), 0) << out();  // again, in the folder it made

  std::ofstream(dir() / "my study.steps") << "solve slidevalve.plant\n";
  EXPECT_EQ(unit("--steps '../my study.steps'"), 2) << out();
  EXPECT_NE(out().find("the steps file's name \"my study.steps\" makes no folder name"), std::string::npos) << out();
  EXPECT_EQ(entries(build / "unit"), path_left);
}

}  // namespace
