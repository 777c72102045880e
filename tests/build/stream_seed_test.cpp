// Stream seeds: stored models of port streams written by the shared helper,
// read back in the host's model-file format, taken by a builder's
// initialisation dialogue as another model, and the examples' committed
// seeds kept current with their descriptions.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "host/modelfiles/modelfiles.h"
#include "host/tools/buildcmd.h"
#include "tests/build/build_fixture.h"
#include "tests/support/six_builder.h"
#include "tests/support/stream_seed.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using fcctest::SeedStream;
using fcctest::StreamSeed;

// A regenerated-catalyst stream of the catalyst source (its 17 values:
// flow, temperature, pressure, enthalpy, density, diameter, catalyst and
// coke densities and heat capacities, coke on catalyst, the coke make-up,
// Ni equivalent), behind a stream of three other values.
StreamSeed regenerator_seed() {
  StreamSeed s;
  s.title = "Regenerator outlet";
  // These three variables take the first three places, so the catalyst stream starts at index 3 of
  // the stored arrays. An empty label is stored as the variable's name, as the second one shows
  // when it reads back as FLUE_TEMP.
  s.streams.push_back(SeedStream{2, {{"FLUE_FLOW", 5000, "Flue_Flow lb/h"}, {"FLUE_TEMP", 1320, ""}, {"FLUE_PRES", 30, ""}}});
  SeedStream cat{4, {}};
  // The order is what counts here: the names CAT_1 to CAT_17 say nothing about content, and a
  // builder takes the values by position.
  const double values[17] = {101000, 1310, 31, 330, 55, 2.1e-4, 91, 76, 0.28, 0.41, 0.01,
                             0.5,    0.25, 0.125, 0.0625, 0.0625, 2600};
  for (int k = 0; k < 17; ++k) cat.variables.push_back({"CAT_" + std::to_string(k + 1), values[k], ""});
  s.streams.push_back(cat);
  return s;
}

class StreamSeeds : public fcctest::BuildTest {};

TEST_F(StreamSeeds, WrittenInTheHostsModelFileFormat) {
  std::string why;
  ASSERT_TRUE(fcctest::write_stream_seed(dir(), "REGEN", regenerator_seed(), &why)) << why;
  const mdl::Model m = load("REGEN");
  ASSERT_TRUE(m.variables && m.parameters);
  EXPECT_FALSE(m.definition || m.sparsity || m.plant) << "a seed is no model to solve";
  const mdl::VariableData& v = *m.variables;
  // 3 flue variables and 17 catalyst variables make 20, with no equations behind them.
  ASSERT_EQ(v.nvar, 20);
  EXPECT_EQ(v.neqn, 0);
  EXPECT_EQ(m.parameters->nvar, 20);
  EXPECT_EQ(v.title[2], "Regenerator outlet");
  EXPECT_EQ(v.names[0], "FLUE_FLOW");
  EXPECT_EQ(v.labels[0], "Flue_Flow lb/h");
  EXPECT_EQ(v.labels[1], "FLUE_TEMP");
  EXPECT_EQ(v.values[3], 101000);
  EXPECT_EQ(v.values[19], 2600);
  // The flag row holds each variable's stream number as one raw byte. The cast keeps a number
  // above 127 from reading as negative where char is signed.
  for (int j = 0; j < 20; ++j)
    EXPECT_EQ(static_cast<unsigned char>(v.flags[mdl::kStreamFlag][j]), j < 3 ? 2 : 4) << "variable " << j + 1;
}

