// The freeboard's report through the dispatcher and the driver (mode 5):
// pages 1 to 5 for SUMMARY (the dry tables without water, a column whose
// water fraction is 1 undivided), page 6 as well for FULL, the spline page
// with RECORD SPLINE PLACEMENT YES, whatever the format, and nothing for
// NONE without it.
#include <string>

#include "tests/regenerator/freeboard/fb_fixture.h"

namespace {

using namespace fbtest;

class FreeboardReport : public FreeboardTest {
 protected:
  std::string report(const fb::Splines& s, const std::string& cfg) {
    auto b = set_up(s, "TITLE = Upper freeboard\n" + cfg);
    // The cyclone flue gas all water.
    for (int k = 0; k < 5; ++k) b->x[static_cast<std::size_t>(fb::lumped_col(s, 18 + k) - 1)] = k == 4 ? 1.0 : 0.0;
    clear_units();
    EXPECT_EQ(b->call(5), 5) << std_text();
    return rpt_text();
  }
};

TEST_F(FreeboardReport, SummaryPages) {
  const std::string r = report(fb::Splines::standard(), "");
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/report_summary.txt", r));
  // Five pages, each with its frame line.
  int pages = 0;
  for (std::size_t at = r.find("RGFB: FCC Regenerator Freeboard Model - Version 1.0a : FREEBRD");
       at != std::string::npos; at = r.find("RGFB: FCC Regenerator", at + 1))
    ++pages;
  EXPECT_EQ(pages, 5);
}

TEST_F(FreeboardReport, FullFormatAddsTheProfilesPage) {
  const std::string r = report(fb::Splines::standard(), "REPORT FORMAT = FULL\n");
  const std::string summary = report(fb::Splines::standard(), "");
  ASSERT_EQ(r.compare(0, summary.size(), summary), 0);  // pages 1 to 5 as in the summary
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/report_profiles.txt", r.substr(summary.size())));
}

TEST_F(FreeboardReport, SplinePageWhateverTheFormat) {
  const std::string r =
      report(fb::Splines::even(1, 3), "REPORT FORMAT = NONE\nRECORD SPLINE PLACEMENT = YES\n");
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/report_splines.txt", r));
  EXPECT_EQ(r.find("C A T A L Y S T"), std::string::npos);
  // 4 points of 80 and the 136 lumped values, numbered from 1.
  EXPECT_NE(r.find(" X[   456] = "), std::string::npos);
  EXPECT_EQ(r.find(" X[   457] = "), std::string::npos);
  EXPECT_EQ(report(fb::Splines::standard(), "REPORT FORMAT = NONE\n"), "");
}

}  // namespace
