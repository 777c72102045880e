// The riser report: the positions it reads against the names the
// descriptor builder gives the same places, for the options that move
// them; the report of a whole riser at its starting state through the
// dispatcher (golden, summary and full forms); nothing for the form NONE;
// the list-directed reals of the spline summary.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frame/collocation.h"
#include "host/text/fformat.h"
#include "host/modelfiles/modelfiles.h"
#include "riser/riser.h"
#include "tests/build/build_fixture.h"
#include "tests/riser/riser_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using fcc::i64;
using namespace fcc::risr;
namespace rb = fcctest::risr;

class ReportPositions : public fcctest::BuildTest {};

// Each of the 55 positions names the variable the report means by it, in
// the lists of a build, for each orientation, heat-transfer model and
// non-volatile block.
TEST_F(ReportPositions, NameTheIntendedVariables) {
  static constexpr const char* kPoint[kReportPointWords] = {
      "VAP_MOLES",       "M_FCC_C_LUMP",     "VAP_MASS",        "COKE_ON_CAT_RATIO", "SOLID_TEMP",
      "DP_TOTAL",        "DP_VAP",           "DP_SOLID",        "DP_VAP_ACCL",       "DP_VAP_HEAD",
      "DP_VAP_WALL_FRIC", "DP_SOLID_ACCL",   "DP_SOLID_HEAD",   "DP_SOLID_FRIC",     "DP_BEND",
      "SOLIDS_LOADING",  "SOLIDS_HOLDUP",    "SLIP_RATIO",      "SLIP_VELOCITY",     "VOID_FRAC",
      "VAP_VEL",         "EFF_VAP_RES_TIME", "SOLID_VEL",       "EFF_SOL_RES_TIME",  "SOLID_FLUX"};
  static constexpr const char* kLumped[kReportLumpedWords - 1] = {
      "FD_MOLES",          "FD_MF_FCC_C_LUMP",  "TOT_FD_MASS",        "VAP_DELTA_P_IN",   "VAP_MOLES_OUT",
      "MF_OUT_FCC_C_LUMP", "MASS_VAP_OUT",      "WF_OUT_FCC_C_LUMP",  "VAP_MOLES_FIN",    "MASS_NONVOL_COKE",
      "FEED_VAPORIZATION_DUTY", "GLBL_DH_CRACKING", "CAT_TO_OIL_RATIO", "SOLID_IN_MASS",  "CAT_IN_DELTA_P",
      "SOLID_OUT_MASS",    "MOLES_COKE_YLD_IN", "MOL_IN_COKE_C_YLD",  "MOLES_COKE_YLD_OUT", "MOL_OUT_COKE_C_YLD",
      "COKE_HEAT_ADS",     "RISER_LENGTH",      "LENGTH_INIT",        "LENGTH_FINAL",     "RISER_OD_OVERALL",
      "RISER_WALLTHCK_OVERALL", "ANGLE_INCL_RADIANS", "QTRANS_TOT_INIT", "QVAP_DUTY_EFF_PARAM"};
  const char* const orient[2] = {"", "PIPE ORIENTATION = HORIZONTAL\n"};
  const char* const heat[2] = {"", "HEAT TRAN MODE = EQUILIBRIUM\n"};
  const char* const nonv[2] = {"", "NONV COKE CALC = NO\n"};
  for (int a = 0; a < 2; ++a)
    for (int h = 0; h < 2; ++h)
      for (int n = 0; n < 2; ++n) {
        const std::string cfg = std::string("TITLE = Positions\n") + orient[a] + heat[h] + nonv[n];
        SCOPED_TRACE(cfg);
        clear_units();
        write_file("RISER1.CFG", cfg);
        build_with(EQS_RISRMAK, {"RISER1", "N"}, 400000, 800000, 4000000);
        std::string why;
        const auto v = mdl::read_variables(model_dir(), "RISER1", &why);
        ASSERT_TRUE(v) << why << std_text();
        // The same configuration read into the test's copy, for the records.
        ASSERT_EQ(rb::read_copy(model_dir(), "RISER1", 0, true, eqhost::kUnitStd, eqhost::kUnitOut), 0);
        InstanceData& d = rb::copy().inst[0];
        MechSlot& s = rb::copy().slot;
        const Counts c = riser_counts(fcc::Fixed<32>("RISER1").c, d, s, 0, 0);
        i64 pos[kReportPointWords + kReportLumpedWords];
        report_positions(FCC_KIN_SLOT_ARGS(d.iopt, s), &d.profsel, pos);
        for (i64 k = 0; k < kReportPointWords; ++k)
          EXPECT_EQ(v->names[static_cast<std::size_t>(pos[k] - 1)], std::string(kPoint[k]) + "_[1_1]") << k;
        const i64 b = c.nvar - c.nvl;
        for (i64 k = 0; k + 1 < kReportLumpedWords; ++k) {
          // The vaporisation efficiency is there with the rate heat-transfer
          // model's variables only.
          if (k == static_cast<i64>(RL::QvapDutyEff) && h == 1) continue;
          EXPECT_EQ(v->names[static_cast<std::size_t>(b + pos[kReportPointWords + k] - 1)], kLumped[k]) << k;
        }
        // The first kinetic lumped variable: the first class's "A_".
        EXPECT_EQ(v->names[static_cast<std::size_t>(b + pos[kReportPointWords + kReportLumpedWords - 1] - 1)]
                      .substr(0, 2),
                  "A_");
      }
}

