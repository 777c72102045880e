// The feed blender's report, exact against golden files: one feed with a
// long lump and property name and a blank title; five feeds (two groups)
// with the vaporised fraction and no properties; the report option does not
// suppress it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feed/fbln.h"
#include "host/settings/hoststate.h"
#include "tests/support/fbln_block.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::FblnBlock;
using fcctest::Text;

class FblnReport : public fcctest::HostTest {
 protected:
  // The report of block B with its name lists.
  std::string report(FblnBlock& b, const std::string& model, const std::string& title,
                     const std::vector<std::string>& feeds, const std::vector<std::string>& lumps,
                     const std::vector<std::string>& props) {
    std::vector<char> f(175 * 32, ' '), l(175 * 32, ' '), p(175 * 32, ' ');
    auto put = [](std::vector<char>& list, const std::vector<std::string>& names) {
      for (std::size_t k = 0; k < names.size(); ++k) std::copy(names[k].begin(), names[k].end(), list.begin() + k * 32);
    };
    put(f, feeds);
    put(l, lumps);
    put(p, props);
    Text<32> name(model);
    Text<80> ttl(title);
    const eqs_int lurpt = eqhost::kUnitRpt;
    eqs_int ierr = 0;
    clear_units();
    EQS_FBLNRPT(name.c, ttl.c, b.iopt, b.units, &b.nf, &b.nl, &b.np, f.data(), l.data(), p.data(), b.x.data(), &lurpt,
                &ierr, 32, 80, 32, 32, 32);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(std_text(), "");
    return rpt_text();
  }
};

TEST_F(FblnReport, OneFeed) {
  FblnBlock b(1, 2, 1, 0);
  const std::string r = report(b, "BLEND1", "", {"Vacuum gas oil"}, {"Heavy_paraffins_A", "G_Lump"},
                               {"Aniline point by the ASTM method D611"});
  EXPECT_TRUE(fcctest::matches_golden("feed/report_one_feed.txt", r));
}

TEST_F(FblnReport, FiveFeedsVaporised) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  FblnBlock b(5, 2, 0, 1, {5});
  const std::string r = report(b, "RISERFEED", "Five feeds, the slurry recycled",
                               {"Straight run vacuum gas", "Resid", "Coker gas oil", "HDT VGO", "Slurry recycle"},
                               {"FCC_H_P_Lump", "FCC_R_A3_Lump"}, {});
  EXPECT_TRUE(fcctest::matches_golden("feed/report_five_feeds.txt", r));
}

}  // namespace
