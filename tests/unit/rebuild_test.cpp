// A block of the solved unit rebuilt after a change of its configuration:
// the runner's refusal says how to rebuild it so that the plant still starts
// from its solution, and the closed unit, the stripper rebuilt so, converges
// again from its state in a few iterations (a plain rebuild starts the
// stripper from its builder's values, and the unit did not converge).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/host_fixture.h"
#include "tests/unit/unit_support.h"

namespace {

namespace fs = std::filesystem;
using namespace unitex;

class UnitRebuild : public fcctest::HostTest {
 protected:
  int run_in(const fs::path& here, const std::string& cmd) {
    return run_command("cd '" + here.string() + "' && " + cmd, dir() / "out.txt");
  }
  std::string out() const { return fcctest::read_file(dir() / "out.txt"); }
};

TEST_F(UnitRebuild, AChangedStripperRejoinsTheSolvedUnitFromItsSavedValues) {
  const fs::path copy = copy_committed(dir());
  std::ofstream(copy / "STRIPPER.CFG", std::ios::app) << "! the stripper's note of the test run\n";
  const double moles = stored(copy, "STRIPPER.RXEFFL_MOLES");

  // Refused, naming the rebuild that keeps its saved values, at the line
  // of the stripper's block that docs/unit.md quotes.
  EXPECT_EQ(run_in(copy, bin("fccplant") + " unit.plant"), 2) << out();
  std::smatch refusal;
  const std::string refused = out();
  EXPECT_TRUE(std::regex_search(
      refused, refusal,
      std::regex("unit\\.plant:([0-9]+): block \"STRIPPER\": its configuration \\./STRIPPER\\.CFG has changed "
                 "since its model files were built \\(\\./STRIPPER\\.mbr\\); rebuild the model or restore "
                 "\\./STRIPPER\\.CFG; to rebuild it so that the plant still starts from its solution, keep "
                 "its saved values \\(fccbuild EQS_RXSZMAK --keep-values --units METRIC in \\./, with the "
                 "answers of its build\\)")))
      << refused;
  if (refusal.size() > 1)
    EXPECT_EQ(page_figures("\\$case_dir/unit\\.plant:([0-9]+): block \"STRIPPER\""),
              std::vector<double>{std::stod(refusal[1].str())});
  EXPECT_EQ(out().find("converged"), std::string::npos) << out();

  // Followed, with the answers of its build.
  ASSERT_EQ(run_in(copy, bin("fccbuild") + " EQS_RXSZMAK --keep-values --units METRIC --answers STRIPPER.answers"),
            0)
      << out();
  EXPECT_TRUE(std::regex_search(out(), std::regex(" The unknowns of model \"STRIPPER\" start from its saved values "
                                                  "\\(\\./STRIPPER\\.mvd\\): ([0-9]+) of \\1; ")))
      << out();
  // docs/builders.md quotes this line of the rebuild (its counts too).
  {
    std::istringstream page(fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "docs" / "builders.md"));
    std::string quoted;
    for (std::string line; quoted.empty() && std::getline(page, line);)
      if (line.rfind("     The unknowns of model \"STRIPPER\"", 0) == 0) quoted = line.substr(4);
    ASSERT_FALSE(quoted.empty()) << "docs/builders.md quotes no line of the stripper's rebuild";
    std::istringstream lines(out());
    bool printed = false;
    for (std::string line; !printed && std::getline(lines, line);) printed = line == quoted;
    EXPECT_TRUE(printed) << "docs/builders.md quotes a line the rebuild does not print:\n" << quoted << "\nit printed:\n"
                         << out();
  }
  // A specified variable takes the build's value, though the plant frees
  // it: the stripper's carried effluent, from the riser's whole effluent.
  EXPECT_GT(stored(copy, "STRIPPER.RXEFFL_MOLES"), 10 * moles);

  ASSERT_EQ(run_in(copy, bin("fccplant") + " unit.plant"), 0) << out();
  std::smatch m;
  const std::string text = out();
  ASSERT_TRUE(std::regex_search(text, m, std::regex("The plant converged in ([0-9]+) iteration"))) << text;
  EXPECT_LE(std::stoi(m[1]), 3) << text;
  // As the page quotes it after the rebuild.
  expect_page_iterations(
      "--answers STRIPPER\\.answers\\) build/fccplant \"\\$case_dir/unit\\.plant\" # ([0-9]+) iteration",
      {std::stoi(m[1])});
}

}  // namespace
