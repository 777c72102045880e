// The riser's axial balances ("2..N" rows, with the mole balances) at a
// point after the first of a cubic spline element, with the element's
// points, the derivative weights of the point and the host's current point:
// the Jacobian against central differences for the options the rows branch
// on, rows by hand (pressure differences in a gauge unit, the fixed
// enthalpy, thermal equilibrium, no static head, a zero velocity, the
// vapour moles of unit set 61), a failure of the host's properties and the
// positions of the block.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/driver/qlvdriver.h"
#include "host/units/units.h"
#include "tests/riser/riser_fixture.h"
#include "tests/support/fd_check.h"

namespace {

using namespace risrtest;
namespace rb = fcctest::risr;
namespace units = eqhost::units;

class Axial : public RiserTest {
 protected:
  // One cubic spline on the whole riser; the point under test its third.
  rb::Block b{"RISER1", rb::Options{{3}, {0.0, 1.0}, ""}};
  static constexpr i64 kPlace = 3, kOrder = 3;
  std::vector<i64> pos, col, pos_in;
  std::vector<double> dwt;
  i64 nvp = 0, ierr = 0;

  InstanceData& d() { return copy().inst[0]; }
  MechSlot& s() { return copy().slot; }

  void start(const std::string& extra) {
    b.opt.extra = extra;
    ASSERT_TRUE(b.prepare(model_dir())) << out_text();
    b.initial_state();
    nvp = b.c.nvp;
    const i64 one = 1, r = b.lumped_col(1);
    pos.assign(static_cast<std::size_t>(kAxialWords), 0);
    col = pos;
    pos_in.assign(static_cast<std::size_t>(kInletWords), 0);
    EQX_RIS2NIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &one, pos.data());
    EQX_RIS2NIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &r, col.data());
    shift_point_positions(col.data(), kAxialPointWords, (kPlace - 1) * nvp);
    EQX_RISINIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &one,
                 pos_in.data());
    const std::vector<double> z = b.positions();
    dwt.assign(4, 0.0);
    eqhost::dist::lagrange_slope_at_node(z.data(), kOrder + 1, kPlace, dwt.data());
  }
  double* xp() { return b.x.data() + (kPlace - 1) * nvp; }
  double* xl() { return b.x.data() + b.points * nvp; }
  double& X(P2 q, i64 off = 0) {
    const i64 p = pos[static_cast<int>(q) - 1] + off;
    return AxialPos::in_point(q) ? xp()[p - 1] : xl()[p - 1];
  }
  double& Xk(i64 k, P2 q, i64 off = 0) { return b.x[static_cast<std::size_t>((k - 1) * nvp + pos[static_cast<int>(q) - 1] + off - 1)]; }
  // The axial derivatives of the point from the element's points.
  std::vector<double> derivatives() {
    std::vector<double> dxp(static_cast<std::size_t>(nvp), 0.0);
    for (i64 k = 1; k <= kOrder + 1; ++k)
      for (i64 i = 0; i < nvp; ++i) dxp[static_cast<std::size_t>(i)] += dwt[static_cast<std::size_t>(k - 1)] * b.x[static_cast<std::size_t>((k - 1) * nvp + i)];
    return dxp;
  }
  // What point 1 of a pass refreshes: the lumps' weights, FCC_IN's
  // coefficients; then the every-point block of the point for the net
  // generation the mole balances take.
  void refresh(std::vector<double>& scratch) {
    refresh_lump_weights(s().SpeciesMW, xl(), pos_in.data(), s().KinSpeciesHeader);
    std::vector<double> f(4000, 0.0);
    i64 counter = 0;
    const i64 luerr = kErr, lulog = kLog;
    const InletPos in{pos_in.data()};
    EQX_FCCINRES(&counter, f.data(), FCC_KIN_SLOT_ARGS(d().iopt, s()), kCokeWeights, d().factors,
                 xl() + in(PI::KinL) - 1, xl() + in(PI::AMWCoke) - 1, xl() + in(PI::MassCokeYldIn) - 1,
                 xl() + in(PI::MolesCokeYldIn) - 1, xl() + in(PI::MolInCoke) - 1, &luerr, &lulog, &ierr);
    std::vector<i64> p1(static_cast<std::size_t>(kRis1nWords), 0);
    const i64 one = 1, debug = 0;
    EQX_RIS1NIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &one, p1.data());
    const double zp = b.positions()[kPlace - 1];
    scratch.assign(4000, 0.0);
    counter = 0;
    EQX_RIS1NRES(&counter, scratch.data(), FCC_KIN_SLOT_ARGS(d().iopt, s()), &debug, family().rates, family().rconst,
                 family().netgen, &zp, xp(), xl(), d().factors, p1.data(), &luerr, &lulog, &ierr);
  }
  std::vector<double> residuals(i64* rows = nullptr) {
    std::vector<double> scratch;
    refresh(scratch);
    const std::vector<double> dxp = derivatives();
    std::vector<double> f(1000, 0.0);
    i64 counter = 0;
    const i64 luerr = kErr, lulog = kLog;
    EQX_RIS2NRES(&counter, f.data(), FCC_KIN_SLOT_ARGS(d().iopt, s()), copy().lists.comp_no, kCokeWeights, d().topt,
                 xp(), dxp.data(), xl(), pos.data(), d().factors, family().netgen, &luerr, &lulog, &ierr);
    f.resize(static_cast<std::size_t>(counter));
    if (rows != nullptr) *rows = counter;
    return f;
  }
  std::vector<double> jacobian(i64* rows = nullptr) {
    std::vector<double> scratch;
    refresh(scratch);
    const std::vector<double> dxp = derivatives();
    std::vector<double> a(10000, 0.0), work(kJacWorkWords, 0.0);
    i64 eqn = 0, nz = 0;
    const i64 luerr = kErr, lulog = kLog, debug = 0, cpt = kPlace;
    eqhost::dist::current_point() = {kOrder, kPlace};
    EQX_RIS2NJAC(&eqn, a.data(), dwt.data(), &nz, FCC_KIN_SLOT_ARGS(d().iopt, s()), copy().lists.comp_no,
                 kCokeWeights, d().topt, xp(), dxp.data(), xl(), pos.data(), d().factors, family().netgen,
                 work.data(), &debug, &cpt, &luerr, &lulog, &ierr);
    eqhost::dist::current_point() = {};
    a.resize(static_cast<std::size_t>(nz));
    if (rows != nullptr) *rows = eqn;
    return a;
  }
  // Declared entries, columns of the element's points then the lumped
  // variables, 1 .. 4·NVP + NVL.
  struct Pattern {
    std::vector<long> rows, cols;
    i64 nrows = 0;
  };
  Pattern pattern() {
    std::vector<eqs_int> rows(10000, 0), cols(10000, 0);
    i64 row = 0, nnz = 0;
    const i64 orders[1] = {kOrder}, iel = 1, ipt = kPlace, debug = 0, cpt = kPlace, unit = kLog;
    EQX_RIS2NAS(&row, &nnz, rows.data(), cols.data(), orders, &nvp, &iel, &ipt, FCC_KIN_SLOT_ARGS(d().iopt, s()),
                col.data(), &debug, &cpt, &unit);
    Pattern p;
    p.nrows = row;
    const i64 lumped = b.points * nvp;
    for (i64 k = 0; k < nnz; ++k) {
      const i64 c = cols[static_cast<std::size_t>(k)];
      p.rows.push_back(rows[static_cast<std::size_t>(k)]);
      p.cols.push_back(c > lumped ? (kOrder + 1) * nvp + (c - lumped) : c);
    }
    return p;
  }
  std::vector<double> joined() {
    std::vector<double> v(b.x.begin(), b.x.begin() + (kOrder + 1) * nvp);
    v.insert(v.end(), xl(), xl() + b.c.nvl);
    return v;
  }
  void split(const std::vector<double>& v) {
    std::copy(v.begin(), v.begin() + (kOrder + 1) * nvp, b.x.begin());
    std::copy(v.begin() + (kOrder + 1) * nvp, v.end(), xl());
  }
  void check_against_differences() {
    const Pattern pt = pattern();
    i64 rows = 0;
    const std::vector<double> a = jacobian(&rows);
    ASSERT_EQ(a.size(), pt.rows.size());
    EXPECT_EQ(rows, pt.nrows);
    const std::vector<double> v0 = joined();
    fcctest::ResidualFn fn = [&](const std::vector<double>& v, std::vector<double>& f) {
      split(v);
      f = residuals();
    };
    // The rows carry large terms (the coke rows of the mole balances, of
    // 1e9 at a point off the solution; the enthalpy balance): steps of 1e-4
    // and a relative tolerance of 1e-4.
    const fcctest::FdReport r =
        fcctest::check_jacobian(fn, v0, static_cast<int>(pt.nrows), pt.rows, pt.cols, a, 1e-4, 1e-6, 1e-4);
    split(v0);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(ierr, 0);
  }
  // The first row of the 25 after the mole balances.
  i64 after_mb() { return 5 + s().KinSpeciesHeader[7] + 9 + 1; }
};

