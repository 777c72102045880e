#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "host/modelfiles/modelfiles.h"
#include "host/runner/runner.h"
#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

using eqhost::runner::kExitBadInput;
using eqhost::runner::kExitFailed;
using eqhost::runner::kExitSolved;

TEST_F(RunnerTest, SolvesAPlantOfAnalyticBlocks) {
  model("Q1", quad_files());
  const std::set<std::string> before = files();
  ASSERT_EQ(run("block Q1\nfix Q1.C 6\ntolerance 1e-12\n"), kExitSolved) << console();
  EXPECT_TRUE(faults().empty()) << faults()[0];
  const std::string rpt = fcctest::read_file(dir() / "test.rpt");
  EXPECT_NEAR(listed(rpt, "Q1", "A"), 2.0, 1e-12);
  EXPECT_NEAR(listed(rpt, "Q1", "B"), 4.0, 1e-12);
  EXPECT_EQ(listed(rpt, "Q1", "C"), 6.0);
  EXPECT_NE(rpt.find("Report of Q1"), std::string::npos);
  // C's label names no unit: a blank unit column before the role.
  EXPECT_NE(rpt.find("     3  C                                          6.000000000000e+00                fixed\n"),
            std::string::npos)
      << rpt;
  std::set<std::string> after = before;
  after.insert({"test.plant", "test.rpt"});
  EXPECT_EQ(files(), after);
  const std::string c = console();
  EXPECT_NE(c.find("The plant converged in "), std::string::npos) << c;
  EXPECT_NE(c.find("Report written to "), std::string::npos) << c;
  // Progress: a header, iteration 0 and one line per iteration naming the worst equation.
  EXPECT_NE(c.find(" Iter    Residual        Step   Damping  Models ms   Solve ms  Largest residual"),
            std::string::npos);
  EXPECT_TRUE(std::regex_search(c, std::regex("\\n    1 +[0-9.e+-]+ +[0-9.e+-]+ +1 .*Q1: (Square|Sum)")))
      << c;
  // The close: iterations, the time per iteration split, the analysis and
  // the first factorisation apart, the fresh factorisations (at least the
  // first, at most one per iteration), the system's size.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      c, m,
      std::regex("converged in ([0-9]+) iterations.*\\nSolve: \\1 iterations; per iteration [0-9.]+ ms in the "
                 "models \\(residuals and Jacobians\\), [0-9.]+ ms in the linear algebra \\(factorisation, "
                 "check, solve\\), besides [0-9.]+ ms for the analysis and [0-9.]+ ms for the first "
                 "factorisation; ([0-9]+) fresh factorisations?; 2 unknowns, 4 non-zeros\\.\\n")))
      << c;
  EXPECT_GE(std::stoi(m[2]), 1);
  EXPECT_LE(std::stoi(m[2]), std::stoi(m[1]));

  // The sequence: set-up, refresh, then residuals and Jacobians with ITER counting iterations.
  const std::vector<Call>& k = calls();
  ASSERT_GE(k.size(), 4u);
  EXPECT_EQ(k[0].mode, 1);
  EXPECT_EQ(k[1].mode, 10);
  EXPECT_EQ(k[2].mode, 2);
  EXPECT_EQ(k[2].iter, 1);
  EXPECT_EQ(k[3].mode, 7);
  EXPECT_EQ(k[3].iter, 1);
  EXPECT_EQ(k.back().mode, 5);
  i64 last_iter = 0;
  for (const Call& x : k) {
    EXPECT_GE(x.iter, last_iter);
    last_iter = x.iter;
    EXPECT_EQ(x.spar, 0);
  }
  // Newton on A*A + A = 6 from A = 1: quadratic convergence, a handful of iterations.
  EXPECT_LE(last_iter, 7);
}

