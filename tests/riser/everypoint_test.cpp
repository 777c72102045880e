// The every-point block on the built-in network: its rows and entries for
// the options, the pattern against the values written for every option
// combination, the Jacobian against central differences of the residuals
// (at a realistic point and near the guards), rows checked by hand, the
// block constants, the point vector left untouched, and starting values
// that satisfy the rows they are taken from.
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "frame/guarded.h"
#include "host/text/fformat.h"
#include "host/units/units.h"
#include "tests/riser/point_fixture.h"
#include "tests/support/fd_check.h"


namespace {

using namespace risrtest;
namespace units = eqhost::units;

class EveryPoint : public RiserTest {
 protected:
  void SetUp() override {
    RiserTest::SetUp();
    ASSERT_EQ(read(""), 0) << joined(err_lines());
  }
  BlockPoint point() { return BlockPoint(copy().slot, inst()); }

  // The tags of the rows in the order the block writes them.
  static std::vector<std::string> row_tags(BlockPoint& b) {
    std::vector<std::string> t = {"1"};
    const i64 h6 = b.s.KinSpeciesHeader[5], h8 = b.s.KinSpeciesHeader[7];
    for (i64 i = 0; i < h8; ++i) t.push_back("2");
    for (i64 i = 0; i < h6; ++i) t.push_back("3");
    for (const char* s : {"4", "5", "6", "7", "8.1", "8.2", "8.3", "9", "10", "11", "12", "13", "14", "15", "16", "17",
                          "18", "19", "20", "21", "22"})
      t.push_back(s);
    auto group = [&](const std::string& g, int n) {
      for (int k = 1; k <= n; ++k) t.push_back(g + "." + std::to_string(k));
    };
    group("23", b.opt(Opt::Orientation) == kVertical ? 7 : 3);
    for (const char* s : {"24", "25", "26", "27", "28"}) t.push_back(s);
    if (b.opt(Opt::HeatVars) == 1) group("29", 7);
    group("30", 21);
    if (b.opt(Opt::Saltation) == 1) group("31", 6);
    if (b.opt(Opt::Choking) == 1) group("32", 4);
    return t;
  }
  // Rows whose residual is 0 up to rounding: |r| against the size of the
  // row's terms (the Jacobian values times their variables).
  static void expect_satisfied(BlockPoint& b, const std::vector<std::string>& tags,
                               const std::vector<std::string>& which) {
    const std::vector<double> f = b.residuals(b.xp, b.xl);
    const std::vector<double> a = b.jacobian(b.xp, b.xl);
    const BlockPoint::Pattern pt = b.pattern();
    std::vector<double> scale(f.size(), 0.0);
    const std::vector<double> v = b.joined();
    for (std::size_t e = 0; e < pt.rows.size(); ++e)
      scale[static_cast<std::size_t>(pt.rows[e] - 1)] += std::fabs(a[e] * v[static_cast<std::size_t>(pt.cols[e] - 1)]);
    for (std::size_t r = 0; r < tags.size(); ++r) {
      bool want = false;
      for (const auto& w : which) want = want || tags[r] == w;
      if (!want) continue;
      EXPECT_LE(std::fabs(f[r]), 1e-9 * scale[r] + 1e-12) << "row " << tags[r] << " (" << r + 1 << ")";
      EXPECT_TRUE(std::isfinite(f[r]));
    }
  }
  // The rows of TAG (1-based numbers).
  static std::vector<long> rows_of(const std::vector<std::string>& tags, const std::string& tag) {
    std::vector<long> r;
    for (std::size_t k = 0; k < tags.size(); ++k)
      if (tags[k] == tag) r.push_back(static_cast<long>(k) + 1);
    return r;
  }
};

// The block's rows and entries besides the kinetic blocks' for the options
// of the presets and for a horizontal pipe with saltation, without choking
// and heat transfer; the Gunn correlation adds two entries.
TEST_F(EveryPoint, RowsAndEntries) {
  BlockPoint b = point();
  b.realistic();
  const i64 h5 = b.s.KinSpeciesHeader[4], h8 = b.s.KinSpeciesHeader[7];
  ASSERT_EQ(h8, 25);
  ASSERT_EQ(h5, 19);
  struct Case {
    i64 orientation, heat, salt, chok, coef, own_entries, own_rows;
  };
  const Case cases[] = {{kVertical, 1, 0, 1, kKothari, 3 * h8 + h5 + 241, h8 + 66},
                        {kVertical, 1, 0, 1, kGunn, 3 * h8 + h5 + 243, h8 + 66},
                        {kHorizontal, 0, 1, 0, kKothari, 3 * h8 + h5 + 208, h8 + 1 + 21 + 3 + 5 + 21 + 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own_entries);
    b.options(c.orientation, c.heat, c.salt, c.chok, c.coef);
    b.realistic();
    const BlockPoint::Pattern pt = b.pattern();
    const KineticShare ra = rate_block_share(b);
    EXPECT_EQ(ra.rows, 68 + 68 + 21 + 68);
    EXPECT_EQ(ra.entries, 1313);
    const i64 light = b.s.KinSpeciesHeader[5], ng = 11 + h8;
    EXPECT_EQ(pt.nrows, c.own_rows + light + ra.rows + ng);
    i64 own = 0;
    for (long r : pt.rows) own += r <= c.own_rows + light ? 1 : 0;
    EXPECT_EQ(own, c.own_entries + light_entries(b));
    if (c.orientation == kVertical && c.coef == kKothari) {
      // The presets: 103 rows of the block with the light species' 12, then
      // the rate block's 225 and the net generation's 36.
      EXPECT_EQ(light, 12);
      EXPECT_EQ(light_entries(b), 480);
      EXPECT_EQ(pt.nrows, 364);
      EXPECT_EQ(c.own_rows + light, 103);
    }
    EXPECT_EQ(static_cast<i64>(row_tags(b).size()), c.own_rows + light);
  }
}

// For every combination of the options the block reads, the values the
// Jacobian writes are as many as the entries the pattern declares, and the
// rows as many as the residuals.
TEST_F(EveryPoint, DeclaredEqualsWrittenForEveryOptionCombination) {
  BlockPoint b = point();
  for (const i64 orientation : {kVertical, kHorizontal})
    for (const i64 heat : {0, 1})
      for (const i64 salt : {0, 1})
        for (const i64 chok : {0, 1})
          for (const i64 coef : {kKothari, kGunn})
            for (const i64 netgen : {0, 1}) {
              SCOPED_TRACE(std::to_string(orientation) + " " + std::to_string(heat) + std::to_string(salt) +
                           std::to_string(chok) + " " + std::to_string(coef) + " " + std::to_string(netgen));
              b.options(orientation, heat, salt, chok, coef);
              b.set(Opt::NetGenDomain, netgen);
              b.realistic();
              const BlockPoint::Pattern pt = b.pattern();
              i64 res_rows = 0, jac_rows = 0;
              const std::vector<double> f = b.residuals(b.xp, b.xl, &res_rows);
              const std::vector<double> a = b.jacobian(b.xp, b.xl, &jac_rows);
              EXPECT_EQ(a.size(), pt.rows.size());
              EXPECT_EQ(res_rows, pt.nrows);
              EXPECT_EQ(jac_rows, pt.nrows);
              // Every column within the block, every row in order.
              for (std::size_t e = 0; e < pt.cols.size(); ++e) {
                ASSERT_GE(pt.cols[e], 1);
                ASSERT_LE(pt.cols[e], b.nvp + b.nvl);
                if (e > 0) {
                  ASSERT_GE(pt.rows[e], pt.rows[e - 1]);
                }
              }
              for (double v : a) EXPECT_TRUE(std::isfinite(v));
              for (double v : f) EXPECT_TRUE(std::isfinite(v));
            }
}

// The Jacobian against central differences of the residuals over every
// point and lumped column, with the lumps' molecular weights refreshed in
// the slot before each evaluation. Allowed to differ: the coke
// thermal-property rows, whose values are forward differences, and the
// slope of a signed power at 0, which EQX_EXTPOW prescribes.
void check_against_differences(BlockPoint& b, const std::vector<std::string>& tags,
                               const std::vector<long>& zero_cols = {}) {
  const BlockPoint::Pattern pt = b.pattern();
  const std::vector<double> a = b.jacobian(b.xp, b.xl);
  ASSERT_EQ(a.size(), pt.rows.size());
  std::vector<long> coke;
  for (std::size_t k = 0; k < tags.size(); ++k)
    if (tags[k].rfind("8.", 0) == 0) coke.push_back(static_cast<long>(k) + 1);
  std::vector<fcctest::Allowance> allow = {
      {"coke thermal properties by forward differences",
       [coke](long row, long) { return std::find(coke.begin(), coke.end(), row) != coke.end(); }},
      {"EQX_EXTPOW's slope at 0",
       [zero_cols](long, long col) { return std::find(zero_cols.begin(), zero_cols.end(), col) != zero_cols.end(); }}};
  fcctest::ResidualFn fn = [&](const std::vector<double>& v, std::vector<double>& f) {
    std::vector<double> p, l;
    b.split(v, p, l);
    f = b.residuals(p, l);
  };
  const std::vector<double> v = b.joined();
  // An absolute floor of 1e-5: rows with large constant terms (the choking
  // correlation's 2250·D) leave small entries below the differences'
  // rounding.
  const fcctest::FdReport r =
      fcctest::check_jacobian(fn, v, static_cast<int>(pt.nrows), pt.rows, pt.cols, a, allow, 1e-5, 1e-5);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(b.ierr, 0);
}

TEST_F(EveryPoint, JacobianAgainstDifferences) {
  struct Case {
    i64 orientation, heat, salt, chok, coef;
  };
  const Case cases[] = {{kVertical, 1, 0, 1, kKothari},
                        {kVertical, 1, 1, 1, kGunn},
                        {kHorizontal, 0, 1, 0, kKothari},
                        {kHorizontal, 1, 1, 0, kGunn}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.orientation) + " " + std::to_string(c.heat) + std::to_string(c.salt) +
                 std::to_string(c.chok) + " " + std::to_string(c.coef));
    BlockPoint b = point();
    b.options(c.orientation, c.heat, c.salt, c.chok, c.coef);
    b.realistic();
    b.x(P1::Z) = b.zp;
    // Away from the starting values, so that no row is at its solution.
    std::vector<double> v = b.joined();
    for (std::size_t k = 0; k < v.size(); ++k) v[k] *= 1.0 + 0.01 * std::sin(static_cast<double>(k));
    b.split(v, b.xp, b.xl);
    if (c.orientation == kHorizontal) b.x(P1::SlipVel) = 0.4;  // a slip that reaches the drag rows
    check_against_differences(b, row_tags(b));
  }
}

