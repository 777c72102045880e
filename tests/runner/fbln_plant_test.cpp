// The feed blender's example plant (examples/feed) with the model library's
// own dispatcher: solved, its solution checked against the blending rules
// apart from the model's equations, and checked by the runner (the net
// rows' declared entries of feeds that are not recycled are notes); and
// the program on the example.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "feed/fbln.h"
#include "frame/plantdsp.h"
#include "host/runner/runner.h"
#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
using eqhost::runner::kExitSolved;

const std::vector<std::string> kFeeds = {"VGO", "RESID", "SLURRY_RECYCLE"};

class FblnPlant : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / "feed"))
      if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir() / e.path().filename());
  }
  int run_file(const std::string& file, bool check = false) {
    eqhost::runner::RunOptions o;
    o.check = check;
    o.verbose = check;  // the check's full listing
    return eqhost::runner::run_plant((dir() / file).string(), TEST_PLANTDSP, o);
  }
};

TEST_F(FblnPlant, SolutionFollowsTheBlendingRules) {
  set_fallback(PLANTDSP);
  ASSERT_EQ(run_file("blend.plant"), kExitSolved) << console();
  EXPECT_NE(console().find("  Block BLEND (EQS_FBLN): 128 variables, 59 equations, 303 non-zeros, model Jacobian"),
            std::string::npos)
      << console();
  const std::string rpt = fcctest::read_file(dir() / "blend.rpt");
  EXPECT_NE(rpt.find("Description: Example plant: riser feed blend"), std::string::npos);
  auto v = [&](const std::string& var) { return listed(rpt, "BLEND", var); };
  auto f = [&](int k, const std::string& var) { return v(kFeeds[k] + "_" + var); };

  double vol = 0, mass = 0, t50 = 0, sg = 0, sulfur = 0, lump = 0, aniline = 0, h = 0;
  for (int k = 0; k < 3; ++k) {
    vol += f(k, "VOL_RATE");
    mass += f(k, "MASS_RATE");
    t50 += f(k, "VOL_RATE") * f(k, "T50");
    sg += f(k, "VOL_RATE") * f(k, "SG_60_60");
    sulfur += f(k, "MASS_RATE") * f(k, "SULFUR");
    lump += f(k, "MASS_RATE") * f(k, "FCC_R_A3_LUMP");
    aniline += f(k, "MASS_RATE") * f(k, "PROP_ANILINE");
    h += f(k, "MASS_RATE") * f(k, "IN_H");  // the inlet enthalpy, with the vaporised fraction
  }
  const double rel = 1e-10;
  EXPECT_NEAR(v("BLND_VOL_RATE"), vol, rel * vol);
  EXPECT_NEAR(v("BLND_MASS_RATE"), mass, rel * mass);
  EXPECT_NEAR(v("BLND_T50"), t50 / vol, rel * 1e3);
  EXPECT_NEAR(v("BLND_SG_60_60"), sg / vol, rel);
  EXPECT_NEAR(v("BLND_SULFUR"), sulfur / mass, rel);
  EXPECT_NEAR(v("BLND_FCC_R_A3_LUMP"), lump / mass, rel * 1e2);
  EXPECT_NEAR(v("BLND_PROP_ANILINE"), aniline / mass, rel * 1e3);
  EXPECT_NEAR(v("BLND_H"), h / mass, rel * 1e3);
  // The net blend is the blend less the recycled slurry.
  EXPECT_NEAR(v("NET_BLND_VOL_RATE"), vol - f(2, "VOL_RATE"), rel * vol);
  EXPECT_NEAR(v("NET_BLND_MASS_RATE"), mass - f(2, "MASS_RATE"), rel * mass);
  // The blend temperature makes the feeds' liquid enthalpies there carry
  // their enthalpy at their own preheat (the correlation in F and BTU/lb,
  // the variables in C and kcal/kg).
  eqs_int btulb = fcctest::unit_code("BTU/LB"), kcalkg = fcctest::unit_code("KCAL/KG"), st = 0;
  double one = 1.0, hf = 0.0;
  EQS_EUCX(&btulb, &kcalkg, &one, &hf, &st);
  const double tb = v("BLND_LIQ_PREHEAT_TEMP");
  double balance = 0.0, scale = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double hl = fcc::fbln::liquid_enthalpy(tb * 1.8 + 32.0, f(k, "API"), f(k, "T50_K_FACT"), hf);
    balance += f(k, "MASS_RATE") * (hl - f(k, "LIQ_H"));
    scale += f(k, "MASS_RATE") * f(k, "LIQ_H");
  }
  EXPECT_NEAR(balance, 0.0, 1e-10 * scale);
  EXPECT_GT(tb, 232.0);
  EXPECT_LT(tb, 288.0);
  // The specifications of the plant file.
  EXPECT_EQ(f(0, "PCT_VAP"), 4.0);
  EXPECT_EQ(v("BLND_VAP_TEMP"), 540.0);
  EXPECT_NEAR(v("BLND_MASS_LESS_H2S"), mass - 70.0, rel * mass);
}

TEST_F(FblnPlant, CheckNotesTheNetRowsFeedsThatAreNotRecycled) {
  set_fallback(PLANTDSP);
  ASSERT_EQ(run_file("blend.plant", true), kExitSolved) << console();
  const std::string c = console();
  EXPECT_NE(c.find("    Jacobian: consistent"), std::string::npos) << c;
  EXPECT_NE(c.find("    Structure: the twin depends on 299 of the 303 declared non-zeros and on nothing undeclared"),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("      Net_Blnd_Volume / VGO_VOL_RATE: declared, the twin does not depend on it"),
            std::string::npos);
  EXPECT_NE(c.find("      Net_Blnd_Mass / RESID_MASS_RATE: declared, the twin does not depend on it"),
            std::string::npos);
  EXPECT_EQ(c.find("SLURRY_RECYCLE_VOL_RATE: declared"), std::string::npos);
  EXPECT_NE(c.find("The check found every block consistent."), std::string::npos);
}

TEST_F(FblnPlant, ProgramSolvesAndChecksTheExample) {
  const std::string prog = (fs::path(FCC_BINARY_DIR) / "fccplant").string();
  auto status = [&](const std::string& args) {
    const std::string cmd = "cd '" + dir().string() + "' && " + prog + " " + args + " >out.txt 2>&1 </dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  EXPECT_EQ(status("blend.plant"), kExitSolved) << fcctest::read_file(dir() / "out.txt");
  EXPECT_NE(fcctest::read_file(dir() / "blend.rpt").find("F C C    F E E D    B L E N D E R"), std::string::npos);
  EXPECT_EQ(status("--check blend.plant"), kExitSolved) << fcctest::read_file(dir() / "out.txt");
}

}  // namespace
}  // namespace runtest
