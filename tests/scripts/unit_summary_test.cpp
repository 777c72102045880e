// scripts/unit-summary is sure of each report it shows: a report older than
// its plant file (the plant edited after its solve) or than the last
// iterate of a failed solve beside it is refused, naming both files; and
// the values the plants fix differently from the first plant are shown,
// so two columns are told apart. On the catalyst source's example, solved
// by the runner (a few milliseconds a solve), not the closed unit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class UnitSummary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fcctest::scratch_folder("fcc_unit_summary");
    for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / "csrc"))
      fs::copy_file(e.path(), dir_ / e.path().filename());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // COMMAND run by the shell in the folder; its exit status, its output and
  // error in out.txt.
  int shell(const std::string& command) {
    const std::string cmd = "cd '" + dir_.string() + "' && { " + command + " ; } >out.txt 2>&1 </dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  int solve(const std::string& plant) {
    return shell("'" + (fs::path(FCC_BINARY_DIR) / "fccplant").string() + "' " + plant);
  }
  int summary(const std::string& plants) {
    return shell("'" + (fs::path(FCC_SOURCE_DIR) / "scripts" / "unit-summary").string() + "' '" + dir_.string() + "' " +
                 plants);
  }
  std::string out() const { return fcctest::read_file(dir_ / "out.txt"); }
  // Every file of the folder made a minute older: what happens next is
  // later, whatever the file system's clock can tell apart.
  void age() {
    for (const auto& e : fs::directory_iterator(dir_)) fs::last_write_time(e.path(), e.last_write_time() - 60s);
  }
  // The plant file NAME with each line starting with FROM replaced by TO
  // (a line added when none does).
  void set_line(const std::string& name, const std::string& from, const std::string& to) {
    std::string text = fcctest::read_file(dir_ / name), result;
    bool done = false;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      if (line.rfind(from, 0) == 0) {
        result += to + "\n";
        done = true;
      } else {
        result += line + "\n";
      }
      at = end + 1;
    }
    if (!done) result += to + "\n";
    std::ofstream(dir_ / name, std::ios::trunc) << result;
  }
  // A copy of the summary's scripts in the folder NAME of the test's, with
  // an examples/unit of its own for the figures, as an installed copy
  // finds them: the folder.
  fs::path script_tree(const std::string& name) {
    const fs::path tree = dir_ / name;
    fs::create_directories(tree / "scripts");
    fs::create_directories(tree / "examples" / "unit");
    for (const char* s : {"unit-summary", "lines.sh"})
      fs::copy_file(fs::path(FCC_SOURCE_DIR) / "scripts" / s, tree / "scripts" / s);
    return tree;
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// The three states of a plant's report, in the order a user meets them:
// current (shown), the plant edited after its solve (refused), solved again
// (shown), the last solve failed (refused, though the earlier report is
// still there), solved again after the failure (shown: the earlier failed
// report is older). A report and a plant file of one time are taken as in
// order.
TEST_F(UnitSummary, RefusesAReportOlderThanItsPlantOrAFailedSolve) {
  const std::string rpt = (dir() / "csrc.rpt").string(), plant = (dir() / "csrc.plant").string(),
                    failed = (dir() / "csrc.failed.rpt").string();
  struct Step {
    const char* what;
    const char* from;  // the plant's line changed before the step ("" for none)
    const char* to;
    bool solve;         // the plant solved after the change
    int solved;         // the solve's exit status
    const char* says;   // "" when the summary shows the report
    std::string names;  // the other file the refusal names
  };
  const Step steps[] = {
      {"current", "", "", true, 0, "", ""},
      {"edited after its solve", "fix CSRC.SOLID_TEMP", "fix CSRC.SOLID_TEMP 705", false, 0,
       " is older than its plant file ", plant},
      {"solved again", "", "", true, 0, "", ""},
      {"its last solve failed", "iterations", "iterations 1", true, 1, " is older than ", failed},
      {"the failed solve's plant put back and solved", "iterations", "iterations 20", true, 0, "", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    age();
    if (*s.from) set_line("csrc.plant", s.from, s.to);
    if (s.solve) {
      ASSERT_EQ(solve("csrc.plant"), s.solved) << out();
    }
    const int rc = summary("csrc.plant");
    if (*s.says == 0) {
      EXPECT_EQ(rc, 0) << out();
      EXPECT_NE(out().find("\nreport of csrc.plant: csrc.rpt\n"), std::string::npos) << out();
      continue;
    }
    EXPECT_EQ(rc, 1) << out();
    EXPECT_NE(out().find("scripts/unit-summary: " + rpt + s.says + s.names), std::string::npos) << out();
    EXPECT_NE(out().find("solve "), std::string::npos) << out();
    EXPECT_NE(out().find(" again"), std::string::npos) << out();
    EXPECT_EQ(out().find("key figures"), std::string::npos) << out();
  }
  EXPECT_TRUE(fs::exists(failed)) << "a later success leaves the failed report";

  // Of one time: shown.
  fs::last_write_time(plant, fs::last_write_time(rpt));
  EXPECT_EQ(summary("csrc.plant"), 0) << out();

  // No report, only a failed solve's: refused, naming it.
  fs::remove(rpt);
  EXPECT_EQ(summary("csrc.plant"), 1) << out();
  EXPECT_NE(out().find("has no report written (" + rpt + "), only the last iterate of a failed solve (" + failed + ")"),
            std::string::npos)
      << out();
}

// Two cases of the plant: the values the second fixes otherwise than the
// first (another value, freed, fixed in its place) are rows under the
// table, with the digits that tell them apart; the values both fix alike
// are not. With one plant, or plants that fix alike, it says so.
TEST_F(UnitSummary, ShowsTheValuesThePlantsFixOtherwiseThanTheFirst) {
  ASSERT_EQ(solve("csrc.plant"), 0) << out();
  fs::copy_file(dir() / "csrc.plant", dir() / "b.plant");
  set_line("b.plant", "report", "report b.rpt");
  set_line("b.plant", "fix CSRC.SOLID_TEMP", "fix CSRC.SOLID_TEMP 720.5");
  set_line("b.plant", "fix CSRC.CAT_DENS", "fix CSRC.CAT_DENS 1450.0001");
  set_line("b.plant", "fix CSRC.INLET_CAT_MASS", "free CSRC.INLET_CAT_MASS");
  set_line("b.plant", "fix CSRC.SOLID_MASS", "fix CSRC.SOLID_MASS 1008000");
  ASSERT_EQ(solve("b.plant"), 0) << out();
  fs::copy_file(dir() / "csrc.plant", dir() / "c.plant");
  set_line("c.plant", "report", "report c.rpt");
  set_line("c.plant", "fix CSRC.SOLID_TEMP", "fix CSRC.SOLID_TEMP 700.0");
  ASSERT_EQ(solve("c.plant"), 0) << out();

  ASSERT_EQ(summary("csrc.plant b.plant c.plant"), 0) << out();
  const std::string text = out();
  const std::string rows = text.substr(text.find("* beside a value"));
  EXPECT_TRUE(std::regex_search(
      rows,
      std::regex("\\nfixed otherwise than in csrc\\.plant \\(the first column; each once with its connections; "
                 "found: solved for in that case\\):\\n"
                 "CSRC\\.INLET_CAT_MASS +1e\\+06 +found 1e\\+06 +1e\\+06\\n"
                 "CSRC\\.SOLID_TEMP +700 +720\\.5 +700\\n"
                 "CSRC\\.CAT_DENS +1450 +1450\\.0001 +1450\\n"
                 "CSRC\\.SOLID_MASS +found 1\\.008e\\+06 +1\\.008e\\+06 +found 1\\.008e\\+06\\n"
                 "report of csrc\\.plant")))
      << text;
  // Its columns stay in line where a cell ("found 1.008e+06") is wider than
  // the others: every row, its cells right-aligned, is as long as the first.
  {
    std::istringstream lines(rows.substr(rows.find("\nfixed otherwise") + 1));
    std::string line;
    std::getline(lines, line);
    std::size_t width = 0;
    while (std::getline(lines, line) && line.rfind("report of", 0) != 0) {
      if (width == 0) width = line.size();
      EXPECT_EQ(line.size(), width) << line << "\n" << text;
    }
    EXPECT_GT(width, 0u) << text;
  }

  ASSERT_EQ(summary("csrc.plant c.plant"), 0) << out();
  EXPECT_NE(out().find("\nevery plant fixes the values csrc.plant fixes\nreport of csrc.plant"), std::string::npos)
      << out();

  // A plant whose name is wider than a column: its column of the key
  // figures and of the closures as wide as the name, each value (and its
  // mark) ending where the name ends above it.
  const std::string long_name = "c-with-a-name-wider-than-a-column.plant";
  fs::copy_file(dir() / "c.plant", dir() / long_name);
  set_line(long_name, "report", "report c-long.rpt");
  ASSERT_EQ(solve(long_name), 0) << out();
  ASSERT_EQ(summary("csrc.plant " + long_name), 0) << out();
  {
    const std::string all = out();
    for (const std::string title : {"key figures", "closures"}) {
      std::istringstream lines(all.substr(all.find(title)));
      std::string head, row;
      std::getline(lines, head);
      std::getline(lines, row);
      const std::size_t end = head.find(long_name) + long_name.size();
      ASSERT_LT(end, row.size()) << all;
      EXPECT_NE(row[end - 2], ' ') << title << "\n" << all;              // the value's last character
      EXPECT_TRUE(row[end - 1] == ' ' || row[end - 1] == '*') << all;  // its mark
      EXPECT_EQ(row.substr(end, 3), "   ") << title << "\n" << all;   // then the band, as in the title
    }
  }
  ASSERT_EQ(summary("csrc.plant"), 0) << out();
  EXPECT_NE(out().find("\n* beside a closure: above its tolerance\nreport of csrc.plant"), std::string::npos)
      << out();
}

// Each column is judged by the bands of its own burn mode: a case whose
// flue gas holds more than 1 mol % CO (dry) by the partial-burn bands where
// a figure has one, any other by the usual ranges of full burn. The
// design case and the partial burn at 4 % CO have no star; at 6.69 % CO the
// regenerator is behind in its burn, its catalyst circulating past what
// the stripper and the slide valve pass (the bed, its carbon, the cat/oil,
// the stripper's catalyst flux and the valve's opening and drop starred);
// at 1 % CO exactly a case is in full burn, its oxygen, carbon and CO
// outside the usual ranges. The carbon on the regenerated catalyst is its
// coke's carbon (the coke on it times the coke's carbon fraction), the
// stripper's flux the catalyst over the well's area, kg/s (n/a in a case
// without a stripper). A line a column says which bands it used.
TEST_F(UnitSummary, JudgesEachColumnByTheBandsOfItsBurnMode) {
  const struct {
    const char* name;
    double co, o2, bed, coke, cat_oil, flux, open, drop;
  } cases[] = {{"design", 0.006087, 2.63, 724.5, 0.000249, 5.82, 56.18, 30.52, 51.78},
               {"partial", 4.0, 3.26e-8, 689.6, 0.0012, 7.04, 67.92, 38.71, 44.69},
               {"past", 6.69, 1.44e-10, 635.9, 0.00499, 10.2, 98.58, 90.67, 15.97},
               {"edge", 1.0, 3.26e-8, 689.6, 0.0012, 7.04, 0, 38.71, 44.69}};
  std::string names;
  for (const auto& c : cases) {
    const std::string n = c.name;
    std::ofstream(dir() / (n + ".plant")) << "report " << n << ".rpt\n";
    std::ofstream rpt(dir() / (n + ".rpt"));
    rpt << " Plant " << n << ".plant: converged in 1 iteration, largest residual 0.000e+00\n"
        << " Block RISER (EQS_RISR)\n     1  VAP_TEMP_FIN        520\n     2  CAT_TO_OIL_RATIO    " << c.cat_oil << "\n"
        << " Block RGDB (EQS_RGDB)\n     1  EMULSION_TEMP       " << c.bed << "\n"
        << " Block SLVALVE (EQS_RRSV)\n     1  OUTLET_COKE_ON_CAT  " << c.coke << "\n     2  OUTLET_COKE_C  0.968\n"
        << "     3  VALVE_PCT_OPEN  " << c.open << "\n     4  VALVE_DELTA_P  " << c.drop << "\n"
        << " Block CYC1 (EQS_RGCY)\n     1  DRY_MOLEPCT_CO      " << c.co << "\n     2  DRY_MOLEPCT_O2      " << c.o2
        << "\n";
    if (c.flux > 0)
      rpt << " Block STRIPPER (EQS_RXSZ)\n     1  INLET_SOLID_MASS  " << c.flux * 3600 * 3.3
          << "\n     2  STRIP_WELL_XSECT_AREA  3.3\n";
    names += n + ".plant ";
  }
  ASSERT_EQ(summary(names), 0) << out();
  const std::string text = out();
  for (const char* row : {"\ncat/oil[^\n]* 5\\.82  +7\\.04  +10\\.20\\* +7\\.04  +5-8\\n",
                          "\ncarbon on regenerated catalyst, wt % +0\\.0241  +0\\.116  +0\\.483\\* +0\\.116\\* +below "
                          "0\\.1; partial burn 0\\.05-0\\.3\\n",
                          "\nstripper catalyst flux, kg/m2 s +56\\.18  +67\\.92  +98\\.58\\* +n/a  +40-80\\n",
                          "\nslide valve opening, % +30\\.52  +38\\.71  +90\\.67\\* +38\\.71  +20-80\\n",
                          "\nslide valve drop, kPa +51\\.78  +44\\.69  +15\\.97\\* +44\\.69  +20-70\\n",
                          "\nregenerator dense bed, C +724\\.5  +689\\.6  +635\\.9\\* +689\\.6  +680-740; partial burn "
                          "670-720\\n",
                          "\nflue gas O2, mol % dry +2\\.63  +3\\.26e-08  +1\\.44e-10  +3\\.26e-08\\* +1-3; partial burn "
                          "below 0\\.5\\n",
                          "\nflue gas CO, ppm dry +60\\.87  +40000\\.0  +66900\\.0  +10000\\.0\\* +below 500; partial burn "
                          "20000-80000\\n",
                          "\n\\* beside a value: outside the band of its column's burn mode\\n"
                          "bands of design\\.plant: full burn \\(CYC1\\.DRY_MOLEPCT_CO 0\\.006087; partial burn above 1\\), the "
                          "usual ranges\\n"
                          "bands of partial\\.plant: partial burn \\(CYC1\\.DRY_MOLEPCT_CO 4; partial burn above 1\\), the "
                          "partial-burn bands where a figure has one, else the usual ranges\\n"
                          "bands of past\\.plant: partial burn \\(CYC1\\.DRY_MOLEPCT_CO 6\\.69; [^\n]*\\n"
                          "bands of edge\\.plant: full burn \\(CYC1\\.DRY_MOLEPCT_CO 1; partial burn above 1\\), the usual "
                          "ranges\\n"}) {
    EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;
  }
  // Without partial burn among the columns the bands' column is the usual
  // ranges alone.
  ASSERT_EQ(summary("design.plant"), 0) << out();
  EXPECT_NE(out().find("\nregenerator dense bed, C                             724.5    680-740\n"), std::string::npos)
      << out();

  // The committed figures saved with CRLF line ends (a copy of the script
  // beside them) judge as the file itself, byte for byte: before, every
  // band and the mode's RANGE ended in a carriage return, judging nothing.
  const fs::path tree = script_tree("tree");
  std::string crlf;
  for (const char ch : fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "examples" / "unit" / "summary.figures"))
    crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::ofstream(tree / "examples" / "unit" / "summary.figures", std::ios::binary) << crlf;
  ASSERT_EQ(shell("'" + (tree / "scripts" / "unit-summary").string() + "' '" + dir().string() + "' " + names), 0)
      << out();
  EXPECT_EQ(out(), text);
}

// The closures beside their tolerances: a yield slate whose products miss
// the fresh feed by 1e-4 of it is starred, one that meets it is not, and a
// closure whose blocks a case lacks is n/a.
TEST_F(UnitSummary, ShowsEachClosureBesideItsTolerance) {
  for (const auto& [name, products] : {std::pair{"met", 110000.0}, {"missed", 109989.0}}) {
    const std::string n = name;
    std::ofstream(dir() / (n + ".plant")) << "report " << n << ".rpt\n";
    std::ofstream(dir() / (n + ".rpt")) << " Plant " << n << ".plant: converged in 1 iteration, largest residual 0.000e+00\n"
                                       << " Block YIELD (EQS_RRYL)\n     1  FD_FRSH_MASS   110000\n"
                                       << "     2  DET_WT_TOT     " << products << "\n";
  }
  ASSERT_EQ(summary("met.plant missed.plant"), 0) << out();
  const std::string text = out();
  EXPECT_TRUE(std::regex_search(text, std::regex("\nclosures \\(of what enters\\) +met\\.plant +missed\\.plant +tolerance\n"
                                                 "yield slate: products less fresh feed +0\\.0e\\+00  +1\\.0e-04\\* +at most "
                                                 "1e-9\n"
                                                 "coke made \\(riser, stripper\\) less burnt +n/a  +n/a  +at most 1e-6\n")))
      << text;
  EXPECT_NE(text.find("\n* beside a closure: above its tolerance\n"), std::string::npos) << text;
}

// Variables made one by a connection are fixed together: they are one row,
// under the name a fix statement gives (in either plant), or else the
// first the listing shows; a variable of another class stays a row of its
// own.
TEST_F(UnitSummary, ShowsAClassOfConnectedVariablesOnce) {
  const auto write = [&](const std::string& name, const std::string& plant, double t, double p) {
    std::ofstream(dir() / (name + ".plant")) << plant << "report " << name << ".rpt\n";
    std::ofstream(dir() / (name + ".rpt"))
        << " Plant " << name << ".plant: converged in 1 iteration, largest residual 0.000e+00\n"
        << " Block A (EQS_X)\n"
        << "     1  T_OUT           " << t << "  C   fixed\n"
        << "     2  P_OUT           " << p << "  KPA   fixed\n"
        << " Block B (EQS_X)\n"
        << "     1  T_IN            " << t << "  C   fixed\n"
        << "     2  P_IN            " << p << "  KPA   fixed\n"
        << " Block C (EQS_X)\n"
        << "     1  P_IN            " << p << "  KPA   fixed\n";
  };
  const std::string links = "connect A.T_OUT B.T_IN\nconnect a.p_out b.p_in   # any case\nconnect B.P_IN C.P_IN\n";
  write("x", "block A\nblock B\nblock C\n" + links + "fix B.T_IN 500\n", 500, 200);
  write("y", "block A\nblock B\nblock C\n" + links + "fix B.T_IN 510\nfix C.P_IN 210  ! fixed here\n", 510, 210);
  ASSERT_EQ(summary("x.plant y.plant"), 0) << out();
  const std::string text = out();
  const std::string rows = text.substr(text.find("* beside a value"));
  EXPECT_TRUE(
      std::regex_search(rows, std::regex("\\):\\nB\\.T_IN +500 +510\\nC\\.P_IN +200 +210\\nreport of x\\.plant")))
      << text;
}

// A figure's VALUE is read as the figures file's header gives it; one of
// another form (a leading sign, once read as 1 less the variable; a word
// neither a number nor BLOCK.VARIABLE, once looked up as a variable and
// shown n/a) is refused at its line, exit 1, each such line said and no
// summary shown; so are a SCALE that is not such a number (once read as 0,
// or "1,5" as 1), on a figure's line or the burn mode's, a line of fewer
// than four fields (once dropped unsaid) or more than five (once the sixth
// ignored), an empty field, a band neither of a form the summary judges
// nor a text in double quotes (once shown and never judged: "680-740\r" of
// a CRLF file, "below700", "belwo 500"), one that judges nothing or judges
// a case after another alternative, the mode line's RANGE not one band
// (once "over 1" put every case in full burn) or a LO above its HI (once
// "5-1" did), a second mode line (once the later won), the mode line
// misspelt or left out where a PARTIAL BURN band needs it (once a row, and
// every case judged by the usual ranges), a byte-order mark on any line
// (once "1 field" at the first, a FIGURE's first bytes at a later one), a
// control byte, a byte outside printable ASCII outside a band's text (a
// no-break space) and a comment after a field. The words of a band and of
// the mode line are read in any case ("Below 700" once refused, "Partial
// burn when" a row); a text is shown without its quotes. A copy of the
// script with figures of its own beside it, as an installed copy finds
// them; --check reads the figures alone, as scripts/unit has them read.
TEST_F(UnitSummary, RefusesAFiguresValueItCannotRead) {
  const fs::path tree = script_tree("tree");
  std::ofstream(dir() / "bed.plant") << "report bed.rpt\n";
  std::ofstream(dir() / "bed.rpt") << " Plant bed.plant: converged in 1 iteration, largest residual 0.000e+00\n"
                                   << " Block RGDB (EQS_RGDB)\n     1  EMULSION_TEMP       724.5\n"
                                   << " Block RISER (EQS_RISR)\n     1  VAP_TEMP_[1_2]      530\n";
  const std::string head = "# figures\n\npartial burn when | RGDB.EMULSION_TEMP | 1 | above 800\n";
  const struct {
    const char* value;
    const char* scale;
    const char* says;       // the refusal after "FILE:4: ", or the row shown
    const char* line = "";  // line 4 whole, where it is not a figure of VALUE and SCALE
  } cases[] = {
      {"RGDB.EMULSION_TEMP", "1", "\nbed, C +724\\.5  +680-740\n"},
      {"rgdb.emulsion_temp / 2 + 0.5 * 1E-3", "1", "\nbed, C +362\\.3\\* +680-740\n"},
      {"RGDB.EMULSION_TEMP", "-1", "\nbed, C +-724\\.5\\* +680-740\n"},
      {"0 - RGDB.EMULSION_TEMP", "1", "\nbed, C +-724\\.5\\* +680-740\n"},
      {"RISER.VAP_TEMP_[1_2]", "1", "\nbed, C +530\\.0\\* +680-740\n"},
      {"- RGDB.EMULSION_TEMP", "1",
       "VALUE \"- RGDB.EMULSION_TEMP\" begins with a sign: a VALUE begins with a number or BLOCK.VARIABLE (for the "
       "opposite sign, a negative SCALE)"},
      {"+ RGDB.EMULSION_TEMP", "1", "VALUE \"+ RGDB.EMULSION_TEMP\" begins with a sign: "},
      {".5 * RGDB.EMULSION_TEMP", "1",
       "VALUE \".5 * RGDB.EMULSION_TEMP\": \".5\" is neither a number (as 0.5, 3600 or 1E-3) nor BLOCK.VARIABLE"},
      {"RGDB.EMULSION_TEMP-1", "1", "VALUE \"RGDB.EMULSION_TEMP-1\": \"RGDB.EMULSION_TEMP-1\" is neither a number "},
      {"RGDB.EMULSION_TEMP -", "1",
       "VALUE \"RGDB.EMULSION_TEMP -\" ends in \"-\", with no number or BLOCK.VARIABLE after it"},
      {"RGDB.EMULSION_TEMP + * 2", "1",
       "VALUE \"RGDB.EMULSION_TEMP + * 2\": \"*\" after \"+\", where a number or BLOCK.VARIABLE belongs"},
      {"RGDB.EMULSION_TEMP 2", "1",
       "VALUE \"RGDB.EMULSION_TEMP 2\": \"2\" after \"RGDB.EMULSION_TEMP\" with no \" + \", \" - \", \" * \" or "
       "\" / \" between them"},
      {"", "1", "no VALUE (the second field)"},
      {"RGDB.EMULSION_TEMP", "+2", "\nbed, C +1449\\.0\\* +680-740\n"},
      {"RGDB.EMULSION_TEMP", "-1E-3", "\nbed, C +-0\\.725\\* +680-740\n"},
      {"RGDB.EMULSION_TEMP", "x", "SCALE \"x\" is not a number (as 1, -1, 0.5 or 1E-3)"},
      {"RGDB.EMULSION_TEMP", "1,5", "SCALE \"1,5\" is not a number"},
      {"RGDB.EMULSION_TEMP", "", "no SCALE (the third field; 1 for the value as it is)"},
      {"RGDB.EMULSION_TEMP", ".5", "SCALE \".5\" is not a number"},
      {"", "", "SCALE \"x\" is not a number", "partial burn when | RGDB.EMULSION_TEMP | x | above 1\n"},
      {"", "",
       "3 fields, where a figure has four or five separated by \"|\" (FIGURE | VALUE | SCALE | USUAL [| PARTIAL "
       "BURN]; the line \"partial burn when\" four)",
       "bed, C | RGDB.EMULSION_TEMP | 1\n"},
      {"", "", "1 field, where a figure has four or five", "bed, C\n"},
      {"", "", "6 fields, where a figure has four or five",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740 | 670-720 | x\n"},
      {"", "", "no FIGURE (the first field: the name the table shows)", " | RGDB.EMULSION_TEMP | 1 | 680-740\n"},
      {"", "", "no USUAL (the fourth field: the band of a case in full burn, or a text to show)",
       "bed, C | RGDB.EMULSION_TEMP | 1 |  \n"},
      {"", "", "an empty PARTIAL BURN (the fifth field): give the band of a case in partial burn, or end the line "
       "after USUAL", "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740 |\n"},
      // The bands: each form judged, its words in any case (as the runner
      // reads a plant's words; a tab a blank), or a text in double quotes,
      // shown without them and never judged; anything else refused (once
      // shown and not judged: "below700", "belwo 500"), as is a band never
      // judged.
      {"", "", "\nbed, C +724\\.5  +about 725, at most the bed's \\+ 15\n",
       "bed, C | RGDB.EMULSION_TEMP | 1 | \"about 725, at most the bed's + 15\"\n"},
      {"", "", "\nbed, C +724\\.5  +below 700 # 5 \xC2\xB0" "C!\n",
       "bed, C | RGDB.EMULSION_TEMP | 1 | \"below 700 # 5 \xC2\xB0" "C!\"\n"},
      {"", "", "\nbed, C +724\\.5\\* +7e2-7\\.2E2\n", "bed, C | RGDB.EMULSION_TEMP | 1 | 7e2-7.2E2\n"},
      {"", "", "\nbed, C +724\\.5\\* +680-740 at 530 C, below 700\n",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740 at 530 C, below 700\n"},
      {"", "", "\nbed, C +724\\.5\\* +Below 700\n", "bed, C | RGDB.EMULSION_TEMP | 1 | Below 700\n"},
      {"", "", "\nbed, C +724\\.5\\* +AT MOST 700\n", "bed, C | RGDB.EMULSION_TEMP | 1 | AT MOST 700\n"},
      {"", "", "\nbed, C +724\\.5  +At Least 700\n", "bed, C | RGDB.EMULSION_TEMP | 1 | At Least 700\n"},
      {"", "", "\nbed, C +724\\.5\\* +680-740 AT 530 c,below\t 700\n",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740 AT 530 c,below\t 700\n"},
      {"", "", "USUAL \"about 700, at least 700\": \"about 700\" is not a band the summary judges: a band is \"LO-HI\", "
       "\"below X\", \"above X\", \"at most X\" or \"at least X\" (X a number, as 0.5, 3600 or 1E-3; the words in any "
       "case), with \"at T C\" after it where it holds only for a case whose riser outlet is at T C, alternatives "
       "joined by \", \"; a text to show, not judge, is the whole field in double quotes (as \"about 110\")",
       "bed, C | RGDB.EMULSION_TEMP | 1 | about 700, at least 700\n"},
      {"", "", "USUAL \"below700\" is not a band the summary judges: ", "bed, C | RGDB.EMULSION_TEMP | 1 | below700\n"},
      {"", "", "USUAL \"at most700\" is not a band", "bed, C | RGDB.EMULSION_TEMP | 1 | at most700\n"},
      {"", "", "USUAL \"belwo 500\" is not a band", "bed, C | RGDB.EMULSION_TEMP | 1 | belwo 500\n"},
      {"", "", "USUAL \"over 700\" is not a band", "bed, C | RGDB.EMULSION_TEMP | 1 | over 700\n"},
      {"", "", "USUAL \"< 700\" is not a band", "bed, C | RGDB.EMULSION_TEMP | 1 | < 700\n"},
      {"", "", "USUAL \"below 750 C\" is not a band", "bed, C | RGDB.EMULSION_TEMP | 1 | below 750 C\n"},
      {"", "", "USUAL \".5-1\" is not a band", "bed, C | RGDB.EMULSION_TEMP | 1 | .5-1\n"},
      {"", "", "USUAL \"680 - 740\" is not a band", "bed, C | RGDB.EMULSION_TEMP | 1 | 680 - 740\n"},
      {"", "", "USUAL \"at most\" is not a band", "bed, C | RGDB.EMULSION_TEMP | 1 | at most\n"},
      {"", "", "PARTIAL BURN \"670-720 at 530C\" is not a band",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740 | 670-720 at 530C\n"},
      {"", "", "USUAL \"below 700 at 520 C, 680-740 at x C\": \"680-740 at x C\" is not a band",
       "bed, C | RGDB.EMULSION_TEMP | 1 | below 700 at 520 C, 680-740 at x C\n"},
      {"", "", "USUAL \"680-740, \"about 700\"\": \"\"about 700\"\" is not a band",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740, \"about 700\"\n"},
      {"", "", "USUAL \"\"about 700\" or so\": a text to show, not judge, is the whole field in double quotes (as "
       "\"about 110\"), with none within it", "bed, C | RGDB.EMULSION_TEMP | 1 | \"about 700\" or so\n"},
      {"", "", "USUAL \"\"about 700\": a text to show, not judge, is the whole field",
       "bed, C | RGDB.EMULSION_TEMP | 1 | \"about 700\n"},
      {"", "", "USUAL \"\"\"\": an empty text (leave PARTIAL BURN out, not empty)",
       "bed, C | RGDB.EMULSION_TEMP | 1 | \"\"\n"},
      {"", "", "USUAL \"740-680\": its LO is above its HI, so that no value is within it",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 740-680\n"},
      {"", "", "USUAL \"680-740, 650-700\": \"650-700\" is never judged: \"680-740\" before it judges every case",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740, 650-700\n"},
      {"", "", "USUAL \"680-740 at 520 C, at most 700 at 520.0 C\": \"at most 700 at 520.0 C\" is never judged: "
       "\"680-740 at 520 C\" before it judges the case at 520.0 C",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740 at 520 C, at most 700 at 520.0 C\n"},
      {"", "", "USUAL \"680-740, , 700\": an empty alternative (alternatives are joined by \", \")",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740, , 700\n"},
      // Outside a band's text, printable ASCII (a no-break space is no
      // blank) and no comment after a field; a control byte or a
      // byte-order mark named on any line.
      {"", "", "USUAL \"below\\xC2\\xA0" "700\": \"\\xC2\", a byte outside printable ASCII, which the figures are but "
       "within a band's text in double quotes (a no-break space, \"\\xC2\\xA0\", is not a blank)",
       "bed, C | RGDB.EMULSION_TEMP | 1 | below\xC2\xA0" "700\n"},
      {"", "", "FIGURE \"bed,\\xC2\\xA0" "C\": \"\\xC2\", a byte outside printable ASCII",
       "bed,\xC2\xA0" "C | RGDB.EMULSION_TEMP | 1 | 680-740\n"},
      {"", "", "USUAL \"680-740 # the design's\": \"#\" begins a comment in a plant file, and a comment in the figures "
       "is a line of its own (\"#\" first), not one after a field (in a band's text in double quotes \"#\" and \"!\" "
       "are text)", "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740 # the design's\n"},
      {"", "", "FIGURE \"bed, C!\": \"!\" begins a comment", "bed, C! | RGDB.EMULSION_TEMP | 1 | 680-740\n"},
      {"", "", "USUAL \"\"about 700\" # the design's\": \"#\" after the text begins a comment in a plant file, and a "
       "comment in the figures is a line of its own (\"#\" first), not one after a field",
       "bed, C | RGDB.EMULSION_TEMP | 1 | \"about 700\" # the design's\n"},
      {"", "", "USUAL \"\"about 700\"!\": \"!\" after the text begins a comment",
       "bed, C | RGDB.EMULSION_TEMP | 1 | \"about 700\"!\n"},
      {"", "", "the control byte \"\\x0C\" in the line, which would be read as part of a word or shown: the figures are "
       "printable text (a tab read as a blank, as the runner reads one)",
       "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740\f\n"},
      {"", "", "the control byte \"\\x7F\" in the line", "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740\x7F\n"},
      {"", "", "the control byte \"\\x0D\" in the line", "bed, C |\r RGDB.EMULSION_TEMP | 1 | 680-740\n"},
      {"", "", "a UTF-8 byte-order mark (\"\\xEF\\xBB\\xBF\") before the line, which would be read as part of a word: "
       "take it out\n", "\xEF\xBB\xBF" "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740\n"},
      {"", "", "a UTF-8 byte-order mark (\"\\xEF\\xBB\\xBF\") within the line",
       "bed, C | \xEF\xBB\xBF" "RGDB.EMULSION_TEMP | 1 | 680-740\n"},
      // The mode line misspelt, read as a figure, would be a row.
      {"", "", "FIGURE \"partal burn when\" is \"partial burn when\" misspelt, the line that tells the burn modes apart "
       "(its words in any case): write it so, or name the figure otherwise",
       "partal burn when | RGDB.EMULSION_TEMP | 1 | above 700\n"},
      {"", "", "FIGURE \"Partial burnwhen\" is \"partial burn when\" misspelt",
       "Partial burnwhen | RGDB.EMULSION_TEMP | 1 | above 700\n"},
      // The mode line: its words in any case, four fields, once, its RANGE
      // one band for every case by the rule of every band.
      {"", "", "\nbands of bed\\.plant: partial burn \\(RGDB\\.EMULSION_TEMP 724\\.5; partial burn 700-750\\)",
       "partial burn when | RGDB.EMULSION_TEMP | 1 | 700-750\n"},
      {"", "", "\nbands of bed\\.plant: partial burn \\(RGDB\\.EMULSION_TEMP 724\\.5; partial burn above 700\\)",
       "Partial burn when | RGDB.EMULSION_TEMP | 1 | above 700\n"},
      {"", "", "\nbands of bed\\.plant: partial burn \\(RGDB\\.EMULSION_TEMP 724\\.5; partial burn ABOVE 700\\)",
       "Partial Burn\tWHEN | RGDB.EMULSION_TEMP | 1 | ABOVE 700\n"},
      {"", "", "RANGE \"5-1\": its LO is above its HI, so that no value is within it\n",
       "partial burn when | CYC1.DRY_MOLEPCT_CO | 1 | 5-1\n"},
      {"", "", "RANGE \"over 700\" is not a band the summary judges: the line \"partial burn when\" takes one band for "
       "every case, \"LO-HI\", \"below X\", \"above X\", \"at most X\" or \"at least X\" (X a number, as 0.5, 3600 or "
       "1E-3; the words in any case)\n", "partial burn when | RGDB.EMULSION_TEMP | 1 | over 700\n"},
      {"", "", "RANGE \"above 700 C\" is not a band", "partial burn when | RGDB.EMULSION_TEMP | 1 | above 700 C\n"},
      {"", "", "RANGE \"above700\" is not a band", "partial burn when | RGDB.EMULSION_TEMP | 1 | above700\n"},
      {"", "", "RANGE \"above 700, below 100\" is not one band: the line \"partial burn when\" takes one band",
       "partial burn when | RGDB.EMULSION_TEMP | 1 | above 700, below 100\n"},
      {"", "", "RANGE \"above 700 at 530 C\" is not one band for every case: ",
       "partial burn when | RGDB.EMULSION_TEMP | 1 | above 700 at 530 C\n"},
      {"", "", "RANGE \"\"above 700\"\" is a text: the line \"partial burn when\" takes one band",
       "partial burn when | RGDB.EMULSION_TEMP | 1 | \"above 700\"\n"},
      {"", "", "no RANGE (the fourth field: the band of VALUE that puts a case in partial burn, as \"above 1\")",
       "partial burn when | RGDB.EMULSION_TEMP | 1 | \n"},
      {"", "", "5 fields, where the line \"partial burn when\" has four separated by \"|\" (partial burn when | "
       "VALUE | SCALE | RANGE)", "partial burn when | RGDB.EMULSION_TEMP | 1 | above 700 | x\n"},
  };
  const std::string figures = (tree / "examples" / "unit" / "summary.figures").string();
  const std::string script = "'" + (tree / "scripts" / "unit-summary").string() + "' '" + dir().string() + "' ";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " | " + c.scale + c.line);
    // A mode line of the row's own (its first word "partial" in any case)
    // in place of the head's (line 3 a comment).
    const std::string lines =
        lowered(std::string(c.line).substr(0, 7)) == "partial"
            ? "# figures\n\n# the modes\n" + std::string(c.line) + "bed, C | RGDB.EMULSION_TEMP | 1 | 1-2\n"
            : head + c.line;
    if (*c.line)
      std::ofstream(figures) << lines;
    else
      std::ofstream(figures) << head << "bed, C | " << c.value << " | " << c.scale << " | 680-740\n";
    const int rc = shell(script + "bed.plant");
    if (c.says[0] == '\n') {
      EXPECT_EQ(rc, 0) << out();
      EXPECT_TRUE(std::regex_search(out(), std::regex(c.says))) << out();
      continue;
    }
    EXPECT_EQ(rc, 1) << out();
    EXPECT_EQ(out().rfind(figures + ":4: " + c.says, 0), 0u) << out();
    EXPECT_EQ(out().find("key figures"), std::string::npos) << out();
  }
  // Each line such a VALUE is on is said, the mode's line as well.
  std::ofstream(figures) << "partial burn when | - RGDB.EMULSION_TEMP | 1 | above 1\n"
                         << "bed, C | RGDB.EMULSION_TEMP | 1 | 680-740\nbed, C | .5 | 1 | 680-740\n";
  EXPECT_EQ(shell(script + "bed.plant"), 1) << out();
  EXPECT_NE(out().find(figures + ":1: VALUE \"- RGDB.EMULSION_TEMP\" begins with a sign"), std::string::npos) << out();
  EXPECT_NE(out().find("\n" + figures + ":3: VALUE \".5\": \".5\" is neither"), std::string::npos) << out();
  EXPECT_EQ(out().find(":2: "), std::string::npos) << out();

  // The mode line twice; a byte-order mark (the first line read without
  // it, as a later line is), a control byte (a NUL too) and the mode line
  // misspelt, each the one line said (a refused line may have been the
  // mode line); CRLF line ends and a CRLF blank line, read as LF ones; a
  // PARTIAL BURN band without the mode line, refused at the first, in the
  // order of the lines said; no mode line and none: the usual ranges.
  const std::string bom = "\xEF\xBB\xBF";
  const std::string partial_figure = "bed, C | RGDB.EMULSION_TEMP | 1 | 680-720 | 670-700\n";
  const std::string no_mode = figures + ":3: a PARTIAL BURN band, and no line \"partial burn when | VALUE | SCALE | "
                                        "RANGE\" tells a case in partial burn from one in full burn: give that line "
                                        "(once; its words in any case), or leave the PARTIAL BURN bands out";
  const std::string bom_before = "a UTF-8 byte-order mark (\"\\xEF\\xBB\\xBF\") before the line, which would be read "
                                 "as part of a word: take it out";
  const std::string control = "\" in the line, which would be read as part of a word or shown: the figures are "
                              "printable text (a tab read as a blank, as the runner reads one)";
  const std::string judged = "\nbed, C +724\\.5\\* +680-720\n\\* beside a value: [^\n]*\nbands of bed\\.plant: partial "
                             "burn \\(RGDB\\.EMULSION_TEMP 724\\.5; partial burn above 700\\)";
  const struct {
    std::string text;
    std::vector<std::string> says;  // the lines said, none for a summary shown
    std::string shown = "";         // then what it shows
  } files[] = {
      {head + "partial burn when | RGDB.EMULSION_TEMP | 1 | above 700\n",
       {figures + ":4: a second line \"partial burn when\" (the first is line 3): one line tells the burn modes "
                  "apart"}},
      {bom + "partial burn when | - RGDB.EMULSION_TEMP | 1 | above 1\n",
       {figures + ":1: the file begins with a UTF-8 byte-order mark (\"\\xEF\\xBB\\xBF\"), which would be read as part "
                  "of its first word, as the runner reads a plant file: save the file without it",
        figures + ":1: VALUE \"- RGDB.EMULSION_TEMP\" begins with a sign: a VALUE begins with a number or "
                  "BLOCK.VARIABLE (for the opposite sign, a negative SCALE)"}},
      {"# figures\n" + bom + "partial burn when | RGDB.EMULSION_TEMP | 1 | above 700\n" + partial_figure,
       {figures + ":2: " + bom_before}},
      {"# figures\n\fpartial burn when | RGDB.EMULSION_TEMP | 1 | above 700\n" + partial_figure,
       {figures + ":2: the control byte \"\\x0C" + control}},
      {"# figures\npartial burn when | RGDB.EMULSION_TEMP | 1 | above 700" + std::string(1, '\0') + "\n" + partial_figure,
       {figures + ":2: the control byte \"\\x00" + control}},
      {"# figures\npartial burn whne | RGDB.EMULSION_TEMP | 1 | above 700\n" + partial_figure,
       {figures + ":2: FIGURE \"partial burn whne\" is \"partial burn when\" misspelt, the line that tells the burn "
                  "modes apart (its words in any case): write it so, or name the figure otherwise"}},
      {"# figures\r\n\r\npartial burn when | RGDB.EMULSION_TEMP | 1 | above 700\r\nbed, C | RGDB.EMULSION_TEMP | 1 | "
       "680-720\r\n",
       {},
       judged},
      {"# figures\n\n" + partial_figure, {no_mode}},
      {"# figures\nbed, C | RGDB.EMULSION_TEMP | x | 680-720\n" + partial_figure + "bed, C | .5 | 1 | 680-720\n",
       {figures + ":2: SCALE \"x\" is not a number (as 1, -1, 0.5 or 1E-3)", no_mode,
        figures + ":4: VALUE \".5\": \".5\" is neither a number (as 0.5, 3600 or 1E-3) nor BLOCK.VARIABLE"}},
      {"# figures\nbed, C | RGDB.EMULSION_TEMP | 1 | 680-720\n", {},
       "\nbed, C +724\\.5\\* +680-720\n\\* beside a value: [^\n]*\nbands of bed\\.plant: the usual ranges\n"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.text);
    std::ofstream(figures, std::ios::binary) << f.text;
    for (const std::string& how : {std::string("--check"), "'" + dir().string() + "' bed.plant"}) {
      const int rc = shell("'" + (tree / "scripts" / "unit-summary").string() + "' " + how);
      if (f.says.empty()) {
        EXPECT_EQ(rc, 0) << out();
        if (how != "--check")
          EXPECT_TRUE(std::regex_search(out(), std::regex(f.shown))) << out();
        else
          EXPECT_EQ(out(), "");
        continue;
      }
      EXPECT_EQ(rc, 1) << out();
      std::string said;
      for (const std::string& s : f.says) said += s + "\n";
      EXPECT_EQ(out(), said);
    }
  }
}

// The figures' lines, split at each newline (the last one ends the file).
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> f;
  std::size_t at = 0;
  for (;;) {
    const std::size_t bar = line.find('|', at);
    f.push_back(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) return f;
    at = bar + 1;
  }
}

bool is_mode_line(const std::string& line) { return trimmed(fields_of(line)[0]) == "partial burn when"; }
bool is_comment_or_blank(const std::string& line) {
  const std::string t = trimmed(line);
  return t.empty() || t[0] == '#';
}

// A range of a band, LO-HI: its LO and its HI (not the "1e-3" of a
// number, nor a range of letters).
const std::regex& range_of_band() {
  static const std::regex range("(^|[^0-9.A-Za-z])([0-9]+(?:\\.[0-9]+)?)-([0-9]+(?:\\.[0-9]+)?)(?![0-9.])");
  return range;
}

// A typing mistake made on one line: what it is and the line it makes.
struct Mistake {
  std::string what;
  std::string line;
};

// The mistakes of the catalogue that apply to LINE, each made once where
// it applies (at each word, separator, range or text it applies to).
std::vector<Mistake> mistakes_of(const std::string& line) {
  std::vector<Mistake> made;
  const auto add = [&](const std::string& what, const std::string& to) {
    if (to != line) made.push_back({what, to});
  };
  add("a byte-order mark before the line", "\xEF\xBB\xBF" + line);
  add("a control byte (form feed) before the line", "\f" + line);
  add("a control byte (DEL) at the line's end", line + "\x7F");
  add("a trailing separator", line + " |");
  add("a comment after the last field", line + "  # a note");
  add("a comment after the last field, from \"!\"", line + "  ! a note");
  for (std::size_t p = line.find('|'); p != std::string::npos; p = line.find('|', p + 1))
    add("a separator doubled", line.substr(0, p) + "|" + line.substr(p));
  if (const std::size_t p = line.find("| "); p != std::string::npos)
    add("a no-break space after the first separator", line.substr(0, p + 1) + "\xC2\xA0" + line.substr(p + 2));
  if (is_comment_or_blank(line)) return made;
  // The words of a band and of the mode line, where they are words.
  static const std::regex word("\\b(partial burn when|at most|at least|below|above|at)\\b");
  for (auto m = std::sregex_iterator(line.begin(), line.end(), word); m != std::sregex_iterator(); ++m) {
    const std::string w = m->str();
    const std::size_t p = m->position(), end = p + w.size();
    const bool blank_after = end < line.size() && line[end] == ' ';
    if (w == "at" && !(blank_after && end + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[end + 1]))))
      continue;  // "at" only where "at T C" begins
    const auto with = [&](const std::string& what, const std::string& to) {
      add(what + " (\"" + w + "\")", line.substr(0, p) + to + line.substr(end));
    };
    std::string upper = w, capital = w, misspelt = w;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
    std::swap(misspelt[misspelt.size() - 1], misspelt[misspelt.size() - 2]);
    with("the word in capitals", upper);
    with("the word's first letter a capital", capital);
    with("the word misspelt", misspelt);
    for (std::size_t b = w.find(' '); b != std::string::npos; b = w.find(' ', b + 1))
      with("a blank within the word left out", w.substr(0, b) + w.substr(b + 1));
    if (blank_after) {
      const std::size_t next = line.find_first_not_of(' ', end);
      add("the blank after the word left out (\"" + w + "\")", line.substr(0, end) + line.substr(next));
      add("a no-break space after the word (\"" + w + "\")", line.substr(0, end) + "\xC2\xA0" + line.substr(end + 1));
      add("a tab after the word (\"" + w + "\")", line.substr(0, end) + "\t" + line.substr(end + 1));
    }
    const std::string sign = w == "below" ? "<" : w == "above" ? ">" : w == "at most" ? "<=" : w == "at least" ? ">=" : "";
    if (!sign.empty()) with("a sign for the word", sign);
  }
  // A range's LO and HI swapped; the C of "at T C" in lower case.
  for (auto m = std::sregex_iterator(line.begin(), line.end(), range_of_band()); m != std::sregex_iterator(); ++m)
    if ((*m)[2] != (*m)[3])
      add("LO and HI swapped", line.substr(0, m->position(2)) + (*m)[3].str() + "-" + (*m)[2].str() +
                                   line.substr(m->position(3) + m->length(3)));
  static const std::regex unit("at [0-9.]+ (C)\\b");
  for (auto m = std::sregex_iterator(line.begin(), line.end(), unit); m != std::sregex_iterator(); ++m)
    add("the C of \"at T C\" in lower case", line.substr(0, m->position(1)) + "c" + line.substr(m->position(1) + 1));
  // A band's text: its quotes left out, or the closing one.
  static const std::regex text("\"[^\"]*\"");
  for (auto m = std::sregex_iterator(line.begin(), line.end(), text); m != std::sregex_iterator(); ++m) {
    const std::string inner = m->str().substr(1, m->length() - 2);
    add("a text's quotes left out", line.substr(0, m->position()) + inner + line.substr(m->position() + m->length()));
    add("a text's closing quote left out",
        line.substr(0, m->position()) + "\"" + inner + line.substr(m->position() + m->length()));
  }
  return made;
}

// The judgement of a summary of CASES: each row of its key figures (its
// label, each value and whether a star marks it, not the band shown) and
// each case's burn mode; "" where it shows none. A value wider than its
// column pushes the others right: the cells are read as words.
std::string judgement(const std::string& out, const std::vector<std::string>& cases) {
  std::istringstream lines(out);
  std::string line, judged;
  while (std::getline(lines, line) && line.rfind("key figures", 0) != 0) {
  }
  // The label's width: the title's, up to the columns.
  std::size_t columns = 0;
  for (const std::string& c : cases) columns += 1 + std::max<std::size_t>(14, c.size());
  const std::size_t usual = line.find("   usual");
  if (usual == std::string::npos || usual < columns) return "";
  const std::size_t width = usual - columns;
  while (std::getline(lines, line) && line.rfind("* beside a value", 0) != 0) {
    if (line.size() < width) return "";
    judged += trimmed(line.substr(0, width)) + ":";
    std::istringstream cells(line.substr(width));
    std::string cell;
    for (std::size_t c = 0; c < cases.size() && cells >> cell; ++c) judged += " " + cell;
    judged += "\n";
  }
  for (const std::string& c : cases) {
    const std::string head = "\nbands of " + c + ": ";
    const std::size_t at = out.find(head);
    if (at == std::string::npos) return "";
    const std::size_t from = at + head.size();
    judged += c + ": " + trimmed(out.substr(from, out.find_first_of("(\n", from) - from)) + "\n";
  }
  return judged;
}

// The figures' reader is closed: a typing mistake on any line of the
// committed figures is refused at that line (exit 1, no table) or judges
// as the file itself: the same rows and values, the same cells starred,
// every case in the same burn mode. So that the judgement sees which cells
// are judged, the figures are taken twice, every figure's SCALE times 1e9
// and times 1e-9 (nearly every judged band then stars its values), on two
// cases that list every variable the figures name, one in full burn at a
// riser outlet of 520 C and one in partial burn at 535 C (the mode line's
// SCALE as it is, so both modes are there); a range's LO and HI swapped
// is also taken on figures whose values are within their ranges. The
// cases run in a few shells at once, each with its own copy of the script.
TEST_F(UnitSummary, AMistakeOnAnyLineOfTheFiguresIsRefusedThereOrJudgesAsTheFile) {
  const std::vector<std::string> committed =
      lines_of(fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "examples" / "unit" / "summary.figures"));
  // The two cases: every variable a VALUE names, by block.
  std::map<std::string, std::vector<std::string>> blocks;
  for (const std::string& l : committed) {
    if (is_comment_or_blank(l) || fields_of(l).size() < 2) continue;
    std::istringstream words(fields_of(l)[1]);
    for (std::string w; words >> w;)
      if (const std::size_t dot = w.find('.'); dot != std::string::npos && std::isalpha(static_cast<unsigned char>(w[0]))) {
        auto& vars = blocks[w.substr(0, dot)];
        if (std::find(vars.begin(), vars.end(), w.substr(dot + 1)) == vars.end()) vars.push_back(w.substr(dot + 1));
      }
  }
  const std::vector<std::string> cases = {"full.plant", "partial.plant"};
  for (const auto& [name, co, outlet] : {std::tuple{"full", 0.5, 520.0}, {"partial", 4.0, 535.0}}) {
    const std::string n = name;
    std::ofstream(dir() / (n + ".plant")) << "report " << n << ".rpt\n";
    std::ofstream rpt(dir() / (n + ".rpt"));
    rpt << " Plant " << n << ".plant: converged in 1 iteration, largest residual 0.000e+00\n";
    int k = 0;
    for (const auto& [block, vars] : blocks) {
      rpt << " Block " << block << " (EQS_X)\n";
      for (const std::string& v : vars) {
        const std::string var = block + "." + v;
        ++k;
        rpt << "     " << k << "  " << v << "  "
            << (var == "CYC1.DRY_MOLEPCT_CO" ? co : var == "RISER.VAP_TEMP_FIN" ? outlet : 1 + 0.25 * k) << "\n";
      }
    }
  }
  ASSERT_TRUE(blocks.count("CYC1") && blocks.count("RISER"));
  // The bases: every figure's SCALE scaled, and for the mistake that
  // scaling cannot see (a range's LO and HI swapped judges every value
  // outside, as a huge or a tiny value is) the figures with each VALUE the
  // middle of the first range of its bands, SCALE 1.
  const char* const based[] = {"SCALE x 1e9", "SCALE x 1e-9", "each VALUE the middle of its first range"};
  std::vector<std::string> bases[3];
  for (int b = 0; b < 3; ++b)
    for (const std::string& l : committed) {
      std::vector<std::string> f = fields_of(l);
      if (!is_comment_or_blank(l) && !is_mode_line(l)) {
        ASSERT_GE(f.size(), 4u) << l;
        char number[32];
        std::smatch m;
        const std::string bands = f[3] + "|" + (f.size() > 4 ? f[4] : "");
        if (b < 2) {
          std::snprintf(number, sizeof number, " %.6g ", std::stod(f[2]) * (b == 0 ? 1e9 : 1e-9));
          f[2] = number;
        } else if (bands.find('"') == std::string::npos && std::regex_search(bands, m, range_of_band())) {
          std::snprintf(number, sizeof number, " %.6g ", (std::stod(m[2]) + std::stod(m[3])) / 2);
          f[1] = number;
          f[2] = " 1 ";
        }
      }
      std::string to = f[0];
      for (std::size_t i = 1; i < f.size(); ++i) to += "|" + f[i];
      bases[b].push_back(to);
    }
  // Each case: the line it is on (0 for the file), the mistake, the files
  // it makes of the bases ("" for a base it is not taken on). The first is
  // each base as it is.
  struct Case {
    std::size_t line;
    std::string what;
    std::string text[3];
  };
  const std::string swapped = "LO and HI swapped";
  std::vector<Case> tried{{0, "none", {joined(bases[0]), joined(bases[1]), joined(bases[2])}}};
  for (std::size_t i = 0; i < committed.size(); ++i) {
    const std::vector<Mistake> made[3] = {mistakes_of(bases[0][i]), mistakes_of(bases[1][i]),
                                          mistakes_of(bases[2][i])};
    ASSERT_EQ(made[0].size(), made[1].size()) << bases[0][i];
    std::vector<std::string> swaps;
    for (const Mistake& m : made[2])
      if (m.what == swapped) swaps.push_back(m.line);
    std::size_t swap = 0;
    for (std::size_t m = 0; m < made[0].size(); ++m) {
      Case c{i + 1, made[0][m].what, {}};
      for (int b = 0; b < 3; ++b) {
        if (b == 2 && c.what != swapped) continue;
        ASSERT_LT(b < 2 ? m : swap, b < 2 ? made[b].size() : swaps.size()) << bases[b][i];
        std::vector<std::string> lines = bases[b];
        lines[i] = b < 2 ? made[b][m].line : swaps[swap++];
        c.text[b] = joined(lines);
      }
      tried.push_back(c);
    }
    EXPECT_EQ(swap, swaps.size()) << bases[2][i];
  }
  {
    Case c{0, "the mode line left out", {}};
    for (int b = 0; b < 3; ++b) {
      std::vector<std::string> lines;
      for (const std::string& l : bases[b])
        if (!is_mode_line(l)) lines.push_back(l);
      ASSERT_EQ(lines.size() + 1, bases[b].size());
      c.text[b] = joined(lines);
    }
    tried.push_back(c);
  }
  // Run in batches, a shell each, all at once.
  const int batches = 4;
  fs::create_directories(dir() / "cases");
  fs::create_directories(dir() / "said");
  std::string all;
  for (int k = 0; k < batches; ++k) {
    const fs::path tree = script_tree("tree" + std::to_string(k));
    std::ofstream batch(dir() / ("batch" + std::to_string(k) + ".sh"));
    batch << "for n in";
    for (std::size_t c = k; c < tried.size(); c += batches)
      for (int b = 0; b < 3; ++b)
        if (!tried[c].text[b].empty()) batch << " " << c << "abc"[b];
    batch << "; do\n  cp cases/$n '" << (tree / "examples" / "unit" / "summary.figures").string() << "'\n  '"
          << (tree / "scripts" / "unit-summary").string() << "' '" << dir().string()
          << "' full.plant partial.plant >said/$n 2>&1 </dev/null\n  echo $? >said/$n.rc\ndone\n";
    all += "bash batch" + std::to_string(k) + ".sh & ";
  }
  for (std::size_t c = 0; c < tried.size(); ++c)
    for (int b = 0; b < 3; ++b)
      if (!tried[c].text[b].empty())
        std::ofstream(dir() / "cases" / (std::to_string(c) + "abc"[b]), std::ios::binary) << tried[c].text[b];
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(shell(all + "wait"), 0) << out();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::string base[3];
  int runs = 0, refused = 0, same = 0;
  for (std::size_t c = 0; c < tried.size(); ++c)
    for (int b = 0; b < 3; ++b) {
      const Case& t = tried[c];
      if (t.text[b].empty()) continue;
      runs++;
      const std::string n = std::to_string(c) + "abc"[b];
      SCOPED_TRACE("line " + std::to_string(t.line) + ": " + t.what + ", " + based[b]);
      const int rc = std::stoi(fcctest::read_file(dir() / "said" / (n + ".rc")));
      const std::string said = fcctest::read_file(dir() / "said" / n);
      if (c == 0) {
        ASSERT_EQ(rc, 0) << said;
        base[b] = judgement(said, cases);
        ASSERT_NE(base[b], "") << said;
        continue;
      }
      if (rc == 0) {
        EXPECT_EQ(judgement(said, cases), base[b]) << said;
        same++;
        continue;
      }
      // Refused: at that line (the file's first line said), each line of
      // the refusal one of the file's, no table.
      const std::string figures = (dir() / ("tree" + std::to_string(c % batches)) / "examples" / "unit" /
                                   "summary.figures").string();
      EXPECT_EQ(rc, 1) << said;
      EXPECT_EQ(said.find("key figures"), std::string::npos) << said;
      EXPECT_EQ(said.rfind(figures + ":" + (t.line ? std::to_string(t.line) + ": " : ""), 0), 0u) << said;
      for (const std::string& l : lines_of(said)) EXPECT_EQ(l.rfind(figures + ":", 0), 0u) << said;
      refused++;
    }
  // Every judged band stars in a scaled base: the judgement sees what each
  // figure judges (a text band judges nothing); in the third, a band whose
  // range holds its value does not.
  std::size_t judged_rows = 0, starred_rows = 0, clear_rows = 0;
  for (const std::string& l : committed)
    judged_rows += !is_comment_or_blank(l) && !is_mode_line(l) && l.find('"') == std::string::npos;
  {
    std::istringstream a(base[0]), b(base[1]), m(base[2]);
    for (std::string x, y, z; std::getline(a, x) && std::getline(b, y) && std::getline(m, z);) {
      starred_rows += x.find('*') != std::string::npos || y.find('*') != std::string::npos;
      clear_rows += z.find("plant:") == std::string::npos && z.find('*') == std::string::npos;
    }
  }
  EXPECT_EQ(starred_rows, judged_rows) << base[0] << base[1];
  EXPECT_GE(clear_rows, 15u) << base[2];
  for (const std::string& b : base)
    EXPECT_NE(b.find("full.plant: full burn\npartial.plant: partial burn\n"), std::string::npos) << b;
  // Tried at every line, in number.
  EXPECT_GE(tried.size() - 1, 8 * committed.size()) << tried.size();
  EXPECT_GT(refused, 500) << refused;
  EXPECT_GT(same, 100) << same;
  std::printf("[ mistakes ] %zu tried on %zu lines, %d runs: %d refused, %d judged as the file, %.1f s\n",
              tried.size() - 1, committed.size(), runs, refused, same, seconds);
}

}  // namespace
