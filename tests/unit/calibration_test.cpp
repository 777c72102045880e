// The unit calibrated to a test run's measured figures (docs/unit.md, "A
// calibration to a test run"): a measured bed temperature and net
// conversion fixed, the coke selectivity and the activity of the riser's
// calibration freed, solved from the committed state. One half of the swap
// alone leaves the plant not square, and the runner says so before any
// model is called, with the lines docs/unit.md quotes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/host_fixture.h"
#include "tests/support/report_listing.h"
#include "tests/unit/unit_support.h"

namespace {

namespace fs = std::filesystem;
using namespace unitex;

class UnitCalibration : public fcctest::HostTest {
 protected:
  int solve(const fs::path& here) {
    return run_command("cd '" + here.string() + "' && " + bin("fccplant") + " unit.plant", dir() / "out.txt");
  }
  std::string out() const { return fcctest::read_file(dir() / "out.txt"); }
};

// The measurements a little off the committed state (a bed 6 C hotter, a
// point more conversion), so that the swap moves both factors whatever the
// committed case: the activity rises for the conversion, each measured
// figure is met, and the solve from the committed state is short.
TEST_F(UnitCalibration, AMeasuredBedAndConversionFixTwoCalibrationFactors) {
  const double bed = stored(kExample, "RGDB.EMULSION_TEMP"), conversion = stored(kExample, "YIELD.CONV_NET_WTPCT");
  const double activity = stored(kExample, "RISER.P_ACT_GLBL_BASE");
  const std::string measured_bed = std::to_string(bed + 6), measured_conversion = std::to_string(conversion + 1);

  // One half of each pair only: not square, and what to change is named.
  const struct {
    const char* what;
    bool free_activity, fix_conversion;
    const char* says;
  } halves[] = {
      {"the conversion not fixed", true, false,
       "fix or connect 1 more variable\n  1 unknown is left without an equation; each of these unknowns, fixed, "
       "leaves one fewer over: "},
      {"the activity not freed", false, true,
       "free 1 fixed or connected variable\n  1 equation is left without an unknown; each of these fixed "
       "variables, freed, takes one up: "},
  };
  // The page quotes the runner's refusals in this order.
  const std::vector<std::vector<std::string>> quoted = page_refusals("A calibration to a test run");
  ASSERT_EQ(quoted.size(), std::size(halves));
  for (std::size_t k = 0; k < std::size(halves); ++k) {
    const auto& h = halves[k];
    SCOPED_TRACE(h.what);
    fs::remove_all(dir() / "unit");
    const fs::path copy = copy_committed(dir());
    free_fix(copy / "unit.plant", "RISER.P_ACT_GEN_COKING");
    set_fix(copy / "unit.plant", "RGDB.EMULSION_TEMP", measured_bed);
    if (h.free_activity) free_fix(copy / "unit.plant", "RISER.P_ACT_GLBL_BASE");
    if (h.fix_conversion) set_fix(copy / "unit.plant", "YIELD.CONV_NET_WTPCT", measured_conversion);
    EXPECT_EQ(solve(copy), 2) << out();
    EXPECT_NE(out().find("unit.plant: the plant is not square: "), std::string::npos) << out();
    EXPECT_NE(out().find(h.says), std::string::npos) << out();
    EXPECT_EQ(out().find("Iter "), std::string::npos) << "a model was called:\n" << out();
    expect_quoted(quoted[k], out());
  }

  fs::remove_all(dir() / "unit");
  const fs::path copy = copy_committed(dir());
  // The design case beside it, for the summary: the committed plant with a
  // report of its own (solved in no iteration).
  const std::string design = std::regex_replace(fcctest::read_file(copy / "unit.plant"),
                                                std::regex("\nreport[ \t]+unit\\.rpt"), "\nreport design.rpt");
  ASSERT_NE(design.find("\nreport design.rpt"), std::string::npos);
  std::ofstream(copy / "design.plant") << design;
  ASSERT_EQ(run_command("cd '" + copy.string() + "' && " + bin("fccplant") + " design.plant", dir() / "out.txt"), 0)
      << out();
  free_fix(copy / "unit.plant", "RISER.P_ACT_GEN_COKING");
  set_fix(copy / "unit.plant", "RGDB.EMULSION_TEMP", measured_bed);
  free_fix(copy / "unit.plant", "RISER.P_ACT_GLBL_BASE");
  set_fix(copy / "unit.plant", "YIELD.CONV_NET_WTPCT", measured_conversion);
  ASSERT_EQ(solve(copy), 0) << out();
  std::smatch m;
  const std::string text = out();
  ASSERT_TRUE(std::regex_search(text, m, std::regex("The plant converged in ([0-9]+) iteration"))) << text;
  EXPECT_LE(std::stoi(m[1]), 6) << text;
  // As the page says the four statements solve (its measurements are
  // within a degree and a tenth of a point of these).
  expect_page_iterations("The four statements together solve from the committed state in ([0-9]+) iterations",
                         {std::stoi(m[1])});

  const fcctest::Listing l{fcctest::read_file(copy / "unit.rpt")};
  EXPECT_NEAR(l("RGDB", "EMULSION_TEMP"), bed + 6, 1e-6);
  EXPECT_NEAR(l("YIELD", "CONV_NET_WTPCT"), conversion + 1, 1e-6);
  EXPECT_GT(l("RISER", "P_ACT_GLBL_BASE"), activity) << "more conversion wants a more active catalyst";
  // Factors a calibration may take, and a circulation a unit runs at.
  EXPECT_GT(l("RISER", "P_ACT_GLBL_BASE"), 0.5);
  EXPECT_LT(l("RISER", "P_ACT_GLBL_BASE"), 3);
  EXPECT_GT(l("RISER", "P_ACT_GEN_COKING"), 0.3);
  EXPECT_LT(l("RISER", "P_ACT_GEN_COKING"), 3);
  EXPECT_GT(l("RISER", "CAT_TO_OIL_RATIO"), 4);
  EXPECT_LT(l("RISER", "CAT_TO_OIL_RATIO"), 9);

  // The summary beside the design case says what the calibration found:
  // the two factors it frees, fixed in the design case, with their values,
  // and the measurements it fixes, found in the design case.
  const std::string script = (fs::path(FCC_SOURCE_DIR) / "scripts" / "unit-summary").string();
  ASSERT_EQ(run_command("'" + script + "' '" + copy.string() + "' design.plant unit.plant", dir() / "out.txt"), 0)
      << out();
  const auto found = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return std::regex_replace(text, std::regex("[.+]"), "\\$&");
  };
  for (const std::string row : {"\nRISER\\.P_ACT_GLBL_BASE +1\\.3 +found " + found(l("RISER", "P_ACT_GLBL_BASE")) + "\n",
                                "\nRISER\\.P_ACT_GEN_COKING +0\\.85 +found " + found(l("RISER", "P_ACT_GEN_COKING")) + "\n",
                                "\nRGDB\\.EMULSION_TEMP +found " + found(bed) + " +" + found(bed + 6) + "\n",
                                "\nYIELD\\.CONV_NET_WTPCT +found " + found(conversion) + " +" + found(conversion + 1) + "\n"})
    EXPECT_TRUE(std::regex_search(out(), std::regex(row))) << row << "\n" << out();
}

}  // namespace
