// The installed programs stand alone: the build installed into a prefix
// (`cmake --install`), the prefix then copied to another place and the first
// removed, and the copy's fccplant run on a copy of an example with nothing
// of the caller's environment. It solves; the libraries it loads are the
// copy's (the loader's account of each file it maps); its --help names the
// copy's docs, which are there; and without the copy's component data it
// fails naming where that data belongs, so the data it read came from no
// source or build tree.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "host/installed.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fcc_install_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // COMMAND run in FOLDER with an empty environment but PATH (and EXTRA);
  // its exit status, its standard output and error in log.txt.
  int run(const fs::path& folder, const std::string& command, const std::string& extra = "") {
    const std::string cmd = "cd '" + folder.string() + "' && env -i PATH=/usr/bin:/bin " + extra + " " + command +
                            " >'" + log().string() + "' 2>&1 </dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  fs::path log() const { return dir_ / "log.txt"; }
  std::string logged() const { return fcctest::read_file(log()); }

  fs::path dir_;
};

TEST_F(Installed, ProgramsSolveAnExampleWithTheirOwnDataAndNameTheirDocs) {
  // Installed, moved.
  const fs::path first = dir_ / "prefix", moved = dir_ / "elsewhere";
  ASSERT_EQ(run(dir_, "'" FCC_CMAKE_COMMAND "' --install '" FCC_BINARY_DIR "' --prefix '" + first.string() + "'"), 0)
      << logged();
  fs::copy(first, moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  fs::remove_all(first);
  const fs::path data = moved / eqhost::installed::kComponents;
  const fs::path docs = moved / eqhost::installed::kDocs;
  ASSERT_TRUE(fs::is_regular_file(data));
  for (const char* page : {"README.md", "docs/runner.md", "docs/builders.md", "docs/unit.md"})
    EXPECT_TRUE(fs::is_regular_file(docs / page)) << page;

  // An example solved by the installed runner, its files mapped as the
  // loader says.
  const fs::path work = dir_ / "csrc";
  fs::create_directories(work);
  for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / "csrc"))
    fs::copy_file(e.path(), work / e.path().filename());
  const std::string fccplant = "'" + (moved / "bin" / "fccplant").string() + "'";
  ASSERT_EQ(run(work, fccplant + " csrc.plant", "LD_DEBUG=files"), 0) << logged();
  EXPECT_TRUE(fs::is_regular_file(work / "csrc.rpt"));
  const std::string loaded = logged();
  int ours = 0;
  std::istringstream lines(loaded);
  const std::regex mapped("calling init: (\\S*lib(eqhost|fccmodels)\\.so)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, mapped)) continue;
    ++ours;
    EXPECT_EQ(fs::weakly_canonical(m[1].str()).parent_path(), fs::weakly_canonical(moved / "lib")) << line;
  }
  EXPECT_EQ(ours, 2) << loaded;
  // No file of the source or build tree (when the temporary folder is
  // outside them).
  for (const std::string tree : {FCC_SOURCE_DIR "/", FCC_BINARY_DIR "/"})
    if (dir_.string().rfind(tree, 0) != 0) {
      EXPECT_EQ(loaded.find(tree), std::string::npos) << tree << "\n" << loaded;
    }

  // Its help names the page of the copy's docs.
  ASSERT_EQ(run(work, fccplant + " --help"), 0) << logged();
  EXPECT_NE(logged().find("\nRead " + (fs::weakly_canonical(docs) / "docs" / "runner.md").string() + ".\n"),
            std::string::npos)
      << logged();

  // Without the copy's component data: refused, naming its place.
  fs::remove(data);
  EXPECT_NE(run(work, fccplant + " csrc.plant"), 0) << logged();
  EXPECT_NE(logged().find("no component data installed with the host (" + fs::weakly_canonical(data).string() + ")"),
            std::string::npos)
      << logged();
}

}  // namespace
