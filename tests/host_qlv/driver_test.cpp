// The host's distributed-model driver, run with a small ODE family (tests/
// support/ode_family.h) in the dispatcher's block storage: the solved
// profile against the exact solution, the assembled Jacobian against central
// differences, the order and arguments of the entry calls, the stored
// profile and its Jacobian row, and the failure paths.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/collocation.h"
#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/ode_family.h"

namespace {

namespace ode = fcctest::ode;
using ode::Splines;

Splines make(std::vector<eqs_int> orders, std::vector<double> breaks) { return Splines{orders, breaks}; }

class DriverTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    fcctest::HostTest::SetUp();
    ode::spy().clear();
  }

  // Write the model's collocation data, make it current and set it up.
  eqs_int set_up(const std::string& model, const Splines& s) {
    EXPECT_TRUE(ode::write_mcd(model_dir(), model, s));
    set_model(model);
    splines_ = s;
    pat_ = ode::pattern(s);
    x_ = ode::initial_guess(s);
    f_.assign(static_cast<std::size_t>(ode::counts(s).neqn), 0.0);
    a_.assign(static_cast<std::size_t>(ode::counts(s).nnz), 0.0);
    return ode::run(model, 1, x_, f_, a_, pat_).info;
  }
  ode::Result run(const std::string& model, eqs_int mode) { return ode::run(model, mode, x_, f_, a_, pat_); }

  // Residuals at x (mode 2) as the finite-difference checker takes them.
  fcctest::ResidualFn residuals(const std::string& model) {
    return [this, model](const std::vector<double>& x, std::vector<double>& f) {
      std::vector<double> xx = x, a(a_.size());
      f.assign(f_.size(), 0.0);
      ASSERT_EQ(ode::run(model, 2, xx, f, a, pat_).info, 2);
    };
  }

  double profile(eqs_int ivar, double z) { return EQS_QLVINT(&ivar, &z); }

  Splines splines_;
  ode::Pattern pat_;
  std::vector<double> x_, f_, a_;
};

// An iterate far from the solution, different at every variable.
std::vector<double> wavy(std::size_t n) {
  std::vector<double> x(n);
  for (std::size_t j = 0; j < n; ++j) x[j] = 1.0 + 0.3 * std::sin(1.7 * static_cast<double>(j) + 0.4);
  return x;
}

// Largest error of y and w at the points against exp(-k z) and exp(-2 k z).
double profile_error(const Splines& s, const std::vector<double>& x) {
  const std::vector<double> z = ode::positions(s);
  double worst = 0.0;
  for (std::size_t p = 0; p < z.size(); ++p) {
    worst = std::max(worst, std::fabs(x[2 * p] - std::exp(-ode::kRate * z[p])));
    worst = std::max(worst, std::fabs(x[2 * p + 1] - std::exp(-2.0 * ode::kRate * z[p])));
  }
  return worst;
}

TEST_F(DriverTest, SolvedProfileFollowsTheExactSolutionAndImprovesWithMoreSplines) {
  for (eqs_int order : {2, 3}) {
    double previous = 1.0;
    for (int nspl : {1, 2, 4}) {
      SCOPED_TRACE("order " + std::to_string(order) + ", " + std::to_string(nspl) + " splines");
      const Splines s = Splines::even(nspl, order);
      ASSERT_EQ(set_up("ODE", s), 1);  // the same model laid out anew each time
      const ode::Solution sol = ode::solve("ODE", s);
      ASSERT_TRUE(sol.converged);
      EXPECT_LE(sol.iterations, 6);
      const double err = profile_error(s, sol.x);
      // The collocation error of order o falls at least as h^o.
      const double h = 1.0 / nspl;
      EXPECT_LT(err, (order == 2 ? 0.05 : 0.008) * std::pow(h, static_cast<double>(order))) << err;
      if (nspl > 1) {
        EXPECT_LT(err, previous / std::pow(2.0, order - 0.5)) << err << " after " << previous;
      }
      previous = err;
      // The junction copies equal the points they continue, and the outlet
      // value is the last point's.
      const ode::Counts c = ode::counts(s);
      eqs_int last = 0;
      for (int k = 0; k + 1 < nspl; ++k) {
        last += order + 1;
        for (eqs_int v = 1; v <= ode::kNvp; ++v)
          EXPECT_NEAR(sol.x[ode::col(last, v) - 1], sol.x[ode::col(last + 1, v) - 1], 1e-13);
      }
      EXPECT_NEAR(sol.x[ode::lumped_col(s, 2) - 1], sol.x[ode::col(c.points, 1) - 1], 1e-13);
      EXPECT_EQ(sol.x[ode::lumped_col(s, 1) - 1], ode::kRate);
    }
  }
}

