// Blocks the runner calls directly, in each calling form, beside a block
// of the dispatcher: solved, with the arguments each form promises.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "host/runner/evaluate.h"
#include "host/runner/plant.h"
#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

using eqhost::runner::kExitBadInput;
using eqhost::runner::kExitSolved;

constexpr const char* kPlant =
    "block Q1\n"
    "block DF TDFULL direct\n"
    "block DT tdtwelve direct twelve\n"
    "block DS TDSHORT direct short\n"
    "connect Q1.C DF.C\n"
    "fix DF.C 6\n"
    "fix DT.Z 8\n"
    "fix DS.W 2\n"
    "tolerance 1e-11\n";

TEST_F(RunnerTest, SolvesDirectBlocksInEachForm) {
  model("Q1", quad_files());
  model("DF", tdfull_files());
  model("DT", tdtwelve_files());
  model("DS", tdshort_files());
  ASSERT_EQ(run(kPlant), kExitSolved) << console();
  EXPECT_TRUE(direct_faults().empty()) << direct_faults()[0];
  EXPECT_TRUE(faults().empty());
  const std::string c = console();
  for (const char* l : {"  Block DF (TDFULL, direct, full form): 3 variables, 2 equations, 5 non-zeros, model Jacobian",
                        "  Block DT (TDTWELVE, direct, twelve form): 3 variables, 2 equations, 5 non-zeros, model "
                        "Jacobian",
                        "  Block DS (TDSHORT, direct, short form): 3 variables, 2 equations, 4 non-zeros, "
                        "finite-difference Jacobian"})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;

  const std::string rpt = fcctest::read_file(dir() / "test.rpt");
  const std::pair<const char*, std::vector<double>> solved[] = {
      {"Q1", {2, 4, 6}}, {"DF", {2, 4, 6}}, {"DT", {4, 2, 8}}, {"DS", {2, 8, 2}}};
  const char* names[4][3] = {{"A", "B", "C"}, {"A", "B", "C"}, {"X", "Y", "Z"}, {"U", "V", "W"}};
  for (int b = 0; b < 4; ++b)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(listed(rpt, solved[b].first, names[b][j]), solved[b].second[j], 1e-9)
          << solved[b].first << "." << names[b][j];
  EXPECT_NE(rpt.find("Report of DF"), std::string::npos);

  // What each form was given: the block's counts and place, the full form
  // its non-zeros and the dispatcher's 500000 words of work, the host
  // settings of the dispatcher's calls; no Jacobian call of the short form.
  std::map<std::string, int> jacobians;
  for (const DirectCall& k : direct_calls()) {
    SCOPED_TRACE(k.routine + " mode " + std::to_string(k.mode));
    EXPECT_EQ(k.nvar, 3);
    EXPECT_EQ(k.neqn, 2);
    EXPECT_EQ(k.spar, 0);
    if (k.mode == 7) ++jacobians[k.routine];
    if (k.routine == "TDFULL") {
      EXPECT_EQ(k.block, "DF");
      EXPECT_EQ(k.mndx, 2);
      EXPECT_EQ(k.nnz, 5);
      EXPECT_EQ(k.voff, 3);
      EXPECT_EQ(k.lwork, 500000);
    } else if (k.routine == "TDTWELVE") {
      EXPECT_EQ(k.block, "DT");
      EXPECT_EQ(k.mndx, 3);
      EXPECT_EQ(k.voff, 6);
    } else {
      EXPECT_EQ(k.block, "DS");
      EXPECT_EQ(k.mndx, 4);
      EXPECT_NE(k.mode, 7);
    }
  }
  EXPECT_GT(jacobians["TDFULL"], 1);
  EXPECT_EQ(jacobians["TDFULL"], jacobians["TDTWELVE"]);
  EXPECT_EQ(jacobians.count("TDSHORT"), 0u);
  ASSERT_FALSE(direct_calls().empty());
  EXPECT_EQ(direct_calls().front().mode, 1);
}

