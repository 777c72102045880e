// The yield model built at the console with scripted answers: the model
// definition read back from the files, the dialogue and message file of the
// builder and of the initialisation (golden text), every way to quit, the
// initial values from another model's streams or none, and the labels of a
// long mass-flow text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frame/builder.h"
#include "host/config/genopts.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "reactor/yield/rryl.h"
#include "tests/frame/plant.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"
#include "tests/support/stream_seed.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
namespace rryl = fcc::rryl;

// The builder's closing box. The tests look for it to prove a finished build, and for its absence
// after a quit.
const std::string kSuccess = "     +-------------------- SUCCESS ---------------------+";
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Fixture that runs the builder in the test's own directory with scripted answers, then reads back
// what it left on disk. build() must come before message_file(), load() and any_file(), which look
// only at files.
class RrylBuild : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The working directory belongs to the whole process, so it is remembered here and put back in
    // TearDown before the base class cleans up. Otherwise later tests would start in this test's
    // directory.
    old_ = fs::current_path();
    fs::current_path(dir());
  }
  void TearDown() override {
    fs::current_path(old_);
    HostTest::TearDown();
  }
  // Queues the answers, then calls the builder with real, integer and character work space of the
  // given lengths. The defaults are ample for the models here, and a test of the space checks
  // passes a smaller length. The last argument, 1, is the character length of one element of cw,
  // passed by value after the others in the Fortran manner.
  void build(const std::vector<std::string>& answers, eqs_int lw = 200000, eqs_int liw = 100000,
             eqs_int lcw = 2000000) {
    eqhost::script_answers(answers);
    std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    EQS_RRYLMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), 1);
    // Closed before returning, so that text still buffered for this unit is on disk when a test
    // reads the files.
    eqhost::close_unit(eqhost::kUnitOut);
  }
  std::string message_file(const std::string& model) const { return fcctest::read_file(dir() / (model + ".ERR")); }
  // A load error is recorded as a non-fatal failure and the model is returned all the same, so a
  // caller has to test the optional parts before using them.
  mdl::Model load(const std::string& model) const {
    std::string why;
    mdl::Model m = mdl::load_model("", model, &why);
    EXPECT_EQ(why, "");
    return m;
  }
  // True as soon as one of the five model files exists. The message file is not among them, so a
  // refused build may leave its .ERR and still count as having produced nothing.
  bool any_file(const std::string& model) const {
    for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl"})
      if (fs::exists(dir() / (model + "." + e))) return true;
    return false;
  }
  // The fatal assertion leaves only this helper. The calling test goes on after a failed seed, and
  // its build then fails for want of data.
  void seed(eqs_int nz, const std::string& name = "DESIGN") {
    std::string why;
    ASSERT_TRUE(fcctest::write_rryl_design_seed(dir(), name, nz, &why)) << why;
  }
  // Y, then the seed and stream k for each stream.
  static std::vector<std::string> from_seed(const std::string& model, int nstreams) {
    std::vector<std::string> a = {model, "Y"};
    // Stream numbers start at 1. For model Z0 the answers run Z0, Y, DESIGN, 1, DESIGN, 2 and so
    // on up to the last stream.
    for (int k = 1; k <= nstreams; ++k) {
      a.push_back("DESIGN");
      a.push_back(std::to_string(k));
    }
    return a;
  }

 private:
  fs::path old_;
};

