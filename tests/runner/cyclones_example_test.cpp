// The cyclone example (examples/cyclones): its model files are what
// `fccbuild EQS_RGCYMAK` writes from its answers (the flue gas from the seed
// examples/seeds/FLUEGAS, the catalyst from the catalyst source's stream 1);
// the plant solves and checks clean; the solution closes the balances; and
// the same plant built and solved with a gauge pressure unit gives the same
// absolute pressures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "frame/plantdsp.h"
#include "host/modelfiles/modelfiles.h"
#include "host/units/units.h"
#include "regenerator/cyclones/rgcy.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/build_record.h"
#include "tests/support/example_run.h"
#include "tests/support/rgcy_block.h"
#include "tests/support/stream_seed.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using eqhost::runner::kExitSolved;

constexpr double kPsi = 6.894757293168361;  // kPa per psi
constexpr double kAtm = 101.325;            // kPa

class CycloneExample : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    fcctest::copy_example_folders(dir(), {"cyclones", "seeds", "csrc"});
    here_ = dir() / "cyclones";
  }
  // A program of the build run in the example's folder; its exit status,
  // with its console in out.txt.
  int program(const std::string& name, const std::string& args) { return fcctest::run_program(here_, name, args); }
  std::string out() const { return fcctest::read_file(here_ / "out.txt"); }
  std::string report() const { return fcctest::read_file(here_ / "cyclones.rpt"); }
  double x(const std::string& rpt, const std::string& var) const { return listed(rpt, "CYC1", var); }

  fs::path here_;
};

TEST_F(CycloneExample, CommittedFilesAreWhatTheBuilderWrites) {
  for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl"}) fs::remove(here_ / (std::string("CYC1.") + e));
  ASSERT_EQ(program("fccbuild", "EQS_RGCYMAK --answers CYC1.answers --units METRIC"), 0) << out();
  ASSERT_TRUE(fcctest::matches_example_files(fs::path(FCC_SOURCE_DIR) / "examples" / "cyclones", here_, "CYC1",
                                            {"mvd", "mpd", "msd", "ppd", "mdl"}));
  // The start values: the cyclone's default inlet and outlet areas.
  std::string why;
  const std::optional<mdl::VariableData> v = mdl::read_variables(here_.string() + "/", "CYC1", &why);
  ASSERT_TRUE(v) << why;
  EXPECT_DOUBLE_EQ(v->values[70], 19.6349375);  // CYCL_INLET_SEC_AREA, m2
  EXPECT_DOUBLE_EQ(v->values[71], 4.908734375);  // CYCL_OUTLET_SEC_AREA
}

