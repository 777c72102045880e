// The slide valve example (examples/slidevalve): its model files are what
// `fccbuild EQS_RRSVMAK` writes from its answers (the flue gas from the seed
// examples/seeds/FLUEGAS, the catalyst from the catalyst source's stream 1);
// the plant, which calls the valve directly, solves and checks clean; and
// the solution meets the flux equation, the pressure chain and the energy
// balance worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "host/modelfiles/modelfiles.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/example_run.h"
#include "tests/support/host_fixture.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using eqhost::runner::kExitSolved;

class SlideValveExample : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    fcctest::copy_example_folders(dir(), {"slidevalve", "seeds", "csrc"});
    here_ = dir() / "slidevalve";
  }
  // A program of the build run in the example's folder; its exit status,
  // with its console in out.txt.
  int program(const std::string& name, const std::string& args) { return fcctest::run_program(here_, name, args); }
  std::string out() const { return fcctest::read_file(here_ / "out.txt"); }
  std::string report() const { return fcctest::read_file(here_ / "slidevalve.rpt"); }
  // The example plant with its heat loss set to LOSS.
  void heat_loss(double loss) {
    std::string p = fcctest::read_file(here_ / "slidevalve.plant");
    p = std::regex_replace(p, std::regex("fix SV1.HEAT_LOSS +[0-9.]+"), "fix SV1.HEAT_LOSS " + std::to_string(loss));
    std::ofstream(here_ / "slidevalve.plant") << p;
  }

  fs::path here_;
};

TEST_F(SlideValveExample, CommittedFilesAreWhatTheBuilderWrites) {
  for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl"}) fs::remove(here_ / (std::string("SV1.") + e));
  ASSERT_EQ(program("fccbuild", "EQS_RRSVMAK --answers SV1.answers --units METRIC"), 0) << out();
  ASSERT_TRUE(fcctest::matches_example_files(fs::path(FCC_SOURCE_DIR) / "examples" / "slidevalve", here_, "SV1",
                                            {"mvd", "mpd", "msd", "ppd", "mdl"}));
  std::string why;
  const std::optional<mdl::VariableData> v = mdl::read_variables(here_.string() + "/", "SV1", &why);
  ASSERT_TRUE(v) << why;
  EXPECT_EQ(v->values[0], 2900.0);       // the seed's flue gas
  EXPECT_EQ(v->values[12], 1005000.0);   // the catalyst source's solid
  EXPECT_DOUBLE_EQ(v->values[63], 0.1);  // VALVE_OPEN_AREA, m2
}

TEST_F(SlideValveExample, SolvesChecksAndMeetsTheHandWorkedEquations) {
  ASSERT_EQ(program("fccplant", "slidevalve.plant"), kExitSolved) << out();
  const std::string rpt = report();
  ASSERT_FALSE(rpt.empty());
  const auto x = [&](const std::string& var) { return listed(rpt, "SV1", var); };
  // The flux in kg/(s m2) from kg/h and m2: 44.823 Cv (dP[kPa] rho_bulk)^0.5.
  EXPECT_NEAR(x("CAT_FLUX_EFF") / 3600.0, 44.823 * x("VALVE_CV") * std::sqrt(x("VALVE_DELTA_P") * x("BULK_DENSITY_IN")),
              1e-9);
  EXPECT_NEAR(x("CAT_FLUX_EFF") * x("VALVE_EFF_AREA"), x("INLET_SOLID_MASS"), 1e-6);
  EXPECT_NEAR(x("BULK_DENSITY_IN"), 0.5 * x("INLET_SOLID_DENS"), 1e-9);
  // The catalyst and its make-up pass unchanged.
  for (const char* f : {"SOLID_MASS", "SOLID_DENS", "CAT_DIAM", "CAT_DENS", "COKE_DENS", "CAT_CP", "COKE_CP",
                        "COKE_ON_CAT", "COKE_C", "COKE_H", "COKE_O", "COKE_N", "COKE_S", "CAT_NIEQ"})
    EXPECT_DOUBLE_EQ(x(std::string("OUTLET_") + f), x(std::string("INLET_") + f)) << f;
  // Outlet pressure: inlet vapour pressure less the inlet drop and the valve's.
  EXPECT_NEAR(x("OUTLET_VAP_PRES"), x("INLET_VAP_PRES") - x("INLET_VAP_DP_IN") - x("VALVE_DELTA_P"), 1e-10);
  EXPECT_EQ(x("INLET_VAP_DP_IN"), 2.0);
  EXPECT_DOUBLE_EQ(x("OUTLET_SOLID_PRES"), x("OUTLET_VAP_PRES"));
  // The energy balance closes with the heat loss (MM kcal/h).
  const double in = x("INLET_VAP_MOLES") * x("INLET_VAP_ENTH") + x("INLET_SOLID_MASS") * x("INLET_SOLID_ENTH");
  const double out_h = x("OUTLET_VAP_MOLES") * x("OUTLET_VAP_ENTH") + x("OUTLET_SOLID_MASS") * x("OUTLET_SOLID_ENTH");
  EXPECT_NEAR((in - out_h) * 1e-6, x("HEAT_LOSS"), 1e-9);
  EXPECT_EQ(x("HEAT_LOSS"), 0.02);

  ASSERT_EQ(program("fccplant", "--check --verbose slidevalve.plant"), kExitSolved) << out();
  EXPECT_NE(out().find("The check found every block consistent."), std::string::npos) << out();
  EXPECT_NE(out().find("no structural twin"), std::string::npos) << out();
}

