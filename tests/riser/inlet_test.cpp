// The riser's inlet block ("Initial Only" rows of point 1, with the
// non-volatile feed block and FCC_IN) on the built-in network, with a
// driver block holding the profile of a riser of one cubic spline: its
// Jacobian against central differences of its residuals for every branch
// (heat-transfer mode, LOAD KRT DATA, CAT TO OIL, product groups, the C
// lump's parts), rows by hand (pressure differences in a gauge unit, the
// fixed enthalpy, the outlet flows' scale, an empty oil sum), a failure of
// the host's properties, and starting values that satisfy the rows they
// are taken from.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/riser/riser_fixture.h"
#include "tests/support/fd_check.h"

namespace {

using namespace risrtest;
namespace rb = fcctest::risr;
namespace units = eqhost::units;

class Inlet : public RiserTest {
 protected:
  rb::Block b{"RISER1", rb::Options{{3}, {0.0, 1.0}, ""}};
  std::vector<i64> pos;  // the inlet positions (F0 = 1)
  std::vector<i64> col;  // the same as block columns
  i64 nvp = 0, last = 0, ierr = 0;

  InstanceData& d() { return copy().inst[0]; }
  MechSlot& s() { return copy().slot; }

  // A riser of one cubic spline from the statements EXTRA, its driver block
  // set up, at its starting state; NETWORK changes the copy's network after
  // the driver's set-up (the point layout stays, the lumped one follows).
  void start(const std::string& extra, const std::function<void(MechSlot&)>& network = {}) {
    b.opt.extra = extra;
    ASSERT_TRUE(b.prepare(model_dir())) << out_text();
    eqs_int ideriv = 0;
    ASSERT_EQ(b.call(1, &ideriv), 1) << out_text();
    if (network) {
      network(s());
      const fcctest::Text<32> name("RISER1");
      b.c = riser_counts(name.c, d(), s(), 0, 0);
      b.x.assign(static_cast<std::size_t>(b.c.nvar), 0.0);
    }
    b.initial_state();
    nvp = b.c.nvp;
    last = (b.points - 1) * nvp;
    pos.assign(static_cast<std::size_t>(kInletWords), 0);
    const i64 one = 1;
    EQX_RISINIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &one, pos.data());
    col = b.inlet_columns();
  }
  double* xl() { return b.x.data() + b.points * nvp; }
  double& X(PI q, i64 off = 0) {
    const i64 p = pos[static_cast<int>(q) - 1] + off;
    return InletPos::in_point(q) ? b.x[static_cast<std::size_t>(p - 1)] : xl()[p - 1];
  }
  double& last_point(PI q, i64 off = 0) { return b.x[static_cast<std::size_t>(last + pos[static_cast<int>(q) - 1] + off - 1)]; }