TEST_F(StreamSeeds, FaultsAreRefusedWithNothingWritten) {
  // Each case starts from a fresh valid seed and breaks one thing, so a refusal can only come from
  // that change.
  const auto with = [](auto change) {
    StreamSeed s = regenerator_seed();
    change(s);
    return s;
  };
  struct Case {
    const char* what;
    StreamSeed seed;
    std::string name;
  };
  // 256 is the first number that no longer fits the one-byte stream flag, and 31 letters is one
  // past the label limit.
  const Case cases[] = {
      {"stream number 0", with([](StreamSeed& s) { s.streams[0].number = 0; }), "S"},
      {"stream number 256", with([](StreamSeed& s) { s.streams[1].number = 256; }), "S"},
      {"a stream without variables", with([](StreamSeed& s) { s.streams[1].variables.clear(); }), "S"},
      {"a value that is not finite",
       with([](StreamSeed& s) { s.streams[1].variables[4].value = std::numeric_limits<double>::infinity(); }), "S"},
      {"a variable name with a separator", with([](StreamSeed& s) { s.streams[0].variables[0].name = "A/B"; }), "S"},
      {"a label past 30 characters",
       with([](StreamSeed& s) { s.streams[0].variables[1].label = std::string(31, 'L'); }), "S"},
      {"a model name that is no plain name", regenerator_seed(), "../S"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a reason left by an earlier case cannot satisfy the check
    // that this one gave its own.
    std::string why;
    EXPECT_FALSE(fcctest::write_stream_seed(dir(), c.name, c.seed, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_FALSE(fs::exists(dir() / "S.mvd") || fs::exists(dir() / "S.mpd")) << c.what;
  }
}

TEST_F(StreamSeeds, DescriptionsAndTheirFaults) {
  std::string why;
  // The text mixes what the parser has to accept: a leading comment line, keywords in either case,
  // an exponent, a trailing comment and a missing label. The label runs to the comment with its
  // inner blank kept and the blanks after it dropped.
  const auto seed = fcctest::parse_stream_seed(
      "# steam to the stripper\n"
      "title   Stripping steam\n"
      "stream  7\n"
      "  STEAM_FLOW  2.5e3   Steam_Flow lb/h   # a comment\n"
      "  STEAM_TEMP  450\n"
      "STREAM 8\n"
      "  X -1\n",
      &why);
  ASSERT_TRUE(seed) << why;
  EXPECT_EQ(seed->title, "Stripping steam");
  ASSERT_EQ(seed->streams.size(), 2u);
  EXPECT_EQ(seed->streams[0].number, 7);
  ASSERT_EQ(seed->streams[0].variables.size(), 2u);
  EXPECT_EQ(seed->streams[0].variables[0].name, "STEAM_FLOW");
  EXPECT_EQ(seed->streams[0].variables[0].value, 2500);
  EXPECT_EQ(seed->streams[0].variables[0].label, "Steam_Flow lb/h");
  EXPECT_EQ(seed->streams[0].variables[1].label, "");
  EXPECT_EQ(seed->streams[1].variables[0].value, -1);

  struct Case {
    const char* text;
    const char* why;
  };
  for (const Case& c : {Case{"X 1\n", "line 1: a variable before the first stream statement"},
                        Case{"stream 2\nX 1,5\n", "line 2: \"1,5\" is not the value of X"},
                        Case{"stream 2\nX\n", "line 2: \"\" is not the value of X"},
                        Case{"\nstream two\n", "line 2: \"two\" is not a stream number"}}) {
    EXPECT_FALSE(fcctest::parse_stream_seed(c.text, &why)) << c.text;
    // The string is shared by all the cases, but each expects a different message, so one left
    // over from the case before would not match.
    EXPECT_EQ(why, c.why);
  }
}

TEST_F(StreamSeeds, CommittedFilesKeptCurrentWithTheirDescription) {
  const fs::path desc = dir() / "STEAM.seed";
  write_file("STEAM.seed", "title Steam\nstream 1\nFLOW 10\n");
  std::string why;
  // With the second argument false the call only compares: missing files count as a mismatch and
  // are not created.
  EXPECT_FALSE(fcctest::seed_files_current(desc, false, &why)) << "nothing committed yet";
  EXPECT_FALSE(fs::exists(dir() / "STEAM.mvd"));
  ASSERT_TRUE(fcctest::seed_files_current(desc, true, &why)) << why;
  EXPECT_TRUE(fcctest::seed_files_current(desc, false, &why)) << why;
  EXPECT_EQ(load("STEAM").variables->values, std::vector<double>{10});
  // The description changes: the files no longer match until rewritten.
  write_file("STEAM.seed", "title Steam\nstream 1\nFLOW 11\n");
  EXPECT_FALSE(fcctest::seed_files_current(desc, false, &why));
  EXPECT_NE(why.find("the committed files differ"), std::string::npos) << why;
  ASSERT_TRUE(fcctest::seed_files_current(desc, true, &why)) << why;
  EXPECT_EQ(load("STEAM").variables->values, std::vector<double>{11});
  // A faulty description leaves the files alone.
  write_file("STEAM.seed", "stream 300\nFLOW 12\n");
  // Stream number 300 is refused even with rewriting asked for, so the stored value stays 11 and
  // does not become 12.
  EXPECT_FALSE(fcctest::seed_files_current(desc, true, &why));
  EXPECT_EQ(load("STEAM").variables->values, std::vector<double>{11});
}

// The examples' seeds: compared with their descriptions, or (re)written
// with FCC_UPDATE_SEEDS=1 in the environment.
TEST(ExampleSeeds, CommittedSeedsAreCurrent) {
  const char* env = std::getenv("FCC_UPDATE_SEEDS");
  // Only the exact text 1 turns rewriting on. The null test comes first because a std::string
  // cannot be built from a null pointer.
  const bool update = env != nullptr && std::string(env) == "1";
  for (const fs::path& d : fcctest::example_seed_descriptions()) {
    std::string why;
    // An expectation, not an assertion, so one stale seed does not hide the others in the same
    // run.
    EXPECT_TRUE(fcctest::seed_files_current(d, update, &why)) << why << "\n(FCC_UPDATE_SEEDS=1 rewrites them)";
  }
}

TEST_F(StreamSeeds, CatalystSourceBuildInitialisedFromASeed) {
  std::string why;
  ASSERT_TRUE(fcctest::write_stream_seed(dir(), "REGEN", regenerator_seed(), &why)) << why;
  cfg("CSRC");
  // The answers follow the order of the prompts: the model, yes to initialising, the model to copy
  // from, and its stream number.
  write_file("answers", "CSRC\nY\nREGEN\n4\n");
  const char* bin = std::getenv("FCC_BINARY_DIR");
  // The relative names answers and console.txt need the shell to start in the test directory,
  // where both are looked up. Input from /dev/null gives a build that reads further an end of file
  // instead of a wait at the terminal.
  const std::string command = std::string(bin != nullptr ? bin : FCC_BINARY_DIR) +
                              "/fccbuild EQS_CSRCMAK --answers answers > console.txt 2>&1 < /dev/null";
  const int rc = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, so WEXITSTATUS means something only once
  // WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << fcctest::read_file(dir() / "console.txt");
  const mdl::Model m = load("CSRC");
  ASSERT_TRUE(m.variables.has_value());
  const std::vector<double>& x = m.variables->values;
  // The catalyst stream is variables 9 to 25, taken as the seed holds it.
  const StreamSeed seed = regenerator_seed();
  // k = 0 compares x[8], variable 9, and k = 16 compares x[24], variable 25. The index 1 is the
  // stream's place in the seed; its number is 4.
  for (int k = 0; k < 17; ++k) EXPECT_EQ(x[8 + k], seed.streams[1].variables[k].value) << "X" << 9 + k;
  EXPECT_NE(fcctest::read_file(dir() / "console.txt").find("Initialize stream with REGEN stream number"),
            std::string::npos);
}

TEST_F(StreamSeeds, SixArgumentBuildInitialisedFromASeed) {
  StreamSeed steam;
  steam.title = "Steam";
  steam.streams.push_back(SeedStream{5, {{"X", 1, ""}}});
  // The wanted stream is stored second, so a build that simply took the first stored value would
  // start with 1 instead of 120.
  steam.streams.push_back(SeedStream{fcctest::kSixStream, {{"F", 120, ""}, {"T", 480, ""}, {"P", 2.5, ""}}});
  std::string why;
  ASSERT_TRUE(fcctest::write_stream_seed(dir(), "STEAM", steam, &why)) << why;
  write_file("TSIX.CFG", "! any content\n");
  write_file("answers", "TSIX\nY\nSTEAM\n1\n");
  // The form must agree with the function's real signature, because the lookup below hands it over
  // as a bare pointer that carries no type.
  const eqhost::buildcmd::Builder table[] = {{"EQS_TSIXMAK", "six-argument test model", eqhost::buildcmd::Form::Six}};
  const int rc = eqhost::buildcmd::command({"EQS_TSIXMAK", "--answers", "answers"}, table,
                                           [](const std::string&, std::string*) -> void* {
                                             // The lookup ignores the name it is given and returns
                                             // the builder linked into this test, so the build
                                             // runs in this process and its console text can be
                                             // read from the unit.
                                             return reinterpret_cast<void*>(&EQS_TSIXMAK);
                                           });
  ASSERT_EQ(rc, 0) << eqhost::written(eqhost::kUnitStd);
  EXPECT_EQ(load("TSIX").variables->values, (std::vector<double>{120, 480, 2.5}));
}

}  // namespace
