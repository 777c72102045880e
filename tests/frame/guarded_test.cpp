// Guarded math: values and slopes at and around each band edge, the forward
// derivatives against central differences, and the stop of the derivative
// routines beyond 100 directions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "frame/guarded.h"
#include "tests/frame/stop_check.h"
#include "tests/support/host_fixture.h"

namespace {

using fcc::Fwd;


// Outputs are filled with this value before a call, so a slot that still holds it afterwards was
// not written.
constexpr double kSentinel = -777.0;
constexpr eqs_log kTrue = 1, kFalse = 0;

// The neighbouring doubles on either side of x. They show which branch a band edge belongs to,
// which a rounded offset could not.
double below(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }
double above(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }

// The slope is 1 / max(x, 1e-6): 2.0 gives 0.5, while 0 and -5 both give 1e6. One step above the
// floor the true reciprocal must already be back.
TEST(GuardedLog, DerivativeOfFlooredLogarithm) {
  struct Case {
    double x, want;
  } cases[] = {{0.0, 1e6}, {-5.0, 1e6}, {2.0, 0.5}, {1e-6, 1e6}, {below(1e-6), 1e6}, {1e-5, 1e5}, {above(1e-6), 1.0 / above(1e-6)}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EQS_DDLNDX(&c.x), c.want) << "x = " << c.x;
}

// Below 1e-6 the value goes on as the straight line -6 + (x - 1e-6) * 1e6, so x = 0 gives -7 and x
// = -1e-6 gives -8. The value is continuous at the edge but the slope is not: it is 1e6 below and
// about 4.34e5 (1 / (ln 10 * 1e-6)) at the edge itself.
TEST(GuardedLog, FlooredBase10ValueAndDerivative) {
  struct Case {
    double x, y, slope;
  } cases[] = {
      {0.0, -7.0, 1e6},
      {1e-6, -6.0, 1.0 / (2.302585092994046 * 1e-6)},
      {below(1e-6), -6.0, 1e6},
      {-1e-6, -8.0, 1e6},
      {100.0, 2.0, 1.0 / (2.302585092994046 * 100.0)},
  };
  for (const Case& c : cases) {
    // Three directions in arrays with a leading dimension of 4, so the fourth slot is padding that
    // must keep its sentinel.
    const eqs_int gp = 3, ld = 4;
    const double g_x[4] = {1.0, -2.0, 0.5, kSentinel};
    double g_y[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
    const double y = G_EQS_DLOG(&gp, &c.x, g_x, &ld, g_y, &ld);
    EXPECT_NEAR(y, c.y, 1e-12) << "x = " << c.x;
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(g_y[k], c.slope * g_x[k]) << "x = " << c.x << " direction " << k + 1;
    EXPECT_EQ(g_y[3], kSentinel) << "a row beyond g_p_ was written";
  }
}

// Outside the band the value is sign(x) * sqrt(|x|) with slope 0.5 / sqrt(|x|), so -4 gives -2 and
// 0.25. Strictly inside +-1e-30 both value and slope are constants, whatever the sign of x.
TEST(GuardedSqrt, ValuesAndSlopesAcrossTheBand) {
  struct Case {
    double x, y, dydx;
  } cases[] = {
      {4.0, 2.0, 0.25},
      {-4.0, -2.0, 0.25},
      {0.0, 1e-15, 4.999999801884567e-16},
      {1e-30, 1e-15, 5e14},           // the band's edge belongs to the root
      {-1e-30, -1e-15, 5e14},         // and the value steps from -1e-15 to 1e-15 inside
      {below(1e-30), 1e-15, 4.999999801884567e-16},
      {above(-1e-30), 1e-15, 4.999999801884567e-16},
  };
  for (const Case& c : cases) {
    double y = kSentinel, d = kSentinel;
    EQS_DSQRTDX(&c.x, &y, &d);
    EXPECT_DOUBLE_EQ(y, c.y) << "x = " << c.x;
    EXPECT_DOUBLE_EQ(d, c.dydx) << "x = " << c.x;
    // The template gives the same value and carries the same slope.
    fcc::FwdPass pass(1);
    Fwd xf(c.x);
    // A seed of 1 makes yf.d[0] the slope dy/dx itself, directly comparable with the routine's.
    xf.d[0] = 1.0;
    const Fwd yf = fcc::signed_sqrt(xf);
    EXPECT_DOUBLE_EQ(yf.v, c.y);
    EXPECT_DOUBLE_EQ(yf.d[0], c.dydx);
  }
}

// Expected value and the two partial derivatives, by x at fixed p and by p at fixed x.
struct PowCase {
  double x, p, y, dydx, dydp;
};

// Shared check for the routines with this signature. It runs one case with derivatives asked for,
// then twice without, where the slope words must stay untouched.
void expect_pow_routine(void (*routine)(const double*, const double*, double*, double*, double*, const double*,
                                        const eqs_log*),
                        const PowCase& c, double eps, const char* what) {
  double y = kSentinel, dx = kSentinel, dp = kSentinel;
  routine(&c.x, &c.p, &y, &dx, &dp, &eps, &kTrue);
  // The tolerances are absolute near zero and relative for large numbers, since the expected
  // slopes run from 0 up to 0.5e150.
  const double tol = 1e-12 * (1.0 + std::fabs(c.y));
  EXPECT_NEAR(y, c.y, tol) << what << " x = " << c.x << " p = " << c.p;
  EXPECT_NEAR(dx, c.dydx, 1e-10 * (1.0 + std::fabs(c.dydx))) << what << " DYDX at x = " << c.x << " p = " << c.p;
  EXPECT_NEAR(dp, c.dydp, 1e-10 * (1.0 + std::fabs(c.dydp))) << what << " DYDP at x = " << c.x << " p = " << c.p;
  // Without derivatives only Y is written (a logical is true by its lowest bit).
  const eqs_log two = 2;
  // The value 2 is nonzero, hence true in C, but its lowest bit is 0, so the routine must treat it
  // like 0.
  for (const eqs_log* flag : {&kFalse, &two}) {
    double y2 = kSentinel, dx2 = kSentinel, dp2 = kSentinel;
    routine(&c.x, &c.p, &y2, &dx2, &dp2, &eps, flag);
    EXPECT_NEAR(y2, c.y, tol);
    EXPECT_EQ(dx2, kSentinel);
    EXPECT_EQ(dp2, kSentinel);
  }
}

// The power is sign(x) * |x|^p. For x = -8 and p = 1/3 the value is -2, DYDX is p * |x|^(p-1) =
// 1/3 * 1/4 = 1/12, and DYDP is y * ln|x|.
TEST(GuardedPow, SignedPowerWithoutBand) {
  const PowCase cases[] = {
      {-8.0, 1.0 / 3.0, -2.0, 1.0 / 12.0, -2.0 * std::log(8.0)},
      {0.0, 0.5, 0.0, 1e6, 0.0},  // slope 1e-12^(p-1), no factor p
      {0.0, 2.0, 0.0, 1e-12, 0.0},
      {0.0, 1.0, 0.0, 1.0, 0.0},
      {2.0, 3.0, 8.0, 12.0, 8.0 * std::log(2.0)},
      {1e-300, 0.5, 1e-150, 0.5e150, 1e-150 * std::log(1e-300)},
  };
  // The eps of 1e-4 must not open a band here: x = 1e-300 lies far inside it and still expects the
  // plain slope 0.5e150.
  for (const PowCase& c : cases) expect_pow_routine(EQX_EXTPOW, c, 1e-4, "EQX_EXTPOW");
}

TEST(GuardedPow, KineticPowerLawBandEdges) {
  // Coefficients of the bridge y = x * (a * |x| + b), chosen so that value and slope both meet the
  // power at |x| = 1e-4. For p = 0.5, a = -5e5 and b = 150: the edge value is 1e-4 * (-50 + 150) =
  // 0.01 and the slope -100 + 150 = 50, as for the square root.
  const double a = -0.5 * std::pow(1e-4, -1.5), b = 1.5 * std::pow(1e-4, -0.5);  // p = 0.5
  // This is ln(1e-4). Inside the band DYDP is y times this constant instead of y * ln|x|, which
  // keeps it finite at x = 0.
  const double lnband = -9.210340371976182;
  const PowCase cases[] = {
      {1e-4, 0.5, 0.01, 50.0, 0.01 * lnband},      // bridge, meeting sqrt(1e-4) with its slope
      {-1e-4, 0.5, -0.01, 50.0, -0.01 * lnband},
      {0.0, 0.5, 0.0, b, 0.0},
      {5e-5, 0.5, 5e-5 * (a * 5e-5 + b), 2 * a * 5e-5 + b, 5e-5 * (a * 5e-5 + b) * lnband},
      {2e-4, 0.5, std::sqrt(2e-4), 0.5 / std::sqrt(2e-4), std::sqrt(2e-4) * std::log(2e-4)},
      {-2e-4, 0.5, -std::sqrt(2e-4), 0.5 / std::sqrt(2e-4), -std::sqrt(2e-4) * std::log(2e-4)},
      {0.0, 1.0, 0.0, 1.0, 0.0},
      {0.0, 2.0, 0.0, 0.0, 0.0},
      {-3.0, 2.0, -9.0, 6.0, -9.0 * std::log(3.0)},
      {1e-5, 1.0, 1e-5, 1.0, 1e-5 * std::log(1e-5)},  // no band for p >= 1
  };
  // The eps of 123 must have no effect. If it set the band, x = 2e-4 with p = 0.5 would fall on
  // the bridge instead of giving the plain root.
  for (const PowCase& c : cases) expect_pow_routine(EQX_KINPOW, c, 123.0, "EQX_KINPOW");
  EXPECT_NEAR(b, 150.0, 1e-9);
}

// The edge itself lies on the bridge and a point 1e-9 further out (relative) on the power, so each
// pair compares the two formulas where they meet. At p = 0 the power's own slope is 0, which is
// why the slope tolerance scales with the edge raised to p - 1.
TEST(GuardedPow, BridgeIsContinuousInValueAndSlopeAtTheEdges) {
  for (double p : {0.0, 0.3, 0.5, 0.934, -0.5}) {
    const double unread = 0.0;
    for (double edge : {1e-4, -1e-4}) {
      const double in = edge, out = edge * (1.0 + 1e-9);
      double yi, yo, di, dpi, dout, dpo;
      EQX_KINPOW(&in, &p, &yi, &di, &dpi, &unread, &kTrue);
      EQX_KINPOW(&out, &p, &yo, &dout, &dpo, &unread, &kTrue);
      EXPECT_NEAR(yi, yo, 1e-7 * std::fabs(yo)) << "p = " << p << " edge " << edge;
      // Slopes are compared on the scale of the power's slope, 1e-4^(p-1).
      EXPECT_NEAR(di, dout, 1e-6 * std::pow(1e-4, p - 1.0)) << "p = " << p << " edge " << edge;
    }
    // The host's guarded power with its own band half-width.
    const double eps = 1e-6;
    for (double edge : {eps, -eps}) {
      const double in = edge, out = edge * (1.0 + 1e-9);
      const Fwd yi = fcc::band_pow(Fwd(in), Fwd(p), eps), yo = fcc::band_pow(Fwd(out), Fwd(p), eps);
      EXPECT_NEAR(yi.v, yo.v, 1e-7 * std::fabs(yo.v)) << "p = " << p;
      // The slopes function is handed the value already computed at the same point, so each call
      // must get the y belonging to its own x.
      EXPECT_NEAR(fcc::band_pow_slopes(in, p, yi.v, eps).dydx, fcc::band_pow_slopes(out, p, yo.v, eps).dydx,
                  1e-6 * std::pow(eps, p - 1.0));
    }
  }
}

// G_EQX_EPOWDX and G_EQX_EXTPOW: plain words, values and the derivative rows.
using GPow = void (*)(const eqs_int*, const double*, const double*, const eqs_int*, const double*, const double*,
                      const eqs_int*, double*, double*, const eqs_int*, double*, double*, const double*,
                      const eqs_log*);

struct GCase {
  double x, p, eps, y, dydx, dydp;  // y of the formula; plain slopes
};

TEST(GuardedPow, GuardedPowerDerivativeRoutine) {
  const double e = 1e-6;
  // The same bridge with the band set by eps = 1e-6, giving a = -5e8 and b = 1500. At x = 4e-7 the
  // value is 4e-7 * (-200 + 1500) = 5.2e-4 and the slope -400 + 1500 = 1100.
  const double a = -0.5 * std::pow(e, -1.5), b = 1.5 * std::pow(e, -0.5);
  const GCase cases[] = {
      {1e-6, 0.5, e, 1e-3, 0.5 / 1e-3, 1e-3 * std::log(e)},  // bridge at the edge
      {-1e-6, 0.5, e, -1e-3, 0.5 / 1e-3, -1e-3 * std::log(e)},
      {0.0, 0.5, e, 0.0, b, 0.0},
      {4e-7, 0.5, e, 4e-7 * (a * 4e-7 + b), 2 * a * 4e-7 + b, 4e-7 * (a * 4e-7 + b) * std::log(e)},
      {0.0, 1.8, e, 0.0, 0.0, 0.0},
      {-2.0, 1.8, e, -std::pow(2.0, 1.8), 1.8 * std::pow(2.0, 0.8), -std::pow(2.0, 1.8) * std::log(2.0)},
      {9.0, 0.5, e, 3.0, 1.0 / 6.0, 3.0 * std::log(9.0)},
  };
  for (const GCase& c : cases) {
    const eqs_int gp = 2, ld = 3;
    // Direction 1 moves only x and direction 2 only p. The third slot is padding up to the leading
    // dimension.
    const double g_x[3] = {1.0, 0.0, kSentinel}, g_p[3] = {0.0, 1.0, kSentinel};
    double y = kSentinel, g_y[3] = {kSentinel, kSentinel, kSentinel}, dx = kSentinel, dp = kSentinel;
    G_EQX_EPOWDX(&gp, &c.x, g_x, &ld, &c.p, g_p, &ld, &y, g_y, &ld, &dx, &dp, &c.eps, &kTrue);
    EXPECT_NEAR(y, c.y, 1e-12 * (1 + std::fabs(c.y))) << "x = " << c.x << " p = " << c.p;
    EXPECT_NEAR(dx, c.dydx, 1e-9 * (1 + std::fabs(c.dydx))) << "x = " << c.x << " p = " << c.p;
    EXPECT_NEAR(dp, c.dydp, 1e-9 * (1 + std::fabs(c.dydp))) << "x = " << c.x << " p = " << c.p;
    EXPECT_EQ(g_y[2], kSentinel);
    // The plain DYDX and the derivative row follow different rules here: at x = 0, p = 0.5 the
    // word is 1500 while both directions must be exactly 0.
    if (c.x == 0.0) {  // a constant value carries no derivative
      EXPECT_EQ(g_y[0], 0.0);
      EXPECT_EQ(g_y[1], 0.0);
    }
    // No derivatives asked: the plain words stay as they were.
    double dx2 = kSentinel, dp2 = kSentinel;
    G_EQX_EPOWDX(&gp, &c.x, g_x, &ld, &c.p, g_p, &ld, &y, g_y, &ld, &dx2, &dp2, &c.eps, &kFalse);
    EXPECT_EQ(dx2, kSentinel);
    EXPECT_EQ(dp2, kSentinel);
  }
}

// The row is 0 although the plain slope is 1e-12^(0.5 - 1) = 1e6. The row starts as sentinels, so
// the zeros have to be written, not merely left.
TEST(GuardedPow, SignedPowerDerivativeAtZeroIsZero) {
  const eqs_int gp = 2, ld = 2;
  const double x = 0.0, p = 0.5, eps = 1e-4, g_x[2] = {1.0, 0.0}, g_p[2] = {0.0, 1.0};
  double y = kSentinel, g_y[2] = {kSentinel, kSentinel}, dx = 0, dp = 0;
  G_EQX_EXTPOW(&gp, &x, g_x, &ld, &p, g_p, &ld, &y, g_y, &ld, &dx, &dp, &eps, &kTrue);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(g_y[0], 0.0);
  EXPECT_EQ(g_y[1], 0.0);
  EXPECT_DOUBLE_EQ(dx, 1e6);  // the plain word keeps its own rule
  EXPECT_EQ(dp, 0.0);
}

// With a direction count of 0 the value still comes out, but not even the first slot of the row
// may be touched.
TEST(GuardedPow, NoDirectionsGivesValuesOnly) {
  const eqs_int gp = 0, ld = 1;
  const double x = 4.0, p = 0.5, eps = 1e-6, g = 1.0;
  double y = kSentinel, g_y = kSentinel, dx = 0, dp = 0;
  G_EQX_EPOWDX(&gp, &x, &g, &ld, &p, &g, &ld, &y, &g_y, &ld, &dx, &dp, &eps, &kFalse);
  EXPECT_DOUBLE_EQ(y, 2.0);
  EXPECT_EQ(g_y, kSentinel);
  const double x2 = 1e-3;
  double gl = kSentinel;
  EXPECT_DOUBLE_EQ(G_EQS_DLOG(&gp, &x2, &g, &ld, &gl, &ld), -3.0);
  EXPECT_EQ(gl, kSentinel);
}

// The forward derivatives of every guarded function against central
// differences of its value, in X and P, inside and outside the bands.
TEST(GuardedPow, ForwardDerivativesMatchCentralDifferences) {
  struct F {
    // The first letter also picks the plain instance below, and any letter other than e, k, b or f
    // falls through to signed_sqrt, so a new entry needs its own letter and branch.
    const char* name;
    // Functions of x alone take p and ignore it, so they fit the same loop and their expected
    // derivative by p is 0.
    std::function<Fwd(const Fwd&, const Fwd&)> f;
  };
  const F funcs[] = {
      {"ext_pow", [](const Fwd& x, const Fwd& p) { return fcc::ext_pow(x, p); }},
      {"kin_pow", [](const Fwd& x, const Fwd& p) { return fcc::kin_pow(x, p); }},
      {"band_pow", [](const Fwd& x, const Fwd& p) { return fcc::band_pow(x, p, 1e-6); }},
      {"floor_log10", [](const Fwd& x, const Fwd&) { return fcc::floor_log10(x); }},
      {"signed_sqrt", [](const Fwd& x, const Fwd&) { return fcc::signed_sqrt(x); }},
  };
  // The points lie inside and outside the 1e-4 and 1e-6 bands but not on an edge, because a
  // difference taken across an edge would mix two formulas.
  const double xs[] = {-3.0, -2e-4, -5e-5, -4e-7, 3e-7, 6e-5, 3e-4, 2.5, 5e-7};
  // Exponents away from 1, where the band appears or vanishes.
  const double ps[] = {0.5, 0.934, 1.2, 1.8, 1.0 / 3.0};
  fcc::FwdPass pass(2);
  for (const F& fn : funcs)
    for (double x : xs)
      for (double p : ps) {
        Fwd xf(x), pf(p);
        xf.d[0] = 1.0;
        pf.d[1] = 1.0;
        const Fwd y = fn.f(xf, pf);
        // The step in x is relative, so that even x = 3e-7 stays on its own branch. The step in p
        // can be absolute, as the exponents are all of order one.
        const double hx = 1e-7 * std::fabs(x), hp = 1e-7;
        const double dfx = (fn.f(Fwd(x + hx), Fwd(p)).v - fn.f(Fwd(x - hx), Fwd(p)).v) / (2 * hx);
        const double dfp = (fn.f(Fwd(x), Fwd(p + hp)).v - fn.f(Fwd(x), Fwd(p - hp)).v) / (2 * hp);
        EXPECT_NEAR(y.d[0], dfx, 1e-5 * (std::fabs(dfx) + 1e-8)) << fn.name << " d/dx at x = " << x << " p = " << p;
        EXPECT_NEAR(y.d[1], dfp, 1e-5 * (std::fabs(dfp) + 1e-8)) << fn.name << " d/dp at x = " << x << " p = " << p;
        // The plain instance gives the same value.
        const double plain = fn.name[0] == 'e'   ? fcc::ext_pow(x, p)
                             : fn.name[0] == 'k' ? fcc::kin_pow(x, p)
                             : fn.name[0] == 'b' ? fcc::band_pow(x, p, 1e-6)
                             : fn.name[0] == 'f' ? fcc::floor_log10(x)
                                                 : fcc::signed_sqrt(x);
        // Exact equality is meant: carrying derivatives must not change the value by even one bit.
        EXPECT_EQ(plain, y.v) << fn.name;
      }
}

// Every derivative routine stops the process beyond 100 directions with its
// message on standard output.
using fcctest::expect_stops_with_message;

TEST(GuardedDeath, MoreThan100DirectionsStops) {
  // The arrays really hold 101 entries, matching the count and leading dimension passed, so the
  // count alone is what has to trigger the stop.
  static double g[101 * 1] = {};
  static double gy[101] = {};
  const eqs_int gp = 101, ld = 101;
  const double x = 2.0, p = 0.5, eps = 1e-6;
  double y, dx, dp;
  expect_stops_with_message([&] { G_EQS_DLOG(&gp, &x, g, &ld, gy, &ld); }, "G_EQS_DLOG");
  expect_stops_with_message([&] { G_EQX_EXTPOW(&gp, &x, g, &ld, &p, g, &ld, &y, gy, &ld, &dx, &dp, &eps, &kTrue); },
                     "G_EQX_EXTPOW");
  expect_stops_with_message([&] { G_EQX_EPOWDX(&gp, &x, g, &ld, &p, g, &ld, &y, gy, &ld, &dx, &dp, &eps, &kTrue); },
                     "G_EQX_EPOWDX");
  // 100 directions run.
  const eqs_int g100 = 100;
  // The largest count allowed, run in the test's own process with the leading dimension still 101.
  // It pins the limit as beyond 100, not from 100 on.
  G_EQX_EPOWDX(&g100, &x, g, &ld, &p, g, &ld, &y, gy, &ld, &dx, &dp, &eps, &kTrue);
  EXPECT_DOUBLE_EQ(y, std::sqrt(2.0));
}

}  // namespace