// Near the guards: a zero Froude number, a saltation term below 1e-6 (the
// linear continuation of the logarithm), velocities through 0.
TEST_F(EveryPoint, JacobianNearTheGuards) {
  // Choking velocities through 0 (a vertical pipe).
  {
    BlockPoint v = point();
    v.realistic();
    v.x(P1::Z) = v.zp;
    for (const P1 q : {P1::VapVel, P1::SpfclVel, P1::SolidVel, P1::ChokTerm1}) v.x(q) = 0.0;
    check_against_differences(v, row_tags(v));
  }
  BlockPoint b = point();
  b.set(Opt::Orientation, kHorizontal);
  b.set(Opt::Saltation, 1);
  b.set(Opt::Choking, 0);
  b.realistic();
  b.x(P1::Z) = b.zp;
  b.x(P1::SlipVel) = 0.4;
  b.x(P1::SaltFroude) = 0.0;
  b.x(P1::SaltTerm1) = 3e-8;
  for (const P1 q : {P1::VapVel, P1::SpfclVel, P1::SolidVel}) b.x(q) = 0.0;
  const std::vector<std::string> tags = row_tags(b);
  // The entries by hand: at Fr = 0 the exponent's entry is 0 and the
  // Froude number's -T1·1e-12^(T2 - 1); below 1e-6 the logarithm's slope
  // is 1e6/2.3025.
  const BlockPoint::Pattern pt = b.pattern();
  const std::vector<double> a = b.jacobian(b.xp, b.xl);
  const long salt1 = rows_of(tags, "31.1")[0], salt2 = rows_of(tags, "31.2")[0];
  auto entry = [&](long row, P1 q) {
    const long col = BlockView::in_point(q) ? b.cols[static_cast<int>(q) - 1] : b.cols[static_cast<int>(q) - 1];
    for (std::size_t e = 0; e < pt.rows.size(); ++e)
      if (pt.rows[e] == row && pt.cols[e] == col) return a[e];
    ADD_FAILURE() << "no entry";
    return 0.0;
  };
  EXPECT_EQ(entry(salt1, P1::SaltTerm2), 0.0);
  EXPECT_EQ(entry(salt1, P1::SaltFroude), -b.x(P1::SaltTerm1) * std::pow(1e-12, b.x(P1::SaltTerm2) - 1.0));
  EXPECT_DOUBLE_EQ(entry(salt2, P1::SaltTerm1), 1e6 / 2.3025);
  check_against_differences(b, tags);
  // A Reynolds number at 0: the signed power's slope there is 1e-12^(p - 1).
  b.x(P1::PartRe) = 0.0;
  const long re_col = b.cols[static_cast<int>(P1::PartRe) - 1];
  check_against_differences(b, tags, {re_col});
}

