// The model files of the example plants are what the families' console
// builders write from the examples' configuration files: the catalyst
// source's (examples/csrc) in the metric unit set, as `fccbuild EQS_CSRCMAK
// --units METRIC` with the answers of examples/csrc/CSRC.answers writes
// them; the feed blender's (examples/feed), initialised from the example's
// stream seed FEEDS, in the metric unit set, as `fccbuild EQS_FBLNMAK
// --units METRIC` with examples/feed/BLEND.answers writes them; the vector
// math model's (examples/vector), as `fccbuild EQX_VECTMAK --units METRIC`
// with examples/vector/DENS.answers writes them. Every committed model
// carries the build record the build command (or fccfixed, for a block the
// host describes) writes beside its files.
// FCC_UPDATE_GOLDEN=1 writes them into the examples instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "feed/fbln.h"
#include "frame/csrc.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/tools/buildrecord.h"
#include "tests/support/host_fixture.h"
#include "utility/vector/vector.h"

namespace {

namespace fs = std::filesystem;

using Maker = void(const eqs_int*, const eqs_int*, const eqs_int*, double*, eqs_int*, char*, eqs_int*, eqs_len);

class ExampleFiles : public fcctest::HostTest {
 protected:
  // Build MODEL of examples/EXAMPLE with MAKER and the example's answers in
  // the test's directory, from copies of the example's INPUTS: the builder
  // names the models by the names typed at the console, relative to the
  // working directory. Then compare the five model files with the committed
  // ones (or write them there).
  void rebuild(const std::string& example_name, const std::string& model, const std::vector<std::string>& inputs,
               Maker* maker, eqs_int lw, eqs_int liw, eqs_int lcw) {
    const fs::path example = fs::path(FCC_SOURCE_DIR) / "examples" / example_name;
    const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
    const bool update = upd != nullptr && std::string(upd) == "1";
    for (const std::string& f : inputs) fs::copy_file(example / f, dir() / f);
    std::ifstream answers(example / (model + ".answers"));
    std::vector<std::string> typed;
    for (std::string line; std::getline(answers, line);) typed.push_back(line);
    ASSERT_FALSE(typed.empty());
    const fs::path cwd = fs::current_path();
    fs::current_path(dir());
    eqhost::script_answers(typed);
    eqs_int mfctx = 0;
    std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    maker(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
    eqhost::close_unit(eqhost::kUnitOut);
    fs::current_path(cwd);
    ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();

    int compared = 0;
    for (const char* ext : {"mvd", "mpd", "msd", "ppd", "mdl"}) {
      const std::string file = model + "." + ext;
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
};

TEST_F(ExampleFiles, CommittedFilesAreWhatTheBuilderWrites) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  rebuild("csrc", "CSRC", {"CSRC.CFG"}, EQS_CSRCMAK, 10000, 10000, 100000);
}

TEST_F(ExampleFiles, FeedBlenderFilesAreWhatTheBuilderWrites) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  rebuild("feed", "BLEND", {"BLEND.CFG", "FEEDS.mvd", "FEEDS.mpd"}, EQS_FBLNMAK, 40000, 40000, 400000);
}

TEST_F(ExampleFiles, VectorFilesAreWhatTheBuilderWrites) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  rebuild("vector", "DENS", {"DENS.CFG"}, EQX_VECTMAK, 10000, 10000, 100000);
}

// Every committed model of the examples (a stream seed aside) has the
// record of what it was made from and of the files its build wrote: the
// build record of its .CFG and model files as the build command writes it,
// or, for a block the host describes (its parameter data's analysis FIXED),
// the record fccfixed writes. The plants of the examples then run without a
// note, and a .CFG or a model file changed without a rebuild fails here as
// it fails in the runner (a variable data file's values aside, which a save
// rewrites).
TEST(ExampleRecords, CommittedModelsCarryTheRecordOfWhatTheyWereMadeFrom) {
  namespace rec = eqhost::buildrecord;
  const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
  const bool update = upd != nullptr && std::string(upd) == "1";
  int compared = 0;
  for (const auto& folder : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples")) {
    if (!folder.is_directory()) continue;
    for (const auto& e : fs::directory_iterator(folder.path())) {
      if (e.path().extension() != ".mvd") continue;
      const std::string name = e.path().stem().string();
      const fs::path base = folder.path() / name;
      if (fs::exists(base.string() + ".seed")) continue;
      SCOPED_TRACE(base.string());
      std::vector<std::pair<std::string, std::string>> files;
      for (eqhost::mdl::Kind k : eqhost::mdl::kKinds) {
        const std::string f = eqhost::find_existing(folder.path().string(), name, eqhost::mdl::extension(k));
        if (!f.empty()) files.emplace_back(f, fcctest::read_file(f));
      }
      std::string why;
      const std::optional<std::vector<rec::FileDigest>> digests = rec::file_digests(files, &why);
      ASSERT_TRUE(digests) << why;
      std::string want;
      const std::string cfg = eqhost::find_existing(folder.path().string(), name, "CFG");
      if (!cfg.empty()) {
        want = rec::built_from(fs::path(cfg).filename().string(), fcctest::read_file(cfg), *digests);
      } else {
        const std::optional<eqhost::mdl::ParameterData> p =
            eqhost::mdl::read_parameters(folder.path().string(), name, &why);
        ASSERT_TRUE(p) << why;
        ASSERT_EQ(p->analysis(), "FIXED") << "neither a .CFG, a seed nor a block the host describes";
        want = rec::described(p->entry(), *digests);
      }
      const fs::path record = base.string() + ".mbr";
      if (update) {
        std::ofstream(record, std::ios::binary) << want;
        continue;
      }
      EXPECT_EQ(fcctest::read_file(record), want) << record << " is not the record of what the model was made from";
      ++compared;
    }
  }
  if (!update) {
    EXPECT_GT(compared, 60);
  }
}

}  // namespace
