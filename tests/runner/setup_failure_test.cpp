// A block whose set-up fails: after the model's own messages the runner says
// what it can tell (the configuration file the block's family reads and
// whether it exists, or the limit of instances of the model type that the
// library holds), a fault of the block's statement, and exits with the
// status of a faulty description or faulty model files, writing nothing
// else. The catalyst source's example
// through the model library's dispatcher, and through the program.
#include <gtest/gtest.h>

#include "host/programs/families.h"

#include <filesystem>
#include <string>

#include "frame/plantdsp.h"
#include "host/settings/hoststate.h"
#include "host/runner/explain_setup.h"
#include "host/runner/runner.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/build_record.h"
#include "tests/support/example_run.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
using eqhost::runner::kExitBadInput;

class SetupFailure : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    set_fallback(PLANTDSP);
    for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / "csrc"))
      if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir() / e.path().filename());
  }
  // The record of model NAME as a build from its .CFG as it is now would
  // write it, so that the block reaches its set-up (a missing or changed
  // .CFG is refused before, by the record's check).
  void record_as_built(const std::string& name) { fcctest::write_build_record(dir(), name); }
  int run_file(const std::string& file) {
    eqhost::runner::RunOptions o;
    return eqhost::runner::run_plant((dir() / file).string(), TEST_PLANTDSP, o);
  }
  // The example with a second catalyst source CSRC2, its files those of CSRC.
  void second_source() {
    for (const auto& e : fs::directory_iterator(dir()))
      if (e.path().stem() == "CSRC") fs::copy_file(e.path(), dir() / ("CSRC2" + e.path().extension().string()));
    record_as_built("CSRC2");
    std::string text = fcctest::read_file(dir() / "csrc.plant");
    const std::string block = "block      CSRC       EQS_CSRC\n";
    ASSERT_NE(text.find(block), std::string::npos);
    text.replace(text.find(block), block.size(), block + "block CSRC2 EQS_CSRC\n");
    write_file("two.plant", text);
  }
  std::string cfg() const { return (dir() / "CSRC.CFG").string(); }
};

// The model's box, then the runner's failure and its explanation; no report.
TEST_F(SetupFailure, SaysWhatItCanTellAndCountsAsAFaultyDescription) {
  const std::string base = "The plant failed: block \"";
  // Each case from the example, restored after it.
  {
    // Refused by the record before any set-up: the set-up never opens it.
    SCOPED_TRACE("missing .CFG");
    fs::rename(cfg(), cfg() + ".kept");
    clear_units();
    EXPECT_EQ(run_file("csrc.plant"), kExitBadInput);
    const std::string c = console();
    EXPECT_EQ(c.find("Opening \"CSRC\" configuration file."), std::string::npos) << c;
    EXPECT_NE(c.find("block \"CSRC\": its configuration " + cfg() +
                     ", which its model files were built from, is missing; restore it or rebuild the model\n"),
              std::string::npos)
        << c;
    EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
    fs::rename(cfg() + ".kept", cfg());
  }
  {
    SCOPED_TRACE("faulty .CFG");
    const std::string good = fcctest::read_file(cfg());
    const std::string record = fcctest::read_file(dir() / "CSRC.mbr");
    write_file("CSRC.CFG", good + "NO SUCH STATEMENT = 1\n");
    record_as_built("CSRC");
    clear_units();
    EXPECT_EQ(run_file("csrc.plant"), kExitBadInput);
    const std::string c = console();
    EXPECT_NE(c.find("Invalid keywords identified on line"), std::string::npos) << c;
    EXPECT_NE(c.find("\n" + (dir() / "csrc.plant").string() + ":"), std::string::npos) << c;
    EXPECT_NE(c.find(": block \"CSRC\": its configuration file " + cfg() +
                     " exists; the messages above say what its set-up found (" +
                     fcctest::built_docs_page("docs/statements.md").string() + " lists each family's statements)\n"),
              std::string::npos)
        << c;
    EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
    write_file("CSRC.CFG", good);
    write_file("CSRC.mbr", record);
  }
  {
    SCOPED_TRACE("second catalyst source");
    second_source();
    clear_units();
    EXPECT_EQ(run_file("two.plant"), kExitBadInput);
    const std::string c = console();
    EXPECT_NE(c.find("The maximum number of csrc models (  1) has"), std::string::npos) << c;
    EXPECT_NE(c.find(base + "CSRC2\" (type EQS_CSRC) failed its set-up (mode 1).\n" + (dir() / "two.plant").string() +
                     ":"),
              std::string::npos)
        << c;
    EXPECT_NE(c.find(": block \"CSRC2\" is block 2 of type EQS_CSRC in the plant: the model library holds at most 1 "
                     "instance of it (MAX_MODELS of EQS_CSRC)\n"),
              std::string::npos)
        << c;
    EXPECT_EQ(c.find("configuration file"), std::string::npos) << "the limit, not the file";
    EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
  }
  // The example itself still solves.
  clear_units();
  EXPECT_EQ(run_file("csrc.plant"), eqhost::runner::kExitSolved) << console();
}

