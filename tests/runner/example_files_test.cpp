// The model files of the example plants examples/csrc and examples/vector
// are what the families' console builders write from the examples' .CFG
// files in the metric unit set, as `fccbuild BUILDER --answers FILE --units
// METRIC` writes them. FCC_UPDATE_GOLDEN=1 writes them into the examples
// instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/csrc.h"
#include "host/hoststate.h"
#include "tests/support/host_fixture.h"
#include "utility/vector/vector.h"

namespace {

namespace fs = std::filesystem;

using Builder = void (*)(const eqs_int*, const eqs_int*, const eqs_int*, double*, eqs_int*, char*, eqs_int*, eqs_len);

struct Example {
  std::string folder, model;
  Builder mak;
  std::string unitset;  // "" for the host's default
};

class ExampleFiles : public fcctest::HostTest {
 protected:
  void expect_files_of(const Example& ex);
};

void ExampleFiles::expect_files_of(const Example& ex) {
  const fs::path example = fs::path(FCC_SOURCE_DIR) / "examples" / ex.folder;
  const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
  const bool update = upd != nullptr && std::string(upd) == "1";

  // The builder names the model by the path typed at the console: build in
  // the test's directory from a copy of the example's configuration, with
  // the example's answers.
  fs::copy_file(example / (ex.model + ".CFG"), dir() / (ex.model + ".CFG"));
  std::ifstream answers(example / (ex.model + ".answers"));
  std::vector<std::string> typed;
  for (std::string line; std::getline(answers, line);) typed.push_back(line);
  ASSERT_FALSE(typed.empty());
  typed[0] = model_dir() + typed[0];
  if (!ex.unitset.empty()) eqhost::set_char("UNITSET", ex.unitset);
  eqhost::script_answers(typed);
  eqs_int lw = 10000, liw = 10000, lcw = 100000, mfctx = 0;
  std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
  std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
  std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
  ex.mak(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
  eqhost::close_unit(eqhost::kUnitOut);
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();

  int compared = 0;
  for (const char* ext : {"mvd", "mpd", "msd", "ppd", "mdl"}) {
    const std::string file = ex.model + "." + ext;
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

TEST_F(ExampleFiles, CommittedFilesAreWhatTheBuilderWrites) { expect_files_of({"csrc", "CSRC", EQS_CSRCMAK, "METRIC"}); }

TEST_F(ExampleFiles, VectorFilesAreWhatTheBuilderWrites) { expect_files_of({"vector", "DENS", EQX_VECTMAK, "METRIC"}); }

}  // namespace
