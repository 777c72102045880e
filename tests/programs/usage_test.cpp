// The command lines of the four tools, alike: --help and -h on standard
// output with exit 0 (naming the page of the docs installed with them), a
// wrong option or a wrong count of arguments said on standard error with
// the usage and exit 2, nothing written either way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Tool {
  std::string program;
  std::vector<std::string> lines;  // the arguments and options the usage lists, one line each
  std::string docs;
  std::vector<std::string> wrong;  // command lines of a wrong count or form
};

const Tool kTools[] = {
    {"fccplant",
     {"PLANT", "--save", "--fresh", "--check", "--verbose", "--list"},
     "docs/runner.md",
     {"", "a.plant b.plant", "--check --save a.plant", "--check --fresh a.plant", "--list --check a.plant",
      "--list --save a.plant", "--list --verbose a.plant", "--save=yes a.plant", "a.plant -- b.plant"}},
    {"fccbuild",
     {"BUILDER", "--answers=FILE", "--units=SET", "--keep-values"},
     "docs/builders.md",
     {"", "EQS_CSRCMAK EQS_RISRMAK", "EQS_CSRCMAK --answers", "EQS_CSRCMAK --units KELVIN",
      "EQS_CSRCMAK --units=KELVIN", "EQS_CSRCMAK --units=METRIC --units ENGLISH", "csrc"}},
    {"fccfixed",
     {"ROUTINE", "NAME", "--units=SET"},
     "docs/builders.md",
     {"", "EQX_MAT", "EQX_MAT MAT1 MAT2", "EQX_MAT MAT1 --units", "EQX_MAT MAT1 --units=", "EQX_NONE MAT1",
      "EQX_MAT ../MAT1", "EQX_MAT -- --units=METRIC"}},
    {"fccxks", {"DIR", "NAME"}, "docs/builders.md", {"", ".", ". FCC10LMP more", ". a/b", ". toolongname"}},
};

class ToolCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fcctest::scratch_folder("fcc_tool_usage");
    fs::create_directory(dir_ / "work");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // PROGRAM run with ARGS in the work folder; its exit status, its
  // standard output and error kept beside the folder.
  int run(const std::string& program, const std::string& args) {
    const std::string cmd = "cd '" + (dir_ / "work").string() + "' && '" +
                            (fs::path(FCC_BINARY_DIR) / program).string() + "' " + args + " >'" +
                            (dir_ / "out.txt").string() + "' 2>'" + (dir_ / "err.txt").string() + "' </dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string out() const { return fcctest::read_file(dir_ / "out.txt"); }
  std::string err() const { return fcctest::read_file(dir_ / "err.txt"); }
  const fs::path& work() const { return dir_; }
  bool nothing_written() const { return fs::is_empty(dir_ / "work"); }

 private:
  fs::path dir_;
};