TEST_F(RrylBuild, DefinitionReadBack) {
  write_file("Y0.CFG", fcctest::rryl_config_text(0, 0));
  build({"Y0", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("Y0");
  ASSERT_TRUE(m.variables && m.parameters && m.sparsity && m.definition);
  EXPECT_EQ(m.parameters->nvar, 875);
  EXPECT_EQ(m.parameters->neqn, 690);
  EXPECT_EQ(m.parameters->nnz, 2694);
  EXPECT_EQ(m.parameters->line, "EQS_RRYL, KRTANA");
  EXPECT_EQ(m.definition->options[eqhost::kGoptBuilt - 1], 1);
  EXPECT_EQ(std_text().find("ERROR"), std::string::npos) << "the three checks agree";

  // Two zones, the second of 31 characters, and the sulfur option.
  const std::string z31 = "Abcdefghijklmnopqrstuvwxyz01234";
  write_file("Y2.CFG", "MODEL TYPE = RRYL\nINCLUDE SULFUR = YES\nREACTION ZONE NAMES = 'Riser 1', " + z31 + "\n");
  // Without this the SUCCESS box of the first build would satisfy the check on the second.
  clear_units();
  build({"Y2", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model n = load("Y2");
  ASSERT_TRUE(n.variables);
  const mdl::VariableData& v = *n.variables;
  // Each zone adds 44 variables, 10 equations and 56 non-zeros, and sulfur adds 1 variable and 2
  // non-zeros. So 875 + 2 x 44 + 1 = 964, 690 + 2 x 10 = 710 and 2694 + 2 x 56 + 2 = 2808.
  ASSERT_EQ(v.nvar, 964);
  ASSERT_EQ(v.neqn, 710);
  EXPECT_EQ(n.parameters->nnz, 2808);
  EXPECT_EQ(v.names[240], "S_IN_SOX_MASS");
  EXPECT_EQ(v.labels[240], "S_IN_SOX_MASS LB/H");
  EXPECT_EQ(v.flags[1][240], 'N');
  EXPECT_EQ(v.flags[mdl::kStreamFlag][240], 23);
  // Names are upper-cased with blanks turned into underscores, while labels keep the zone's
  // spelling and add the unit. The zone blocks start at index 172 with 34 variables each, so the
  // second starts at 206 and sulfur follows at 240.
  EXPECT_EQ(v.names[172], "RISER_1_SOLID_MASS_IN");
  EXPECT_EQ(v.labels[172], "Riser 1_SOLID_MASS_IN LB/H");
  EXPECT_EQ(v.names[20], "EF_IN_C2BUTENE");
  EXPECT_EQ(v.labels[20], "EF_IN_c2BUTENE mf");
  EXPECT_EQ(v.labels[25], "EF_IN_CyPENTANE mf");
  EXPECT_EQ(v.names[25], "EF_IN_CYPENTANE");
  EXPECT_EQ(v.labels[1], "EF_IN_TEMP deg F");
  EXPECT_EQ(v.labels[54], "EF_IN_MASS LB/H");
  // 242 is the one-based number of the first variable after sulfur, and the final - 1 turns a
  // number into an index.
  EXPECT_EQ(v.labels[242 + 3 - 1], "FOEB_C_HT_COMB BTU/LB");
  EXPECT_EQ(v.labels[242 + 9 - 1], "FOEB_VALUE MM BTU/FOEB");
  EXPECT_EQ(v.labels[242 - 1], "1RING_METHYLS");
  EXPECT_EQ(v.equations[690], "Riser 1_COKE_MASS");
  // The long zone name: labels with its first 30 characters, equation names of 40.
  EXPECT_EQ(v.labels[206], z31.substr(0, 30));
  // 31 + 10 characters make 41, so the cut drops just the final F. With a zone name of 32
  // characters the cut would leave "_H_TO_C_", the name config_test.cpp expects to be refused as
  // given twice.
  EXPECT_EQ(v.equations[700 + 6], (z31 + "_H_TO_C_WF").substr(0, 40));
  EXPECT_EQ(v.equations[700 + 9], (z31 + "_COKEPCT_NETFD").substr(0, 40));
  // Stream numbers in layout order.
  std::vector<int> streams;
  // Records a stream number when it differs from the last one recorded and skips zeros. A stream
  // split by another stream would therefore appear twice and fail the comparison.
  for (int j = 0; j < 964; ++j) {
    const int s = static_cast<unsigned char>(v.flags[mdl::kStreamFlag][static_cast<std::size_t>(j)]);
    if (s != 0 && (streams.empty() || streams.back() != s)) streams.push_back(s);
  }
  // The sulfur variable's 23 stands after the zones, before the ring methyls.
  const std::vector<int> want = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                 13, 14, 15, 16, 17, 18, 19, 23, 20, 21, 22};
  EXPECT_EQ(streams, want);
  for (int j = 0; j < 964; ++j) {
    EXPECT_EQ(v.lower[static_cast<std::size_t>(j)], -1e20);
    EXPECT_EQ(v.upper[static_cast<std::size_t>(j)], 1e20);
    EXPECT_EQ(v.third[static_cast<std::size_t>(j)], 2e20);
    EXPECT_EQ(v.flags[0][static_cast<std::size_t>(j)], 'S');
  }
}

TEST_F(RrylBuild, ConsoleAndMessageFile) {
  write_file("Y1.CFG", fcctest::rryl_config_text(0, 0));
  // NOPE has no configuration file. It is given twice, followed once by C and once by R, before Y1
  // is accepted, and the final N declines the initial values.
  build({"", "NOPE", "C", "NOPE", "R", "Y1", "N"});
  EXPECT_TRUE(fcctest::matches_golden("build/rryl_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("build/rryl_message.txt", message_file("Y1")));
  EXPECT_EQ(eqhost::pause_count(), 1);
}

TEST_F(RrylBuild, FailureBoxes) {
  build({".."});
  EXPECT_TRUE(fcctest::matches_golden("build/rryl_inquiry_failed.txt", std_text()));
  EXPECT_EQ(eqhost::pause_count(), 1);
  // PERHAPS is neither yes nor no, so the reader refuses the file after the model's name is known.
  // That is why the box can name BAD and the message goes to BAD.ERR.
  write_file("BAD.CFG", "MODEL TYPE = RRYL\nINCLUDE SULFUR = PERHAPS\n");
  clear_units();
  build({"BAD"});
  EXPECT_TRUE(fcctest::matches_golden("build/rryl_config_failed.txt", message_file("BAD")));
  EXPECT_TRUE(has(std_text(), "       RRYL model \"BAD\" NOT generated. "));
  EXPECT_FALSE(any_file("BAD"));
}

TEST_F(RrylBuild, StreamDialogues) {
  for (int nz : {0, 2}) {
    SCOPED_TRACE(nz);
    const std::string model = "Z" + std::to_string(nz);
    write_file(model + ".CFG", fcctest::rryl_config_text(nz, 0));
    // The number of streams depends on the zones, 15 without any and 19 with two, so the seed is
    // rewritten for each case.
    seed(nz);
    clear_units();
    build(from_seed(model, 15 + 2 * nz));
    ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
    EXPECT_TRUE(fcctest::matches_golden("build/rryl_init_" + std::to_string(15 + 2 * nz) + ".txt", std_text()));
  }
}

TEST_F(RrylBuild, InitialisationBoxes) {
  write_file("W.CFG", fcctest::rryl_config_text(0, 0));
  seed(0);
  std::string why;
  ASSERT_TRUE(fcctest::write_rryl_design_seed(dir(), "HALF", 0, &why)) << why;
  // Removing only the MVD file leaves the MPD data in place, which takes the dialogue past the
  // first missing-data box to the second.
  fs::remove(dir() / "HALF.mvd");
  // Missing MPD data, missing MVD data (each respecified), stream 1 answered
  // with stream 2 of fewer elements (respecified), stream 2 with stream 1 of
  // more (continued), then QUIT.
  build({"W", "Y", "NOSUCH", "R", "HALF", "R", "DESIGN", "2", "R", "1", "DESIGN", "1", "C", "DESIGN", "QUIT"});
  EXPECT_TRUE(fcctest::matches_golden("build/rryl_init_boxes_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("build/rryl_init_boxes_message.txt", message_file("W")));
  EXPECT_FALSE(any_file("W"));
  // Too little work space for a large other model: the real and character
  // check, then the integer check.
  for (const auto& [other, n] : {std::pair{"BIG1", 2000}, std::pair{"BIG2", 12000}}) {
    fcctest::StreamSeed big;
    big.title = "A large model";
    big.streams.push_back({1, {}});
    for (int k = 0; k < n; ++k) big.streams[0].variables.push_back({"V" + std::to_string(k), 1.0, ""});
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), other, big, &why)) << why;
  }
  clear_units();
  // Only the character space is reduced, from 2000000 to 200000; the real and integer lengths keep
  // their default values.
  build({"W", "Y", "BIG1"}, 200000, 100000, 200000);
  // Saved before the units are cleared, because both runs are compared with a single golden file.
  const std::string first = std_text();
  clear_units();
  // Now the integers run short: 11600 words against the 12000 variables of BIG2, with real and
  // character space back at the defaults.
  build({"W", "Y", "BIG2"}, 200000, 11600, 2000000);
  EXPECT_TRUE(fcctest::matches_golden("build/rryl_workspace.txt", first + "== integers\n" + std_text()));
}

TEST_F(RrylBuild, QuitAtEachQuestion) {
  write_file("Q.CFG", fcctest::rryl_config_text(0, 0));
  seed(0);
  struct Case {
    std::string what;
    std::vector<std::string> answers;
    // Whether the "NOT generated" box is expected. It appears only once a model's configuration
    // has been accepted, so the two quits at the file question show none.
    bool box;
  };
  // Q as the first answer names the model, while at a later choice Q or q quits. Where a name or a
  // stream number is asked for, the script uses the full word QUIT.
  const Case cases[] = {
      {"file", {"QUIT"}, false},
      {"file respecified", {"NOPE", "Q"}, false},
      {"initialise", {"Q", "q"}, true},
      {"model name", {"Q", "Y", "QUIT"}, true},
      {"missing data", {"Q", "Y", "NOSUCH", "Q"}, true},
      {"stream number", {"Q", "Y", "DESIGN", "QUIT"}, true},
      {"short stream", {"Q", "Y", "DESIGN", "2", "Q"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_units();
    build(c.answers);
    EXPECT_EQ(has(std_text(), "       RRYL model \"Q\" NOT generated. "), c.box) << std_text();
    EXPECT_FALSE(has(std_text(), kSuccess));
    // All the cases share one directory, so a file left by one case would also fail those after
    // it.
    EXPECT_FALSE(any_file("Q"));
  }
}

TEST_F(RrylBuild, InitialValues) {
  write_file("YIELD.CFG", fcctest::rryl_config_text(1, 1));
  seed(1);
  build(from_seed("YIELD", 17));
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("YIELD");
  ASSERT_TRUE(m.variables);
  const std::vector<double>& x = m.variables->values;
  const std::vector<double> v = fcctest::rryl_design_buffer(1);
  for (std::size_t j = 0; j < 54; ++j) EXPECT_EQ(x[j], v[j]) << j;
  // The design buffer has no entry for EF_IN_MASS, at index 54 of the model. From there on the
  // model runs one place ahead: v[54] belongs at x[55].
  for (std::size_t j = 54; j < v.size(); ++j) EXPECT_EQ(x[j + 1], v[j]) << j;
  // At its initial values the model's rows are zero but the deviations.
  fcctest::Plant p({{"YIELD", "EQS_RRYL", 920, 700, 2752, 0}});
  set_model("YIELD");
  // Mode 1 sets the model up and has to come before mode 2, which fills the residuals p.f from
  // p.x. A call that succeeds returns its own mode.
  ASSERT_EQ(p.call(1, 1), 1) << std_text();
  for (std::size_t j = 0; j < 920; ++j) p.x[j] = x[j];
  ASSERT_EQ(p.call(1, 2), 2);
  // One-based numbers of the rows that need not be zero at the seed values. They are left out of
  // the check below.
  const std::set<int> deviations = {262, 306, 489, 518, 583, 593, 661, 662};
  for (int i = 1; i <= 700; ++i)
    if (!deviations.count(i)) {
      EXPECT_NEAR(p.f[static_cast<std::size_t>(i - 1)], 0.0, 1e-7) << "row " << i;
    }

  // A rebuild in the same process, declined: every initial value 0.
  clear_units();
  build({"YIELD", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model declined = load("YIELD");
  ASSERT_TRUE(declined.variables);
  // The files of the first build held the seed's values, so exact zeros also show that the rebuild
  // carried nothing over.
  for (double y : declined.variables->values) EXPECT_EQ(y, 0.0);
}

TEST_F(RrylBuild, ShortStreamContinuedKeepsItsPlace) {
  write_file("S.CFG", fcctest::rryl_config_text(0, 0));
  seed(0);
  // Stream 2 (two coke yields) from stream 3 (one value), continued: the
  // second yield is 0 and stream 3 still takes its own place.
  std::vector<std::string> a = {"S", "Y", "DESIGN", "1", "DESIGN", "3", "C"};
  // Streams 1 and 2 are answered above, so the loop supplies the remaining thirteen, each from the
  // seed stream of its own number.
  for (int k = 3; k <= 15; ++k) {
    a.push_back("DESIGN");
    a.push_back(std::to_string(k));
  }
  build(a);
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  EXPECT_TRUE(has(message_file("S"), "only has   1"));
  const mdl::Model m = load("S");
  ASSERT_TRUE(m.variables);
  const std::vector<double> x = m.variables->values, v = fcctest::rryl_design_buffer(0);
  // v[56] normally lands at x[57], one place on as in InitialValues. Here it is expected there and
  // also at x[55], the first value of the stream that borrowed it.
  EXPECT_EQ(x[55], v[56]);  // METALS_COKE_YLD from the stripper coke yield
  EXPECT_EQ(x[56], 0.0);
  EXPECT_EQ(x[57], v[56]);  // STRP_COKE_YLD in its place
}

TEST_F(RrylBuild, BuildLevelFourAsksNothing) {
  write_file("M.CFG", fcctest::rryl_config_text(0, 0, "MODEL BUILD LEVEL = MSDONLY\n"));
  // The script holds nothing but the model's name, so there is no answer for a further question.
  // This level leaves the sparsity data but no variable data.
  build({"M"});
  EXPECT_TRUE(has(std_text(), kSuccess)) << std_text();
  EXPECT_FALSE(has(std_text(), "Initialize"));
  const mdl::Model m = load("M");
  EXPECT_TRUE(m.sparsity.has_value());
  EXPECT_FALSE(m.variables.has_value());
}

// The labels of a mass-flow unit whose text is longer than 7 characters: the
// descriptor builder called with the unit choice of such a unit.
TEST_F(RrylBuild, LongMassFlowTextIsCutInItsLabels) {
  write_file("L.CFG", fcctest::rryl_config_text(0, 0, "MODEL BUILD LEVEL = COUNTONLY\n"));
  fcctest::RrylConfig c;
  ASSERT_EQ(c.read("L"), 0);
  // Set after the read, because the configuration reader refuses a mass-flow statement that names
  // a unit of another class.
  c.d.unitc[0] = fcctest::unit_code("M BTU/LBMOL");  // 11 characters
  const eqs_int lw = 200000, liw = 100000, lcw = 2000000;
  std::vector<double> rw(lw);
  std::vector<eqs_int> iw(liw);
  std::vector<char> cw(lcw, ' ');
  fcc::build::Arrays a;
  // Divides the three work arrays among the pointers in a. Those pointers refer into rw, iw and
  // cw, which must keep their size and outlive every use of a.
  ASSERT_TRUE(fcc::build::place(c.d.nvar, c.d.neqn, c.d.nnz, lw, liw, lcw, rw.data(), iw.data(), cw.data(), a,
                                eqhost::kUnitStd, eqhost::kUnitOut));
  fcctest::Text<32> name("L");
  fcctest::Text<48> mdir("");
  char tbox[400];
  // Fortran character data is padded with blanks and has no terminator. The 400 characters make
  // five lines of the length 80 passed below.
  std::fill(tbox, tbox + 400, ' ');
  eqs_int n3 = c.d.nvar, n4 = c.d.nvar, own = 0, nerr = 0;
  const eqs_int u = eqhost::kUnitStd;
  // The numbers at the end are the character lengths in argument order: 48 for mdir, 32 for name,
  // 80 for tbox, 32 for the zone names, then 1 for each of the eleven work-space character arrays.
  EQS_RRYLBLD(mdir.c, name.c, tbox, c.d.iopt, c.d.unitc, c.d.gopt, c.d.topt, &c.d.nz, &c.d.zones[0][0], &c.d.nvar,
              &c.d.neqn, &n3, &n4, &c.d.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2],
              a.ia[3], a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1],
              a.flags[2], a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc,
              &own, &u, &u, &nerr, 48, 32, 80, 32, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(nerr, 0) << std_text();
  // Labels lie end to end in fields of 30 characters without terminators, and k counts from 1.
  // Label 55 therefore starts at offset 54 x 30 = 1620.
  const auto label = [&](int k) { return fcc::rtrim(std::string_view(a.labels + (k - 1) * 30, 30)); };
  EXPECT_EQ(label(55), "EF_IN_MASS M BTU/L");                 // marked (7)
  EXPECT_EQ(label(173 + 13), "EF_DRY_MASS M BTU/LBMOL");        // not marked
  // The whole unit would fit here, 15 + 1 + 11 = 27 of 30 characters, so the cut to 7 comes from
  // the variable's mark and not from the field width. The next label, unmarked, keeps all 28.
  EXPECT_EQ(label(173 + 410 + 15), "EXT_WT_iPENTANE M BTU/L");   // the first sixteen EXT_WT_
  EXPECT_EQ(label(173 + 410 + 16), "EXT_WT_CyPENTANE M BTU/LBMOL");
}

}  // namespace
