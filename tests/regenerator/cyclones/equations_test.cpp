// The cyclone's residuals, structural twin and Jacobian at a realistic
// point: hand-worked rows with quench and water inside the list, the
// pressure rows at the start values in absolute and gauge units, the
// Jacobian against central differences, the twin's derivative against the
// declared pattern and the host's own zero derivatives, the failure of the
// vapour properties, the work space and pass splits, and the derivative
// routines' stop beyond 100 directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"
#include "tests/frame/stop_check.h"
#include "tests/support/block_test.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgcy_block.h"

namespace {

namespace rgcy = fcc::rgcy;
using fcctest::RgcyBlock;
using namespace fcc::rgcy;

// Water comes last here, so a dry component has the same index in the dry lists as in the full
// list. Tests that need the two to differ use another order.
const std::string kFlue = "N2, O2, CO, CO2, H2O";

std::string config(const std::string& list, bool quench, const std::string& extra = "") {
  return "MODEL TYPE = CYCLONE\n"
         "TITLE = First-stage regenerator cyclone\n"
         "STREAM COMPONENTS = " + list + "\n" +
         "QUENCH STREAM = " + (quench ? "YES" : "NO") + "\n" +
         "MASS FLOW UNITS = KG/H\n" + extra;
}

class Equations : public fcctest::BlockTest<RgcyBlock> {
 protected:
  // The unit set is fixed before a block is built, as building one reads the configuration and
  // with it the units.
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("CYC1");
  }
  RgcyBlock block(const std::string& list, bool quench, const std::string& extra = "") {
    RgcyBlock b(model_dir(), "CYC1", config(list, quench, extra));
    // A fatal assertion cannot be used in a function that returns a value, so a failed setup is
    // reported here and the test goes on with the block.
    EXPECT_TRUE(b.ok()) << std_text();
    return b;
  }
};

// Rows by their place in the residual vector (1-based), from the row table.
struct Rows {
  // nc is the number of components, w the position of water counted from 1, or 0 without water,
  // and q is 1 with quench and 0 without. For five components with water and no quench the table
  // gives energy 4, vapour pressure 5, enthalpy 6, molar volume 7, balances 8 to 12, dry moles 13,
  // mole percents 14 to 17, weight percents 18 to 21, solid pressure 24 and last row 48.
  long nc, w, q;
  long dry() const { return w > 0 ? nc - 1 : nc; }
  long energy() const { return 4 + 2 * q; }
  long vap_pres() const { return energy() + 1; }
  // This row exists only with quench. Without it the same number belongs to the enthalpy row, so
  // callers must check for quench before using it.
  long quench_dp() const { return vap_pres() + 1; }
  long enthalpy() const { return vap_pres() + q + 1; }
  long mvol() const { return enthalpy() + 1; }
  // k counts components from 1, while e in the two percent rows counts dry components from 0.
  long balance(long k) const { return mvol() + k; }
  long dry_moles() const { return mvol() + nc + 1; }
  long molpct(long e) const { return dry_moles() + 1 + e; }
  long wtpct(long e) const { return dry_moles() + 1 + dry() + e; }
  // Two further rows stand between the last weight percent and this one, which is why 3 is added
  // and not 1.
  long solid_pres() const { return dry_moles() + 2 * dry() + 3; }
  long solid_dp() const { return solid_pres() + 1; }
  long solid_enthalpy() const { return solid_pres() + 2; }
  long solid_density() const { return solid_pres() + 3; }
  long bulk() const { return solid_density() + 16; }
  long vel_head() const { return bulk() + 3; }
  long last() const { return vel_head() + 2; }
};

