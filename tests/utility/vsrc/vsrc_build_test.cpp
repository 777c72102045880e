// The value source's console builder: its dialogue, its own workspace
// layout and size check, and the model files it writes; and the example's
// committed files, rebuilt and compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/host_fixture.h"
#include "utility/vsrc/vsrc.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;

class VsrcBuild : public fcctest::HostTest {
 protected:
  // Run the builder in the model directory with the typed answers and the
  // workspace lengths.
  void build(const std::vector<std::string>& typed, eqs_int lw = 100000, eqs_int liw = 100000,
             eqs_int lcw = 1000000) {
    const fs::path cwd = fs::current_path();
    fs::current_path(dir());
    eqhost::script_answers(typed);
    eqs_int mfctx = 0;
    std::vector<double> rw(static_cast<std::size_t>(lw), 9.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 9);
    std::vector<char> cw(static_cast<std::size_t>(lcw), '?');
    EQX_VSRCMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
    eqhost::close_unit(eqhost::kUnitOut);
    fs::current_path(cwd);
  }
  bool built(const std::string& model) const {
    for (const char* ext : {"mvd", "mpd", "msd", "ppd"})
      if (fs::exists(dir() / (model + "." + ext))) return true;
    return false;
  }
  mdl::VariableData variables(const std::string& model) {
    std::string why;
    auto v = mdl::read_variables(model_dir(), model, &why);
    EXPECT_TRUE(v.has_value()) << why;
    return v.value_or(mdl::VariableData{});
  }
  std::string title_line(const std::string& model) {
    std::string why;
    auto p = mdl::read_parameters(model_dir(), model, &why);
    EXPECT_TRUE(p.has_value()) << why;
    return p ? std::string(p->title[2]) : std::string();
  }
};

TEST_F(VsrcBuild, EmptyConfigurationGivesTheCountAndOneSource) {
  write_file("SRC.CFG", "");
  build({"SRC"});
  ASSERT_NE(std_text().find("Variable source model \"SRC\" successfully generated."), std::string::npos)
      << std_text();
  const mdl::VariableData v = variables("SRC");
  ASSERT_EQ(v.nvar, 2);
  EXPECT_EQ(v.neqn, 1);
  EXPECT_EQ(v.labels, (std::vector<std::string>{"Num_Values", "Value Source 1"}));
  EXPECT_EQ(v.names, (std::vector<std::string>{"NUM_VALUES", "VALUE_SOURCE_1"}));
  EXPECT_EQ(v.equations, (std::vector<std::string>{"Num_values"}));
  EXPECT_EQ(v.values, (std::vector<double>{1.0, 0.0}));
  EXPECT_EQ(v.flags[0], "SS");
  EXPECT_EQ(v.flags[1], "BN");
  EXPECT_EQ(v.flags[5], std::string("\0\1", 2));
  EXPECT_EQ(v.lower, (std::vector<double>{-1e20, -1e20}));
  EXPECT_EQ(v.upper, (std::vector<double>{1e20, 1e20}));
  EXPECT_EQ(v.third, (std::vector<double>{2e20, 2e20}));
  std::string why;
  const auto s = mdl::read_sparsity(model_dir(), "SRC", &why);
  ASSERT_TRUE(s.has_value()) << why;
  EXPECT_EQ(s->rows, (std::vector<eqhost::i64>{1}));
  EXPECT_EQ(s->cols, (std::vector<eqhost::i64>{1}));
  const auto p = mdl::read_parameters(model_dir(), "SRC", &why);
  ASSERT_TRUE(p.has_value()) << why;
  EXPECT_EQ(p->line, "EQX_VSRC, EQSSTD");
  EXPECT_EQ(p->nnz, 1);
}

TEST_F(VsrcBuild, LongNamesAreCutInTheLabelOnly) {
  write_file("SRC.CFG", "NUMBER OF VARIABLES = 2\nVARIABLE NAMES = 'Outlet temperature of the riser'\n");
  build({"SRC"});
  const mdl::VariableData v = variables("SRC");
  ASSERT_EQ(v.nvar, 3);
  EXPECT_EQ(v.labels[1], "Outlet temperature of the rise");
  EXPECT_EQ(v.names[1], "OUTLET_TEMPERATURE_OF_THE_RISER");
  EXPECT_EQ(v.labels[2], "Value Source 2");
}

