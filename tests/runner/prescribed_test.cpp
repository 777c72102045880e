// The entries of a family's prescribed regions found by name in a block,
// and the factor that takes the exact derivative to the prescribed one,
// against the power law's bridge differenced by its exponent.
#include "host/runner/prescribed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/units/units.h"
#include "tests/support/host_fixture.h"

namespace {

namespace run = eqhost::runner;
using eqhost::i64;

constexpr double kBand = 1.0e-4;
constexpr FccPrescribed kRegions[] = {
    {FCC_PRESCRIBED_POWER_BAND, "Rate_CO_Het_Burn", "CO_HET_O2_POW", "PART_PRES_O2", "KPA", kBand, "below its band"},
    {},
};

const FccFamily& row() {
  static const FccFamily r = [] {
    FccFamily f{};
    f.key = f.routine = f.builder = f.description = f.reader = f.judged = "";
    f.prescribed = kRegions;
    return f;
  }();
  return r;
}

// Two points of a rate, one whose point has no pressure, another equation
// on the exponent and the rate on the pressure.
run::Block block() {
  run::Block k;
  k.name = "FB";
  k.vars = {"PART_PRES_O2_1_1", "Part_Pres_O2_2_3", "CO_HET_O2_POW", "OTHER"};
  k.eqns = {"Rate_CO_Het_Burn         [  1,1]", "Rate_CO_Het_Burn         [  2,3]",
            "Rate_CO_Het_Burn         [  4,4]", "Rate_CO_Het_Burn_Molar   [  1,1]"};
  k.rows = {1, 1, 2, 3, 4};
  k.cols = {1, 3, 3, 3, 3};
  k.nvar = 4;
  k.neqn = 4;
  k.nnz = 5;
  k.row = &row();
  return k;
}

// The bridge Y = X (A|X| + B) of the band.
double bridge(double x, double p) {
  const double a = (p - 1.0) * std::pow(kBand, p - 2.0), b = (2.0 - p) * std::pow(kBand, p - 1.0);
  return x * (a * std::fabs(x) + b);
}

class PrescribedTest : public fcctest::HostTest {};

TEST_F(PrescribedTest, EntriesAreFoundByTheRowsPointAndTheColumn) {
  const run::Block k = block();
  const std::vector<run::PrescribedEntry> e = run::prescribed_entries(k);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].entry, 1);  // the first rate by the exponent, judged by the pressure of its point
  EXPECT_EQ(e[0].base, 0);
  EXPECT_EQ(e[1].entry, 2);
  EXPECT_EQ(e[1].base, 1);
  run::Block none = k;
  none.row = nullptr;
  EXPECT_TRUE(run::prescribed_entries(none).empty());
}

TEST_F(PrescribedTest, FactorTakesTheBridgesDerivativeToYLnBand) {
  ASSERT_TRUE(eqhost::units::set_current("KPA"));
  const run::Block k = block();
  const run::PrescribedEntry e = run::prescribed_entries(k)[0];
  struct Case {
    double x, p;
  };
  for (const Case c : {Case{5e-5, 0.5}, Case{-5e-5, 0.5}, Case{3e-5, 0.2}, Case{1e-9, 0.5}, Case{8e-5, -1.0}}) {
    SCOPED_TRACE(std::to_string(c.x) + " ^ " + std::to_string(c.p));
    const double x[4] = {c.x, 0.0, c.p, 0.0};
    const std::optional<double> f = run::prescribed_factor(e, k, x);
    ASSERT_TRUE(f);
    const double h = 1e-6;
    const double exact = (bridge(c.x, c.p + h) - bridge(c.x, c.p - h)) / (2.0 * h);
    EXPECT_NEAR(*f * exact, bridge(c.x, c.p) * std::log(kBand), 1e-7 * std::fabs(bridge(c.x, c.p)));
  }
  // The band's edge: the prescribed derivative is the exact one.
  const double edge[4] = {kBand, 0.0, 0.5, 0.0};
  EXPECT_NEAR(run::prescribed_factor(e, k, edge).value_or(0.0), 1.0, 1e-12);
  // At an exponent of 1 the model gives the power's own X ln|X|, the
  // differences the mean of it and the bridge's derivative on the left.
  for (const double t : {6.44e-7, 5e-5}) {
    const double linear[4] = {t, 0.0, 1.0, 0.0}, h = 1e-6;
    const double mean = (std::pow(t, 1.0 + h) - bridge(t, 1.0 - h)) / (2.0 * h);
    EXPECT_NEAR(run::prescribed_factor(e, k, linear).value_or(0.0) * mean, t * std::log(t),
                1e-5 * t * std::fabs(std::log(t)))
        << t;
  }
  // Outside the band, and for an exponent above 1, nothing is prescribed.
  const double beyond[4] = {2e-4, 0.0, 0.5, 0.0}, above[4] = {5e-5, 0.0, 1.5, 0.0};
  EXPECT_FALSE(run::prescribed_factor(e, k, beyond));
  EXPECT_FALSE(run::prescribed_factor(e, k, above));
}

// The band is in kPa whatever the current pressure unit.
TEST_F(PrescribedTest, TheBandIsJudgedInItsOwnUnit) {
  ASSERT_TRUE(eqhost::units::set_current("PSIA"));
  const run::Block k = block();
  const run::PrescribedEntry e = run::prescribed_entries(k)[0];
  const double inside[4] = {1e-5, 0.0, 0.5, 0.0};   // 6.9e-5 kPa
  const double outside[4] = {2e-5, 0.0, 0.5, 0.0};  // 1.4e-4 kPa
  EXPECT_TRUE(run::prescribed_factor(e, k, inside));
  EXPECT_FALSE(run::prescribed_factor(e, k, outside));
}

}  // namespace
