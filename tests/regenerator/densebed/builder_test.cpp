// The dense bed's console builder and descriptor builder: the builds of
// each level with their console and message-file texts (golden), the silent
// levels, the workspace checks, the count boxes, the names, labels, flags
// and stream numbers of the model files, and a short stream copied from
// another model.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "frame/builder.h"
#include "host/units/units.h"
#include "regenerator/densebed/rgdb.h"
#include "tests/build/build_fixture.h"
#include "tests/support/rgdb_block.h"
#include "tests/support/stream_seed.h"

namespace {

namespace rb = fcctest::rgdb;
namespace mdl = eqhost::mdl;

// Fixture for tests that run the dense bed's builder as a console user would. A test writes
// BED1.CFG with bed_cfg, queues the typed answers and calls the maker through make, then checks
// the console text, the message file and the model files left in the test's directory. The
// configuration must be there before make runs, and mvd can read variable data back only after a
// build that wrote it. Tests that copy streams from another model first lay down the donor SEED
// with write_seed.
class RgdbBuild : public fcctest::BuildTest {
 protected:
  // EXTRA comes after the statements made from the options, so a test can add a line such as MODEL
  // BUILD LEVEL without touching them.
  void bed_cfg(const rb::Options& o, const std::string& extra = "") {
    write_file("BED1.CFG", rb::cfg_text(o) + "TITLE = Test bed\n" + extra);
  }
  // The sizes handed to the maker are the true lengths of the arrays, so a build that passes its
  // own size check has exactly the room it was told of. The defaults lie above the default bed's
  // need, which WorkspaceChecks pins down.
  void make(const std::vector<std::string>& answers, eqs_int lw = 20000, eqs_int liw = 60000,
            eqs_int lcw = 400000) {
    // The answers must be queued before the maker runs, since it asks its questions during the
    // call.
    eqhost::script_answers(answers);
    std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    eqs_int mfctx = 0;
    // The last argument, 1, is the hidden length of the character workspace's elements, passed by
    // value after the other arguments in the Fortran manner.
    EQS_RGDBMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
    eqhost::close_unit(eqhost::kUnitOut);
  }
  // Empty when the variable data is missing or cannot be read. The tests use that both as a
  // failure, before they look into the data, and as the expected result of a refused build.
  std::optional<mdl::VariableData> mvd() {
    std::string why;
    return mdl::read_variables(model_dir(), "BED1", &why);
  }
  // The seed SEED of the bed's four streams: the lift gas, the air (AIR,
  // as given), the spent catalyst and the cyclones' catalyst (the spent
  // catalyst's at CYCL_MASS); each value named by its stream and place.
  void write_seed(const std::vector<double>& air, double cycl_mass) {
    // Values are matched to the bed by place, not by name: value 6 of stream 2 is called V2_6 here
    // and turns up as REGEN_AIR_MF_O2 in the built model.
    fcctest::StreamSeed seed;
    seed.title = "Seed";
    auto stream = [&](int number, const std::vector<double>& values) {
      fcctest::SeedStream s;
      s.number = number;
      for (std::size_t k = 0; k < values.size(); ++k)
        s.variables.push_back({"V" + std::to_string(number) + "_" + std::to_string(k), values[k], ""});
      seed.streams.push_back(s);
    };
    const std::vector<double> cat = {1e6, 1000, 38, 260, 90, 0.0002, 90, 75, 0.27, 0.4, 0.008, 0.93, 0.07, 0, 0, 0, 1500};
    stream(1, {50, 970, 38, -47816, 400, 0.1, 0, 0, 0, 0.9});
    stream(2, air);
    stream(3, cat);
    // Both catalyst streams share all values but the first, the mass. With 1e6 in one and 3e5 in
    // the other, a test can tell which stream a value came from.
    std::vector<double> cycl = cat;
    cycl[0] = cycl_mass;
    stream(4, cycl);
    std::string why;
    // A fatal assertion leaves only this helper, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), "SEED", seed, &why)) << why;
  }
};

// MVDONLY writes the .mcd and .mvd files, MSDONLY the .msd file and ALL all three; the .mpd file
// is expected at each of these levels.
TEST_F(RgdbBuild, EachLevelWithItsTexts) {
  struct Level {
    const char* word;
    const char* golden;
    bool mcd, mvd, msd;
  };
  for (const Level& l : {Level{"MVDONLY", "densebed/build_mvdonly.txt", true, true, false},
                         Level{"MSDONLY", "densebed/build_msdonly.txt", false, false, true},
                         Level{"ALL", "densebed/build_all.txt", true, true, true}}) {
    SCOPED_TRACE(l.word);
    // The levels share one directory. Without this removal the .mvd file of the MVDONLY round
    // would still be there when MSDONLY is checked for its absence.
    for (const char* ext : {".mcd", ".mvd", ".mpd", ".msd", ".ppd"}) std::filesystem::remove(dir() / ("BED1" + std::string(ext)));
    clear_units();
    bed_cfg(rb::Options{}, std::string("MODEL BUILD LEVEL = ") + l.word + "\n");
    // N declines to copy streams from another model, so no donor names have to follow.
    make({"BED1", "N"});
    EXPECT_TRUE(fcctest::matches_golden(l.golden, std_text() + "--- BED1.ERR\n" + message_file("BED1")));
    EXPECT_EQ(std::filesystem::exists(dir() / "BED1.mcd"), l.mcd);
    EXPECT_EQ(std::filesystem::exists(dir() / "BED1.mvd"), l.mvd);
    EXPECT_EQ(std::filesystem::exists(dir() / "BED1.msd"), l.msd);
    EXPECT_TRUE(std::filesystem::exists(dir() / "BED1.mpd"));
  }
}

// Silent means that no message box, recognised by its "+--" border, reaches the console and that
// no BED1 file is written. Other console text is allowed.
TEST_F(RgdbBuild, NoneAndCountOnlyEndSilently) {
  for (const char* level : {"NONE", "COUNTONLY"}) {
    SCOPED_TRACE(level);
    clear_units();
    bed_cfg(rb::Options{}, std::string("MODEL BUILD LEVEL = ") + level + "\n");
    // Only the model name is scripted: these levels end before the question about copying streams.
    make({"BED1"});
    EXPECT_EQ(std_text().find("+--"), std::string::npos) << std_text();
    EXPECT_FALSE(any_file("BED1"));
  }
}

// The three sizes are the exact need of the default bed. The build must pass with them and fail
// when any one is a single element shorter, so a change to the layout of the workspaces has to
// change these numbers too.
TEST_F(RgdbBuild, WorkspaceChecks) {
  bed_cfg(rb::Options{});
  const eqs_int lw = 8853, liw = 50633, lcw = 314247;
  make({"BED1", "N"}, lw, liw, lcw);
  EXPECT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    clear_units();
    // Each comparison yields 1 for the size under test and 0 for the others: with which = 1 the
    // sizes are 8853, 50632 and 314247.
    make({"BED1", "N"}, lw - (which == 0), liw - (which == 1), lcw - (which == 2));
    EXPECT_NE(std_text().find("Error due to insufficient sizes for the problem."), std::string::npos) << std_text();
    // The integer need is looked for when the integer workspace is short, the real need in the
    // other two rounds, so a short character workspace must also report 8853.
    EXPECT_NE(std_text().find(which == 1 ? "50633" : "8853"), std::string::npos);
  }
}

