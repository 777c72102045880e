// The dense bed's example plant: its model files are what the console
// builder writes; the plant runner solves it from the builder's values; the
// solution keeps the elements and the coke, splits the carbon into CO and
// CO2 by the intrinsic ratio's correlation, heats the bed as the coke burns
// and gives profiles that run the way a bed does. A copy without the
// analytic Jacobian reaches the same solution through differences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "frame/plantdsp.h"
#include "host/settings/hoststate.h"
#include "host/runner/newton.h"
#include "host/runner/plant.h"
#include "host/runner/plantfile.h"
#include "host/runner/runner.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace run = eqhost::runner;

const fs::path kExample = fs::path(FCC_SOURCE_DIR) / "examples" / "densebed";

class RgdbExample : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (const char* f : {"RGDB.CFG", "RGDB.answers", "RGSEED.mvd", "RGSEED.mpd", "RGDB.mcd", "RGDB.mvd", "RGDB.mpd",
                          "RGDB.msd", "RGDB.ppd", "RGDB.mbr", "rgdb.plant"})
      fs::copy_file(kExample / f, dir() / f, fs::copy_options::overwrite_existing);
  }
  // The plant text without its report, with some specified variables fixed
  // at other values than their stored ones.
  std::string plant_text(const std::map<std::string, double>& fixes = {}) const {
    std::istringstream in(fcctest::read_file(dir() / "rgdb.plant"));
    std::string out, line;
    while (std::getline(in, line))
      if (line.rfind("report", 0) != 0) out += line + "\n";
    for (const auto& [var, value] : fixes) out += "fix " + var + " " + std::to_string(value) + "\n";
    return out;
  }
  // Solve a plant text in the model directory; the variables by name. With
  // REPORT the blocks' reports are written after the solve and kept.
  std::optional<std::map<std::string, double>> solve(const std::string& text, int* iterations = nullptr,
                                                     std::string* report = nullptr) {
    std::vector<std::string> errors;
    std::optional<run::Plant> plant = run::load_plant(text, "rgdb.plant", dir().string(), errors);
    if (!plant) {
      for (const auto& e : errors) ADD_FAILURE() << e;
      return std::nullopt;
    }
    run::Evaluator ev(*plant, &PLANTDSP);
    if (!ev.setup()) return std::nullopt;
    const run::SolveResult r = run::solve(ev, *plant);
    if (!r.converged) return std::nullopt;
    if (iterations != nullptr) *iterations = static_cast<int>(r.iterations);
    if (report != nullptr) {
      eqhost::clear_written(eqhost::kUnitRpt);
      if (!ev.reports()) return std::nullopt;
      *report = eqhost::written(eqhost::kUnitRpt);
    }
    std::map<std::string, double> v;
    const run::Block& b = plant->blocks[0];
    for (std::size_t k = 0; k < b.vars.size(); ++k) v[b.vars[k]] = plant->x[k];
    return v;
  }
};

TEST_F(RgdbExample, ModelFilesAreWhatTheBuilderWrites) {
  const fs::path build = fs::path(FCC_BINARY_DIR) / "fccbuild";
  const std::string cmd = "cd '" + dir().string() + "' && '" + build.string() +
                          "' EQS_RGDBMAK --answers RGDB.answers --units METRIC > build.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << fcctest::read_file(dir() / "build.log");
  for (const char* f : {"RGDB.mcd", "RGDB.mvd", "RGDB.mpd", "RGDB.msd", "RGDB.ppd"})
    EXPECT_EQ(fcctest::read_file(dir() / f), fcctest::read_file(kExample / f)) << f;
}

// The gas's change from the inlets to the flue gas, component by component.
struct Gas {
  double d[5];
};
Gas change(const std::map<std::string, double>& v) {
  static const char* gases[5] = {"N2", "O2", "CO", "CO2", "H2O"};
  Gas g{};
  for (int i = 0; i < 5; ++i) {
    const std::string c = gases[i];
    g.d[i] = v.at("MIX_GAS_OUT_MOLES") * v.at("MIX_GAS_OUT_MF_" + c);
    for (const char* in : {"SPENT_VAP", "REGEN_AIR", "ENRICH_AIR"})
      g.d[i] -= v.at(std::string(in) + "_MOLES") * v.at(std::string(in) + "_MF_" + c);
  }
  return g;
}
double element_off_catalyst(const std::map<std::string, double>& v, const char* element) {
  double s = 0.0;
  for (const char* in : {"SPENT", "CYCL", "REFLUX"})
    s += v.at(std::string(in) + "_SOLID_MASS") * v.at(std::string(in) + "_COKE_ON_CAT") *
         v.at(std::string(in) + "_COKE_" + element);
  for (const char* out : {"ENTR", "REGEN"})
    s -= v.at(std::string(out) + "_SOLID_MASS") * v.at(std::string(out) + "_COKE_ON_CAT") *
         v.at(std::string(out) + "_COKE_" + element);
  return s;
}

