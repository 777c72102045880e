// Every script's --help: what it does and its options on standard output,
// exit 0, nothing run (no build, no test, no package installed); the text
// is the script's header comment, so the two cannot drift, and it names
// every option of the usage line. A wrong option gives the usage on
// standard error, exit 2, with nothing run either.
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

#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;

class ScriptHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fcctest::scratch_folder("fcc_script_help");
    fs::create_directory(dir_ / "bin");
    // Stand-ins, first on the path, for every program a script might start
    // to build, test or install: each only leaves a mark.
    for (const char* tool : {"cmake", "ctest", "ninja", "apt-get", "dpkg-query", "sudo"}) {
      std::ofstream(dir_ / "bin" / tool) << "#!/bin/sh\necho " << tool << " >>'" << (dir_ / "ran").string()
                                         << "'\nexit 97\n";
      fs::permissions(dir_ / "bin" / tool, fs::perms::owner_all);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  // SCRIPT run with ARGS in the test's folder; its exit status.
  int run(const std::string& script, const std::string& args) {
    const std::string cmd = "cd '" + dir_.string() + "' && PATH='" + (dir_ / "bin").string() + "':\"$PATH\" '" +
                            path(script).string() + "' " + args + " >out.txt 2>err.txt </dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  static fs::path path(const std::string& script) { return fs::path(FCC_SOURCE_DIR) / "scripts" / script; }
  std::string out() const { return fcctest::read_file(dir_ / "out.txt"); }
  std::string err() const { return fcctest::read_file(dir_ / "err.txt"); }
  std::string ran() const { return fs::exists(dir_ / "ran") ? fcctest::read_file(dir_ / "ran") : ""; }

  // The header comment of SCRIPT: its lines after the first up to the first
  // that is not a comment, each without its "#" and one blank after it.
  static std::string header(const std::string& script) {
    std::istringstream in(fcctest::read_file(path(script)));
    std::string line, text;
    std::getline(in, line);
    while (std::getline(in, line) && !line.empty() && line[0] == '#')
      text += line.substr(line.size() > 1 && line[1] == ' ' ? 2 : 1) + "\n";
    return text;
  }

 private:
  fs::path dir_;
};

TEST_F(ScriptHelp, EveryScriptSaysWhatItDoesAndItsOptions) {
  struct Case {
    const char* script;
    const char* help;   // its arguments for the help
    const char* wrong;  // a wrong command line
    const char* after;  // what the help prints after the header, "" for nothing
  };
  const Case cases[] = {
      {"install-deps", "--help", "--yes",
       "\nThe packages: g++ cmake ninja-build make libgtest-dev libbenchmark-dev "
       "libsuitesparse-dev libssl-dev\n"},
      {"install-deps", "-h", "--help more", ""},
      {"main-job", "--help", "--quiet", ""},
      {"main-job", "--verbose --help", "--jobs", ""},
      {"run-tests", "--help", "--fast", ""},
      {"unit", "--help", "--bin", ""},
      {"unit", "--brief -h", "--work /tmp --nothing", ""},
      {"unit-summary", "--help", "--plain", ""},
      {"unit-summary", "-h", "onlyadir", ""},
      {"unit-summary", "--help", "--check more", ""},
      {"build-progress", "--help", "--append", ""},
      {"build-progress", "-h", "", ""},
      {"host-floors", "--help", "--roots", ""},
      {"host-floors", "-h", "--root", ""},
      {"host-floors", "--help", "--build", ""},
  };
  std::set<std::string> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + c.help);
    covered.insert(c.script);
    const std::string text = header(c.script);
    ASSERT_NE(text.find("--help"), std::string::npos) << "the header names --help\n" << text;

    EXPECT_EQ(run(c.script, c.help), 0) << err();
    EXPECT_EQ(err(), "");
    EXPECT_EQ(ran(), "") << "the help ran nothing";
    if (*c.after) {
      EXPECT_EQ(out(), text + c.after);
    } else if (std::string(c.script) == "install-deps") {
      EXPECT_EQ(out().rfind(text, 0), 0u) << out();
    } else {
      EXPECT_EQ(out(), text);
    }
    // What it does, then its command lines.
    EXPECT_NE(text.find("\n  scripts/" + std::string(c.script) + " "), std::string::npos) << text;

    EXPECT_EQ(run(c.script, c.wrong), 2) << c.wrong << "\n" << out() << err();
    EXPECT_EQ(out(), "") << c.wrong;
    EXPECT_EQ(ran(), "") << c.wrong;
    const std::string usage = err();
    const std::string head = "usage: scripts/" + std::string(c.script) + " ";
    ASSERT_NE(usage.find(head), std::string::npos) << c.wrong << "\n" << usage;
    // Each option of the usage line is explained in the help.
    const std::string line = usage.substr(usage.find(head));
    const std::regex option("--[a-z]+");
    for (auto m = std::sregex_iterator(line.begin(), line.end(), option); m != std::sregex_iterator(); ++m)
      EXPECT_NE(text.find(m->str()), std::string::npos) << m->str() << " in the usage, not in the help\n" << text;
  }
  // Every script of the folder (its programs; jobs.sh is read by others).
  for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "scripts"))
    if ((fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none) {
      EXPECT_TRUE(covered.count(e.path().filename().string())) << e.path() << " has no case";
    }
}

}  // namespace