// A block that supplies its Jacobian and one that does not, connected:
// the second gets forward differences, one residual pass per direction
// whose variables are not fixed, and no Jacobian call.
// The specified variables that hold the values of their model files, no
// fix stating them, are counted on the console and listed in the report, so
// that a fix lost from a plant file shows. Before, a plant cut short of its
// fixes solved from the stored values without a word.
TEST_F(RunnerTest, SaysWhichSpecifiedVariablesHoldTheirStoredValues) {
  ModelFiles q = quad_files();
  q.roles = "BBN";
  q.x0 = {1.0, 1.0, 6.0};
  q.labels = {"A KG/H", "B KG/H", "C KG/H"};
  model("Q1", q);
  model("Q2", q);
  const struct {
    std::string plant;
    std::string said;    // the console's closing line
    std::string listed;  // in the report, after the solve's line
  } cases[] = {
      {"block Q1\nblock Q2\nfix Q2.C 6\n",
       "\n1 specified variable holds the value of its model files, not of a fix (the report lists them).\n",
       " 1 specified variable holds the value of its model files, not of a fix:\n"
       "   Q1.C                                       6.000000000000e+00  KG/H\n\n Block Q1"},
      {"block Q1\nblock Q2\n",
       "\n2 specified variables hold the values of their model files, not of a fix (the report lists them).\n",
       " 2 specified variables hold the values of their model files, not of a fix:\n"
       "   Q1.C                                       6.000000000000e+00  KG/H\n"
       "   Q2.C                                       6.000000000000e+00  KG/H\n\n Block Q1"},
      {"block Q1\nblock Q2\nfix Q1.C 6\nfix Q2.C 6\n",
       "\nNo specified variable holds the value of its model files: the plant fixes every one.\n",
       " No specified variable holds the value of its model files: the plant fixes every one.\n\n Block Q1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plant);
    clear_units();
    ASSERT_EQ(run(c.plant + "tolerance 1e-12\n"), kExitSolved) << console();
    const std::string said = console();
    EXPECT_EQ(said.size() - said.rfind(c.said), c.said.size()) << said;  // the last line
    EXPECT_NE(fcctest::read_file(dir() / "test.rpt").find(c.listed), std::string::npos)
        << fcctest::read_file(dir() / "test.rpt");
  }
  // A report on standard output lists them on the console, above.
  clear_units();
  ASSERT_EQ(run("block Q1\nblock Q2\nfix Q2.C 6\nreport stdout\n"), kExitSolved) << console();
  EXPECT_NE(console().find(" 1 specified variable holds the value of its model files, not of a fix:\n   Q1.C "),
            std::string::npos)
      << console();
  EXPECT_NE(console().find("\n1 specified variable holds the value of its model files, not of a fix (listed above).\n"),
            std::string::npos)
      << console();
}

TEST_F(RunnerTest, MixesAnalyticAndFiniteDifferenceBlocks) {
  model("Q1", quad_files());
  ModelFiles fd = quad_files("TQUADFD");
  fd.x0 = {5.0, 30.0, 40.0};
  model("F1", fd);
  ASSERT_EQ(run("block Q1\nblock F1\nconnect Q1.C F1.A\nfix Q1.C 6\ntolerance 1e-10\n"), kExitSolved) << console();
  EXPECT_TRUE(faults().empty());
  const std::string rpt = fcctest::read_file(dir() / "test.rpt");
  EXPECT_NEAR(listed(rpt, "Q1", "A"), 2.0, 1e-9);
  EXPECT_NEAR(listed(rpt, "F1", "A"), 6.0, 0.0);
  EXPECT_NEAR(listed(rpt, "F1", "B"), 36.0, 1e-8);
  EXPECT_NEAR(listed(rpt, "F1", "C"), 42.0, 1e-8);
  i64 jac_q = 0, jac_f = 0, res_f = 0, iters = 0;
  for (const Call& c : calls()) {
    if (c.mode == 7) ++(c.block == "Q1" ? jac_q : jac_f);
    if (c.mode == 2 && c.block == "F1") ++res_f;
    iters = std::max(iters, c.iter);
  }
  EXPECT_EQ(jac_f, 0);
  EXPECT_EQ(jac_q, iters + 1);  // one per iteration, and one at the solution (is it isolated?)
  // F1's A is fixed through the connection: two of its three directions are moved per iteration,
  // besides one residual pass per trial point.
  EXPECT_GE(res_f, 3 * iters);
}

TEST_F(RunnerTest, ReportToStandardOutput) {
  model("Q1", quad_files());
  ASSERT_EQ(run("block Q1\nfix Q1.C 6\nreport stdout\n"), kExitSolved) << console();
  EXPECT_NE(console().find("Report of Q1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir() / "test.rpt"));
}

// A failure writes its message and nothing else: no report, no file.
// A failure writes no report and no variable data; a solve that failed
// once it began leaves its last iterate in a report of its own, whose first
// line says it is not a solution and names the failure.
TEST_F(RunnerTest, WritesNothingButTheMessageAndTheLastIterateOnFailure) {
  model("Q1", quad_files());
  model("S1", quad_files("TFAILSET"));
  struct Case {
    const char* text;
    int exit;
    const char* message;
    bool last_iterate;  // a report of the last iterate beside the report
  };
  const Case cases[] = {
      // Far from the root with two iterations only.
      {"block Q1\nfix Q1.C 6\nguess Q1.A 1000\niterations 2\n", kExitFailed,
       "The plant did not converge in 2 iterations: largest residual ", true},
      // A*A + A = -10 has no real root: the residuals cannot be brought down.
      {"block Q1\nfix Q1.C -10\n", kExitFailed, "reduces the residuals.", true},
      // dF/dA = 2A + 1 vanishes at A = -0.5.
      {"block Q1\nfix Q1.C 6\nguess Q1.A -0.5\nguess Q1.B 0.25\n", kExitFailed,
       "The plant failed: the Jacobian is singular in iteration 1 (no pivot for Q1.", true},
      {"block S1\nfix S1.C 6\n", kExitBadInput,
       "The plant failed: block \"S1\" (type TFAILSET) failed its set-up (mode 1).", false},
      // Q1's first equation holds fixed variables only.
      {"block Q1\nblock S2\nfix Q1.A 1\nfix Q1.B 1\n", kExitBadInput, "block \"S2\"", false},
  };
  for (const Case& c : cases) {
    clear_units();
    clear_record();
    std::filesystem::remove(dir() / "test.failed.rpt");
    const std::set<std::string> before = files();
    EXPECT_EQ(run(c.text), c.exit) << c.text << console();
    EXPECT_NE(console().find(c.message), std::string::npos) << c.text << "\n" << console();
    EXPECT_EQ(console().find("Report of"), std::string::npos) << c.text;
    std::set<std::string> after = before;
    after.insert("test.plant");
    if (c.last_iterate) after.insert("test.failed.rpt");
    EXPECT_EQ(files(), after) << c.text;
    if (!c.last_iterate) continue;
    const std::string text = fcctest::read_file(dir() / "test.failed.rpt");
    const std::string first = text.substr(0, text.find('\n'));
    EXPECT_EQ(first.rfind("Not a solution: the last iterate of a failed solve of ", 0), 0u) << first;
    EXPECT_NE(first.find(c.message), std::string::npos) << first;
    EXPECT_NE(text.find("\n Plant " + (dir() / "test.plant").string() + ": not solved, the last iterate after "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n Block Q1 (TQUAD)\n"), std::string::npos) << text;
  }
  // The failed set-up stops before any residual.
  for (const Call& k : calls()) EXPECT_NE(k.mode, 2);
}

TEST_F(RunnerTest, NamesTheStructurallySingularPart) {
  model("Q1", quad_files());
  model("Q2", quad_files());
  // Q1's first equation holds its two fixed variables only.
  EXPECT_EQ(run("block Q1\nblock Q2\nfix Q1.A 1\nfix Q1.B 1\n"), kExitFailed);
  EXPECT_NE(console().find("The plant failed: the plant is structurally singular: 1 equation cannot be matched "
                           "with an unknown (Q1: Square), unknowns left over: "),
            std::string::npos)
      << console();
  // Then what to change: free one of Q1's fixed pair, fix one of Q2's (Q1.C is Q1's last unknown).
  EXPECT_NE(console().find("\n  1 equation is left without an unknown; each of these fixed variables, freed, takes "
                           "one up: Q1.A \"A\" and Q1.B \"B\"\n  1 unknown is left without an equation; each of "
                           "these unknowns, fixed, leaves one fewer over: Q2.A \"A\", Q2.B \"B\" and Q2.C \"C\"\n"),
            std::string::npos)
      << console();
  EXPECT_EQ(calls().size(), 4u);  // set-up and refresh only
  for (const Call& k : calls()) EXPECT_TRUE(k.mode == 1 || k.mode == 10);
}

TEST_F(RunnerTest, ReadsAModelDirectoryBesideThePlant) {
  std::filesystem::create_directory(dir() / "models");
  std::string why;
  ASSERT_TRUE(write_model(model_dir() + "models/", "Q1", quad_files(), &why)) << why;
  ASSERT_EQ(run("directory models\nblock Q1\nfix Q1.C 6\nreport q.rpt\n"), kExitSolved) << console();
  EXPECT_TRUE(std::filesystem::exists(dir() / "q.rpt"));
  // The host's model directory setting names the directory of the models.
  EXPECT_NE(eqhost::get_char("MDIR").value_or("").find("models/"), std::string::npos);
}

// The listing's first line names the plant file whole, however long its path.
TEST_F(RunnerTest, ListingNamesAPlantFileOfALongPath) {
  model("Q1", quad_files());
  const std::filesystem::path deep = dir() / std::string(100, 'a') / std::string(100, 'b') / std::string(100, 'c');
  std::filesystem::create_directories(deep);
  const std::string plant = (deep / "test.plant").string();
  // The models three folders up (a path of no blank, wherever the test's folder is).
  std::ofstream(plant) << "directory ../../..\nblock Q1\nfix Q1.C 6\n";
  ASSERT_EQ(eqhost::runner::run_plant(plant, TEST_PLANTDSP, {}), kExitSolved) << console();
  const std::string rpt = fcctest::read_file(deep / "test.rpt");
  const std::string head = "\n Plant " + plant;
  const std::size_t at = rpt.find(head + ": converged in ");
  ASSERT_NE(at, std::string::npos) << rpt;
  const std::regex rest("^: converged in [0-9]+ iterations, largest residual [0-9.e+-]+\n No specified variable holds "
                        "the value of its model files: the plant fixes every one.\n\n Block Q1 ");
  EXPECT_TRUE(std::regex_search(rpt.substr(at + head.size()), rest)) << rpt;
}

// Molar (vapour) enthalpies of blocks whose set-ups recorded different
// enthalpy methods stand on different bases (with and without heats of
// formation): their connection is refused once the blocks are set up,
// naming both variables and methods. Specific enthalpies (the solids',
// from the coke properties in every method) and blocks of one method
// connect.
TEST_F(RunnerTest, RefusesMolarEnthalpiesOfDifferentMethods) {
  ModelFiles m = quad_files();
  m.labels = {"A KJ/KMOL", "B KCAL/KG", "C KG/H"};
  model("F1", m);
  model("F2", m);
  model("S1", m);
  // (Specific enthalpies in KCAL/KG: the metric unit set.)
  EXPECT_EQ(run("block F1 TQUADFORM\nblock S1 TQUADSENS\nfix S1.C 6\nconnect F1.A S1.A\nunits metric\n"),
            kExitBadInput);
  EXPECT_NE(console().find("test.plant:4: \"F1.A\" (enthalpy method FORMATION) and \"S1.A\" (enthalpy method IDEAL "
                           "GAS) are molar enthalpies on different bases and cannot be connected"),
            std::string::npos)
      << console();
  EXPECT_FALSE(std::filesystem::exists(dir() / "test.rpt"));

  EXPECT_EQ(run("block F1 TQUADFORM\nblock S1 TQUADSENS\nfix S1.C 6\nconnect F1.B S1.B\ntolerance 1e-12\n"
                "units metric\n"),
            kExitSolved)
      << console();
  EXPECT_EQ(run("block F1 TQUADFORM\nblock F2 TQUADFORM\nfix F2.C 6\nconnect F1.A F2.A\ntolerance 1e-12\n"
                "units metric\n"),
            kExitSolved)
      << console();
}

// A Newton step moves no temperature by more than 100 K: A^2 = B,
// A + B = C from A = B = 1 to C = 600 (B = 576), whose steps are led by B's
// (398.67 units at first). With B a temperature no iteration moves it by
// more than 100 K in its own unit (kelvin, Celsius, Fahrenheit); with B of
// no unit or another class the iteration takes a longer step.
TEST_F(RunnerTest, ANewtonStepMovesNoTemperatureByMoreThan100K) {
  struct Case {
    const char* label;
    double kelvin_per_unit;  // 0: not a temperature
  };
  for (const Case& c : {Case{"B", 0.0}, Case{"B KG/H", 0.0}, Case{"B K", 1.0}, Case{"B deg C", 1.0},
                        Case{"B deg F", 5.0 / 9.0}}) {
    SCOPED_TRACE(c.label);
    const std::size_t before = console().size();
    ModelFiles m = quad_files();
    m.labels = {"A", c.label, "C"};
    model("Q1", m);
    // A label in C is of the metric unit set (named in each plant: the
    // host keeps the set of the run before).
    const std::string units = std::string(c.label) == "B deg C" ? "units metric\n" : "units english\n";
    ASSERT_EQ(run("block Q1\nfix Q1.C 600\ntolerance 1e-10\niterations 60\n" + units), kExitSolved) << console();
    const std::string con = console().substr(before);
    const std::regex line("\\n +[0-9]+ +[0-9.e+-]+ +([0-9.e+-]+) +[0-9.e+-]+ ");
    double longest = 0.0;
    int steps = 0;
    for (auto it = std::sregex_iterator(con.begin(), con.end(), line); it != std::sregex_iterator(); ++it, ++steps)
      longest = std::max(longest, std::stod((*it)[1].str()));
    ASSERT_GT(steps, 1) << con;
    if (c.kelvin_per_unit > 0.0)
      EXPECT_LE(longest, 100.0 / c.kelvin_per_unit * (1.0 + 1e-3)) << con;
    else
      EXPECT_GT(longest, 180.0) << con;
  }
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

using eqhost::runner::kExitFailed;
using eqhost::runner::kExitSolved;

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// A converged solution whose Jacobian is singular there: a shut stream
// (A = 0 leaves B free in A (B - 2) = 0) is named, on the console after the
// close and in the report, and the run succeeds; with --save the saved
// values are said to hold the undetermined ones as the iteration left them.
// More than ten undetermined unknowns are counted, ten named. A regular
// solution says nothing.
TEST_F(RunnerTest, SaysWhenTheSolutionIsNotIsolated) {
  model("S1", quad_files("TSHUT"));
  ASSERT_EQ(run("block S1\nfix S1.C 0\ntolerance 1e-12\n"), kExitSolved) << console();
  const std::string text =
      "The plant converged, but the solution is not isolated: the Jacobian at the solution has no pivot for 1 "
      "unknown, and the equations leave 1 unknown undetermined, at the values the iteration left them: S1.B.";
  std::string c = console();
  EXPECT_NE(c.find("non-zeros.\n" + text + "\nReport written to "), std::string::npos) << c;
  const std::string rpt = fcctest::read_file(dir() / "test.rpt");
  EXPECT_NE(rpt.find("largest residual 0.000e+00\n " + text + "\n"), std::string::npos) << rpt;
  EXPECT_NEAR(listed(rpt, "S1", "A"), 0.0, 0.0);
  EXPECT_NEAR(listed(rpt, "S1", "B"), 1.0, 0.0);  // its start value

  clear_units();
  ASSERT_EQ(run("block S1\nfix S1.C 0\n", false, true), kExitSolved) << console();
  EXPECT_NE(console().find("Solved values saved in the variable data of 1 block.\nThe saved values of the 1 unknown "
                           "the equations leave undetermined (above) are where the iteration left them: the "
                           "equations hold for other values of them as well.\n"),
            std::string::npos)
      << console();

  std::string plant;
  for (int k = 1; k <= 12; ++k) {
    const std::string name = "S" + std::to_string(k);
    model(name, quad_files("TSHUT"));
    plant += "block " + name + "\nfix " + name + ".C 0\n";
  }
  clear_units();
  ASSERT_EQ(run(plant), kExitSolved) << console();
  c = console();
  EXPECT_NE(c.find("has no pivot for 12 unknowns, and the equations leave 12 unknowns undetermined, at the values the "
                   "iteration left them: S1.B, S2.B, S3.B, S4.B, S5.B, S6.B, S7.B, S8.B, S9.B, S10.B and 2 more.\n"),
            std::string::npos)
      << c;

  clear_units();
  model("Q1", quad_files());
  ASSERT_EQ(run("block Q1\nfix Q1.C 6\n"), kExitSolved) << console();
  EXPECT_EQ(console().find("isolated"), std::string::npos) << console();
  EXPECT_EQ(fcctest::read_file(dir() / "test.rpt").find("isolated"), std::string::npos);
}

// A trial point of the line search that a model refuses, with its message:
// the runner says on the next line that it was a rejected trial point and
// the step is halved, once per refusal, and the solve goes on to the root.
// A refused starting point is still a failure, without that line.
TEST_F(RunnerTest, ExplainsARejectedTrialPoint) {
  eqhost::attach_redirect(eqhost::kUnitErr, eqhost::kUnitStd);  // as fccplant sends the models' errors
  model("B1", quad_files("TBOUND"));
  ASSERT_EQ(run("block B1\nfix B1.C 6\ntolerance 1e-12\n"), kExitSolved) << console();
  const std::string c = console();
  ASSERT_GE(refusals(), 1) << c;
  const std::string note = "  The point above was a rejected trial point of the line search in iteration ";
  EXPECT_EQ(count(c, note), static_cast<std::size_t>(refusals())) << c;
  EXPECT_NE(c.find("    A beyond its range\n" + note + "1: the step is halved.\n"), std::string::npos) << c;
  EXPECT_NEAR(listed(fcctest::read_file(dir() / "test.rpt"), "B1", "A"), 2.0, 1e-12);
  // The models' log has the message but not the note.
  EXPECT_NE(out_text().find("    A beyond its range\n"), std::string::npos);
  EXPECT_EQ(out_text().find(note), std::string::npos);

  clear_units();
  clear_record();
  EXPECT_EQ(run("block B1\nfix B1.C 6\nguess B1.A 3\n"), kExitFailed);
  EXPECT_EQ(refusals(), 1);
  EXPECT_NE(console().find("The plant failed: block \"B1\" (type TBOUND) failed its residuals (mode 2) at the "
                           "initial point."),
            std::string::npos)
      << console();
  EXPECT_EQ(console().find(note), std::string::npos) << console();
}

}  // namespace
}  // namespace runtest
