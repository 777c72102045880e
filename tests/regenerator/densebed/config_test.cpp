// The dense bed's configuration reader: defaults, every statement, the unit
// choice and the conversion factors, and the configuration errors with
// their boxes (golden text).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/regenerator/densebed/rgdb_config.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::RgdbConfig;
namespace units = eqhost::units;

// The shortest content the reader takes without an error. The gases must be these five in this
// order, as the error cases show, and the other tests append their statement under test to it.
constexpr const char* kGases = "REGENERATOR COMPONENTS = N2, O2, CO, CO2, H2O\n";

// Fixture that writes a configuration file, reads it through RgdbConfig and keeps the result in
// cfg for the checks. The value returned by read is the number of errors counted, so 0 means that
// every statement was accepted.
class RgdbConfigTest : public fcctest::HostTest {
 protected:
  eqs_int read(const std::string& content) {
    write_file("RGDB1.CFG", content);
    // A fresh object for each reading: without it, a value set by one case could pass for the
    // default in the next.
    cfg = RgdbConfig{};
    return cfg.read("RGDB1");
  }
  RgdbConfig cfg;
};

TEST_F(RgdbConfigTest, TheFiveGasesAndTheDefaults) {
  EXPECT_EQ(read(kGases), 0) << std_text();
  // Words are counted from 1, so word k stands at place k - 1 here. Word 12 is the number of gases
  // and word 13 the place of O2 in the list, hence 5 and 2 for the standard list.
  const eqs_int defaults[27] = {11, 21, 0, 0, 0, 1, 0, 0, 32, 2, 0, 5, 2, 1, 0, 0, 0, 0, 195, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 27; ++k) EXPECT_EQ(cfg.word(k), defaults[k - 1]) << "word " << k;
  EXPECT_EQ(cfg.d.geom[0], 0.0);
  EXPECT_EQ(cfg.d.geom[1], 0.0);
  EXPECT_EQ(cfg.d.geom[2], 18.0);
  EXPECT_EQ(cfg.d.trace, 0);
  EXPECT_EQ(cfg.d.ncomp, 5);
  const char* abbr[5] = {"N2", "O2", "CO", "CO2", "H2O"};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(cfg.abbr(k), abbr[k - 1]);
    // The length is stored beside each abbreviation, so CO and CO2 are told apart by 2 and 3 as
    // well as by their text.
    EXPECT_EQ(cfg.d.abbrlen[k - 1], static_cast<eqs_int>(std::string(abbr[k - 1]).size()));
  }
  EXPECT_NEAR(cfg.d.mw[4], 18.015, 0.01);
  // The kinetics index table.
  EXPECT_EQ(cfg.d.kin[2], 28);
  EXPECT_EQ(cfg.d.kin[17], 23);
  EXPECT_EQ(cfg.d.kin[19], 25);
  // Each gas is entered under its place in the component list, so this part of the table reads 1
  // to 5.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(cfg.d.kin[35 + k], k + 1);
  // Splines: four cubic ones on 0, 0.02, 0.1, 0.55, 1.
  EXPECT_EQ(cfg.s.n, 4);
  // Five break points bound four splines; each spline k runs from point k to point k + 1, counted
  // from 0.
  const double breaks[5] = {0.0, 0.02, 0.1, 0.55, 1.0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(cfg.s.breaks[k], breaks[k]);
  // All 21 orders are preset to cubic, not just the four in use, so raising the number of splines
  // needs no order statement.
  for (int k = 0; k < 21; ++k) EXPECT_EQ(cfg.s.orders[k], 3);
  // Thermodynamic options: the host's, with words 16 and 18 cleared and 56 set.
  EXPECT_EQ(cfg.d.topt[15], 0);
  EXPECT_EQ(cfg.d.topt[17], 0);
  EXPECT_EQ(cfg.d.topt[55], 1);
  EXPECT_EQ(cfg.d.topt[0], 1);
  EXPECT_EQ(cfg.d.unitc[0], units::find("LB/H"));
  // The same host unit serves every reading, so the reader has to close it on its way out.
  EXPECT_FALSE(eqhost::unit_open(eqhost::kUnitCfg)) << "the file was left open";
}

