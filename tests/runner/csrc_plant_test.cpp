// The example plant with the model library's own dispatcher and catalyst
// source: solved with the model's Jacobian and with differences, together
// with a block of the other kind, checked, and run through the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sys/wait.h>

#include "frame/plantdsp.h"
#include "host/tools/runner.h"
#include "tests/runner/runner_fixture.h"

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

double listed(const std::string& report, const std::string& block, const std::string& var) {
  const std::size_t at = report.find(" Block " + block + " (");
  if (at == std::string::npos) return NAN;
  std::smatch m;
  const std::string rest = report.substr(at);
  if (!std::regex_search(rest, m, std::regex("\\n +[0-9]+  " + var + " +([-+0-9.eE]+)"))) return NAN;
  return std::stod(m[1]);
}

class CsrcPlant : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / "csrc"))
      if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir() / e.path().filename());
  }
  std::string example() { return fcctest::read_file(dir() / "csrc.plant"); }
  int run_file(const std::string& file, bool check = false) {
    eqhost::runner::RunOptions o;
    o.check = check;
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

// Without the derivative statement the family supplies no Jacobian: the
// runner's differences solve it all the same, and beside it a test block
// without derivatives joined to the catalyst source's coke on catalyst.
TEST_F(CsrcPlant, SolvesWithDifferencesAndMixedBlocks) {
  set_fallback(PLANTDSP);
  std::string cfg = fcctest::read_file(dir() / "CSRC.CFG");
  cfg.replace(cfg.find("MODEL SUPPLIED DERIVATIVES = YES\n"), 33, "MODEL SUPPLIED DERIVATIVES = NO\n");
  write_file("CSRC.CFG", cfg);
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
  auto status = [&](const std::string& args) {
    const std::string cmd = prog + " " + args + " >" + (dir() / "out.txt").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  const std::string plant = (dir() / "csrc.plant").string();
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
  EXPECT_EQ(status((dir() / "short.plant").string()), kExitFailed);
  EXPECT_NE(fcctest::read_file(dir() / "out.txt").find("The plant did not converge in 1 iteration: largest residual "),
            std::string::npos)
      << fcctest::read_file(dir() / "out.txt");
  EXPECT_FALSE(fs::exists(dir() / "short.rpt"));

  EXPECT_EQ(status(""), kExitBadInput);
  EXPECT_EQ(status("a b"), kExitBadInput);
  EXPECT_EQ(status((dir() / "none.plant").string()), kExitBadInput);
}

}  // namespace
}  // namespace runtest