  // The rows of point 1 as the driver evaluates them: the profile stored,
  // the lumps' molecular weights refreshed in the slot.
  std::vector<double> residuals(i64* rows = nullptr) {
    b.store_profile();
    refresh_lump_weights(s().SpeciesMW, xl(), pos.data(), s().KinSpeciesHeader);
    std::vector<double> f(4000, 0.0);
    i64 counter = 0;
    const i64 luerr = kErr, lulog = kLog;
    EQX_RISINRES(&counter, f.data(), FCC_KIN_SLOT_ARGS(d().iopt, s()), copy().lists.comp_no,
                 copy().lists.final_comp_no, copy().lists.final_species, kCokeWeights, d().topt, b.x.data(), xl(),
                 pos.data(), d().factors, &luerr, &lulog, &ierr);
    f.resize(static_cast<std::size_t>(counter));
    if (rows != nullptr) *rows = counter;
    return f;
  }
  std::vector<double> jacobian(i64* rows = nullptr) {
    b.store_profile();
    refresh_lump_weights(s().SpeciesMW, xl(), pos.data(), s().KinSpeciesHeader);
    std::vector<double> a(20000, 0.0), work(kJacWorkWords, 0.0);
    i64 eqn = 0, nz = 0;
    const i64 luerr = kErr, lulog = kLog, debug = 0, cpt = 1;
    EQX_RISINJAC(&eqn, a.data(), &nz, FCC_KIN_SLOT_ARGS(d().iopt, s()), copy().lists.comp_no,
                 copy().lists.final_comp_no, copy().lists.final_species, kCokeWeights, d().topt, b.x.data(), xl(),
                 pos.data(), d().factors, work.data(), &debug, &cpt, &luerr, &lulog, &ierr);
    a.resize(static_cast<std::size_t>(nz));
    if (rows != nullptr) *rows = eqn;
    return a;
  }
  // The declared entries: rows, and columns of the variables of point 1,
  // the last point and the lumped vector mapped to 1 .. 2·NVP + NVL.
  struct Pattern {
    std::vector<long> rows, cols;
    i64 nrows = 0;
  };
  Pattern pattern() {
    std::vector<eqs_int> rows(20000, 0), cols(20000, 0);
    i64 row = 0, nnz = 0;
    const i64 one = 1, debug = 0, unit = kLog;
    EQX_RISPT1AS(&row, &nnz, rows.data(), cols.data(), &one, &last, FCC_KIN_SLOT_ARGS(d().iopt, s()),
                 copy().lists.final_species, col.data(), &debug, &unit);
    Pattern p;
    p.nrows = row;
    const i64 lumped = b.points * nvp;
    for (i64 k = 0; k < nnz; ++k) {
      const i64 c = cols[static_cast<std::size_t>(k)];
      p.rows.push_back(rows[static_cast<std::size_t>(k)]);
      p.cols.push_back(c > lumped ? 2 * nvp + (c - lumped) : c > last ? nvp + (c - last) : c);
    }
    return p;
  }
  // The variables the rows read: point 1, the last point, the lumped ones.
  std::vector<double> joined() {
    std::vector<double> v(b.x.begin(), b.x.begin() + nvp);
    v.insert(v.end(), b.x.begin() + last, b.x.begin() + last + nvp);
    v.insert(v.end(), xl(), xl() + b.c.nvl);
    return v;
  }
  void split(const std::vector<double>& v) {
    std::copy(v.begin(), v.begin() + nvp, b.x.begin());
    std::copy(v.begin() + nvp, v.begin() + 2 * nvp, b.x.begin() + last);
    std::copy(v.begin() + 2 * nvp, v.end(), xl());
  }

  // The row of the first of inlet residual N's rows (1-based): residual 1,
  // 2, the non-volatile block, 4 ...
  i64 row_of(int n) {
    const i64 l = s().KinSpeciesHeader[7], m = s().KinSpeciesHeader[1], j = s().KinSpeciesHeader[12];
    const i64 g = s().KinSpeciesHeader[11];
    eqs_int nve = 0;
    const eqs_int four = 4, cls = 0;
    EQX_RISNVNMZ(&four, &cls, &nve, d().iopt, s().KinOptions, s().KinSpeciesHeader);
    const std::vector<i64> sizes = {1,     1,     nve, 5, l, 1, l, j - l, m - j, 1, 2, 1, 1, m - 1, 6, 1, 1, 2, 5, 1,
                                    6,     4,     1,   5, 1, 6, 5, 2,     1,     2 * g, 1, 1, 9, 1, 1, 1, 1, 1, l, 28};
    i64 row = 1;
    for (int k = 1; k < n; ++k) row += sizes[static_cast<std::size_t>(k - 1)];
    return row;
  }

