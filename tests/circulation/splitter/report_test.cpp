// The catalyst splitter's report: the inlet, the outlets in blocks of four
// (five outlets: a second block of one under four captions) with their
// split fractions and a composition too wide for its field, and the
// options that suppress it.
#include <gtest/gtest.h>

#include <string>

#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrcs_block.h"

namespace {

namespace cs = fcc::catstream;

class RrcsReportTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  static void report(fcctest::RrcsBlock& b, const std::string& option) {
    fcctest::Text<80> title("Regenerated catalyst to five risers");
    fcctest::Text<8> repopt(option);
    eqs_int o[3], units[4] = {eqhost::units::find("KG/H"), 0, 0, 0}, nerr = 0;
    const eqs_int lurpt = eqhost::kUnitRpt;
    EQS_RRCSIDX(&b.n, &o[0], &o[1], &o[2]);
    EQS_RRCSRPT(b.name, title.c, b.x.data(), repopt.c, &b.n, &o[0], &o[1], &o[2], b.conv, units, b.gopt, &lurpt,
                &nerr, 32, 80, 8);
    EXPECT_EQ(nerr, 0);
  }
};

TEST_F(RrcsReportTest, FiveOutletsWithAWideComposition) {
  fcctest::RrcsBlock b(5, true);
  const double fractions[5] = {0.1, 0.15, 0.2, 0.25, 0.3};
  for (eqs_int k = 1; k <= 5; ++k) {
    b.at(b.l.frac(k)) = fractions[k - 1];
    b.at(b.l.out(k, cs::kSolidMass)) = fractions[k - 1] * b.at(b.l.in(cs::kSolidMass));
  }
  b.at(b.l.out(5, cs::kCokeS)) = -123.0;  // does not fit ten characters with six decimals
  report(b, "FULL");
  EXPECT_TRUE(fcctest::matches_golden("circulation/splitter_report.txt", rpt_text()));
  EXPECT_NE(rpt_text().find("**********"), std::string::npos);
}

TEST_F(RrcsReportTest, OptionsThatSuppressIt) {
  fcctest::RrcsBlock b(2, true);
  for (const char* option : {"NONE", "NONEXXXX"}) {
    report(b, option);
    EXPECT_EQ(rpt_text(), "") << option;
  }
  for (const char* option : {"none", " NONE", "FULL"}) {
    eqhost::clear_written(eqhost::kUnitRpt);
    report(b, option);
    EXPECT_NE(rpt_text(), "") << option;
  }
}

}  // namespace