TEST_F(DriverTest, AssembledJacobianMatchesCentralDifferences) {
  const Splines cases[] = {
      make({2}, {0.0, 1.0}),
      make({3}, {0.0, 1.0}),
      make({3, 3}, {0.0, 0.3, 1.0}),
      make({2, 3, 2}, {0.0, 0.1, 0.5, 1.0}),
      make({3, 3, 3, 3}, {0.0, 0.02, 0.1, 0.55, 1.0}),
  };
  int n = 0;
  for (const Splines& s : cases) {
    SCOPED_TRACE("case " + std::to_string(n));
    const std::string model = "JAC" + std::to_string(n++);
    ASSERT_EQ(set_up(model, s), 1);
    x_ = wavy(x_.size());
    ASSERT_EQ(run(model, 7).info, 7);
    const std::vector<long> rows(pat_.rows.begin(), pat_.rows.end()), cols(pat_.cols.begin(), pat_.cols.end());
    const fcctest::FdReport r = fcctest::check_jacobian(residuals(model), x_, static_cast<int>(f_.size()), rows,
                                                        cols, a_, 1e-6, 1e-8);
    EXPECT_TRUE(r.ok) << r.message << " outside " << r.outside << " at " << r.outside_row << "," << r.outside_col;
    // The junction entries close the values: +1, -1 for every junction row.
    const std::size_t nj = 2 * ode::kNvp * (s.orders.size() - 1);
    for (std::size_t k = a_.size() - nj; k < a_.size(); k += 2) {
      EXPECT_EQ(a_[k], 1.0);
      EXPECT_EQ(a_[k + 1], -1.0);
    }
  }
}

TEST_F(DriverTest, JunctionResidualsCompareEachVariableAcrossEveryJunction) {
  const Splines s = make({2, 3, 2}, {0.0, 0.25, 0.5, 1.0});
  ASSERT_EQ(set_up("JUNC", s), 1);
  x_ = wavy(x_.size());
  f_.assign(f_.size(), -99.0);
  ASSERT_EQ(run("JUNC", 2).info, 2);
  // Points 1..3, 4..7, 8..10: junctions between points 3|4 and 7|8; rows
  // variable after variable, after 4 + 2 * 7 point rows.
  const std::size_t first = ode::kNe1 + ode::kNel * 7;
  ASSERT_EQ(f_.size(), first + 4);
  const eqs_int last[] = {3, 7};
  std::size_t row = first;
  for (eqs_int v = 1; v <= 2; ++v)
    for (eqs_int l : last) {
      EXPECT_DOUBLE_EQ(f_[row], x_[ode::col(l, v) - 1] - x_[ode::col(l + 1, v) - 1]) << "row " << row;
      ++row;
    }
  for (double v : f_) EXPECT_NE(v, -99.0);  // every row written
}

