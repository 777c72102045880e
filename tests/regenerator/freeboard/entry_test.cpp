// The freeboard's entry routine: the registry and its box, the modes and
// the derivative option, the count check of every call, the residuals of a
// point through the driver (161 at point 1, 80 later, the twin likewise),
// the block check of point 1, the property failure of a later point and
// the trace of point 1.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/units/units.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"
#include "tests/regenerator/freeboard/fb_fixture.h"

namespace {

using namespace fbtest;

constexpr double kUnset = -7.25e33;  // a value no routine writes

// One direct call of the entry routine for point CPT of block B, as the
// driver makes it, with the host's counts NVAR and NEQN.
struct Direct {
  std::vector<double> f = std::vector<double>(200, kUnset), a = std::vector<double>(500, kUnset);
  std::vector<double> dxp = std::vector<double>(80, 0.0), dwt = std::vector<double>(4, 0.0);
  eqs_int nz = 0, ideriv = -9;

  eqs_int call(fb::Block& b, eqs_int mode, eqs_int cpt, eqs_int nvar = 80, eqs_int neqn = 136) {
    eqs_int info = mode;
    double zp = 0.0, end[1] = {1.0};
    double* xp = b.x.data() + 80 * (cpt - 1);
    double* xl = b.x.data() + 80 * b.s.points();
    EQS_RGFB(&nvar, &neqn, nullptr, nullptr, xp, xl, &zp, f.data(), a.data(), dxp.data(), dwt.data(), nullptr,
             nullptr, &cpt, nullptr, end, &nz, nullptr, nullptr, nullptr, nullptr, &ideriv, &info);
    return info;
  }
  // Positions written (values other than kUnset).
  static int written(const std::vector<double>& v) {
    int n = 0;
    for (double x : v) n += x != kUnset;
    return n;
  }
};

class FreeboardEntry : public FreeboardTest {};

TEST_F(FreeboardEntry, RegistryReusesTheSlotAndRefusesASecondModel) {
  auto b = set_up(fb::Splines::standard());
  EXPECT_EQ(b->call(1), 1);  // the same model again: slot 1 reused
  clear_units();
  auto other = block(fb::Splines::standard(), {}, "SECONDFB");
  EXPECT_EQ(other->call(1), -1);
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/max_models.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
}

TEST_F(FreeboardEntry, DerivativeOptionOnEveryCall) {
  struct Case {
    const char* cfg;
    eqs_int ideriv;
  } cases[] = {{"", 0}, {"MODEL SUPPLIED DERIVATIVES = YES\n", 1}, {"MODEL SUPPLIED DERIVATIVES = no\n", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfg);
    auto b = block(fb::Splines::standard(), c.cfg);
    b->ideriv = -5;
    ASSERT_EQ(b->call(1), 1);
    EXPECT_EQ(b->ideriv, c.ideriv);
    for (eqs_int mode : {10, 2, 7, 5}) {
      b->ideriv = -5;
      EXPECT_EQ(b->call(mode), mode);
      EXPECT_EQ(b->ideriv, c.ideriv) << "mode " << mode;
    }
  }
}

TEST_F(FreeboardEntry, RefreshChangesNothingButTheDerivativeOption) {
  auto b = set_up(fb::Splines::standard());
  Direct d;
  EXPECT_EQ(d.call(*b, 10, 1), 10);
  EXPECT_EQ(d.ideriv, 0);
  EXPECT_EQ(Direct::written(d.f), 0);
  EXPECT_EQ(Direct::written(d.a), 0);
  EXPECT_EQ(d.nz, 0);
}

TEST_F(FreeboardEntry, HostCountsOfThePointAreCheckedInEveryMode) {
  auto b = set_up(fb::Splines::standard());
  // The set-up last: its failure leaves the instance unusable.
  for (eqs_int mode : {10, 2, 7, 5, 1})
    for (auto [nvar, neqn] : {std::pair<eqs_int, eqs_int>{79, 136}, {80, 137}}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " counts " + std::to_string(nvar) + " " + std::to_string(neqn));
      clear_units();
      Direct d;
      EXPECT_EQ(d.call(*b, mode, 1, nvar, neqn), -1);
      EXPECT_EQ(Direct::written(d.f), 0);
      EXPECT_EQ(Direct::written(d.a), 0);
      EXPECT_NE(std_text(), "");  // the host's count message
    }
  // With the counts right a set-up succeeds, and then each mode.
  Direct d;
  EXPECT_EQ(d.call(*b, 1, 1), 1);
  EXPECT_EQ(d.call(*b, 2, 1), 2);
}