TEST_F(Equations, HandWorkedRowsWithQuenchAndWaterInsideTheList) {
  RgcyBlock b = block("N2, O2, H2O, CO, CO2", true);
  ASSERT_EQ(b.w, 3);
  const Rows r{b.nc, b.w, 1};
  // The row table is checked against the block's own equation count first; if it were off, the
  // rows below would be compared with the wrong equations.
  ASSERT_EQ(r.last(), b.neqn);
  const std::vector<double> f = residuals(b, b.x);
  // X reads a variable through the layout, with k counted from 0 inside its group. F takes row
  // numbers from 1, as the row table gives them.
  auto X = [&](int out, long k = 0) { return b.at(out, k); };
  auto F = [&](long row) { return f[static_cast<std::size_t>(row - 1)]; };
  // Metric: kmol/h x kcal/kmol and kg/h x kcal/kg into MM kcal/h.
  EXPECT_NEAR(b.conv[10], 1e-6, 1e-18);
  EXPECT_NEAR(b.conv[11], 1e-6, 1e-18);
  // Heat in with inlet vapour, quench and inlet solids, less heat out with outlet vapour and
  // solids, less the heat loss. Vapour uses the molar factor and solids the mass factor; both are
  // 1e-6 here only because the mass-flow unit is kilograms.
  const double energy = (X(kInVap, kMoles) * X(kInVap, kEnth) + X(kQVap, kMoles) * X(kQVap, kEnth) -
                         X(kOutVap, kMoles) * X(kOutVap, kEnth)) * 1e-6 +
                        (X(kInSolid, kSolidMass) * X(kInSolid, kSolidEnth) -
                         X(kOutSolid, kSolidMass) * X(kOutSolid, kSolidEnth)) * 1e-6 - X(kCycl, kHeatLoss);
  EXPECT_NEAR(F(r.energy()), energy, 1e-9);
  // Both vapour pressure rows subtract the same losses, the vapour loss and the inlet velocity
  // head; they differ in the stream they start from and that stream's own drop.
  const double drops = X(kCycl, kDpVapor) + X(kCycl, kDpVelIn);
  EXPECT_NEAR(F(r.vap_pres()), X(kOutVap, kPres) - X(kInVap, kPres) + X(kInDp) + drops, 1e-9);
  EXPECT_NEAR(F(r.quench_dp()), X(kOutVap, kPres) - X(kQVap, kPres) + X(kQDp) + drops, 1e-9);
  // Balance of CO, the fourth component.
  EXPECT_NEAR(F(r.balance(4)),
              X(kOutFrac, 3) * X(kOutVap, kMoles) - X(kInFrac, 3) * X(kInVap, kMoles) - X(kQFrac, 3) * X(kQVap, kMoles),
              1e-9);
  // Dry entry 3 belongs to CO (the third non-water component).
  const double yw = X(kOutFrac, 2);
  EXPECT_NEAR(F(r.dry_moles()), X(kDryMoles) - X(kOutVap, kMoles) * (1 - yw), 1e-9);
  // The row is multiplied through by the dry fraction, so it holds no division by 1 - yw.
  EXPECT_NEAR(F(r.molpct(2)), X(kDryMolPct, 2) * (1 - yw) - 100 * X(kOutFrac, 3), 1e-9);
  const double mw_h2o = 18.01528, mw_co = 28.0101;
  EXPECT_NEAR(b.mw[2], mw_h2o, 1e-3);
  EXPECT_NEAR(b.mw[3], mw_co, 1e-3);
  // Dry gas mass is the inlet and quench mass less the mass of water in the outlet vapour.
  const double dry_mass = X(kInMass) + X(kQMass) - X(kOutVap, kMoles) * yw * b.mw[2];
  EXPECT_NEAR(F(r.wtpct(2)), X(kDryWtPct, 2) * dry_mass - X(kDryMolPct, 2) * X(kDryMoles) * b.mw[3], 1e-6);
  EXPECT_NEAR(F(r.solid_pres()), X(kOutSolid, kSolidPres) - X(kCycl, kDpDipleg) + X(kCycl, kDpSolid) +
                                     X(kCycl, kDpVelIn) - (X(kInSolid, kSolidPres) - X(kInSolidDp)),
              1e-9);
  EXPECT_NEAR(F(r.solid_dp()), X(kInSolid, kSolidPres) - X(kInSolidDp) - X(kInVap, kPres) + X(kInDp), 1e-9);
  // Bulk density: kg/m3 x m3/h into kg/h, kg/h over kg/m3 into m3/h.
  const double volume = X(kInVolume) + X(kQVolume) + X(kInSolid, kSolidMass) / X(kInSolid, kSolidDens);
  // Written as density times volume less mass, with the solids' own volume, mass over density,
  // added to the gas volumes.
  EXPECT_NEAR(F(r.bulk()), X(kCycl, kBulk) * volume - X(kInMass) - X(kQMass) - X(kInSolid, kSolidMass), 1e-6);
  const double u = X(kCycl, kInletVel);
  // The factor 0.001 takes Pa to kPa. With a parameter of 1, a density of 20 and a velocity of 20
  // the second term is 8, so the row is zero at a velocity head of 4 kPa.
  EXPECT_NEAR(F(r.vel_head()), 2 * X(kCycl, kDpVelIn) - 0.001 * X(kCycl, kDpVelParm) * X(kCycl, kBulk) * u * u,
              1e-9);
  EXPECT_NEAR(F(r.last() - 1), X(kCycl, kDpVapParm) * X(kCycl, kDpVapor), 1e-12);
  EXPECT_NEAR(F(r.last()), X(kCycl, kDpSolidParm) * X(kCycl, kDpSolid), 1e-12);
}

