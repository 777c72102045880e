// The Jacobian passes on a synthetic residual: the pass split against the
// group limit and the work space, the seed and scatter, the work-space boxes
// and the failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/jacdriver.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

using fcc::Fwd;
using fcc::i64;

constexpr double kUnset = -12345.0;

// A synthetic block: n variables, each its own direction, three equations
//   f1 = sum_j (j+1)·x_j^2          (every variable)
//   f2 = x_1·x_n                    (the first and last variable)
//   f3 = sum_{j = 1, 4, 7, ...} exp(0.1·x_j)
template <class T>
void synth_residuals(i64 n, const T* x, T* f) {
  using std::exp;
  T s1 = 0.0, s3 = 0.0;
  for (i64 j = 0; j < n; ++j) s1 = s1 + static_cast<double>(j + 1) * x[j] * x[j];
  for (i64 j = 0; j < n; j += 3) s3 = s3 + exp(0.1 * x[j]);
  f[0] = s1;
  f[1] = x[0] * x[n - 1];
  f[2] = s3;
}

struct Synth {
  i64 n;
  std::vector<double> x;
  std::vector<i64> irow, jcol, idir;
  std::vector<i64> rowof;  // row of each non-zero (1-based)
  i64 voff = 40;           // the block's first variable is global 41

  explicit Synth(i64 nvar) : n(nvar), x(nvar) {
    for (i64 j = 0; j < n; ++j) x[j] = 0.5 + 0.01 * static_cast<double>(j);
    irow.push_back(1);
    for (i64 j = 0; j < n; ++j) add(1, j);
    irow.push_back(static_cast<i64>(jcol.size()) + 1);
    add(2, 0);
    if (n > 1) add(2, n - 1);
    irow.push_back(static_cast<i64>(jcol.size()) + 1);
    for (i64 j = 0; j < n; j += 3) add(3, j);
    irow.push_back(static_cast<i64>(jcol.size()) + 1);
    for (i64 j = 0; j < n; ++j) idir.push_back(j + 1);
  }
  void add(i64 row, i64 j) {
    jcol.push_back(voff + j + 1);
    rowof.push_back(row);
  }
  i64 nnz() const { return static_cast<i64>(jcol.size()); }
  // The derivative of non-zero p.
  double exact(i64 p) const {
    const i64 j = jcol[p] - voff - 1;
    switch (rowof[p]) {
      case 1:
        return 2.0 * static_cast<double>(j + 1) * x[j];
      case 2:
        if (n == 1) return 2.0 * x[0];
        return j == 0 ? x[n - 1] : x[0];
      default:
        return 0.1 * std::exp(0.1 * x[j]);
    }
  }
};

constexpr i64 kE = 10;  // the family constant of the synthetic family

// Runs the driver with a derivative routine that records each pass and checks
// what the driver prepared for it.
struct Recorder {
  std::vector<i64> gp;  // g_p_ of each call
  std::vector<i64> ld;
  bool prepared_ok = true;
  i64 fail_in_pass = 0;  // raise the error count in that pass
};

struct RunResult {
  std::vector<double> a;
  std::vector<double> f;
  std::vector<double> work;
  i64 nerr = 0;
};

constexpr i64 kAllDirections = -1000000;  // NDIR = the number of variables

RunResult run_synth(const Synth& s, i64 lwork, Recorder& rec, i64 gopt3 = 0, i64 ndir = kAllDirections) {
  RunResult r;
  r.a.assign(static_cast<std::size_t>(s.nnz()), kUnset);
  r.f.assign(3, 0.0);
  r.work.assign(static_cast<std::size_t>(std::max<i64>(lwork, 1)), 0.0);
  const fcc::jac::Block b{fcc::FText("SYNTH-1"), s.n, 3, r.a.data(), s.irow.data(), s.jcol.data(),
                          ndir == kAllDirections ? s.n : ndir, s.idir.data(), s.voff, r.work.data(), lwork};
  const fcc::jac::MessageUnits units{eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitOut};
  std::vector<Fwd> xs(static_cast<std::size_t>(s.n));
  Fwd fs[3];
  fcc::jac::run(b, kE, gopt3, units, &r.nerr, [&](const fcc::jac::Pass& p) {
    rec.gp.push_back(p.g_p);
    rec.ld.push_back(p.ld);
    // The family region and the seed are clear but for one unit entry per
    // variable of the pass.
    for (i64 k = 0; k < kE * p.ld; ++k)
      if (p.work[k] != 0.0) rec.prepared_ok = false;
    i64 ones = 0;
    for (i64 k = 0; k < s.n * p.ld; ++k) {
      if (p.seed[k] == 1.0) ++ones;
      else if (p.seed[k] != 0.0) rec.prepared_ok = false;
    }
    if (ones != p.g_p) rec.prepared_ok = false;
    // Leave something behind in the family region, as property derivatives do.
    for (i64 k = 0; k < kE * p.ld; ++k) p.work[k] = 3.0;
    fcc::FwdPass pass(static_cast<int>(p.g_p));
    fcc::fwd_load(xs.data(), s.x.data(), p.seed, p.ld, s.n);
    synth_residuals(s.n, xs.data(), fs);
    fcc::fwd_store(fs, r.f.data(), p.fder, p.ld, 3);
    if (static_cast<i64>(rec.gp.size()) == rec.fail_in_pass) ++r.nerr;
  });
  return r;
}

