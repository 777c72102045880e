// What the runner says of a faulty plant file: every fault of its
// statements and names in one pass, in line order, and every fault of its
// blocks' files and of what it writes in one run, with the nearest names of
// a misspelt block or variable; the file's bytes echoed escaped; a path that
// is no regular file; the listing of a long list of faults cut at 100.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/runner/runner_fixture.h"
#include "tests/support/build_record.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
using eqhost::runner::kExitBadInput;

// The console's lines that begin with the plant file's path.
std::vector<std::string> fault_lines(const std::string& console, const std::string& path) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < console.size()) {
    std::size_t end = console.find('\n', at);
    if (end == std::string::npos) end = console.size();
    const std::string line = console.substr(at, end - at);
    if (line.rfind(path + ":", 0) == 0) out.push_back(line.substr(path.size()));
    at = end + 1;
  }
  return out;
}

// A bad number, an unknown statement and a misspelt variable: all three in
// one run, in line order, though the first two are faults of the syntax and
// the third of the names. References to a block whose statement is refused
// are not judged again.
TEST_F(RunnerTest, EveryFaultOfThePlantInOneRun) {
  ModelFiles m = quad_files();
  m.vars = {"SOLID_TEMP", "SOLID_PRES", "SOLID_MASS"};
  model("CSRC", m);
  const std::string path = plant("");
  EXPECT_EQ(run("block CSRC\n"
                "fix CSRC.SOLID_TMEP 700\n"
                "fix CSRC.SOLID_PRES 2.5e2x\n"
                "solve now\n"
                "block TL1 EQS_RRDP2 direct long\n"
                "fix TL1.PIPE_DIAM 1\n"
                "fix CSCR.SOLID_MASS 1\n"),
            kExitBadInput);
  const std::vector<std::string> want = {
      ":2: block \"CSRC\" has no variable \"SOLID_TMEP\"; did you mean \"SOLID_TEMP\"? (fccplant --list " + path +
          " lists the names of every block)",
      ":3: \"2.5e2x\" is not a number (fixed value)",
      ":4: unknown statement \"solve\"",
      ":5: unknown calling form \"long\" (full, short or twelve)",
      ":7: unknown block \"CSCR\"; did you mean \"CSRC\"?",
  };
  EXPECT_EQ(fault_lines(console(), path), want) << console();
  EXPECT_TRUE(calls().empty());  // no model is called
  EXPECT_FALSE(fs::exists(dir() / "test.rpt"));
}

// A value written with a unit: refused, saying the variable's unit (as the
// listing gives it), in which values are read; with a misspelt statement
// word and a misspelt variable in the same run.
TEST_F(RunnerTest, AUnitAfterAValueIsToldTheVariablesUnit) {
  ModelFiles m = quad_files();
  m.vars = {"SOLID_TEMP", "SOLID_MASS", "VOID"};
  m.labels = {"Solid_Temp deg C", "Solid_Mass KG/H", "Void"};
  model("CSRC", m);
  const std::string path = plant("");
  EXPECT_EQ(run("units metric\n"
                "block CSRC\n"
                "fix CSRC.SOLID_MASS 800 t/h\n"
                "guess CSRC.SOLID_TEMP 700 F\n"
                "fix CSRC.VOID 0.5 frac\n"
                "fixx CSRC.VOID 1\n"
                "fix CSRC.SOLID_MAS 1 kg/h\n"),
            kExitBadInput);
  const std::string list = " (fccplant --list " + path + " shows each variable's unit)";
  const std::string head = " after the value: values are in their variable's unit";
  const std::vector<std::string> want = {
      ":3: \"t/h\"" + head + ", and \"CSRC.SOLID_MASS\" is in KG/H: give the value alone, in KG/H" + list,
      ":4: \"F\"" + head + ", and \"CSRC.SOLID_TEMP\" is in C: give the value alone, in C" + list,
      ":5: \"frac\"" + head + ", and \"CSRC.VOID\" is a number without unit: give the value alone" + list,
      ":6: unknown statement \"fixx\"; did you mean \"fix\"?",
      ":7: block \"CSRC\" has no variable \"SOLID_MAS\"; did you mean \"SOLID_MASS\"? (fccplant --list " + path +
          " lists the names of every block)",
      ":7: \"kg/h\"" + head + ", written without a unit word" + list,
  };
  EXPECT_EQ(fault_lines(console(), path), want) << console();
  EXPECT_TRUE(calls().empty());
}