TEST_F(RgdbExample, SolutionKeepsTheElements) {
  int iterations = 0;
  const auto v = solve(plant_text(), &iterations);
  ASSERT_TRUE(v) << std_text();
  EXPECT_LE(iterations, 30);
  const Gas g = change(*v);
  // Metric units: kg/h per kmol/h is 1.
  const double carbon = element_off_catalyst(*v, "C"), hydrogen = element_off_catalyst(*v, "H");
  ASSERT_GT(carbon, 0.0);
  EXPECT_NEAR(12.01115 * (g.d[2] + g.d[3]), carbon, 1e-8 * carbon);
  EXPECT_NEAR(2.0 * 1.00797 * g.d[4], hydrogen, 1e-8 * hydrogen);
  EXPECT_NEAR(-2.0 * g.d[1], g.d[2] + 2.0 * g.d[3] + g.d[4], 1e-8 * std::fabs(g.d[1]));
  EXPECT_NEAR(g.d[0], 0.0, 1e-8 * v->at("MIX_GAS_OUT_MOLES"));
  EXPECT_EQ(v->at("MASS_COKE_BURN_INIT"), 0.0);
  EXPECT_NEAR(v->at("TOTAL_COKE_MASS_IN") - v->at("TOTAL_COKE_MASS_OUT"), v->at("MASS_COKE_BURN_FINAL"),
              1e-8 * v->at("MASS_COKE_BURN_FINAL"));
  // The heats of formation carry the heat of combustion: the bed is hotter
  // than the spent catalyst that enters it.
  EXPECT_GT(v->at("EMULSION_TEMP"), v->at("SPENT_SOLID_TEMP"));
}

// The energy balance of the solved example, each term recomputed from the
// solved variables in the example's metric units (kg/h, kmol/h, kcal; the
// duties in MM kcal/h, so 1e-6 per kcal/h): the gas's enthalpy from the
// bottom's mixed inlet to the flue gas, the catalyst's from the entering
// streams to the entrained and regenerated ones less the heat of the coke
// burnt (217.39 kcal/kg), the desorption of the stripper's coke and of the
// rest of the burnt coke, the loss through the wall and with the
// circulation; with the duties of the coolers they close to zero.
TEST_F(RgdbExample, HeatBalanceTermsFromTheSolution) {
  const auto s = solve(plant_text());
  ASSERT_TRUE(s) << std_text();
  const std::map<std::string, double>& v = *s;
  auto at = [&](const std::string& n) { return v.at(n); };
  constexpr double kMM = 1e-6;
  const double gas = kMM * (at("MIX_GAS_OUT_MOLES") * at("MIX_GAS_OUT_ENTH") -
                            at("INIT_TOT_GAS_MOLES") * at("INIT_TOT_GAS_ENTH"));
  auto solids = [&](const char* stream) {
    return at(std::string(stream) + "_SOLID_MASS") * at(std::string(stream) + "_SOLID_ENTH");
  };
  const double burnt = at("MASS_COKE_BURN_FINAL"), stripped = at("MASS_STRIPPER_COKE");
  const double catalyst = kMM * (solids("ENTR") + solids("REGEN") - solids("SPENT") - solids("CYCL") - solids("REFLUX") -
                                 217.39 * burnt);
  const double desorption =
      kMM * (at("DH_STRIPPER_COKE_DESORP") * stripped + (burnt - stripped) * at("DH_COKE_DESORP"));
  const double loss =
      at("TOT_BED_WALL_AREA") * at("HEAT_LOSS_AREA_PARM") + at("INIT_TOT_CAT_MASS") * at("HEAT_LOSS_CIRC_PARM");
  EXPECT_NEAR(at("DELTA_ENTH_TOT_GAS"), gas, 1e-9 * std::fabs(gas));
  EXPECT_NEAR(at("DELTA_ENTH_TOT_CAT"), catalyst, 1e-9 * std::fabs(catalyst));
  EXPECT_NEAR(at("HEAT_LOSS_TOT"), loss, 1e-9 * std::max(1.0, std::fabs(loss)));
  const double sum = desorption + at("EXT_HEAT_REMOVAL") - at("EXT_HEAT_ADDITION") + gas + catalyst + loss;
  EXPECT_NEAR(sum, 0.0, 1e-8 * (std::fabs(gas) + std::fabs(catalyst)))
      << "gas " << gas << ", catalyst " << catalyst << ", desorption " << desorption << ", loss " << loss;
  // Coke burns, and every term takes part.
  EXPECT_GT(burnt, 0.0);
  for (double term : {gas, catalyst, desorption, loss}) EXPECT_NE(term, 0.0);
}

TEST_F(RgdbExample, ProfilesUpTheBed) {
  const auto v = solve(plant_text());
  ASSERT_TRUE(v) << std_text();
  // The points of the four splines in order, the junction copies skipped.
  auto at = [&](const std::string& stem, int s, int p) {
    return v->at(stem + "_" + std::to_string(s) + "_" + std::to_string(p));
  };
  std::vector<std::pair<int, int>> points;
  for (int s = 1; s <= 4; ++s)
    for (int p = s == 1 ? 1 : 2; p <= 4; ++p) points.push_back({s, p});
  for (const char* rising : {"COKE_BURN", "BED_MASS_HOLDUP", "TOT_VOL_BED", "EFF_BUB_RES_TIME"})
    for (std::size_t k = 1; k < points.size(); ++k)
      EXPECT_GT(at(rising, points[k].first, points[k].second), at(rising, points[k - 1].first, points[k - 1].second))
          << rising << " at " << points[k].first << "," << points[k].second;
  for (const char* falling : {"BED_PRES", "PARTIAL_PRES_O2"})
    for (std::size_t k = 1; k < points.size(); ++k)
      EXPECT_LT(at(falling, points[k].first, points[k].second), at(falling, points[k - 1].first, points[k - 1].second))
          << falling << " at " << points[k].first << "," << points[k].second;
}

