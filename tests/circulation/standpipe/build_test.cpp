// The standpipe built at the console with scripted answers: the dialogue
// and message file, the model definition's lists and pattern, the build
// levels and listings, the initialisation from another model (a stream
// accepted short keeps the later streams in their places) and a failed
// build that keeps the earlier files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/build/build_fixture.h"
#include "tests/support/definition_listing.h"
#include "tests/support/rrsp_block.h"
#include "tests/support/six_builder.h"

namespace {

namespace mdl = eqhost::mdl;
using namespace fcc::rrsp;

const std::string kSuccess = "     +-------------------- SUCCESS ---------------------+";
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string config(const std::string& flue = "N2, O2, CO, CO2, H2O", const std::string& extra = "") {
  return "MODEL TYPE = STANDPIPE\n"
         "TITLE = Regenerated catalyst standpipe\n"
         "VAPOR STREAM COMPONENTS = " + flue + "\n" +
         "AERATION STREAM COMPONENTS = H2O\n"
         "MASS FLOW UNITS = KG/H\n" + extra;
}

class StandpipeBuild : public fcctest::BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  void build(const std::vector<std::string>& answers) { fcctest::build_standpipe(answers); }
  // The six-argument test builder: a model of one stream of three values.
  static void build_with_six(const std::vector<std::string>& answers) {
    eqhost::script_answers(answers);
    eqs_int lw = 20000, liw = 20000, lcw = 200000;
    std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    EQS_TSIXMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), 1);
    eqhost::close_unit(eqhost::kUnitErr);
  }
};

