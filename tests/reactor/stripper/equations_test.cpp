// The stripping zone's residuals and structural twin: rows at a hand-worked
// point, a refused property call, and the twin's derivative against the
// declared pattern (non-zero exactly on the declared entries but the
// listed ones).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/reactor/stripper/rxsz_case.h"
#include "tests/support/fd_check.h"

namespace {

using fcctest::RxszBlock;
using fcctest::RxszConfig;
using namespace fcc::rxsz;

// Checks the rows of the stripping zone at points where the answer can be worked out by hand, and
// then the structural twin that replaces them when SPAR is 1. A test configures through the real
// reader, builds an RxszBlock from that configuration at a realistic point, overwrites the
// variables it cares about and evaluates the residuals. Row numbers are written 1-based, as in the
// model, and reduced by 1 to index the result. The configuration must be read before the block is
// built, since it fixes the components, the precursor flags and the conversion factors.
class RxszEquations : public fcctest::HostTest {
 protected:
  void configure(const std::string& hc, const std::string& steam = "WATER", const std::string& more = "") {
    write_file("STRIP1.CFG", fcctest::rxsz_config(hc, steam, more));
    ASSERT_EQ(cfg.read("STRIP1"), 0) << std_text();
  }
  std::vector<double> even_fractions() const {
    return std::vector<double>(static_cast<std::size_t>(cfg.d.nc), 1.0 / static_cast<double>(cfg.d.nc));
  }
  RxszConfig cfg;
};

// Propane (a precursor) and H2O (not one) with water as steam, in LB/H and
// the English units: C1 = C10 = C14 = C37 = 1, C11 = C12 = 1e-6,
// C13 = 2.1583993174699e-4; gravity 9.806599617004395 / 0.3048 ft/s2.
TEST_F(RxszEquations, ResidualsAtAHandWorkedPoint) {
  // No NON COKE PRECURSORS statement is given, so the default list applies and H2O is not a
  // precursor.
  configure("PROPANE, H2O");
  // The point supplies usable values for every variable not set below, which the property calls
  // need even where no checked row uses them.
  RxszBlock b(cfg, fcctest::realistic_point(cfg, {0.6, 0.4}));
  std::vector<double>& x = b.x;
  // The block's at() is already 0-based, unlike Layout::at, so nothing is subtracted here.
  auto X = [&](Pos q, int k = 0) -> double& { return x[b.at(q, k)]; };
  X(kRXEfflMoles) = 20;
  X(kRXEfflMoles, kMvol) = 1500;
  X(kRXEfflVolFlowIn) = 31000;
  X(kRXEfflMoles, kFrac) = 0.6;
  X(kRXEfflMoles, kFrac + 1) = 0.4;
  X(kEntrHCMoles) = 2;
  X(kEntrHCMoles, kMvol) = 1400;
  X(kInletSolidMass) = 2e6;
  X(kVolEntPerMassCat) = 1.5;
  X(kEntrHCMoles, kFrac) = 0.9;
  // Deliberately not zero: a non-precursor's row is its entrained fraction alone, so the residual
  // must be 0.05.
  X(kEntrHCMoles, kFrac + 1) = 0.05;
  X(kStripdHCMoles) = 18;
  X(kStripdHCMoles, kFrac) = 0.55;
  // 0.55 + 0.44 falls short of 1, which leaves -0.01 in the row of the fractions' sum.
  X(kStripdHCMoles, kFrac + 1) = 0.44;
  X(kEntStrpdSplitFrac) = 0.8;
  // Energy balance: every heat term.
  X(kSpentSolidMass) = 2.0001e6;
  X(kSpentSolidMass, kSolidEnth) = 240;
  X(kAdjEntrCokeMass) = 100;
  X(kDHEntCokeAds) = 50;
  X(kInletSolidMass, kSolidEnth) = 245;
  X(kStmToDBMoles) = 120;
  X(kStmToDBMoles, kEnth) = 9000;
  X(kEntrHCMoles, kEnth) = 30000;
  X(kStripdHCMoles, kEnth) = 31000;
  X(kStmToSPMoles) = 10;
  X(kStmToSPMoles, kEnth) = 9100;
  X(kRXEfflMoles, kEnth) = 32000;
  X(kInletStmMoles) = 130;
  X(kInletStmMoles, kEnth) = 8000;
  X(kHeatLoss) = 0.25;
  // Coke moles, geometry, pressure drop, efficiency at t = 0.
  X(kMolesCokeIn) = 10;
  X(kInletSolidMass, kCokeOnCat + 1) = 0.9;
  X(kMassCokeIn) = 140;
  X(kStripWellXsectArea) = 200;
  X(kStripWellDiam) = 18;
  X(kStripWellAnnulDiam) = 6;
  X(kStripCatDP) = 2.5;
  X(kDPParam) = 1.1;
  X(kStripWellHeight) = 32;
  X(kBulkDensity) = 40;
  X(kStmToCatRatio) = 1.2;
  // Equal to the steam ratio above, which makes the tanh argument 0 and the efficiency half of its
  // upper bound, 50 x 0.9 = 45.
  X(kStripEffParam1, 1) = 1.2;
  X(kStripEffParam1) = 0.9;
  X(kStrippingEff) = 45;  // 50 x Strip_Eff_Param1: the row vanishes at t = 0

  eqs_int nerr = 0;
  const std::vector<double> f = b.residuals(x, &nerr);
  ASSERT_EQ(nerr, 0) << std_text();
  const long nc = 2, ns = 1, p = 2 * nc + 2 * ns + 50;
  const double g = 9.806599617004395 / 0.3048;
  struct Row {
    long row;
    double want;
    const char* what;
  };
  // The expected values repeat each equation with the numbers set above. In the energy balance the
  // solids give 480.024 - 490.005 = -9.981, the vapours 1.789 - 1.680 = 0.109, and the heat loss
  // 0.25, together -9.622.
  const Row rows[] = {
      {1, 31000 - 20 * 1500.0, "effluent volume flow"},
      {12, 2 * 1400 - 0.001 * 2e6 * 1.5, "entrained moles from the entrained volume"},
      {17, 0.9 * 2 + 0.55 * 18 - 0.6 * 20, "a precursor splits"},
      {18, 0.05, "a non-precursor is not entrained"},
      {nc + 37, 0.55 * 18 - 0.8 * 20 * 0.6, "a precursor's stripped share"},
      {nc + 38, 0.44 * 18 - 0.4 * 20, "a non-precursor leaves wholly upward"},
      {2 * nc + 37, 0.55 + 0.44 - 1, "the stripped fractions' sum"},
      {2 * nc + ns + 46,
       1e-6 * (2.0001e6 * 240 - (100 * 50 + 2e6 * 245)) +
           1e-6 * (120 * 9000 + 2 * 30000 + 18 * 31000 + 10 * 9100 - (20 * 32000 + 130 * 8000)) + 0.25,
       "energy balance"},
      {p + 20, 12.01115 * 10 - 0.9 * 140, "coke moles in"},
      {p + 24, 200 - 0.7853975 * (18 * 18 - 6 * 6), "annulus cross-section"},
      {p + 31, 2.5 - g * 1.1 * 2.1583993174699e-4 * 32 * 40, "bed pressure drop"},
      {p + 33, 0.0, "efficiency at t = 0"},
  };
  // The 1 added to the size of the expected value keeps a usable tolerance for the row that must
  // be 0.
  for (const Row& r : rows)
    EXPECT_NEAR(f[static_cast<std::size_t>(r.row - 1)], r.want, 1e-9 * (1 + std::fabs(r.want))) << r.what;
}

TEST_F(RxszEquations, EfficiencyApproachesItsBoundsWithinTheGuardedRange) {
  configure("PROPANE, H2O");
  RxszBlock b(cfg, fcctest::realistic_point(cfg, {0.6, 0.4}));
  auto X = [&](Pos q, int k = 0) -> double& { return b.x[b.at(q, k)]; };
  X(kStripEffParam1) = 0.9;
  X(kStripEffParam1, 2) = 1.0;
  // Row p + 33 with p = 56, that is row 89, at index 88.
  const std::size_t row = static_cast<std::size_t>(2 * 2 + 2 * 1 + 50 + 33 - 1);
  struct Case {
    double t, eff;  // the tanh argument and the efficiency that makes the row vanish
  };
  // The efficiency is 100 x 0.9 x 0.5 x (1 + tanh t), from 0 to 90. exp(800) overflows a double,
  // so the cases at 800 and -800 show that the row still gives a finite value at its bounds.
  for (const Case& c : {Case{0.0, 45.0}, Case{800.0, 90.0}, Case{-800.0, 0.0}, Case{1.0, 100 * 0.9 * 0.8807970779778823}}) {
    // With the third parameter at 1 the argument is the steam ratio less the second parameter, so
    // this choice makes it t.
    X(kStripEffParam1, 1) = X(kStmToCatRatio) - c.t;
    X(kStrippingEff) = c.eff;
    EXPECT_NEAR(b.residuals(b.x)[row], 0.0, 1e-12) << "t = " << c.t;
  }
}

TEST_F(RxszEquations, ARefusedPropertyCallEndsTheRowsAndNamesTheRoutine) {
  configure("PROPANE, H2O");
  RxszBlock b(cfg, fcctest::realistic_point(cfg, {0.6, 0.4}));
  // Stripped fractions that sum to 0: the second vapour call is refused.
  for (int k = 0; k < 2; ++k) b.x[b.at(kStripdHCMoles, kFrac + k)] = 0.0;
  // 777 marks a row that was never written. The pointer form of residuals is used below because it
  // leaves the caller's array visible after a failure.
  std::vector<double> f(static_cast<std::size_t>(b.neqn()), 777.0);
  clear_units();
  const eqs_int nerr = b.residuals(b.x.data(), f.data());
  EXPECT_GT(nerr, 0);
  const long nc = 2;
  // Rows are filled in order and stop at the refused call: with two components rows 1 to 36 are
  // written and 37 onwards keep the mark.
  for (long i = 1; i <= b.neqn(); ++i)
    if (i < nc + 35)
      EXPECT_NE(f[static_cast<std::size_t>(i - 1)], 777.0) << "row " << i << " written";
    else
      EXPECT_EQ(f[static_cast<std::size_t>(i - 1)], 777.0) << "row " << i << " not written";
  // The box names the residual routine and the property routine, and goes to both the console and
  // the output unit.
  const std::vector<std::string> want = {" ===== Error in EQS_RXSZRES Routine =====   ",
                                         "    Error Returned from EQS_THERMO Routine  ",
                                         "    Calls to Routine                        "};
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);

