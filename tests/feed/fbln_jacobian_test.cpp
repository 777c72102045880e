// The feed blender's Jacobian (mode 7 member) against central differences
// of its residuals, over the options, recycle maps and feed counts; the
// prescribed derivative of the 0.333 power at exactly 0 R; the twin's
// derivative against the declared pattern; the pass splits and work-space
// boxes; and a 150-feed blender through the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "feed/fbln.h"
#include "feed/fbln_res.h"
#include "frame/jacdriver.h"
#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/frame/stop_check.h"
#include "tests/support/fbln_block.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace fcc::fbln;
using fcctest::FblnBlock;

struct Block : FblnBlock {
  using FblnBlock::FblnBlock;
  std::vector<double> last_f;

  void res(const std::vector<double>& xv, std::vector<double>& f) {
    f.assign(static_cast<std::size_t>(c.neqn), 0.0);
    EXPECT_EQ(residuals(xv.data(), f.data()), 0);
  }
  std::vector<double> jac(eqs_int lwork = 500000, eqs_int* nerr_out = nullptr) {
    std::vector<double> a(rows.size(), -1.0), f(static_cast<std::size_t>(c.neqn), 0.0);
    std::vector<double> work(static_cast<std::size_t>(std::max<eqs_int>(lwork, 1)), 0.0);
    const eqs_int nerr = jacobian(a.data(), f.data(), work.data(), lwork);
    if (nerr_out)
      *nerr_out = nerr;
    else
      EXPECT_EQ(nerr, 0);
    last_f = f;
    return a;
  }
  // Non-zero p is the entry of row ROW and variable WHICH of feed K (or, K 0, blend position WHICH).
  bool is_entry(std::size_t p, long row, long col) const { return rows[p] == row && cols[p] == col; }
};

class FblnJacobian : public fcctest::HostTest {};

// Central differences; the declared entries in ALLOWED (positions in the
// pattern) are exactly 0 instead: the derivative the power prescribes at
// exactly 0 R, where the true one is unbounded (and the differences reach
// below absolute zero).
void expect_matches_differences(Block& b, const std::vector<std::size_t>& allowed = {}) {
  const std::vector<double> a = b.jac();
  auto fn = [&](const std::vector<double>& xv, std::vector<double>& f) { b.res(xv, f); };
  if (allowed.empty()) {
    const fcctest::FdReport rep = fcctest::check_jacobian(fn, b.x, b.c.neqn, b.rows, b.cols, a, 1e-6, 1e-8);
    EXPECT_TRUE(rep.ok) << rep.message;
  } else {
    const std::vector<double> fd = fcctest::fd_jacobian(fn, b.x, b.c.neqn);
    std::vector<bool> declared(fd.size(), false);
    for (std::size_t p = 0; p < a.size(); ++p) {
      const std::size_t at = (b.rows[p] - 1) * b.c.nvar + (b.cols[p] - 1);
      declared[at] = true;
      if (std::find(allowed.begin(), allowed.end(), p) != allowed.end()) {
        EXPECT_EQ(a[p], 0.0) << "allowed entry " << p + 1;
        continue;
      }
      EXPECT_NEAR(a[p], fd[at], 1e-8 + 1e-6 * std::max(std::fabs(a[p]), std::fabs(fd[at])))
          << "row " << b.rows[p] << " col " << b.cols[p];
    }
    for (std::size_t at = 0; at < fd.size(); ++at)
      if (!declared[at]) {
        EXPECT_LE(std::fabs(fd[at]), 1e-8) << "outside the pattern at " << at;
      }
  }
  // F comes back with the residuals at X.
  std::vector<double> f;
  b.res(b.x, f);
  for (eqs_int i = 0; i < b.c.neqn; ++i) EXPECT_DOUBLE_EQ(b.last_f[i], f[i]) << "row " << i + 1;
}

