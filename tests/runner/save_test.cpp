// Solved values written back into every block's variable data, the whole
// set with the report or nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/modelfiles.h"
#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using eqhost::runner::kExitFailed;
using eqhost::runner::kExitSolved;

std::map<std::string, std::string> snapshot(const fs::path& d) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(d)) m[e.path().filename().string()] = fcctest::read_file(e.path());
  return m;
}

class Save : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    ModelFiles q = quad_files();
    q.roles = "BBN";
    q.x0 = {1.0, 1.0, 6.0};
    q.labels = {"A KG/H", "B KG/H", "C KG/H"};
    model("Q1", q);
    model("DS", tdshort_files());
    // Variable data found in any case of its extension are written in place.
    fs::rename(dir() / "DS.mvd", dir() / "DS.MVD");
  }
  static constexpr const char* kPlant = "block Q1\nblock DS TDSHORT direct short\nfix DS.W 2\ntolerance 1e-12\n";
};

TEST_F(Save, WritesTheSolvedValuesOfEveryBlock) {
  std::string why;
  const std::optional<mdl::VariableData> q0 = mdl::read_variables(model_dir(), "Q1", &why);
  ASSERT_TRUE(q0) << why;
  auto before = snapshot(dir());
  ASSERT_EQ(run(kPlant, false, true), kExitSolved) << console();
  EXPECT_NE(console().find("Report written to "), std::string::npos);
  EXPECT_NE(console().find("Solved values saved in the variable data of 2 blocks."), std::string::npos) << console();

  const std::optional<mdl::VariableData> q = mdl::read_variables(model_dir(), "Q1", &why);
  const std::optional<mdl::VariableData> d = mdl::read_variables(model_dir(), "DS", &why);
  ASSERT_TRUE(q && d) << why;
  const double want_q[] = {2.0, 4.0, 6.0}, want_d[] = {2.0, 8.0, 2.0};
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(q->values[j], want_q[j], 1e-10) << j;
    EXPECT_NEAR(d->values[j], want_d[j], 1e-10) << j;
  }
  // Only the values change.
  mdl::VariableData q1 = *q;
  q1.values = q0->values;
  EXPECT_EQ(*mdl::encode(q1, &why), *mdl::encode(*q0, &why));
  auto after = snapshot(dir());
  EXPECT_EQ(after.size(), before.size() + 2);  // the plant and its report
  for (const char* f : {"Q1.msd", "Q1.mdl", "DS.msd", "DS.mdl"}) EXPECT_EQ(after[f], before[f]) << f;
  EXPECT_FALSE(fs::exists(dir() / "DS.mvd"));

  // A later run starts from the saved values: nothing left to solve.
  clear_units();
  ASSERT_EQ(run(kPlant, false, true), kExitSolved) << console();
  EXPECT_NE(console().find("The plant converged in 0 iterations"), std::string::npos) << console();
}

// Nothing is written when the plant fails, nor when one file of the set
// cannot be written (the report's name is taken by a directory).
TEST_F(Save, WritesNothingOnFailure) {
  write_file("test.plant", "");
  fs::create_directory(dir() / "busy.rpt");
  const auto before = snapshot(dir());
  const struct {
    std::string text, message;
  } cases[] = {
      {std::string(kPlant) + "iterations 1\nguess Q1.A 100\n", "The plant did not converge in 1 iteration"},
      {std::string(kPlant) + "report busy.rpt\n", "The report and the solved values cannot be written: "},
  };
  for (const auto& c : cases) {
    clear_units();
    EXPECT_EQ(run(c.text, false, true), kExitFailed) << c.text;
    EXPECT_NE(console().find(c.message), std::string::npos) << console();
    EXPECT_EQ(console().find("Solved values saved"), std::string::npos);
    auto after = snapshot(dir());
    after["test.plant"] = "";
    EXPECT_EQ(after, before) << c.text;
  }
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

// Connected variables both specified by their model files with different
// stored values (Q1.C 6, S1.A 9): the plant is refused and nothing is
// written; fixed by the plant, the fix holds for both and --save writes it
// into each block's variable data.
TEST_F(Save, AFixOfConnectedSpecificationsIsWrittenToEveryMember) {
  ModelFiles s = quad_files();
  s.roles = "NBB";
  s.x0 = {9.0, 1.0, 1.0};
  model("S1", s);
  const auto before = snapshot(dir());
  EXPECT_EQ(run("block Q1\nblock S1\nconnect Q1.C S1.A\ntolerance 1e-12\n", false, true),
            eqhost::runner::kExitBadInput);
  EXPECT_NE(console().find("test.plant:3: \"Q1.C\" (stored 6) and \"S1.A\" (stored 9) are connected and both "
                           "specified by their model files, but their stored values differ"),
            std::string::npos)
      << console();
  auto after = snapshot(dir());
  after.erase("test.plant");
  EXPECT_EQ(after, before);

  clear_units();
  ASSERT_EQ(run("block Q1\nblock S1\nconnect Q1.C S1.A\nfix S1.A 2\ntolerance 1e-12\n", false, true), kExitSolved)
      << console();
  std::string why;
  const std::optional<mdl::VariableData> q = mdl::read_variables(model_dir(), "Q1", &why);
  const std::optional<mdl::VariableData> d = mdl::read_variables(model_dir(), "S1", &why);
  ASSERT_TRUE(q && d) << why;
  EXPECT_EQ(q->values[2], 2.0);  // Q1.C
  EXPECT_EQ(d->values[0], 2.0);  // S1.A
  EXPECT_NEAR(d->values[1], 4.0, 1e-10);
}

}  // namespace
}  // namespace runtest
