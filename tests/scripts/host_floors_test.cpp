// The host's floors: scripts/host-floors says every use of one folder of
// host/ by another that goes up the floors of README.md's Layout, and every
// set of folders that reach themselves again, by the folders' includes and
// by what their objects call, on a small tree of its own with objects it
// compiles; it fails on what it cannot read; and it finds nothing in the
// host as it stands, by includes and by the calls of the suite's objects.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;

class HostFloors : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fcctest::scratch_folder("fcc_host_floors");
    fs::create_directory(dir_ / "build");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The script on the tree ROOT and the build folder BUILD (PATH first
  // searched in PATH_FIRST when given); its exit status, its output kept.
  int floors(const fs::path& root, const fs::path& build, const std::string& path_first = "") {
    const std::string cmd = (path_first.empty() ? "" : "PATH='" + path_first + "':\"$PATH\" ") + "'" +
                            (fs::path(FCC_SOURCE_DIR) / "scripts" / "host-floors").string() + "' --root '" +
                            root.string() + "' --build '" + build.string() + "' >'" + (dir_ / "out.txt").string() +
                            "' 2>'" + (dir_ / "err.txt").string() + "' </dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  int floors() { return floors(tree(), build()); }
  std::string out() const { return fcctest::read_file(dir_ / "out.txt"); }
  std::string err() const { return fcctest::read_file(dir_ / "err.txt"); }

  // A file of the small tree, host/PATH, with TEXT.
  void file(const std::string& path, const std::string& text) {
    const fs::path p = dir_ / "tree" / "host" / path;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // The small tree's README.md, whose Layout lists FLOORS (ground floor
  // first) as host/'s folders.
  void readme(const std::vector<std::string>& floors) {
    fs::create_directories(tree());
    std::ofstream r(tree() / "README.md");
    r << "# A tree\n\n## Layout\n\n    frame/       the frame\n    host/        the host\n";
    for (const std::string& f : floors) r << "      " << f << "/" << std::string(12 - f.size(), ' ') << "a floor\n";
    r << "    docs/        the reference\n\n## More\n\n      stray/     not of the Layout\n";
  }
  // SOURCE (a path from the folder) compiled to the build folder's OBJECT,
  // the compiler's temporaries in the test's folder too.
  void compile(const fs::path& source, const std::string& object) {
    const fs::path o = build() / object;
    fs::create_directories(o.parent_path());
    const std::string cmd = "TMPDIR='" + dir_.string() + "' '" + FCC_CXX_COMPILER + "' -std=c++20 -O0 -I '" +
                            tree().string() + "' -c '" + (dir_ / source).string() + "' -o '" + o.string() + "' 2>'" +
                            (dir_ / "cc.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << fcctest::read_file(dir_ / "cc.txt");
  }
  // Objects of no content for the tree's sources of FOLDERS that have none
  // newer than their source (those that only include).
  void stand_ins(const std::vector<std::string>& folders) {
    if (!fs::exists(dir_ / "empty.o")) {
      std::ofstream(dir_ / "empty.cpp") << "\n";
      compile("empty.cpp", "../empty.o");
    }
    for (const std::string& f : folders)
      for (const auto& e : fs::recursive_directory_iterator(tree() / "host" / f)) {
        if (e.path().extension() != ".cpp") continue;
        const fs::path o = build() / "CMakeFiles/hostlib.dir" / fs::relative(e.path(), tree()) += ".o";
        if (fs::exists(o) && fs::last_write_time(o) > fs::last_write_time(e.path())) continue;
        fs::create_directories(o.parent_path());
        fs::copy_file(dir_ / "empty.o", o, fs::copy_options::overwrite_existing);
        fs::last_write_time(o, fs::last_write_time(e.path()) + std::chrono::seconds(1));
      }
  }
  fs::path tree() const { return dir_ / "tree"; }
  fs::path build() const { return dir_ / "build"; }

  fs::path dir_;
};

TEST_F(HostFloors, UsesUpTheFloorsAndCirclesAreSaidByIncludesAndCalls) {
  // Ground floor first. By includes: a and b include each other (a's first
  // file by name is the one named); c, d and e circle, a file of a
  // subfolder counting for its folder; e also includes f, and f includes a,
  // neither in e's circle; g includes only itself. Commented and
  // quoted-away includes, and files other than sources and headers, are no
  // includes.
  readme({"g", "b", "a", "f", "e", "d", "c", "low", "high"});
  file("a/x.h", "#pragma once\n#include \"host/b/y.h\"\n");
  file("a/w.cpp", "  #  include \"host/b/y.h\"\n#include <vector>\n");
  file("b/y.cpp", "#include \"host/a/x.h\"\n");
  file("c/one.cpp", "#include \"host/d/two.h\"\n");
  file("d/sub/two.h", "#include \"host/e/three.h\"\n");
  file("e/three.cpp", "#include \"host/c/one.h\"\n#include \"host/f/four.h\"\n");
  file("f/four.h", "#include \"host/a/x.h\"\n// #include \"host/e/three.h\"\nconst char* s = \"#include \\\"host/e/x.h\\\"\";\n");
  file("f/notes.md", "#include \"host/e/three.h\"\n");
  file("g/five.cpp", "#include \"host/g/five.h\"\n#include \"host/eqs_host.h\"\n");
  // By calls, through a header at host/'s top, which is of no folder: low
  // calls high (up the floors) and high low, which it also includes; each
  // calls what its own folder defines (no use of another), and an inline
  // function's copy in each object is no use either. The objects as CMake
  // lays them out: a library's (CMakeFiles/NAME.dir/host/FOLDER/...) and a
  // folder's own target's (host/FOLDER/CMakeFiles/NAME.dir/...).
  file("api.h",
       "#pragma once\nextern \"C\" void low_entry();\nnamespace hi {\nint twice(int x);\nint half(int x);\n}\n"
       "inline int shared(int x) { return x + 1; }\n");
  file("low/lo.cpp",
       "#include \"host/api.h\"\nstatic int own(int x) { return x; }\n"
       "extern \"C\" void low_entry() { own(hi::twice(shared(1))); }\n");
  file("high/hi.cpp",
       "#include \"host/api.h\"\n#include \"host/low/lo.h\"\nnamespace hi {\n"
       "int half(int x) { return x / 2; }\nint twice(int x) { low_entry(); return half(4 * x) + shared(x); }\n}\n");
  file("low/lo.h", "#pragma once\n");
  compile("tree/host/low/lo.cpp", "CMakeFiles/hostlib.dir/host/low/lo.cpp.o");
  compile("tree/host/high/hi.cpp", "host/high/CMakeFiles/prog.dir/hi.cpp.o");
  // Not of host/'s sources: an object whose source is gone, and a test's
  // object of a folder named host.
  std::ofstream(dir_ / "gone.cpp") << "extern \"C\" void low_entry();\nvoid gone() { low_entry(); }\n";
  compile("gone.cpp", "CMakeFiles/hostlib.dir/host/g/gone.cpp.o");
  compile("gone.cpp", "tests/CMakeFiles/test_host.dir/host/g/five.cpp.o");
  const std::vector<std::string> includers{"a", "b", "c", "d", "e", "f", "g"};
  stand_ins(includers);

  EXPECT_EQ(floors(), 1) << err();
  EXPECT_EQ(out(),
            "These uses go up the floors of host/ (README.md's Layout lists them from the ground floor up; each "
            "folder may use only those listed before it):\n"
            "  b includes a (host/b/y.cpp)\n"
            "  e includes c (host/e/three.cpp)\n"
            "  low calls high (host/low/lo.cpp calls hi::twice(int), of host/high/hi.cpp)\n"
            "These folders of host/ reach themselves again through their includes and calls:\n"
            "  a, b:\n"
            "    a includes b (host/a/w.cpp)\n"
            "    b includes a (host/b/y.cpp)\n"
            "  c, d, e:\n"
            "    c includes d (host/c/one.cpp)\n"
            "    d includes e (host/d/sub/two.h)\n"
            "    e includes c (host/e/three.cpp)\n"
            "  high, low:\n"
            "    high includes low (host/high/hi.cpp)\n"
            "    high calls low (host/high/hi.cpp calls low_entry, of host/low/lo.cpp)\n"
            "    low calls high (host/low/lo.cpp calls hi::twice(int), of host/high/hi.cpp)\n");
  EXPECT_EQ(err(), "");

  // Without the includes and the call that close them, the floors run one
  // way.
  file("b/y.cpp", "#include \"host/g/five.h\"\n");
  file("e/three.cpp", "#include \"host/f/four.h\"\n");
  file("low/lo.cpp", "#include \"host/api.h\"\nextern \"C\" void low_entry() {}\n");
  compile("tree/host/low/lo.cpp", "CMakeFiles/hostlib.dir/host/low/lo.cpp.o");
  stand_ins(includers);
  EXPECT_EQ(floors(), 0) << out() << err();
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), "");

  // A folder on no floor, and a floor that is no folder.
  readme({"g", "b", "a", "f", "e", "d", "c", "gone", "low"});
  EXPECT_EQ(floors(), 1) << err();
  EXPECT_EQ(out(),
            "These folders of host/ are on no floor of README.md's Layout: high\n"
            "These floors of README.md's Layout are no folder of host/: gone\n"
            "These uses go up the floors of host/ (README.md's Layout lists them from the ground floor up; each "
            "folder may use only those listed before it):\n"
            "  high includes low (host/high/hi.cpp)\n"
            "  high calls low (host/high/hi.cpp calls low_entry, of host/low/lo.cpp)\n");
}

// What cannot be read is never taken for a clean tree: the tree, the
// Layout, the build folder and its objects (none, one missing, or one
// older than its source), a source grep cannot read, an object nm cannot.
TEST_F(HostFloors, WhatCannotBeReadFailsTheCheck) {
  readme({"low"});
  file("low/lo.cpp", "extern \"C\" void low_entry() {}\n");
  compile("tree/host/low/lo.cpp", "CMakeFiles/hostlib.dir/host/low/lo.cpp.o");
  ASSERT_EQ(floors(), 0) << out() << err();

  const std::string me = "scripts/host-floors: ";
  EXPECT_EQ(floors(dir_ / "none", build()), 1);
  EXPECT_EQ(err(), me + (dir_ / "none" / "host").string() + " is no folder\n");
  EXPECT_EQ(floors(tree(), dir_ / "none"), 1);
  EXPECT_EQ(err(), me + (dir_ / "none").string() +
                       " is no folder (build the host there, or name its build folder with --build)\n");
  fs::create_directories(dir_ / "empty" / "host" / "low");
  EXPECT_EQ(floors(tree(), dir_ / "empty"), 1);
  EXPECT_EQ(err(), me + (dir_ / "empty").string() +
                       " holds no objects of host/'s sources (build the host there, or name its build folder with "
                       "--build)\n");
  fs::rename(tree() / "README.md", dir_ / "README.md");
  EXPECT_EQ(floors(), 1);
  EXPECT_EQ(err(), me + (tree() / "README.md").string() + " cannot be read\n");
  std::ofstream(tree() / "README.md") << "# A tree\n\n## Layout\n\n    host/   the host\n";
  EXPECT_EQ(floors(), 1);
  EXPECT_EQ(err(), me + (tree() / "README.md").string() + "'s Layout lists no folder of host/\n");
  fs::rename(dir_ / "README.md", tree() / "README.md");

  // A source without its object, or changed since its object was built.
  file("low/more.cpp", "\n");
  file("low/most.cpp", "\n");
  EXPECT_EQ(floors(), 1);
  EXPECT_EQ(err(), me + build().string() +
                       " has no object of host/low/more.cpp (nor of 1 more): build the host there first\n");
  fs::remove(tree() / "host/low/most.cpp");
  EXPECT_EQ(floors(), 1);
  EXPECT_EQ(err(), me + build().string() + " has no object of host/low/more.cpp: build the host there first\n");
  fs::remove(tree() / "host/low/more.cpp");
  const fs::path object = build() / "CMakeFiles/hostlib.dir/host/low/lo.cpp.o";
  fs::last_write_time(tree() / "host/low/lo.cpp", fs::last_write_time(object) + std::chrono::seconds(2));
  EXPECT_EQ(floors(), 1);
  EXPECT_EQ(err(), me + "host/low/lo.cpp is newer than its object " + object.string() +
                       ": build the host there first\n");
  fs::last_write_time(tree() / "host/low/lo.cpp", fs::last_write_time(object) - std::chrono::seconds(2));
  ASSERT_EQ(floors(), 0) << out() << err();

  // A grep that cannot read a file (2) is not one that found no include
  // (1); an nm that cannot read an object fails too.
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "grep") << "#!/bin/sh\necho 'grep: host/low/lo.cpp: Input/output error' >&2\nexit 2\n";
  fs::permissions(bin / "grep", fs::perms::owner_all);
  EXPECT_EQ(floors(tree(), build(), bin.string()), 1) << out();
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), "grep: host/low/lo.cpp: Input/output error\n" + me + "the sources of " +
                       (tree() / "host").string() + " cannot all be read\n");
  fs::remove(bin / "grep");
  std::ofstream(bin / "nm") << "#!/bin/sh\necho \"nm: $3: file format not recognized\" >&2\nexit 1\n";
  fs::permissions(bin / "nm", fs::perms::owner_all);
  EXPECT_EQ(floors(tree(), build(), bin.string()), 1) << out();
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), me + "the objects of " + build().string() +
                       " cannot all be read: nm: CMakeFiles/hostlib.dir/host/low/lo.cpp.o: file format not "
                       "recognized\n");
}

// The host as it stands, by its includes and by the calls of the objects
// of the suite's own build.
TEST_F(HostFloors, TheHostsUsesGoDownItsFloors) {
  EXPECT_EQ(floors(FCC_SOURCE_DIR, FCC_BINARY_DIR), 0) << out() << err();
  EXPECT_EQ(out(), "");
}

}  // namespace