TEST_F(StandpipeBuild, ConsoleAndMessageFileOfABuild) {
  write_file("SP1.CFG", config());
  // A blank answer, a missing file continued, then the file; no initialisation.
  build({"", "NOPE", "C", "SP1", "N"});
  EXPECT_TRUE(fcctest::matches_golden("rrsp/build_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("rrsp/build_message.txt", message_file("SP1")));
  EXPECT_EQ(eqhost::pause_count(), 1);
  EXPECT_TRUE(has(std_text(), kSuccess));
}

TEST_F(StandpipeBuild, QuitAtTheFilePromptEndsSilently) {
  build({"QUIT"});
  EXPECT_FALSE(has(std_text(), "+---"));
  EXPECT_EQ(eqhost::pause_count(), 0);
  // QUIT at the model-name prompt of the initialisation: not generated.
  write_file("SP1.CFG", config());
  clear_units();
  build({"SP1", "Y", "QUIT"});
  EXPECT_TRUE(has(std_text(), "  RRSP model \"SP1\" NOT generated. "));
  EXPECT_FALSE(any_file("SP1"));
}

TEST_F(StandpipeBuild, AFailedReadEndsTheBuildAndKeepsTheFiles) {
  write_file("SP1.CFG", config());
  build({"SP1", "N"});
  const std::vector<std::string> before = files("SP1");
  ASSERT_FALSE(before[0].empty());
  write_file("SP1.CFG", config("N2, O2, CO, CO2, H2O", "PIPE ORIENTATION = SLOPING\n"));
  clear_units();
  build({"SP1"});
  EXPECT_TRUE(fcctest::matches_golden("rrsp/build_failed.txt", std_text()));
  EXPECT_EQ(files("SP1"), before);
}

TEST_F(StandpipeBuild, ModelDefinitionLists) {
  write_file("SP1.CFG", config());
  build({"SP1", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("SP1");
  ASSERT_TRUE(m.variables && m.parameters && m.sparsity && m.definition);
  const mdl::VariableData& v = *m.variables;
  const eqs_int nvar = 118, neqn = 70, nnz = 283;
  ASSERT_EQ(v.nvar, nvar);
  EXPECT_EQ(v.neqn, neqn);
  EXPECT_EQ(m.parameters->nnz, nnz);
  EXPECT_EQ(m.parameters->line, "EQS_RRSP, KRTANA");
  // Fixed variables, one per degree of freedom; the ports' stream numbers.
  int fixed = 0;
  std::vector<int> streams;
  for (eqs_int j = 0; j < nvar; ++j) {
    fixed += v.flags[1][static_cast<std::size_t>(j)] == 'N' ? 1 : 0;
    const int s = static_cast<int>(v.flags[mdl::kStreamFlag][static_cast<std::size_t>(j)]);
    if (std::find(streams.begin(), streams.end(), s) == streams.end()) streams.push_back(s);
  }
  EXPECT_EQ(fixed, 48);
  std::sort(streams.begin(), streams.end());
  EXPECT_EQ(streams, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 11}));
  // The declared pattern, in declaration order.
  eqs_int out[kOuts];
  const eqs_int nv = 5, na = 1, ncoke = kCoke, iopt[25] = {};
  EQS_RRSPIDX(iopt, &nv, &ncoke, &na, out);
  Offsets o;
  std::copy(out, out + kOuts, o.o);
  const eqs_int vnums[5] = {fcctest::component_number("N2"), fcctest::component_number("O2"),
                            fcctest::component_number("CO"), fcctest::component_number("CO2"),
                            fcctest::component_number("H2O")};
  const eqs_int anums[1] = {vnums[4]};
  std::vector<std::pair<eqs_int, eqs_int>> want, got;
  pattern(o, 5, vnums, 1, anums, kCoke, kKuni, [&](long r, long c, bool, bool, long) { want.push_back({r, c}); });
  for (std::size_t k = 0; k < m.sparsity->rows.size(); ++k) got.push_back({m.sparsity->rows[k], m.sparsity->cols[k]});
  EXPECT_EQ(got, want);
  EXPECT_TRUE(fcctest::matches_golden("rrsp/definition.txt", fcctest::definition_listing(v, nvar, neqn, true)));
}

TEST_F(StandpipeBuild, BuildLevelsAndListings) {
  struct Case {
    const char* extra;
    bool asks, files, preparing;
  };
  const Case cases[] = {
      {"MODEL BUILD LEVEL = MSDONLY\n", false, true, false},
      {"MODEL BUILD LEVEL = MVDONLY\n", true, false, false},
      {"SPARSITY REPORT = PROFILE\n", true, true, true},
      {"SPARSITY REPORT = DETAIL\n", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl"}) std::filesystem::remove(dir() / (std::string("SP1.") + e));
    write_file("SP1.CFG", config("N2, O2, CO, CO2, H2O", c.extra));
    clear_units();
    build(c.asks ? std::vector<std::string>{"SP1", "N"} : std::vector<std::string>{"SP1"});
    EXPECT_TRUE(has(std_text(), kSuccess)) << std_text();
    EXPECT_EQ(has(std_text(), "Initialize"), c.asks);
    EXPECT_EQ(any_file("SP1"), c.files);
    EXPECT_EQ(has(std_text(), " Preparing the sparsity profile report ..."), c.preparing);
  }
}

// The initialisation with a source whose stream 1 has three values: each
// of the three streams accepted short; the later streams keep their places.
TEST_F(StandpipeBuild, AStreamAcceptedShortLeavesTheRestOfItsPlace) {
  write_file("SRC.CFG", "");
  build_with_six({"SRC", "N"});
  ASSERT_TRUE(any_file("SRC")) << std_text();
  clear_units();
  eqhost::script_answers({"Y", "SRC", "1", "C", "", "1", "C", "", "1", "C"});
  const eqs_int nv = 2, na = 1, ncoke = kCoke, nvar = 2 * nv + na + 107, lcw = 100000, liw = 10000, lrfree = 10000;
  const eqs_int gopt[50] = {}, u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut;
  std::vector<double> v(static_cast<std::size_t>(nvar), -1.0), rw2(static_cast<std::size_t>(lrfree), 0.0);
  std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
  std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
  char answer = 'X';
  eqs_int nerr = 0;
  const eqs_int elemlen = 1;
  EQS_RRSPQINI(&nvar, v.data(), &answer, &nv, &ncoke, &na, gopt, &lrfree, &lcw, &liw, rw2.data(), cw.data(), iw.data(),
               &elemlen, &u1, &u2, &nerr, 1, 1);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(answer, ' ');
  const std::vector<double> three = {100, 500, 2};
  auto at = [&](int first, int n) { return std::vector<double>(v.begin() + first, v.begin() + first + n); };
  EXPECT_EQ(at(0, 3), three);
  EXPECT_EQ(at(3, 4), std::vector<double>(4, 0.0));
  EXPECT_EQ(at(7, 3), three);  // the catalyst at place 8
  EXPECT_EQ(at(10, 14), std::vector<double>(14, 0.0));
  EXPECT_EQ(at(24, 3), three);  // the aeration gas at place 25
  EXPECT_EQ(at(27, 3), std::vector<double>(3, 0.0));
  EXPECT_EQ(v[30], 0.0);  // the buffer is cleared beyond the streams too
  EXPECT_TRUE(fcctest::matches_golden("rrsp/initialise_short.txt", std_text()));
  EXPECT_TRUE(has(out_text(), "  Stream   1 in model \"SRC\" only has   3"));
  EXPECT_TRUE(has(out_text(), "  elements.   7 elements are expected. "));
}

TEST_F(StandpipeBuild, DecliningTheInitialisationAndASecondBuild) {
  write_file("SP1.CFG", config());
  build({"SP1", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  // The values without start values are the workspace's zeros.
  const mdl::Model m = load("SP1");
  for (double x : m.variables->values) EXPECT_EQ(x, 0.0);
  // The next build in the process asks again; Q there ends it.
  clear_units();
  build({"SP1", "Q"});
  EXPECT_TRUE(has(std_text(), "Initialize this model from another model?"));
  EXPECT_TRUE(has(std_text(), "  RRSP model \"SP1\" NOT generated. "));
}

}  // namespace