// The residual routines take the host's units at their first call in the
// process: each unit set is a test (a process) of its own.
void matches_central_differences(const char* set) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", set));
  struct Case {
    eqs_int nf, nl, np;
    int v;
    std::vector<eqs_int> map;
  } cases[] = {
      {1, 1, 0, 0, {}},     {1, 2, 1, 1, {}},     {2, 3, 2, 0, {2}},    {2, 3, 2, 1, {2}},
      {3, 2, 1, 1, {1, 3}}, {3, 1, 0, 0, {2, 2}}, {2, 1, 1, 1, {0, 1}}, {0, 2, 1, 0, {}},
      {0, 1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(set) + " NF " + std::to_string(c.nf) + " v " + std::to_string(c.v) + " NR " +
                 std::to_string(c.map.size()));
    Block b(c.nf, c.nl, c.np, c.v, c.map);
    // Without feeds the initial values are all 0: the blend is given a
    // point of its own.
    if (c.nf == 0)
      for (std::size_t j = 0; j < b.x.size(); ++j) b.x[j] = 10.0 + static_cast<double>(j);
    expect_matches_differences(b);
  }
}

TEST_F(FblnJacobian, MatchesCentralDifferences) { matches_central_differences("ENGLISH"); }
TEST_F(FblnJacobian, MatchesCentralDifferencesInMetricUnits) { matches_central_differences("METRIC"); }

TEST_F(FblnJacobian, NearAndAtZeroRankine) {
  for (int v : {0, 1}) {
    Block b(2, 1, 0, v);
    // Just above absolute zero the power's slope is large but finite.
    b.x[b.L.feed(1, kT50) - 1] = -459.0;
    b.x[b.L.b[kBT50] - 1] = -459.2;
    expect_matches_differences(b);

    // At exactly 0 R the power and its derivative are 0: the Watson rows
    // reduce to K x SG.
    b.x[b.L.feed(2, kT50) - 1] = -459.67;
    b.x[b.L.b[kBT50] - 1] = -459.67;
    std::vector<std::size_t> allowed;
    const long krow2 = (8 + 2 * v) + 3, kblend = b.c.neqn - 5;
    for (std::size_t p = 0; p < b.rows.size(); ++p)
      if (b.is_entry(p, krow2, b.L.feed(2, kT50)) || b.is_entry(p, kblend, b.L.b[kBT50])) allowed.push_back(p);
    ASSERT_EQ(allowed.size(), 2u);
    std::vector<double> f;
    b.res(b.x, f);
    EXPECT_DOUBLE_EQ(f[krow2 - 1], b.x[b.L.feed(2, kK) - 1] * b.x[b.L.feed(2, kSG) - 1]);
    EXPECT_DOUBLE_EQ(f[kblend - 1], b.x[b.L.b[kBK] - 1] * b.x[b.L.b[kBSG] - 1]);
    expect_matches_differences(b, allowed);
  }
}

TEST_F(FblnJacobian, TwinDerivativeLiesOnTheDeclaredPattern) {
  eqhost::set_int("SPAR", 1);
  for (int v : {0, 1}) {
    Block b(3, 2, 1, v, {2});
    const std::vector<double> a = b.jac();
    // Non-zero at every declared entry but the net rows' feeds that are not
    // recycled: those rows declare every feed.
    const long net_vol = b.c.neqn - 1, net_mass = b.c.neqn;
    for (std::size_t p = 0; p < a.size(); ++p) {
      const bool net = b.rows[p] == net_vol || b.rows[p] == net_mass;
      const bool other_feed = net && b.cols[p] <= b.L.base && (b.cols[p] - 1) / b.L.npf + 1 != 2;
      if (other_feed)
        EXPECT_EQ(a[p], 0.0) << "net-row entry of a feed not recycled, " << p + 1;
      else
        EXPECT_NE(a[p], 0.0) << "declared entry " << p + 1 << " row " << b.rows[p] << " col " << b.cols[p];
    }
    // Central differences of the twin: no dependence outside the pattern.
    const fcctest::FdReport rep = fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { b.res(xv, f); }, b.x, b.c.neqn, b.rows,
        b.cols, a, 1e-5, 1e-8, 1e-4, 1e-2);
    EXPECT_TRUE(rep.ok) << rep.message;
  }
}

