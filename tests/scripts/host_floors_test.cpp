// The host's floors: scripts/host-floors finds every set of folders of
// host/ that reach themselves again through their includes, on a small tree
// of its own, and finds none in the host as it stands.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;

class HostFloors : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fcc_host_floors_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The script on the tree ROOT; its exit status, its output kept.
  int floors(const fs::path& root) {
    const std::string cmd = "'" + (fs::path(FCC_SOURCE_DIR) / "scripts" / "host-floors").string() + "' --root '" +
                            root.string() + "' >'" + (dir_ / "out.txt").string() + "' 2>'" +
                            (dir_ / "err.txt").string() + "' </dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string out() const { return fcctest::read_file(dir_ / "out.txt"); }
  std::string err() const { return fcctest::read_file(dir_ / "err.txt"); }

  // A file of the small tree, host/PATH, with TEXT.
  void file(const std::string& path, const std::string& text) {
    const fs::path p = dir_ / "tree" / "host" / path;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  fs::path tree() const { return dir_ / "tree"; }

  fs::path dir_;
};

TEST_F(HostFloors, PairsAndCirclesAreSaidWithTheIncludesThatCloseThem) {
  // a and b include each other (a's first file by name is the one named);
  // c, d and e circle, a file of a subfolder counting for its folder; e
  // also includes f, and f includes a, neither in e's circle; g includes
  // only itself. Commented and quoted-away includes, and files other than
  // sources and headers, are no includes.
  file("a/x.h", "#pragma once\n#include \"host/b/y.h\"\n");
  file("a/w.cpp", "  #  include \"host/b/y.h\"\n#include <vector>\n");
  file("b/y.cpp", "#include \"host/a/x.h\"\n");
  file("c/one.cpp", "#include \"host/d/two.h\"\n");
  file("d/sub/two.h", "#include \"host/e/three.h\"\n");
  file("e/three.cpp", "#include \"host/c/one.h\"\n#include \"host/f/four.h\"\n");
  file("f/four.h", "#include \"host/a/x.h\"\n// #include \"host/e/three.h\"\nconst char* s = \"#include \\\"host/e/x.h\\\"\";\n");
  file("f/notes.md", "#include \"host/e/three.h\"\n");
  file("g/five.cpp", "#include \"host/g/five.h\"\n#include \"host/eqs_host.h\"\n");
  EXPECT_EQ(floors(tree()), 1) << err();
  EXPECT_EQ(out(),
            "These folders of host/ reach themselves again through their includes:\n"
            "  a, b:\n"
            "    a includes b (host/a/w.cpp)\n"
            "    b includes a (host/b/y.cpp)\n"
            "  c, d, e:\n"
            "    c includes d (host/c/one.cpp)\n"
            "    d includes e (host/d/sub/two.h)\n"
            "    e includes c (host/e/three.cpp)\n");
  EXPECT_EQ(err(), "");

  // Without the includes that close them, the floors run one way.
  file("b/y.cpp", "#include \"host/g/five.h\"\n");
  file("e/three.cpp", "#include \"host/f/four.h\"\n");
  EXPECT_EQ(floors(tree()), 0) << out() << err();
  EXPECT_EQ(out(), "");

  EXPECT_EQ(floors(dir_ / "none"), 1);
  EXPECT_EQ(err(), "scripts/host-floors: " + (dir_ / "none" / "host").string() + " is no folder\n");
}

TEST_F(HostFloors, NoFolderOfTheHostReachesItselfAgain) {
  EXPECT_EQ(floors(FCC_SOURCE_DIR), 0) << out() << err();
  EXPECT_EQ(out(), "");
}

}  // namespace
