// The value source feeding a vector model: the example's source solved and
// saved, the vector model built with its vectors initialised from the
// source's stream 1 (the committed files are what the builder writes then;
// FCC_UPDATE_GOLDEN=1 writes them there), and the two solved together.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/plantdsp.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/runner/runner.h"
#include "tests/support/build_record.h"
#include "tests/support/host_fixture.h"
#include "utility/vector/vector.h"

namespace {

namespace fs = std::filesystem;

// Runs a chain through the host in one test directory: solve and save the source plant, reset the
// host, build the vector model from scripted answers, then solve both models as one plant. The
// stages share the files in that directory, so their order is fixed, and the ASSERT checks end the
// test where a later stage would have nothing to work on.
class VsrcVector : public fcctest::HostTest {};

TEST_F(VsrcVector, VectorInitialisedFromTheSolvedSourceSolvesWithIt) {
  const fs::path example = fs::path(FCC_SOURCE_DIR) / "examples" / "utility";
  // Working on copies keeps the saving run below from overwriting the committed example.
  for (const char* f : {"SRC3.CFG", "SRC3.mvd", "SRC3.mpd", "SRC3.msd", "SRC3.ppd", "SRC3.mbr", "vsrc.plant",
                        "VEC3.CFG", "VEC3.answers", "vsrcvec.plant"})
    fs::copy_file(example / f, dir() / f);
  eqhost::runner::RunOptions o;
  o.save = true;
  ASSERT_EQ(eqhost::runner::run_plant((dir() / "vsrc.plant").string(), PLANTDSP, o), eqhost::runner::kExitSolved)
      << std_text();

  // The message units are attached again after the reset because std_text() is read once the
  // builder has run.
  eqhost::reset();
  for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
    eqhost::attach_memory(u);
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  std::ifstream answers(example / "VEC3.answers");
  std::vector<std::string> typed;
  // Blank lines are kept, so an empty answer still holds its place in the sequence.
  for (std::string line; std::getline(answers, line);) typed.push_back(line);
  const fs::path cwd = fs::current_path();
  fs::current_path(dir());
  eqhost::script_answers(typed);
  eqs_int lw = 20000, liw = 20000, lcw = 200000, mfctx = 0;
  std::vector<double> rw(lw, 0.0);
  std::vector<eqs_int> iw(liw, 0);
  std::vector<char> cw(lcw, ' ');
  EQX_VECTMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
  eqhost::close_unit(eqhost::kUnitOut);
  // The directory is restored before the next ASSERT, since a failing ASSERT returns at once and
  // would leave the whole process in the test directory.
  fs::current_path(cwd);
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();

  std::string why;
  const std::optional<eqhost::mdl::VariableData> v = eqhost::mdl::read_variables(model_dir(), "VEC3", &why);
  ASSERT_TRUE(v) << why;
  // Both vectors start at the source's solved values.
  const double source[3] = {250000, 5000, 525};
  for (int i = 0; i < 3; ++i) {
    // EXPECT_EQ allows no rounding. Indexes 0..2 and 3..5 are the two vectors and 6..8 their
    // elementwise products, so 525 gives 275625 at index 8.
    EXPECT_EQ(v->values[i], source[i]) << i;
    EXPECT_EQ(v->values[3 + i], source[i]) << i;
    EXPECT_EQ(v->values[6 + i], source[i] * source[i]) << i;
  }

  EXPECT_TRUE(fcctest::matches_example_files(example, dir(), "VEC3", {"mvd", "mpd", "msd", "ppd", "mdl"}));
  fcctest::write_build_record(dir(), "VEC3");

  for (bool check : {true, false}) {
    eqhost::runner::RunOptions run;
    run.check = check;
    EXPECT_EQ(eqhost::runner::run_plant((dir() / "vsrcvec.plant").string(), PLANTDSP, run),
              eqhost::runner::kExitSolved)
        << std_text();
  }
  const std::string report = fcctest::read_file(dir() / "vsrcvec.rpt");
  EXPECT_NE(report.find("3.125000000000e+02"), std::string::npos) << "250 + 10 + 52.5";
}

}  // namespace