TEST_F(Axial, JacobianAgainstDifferences) {
  const std::string cases[] = {"",
                               "HEAT TRAN MODE = EQUILIBRIUM\n",
                               "PIPE ORIENTATION = HORIZONTAL\n",
                               "ANGLE OF INCLINATION = YES\n",
                               "LOAD KRT DATA = YES\nHEAT TRAN COEF = GUNN\n"};
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    rb::reset_copy();
    start(c);
    std::vector<double> v = joined();
    for (std::size_t k = 0; k < v.size(); ++k) v[k] *= 1.0 + 0.01 * std::sin(0.9 * static_cast<double>(k));
    split(v);
    check_against_differences();
  }
}

// Pressure differences and their derivatives with the unit factor only: in
// a gauge unit the drop rows vanish where the drops balance, and the
// diameter's entry of the wall friction carries no offset.
TEST_F(Axial, PressureDifferencesInAGaugeUnit) {
  ASSERT_TRUE(units::set_current("PSIG"));
  start("");
  const i64 psig = units::find("PSIG"), kpa = units::find("KPA");
  const double a_p = units::slope(psig, kpa);
  // Drops that balance at every point of the element: DP_Vap the sum of
  // its parts, DP_Bend the bend factor times the two phases'.
  const double bend = X(P2::BendFactor);
  for (i64 k = 1; k <= 4; ++k) {
    Xk(k, P2::DPVap) = Xk(k, P2::DPVapAccl) + Xk(k, P2::DPVapHead) + Xk(k, P2::DPVapWallFric);
    Xk(k, P2::DPSolid) = Xk(k, P2::DPSolidAccl) + Xk(k, P2::DPSolidHead) + Xk(k, P2::DPSolidFric);
    Xk(k, P2::DPBend) = bend * (Xk(k, P2::DPVap) + Xk(k, P2::DPSolid));
  }
  const std::vector<double> f = residuals();
  const i64 r = after_mb() + 11;  // "DP_Vap"
  EXPECT_NEAR(f[static_cast<std::size_t>(r - 1)], 0.0, 1e-9);
  EXPECT_NEAR(f[static_cast<std::size_t>(r)], 0.0, 1e-9);  // "DP_Solid"
  EXPECT_NEAR(f[static_cast<std::size_t>(r + 7)], 0.0, 1e-9);  // "DP_Bend"
  const Pattern pt = pattern();
  const std::vector<double> a = jacobian();
  const std::vector<double> dxp = derivatives();
  const double f_l = 0.3048;  // ft to m
  const long id = pos[static_cast<int>(P2::RiserID) - 1] + (kPlace - 1) * nvp;
  int found = 0;
  for (std::size_t e = 0; e < a.size(); ++e)
    if (pt.rows[e] == r + 4 && pt.cols[e] == id) {  // "DP_Vap_Wall_Fric"
      ++found;
      EXPECT_NEAR(a[e], 500.0 * a_p * dxp[static_cast<std::size_t>(pos[static_cast<int>(P2::DPVapWallFric) - 1] - 1)] * f_l,
                  1e-9 * std::fabs(a[e]));
    }
  EXPECT_EQ(found, 1);
}

