// The model files of the example plants are what the families' console
// builders write from the examples' configuration files: the catalyst
// source's (examples/csrc) in the metric unit set, as `fccbuild EQS_CSRCMAK
// --units METRIC` with the answers of examples/csrc/CSRC.answers writes
// them; the feed blender's (examples/feed) in the English unit set,
// initialised from the example's stream seed FEEDS, as `fccbuild
// EQS_FBLNMAK` with examples/feed/BLEND.answers writes them.
// FCC_UPDATE_GOLDEN=1 writes them into the examples instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "feed/fbln.h"
#include "frame/csrc.h"
#include "host/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;

class ExampleFiles : public fcctest::HostTest {};

TEST_F(ExampleFiles, CommittedFilesAreWhatTheBuilderWrites) {
  const fs::path example = fs::path(FCC_SOURCE_DIR) / "examples" / "csrc";
  const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
  const bool update = upd != nullptr && std::string(upd) == "1";

  // The builder names the model by the path typed at the console: build in
  // the test's directory from a copy of the example's configuration, with
  // the example's answers.
  fs::copy_file(example / "CSRC.CFG", dir() / "CSRC.CFG");
  std::ifstream answers(example / "CSRC.answers");
  std::vector<std::string> typed;
  for (std::string line; std::getline(answers, line);) typed.push_back(line);
  ASSERT_FALSE(typed.empty());
  typed[0] = model_dir() + typed[0];
  eqhost::set_char("UNITSET", "METRIC");
  eqhost::script_answers(typed);
  eqs_int lw = 10000, liw = 10000, lcw = 100000, mfctx = 0;
  std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
  std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
  std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
  EQS_CSRCMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
  eqhost::close_unit(eqhost::kUnitOut);
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();

  int compared = 0;
  for (const char* ext : {"mvd", "mpd", "msd", "ppd", "mdl"}) {
    const std::string file = std::string("CSRC.") + ext;
    const std::string made = fcctest::read_file(dir() / file);
    ASSERT_FALSE(made.empty()) << file;
    if (update) {
      std::ofstream(example / file, std::ios::binary) << made;
      continue;
    }
    EXPECT_EQ(fcctest::read_file(example / file), made) << file << " differs from what the builder writes";
    ++compared;
  }
  if (!update) {
    EXPECT_EQ(compared, 5);
  }
}

// The feed blender's build reads the seed by the name typed at the
// console, relative to the working directory: the build runs in the test's
// directory, with copies of the configuration and of the seed.
TEST_F(ExampleFiles, FeedBlenderFilesAreWhatTheBuilderWrites) {
  const fs::path example = fs::path(FCC_SOURCE_DIR) / "examples" / "feed";
  const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
  const bool update = upd != nullptr && std::string(upd) == "1";
  for (const char* f : {"BLEND.CFG", "FEEDS.mvd", "FEEDS.mpd"}) fs::copy_file(example / f, dir() / f);
  std::ifstream answers(example / "BLEND.answers");
  std::vector<std::string> typed;
  for (std::string line; std::getline(answers, line);) typed.push_back(line);
  ASSERT_EQ(typed.size(), 8u);
  const fs::path cwd = fs::current_path();
  fs::current_path(dir());
  eqhost::script_answers(typed);
  eqs_int lw = 40000, liw = 40000, lcw = 400000, mfctx = 0;
  std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
  std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
  std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
  EQS_FBLNMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
  eqhost::close_unit(eqhost::kUnitOut);
  fs::current_path(cwd);
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();

  int compared = 0;
  for (const char* ext : {"mvd", "mpd", "msd", "ppd", "mdl"}) {
    const std::string file = std::string("BLEND.") + ext;
    const std::string made = fcctest::read_file(dir() / file);
    ASSERT_FALSE(made.empty()) << file;
    if (update) {
      std::ofstream(example / file, std::ios::binary) << made;
      continue;
    }
    EXPECT_EQ(fcctest::read_file(example / file), made) << file << " differs from what the builder writes";
    ++compared;
  }
  if (!update) {
    EXPECT_EQ(compared, 5);
  }
}

}  // namespace