TEST_F(CycloneExample, TheSeedHoldsTheFormationEnthalpyAndTheIdealGasVolume) {
  std::string why;
  const std::optional<mdl::VariableData> s = mdl::read_variables((dir() / "seeds").string() + "/", "FLUEGAS", &why);
  ASSERT_TRUE(s) << why;
  ASSERT_EQ(s->values.size(), 10u);
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  set_model("FLUEGAS");
  eqs_int topt[75], err = 0;
  std::fill(topt, topt + 75, -1);
  const eqs_int zero = 0, len = 176, one = 1, n = 5;
  fcctest::Text<16> count(" 75"), props("Z, V, H");
  EQS_THERMOP("FLUEGAS", &zero, "Initialize", &len, count.c, topt, &err, 7, 10, 16);
  EQS_THERMOP("FLUEGAS", &zero, "Thermo Properties", &len, props.c, topt, &err, 7, 17, 16);
  topt[5] = 2;  // the formation method of THERMO ENTHALPY METHOD = FORMATION
  eqs_int nums[5];
  for (int k = 0; k < 5; ++k) nums[k] = fcctest::component_number(std::vector<std::string>{"N2", "O2", "CO", "CO2", "H2O"}[k]);
  const double* y = s->values.data() + 5;
  double rl[20], rv[20], w[4][176];
  EQS_THERMO(topt, &one, &n, nums, y, y, &s->values[1], &s->values[2], rl, rv, w[0], w[1], w[2], w[3], &err);
  ASSERT_EQ(err, 0);
  EXPECT_NEAR(s->values[3], rv[2], 1e-8 * std::fabs(rv[2]));
  EXPECT_NEAR(s->values[4], rv[1], 1e-8 * rv[1]);
  double sum = 0;
  for (int k = 0; k < 5; ++k) sum += y[k];
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST_F(CycloneExample, SolvesChecksAndClosesTheBalances) {
  ASSERT_EQ(program("fccplant", "cyclones.plant"), kExitSolved) << out();
  const std::string rpt = report();
  ASSERT_FALSE(rpt.empty());
  // Dry mole and weight percentages each sum to 100.
  double mol = 0, wt = 0;
  for (const char* c : {"N2", "O2", "CO", "CO2"}) {
    mol += x(rpt, std::string("DRY_MOLEPCT_") + c);
    wt += x(rpt, std::string("DRY_WTPCT_") + c);
  }
  EXPECT_NEAR(mol, 100.0, 1e-8);
  EXPECT_NEAR(wt, 100.0, 1e-8);
  // The solids pass unchanged.
  for (const char* f : {"SOLID_MASS", "CAT_DIAM", "CAT_DENS", "COKE_DENS", "CAT_CP", "COKE_CP", "COKE_ON_CAT", "COKE_C",
                        "COKE_S", "CAT_NIEQ"})
    EXPECT_DOUBLE_EQ(x(rpt, std::string("OUTLET_") + f), x(rpt, std::string("INLET_") + f)) << f;
  // The energy balance closes with the heat loss (metric: MM kcal/h).
  const double in = x(rpt, "INLET_VAP_MOLES") * x(rpt, "INLET_VAP_ENTH") +
                    x(rpt, "INLET_SOLID_MASS") * x(rpt, "INLET_SOLID_ENTH");
  const double out_h = x(rpt, "OUTLET_VAP_MOLES") * x(rpt, "OUTLET_VAP_ENTH") +
                       x(rpt, "OUTLET_SOLID_MASS") * x(rpt, "OUTLET_SOLID_ENTH");
  EXPECT_NEAR((in - out_h) * 1e-6, x(rpt, "CYCL_HEAT_LOSS"), 1e-8);
  EXPECT_EQ(x(rpt, "CYCL_HEAT_LOSS"), 0.25);
  // The inlet velocity head in kPa, by hand: 0.0005 K rho u^2.
  EXPECT_EQ(x(rpt, "CYCL_DP_VEL_PARM"), 1.0);
  EXPECT_NEAR(x(rpt, "CYCL_DELTA_P_VEL_IN"),
              0.0005 * x(rpt, "CYCL_BULK_DENSITY") * std::pow(x(rpt, "CYCL_INLET_VELOCITY"), 2), 1e-10);
  EXPECT_NEAR(x(rpt, "OUTLET_VAP_PRES"),
              x(rpt, "INLET_VAP_PRES") - 1.5 - x(rpt, "CYCL_DELTA_P_VEL_IN") - x(rpt, "CYCL_DELTA_P_VAPOR"), 1e-9);

  ASSERT_EQ(program("fccplant", "--check --verbose cyclones.plant"), kExitSolved) << out();
  EXPECT_NE(out().find("The check found every block consistent."), std::string::npos) << out();
  EXPECT_NE(out().find("and on nothing undeclared"), std::string::npos) << out();
}

// The plant in psig: seeds with gauge pressures, the model built and solved
// with PSIG as the current pressure unit. The absolute pressures are those
// of the example's kPa solution.
TEST_F(CycloneExample, GaugePressuresGiveTheSameAbsolutePressures) {
  ASSERT_EQ(program("fccplant", "cyclones.plant"), kExitSolved) << out();
  const std::string kpa = report();

  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  ASSERT_TRUE(eqhost::units::set_current("PSIG"));
  auto gauge = [](double p) { return (p - kAtm) / kPsi; };
  std::string why;
  // The flue gas and the catalyst source's stream 1, with gauge pressures.
  std::optional<mdl::VariableData> flue = mdl::read_variables((dir() / "seeds").string() + "/", "FLUEGAS", &why);
  std::optional<mdl::VariableData> cat = mdl::read_variables((dir() / "csrc").string() + "/", "CSRC", &why);
  ASSERT_TRUE(flue && cat) << why;
  fcctest::StreamSeed seed{"Streams in psig", {{1, {}}, {2, {}}}};
  for (std::size_t k = 0; k < flue->values.size(); ++k)
    seed.streams[0].variables.push_back({"V" + std::to_string(k), k == 2 ? gauge(flue->values[k]) : flue->values[k], ""});
  int field = 0;
  for (std::size_t j = 0; j < cat->values.size(); ++j) {
    if (cat->flags[mdl::kStreamFlag][j] != 1) continue;
    const double v = cat->values[j];
    seed.streams[1].variables.push_back({"C" + std::to_string(field), field == 2 ? gauge(v) : v, ""});
    ++field;
  }
  ASSERT_EQ(field, 17);
  ASSERT_TRUE(fcctest::write_stream_seed(here_, "GAUGE", seed, &why)) << why;

  write_file("cyclones/GCYC.CFG", fcctest::read_file(here_ / "CYC1.CFG"));
  const fs::path old = fs::current_path();
  fs::current_path(here_);
  fcctest::build_cyclone({"GCYC", "Y", "GAUGE", "1", "", "2"});
  fs::current_path(old);
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  fcctest::write_build_record(here_, "GCYC");

  char drop[32];
  std::snprintf(drop, sizeof drop, "%.17g", 1.5 / kPsi);
  write_file("cyclones/gauge.plant", std::string("units metric\nblock GCYC EQS_RGCY\nfix GCYC.INLET_VAP_DELTA_P ") +
                                         drop + "\nfix GCYC.CYCL_HEAT_LOSS 0.25\ntolerance 1e-8\nreport gauge.rpt\n");
  set_fallback(PLANTDSP);
  eqhost::runner::RunOptions o;
  ASSERT_EQ(eqhost::runner::run_plant((here_ / "gauge.plant").string(), TEST_PLANTDSP, o), kExitSolved) << console();
  const std::string psig = fcctest::read_file(here_ / "gauge.rpt");
  for (const char* p : {"INLET_VAP_PRES", "OUTLET_VAP_PRES", "INLET_SOLID_PRES", "OUTLET_SOLID_PRES"}) {
    EXPECT_NEAR(listed(psig, "GCYC", p) * kPsi + kAtm, listed(kpa, "CYC1", p), 1e-7) << p;
  }
  for (const char* d : {"INLET_SOLID_DELTA_P", "CYCL_DELTA_P_VEL_IN"})
    EXPECT_NEAR(listed(psig, "GCYC", d) * kPsi, listed(kpa, "CYC1", d), 1e-9) << d;
  EXPECT_NEAR(listed(psig, "GCYC", "OUTLET_VAP_TEMP"), listed(kpa, "CYC1", "OUTLET_VAP_TEMP"), 1e-8);
}

}  // namespace
}  // namespace runtest