  // The Jacobian against central differences over every variable the rows
  // read; allowed to differ: the catalyst's thermal-property rows
  // (residual 18), whose entries are forward differences, and the
  // product-group rows' dependence on the lumps' molecular weights, which
  // they leave undeclared (residual 30).
  // The number of entries each allowance excused.
  std::vector<int> check_against_differences() {
    const Pattern pt = pattern();
    i64 rows = 0;
    const std::vector<double> a = jacobian(&rows);
    EXPECT_EQ(a.size(), pt.rows.size());
    EXPECT_EQ(rows, pt.nrows);
    if (a.size() != pt.rows.size()) return {};
    const long r18 = row_of(18), r30 = row_of(30), r31 = row_of(31);
    const long mw1 = 2 * nvp + pos[static_cast<int>(PI::MWFd1) - 1], t = s().KinSpeciesHeader[4];
    std::vector<fcctest::Allowance> allow = {
        {"catalyst thermal properties by forward differences",
         [r18](long row, long) { return row == r18 || row == r18 + 1; }},
        {"product-group makes without the lumps' molecular weights",
         [=](long row, long c) { return row >= r30 && row < r31 && c >= mw1 && c < mw1 + t; }}};
    const std::vector<double> v0 = joined();
    fcctest::ResidualFn fn = [&](const std::vector<double>& v, std::vector<double>& f) {
      split(v);
      f = residuals();
    };
    const fcctest::FdReport r =
        fcctest::check_jacobian(fn, v0, static_cast<int>(pt.nrows), pt.rows, pt.cols, a, allow, 1e-5, 1e-6, 1e-5);
    split(v0);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(ierr, 0);
    for (double x : a) EXPECT_TRUE(std::isfinite(x));
    return {allow[0].used, allow[1].used};
  }
  // Away from the starting values, so that no row is at its solution.
  void perturb() {
    std::vector<double> v = joined();
    for (std::size_t k = 0; k < v.size(); ++k) v[k] *= 1.0 + 0.01 * std::sin(1.3 * static_cast<double>(k));
    split(v);
  }
};