TEST_F(Equations, WithoutQuenchTheOutletCompositionIsTheInlets) {
  RgcyBlock b = block(kFlue, false);
  const Rows r{b.nc, b.w, 0};
  std::vector<double> x = b.x;
  // Whatever the flows, a component row is the difference of the fractions.
  x[static_cast<std::size_t>(b.o.at(kOutVap, kMoles) - 1)] *= 3.0;
  const std::vector<double> f = residuals(b, x);
  for (long k = 1; k <= b.nc; ++k)
    EXPECT_DOUBLE_EQ(f[static_cast<std::size_t>(r.balance(k) - 1)], b.at(kOutFrac, k - 1) - b.at(kInFrac, k - 1));
  // A pressure-loss parameter of 0 makes its row 0 for any loss.
  x[static_cast<std::size_t>(b.o.at(kCycl, kDpVapParm) - 1)] = 0.0;
  x[static_cast<std::size_t>(b.o.at(kCycl, kDpVapor) - 1)] = 123.0;
  // The residual vector counts from 0, so last() - 2 is row last() - 1, the one with the vapour
  // loss.
  EXPECT_EQ(residuals(b, x)[static_cast<std::size_t>(r.last() - 2)], 0.0);
}

// The start values satisfy the vapour's pressure chain, the solid inlet's
// drop and the velocity head in every pressure unit: the gauge units'
// offset enters no row. (The equations' units are looked up once per
// process: one unit a test.)
struct PressureUnit {
  const char* unit;
  double kpa;  // kPa per unit of a pressure difference
};
class PressureUnits : public Equations, public ::testing::WithParamInterface<PressureUnit> {};