class JacDriverTest : public fcctest::HostTest {};

TEST_F(JacDriverTest, PassesStayWithinTheGroupLimitAndAreBalanced) {
  struct Case {
    i64 ndir, limit, passes;
  } cases[] = {
      {1, 1, 1},     {1, 7, 1},     {1, 100, 1},    {9, 1, 9},      {9, 7, 2},     {9, 100, 1},
      {100, 1, 100}, {100, 7, 15},  {100, 100, 1},  {101, 1, 101},  {101, 7, 15},  {101, 100, 2},
      {301, 1, 301}, {301, 7, 43},  {301, 100, 4},  {1001, 1, 1001}, {1001, 7, 143}, {1001, 100, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("NDIR " + std::to_string(c.ndir) + ", group limit " + std::to_string(c.limit));
    eqhost::set_int("MAXGROUP", c.limit);
    const Synth s(c.ndir);
    Recorder rec;
    const RunResult r = run_synth(s, 500000, rec);
    EXPECT_EQ(r.nerr, 0);
    ASSERT_EQ(static_cast<i64>(rec.gp.size()), c.passes);
    const i64 largest = *std::max_element(rec.gp.begin(), rec.gp.end());
    const i64 smallest = *std::min_element(rec.gp.begin(), rec.gp.end());
    EXPECT_LE(largest, std::min<i64>(c.limit, 100));
    EXPECT_GE(smallest, 1);
    EXPECT_LE(largest - smallest, 1);
    i64 total = 0;
    for (i64 g : rec.gp) total += g;
    EXPECT_EQ(total, c.ndir);
    for (i64 ld : rec.ld) EXPECT_EQ(ld, largest);
    EXPECT_TRUE(rec.prepared_ok);
    for (i64 p = 0; p < s.nnz(); ++p) ASSERT_DOUBLE_EQ(r.a[p], s.exact(p)) << "non-zero " << p + 1;
  }
  EXPECT_EQ(out_text(), "");  // enough work space: no box
}

// The INFORMATION box when the work space forces more passes than the
// group limit needs.
std::string information_box(i64 passes, i64 lwork, i64 minimum, i64 optimum) {
  auto fig = [](const char* label, i64 v) {
    std::string n = std::to_string(v);
    return std::string("     ") + label + std::string(10 - n.size(), ' ') + n + "\n";
  };
  std::string np = std::to_string(passes);
  return "\n"
         "     +------------------ INFORMATION -------------------+\n"
         "      In model \"SYNTH-1\".\n"
         "\n"
         "      " + std::string(2 - np.size(), ' ') + np + " calls are required to calculate analytical\n"
         "      derivatives because of limited work space.\n" +
         fig("          Available: ", lwork) + fig("            Minimum: ", minimum) +
         fig("            Optimum: ", optimum) +
         "\n"
         "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter\n"
         "      in EQS.INI or <Model|Plant>.PPD and run EQSBLD.\n"
         "\n"
         "     +--------------------------------------------------+\n"
         "\n";
}

std::string error_box(i64 lwork, i64 minimum, i64 optimum) {
  auto fig = [](const char* label, i64 v) {
    std::string n = std::to_string(v);
    return std::string("     ") + label + std::string(10 - n.size(), ' ') + n + "\n";
  };
  return "\n"
         "     +---------------------- ERROR ---------------------+\n"
         "      Error in model \"SYNTH-1\".\n"
         "\n"
         "      The analytical derivative workspace is too small.\n" +
         fig("          Available: ", lwork) + fig("            Minimum: ", minimum) +
         fig("            Optimum: ", optimum) +
         "\n"
         "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter\n"
         "      in EQS.INI or <Model|Plant>.PPD and run EQSBLD.\n"
         "\n"
         "     +--------------------------------------------------+\n";
}

TEST_F(JacDriverTest, WorkSpaceForcesMorePassesWithTheInformationBox) {
  // 10 variables, 3 equations, E = 10: 23 words per direction.
  struct Case {
    i64 limit, lwork, passes, ld, optimum;
  } cases[] = {
      {100, 230, 1, 10, 230},  // exactly the optimum: one pass, no box
      {100, 229, 2, 5, 230},   // one word short: the next count that fits
      {100, 100, 3, 4, 230},
      {100, 23, 10, 1, 230},
      {3, 92, 4, 3, 69},       // the group limit alone asks for four passes, which fit
      {3, 68, 5, 2, 69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit) + " LWORK " + std::to_string(c.lwork));
    clear_units();
    eqhost::set_int("MAXGROUP", c.limit);
    eqhost::set_int("ITER", 1);
    const Synth s(10);
    Recorder rec;
    const RunResult r = run_synth(s, c.lwork, rec, /*gopt3=*/1);
    EXPECT_EQ(r.nerr, 0);
    EXPECT_EQ(static_cast<i64>(rec.gp.size()), c.passes);
    for (i64 ld : rec.ld) EXPECT_EQ(ld, c.ld);
    for (i64 p = 0; p < s.nnz(); ++p) EXPECT_DOUBLE_EQ(r.a[p], s.exact(p));
    const i64 optimum = c.optimum;
    const bool box = c.passes > 1 && optimum > c.lwork;
    EXPECT_EQ(out_text(), box ? information_box(c.passes, c.lwork, 23 * c.ld, optimum) : "");
    EXPECT_EQ(std_text(), "");  // the INFORMATION box goes to the log only
  }
}

