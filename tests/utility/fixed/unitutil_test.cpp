// The utility models on the unit's streams (examples/unitutil): the family
// examples' slide valve and yield report solved by their own plants and
// saved, the host-described blocks written by fccfixed, and the plant that
// connects them solved and checked clean. At the solution the connected
// values are recomputed from the blocks' own values; the ports whose units
// differ are refused by the runner.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "frame/plantdsp.h"
#include "host/modelfiles/modelfiles.h"
#include "host/tools/fixedlayouts.h"
#include "host/runner/runner.h"
#include "tests/support/host_fixture.h"
#include "tests/utility/fixed/in_process.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;

using fcctest::in_process;

const fs::path kExamples = fs::path(FCC_SOURCE_DIR) / "examples";

class UnitUtility : public fcctest::HostTest {
 protected:
  // The example's steps: take the slide valve and the yield report with
  // their plants, save both, write the four host-described blocks.
  void SetUp() override {
    HostTest::SetUp();
    for (const auto& [folder, model] : {std::pair{"slidevalve", "SV1"}, std::pair{"yield", "YIELD"}})
      for (const auto& e : fs::directory_iterator(kExamples / folder)) {
        const std::string f = e.path().filename().string();
        if (f.rfind(std::string(model) + ".", 0) == 0 || e.path().extension() == ".plant")
          fs::copy_file(e.path(), dir() / f);
      }
    fs::copy_file(kExamples / "unitutil" / "unitutil.plant", dir() / "unitutil.plant");
    ASSERT_EQ(run("slidevalve.plant", false, true), eqhost::runner::kExitSolved) << std_text();
    ASSERT_EQ(run("yield.plant", false, true), eqhost::runner::kExitSolved) << std_text();
    const fs::path cwd = fs::current_path();
    fs::current_path(dir());
    int written = 0;
    for (const auto& [routine, block] : {std::pair{"EQX_MAT", "ECAT"}, std::pair{"EQS_RONCOR", "GASRON"},
                                         std::pair{"EQS_SPGRCOR", "GASSPGR"}, std::pair{"EQX_EFFLCALC", "EFFLU"}})
      written += eqhost::fixed::command({routine, block, "--units", "metric"}, in_process) == 0 ? 1 : 0;
    fs::current_path(cwd);
    ASSERT_EQ(written, 4);
  }
  int run(const std::string& plant, bool check, bool save) {
    eqhost::runner::RunOptions o;
    o.check = check;
    o.save = save;
    o.routines = in_process;
    return eqhost::runner::run_plant((dir() / plant).string(), PLANTDSP, o);
  }
  // A block's saved values by name.
  std::map<std::string, double> values(const char* block) {
    std::string why;
    const std::optional<mdl::VariableData> v = mdl::read_variables(model_dir(), block, &why);
    EXPECT_TRUE(v) << why;
    std::map<std::string, double> m;
    if (v)
      for (std::size_t k = 0; k < v->names.size(); ++k) m[v->names[k]] = v->values[k];
    return m;
  }
};