TEST_P(PressureUnits, StartValuesSatisfyThePressureRows) {
  // The pressure unit must be current before the block is built, since the units are then looked
  // up and kept.
  ASSERT_TRUE(eqhost::units::set_current(GetParam().unit));
  RgcyBlock b = block(kFlue, true);
  const Rows r{b.nc, b.w, 1};
  // The start values are used here, not the test point b.x, which need not satisfy any row.
  const std::vector<double> f = residuals(b, b.start_values);
  for (long row : {r.vap_pres(), r.quench_dp(), r.solid_dp(), r.vel_head()})
    EXPECT_NEAR(f[static_cast<std::size_t>(row - 1)], 0.0, 1e-9) << "row " << row;
  // The velocity head in kPa: 0.0005 K rho u^2 (K = 1 at the start).
  auto X = [&](int out, long k = 0) { return b.start_values[static_cast<std::size_t>(b.o.at(out, k) - 1)]; };
  EXPECT_EQ(X(kCycl, kDpVelParm), 1.0);
  // The velocity head is converted to kPa so that one formula serves all four units. PSIA and PSIG
  // share a factor because it applies to a pressure difference, where the gauge offset drops out.
  EXPECT_NEAR(X(kCycl, kDpVelIn) * GetParam().kpa, 0.0005 * X(kCycl, kBulk) * std::pow(X(kCycl, kInletVel), 2),
              1e-12);
  // At the start the outlet lies below the inlet by the velocity head alone. Together with the
  // zero pressure row this means the inlet drop and the vapour loss add up to nothing.
  EXPECT_NEAR(X(kOutVap, kPres), X(kInVap, kPres) - X(kCycl, kDpVelIn), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cyclone, PressureUnits,
                         ::testing::Values(PressureUnit{"KPA", 1.0}, PressureUnit{"PSIA", 6.894757293168361},
                                           PressureUnit{"PSIG", 6.894757293168361}, PressureUnit{"BARG", 100.0}),
                         [](const auto& info) { return std::string(info.param.unit); });

class UnitSets : public Equations, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnitSets, JacobianMatchesCentralDifferences) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", GetParam()));
  struct Case {
    std::string list;
    bool quench;
  };
  // The lists put water last, first and second, and once make it the only component, where there
  // are no dry components and the percent rows vanish.
  const Case cases[] = {
      {kFlue, false},
      {kFlue, true},
      {"H2O, N2, O2, CO, CO2", false},
      {"N2, H2O, O2, CO, CO2", true},
      {"N2, O2, CO, CO2, SO2, H2O", true},
      {"H2O", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list + (c.quench ? ", quench" : ""));
    RgcyBlock b = block(c.list, c.quench);
    std::vector<double> f_jac;
    const std::vector<double> a = jacobian(b, 500000, nullptr, &f_jac);
    // Differences are taken of the same residual routine that the Jacobian differentiates, so this
    // checks the derivatives and the pattern, not the equations; the hand-worked rows do that.
    const fcctest::FdReport rep = fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { f = residuals(b, xv); }, b.x,
        static_cast<int>(b.neqn), b.rows, b.cols, a, 1e-6, 1e-8);
    EXPECT_TRUE(rep.ok) << rep.message;
    // A difference found at a place the pattern does not declare would mean a missing entry, which
    // the solver would not see in the values alone.
    EXPECT_EQ(rep.outside, 0.0) << "row " << rep.outside_row << " column " << rep.outside_col;
    // F comes back with the residuals at X.
    const std::vector<double> f = residuals(b, b.x);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_DOUBLE_EQ(f_jac[i], f[i]) << "row " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Cyclone, UnitSets, ::testing::Values("METRIC", "ENGLISH"),
                         [](const auto& info) { return std::string(info.param); });