// TEXT holds "usage: PROGRAM " and, at the start of a line, each of the
// tool's arguments and options with its one line, and -h, --help.
::testing::AssertionResult lists_usage(const Tool& t, const std::string& text) {
  if (text.find("usage: " + t.program + " ") == std::string::npos)
    return ::testing::AssertionFailure() << "no usage line in:\n" << text;
  std::vector<std::string> names = t.lines;
  names.push_back("-h, --help");
  for (const std::string& n : names) {
    const std::size_t at = text.find("\n  " + n + "  ");
    const std::size_t end = at == std::string::npos ? at : text.find('\n', at + 1);
    if (at == std::string::npos || end == std::string::npos || text.find_first_not_of(' ', at + 3 + n.size()) >= end)
      return ::testing::AssertionFailure() << "no line for " << n << " in:\n" << text;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(ToolCommandLine, HelpGoesToStandardOutputAndAWrongCommandLineToStandardError) {
  for (const Tool& t : kTools) {
    SCOPED_TRACE(t.program);
    for (const char* help : {"--help", "-h"}) {
      ASSERT_EQ(run(t.program, help), 0) << help << "\n" << err();
      EXPECT_EQ(err(), "") << help;
      const std::string text = out();
      // What the tool does, its usage and options, the page to read.
      EXPECT_EQ(text.rfind(t.program + ": ", 0), 0u) << text;
      EXPECT_TRUE(lists_usage(t, text)) << help;
      EXPECT_NE(text.find("Exit status: 0 "), std::string::npos) << text;
      // The page of the docs the build tree holds (as an installation does).
      const fs::path page = fcctest::built_docs_page(t.docs);
      EXPECT_NE(text.find("\nRead " + page.string() + ".\n"), std::string::npos) << text;
      EXPECT_TRUE(fs::is_regular_file(page)) << page;
      // --help wins wherever it stands, and its text is the same.
      ASSERT_EQ(run(t.program, "SOMETHING " + std::string(help)), 0) << err();
      EXPECT_EQ(out(), text);
    }

    // A wrong option: said by name, then the usage, on standard error only.
    EXPECT_EQ(run(t.program, "--no-such-option"), 2);
    EXPECT_EQ(out(), "");
    EXPECT_EQ(err().rfind(t.program + ": unknown option \"--no-such-option\"\n", 0), 0u) << err();
    EXPECT_TRUE(lists_usage(t, err()));

    for (const std::string& args : t.wrong) {
      EXPECT_EQ(run(t.program, args), 2) << args << "\n" << err();
      EXPECT_EQ(out(), "") << args;
      EXPECT_EQ(err().rfind(t.program + ": ", 0), 0u) << args << "\n" << err();
      EXPECT_TRUE(lists_usage(t, err())) << args;
    }
    EXPECT_TRUE(nothing_written());
  }
}

// An option's value follows it as a word of its own or after "=", and "--"
// ends the options: the words after it are arguments, whatever they begin
// with. Each refusal names what is wrong.
TEST_F(ToolCommandLine, ValuesAfterEqualsAndArgumentsAfterTwoDashes) {
  for (const char* args : {"EQX_MAT MAT1 --units=metric", "--units METRIC EQX_MAT MAT2"}) {
    ASSERT_EQ(run("fccfixed", args), 0) << args << "\n" << err();
    EXPECT_NE(out().find(" written (EQX_MAT, "), std::string::npos) << out();
  }
  struct Refusal {
    const char* program;
    const char* args;
    const char* says;
  };
  const Refusal refusals[] = {
      {"fccbuild", "EQS_CSRCMAK --units=KELVIN", "fccbuild: --units takes METRIC or ENGLISH, not \"KELVIN\"\n"},
      {"fccbuild", "EQS_CSRCMAK --answers", "fccbuild: --answers needs a value\n"},
      {"fccbuild", "EQS_CSRCMAK --answers=",
       "fccbuild: --answers takes the name of a file of answers, not an empty word\n"},
      {"fccplant", "--save=yes a.plant", "fccplant: --save takes no value\n"},
      {"fccplant", "-x a.plant", "fccplant: unknown option \"-x\"\n"},
      // A misspelt option: the nearest of the tool's (its value aside).
      {"fccplant", "--lst a.plant", "fccplant: unknown option \"--lst\"; did you mean \"--list\"?\n"},
      {"fccbuild", "EQS_CSRCMAK --untis=METRIC",
       "fccbuild: unknown option \"--untis=METRIC\"; did you mean \"--units\"?\n"},
      {"fccfixed", "EQX_MAT -- --units=METRIC", "fccfixed: \"--units=METRIC\" is no plain block name\n"},
      {"fccxks", ". -- -a -b", "fccxks: DIR and NAME only: \"-b\" is one too many\n"},
  };
  for (const Refusal& r : refusals) {
    EXPECT_EQ(run(r.program, r.args), 2) << r.args;
    EXPECT_EQ(err().rfind(r.says, 0), 0u) << r.args << "\n" << err();
  }
  // After "--" a plant named like an option is a plant.
  EXPECT_EQ(run("fccplant", "-- --save"), 2);
  EXPECT_NE(out().find("--save: the plant file does not exist"), std::string::npos) << out() << err();
}

// fccxks closes on the file it wrote and its size; when nothing is written,
// it says no such thing.
TEST_F(ToolCommandLine, CompilingToolSaysWhatItWrote) {
  const fs::path folder = work() / "work";
  ASSERT_EQ(run("fccxks", "'" + folder.string() + "' FCC10LMP"), 0) << err();
  const fs::path file = folder / "fcc10lmp.xks";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_NE(out().find("fccxks: " + file.string() + " written (" + std::to_string(fs::file_size(file)) + " bytes)\n"),
            std::string::npos)
      << out();
  EXPECT_GT(fs::file_size(file), 0u);

  // A folder that is not there: exit 1, nothing said to be written.
  ASSERT_EQ(run("fccxks", "'" + (folder / "missing").string() + "' FCC10LMP"), 1);
  EXPECT_EQ(out().find("written"), std::string::npos) << out();
  EXPECT_NE(err().find("missing"), std::string::npos) << err();
}

}  // namespace
