// The standpipe's configuration reader: the statements and what they set,
// the conversion factors in both unit sets and with another mass-flow
// unit, the list checks, the statements it hands on, and every
// configuration error with its exact box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "circulation/standpipe/rrsp.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/support/host_fixture.h"

namespace {

// The reader's outputs for model SP1, every one preset to a mark.
struct Read {
  fcctest::Text<32> name{"SP1"};
  fcctest::Text<80> title{"(preset)"};
  char names[175 * 32];
  double conv[44];
  eqs_int iopt[25];
  eqs_int units[4] = {-5, -5, -5, -5};
  fcctest::Text<8> repopt{"(preset)"};
  eqs_int topt[75], gopt[50];
  double res10[10] = {};
  eqs_int nv = -5, vnums[175], na = -5, anums[175], nvar = -5, neqn = -5, nnz = -5, nerr = -5;

  Read() {
    std::fill(names, names + sizeof names, '?');
    std::fill(conv, conv + 44, -1.0);
    std::fill(iopt, iopt + 25, -3);
    std::fill(topt, topt + 75, -7);
    std::fill(gopt, gopt + 50, -7);
    std::fill(vnums, vnums + 175, -9);
    std::fill(anums, anums + 175, -9);
  }
  eqs_int operator()(const std::string& dir) {
    fcctest::Text<48> mdir(dir);
    const eqs_int ncoke = 6, ntopt = 75, ngopt = 50, cap = 175, lu1 = eqhost::kUnitStd, lu2 = eqhost::kUnitOut;
    EQS_RRSPCFG(mdir.c, name.c, title.c, names, iopt, &ncoke, &na, anums, conv, units, repopt.c, topt, &ntopt, res10,
                &nv, vnums, gopt, &ngopt, &cap, &nvar, &neqn, &nnz, &lu1, &lu2, &nerr, 48, 32, 80, 32, 8);
    return nerr;
  }
};

const std::string kLists = "VAPOR STREAM COMPONENTS = N2, O2, CO, CO2, H2O\nAERATION STREAM COMPONENTS = H2O\n";

class Config : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  eqs_int read(const std::string& content) {
    write_file("SP1.CFG", content);
    r = Read();
    return r(model_dir());
  }
  Read r;
};

TEST_F(Config, ListsAloneGiveTheDefaults) {
  ASSERT_EQ(read(kLists), 0) << std_text();
  const eqs_int want[25] = {1, 1, 0, 2, 1, 0, 0, 1, 32, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 25; ++k) EXPECT_EQ(r.iopt[k], want[k]) << "word " << k + 1;
  EXPECT_EQ(r.nv, 5);
  EXPECT_EQ(r.na, 1);
  EXPECT_EQ(r.anums[0], fcctest::component_number("H2O"));
  EXPECT_EQ(r.vnums[5], 0);
  EXPECT_EQ(r.units[0], fcctest::unit_code("KG/H"));
  EXPECT_EQ(r.topt[15], 0);
  EXPECT_EQ(r.topt[17], 0);
  EXPECT_EQ(r.topt[55], 1);
  EXPECT_EQ(r.gopt[5], 0);
  EXPECT_EQ(r.nvar, 118);
  EXPECT_EQ(r.neqn, 70);
  EXPECT_EQ(r.nnz, 283);
}