// Rows checked by hand at one point: the terminal velocity of a sphere and
// the vapour friction term.
TEST_F(EveryPoint, RowsByHand) {
  BlockPoint b = point();
  b.realistic();
  const std::vector<std::string> tags = row_tags(b);
  const double ds = 12.0, id = b.x(P1::RiserID), rough = b.x(P1::WallRoughness);
  b.x(P1::NdimDiam) = ds;
  b.x(P1::NdimTermVel) = ds * ds / (18.0 + 0.591 * std::pow(ds, 1.5));
  b.x(P1::VapFrTerm1) = 1.7632 * std::log(id / (2.0 * rough)) + 3.36;
  const std::vector<double> f = b.residuals(b.xp, b.xl);
  EXPECT_NEAR(f[static_cast<std::size_t>(rows_of(tags, "23.7")[0] - 1)], 0.0, 1e-12);
  EXPECT_NEAR(f[static_cast<std::size_t>(rows_of(tags, "21")[0] - 1)], 0.0, 1e-12);
}

TEST_F(EveryPoint, BlockConstantsInMetricUnits) {
  // Each set in a process of its own: the set-up's reading looked the
  // English units up, and the riser keeps its block constants.
  new_riser_process();
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  BlockConst c;
  i64 ierr = 0;
  ASSERT_TRUE(block_constants(c, kErr, kLog, &ierr));
  EXPECT_EQ(c.lm, 1.0);
  EXPECT_EQ(c.f_rho, 1.0);
  EXPECT_EQ(c.f_mu, 1.0);
  EXPECT_EQ(c.f_v, 1.0);
  EXPECT_EQ(c.gc, 9.806599617004395);
  EXPECT_EQ(c.f_p, 1.0);
  EXPECT_EQ(c.o_p, 0.0);
  EXPECT_EQ(c.f_tk, 1.0);
  // Kcal/(kg C) and kcal/(h m C) are the metric set's own.
  EXPECT_DOUBLE_EQ(c.f_cp, 1.0);
  EXPECT_DOUBLE_EQ(c.f_k, 1.0);
  // In English units: feet per metre, psia, degrees F.
  new_riser_process();
  ASSERT_TRUE(eqhost::set_char("UNITSET", "ENGLISH"));
  ASSERT_TRUE(block_constants(c, kErr, kLog, &ierr));
  EXPECT_DOUBLE_EQ(c.lm, 0.3048);
  EXPECT_DOUBLE_EQ(c.gc, 9.806599617004395 / 0.3048);
  EXPECT_DOUBLE_EQ(c.f_p, 0.45359237 * 9.80665 / (0.0254 * 0.0254) / 1000.0);
  EXPECT_DOUBLE_EQ(c.f_tk, 5.0 / 9.0);
}

