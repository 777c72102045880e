// The stripping zone's report: golden pages in two mass-flow units (the
// steam-to-catalyst unit built from it, a value with a three-digit
// exponent), a blank title, and the report written whatever the report
// option says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "tests/reactor/stripper/rxsz_case.h"

namespace {

using fcctest::RxszConfig;
using namespace fcc::rxsz;

class RxszReport : public fcctest::HostTest {
 protected:
  std::string report(const std::string& more, const std::string& title_line) {
    write_file("STRIP1.CFG", title_line + fcctest::rxsz_config("METHANE, PROPANE, H2O", "WATER", more));
    EXPECT_EQ(cfg.read("STRIP1"), 0) << std_text();
    std::vector<double> x = fcctest::realistic_point(cfg, {0.3, 0.5, 0.2});
    const Layout L = cfg.layout();
    x[static_cast<std::size_t>(L.at(kHToCCokeFinal) - 1)] = 1.23456789e-120;  // three exponent digits
    x[static_cast<std::size_t>(L.at(kStripCatDP) - 1)] = -2.5;
    clear_units();
    fcctest::Text<32> name("STRIP1");
    const InstanceData& d = cfg.d;
    eqs_int lu = eqhost::kUnitRpt, ue = eqhost::kUnitStd, ul = eqhost::kUnitOut, nerr = 0;
    EQS_RXSZRPT(name.c, d.title, d.wpos, d.units, &d.nc, d.hnum, d.mw, &d.ns, d.shnum, d.smw, x.data(), &d.instw,
                &ue, &ul, &lu, &nerr, 32, 80);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(std_text(), "");
    return rpt_text();
  }
  RxszConfig cfg;
};

TEST_F(RxszReport, PagesInPoundsAndKilograms) {
  EXPECT_TRUE(fcctest::matches_golden("rxsz_report_lbh.txt", report("", "TITLE = Reactor stripper\n")));
  EXPECT_TRUE(fcctest::matches_golden("rxsz_report_kgh.txt",
                                      report("MASS FLOW UNITS = KG/H\nREPORT FORMAT = NONE\n", "")));
}

}  // namespace
