// Guarded functions: values at and around each band edge, and their
// derivatives (plain and generated forms) against central differences.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "host/eqs_host.h"

namespace {

double central(const std::function<double(double)>& f, double x, double h) {
  return (f(x + h) - f(x - h)) / (2.0 * h);
}

// Agreement of a derivative with its finite difference, relative to its size.
::testing::AssertionResult near_fd(double got, double fd, double rel = 1e-5, double abs_tol = 0.0) {
  const double tol = rel * std::max(std::fabs(got), std::fabs(fd)) + abs_tol;
  if (std::fabs(got - fd) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "derivative " << got << " against difference " << fd;
}

double dexp(double x) { return EQS_DEXP(&x); }
double dln(double x) { return EQS_DLN(&x); }
double dsqrt(double x) { return EQS_DSQRT(&x); }

TEST(GuardedMath, ExponentialIsContinuedLinearlyAbove700) {
  const double e700 = std::exp(700.0);
  struct Case {
    double x, y;
  };
  const Case cases[] = {
      {-800.0, 0.0},          {-1.0, std::exp(-1.0)}, {0.0, 1.0},
      {699.5, std::exp(699.5)}, {700.0, e700},       {700.5, 1.5 * e700},
      {710.0, 11.0 * e700},   {1.0e4, 9301.0 * e700},
  };
  const eqs_int one = 1;
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(dexp(c.x), c.y) << c.x;
    double y = 0.0, d = 0.0;
    EQS_DEXPDX(&c.x, &y, &d);
    EXPECT_EQ(y, dexp(c.x)) << c.x;
    const double h = 1e-6;
    if (c.x > -700.0) {
      EXPECT_TRUE(near_fd(d, central(dexp, c.x, h))) << c.x;
    }
    double gx = 2.0, gy = 0.0;
    EXPECT_EQ(G_EQS_DEXP(&one, &c.x, &gx, &one, &gy, &one), y) << c.x;
    EXPECT_EQ(gy, 2.0 * d) << c.x;
  }
  // Both sides of the edge meet in value and slope.
  double dl, dr, y;
  const double edge = 700.0;
  EQS_DEXPDX(&edge, &y, &dl);
  const double above = std::nextafter(700.0, 1000.0);
  EQS_DEXPDX(&above, &y, &dr);
  EXPECT_DOUBLE_EQ(dl, dr);
  // Far above, the line stops at the largest finite number.
  for (double x : {1.0e6, std::numeric_limits<double>::infinity()}) EXPECT_TRUE(std::isfinite(dexp(x))) << x;
}

TEST(GuardedMath, LogarithmIsContinuedLinearlyBelowOneMillionth) {
  const double ln_floor = std::log(1e-6);  // -13.815510557964274
  EXPECT_NEAR(ln_floor, -13.815510557964274, 1e-15);
  struct Case {
    double x, y;
  };
  const Case cases[] = {
      {-1.0, ln_floor + (-1.0 - 1e-6) * 1e6},
      {0.0, ln_floor - 1.0},
      {5e-7, ln_floor - 0.5},
      {1e-6, ln_floor},
      {2e-6, std::log(2e-6)},
      {1.0, 0.0},
      {1e3, std::log(1e3)},
  };
  const eqs_int np = 3, ld = 100;
  for (const Case& c : cases) {
    EXPECT_NEAR(dln(c.x), c.y, 1e-9 * std::max(1.0, std::fabs(c.y))) << c.x;
    const double h = 1e-6 * std::max(std::fabs(c.x), 1e-6);
    const double fd = central(dln, c.x, h);
    double gx[3] = {1.0, -2.0, 0.0}, gy[3] = {9, 9, 9};
    EXPECT_EQ(G_EQS_DLN(&np, &c.x, gx, &ld, gy, &ld), dln(c.x)) << c.x;
    EXPECT_TRUE(near_fd(gy[0], fd)) << c.x;
    EXPECT_EQ(gy[1], -2.0 * gy[0]) << c.x;
    EXPECT_EQ(gy[2], 0.0) << c.x;
  }
  // The slope is 1e6 on both sides of the floor.
  const double floor = 1e-6, below = std::nextafter(floor, 0.0);
  double gx = 1.0, gl = 0.0, gr = 0.0;
  const eqs_int one = 1;
  G_EQS_DLN(&one, &below, &gx, &one, &gl, &one);
  G_EQS_DLN(&one, &floor, &gx, &one, &gr, &one);
  EXPECT_EQ(gl, 1e6);
  EXPECT_NEAR(gr, 1e6, 1e-3);
  EXPECT_TRUE(std::isfinite(dln(-std::numeric_limits<double>::max())));
}

TEST(GuardedMath, SignedSquareRootWithItsBandAroundZero) {
  struct Case {
    double x, y;
  };
  const Case cases[] = {
      {-4.0, -2.0}, {-1e-20, -1e-10}, {-1e-30, -1e-15}, {-5e-31, 1e-15}, {0.0, 1e-15},
      {5e-31, 1e-15}, {1e-30, 1e-15}, {1e-20, 1e-10},  {4.0, 2.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(dsqrt(c.x), c.y) << c.x;
}

struct PowOut {
  double y, dydx, dydp;
};
PowOut epow(double x, double p, double eps, eqs_log lderiv = 1) {
  PowOut r{0.0, -77.0, -77.0};
  EQS_EPOWDX(&x, &p, &r.y, &r.dydx, &r.dydp, &eps, &lderiv);
  return r;
}

// Y and its derivative in one direction (dX, dP) from the generated form.
double g_epow(double x, double p, double eps, double dx, double dp, double* y_out = nullptr) {
  const eqs_int np = 1, ld = 1;
  const eqs_log no = 0;
  double y = 0.0, gy = 0.0, dydx = -77.0, dydp = -77.0;
  G_EQS_EPOWDX(&np, &x, &dx, &ld, &p, &dp, &ld, &y, &gy, &ld, &dydx, &dydp, &eps, &no);
  EXPECT_EQ(dydx, -77.0);
  EXPECT_EQ(dydp, -77.0);
  if (y_out) *y_out = y;
  return gy;
}

TEST(GuardedMath, GuardedPowerValuesAndDerivativesAroundTheBand) {
  for (double eps : {1e-6, 1e-4}) {
    for (double p : {0.066, 1.0 / 3.0, 0.5, 0.934, 1.0, 1.5, 1.8}) {
      const double xs[] = {-2.0, -1.5 * eps, -eps * (1 + 1e-9), -eps, -0.5 * eps, -0.1 * eps, 0.1 * eps,
                           eps / 3.0, eps, eps * (1 + 1e-9), 1.5 * eps, 0.7, 3.0};
      for (double x : xs) {
        SCOPED_TRACE(::testing::Message() << "x=" << x << " p=" << p << " eps=" << eps);
        const PowOut r = epow(x, p, eps);
        const bool band = p < 1.0 && std::fabs(x) <= eps;
        const double power = x < 0 ? -std::pow(-x, p) : std::pow(x, p);
        // Outside the bridge the signed power; the bridge keeps the sign.
        if (band) {
          EXPECT_EQ(r.y > 0, x > 0);
        } else {
          EXPECT_DOUBLE_EQ(r.y, power);
        }

        // Small steps near the band (its edges join in value and slope only).
        const double hx = std::fabs(x) <= 2.0 * eps ? 1e-7 * std::min(std::fabs(x), eps) : 1e-6 * std::fabs(x);
        const auto fx = [&](double v) { return epow(v, p, eps).y; };
        EXPECT_TRUE(near_fd(r.dydx, central(fx, x, hx), 1e-5));
        const double hp = 1e-6;
        const auto fp = [&](double v) { return epow(x, v, eps).y; };
        // At p = 1 the band begins just below: no difference across it.
        const bool p_edge = p == 1.0 && std::fabs(x) < eps;
        if (band) {
          EXPECT_NEAR(r.dydp, r.y * std::log(eps), 1e-12 * std::fabs(r.dydp));
        } else if (!p_edge) {
          EXPECT_TRUE(near_fd(r.dydp, central(fp, p, hp), 1e-5));
        }

        // The generated form: directional derivatives in x, in p and mixed,
        // the p-derivative inside the bridge including its coefficients.
        double y = 0.0;
        EXPECT_TRUE(near_fd(g_epow(x, p, eps, 1.0, 0.0, &y), r.dydx, 1e-12));
        EXPECT_EQ(y, r.y);
        const double gp = g_epow(x, p, eps, 0.0, 1.0);
        if (!p_edge) {
          EXPECT_TRUE(near_fd(gp, central(fp, p, hp), 1e-5, 1e-12 * std::fabs(r.y)));
        }
        EXPECT_TRUE(near_fd(g_epow(x, p, eps, 2.0, -3.0), 2.0 * r.dydx - 3.0 * gp, 1e-12, 1e-300));
      }
      // The bridge meets the power at both ends in value and slope.
      for (double s : {-1.0, 1.0}) {
        const PowOut in = epow(s * eps, p, eps);
        const PowOut out = epow(std::nextafter(s * eps, s), p, eps);
        EXPECT_NEAR(in.y, out.y, 1e-12 * std::fabs(out.y)) << p << " " << s;
        EXPECT_NEAR(in.dydx, out.dydx, 1e-9 * std::fabs(out.dydx)) << p << " " << s;
      }
    }
  }
}

TEST(GuardedMath, GuardedPowerAtZero) {
  struct Case {
    double p, eps, dydx;
  };
  // Inside the bridge the plain slope at 0 is its coefficient
  // B = (2 - p) eps^(p - 1); for p >= 1 both slopes are 0 at 0. The generated
  // derivative of Y is 0 at X = 0 in every case (Y is a constant there).
  const Case cases[] = {
      {0.5, 1e-6, 1.5 * std::pow(1e-6, -0.5)},
      {1.0 / 3.0, 1e-4, (5.0 / 3.0) * std::pow(1e-4, -2.0 / 3.0)},
      {1.0, 1e-6, 0.0},
      {1.5, 1e-6, 0.0},
  };
  for (const Case& c : cases) {
    const PowOut r = epow(0.0, c.p, c.eps);
    EXPECT_EQ(r.y, 0.0) << c.p;
    EXPECT_NEAR(r.dydx, c.dydx, 1e-12 * c.dydx) << c.p;
    EXPECT_EQ(r.dydp, 0.0) << c.p;
    EXPECT_EQ(g_epow(0.0, c.p, c.eps, 1.0, 5.0), 0.0) << c.p;
    const auto f = [&](double v) { return epow(v, c.p, c.eps).y; };
    if (c.p < 1.0) {
      EXPECT_TRUE(near_fd(r.dydx, central(f, 0.0, 1e-7 * c.eps)));
    }
  }
}

TEST(GuardedMath, GuardedPowerWritesDerivativesOnlyWhenAsked) {
  // The logical is true when its lowest bit is set.
  for (eqs_log flag : {eqs_log(0), eqs_log(2), eqs_log(-2)}) {
    const PowOut r = epow(0.25, 0.5, 1e-6, flag);
    EXPECT_EQ(r.y, 0.5);
    EXPECT_EQ(r.dydx, -77.0);
    EXPECT_EQ(r.dydp, -77.0);
  }
  for (eqs_log flag : {eqs_log(1), eqs_log(3), eqs_log(-1)}) {
    const PowOut r = epow(0.25, 0.5, 1e-6, flag);
    EXPECT_DOUBLE_EQ(r.dydx, 1.0);
    EXPECT_DOUBLE_EQ(r.dydp, 0.5 * std::log(0.25));
  }
}

TEST(GuardedMath, GeneratedFormsWriteOnlyTheirDirections) {
  const eqs_int np = 2, ld = 100;
  const eqs_log yes = 1;
  std::vector<double> gx(100, 1.0), gp(100, 0.0), gy(100, -9.0);
  double x = 4.0, p = 0.5, eps = 1e-6, y, dydx = 0, dydp = 0;
  G_EQS_EPOWDX(&np, &x, gx.data(), &ld, &p, gp.data(), &ld, &y, gy.data(), &ld, &dydx, &dydp, &eps, &yes);
  EXPECT_DOUBLE_EQ(y, 2.0);
  EXPECT_DOUBLE_EQ(gy[0], 0.25);
  EXPECT_DOUBLE_EQ(gy[1], 0.25);
  EXPECT_EQ(gy[2], -9.0);
  EXPECT_DOUBLE_EQ(dydx, 0.25);
  EXPECT_DOUBLE_EQ(dydp, 2.0 * std::log(4.0));

  const eqs_int none = 0;
  std::fill(gy.begin(), gy.end(), -9.0);
  EXPECT_DOUBLE_EQ(G_EQS_DEXP(&none, &x, gx.data(), &ld, gy.data(), &ld), std::exp(4.0));
  EXPECT_DOUBLE_EQ(G_EQS_DLN(&none, &x, gx.data(), &ld, gy.data(), &ld), std::log(4.0));
  EXPECT_EQ(gy[0], -9.0);
}

TEST(GuardedMath, GeneratedFormsRefuseMoreThanAHundredDirections) {
  const eqs_int np = 101, ld = 101;
  std::vector<double> g(101), gy(101);
  double x = 1.0;
  EXPECT_EXIT(G_EQS_DEXP(&np, &x, g.data(), &ld, gy.data(), &ld), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(G_EQS_DLN(&np, &x, g.data(), &ld, gy.data(), &ld), ::testing::ExitedWithCode(1), "");
  const auto power = [&] {
    double p = 0.5, eps = 1e-6, y, a, b;
    const eqs_log no = 0;
    G_EQS_EPOWDX(&np, &x, g.data(), &ld, &p, g.data(), &ld, &y, gy.data(), &ld, &a, &b, &eps, &no);
  };
  EXPECT_EXIT(power(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
