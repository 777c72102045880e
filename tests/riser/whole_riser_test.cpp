// The whole riser in memory through the plant dispatcher and the host's
// driver: the pattern of EQX_RISRASDR, collocation data written with
// EQS_MCDFIL, the starting state from the initial-value routines. What the
// riser expects of the driver (point order, positions, axial derivatives,
// the stored profile, the running count), finite residuals, the Jacobian
// against central differences over the whole block, the lumps' molecular
// weights reaching every point, a host failure, and configurations changed
// after the build.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "host/text/fformat.h"
#include "host/driver/qlvdriver.h"
#include "tests/riser/riser_fixture.h"
#include "tests/support/fd_check.h"

namespace {

using namespace risrtest;
namespace rb = fcctest::risr;

class WholeRiser : public RiserTest {
 protected:
  // Prepares and sets up the block of OPT through the dispatcher, at its
  // starting state.
  void start(rb::Block& b) {
    ASSERT_TRUE(b.prepare(model_dir())) << out_text();
    eqs_int ideriv = -3;
    ASSERT_EQ(b.call(1, &ideriv), 1) << out_text();
    EXPECT_EQ(ideriv, 1);
    b.initial_state();
  }
  static InstanceData& d() { return copy().inst[0]; }
  static MechSlot& s() { return copy().slot; }
  // Positions of the blocks within a point.
  static std::vector<i64> every_point() {
    std::vector<i64> p(static_cast<std::size_t>(kRis1nWords), 0);
    const i64 one = 1;
    EQX_RIS1NIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &one, p.data());
    return p;
  }
  static std::vector<i64> axial() {
    std::vector<i64> p(static_cast<std::size_t>(kAxialWords), 0);
    const i64 one = 1;
    EQX_RIS2NIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &one, p.data());
    return p;
  }
  static std::vector<i64> evaluated() {
    std::vector<i64> v;
    for_each_point(d().splines.count, &d().splines.order[1], [&](i64 cpt, i64, i64) { v.push_back(cpt); });
    return v;
  }
  // The spline, the first point and the place of point P.
  struct Where {
    i64 spline = 0, first = 0, place = 0;
  };
  static Where where(i64 p) {
    i64 first = 1;
    for (i64 s = 1; s <= d().splines.count; ++s) {
      const i64 n = d().splines.order[s] + 1;
      if (p < first + n) return {s, first, p - first + 1};
      first += n;
    }
    return {};
  }
};

// Residuals of the default riser (four cubic splines): finite, the
// junction rows the differences of the copies, the rows of each point in
// its own slice.
TEST_F(WholeRiser, ResidualsOfTheDefaultRiser) {
  rb::Block b("RISER1", {});
  start(b);
  std::fill(b.f.begin(), b.f.end(), -77.0);
  ASSERT_EQ(b.call(2), 2) << out_text();
  for (std::size_t i = 0; i < b.f.size(); ++i) ASSERT_TRUE(std::isfinite(b.f[i])) << "row " << i + 1;
  EXPECT_EQ(std::count(b.f.begin(), b.f.end(), -77.0), 0) << "every row written";
  const i64 nvp = b.c.nvp, first_junction = b.c.neqn - 3 * nvp;
  for (const i64 i : {i64{1}, i64{200}, nvp})
    for (i64 s = 1; s <= 3; ++s)
      EXPECT_EQ(b.f[static_cast<std::size_t>(first_junction + (i - 1) * 3 + s - 1)],
                b.xp(4 * s, i) - b.xp(4 * s + 1, i));
}

