// The example plant with the model library's own dispatcher and catalyst
// source: solved with the model's Jacobian and with differences, together
// with a block of the other kind, checked, and run through the program.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/plantdsp.h"
#include "host/components/compdb.h"
#include "host/modelfiles/modelfiles.h"
#include "host/runner/runner.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/cut_off.h"
#include "tests/support/example_run.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
using eqhost::runner::kExitBadInput;
using eqhost::runner::kExitFailed;
using eqhost::runner::kExitSolved;

// The solution of the example, from its configured values.
constexpr double kCat = 1.0e6, kCoke = 8000.0;
constexpr double kRatio = kCoke / (kCat + kCoke);
const double kCp = (0.40 * kRatio + 0.27) / (1.0 + kRatio);
const double kDens = (1.0 + kRatio) / (1.0 / 1450.0 + kRatio / 1200.0);
const double kEnth = kCp * 700.0;  // kcal/kg from 0 C

class CsrcPlant : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / "csrc"))
      if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir() / e.path().filename());
  }
  std::string example() { return fcctest::read_file(dir() / "csrc.plant"); }
  // A program of the build run in the test's directory; its exit status,
  // with its console in out.txt.
  int program(const std::string& name, const std::string& args) { return fcctest::run_program(dir(), name, args); }
  std::string out() const { return fcctest::read_file(dir() / "out.txt"); }
  std::string err() const { return fcctest::read_file(dir() / "err.txt"); }
  int run_file(const std::string& file, bool check = false) {
    eqhost::runner::RunOptions o;
    o.check = check;
    o.verbose = check;  // the check's full listing
    return eqhost::runner::run_plant((dir() / file).string(), TEST_PLANTDSP, o);
  }
  void expect_solution(const std::string& rpt, double tol) {
    EXPECT_NEAR(listed(rpt, "CSRC", "SOLID_MASS"), kCat + kCoke, tol * 1e6);
    EXPECT_NEAR(listed(rpt, "CSRC", "COKE_ON_CAT"), kRatio, tol);
    EXPECT_NEAR(listed(rpt, "CSRC", "SOLID_DENS"), kDens, tol * 1e3);
    EXPECT_NEAR(listed(rpt, "CSRC", "SOLID_ENTH"), kEnth, tol * 1e3);
    EXPECT_NEAR(listed(rpt, "CSRC", "SUM_INLET_COKE_COMP"), 1.0, tol);
    EXPECT_NEAR(listed(rpt, "CSRC", "COKE_H"), 0.07, tol);
    EXPECT_NEAR(listed(rpt, "CSRC", "SUM_COKE_COMP"), 1.0, tol);
  }
};

TEST_F(CsrcPlant, SolvesTheExampleWithTheModelsJacobian) {
  set_fallback(PLANTDSP);
  ASSERT_EQ(run_file("csrc.plant"), kExitSolved) << console();
  EXPECT_NE(console().find("  Block CSRC (EQS_CSRC): 26 variables, 11 equations, 42 non-zeros, model Jacobian"),
            std::string::npos);
  const std::string rpt = fcctest::read_file(dir() / "csrc.rpt");
  expect_solution(rpt, 1e-9);
  // The family's own report comes first, then the listing.
  EXPECT_NE(rpt.find("Description: Example plant: regenerated catalyst"), std::string::npos) << rpt;
  EXPECT_LT(rpt.find("Description:"), rpt.find(" Block CSRC (EQS_CSRC)"));
}