// The metric properties the block fixes: viscosity, heat capacity and
// conductivity, and the pressure-drop sum without the offset.
TEST_F(EveryPoint, FixedPropertiesInMetricUnits) {
  // In a process of its own: the set-up's reading looked the English units up.
  new_riser_process();
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  ASSERT_EQ(read("", 1), 0);
  BlockPoint b(copy().slot, inst(1));
  b.realistic();
  EXPECT_DOUBLE_EQ(b.x(P1::VapVisc), 0.01078);
  // A specific heat capacity: 153.6 kcal/(kmol K) over 247.1 kg/kmol.
  EXPECT_DOUBLE_EQ(b.x(P1::VapHeatCap), 0.6216);
  EXPECT_DOUBLE_EQ(b.x(P1::VapThCond), 0.02485);
  EXPECT_EQ(b.x(P1::DPTotal), b.x(P1::DPVap) + b.x(P1::DPBend) + b.x(P1::DPSolid));
}

// The Prandtl number, which only the Gunn correlation reads, is a gas's
// (about 0.97) in either unit set: the heat capacity is specific.
TEST_F(EveryPoint, PrandtlNumberOfAGasUnderGunn) {
  for (const char* set : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(set);
    new_riser_process();  // a set a process
    ASSERT_TRUE(eqhost::set_char("UNITSET", set));
    ASSERT_EQ(read("HEAT TRANSFER COEFFICIENT = GUNN\n", 1), 0) << joined(err_lines());
    BlockPoint b(copy().slot, inst(1));
    ASSERT_EQ(b.opt(Opt::HeatCoef), kGunn);
    b.realistic();
    const double pr = b.x(P1::Prandtl);
    EXPECT_GT(pr, 0.5);
    EXPECT_LT(pr, 1.2);
    EXPECT_NEAR(pr, 3.6 * 0.6216 * 0.01078 / 0.02485, 1e-9) << "cp·mu/k in kcal, kg, h, m";
  }
}