// The entries of the property rows at which the host's properties do not
// depend on the variable: the vapour's enthalpy and molar volume (from the
// host's property derivatives), the solids' enthalpy and density (from the
// coke thermal properties' differences).
std::set<std::pair<long, long>> host_zeros(RgcyBlock& b, long q) {
  const Rows r{b.nc, b.w, q};
  std::set<std::pair<long, long>> z;
  const eqs_int one = 1;
  // d holds two blocks of nc + 2 derivatives, so its size covers the full capacity of 175
  // components.
  double rl[20], rv[20], r3[176], r4[176], r5[176], d[2 * 175 + 4];
  const double* y = &b.at(kOutFrac);
  eqs_int err = 0;
  EQS_THERMODX(b.topt, &one, &b.nc, b.nums, y, y, &b.at(kOutVap, kTemp), &b.at(kOutVap, kPres), rl, rv, r3, r4, r5, d,
               &err);
  EXPECT_EQ(err, 0);
  // Each block lists the fractions first, then temperature, then pressure; molar volume comes
  // before enthalpy. For five components m is 7, so d[5] is the molar volume's temperature
  // derivative and d[12] the enthalpy's.
  const long m = b.nc + 2;
  for (long j = 0; j < m; ++j) {
    const long col = j < b.nc ? b.o.at(kOutFrac, j) : b.o.at(kOutVap, j == b.nc ? kTemp : kPres);
    if (d[j] == 0.0) z.insert({r.mvol(), col});
    if (d[m + j] == 0.0) z.insert({r.enthalpy(), col});
  }
  // Twelve inputs for each of three properties: dx[0] to dx[11] belong to the enthalpy and dx[12]
  // to dx[23] to the density. The last twelve are not needed for these rows.
  double props[3], dx[36];
  const char a1 = ' ';
  EQS_COKTHERMDX(&a1, &b.at(kOutCoke), &b.at(kOutSolid, kSolidTemp), &b.at(kOutSolid, kSolidPres),
                 &b.at(kOutSolid, kCatDens), &b.at(kOutSolid, kCokeDens), &b.at(kOutSolid, kCatCp),
                 &b.at(kOutSolid, kCokeCp), props, dx, &err);
  EXPECT_EQ(err, 0);
  // The columns must stand in the order in which the inputs are passed above: six coke values,
  // then temperature, pressure, the two densities and the two heat capacities. A swap would assign
  // a zero to the wrong variable.
  const long input_col[12] = {b.o.at(kOutCoke, 0), b.o.at(kOutCoke, 1), b.o.at(kOutCoke, 2), b.o.at(kOutCoke, 3),
                              b.o.at(kOutCoke, 4), b.o.at(kOutCoke, 5), b.o.at(kOutSolid, kSolidTemp),
                              b.o.at(kOutSolid, kSolidPres), b.o.at(kOutSolid, kCatDens), b.o.at(kOutSolid, kCokeDens),
                              b.o.at(kOutSolid, kCatCp), b.o.at(kOutSolid, kCokeCp)};
  for (int m12 = 0; m12 < 12; ++m12) {
    if (dx[m12] == 0.0) z.insert({r.solid_enthalpy(), input_col[m12]});
    if (dx[12 + m12] == 0.0) z.insert({r.solid_density(), input_col[m12]});
  }
  return z;
}

TEST_F(Equations, TwinDerivativeIsNonZeroExactlyWhereTheRowsDepend) {
  struct Case {
    std::string list;
    bool quench;
  };
  for (const Case& c : {Case{kFlue, false}, Case{kFlue, true}, Case{"H2O", false}, Case{"H2O, N2, O2, CO, CO2", true}}) {
    SCOPED_TRACE(c.list + (c.quench ? ", quench" : ""));
    RgcyBlock b = block(c.list, c.quench);
    // The zeros are gathered while SPAR is still 0, and the switch to the twin follows.
    std::set<std::pair<long, long>> zeros = host_zeros(b, c.quench ? 1 : 0);
    eqhost::set_int("SPAR", 1);
    const std::vector<double> a = jacobian(b);
    std::set<std::pair<long, long>> declared;
    for (std::size_t p = 0; p < a.size(); ++p) {
      const std::pair<long, long> e{b.rows[p], b.cols[p]};
      declared.insert(e);
      // The check works both ways: a declared entry must be non-zero unless the host reports a
      // zero for it, and must be zero if it does. A twin term that cancelled, or a declared entry
      // with no dependence behind it, would both fail.
      EXPECT_EQ(a[p] != 0.0, zeros.count(e) == 0) << "row " << e.first << " column " << e.second;
    }
    // No dependence outside the pattern, and the declared values agree.
    const fcctest::FdReport rep = fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { f = residuals(b, xv); }, b.x,
        static_cast<int>(b.neqn), b.rows, b.cols, a, 1e-5, 1e-8, 1e-4, 1e-2);
    EXPECT_TRUE(rep.ok) << rep.message;
    // The vapour's pressure rows carry no pressure factor: unit slopes.
    const Rows r{b.nc, b.w, c.quench ? 1 : 0};
    for (std::size_t p = 0; p < a.size(); ++p) {
      if (b.rows[p] == r.vap_pres() || (c.quench && b.rows[p] == r.quench_dp())) {
        EXPECT_EQ(a[p], 1.0);
      }
    }
    // The setting belongs to the host and not to the block, so it is put back before the next case
    // builds one.
    eqhost::set_int("SPAR", 0);
  }
}

