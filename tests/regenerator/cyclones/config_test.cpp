// The cyclone's configuration reader: the statements and what they set,
// the ten conversion factors in both unit sets and with another mass-flow
// unit, the general and thermodynamic statements it hands on, and every
// configuration error with its exact box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "regenerator/cyclones/rgcy.h"
#include "tests/support/host_fixture.h"

namespace {

namespace units = eqhost::units;

// The reader's outputs for model CYC1, every one preset to a mark.
struct Read {
  fcctest::Text<32> name{"CYC1"};
  fcctest::Text<80> title{"(preset)"};
  char names[175 * 32];
  // The array holds 44 words although the tests expect factors in the first 18 alone; the rest is
  // there so that a stray write shows.
  double conv[44];
  eqs_int units[4] = {-5, -5, -5, -5};
  fcctest::Text<8> repopt{"(preset)"};
  eqs_int topt[75], gopt[50];
  eqs_int nc = -5, nums[175], quench = -5, nvar = -5, neqn = -5, nnz = -5, nerr = -5;

  // The marks are values a correct read does not produce: a factor is positive, so -1.0 means
  // untouched, and a count or component number of 0 can be told from one that was not set. A test
  // that reads more than once has to assign a new Read, because a call leaves the marks it does
  // not overwrite as the previous call left them.
  Read() {
    std::fill(names, names + sizeof names, '?');
    std::fill(conv, conv + 44, -1.0);
    std::fill(topt, topt + 75, -7);
    std::fill(gopt, gopt + 50, -7);
    std::fill(nums, nums + 175, -9);
  }
  // Runs the reader on the given model directory and returns its error count, while the other
  // results stay in the members for the test to look at. The five trailing numbers are the lengths
  // of the character arguments in their order: directory 48, model name 32, title 80, one
  // component name 32 and report option 8. They must follow the Text sizes if one of those
  // changes.
  eqs_int operator()(const std::string& dir) {
    fcctest::Text<48> mdir(dir);
    const eqs_int ncoke = 6, ntopt = 75, ngopt = 50, cap = 175, lu1 = eqhost::kUnitStd, lu2 = eqhost::kUnitOut;
    EQS_RGCYCFG(mdir.c, name.c, title.c, names, &ncoke, conv, units, repopt.c, topt, &ntopt, &nc, nums, &quench, gopt,
                &ngopt, &cap, &nvar, &neqn, &nnz, &lu1, &lu2, &nerr, 48, 32, 80, 32, 8);
    return nerr;
  }
  // Component k counts from 1, in slots of 32 characters padded with blanks, so k = 2 starts at
  // byte 32. For an all-blank slot the search returns npos, which becomes 0 after adding 1, and
  // the result is an empty string.
  std::string component(int k) const {
    std::string s(names + 32 * (k - 1), 32);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

const char* const kValid =
    "MODEL TYPE = cyclone\n"
    "TITLE = First-stage cyclone\n"
    "STREAM COMPONENTS = N2, O2, CO, CO2, H2O\n"
    "QUENCH STREAM = no\n"
    "MASS FLOW UNITS = KG/H\n";

class Config : public fcctest::HostTest {
 protected:
  // The unit set has to be chosen before the first read, since the reader keeps the units of its
  // first call for the whole process.
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  // The file name must match the model name preset in Read, CYC1. The members of r are not reset
  // here.
  eqs_int read(const std::string& content) {
    write_file("CYC1.CFG", content);
    return r(model_dir());
  }
  Read r;
};

// An error box of the reader, from column 6.
std::vector<std::string> box(const std::vector<std::string>& body) {
  // A body of n lines gives n + 5 lines: three above it, then a blank one and the closing border.
  // Empty body lines get no indent, so they compare equal to truly empty output lines. Tests that
  // index backwards from the end of the output rely on this shape.
  std::vector<std::string> v = {"", "     +---------------------- ERROR ---------------------+", ""};
  for (const auto& s : body) v.push_back(s.empty() ? s : "     " + s);
  v.push_back("");
  v.push_back("     +--------------------------------------------------+");
  return v;
}
std::vector<std::string> reading(const std::vector<std::string>& rest) {
  std::vector<std::string> body = {"  Reading \"CYC1\" configuration file.", ""};
  body.insert(body.end(), rest.begin(), rest.end());
  return box(body);
}

TEST_F(Config, ValidFileSetsTheInstance) {
  ASSERT_EQ(read(kValid), 0) << std_text();
  EXPECT_EQ(r.title.str(), "First-stage cyclone");
  EXPECT_EQ(r.nc, 5);
  const char* want[5] = {"N2", "O2", "CO", "CO2", "H2O"};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(r.component(k), want[k - 1]);
    EXPECT_EQ(r.nums[k - 1], fcctest::component_number(want[k - 1]));
  }
  // The reader clears the number list up to its capacity of 175, not just up to the component
  // count; a mark of -9 left behind would fail here.
  for (int k = 5; k < 175; ++k) EXPECT_EQ(r.nums[k], 0);
  EXPECT_EQ(r.quench, 0);
  EXPECT_EQ(r.units[0], fcctest::unit_code("KG/H"));
  EXPECT_EQ(r.units[1], -5) << "words 2 to 4 are not the cyclone's";
  EXPECT_EQ(r.nvar, 83);
  EXPECT_EQ(r.neqn, 48);
  EXPECT_EQ(r.nnz, 178);
  EXPECT_EQ(r.topt[15], 0);
  EXPECT_EQ(r.topt[17], 0);
  EXPECT_EQ(r.repopt.str(), "FULL");
  EXPECT_EQ(std_text(), "");
}

// Factor k (1-based word) in the metric set with kilograms and with tonnes,
// and in the English set: left = factor x right.
TEST_F(Config, TenFactorsInEveryUnitChoice) {
  struct Case {
    const char* set;
    const char* flow;
    double w[18];  // words 1..18; a negative entry is a word the reader leaves alone
  };
  // A pound-force per square inch in pascals, about 6894.76, built from the pound, standard
  // gravity and the inch.
  const double lb = 0.45359237, ft = 0.3048, psi = lb * 9.80665 / (0.0254 * 0.0254);
  // Going from kilograms to tonnes changes just the words that involve mass flow: 1 and 6 become
  // 1e-3, 17 becomes 1e3, and 12 goes from 1e-6 to 1e-3 because a tonne carries 1000 times the
  // heat of a kilogram. Word 11 belongs to molar flow and stays. Word 13 turns density times
  // velocity squared into pressure: 1e-3 from Pa to kPa, and lb / ft / psi, about 2.158e-4, in the
  // English set.
  const Case cases[] = {
      {"METRIC", "KG/H", {1, -1, -1, -1, -1, 1, -1, -1, -1, 1, 1e-6, 1e-6, 1e-3, 1, 1, -1, 1, 3600}},
      {"METRIC", "T/H", {1e-3, -1, -1, -1, -1, 1e-3, -1, -1, -1, 1, 1e-6, 1e-3, 1e-3, 1, 1, -1, 1e3, 3600}},
      {"ENGLISH", "LB/H", {1, -1, -1, -1, -1, 1, -1, -1, -1, 1, 1e-6, 1e-6, lb / ft / psi, 1, 1, -1, 1, 3600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " " + c.flow);
    // Each case in a process of its own: the reader keeps the units of its
    // first call for the process, and the host keeps its units with it.
    new_process();
    ASSERT_TRUE(eqhost::set_char("UNITSET", c.set));
    Read fresh;
    r = fresh;
    // The valid text already holds a MASS FLOW UNITS statement, so this one comes second and must
    // win; with T/H, word 1 would otherwise be 1 instead of 1e-3.
    ASSERT_EQ(read(std::string(kValid) + "MASS FLOW UNITS = " + c.flow + "\n"), 0) << std_text();
    for (int k = 1; k <= 18; ++k) {
      if (c.w[k - 1] < 0) {
        EXPECT_EQ(r.conv[k - 1], -1.0) << "word " << k;
      } else {
        // The tolerance is relative, as the factors run from 1e-6 to 3600.
        EXPECT_NEAR(r.conv[k - 1], c.w[k - 1], 1e-12 * c.w[k - 1]) << "word " << k;
      }
    }
    for (int k = 19; k <= 44; ++k) EXPECT_EQ(r.conv[k - 1], -1.0) << "word " << k;
  }
}

TEST_F(Config, DefaultsAndTheStatementsHandedOn) {
  // Model type, title, quench and mass-flow unit are all left out, which must not count as an
  // error.
  ASSERT_EQ(read("STREAM COMPONENTS = N2, O2, H2O\n"
                 "MODEL SUPPLIED DERIVATIVES = NO\n"
                 "REPORT FORMAT = NONE\n"
                 "THERMO ENTHALPY METHOD = FORMATION\n"),
            0)
      << std_text();
  EXPECT_EQ(r.quench, 1) << "quench by default";
  EXPECT_EQ(r.units[0], fcctest::unit_code("KG/H")) << "the host's current mass-flow unit";
  EXPECT_EQ(r.gopt[4], 0);
  EXPECT_EQ(r.repopt.str(), "NONE");
  EXPECT_EQ(r.topt[5], 2);
  EXPECT_EQ(r.title.str(), "");
  // Three components with quench give 86 variables; without it there would be 75, so this also
  // shows that the default quench flag reaches the counts.
  EXPECT_EQ(r.nvar, 5 * 3 + 71);
}

TEST_F(Config, QuenchAndModelTypeValues) {
  struct Case {
    const char* statement;
    eqs_int nerr, quench;
  };
  // Text after a recognised start is let through, as in "Yes please" and "Cyclones", and letter
  // case does not matter, but the shortened "CYC" is refused. An empty or unknown quench option
  // costs one error and leaves the default of 1.
  const Case cases[] = {
      {"QUENCH STREAM = Yes please", 0, 1}, {"QUENCH STREAM =   n", 0, 0}, {"QUENCH STREAM = MAYBE", 1, 1},
      {"QUENCH STREAM =", 1, 1},           {"MODEL TYPE =  Cyclones", 0, 1}, {"MODEL TYPE = CYC", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    r = Read();
    EXPECT_EQ(read(std::string("STREAM COMPONENTS = N2, H2O\n") + c.statement + "\n"), c.nerr);
    EXPECT_EQ(r.quench, c.quench);
  }
  // An invalid option keeps the flag an earlier statement set.
  r = Read();
  EXPECT_EQ(read("QUENCH STREAM = NO\nQUENCH STREAM = X\nSTREAM COMPONENTS = N2, H2O\n"), 1);
  EXPECT_EQ(r.quench, 0);
}

TEST_F(Config, ErrorBoxesMatchTheGoldenFile) {
  EXPECT_EQ(read("MODEL TYPE = CATALYST SOURCE   \n"
                 "STREAM COMPONENTS = N2, UNOBTAINIUM, H2O\n"
                 "QUENCH STREAM = PERHAPS\n"
                 "MASS FLOW UNITS = M3/H\n"
                 "CYCLONE COUNT = 2\n"),
            6);  // the host's thermodynamic check refuses the unknown name too
  EXPECT_TRUE(fcctest::matches_golden("rgcy/config_errors.txt", std_text()));
  // Both output units receive the same boxes.
  EXPECT_EQ(out_text(), std_text());
  // No factors or counts after an error.
  for (double c : r.conv) EXPECT_EQ(c, -1.0);
  EXPECT_EQ(r.nvar, -5);
}

TEST_F(Config, ComponentListErrors) {
  struct Case {
    std::string list;
    eqs_int nerr;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"", 1, reading({"  No STREAM COMPONENTS specified."})},
      {"STREAM COMPONENTS = N2, O2, CO2\n", 1,
       reading({"  Water is not one of the Vapor Stream Components",
                "  Include Water as one of the Vapor Stream Components"})},
      {"STREAM COMPONENTS = N2, O2, N2, H2O\n", 1,
       reading({"  Component \"N2\" specified more than once ", "  as components  1 and  3."})},
      {"STREAM COMPONENTS = N2, N2, N2, H2O\n", 2,
       [] {
         // Each repeat is paired with the occurrence just before it, so three N2 give the pairs
         // 1-2 and 2-3 and two errors, not three.
         std::vector<std::string> v = reading({"  Component \"N2\" specified more than once ", "  as components  1 and  2."});
         const std::vector<std::string> w =
             reading({"  Component \"N2\" specified more than once ", "  as components  2 and  3."});
         v.insert(v.end(), w.begin(), w.end());
         return v;
       }()},
      // A name the host does not know: no duplicate check (and the host's
      // thermodynamic check box follows).
      {"STREAM COMPONENTS = N2, N2, XYZZY, H2O\n", 2,
       reading({"  Invalid component name \"XYZZY\" specified.", "  Check the EQS property file for valid components ",
                "  and correct spellings."})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // The boxes of the previous case would otherwise stand in front of the ones compared below.
    clear_units();
    r = Read();
    EXPECT_EQ(read(c.list), c.nerr);
    for (eqs_int u : {eqhost::kUnitStd, eqhost::kUnitOut}) {
      std::vector<std::string> l = lines(u);
      // Only the leading lines are compared, because the host may add a box of its own after the
      // reader's. Output that is too short still fails, as it is not padded.
      if (l.size() > c.boxes.size()) l.resize(c.boxes.size());
      EXPECT_EQ(l, c.boxes);
    }
    EXPECT_EQ(r.nvar, -5) << "counts after an error";
  }
}

TEST_F(Config, PositionsBeyond99ShowAsAsterisks) {
  std::string list = "STREAM COMPONENTS = H2O,\n";
  // Water stands at position 1 and N2 at 2 to 101. A line ends after ten names with a comma, which
  // carries the statement on to the next line; the last name has no comma and closes it. The 100
  // N2 form 99 neighbouring pairs, hence 99 errors.
  for (int k = 1; k <= 100; ++k) list += k % 10 == 0 ? (k == 100 ? "N2\n" : "N2,\n") : "N2, ";
  EXPECT_EQ(read(list), 99);
  const std::vector<std::string> l = lines(eqhost::kUnitStd);
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[l.size() - 3], "       as components ** and **.");
  // A duplicate box is 9 lines long and its positions stand 3 lines from its end, so 12 lines from
  // the end lies the pair before the last, 99 and 100. The field is two characters wide, so 100
  // overflows it.
  EXPECT_EQ(l[l.size() - 12], "       as components 99 and **.");
}

TEST_F(Config, MoreThan100ErrorsStopTheReading) {
  std::string text;
  for (int k = 0; k < 101; ++k) text += "NO SUCH STATEMENT = 1\n";
  text += "STREAM COMPONENTS = N2, H2O\n";
  // 101 keyword boxes; the statement after them is not read, so the list
  // is missing.
  EXPECT_EQ(read(text), 102);
  EXPECT_EQ(r.nc, 0);
  const std::vector<std::string> l = lines(eqhost::kUnitStd);
  const std::vector<std::string> last = reading({"  No STREAM COMPONENTS specified."});
  // An unknown-statement box takes 10 lines.
  ASSERT_EQ(l.size(), 101u * 10u + last.size());
  EXPECT_EQ(std::vector<std::string>(l.end() - static_cast<long>(last.size()), l.end()), last);
}

TEST_F(Config, AMissingFileLeavesThePresets) {
  // No file is written before this call. The members checked below split in two: those the reader
  // sets to its defaults before opening the file, and the factors and counts, which keep their
  // marks.
  EXPECT_EQ(r(model_dir()), 1);
  EXPECT_EQ(lines(eqhost::kUnitStd), box({"  Opening \"CYC1\" configuration file."}));
  EXPECT_EQ(r.nc, 0);
  EXPECT_EQ(r.quench, 1);
  EXPECT_EQ(r.units[0], 0);
  for (eqs_int n : r.nums) EXPECT_EQ(n, 0);
  EXPECT_EQ(r.title.str(), "");
  EXPECT_EQ(r.repopt.str(), "FULL");
  EXPECT_EQ(r.conv[0], -1.0);
  EXPECT_EQ(r.nvar, -5);
}

}  // namespace