// The interphase heat and the choking rows carry no mass flow: the same
// point gives the same residuals whether the instance's MASS FLOW UNITS
// are KG/H or T/H (their terms are a duty per volume, h·a·dT, and a mass
// flux per second and area).
TEST_F(EveryPoint, InterphaseAndChokingRowsIgnoreTheMassFlowUnit) {
  ASSERT_EQ(read("MASS FLOW UNITS = KG/H\n", 0), 0) << joined(err_lines());
  ASSERT_EQ(read("MASS FLOW UNITS = T/H\n", 1), 0) << joined(err_lines());
  BlockPoint kg(copy().slot, inst(0)), t(copy().slot, inst(1));
  ASSERT_NE(kg.factors[12 - 1], t.factors[12 - 1]);
  ASSERT_NE(kg.factors[5 - 1], t.factors[5 - 1]);
  kg.realistic();
  kg.x(P1::Z) = kg.zp;
  // Away from the starting values, so that no row is at its solution.
  std::vector<double> v = kg.joined();
  for (std::size_t k = 0; k < v.size(); ++k) v[k] *= 1.0 + 0.01 * std::sin(static_cast<double>(k));
  kg.split(v, kg.xp, kg.xl);
  t.layout();
  t.xp = kg.xp;
  t.xl = kg.xl;
  const std::vector<std::string> tags = row_tags(kg);
  const std::vector<double> fk = kg.residuals(kg.xp, kg.xl), ft = t.residuals(t.xp, t.xl);
  for (const char* row : {"29.4", "32.1", "32.2", "32.3", "32.4"}) {
    const std::size_t r = static_cast<std::size_t>(rows_of(tags, row)[0] - 1);
    EXPECT_NE(fk[r], 0.0) << row << ": away from the row's solution";
    EXPECT_DOUBLE_EQ(fk[r], ft[r]) << row;
  }
}