// The listing of every variable gives each one's unit as its label names
// it: a mass flow, a temperature, a specific heat (a unit of two words);
// fractions and a ppm figure, which the host has no unit text for, by the
// meaning of their share words. Number, name and value stay the columns
// scripts read.
TEST_F(CsrcPlant, ListingGivesEachVariablesUnit) {
  set_fallback(PLANTDSP);
  ASSERT_EQ(run_file("csrc.plant"), kExitSolved) << console();
  const std::string rpt = fcctest::read_file(dir() / "csrc.rpt");
  for (const char* l : {"     9  SOLID_MASS                                 1.008000000000e+06  KG/H\n",
                        "    10  SOLID_TEMP                                 7.000000000000e+02  C             fixed\n",
                        "    17  CAT_CP                                     2.700000000000e-01  KCAL/KG C     fixed\n",
                        "    19  COKE_ON_CAT                                7.936507936508e-03  weight fraction\n",
                        "    25  CAT_NIEQ                                   1.500000000000e+03  parts per million by weight  fixed\n"})
    EXPECT_NE(rpt.find(l), std::string::npos) << l << rpt;
  // The values read back as the scripts read them.
  EXPECT_NEAR(listed(rpt, "CSRC", "SOLID_TEMP"), 700.0, 1e-9);
  EXPECT_NEAR(listed(rpt, "CSRC", "COKE_ON_CAT"), kRatio, 1e-12);
}

// Without the derivative statement the family supplies no Jacobian: the
// runner's differences solve it all the same, and beside it a test block
// without derivatives joined to the catalyst source's coke on catalyst.
TEST_F(CsrcPlant, SolvesWithDifferencesAndMixedBlocks) {
  set_fallback(PLANTDSP);
  std::string cfg = fcctest::read_file(dir() / "CSRC.CFG");
  cfg.replace(cfg.find("MODEL SUPPLIED DERIVATIVES = YES\n"), 33, "MODEL SUPPLIED DERIVATIVES = NO\n");
  write_file("CSRC.CFG", cfg);
  // The configuration is no longer the one the files were built from: the
  // model is built again from it (its record then vouches for its files).
  ASSERT_EQ(program("fccbuild", "EQS_CSRCMAK --answers CSRC.answers --units METRIC"), 0) << out();
  ModelFiles fd = quad_files("TQUADFD");
  fd.x0 = {0.0, 0.0, 0.0};
  model("F1", fd);
  write_file("mixed.plant", example() + "block F1\nconnect F1.A CSRC.COKE_ON_CAT\n");
  ASSERT_EQ(run_file("mixed.plant"), kExitSolved) << console();
  EXPECT_NE(console().find("  Block CSRC (EQS_CSRC): 26 variables, 11 equations, 42 non-zeros, finite-difference "
                           "Jacobian"),
            std::string::npos)
      << console();
  const std::string rpt = fcctest::read_file(dir() / "csrc.rpt");  // the example's report statement
  expect_solution(rpt, 1e-7);
  EXPECT_NEAR(listed(rpt, "F1", "B"), kRatio * kRatio, 1e-9);
  EXPECT_NEAR(listed(rpt, "F1", "C"), kRatio + kRatio * kRatio, 1e-9);
}

// A shut stream, no catalyst and no coke: the residuals vanish, but the
// coke on catalyst then enters no equation and the enthalpy and density
// follow it: the three are named as undetermined, at their start values,
// and the solve still succeeds. The example as committed says nothing.
TEST_F(CsrcPlant, ShutStreamNamesTheUndeterminedUnknowns) {
  set_fallback(PLANTDSP);
  ASSERT_EQ(run_file("csrc.plant"), kExitSolved) << console();
  EXPECT_EQ(console().find("isolated"), std::string::npos) << console();

  std::string plant = example();
  for (const char* v : {"CSRC.INLET_CAT_MASS ", "CSRC.INLET_COKE_MASS "}) {
    const std::size_t at = plant.find("fix " + std::string(v));
    ASSERT_NE(at, std::string::npos) << v;
    plant.replace(at, plant.find('\n', at) - at, "fix " + std::string(v) + "0");
  }
  write_file("shut.plant", plant);
  clear_units();
  ASSERT_EQ(run_file("shut.plant"), kExitSolved) << console();
  const std::string text =
      "The plant converged, but the solution is not isolated: the Jacobian at the solution has no pivot for 1 "
      "unknown, and the equations leave 3 unknowns undetermined, at the values the iteration left them: "
      "CSRC.SOLID_ENTH, CSRC.SOLID_DENS, CSRC.COKE_ON_CAT.\n";
  EXPECT_NE(console().find(text), std::string::npos) << console();
  const std::string rpt = fcctest::read_file(dir() / "csrc.rpt");
  EXPECT_NE(rpt.find(" " + text), std::string::npos) << rpt;
  EXPECT_EQ(listed(rpt, "CSRC", "SOLID_MASS"), 0.0);
}