// What the riser relies on in the driver, shown by the rows that read it:
// Z - ZP (ZP the point's node, the element ends on the break points), the
// axial derivative of the pressure balance from the derivative weights of
// the whole length, the outlet value the last point's; the points in order
// with the count carried from 0 at point 1, the debug line at point 1 only.
TEST_F(WholeRiser, WhatTheRiserExpectsOfTheDriver) {
  rb::Options o;
  o.orders = {3, 2, 3};
  o.breaks = {0.0, 0.15, 0.4, 1.0};
  o.extra = "DEBUG LEVEL = 110\n";
  rb::Block b("RISER1", o);
  start(b);
  const std::vector<i64> p1 = every_point(), p2 = axial();
  auto w1 = [&](P1 q) { return p1[static_cast<std::size_t>(static_cast<int>(q) - 1)]; };
  auto w2 = [&](P2 q) { return p2[static_cast<std::size_t>(static_cast<int>(q) - 1)]; };
  const std::vector<double> z = b.positions();
  ASSERT_EQ(z.size(), 11u);
  for (const std::size_t k : {3u, 4u}) EXPECT_EQ(z[k], 0.15) << "an element's ends on its break points";
  for (const std::size_t k : {6u, 7u}) EXPECT_EQ(z[k], 0.4);
  EXPECT_EQ(z[10], 1.0);
  for (i64 p = 1; p <= b.points; ++p) b.xp(p, w1(P1::Z)) = 0.0;
  const std::vector<i64> in = b.inlet_columns();
  const i64 vmo = in[static_cast<std::size_t>(static_cast<int>(PI::VapMolesOut) - 1)];
  b.x[static_cast<std::size_t>(vmo - 1)] = 1234.5;
  clear_messages();
  ASSERT_EQ(b.call(2), 2) << out_text();
  const i64 l = s().KinSpeciesHeader[7], h6 = s().KinSpeciesHeader[5];
  const i64 zrow = l + h6 + 11;  // the every-point block's position row
  for (const i64 p : evaluated()) {
    SCOPED_TRACE("point " + std::to_string(p));
    const i64 first = b.first_row(p) + (p == 1 ? b.c.nei : 0);
    EXPECT_EQ(b.f[static_cast<std::size_t>(first + zrow - 2)], -z[static_cast<std::size_t>(p - 1)]);
    if (p == 1) continue;
    // Row 3 of the axial balances: d(Riser_Pres) + d(DP_Total) over the
    // points of the point's spline.
    const Where wh = where(p);
    const i64 n = d().splines.order[wh.spline] + 1;
    std::vector<double> w(4, 0.0);
    eqhost::dist::lagrange_slope_at_node(z.data() + wh.first - 1, n, wh.place, w.data());
    double dp = 0.0;
    for (i64 k = 0; k < n; ++k) dp += w[static_cast<std::size_t>(k)] * (b.xp(wh.first + k, w2(P2::RiserPres)) + b.xp(wh.first + k, w2(P2::DPTotal)));
    EXPECT_NEAR(b.f[static_cast<std::size_t>(first + b.c.ne1 + 2 - 1)], dp, 1e-9 * (1.0 + std::fabs(dp)));
  }
  // Inlet row 4: Vap_Moles_Out - Vap_Moles at the last point.
  const i64 nve = copy().inst[0].iopt[40] > 0 ? 5 * l + 14 : l + 2;
  EXPECT_EQ(b.f[static_cast<std::size_t>(2 + nve)], 1234.5 - b.xp(b.points, 1));
  // One debug line of point 1 in the residual pass.
  i64 lines = 0;
  for (const std::string& s : log_lines()) lines += s.rfind(" Collocation Point = ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(lines, 1);

  // The Jacobian pass: the points in order, each its closed-form count,
  // the running count from 0.
  clear_messages();
  ASSERT_EQ(b.call(7), 7) << out_text();
  std::vector<std::string> got, want;
  for (const std::string& s : log_lines())
    if (s.rfind("Jac Point", 0) == 0) got.push_back(s);
  i64 total = 0;
  for (const i64 p : evaluated()) {
    i64 n = 0;
    const Where wh = where(p);
    const i64 debug = 0, unit = kLog;
    EQX_RISRPTNZ("RISER1", &n, &p, &d().splines.count, &d().splines.order[1], &wh.spline, &wh.place,
                 FCC_KIN_SLOT_ARGS(d().iopt, s()), &debug, &unit, 6);
    total += n;
    fcc::Line line;
    line.add("Jac Point: Cpt, NZ_pt, NZ_tot = ").list_int(p).list_int(n).list_int(total);
    want.push_back(std::string(line.view()));
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(total + 2 * 2 * b.c.nvp, static_cast<i64>(b.a.size()));
}

// Mode 7 against central differences of mode 2 over the whole block:
// points, junction rows and outlet ties. Allowed: the coke thermal
// properties' rows (the inlet catalyst's and every point's solid), whose
// entries are forward differences, and a signed power's slope at 0.
TEST_F(WholeRiser, JacobianAgainstDifferencesOverTheWholeBlock) {
  const std::string cases[] = {
      "", "PIPE ORIENTATION = HORIZONTAL\nHEAT TRAN MODE = EQUILIBRIUM\nANGLE OF INCLINATION = YES\n"
          "LOAD KRT DATA = YES\nCAT TO OIL = NONAPHTHA\nNONV COKE COMP = YES\n"};
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    rb::Block b("RISER1", {{2, 3}, {0.0, 0.3, 1.0}, c});
    start(b);
    for (std::size_t k = 0; k < b.x.size(); ++k) b.x[k] *= 1.0 + 0.003 * std::sin(0.7 * static_cast<double>(k));
    ASSERT_EQ(b.call(7), 7) << out_text();
    const std::vector<double> a = b.a;
    for (double v : a) ASSERT_TRUE(std::isfinite(v));
    // The coke rows: the inlet's residual 18 and the every-point block's
    // rows 8 at every point.
    const i64 l = s().KinSpeciesHeader[7], m = s().KinSpeciesHeader[1], h6 = s().KinSpeciesHeader[5];
    eqs_int nve = 0;
    const eqs_int four = 4, cls = 0;
    EQX_RISNVNMZ(&four, &cls, &nve, d().iopt, s().KinOptions, s().KinSpeciesHeader);
    std::vector<long> coke = {20 + nve + l + 2 * m + 1, 20 + nve + l + 2 * m + 2};
    for (const i64 p : evaluated()) {
      const i64 first = b.first_row(p) + (p == 1 ? b.c.nei : 0) + l + h6 + 4;
      for (i64 k = 1; k <= 3; ++k) coke.push_back(first + k);
    }
    std::vector<fcctest::Allowance> allow = {
        {"coke thermal properties by forward differences",
         [coke](long row, long) { return std::find(coke.begin(), coke.end(), row) != coke.end(); }}};
    eqs_int id = 0;
    fcctest::ResidualFn fn = [&](const std::vector<double>& v, std::vector<double>& f) {
      b.x = v;
      EXPECT_EQ(b.call(2, &id), 2);
      f = b.f;
    };
    const std::vector<double> x0 = b.x;
    const fcctest::FdReport r = fcctest::check_jacobian(fn, x0, static_cast<int>(b.c.neqn),
                                                        std::vector<long>(b.rows.begin(), b.rows.end()),
                                                        std::vector<long>(b.jcol.begin(), b.jcol.end()), a, allow,
                                                        1e-4, 1e-4, 1e-4);
    EXPECT_TRUE(r.ok) << r.message;
  }
}

// A change of one lump's molecular weight reaches the rows of every point
// of the next pass, through the copy point 1 makes into the slot.
TEST_F(WholeRiser, ALumpWeightReachesEveryPoint) {
  rb::Block b("RISER1", {{3, 3}, {0.0, 0.4, 1.0}, ""});
  start(b);
  ASSERT_EQ(b.call(2), 2);
  const std::vector<double> before = b.f;
  const std::vector<i64> in = b.inlet_columns();
  b.x[static_cast<std::size_t>(in[static_cast<int>(PI::MWFd1) - 1] + 4 - 1)] *= 1.05;  // the fifth lump
  ASSERT_EQ(b.call(2), 2);
  for (const i64 p : evaluated()) {
    const i64 first = b.first_row(p), n = p == 1 ? b.c.n1 : b.c.ne12;
    i64 changed = 0;
    for (i64 r = first; r < first + n; ++r) changed += b.f[static_cast<std::size_t>(r - 1)] != before[static_cast<std::size_t>(r - 1)];
    EXPECT_GT(changed, 0) << "point " << p;
    if (p > 1) {
      // The point's every-point species mass row of the lump.
      const i64 row = first + 5 - 1;  // 0-based: row 1 + 5 of the block
      EXPECT_NE(b.f[static_cast<std::size_t>(row)], before[static_cast<std::size_t>(row)]) << "point " << p;
    }
  }
}

// The host's properties failing for the final stream: the pass ends at
// point 1 with INFO -1 after residuals 1 to 11 and the non-volatile rows,
// with the two unboxed lines on each unit.
TEST_F(WholeRiser, AFailureOfTheHostsPropertiesEndsThePass) {
  rb::Block b("RISER1", {{3}, {0.0, 1.0}, ""});
  start(b);
  mech_lists(1).final_comp_no[0] = 99999;
  std::fill(b.f.begin(), b.f.end(), -77.0);
  clear_messages();
  EXPECT_EQ(b.call(2), -1);
  const i64 l = s().KinSpeciesHeader[7], m = s().KinSpeciesHeader[1];
  // The inlet's first rows, then the every-point block of point 1 (the
  // point's other blocks are still evaluated), then nothing.
  const i64 written = 2 + (5 * l + 14) + 5 + 2 * l + 1 + (m - l) + 3;
  for (i64 r = 1; r <= b.c.neqn; ++r)
    ASSERT_EQ(b.f[static_cast<std::size_t>(r - 1)] != -77.0, r <= written + b.c.ne1) << "row " << r;
  const std::vector<std::string> want = {" ===== Error in EQX_RISINRES Routine =====",
                                         "    Error Returned from EQS_THERMO Routine"};
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(log_lines(), want);
}

// A configuration changed after the build. One that changes the lumped
// variables (NONV COKE CALC) fails the set-up on the host's counts; one
// that keeps the counts but changes a point's entries (CAT TO OIL at point
// 1, an angle at the later points) is refused at that point before it
// writes, the residuals unchanged.
TEST_F(WholeRiser, AConfigurationChangedAfterTheBuild) {
  rb::Block b("RISER1", {{3, 3}, {0.0, 0.4, 1.0}, ""});
  start(b);
  auto rewrite = [&](const std::string& extra) {
    rb::Options o = b.opt;
    o.extra = extra;
    std::ofstream(dir() / "RISER1.CFG") << rb::cfg_text(o);
  };
  rewrite("NONV COKE CALC = NO\n");
  clear_messages();
  EXPECT_EQ(b.call(1), -1);
  EXPECT_FALSE(std_text().empty()) << "the host's count message";
  rewrite("");
  ASSERT_EQ(b.call(1), 1) << out_text();

  struct Case {
    std::string cfg;
    i64 refused;  // the point refused
  } cases[] = {{"CAT TO OIL = NONAPHTHA\n", 1}, {"ANGLE OF INCLINATION = YES\n", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfg);
    rewrite(c.cfg);
    ASSERT_EQ(b.call(1), 1) << out_text();
    ASSERT_EQ(b.call(2), 2) << "the rows are the same";
    std::fill(b.a.begin(), b.a.end(), -77.0);
    clear_messages();
    EXPECT_EQ(b.call(7), -1);
    i64 n1 = 0;
    const i64 one = 1, debug = 0, unit = kLog;
    fcctest::risr::read_copy(model_dir(), "RISER1", 1, true, kErr, kLog);  // the instance's present configuration
    InstanceData& now = copy().inst[1];
    EQX_RISRPTNZ("RISER1", &n1, &one, &now.splines.count, &now.splines.order[1], &one, &one,
                 FCC_KIN_SLOT_ARGS(now.iopt, s()), &debug, &unit, 6);
    const i64 kept = c.refused == 1 ? 0 : n1;
    for (std::size_t e = 0; e < b.a.size(); ++e)
      ASSERT_EQ(b.a[e] != -77.0, static_cast<i64>(e) < kept) << "entry " << e + 1;
    EXPECT_NE(std_text().find("collocation point " + std::to_string(c.refused) + " has"), std::string::npos)
        << std_text();
    rewrite("");
    ASSERT_EQ(b.call(1), 1);
  }
}

// Twenty splines: the largest spline set fits the driver's work area.
TEST_F(WholeRiser, TwentySplines) {
  std::vector<double> breaks;
  for (int k = 0; k <= 20; ++k) breaks.push_back(k / 20.0);
  rb::Block b("RISER1", {std::vector<i64>(20, 3), breaks, ""});
  start(b);
  EXPECT_EQ(b.points, 80);
  ASSERT_EQ(b.call(2), 2) << out_text();
  for (double v : b.f) ASSERT_TRUE(std::isfinite(v));
  ASSERT_EQ(b.call(7), 7) << out_text();
}

}  // namespace