// In the twin, products become sums and minus signs become plus signs, so a derivative cannot
// vanish because a variable happens to be zero or two terms cancel. The expected values below come
// from rewriting the real rows this way.
TEST_F(Equations, TwinRowsFoldTheirConstants) {
  RgcyBlock b = block(kFlue, false);
  const Rows r{b.nc, b.w, 0};
  eqhost::set_int("SPAR", 1);
  const std::vector<double> f = residuals(b, b.x);
  auto F = [&](long row) { return f[static_cast<std::size_t>(row - 1)]; };
  auto X = [&](int out, long k = 0) { return b.at(out, k); };
  EXPECT_NEAR(F(r.vap_pres()), X(kInVap, kPres) + X(kOutVap, kPres) + X(kInDp) + X(kCycl, kDpVelIn) +
                                   X(kCycl, kDpVapor), 1e-9);
  // The real row is the dry percent times (1 - yw) less 100 times the fraction. Its constants 1
  // and 100 add up to 101, and water is at index 4 in this list.
  EXPECT_NEAR(F(r.molpct(0)), X(kDryMolPct, 0) + 101 + X(kOutFrac, 4) + X(kOutFrac, 0), 1e-9);
  // Row 34: 4 + 3.14159 folded, the diameter counted for its square.
  EXPECT_NEAR(F(r.bulk() - 2), 7.14159 + X(kCycl, kInletArea) + 2 * X(kCycl, kInletDiam) + b.conv[13], 1e-9);
  // The square of the velocity counts as two factors, hence 2 times the velocity and a slope of 2.
  EXPECT_NEAR(F(r.vel_head()), 2 + X(kCycl, kDpVelIn) + X(kCycl, kDpVelParm) + b.conv[12] + X(kCycl, kBulk) +
                                   2 * X(kCycl, kInletVel), 1e-9);
}

TEST_F(Equations, FailedVapourPropertiesEndTheRows) {
  for (int spar : {0, 1}) {
    SCOPED_TRACE(spar ? "twin" : "residuals");
    eqhost::set_int("SPAR", spar);
    RgcyBlock b = block(kFlue, true);
    const Rows r{b.nc, b.w, 1};
    b.at(kOutVap, kTemp) = -300.0;  // below 0 K: the host refuses
    clear_units();
    std::vector<double> f(static_cast<std::size_t>(b.neqn), -7.0);
    EXPECT_GE(b.residuals(b.x.data(), f.data()), 1);
    // The rows are filled in order and the vapour properties are needed from the enthalpy row on.
    // With quench that is row 9, so rows 1 to 8 are written and the rest keep the mark -7.
    for (long i = 1; i < r.enthalpy(); ++i) EXPECT_NE(f[static_cast<std::size_t>(i - 1)], -7.0) << "row " << i;
    for (long i = r.enthalpy(); i <= b.neqn; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i - 1)], -7.0) << "row " << i;
    const std::vector<std::string> want = {" ===== Error in EQS_RGCYRES Routine =====",
                                           "    Error Returned from EQS_THERMO Routine",
                                           "    From Call for Outlet Vapor Properties"};
    EXPECT_EQ(lines(eqhost::kUnitStd), want);
    EXPECT_EQ(lines(eqhost::kUnitOut), want);
    // The Jacobian stops after the failed pass and writes nothing.
    clear_units();
    eqs_int err = 0;
    const std::vector<double> a = jacobian(b, 500000, &err);
    EXPECT_GE(err, 1);
    for (double v : a) EXPECT_EQ(v, -1.0);
    EXPECT_EQ(lines(eqhost::kUnitStd), want);
  }
}