// Rows by hand: LOAD KRT DATA YES holds the enthalpy; thermal equilibrium
// ties the solid to the vapour; no static head in a horizontal pipe
// without an angle; a zero velocity leaves the residence-time row at -Lr;
// the vapour moles' entries are -1 and 1 in unit set 61 as in 62.
TEST_F(Axial, RowsByHand) {
  start("LOAD KRT DATA = YES\nHEAT TRAN MODE = EQUILIBRIUM\nPIPE ORIENTATION = HORIZONTAL\n");
  s().KinOptions[5] = 61;
  X(P2::VapVel) = 0.0;
  const std::vector<double> f = residuals();
  const std::vector<double> dxp = derivatives();
  auto D = [&](P2 q) { return dxp[static_cast<std::size_t>(pos[static_cast<int>(q) - 1] - 1)]; };
  EXPECT_DOUBLE_EQ(f[3], X(P2::VapEnth) + 9.854323387145996);
  const std::size_t r = static_cast<std::size_t>(after_mb() - 1);
  EXPECT_DOUBLE_EQ(f[r + 9], X(P2::SolidTemp) - X(P2::VapTemp));
  EXPECT_DOUBLE_EQ(f[r + 14], D(P2::DPVapHead));
  EXPECT_DOUBLE_EQ(f[r + 17], D(P2::DPSolidHead));
  EXPECT_DOUBLE_EQ(f[r + 21], -X(P2::RiserLength));
  const std::vector<double> a = jacobian();
  const Pattern pt = pattern();
  EXPECT_EQ(a[0], -1.0);
  for (i64 i = 1; i <= s().KinSpeciesHeader[7]; ++i) EXPECT_EQ(a[static_cast<std::size_t>(i)], 1.0);
  // The enthalpy row keeps its L + 3 entries: 1, then zeros.
  i64 first = 0, n = 0;
  for (std::size_t e = 0; e < pt.rows.size(); ++e)
    if (pt.rows[e] == 4) {
      if (n == 0) first = static_cast<i64>(e);
      ++n;
    }
  EXPECT_EQ(n, s().KinSpeciesHeader[7] + 3);
  EXPECT_EQ(a[static_cast<std::size_t>(first)], 1.0);
  for (i64 k = 1; k < n; ++k) EXPECT_EQ(a[static_cast<std::size_t>(first + k)], 0.0);
}

