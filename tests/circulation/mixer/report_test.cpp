// The catalyst mixer's report: the page of five inlets (a second block of
// one stream under four captions), a composition too wide for its field,
// the unit texts of the instance and of the moment, and the options that
// suppress it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrcm_block.h"

namespace {

namespace rrcm = fcc::rrcm;
namespace cs = fcc::catstream;

class RrcmReportTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  static void report(fcctest::RrcmBlock& b, const std::string& option, eqs_int flow_unit) {
    fcctest::Text<80> title("Spent catalyst and its recycle");
    fcctest::Text<8> repopt(option);
    eqs_int o[7], units[4] = {flow_unit, 0, 0, 0}, nerr = 0;
    const eqs_int lurpt = eqhost::kUnitRpt;
    EQS_RRCMIDX(b.cfgrec, &b.n, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
    EQS_RRCMRPT(b.name, title.c, b.cfgrec, &b.n, b.x.data(), repopt.c, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                &o[6], b.conv, units, b.gopt, &lurpt, &nerr, 32, 80, 8);
    EXPECT_EQ(nerr, 0);
  }
};

TEST_F(RrcmReportTest, FiveInletsWithAWideComposition) {
  fcctest::RrcmBlock b(5, true);
  b.at(b.l.inlet(5, cs::kCokeH)) = 1234.5;  // does not fit ten characters with six decimals
  b.at(b.l.inlet_dp(3)) = -0.5;
  report(b, "FULL", eqhost::units::find("KG/H"));
  EXPECT_TRUE(fcctest::matches_golden("circulation/mixer_report.txt", rpt_text()));
  EXPECT_NE(rpt_text().find("**********"), std::string::npos);
  EXPECT_EQ(std_text(), "");
}

// The texts are the instance's mass-flow unit and the host's units of the
// moment of the report.
TEST_F(RrcmReportTest, UnitTextsOfTheReport) {
  fcctest::RrcmBlock b(1, true);
  report(b, "", eqhost::units::find("T/H"));
  EXPECT_NE(rpt_text().find(" Mass Flow      T/H"), std::string::npos) << rpt_text();
  EXPECT_NE(rpt_text().find(" Temperature    deg C"), std::string::npos) << rpt_text();
  // The English set in a process of its own: the host keeps the units the
  // report looked up.
  new_process();
  ASSERT_TRUE(eqhost::set_char("UNITSET", "ENGLISH"));
  report(b, "", eqhost::units::find("LB/H"));
  EXPECT_NE(rpt_text().find(" Mass Flow      LB/H"), std::string::npos) << rpt_text();
  EXPECT_NE(rpt_text().find(" Temperature    deg F"), std::string::npos) << rpt_text();
}

TEST_F(RrcmReportTest, OptionsThatSuppressIt) {
  fcctest::RrcmBlock b(2, true);
  for (const char* option : {"NONE", "NONEXXXX", "NONE1"}) {
    report(b, option, eqhost::units::find("KG/H"));
    EXPECT_EQ(rpt_text(), "") << option;
  }
  for (const char* option : {"none", " NONE", "NON", "SUMMARY"}) {
    eqhost::clear_written(eqhost::kUnitRpt);
    report(b, option, eqhost::units::find("KG/H"));
    EXPECT_NE(rpt_text(), "") << option;
  }
}

}  // namespace
