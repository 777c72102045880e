// The catalyst source's configuration reader: defaults, statements and their
// units, the unit choice and conversion factors, and every configuration
// error with its exact box.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/frame/csrc_config.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::CsrcConfig;
namespace units = eqhost::units;

// GoogleTest builds a new fixture for each TEST_F, so cfg starts out fresh in each test. Within
// one test it survives from one read() to the next. Table-driven tests therefore assign a new
// CsrcConfig per case, and EveryReadingStartsFromThePresets relies on not doing so.
class CsrcConfigTest : public fcctest::HostTest {
 protected:
  // Read a configuration file of the given content for model CSRC1.
  eqs_int read(const std::string& content) {
    // The reader is given the model name without its extension, so the file name here, the name
    // passed to cfg.read and the name quoted in reading() must stay the same.
    write_file("CSRC1.CFG", content);
    return cfg.read("CSRC1");
  }
  CsrcConfig cfg;
};

// An error box of the reader: the family frame, from column 6.
std::vector<std::string> box(const std::vector<std::string>& body, bool wide = false) {
  // The wide frame is one character longer than the usual one. Only the two boxes that list the
  // valid coke composition units expect it, and the comparisons are exact, so title and closing
  // must be widened together.
  const std::string title = wide ? "+---------------------- ERROR ----------------------+"
                                 : "+---------------------- ERROR ---------------------+";
  const std::string closing = wide ? "+---------------------------------------------------+"
                                   : "+--------------------------------------------------+";
  // The frame adds five lines to the body: a blank, the title and a blank before it, then a blank
  // and the closing line after it. ReadingStopsAfterMoreThanAHundredErrors counts on this.
  std::vector<std::string> v = {"", "     " + title, ""};
  // An empty body entry stays an empty line and gets no indent of five blanks, since the captured
  // lines are compared as whole strings.
  for (const auto& s : body) v.push_back(s.empty() ? s : "     " + s);
  v.push_back("");
  v.push_back("     " + closing);
  return v;
}

// Frame for errors found once the file is open: two lines naming the file come before the message
// itself. A file that cannot be opened has its own text and uses box() directly.
std::vector<std::string> reading(const std::vector<std::string>& rest, bool wide = false) {
  std::vector<std::string> body = {"  Reading \"CSRC1\" configuration file.", ""};
  body.insert(body.end(), rest.begin(), rest.end());
  return box(body, wide);
}

// Boxes follow each other without a separator, because the blank line between two of them is
// already the first line of the second box.
std::vector<std::string> concat(const std::vector<std::vector<std::string>>& boxes) {
  std::vector<std::string> v;
  for (const auto& b : boxes) v.insert(v.end(), b.begin(), b.end());
  return v;
}

// CsrcConfig starts with zeros, blanks and nerr = -1, so nonzero values such as -9999, 0.001 and
// the error count of 0 can only come from the reader.
TEST_F(CsrcConfigTest, EmptyFileKeepsTheDefaults) {
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(cfg.title.str(), "");
  EXPECT_EQ(cfg.temp, -9999.0);
  EXPECT_EQ(cfg.pres, -9999.0);
  EXPECT_EQ(cfg.catmass, 1.0);
  EXPECT_EQ(cfg.diam, 0.001);
  EXPECT_EQ(cfg.catdens, 1.0);
  EXPECT_EQ(cfg.cokedens, 1.0);
  EXPECT_EQ(cfg.catcp, 1.0);
  EXPECT_EQ(cfg.cokecp, 1.0);
  EXPECT_EQ(cfg.nieq, 0.0);
  EXPECT_EQ(cfg.cokemass, 0.01);
  EXPECT_EQ(cfg.reserved, 0.0);
  for (double c : cfg.cokecomp) EXPECT_EQ(c, 0.0);
  // Compares the full 16 characters, so the field must be padded with blanks to its end: 5 letters
  // and 11 blanks.
  EXPECT_EQ(std::string(cfg.compunit.c, 16), "WFRAC           ");
  EXPECT_EQ(cfg.repopt.str(), "FULL");
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(cfg.element(k), "");
  // The mass-flow unit is the host's current one; the catalyst and coke
  // mass units follow it, so every factor is 1.
  const eqs_int lbh = units::find("LB/H");
  EXPECT_EQ(cfg.units[0], lbh);
  EXPECT_EQ(cfg.units[1], lbh);
  EXPECT_EQ(cfg.units[2], lbh);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(cfg.conv[k], 1.0);
  EXPECT_EQ(cfg.nvar, 26);
  EXPECT_EQ(cfg.neqn, 11);
  EXPECT_EQ(cfg.nnz, 42);
  EXPECT_EQ(std_text(), "");
  EXPECT_FALSE(eqhost::unit_open(eqhost::kUnitCfg)) << "the file was left open";
}

