// Every plant committed in examples/ solves where it stands: each alone, in
// a copy of its folder as the repository holds it (its reports left out),
// the plant runner converges on it (exit 0, inside the physical ranges)
// and its check mode finds every block consistent at the committed state.
// A plant that needs a state its folder does not hold fails here, whatever
// its comments say to run first. docs/unit.md quotes the iterations of two
// of these runs (the partial burn from the committed full burn, the unit
// at 75 % of the air from the partial burn's state), compared here with
// the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tests/unit/unit_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(FCC_SOURCE_DIR) / "examples";

// The committed plants, each as FOLDER/PLANT under examples/, in order.
std::vector<std::string> committed_plants() {
  std::vector<std::string> plants;
  for (const auto& e : fs::recursive_directory_iterator(kExamples))
    if (e.is_regular_file() && e.path().extension() == ".plant")
      plants.push_back(fs::relative(e.path(), kExamples).generic_string());
  std::sort(plants.begin(), plants.end());
  return plants;
}

// The iteration count docs/unit.md quotes of a plant run so, where it
// quotes one (a pattern on the folded page, its group the count).
const std::map<std::string, std::string> kQuoted = {
    {"unit/partial-burn.plant", "run alone in examples/unit \\(([0-9]+) iterations\\)"},
    {"unit-partial/air75-open.plant", "there `fccplant air75-open.plant` converges in ([0-9]+) iterations"},
};

class CommittedPlant : public fcctest::HostTest, public ::testing::WithParamInterface<std::string> {
 public:
  using HostTest::dir;
};

TEST_P(CommittedPlant, SolvesAndChecksCleanAloneInACopyOfItsFolder) {
  const fs::path plant = kExamples / GetParam();
  const fs::path copy = unitex::copy_committed(dir(), plant.parent_path());
  const fs::path log = dir() / "out.txt";
  const std::string here = "cd '" + copy.string() + "' && '" + unitex::bin("fccplant") + "' ";
  const std::string name = plant.filename().string();

  EXPECT_EQ(unitex::run_command(here + name, log), 0) << fcctest::read_file(log);
  const std::vector<int> solved = unitex::converged_iterations(fcctest::read_file(log));
  EXPECT_EQ(solved.size(), 1u) << fcctest::read_file(log);
  const auto quoted = kQuoted.find(GetParam());
  if (quoted != kQuoted.end() && solved.size() == 1) unitex::expect_page_iterations(quoted->second, solved);

  EXPECT_EQ(unitex::run_command(here + "--check " + name, log), 0) << fcctest::read_file(log);
  EXPECT_NE(fcctest::read_file(log).find("\nThe check found every block consistent."), std::string::npos)
      << fcctest::read_file(log);
}

// Each plant by its folder and name, as a test's name takes them
// ("unit_partial_burn" for unit/partial-burn.plant).
std::string plant_name(const ::testing::TestParamInfo<std::string>& p) {
  std::string name = p.param.substr(0, p.param.size() - std::string(".plant").size());
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Examples, CommittedPlant, ::testing::ValuesIn(committed_plants()), plant_name);

// The loop above reaches every committed plant (45 when it was written),
// and each run the page quotes is one of them.
TEST(CommittedPlantLoop, ReachesEveryPlantAndEachQuotedRun) {
  const std::vector<std::string> plants = committed_plants();
  EXPECT_GE(plants.size(), 45u);
  for (const auto& [plant, pattern] : kQuoted)
    EXPECT_NE(std::find(plants.begin(), plants.end(), plant), plants.end()) << plant;
}

}  // namespace