// One unit set a process: after the example in the metric set, a plant in
// the English set in the same process is refused at its first call, with
// the host's reason, as a faulty description; nothing is written.
TEST_F(CsrcPlant, APlantInAnotherUnitSetAfterTheFirstInOneProcessIsRefused) {
  set_fallback(PLANTDSP);
  ASSERT_EQ(run_file("csrc.plant"), kExitSolved) << console();
  model("Q1", quad_files());
  clear_units();
  EXPECT_EQ(run("units english\nblock Q1\nfix Q1.C 6\n"), kExitBadInput) << console();
  EXPECT_EQ(eqhost::written(eqhost::kUnitErr),
            "The unit set cannot be changed to ENGLISH: the models of this process have looked up their units in the "
            "METRIC set and keep them until it ends (solve a case in another unit set in a process of its own).\n");
  EXPECT_NE(console().find("The plant failed: block \"Q1\" (type TQUAD) was not called in its set-up (mode 1): the "
                           "models of this process keep the units they have looked up.\n"),
            std::string::npos)
      << console();
  EXPECT_FALSE(fs::exists(dir() / "test.rpt"));
  // The same plant in the metric set runs.
  clear_units();
  EXPECT_EQ(run("units metric\nblock Q1\nfix Q1.C 6\n"), kExitSolved) << console();
}

TEST_F(CsrcPlant, CheckFindsTheCatalystSourceConsistent) {
  set_fallback(PLANTDSP);
  EXPECT_EQ(run_file("csrc.plant", true), kExitSolved) << console();
  EXPECT_NE(console().find("    Structure: the twin depends on exactly the 42 declared non-zeros"), std::string::npos)
      << console();
  EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
}

// The program: the library found next to it, exit statuses, and nothing
// written on failure.
TEST_F(CsrcPlant, ProgramRunsThePlant) {
  const std::string prog = (fs::path(FCC_BINARY_DIR) / "fccplant").string();
  // The program with ARGS (each path quoted: a blank in one is no second argument).
  auto status = [&](const std::string& args) {
    const std::string cmd = "'" + prog + "' " + args + " >'" + (dir() / "out.txt").string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  const auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
  const std::string plant = quoted(dir() / "csrc.plant");
  EXPECT_EQ(status(plant), kExitSolved) << fcctest::read_file(dir() / "out.txt");
  EXPECT_NE(fcctest::read_file(dir() / "out.txt").find("The plant converged in "), std::string::npos);
  expect_solution(fcctest::read_file(dir() / "csrc.rpt"), 1e-9);
  fs::remove(dir() / "csrc.rpt");

  EXPECT_EQ(status("--check " + plant), kExitSolved);
  EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));

  write_file("short.plant", example() + "guess CSRC.SOLID_DENS 1e9\n");
  std::string shortp = fcctest::read_file(dir() / "short.plant");
  shortp.replace(shortp.find("iterations 20"), 13, "iterations 1");
  write_file("short.plant", shortp);
  EXPECT_EQ(status(quoted(dir() / "short.plant")), kExitFailed);
  EXPECT_NE(fcctest::read_file(dir() / "out.txt").find("The plant did not converge in 1 iteration: largest residual "),
            std::string::npos)
      << fcctest::read_file(dir() / "out.txt");
  EXPECT_FALSE(fs::exists(dir() / "short.rpt"));

  EXPECT_EQ(status(""), kExitBadInput);
  EXPECT_EQ(status("a b"), kExitBadInput);
  EXPECT_EQ(status(quoted(dir() / "none.plant")), kExitBadInput);
}