// A block whose model type is none of the library's is refused at its line
// before any block is set up: the types the library holds, the nearest,
// and what to write instead (the type left out, or the statement of a
// routine the host calls directly). Only for the library's own dispatcher,
// whose table it is.
TEST_F(SetupFailure, AModelTypeTheLibraryDoesNotHoldIsRefusedAtItsLine) {
  const std::string block = "block      CSRC       EQS_CSRC\n";
  const std::string text = fcctest::read_file(dir() / "csrc.plant");
  const std::string plant = (dir() / "typed.plant").string() + ":5: block \"CSRC\": its model type ";
  const std::string held = " is none of those the model library holds (EQS_CSRC, EQS_RISR, ";
  const std::string own = " A block may leave its type out to take the one its model files name: EQS_CSRC (catalyst "
                          "source).\n";
  struct Case {
    const char* type;
    std::string tail;  // after the list of types
  };
  const Case cases[] = {
      {"EQS_CSRX", "HCRLTEND); did you mean \"EQS_CSRC\"?" + own},
      {"EQS_VECTOR", "HCRLTEND); did you mean \"EQS_VECT\"?" + own},
      {"EQS_RRSP", "HCRLTEND). EQS_RRSP (standpipe) is called directly: \"block CSRC EQS_RRSP direct\".\n"},
      {"SOMETHING", "HCRLTEND)." + own},
  };
  std::string typed = text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    typed = text;
    typed.replace(typed.find(block), block.size(), std::string("block CSRC ") + c.type + "\n");
    write_file("typed.plant", typed);
    clear_units();
    eqhost::runner::RunOptions o;
    EXPECT_EQ(eqhost::runner::run_plant((dir() / "typed.plant").string(), PLANTDSP, o), kExitBadInput);
    const std::string said = console();
    const std::size_t at = said.find(plant + "\"" + c.type + "\"" + held);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_NE(said.find(c.tail, at), std::string::npos) << said;
    EXPECT_EQ(said.find("Compile and link"), std::string::npos) << "no block is set up";
    EXPECT_EQ(said.find("The plant failed"), std::string::npos);
  }
  // Another dispatcher's types are its own.
  clear_units();
  eqhost::runner::RunOptions o;
  EXPECT_EQ(eqhost::runner::run_plant((dir() / "typed.plant").string(), TEST_PLANTDSP, o), kExitBadInput);
  EXPECT_EQ(console().find(held), std::string::npos) << console();
  EXPECT_NE(console().find("The plant failed"), std::string::npos) << console();
}

// A family the runner does not know: its failure and the exit status alone.
TEST_F(SetupFailure, UnknownFamilyGetsNoExplanation) {
  model("S1", quad_files("TFAILSET"));
  clear_units();
  EXPECT_EQ(run("block S1\nfix S1.C 6\n"), kExitBadInput);
  EXPECT_NE(console().find("The plant failed: block \"S1\" (type TFAILSET) failed its set-up (mode 1).\n"),
            std::string::npos)
      << console();
  EXPECT_EQ(console().find((dir() / "test.plant").string() + ":"), std::string::npos) << console();
}