// The overall enthalpy balance ("Vap_Temp") books the coke made as
// releasing its adsorption and formation heat less the cracking heat it
// counts in (CHA + Q_f - DH per kg), as the inlet books the non-volatile
// coke: more coke along the riser raises d(Total_Enth).
TEST_F(Axial, CokeMadeRaisesTheEnthalpyFlow) {
  start("");
  const i64 kcal = units::find("KCAL/KG"), mass_enth = units::current(units::class_of(units::find("BTU/LB")));
  const double q_f = 417.0206048 * units::slope(kcal, mass_enth);
  const double per_kg = (X(P2::CokeHeatAds) + q_f - X(P2::GlblDH)) * d().factors[12 - 1];
  ASSERT_GT(per_kg, 0.0);
  const double f0 = residuals()[1];
  // One more mass unit of coke per unit of z at every point of the element.
  const std::vector<double> z = b.positions();
  for (i64 k = 1; k <= kOrder + 1; ++k) Xk(k, P2::MassCokeYld) += z[static_cast<std::size_t>(k - 1)];
  const double f1 = residuals()[1];
  // The row is E + d(Total_Enth) - ...: the d(Total_Enth) that meets it
  // rises by what the residual falls.
  EXPECT_NEAR(f0 - f1, per_kg, 1e-9 * std::fabs(f0) + 1e-12);
}

// A failure of the host's properties ends the block after its third row,
// with four unboxed lines on each unit.
TEST_F(Axial, APropertyFailureLeavesThreeRows) {
  start("");
  copy().lists.comp_no[0] = 99999;
  clear_messages();
  i64 rows = 0;
  residuals(&rows);
  EXPECT_EQ(rows, 3);
  EXPECT_GT(ierr, 0);
  const std::vector<std::string> want = {" ===== Error in EQX_RISRRES Routine =====",
                                         "    Error Returned from EQS_THERMO Routine",
                                         "    from Collocation Point 2..N", "    Calls to Routine"};
  std::vector<std::string> err = err_lines(), log = log_lines();
  for (std::string& l : err) l.erase(l.find_last_not_of(' ') + 1);
  for (std::string& l : log) l.erase(l.find_last_not_of(' ') + 1);
  EXPECT_EQ(err, want);
  EXPECT_EQ(log, want);
}

// With explicit net-generation variables the positions from Length on move
// up by the vapour species.
TEST_F(Axial, NetGenerationVariablesMoveThePositionsAfterThem) {
  start("");
  std::vector<i64> on(static_cast<std::size_t>(kAxialWords)), off(on.size());
  const i64 one = 1;
  ASSERT_EQ(d().iopt[24], 1);
  EQX_RIS2NIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &one, on.data());
  d().iopt[24] = 0;
  EQX_RIS2NIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &one, off.data());
  const i64 l = s().KinSpeciesHeader[7];
  auto w = [](P2 q) { return static_cast<std::size_t>(static_cast<int>(q) - 1); };
  EXPECT_EQ(off[w(P2::NetGen)], 1);
  EXPECT_EQ(on[w(P2::NetGen)], on[w(P2::KinPt)] + s().KinCounts[17]);
  for (P2 q : {P2::Length, P2::DPBend, P2::VoidFrac, P2::RiserVolume}) EXPECT_EQ(on[w(q)], off[w(q)] + l);
  for (P2 q : {P2::VapMoles, P2::MassSolid, P2::RateVar, P2::KinPt, P2::MWFd1, P2::KinL}) EXPECT_EQ(on[w(q)], off[w(q)]);
}

}  // namespace