TEST_F(RunnerTest, CheckWorksOnDirectBlocks) {
  model("DF", tdfull_files());
  model("DT", tdtwelve_files());
  model("DS", tdshort_files());
  ASSERT_EQ(run("block DF TDFULL direct full\nblock DT TDTWELVE direct twelve\nblock DS TDSHORT direct short\n"
                "fix DF.C 6\nfix DT.Z 8\nfix DS.W 2\nguess DF.A 1.5\n",
                true),
            kExitSolved)
      << console();
  const std::string c = console();
  EXPECT_NE(c.find("  Block DF (TDFULL, direct, full form): 3 variables, 2 equations, 5 non-zeros, model Jacobian\n"
                   "    Jacobian: consistent;"),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("    Structure: the twin depends on exactly the 5 declared non-zeros"), std::string::npos) << c;
  EXPECT_NE(c.find("The check found every block consistent."), std::string::npos) << c;
  bool twin_seen = false;
  for (const DirectCall& k : direct_calls()) twin_seen = twin_seen || (k.routine == "TDFULL" && k.spar == 1);
  EXPECT_TRUE(twin_seen);
}

// A routine that cannot be found is refused before any block is called.
TEST_F(RunnerTest, RefusesADirectRoutineThatIsNotThere) {
  model("DF", tdfull_files());
  model("DX", tdfull_files());
  const std::set<std::string> before = files();
  EXPECT_EQ(run("block DF TDFULL direct\nblock DX TDNONE direct short\nfix DF.C 6\nfix DX.C 1\n"), kExitBadInput);
  EXPECT_NE(console().find("test.plant:2: block \"DX\": "), std::string::npos) << console();
  EXPECT_NE(console().find("does not export TDNONE"), std::string::npos) << console();
  EXPECT_TRUE(direct_calls().empty());
  std::set<std::string> after = before;
  after.insert("test.plant");
  EXPECT_EQ(files(), after);
}

// A direct block whose routine was never resolved (a caller of the
// runner's library that skipped find_routines): its call fails, naming the
// block, and calls nothing.
TEST_F(RunnerTest, AnUnresolvedDirectRoutineFailsItsCall) {
  model("DF", tdfull_files());
  std::vector<std::string> errors;
  std::optional<eqhost::runner::Plant> p =
      eqhost::runner::load_plant("block DF TDFULL direct\nfix DF.C 6\n", "test.plant", dir().string(), errors);
  ASSERT_TRUE(p) << (errors.empty() ? "" : errors[0]);
  eqhost::runner::Evaluator ev(*p, TEST_PLANTDSP);
  EXPECT_FALSE(ev.setup());
  EXPECT_NE(ev.failure().find("block \"DF\""), std::string::npos) << ev.failure();
  EXPECT_TRUE(direct_calls().empty());
}

// "ITER" held by a setting on every call of every iteration; the other
// settings reach the host for the run.
TEST_F(RunnerTest, SettingsOfTheRun) {
  model("Q1", quad_files());
  ASSERT_EQ(run("block Q1\nfix Q1.C 6\nguess Q1.A 10\nsetting ITER 1\nsetting DDX 1e-4\nsetting DOFF 0.5\n"
                "setting MAXGROUP 7\n"),
            kExitSolved)
      << console();
  int jacobians = 0;
  for (const Call& k : calls()) {
    EXPECT_EQ(k.iter, 1) << "mode " << k.mode;
    jacobians += k.mode == 7;
  }
  EXPECT_GT(jacobians, 2);
  EXPECT_EQ(eqhost::get_dble("DDX").value_or(0), 1e-4);
  EXPECT_EQ(eqhost::get_dble("DOFF").value_or(0), 0.5);
  EXPECT_EQ(eqhost::get_int("MAXGROUP").value_or(0), 7);
}

}  // namespace
}  // namespace runtest