// The builder's files flag the fifteen variables the catalyst source leaves
// free: a plant of the block alone is square. One freed, and the enthalpy
// fixed in its place, gives the temperature; the stored values give the rest.
TEST_F(CsrcPlant, ProgramSolvesAPlantOfTheFlags) {
  write_file("flags.plant",
             "units metric\nblock CSRC EQS_CSRC\nfree CSRC.SOLID_TEMP\nfix CSRC.SOLID_ENTH 190\n"
             "setting ITER 1\ntolerance 1e-9\n");
  ASSERT_EQ(program("fccplant", "flags.plant"), kExitSolved) << out() << err();
  EXPECT_NE(out().find("The plant converged in "), std::string::npos) << out();
  const std::string rpt = fcctest::read_file(dir() / "flags.rpt");
  const double r = 5000.0 / (1.0e6 + 5000.0);  // coke on catalyst of the stored flows
  const double cp = (0.40 * r + 0.27) / (1.0 + r);
  EXPECT_NEAR(listed(rpt, "CSRC", "SOLID_TEMP"), 190.0 / cp, 1e-7);
  EXPECT_EQ(listed(rpt, "CSRC", "INLET_COKE_MASS"), 5000.0);
  EXPECT_NEAR(listed(rpt, "CSRC", "SOLID_MASS"), 1.005e6, 1e-6);
}

// Refusals of the program: a connection across unit classes, a group limit
// beyond 100, an unknown setting; nothing is solved or written.
TEST_F(CsrcPlant, ProgramRefusesFaultyPlants) {
  const struct {
    const char* add;
    const char* message;
  } cases[] = {
      {"connect CSRC.SOLID_TEMP CSRC.SOLID_PRES\n",
       "\"CSRC.SOLID_TEMP\" (TEMPERATURE) and \"CSRC.SOLID_PRES\" (PRESSURE) are of different unit classes and "
       "cannot be connected"},
      {"setting MAXGROUP 101\n", "\"101\" is not a whole number from 1 to 100 (setting MAXGROUP)"},
      {"setting TRACE 1\n", "unknown setting \"TRACE\" (DDX, DOFF, MAXGROUP, ITER or DEQS)"},
  };
  for (const auto& c : cases) {
    write_file("bad.plant", example() + c.add);
    EXPECT_EQ(program("fccplant", "bad.plant"), kExitBadInput) << c.add;
    EXPECT_NE(out().find(c.message), std::string::npos) << c.add << out();
    EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
  }
  EXPECT_EQ(program("fccplant", "--check --save csrc.plant"), kExitBadInput);
}

// The example's model files are built in the metric unit set: without its
// units statement the plant would be solved in the english set (700 C read
// as 700 F, 250 kPa as 250 psia) and is refused at the block before any
// model is called; over files built in the english set the plant (metric)
// is refused at its units statement. Nothing is solved or written.
TEST_F(CsrcPlant, ProgramRefusesModelsOfTheOtherUnitSet) {
  std::string english = example();
  english.erase(english.find("units      metric\n"), 18);
  write_file("english.plant", english);
  EXPECT_EQ(program("fccplant", "english.plant"), kExitBadInput) << out();
  EXPECT_NE(out().find("english.plant:4: block \"CSRC\" was built in the metric unit set, the plant is solved in the "
                       "english set: \"CSRC.SOLID_TEMP\" is in C by its label, in F by the plant's unit set; give "
                       "the plant \"units metric\", or build the block in the english set"),
            std::string::npos)
      << out();
  EXPECT_EQ(out().find("converged"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));

  ASSERT_EQ(program("fccbuild", "EQS_CSRCMAK --answers CSRC.answers --units ENGLISH"), 0) << out();
  EXPECT_EQ(program("fccplant", "--check csrc.plant"), kExitBadInput) << out();
  EXPECT_NE(out().find("csrc.plant:4: block \"CSRC\" was built in the english unit set, the plant is solved in the "
                       "metric set: \"CSRC.SOLID_TEMP\" is in F by its label, in C by the plant's unit set; give the "
                       "plant \"units english\", or build the block in the metric set"),
            std::string::npos)
      << out();
  ASSERT_EQ(program("fccplant", "english.plant"), kExitSolved) << out();
}

