// The riser's console builder and descriptor builder: the model files of a
// build against the closed-form counts for several configurations, the
// status flags that leave the plant square, the names, labels and tags of
// the lists, the console and message-file texts (golden), the builds that
// end silently, the fixed-bed refusal, and a failed build that leaves the
// earlier files as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "riser/riser.h"
#include "tests/build/build_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using fcc::i64;

constexpr const char* kModel = "RISER1";

class RiserBuild : public fcctest::BuildTest {
 protected:
  void riser_cfg(const std::string& extra = "") {
    write_file(std::string(kModel) + ".CFG", "MODEL TYPE = FCCRISER\nTITLE = Test riser\nMASS FLOW UNITS = KG/H\n" + extra);
  }
  void make(const std::vector<std::string>& answers) {
    build_with(EQS_RISRMAK, answers, 400000, 800000, 4000000);
  }
  std::optional<mdl::VariableData> mvd() const {
    std::string why;
    return mdl::read_variables(model_dir(), kModel, &why);
  }
  bool any_file() const {
    for (const char* e : {".mvd", ".mpd", ".msd", ".ppd", ".mcd", ".mdl"})
      if (fs::exists(dir() / (std::string(kModel) + e))) return true;
    return false;
  }
  static std::string joined_files(const fs::path& d) {
    std::string all;
    for (const char* e : {".mvd", ".mpd", ".msd", ".ppd", ".mcd", ".mdl"})
      all += fcctest::read_file(d / (std::string(kModel) + e)) + "\n--\n";
    return all;
  }
};

i64 count_n(const std::string& roles, i64 from, i64 to) {
  return std::count(roles.begin() + from, roles.begin() + to, 'N');
}

// The files of each configuration hold the closed-form counts, and the
// variables they flag as specified are exactly as many as the equations
// leave free (points after the first: three each, none at junction copies).
TEST_F(RiserBuild, CountsAndFlagsOfEachConfiguration) {
  struct Case {
    const char* name;
    std::string cfg;
    i64 nvp, nlump, nvar, neqn, points, junctions;
  };
  const Case cases[] = {
      {"default", "", 431, 1360, 8256, 7374, 16, 3},
      {"one cubic spline", "NUMBER OF SPLINES = 1\nSPLINE POINT LOCATION (1) = 1.0\n", 431, 1360, 3084, 2229, 4, 0},
      {"horizontal, equilibrium", "PIPE ORIENTATION = HORIZONTAL\nHEAT TRAN MODE = EQUILIBRIUM\n", 422, 1356,
       422 * 16 + 1356, -1, 16, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_units();
    riser_cfg(c.cfg);
    make({kModel, "N"});
    ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text() << out_text();
    const auto v = mvd();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->nvar, c.nvar);
    EXPECT_EQ(v->nvar, c.nvp * c.points + c.nlump);
    if (c.neqn > 0) EXPECT_EQ(v->neqn, c.neqn);
    const std::string& role = v->flags[1];
    // Square from the flags alone.
    EXPECT_EQ(count_n(role, 0, v->nvar), v->nvar - v->neqn);
    // Three specified variables at every point after the first that is not
    // a junction copy.
    EXPECT_EQ(count_n(role, c.nvp, c.nvp * c.points), 3 * (c.points - 1 - c.junctions));
    for (i64 p = 5; p < c.points; p += 4)  // the junction copies: first points of splines 2..
      EXPECT_EQ(count_n(role, p * c.nvp - c.nvp, p * c.nvp), 0) << "point " << p;
    EXPECT_EQ(v->names.size(), static_cast<std::size_t>(v->nvar));
    // Every name distinct.
    std::vector<std::string> n = v->names;
    std::sort(n.begin(), n.end());
    EXPECT_EQ(std::adjacent_find(n.begin(), n.end()), n.end());
  }
}

