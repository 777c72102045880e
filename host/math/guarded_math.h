// The host's guarded functions: finite values and derivatives where the solver
// may drive an argument out of the function's domain or into overflow. Each
// function gives its value and its derivative together, so that the plain,
// derivative and generated routines share one formula.
#pragma once

#include <cmath>
#include <limits>

namespace eqhost::gmath {

// The continued lines stop at the largest finite number rather than overflow.
inline double finite_clamp(double v) {
  constexpr double big = std::numeric_limits<double>::max();
  return v > big ? big : (v < -big ? -big : v);
}

// Exponential, continued linearly (with the slope at 700) above 700.
inline constexpr double kExpEdge = 700.0;
inline double dexp(double x, double& dydx) {
  if (x > kExpEdge) {
    const double e = std::exp(kExpEdge);
    dydx = e;
    return finite_clamp(e * (1.0 + (x - kExpEdge)));
  }
  const double e = std::exp(x);
  dydx = e;
  return e;
}

// Natural logarithm, continued linearly below 1e-6 with the slope 1e6.
inline constexpr double kLnFloor = 1.0e-6;
inline double dln(double x, double& dydx) {
  if (x < kLnFloor) {
    dydx = 1.0e6;
    return finite_clamp(std::log(kLnFloor) + (x - kLnFloor) * 1.0e6);
  }
  dydx = 1.0 / x;
  return std::log(x);
}

// Signed square root: -sqrt(|x|) below 0 and a linear band inside |x| < 1e-30.
inline constexpr double kSqrtBand = 1.0e-30;
inline constexpr double kSqrtBandSlope = 4.999999801884567e-16;
inline double dsqrt(double x, double& dydx) {
  if (std::fabs(x) < kSqrtBand) {
    dydx = kSqrtBandSlope;
    return (kSqrtBand + x) * kSqrtBandSlope + 1.0e-15;
  }
  const double r = std::sqrt(std::fabs(x));
  dydx = 0.5 / r;
  return x < 0.0 ? -r : r;
}

// Guarded signed power sign(x)|x|^p. For p < 1 a bridge y = x (A|x| + B)
// with A = (p-1) eps^(p-2), B = (2-p) eps^(p-1) replaces it inside |x| <= eps;
// the bridge meets the power at +-eps in value and slope.
struct Pow {
  double y = 0.0;
  double dydx = 0.0;     // dy/dx
  double dydp = 0.0;     // dy/dp as the plain routine reports it (y ln eps in the bridge)
  double dydp_ad = 0.0;  // dy/dp of the formula (the bridge's coefficients depend on p)
};
inline Pow epow(double x, double p, double eps) {
  Pow r;
  const double ax = std::fabs(x);
  if (p < 1.0 && eps > 0.0 && ax <= eps) {
    const double le = std::log(eps);
    const double ep2 = std::pow(eps, p - 2.0);
    const double ep1 = std::pow(eps, p - 1.0);
    const double a = (p - 1.0) * ep2;
    const double b = (2.0 - p) * ep1;
    const double da = ep2 * (1.0 + (p - 1.0) * le);
    const double db = ep1 * ((2.0 - p) * le - 1.0);
    r.y = x * (a * ax + b);
    r.dydx = 2.0 * a * ax + b;
    r.dydp = r.y * le;
    r.dydp_ad = x * (da * ax + db);
    return r;
  }
  if (x == 0.0) {
    // 0^p with both slopes 0, as the guarded power is defined at 0.
    r.y = std::pow(0.0, p);
    return r;
  }
  const double m = std::pow(ax, p);
  r.y = x < 0.0 ? -m : m;
  r.dydx = p * r.y / x;
  r.dydp = r.y * std::log(ax);
  r.dydp_ad = r.dydp;
  return r;
}

}  // namespace eqhost::gmath