// A plant file cut short (its last line without a newline) is refused: its
// lost fixes would fall back to the stored values, and "700" cut to "7" is
// still a number.
TEST_F(CsrcPlant, ProgramRefusesACutPlantFile) {
  std::string cut = example();
  const std::size_t at = cut.find("fix CSRC.SOLID_TEMP       700");
  ASSERT_NE(at, std::string::npos);
  cut.resize(at + std::string("fix CSRC.SOLID_TEMP       7").size());
  write_file("cut.plant", cut);
  EXPECT_EQ(program("fccplant", "cut.plant"), kExitBadInput) << out();
  EXPECT_NE(out().find("cut.plant:14: the last line has no end of line: the file looks cut (a plant file ends with a "
                       "newline)"),
            std::string::npos)
      << out();
  EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
  EXPECT_FALSE(fs::exists(dir() / "cut.rpt"));
}

// A file read short is a failure, never its end: the plant file, the
// component data and a model file, each with a read() that fails (EIO) after
// a line end, stop the run (exit 2) naming the file and the system's reason,
// nothing solved or written. Before, the plant file was solved as read up to
// the error (its last fixes lost, exit 0), and the component data's error
// was taken for the end of the data.
TEST_F(CsrcPlant, AFileThatCannotBeReadWholeStopsTheRun) {
  set_fallback(PLANTDSP);
  fs::copy_file(fs::path(FCC_SOURCE_DIR) / "data" / "components.dat", dir() / "components.dat");
  eqhost::set_char("COMPDB", (dir() / "components.dat").string());
  const struct {
    std::string what, file;
    std::string line;  // the read fails at the start of the first line that holds this
    std::string says;
  } cases[] = {
      {"the plant file", "csrc.plant", "fix CSRC.SOLID_TEMP",
       (dir() / "csrc.plant").string() + ": the plant file cannot be read (Input/output error)\n"},
      {"the component data", "components.dat", "\ncomponent ",
       (dir() / "components.dat").string() + " cannot be read (Input/output error)"},
      {"the variable data", "CSRC.mvd", "texts labels", "CSRC.mvd cannot be read (Input/output error)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eqhost::comp::unload();
    clear_units();
    const std::string text = fcctest::read_file(dir() / c.file);
    // In the middle of the file, at the start of a line.
    std::size_t at = text.find(c.line, text.size() / 3);
    ASSERT_NE(at, std::string::npos);
    at = text.rfind('\n', at) + 1;
    int rc = 0, failed = 0;
    {
      const fcctest::FailingRead failing(("/" + c.file).c_str(), static_cast<long>(at));
      rc = run_file("csrc.plant");
      failed = failing.seen();
    }
    EXPECT_EQ(rc, kExitBadInput) << console();
    EXPECT_GT(failed, 0);
    // On the console; the host's own messages (the component data's) on its message unit.
    const std::string said = console() + eqhost::written(eqhost::kUnitErr);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(said.find("converged"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
    EXPECT_FALSE(fs::exists(dir() / "csrc.failed.rpt"));
  }
  eqhost::set_char("COMPDB", "");
  eqhost::comp::unload();
  // Read whole, the same files solve.
  clear_units();
  EXPECT_EQ(run_file("csrc.plant"), kExitSolved) << console();
}

// The catalyst source called directly in the full form solves as it does
// through the dispatcher, and checks clean; the dispatcher's trace is a
// setting of the run.
TEST_F(CsrcPlant, ProgramCallsABlockDirectly) {
  std::string direct = example();
  direct.replace(direct.find("block      CSRC       EQS_CSRC"), 30, "block CSRC EQS_CSRC direct full");
  write_file("direct.plant", direct);
  ASSERT_EQ(program("fccplant", "direct.plant"), kExitSolved) << out() << err();
  EXPECT_NE(out().find("  Block CSRC (EQS_CSRC, direct, full form): 26 variables, 11 equations, 42 non-zeros, "
                       "model Jacobian"),
            std::string::npos)
      << out();
  expect_solution(fcctest::read_file(dir() / "csrc.rpt"), 1e-9);
  EXPECT_EQ(program("fccplant", "--check --verbose direct.plant"), kExitSolved) << out();
  EXPECT_NE(out().find("    Structure: the twin depends on exactly the 42 declared non-zeros"), std::string::npos);

  write_file("traced.plant", example() + "setting DEQS 2\n");
  ASSERT_EQ(program("fccplant", "traced.plant"), kExitSolved) << out();
  EXPECT_NE(err().find("   XEQSRES: CALL Model => \"CSRC"), std::string::npos) << err();

  // A log joining both streams has the lines in the order they were
  // written: the set-up's calls before the block's line, the residual call
  // of iteration 0 after it, the reports' call after the close.
  const std::string cmd = "cd '" + dir().string() + "' && '" + (fs::path(FCC_BINARY_DIR) / "fccplant").string() +
                          "' traced.plant >joined.txt 2>&1 </dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string log = fcctest::read_file(dir() / "joined.txt");
  const auto at = [&](const std::string& s) { return log.find(s); };
  const std::size_t block = at("  Block CSRC (EQS_CSRC)"), converged = at("The plant converged in ");
  ASSERT_NE(block, std::string::npos) << log;
  ASSERT_NE(converged, std::string::npos) << log;
  EXPECT_LT(at("INFO, IDERIV =>                     1"), block) << log;
  EXPECT_GT(at("INFO, IDERIV =>                     2"), block) << log;
  EXPECT_LT(at("INFO, IDERIV =>                     2"), at(" Iter ")) << log;
  EXPECT_GT(at("INFO, IDERIV =>                     5"), converged) << log;
}

// The quiet check shows on a terminal which block it checks, on one line
// kept up to date and cleared before the summary; a log gets none of it.
TEST_F(CsrcPlant, ProgramShowsTheChecksProgressOnATerminalOnly) {
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::chdir(dir().c_str()) != 0) ::_exit(127);
    const std::string prog = (fs::path(FCC_BINARY_DIR) / "fccplant").string();
    ::execl(prog.c_str(), prog.c_str(), "--check", "csrc.plant", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string shown;
  char buf[4096];
  for (ssize_t n; (n = ::read(terminal, buf, sizeof buf)) > 0;) shown.append(buf, static_cast<std::size_t>(n));
  ::close(terminal);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << shown;
  EXPECT_EQ(WEXITSTATUS(status), kExitSolved) << shown;
  const std::size_t line = shown.find("\r  checking block 1 of 1, CSRC\x1b[K");
  const std::size_t cleared = shown.find("\r\x1b[K", line);
  ASSERT_NE(line, std::string::npos) << shown;
  EXPECT_NE(shown.find("\r  checking block 1 of 1, CSRC: structural twin\x1b[K", line), std::string::npos) << shown;
  EXPECT_LT(cleared, shown.find("Summary of the check:")) << shown;

  ASSERT_EQ(program("fccplant", "--check csrc.plant"), kExitSolved) << out();
  EXPECT_EQ(out().find("checking block"), std::string::npos) << out();
  EXPECT_EQ(out().find('\r'), std::string::npos) << out();
}

// With a build waiting at its prompt after it read another model's files in
// the folder (it holds the folder shared to the end), a check and a list of a
// plant there run at once: a program that reads never waits for another
// that reads. Before, both waited for the build, and stopped after 600 s.
TEST_F(CsrcPlant, ProgramChecksAndListsBesideABuildAtItsPrompt) {
  fs::copy_file(dir() / "CSRC.CFG", dir() / "CSRC2.CFG");
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  const std::string log = (dir() / "build.txt").string();
  std::fflush(nullptr);
  const pid_t build = ::fork();
  if (build == 0) {
    ::dup2(input[0], STDIN_FILENO);
    ::close(input[0]);
    ::close(input[1]);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    if (::chdir(dir().c_str()) != 0) ::_exit(127);
    const std::string prog = (fs::path(FCC_BINARY_DIR) / "fccbuild").string();
    ::execl(prog.c_str(), prog.c_str(), "EQS_CSRCMAK", "--units", "METRIC", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input[0]);
  // CSRC2, from another model: CSRC, whose files it reads; then it asks for the stream.
  const std::string answers = "CSRC2\nY\nCSRC\n";
  ASSERT_EQ(::write(input[1], answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
  std::string shown;
  for (int k = 0; k < 400 && shown.find("stream number") == std::string::npos; ++k) {
    ::usleep(25000);
    shown = fcctest::read_file(log);
  }
  ASSERT_NE(shown.find("Initialize stream"), std::string::npos) << shown;
  for (const char* args : {"--check csrc.plant", "--list csrc.plant"}) {
    SCOPED_TRACE(args);
    // Bounded: a run that waited for the build would wait 600 s.
    const std::string cmd = "cd '" + dir().string() + "' && timeout 60 '" +
                            (fs::path(FCC_BINARY_DIR) / "fccplant").string() + "' " + args +
                            " >out.txt 2>err.txt </dev/null";
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(cmd.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == kExitSolved) << out() << err();
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(out().find("Waiting"), std::string::npos) << out();
  }
  int status = 0;
  EXPECT_EQ(::waitpid(build, &status, WNOHANG), 0);  // still at its prompt
  ::close(input[1]);                                  // the dialogue ends
  ASSERT_EQ(::waitpid(build, &status, 0), build);
}

// The solved values saved by the program initialise the next build: a
// second catalyst source built from the first one's stream 1 starts at the
// first one's solution.
TEST_F(CsrcPlant, ProgramSavesTheSolutionForTheNextBuild) {
  ASSERT_EQ(program("fccplant", "--save csrc.plant"), kExitSolved) << out() << err();
  EXPECT_NE(out().find("Solved values saved in the variable data of 1 block."), std::string::npos) << out();
  std::string why;
  const std::optional<eqhost::mdl::VariableData> a = eqhost::mdl::read_variables(model_dir(), "CSRC", &why);
  ASSERT_TRUE(a) << why;
  EXPECT_EQ(a->values[9], 700.0);  // SOLID_TEMP, fixed by the plant
  EXPECT_NEAR(a->values[8], kCat + kCoke, 1e-6);

  write_file("CSRC2.CFG", fcctest::read_file(dir() / "CSRC.CFG"));
  write_file("answers2", "CSRC2\nY\nCSRC\n1\n");
  ASSERT_EQ(program("fccbuild", "EQS_CSRCMAK --answers answers2 --units METRIC"), 0) << out();
  const std::optional<eqhost::mdl::VariableData> b = eqhost::mdl::read_variables(model_dir(), "CSRC2", &why);
  ASSERT_TRUE(b) << why;
  for (int k = 9; k <= 25; ++k) EXPECT_EQ(b->values[k - 1], a->values[k - 1]) << "X" << k;
  EXPECT_NEAR(b->values[0], kCat, 1e-6);
  EXPECT_NEAR(b->values[1], kCoke, 1e-6);
}

}  // namespace
}  // namespace runtest