TEST_F(Equations, EveryPassSplitGivesTheSameValues) {
  RgcyBlock b = block(kFlue, true);
  ASSERT_GE(b.ndir, 13);  // the outlet solid's enthalpy row has 13 entries
  const std::vector<double> one = jacobian(b);
  // Work space for one direction: the derivatives of the variables, the residuals, 10 coke values,
  // two property arrays of 20 and three arrays over the components. Here that is 96 + 51 + 10 + 40
  // + 15 = 212 words.
  const eqs_int per_direction = b.nvar + b.neqn + 10 + 2 * 20 + 3 * b.nc;
  struct Case {
    // A pass is bounded by the group limit and by how many directions fit into the work space.
    // Room for three directions splits the 13 or more into at least five passes; in the last case
    // the limit allows five but the space only two.
    eqs_int limit, lwork;
  } cases[] = {{1, 500000}, {4, 500000}, {100, per_direction * 3}, {100, per_direction}, {5, per_direction * 2}};
  for (const Case& c : cases) {
    eqhost::set_int("MAXGROUP", c.limit);
    const std::vector<double> a = jacobian(b, c.lwork);
    // Exact equality is meant: how directions are grouped must not change even the last digit of a
    // value.
    for (std::size_t p = 0; p < a.size(); ++p) EXPECT_EQ(a[p], one[p]) << "limit " << c.limit << " LWORK " << c.lwork;
  }
}

TEST_F(Equations, TooSmallAWorkSpaceAndNoDirections) {
  RgcyBlock b = block(kFlue, false);
  // The size passed is the need of a single direction, 83 + 48 + 10 + 40 + 15 = 196 words without
  // quench.
  expect_workspace_refusal_and_no_directions(b, b.nvar + b.neqn + 10 + 2 * 20 + 3 * b.nc, "CYC1");
}

TEST_F(Equations, JacobianRefusesABlockOfOtherCounts) {
  RgcyBlock b = block(kFlue, false);
  // The caller's variable count no longer agrees with the 83 that five components without quench
  // require. The refusal must come before anything is written, so the values keep their mark.
  b.nvar -= 1;
  eqs_int err = 0;
  const std::vector<double> a = jacobian(b, 500000, &err);
  EXPECT_EQ(err, 1);
  for (double v : a) EXPECT_EQ(v, -1.0);
}

TEST_F(Equations, DerivativeRoutinesStopBeyond100Directions) {
  static RgcyBlock* b = nullptr;
  static RgcyBlock blk = block(kFlue, false);
  b = &blk;
  static std::vector<double> gx, gf, gck, grl, grv, g3, g4, g5, f;
  // The leading dimension equals the number of directions, so the arrays are large enough for all
  // 101 and it is the direction count itself that brings the stop.
  const eqs_int n = 101, ld = 101;
  gx.assign(static_cast<std::size_t>(ld * b->nvar), 0.0);
  gf.assign(static_cast<std::size_t>(ld * b->neqn), 0.0);
  gck.assign(ld * 10, 0.0);
  grl.assign(ld * 20, 0.0);
  grv.assign(ld * 20, 0.0);
  g3.assign(ld * 176, 0.0);
  g4 = g5 = g3;
  f.assign(static_cast<std::size_t>(b->neqn), 0.0);
  // The residual routine and its twin carry separate limits, so each is called, and the expected
  // message names the one that stopped.
  for (auto routine : {G_EQS_RGCYRES, G_EQS_RGCYNS}) {
    fcctest::expect_stops_with_message(
        [&] {
          eqs_int err = 0;
          routine(&n, b->name, b->x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, b->res15, b->conv, b->units,
                  &b->nc, b->nums, b->mw, &b->quench, &b->ncoke, b->ck, gck.data(), &ld, &b->famw, b->res80, b->topt,
                  b->gopt, b->rl, grl.data(), &ld, b->rv, grv.data(), &ld, b->r3, g3.data(), &ld, b->r4, g4.data(),
                  &ld, b->r5, g5.data(), &ld, b->r6, &b->lu1, &b->lu3, &err, 32);
        },
        routine == G_EQS_RGCYRES ? "rgcyres" : "rgcyns");
  }
}

}  // namespace