// A set-up again with a six-gas list is refused: the instance keeps the gas
// list of its last good read and is not evaluated at any point until a
// set-up succeeds.
TEST_F(FreeboardEntry, ARefusedGasListIsNotKeptAndTheInstanceNotEvaluated) {
  auto b = set_up(fb::Splines::standard());
  ASSERT_EQ(fcc::rgfb::instance(1).nc, 5);
  const std::string six = "REGENERATOR COMPONENTS = N2, O2, CO, CO2, H2O, SO2\n";
  write_file("FREEBRD.CFG", fb::cfg_text(fb::Splines::standard(), six));
  clear_units();
  Direct d;
  EXPECT_EQ(d.call(*b, 1, 1), -1);
  EXPECT_NE(std_text(), "");
  EXPECT_EQ(fcc::rgfb::instance(1).nc, 5);
  for (eqs_int mode : {2, 7, 5})
    for (eqs_int cpt : {1, 2}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " point " + std::to_string(cpt));
      clear_units();
      Direct p;
      EXPECT_EQ(p.call(*b, mode, cpt), -1);
      EXPECT_EQ(Direct::written(p.f), 0);
      EXPECT_EQ(Direct::written(p.a), 0);
      EXPECT_EQ(p.nz, 0);
      EXPECT_NE(std_text().find("RGFB model \"FREEBRD\" is not set up."), std::string::npos) << std_text();
    }
  write_file("FREEBRD.CFG", fb::cfg_text(fb::Splines::standard()));
  EXPECT_EQ(d.call(*b, 1, 1), 1) << std_text();
  Direct p;
  EXPECT_EQ(p.call(*b, 2, 2), 2) << std_text();
  EXPECT_EQ(Direct::written(p.f), 80);
}

TEST_F(FreeboardEntry, ResidualsOfPointOneAndOfALaterPoint) {
  auto b = set_up(fb::Splines::standard());
  ASSERT_EQ(b->call(2), 2);  // the profile is stored from X
  for (eqs_int spar : {0, 1}) {
    SCOPED_TRACE(spar ? "twin" : "residuals");
    eqhost::set_int("SPAR", spar);
    Direct d1, d2;
    EXPECT_EQ(d1.call(*b, 2, 1), 2);
    EXPECT_EQ(Direct::written(d1.f), 161);
    EXPECT_NE(d1.f[160], kUnset);
    EXPECT_EQ(d2.call(*b, 2, 3), 2);
    EXPECT_EQ(Direct::written(d2.f), 80);
    EXPECT_NE(d2.f[79], kUnset);
  }
}

TEST_F(FreeboardEntry, OutletEquationsVanishAtTheTopOfTheProfile) {
  auto b = set_up(fb::Splines::standard());
  // Outlet and final lumped values equal to the last point's.
  const eqs_int last = b->s.points();
  auto lump = [&](eqs_int j) -> double& { return b->x[static_cast<std::size_t>(fb::lumped_col(b->s, j) - 1)]; };
  auto top = [&](eqs_int v) { return b->x[static_cast<std::size_t>(fb::col(last, v) - 1)]; };
  for (eqs_int k = 0; k < 10; ++k) lump(13 + k) = top(17 + k);     // cyclone flue gas
  lump(23) = top(32);                                              // its mass
  lump(41) = top(38) - lump(58);                                   // cyclone catalyst flow
  for (eqs_int k = 1; k < 17; ++k) lump(41 + k) = lump(58 + k) = top(38 + k);
  lump(101) = top(57);                                             // final residence time
  lump(104) = top(7);                                              // final pressure drop
  lump(105) = top(2);                                              // cyclone inlet pressure
  ASSERT_EQ(b->call(2), 2);
  const std::vector<eqs_int> outlet_rows = [] {
    std::vector<eqs_int> r;
    for (eqs_int k = 2; k <= 12; ++k) r.push_back(k);     // cyclone flue gas and its mass
    for (eqs_int k = 14; k <= 30; ++k) r.push_back(k);    // cyclone catalyst
    for (eqs_int k = 32; k <= 47; ++k) r.push_back(k);    // top reflux, fields 2 to 17
    for (eqs_int k : {69, 71, 72}) r.push_back(k);        // final time, final drop, inlet pressure
    return r;
  }();
  for (eqs_int r : outlet_rows) EXPECT_EQ(b->f[static_cast<std::size_t>(r - 1)], 0.0) << "row " << r;
}

TEST_F(FreeboardEntry, PointOneWithoutADistributedBlockFails) {
  // Set up directly, without the driver: the host holds no block.
  write_file("FREEBRD.CFG", fb::cfg_text(fb::Splines::standard()));
  fb::Block b("FREEBRD", fb::Splines::standard());
  b.select();
  Direct d;
  ASSERT_EQ(d.call(b, 1, 1), 1);
  clear_units();
  EXPECT_EQ(d.call(b, 2, 1), -1);
  EXPECT_EQ(Direct::written(d.f), 0);
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/no_block.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
}