// Names, labels, tags, streams and flags of the default build.
TEST_F(RiserBuild, NamesLabelsAndTags) {
  riser_cfg();
  make({kModel, "N"});
  const auto v = mvd();
  ASSERT_TRUE(v) << std_text();
  const i64 nvp = 431, b = 16 * nvp;  // lumped variables from b
  auto at = [&](const std::string& name) {
    const auto it = std::find(v->names.begin(), v->names.end(), name);
    EXPECT_NE(it, v->names.end()) << name;
    return it == v->names.end() ? i64{-1} : static_cast<i64>(it - v->names.begin());
  };
  // Spline 2, point 3 is the seventh point block.
  EXPECT_EQ(at("VAP_MOLES_[2_3]"), 6 * nvp);
  EXPECT_EQ(at("AR_F_FCC_H_P_LUM_[1_1]") < nvp, true);
  const std::string& l = v->labels[0];
  EXPECT_EQ(l.substr(0, 10), "Vap_Moles ");
  EXPECT_EQ(l.substr(22, 3), "1,1");
  EXPECT_EQ(v->labels[static_cast<std::size_t>(6 * nvp)].substr(22, 3), "2,3");
  // The feed block: NV + 5 values of stream 1, all specified; Tot_Fd_Mass after it.
  const i64 fd = at("FD_MOLES");
  EXPECT_EQ(fd, b);
  for (i64 k = fd; k < fd + 30; ++k) {
    EXPECT_EQ(v->flags[5][static_cast<std::size_t>(k)], '\x01') << v->names[static_cast<std::size_t>(k)];
    EXPECT_EQ(v->flags[1][static_cast<std::size_t>(k)], 'N');
  }
  EXPECT_EQ(v->names[static_cast<std::size_t>(fd + 30)], "TOT_FD_MASS");
  EXPECT_EQ(v->flags[5][static_cast<std::size_t>(fd + 30)], '\0');
  EXPECT_EQ(v->labels[static_cast<std::size_t>(fd + 1)].substr(0, 12), "Fd_Temp deg ");
  // The final block: NS - 1 = 36 fractions of stream 5.
  const i64 fin = at("VAP_MOLES_FIN");
  EXPECT_EQ(v->flags[5][static_cast<std::size_t>(fin + 5 + 35)], '\x05');
  EXPECT_NE(v->flags[5][static_cast<std::size_t>(fin + 5 + 36)], '\x05');
  EXPECT_EQ(v->flags[1][static_cast<std::size_t>(at("MASS_NONVOL_COKE"))], 'B');
  // Equations: the tag of spline 2, point 2, a junction row.
  const auto eq = [&](const std::string& prefix) {
    return std::find_if(v->equations.begin(), v->equations.end(),
                        [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  };
  const auto vm = std::find_if(v->equations.begin(), v->equations.end(),
                               [](const std::string& e) { return e.find("[  2,2]") != std::string::npos; });
  ASSERT_NE(vm, v->equations.end());
  EXPECT_EQ(vm->substr(25, 7), "[  2,2]");
  EXPECT_NE(eq("Cxn Eq Var   1: Spline   1->   2"), v->equations.end());
  EXPECT_EQ(v->equations.back(), "Cxn Eq Var 431: Spline   3->   4");
  EXPECT_EQ(v->equations.front(), "Feed_Mass_In");
}

// With VARIABLE geometry the pipe's diameter and wall keep their flag at
// every point; NONV COKE CALC NO flags the non-volatile coke.
TEST_F(RiserBuild, OptionsThatChangeFlags) {
  riser_cfg("PIPE GEOMETRY = VARIABLE\nNONV COKE CALC = NO\n");
  make({kModel, "N"});
  const auto v = mvd();
  ASSERT_TRUE(v) << std_text() << out_text();
  for (std::string name : {"RISER_OD", "RISER_WALLTHCK"})
    for (std::string tag : {"_[1_1]", "_[2_1]", "_[4_4]"}) {
      const auto it = std::find(v->names.begin(), v->names.end(), name + tag);
      ASSERT_NE(it, v->names.end()) << name + tag;
      EXPECT_EQ(v->flags[1][static_cast<std::size_t>(it - v->names.begin())], 'N') << name + tag;
    }
  const auto id = std::find(v->names.begin(), v->names.end(), "RISER_ID_[1_2]");
  ASSERT_NE(id, v->names.end());
  EXPECT_EQ(v->flags[1][static_cast<std::size_t>(id - v->names.begin())], 'B');
  const auto nv = std::find(v->names.begin(), v->names.end(), "MASS_NONVOL_COKE");
  ASSERT_NE(nv, v->names.end());
  EXPECT_EQ(v->flags[1][static_cast<std::size_t>(nv - v->names.begin())], 'N');
}

// Ten splines: the label tag from column 22, the name tag two characters
// wide for the spline.
TEST_F(RiserBuild, TenSplines) {
  std::string cfg = "NUMBER OF SPLINES = 10\n";
  for (int k = 1; k <= 10; ++k) cfg += "SPLINE POINT LOCATION (" + std::to_string(k) + ") = " + std::to_string(0.1 * k) + "\n";
  riser_cfg(cfg);
  make({kModel, "N"});
  const auto v = mvd();
  ASSERT_TRUE(v) << std_text() << out_text();
  EXPECT_EQ(v->names[0], "VAP_MOLES_[_1_1]");
  EXPECT_EQ(v->labels[0].substr(21, 4), " 1,1");
  EXPECT_NE(std::find(v->names.begin(), v->names.end(), "VAP_MOLES_[10_4]"), v->names.end());
}

// The console and the message file of a build declined at the
// initialisation question, and of a configuration that cannot be read.
TEST_F(RiserBuild, ConsoleTexts) {
  riser_cfg();
  make({kModel, "N"});
  EXPECT_TRUE(fcctest::matches_golden("riser/build_declined.txt",
                                      std_text() + "--- " + kModel + ".ERR\n" + message_file(kModel)));
  clear_units();
  riser_cfg("PIPE ORIENTATION = SIDEWAYS\n");
  make({"MISSING", "R", kModel});
  EXPECT_TRUE(fcctest::matches_golden("riser/build_failed.txt",
                                      std_text() + "--- " + kModel + ".ERR\n" + message_file(kModel)));
}

// Builds that end without a box or a file.
TEST_F(RiserBuild, SilentEnds) {
  struct Case {
    const char* name;
    std::string cfg;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"QUIT at the file prompt", "", {"QUIT"}},
      {"Q at the missing-file question", "", {"NOSUCH", "Q"}},
      {"build level NONE", "MODEL BUILD LEVEL = NONE\n", {kModel}},
      {"build level COUNTONLY", "MODEL BUILD LEVEL = COUNTONLY\n", {kModel}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_units();
    for (const char* e : {".mvd", ".mpd", ".msd", ".ppd", ".mcd", ".mdl"}) fs::remove(dir() / (std::string(kModel) + e));
    riser_cfg(c.cfg);
    make(c.answers);
    const std::string con = std_text();
    EXPECT_EQ(con.find("NOT generated"), std::string::npos) << con;
    EXPECT_EQ(con.find("SUCCESS"), std::string::npos) << con;
    EXPECT_FALSE(any_file());
  }
}

// A fixed-bed reactor is refused before anything is counted; a build that
// fails leaves the files of the earlier build byte for byte, the
// collocation data included.
TEST_F(RiserBuild, FailedBuildsKeepTheEarlierFiles) {
  riser_cfg();
  make({kModel, "N"});
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos);
  const std::string before = joined_files(dir());
  struct Case {
    const char* name;
    std::string cfg;
    std::string text;
  };
  for (const Case& c : {Case{"fixed bed", "FCC REACTOR CLASS = FIXED-BED\n", "Reaction class FIXED-BED cannot be generated."},
                        Case{"configuration error", "PIPE ORIENTATION = SIDEWAYS\n", "NOT generated"}}) {
    SCOPED_TRACE(c.name);
    clear_units();
    riser_cfg(c.cfg);
    make({kModel, "N"});
    EXPECT_NE(std_text().find(c.text), std::string::npos) << std_text();
    EXPECT_NE(message_file(kModel).find(c.text), std::string::npos);
    EXPECT_NE(std_text().find("NOT generated"), std::string::npos);
    EXPECT_EQ(joined_files(dir()), before);
  }
}

// The example's model files are what the console builder writes from its
// configuration, answers and seeds.
TEST_F(RiserBuild, ExampleFilesAreWhatTheBuilderWrites) {
  const fs::path ex = fs::path(FCC_SOURCE_DIR) / "examples" / "riser";
  for (const char* f : {"RISER.CFG", "RISER.answers", "FEEDVAP.mvd", "FEEDVAP.mpd", "REGCAT.mvd", "REGCAT.mpd"})
    fs::copy_file(ex / f, dir() / f, fs::copy_options::overwrite_existing);
  const fs::path tool = fs::path(FCC_BINARY_DIR) / "fccbuild";
  const std::string cmd = "cd '" + dir().string() + "' && '" + tool.string() +
                          "' EQS_RISRMAK --answers RISER.answers --units METRIC > build.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << fcctest::read_file(dir() / "build.log");
  for (const char* f : {"RISER.mcd", "RISER.mvd", "RISER.mpd", "RISER.msd", "RISER.ppd", "RISER.mdl"})
    EXPECT_EQ(fcctest::read_file(dir() / f), fcctest::read_file(ex / f)) << f;
  // The seeds reached the inlet: the catalyst's flow and the feed's moles.
  std::string why;
  const auto v = mdl::read_variables(dir().string(), "RISER", &why);
  ASSERT_TRUE(v) << why;
  const auto at = [&](const std::string& n) {
    return v->values[static_cast<std::size_t>(std::find(v->names.begin(), v->names.end(), n) - v->names.begin())];
  };
  EXPECT_EQ(at("SOLID_IN_MASS"), 650000.0);
  EXPECT_NEAR(at("FD_MOLES"), 405.0755, 1e-9);
}

}  // namespace