TEST_F(VsrcBuild, TitleIsCentredInTheTitleBox) {
  write_file("T10.CFG", "TITLE = abcdefghij\n");
  build({"T10"});
  const std::string l10 = title_line("T10");
  EXPECT_EQ(l10.find('a'), 34u) << l10;  // column 35
  std::string long_title(80, 'x');
  long_title[0] = 'a';
  write_file("T80.CFG", "TITLE=" + long_title.substr(0, 74) + "\n");
  build({"T80"});
  const std::string l80 = title_line("T80");
  EXPECT_EQ(l80.find('a'), 2u) << l80;  // column 3
  EXPECT_EQ(l80[78], '*');
}

// NSRC 9: 41 reals, 116 integers and 1421 characters are enough; one less
// of any gives the size box and no model file.
TEST_F(VsrcBuild, WorkspaceSizes) {
  write_file("SRC.CFG", "NUMBER OF VARIABLES = 9\n");
  struct Case {
    eqs_int lw, liw, lcw;
    bool ok;
  };
  const Case cases[] = {{41, 116, 1421, true}, {40, 116, 1421, false}, {41, 115, 1421, false}, {41, 116, 1420, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lw) + " " + std::to_string(c.liw) + " " + std::to_string(c.lcw));
    for (const char* ext : {"mvd", "mpd", "msd", "ppd"}) fs::remove(dir() / (std::string("SRC.") + ext));
    clear_units();
    build({"SRC"}, c.lw, c.liw, c.lcw);
    EXPECT_EQ(built("SRC"), c.ok) << std_text();
    EXPECT_EQ(std_text().find("insufficient sizes") == std::string::npos, c.ok);
    if (c.ok) EXPECT_EQ(variables("SRC").nvar, 10);
  }
}

// The dialogue and the failures of a build, as the console shows them: a
// blank answer, a missing file answered C and then R, a configuration error,
// too little workspace, a repeated built name, QUIT, Q, then a success.
TEST_F(VsrcBuild, DialogueAndFailureBoxesMatchTheGoldenFile) {
  write_file("BAD.CFG", "MODEL TYPE = VECTOR\n");
  write_file("BIG.CFG", "NUMBER OF VARIABLES = 9\n");
  write_file("REP.CFG", "NUMBER OF VARIABLES = 3\nVARIABLE NAMES = Value Source 3, Steam\n");
  write_file("SRC.CFG", "TITLE = Sources\n");
  build({"", "MISSING", "C", "MISSING", "R", "BAD"});
  build({"BIG"}, 40, 116, 1421);
  build({"REP"});
  build({"QUIT"});
  build({"MISSING", "Q"});
  build({"SRC"});
  EXPECT_FALSE(built("BAD"));
  EXPECT_FALSE(built("BIG"));
  EXPECT_FALSE(built("REP"));
  EXPECT_TRUE(built("SRC"));
  EXPECT_TRUE(fcctest::matches_golden("utility/vsrc_builder.txt", std_text()));
  // The message file of the last build holds its boxes.
  EXPECT_NE(fcctest::read_file(dir() / "SRC.ERR").find("successfully generated"), std::string::npos);
}

// The committed value source of examples/utility is what the builder writes
// from its configuration and answers (FCC_UPDATE_GOLDEN=1 writes it there).
TEST_F(VsrcBuild, ExampleFilesAreWhatTheBuilderWrites) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  const fs::path example = fs::path(FCC_SOURCE_DIR) / "examples" / "utility";
  fs::copy_file(example / "SRC3.CFG", dir() / "SRC3.CFG");
  std::ifstream answers(example / "SRC3.answers");
  std::vector<std::string> typed;
  for (std::string line; std::getline(answers, line);) typed.push_back(line);
  build(typed);
  EXPECT_TRUE(fcctest::matches_example_files(example, dir(), "SRC3", {"mvd", "mpd", "msd", "ppd"}));
}

}  // namespace