TEST_F(UnitUtility, PlantSolvesChecksCleanAndCarriesTheConnectedValues) {
  testing::internal::CaptureStdout();
  const int checked = run("unitutil.plant", true, false);
  const std::string console = testing::internal::GetCapturedStdout();
  ASSERT_EQ(checked, eqhost::runner::kExitSolved) << console;
  EXPECT_NE(console.find("The check found every block consistent."), std::string::npos) << console;
  ASSERT_EQ(run("unitutil.plant", false, true), eqhost::runner::kExitSolved) << std_text();
  auto sv = values("SV1"), y = values("YIELD"), cat = values("ECAT"), ron = values("GASRON"),
       sg = values("GASSPGR"), eff = values("EFFLU");

  // The circulating catalyst's nickel equivalent is the balance's first
  // weighted sum of the equilibrium catalyst's contents, through the valve.
  const double nieq = cat["ECAT_C1"] + cat["W1_C2"] * cat["ECAT_C2"] + cat["W1_LAID3"] * (cat["ECAT_C3"] - cat["FRESH_C3"]);
  EXPECT_NEAR(sv["INLET_CAT_NIEQ"], nieq, 1e-9 * nieq);
  EXPECT_NEAR(sv["OUTLET_CAT_NIEQ"], nieq, 1e-9 * nieq);
  EXPECT_GT(nieq, 0.0);

  // Octane and gravity of the gasoline from the yield report's conversion,
  // gasoline yield and C5 olefins, with the plant's coefficients.
  const double conv = y["CONV_NET_WTPCT"], gas = y["YLD_WP_G_LUMP_C5PLUS"], ole = y["TOT_WP_C5_OLE"];
  EXPECT_NEAR(ron["OUTPUT_1"], 89.7 + 0.08 * conv + 0.3 * ole - 6.5, 1e-9);
  EXPECT_NEAR(ron["OUTPUT_2"], 14.1, 1e-12);
  EXPECT_NEAR(sg["OUTPUT_1"], 0.74 - 0.001 * conv + 0.002 * gas - 0.02, 1e-12);
  for (const char* in : {"INPUT_1", "INPUT_2", "INPUT_3"}) EXPECT_EQ(sg[in], ron[in]) << in;

  // The effluent calculation's cuts hold the yield report's effluent mass.
  EXPECT_NEAR(eff["EFF_MOLES"], y["EF_IN_MOLES"], 0.0);
  EXPECT_NEAR(eff["CUT_TOTAL"], y["EF_IN_MASS"], 1e-9 * y["EF_IN_MASS"]);
}

// The balance holds its temperature in F, its feed rate in LB/H and its
// catalyst rates in short tons a day: connected with the unit's metric
// streams they would take numbers in other units, which the runner refuses.
TEST_F(UnitUtility, PortsInOtherUnitsAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"connect SV1.INLET_SOLID_TEMP ECAT.TEMP_F",
       "\"SV1.INLET_SOLID_TEMP\" (C) and \"ECAT.TEMP_F\" (F) hold temperature values in different units"},
      {"connect YIELD.FD_TOT_MASS ECAT.FEED_RATE",
       "\"YIELD.FD_TOT_MASS\" (KG/H) and \"ECAT.FEED_RATE\" (LB/H) hold mass flows in different units"},
      {"connect SV1.INLET_SOLID_MASS ECAT.LOSS1_RATE",
       "\"SV1.INLET_SOLID_MASS\" (KG/H) and \"ECAT.LOSS1_RATE\" (STON/D) hold mass flows in different units"},
  };
  std::ifstream in(dir() / "unitutil.plant");
  const std::string base((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const auto& [line, refusal] : cases) {
    std::ofstream(dir() / "refused.plant") << base << line << "\n";
    testing::internal::CaptureStdout();
    const int status = run("refused.plant", false, false);
    const std::string errors = testing::internal::GetCapturedStdout();
    EXPECT_NE(status, eqhost::runner::kExitSolved) << line;
    EXPECT_NE(errors.find(refusal), std::string::npos) << line << "\n" << errors;
  }
}

// The committed folder holds what the steps make (the slide valve and the
// yield report as their plants saved them, the host-described blocks as
// fccfixed wrote them): its plant, run there as it is, solves and checks
// clean.
class UnitUtilityFolder : public fcctest::HostTest {};

TEST_F(UnitUtilityFolder, CommittedPlantSolvesAndChecksClean) {
  for (const auto& e : fs::directory_iterator(kExamples / "unitutil"))
    fs::copy_file(e.path(), dir() / e.path().filename());
  eqhost::runner::RunOptions o;
  o.routines = in_process;
  EXPECT_EQ(eqhost::runner::run_plant((dir() / "unitutil.plant").string(), PLANTDSP, o), eqhost::runner::kExitSolved)
      << std_text();
  EXPECT_NE(std_text().find("The plant converged in "), std::string::npos) << std_text();
  o.check = true;
  EXPECT_EQ(eqhost::runner::run_plant((dir() / "unitutil.plant").string(), PLANTDSP, o), eqhost::runner::kExitSolved)
      << std_text();
  EXPECT_NE(std_text().find("The check found every block consistent."), std::string::npos) << std_text();
}

}  // namespace