// Each statement is read alone after the gas list, and must set its word without an error or any
// console text. Lower case, short forms such as simp and Y, and a unit in brackets after the
// keyword are accepted too.
TEST_F(RgdbConfigTest, StatementsSetTheirWords) {
  struct Case {
    std::string line;
    std::function<void(const RgdbConfig&)> check;
  };
  // The returned check runs long after this call has ended, so it must hold copies of k and v;
  // references would dangle.
  auto word = [](int k, eqs_int v) { return [=](const RgdbConfig& c) { EXPECT_EQ(c.word(k), v); }; };
  // Some accepted inputs are less obvious: DEBUG LEVEL sets the same field as TRACE LEVEL, 99 is
  // the largest number of standpipes or outlets taken, and an unknown REPORT FORMAT falls back to
  // 2 without an error, unlike an unknown REPORT UNITS.
  const Case cases[] = {
      {"MODEL TYPE = rgdb dense bed", [](const RgdbConfig&) {}},
      {"TITLE = Regenerator bed", [](const RgdbConfig& c) { EXPECT_EQ(std::string(c.d.title, 15), "Regenerator bed"); }},
      {"MASS FLOW UNITS = kg/h", [](const RgdbConfig& c) { EXPECT_EQ(c.d.unitc[0], units::find("KG/H")); }},
      {"TRACE LEVEL = 110", [](const RgdbConfig& c) { EXPECT_EQ(c.d.trace, 110); }},
      {"DEBUG LEVEL = 5", [](const RgdbConfig& c) { EXPECT_EQ(c.d.trace, 5); }},
      {"MODEL SUPPLIED DERIVATIVES = YES", word(8, 1)},
      {"MODEL SUPPLIED DERIVATIVES = no", word(8, 0)},
      {"FIX VOID FRACTION = Y", word(25, 1)},
      {"SEGREGATED COKE BURN = YES", word(26, 1)},
      {"SPENT CATALYST STANDPIPE = YES", word(27, 1)},
      {"REGEN GEOMETRY = SIMPLE", word(1, 11)},
      {"REGEN GEOMETRY = simp", word(1, 11)},
      {"MINIMUM FLUIDIZATION METHOD = ERGUN", word(2, 22)},
      {"MINIMUM FLUIDIZATION METHOD = GELDART", word(2, 23)},
      {"MINIMUM FLUIDIZATION METHOD = KUNII", word(2, 21)},
      {"SPENT CATALYST INLET (M) = 2.5", [](const RgdbConfig& c) { EXPECT_EQ(c.d.geom[0], 2.5); }},
      {"REGEN CATALYST OUTLET = 1.5", [](const RgdbConfig& c) { EXPECT_EQ(c.d.geom[1], 1.5); }},
      {"REGEN REFERENCE DIAMETER = 20", [](const RgdbConfig& c) { EXPECT_EQ(c.d.geom[2], 20.0); }},
      {"NUMBER OF STANDPIPES = 2", word(6, 2)},
      {"NUMBER OF GASSES = 3", word(14, 3)},
      {"NUMBER OF STANDPIPES = 99", word(6, 99)},
      {"MODEL BUILD LEVEL = NONE", word(19, 191)},
      {"MODEL BUILD LEVEL = COUNTONLY", word(19, 192)},
      {"MODEL BUILD LEVEL = MVDONLY", word(19, 193)},
      {"MODEL BUILD LEVEL = MSDONLY", word(19, 194)},
      {"MODEL BUILD LEVEL = ALL", word(19, 195)},
      {"REPORT UNITS = ENGLISH", word(7, 1)},
      {"REPORT UNITS = DEFAULT", word(7, 2)},
      {"REPORT INTERVAL = 16", word(9, 16)},
      {"REPORT FORMAT = FULL", word(10, 3)},
      {"REPORT FORMAT = NONE", word(10, 0)},
      {"REPORT FORMAT = XYZ", word(10, 2)},
      {"RECONFIGURE SPLINE PLACEMENT = YES", word(11, 1)},
      {"NUMBER OF SPLINES = 6", [](const RgdbConfig& c) {
         // The break points stay the defaults; the builder checks them.
         EXPECT_EQ(c.s.n, 6);
         // Six splines would need points 0 to 6, but the number alone adds none: point 4 keeps the
         // default end 1.0 and point 5 is still 0.
         EXPECT_EQ(c.s.breaks[4], 1.0);
         EXPECT_EQ(c.s.breaks[5], 0.0);
       }},
      {"SPLINE POINT LOCATION (2) = 0.3", [](const RgdbConfig& c) { EXPECT_EQ(c.s.breaks[2], 0.3); }},
      {"SPLINE POINT LOCATION (20) = 1", [](const RgdbConfig& c) { EXPECT_EQ(c.s.breaks[20], 1.0); }},
      {"SPLINE POLYNOMIAL ORDER = QUADRATIC\nNUMBER OF SPLINES = 6",
       [](const RgdbConfig& c) {
         // The order statement fills as many splines as are known when it is read. Here that is
         // still the default four, so splines 5 and 6 stay cubic.
         for (int k = 0; k < 21; ++k) EXPECT_EQ(c.s.orders[k], k < 4 ? 2 : 3) << k;
       }},
      {"NUMBER OF SPLINES = 6\nSPLINE POLYNOMIAL ORDER = QUAD",
       [](const RgdbConfig& c) {
         // With the number given first, the same order statement reaches all six. The sequence of
         // the two lines in the file therefore matters.
         for (int k = 0; k < 21; ++k) EXPECT_EQ(c.s.orders[k], k < 6 ? 2 : 3) << k;
       }},
      {"SPLINE POLYNOMIAL ORDER = 2\nSPLINE POLYNOMIAL ORDER = cubic",
       [](const RgdbConfig& c) { EXPECT_EQ(c.s.orders[0], 3); }},
      {"SPARSITY REPORT = 5", [](const RgdbConfig& c) { EXPECT_EQ(c.d.gopt[1], 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(read(std::string(kGases) + c.line + "\n"), 0) << std_text();
    c.check(cfg);
    EXPECT_EQ(std_text(), "");
    // The console text piles up over the cases, so it is emptied before the next one is checked
    // for silence.
    clear_units();
  }
}

TEST_F(RgdbConfigTest, ConversionFactors) {
  // English units: a product of units of one system converts by 1 where the
  // slot's units match (lb/h per lbmol/h, ft2 per ft x ft, ...).
  ASSERT_EQ(read(kGases), 0) << std_text();
  // The factor slots in use, counted from 1; slot s is stored at conv[s - 1]. A slot newly used by
  // the reader has to be added here, as the loop below demands 0 for the rest.
  const int slots[19] = {1, 6, 7, 10, 11, 12, 13, 14, 15, 17, 18, 19, 22, 23, 24, 26, 27, 35, 36};
  // Place 0 is left unused so that the slot numbers 1 to 44 index the array directly.
  bool used[45] = {};
  for (int s : slots) {
    used[s] = true;
    EXPECT_GT(cfg.d.conv[s - 1], 0.0) << "slot " << s;
  }
  for (int s = 1; s <= 44; ++s)
    if (!used[s]) EXPECT_EQ(cfg.d.conv[s - 1], 0.0) << "slot " << s;
  // These slots combine units of one system only, so nothing is left to convert.
  for (int s : {1, 14, 15, 19, 35}) EXPECT_NEAR(cfg.d.conv[s - 1], 1.0, 1e-12) << "slot " << s;
  // Slot 12: MM Btu/h per lb/h x Btu/lb.
  EXPECT_NEAR(cfg.d.conv[11], 1e-6, 1e-18);
  // Slot 22: ft per s x ft/s.
  EXPECT_NEAR(cfg.d.conv[21], 1.0, 1e-12);
  // Slot 18: ft3/h per ft/s x ft2.
  EXPECT_NEAR(cfg.d.conv[17], 3600.0, 1e-9);

}

// The unit codes are looked up once per process: the unit set is chosen
// before the first reading.
TEST_F(RgdbConfigTest, MetricFactors) {
  // Metric units with a mass flow in t/h: the slots written in the metric
  // units of the equations are 1 or a power of 1000 and 3600.
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  // Mass flow in t/h is chosen over kg/h on purpose: the factor 1000 then shows in each slot that
  // contains a mass flow and is missing from those that do not.
  ASSERT_EQ(read(std::string(kGases) + "MASS FLOW UNITS = t/h\n"), 0) << std_text();
  // The product of the equation's units is in kg/h, and 1 kg/h is 0.001 t/h. The next slot comes
  // to kg/h as well, since (1/h) x kg/m3 x m2 x m leaves kg/h.
  EXPECT_NEAR(cfg.d.conv[0], 1e-3, 1e-15);          // t/h per kmol/h (as kg/h)
  EXPECT_NEAR(cfg.d.conv[6], 1e-3, 1e-15);          // t/h per (1/h) kg/m3 m2 m
  EXPECT_NEAR(cfg.d.conv[35], 1.0, 1e-12);          // kmol/h per kmol/(h m3) m2 m
  // 1 t/h is 1000 kg/h, and divided by 1 kg/m3 that gives 1000 m3/h.
  EXPECT_NEAR(cfg.d.conv[16], 1000.0, 1e-9);        // m3/h per (t/h)/(kg/m3)
  // kg/m3 x m x m/s is kg/(m s), which is 1 Pa s or 1000 cP.
  EXPECT_NEAR(cfg.d.conv[23], 1000.0 * 1.0, 1e-9);  // cP per kg/m3 m m/s
  // Slot 23 is the cube root: cP per (cP^-1 m^4 (kg/m3)^2 s^-2), cubed back.
  EXPECT_NEAR(std::pow(cfg.d.conv[22], 3.0), 1e6, 1e-6);
}

// Every configuration error with its box; the boxes of all cases are one
// golden text.
TEST_F(RgdbConfigTest, ErrorsAndTheirBoxes) {
  // Each case gives the exact number of errors and a check of what the configuration holds
  // afterwards. The count matters as much as the text, because one bad statement can raise several
  // errors, as the unknown component does with four.
  struct Case {
    const char* what;
    std::string content;
    eqs_int errors;
    std::function<void(const RgdbConfig&)> check;
  };
  const std::string g = kGases;
  auto word = [](int k, eqs_int v) { return [=](const RgdbConfig& c) { EXPECT_EQ(c.word(k), v); }; };
  auto none = [](const RgdbConfig&) {};
  // A refused value leaves the earlier one standing, in most cases the default. The mass-flow unit
  // of another class differs: kmol/h is a unit the host knows, so it is stored even though the
  // error is counted.
  const Case cases[] = {
      {"empty file", "", 1,
       [](const RgdbConfig& c) {
         // With no component list there are no gases and no place for O2, and the lack of the list
         // is the single error.
         EXPECT_EQ(c.d.ncomp, 0);
         EXPECT_EQ(c.word(12), 0);
         EXPECT_EQ(c.word(13), 0);
       }},
      {"model type", g + "MODEL TYPE = CSRC\n", 1, none},
      {"mass-flow unit of another class", g + "MASS FLOW UNITS = kmol/h\n", 1,
       [](const RgdbConfig& c) { EXPECT_EQ(c.d.unitc[0], units::find("KMOL/H")); }},
      {"mass-flow unit unknown", g + "MASS FLOW UNITS = bushel/h\n", 1, none},
      {"yes or no", g + "SEGREGATED COKE BURN = maybe\n", 1, word(26, 0)},
      {"geometry", g + "REGEN GEOMETRY = VARIABLE\n", 1, word(1, 11)},
      {"method", g + "MINIMUM FLUIDIZATION METHOD = WEN-YU\n", 1, word(2, 21)},
      {"splines above 20", g + "NUMBER OF SPLINES = 25\n", 1, [](const RgdbConfig& c) { EXPECT_EQ(c.s.n, 4); }},
      {"splines below 1", g + "NUMBER OF SPLINES = 0\n", 1, [](const RgdbConfig& c) { EXPECT_EQ(c.s.n, 4); }},
      {"splines not a number", g + "NUMBER OF SPLINES = four\n", 1, [](const RgdbConfig& c) { EXPECT_EQ(c.s.n, 4); }},
      {"spline order", g + "SPLINE POLYNOMIAL ORDER = 4\nSPLINE POLYNOMIAL ORDER = LINEAR\n", 2,
       [](const RgdbConfig& c) { EXPECT_EQ(c.s.orders[0], 3); }},
      {"spline point index", g + "SPLINE POINT LOCATION (21) = 0.5\nSPLINE POINT LOCATION (-1) = 0.5\n"
                                 "SPLINE POINT LOCATION = 0.5\n",
       3, [](const RgdbConfig& c) { for (int k = 5; k < 21; ++k) EXPECT_EQ(c.s.breaks[k], 0.0); }},
      {"standpipes and outlets", g + "NUMBER OF STANDPIPES = 0\nNUMBER OF GASSES = 100\n"
                                     "NUMBER OF STANDPIPES = 9223372036854775807\n",
       3, [](const RgdbConfig& c) {
         // 0 and 100 lie just outside the accepted 1 to 99. The third number is the largest signed
         // 64-bit integer, which must be refused by its full value and not after being cut to a
         // smaller type.
         EXPECT_EQ(c.word(6), 1);
         EXPECT_EQ(c.word(14), 1);
       }},
      {"build level", g + "MODEL BUILD LEVEL = SOME\n", 1, word(19, 195)},
      {"report units", g + "REPORT UNITS = IMPERIAL\n", 1, word(7, 0)},
      {"statement not taken", g + "BED TEMPERATURE = 700\n", 1, none},
      // The host also counts the unknown number in each later look-up.
      {"component not held by the host", "REGENERATOR COMPONENTS = N2, O2, CO, CO2, H2O, UNOBTAINIUM\n", 4, none},
      {"component list", "REGENERATOR COMPONENTS = N2, , CO\n", 2,
       [](const RgdbConfig& c) { EXPECT_EQ(c.d.ncomp, 0); }},
      {"duplicate", "REGENERATOR COMPONENTS = N2, O2, CO, O2, H2O\n", 2, none},
      {"no oxygen", "REGENERATOR COMPONENTS = N2, CO, CO2, H2O\n", 1,
       [](const RgdbConfig& c) {
         // The four gases are still counted, but O2 is not among them, so its place is 0.
         EXPECT_EQ(c.word(12), 4);
         EXPECT_EQ(c.word(13), 0);
         EXPECT_EQ(c.d.kin[2], 0) << "the index table is not filled";
       }},
      {"gases in another order", "REGENERATOR COMPONENTS = N2, CO, O2, CO2, H2O\n", 1,
       [](const RgdbConfig& c) {
         // The place of O2 follows the list as written, here third, although the order itself is
         // an error.
         EXPECT_EQ(c.word(12), 5);
         EXPECT_EQ(c.word(13), 3);
       }},
      {"a sixth gas", "REGENERATOR COMPONENTS = N2, O2, CO, CO2, H2O, AR\n", 1, none},
  };
  // The boxes are joined in the order of the table, each under its case name, so adding, moving or
  // renaming a case changes the golden text.
  std::string all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied before each reading, so that the text added for a case is its own and the comparison
    // of the two units starts level.
    clear_units();
    EXPECT_EQ(read(c.content), c.errors) << std_text();
    c.check(cfg);
    EXPECT_EQ(std_text(), out_text()) << "every box goes to both units";
    all += std::string("=== ") + c.what + "\n" + std_text();
  }
  EXPECT_TRUE(fcctest::matches_golden("densebed/config_boxes.txt", all));
}

TEST_F(RgdbConfigTest, MissingFileComputesNoFactors) {
  cfg = RgdbConfig{};
  // -1 is a mark that no computed factor would give. The default 0 could not show whether the
  // reader had cleared the slots or left them alone.
  for (double& v : cfg.d.conv) v = -1.0;
  // The missing file is the one error counted: the reader must not go on to complain about the
  // component list it never saw.
  EXPECT_EQ(cfg.read("NOFILE"), 1);
  EXPECT_NE(std_text().find("Opening \"NOFILE\" configuration file."), std::string::npos) << std_text();
  for (double v : cfg.d.conv) EXPECT_EQ(v, -1.0);
}

}  // namespace
