// The main job's build, as a newcomer sees it: scripts/build-progress shows
// how far a build is (a line at least every tenth of its steps, with the
// time) and keeps all of the build's output in the log; the job's --jobs is
// checked before anything is built.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;

class BuildProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fcctest::scratch_folder("fcc_build_progress");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // COMMAND run by the shell in the test's folder, its output and error
  // kept; its exit status.
  int shell(const std::string& command) {
    const std::string cmd = "cd '" + dir_.string() + "' && { " + command + " ; } >out.txt 2>err.txt </dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // The build output BUILD piped through the progress into build.log.
  int progress(const std::string& build) {
    std::ofstream(dir_ / "build.txt") << build;
    return shell("'" + script("build-progress") + "' build.log <build.txt");
  }
  static std::string script(const std::string& name) { return (fs::path(FCC_SOURCE_DIR) / "scripts" / name).string(); }
  std::string out() const { return fcctest::read_file(dir_ / "out.txt"); }
  std::string err() const { return fcctest::read_file(dir_ / "err.txt"); }
  std::string log() const { return fcctest::read_file(dir_ / "build.log"); }
  const fs::path& dir() const { return dir_; }

  // The progress lines: each "building: P% (N/M steps), S s" (or, for Make,
  // "building: P%, S s"), their percentages in order; a line of any other
  // form fails the test.
  std::vector<int> percentages(const std::string& text, bool counted) const {
    const std::regex line(counted ? R"(building: (\d+)% \((\d+)/(\d+) steps\), \d+ s)" : R"(building: (\d+)%, \d+ s)");
    std::vector<int> p;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      const std::string l = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      std::smatch m;
      if (!std::regex_match(l, m, line)) {
        ADD_FAILURE() << "not a progress line: \"" << l << "\"";
        return p;
      }
      if (counted) {
        EXPECT_EQ(std::stoi(m[1]), std::stoi(m[2]) * 100 / std::stoi(m[3])) << l;
      }
      p.push_back(std::stoi(m[1]));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return p;
  }

 private:
  fs::path dir_;
};

// Ninja's steps as it prints them, with a compiler's message between them.
std::string ninja_steps(int total, int first = 1) {
  std::string s;
  for (int k = first; k <= total; ++k) {
    s += "[" + std::to_string(k) + "/" + std::to_string(total) + "] Building CXX object x" + std::to_string(k) + ".o\n";
    if (k == total / 3) s += "../x.cpp:3:1: warning: unused variable 'y'\n";
  }
  return s;
}

TEST_F(BuildProgress, ALineEveryTenthOfTheStepsAndTheWholeOutputInTheLog) {
  struct Case {
    const char* what;
    std::string build;
    bool counted;
    std::vector<int> shown;
  };
  std::string make;
  for (int p : {0, 3, 8, 8, 15, 27, 31, 64, 64, 99, 100}) make += "[" + std::string(p < 10 ? "  " : p < 100 ? " " : "") +
                                                               std::to_string(p) + "%] Building CXX object y.o\n";
  const Case cases[] = {
      {"the main job's 533 steps", ninja_steps(533), true, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"fewer steps than tenths", ninja_steps(3), true, {33, 66, 100}},
      {"after CMake remade the build files", "[1/2] Re-running CMake...\n-- Configuring done\n" + ninja_steps(40), true,
       {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"Make's percentages", make, false, {15, 27, 31, 64, 99, 100}},
      {"nothing to do", "ninja: no work to do.\n", true, {}},
      {"a last line without its end", "[1/1] Linking CXX executable z", true, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(progress(c.build), 0) << err();
    EXPECT_EQ(err(), "");
    EXPECT_EQ(percentages(out(), c.counted), c.shown) << out();
    std::string whole = c.build;
    if (!whole.empty() && whole.back() != '\n') whole += '\n';
    EXPECT_EQ(log(), whole);
    fs::remove(dir() / "build.log");
  }
}

// On a terminal: one line, drawn again as the steps go, ended when the
// build ends.
TEST_F(BuildProgress, OneLineKeptUpToDateOnATerminal) {
  std::ofstream(dir() / "build.txt") << ninja_steps(20);
  ASSERT_EQ(shell("script -qec \"'" + script("build-progress") + "' build.log <build.txt\" /dev/null"), 0) << err();
  const std::string text = out();
  EXPECT_NE(text.find("\rbuilding: 1/20 steps, 5%, "), std::string::npos) << text;
  EXPECT_NE(text.find("\rbuilding: 20/20 steps, 100%, "), std::string::npos) << text;
  // One line: every drawing starts at the line's start, and one line end closes them.
  std::size_t ends = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) ++ends;
  EXPECT_EQ(ends, 1u) << text;
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "the line ends after the last drawing";
}

// --jobs takes a whole number of jobs; anything else is refused before the
// build starts, in the main job, the test run and the unit's path. The
// scripts run with stand-ins for cmake and ctest first on the path, which
// only leave a mark: a refusal that failed starts no real build. A whole
// number is the build's jobs (the stand-in's build call fails, which ends
// the script there; the main job is left out, as it starts its log in
// build/ before the build).
TEST_F(BuildProgress, JobsAreAWholeNumber) {
  const fs::path stand_ins = dir() / "bin";
  fs::create_directories(stand_ins);
  for (const char* tool : {"cmake", "ctest"}) {
    std::ofstream(stand_ins / tool) << "#!/bin/sh\ntouch '" << (dir() / "built").string() << "'\nexit 97\n";
    fs::permissions(stand_ins / tool, fs::perms::owner_all);
  }
  const auto refused = [&](const std::string& job_script, const std::string& args) {
    return shell("PATH='" + stand_ins.string() + "':\"$PATH\" '" + script(job_script) + "' " + args);
  };
  for (const char* job_script : {"main-job", "run-tests", "unit"}) {
    for (const char* jobs : {"0", "-2", "two", "''", "4x", "12345"}) {
      EXPECT_EQ(refused(job_script, std::string("--jobs ") + jobs), 2) << job_script << " " << jobs;
      EXPECT_FALSE(fs::exists(dir() / "built")) << job_script << " " << jobs;
      EXPECT_EQ(out(), "") << job_script << " " << jobs;
      EXPECT_NE(err().find("--jobs takes a whole number"), std::string::npos) << job_script << " " << jobs << "\n"
                                                                              << err();
    }
    EXPECT_EQ(refused(job_script, "--jobs"), 2) << job_script;
    EXPECT_NE(err().find("usage: scripts/" + std::string(job_script) + " "), std::string::npos) << err();
    EXPECT_EQ(refused(job_script, "--jobs=0"), 2) << job_script;
    EXPECT_FALSE(fs::exists(dir() / "built")) << job_script;
  }

  const fs::path calls = dir() / "calls";
  std::ofstream(stand_ins / "cmake", std::ios::trunc)
      << "#!/bin/sh\necho \"$*\" >>'" << calls.string() << "'\ncase \"$*\" in *--build*) exit 97 ;; esac\n";
  for (const char* job_script : {"run-tests", "unit"}) {
    for (const char* jobs : {"--jobs 3", "--jobs=3"}) {
      fs::remove(calls);
      EXPECT_NE(refused(job_script, jobs), 0) << job_script << " " << jobs;
      EXPECT_TRUE(std::regex_search(fcctest::read_file(calls), std::regex("\\n--build build -j 3( |\\n)")))
          << job_script << " " << jobs << "\n"
          << fcctest::read_file(calls);
    }
  }
}

}  // namespace