class RiserReport : public risrtest::RiserTest {
 protected:
  // The report of the block at its starting state; PROFILE, when given,
  // is the instance's composition-profile list (the configuration names
  // profile species through the species tables, empty here).
  // ZERO_AT_INLET: species whose flow is set to 0 at the inlet point.
  std::string report(const std::string& extra, const std::vector<i64>& profile = {},
                     const std::vector<i64>& zero_at_inlet = {}) {
    rb::Options o;
    o.extra = "TITLE = Report test\nMASS FLOW UNITS = KG/H\n" + extra;
    rb::Block b("RISER1", o);
    EXPECT_TRUE(b.prepare(model_dir())) << out_text();
    eqs_int ideriv = 0;
    EXPECT_EQ(b.call(1, &ideriv), 1) << out_text();
    b.initial_state();
    InstanceData& d = rb::copy().inst[0];
    MechSlot& ms = rb::copy().slot;
    i64 pos[kReportPointWords + kReportLumpedWords];
    report_positions(FCC_KIN_SLOT_ARGS(d.iopt, ms), &d.profsel, pos);
    m1_ = pos[1];
    for (i64 c : zero_at_inlet) b.xp(1, m1_ + c - 1) = 0.0;
    b.store_profile();
    ProfSel& ps = instance(1).profsel;
    ps.header[1] = static_cast<i64>(profile.size());
    std::copy(profile.begin(), profile.end(), ps.list);
    eqhost::clear_written(eqhost::kUnitRpt);
    EXPECT_EQ(b.call(5), 5);
    return eqhost::written(eqhost::kUnitRpt);
  }
  // The stored flow of species C at Z (the report's M(c, z)).
  double M(i64 c, double z) const {
    const eqs_int n = m1_ + c - 1;
    return EQS_QLVINT(&n, &z);
  }
  i64 m1_ = 0;  // the point number of the first species' flow
};

TEST_F(RiserReport, SummaryForm) {
  const std::string summary = report("REPORT FORMAT = SUMMARY\nREPORT INTERVAL = 4\n");
  EXPECT_TRUE(fcctest::matches_golden("riser/report_summary.txt", summary));
  EXPECT_EQ(summary.find("C O M P O S I T I O N"), std::string::npos);
}