TEST_F(FblnJacobian, EveryPassSplitGivesTheSameValues) {
  Block b(3, 5, 2, 1, {3});
  ASSERT_GE(b.ndir, 12);  // Blnd_S_PROCESSED holds 3 + 3 NF variables
  const std::vector<double> one = b.jac();
  const eqs_int per = b.c.nvar + b.c.neqn + work_constant(20, 5, 2);
  struct Case {
    eqs_int limit, lwork;
  } cases[] = {{1, 500000}, {4, 500000}, {7, 500000}, {100, per * 2}, {100, per}, {3, per * 5}};
  for (const Case& c : cases) {
    eqhost::set_int("MAXGROUP", c.limit);
    const std::vector<double> a = b.jac(c.lwork);
    for (std::size_t p = 0; p < a.size(); ++p)
      EXPECT_EQ(a[p], one[p]) << "limit " << c.limit << " LWORK " << c.lwork << " entry " << p + 1;
  }
  // No direction: nothing to write, and success.
  b.ndir = 0;
  const std::vector<double> none = b.jac();
  for (double v : none) EXPECT_EQ(v, -1.0);
  EXPECT_EQ(std_text(), "");
}

TEST_F(FblnJacobian, WorkSpaceBoxes) {
  Block b(1, 2, 1, 0);
  const eqs_int per = b.c.nvar + b.c.neqn + work_constant(20, 2, 1);
  ASSERT_EQ(per, 57 + 35 + 139);
  // Too little for one direction: the ERROR box on both units, nothing written.
  eqs_int nerr = 0;
  std::vector<double> a = b.jac(per - 1, &nerr);
  EXPECT_EQ(nerr, 1);
  for (double v : a) EXPECT_EQ(v, -1.0);
  EXPECT_EQ(out_text(), std_text());
  std::string text = "ERROR\n" + std_text();
  // Room for half the directions, the INFORMATION box asked for: on the
  // log unit only.
  clear_units();
  b.gopt[2] = 1;
  eqhost::set_int("ITER", 1);
  const eqs_int half = per * ((b.ndir + 1) / 2);
  a = b.jac(half);
  EXPECT_EQ(std_text(), "");
  text += "INFORMATION\n" + out_text();
  // With "ITER" 0, or word 3 at 0, no box; nor when the group limit alone
  // forces the passes.
  clear_units();
  eqhost::set_int("ITER", 0);
  a = b.jac(half);
  b.gopt[2] = 0;
  eqhost::set_int("ITER", 1);
  a = b.jac(half);
  b.gopt[2] = 1;
  eqhost::set_int("MAXGROUP", 2);
  a = b.jac(500000);
  EXPECT_EQ(out_text(), "");
  EXPECT_TRUE(fcctest::matches_golden("feed/jacobian_boxes.txt", text));
}

TEST_F(FblnJacobian, DerivativeRoutineStopsBeyondOneHundredDirections) {
  Block b(1, 1, 0, 0);
  for (const char* spar : {"0", "1"}) {
    eqhost::set_int("SPAR", spar[0] - '0');
    fcctest::expect_stops_with_message(
        [&] {
          const eqs_int gp = 101, ld = 101;
          std::vector<double> gx(static_cast<std::size_t>(ld * b.c.nvar)), f(b.c.neqn),
              gf(static_cast<std::size_t>(ld * b.c.neqn));
          eqs_int nerr = 0;
          G_EQS_FBLNRES(&gp, b.name, b.x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, b.iopt, b.conv, b.units,
                        &b.nf, &b.nl, &b.np, b.compnums, b.mws, &b.nr, b.rmap, b.topt, b.gopt, b.s1, b.s2, b.s3, b.s4,
                        b.s5, b.s6, &b.luerr, &b.lulog, &nerr, 32);
        },
        std::string("fbln_spar") + spar);
  }
}