TEST_F(Config, StatementsAndTheirWords) {
  struct Case {
    const char* statement;
    int word;  // 1-based, 0 for none
    eqs_int value, nerr;
  };
  const Case cases[] = {
      {"MINIMUM FLUIDIZATION METHOD = ergun", 5, 2, 0},
      {"MINIMUM FLUIDIZATION METHOD = GELDARDT", 5, 3, 0},
      {"MINIMUM FLUIDIZATION METHOD = KUNII", 5, 1, 0},
      {"MINIMUM FLUIDIZATION METHOD = 2", 5, 1, 1},
      {"PIPE ORIENTATION = SLOPING", 1, 1, 1},
      {"PIPE ORIENTATION = vertical", 1, 1, 0},
      {"PIPE GEOMETRY = VARIABLE", 2, 2, 0},
      {"PIPE GEOMETRY = simple", 2, 1, 0},
      {"PIPE GEOMETRY = CONE", 2, 1, 1},
      {"FIX VOID FRACTION = YES", 25, 1, 0},
      {"FIX VOID FRACTION = no", 25, 0, 0},
      {"FIX VOID FRACTION = MAYBE", 25, 0, 1},
      {"MODEL TYPE = Standpipe", 0, 0, 0},
      {"MODEL TYPE = STAND PIPE", 0, 0, 0},
      {"MODEL TYPE = CYCLONE", 0, 0, 1},
      {"MASS FLOW UNITS = LB/H", 0, 0, 0},
      {"MASS FLOW UNITS = F", 0, 0, 1},
      {"STANDPIPE COUNT = 2", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(read(kLists + c.statement + "\n"), c.nerr);
    if (c.word > 0) EXPECT_EQ(r.iopt[c.word - 1], c.value);
  }
  // The counts follow the method: ERGUN 4 non-zeros more than KUNI.
  ASSERT_EQ(read(kLists + "MINIMUM FLUIDIZATION METHOD = ERGUN\n"), 0);
  EXPECT_EQ(r.nnz, 287);
  ASSERT_EQ(read(kLists + "MASS FLOW UNITS = LB/H\n"), 0);
  EXPECT_EQ(r.units[0], fcctest::unit_code("LB/H"));
}

TEST_F(Config, ConversionFactors) {
  // Metric: the equations' units are the host's but for the mass-flow and
  // heat units.
  ASSERT_EQ(read(kLists + "MASS FLOW UNITS = KG/H\n"), 0) << std_text();
  struct Want {
    int word;
    double v;
  };
  const Want metric[] = {{14, 1.0}, {15, 1.0}, {19, 1.0}, {23, 100.0}, {24, 1000.0}, {25, 1.0 / 3600.0},
                         {20, 1.0}, {5, 3600.0}};
  for (const Want& w : metric) EXPECT_NEAR(r.conv[w.word - 1], w.v, 1e-9 * w.v) << "word " << w.word;
  // c1 converts kmol/h times kg/kmol into kg/h; c4 the gas volume flow
  // times a density.
  EXPECT_NEAR(r.conv[0], 1.0, 1e-12);
  EXPECT_NEAR(r.conv[3], 1.0, 1e-12);
  // Unused slots are left as they were.
  EXPECT_EQ(r.conv[1], -1.0);
  EXPECT_EQ(r.conv[43], -1.0);
  // Another mass-flow unit scales the factors that take it.
  const double c1 = r.conv[0], c5 = r.conv[4], c12 = r.conv[11], c20 = r.conv[19];
  ASSERT_EQ(read(kLists + "MASS FLOW UNITS = LB/H\n"), 0);
  const double lb = 1.0 / 0.45359237;
  EXPECT_NEAR(r.conv[0], c1 * lb, 1e-9);
  EXPECT_NEAR(r.conv[4], c5 * lb, 1e-9 * c5 * lb);
  EXPECT_NEAR(r.conv[11] * lb, c12, 1e-9 * c12);
  EXPECT_NEAR(r.conv[19] * lb, c20, 1e-12);
}

TEST_F(Config, AerationWithinTheFlueGas) {
  struct Case {
    std::string lists;
    eqs_int nerr;
  };
  const Case cases[] = {
      {"VAPOR STREAM COMPONENTS = N2, H2O\nAERATION STREAM COMPONENTS = O2, CO2, H2O\n", 1},  // one box for two
      {"VAPOR STREAM COMPONENTS = N2, H2O\nAERATION STREAM COMPONENTS = H2O, N2\n", 0},
      {"AERATION STREAM COMPONENTS = H2O\n", 2},  // no flue gas, so not within it either
      {"VAPOR STREAM COMPONENTS = N2, H2O\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lists);
    clear_units();
    EXPECT_EQ(read(c.lists), c.nerr) << std_text();
    if (c.nerr != 0) {
      EXPECT_EQ(r.nvar, -5) << "no counts after an error";
    }
  }
}

TEST_F(Config, RepeatedComponents) {
  // Twice: one box with the two positions; three times: two boxes.
  EXPECT_EQ(read("VAPOR STREAM COMPONENTS = N2, H2O\nAERATION STREAM COMPONENTS = H2O, N2, H2O\n"), 1);
  EXPECT_NE(std_text().find("  as components  1 and  3."), std::string::npos) << std_text();
  EXPECT_EQ(read("VAPOR STREAM COMPONENTS = N2, H2O\nAERATION STREAM COMPONENTS = H2O, H2O, H2O\n"), 2);
  // After an earlier error, a list's repeats are not looked for; an
  // unknown name is still reported.
  clear_units();
  EXPECT_EQ(read("PIPE GEOMETRY = CONE\nVAPOR STREAM COMPONENTS = N2, N2, KRYPTONITE\n"
                 "AERATION STREAM COMPONENTS = N2\n"),
            3);  // the geometry, the unknown name, and the thermodynamic check of it
  EXPECT_EQ(std_text().find("more than once"), std::string::npos);
  EXPECT_NE(std_text().find("KRYPTONITE"), std::string::npos);
}

TEST_F(Config, ErrorBoxesMatchTheGoldenFile) {
  clear_units();
  EXPECT_GE(read("MODEL TYPE = CATALYST SOURCE   \n"
                 "VAPOR STREAM COMPONENTS = N2, H2O, UNOBTAINIUM\n"
                 "AERATION STREAM COMPONENTS = H2O, H2O\n"
                 "FIX VOID FRACTION = PERHAPS\n"
                 "PIPE GEOMETRY = CONE\n"
                 "PIPE ORIENTATION = SLOPING\n"
                 "MINIMUM FLUIDIZATION METHOD = 2\n"
                 "MASS FLOW UNITS = DEG F\n"
                 "STANDPIPE COUNT = 2\n"),
            8);
  EXPECT_TRUE(fcctest::matches_golden("rrsp/config_errors.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
  clear_units();
  EXPECT_EQ(read("VAPOR STREAM COMPONENTS = N2, H2O\nAERATION STREAM COMPONENTS = H2O, N2, H2O\n"), 1);
  EXPECT_EQ(read("AERATION STREAM COMPONENTS = H2O\n"), 2);
  EXPECT_EQ(read("VAPOR STREAM COMPONENTS = N2\nAERATION STREAM COMPONENTS = H2O\n"), 1);
  EXPECT_EQ(read("TITLE = nothing listed\n"), 2);
  EXPECT_TRUE(fcctest::matches_golden("rrsp/config_lists.txt", std_text()));
  // No file: the opening box, and nothing else.
  clear_units();
  r = Read();
  fcctest::Text<32> other("NOFILE");
  r.name = other;
  EXPECT_EQ(r(model_dir()), 1);
  EXPECT_TRUE(fcctest::matches_golden("rrsp/config_open.txt", std_text()));
}

}  // namespace