// Every fault of the plant's files in one run: a build record that a
// changed configuration made stale, a direct block's routine the library
// does not export and a report that would replace a model file, each found
// by a check of its own, said together in line order (the report's, of no
// line, last); no block is set up, nothing is written. Before, the first
// check that failed stopped the run: each fault took a run of its own.
TEST_F(RunnerTest, EveryFaultOfThePlantsFilesInOneRun) {
  model("Q1", quad_files());
  model("DX", tdfull_files());
  write_file("Q1.CFG", "! as built\n");
  fcctest::write_build_record(dir(), "Q1");
  write_file("Q1.CFG", "! changed since\n");
  const std::string path = plant("");
  const std::set<std::string> before = files();
  EXPECT_EQ(run("block Q1\nblock DX TDNONE direct short\nfix Q1.A 1\nfix DX.C 1\nreport Q1.mvd\n"), kExitBadInput);
  const std::vector<std::string> lines = fault_lines(console(), path);
  ASSERT_EQ(lines.size(), 3u) << console();
  EXPECT_EQ(lines[0].rfind(":1: block \"Q1\": its configuration ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("Q1.CFG has changed since its model files were built"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind(":2: block \"DX\": ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("does not export TDNONE"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind(": the report \"", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find("would replace a model file (extension .mvd)"), std::string::npos) << lines[2];
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(direct_calls().empty());
  EXPECT_EQ(files(), before);
}

// Bytes outside printable text, in a name the plant refers to, are echoed as
// the model files' writer writes them.
TEST_F(RunnerTest, EchoesUnprintableBytesEscaped) {
  model("Q1", quad_files());
  const std::string path = plant("");
  EXPECT_EQ(run("block Q1\nfix Q1.C 6\nguess Q\x1b[2J.A 1\nguess Q1.\xc3\xa9 1\n"), kExitBadInput);
  const std::vector<std::string> want = {
      ":3: unknown block \"Q\\x1B[2J\"",
      ":4: block \"Q1\" has no variable \"\\xC3\\xA9\" (fccplant --list " + path + " lists the names of every block)",
  };
  EXPECT_EQ(fault_lines(console(), path), want) << console();
}

// A directory or a FIFO named as the plant is not a regular file (the FIFO
// is never opened: reading it would wait for a writer); a missing one does
// not exist.
TEST_F(RunnerTest, APlantThatIsNoRegularFile) {
  fs::create_directory(dir() / "plant.d");
  ASSERT_EQ(mkfifo((dir() / "plant.fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* says;
  };
  for (const Case& c : {Case{"plant.d", ": the plant file is not a regular file"},
                        Case{"plant.fifo", ": the plant file is not a regular file"},
                        Case{"none.plant", ": the plant file does not exist"}}) {
    clear_units();
    const std::string path = (dir() / c.name).string();
    eqhost::runner::RunOptions o;
    o.routines = find_direct;
    EXPECT_EQ(eqhost::runner::run_plant(path, TEST_PLANTDSP, o), kExitBadInput) << c.name;
    EXPECT_NE(console().find(path + c.says), std::string::npos) << console();
  }
}

// Of a file with more than 100 faults the first 100 are listed, then the
// count of the rest.
TEST_F(RunnerTest, ListsAtMostAHundredFaults) {
  model("Q1", quad_files());
  std::string text = "block Q1\n";
  for (int k = 0; k < 130; ++k) text += "bogus " + std::to_string(k) + "\n";
  const std::string path = plant("");
  EXPECT_EQ(run(text), kExitBadInput);
  const std::vector<std::string> lines = fault_lines(console(), path);
  ASSERT_EQ(lines.size(), 101u) << console();
  EXPECT_EQ(lines[0], ":2: unknown statement \"bogus\"");
  EXPECT_EQ(lines[99], ":101: unknown statement \"bogus\"");
  EXPECT_EQ(lines[100], ": 30 more faults are not listed");

  // Exactly 100: all listed, no count.
  clear_units();
  text = "block Q1\n";
  for (int k = 0; k < 100; ++k) text += "bogus\n";
  EXPECT_EQ(run(text), kExitBadInput);
  EXPECT_EQ(fault_lines(console(), path).size(), 100u);
  EXPECT_EQ(console().find("not listed"), std::string::npos);
}

}  // namespace
}  // namespace runtest