TEST_F(RgdbBuild, CountBoxes) {
  // Four gases: the template holds the five gases' 121 point variables.
  {
    // The builder is called directly here, past the configuration reader, which counts a list of
    // four gases as an error and would not let this case through.
    fcctest::Text<48> d(model_dir());
    fcctest::Text<32> n("BED1");
    std::vector<double> x(3000), lo(3000), up(3000), b3(3000);
    std::vector<eqs_int> iw(200000);
    std::vector<char> cw(500000, ' ');
    // These are the reader's default option words except the twelfth, the number of gases, which
    // is 4 instead of 5. The nineteenth, 195, is build level ALL, so the absence of files is due
    // to the count error and not to the level.
    eqs_int iopt[27] = {11, 21, 0, 0, 0, 1, 0, 0, 32, 2, 0, 4, 2, 1, 0, 0, 0, 0, 195};
    eqs_int kin[41] = {}, unitc[4] = {eqhost::units::find("LB/H")}, topt[75] = {}, nc = 4, comp[5] = {};
    double geom[10] = {}, breaks[21] = {0, 0.02, 0.1, 0.55, 1.0};
    eqs_int trace = 0, npv = 117, nlump = 267, r3 = 0, r4 = 95, r5 = 25, r6 = 0, r7 = 0, scap = 20, nspl = 4;
    eqs_int orders[21] = {3, 3, 3, 3}, nvar = 2139, neqn = 2000, nnz = 7000, l6 = 12834, ucon = eqhost::kUnitStd,
            umsg = eqhost::kUnitOut, nerr = 0, mfctx = 0;
    char tbox[400], tblock[400];
    // Fortran-style character arguments carry no terminating null; unused places have to be
    // blanks.
    std::fill(tbox, tbox + 400, ' ');
    std::fill(tblock, tblock + 400, ' ');
    // One integer and one character array are cut into regions by fixed offsets; the first integer
    // regions are 3000 apart, above the 2139 variables passed. The numbers closing the call are
    // the character arguments' lengths: 48 and 32 for the directory and the name, 80 for a line of
    // each 400-character text, which makes five lines.
    EQS_RGDBBLD(d.c, n.c, tbox, tblock, iopt, kin, geom, unitc, topt, &nc, comp, nullptr, nullptr, nullptr, &trace,
                &npv, &nlump, &r3, &r4, &r5, &r6, &r7, &scap, &nspl, orders, breaks, &nvar, &neqn, &nvar, &nvar, &nnz,
                x.data(), lo.data(), up.data(), b3.data(), iw.data(), iw.data() + 3000, iw.data() + 6000,
                iw.data() + 9000, iw.data() + 12000, iw.data() + 15000, iw.data() + 18000, &l6, iw.data() + 40000,
                iw.data() + 60000, iw.data() + 80000, cw.data(), cw.data() + 90000, cw.data() + 300000, cw.data(),
                cw.data(), cw.data(), cw.data(), cw.data(), cw.data(), cw.data(), &mfctx, &ucon, &umsg, &nerr, 48, 32,
                80, 80, 32, 32, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(nerr, 1);
    EXPECT_NE(std_text().find("Should be =     117 is =     121"), std::string::npos) << std_text();
    EXPECT_FALSE(any_file("BED1"));
  }
  // Three standpipes: the builder names two.
  clear_units();
  // The configuration reader accepts up to 99 standpipes, so this number gets as far as the
  // builder, where the 2217 names made fall two short of the 2219 variables expected.
  rb::Options o;
  o.standpipes = 3;
  bed_cfg(o);
  make({"BED1", "N"});
  EXPECT_NE(std_text().find("Should be =    2219 is =    2217"), std::string::npos) << std_text();
  EXPECT_NE(std_text().find("NOT generated"), std::string::npos);
  EXPECT_NE(std_text().find(std::string(fcc::build::kFilesKept)), std::string::npos);
  EXPECT_FALSE(any_file("BED1"));
}

// Each case changes one option from the default bed, so a shift in the flag or stream counts can
// be laid to that option.
TEST_F(RgdbBuild, NamesFlagsAndStreams) {
  struct Case {
    const char* what;
    rb::Options o;
    eqs_int n_flags, last_port;
  };
  rb::Options seg, stan, gass, gass3;
  seg.segregated = true, stan.standpipes = 2, gass.outlets = 2, gass3.outlets = 3;
  for (const Case& c : {Case{"default", rb::Options{}, 139, 14}, Case{"segregated", seg, 140, 14},
                        Case{"two standpipes", stan, 140, 14}, Case{"two outlets", gass, 140, 16},
                        Case{"three outlets", gass3, 141, 17}}) {
    SCOPED_TRACE(c.what);
    bed_cfg(c.o);
    make({"BED1", "N"});
    const auto v = mvd();
    ASSERT_TRUE(v) << std_text();
    // The variables flagged N make up the difference between variables and equations, which leaves
    // a square system. Each option that adds a freedom must flag exactly one more: 139 by default,
    // 140 with two outlets, 141 with three.
    EXPECT_EQ(std::count(v->flags[1].begin(), v->flags[1].end(), 'N'), v->nvar - v->neqn);
    EXPECT_EQ(v->nvar - v->neqn, c.n_flags);
    std::set<int> ports;
    // The flags hold stream numbers as raw bytes, with 0 for a variable in no stream.
    for (unsigned char ch : v->flags[5])
      if (ch != 0) ports.insert(ch);
    // Size and largest number together prove that there are no gaps: 16 different non-zero numbers
    // with a maximum of 16 can only be 1 to 16.
    EXPECT_EQ(static_cast<eqs_int>(ports.size()), c.last_port);
    EXPECT_EQ(*ports.rbegin(), c.last_port);
    if (std::string(c.what) == "default") {
      EXPECT_EQ(v->names[0], "BED_TOT_MOL_GAS_1_1");
      // The point variables come first: 121 at each of 16 points (four splines of four points)
      // fill places 0 to 1935, so place 1936 starts the stream variables.
      EXPECT_EQ(v->names[1935], "CBURN_H2O_COEF_4_4");
      EXPECT_EQ(v->names[1936], "SPENT_VAP_MOLES");
      // Labels are 25 characters wide with the spline and point numbers at the right end. A long
      // unit gives way to them, as LBMOL/ does in the next label.
      EXPECT_EQ(v->labels[8], "Avg_Bed_Void          1,1");
      EXPECT_EQ(v->labels[0], "Bed_Tot_Mol_Gas LBMOL/1,1");
      const auto bz = std::find(v->equations.begin(), v->equations.end(), "Bed_Z                    [  1,2]");
      EXPECT_NE(bz, v->equations.end());
      // Four splines meet at three joints, so each variable has three continuity equations: 1711
      // to 1713 belong to variable 1 and 1714 opens variable 2.
      EXPECT_EQ(v->equations[1711], "Cxn Eq Var   1: Spline   1->   2");
      EXPECT_EQ(v->equations[1712], "Cxn Eq Var   1: Spline   2->   3");
      EXPECT_EQ(v->equations[1714], "Cxn Eq Var   2: Spline   1->   2");
    }
    if (std::string(c.what) == "two outlets") {
      const auto at = [&](const std::string& n) {
        return static_cast<std::size_t>(std::find(v->names.begin(), v->names.end(), n) - v->names.begin());
      };
      EXPECT_EQ(static_cast<unsigned char>(v->flags[5][at("ENTR_SOLID_MASS")]), 12);
      EXPECT_EQ(static_cast<unsigned char>(v->flags[5][at("LN_A_COKE_BURN")]), 16);
      // Of two outlets only one split ratio is free; the other carries B and is not counted among
      // the N flags, which is why the second outlet adds one to 139.
      EXPECT_EQ(v->flags[1][at("MIX_1_GAS_OUT_SPLRATIO")], 'N');
      EXPECT_EQ(v->flags[1][at("MIX_2_GAS_OUT_SPLRATIO")], 'B');
    }
  }
}

// Two-digit spline numbers must fit the labels, names and equation texts without pushing the other
// columns.
TEST_F(RgdbBuild, ElevenSplines) {
  rb::Options o;
  o.orders.assign(11, 2);
  o.breaks.clear();
  // Eleven splines need twelve break points, from 0 to 1 in steps of 1/11.
  for (int k = 0; k <= 11; ++k) o.breaks.push_back(k == 11 ? 1.0 : k / 11.0);
  bed_cfg(o, "MODEL BUILD LEVEL = MVDONLY\n");
  // The block grows with the number of splines, so the fixture's default sizes, close above the
  // four-spline need, are raised.
  make({"BED1", "N"}, 40000, 200000, 700000);
  const auto v = mvd();
  ASSERT_TRUE(v) << std_text();
  const auto lab = std::find(v->labels.begin(), v->labels.end(), "Bed_Temp deg F       10,1");
  EXPECT_NE(lab, v->labels.end());
  EXPECT_NE(std::find(v->names.begin(), v->names.end(), "BED_TEMP_10_1"), v->names.end());
  EXPECT_NE(std::find_if(v->equations.begin(), v->equations.end(),
                         [](const std::string& e) { return e.find("[ 10,2]") != std::string::npos; }),
            v->equations.end());
}

// A stream with fewer values than expected, taken with C: its missing
// values stay 0 and the streams after it keep their places.
TEST_F(RgdbBuild, ShortStreamKeepsTheLaterStreamsInPlace) {
  // The air's last three fractions missing.
  ASSERT_NO_FATAL_FAILURE(write_seed({4000, 400, 44, 1230, 210, 0.79, 0.21}, 3e5));
  bed_cfg(rb::Options{});
  // The answers in order: the model, Y to copy streams, then a donor and stream number for each of
  // the four streams. C follows stream 2 alone, to accept it although it is short.
  make({"BED1", "Y", "SEED", "1", "SEED", "2", "C", "SEED", "3", "SEED", "4"});
  const auto v = mvd();
  ASSERT_TRUE(v) << std_text();
  const auto at = [&](const std::string& n) {
    return v->values[static_cast<std::size_t>(std::find(v->names.begin(), v->names.end(), n) - v->names.begin())];
  };
  // Seven of the ten air values exist, the last being the O2 fraction. CO would be the eighth and
  // stays 0, and the spent catalyst still starts with its own mass instead of sliding into the
  // gap.
  EXPECT_EQ(at("REGEN_AIR_MOLES"), 4000.0);
  EXPECT_EQ(at("REGEN_AIR_MF_O2"), 0.21);
  EXPECT_EQ(at("REGEN_AIR_MF_CO"), 0.0);
  EXPECT_EQ(at("SPENT_SOLID_MASS"), 1e6);
  EXPECT_EQ(at("CYCL_SOLID_MASS"), 3e5);
}

// A damaged donor, its parameter data or its variable data unreadable (each
// alone), pauses and starts the dialogue again from the lift gas; the good
// donor then named runs it to the cyclone catalyst, but the failure stays
// counted: the build ends NOT generated and writes no model file. The good
// donor alone builds.
TEST_F(RgdbBuild, ADamagedDonorFailsTheBuild) {
  // All ten air values are given, so no question about a short stream comes up and no C is needed
  // among the answers.
  ASSERT_NO_FATAL_FAILURE(write_seed({4000, 400, 44, 1230, 210, 0.79, 0.21, 0, 0, 0}, 1e6));
  struct Case {
    const char* what;
    const char* damaged;  // the extension of the donor's damaged data set; empty: none
  };
  const Case cases[] = {{"parameter data", "mpd"}, {"variable data", "mvd"}, {"good donor", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files left by an earlier case would make the existence checks below meaningless.
    for (const char* e : {"mcd", "mvd", "mpd", "msd", "ppd"}) std::filesystem::remove(dir() / ("BED1." + std::string(e)));
    bed_cfg(rb::Options{});
    // BAD starts as a full copy of the good donor and then has one of its two files overwritten,
    // so each failure comes from that file alone.
    write_file("BAD.mpd", fcctest::read_file(dir() / "SEED.mpd"));
    write_file("BAD.mvd", fcctest::read_file(dir() / "SEED.mvd"));
    const bool damaged = c.damaged[0] != '\0';
    if (damaged) write_file(std::string("BAD.") + c.damaged, "EQSDATA 1 damaged\n");
    std::vector<std::string> answers = {"BED1", "Y"};
    if (damaged) answers.insert(answers.end(), {"BAD", ""});  // the pause takes a line
    // After the pause the dialogue is back at the lift gas, so all four streams are answered
    // again, the same as for a good donor.
    for (const char* k : {"1", "2", "3", "4"}) answers.insert(answers.end(), {"SEED", k});
    clear_units();
    make(answers);
    const std::string con = std_text();
    EXPECT_NE(con.find("Initialize stream with SEED stream number"), std::string::npos) << con;
    EXPECT_NE(con.find("... Initializing Cyclone Catalyst Stream..."), std::string::npos);
    // Comparing the search result with the flag checks both directions: the text must be there for
    // a damaged donor and must be missing for a good one.
    EXPECT_EQ(con.find("RGDB model \"BED1\" NOT generated.") != std::string::npos, damaged) << con;
    EXPECT_EQ(con.find("successfully generated") != std::string::npos, !damaged);
    EXPECT_EQ(mvd().has_value(), !damaged);
    EXPECT_EQ(std::filesystem::exists(dir() / "BED1.msd"), !damaged);
  }
}

}  // namespace
