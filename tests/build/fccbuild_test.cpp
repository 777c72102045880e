// The host's build command: a family's builder found by name in the model
// library, run on workspaces of the command with answers from a file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "host/modelfiles.h"
#include "tests/build/build_fixture.h"

namespace {

class BuildCommand : public fcctest::BuildTest {
 protected:
  // Run fccbuild in the model directory; its exit status.
  int fccbuild(const std::string& args) { return program("fccbuild", args); }
  int program(const std::string& name, const std::string& args) {
    const char* bin = std::getenv("FCC_BINARY_DIR");
    const std::string cmd = std::string(bin != nullptr ? bin : FCC_BINARY_DIR) + "/" + name + " " + args +
                            " > console.txt 2> errors.txt < /dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string console() const { return fcctest::read_file(dir() / "console.txt"); }
};

TEST_F(BuildCommand, BuildsFromAFileOfAnswers) {
  cfg("CSRC");
  write_file("answers", "CSRC\nN\n");
  ASSERT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 0) << console();
  EXPECT_NE(console().find("Enter the .CFG filename"), std::string::npos);
  EXPECT_NE(console().find("       CSRC model \"CSRC\" successfully generated. "), std::string::npos);
  EXPECT_NE(message_file("CSRC").find("successfully generated"), std::string::npos);
  const eqhost::mdl::Model m = load("CSRC");
  ASSERT_TRUE(m.variables && m.parameters && m.sparsity && m.plant && m.definition);
  EXPECT_EQ(m.variables->labels[9], "Solid_Temp deg F");

  // The unit set of the plant the model is built for.
  ASSERT_EQ(fccbuild("EQS_CSRCMAK --answers answers --units METRIC"), 0) << console();
  EXPECT_EQ(load("CSRC").variables->labels[9], "Solid_Temp deg C");
}

TEST_F(BuildCommand, BuiltModelRunsInThePlantRunner) {
  cfg("CSRC");
  write_file("answers", "CSRC\nN\n");
  ASSERT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 0) << console();
  // The free variables fixed at their initial values: the plant is square
  // and its starting point already solves it.
  std::string plant = "block CSRC EQS_CSRC\n";
  const eqhost::mdl::Model m = load("CSRC");
  ASSERT_TRUE(m.variables.has_value());
  for (std::size_t j = 0; j < m.variables->names.size(); ++j)
    if (m.variables->flags[1][j] == 'N')
      plant += "fix CSRC." + m.variables->names[j] + " " + std::to_string(m.variables->values[j]) + "\n";
  write_file("csrc.plant", plant);
  EXPECT_EQ(program("fccplant", "csrc.plant"), 0) << console() << fcctest::read_file(dir() / "errors.txt");
  EXPECT_EQ(program("fccplant", "--check csrc.plant"), 0) << console();
}

TEST_F(BuildCommand, OutcomesAndRefusals) {
  cfg("CSRC");
  write_file("quit", "QUIT\n");
  write_file("bad", "NOPE\nQ\n");
  struct Case {
    std::string args;
    int rc;
  };
  const Case cases[] = {
      {"EQS_CSRCMAK --answers quit", 1},      // the dialogue left
      {"EQS_CSRCMAK --answers bad", 1},       // no such file, then quit
      {"EQS_CSRCMAK", 1},                     // no console input: QUIT
      {"EQS_CSRCMAK --answers missing", 2},   // answers that cannot be read
      {"EQS_CSRCMAK --answers ''", 2},        // no file named: not the console instead
      {"EQS_CSRCRES --answers quit", 2},      // not a builder
      {"'EQS_CSRC;MAK'", 2},                  // not a routine name
      {"EQS_NONEMAK --answers quit", 2},      // not in the library
      {"EQS_CSRCMAK --units KELVIN", 2},
      {"", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(fccbuild(c.args), c.rc) << c.args << "\n" << console();
  EXPECT_FALSE(any_file("CSRC"));
}

}  // namespace