TEST_F(FreeboardEntry, GasPropertyFailureAtALaterPointStopsItsResiduals) {
  auto b = set_up(fb::Splines::standard());
  ASSERT_EQ(b->call(2), 2);
  b->x[static_cast<std::size_t>(fb::col(3, 19) - 1)] = -1.0;  // Flue_Gas_Pres at point 3
  for (eqs_int spar : {0, 1}) {
    SCOPED_TRACE(spar ? "twin" : "residuals");
    eqhost::set_int("SPAR", spar);
    clear_units();
    Direct d;
    EXPECT_EQ(d.call(*b, 2, 3), -1);
    // The every-point and kinetic rows and the first nine axial rows stand,
    // the rest is untouched.
    EXPECT_EQ(Direct::written(d.f), 20 + 18 + 9);
    EXPECT_NE(d.f[46], kUnset);
    EXPECT_EQ(d.f[47], kUnset);
    EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/res_thermo_failure.txt", std_text()));
    EXPECT_EQ(out_text(), std_text());
  }
  eqhost::set_int("SPAR", 0);
  clear_units();
  EXPECT_EQ(b->call(7), -1);
  EXPECT_TRUE(fcctest::matches_golden("regenerator/freeboard/jac_thermo_failure.txt", std_text()));
  // The running count ends at the last value written, before the row of
  // the gas enthalpy.
  Direct d;
  EXPECT_EQ(d.call(*b, 7, 3), -1);
  EXPECT_EQ(d.nz, Direct::written(d.a));
  EXPECT_GT(d.nz, 57 + 74);
  EXPECT_LT(d.nz, 342);
}

TEST_F(FreeboardEntry, TraceOfPointOneFromLevelFive) {
  for (eqs_int level : {4, 5}) {
    SCOPED_TRACE(level);
    auto b = set_up(fb::Splines::standard(), "TRACE LEVEL = " + std::to_string(level) + "\n");
    clear_units();
    ASSERT_EQ(b->call(2), 2);
    const std::string trace = "  Collocation Point = " + std::string(20, ' ') + "1";
    int count = 0;
    for (const std::string& l : lines(eqhost::kUnitOut)) count += l == trace;
    EXPECT_EQ(count, level > 4 ? 1 : 0);
  }
}

}  // namespace

namespace {

using namespace fbtest;

class FreeboardUnits : public FreeboardTest {};

TEST_F(FreeboardUnits, GasViscosityInAUnitOtherThanCentipoise) {
  ASSERT_TRUE(eqhost::units::set_current("PA S"));
  auto b = set_up(fb::Splines::standard());
  for (eqs_int p = 1; p <= b->s.points(); ++p) b->x[static_cast<std::size_t>(fb::col(p, 35) - 1)] = 1.84e-5;
  ASSERT_EQ(b->call(2), 2);
  EXPECT_NEAR(b->f[123 + 14], 0.0, 1e-18);  // Visc_Flue_Gas at point 1
  EXPECT_NEAR(b->f[161 + 14], 0.0, 1e-18);  // and at point 2
}

TEST_F(FreeboardUnits, PressureDifferencesInAGaugeUnitCarryNoOffset) {
  ASSERT_TRUE(eqhost::units::set_current("PSIG"));
  auto b = set_up(fb::Splines::standard());
  auto lump = [&](eqs_int j) -> double& { return b->x[static_cast<std::size_t>(fb::lumped_col(b->s, j) - 1)]; };
  lump(102) = lump(104) - lump(103);  // Delta_P_Total = Delta_P_Final - Delta_P_Init
  lump(106) = lump(3) - lump(12);     // Interface_Pres = DB_Flue_Pres - DB_Flue_Inlet_DP
  ASSERT_EQ(b->call(2), 2);
  EXPECT_NEAR(b->f[69], 0.0, 1e-12);  // Delta_P_Total (an offset would leave 101.325 kPa)
  EXPECT_NEAR(b->f[72], 0.0, 1e-12);  // Interface_Pres
  // The pressure gradient balances the static head in kPa: a gradient of
  // the head's size in the current unit leaves nothing.
  Direct d;
  const double* xp = b->x.data() + 80 * 2;  // point 3
  const double* xl = b->x.data() + 80 * b->s.points();
  const double fd = 16.018463373960138, fl = 0.3048;  // kg/m3 per lb/ft3, m per ft
  const double head = 0.009806599617004395 * fd * fl * ((1.0 - xp[2]) * xp[41] + xp[2] * xp[33]) * xl[97];
  d.dxp[6] = -head / 6.894757293168361;  // kPa per psi
  ASSERT_EQ(d.call(*b, 2, 3), 2);
  EXPECT_NEAR(d.f[38 + 4], 0.0, 1e-12 * head);
}

}  // namespace