  // The twin stops at the same call with the same lines.
  eqhost::set_int("SPAR", 1);
  clear_units();
  // The marks are put back, or the rows left by the first evaluation would pass for rows of the
  // twin.
  std::fill(f.begin(), f.end(), 777.0);
  EXPECT_GT(b.residuals(b.x.data(), f.data()), 0);
  // Index nc + 33 is row 36, the last one written, and the next index is row 37, the first
  // untouched one.
  EXPECT_NE(f[static_cast<std::size_t>(nc + 33)], 777.0);
  EXPECT_EQ(f[static_cast<std::size_t>(nc + 34)], 777.0);
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
}

TEST_F(RxszEquations, TwinRowsAreThePlainSumsOfTheirOperands) {
  configure("PROPANE, H2O");
  RxszBlock b(cfg, fcctest::realistic_point(cfg, {0.6, 0.4}));
  auto X = [&](Pos q, int k = 0) { return b.x[b.at(q, k)]; };
  // From here the same residual call evaluates the twin instead of the real equations.
  eqhost::set_int("SPAR", 1);
  eqs_int nerr = 0;
  const std::vector<double> f = b.residuals(b.x, &nerr);
  ASSERT_EQ(nerr, 0);
  const long nc = 2, ns = 1, p = 2 * nc + 2 * ns + 50;
  // The efficiency's four inputs enter the twin only through this sum, so its derivatives with
  // respect to them are equal.
  const double s = X(kStmToCatRatio) + X(kStripEffParam1) + X(kStripEffParam1, 1) + X(kStripEffParam1, 2);
  struct Row {
    long row;
    double want;
    const char* what;
  };
  // Operands are added where the real row subtracts or multiplies, so a zero factor or two
  // cancelling terms cannot hide that a row depends on a variable. An operand used twice counts
  // twice.
  const Row rows[] = {
      {6, X(kInletStmDP) + X(kInletStmMoles, kPres) + X(kStmToSPMoles, kPres), "a minus becomes a plus"},
      {2 * nc + 37, X(kStripdHCMoles, kFrac) + X(kStripdHCMoles, kFrac + 1) + 1, "fractions plus the constant"},
      {18, X(kEntrHCMoles, kFrac + 1), "a non-precursor's fraction alone"},
      {p + 24, 3.39159 + 1 + X(kStripWellXsectArea) + 2 * X(kStripWellDiam) + 2 * X(kStripWellAnnulDiam),
       "a square's base twice"},
      {2 * nc + ns + 46,
       X(kHeatLoss) + X(kAdjEntrCokeMass) + X(kDHEntCokeAds) + X(kStmToDBMoles) + X(kStmToDBMoles, kEnth) +
           X(kEntrHCMoles) + X(kEntrHCMoles, kEnth) + X(kStripdHCMoles) + X(kStripdHCMoles, kEnth) + 4e-6 +
           X(kRXEfflMoles) + X(kRXEfflMoles, kEnth) + X(kInletSolidMass) + X(kInletSolidMass, kSolidEnth) +
           X(kInletStmMoles) + X(kInletStmMoles, kEnth) + X(kStmToSPMoles) + X(kStmToSPMoles, kEnth) +
           X(kSpentSolidMass) + X(kSpentSolidMass, kSolidEnth),
       "heat balance: both heat factors twice"},
      {p + 33, 0.01 + X(kStrippingEff) + 1.5 + 2 * (std::exp(s) + std::exp(-s)), "efficiency through s"},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(f[static_cast<std::size_t>(r.row - 1)], r.want, 1e-9 * std::fabs(r.want)) << r.what;
}

// The twin's derivative through the Jacobian member: at the declared
// entries the twin's derivatives (against central differences of the
// twin), zero exactly at the listed entries, and no dependence outside the
// pattern.
TEST_F(RxszEquations, TwinDerivativeIsNonZeroExactlyOnTheDeclaredEntriesButTheListedOnes) {
  struct Case {
    const char* what;
    std::string hc, steam;
    bool s_zero;
    std::size_t notes;  // 0: not counted
  };
  // The third case has four more zero entries than the first, 47 + 4 = 51. The derivative of
  // exp(s) + exp(-s) is exp(s) - exp(-s), which vanishes at s = 0 for each of the four variables
  // in the sum.
  const Case cases[] = {
      {"five components, H2O not a precursor, water", "METHANE, PROPANE, G-LMP, L-P-LMP, H2O", "WATER", false, 47},
      {"one component, two steam components", "PROPANE", "WATER, N2", false, 0},
      {"the efficiency's sum at 0", "METHANE, PROPANE, G-LMP, L-P-LMP, H2O", "WATER", true, 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    configure(c.hc, c.steam);
    std::vector<double> y(static_cast<std::size_t>(cfg.d.nc), 1.0 / static_cast<double>(cfg.d.nc));
    RxszBlock b(cfg, fcctest::realistic_point(cfg, y));
    // The third parameter takes the negative of the other three, which brings the sum to 0.
    if (c.s_zero)
      b.x[b.at(kStripEffParam1, 2)] =
          -(b.x[b.at(kStmToCatRatio)] + b.x[b.at(kStripEffParam1)] + b.x[b.at(kStripEffParam1, 1)]);
    // Taken after the change above, because which entries are expected to vanish depends on the
    // point as well as on the configuration.
    const auto notes = fcctest::twin_notes(cfg, b.x);
    if (c.notes > 0) {
      EXPECT_EQ(notes.size(), c.notes);
    }
    eqhost::set_int("SPAR", 1);
    eqs_int nerr = 0;
    const std::vector<double> a = b.jacobian_values(&nerr);
    ASSERT_EQ(nerr, 0) << std_text();
    std::set<std::pair<long, long>> zero, declared;
    for (std::size_t k = 0; k < a.size(); ++k) {
      declared.insert({b.rows[k], b.cols[k]});
      // Compared with exact zero: a small derivative still counts as a dependence.
      if (a[k] == 0.0) zero.insert({b.rows[k], b.cols[k]});
    }
    // The set drops repeated pairs, so a smaller count than the number of values reveals a
    // duplicate.
    EXPECT_EQ(declared.size(), a.size()) << "an entry is declared twice";
    // Equality works both ways: an unexpected zero fails, and so does a listed entry that turns
    // out not to be zero.
    EXPECT_EQ(zero, notes);
    // The twin's rows add quantities of very different sizes: a step large
    // enough for its differences not to be lost in the sums.
    const fcctest::FdReport r = fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { f = b.residuals(xv); }, b.x,
        static_cast<int>(b.neqn()), b.rows, b.cols, a, 1e-5, 1e-7, 1e-4, 1.0);
    EXPECT_TRUE(r.ok) << r.message;
    // Exact zero is right here, since moving a variable that a row does not use leaves that row's
    // value unchanged to the last bit.
    EXPECT_EQ(r.outside, 0.0) << "row " << r.outside_row << " column " << r.outside_col;
  }
}

}  // namespace