TEST_F(JacDriverTest, InformationBoxNeedsTheOptionAndTheIterationFlag) {
  struct Case {
    i64 gopt3, iter;
    bool box;
  } cases[] = {{1, 1, true}, {0, 1, false}, {-1, 1, false}, {1, 0, false}, {1, 2, false}, {5, 1, true}};
  for (const Case& c : cases) {
    clear_units();
    eqhost::set_int("ITER", c.iter);
    const Synth s(10);
    Recorder rec;
    run_synth(s, 229, rec, c.gopt3);
    EXPECT_EQ(out_text(), c.box ? information_box(2, 229, 115, 230) : "") << c.gopt3 << " " << c.iter;
  }
}

TEST_F(JacDriverTest, NoPassFitsGivesTheErrorBoxAndWritesNothing) {
  const Synth s(10);
  for (i64 lwork : {22, 0, -5}) {
    clear_units();
    Recorder rec;
    const RunResult r = run_synth(s, lwork, rec);
    EXPECT_EQ(r.nerr, 1);
    EXPECT_TRUE(rec.gp.empty());
    for (double v : r.a) EXPECT_EQ(v, kUnset);
    const std::string box = error_box(lwork, 23, 230);
    EXPECT_EQ(std_text(), box);
    EXPECT_EQ(out_text(), box);
  }
}

TEST_F(JacDriverTest, NoDirectionsIsSuccessWithNothingWritten) {
  const Synth s(5);
  for (i64 ndir : {0, -3}) {
    Recorder rec;
    const RunResult r = run_synth(s, 500000, rec, 1, ndir);
    EXPECT_EQ(r.nerr, 0);
    EXPECT_TRUE(rec.gp.empty());
    for (double v : r.a) EXPECT_EQ(v, kUnset);
  }
  EXPECT_EQ(std_text(), "");
  EXPECT_EQ(out_text(), "");
}

TEST_F(JacDriverTest, DirectionsOutsideTheRangeAreNeverSeededNorWritten) {
  Synth s(9);
  s.idir[2] = 0;   // variable 3
  s.idir[6] = 10;  // variable 7, beyond NDIR = 9
  eqhost::set_int("MAXGROUP", 4);
  Recorder rec;
  const RunResult r = run_synth(s, 500000, rec);
  EXPECT_EQ(r.nerr, 0);
  for (i64 p = 0; p < s.nnz(); ++p) {
    const i64 j = s.jcol[p] - s.voff;
    if (j == 3 || j == 7) EXPECT_EQ(r.a[p], kUnset) << "non-zero " << p + 1;
    else EXPECT_DOUBLE_EQ(r.a[p], s.exact(p)) << "non-zero " << p + 1;
  }
}