// A value with a unit is converted to the current units: 500 C becomes 500 * 1.8 + 32 = 932 F, and
// 0.0000762 m becomes 0.0000762 / 0.3048 = 0.00025 ft. Converted values are compared with a
// tolerance. A value without a unit is taken as already current and must come back exactly.
TEST_F(CsrcConfigTest, StatementsStoreTheirValuesInTheCurrentUnits) {
  struct Case {
    std::string line;
    std::function<void(const CsrcConfig&)> check;
  };
  const Case cases[] = {
      {"SOLID TEMPERATURE (C) = 500", [](const CsrcConfig& c) { EXPECT_NEAR(c.temp, 932.0, 1e-9); }},
      {"SOLID TEMPERATURE = 650", [](const CsrcConfig& c) { EXPECT_EQ(c.temp, 650.0); }},
      {"SOLID PRESSURE (KPA) = 101.325", [](const CsrcConfig& c) { EXPECT_NEAR(c.pres, 14.69595, 1e-5); }},
      {"CATALYST DIAMETER (M) = 0.0000762", [](const CsrcConfig& c) { EXPECT_NEAR(c.diam, 0.00025, 1e-12); }},
      {"CATALYST DENSITY (KG/M3) = 1601.846", [](const CsrcConfig& c) { EXPECT_NEAR(c.catdens, 100.0, 1e-4); }},
      {"COKE DENSITY = 60", [](const CsrcConfig& c) { EXPECT_EQ(c.cokedens, 60.0); }},
      {"CATALYST HEAT CAPACITY (KCAL/KG K) = 0.27", [](const CsrcConfig& c) { EXPECT_NEAR(c.catcp, 0.27, 1e-9); }},
      {"COKE HEAT CAPACITY = 0.4", [](const CsrcConfig& c) { EXPECT_EQ(c.cokecp, 0.4); }},
      {"CATALYST NIEQ (ppmw) = 3000", [](const CsrcConfig& c) { EXPECT_EQ(c.nieq, 3000.0); }},
      {"CATALYST NIEQ = 2500", [](const CsrcConfig& c) { EXPECT_EQ(c.nieq, 2500.0); }},
      {"CATALYST MASS FLOW = 5000", [](const CsrcConfig& c) { EXPECT_EQ(c.catmass, 5000.0); }},
      {"COKE MASS FLOW (LB/H) = 50", [](const CsrcConfig& c) { EXPECT_EQ(c.cokemass, 50.0); }},
      {"COKE COMPOSITION (wtpct) = 90, 8, 1, 0.5, 0.5",
       [](const CsrcConfig& c) {
         // The unit is accepted in lower case but stored as "Wtpct", so code that compares this
         // field must expect that spelling.
         EXPECT_EQ(std::string(c.compunit.c, 5), "Wtpct");
         const double want[5] = {90, 8, 1, 0.5, 0.5};
         for (int k = 0; k < 5; ++k) EXPECT_EQ(c.cokecomp[k], want[k]);
       }},
      {"COKE COMPOSITION = 0.9 0.1",
       [](const CsrcConfig& c) {
         // A composition statement without a unit replaces the WFRAC preset by blanks, so the
         // field differs from that of a file with no such statement.
         EXPECT_EQ(c.compunit.str(), "");  // no unit: blanks, read as weight fractions
         EXPECT_EQ(c.cokecomp[0], 0.9);
         EXPECT_EQ(c.cokecomp[1], 0.1);
         // Two values were given for five entries; those not given stay at zero.
         EXPECT_EQ(c.cokecomp[2], 0.0);
       }},
      {"COKE COMPOSITION UNITS = wtpct", [](const CsrcConfig& c) { EXPECT_EQ(c.compunit.str(), "Wtpct"); }},
      {"COKE STREAM COMPONENTS = Carbon, Hydrogen, Oxygen, Nitrogen, Sulfur, Ash",
       [](const CsrcConfig& c) {
         // The first five names come back in capitals, while the sixth keeps the case it was
         // written in. The sixth is not tested against a fixed name either, as the last case of
         // ConfigurationErrorsGiveTheirBoxes shows.
         const char* want[6] = {"CARBON", "HYDROGEN", "OXYGEN", "NITROGEN", "SULFUR", "Ash"};
         for (int k = 1; k <= 6; ++k) EXPECT_EQ(c.element(k), want[k - 1]);
       }},
      {"MODEL TYPE = catalyst source", [](const CsrcConfig&) {}},
      {"TITLE = Spent catalyst (to the regenerator)",
       [](const CsrcConfig& c) { EXPECT_EQ(c.title.str(), "Spent catalyst (to the regenerator)"); }},
      {"MODEL SUPPLIED DERIVATIVES = YES", [](const CsrcConfig& c) { EXPECT_EQ(c.gopt[4], 1); }},
      {"REPORT FORMAT = NONE", [](const CsrcConfig& c) { EXPECT_EQ(c.repopt.str(), "NONE"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Without a new object, a value left by an earlier case could satisfy the check of a statement
    // that stored nothing.
    cfg = CsrcConfig{};
    EXPECT_EQ(read("! a comment\n\n" + c.line + "\n"), 0);
    c.check(cfg);
    EXPECT_EQ(std_text(), "");
  }
}

TEST_F(CsrcConfigTest, UnitChoiceAndConversionFactors) {
  // Mass-flow statements may come before the unit statements they are
  // checked against.
  EXPECT_EQ(read("CATALYST MASS FLOW (KG/H) = 100000\n"
                 "COKE MASS FLOW (t/h) = 1\n"
                 "MASS FLOW UNITS = t/h\n"
                 "CATALYST MASS UNIT = kg/h\n"),
            0)
      << std_text();
  const eqs_int th = units::find("T/H"), kgh = units::find("KG/H");
  // The two arrays are ordered differently: units holds mass flow, catalyst, coke, but conv holds
  // mass flow, coke, catalyst. Here units[1] is the catalyst's KG/H, and its factor is conv[2].
  EXPECT_EQ(cfg.units[0], th);
  EXPECT_EQ(cfg.units[1], kgh);
  EXPECT_EQ(cfg.units[2], th);  // no coke mass unit: the MASS FLOW UNITS
  // Mass flows are stored as written, in their own unit, unlike temperature or pressure. The
  // factors in conv account for the unit later, which is why a flow given in a unit other than the
  // chosen one is an error.
  EXPECT_EQ(cfg.catmass, 100000.0);
  EXPECT_EQ(cfg.cokemass, 1.0);
  // Factor 1: MASS FLOW UNITS, 2: coke mass unit, 3: catalyst mass unit,
  // each per unit of the current mass flow (lb/h).
  EXPECT_NEAR(cfg.conv[0], 0.45359237e-3, 1e-15);
  // One lb/h is 0.45359237 kg/h, or 0.45359237e-3 t/h. The coke has no unit of its own here, so
  // its factor equals the first.
  EXPECT_NEAR(cfg.conv[1], 0.45359237e-3, 1e-15);
  EXPECT_NEAR(cfg.conv[2], 0.45359237, 1e-12);
}

// cfg is deliberately not replaced between the readings, so anything the second one fails to
// preset shows up as a leftover of the first.
TEST_F(CsrcConfigTest, EveryReadingStartsFromThePresets) {
  EXPECT_EQ(read("CATALYST MASS UNIT = KG/H\nCOKE MASS UNIT = T/H\n"
                 "COKE STREAM COMPONENTS = CARBON, HYDROGEN, OXYGEN, NITROGEN, SULFUR\n"
                 "COKE COMPOSITION = 0.9, 0.1\nTITLE = first\n"),
            0);
  EXPECT_EQ(read(""), 0);
  const eqs_int lbh = units::find("LB/H");
  EXPECT_EQ(cfg.units[1], lbh) << "the catalyst mass unit of the earlier reading was kept";
  EXPECT_EQ(cfg.units[2], lbh) << "the coke mass unit of the earlier reading was kept";
  EXPECT_DOUBLE_EQ(cfg.conv[2], 1.0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(cfg.element(k), "") << "element " << k;
  EXPECT_EQ(cfg.cokecomp[0], 0.0);
  EXPECT_EQ(cfg.title.str(), "");
  // A statement of fewer than five names is tested on five entries: the
  // missing ones are blank on every reading.
  EXPECT_EQ(read("COKE STREAM COMPONENTS = CARBON, HYDROGEN, OXYGEN, NITROGEN, SULFUR\n"), 0);
  clear_units();
  // Two names are valid and the three missing ones each count as an error: 5 - 2 = 3. A blank name
  // is printed as a single blank between the quotes.
  EXPECT_EQ(read("COKE STREAM COMPONENTS = CARBON, HYDROGEN\n"), 3);
  const auto blank = reading({"  Invalid coke component name \" \" specified."});
  EXPECT_EQ(lines(eqhost::kUnitStd), concat({blank, blank, blank}));
}

TEST_F(CsrcConfigTest, ConfigurationErrorsGiveTheirBoxes) {
  struct Case {
    std::string file;
    eqs_int nerr;
    std::vector<std::string> want;
  };
  const std::string units_tail = "  Check the EQS manual for valid units.";
  // Coke names are tested by position. In the last case COKE in front shifts the others by one, so
  // CARBON is refused in second place although it is valid in first. That gives five errors, and
  // SULFUR in sixth place gives none.
  const Case cases[] = {
      {"MODEL TYPE = RISER\n", 1,
       reading({"  The model type is specified as \"RISER\" ", "  but a CSRC model was called."})},
      {"\n! colour\nCATALYST COLOUR = GREEN\n", 1,
       reading({"  Invalid keywords identified on line      3", "  in field \"CATALYST COLOUR = GREEN\"",
                "  Check the EQS manual for valid keywords."})},
      {"SOLID TEMPERATURE (PSIA) = 500\n", 1,
       reading({"  Invalid temperature units on line      1", "  in field \"SOLID TEMPERATURE (PSIA) = 500\".",
                units_tail})},
      {"SOLID PRESSURE (BARX) = 2\n", 1,
       reading({"  Invalid pressure units on line      1", "  in field \"SOLID PRESSURE (BARX) = 2\".", units_tail})},
      {"CATALYST DIAMETER (KG) = 2\n", 1,
       reading({"  Invalid diameter units on line      1", "  in field \"CATALYST DIAMETER (KG) = 2\".", units_tail})},
      {"COKE DENSITY (M) = 2\n", 1,
       reading({"  Invalid density units on line      1", "  in field \"COKE DENSITY (M) = 2\".", units_tail})},
      {"COKE HEAT CAPACITY (F) = 2\n", 1,
       reading({"  Invalid heat capacity units on line      1", "  in field \"COKE HEAT CAPACITY (F) = 2\".",
                units_tail})},
      {"MASS FLOW UNITS = PSIA\n", 1,
       reading({"  Invalid MASS FLOW UNITS specified on line      1", "  in field \"MASS FLOW UNITS = PSIA\".",
                units_tail})},
      {"CATALYST MASS UNIT = KG/H\nCATALYST MASS FLOW (LB/H) = 5\n", 1,
       reading({"  Invalid MASS FLOW UNITS specified on line      2", "  in field \"CATALYST MASS FLOW (LB/H) = 5\".",
                units_tail})},
      // Checked against the unit statement that follows it.
      {"COKE MASS FLOW (KG/H) = 5\nCOKE MASS UNIT = T/H\n", 1,
       reading({"  Invalid MASS FLOW UNITS specified on line      1", "  in field \"COKE MASS FLOW (KG/H) = 5\".",
                units_tail})},
      {"COKE MASS FLOW (KCAL/KG) = 5\n", 1,
       reading({"  Invalid MASS FLOW UNITS specified on line      1", "  in field \"COKE MASS FLOW (KCAL/KG) = 5\".",
                units_tail})},
      {"CATALYST NIEQ (WTPCT) = 5\n", 1,
       reading({"  Invalid COMPOSITION UNITS specified on line      1", "  in field \"CATALYST NIEQ (WTPCT) = 5\".", "",
                "  Valid units are PPM for CAT_NiEq"})},
      {"COKE COMPOSITION (MOLE) = 1, 2\n", 1,
       reading({"  Invalid COMPOSITION UNITS specified on line      1", "  in field \"COKE COMPOSITION (MOLE) = 1, 2\".",
                "", "  Valid units are WFRAC OR WTPCT for COKE,C, H, O, N, S"},
               true)},
      {"COKE COMPOSITION UNITS =\n", 1,
       reading({"  Invalid COMPOSITION UNITS specified on line      1", "  in field \"COKE COMPOSITION UNITS =\".", "",
                "  Valid units are WFRAC OR WTPCT for COKE,C, H, O, N, S"},
               true)},
      {"SOLID PRESSURE = high\n", 1,
       reading({"  Invalid numeric value on line      1", "  in field \"SOLID PRESSURE = high\"."})},
      {"CATALYST MASS FLOW = 1e999\n", 1,
       reading({"  Invalid numeric value on line      1", "  in field \"CATALYST MASS FLOW = 1e999\"."})},
      {"COKE COMPOSITION = 0.9, x\n", 1,
       reading({"  Invalid numeric value on line      1", "  in field \"COKE COMPOSITION = 0.9, x\"."})},
      {"COKE STREAM COMPONENTS = COKE, CARBON, HYDROGEN, OXYGEN, NITROGEN, SULFUR\n", 5,
       concat({reading({"  Invalid coke component name \"COKE\" specified."}),
               reading({"  Invalid coke component name \"CARBON\" specified."}),
               reading({"  Invalid coke component name \"HYDROGEN\" specified."}),
               reading({"  Invalid coke component name \"OXYGEN\" specified."}),
               reading({"  Invalid coke component name \"NITROGEN\" specified."})})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    cfg = CsrcConfig{};
    // Drops the boxes of the previous case, so the exact comparisons below see those of this
    // reading alone.
    clear_units();
    EXPECT_EQ(read(c.file), c.nerr);
    // The same text must reach both message units, the console and the log.
    EXPECT_EQ(lines(eqhost::kUnitStd), c.want);
    EXPECT_EQ(lines(eqhost::kUnitOut), c.want);
    EXPECT_EQ(cfg.nvar, 26) << "the counts are computed after errors";
  }
}

// Five faulty statements give five errors, so reading goes on after each one. A composition list
// is stored whole or not at all: in "0.9, x" the valid 0.9 is dropped as well.
TEST_F(CsrcConfigTest, FailedValuesAreNotStored) {
  EXPECT_EQ(read("SOLID PRESSURE = high\nCOKE COMPOSITION = 0.9, x\nSOLID TEMPERATURE (BOGUS) = 7\n"
                 "CATALYST NIEQ (WTPCT) = 5\nCOKE COMPOSITION (MOLE) = 1, 2\n"),
            5);
  EXPECT_EQ(cfg.pres, -9999.0);
  EXPECT_EQ(cfg.temp, -9999.0);
  EXPECT_EQ(cfg.nieq, 0.0);
  for (double c : cfg.cokecomp) EXPECT_EQ(c, 0.0);
}

// An open failure counts as one error and ends the call before the counts are computed, so nvar
// keeps the 0 it was constructed with. Errors inside a file that was opened still leave nvar at
// 26.
TEST_F(CsrcConfigTest, MissingFileGivesTheOpeningBox) {
  EXPECT_EQ(cfg.read("NOFILE"), 1);
  const auto want = box({"  Opening \"NOFILE\" configuration file."});
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
  EXPECT_EQ(cfg.nvar, 0) << "counts were computed for a file that was not read";
}

// The limit takes effect once the count exceeds 100, so the 101st error is still reported and
// counted. The valid statement after the 150 bad lines shows that the remainder is skipped.
TEST_F(CsrcConfigTest, ReadingStopsAfterMoreThanAHundredErrors) {
  std::string file;
  for (int k = 0; k < 150; ++k) file += "NOT A STATEMENT\n";
  file += "SOLID TEMPERATURE = 700\n";
  EXPECT_EQ(read(file), 101);
  EXPECT_EQ(cfg.temp, -9999.0) << "the rest of the file was read";
  const auto l = lines(eqhost::kUnitStd);
  // Each box has ten lines: five of frame, two naming the file and three of message.
  EXPECT_EQ(l.size(), 101u * 10u);
  EXPECT_EQ(l[l.size() - 5], "       Invalid keywords identified on line    101");
  EXPECT_FALSE(eqhost::unit_open(eqhost::kUnitCfg)) << "the file was not closed";
}

// Component data is set up before the presets are stored: after the failure temp is still the
// constructor's 0, not -9999. The failure must not be remembered, so a later reading in the same
// process has to set the data up again and succeed.
TEST_F(CsrcConfigTest, FailedComponentInitialisationIsTriedAgain) {
  eqhost::set_char("COMPDB", dir().string() + "/missing.dat");
  EXPECT_GT(read("SOLID TEMPERATURE = 700\n"), 0);
  EXPECT_EQ(cfg.temp, 0.0) << "the file was read after the component data failed";
  EXPECT_EQ(cfg.nvar, 0);
  eqhost::set_char("COMPDB", "");
  cfg = CsrcConfig{};
  EXPECT_EQ(read("SOLID TEMPERATURE = 700\n"), 0);
  EXPECT_EQ(cfg.temp, 700.0);
  EXPECT_EQ(cfg.units[0], units::find("LB/H"));
}

}  // namespace