TEST_F(DriverTest, EntryIsCalledPointByPointWithTheArgumentsOfEachPoint) {
  const Splines s = make({3, 2, 3}, {0.0, 0.2, 0.6, 1.0});
  ASSERT_EQ(set_up("ORDER", s), 1);
  const std::vector<double> z = ode::positions(s);
  // Points 1-4 (spline 1), 5-7 (spline 2), 8-11 (spline 3); 5 and 8 are copies.
  const eqs_int want_cpt[] = {1, 2, 3, 4, 6, 7, 9, 10, 11};
  const eqs_int want_order[] = {3, 3, 3, 3, 2, 2, 3, 3, 3};
  const eqs_int want_place[] = {1, 2, 3, 4, 2, 3, 2, 3, 4};
  for (eqs_int mode : {2, 7}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ode::spy().clear();
    x_ = wavy(x_.size());
    ASSERT_EQ(run("ORDER", mode).info, mode);
    const ode::Spy& sp = ode::spy();
    ASSERT_EQ(sp.n, 9);
    for (int k = 0; k < sp.n; ++k) {
      const ode::Seen& c = sp.calls[k];
      SCOPED_TRACE("call " + std::to_string(k));
      EXPECT_EQ(c.mode, mode);
      EXPECT_EQ(c.cpt, want_cpt[k]);
      EXPECT_EQ(c.order, want_order[k]);
      EXPECT_EQ(c.place, want_place[k]);
      EXPECT_EQ(c.zp, z[static_cast<std::size_t>(c.cpt - 1)]);
      EXPECT_EQ(c.nvar, ode::kNvp);
      EXPECT_EQ(c.neqn, ode::kNvl);
      EXPECT_EQ(c.end, 1.0);
      EXPECT_EQ(c.xp[0], x_[ode::col(c.cpt, 1) - 1]);
      EXPECT_EQ(c.xp[1], x_[ode::col(c.cpt, 2) - 1]);
      EXPECT_EQ(c.xl[0], x_[ode::lumped_col(s, 1) - 1]);
      EXPECT_EQ(c.xl[1], x_[ode::lumped_col(s, 2) - 1]);
      // The running count starts at 0 and is carried from point to point.
      EXPECT_EQ(c.nz_in, k == 0 ? 0 : sp.calls[k - 1].nz_out);
      // Each point is told its share before it writes: its rows, and in
      // mode 7 the count its values bring NZ_tot to.
      EXPECT_EQ(c.share_rows, k == 0 ? ode::kNe1 : ode::kNel);
      EXPECT_EQ(c.share_end, mode == 7 ? c.nz_out : 0);
    }
    EXPECT_EQ(EQS_QLVINFO("ORDER", 5), -1);
    EXPECT_EQ(EQS_QLVINFO("POINT", 5), -1);
  }
  EXPECT_EQ(ode::spy().calls[8].nz_out + 2 * ode::kNvp * 2, ode::counts(s).nnz);
  // The family's names cover its block.
  const ode::Names names = ode::names(s);
  EXPECT_EQ(static_cast<eqs_int>(names.vars.size()), ode::counts(s).nvar);
  EXPECT_EQ(static_cast<eqs_int>(names.eqns.size()), ode::counts(s).neqn);
  EXPECT_EQ(names.eqns.back(), "JOIN_W_7");
}