// The model types by which blocks reach a family, and each family's limit:
// N blocks of one type, the explanation of the last one's failure.
TEST_F(SetupFailure, ExplanationByModelTypeAndLimit) {
  using eqhost::runner::CallForm;
  struct Case {
    const char* type;
    CallForm form;
    int blocks;
    std::string want;  // "{}" stands for the last block's name
  };
  const std::string missing = "block \"{}\": its configuration file {dir}{}.CFG does not exist";
  const Case cases[] = {
      {"EQS_CSRC", CallForm::Dispatcher, 1, missing},
      {"EQS_CSRC", CallForm::Full, 1, missing},
      {"EQS_RRCS", CallForm::Dispatcher, 3, missing},
      {"EQS_RRCS", CallForm::Dispatcher, 4,
       "block \"{}\" is block 4 of type EQS_RRCS in the plant: the model library holds at most 3 instances of it "
       "(MAX_MODELS of EQS_RRCS)"},
      {"EQS_VECT", CallForm::Dispatcher, 12,
       "block \"{}\" is block 12 of type EQS_VECT in the plant: the model library holds at most 11 instances of it "
       "(MAX_MODELS of EQS_VECTOR)"},
      {"EQS_VECTOR", CallForm::Full, 1, missing},
      {"EQS_RRDP2", CallForm::Full, 20, missing},
      {"EQS_RRDP2", CallForm::Full, 21,
       "block \"{}\" is block 21 of type EQS_RRDP2 in the plant: the model library holds at most 20 instances of it "
       "(MAX_MODELS of EQS_RRDP2)"},
      {"EQS_RRSV", CallForm::Full, 1, missing},
      {"EQS_RISR", CallForm::Dispatcher, 3,
       "block \"{}\" is block 3 of type EQS_RISR in the plant: the model library holds at most 2 instances of it "
       "(MAX_MODELS of EQS_RISR)"},
      // Reads no configuration.
      {"EQX_MAT ", CallForm::Dispatcher, 20, ""},
      {"EQS_SPGR", CallForm::Dispatcher, 1, ""},
      {"EQS_RONCOR", CallForm::Short, 1, ""},
      // The dispatcher's key matches the whole type.
      {"EQS_CSRCX", CallForm::Dispatcher, 1, ""},
  };
  for (const Case& c : cases) {
    eqhost::runner::Plant p;
    p.model_dir = model_dir();
    for (int k = 1; k <= c.blocks; ++k) {
      eqhost::runner::Block b;
      b.name = "B" + std::to_string(k);
      b.type = c.type;
      b.form = c.form;
      b.row = eqhost::programs::row_of("", b.type, b.form == CallForm::Dispatcher);  // as a block loads
      p.blocks.push_back(b);
    }
    std::string want = c.want;
    for (std::size_t at; (at = want.find("{dir}")) != std::string::npos;) want.replace(at, 5, model_dir());
    for (std::size_t at; (at = want.find("{}")) != std::string::npos;) want.replace(at, 2, p.blocks.back().name);
    EXPECT_EQ(eqhost::runner::explain_setup(p, p.blocks.size() - 1), want) << c.type << " x " << c.blocks;
  }
}

// The program's exit status: 2 for a missing configuration (refused by the
// record) and for a faulty one (refused at the set-up), as for any faulty
// model file.
TEST_F(SetupFailure, ProgramExitsWithTheStatusOfFaultyModelFiles) {
  const std::string good = fcctest::read_file(cfg());
  fs::remove(cfg());
  EXPECT_EQ(fcctest::run_program(dir(), "fccplant", "csrc.plant"), kExitBadInput);
  std::string out = fcctest::read_file(dir() / "out.txt");
  EXPECT_NE(out.find("block \"CSRC\": its configuration ./CSRC.CFG, which its model files were built from, is missing"),
            std::string::npos)
      << out;
  write_file("CSRC.CFG", good + "NO SUCH STATEMENT = 1\n");
  record_as_built("CSRC");
  EXPECT_EQ(fcctest::run_program(dir(), "fccplant", "csrc.plant"), kExitBadInput);
  out = fcctest::read_file(dir() / "out.txt");
  EXPECT_NE(out.find("csrc.plant:5: block \"CSRC\": its configuration file ./CSRC.CFG exists; the messages above "
                     "say what its set-up found"),
            std::string::npos)
      << out;
  EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
}

}  // namespace
}  // namespace runtest
