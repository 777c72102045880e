// The plants committed under examples/ pass the runner's judgement of a
// plant file against the model files committed beside them: they end with a
// newline, name their blocks and variables, connect quantities of one kind,
// are built in the unit set they name and agree on the values their
// connected specifications hold. And the blocks the host describes keep the
// units their equations fix in either unit set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/runner/plant.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace run = eqhost::runner;

class CommittedPlants : public fcctest::HostTest {};

TEST_F(CommittedPlants, EveryPlantLoads) {
  const fs::path examples = fs::path(FCC_SOURCE_DIR) / "examples";
  std::vector<std::string> loaded, skipped;
  for (const auto& e : fs::recursive_directory_iterator(examples)) {
    if (e.path().extension() != ".plant") continue;
    const std::string text = fcctest::read_file(e.path());
    const std::string name = fs::relative(e.path(), examples).string();
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.back(), '\n') << name;
    run::Faults faults(name);
    const run::PlantText t = run::read_plant_text(text, faults);
    ASSERT_TRUE(faults.empty()) << faults.listing()[0];
    // A plant whose blocks an example's steps make or take elsewhere.
    bool present = true;
    for (const run::BlockDecl& b : t.blocks)
      present = present && fs::exists(e.path().parent_path() / (b.name + ".mvd"));
    if (!present) {
      skipped.push_back(name);
      continue;
    }
    eqhost::reset();
    std::vector<std::string> errors;
    EXPECT_TRUE(run::load_plant(text, name, e.path().parent_path().string(), errors))
        << (errors.empty() ? std::string() : errors[0]);
    loaded.push_back(name);
  }
  EXPECT_GE(loaded.size(), 40u);
  EXPECT_LE(skipped.size(), 1u) << skipped[0];
}

// The equilibrium-catalyst balance's files (fccfixed) label its temperature
// F and its inventory STON in either unit set: the units its equations fix,
// which do not tell the set it was built in. The same labels in a block the
// host does not describe are the English set's.
TEST_F(CommittedPlants, TheHostsBlocksKeepTheirOwnUnits) {
  const fs::path utility = fs::path(FCC_SOURCE_DIR) / "examples" / "utility";
  for (const char* ext : {".mvd", ".mpd", ".msd", ".ppd"})
    fs::copy_file(utility / (std::string("MAT1") + ext), dir() / (std::string("MAT1") + ext));
  for (const char* units : {"units metric\n", "units english\n", ""}) {
    std::vector<std::string> errors;
    EXPECT_TRUE(run::load_plant(std::string(units) + "block MAT1\n", "p", dir().string(), errors))
        << units << errors[0];
  }
  // Its entry routine renamed: a block of the models whose labels are English.
  std::string mpd = fcctest::read_file(dir() / "MAT1.mpd");
  const std::size_t at = mpd.find("\"EQX_MAT, FIXED\"");
  ASSERT_NE(at, std::string::npos);
  mpd.replace(at, 16, "\"EQX_MAX, FIXED\"");
  write_file("MAT1.mpd", mpd);
  std::vector<std::string> errors;
  EXPECT_FALSE(run::load_plant("units metric\nblock MAT1 EQX_MAT\n", "p", dir().string(), errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0],
            "p:1: block \"MAT1\" was built in the english unit set, the plant is solved in the metric set: "
            "\"MAT1.TEMP_F\" is in F by its label, in C by the plant's unit set; give the plant \"units english\", or "
            "build the block in the metric set");
}

}  // namespace