TEST_F(DriverTest, SingleCallModesCallPointOneOnceAndOtherModesNothing) {
  const Splines s = make({2, 2}, {0.0, 0.5, 1.0});
  ode::spy().ideriv = 1;
  ASSERT_EQ(set_up("ONCE", s), 1);
  ASSERT_EQ(ode::spy().n, 1);
  EXPECT_EQ(ode::spy().calls[0].cpt, 1);
  EXPECT_EQ(ode::spy().calls[0].mode, 1);
  struct Case {
    eqs_int mode;
    int calls;
  } cases[] = {{10, 1}, {5, 1}, {3, 0}, {6, 0}, {201, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    ode::spy().clear();
    ode::spy().ideriv = 7;
    const ode::Result r = run("ONCE", c.mode);
    EXPECT_EQ(r.info, c.mode);
    ASSERT_EQ(ode::spy().n, c.calls);
    if (c.calls == 1) {
      const ode::Seen& seen = ode::spy().calls[0];
      EXPECT_EQ(seen.cpt, 1);
      EXPECT_EQ(seen.mode, c.mode);
      EXPECT_EQ(seen.order, 2);
      EXPECT_EQ(seen.place, 1);
      EXPECT_EQ(seen.zp, 0.0);
      EXPECT_EQ(seen.nvar, ode::kNvp);
      EXPECT_EQ(seen.neqn, ode::kNvl);
      EXPECT_EQ(r.ideriv, 7);  // the family's option
    }
  }
}

// Two point variables given by polynomials of the spline's order on each
// spline: the axial derivatives are exact, and DXP is the weighted sum of the
// spline's points.
TEST_F(DriverTest, AxialDerivativesAreExactForPolynomialsOfTheSplineOrder) {
  const Splines s = make({2, 3, 3, 2}, {0.0, 0.05, 0.3, 0.35, 1.0});
  ASSERT_EQ(set_up("DERIV", s), 1);
  auto q = [](double z, int v) { return v == 1 ? 1.0 + 2.0 * z - 3.0 * z * z : 0.5 - z + 4.0 * z * z; };
  auto dq = [](double z, int v) { return v == 1 ? 2.0 - 6.0 * z : -1.0 + 8.0 * z; };
  auto c3 = [](double z) { return 5.0 * z * z * z; };  // a cubic part for the cubic splines
  const std::vector<double> z = ode::positions(s);
  std::vector<eqs_int> spline_of;
  for (std::size_t k = 0; k < s.orders.size(); ++k)
    for (eqs_int j = 0; j <= s.orders[k]; ++j) spline_of.push_back(static_cast<eqs_int>(k));
  for (std::size_t p = 0; p < z.size(); ++p)
    for (int v = 1; v <= 2; ++v) {
      const bool cubic = s.orders[static_cast<std::size_t>(spline_of[p])] == 3;
      x_[ode::col(static_cast<eqs_int>(p) + 1, v) - 1] = q(z[p], v) + (cubic ? c3(z[p]) : 0.0);
    }
  ode::spy().clear();
  ASSERT_EQ(run("DERIV", 2).info, 2);
  const ode::Spy& sp = ode::spy();
  ASSERT_EQ(sp.n, 11);  // points 1-3, 5-7, 9-11, 13-14
  eqs_int first_of[4] = {1, 4, 8, 12};
  for (int k = 1; k < sp.n; ++k) {
    const ode::Seen& c = sp.calls[k];
    const std::size_t p = static_cast<std::size_t>(c.cpt - 1);
    const bool cubic = c.order == 3;
    SCOPED_TRACE("point " + std::to_string(c.cpt));
    for (int v = 1; v <= 2; ++v) {
      const double exact = dq(z[p], v) + (cubic ? 15.0 * z[p] * z[p] : 0.0);
      EXPECT_NEAR(c.dxp[v - 1], exact, 1e-9 * (1.0 + std::fabs(exact)));
      double sum = 0.0;
      const eqs_int first = first_of[spline_of[p]];
      for (eqs_int j = 0; j <= c.order; ++j) sum += c.dwt[j] * x_[ode::col(first + j, v) - 1];
      EXPECT_DOUBLE_EQ(c.dxp[v - 1], sum);
    }
  }
  // Point 1: the derivative weights of spline 1 at its first point.
  EXPECT_NEAR(sp.calls[0].dxp[0], dq(0.0, 1), 1e-9);
}

TEST_F(DriverTest, StoredProfileGivesTheCurrentIterateAndItsInterpolant) {
  const Splines s = make({3, 2, 3}, {0.0, 0.2, 0.6, 1.0});
  ASSERT_EQ(set_up("PROF", s), 1);
  const std::vector<double> z = ode::positions(s);
  // A different polynomial on each spline, with the junction copies not
  // equal to the points they continue.
  auto poly = [](int spline, int v, double t) {
    const double c = 1.0 + spline + 0.5 * v;
    return c - 2.0 * t + (spline + 1) * t * t + (spline == 1 ? 0.0 : 3.0 * t * t * t);
  };
  const int spline_of_point[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
  for (std::size_t p = 0; p < z.size(); ++p)
    for (int v = 1; v <= 2; ++v) x_[ode::col(static_cast<eqs_int>(p) + 1, v) - 1] = poly(spline_of_point[p], v, z[p]);
  ASSERT_EQ(run("PROF", 2).info, 2);
  for (eqs_int v = 1; v <= 2; ++v) {
    SCOPED_TRACE("variable " + std::to_string(v));
    EXPECT_EQ(profile(v, 1.0), x_[ode::col(11, v) - 1]);  // the end: exactly the last point
    EXPECT_EQ(profile(v, 0.0), x_[ode::col(1, v) - 1]);
    EXPECT_EQ(profile(v, 0.2), x_[ode::col(5, v) - 1]);  // inner break point: the spline that begins there
    EXPECT_EQ(profile(v, 0.6), x_[ode::col(8, v) - 1]);
    EXPECT_NE(profile(v, 0.2), x_[ode::col(4, v) - 1]);
    for (double t : {0.05, 0.1999, 0.3, 0.45, 0.61, 0.9, 0.999})
      EXPECT_NEAR(profile(v, t), poly(t < 0.2 ? 0 : t < 0.6 ? 1 : 2, static_cast<int>(v), t), 1e-12) << t;
  }
  // Outside the length, or a variable the point does not have: nothing.
  EXPECT_EQ(profile(1, -0.01), 0.0);
  EXPECT_EQ(profile(1, 1.01), 0.0);
  EXPECT_EQ(profile(0, 0.5), 0.0);
  EXPECT_EQ(profile(3, 0.5), 0.0);
  // The profile follows the iterate of each evaluation, the report included.
  for (eqs_int mode : {7, 5, 2}) {
    for (double& v : x_) v += 1.0;
    ASSERT_EQ(run("PROF", mode).info, mode);
    EXPECT_EQ(profile(2, 1.0), x_[ode::col(11, 2) - 1]) << "mode " << mode;
  }
  // The outlet row of point 1 uses the profile of the iterate being evaluated.
  EXPECT_EQ(f_[3], x_[ode::lumped_col(s, 2) - 1] - x_[ode::col(11, 1) - 1]);
}

TEST_F(DriverTest, ProfileJacobianRowMatchesDifferencesOfTheProfile) {
  const Splines s = make({3, 2, 3}, {0.0, 0.2, 0.6, 1.0});
  ASSERT_EQ(set_up("ROW", s), 1);
  x_ = wavy(x_.size());
  ASSERT_EQ(run("ROW", 5).info, 5);
  const eqs_int nel = 3, nvp = ode::kNvp, jvar = 1, imode = 0;
  for (double z : {0.0, 0.1, 0.2, 0.45, 0.6, 0.73, 1.0}) {
    SCOPED_TRACE("z " + std::to_string(z));
    // The columns the profile-term pattern declares, and their count.
    eqs_int ieq = 1, nz = 0, nerr = 0;
    std::vector<eqs_int> rows(8), cols(8);
    EQS_QLVINTAS(&ieq, &nz, rows.data(), cols.data(), &nel, s.orders.data(), s.breaks.data(), &nvp, &jvar, &z, &imode,
                 &nerr);
    ASSERT_EQ(nerr, 0);
    std::vector<double> a(12, -7.0);
    eqs_int k = 2;
    const double fact = 2.5;
    EQS_QLVINTJC(&z, &fact, &k, a.data());
    ASSERT_EQ(k - 2, nz);
    EXPECT_EQ(a[1], -7.0);
    EXPECT_EQ(a[static_cast<std::size_t>(k)], -7.0);
    for (eqs_int j = 0; j < nz; ++j) {
      const std::size_t c = static_cast<std::size_t>(cols[static_cast<std::size_t>(j)] - 1);
      const double keep = x_[c], h = 1e-4;
      x_[c] = keep + h;
      ASSERT_EQ(run("ROW", 5).info, 5);
      const double up = profile(1, z);
      x_[c] = keep - h;
      ASSERT_EQ(run("ROW", 5).info, 5);
      const double down = profile(1, z);
      x_[c] = keep;
      EXPECT_NEAR(a[static_cast<std::size_t>(2 + j)], fact * (up - down) / (2 * h), 1e-8) << "column " << c + 1;
    }
  }
  // Outside the length: no values, as no columns are declared.
  const double outside = 1.5, fact = 1.0;
  eqs_int k = 0;
  double a[4] = {};
  EQS_QLVINTJC(&outside, &fact, &k, a);
  EXPECT_EQ(k, 0);
}

TEST_F(DriverTest, BlocksOfTwoModelsKeepTheirOwnLayoutAndProfile) {
  const Splines sa = Splines::even(1, 3), sb = make({2, 2}, {0.0, 0.4, 1.0});
  ASSERT_EQ(set_up("MA", sa), 1);
  const ode::Pattern pa = pat_;
  std::vector<double> xa = ode::initial_guess(sa), fa(f_.size()), aa(a_.size());
  ASSERT_EQ(set_up("MB", sb), 1);
  set_model("MA");
  ASSERT_EQ(ode::run("MA", 2, xa, fa, aa, pa).info, 2);
  const ode::Solution sol_b = [&] {
    set_model("MB");
    return ode::solve("MB", sb);
  }();
  ASSERT_TRUE(sol_b.converged);
  set_model("MA");
  const ode::Solution sol_a = ode::solve("MA", sa);
  ASSERT_TRUE(sol_a.converged);
  EXPECT_LT(profile_error(sa, sol_a.x), 1e-2);
  EXPECT_EQ(profile(1, 1.0), sol_a.x[ode::col(4, 1) - 1]);
  set_model("MB");
  EXPECT_EQ(profile(1, 1.0), sol_b.x[ode::col(6, 1) - 1]);
  EXPECT_LT(profile_error(sb, sol_b.x), 1e-2);
}

// ---- failures -------------------------------------------------------------------

TEST_F(DriverTest, BlockLookUpFindsOnlyKnownModelsAndAtMostTwentyBlocks) {
  const eqs_int c20 = 20;
  auto idx = [&](const std::string& name, eqs_int mode, const eqs_int* maxblk = nullptr) {
    eqs_int iblk = 99;
    QLVIDX(name.data(), &iblk, maxblk ? maxblk : &c20, &mode, static_cast<eqs_len>(name.size()));
    return std::pair<eqs_int, eqs_int>(iblk, mode);
  };
  EXPECT_EQ(idx("GHOST", 2), std::make_pair(eqs_int{0}, eqs_int{-1}));
  EXPECT_NE(std_text().find("\"GHOST\""), std::string::npos) << std_text();
  EXPECT_EQ(idx("", 1), std::make_pair(eqs_int{0}, eqs_int{-1}));
  for (int b = 1; b <= 20; ++b) EXPECT_EQ(idx("M" + std::to_string(b), 1), std::make_pair(eqs_int{b}, eqs_int{1}));
  clear_units();
  EXPECT_EQ(idx("M21", 1), std::make_pair(eqs_int{0}, eqs_int{-1}));
  EXPECT_NE(std_text().find("\"M21\" gets no block: all 20"), std::string::npos) << std_text();
  // Known names keep their blocks, in any mode, trailing blanks aside.
  EXPECT_EQ(idx("M7", 7), std::make_pair(eqs_int{7}, eqs_int{7}));
  EXPECT_EQ(idx("M7      ", 1), std::make_pair(eqs_int{7}, eqs_int{1}));
  EXPECT_EQ(idx("M7X", 2).second, -1);
  // A caller holding fewer blocks is never handed one beyond them.
  const eqs_int two = 2;
  EXPECT_EQ(idx("M2", 2, &two), std::make_pair(eqs_int{2}, eqs_int{2}));
  EXPECT_EQ(idx("M3", 2, &two), std::make_pair(eqs_int{0}, eqs_int{-1}));
}

TEST_F(DriverTest, SetUpRefusesMissingDamagedOrInconsistentCollocationData) {
  namespace mdl = eqhost::mdl;
  const Splines good = make({3, 3}, {0.0, 0.5, 1.0});
  ASSERT_TRUE(ode::write_mcd(model_dir(), "BASE", good));
  std::string why;
  const std::optional<mdl::CollocationData> base = mdl::read_collocation(model_dir(), "BASE", &why);
  ASSERT_TRUE(base) << why;
  struct Case {
    std::string name;
    std::function<void(mdl::CollocationData&)> change;  // nullptr: no file / a damaged one
    std::string reason;
    eqs_int nvar = 0;  // block variables (0: as the data give them)
  };
  auto spl = [](mdl::CollocationData& d, std::vector<eqs_int> pts, std::vector<double> br) {
    d.nsplines = static_cast<eqs_int>(pts.size());
    d.max_splines = std::max<eqs_int>(d.max_splines, d.nsplines);
    d.points = pts;
    d.breaks = br;
    d.index2a.assign(static_cast<std::size_t>(d.nvar()), 0);
    d.index2b = d.index2a;
  };
  const std::vector<Case> cases = {
      {"MISSING", nullptr, "cannot be read"},
      {"ORDER4", [&](auto& d) { spl(d, {5, 4}, {0, 0.5, 1}); }, "spline 1 has 5 points"},
      {"ORDER1", [&](auto& d) { spl(d, {4, 2}, {0, 0.5, 1}); }, "spline 2 has 2 points"},
      {"FALLING", [&](auto& d) { spl(d, {4, 4, 4}, {0, 0.6, 0.4, 1}); }, "break points do not increase"},
      {"SHORT", [&](auto& d) { spl(d, {4, 4}, {0, 0.5, 0.9}); }, "break points do not increase"},
      {"LATE", [&](auto& d) { spl(d, {4, 4}, {0.1, 0.5, 1}); }, "break points do not increase"},
      {"MANY", [&](auto& d) {
         std::vector<double> br;
         for (int k = 0; k <= 21; ++k) br.push_back(k / 21.0);
         br.back() = 1.0;
         spl(d, std::vector<eqs_int>(21, 3), br);
       },
       "21 splines"},
      {"NVAR", nullptr, "variables, its collocation data give", 17},
      {"NEQN", [&](auto& d) { d.neq_later = d.neq_later2 = 3; }, "equations, its collocation data give"},
      {"REPEAT", [&](auto& d) { d.nvp2 = 3; }, "repeat the counts"},
      {"WIDE", [&](auto& d) {
         d.nvp = d.nvp2 = 1001;
         d.first.assign(1001, 1.0), d.last = d.first, d.names.assign(1001, "V");
         d.index2a.assign(static_cast<std::size_t>(d.nvar()), 0), d.index2b = d.index2a;
       },
       "1001 variables per point"},
      {"BIG", [&](auto& d) {
         d.nvp = d.nvp2 = 1000;
         d.first.assign(1000, 1.0), d.last = d.first, d.names.assign(1000, "V");
         std::vector<double> br;
         for (int k = 0; k <= 20; ++k) br.push_back(k / 20.0);
         br.back() = 1.0;
         spl(d, std::vector<eqs_int>(20, 4), br);
       },
       "reals of work area"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mdl::CollocationData d = *base;
    if (c.change) {
      c.change(d);
      ASSERT_TRUE(mdl::write(model_dir(), c.name, mdl::Kind::MCD, d, &why)) << why;
    } else if (c.name == "NVAR") {
      ASSERT_TRUE(mdl::write(model_dir(), c.name, mdl::Kind::MCD, d, &why)) << why;
    }
    const eqs_int nvar = c.nvar > 0 ? c.nvar : d.nvar();
    // The block's counts as a build of these data would give them.
    eqs_int pts = 0;
    for (eqs_int n : d.points) pts += n;
    const eqs_int block_neqn = d.neq_first + base->neq_later * (pts - d.nsplines) + d.nvp * (d.nsplines - 1);
    ode::Pattern p;
    p.irow.assign(static_cast<std::size_t>(block_neqn) + 1, 1);
    std::vector<double> x(static_cast<std::size_t>(nvar), 1.0), f(static_cast<std::size_t>(block_neqn)), a(4);
    set_model(c.name);
    clear_units();
    ode::spy().clear();
    EXPECT_EQ(ode::run(c.name, 1, x, f, a, p).info, -1);
    EXPECT_EQ(ode::spy().n, 0);
    const std::string said = std_text();
    EXPECT_NE(said.find("EQS_QLVMSQLV: model \"" + c.name + "\""), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_NE(out_text().find(c.reason), std::string::npos);
    // Nothing of the block can be evaluated afterwards.
    EXPECT_EQ(ode::run(c.name, 2, x, f, a, p).info, -1);
    EXPECT_EQ(ode::spy().n, 0);
    EXPECT_NE(std_text().find("is not set up"), std::string::npos);
  }
}

TEST_F(DriverTest, DamagedFileAfterAGoodSetUpLeavesTheBlockUnusable) {
  const Splines s = make({2, 3}, {0.0, 0.5, 1.0});
  ASSERT_EQ(set_up("AGAIN", s), 1);
  ASSERT_EQ(run("AGAIN", 2).info, 2);
  const std::string text = fcctest::read_file(dir() / "AGAIN.mcd");
  ASSERT_FALSE(text.empty());
  write_file("AGAIN.mcd", text.substr(0, text.size() / 2));  // cut before its end
  ode::spy().clear();
  EXPECT_EQ(run("AGAIN", 1).info, -1);
  EXPECT_NE(std_text().find("cannot be read"), std::string::npos) << std_text();
  EXPECT_EQ(run("AGAIN", 2).info, -1);
  EXPECT_EQ(ode::spy().n, 0);
  const eqs_int one = 1;
  const double end = 1.0;
  EXPECT_EQ(EQS_QLVINT(&one, &end), 0.0);  // no profile is given out either
  // A good file again: the block comes back.
  ASSERT_EQ(set_up("AGAIN", s), 1);
  EXPECT_EQ(run("AGAIN", 2).info, 2);
}

TEST_F(DriverTest, FailingPointStopsThePassAndIsReturned) {
  const Splines s = make({2, 2, 2}, {0.0, 0.3, 0.6, 1.0});
  ASSERT_EQ(set_up("FAIL", s), 1);
  for (eqs_int mode : {2, 7}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ode::spy().clear();
    ode::spy().fail_cpt = 5;  // the third point of spline 2
    f_.assign(f_.size(), -99.0);
    a_.assign(a_.size(), -99.0);
    EXPECT_EQ(run("FAIL", mode).info, -1);
    ASSERT_EQ(ode::spy().n, 4);  // points 1, 2, 3, 5
    EXPECT_EQ(ode::spy().calls[3].cpt, 5);
    EXPECT_EQ(f_.back(), -99.0);  // no junction row written
    EXPECT_EQ(a_.back(), -99.0);
    EXPECT_EQ(EQS_QLVINFO("ORDER", 5), -1);
  }
  // A family that refuses its set-up leaves the block unusable.
  ode::spy().clear();
  ode::spy().fail_cpt = 1;
  ode::spy().fail_mode = 1;
  EXPECT_EQ(run("FAIL", 1).info, -1);
  ode::spy().fail_cpt = 0;
  EXPECT_EQ(run("FAIL", 2).info, -1);
  EXPECT_EQ(ode::spy().n, 1);
}

TEST_F(DriverTest, JacobianPassChecksTheBlockCountsAndRowStarts) {
  const Splines s = make({3, 2}, {0.0, 0.5, 1.0});
  ASSERT_EQ(set_up("COUNT", s), 1);
  x_ = wavy(x_.size());
  ASSERT_EQ(run("COUNT", 7).info, 7);
  const std::vector<double> plain = a_;
  // Plant-wide row starts give the same values.
  a_.assign(a_.size(), 0.0);
  ASSERT_EQ(ode::run("COUNT", 7, x_, f_, a_, pat_, ode::TSTODE_ENTRY, 1000).info, 7);
  EXPECT_EQ(a_, plain);
  // Row starts that hold one value fewer or more than the points write.
  for (eqs_int change : {-1, 1}) {
    ode::Pattern p = pat_;
    p.irow.back() += change;
    a_.assign(a_.size() + 2, 0.0);
    clear_units();
    EXPECT_EQ(ode::run("COUNT", 7, x_, f_, a_, p).info, -1) << change;
    EXPECT_NE(std_text().find("Jacobian"), std::string::npos) << std_text();
  }
  // Row starts whose shares a point cannot keep are refused before that
  // point is called: a share that ends before it begins (point 2), a share
  // of the last point that runs into the junction rows' values.
  const eqs_int last_rows_end = ode::kNe1 + 5 * ode::kNel;  // points 1-4, 6, 7 carry rows
  struct Bad {
    std::size_t at;
    eqs_int change;
    int calls;
  } bad[] = {{static_cast<std::size_t>(ode::kNe1 + ode::kNel), -20, 1},
             {static_cast<std::size_t>(last_rows_end), 3, 5}};
  for (const Bad& b : bad) {
    SCOPED_TRACE("row start " + std::to_string(b.at));
    ode::Pattern p = pat_;
    p.irow[b.at] += b.change;
    a_.assign(pat_.cols.size(), -99.0);
    ode::spy().clear();
    clear_units();
    EXPECT_EQ(ode::run("COUNT", 7, x_, f_, a_, p).info, -1);
    EXPECT_EQ(ode::spy().n, b.calls);
    EXPECT_NE(std_text().find("the row starts give point"), std::string::npos) << std_text();
  }
  // The block's counts must be those of its set-up.
  std::vector<double> longer = x_;
  longer.push_back(1.0);
  clear_units();
  EXPECT_EQ(ode::run("COUNT", 2, longer, f_, a_, pat_).info, -1);
  EXPECT_NE(std_text().find("it was set up with"), std::string::npos) << std_text();
  // No entry routine.
  EXPECT_EQ(ode::run("COUNT", 2, x_, f_, a_, pat_, nullptr).info, -1);
  EXPECT_EQ(ode::run("COUNT", 1, x_, f_, a_, pat_, nullptr).info, -1);
}

}  // namespace
