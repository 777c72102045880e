// The freeboard's configuration reader: the defaults of a file with only
// MODE TYPE, the statements and their edge cases, the gas list and the
// spline tables it refuses, the boxes of faulty statements, and the unit
// conversion factors.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/units/units.h"
#include "regenerator/freeboard/rgfb.h"
#include "tests/regenerator/freeboard/fb_fixture.h"

namespace {

using namespace fbtest;

// The reader's output for one instance.
struct Read {
  // Texts are blocks of fixed width without a terminator, so every comparison must give a length
  // or cut the blanks. The array sizes match the limits passed in run(): 175 gases, and 20 splines
  // with their 21 break points.
  char title[80];
  eqs_int iopt[25] = {}, kin[30] = {}, units[4] = {}, topt[75] = {}, gopt[50] = {};
  double conv[44] = {};
  // The trace level starts at -1, so the default of 0 checked below must have been stored by the
  // reader.
  eqs_int nc = 0, nums[175] = {}, abbrlen[175] = {}, trace = -1, nspl = 0, orders[21] = {};
  char abbr[175 * 32], names[175 * 32];
  double mw[175] = {}, breaks[21] = {};
  // Starts at -1, so a reader that stored no count could not pass for one without errors.
  eqs_int nerr = -1;

  // The title is filled with x so that a blank title proves the reader blanked it. The name tables
  // start blank, which gives abbreviation() defined text even where the reader stores nothing.
  Read() {
    std::memset(title, 'x', sizeof title);
    std::memset(abbr, ' ', sizeof abbr);
    std::memset(names, ' ', sizeof names);
  }
  // May be called again on the same object: the arrays then still hold the last read's output,
  // which the gas list test uses to show what the reader resets.
  void run(const std::string& dir, const std::string& name) {
    fcctest::Text<48> d(dir);
    fcctest::Text<32> n(name);
    const eqs_int cap = 175, splimit = 20, luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
    // The trailing numbers are the lengths of the five texts in the order they are passed, by the
    // Fortran convention.
    EQS_RGFBCFG(d.c, n.c, title, &cap, iopt, kin, conv, units, topt, gopt, &nc, nums, abbr, abbrlen, names, mw,
                &trace, &splimit, &nspl, orders, breaks, &luerr, &lulog, &nerr, 48, 32, 80, 32, 32);
  }
  // Words are numbered from 1, one above the array index.
  eqs_int opt(int word) const { return iopt[word - 1]; }
  // Takes the k-th block of 32, counted from 1, and cuts its trailing blanks. For a blank block
  // npos + 1 wraps to 0 and the result is empty.
  std::string abbreviation(int k) const {
    std::string s(abbr + 32 * (k - 1), 32);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

class FreeboardConfig : public FreeboardTest {
 protected:
  // Each call overwrites the configuration of that name and reads it into a new Read, so cases do
  // not carry over into each other.
  Read read(const std::string& text, const std::string& name = "FREEBRD") {
    write_file(name + ".CFG", text);
    Read r;
    r.run(model_dir(), name);
    return r;
  }
};

TEST_F(FreeboardConfig, OnlyTheModelTypeGivesTheDefaults) {
  const Read r = read("MODEL TYPE = RGFB\n");
  EXPECT_EQ(r.nerr, 0) << std_text();
  EXPECT_EQ(r.nspl, 4);
  // All 21 entries get the cubic default, not just those of the four splines in force, so raising
  // the count later finds valid orders.
  for (int k = 0; k < 21; ++k) EXPECT_EQ(r.orders[k], 3);
  EXPECT_EQ((std::vector<double>(r.breaks, r.breaks + 5)), (std::vector<double>{0.0, 0.02, 0.1, 0.55, 1.0}));
  EXPECT_EQ(r.opt(10), 2);   // report format SUMMARY
  // The levels are stored as codes: ALL is 195, MSDONLY 194 and NONE 191 in the cases below.
  EXPECT_EQ(r.opt(19), 195);  // build level ALL
  EXPECT_EQ(r.opt(8), 0);    // IDERIV
  EXPECT_EQ(r.opt(1), 11);
  EXPECT_EQ(r.opt(9), 32);
  EXPECT_EQ(r.opt(11), 0);
  EXPECT_EQ(r.trace, 0);
  EXPECT_EQ(std::string(r.title, 80), std::string(80, ' '));
  EXPECT_EQ(r.nc, 5);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(r.abbreviation(k), (std::vector<std::string>{"N2", "O2", "CO", "CO2", "H2O"}[k - 1]));
  // With no MASS FLOW UNITS statement the unit comes from the host, so this holds while LB/H is
  // its current one.
  EXPECT_EQ(r.units[0], eqhost::units::find("LB/H"));  // the host's current mass-flow unit
  EXPECT_NEAR(r.mw[4], 18.015, 0.01);
  EXPECT_EQ(r.kin[2], 18);
}

TEST_F(FreeboardConfig, StatementsAndTheirEdgeCases) {
  struct Case {
    const char* what;
    std::string text;
    eqs_int errors;
    std::function<void(const Read&)> check;
  };
  const std::string type = "MODEL TYPE = RGFB\n";
  // Faulty values are not all treated alike. An unknown report format keeps the default 2 and
  // counts no error, while the level ALLX counts one and leaves the 191 set by the NONE before it.
  // Statements take effect in file order, which the two order cases depend on.
  const Case cases[] = {
      {"model type in lower case", "MODEL TYPE = rgfb freeboard\n", 0, [](const Read&) {}},
      {"method 2", type + "MINIMUM FLUIDIZATION METHOD = 2\n", 0, [](const Read& r) { EXPECT_EQ(r.opt(2), 22); }},
      {"method 4", type + "MINIMUM FLUIDIZATION METHOD = 4\n", 1, [](const Read&) {}},
      {"order after the count",
       type + "NUMBER OF SPLINES = 6\nSPLINE POLYNOMIAL ORDER = QUADRATIC\nSPLINE POINT LOCATION (4) = 0.7\n"
              "SPLINE POINT LOCATION (5) = 0.85\nSPLINE POINT LOCATION (6) = 1.0\n",
       0,
       [](const Read& r) {
         EXPECT_EQ(r.nspl, 6);
         // The order is given to as many splines as are counted when the statement is read: six
         // here, while entries 7 to 21 keep the cubic default.
         for (int k = 0; k < 6; ++k) EXPECT_EQ(r.orders[k], 2);
         for (int k = 6; k < 21; ++k) EXPECT_EQ(r.orders[k], 3);
       }},
      {"order before the count", type + "SPLINE POLYNOMIAL ORDER = QUAD\nNUMBER OF SPLINES = 2\n"
                                        "SPLINE POINT LOCATION (2) = 1.0\n",
       0,
       [](const Read& r) {
         // The later count of 2 does not undo the order already stored for the four default
         // splines. Point 2 has to be moved to 1.0, since its default of 0.1 would end the last
         // spline too low.
         EXPECT_EQ(r.nspl, 2);
         for (int k = 0; k < 4; ++k) EXPECT_EQ(r.orders[k], 2);  // the four in force then
         EXPECT_EQ(r.orders[4], 3);
       }},
      {"order as a digit", type + "SPLINE POLYNOMIAL ORDER = 2\n", 0,
       [](const Read& r) { EXPECT_EQ(r.orders[3], 2); }},
      {"break point 1", type + "SPLINE POINT LOCATION (1) = 0.05\n", 0,
       [](const Read& r) { EXPECT_EQ(r.breaks[1], 0.05); }},
      {"report format unknown", type + "REPORT FORMAT = XYZ\n", 0, [](const Read& r) { EXPECT_EQ(r.opt(10), 2); }},
      {"report format full", type + "REPORT FORMAT = FULL\n", 0, [](const Read& r) { EXPECT_EQ(r.opt(10), 3); }},
      {"report format none", type + "REPORT FORMAT = none\n", 0, [](const Read& r) { EXPECT_EQ(r.opt(10), 0); }},
      {"options", type + "REGEN GEOMETRY = VARIABLE\nREPORT UNITS = ENGLISH\nREPORT INTERVAL = 7\n"
                         "RECORD SPLINE PLACEMENT = YES\nFIX VOID FRACTION = Yes\nMODEL BUILD LEVEL = MSDONLY\n"
                         "DEBUG LEVEL = 30\nTITLE = Upper regenerator\n",
       0,
       [](const Read& r) {
         // Each value differs from its default, such as 12 against 11 and 7 against 32, so a
         // statement that was ignored would show.
         EXPECT_EQ(r.opt(1), 12);
         EXPECT_EQ(r.opt(7), 1);
         EXPECT_EQ(r.opt(9), 7);
         EXPECT_EQ(r.opt(11), 1);
         EXPECT_EQ(r.opt(25), 1);
         EXPECT_EQ(r.opt(19), 194);
         EXPECT_EQ(r.trace, 30);
         EXPECT_EQ(std::string(r.title, 17), "Upper regenerator");
       }},
      {"build level ALL and NONE", type + "MODEL BUILD LEVEL = NONE\nMODEL BUILD LEVEL = ALLX\n", 1,
       [](const Read& r) { EXPECT_EQ(r.opt(19), 191); }},
      {"the gas list by the host's names", type + "REGENERATOR COMPONENTS = n2, O2, CO, CO2, H2O\n", 0,
       [](const Read& r) { EXPECT_EQ(r.abbreviation(1), "N2"); }},
      {"the number of splines also by a longer middle word", type + "NUMBER OFTEN SPLINES = 1\n"
                                                                   "SPLINE POINT LOCATION (1) = 1.0\n",
       0, [](const Read& r) { EXPECT_EQ(r.nspl, 1); }},
      {"the derivative option", type + "MODEL SUPPLIED DERIVATIVES = YES\n", 0,
       [](const Read& r) { EXPECT_EQ(r.opt(8), 1); }},
      {"a general statement", type + "JACOBIAN INFORMATION = YES\n", 0, [](const Read&) {}},
      {"an unknown statement", type + "FREEBOARD COLOUR = BLUE\n", 1, [](const Read&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_units();
    const Read r = read(c.text);
    EXPECT_EQ(r.nerr, c.errors) << std_text();
    // The error count is an EXPECT, so this still runs when the count is wrong and shows what was
    // read.
    c.check(r);
  }
}

TEST_F(FreeboardConfig, GasListIsResetAtEveryReadAndMustBeTheModelsOwn) {
  // Another list is refused; the next read without the statement has the
  // gas list again.
  const Read bad = read("MODEL TYPE = RGFB\nREGENERATOR COMPONENTS = O2, N2, CO, CO2, H2O\n");
  // The five gases are the right ones in another order: position counts, not just membership. The
  // next two lists are one gas short and one too long.
  EXPECT_EQ(bad.nerr, 1);
  const Read shorter = read("MODEL TYPE = RGFB\nREGENERATOR COMPONENTS = N2, O2, CO, CO2\n");
  EXPECT_EQ(shorter.nerr, 1);
  const Read longer = read("MODEL TYPE = RGFB\nREGENERATOR COMPONENTS = N2, O2, CO, CO2, H2O, Ar\n");
  EXPECT_EQ(longer.nerr, 1);
  // One object is used for both reads so that the refused list is still in its arrays when the
  // second read starts. A new Read would not show whether the reader resets them.
  Read again;
  write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\nREGENERATOR COMPONENTS = O2, N2, CO, CO2, H2O\n");
  again.run(model_dir(), "FREEBRD");
  write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\n");
  again.run(model_dir(), "FREEBRD");
  EXPECT_EQ(again.nerr, 0);
  EXPECT_EQ(again.nc, 5);
  EXPECT_EQ(again.abbreviation(1), "N2");
  EXPECT_EQ(again.abbreviation(2), "O2");
}

TEST_F(FreeboardConfig, SplineStatementsThatWouldLeaveTheTablesAreRefused) {
  const std::string type = "MODEL TYPE = RGFB\n";
  struct Case {
    const char* what;
    std::string text;
    // The values expected after the refusal, which are the defaults; order4 is the order of the
    // fourth spline, orders[3].
    eqs_int nspl, order4;
  } cases[] = {
      {"21 splines", type + "NUMBER OF SPLINES = 21\n", 4, 3},
      {"no spline", type + "NUMBER OF SPLINES = 0\n", 4, 3},
      {"order 4", type + "SPLINE POLYNOMIAL ORDER = 4\n", 4, 3},
      {"order by a word", type + "SPLINE POLYNOMIAL ORDER = LINEAR\n", 4, 3},
      {"break point 21", type + "SPLINE POINT LOCATION (21) = 0.5\n", 4, 3},
      {"break point -1", type + "SPLINE POINT LOCATION (-1) = 0.5\n", 4, 3},
      {"break point without its number", type + "SPLINE POINT LOCATION = 0.5\n", 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read r = read(c.text);
    EXPECT_EQ(r.nerr, 1);
    EXPECT_EQ(r.nspl, c.nspl);
    EXPECT_EQ(r.orders[3], c.order4);
    // The five default break points end at index 4, so zeros beyond show that a refused location
    // stored nothing there. Valid numbers run from 0 to 20, which puts 21 just past the table.
    for (int k = 5; k < 21; ++k) EXPECT_EQ(r.breaks[k], 0.0);
  }
  // One spline with the default break points would end at 0.02; break
  // points that do not rise are refused too.
  EXPECT_EQ(read(type + "NUMBER OF SPLINES = 1\n").nerr, 1);
  EXPECT_EQ(read(type + "SPLINE POINT LOCATION (2) = 0.01\n").nerr, 1);
  // 0.001 still lies below point 1 at 0.02, so the points rise; it is refused because the first
  // one has to be 0.
  EXPECT_EQ(read(type + "SPLINE POINT LOCATION (0) = 0.001\n").nerr, 1);
  // The counterpart of the first case: with its end moved to 1.0, a single spline is accepted.
  EXPECT_EQ(read(type + "NUMBER OF SPLINES = 1\nSPLINE POINT LOCATION (1) = 1.0\n").nerr, 0);
}

TEST_F(FreeboardConfig, BoxesOfFaultyStatements) {
  // The duplicate check is made only while no error is counted: first.
  const std::string text =
      "REGENERATOR COMPONENTS = N2, O2, CO, CO2, N2\n"
      "MODEL TYPE = RGDB\n"
      "MASS FLOW UNITS = KG/M3\n"
      "REGEN GEOMETRY = CONICAL\n"
      "MINIMUM FLUIDIZATION METHOD = 7\n"
      "MODEL SUPPLIED DERIVATIVES = PERHAPS\n"
      "NUMBER OF SPLINES = 25\n"
      "MODEL BUILD LEVEL = SOME\n"
      "REPORT UNITS = IMPERIAL\n"
      "FREEBOARD COLOUR = BLUE\n"
      "REGENERATOR COMPONENTS = N2, O2, KRYPTONITE, CO2, H2O\n"
      "SPLINE POINT LOCATION (3) = 0.01\n";
  // Each of the twelve statements is faulty in its own way, and reading goes on after each, so one
  // golden file covers all the boxes.
  const Read r = read(text);
  // Twelve boxes; the unknown component also fails the host's abbreviation,
  // name and molecular-weight look-ups of the list.
  EXPECT_EQ(r.nerr, 15) << std_text();
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/reader_boxes.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
  // A faulty name list ends the reading.
  clear_units();
  const Read list = read("MODEL TYPE = RGFB\nREGENERATOR COMPONENTS = N2, , CO\nTITLE = never read\n");
  EXPECT_GE(list.nerr, 1);
  EXPECT_NE(std_text().find("  REGENERATOR COMPONENTS statement."), std::string::npos);
  // The title statement stands after the faulty list; blanks here show that it was not reached.
  EXPECT_EQ(std::string(list.title, 10), std::string(10, ' '));
}

TEST_F(FreeboardConfig, DuplicatePositionsOfAHundredAndMorePrintInFull) {
  // 120 names, ten a line, the lines continued by their trailing comma.
  std::string names = "N2";
  // A line ends before names 11, 21 and so on. Names 2 to 119 are O2, while 1 and 120 are N2,
  // which sets the first duplicate pair as far apart as the list allows.
  for (int k = 2; k <= 120; ++k) names += std::string(k % 10 == 1 ? ",\n" : ", ") + (k == 120 ? "N2" : "O2");
  const Read r = read("MODEL TYPE = RGFB\nREGENERATOR COMPONENTS = " + names + "\n");
  // Each name is paired with its next repeat: 1 with 120, 2 with 3, up to 118 with 119. Names 119
  // and 120 have none after them, which leaves 118 boxes.
  EXPECT_GT(r.nerr, 100);  // a box for every name but the last two
  // Positions are set in two columns, as in " 1", and 120 needs three; the field must widen and
  // not cut the number.
  EXPECT_NE(std_text().find("  as components  1 and 120."), std::string::npos) << std_text();
  EXPECT_NE(std_text().find("  as components  2 and  3."), std::string::npos);
}

TEST_F(FreeboardConfig, ReadingStopsAfterAHundredErrorsAndTheFileIsClosed) {
  std::string text = "MODEL TYPE = RGFB\n";
  for (int k = 0; k < 150; ++k) text += "FREEBOARD COLOUR = BLUE\n";
  text += "TITLE = after the errors\n";
  const Read r = read(text);
  // A hundred errors are allowed and the next one stops the reading, so the remaining 49 faulty
  // lines add nothing and the title after them stays blank.
  EXPECT_EQ(r.nerr, 101);
  EXPECT_EQ(std::string(r.title, 5), "     ");
  // The file is closed: it can be read again.
  EXPECT_EQ(read("MODEL TYPE = RGFB\n").nerr, 0);
}

TEST_F(FreeboardConfig, UnitConversionFactors) {
  namespace units = eqhost::units;
  // The host is set to metric units for area, length, density and velocity, so factors between
  // metric quantities come out as exactly 1 and a wrong power of a unit would show.
  for (const char* u : {"M2", "M", "KG/M3", "M/S"}) ASSERT_TRUE(units::set_current(u));
  const Read r = read("MODEL TYPE = RGFB\nMASS FLOW UNITS = KG/H\n");
  ASSERT_EQ(r.nerr, 0) << std_text();
  // Kilograms in a pound; the next factor is cubic metres in a cubic foot, and the one after it
  // seconds in an hour.
  EXPECT_DOUBLE_EQ(r.conv[0], 0.45359237);
  EXPECT_DOUBLE_EQ(r.conv[5], 0.028316846592);
  EXPECT_DOUBLE_EQ(r.conv[7], 3600.0);
  EXPECT_DOUBLE_EQ(r.conv[23], 1000.0);
  EXPECT_DOUBLE_EQ(r.conv[25], 127132.80019735891);
  EXPECT_DOUBLE_EQ(r.conv[13], 1.0);  // M2 per M squared
  EXPECT_DOUBLE_EQ(r.conv[21], 1.0);  // M per S times M/S
  EXPECT_DOUBLE_EQ(r.conv[6], 1.0);   // KG/H per kg/m3 x m2 x m per hour
  EXPECT_DOUBLE_EQ(r.conv[35], 1.0 / 0.45359237);  // LBMOL/H per KMOL/H per m3 x m2 x m
  // Slot 23 is the cube root of cP per (cP^-1 m^4 (kg/m3)^2 s^-2), 1e6.
  EXPECT_NEAR(r.conv[22], 100.0, 1e-12);
  // Slots are numbered from 1, hence the shift by one. Read starts them all at 0, so these are
  // slots in which the reader leaves no factor.
  for (int slot : {2, 3, 4, 5, 9, 16, 20, 21, 25, 28, 44}) EXPECT_EQ(r.conv[slot - 1], 0.0) << slot;
}

}  // namespace
