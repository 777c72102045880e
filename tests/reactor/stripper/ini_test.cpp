// The stripping zone's initial values: the defaults in metres and in feet,
// a refused first property call, and an empty effluent, which still gives
// finite values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/reactor/stripper/rxsz_case.h"

namespace {

using fcctest::RxszConfig;
using namespace fcc::rxsz;

// Runs the stripping zone's initial-value routine on a three-component case and checks the
// variable vector it fills. configure() must come first, because cfg supplies the sizes, component
// data and layout that the other members use. A test builds the inlet streams, may spoil one
// value, passes them to initial(), and then reads single results through at(), which turns named
// positions into indices. The unit set is a process-wide choice, so the two default tests set it
// before configuring.
class RxszInitial : public fcctest::HostTest {
 protected:
  void configure() {
    write_file("STRIP1.CFG", fcctest::rxsz_config("METHANE, PROPANE, H2O"));
    ASSERT_EQ(cfg.read("STRIP1"), 0) << std_text();
  }
  // The initial values from BUF; the error count into *nerr.
  std::vector<double> initial(std::vector<double> buf, eqs_int* nerr) {
    const InstanceData& d = cfg.d;
    const eqs_int nvar = d.nvar;
    // Filled with -1, so that a zero found later was written by the routine and is not left over
    // from this allocation.
    std::vector<double> x(static_cast<std::size_t>(nvar), -1.0);
    buf.resize(static_cast<std::size_t>(nvar), 0.0);
    ThermoScratch t{};
    double rec10[10] = {}, rw2 = 0;
    char cw = ' ';
    eqs_int u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut, zero = 0;
    *nerr = 0;
    EQS_RXSZINI(&nvar, x.data(), buf.data(), d.wpos, d.conv, d.units, rec10, d.topt, d.gopt, &d.nc, d.hnum, d.mw,
                &d.chons[0][0], d.prec, &d.ns, d.shnum, d.smw, t.rl, t.rv, t.r3, t.r4, t.r5, t.r6, &zero, &zero,
                &zero, &rw2, &cw, &zero, &zero, &u1, &u2, nerr, 1);
    return x;
  }
  double at(const std::vector<double>& x, Pos q, int k = 0) const {
    // Layout positions count from 1 and the vector from 0, hence the subtraction; k steps from a
    // stream's first entry to its later ones.
    return x[static_cast<std::size_t>(cfg.layout().at(q, k) - 1)];
  }
  RxszConfig cfg;
};

// The defaults in one unit set (the units are looked up once per process,
// so each set has a test of its own).
struct Defaults {
  const char* unitset;
  double diam, height, annul, bulk_db;
};

class RxszDefaults : public RxszInitial {
 protected:
  void expect_defaults(const Defaults& c) {
    ASSERT_TRUE(eqhost::set_char("UNITSET", c.unitset));
    configure();
    eqs_int nerr = 0;
    const std::vector<double> x = initial(fcctest::inlet_streams(cfg, {0.5, 0.3, 0.2}, &nerr), &nerr);
    ASSERT_EQ(nerr, 0) << std_text();
    EXPECT_NEAR(at(x, kStripWellDiam), c.diam, 1e-9 * c.diam);
    EXPECT_NEAR(at(x, kStripWellHeight), c.height, 1e-9 * c.height);
    EXPECT_NEAR(at(x, kStripWellAnnulDiam), c.annul, 1e-9 * c.annul);
    EXPECT_NEAR(at(x, kBulkDensityDB), c.bulk_db, 1e-9 * c.bulk_db);
    // 0.7853975 lies slightly below pi/4, and the tolerance tells them apart: in metres 0.7853975
    // * (30.25 - 3.61) = 20.922989, while pi/4 would give 20.923007, against an allowance of 3e-8.
    EXPECT_NEAR(at(x, kStripWellXsectArea), 0.7853975 * (c.diam * c.diam - c.annul * c.annul), 1e-9 * c.diam * c.diam);
    EXPECT_DOUBLE_EQ(at(x, kStrippingEff), 88.07970779778825);
    // This equals (1 + tanh 1) / 2, and the efficiency above is the same value in percent.
    EXPECT_DOUBLE_EQ(at(x, kEntStrpdSplitFrac), 0.8807970779778825);
    EXPECT_EQ(at(x, kStripEffParam1, 1), at(x, kStmToCatRatio) - 1.0);
    EXPECT_EQ(at(x, kFracStmToDB), 0.95);
    EXPECT_EQ(at(x, kAvgVoidFrac), 0.18261037);
    EXPECT_EQ(at(x, kEntrHCMoles, kFrac + 2), 0.0) << "H2O is not entrained";
    for (double v : x) EXPECT_TRUE(std::isfinite(v));
  }
};

TEST_F(RxszDefaults, InMetres) { expect_defaults({"METRIC", 5.5, 9.8, 1.9, 784.42171}); }

TEST_F(RxszDefaults, InFeet) {
  expect_defaults({"ENGLISH", 5.5 / 0.3048, 9.8 / 0.3048, 1.9 / 0.3048, 784.42171 / 16.018463373960138});
}

TEST_F(RxszInitial, ARefusedFirstPropertyCallLeavesTheLaterStepsAtZero) {
  configure();
  eqs_int nerr = 0;
  std::vector<double> buf = fcctest::inlet_streams(cfg, {0.5, 0.3, 0.2}, &nerr);
  ASSERT_EQ(nerr, 0);
  // The effluent takes the first nc + 5 = 8 entries, so the offset lands in the catalyst's stream
  // that follows it.
  buf[static_cast<std::size_t>(cfg.d.nc + 5 + kSolidPres)] = 0.0;  // the catalyst's pressure: the steam's too
  clear_units();
  const std::vector<double> x = initial(buf, &nerr);
  EXPECT_GT(nerr, 0);
  const std::vector<std::string> want = {" ===== Error in EQS_RXSZINI Routine =====   ",
                                         "    Error Returned from EQS_THERMO Routine  ",
                                         "    Calls to Routine                        "};
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
  EXPECT_GT(at(x, kRXEfflVolFlowIn), 0.0) << "step 4 stays";
  EXPECT_GT(at(x, kStmToDBMoles), 0.0) << "step 6 stays";
  EXPECT_EQ(at(x, kFracStmToDB), 0.95) << "a default stays";
  for (Pos q : {kStmToSPMoles, kStmToCatRatio, kEntrHCMoles, kSpentSolidMass, kStripWellXsectArea, kHeatLoss})
    EXPECT_EQ(at(x, q), 0.0) << "position " << cfg.layout().at(q);
  // The same stream's flow is positive above, so a refusal can leave a stream with a flow but no
  // enthalpy.
  EXPECT_EQ(at(x, kStmToDBMoles, kEnth), 0.0);
}

TEST_F(RxszInitial, AnEmptyEffluentStillGivesFiniteValues) {
  configure();
  eqs_int nerr = 0;
  std::vector<double> buf = fcctest::inlet_streams(cfg, {0.5, 0.3, 0.2}, &nerr);
  buf[0] = 0.0;  // no effluent carried with the catalyst
  const std::vector<double> x = initial(buf, &nerr);
  EXPECT_EQ(nerr, 0) << std_text();
  for (double v : x) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(at(x, kEntrHCMoles), 0.0);
  // The precursors' shares of the effluent stand in for the empty streams.
  EXPECT_DOUBLE_EQ(at(x, kEntrHCMoles, kFrac), 0.5 / 0.8);
  // Methane and propane make up 0.8 of the effluent, so their shares become 0.625 and 0.375, which
  // sum to 1; the stripped stream below keeps water's unscaled 0.2.
  EXPECT_DOUBLE_EQ(at(x, kEntrHCMoles, kFrac + 1), 0.3 / 0.8);
  EXPECT_EQ(at(x, kStripdHCMoles, kFrac + 2), 0.2);
  EXPECT_EQ(at(x, kAdjEntrCokeMoles), 0.0);
}

}  // namespace
