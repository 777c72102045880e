// The catalyst splitter's configuration reader: its defaults, statements,
// the number of outlets and its range, the mass-flow unit and its factor,
// and every configuration error with its box.
#include <gtest/gtest.h>

#include <string>

#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/circulation/splitter/rrcs_config.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::RrcsConfig;
namespace units = eqhost::units;

class RrcsConfigTest : public fcctest::HostTest {
 protected:
  eqs_int read(const std::string& content, const std::string& model = "SPL1") {
    write_file(model + ".CFG", content);
    cfg = RrcsConfig{};
    return cfg.read(model);
  }
  RrcsConfig cfg;
};

TEST_F(RrcsConfigTest, EmptyFileGivesTwoOutletsInTheCurrentUnits) {
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(cfg.title.str(), "");
  EXPECT_EQ(cfg.repopt.str(), "FULL");
  EXPECT_EQ(cfg.n, 2);
  EXPECT_EQ(cfg.nvar, 53);
  EXPECT_EQ(cfg.neqn, 35);
  EXPECT_EQ(cfg.nnz, 116);
  EXPECT_EQ(cfg.units[0], units::find("LB/H"));
  EXPECT_DOUBLE_EQ(cfg.conv[0], 1.0);
  EXPECT_EQ(std_text(), "");
  EXPECT_FALSE(eqhost::unit_open(eqhost::kUnitCfg)) << "the file was left open";
}

TEST_F(RrcsConfigTest, NumberOfOutletsSetsTheCounts) {
  struct Case {
    const char* value;
    eqs_int n, nvar, neqn, nnz;
  };
  for (const Case& c : {Case{"1", 1, 35, 18, 58}, Case{"2", 2, 53, 35, 116}, Case{"11", 11, 215, 188, 638},
                        Case{"99", 99, 1799, 1684, 5742}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(read(std::string("NUMBER CATALYST STREAMS = ") + c.value + "\n"), 0) << std_text();
    EXPECT_EQ(cfg.n, c.n);
    EXPECT_EQ(cfg.nvar, c.nvar);
    EXPECT_EQ(cfg.neqn, c.neqn);
    EXPECT_EQ(cfg.nnz, c.nnz);
  }
}

TEST_F(RrcsConfigTest, StatementsAndTheirEffects) {
  EXPECT_EQ(read("MODEL TYPE = catalyst splitter\n"
                 "TITLE = Regenerated catalyst to two risers\n"
                 "MASS FLOW UNITS = kg/h\n"
                 "REPORT FORMAT = NONE\n"
                 "MODEL SUPPLIED DERIVATIVES = NO\n"),
            0)
      << std_text();
  EXPECT_EQ(cfg.title.str(), "Regenerated catalyst to two risers");
  EXPECT_EQ(cfg.units[0], units::find("KG/H"));
  EXPECT_EQ(cfg.repopt.str(), "NONE");
  EXPECT_EQ(cfg.gopt[4], 0);
  // kg/h from lb/h.
  EXPECT_NEAR(cfg.conv[0], 0.45359237, 1e-15);
}

TEST_F(RrcsConfigTest, DefaultMassFlowUnitIsTheOneOfTheFirstReading) {
  EXPECT_EQ(read(""), 0);
  // The host keeps the units the first reading looked up: no second case in
  // the metric set reads the English unit the reader keeps.
  EXPECT_FALSE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(cfg.units[0], units::find("LB/H"));
  EXPECT_EQ(cfg.conv[0], 1.0) << "the host's current mass flows are the instance's";
  // In a process of its own the metric set's unit is the default.
  new_process();
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(cfg.units[0], units::find("KG/H"));
  // The factor turns the host's current mass flows into the instance's.
  EXPECT_EQ(read("MASS FLOW UNITS = LB/H\n"), 0);
  EXPECT_NEAR(cfg.conv[0], 1.0 / 0.45359237, 1e-12);
}

TEST_F(RrcsConfigTest, ModelTypesOfTheSplitter) {
  for (const char* type : {"CATALYST SPLITTER", "catalyst splitter", "  Catalyst Sp"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(read(std::string("MODEL TYPE = ") + type + "\n"), 0);
    EXPECT_EQ(std_text(), "");
  }
}

// Every refused statement of one file, in file order: a boxed error each,
// on the console and the log alike; reading goes on, and the counts and the
// factor are still computed.
TEST_F(RrcsConfigTest, ErrorBoxes) {
  EXPECT_EQ(read("MODEL TYPE = CATALYST\n"
                 "MODEL TYPE = catalyst mixer\n"
                 "NUMBER CATALYST STREAMS = 0\n"
                 "NUMBER CATALYST STREAMS = -1\n"
                 "NUMBER CATALYST STREAMS = 100\n"
                 "MASS FLOW UNITS = C\n"
                 "SPLIT FRACTION = 0.5\n"),
            7);
  EXPECT_TRUE(fcctest::matches_golden("circulation/splitter_config_boxes.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
  EXPECT_EQ(cfg.n, 2);
  EXPECT_EQ(cfg.nvar, 53);
  EXPECT_GT(cfg.conv[0], 0.0);
}

TEST_F(RrcsConfigTest, MissingFileComputesNothing) {
  cfg = RrcsConfig{};
  EXPECT_EQ(cfg.read("NOFILE"), 1);
  EXPECT_EQ(cfg.nvar, -7);
  EXPECT_EQ(cfg.conv[0], 0.0);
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
