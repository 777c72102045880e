// The yield report's example plant: its model files are what the console
// builder writes in the metric unit set from the example's configuration,
// answers and design case; the plant runner solves it from the builder's
// values in few iterations, only the rows where the initial values deviate
// to correct; the check finds the block consistent.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/plantdsp.h"
#include "host/settings/hoststate.h"
#include "host/runner/newton.h"
#include "host/runner/plant.h"
#include "host/runner/plantfile.h"
#include "host/runner/runner.h"
#include "tests/support/example_run.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace run = eqhost::runner;

const fs::path kExample = fs::path(FCC_SOURCE_DIR) / "examples" / "yield";
const char* const kModelFiles[] = {"YIELD.mdl", "YIELD.mvd", "YIELD.mpd", "YIELD.msd", "YIELD.ppd"};

class RrylExample : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (const auto& e : fs::directory_iterator(kExample)) fs::copy_file(e.path(), dir() / e.path().filename());
  }
  int program(const std::string& name, const std::string& args) { return fcctest::run_program(dir(), name, args); }
  std::string out() const { return fcctest::read_file(dir() / "out.txt"); }
};

TEST_F(RrylExample, ModelFilesAreWhatTheBuilderWrites) {
  for (const char* f : kModelFiles) fs::remove(dir() / f);
  ASSERT_EQ(program("fccbuild", "EQS_RRYLMAK --answers YIELD.answers --units METRIC"), 0) << out();
  EXPECT_TRUE(fcctest::matches_example_files(kExample, dir(), "YIELD", {"mdl", "mvd", "mpd", "msd", "ppd"}));
}

TEST_F(RrylExample, SolvesFromTheBuildersValues) {
  std::vector<std::string> errors;
  std::optional<run::Plant> plant =
      run::load_plant(fcctest::read_file(dir() / "yield.plant"), "yield.plant", dir().string(), errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  ASSERT_TRUE(plant);
  EXPECT_EQ(plant->blocks.size(), 1u);
  run::Evaluator ev(*plant, &PLANTDSP);
  ASSERT_TRUE(ev.setup()) << std_text();
  const run::SolveResult r = run::solve(ev, *plant);
  ASSERT_TRUE(r.converged) << std_text();
  EXPECT_LE(r.iterations, 3);
  // The solution: the seven weight-basis totals 100 (the builder's values
  // already), the zone's coke the coke its catalyst took up.
  std::map<std::string, double> v;
  const run::Block& b = plant->blocks[0];
  for (std::size_t k = 0; k < b.vars.size(); ++k) v[b.vars[k]] = plant->x[k];
  for (const char* total : {"DET_WP_TOT", "DET_GRP_TOT", "EXT_WP_TOT", "EXT_GRP_TOT", "STD_WP_TOT", "STD_GRP_TOT",
                            "YLD_WP_TOT"})
    EXPECT_NEAR(v.at(total), 100.0, 1e-9) << total;
  EXPECT_NEAR(v.at("RISER_COKE_MASS"),
              v.at("RISER_SOLID_MASS_OUT") * v.at("RISER_COKE_ON_CAT_OUT") -
                  v.at("RISER_SOLID_MASS_IN") * v.at("RISER_COKE_ON_CAT_IN"),
              1e-6 * v.at("RISER_COKE_MASS"));
  // A consistent case (the FCC unit's first): the products are the feed
  // with the steam (the dry effluent with the coke is the total feed, the
  // net effluent with it the fresh feed), the coke the spent catalyst's
  // less the entering catalyst's, each coke's elements between 0 and 100 %.
  EXPECT_NEAR(v.at("EF_DRY_MASS") + v.at("TOT_COKE_MASS"), v.at("FD_TOT_MASS"), 1e-6 * v.at("FD_TOT_MASS"));
  EXPECT_NEAR(v.at("EF_NET_MASS") + v.at("TOT_COKE_MASS"), v.at("FD_FRSH_MASS"), 1e-6 * v.at("FD_FRSH_MASS"));
  EXPECT_NEAR(v.at("TOT_COKE_MASS"),
              v.at("SPNT_SOLID_MASS") * v.at("SPNT_COKE_ON_CAT") - v.at("REGEN_SOLID_MASS") * v.at("REGEN_COKE_ON_CAT"),
              1e-6 * v.at("TOT_COKE_MASS"));
  for (const char* coke : {"TOT", "KIN", "STRP", "RISER"})
    for (const char* e : {"C", "H", "O", "N", "S"}) {
      const double pct = v.at(std::string(coke) + "_COKE_" + e);
      EXPECT_GE(pct, 0.0) << coke << " " << e;
      EXPECT_LE(pct, 100.0) << coke << " " << e;
    }
  for (const auto& [name, value] : v)
    if (name.rfind("EF_NET_", 0) == 0) EXPECT_GE(value, -1e-9 * v.at("EF_NET_MASS")) << name;
  EXPECT_NEAR(v.at("DET_WT_COKE"), v.at("TOT_COKE_MASS") + v.at("S_IN_SOX_MASS"), 1e-9);
}

TEST_F(RrylExample, CheckFindsTheBlockConsistent) {
  EXPECT_EQ(program("fccplant", "--check yield.plant"), 0) << out();
  EXPECT_NE(out().find("The check found every block consistent."), std::string::npos) << out();
  EXPECT_EQ(program("fccplant", "yield.plant"), 0) << out();
}

}  // namespace