TEST_F(RiserReport, FullForm) {
  const std::string full =
      report("REPORT FORMAT = FULL\nREPORT INTERVAL = 4\nCOMPONENT PROFILE = WWFRAC\n", {8, 2, 14, 1});
  EXPECT_TRUE(fcctest::matches_golden("riser/report_full.txt", full));
  EXPECT_NE(full.find("C O M P O S I T I O N"), std::string::npos);
}

// A conversion only for a species the feed brings: 1 - M(c,z)/M(c,0) on
// every row (negative where the species grows), blank for one that is not
// at the inlet, on the mole and the weight basis alike.
TEST_F(RiserReport, ConversionsOfWhatTheFeedBrings) {
  for (const char* basis : {"WMFRAC", "WWFRAC"}) {
    SCOPED_TRACE(basis);
    clear_units();
    const std::string full = report(std::string("REPORT FORMAT = FULL\nREPORT INTERVAL = 4\nCOMPONENT PROFILE = ") +
                                        basis + "\n",
                                    {8, 2}, {2});
    std::istringstream in(full);
    std::vector<std::string> rows;
    bool table = false;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("Riser Length   Temp", 0) == 0) table = true;
      if (table && line.size() > 30 && line[0] != '-' && line.find("Conv") == std::string::npos &&
          line.rfind("Riser", 0) != 0)
        rows.push_back(line);
      if (table && line.empty()) break;
    }
    ASSERT_EQ(rows.size(), 5u) << full;
    for (std::size_t m = 0; m < rows.size(); ++m) {
      SCOPED_TRACE(rows[m]);
      const double z = static_cast<double>(m) / 4.0;
      ASSERT_GT(M(8, 0.0), 0.0);
      EXPECT_EQ(rows[m].substr(23, 7), std::string(fcc::Line().F(1.0 - M(8, z) / M(8, 0.0), 7, 2).view()));
      EXPECT_EQ(rows[m].substr(23 + 19, 7), "       ") << "species 2 is not fed";
      EXPECT_NE(rows[m].substr(31 + 19, 10), "          ") << "its fraction is printed";
    }
    EXPECT_EQ(rows[0].substr(23, 7), "   0.00");
  }
}

TEST_F(RiserReport, NoneWritesNothing) { EXPECT_EQ(report("REPORT FORMAT = NONE\n"), ""); }

TEST_F(RiserReport, SplineSummary) {
  // Two cubic splines: 8 NVP lines for the points, then the lumped ones.
  const std::string text = [&] {
    rb::Options two;
    two.orders = {3, 3};
    two.breaks = {0.0, 0.4, 1.0};
    two.extra = "RECONFIGURE SPLINE PLACEMENT = YES\nREPORT FORMAT = SUMMARY\n";
    rb::Block b("RISER1", two);
    EXPECT_TRUE(b.prepare(model_dir())) << out_text();
    EXPECT_EQ(b.call(1), 1) << out_text();
    b.initial_state();
    b.store_profile();
    eqhost::clear_written(eqhost::kUnitRpt);
    b.call(5);
    const std::string r = eqhost::written(eqhost::kUnitRpt);
    auto tag = [](i64 k) { return " X[" + std::string(fcc::Line().I(k, 6).view()) + "] = "; };
    EXPECT_NE(r.find(tag(8 * b.c.nvp + b.c.nvl)), std::string::npos);
    EXPECT_EQ(r.find(tag(8 * b.c.nvp + b.c.nvl + 1)), std::string::npos);
    return r;
  }();
  EXPECT_NE(text.find(" + NEW SPLINE CONFIGURATION SUMMARY ..."), std::string::npos);
}

TEST(ListDirected, Reals) {
  struct Case {
    double v;
    const char* text;
  };
  for (const Case& c : {Case{0.4, "   0.4000000000000000    "}, Case{0.0, "   0.0000000000000000E+00"},
                        Case{1.0, "    1.000000000000000    "}, Case{-0.001953125, "  -1.9531250000000000E-03"}}) {
    char out[32];
    const int n = fcc::fmt_list_real(out, c.v);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), c.text) << c.v;
  }
}

}  // namespace