// The interphase heat in the English set at a metric point converted: the
// row that holds in MM kcal/(h m3) at the metric values holds in
// MM Btu/(h ft3) at the same values in Btu, ft and degrees F (a difference
// of degrees converts by the factor alone), and its Jacobian is the
// differences' there.
TEST_F(EveryPoint, InterphaseHeatInEnglishUnitsAtAMetricPoint) {
  BlockPoint b = point();
  b.realistic();
  b.x(P1::Z) = b.zp;
  std::vector<double> v = b.joined();
  for (std::size_t k = 0; k < v.size(); ++k) v[k] *= 1.0 + 0.01 * std::sin(static_cast<double>(k));
  b.split(v, b.xp, b.xl);
  // Metric: kcal/(h m2 C), 1/m, C.
  const double h = 25.0, a = 2000.0, ts = 620.0, tv = 540.0;
  const double q_metric = 1e-6 * h * a * (ts - tv);  // MM kcal/(h m3)
  auto factor = [](const char* u) { return eqhost::units::unit(eqhost::units::find(u))->factor; };
  const double htc = factor("KCAL/H M2 C") / factor("BTU/H FT2 F"), per_length = 0.3048;
  const double duty_volume = (factor("MM KCAL/H") / factor("MM BTU/H")) * (factor("FT3") / factor("M3"));
  b.x(P1::HCoef) = h * htc;
  b.x(P1::AIntphase) = a * per_length;
  b.x(P1::SolidTemp) = 1.8 * ts + 32.0;
  b.x(P1::VapTemp) = 1.8 * tv + 32.0;
  b.x(P1::QIntphase) = q_metric * duty_volume;
  const std::vector<std::string> tags = row_tags(b);
  const std::vector<double> f = b.residuals(b.xp, b.xl);
  const std::size_t r = static_cast<std::size_t>(rows_of(tags, "29.4")[0] - 1);
  EXPECT_NEAR(f[r], 0.0, 1e-12 * b.x(P1::QIntphase));
  check_against_differences(b, tags);
}

TEST_F(EveryPoint, ThePointVectorIsNotWritten) {
  BlockPoint b = point();
  b.realistic();
  for (i64 i = 0; i < 25; ++i) b.x(P1::M1, i) *= 1.0 + 1e-3 * static_cast<double>(i);  // flows an ulp would show in
  const std::vector<double> before = b.xp;
  b.residuals(b.xp, b.xl);
  EXPECT_EQ(std::memcmp(before.data(), b.xp.data(), before.size() * sizeof(double)), 0);
  b.jacobian(b.xp, b.xl);
  EXPECT_EQ(std::memcmp(before.data(), b.xp.data(), before.size() * sizeof(double)), 0);
}

TEST_F(EveryPoint, StartingValuesSatisfyTheirRows) {
  const std::vector<std::string> common = {"1",  "2",  "4",  "6",  "7",  "8.1", "8.2", "8.3", "9",  "12", "13", "14",
                                           "15", "16", "17", "18", "19", "20",  "21",  "22",  "24", "25", "26", "27"};
  const std::vector<std::string> rest = {"29.1", "29.2", "29.3", "29.5", "29.6", "29.7", "30.2", "30.3", "30.4",
                                         "30.5", "30.6", "30.7", "30.8", "30.9", "30.10", "30.11", "30.12",
                                         "30.14", "30.15", "30.16", "30.17", "30.18", "30.19", "30.21", "31.1",
                                         "31.2", "31.3", "31.4", "31.6", "32.1", "32.2", "32.4", "5", "10"};
  {
    SCOPED_TRACE("vertical");
    BlockPoint b = point();
    b.set(Opt::Saltation, 1);
    b.realistic();
    const std::vector<std::string> tags = row_tags(b);
    std::vector<std::string> which = common;
    which.insert(which.end(), rest.begin(), rest.end());
    for (const char* t : {"23.1", "23.2", "23.3", "23.4", "23.6", "23.7", "28"}) which.push_back(t);
    expect_satisfied(b, tags, which);
    EXPECT_EQ(b.x(P1::SolidFrac) + b.x(P1::VoidFrac), 1.0);
    EXPECT_EQ(b.x(P1::SlipRatio), 1.0);
    EXPECT_EQ(b.x(P1::SlipVel), 0.0);
    EXPECT_NEAR(b.x(P1::TempWall, 1) - b.x(P1::TempWall, 2), 90.0 * 9.0 / 5.0, 1e-9) << "90 K in degrees F";
  }
  {
    SCOPED_TRACE("horizontal");
    BlockPoint b = point();
    b.set(Opt::Orientation, kHorizontal);
    b.set(Opt::Choking, 1);
    b.set(Opt::HeatCoef, kGunn);
    b.realistic();
    std::vector<std::string> which = common;
    for (const char* t : {"23.3", "29.1", "29.2", "29.5", "32.1", "32.2", "32.4", "5", "10"}) which.push_back(t);
    expect_satisfied(b, row_tags(b), which);
    EXPECT_TRUE(std::isfinite(b.x(P1::DragCoef)));
    EXPECT_GT(b.x(P1::DragCoef), 0.0);
  }
}