// A 150-feed blender through the dispatcher: more directions than one pass
// may hold (Blnd_S_PROCESSED alone holds 453 variables), every value written
// once and equal to grouped central differences of mode 2.
TEST_F(FblnJacobian, OneHundredAndFiftyFeedsThroughTheDispatcher) {
  const int nf = 150;
  std::string cfg = "MODEL TYPE = FBLN\nFEED STREAM NAMES = ";
  for (int k = 1; k <= nf; ++k) cfg += "F" + std::to_string(k) + (k < nf ? (k % 10 == 0 ? ",&\n" : ",") : "\n");
  cfg += "RECYCLE STREAM NAMES = F7\n";
  write_file("BIG.CFG", cfg);
  Block ref(nf, 1, 0, 0, {7});
  ASSERT_EQ(ref.c.nvar, 3778);
  ASSERT_EQ(ref.c.neqn, 1225);
  ASSERT_EQ(ref.c.nnz, 9949);
  ASSERT_GE(ref.ndir, 453);

  fcctest::Plant p({{"BIG", "EQS_FBLN", ref.c.nvar, ref.c.neqn, ref.c.nnz, ref.ndir}});
  set_model("BIG");
  ASSERT_EQ(p.call(1, 1), 1) << std_text();
  for (eqs_int j = 0; j < ref.c.nvar; ++j) {
    p.x[j] = ref.x[j];
    p.idir[j] = ref.idir[j];
  }
  for (eqs_int i = 0; i <= ref.c.neqn; ++i) p.irow[i] = ref.irow[i];
  for (std::size_t k = 0; k < ref.cols.size(); ++k) p.jcol[k] = ref.cols[k];  // the block starts at variable 1
  std::fill(p.a.begin(), p.a.end(), std::nan(""));
  eqs_int ideriv = 0;
  ASSERT_EQ(p.call(1, 7, ideriv), 7) << std_text();
  EXPECT_EQ(ideriv, 1);
  // Every pass within the derivative routine's 100 directions.
  const fcc::jac::Plan pl = fcc::jac::plan(ref.ndir, 100, ref.c.nvar, ref.c.neqn, work_constant(20, 1, 0), 500000);
  EXPECT_GT(pl.passes, 1);
  EXPECT_LE(pl.ld, 100);

  // Grouped central differences: one direction's variables moved together.
  const std::vector<double> x0(p.x.begin(), p.x.begin() + ref.c.nvar);
  std::vector<double> fd(ref.cols.size(), 0.0), fp(ref.c.neqn), fm(ref.c.neqn), h(ref.c.nvar);
  // A relative step of 1e-4: the rows are linear or quadratic in each
  // variable but the Watson factor's power, so the differences' truncation
  // stays small while the rounding of the 150-term sums does not swamp them.
  for (eqs_int j = 0; j < ref.c.nvar; ++j) h[j] = 1e-4 * (std::fabs(x0[j]) + 1e-3);
  for (eqs_int d = 1; d <= ref.ndir; ++d) {
    for (int sign : {1, -1}) {
      for (eqs_int j = 0; j < ref.c.nvar; ++j) p.x[j] = x0[j] + (p.idir[j] == d ? sign * h[j] : 0.0);
      ASSERT_EQ(p.call(1, 2), 2);
      std::copy(p.f.begin(), p.f.begin() + ref.c.neqn, sign > 0 ? fp.begin() : fm.begin());
    }
    for (std::size_t k = 0; k < ref.cols.size(); ++k) {
      const long j = ref.cols[k] - 1;
      if (p.idir[j] == d) fd[k] = (fp[ref.rows[k] - 1] - fm[ref.rows[k] - 1]) / (2.0 * h[j]);
    }
  }
  int bad = 0;
  for (std::size_t k = 0; k < ref.cols.size(); ++k) {
    ASSERT_FALSE(std::isnan(p.a[k])) << "entry " << k + 1 << " not written";
    const double tol = 1e-8 + 1e-6 * std::max(std::fabs(p.a[k]), std::fabs(fd[k]));
    if (std::fabs(p.a[k] - fd[k]) > tol && ++bad < 5)
      ADD_FAILURE() << "entry " << k + 1 << " row " << ref.rows[k] << " col " << ref.cols[k] << ": " << p.a[k]
                    << " vs " << fd[k];
  }
  EXPECT_EQ(bad, 0);
}

}  // namespace
