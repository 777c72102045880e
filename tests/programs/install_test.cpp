// The installed programs stand alone: the build installed into a prefix
// (`cmake --install`), the prefix then copied to another place and the first
// removed, and the copy's fccplant run on a copy of the copy's example with
// nothing of the caller's environment. It solves; the libraries it loads are
// the copy's (the loader's account of each file it maps); each program's
// --help names the copy's docs, which are there; and without the copy's
// component data it fails naming where that data belongs, so the data it
// read came from no source or build tree. The installed scripts read the
// copy's examples in the same way. Every file installed is one README's
// install paragraph names, and the examples are the repository's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "host/settings/installed.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fcctest::scratch_folder("fcc_install");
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

  // Every file under PREFIX is named in the installed README's paragraph on
  // the install: the programs and libraries by their names, the component
  // data, the docs' folder, the examples' folder and each script.
  static void expect_named_in_readme(const fs::path& prefix, const fs::path& readme) {
    const std::string text = fcctest::read_file(readme);
    const std::size_t at = text.find("`cmake --install build --prefix DIR`");
    ASSERT_NE(at, std::string::npos) << "README has no paragraph on the install";
    const std::size_t end = text.find("\n\n", at);
    const std::string paragraph = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(prefix)) {
      if (e.is_directory()) continue;
      const std::string rel = fs::relative(e.path(), prefix).generic_string();
      std::string name;
      if (rel.rfind("bin/", 0) == 0 || rel.rfind("lib/", 0) == 0)
        name = "`" + e.path().filename().string() + "`";
      else if (rel == "share/fccmodels/components.dat")
        name = "DIR/share/fccmodels";
      else if (rel.rfind("share/fccmodels/examples/", 0) == 0)
        name = "`examples/`";
      else if (rel.rfind("share/fccmodels/scripts/", 0) == 0)
        name = "`scripts/" + e.path().filename().string() + "`";
      else if (rel.rfind("share/doc/fccmodels/", 0) == 0)
        name = "DIR/share/doc/fccmodels";
      else
        name = "(" + rel + ": no place of its kind)";
      if (names.insert(name).second) {
        EXPECT_NE(paragraph.find(name), std::string::npos) << rel << " installed, " << name << " named nowhere\n"
                                                           << paragraph;
      }
    }
    EXPECT_EQ(names.count("`libfccrunner.a`"), 0u);
  }

  // The installed examples: the files of the source tree's, but for what a
  // run there leaves (reports, builder messages, folder locks).
  static void expect_the_repositorys_examples(const fs::path& installed) {
    const fs::path source = fs::path(FCC_SOURCE_DIR) / "examples";
    const std::regex left(R"((^|/)(\.fcc-lock|[^/]*\.rpt|[^/]*\.ERR)$)");
    std::set<std::string> want, have;
    for (const auto& e : fs::recursive_directory_iterator(source)) {
      const std::string rel = fs::relative(e.path(), source).generic_string();
      if (e.is_regular_file() && !std::regex_search(rel, left)) want.insert(rel);
    }
    for (const auto& e : fs::recursive_directory_iterator(installed))
      if (e.is_regular_file()) have.insert(fs::relative(e.path(), installed).generic_string());
    EXPECT_EQ(have, want);
    EXPECT_TRUE(have.count("unit/summary.figures"));
    EXPECT_TRUE(have.count("csrc/csrc.plant"));
  }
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
  expect_named_in_readme(moved, docs / "README.md");
  const fs::path share = moved / "share" / "fccmodels";
  expect_the_repositorys_examples(share / "examples");

  // An example of the copy solved by the installed runner, its files mapped
  // as the loader says.
  const fs::path work = dir_ / "csrc";
  fs::create_directories(work);
  for (const auto& e : fs::directory_iterator(share / "examples" / "csrc"))
    fs::copy_file(e.path(), work / e.path().filename());
  const std::string fccplant = "'" + (moved / "bin" / "fccplant").string() + "'";
  ASSERT_EQ(run(work, fccplant + " csrc.plant", "LD_DEBUG=files"), 0) << logged();
  EXPECT_TRUE(fs::is_regular_file(work / "csrc.rpt"));
  const std::string loaded = logged();
  int ours = 0;
  std::istringstream lines(loaded);
  const std::regex mapped("calling init: (.*/lib(eqhost|fccmodels)\\.so)$");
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

  // Each program's help names its page of the copy's docs.
  for (const char* program : {"fccplant", "fccbuild", "fccfixed", "fccxks"}) {
    ASSERT_EQ(run(work, "'" + (moved / "bin" / program).string() + "' --help"), 0) << program << "\n" << logged();
    EXPECT_TRUE(std::regex_search(
        logged(), std::regex("\nRead " + fs::weakly_canonical(docs).string() + "/(README\\.md|docs/[a-z-]+\\.md)[.,]")))
        << program << "\n"
        << logged();
  }
  EXPECT_NE(logged().find("\nRead " + (fs::weakly_canonical(docs) / "docs" / "builders.md").string()),
            std::string::npos)
      << "fccxks: " << logged();

  // The installed summary on the solved example, with its own figures:
  // without them it fails naming their installed place.
  const std::string summary = "'" + (share / "scripts" / "unit-summary").string() + "' . csrc.plant";
  ASSERT_EQ(run(work, summary), 0) << logged();
  EXPECT_NE(logged().find("\nair to the regenerator, kmol/h "), std::string::npos) << logged();
  EXPECT_NE(logged().find("\nreport of csrc.plant: ./csrc.rpt\n"), std::string::npos) << logged();
  const fs::path figures = share / "examples" / "unit" / "summary.figures";
  fs::rename(figures, dir_ / "figures");
  EXPECT_EQ(run(work, summary), 1) << logged();
  EXPECT_NE(logged().find("the figures to show are missing (" + figures.string() + ")"), std::string::npos) << logged();
  fs::rename(dir_ / "figures", figures);
  // The unit's path, installed, builds nothing: it asks for the installed
  // programs and a folder to work in.
  const std::string unit = "'" + (share / "scripts" / "unit").string() + "'";
  EXPECT_EQ(run(work, unit + " --brief"), 2) << logged();
  EXPECT_NE(logged().find("holds no source tree to build in"), std::string::npos) << logged();
  EXPECT_FALSE(fs::exists(share / "build")) << "nothing built in the installation";
  ASSERT_EQ(run(work, unit + " --help"), 0) << logged();
  EXPECT_NE(logged().find("--bin PREFIX/bin"), std::string::npos) << logged();
  // A steps file of one's own, run on the installed programs in a copy of
  // the installed examples, the solved unit among them.
  std::ofstream(work / "study.steps") << "solve slvalve.plant\n";
  ASSERT_EQ(run(work, unit + " --bin '" + (moved / "bin").string() + "' --work study --steps study.steps --brief"), 0)
      << logged();
  EXPECT_TRUE(std::regex_search(logged(), std::regex("(^|\n)step  1/1 solve +slvalve\\.plant +1 solve, ")))
      << logged();
  EXPECT_TRUE(fs::is_regular_file(work / "study" / "examples" / "unit" / "slvalve.rpt"));
  // No other folder is its to work in: one of the user's files (the
  // example's folder), the installed share folder, its examples and the
  // programs' folder (or one holding them) are refused before anything
  // is touched.
  const std::string plant = fcctest::read_file(share / "examples" / "unit" / "unit.plant");
  const std::string report = fcctest::read_file(work / "csrc.rpt");
  for (const auto& [folder, says] : {std::pair<std::string, std::string>{".", "holds files scripts/unit did not make"},
                                     {(share / "examples" / "unit").string(), "lies inside the examples it copies"},
                                     {share.string(), "is the installation's share folder"},
                                     {(moved / "bin").string(), "is the programs' folder"},
                                     {(moved / "bin" / "unit").string(), "lies inside the programs' folder"},
                                     {moved.string(), "holds the installation's share folder"}}) {
    EXPECT_EQ(run(work, unit + " --bin '" + (moved / "bin").string() + "' --work '" + folder +
                            "' --steps study.steps --brief"),
              2)
        << folder << "\n" << logged();
    EXPECT_NE(logged().find(says + " ("), std::string::npos) << folder << "\n" << logged();
  }
  EXPECT_EQ(fcctest::read_file(share / "examples" / "unit" / "unit.plant"), plant);
  EXPECT_EQ(fcctest::read_file(work / "csrc.rpt"), report);
  EXPECT_TRUE(fs::is_regular_file(moved / "bin" / "fccplant"));
  EXPECT_FALSE(fs::exists(moved / "bin" / "unit"));

  // Without the copy's component data: refused, naming its place.
  fs::remove(data);
  EXPECT_NE(run(work, fccplant + " csrc.plant"), 0) << logged();
  EXPECT_NE(logged().find("no component data installed with the host (" + fs::weakly_canonical(data).string() + ")"),
            std::string::npos)
      << logged();
}

}  // namespace