// Without the afterburn on the catalyst (its pre-exponential at -40, as the
// homogeneous one is), the carbon burns to CO and CO2 in the intrinsic
// ratio of the bed's temperature.
TEST_F(RgdbExample, CarbonMonoxideByItsCorrelation) {
  double last_t = 0.0;
  for (double removal : {0.0, 2.0}) {
    SCOPED_TRACE(removal);
    const auto v = solve(plant_text({{"RGDB.LNA_COKECOHETBURN", -40.0}, {"RGDB.EXT_HEAT_REMOVAL", removal}}));
    ASSERT_TRUE(v) << std_text();
    const Gas g = change(*v);
    const double t = v->at("EMULSION_TEMP") + 273.15;
    EXPECT_NEAR(g.d[2] / g.d[3], std::exp(-6239.8194 / t + 6.955896), 1e-8 * g.d[2] / g.d[3]);
    EXPECT_NE(t, last_t);
    last_t = t;
  }
}

// The report of the solved example in its formats: SUMMARY (five pages),
// FULL (six), NONE with the new spline placement (its page alone).
TEST_F(RgdbExample, ReportPages) {
  struct Case {
    const char* what;
    const char* statements;
    const char* golden;
    int pages;
  };
  for (const Case& c : {Case{"summary", "", "densebed/report_summary.txt", 5},
                        Case{"full", "REPORT FORMAT = FULL\n", "densebed/report_full.txt", 6},
                        Case{"none, new splines", "REPORT FORMAT = NONE\nRECONFIGURE SPLINE PLACEMENT = YES\n",
                             "densebed/report_splines.txt", 1}}) {
    SCOPED_TRACE(c.what);
    std::ofstream(dir() / "RGDB.CFG") << fcctest::read_file(kExample / "RGDB.CFG") << c.statements;
    std::string report;
    ASSERT_TRUE(solve(plant_text(), nullptr, &report)) << std_text();
    EXPECT_EQ(static_cast<int>(std::count(report.begin(), report.end(), '\f')), c.pages);
    EXPECT_TRUE(fcctest::matches_golden(c.golden, report));
    if (c.pages == 1) {
      // The free-format lines after their carriage blank, as the riser's
      // and the freeboard's.
      EXPECT_NE(report.find("\n   Number of splines = "), std::string::npos);
      EXPECT_NE(report.find("\n    Spline locations/order ...\n"), std::string::npos);
      int x = 0;
      for (std::size_t at = report.find(" X["); at != std::string::npos; at = report.find(" X[", at + 1)) ++x;
      EXPECT_EQ(x, 121 * 16 + 277);
    }
  }
}

// The plant as the program runs it, with its settings: the check of the
// model's Jacobian and twin at the starting point finds them consistent;
// the declared entries the twin does not depend on by design are notes.
TEST_F(RgdbExample, ChecksClean) {
  run::RunOptions o;
  o.check = true;
  o.verbose = true;  // every note listed
  EXPECT_EQ(run::run_plant((dir() / "rgdb.plant").string(), &PLANTDSP, o), run::kExitSolved) << std_text();
  const std::string out = std_text();
  EXPECT_NE(out.find("Jacobian: consistent"), std::string::npos) << out;
  EXPECT_NE(out.find("and on nothing undeclared"), std::string::npos) << out;
  EXPECT_NE(out.find("declared entries on which the twin does not depend:"), std::string::npos) << out;
  EXPECT_NE(out.find("Cp_Bub_Gas               [  1,1] / BUB_GAS_PRES_1_1: declared, the twin does not depend on it"),
            std::string::npos);
  EXPECT_NE(out.find("The check found every block consistent."), std::string::npos);
  EXPECT_FALSE(fs::exists(dir() / "rgdb.rpt"));
}

TEST_F(RgdbExample, DifferencesReachTheSameSolution) {
  const auto analytic = solve(plant_text());
  ASSERT_TRUE(analytic);
  std::string cfg = fcctest::read_file(dir() / "RGDB.CFG");
  cfg = std::regex_replace(cfg, std::regex("MODEL SUPPLIED DERIVATIVES = YES"), "MODEL SUPPLIED DERIVATIVES = NO");
  std::ofstream(dir() / "RGDB.CFG") << cfg;
  const auto fd = solve(plant_text());
  ASSERT_TRUE(fd) << std_text();
  for (const auto& [name, value] : *analytic)
    EXPECT_NEAR(fd->at(name), value, 1e-6 * (1.0 + std::fabs(value))) << name;
}

}  // namespace
