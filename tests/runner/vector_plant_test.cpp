// The vector math model's example plant run through the program: the
// densities worked by hand, and a clean check of a block without a
// structural twin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;

// Runs the built program as a separate process, so its exit status and printed output are tested
// as a user would meet them.
class VectorPlant : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    // Stored reports are left out, so a vector.rpt found later can only come from the test's own
    // run.
    for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / "vector"))
      if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir() / e.path().filename());
  }
  // The folder change happens in the child shell and leaves the test's own untouched. ARGS reaches
  // the shell unquoted, so several options can be passed; each run overwrites out.txt.
  int fccplant(const std::string& args) {
    const std::string cmd = "cd '" + dir().string() + "' && " + (fs::path(FCC_BINARY_DIR) / "fccplant").string() +
                            " " + args + " >out.txt 2>&1 </dev/null";
    const int rc = std::system(cmd.c_str());
    // A program ended by a signal gives -1, which no exit status can equal.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string out() const { return fcctest::read_file(dir() / "out.txt"); }
};

TEST_F(VectorPlant, SolvesTheDensities) {
  ASSERT_EQ(fccplant("vector.plant"), eqhost::runner::kExitSolved) << out();
  const std::string rpt = fcctest::read_file(dir() / "vector.rpt");
  EXPECT_NE(rpt.find("FCC Vector Math Model   : DENS"), std::string::npos) << rpt;
  // Masses in kg/h over volumes in m3/h.
  const double rho[3] = {45000.0 / 50.0, 12000.0 / 12.5, 8000.0 / 7.5};
  // The densities are 900, 960 and 1066.67 kg/m3; scaled by 0.001 they sum to 2.92667.
  const char* const cut[3] = {"1_LCO", "2_HCO", "3_SLURRY"};
  double sum = 0.0;
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(listed(rpt, "DENS", std::string("DENSITY__") + cut[k]), rho[k], 1e-9) << cut[k];
    EXPECT_NEAR(listed(rpt, "DENS", std::string("SCALED__") + cut[k]), rho[k] * 0.001, 1e-12) << cut[k];
    sum += rho[k] * 0.001;
  }
  EXPECT_NEAR(listed(rpt, "DENS", "SUM_SCALED"), sum, 1e-12);
  EXPECT_NEAR(listed(rpt, "DENS", "SUM_FINAL"), sum, 1e-12);
}

TEST_F(VectorPlant, CheckIsClean) {
  ASSERT_EQ(fccplant("--check --verbose vector.plant"), eqhost::runner::kExitSolved) << out();
  EXPECT_NE(out().find("    Structure: no structural twin; dependences checked by differences"), std::string::npos)
      << out();
  EXPECT_NE(out().find("The check found every block consistent."), std::string::npos) << out();
  // A check alone must not write a report.
  EXPECT_FALSE(fs::exists(dir() / "vector.rpt"));
}

}  // namespace
}  // namespace runtest