// Without a heat loss the outlet temperature lies between the two inlet
// temperatures, where the catalyst gives up what the vapour takes up.
TEST_F(SlideValveExample, WithoutHeatLossTheStreamsShareTheirHeat) {
  heat_loss(0.0);
  ASSERT_EQ(program("fccplant", "slidevalve.plant"), kExitSolved) << out();
  const std::string rpt = report();
  const auto x = [&](const std::string& var) { return listed(rpt, "SV1", var); };
  const double t = x("OUTLET_VAP_TEMP"), t_v = x("INLET_VAP_TEMP"), t_s = x("INLET_SOLID_TEMP");
  EXPECT_GT(t, std::min(t_v, t_s));
  EXPECT_LT(t, std::max(t_v, t_s));
  // The catalyst's heat by hand: cp = (Cp_coke r + Cp_cat) / (1 + r), kcal/kg C.
  const double r = x("INLET_COKE_ON_CAT");
  const double cp = (x("INLET_COKE_CP") * r + x("INLET_CAT_CP")) / (1.0 + r);
  const double given = x("INLET_SOLID_MASS") * cp * (t_s - t);
  // The vapour's enthalpy at the outlet temperature from the host's
  // properties on the formation basis.
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  set_model("SV1");
  eqs_int topt[75], err = 0;
  std::fill(topt, topt + 75, -1);
  const eqs_int zero = 0, len = 176, one = 1, n = 5;
  fcctest::Text<16> count(" 75"), props("Z, V, H");
  EQS_THERMOP("SV1", &zero, "Initialize", &len, count.c, topt, &err, 3, 10, 16);
  EQS_THERMOP("SV1", &zero, "Thermo Properties", &len, props.c, topt, &err, 3, 17, 16);
  topt[5] = 2;
  eqs_int nums[5];
  const char* comps[5] = {"N2", "O2", "CO", "CO2", "H2O"};
  double y[5];
  for (int k = 0; k < 5; ++k) {
    nums[k] = fcctest::component_number(comps[k]);
    y[k] = x(std::string("INLET_VAP_") + comps[k]);
  }
  double rl[20], rv[20], w[4][176];
  const double p = x("OUTLET_VAP_PRES");
  EQS_THERMO(topt, &one, &n, nums, y, y, &t, &p, rl, rv, w[0], w[1], w[2], w[3], &err);
  ASSERT_EQ(err, 0);
  const double taken = x("INLET_VAP_MOLES") * (rv[2] - x("INLET_VAP_ENTH"));
  EXPECT_NEAR(given, taken, 1e-6 * std::fabs(given));
  EXPECT_GT(std::fabs(given), 1e5);
}

}  // namespace
}  // namespace runtest