TEST_F(Inlet, JacobianAgainstDifferencesForEveryBranch) {
  struct Case {
    std::string what, cfg;
    std::function<void(MechSlot&)> network = {};
  };
  const i64 l = 25;
  const std::vector<Case> cases = {
      {"RATE, LOAD KRT DATA ALL, NAPH", ""},
      {"EQUI", "HEAT TRAN MODE = EQUILIBRIUM\n"},
      {"LOAD KRT DATA YES, NONA", "LOAD KRT DATA = YES\nCAT TO OIL = NONAPHTHA\n"},
      {"non-volatile calculation off, composition percentages on", "NONV COKE CALC = NO\n"},
      {"composition percentages", "NONV COKE COMP = YES\n"},
      {"product groups, no C-lump parts", "",
       [&](MechSlot& m) {
         m.KinSpeciesHeader[11] = 3;
         m.KinSpeciesHeader[12] = l;
         for (i64 i = 3; i <= 7; ++i) m.SpeciesRecord[i - 1][10] = 1;
         for (i64 i = 8; i <= 13; ++i) m.SpeciesRecord[i - 1][10] = 2;
       }},
      {"every species after the vapour a C-lump part", "",
       [&](MechSlot& m) { m.KinSpeciesHeader[12] = m.KinSpeciesHeader[1]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.cfg, c.network);
    perturb();
    const std::vector<int> used = check_against_differences();
    if (s().KinSpeciesHeader[11] > 0) {
      ASSERT_EQ(used.size(), 2u);
      EXPECT_GT(used[1], 0) << "the makes depend on the lumps' molecular weights";
    }
  }
}

// Rows by hand: pressure differences in a gauge unit carry no offset, the
// fixed enthalpy of LOAD KRT DATA YES, the outlet flows' scale of unit set
// 61, an empty oil sum.
TEST_F(Inlet, RowsByHand) {
  ASSERT_TRUE(units::set_current("PSIG"));
  start("LOAD KRT DATA = YES\nCAT TO OIL = NONAPHTHA\n", [](MechSlot& m) {
    m.KinKeySpecies[12] = m.KinSpeciesHeader[4];  // the G lump the last feed lump: no oil after it
    m.KinOptions[5] = 61;
  });
  perturb();
  const std::vector<double> f = residuals();
  // kPa = a_p·p + b_p, K = a_t·t + b_t, m3/kmol = v·(the current unit).
  const i64 psig = units::find("PSIG"), kpa = units::find("KPA");
  const double a_p = units::slope(psig, kpa);
  double b_p = 0.0;
  units::convert(psig, kpa, 0.0, b_p);
  ASSERT_NE(b_p, 0.0) << "a gauge unit";
  auto at = [&](int n, i64 k = 0) { return f[static_cast<std::size_t>(row_of(n) - 1 + k)]; };
  EXPECT_NEAR(at(2), a_p * (X(PI::RiserPres) - X(PI::FdPres) + X(PI::VapDeltaPIn)), 1e-9);
  EXPECT_NEAR(at(32), a_p * (X(PI::TotalDPInit) - X(PI::VapDPInit) - X(PI::BendDPInit) - X(PI::SolidDPInit)), 1e-9);
  EXPECT_NEAR(at(36), a_p * (X(PI::RiserPres) - X(PI::SolidInPres) + X(PI::CatInDeltaP)), 1e-9);
  EXPECT_DOUBLE_EQ(at(37), X(PI::VapEnth) + 9.854323387145996);
  EXPECT_DOUBLE_EQ(at(5, 3), X(PI::VapMolesOut) * X(PI::MfOut1, 3) - 1e-6 * last_point(PI::M1, 3));
  EXPECT_DOUBLE_EQ(at(16), -(1.0 - X(PI::CokeOnCatIn)) * X(PI::SolidInMass));
  // A level keeps its offset: the ideal gas at point 1.
  const i64 temp = units::current(units::class_of(units::find("K"))), k = units::find("K");
  const double a_t = units::slope(temp, k);
  double b_t = 0.0;
  units::convert(temp, k, 0.0, b_t);
  const i64 mvol = units::find("M3/KMOL");
  const double v = units::slope(units::current(units::class_of(mvol)), mvol);
  EXPECT_NEAR(at(38), (a_p * X(PI::RiserPres) + b_p) * v * X(PI::VapMvol) - 8.314 * (a_t * X(PI::VapTemp) + b_t),
              1e-9 * std::fabs(8.314 * (a_t * X(PI::VapTemp) + b_t)));
}

// The heat of the non-volatile coke laid down at the inlet is released (its
// adsorption and formation, CHA + Q_f per kg): under RATE it warms the
// regenerated catalyst, so more of that coke raises Initial_Cat_Enth by
// the coke's heat over the catalyst's flow; under EQUI the mixed solid's
// enthalpy flow Mass_Solid(0)·Solid_Enth(0) rises by the coke's heat.
TEST_F(Inlet, HeatOfTheNonVolatileCokeIsReleased) {
  const i64 kcal = units::find("KCAL/KG"), mass_enth = units::current(units::class_of(units::find("BTU/LB")));
  const double q_f = 417.0206048 * units::slope(kcal, mass_enth);
  // The value of Y that zeroes residual ROW (linear in Y).
  auto root = [&](i64 row, double& y) {
    const double y0 = y;
    const double f0 = residuals()[static_cast<std::size_t>(row - 1)];
    y = y0 + 1.0;
    const double f1 = residuals()[static_cast<std::size_t>(row - 1)];
    y = y0;
    return y0 - f0 / (f1 - f0);
  };
  {
    SCOPED_TRACE("RATE");
    start("");
    const double heat = X(PI::CokeHeatAds) + q_f, min = X(PI::SolidInMass), hin = X(PI::SolidInEnth);
    ASSERT_GT(heat, 0.0);
    double last = -1e300;
    for (const double nv : {0.0, 500.0, 2000.0}) {
      X(PI::MassNonVolCoke) = nv;
      const double h = root(row_of(17), X(PI::InitialCatEnth));
      EXPECT_NEAR(h, hin + nv * heat / min, 1e-9 * std::fabs(hin));
      EXPECT_GT(h, last);
      last = h;
    }
  }
  {
    SCOPED_TRACE("EQUI");
    start("HEAT TRAN MODE = EQUILIBRIUM\n");
    const double heat = X(PI::CokeHeatAds) + q_f, ms = X(PI::MassSolid);
    X(PI::MassNonVolCoke) = 0.0;
    const double base = ms * root(row_of(35), X(PI::SolidEnth));
    for (const double nv : {500.0, 2000.0}) {
      X(PI::MassNonVolCoke) = nv;
      EXPECT_NEAR(ms * root(row_of(35), X(PI::SolidEnth)) - base, nv * heat, 1e-9 * std::fabs(base));
    }
  }
}

// The point-1 coke yield's moles are the inlet yield's, which hold the
// non-volatile coke already (residual 27 and FCC_IN's inlet-coke rows): the
// row does not add Nvol_Coke_Moles again (its entry stays declared, 0),
// and the starting values meet it with the non-volatile coke present.
TEST_F(Inlet, CokeYieldMolesCountTheNonVolatileCokeOnce) {
  start("");
  ASSERT_GT(X(PI::NvolCokeMoles), 0.0);
  EXPECT_EQ(X(PI::MolesCokeYld), X(PI::MolesCokeYldIn));
  EXPECT_EQ(X(PI::MolesCokeYld), X(PI::MCokeYld)) << "the coke yield's carbon moles at the inlet";
  const i64 row = row_of(40) + 2;
  EXPECT_EQ(residuals()[static_cast<std::size_t>(row - 1)], 0.0);
  const Pattern pt = pattern();
  const std::vector<double> a = jacobian();
  const long nvol = 2 * nvp + pos[static_cast<int>(PI::NvolCokeMoles) - 1];
  int found = 0;
  for (std::size_t e = 0; e < pt.rows.size(); ++e)
    if (pt.rows[e] == row && pt.cols[e] == nvol) {
      ++found;
      EXPECT_EQ(a[e], 0.0);
    }
  EXPECT_EQ(found, 1);
}

// A failure of the host's properties for the final stream ends the block
// there: residuals 1 to 11 with the non-volatile block's are written, with
// two unboxed lines on each unit.
TEST_F(Inlet, APropertyFailureEndsTheBlockAtTheFinalStream) {
  start("");
  copy().lists.final_comp_no[0] = 99999;
  clear_messages();
  i64 rows = 0;
  residuals(&rows);
  EXPECT_EQ(rows, row_of(12) - 1);
  EXPECT_GT(ierr, 0);
  const std::vector<std::string> want = {" ===== Error in EQX_RISINRES Routine =====",
                                         "    Error Returned from EQS_THERMO Routine"};
  EXPECT_EQ(err_lines(), want);
  EXPECT_EQ(log_lines(), want);
}

// The starting values satisfy the rows they are evaluated from, the outlet
// taken as the inlet (a flat profile). Without the non-volatile calculation
// and with thermal equilibrium every row listed holds.
TEST_F(Inlet, StartingValuesSatisfyTheirRows) {
  struct Case {
    std::string cfg;
    std::vector<int> rows;
  };
  const Case cases[] = {{"", {1, 10, 15, 16, 19, 27, 31, 34}},
                        {"NONV COKE CALC = NO\nHEAT TRAN MODE = EQUILIBRIUM\n", {1, 3, 6, 10, 15, 16, 19, 27, 31, 34, 39, 40}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfg);
    start(c.cfg);
    std::copy(b.x.begin(), b.x.begin() + nvp, b.x.begin() + last);
    const std::vector<double> f = residuals();
    // The size of each row's terms: its Jacobian values times their variables.
    const Pattern pt = pattern();
    const std::vector<double> a = jacobian();
    const std::vector<double> v = joined();
    std::vector<double> scale(f.size(), 0.0);
    for (std::size_t e = 0; e < a.size(); ++e)
      scale[static_cast<std::size_t>(pt.rows[e] - 1)] += std::fabs(a[e] * v[static_cast<std::size_t>(pt.cols[e] - 1)]);
    for (int n : c.rows) {
      SCOPED_TRACE("residual " + std::to_string(n));
      const i64 first = row_of(n), end = n == 40 ? first + 28 : row_of(n + 1);
      for (i64 r = first; r < end; ++r)
        EXPECT_NEAR(f[static_cast<std::size_t>(r - 1)], 0.0, 1e-12 + 1e-10 * scale[static_cast<std::size_t>(r - 1)])
            << "row " << r;
    }
  }
  // The starting temperature: the feed's and the catalyst's mean, weighted
  // by 0.1272 times the feed's molar mass flow and 0.288 times the
  // catalyst's mass flow.
  const double wf = 0.12720000743865967 * d().factors[0] * X(PI::FdMoles), wc = 0.2879999876022339 * X(PI::SolidInMass);
  EXPECT_DOUBLE_EQ(X(PI::VapTemp), (wf * X(PI::FdTemp) + wc * X(PI::SolidInTemp)) / (wf + wc));
  EXPECT_GT(X(PI::VapTemp), X(PI::FdTemp));
  EXPECT_LT(X(PI::VapTemp), X(PI::SolidInTemp));
  EXPECT_EQ(X(PI::VapEnth), X(PI::FdEnth)) << "LOAD KRT DATA ALL";
}

// The starting temperature is a mean of the feed's and the catalyst's,
// divided by the sum of the two weights: without catalyst it is the feed's
// (a division by the feed's weight alone gives 0.1272/225 of it, near 0),
// and with six times the feed's mass in catalyst it lies between the two
// (that division puts it near three times the catalyst's).
TEST_F(Inlet, TheStartingTemperatureLiesBetweenTheFeedsAndTheCatalysts) {
  start("");
  const double C = d().factors[0];
  const double feed_mass = X(PI::TotFdMass);
  ASSERT_GT(feed_mass, 0.0);
  struct Case {
    const char* what;
    double fd_moles, solid_mass;
  };
  const double fd_moles = X(PI::FdMoles);
  const Case cases[] = {{"C Fd_Moles = 1, no catalyst", 1.0 / C, 0.0},
                        {"catalyst six times the feed", fd_moles, 6.0 * feed_mass},
                        {"no feed", 0.0, 6.0 * feed_mass}};
  const i64 luerr = kErr, lulog = kLog;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    X(PI::FdMoles) = c.fd_moles;
    X(PI::SolidInMass) = c.solid_mass;
    i64 e = 0;
    EQX_RISININI(FCC_KIN_SLOT_ARGS(d().iopt, s()), copy().lists.final_species, kCokeWeights, b.x.data(), col.data(),
                 d().factors, &luerr, &lulog, &e);
    const double tf = X(PI::FdTemp), ts = X(PI::SolidInTemp), t0 = X(PI::VapTemp);
    ASSERT_LT(tf, ts);
    if (c.solid_mass == 0.0) {
      EXPECT_DOUBLE_EQ(t0, tf);
    } else if (c.fd_moles == 0.0) {
      EXPECT_DOUBLE_EQ(t0, ts);
    } else {
      EXPECT_GT(t0, tf);
      EXPECT_LT(t0, ts);
    }
    EXPECT_EQ(X(PI::SolidTemp), t0);
    EXPECT_EQ(X(PI::SolidOutTemp), t0);
  }
}

// Every division of the starting values is guarded: a riser without feed
// and catalyst flows starts from finite values.
TEST_F(Inlet, StartingValuesWithoutFlowsAreFinite) {
  start("NONV COKE COMP = YES\n");
  X(PI::FdMoles) = 0.0;
  X(PI::SolidInMass) = 0.0;
  for (i64 i = 0; i < s().KinSpeciesHeader[7]; ++i) X(PI::FdMf1, i) = 0.0;
  i64 e = 0;
  const i64 luerr = kErr, lulog = kLog;
  EQX_RISININI(FCC_KIN_SLOT_ARGS(d().iopt, s()), copy().lists.final_species, kCokeWeights, b.x.data(), col.data(),
               d().factors, &luerr, &lulog, &e);
  for (double x : b.x) ASSERT_TRUE(std::isfinite(x));
  EXPECT_EQ(X(PI::TotFdMass), 0.0);
  EXPECT_EQ(X(PI::CatToOil), 0.0);
  EXPECT_EQ(X(PI::VapTemp), 0.0) << "no flow to weigh the temperatures";
}

}  // namespace