TEST_F(JacDriverTest, ColumnOutsideTheBlockIsAnError) {
  eqhost::set_int("MAXGROUP", 4);  // three passes
  for (i64 bad : {0, 11, -40, 1000000}) {
    Synth s(10);
    const i64 p_bad = s.irow[1] - 1;  // first non-zero of row 2
    s.jcol[p_bad] = s.voff + bad;
    Recorder rec;
    const RunResult r = run_synth(s, 500000, rec);
    EXPECT_EQ(r.nerr, 1) << bad;
    EXPECT_EQ(rec.gp.size(), 1u) << "the Jacobian ends after the pass that met the column";
    EXPECT_EQ(r.a[p_bad], kUnset);
  }
}

TEST_F(JacDriverTest, RowStartsThatDoNotAdvanceOwnNoEntries) {
  // Row 2 owns no entry (its start equals row 3's), the others keep theirs.
  Synth s(6);
  const i64 row2 = s.irow[2] - s.irow[1];
  s.jcol.erase(s.jcol.begin() + (s.irow[1] - 1), s.jcol.begin() + (s.irow[2] - 1));
  s.rowof.erase(s.rowof.begin() + (s.irow[1] - 1), s.rowof.begin() + (s.irow[2] - 1));
  s.irow[2] -= row2;
  s.irow[3] -= row2;
  Recorder rec;
  const RunResult r = run_synth(s, 500000, rec);
  EXPECT_EQ(r.nerr, 0);
  for (i64 p = 0; p < s.nnz(); ++p) EXPECT_DOUBLE_EQ(r.a[p], s.exact(p)) << "non-zero " << p + 1;
}

TEST_F(JacDriverTest, FailureInAPassKeepsTheEarlierPasses) {
  eqhost::set_int("MAXGROUP", 3);
  const Synth s(9);
  Recorder rec;
  rec.fail_in_pass = 2;
  const RunResult r = run_synth(s, 500000, rec);
  EXPECT_EQ(r.nerr, 1);
  EXPECT_EQ(rec.gp.size(), 2u);
  for (i64 p = 0; p < s.nnz(); ++p) {
    const i64 d = s.idir[s.jcol[p] - s.voff - 1];
    if (d <= 3) EXPECT_DOUBLE_EQ(r.a[p], s.exact(p));
    else EXPECT_EQ(r.a[p], kUnset);  // the failing pass and later ones scatter nothing
  }
}

TEST(JacPlan, SplitAndFigures) {
  struct Case {
    i64 ndir, limit, lwork, passes, ld, need, optimum;
    bool fits;
  } cases[] = {
      // 23 words per direction.
      {10, 3, 1000, 4, 3, 69, 69, true},
      {9, 1, 1000, 9, 1, 23, 23, true},
      {301, 100, 100000, 4, 76, 76 * 23, 76 * 23, true},
      {301, 250, 100000, 4, 76, 76 * 23, 76 * 23, true},  // a limit above 100 counts as 100
      {301, 0, 100000, 301, 1, 23, 23, true},             // and one below 1 as 1
      {10, 100, 22, 0, 0, 23, 230, false},
      {10, 100, 46, 5, 2, 46, 230, true},
      {10, 100, 68, 5, 2, 46, 230, true},
      {0, 100, 1000, 0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    const fcc::jac::Plan p = fcc::jac::plan(c.ndir, c.limit, 10, 3, 10, c.lwork);
    SCOPED_TRACE(std::to_string(c.ndir) + " " + std::to_string(c.limit) + " " + std::to_string(c.lwork));
    EXPECT_EQ(p.fits, c.fits);
    EXPECT_EQ(p.passes, c.passes);
    EXPECT_EQ(p.ld, c.ld);
    EXPECT_EQ(p.need, c.need);
    EXPECT_EQ(p.optimum, c.optimum);
    // Every pass of the split is within 1..ld and they cover the directions in order.
    i64 next = 1;
    for (i64 z = 1; z <= p.passes; ++z) {
      i64 lo = 0, n = 0;
      fcc::jac::pass_range(p, c.ndir, z, lo, n);
      EXPECT_EQ(lo + 1, next);
      EXPECT_GE(n, 1);
      EXPECT_LE(n, p.ld);
      next = lo + n + 1;
    }
    if (p.passes > 0) {
      EXPECT_EQ(next, c.ndir + 1);
    }
  }
}

}  // namespace
