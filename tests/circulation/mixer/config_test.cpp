// The catalyst mixer's configuration reader: its defaults, statements, the
// number of inlets and its range, the mass-flow unit and the energy factor,
// and every configuration error with its box.
#include <gtest/gtest.h>

#include <string>

#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/circulation/mixer/rrcm_config.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::RrcmConfig;
namespace units = eqhost::units;

class RrcmConfigTest : public fcctest::HostTest {
 protected:
  eqs_int read(const std::string& content, const std::string& model = "MIX1") {
    write_file(model + ".CFG", content);
    cfg = RrcmConfig{};
    return cfg.read(model);
  }
  RrcmConfig cfg;
};

TEST_F(RrcmConfigTest, EmptyFileGivesTwoInletsInTheCurrentUnits) {
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(cfg.title.str(), "");
  EXPECT_EQ(cfg.n, 2);
  EXPECT_EQ(cfg.nvar, 58);
  EXPECT_EQ(cfg.neqn, 21);
  EXPECT_EQ(cfg.nnz, 110);
  EXPECT_EQ(cfg.units[0], units::find("LB/H"));
  // MM Btu/h from lb/h times Btu/lb.
  EXPECT_DOUBLE_EQ(cfg.conv[11], 1e-6);
  EXPECT_EQ(std_text(), "");
  EXPECT_FALSE(eqhost::unit_open(eqhost::kUnitCfg)) << "the file was left open";
}

TEST_F(RrcmConfigTest, LowerCaseExtensionIsFoundAsWell) {
  write_file("MIX2.cfg", "NUMBER CATALYST STREAMS = 3\n");
  EXPECT_EQ(cfg.read("MIX2"), 0) << std_text();
  EXPECT_EQ(cfg.n, 3);
}

TEST_F(RrcmConfigTest, NumberOfInletsSetsTheCounts) {
  struct Case {
    const char* value;
    eqs_int n, nvar, neqn, nnz;
  };
  for (const Case& c : {Case{"1", 1, 39, 19, 77}, Case{"2", 2, 58, 21, 110}, Case{"3", 3, 77, 23, 143},
                        Case{"10", 10, 210, 37, 374}, Case{" 99 ", 99, 1901, 215, 3311}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(read(std::string("NUMB CATA STRE = ") + c.value + "\n"), 0) << std_text();
    EXPECT_EQ(cfg.n, c.n);
    EXPECT_EQ(cfg.nvar, c.nvar);
    EXPECT_EQ(cfg.neqn, c.neqn);
    EXPECT_EQ(cfg.nnz, c.nnz);
  }
}

TEST_F(RrcmConfigTest, StatementsAndTheirEffects) {
  EXPECT_EQ(read("! the mixer below the regenerator\n"
                 "MODEL TYPE = CATALYST MIXER\n"
                 "TITLE = Spent and recycled catalyst\n"
                 "MASS FLOW UNITS = kg/h\n"
                 "MODEL SUPPLIED DERIVATIVES = YES\n"),
            0)
      << std_text();
  EXPECT_EQ(cfg.title.str(), "Spent and recycled catalyst");
  EXPECT_EQ(cfg.units[0], units::find("KG/H"));
  EXPECT_EQ(cfg.gopt[4], 1);
  // MM Btu/h from kg/h times Btu/lb: 2.20462... lb a kg.
  EXPECT_NEAR(cfg.conv[11], 1e-6 / 0.45359237, 1e-15);
}

TEST_F(RrcmConfigTest, MetricUnitsGiveTheirEnergyFactor) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(cfg.units[0], units::find("KG/H"));
  EXPECT_DOUBLE_EQ(cfg.conv[11], 1e-6);
  EXPECT_EQ(read("MASS FLOW UNITS = T/H\n"), 0) << std_text();
  // MM kcal/h from t/h times kcal/kg.
  EXPECT_NEAR(cfg.conv[11], 1e-3, 1e-15);
}

TEST_F(RrcmConfigTest, DefaultMassFlowUnitIsTheOneOfTheFirstReading) {
  EXPECT_EQ(read(""), 0);
  // The host keeps the units the first reading looked up: no second case in
  // the metric set reads the English unit the reader keeps.
  EXPECT_FALSE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(cfg.units[0], units::find("LB/H"));
  // In a process of its own the metric set's unit is the default.
  new_process();
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(cfg.units[0], units::find("KG/H"));
}

TEST_F(RrcmConfigTest, ModelTypesThatBeginWithCataAreAccepted) {
  for (const char* type : {"CATALYST MIXER", "catalyst mixer", "  Cata", "CATALYST SPLITTER", "catalyst splitter"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(read(std::string("MODEL TYPE = ") + type + "\n"), 0);
    EXPECT_EQ(std_text(), "");
  }
}

// Every refused statement of one file, in file order: a boxed error each,
// on the console and the log alike; reading goes on, and the counts and the
// factor are still computed.
TEST_F(RrcmConfigTest, ErrorBoxes) {
  EXPECT_EQ(read("MODEL TYPE = mixer\n"
                 "NUMBER CATALYST STREAMS = 0\n"
                 "NUMBER CATALYST STREAMS = -1\n"
                 "NUMBER CATALYST STREAMS = 100\n"
                 "NUMBER CATALYST STREAMS = two\n"
                 "NUMBER OF CATALYST STREAMS = 3\n"
                 "MASS FLOW UNITS = F\n"
                 "MASS FLOW UNITS = furlongs\n"
                 "CATALYST TEMPERATURE = 700\n"),
            9);
  EXPECT_TRUE(fcctest::matches_golden("circulation/mixer_config_boxes.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
  EXPECT_EQ(cfg.n, 2);
  EXPECT_EQ(cfg.nvar, 58);
  EXPECT_EQ(cfg.neqn, 21);
  EXPECT_EQ(cfg.nnz, 110);
  // The statement "NUMBER OF CATALYST STREAMS" is none of the reader's.
  EXPECT_GT(cfg.conv[11], 0.0);
}

TEST_F(RrcmConfigTest, TwoBadStatementsCountTwo) {
  EXPECT_EQ(read("NUMB CATA STRE = 4\nBAD ONE\nMODEL TYPE = SLIDE VALVE\n"), 2);
  EXPECT_EQ(cfg.n, 4);
  EXPECT_EQ(cfg.nvar, 96);
  EXPECT_DOUBLE_EQ(cfg.conv[11], 1e-6);
}

TEST_F(RrcmConfigTest, MissingFileComputesNothing) {
  cfg = RrcmConfig{};
  EXPECT_EQ(cfg.read("NOFILE"), 1);
  EXPECT_EQ(cfg.nvar, -7);
  EXPECT_EQ(cfg.conv[11], 0.0);
  const std::string box =
      "\n"
      "     +---------------------- ERROR ---------------------+\n"
      "\n"
      "       Opening \"NOFILE\" configuration file.\n"
      "\n"
      "     +--------------------------------------------------+\n";
  EXPECT_EQ(std_text(), box);
  EXPECT_EQ(out_text(), box);
}

}  // namespace