// The entrance zone: at ZP = 0 the slip factor is the entry value and the
// latent heat taken up is 0.
TEST_F(EveryPoint, StartingValuesAtTheInlet) {
  BlockPoint b = point();
  b.zp = 0.0;
  b.realistic();
  EXPECT_EQ(b.x(P1::SlipFact), b.x(P1::SlipParamEntry));
  EXPECT_EQ(b.x(P1::QLatent), 0.0);
}

TEST_F(EveryPoint, StartingValuesStayFiniteWithZeroFlows) {
  for (const i64 orientation : {kVertical, kHorizontal}) {
    SCOPED_TRACE(orientation);
    BlockPoint b = point();
    b.set(Opt::Orientation, orientation);
    b.set(Opt::Saltation, 1);
    b.set(Opt::Choking, 1);
    b.realistic();
    for (const P1 q : {P1::VapMoles, P1::VapMass, P1::MassSolid, P1::MassCokeOnCat}) b.x(q) = 0.0;
    for (i64 i = 0; i < b.s.KinSpeciesHeader[7]; ++i) b.x(P1::M1, i) = 0.0;
    b.initial(b.xp, b.xl);
    // The block's own variables (the rate block's starting values are its own).
    const std::size_t kin_first = static_cast<std::size_t>(b.p(P1::RateVar) - 1);
    const std::size_t kin_end = static_cast<std::size_t>(b.p(P1::Length) - 1);
    for (std::size_t k = 0; k < b.xp.size(); ++k) {
      if (k >= kin_first && k < kin_end) continue;
      EXPECT_TRUE(std::isfinite(b.xp[k])) << "point word " << k + 1;
    }
    for (std::size_t k = 0; k < b.xl.size(); ++k) EXPECT_TRUE(std::isfinite(b.xl[k])) << "lumped word " << k + 1;
  }
}

TEST_F(EveryPoint, CountTracesOfTheRateAndNetGenerationBlocks) {
  BlockPoint b = point();
  b.realistic();
  b.debug = 110;
  b.cpt = 3;
  clear_messages();
  const BlockPoint::Pattern pt = b.pattern();
  std::vector<std::string> spar;
  for (const auto& l : log_lines())
    if (l.rfind("Spar FCC_", 0) == 0) spar.push_back(l);
  ASSERT_EQ(spar.size(), 2u);
  fcc::Line ra;
  ra.add("Spar FCC_RA: Cpt, NZ_pt, NZ_tot = ").list_int(3).list_int(1313);
  EXPECT_EQ(spar[0].substr(0, ra.view().size()), std::string(ra.view()));
  clear_messages();
  b.jacobian(b.xp, b.xl);
  std::vector<std::string> jac;
  for (const auto& l : log_lines())
    if (l.rfind("Jac FCC_", 0) == 0 || l.rfind("            RES_pt", 0) == 0) jac.push_back(l);
  ASSERT_EQ(jac.size(), 4u);
  fcc::Line res;
  res.add("            RES_pt, RES_tot = ").list_int(225);
  EXPECT_EQ(jac[1].substr(0, res.view().size()), std::string(res.view()));
}

}  // namespace
