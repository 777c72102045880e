// The freeboard's console builder and its model files: the description of
// the default configuration (names, labels, flags, streams, equation
// names, the collocation data's names before cleaning), the point suffix
// with ten splines, the build levels and the sparsity listings of the trace
// levels, the count boxes of the description, the builder's texts, the
// title box and the workspace checks.
#include <algorithm>
#include <sstream>

#include "host/modelfiles/modelfiles.h"
#include "regenerator/freeboard/rgfb_layout.h"
#include "tests/regenerator/freeboard/fb_build.h"

namespace {

using namespace fbtest;
namespace mdl = eqhost::mdl;

// Returns the whole path with a slash added, not its parent: the model readers get the directory
// as a text prefix.
std::string dirname(const std::filesystem::path& p) { return p.string() + "/"; }

// Tests here write seeds and a configuration, answer the builder's questions from a list, and then
// read the written model files back through the host's own readers. A file's contents are
// therefore checked as a later program would see them, while the console and message texts are
// checked as text.
class FreeboardBuild : public FreeboardBuildTest {
 protected:
  // Reads the model's variable data and reports a failed read with the reader's reason. A gtest
  // ASSERT cannot be used in a function that returns a value, so a failure comes back as an empty
  // optional and callers must assert on it before using it.
  std::optional<mdl::VariableData> variables(const std::string& model) {
    std::string why;
    auto v = mdl::read_variables(dirname(dir()), model, &why);
    EXPECT_TRUE(v) << why;
    return v;
  }
  // A build of the default configuration from the seeds (the model name
  // alone when the build ends after the counts); stdout captured.
  std::string default_build(const std::string& extra = "", bool counts_only = false) {
    // EXTRA is appended after the two fixed statements, so each statement in it needs its own line
    // end, and it can rely on the model type having been read.
    seeds();
    write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\nTITLE = Freeboard\n" + extra);
    // gtest allows one stdout capture at a time, so each capture must be ended before the next
    // begins; default_build does both and cannot be called inside another capture.
    testing::internal::CaptureStdout();
    build(counts_only ? std::vector<std::string>{"FREEBRD"} : from_seeds("FREEBRD"));
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(FreeboardBuild, DescriptionOfTheDefaultConfiguration) {
  // The labels carry the units current in the host. Without this line they read deg C, as in the
  // ten-spline test below, and the golden description would not match.
  ASSERT_TRUE(eqhost::set_char("UNITSET", "ENGLISH"));  // labels in deg F, LBMOL/H
  const std::string out = default_build();
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text() << message_file("FREEBRD");
  // The whole of stdout is compared. The progress lines for the MCD and MVD files go to the
  // standard unit instead, so they belong in std_text() and not here.
  EXPECT_EQ(out, "  Writing the MSD File ...\n  Writing the MPD File ...\n");
  const auto v = variables("FREEBRD");
  ASSERT_TRUE(v);
  // Four cubic splines have 4 points each, so 16 points of 80 variables make 1280, and 136 lumped
  // variables follow: 1416. Index 1280 is thus the first lumped variable throughout this test.
  ASSERT_EQ(v->nvar, 1416);
  // 161 rows at the first point, 80 at each of the 12 later points that have rows of their own,
  // and 240 junction rows: 161 + 960 + 240 = 1361. The first points of splines 2 to 4 get their
  // rows from the junctions.
  ASSERT_EQ(v->neqn, 1361);
  // 55 specified variables, all lumped; port streams 1 to 7 on lumped
  // variables only.
  const std::string& role = v->flags[1];
  // Stream numbers are stored as raw character values 1 to 7, not as digits; a variable of no
  // stream holds a zero character.
  const std::string& stream = v->flags[mdl::kStreamFlag];
  // The specified variables close the system: 1416 variables less 1361 equations leaves 55.
  EXPECT_EQ(std::count(role.begin(), role.end(), 'N'), 55);
  EXPECT_EQ(std::count(role.begin(), role.begin() + 1280, 'N'), 0);
  for (int s = 1; s <= 7; ++s) EXPECT_GT(std::count(stream.begin() + 1280, stream.end(), static_cast<char>(s)), 0) << s;
  EXPECT_EQ(std::count(stream.begin(), stream.begin() + 1280, '\0'), 1280);
  // The junction names come last, 80 variables times 3 junctions.
  for (int k = 1361 - 240; k < 1361; ++k)
    EXPECT_EQ(v->equations[static_cast<std::size_t>(k)].rfind("Cxn Eq Var", 0), 0u) << k;
  // The junction runs fastest and the variable slowest, so variable v at junction j is at 1121 +
  // 3(v - 1) + (j - 1). Variable 80 at junction 3 gives 1121 + 237 + 2 = 1360, the last equation.
  EXPECT_EQ(v->equations[1361 - 240], "Cxn Eq Var   1: Spline   1->   2");
  EXPECT_EQ(v->equations[1361 - 239], "Cxn Eq Var   1: Spline   2->   3");
  EXPECT_EQ(v->equations[1360], "Cxn Eq Var  80: Spline   3->   4");

  // The first point's block and the lumped variables, the equations of
  // point 1 and of point 2 (spline 1).
  std::ostringstream g;
  // Flags are left out for the point variables, since the counts above already show that they hold
  // no 'N' and no stream.
  for (int k = 0; k < 80; ++k) g << v->names[static_cast<std::size_t>(k)] << " | " << v->labels[static_cast<std::size_t>(k)] << "\n";
  for (int k = 1280; k < 1416; ++k) {
    const std::size_t j = static_cast<std::size_t>(k);
    g << v->names[j] << " | " << v->labels[j] << " | " << role[j] << " | " << static_cast<int>(stream[j]) << "\n";
  }
  // 161 rows of point 1 and the 80 of point 2, which together show both kinds of point block.
  for (int k = 0; k < 161 + 80; ++k) g << v->equations[static_cast<std::size_t>(k)] << "\n";
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/description.txt", g.str()));
  EXPECT_EQ(v->names[0], "FREEBOARD_TEMP_1_1");
  EXPECT_EQ(v->labels[0], "Freeboard_Temp deg F  1,1");
  // Block 5, counted from 0, is the second point of spline 2, because blocks 0 to 3 belong to
  // spline 1; the added 1 picks the second variable of the block.
  EXPECT_EQ(v->names[80 * 5 + 1], "FREEBOARD_PRES_2_2");
  EXPECT_EQ(v->names[1280], "DB_FLUE_MOLES");

  // The collocation data: the first block's names as written before the
  // cleaning; the variable data hold the cleaned ones.
  std::string why;
  const auto c = mdl::read_collocation(dirname(dir()), "FREEBRD", &why);
  ASSERT_TRUE(c) << why;
  EXPECT_EQ(c->names[0], "Freeboard_Temp        1,1");
  EXPECT_EQ(c->nsplines, 4);
  // The default break points are 0, 0.02, 0.1, 0.55 and 1, so this is where the last spline
  // begins, not the top of the freeboard.
  EXPECT_EQ(c->zlast, 0.55);
  EXPECT_EQ(c->lumped[0], v->labels[1280]);
}

TEST_F(FreeboardBuild, PointSuffixWithTenSplinesAndTheEquationSuffix) {
  std::string cfg = "NUMBER OF SPLINES = 10\nSPLINE POLYNOMIAL ORDER = QUADRATIC\n";
  // All eleven break points are written out because the defaults already reach 1.0 at point 4, and
  // points 5 to 10 could not rise from there. The order statement stands after the count so that
  // it covers all ten splines.
  for (int k = 0; k <= 10; ++k) cfg += "SPLINE POINT LOCATION (" + std::to_string(k) + ") = " + std::to_string(k / 10.0) + "\n";
  default_build(cfg);
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text() << message_file("FREEBRD");
  const auto v = variables("FREEBRD");
  ASSERT_TRUE(v);
  // Quadratic splines have three points each, so ten of them give 30 point blocks.
  EXPECT_EQ(v->nvar, 80 * 30 + 136);
  EXPECT_EQ(v->names[0], "FREEBOARD_TEMP_1_1");
  EXPECT_EQ(v->labels[0], "Freeboard_Temp deg C  1,1");
  const std::size_t s10p2 = 80 * (9 * 3 + 1);  // spline 10, point 2
  EXPECT_EQ(v->names[s10p2], "FREEBOARD_TEMP_10_2");
  // The label pads the spline number to two columns, " 1,1" against "10,2", so labels stay
  // aligned; the name carries the bare number.
  EXPECT_EQ(v->labels[s10p2], "Freeboard_Temp deg C 10,2");
  // Equations: spline 2, point 3 in the third point block with rows.
  EXPECT_EQ(v->equations[161 + 80 * 3], "Void_Fraction            [  2,3]");
}

TEST_F(FreeboardBuild, BuildLevelsAndTheirFiles) {
  struct Case {
    const char* level;
    // own_mpd marks a parameter file written without the sparsity structure; structure marks the
    // level that writes the msd and ppd files and a parameter file with its nonzero count.
    bool mcd, mvd, own_mpd, structure;
  } cases[] = {
      {"NONE", false, false, false, false},    {"COUNTONLY", false, false, false, false},
      {"MVDONLY", true, true, true, false},    {"MSDONLY", false, false, false, true},
      {"ALL", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // All cases share one directory, so files of the case before must go first or exists() would
    // find them. Removing a file that is not there is no error.
    for (const char* e : {"mcd", "mvd", "mpd", "msd", "ppd"}) std::filesystem::remove(dir() / (std::string("FREEBRD.") + e));
    clear_units();
    // NONE and COUNTONLY write no file, ask nothing beyond the model name and report no success,
    // so the build gets a single answer.
    const bool silent = !c.mcd && !c.structure;
    const std::string out = default_build(std::string("MODEL BUILD LEVEL = ") + c.level + "\n", silent);
    EXPECT_EQ(std_text().find("successfully generated") != std::string::npos, !silent) << std_text();
    if (silent) {
      EXPECT_EQ(std_text().find("+-----"), std::string::npos) << std_text();  // no box
      EXPECT_EQ(eqhost::pause_count(), 0);
      EXPECT_EQ(std_text().find("Initialize this model"), std::string::npos);
    }
    EXPECT_EQ(exists("FREEBRD", "mcd"), c.mcd);
    EXPECT_EQ(exists("FREEBRD", "mvd"), c.mvd);
    EXPECT_EQ(exists("FREEBRD", "msd"), c.structure);
    EXPECT_EQ(exists("FREEBRD", "ppd"), c.structure);
    // Both routes write a file of this name; its line, checked below, tells them apart by the
    // blank before the comma.
    EXPECT_EQ(exists("FREEBRD", "mpd"), c.own_mpd || c.structure);
    EXPECT_EQ(std_text().find("  Writing MCD file ...") != std::string::npos, c.mcd);
    EXPECT_EQ(std_text().find("  Writing the MVD File ...") != std::string::npos, c.mvd);
    EXPECT_EQ(out.find("  Writing the MSD File ...") != std::string::npos, c.structure);
    if (c.own_mpd) {
      std::string why;
      const auto p = mdl::read_parameters(dirname(dir()), "FREEBRD", &why);
      ASSERT_TRUE(p) << why;
      EXPECT_EQ(p->line, "EQS_RGFB , QLVMSD");
    }
    if (c.structure) {
      std::string why;
      const auto p = mdl::read_parameters(dirname(dir()), "FREEBRD", &why);
      ASSERT_TRUE(p) << why;
      EXPECT_EQ(p->line, "EQS_RGFB, QLVMSD");
      // The same count enters the integer workspace in WorkspaceChecks, so a change in the
      // structure changes both tests.
      EXPECT_EQ(p->nnz, 4983);
    }
  }
}

TEST_F(FreeboardBuild, SparsityListingsByTheTraceLevel) {
  struct Case {
    int trace;
    // The flags do not simply grow with the level: 20 gives the profile alone, 25 and 30 the
    // summary alone, 50 neither although it announces the report, and 75 and 100 both. A single
    // threshold cannot replace the table.
    bool preparing, profile, summary;
  } cases[] = {{20, true, true, false}, {25, true, false, true}, {30, true, false, true}, {75, true, true, true},
               {100, true, true, true}, {50, true, false, false}, {10, false, false, false}};
  std::string summary_plain, summary_detail;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    clear_units();
    default_build("TRACE LEVEL = " + std::to_string(c.trace) + "\n");
    ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
    const std::string msg = message_file("FREEBRD");
    EXPECT_EQ(std_text().find("  Preparing the sparsity profile report ...") != std::string::npos, c.preparing);
    // The listings go to the message file only.
    EXPECT_EQ(msg.find(" Sparsity profile") != std::string::npos, c.profile);
    EXPECT_EQ(msg.find(" Sparsity summary") != std::string::npos, c.summary);
    // The capital S matters: the announcement has "sparsity" in lower case and so does not trip
    // this check.
    EXPECT_EQ(std_text().find(" Sparsity"), std::string::npos);
    if (c.trace == 25) summary_plain = msg;
    if (c.trace == 30) summary_detail = msg;
  }
  EXPECT_LT(summary_plain.size(), summary_detail.size());  // 30 lists every entry
}

TEST_F(FreeboardBuild, TitleBoxCentredFromItsLength) {
  struct Case {
    std::string title;
    // Ten letters from column 35 fill columns 35 to 44, with 32 blanks to the left and 34 to the
    // right inside the frame. Seventy-five letters start at column 3, straight after the frame.
    std::size_t col;  // 1-based column of the title's first character in line 3
  } cases[] = {{"TENLETTERS", 35}, {std::string(75, 'T'), 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    seeds();
    write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\nTITL=" + c.title + "\n");
    testing::internal::CaptureStdout();
    build(from_seeds("FREEBRD"));
    testing::internal::GetCapturedStdout();
    const auto v = variables("FREEBRD");
    ASSERT_TRUE(v);
    const std::string& line3 = v->title[2];
    // The search starts at index 2 to pass the frame's asterisk at index 1. Both titles begin with
    // T, so the first T found is the title's start.
    EXPECT_EQ(line3.find('T', 2), c.col - 1) << line3;
    EXPECT_EQ(line3[1], '*');
    if (c.col == 3) EXPECT_EQ(line3.size(), 79u);  // cut after column 78, the frame's asterisk in 79
    std::string why;
    const auto m = mdl::read_collocation(dirname(dir()), "FREEBRD", &why);
    ASSERT_TRUE(m) << why;
    std::string copy = line3.substr(0, 78);  // the copy: column 79 blank
    // Trailing blanks are dropped because the collocation reader's line is compared without them.
    // Were the line all blank, npos + 1 would wrap to 0 and empty it.
    copy.erase(copy.find_last_not_of(' ') + 1);
    EXPECT_EQ(m->title[2], copy);
  }
}

TEST_F(FreeboardBuild, ConsoleAndMessageFileOfASuccessfulBuild) {
  default_build();
  // The MSD and MPD progress lines are not in this golden file: default_build captures them from
  // stdout, and its result is dropped here.
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/build_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/build_message_file.txt", message_file("FREEBRD")));
}

TEST_F(FreeboardBuild, WorkspaceChecks) {
  seeds();
  write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\n");
  // NVAR 1416, NEQN 1361, NNZ 4983: 5665 reals, 2888 integers and 201073
  // characters first; then 8496 + 7080 + 14949 + 3004 integers.
  struct Case {
    // Sizes of the real, integer and character workspaces, in that order.
    eqs_int lw, liw, lcw;
    const char* golden;
  } cases[] = {{5664, 40000, 300000, "regenerator/freeboard/size_first.txt"},
               {6000, 33528, 300000, "regenerator/freeboard/size_second.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    clear_units();
    // The model name is the sole answer, as the size checks end the build before its further
    // questions.
    build({"FREEBRD"}, c.lw, c.liw, c.lcw);
    EXPECT_TRUE(fcctest::matches_golden(c.golden, std_text()));
    EXPECT_NE(message_file("FREEBRD").find("insufficient sizes"), std::string::npos);
    // No build in this test has succeeded yet, so such a file could come only from a refused one;
    // the successful build must stay last.
    EXPECT_FALSE(exists("FREEBRD", "mvd"));
  }
  // Just enough of each.
  clear_units();
  testing::internal::CaptureStdout();
  build(from_seeds("FREEBRD"), 5665, 33529, 201073);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
}

TEST_F(FreeboardBuild, DialogueFailuresAndTheirBoxes) {
  seeds();
  write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\n");
  write_file("BROKEN.CFG", "MODEL TYPE = RGDB\n");
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    const char* golden;
  } cases[] = {
      {"a faulty configuration", {"BROKEN"}, "regenerator/freeboard/build_not_generated.txt"},
      {"missing data of the other model", {"FREEBRD", "Y", "NOSUCH", "Q"}, "regenerator/freeboard/build_missing.txt"},
      {"a short stream, continued", {"FREEBRD", "Y", "FLUEGAS", "1", "FLUEGAS", "1", "C"},
       "regenerator/freeboard/build_short_stream.txt"},
      {"missing variable data of the other model", {"FREEBRD", "Y", "HALF", "Q"},
       "regenerator/freeboard/build_missing_mvd.txt"},
  };
  // HALF has its seed files except the variable data, whereas NOSUCH has none, so the two
  // missing-data cases reach different boxes. The removal must come before the loop.
  seed("HALF", 1, kFlueGas);
  std::filesystem::remove(dir() / "HALF.mvd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_units();
    testing::internal::CaptureStdout();
    build(c.answers);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fcctest::matches_golden(c.golden, std_text()));
  }
}

TEST_F(FreeboardBuild, DecliningTheInitialisationBuildsFromTheWorkspace) {
  // No seeds are written: with the answer N the build asks for no other model, and the values come
  // out as the zeros already in the workspace.
  write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\n");
  testing::internal::CaptureStdout();
  build({"FREEBRD", "N"});
  testing::internal::GetCapturedStdout();
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  const auto v = variables("FREEBRD");
  ASSERT_TRUE(v);
  for (double x : v->values) EXPECT_EQ(x, 0.0);  // RW as the host handed it
}

// The description builder called directly with counts that disagree with
// what it names: each check's box, and no model file written, the files of
// an earlier build left as they were.
class FreeboardDescription : public FreeboardBuildTest {
 protected:
  // Holds the reader's output and the counts together, so each case can start from a fresh,
  // consistent set and then falsify one count.
  struct Copy {
    char title[80];
    eqs_int iopt[25] = {}, kin[30] = {}, units[4] = {}, topt[75] = {}, gopt[50] = {};
    double conv[44] = {};
    eqs_int nc = 0, nums[175] = {}, abbrlen[175] = {}, trace = 0, nspl = 0, orders[21] = {};
    char abbr[175 * 32], names[175 * 32];
    double mw[175] = {}, breaks[21] = {};
    eqs_int npv = 0, nlump = 0, ne1only = 0, neevery = 0, nelater = 0, ne1 = 0, nepoint = 0, nvar = 0, neqn = 0,
            nnz = 0;
  };
  Copy read() {
    Copy c;
    fcctest::Text<48> d("");
    fcctest::Text<32> n("FREEBRD");
    const eqs_int cap = 175, splimit = 20, u = eqhost::kUnitStd;
    eqs_int nerr = 0;
    // The call follows the Fortran convention: scalars go by address, and the lengths of the five
    // texts follow by value in the order of the texts, 48, 32, 80, 32 and 32.
    EQS_RGFBCFG(d.c, n.c, c.title, &cap, c.iopt, c.kin, c.conv, c.units, c.topt, c.gopt, &c.nc, c.nums, c.abbr,
                c.abbrlen, c.names, c.mw, &c.trace, &splimit, &c.nspl, c.orders, c.breaks, &u, &u, &nerr, 48, 32, 80,
                32, 32);
    EXPECT_EQ(nerr, 0);
    // Takes the splines and gases just read and works out the counts the description is checked
    // against, so it must follow the reader.
    EQS_RGFBNMNZ(n.c, &c.nspl, c.orders, &c.trace, &c.nc, &u, &c.npv, &c.nlump, &c.ne1only, &c.neevery, &c.nelater,
                 &c.ne1, &c.nepoint, &c.nvar, &c.neqn, &c.nnz, 32);
    return c;
  }
  // The description with the counts given; returns its error count.
  eqs_int describe(Copy& c, eqs_int npv, eqs_int nvar, eqs_int neqn) {
    // The arrays are cut for 200 entries more than the model's 1416, so a count that is off by one
    // still lies within them.
    const eqs_int nv = nvar, ne = neqn, nz = c.nnz, big = 1416 + 200;
    std::vector<double> x(4 * big, 1.0);
    std::vector<eqs_int> iw(40 * big + 3 * nz + 4000, 0);
    // Per entry there are 30 characters for the name, 65 for the label and 40 for the equation
    // name, then seven flags from 135 on: 142 in use of the 150.
    std::vector<char> cw(150 * big, ' ');
    const eqs_int j = 3 * big, d = 6 * big, k = 6 * big;
    fcctest::Text<48> dd("");
    fcctest::Text<32> n("FREEBRD");
    fcctest::Text<400> tbox("title");
    const eqs_int u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut, splimit = 20;
    eqs_int nerr = 0, host = 0, kk = k;
    char* f[7];
    for (int q = 0; q < 7; ++q) f[q] = cw.data() + (135 + q) * big;
    // The title box is five lines of 80. The names, labels, equation names and flags go as arrays
    // of single characters, which is why ten lengths of 1 close the list.
    EQS_RGFBBLD(dd.c, n.c, tbox.c, tbox.c, c.iopt, c.kin, c.abbr, c.units, c.names, &c.nc, c.nums, c.mw, c.topt,
                c.gopt, &c.trace, &npv, &c.nlump, &c.ne1only, &c.neevery, &c.nelater, &c.ne1, &c.nepoint, &splimit,
                &c.nspl, c.orders, c.breaks, &nv, &ne, &nv, &nv, &nz, x.data(), x.data() + big, x.data() + 2 * big,
                x.data() + 3 * big, iw.data(), iw.data() + big, iw.data() + 2 * big, iw.data() + j,
                iw.data() + j + big, iw.data() + d, iw.data() + d + big, &kk, iw.data() + k + d + big,
                iw.data() + k + d + big + nz + 1000, iw.data() + k + d + big + 2 * nz + 2000, cw.data(),
                cw.data() + 30 * big, cw.data() + 95 * big, f[0], f[1], f[2], f[3], f[4], f[5], f[6], &host, &u1, &u2,
                &nerr, 48, 32, 80, 80, 32, 32, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    return nerr;
  }
};

TEST_F(FreeboardDescription, CountChecksBoxTheirCountsAndWriteNoFile) {
  // An earlier good build of the model.
  seeds();
  write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\n");
  testing::internal::CaptureStdout();
  build(from_seeds("FREEBRD"));
  testing::internal::GetCapturedStdout();
  // The contents are kept, not just the names, and each must be non-empty, or the comparison after
  // a refused description would prove little.
  const std::vector<std::string> earlier = files("FREEBRD");
  for (const std::string& f : earlier) ASSERT_FALSE(f.empty());
  eqhost::attach_memory(eqhost::kUnitOut);  // the message unit again, after the build closed its file

  struct Case {
    const char* what;
    // dvar and deqn are added to the true counts. Each case falsifies one count and leaves the
    // others right, so the box shown is that check's own.
    eqs_int npv, dvar, deqn;
    const char* golden;
  } cases[] = {
      {"variables per point", 79, 0, 0, "regenerator/freeboard/count_point.txt"},
      {"total variables", 80, -1, 0, "regenerator/freeboard/count_variables.txt"},
      {"total equations", 80, 0, 1, "regenerator/freeboard/count_equations.txt"},
  };
  // The levels write different files, so all three are tried to show that the checks come before
  // any of them is opened for writing.
  for (const char* level : {"ALL", "MSDONLY", "MVDONLY"}) {
    write_file("FREEBRD.CFG", std::string("MODEL TYPE = RGFB\nMODEL BUILD LEVEL = ") + level + "\n");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(level) + ": " + c.what);
      Copy copy = read();
      // Cleared after the read, so that the golden text holds the description's box alone.
      clear_units();
      testing::internal::CaptureStdout();
      EXPECT_GE(describe(copy, c.npv, copy.nvar + c.dvar, copy.neqn + c.deqn), 1);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      EXPECT_TRUE(fcctest::matches_golden(c.golden, std_text()));
      // The box goes to the message unit as well as the standard unit, word for word.
      EXPECT_EQ(out_text(), std_text());
      EXPECT_EQ(files("FREEBRD"), earlier);
    }
  }
}

}  // namespace
