// The standpipe example (examples/standpipe): its model files are what
// `fccbuild EQS_RRSPMAK` writes from its answers (the flue gas and the
// aeration steam from the seeds examples/seeds/FLUEGAS and STEAM, the
// catalyst from the catalyst source's stream 1); the plant, a direct
// block, solves and checks clean; the solution closes the balances and
// its minimum-fluidisation velocity is Wen and Yu's at its own state.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "host/modelfiles/modelfiles.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/example_run.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using eqhost::runner::kExitSolved;

class StandpipeExample : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    fcctest::copy_example_folders(dir(), {"standpipe", "seeds", "csrc"});
    here_ = dir() / "standpipe";
  }
  // A program of the build run in the example's folder; its exit status,
  // with its console in out.txt.
  int program(const std::string& name, const std::string& args) { return fcctest::run_program(here_, name, args); }
  std::string out() const { return fcctest::read_file(here_ / "out.txt"); }
  std::string report() const { return fcctest::read_file(here_ / "standpipe.rpt"); }
  double x(const std::string& rpt, const std::string& var) const { return listed(rpt, "SP1", var); }

  fs::path here_;
};

TEST_F(StandpipeExample, CommittedFilesAreWhatTheBuilderWrites) {
  for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl"}) fs::remove(here_ / (std::string("SP1.") + e));
  ASSERT_EQ(program("fccbuild", "EQS_RRSPMAK --answers SP1.answers --units METRIC"), 0) << out();
  ASSERT_TRUE(fcctest::matches_example_files(fs::path(FCC_SOURCE_DIR) / "examples" / "standpipe", here_, "SP1",
                                            {"mvd", "mpd", "msd", "ppd", "mdl"}));
  // The counts of the five flue-gas components and the aerated water.
  std::string why;
  const std::optional<mdl::VariableData> v = mdl::read_variables(here_.string() + "/", "SP1", &why);
  ASSERT_TRUE(v) << why;
  EXPECT_EQ(v->nvar, 118);
  EXPECT_EQ(v->neqn, 70);
  int fixed = 0;
  for (char f : v->flags[1]) fixed += f == 'N' ? 1 : 0;
  EXPECT_EQ(fixed, 48);
  // The start values from the seeds: the flue gas, the catalyst, the steam.
  EXPECT_EQ(v->values[0], 2900.0);
  EXPECT_EQ(v->values[12], 1.005e6);  // catalyst and coke
  EXPECT_EQ(v->values[30], 100.0);
}

TEST_F(StandpipeExample, SolvesChecksAndClosesTheBalances) {
  ASSERT_EQ(program("fccplant", "standpipe.plant"), kExitSolved) << out();
  const std::string rpt = report();
  ASSERT_FALSE(rpt.empty());
  // Moles out = in + aeration; every component balanced.
  EXPECT_NEAR(x(rpt, "OUTLET_VAP_MOLE"), x(rpt, "INLET_VAP_MOLE") + x(rpt, "INLET_AER_MOLE"), 1e-9);
  EXPECT_EQ(x(rpt, "INLET_VAP_MOLE"), 30.0);
  for (const char* c : {"N2", "O2", "CO", "CO2"})
    EXPECT_NEAR(x(rpt, std::string("OUTLET_VAP_") + c) * x(rpt, "OUTLET_VAP_MOLE"),
                x(rpt, std::string("INLET_VAP_") + c) * x(rpt, "INLET_VAP_MOLE"), 1e-9)
        << c;
  EXPECT_NEAR(x(rpt, "OUTLET_VAP_H2O") * x(rpt, "OUTLET_VAP_MOLE"),
              x(rpt, "INLET_VAP_H2O") * x(rpt, "INLET_VAP_MOLE") + x(rpt, "INLET_AER_MOLE"), 1e-9);
  // The solids pass unchanged.
  for (const char* f : {"SOLID_MASS", "CAT_DIAM", "CAT_DENS", "COKE_DENS", "CAT_CP", "COKE_CP", "COKE_ON_CAT",
                        "COKE_C", "COKE_S", "CAT_NIEQ"})
    EXPECT_DOUBLE_EQ(x(rpt, std::string("OUTLET_") + f), x(rpt, std::string("INLET_") + f)) << f;
  // The energy balance closes with the heat loss (metric: MM kcal/h).
  const double in = x(rpt, "INLET_VAP_MOLE") * x(rpt, "INLET_VAP_ENTH") +
                    x(rpt, "INLET_AER_MOLE") * x(rpt, "INLET_AER_ENTH") +
                    x(rpt, "INLET_SOLID_MASS") * x(rpt, "INLET_SOLID_ENTH");
  const double out_h = x(rpt, "OUTLET_VAP_MOLE") * x(rpt, "OUTLET_VAP_ENTH") +
                       x(rpt, "OUTLET_SOLID_MASS") * x(rpt, "OUTLET_SOLID_ENTH");
  EXPECT_NEAR((in - out_h) * 1e-6, x(rpt, "HEAT_LOSS"), 1e-9);
  EXPECT_GT(x(rpt, "HEAT_LOSS"), 0.0);
  // The pressure: gained and lost parts cancel in kPa; the catalyst leaves
  // above its inlet pressure, by the pipe's head less its friction.
  EXPECT_NEAR(x(rpt, "STP_DELTA_P") + x(rpt, "STP_VAP_DP") + x(rpt, "STP_SOLID_DP"), 0.0, 1e-9);
  EXPECT_NEAR(x(rpt, "OUTLET_SOLID_PRES"), x(rpt, "INLET_SOLID_PRES") - x(rpt, "INLET_SOLID_DP") + x(rpt, "STP_DELTA_P"),
              1e-9);
  EXPECT_GT(x(rpt, "STP_DELTA_P"), 0.0);
  // Minimum fluidisation by Wen and Yu at the solution's own state (metric:
  // m, kg/m3, cP).
  const double d = x(rpt, "INLET_CAT_DIAM"), rc = x(rpt, "INLET_CAT_DENS"), rg = x(rpt, "VAP_MEAN_DENS"),
               mu = x(rpt, "VAP_VISCOSITY");
  const double pa_s = mu * 1e-3;
  const double ar = d * d * d * rg * (rc - rg) * 9.806599617004395 / (pa_s * pa_s);
  EXPECT_NEAR(x(rpt, "ARCHEMEDES_NO"), ar, 1e-8 * ar);
  const double re = 0.0408 * ar / (std::sqrt(33.7 * 33.7 + 0.0408 * ar) + 33.7);
  const double umf = re * pa_s / (d * rg);
  EXPECT_NEAR(x(rpt, "VEL_MFL"), umf, 1e-8 * umf);
  EXPECT_NEAR(x(rpt, "VOID_MFL"), std::cbrt(1.0 / 14.0), 1e-12);  // the report's 13 digits

  ASSERT_EQ(program("fccplant", "--check --verbose standpipe.plant"), kExitSolved) << out();
  EXPECT_NE(out().find("The check found every block consistent."), std::string::npos) << out();
  EXPECT_NE(out().find("and on nothing undeclared"), std::string::npos) << out();
}

}  // namespace
}  // namespace runtest
