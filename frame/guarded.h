// Guarded math with derivatives: logarithm, square root and powers that stay
// finite where the solver drives their argument to zero or below, continued
// linearly or by a polynomial bridge inside a small band.
//
// Each function is a template on the scalar type (double or fcc::Fwd), so a
// residual written once carries the derivatives that these functions
// prescribe; the plain derivative words of the exported routines
// (DYDX, DYDP) come from the *_slopes functions, which are what the
// hand-written Jacobians use.
#pragma once

#include <cmath>
#include <cstdint>

#include "host/eqs_host.h"
#include "host/math/fwd.h"

// The exported routines of the calling form.
extern "C" {
double EQS_DDLNDX(const double* x);
void EQS_DSQRTDX(const double* x, double* y, double* dydx);
void EQX_EXTPOW(const double* x, const double* p, double* y, double* dydx, double* dydp, const double* eps,
                const eqs_log* lderiv);
void EQX_KINPOW(const double* x, const double* p, double* y, double* dydx, double* dydp, const double* eps,
                const eqs_log* lderiv);
double G_EQS_DLOG(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x, double* g_y,
                  const eqs_int* ldg_y);
void G_EQX_EXTPOW(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x, const double* p,
                  const double* g_pw, const eqs_int* ldg_pw, double* y, double* g_y, const eqs_int* ldg_y,
                  double* dydx, double* dydp, const double* eps, const eqs_log* lderiv);
void G_EQX_EPOWDX(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x, const double* p,
                  const double* g_pw, const eqs_int* ldg_pw, double* y, double* g_y, const eqs_int* ldg_y,
                  double* dydx, double* dydp, const double* eps, const eqs_log* lderiv);
}

namespace fcc {

namespace guarded {
inline constexpr double kLogFloor = 1e-6;        // logarithms continue linearly below this
inline constexpr double kSqrtBand = 1e-30;       // half-width of the root's linear band
inline constexpr double kSqrtSlope = 4.999999801884567e-16;
inline constexpr double kSqrtValue = 1e-15;
inline constexpr double kExtPowZeroBase = 1e-12;  // slope at 0 of the signed power: kExtPowZeroBase^(P-1)
inline constexpr double kKinBand = 1e-4;         // half-width of the kinetic power law's bridge
inline constexpr double kLnKinBand = -9.210340371976182;  // ln(1e-4)
inline constexpr double kLn10 = 2.302585092994046;
}  // namespace guarded

// Slopes of the guarded power functions: the plain derivative words.
struct PowSlopes {
  double dydx = 0.0;
  double dydp = 0.0;
};

// ---------------------------------------------------------------------------
// Logarithms
// ---------------------------------------------------------------------------

// Derivative of the host's floored natural logarithm: 1/x, and 1e6 below 1e-6.
inline double ddlndx(double x) { return x < guarded::kLogFloor ? 1e6 : 1.0 / x; }

// Base-10 logarithm continued linearly below 1e-6 with the slope 1e6 (both
// branches give -6 at 1e-6).
template <class T>
T floor_log10(const T& x) {
  const double xv = value(x);
  if (xv < guarded::kLogFloor) return chain((xv - guarded::kLogFloor) / guarded::kLogFloor - 6.0, 1e6, x);
  return chain(std::log10(xv), 1.0 / (guarded::kLn10 * xv), x);
}

// ---------------------------------------------------------------------------
// Signed square root
// ---------------------------------------------------------------------------

// Value and slope of the signed square root: -sqrt|x| below 0 (positive
// slope), a linear band of value 1e-15 inside |x| < 1e-30.
inline void signed_sqrt_slope(double x, double& y, double& dydx) {
  if (std::fabs(x) < guarded::kSqrtBand) {
    dydx = guarded::kSqrtSlope;
    y = (guarded::kSqrtBand + x) * guarded::kSqrtSlope + guarded::kSqrtValue;
  } else if (x < 0.0) {
    const double r = std::sqrt(-x);
    y = -r;
    dydx = 0.5 / r;
  } else {
    const double r = std::sqrt(x);
    y = r;
    dydx = 0.5 / r;
  }
}

template <class T>
T signed_sqrt(const T& x) {
  double y = 0.0, s = 0.0;
  signed_sqrt_slope(value(x), y, s);
  return chain(y, s, x);
}

// ---------------------------------------------------------------------------
// Signed power without a band
// ---------------------------------------------------------------------------

// -(|x|^p) below 0, x^p otherwise. At x = 0 the value is the constant 0^p
// and carries no derivative.
template <class T, class P = T>
T ext_pow(const T& x, const P& p) {
  using std::pow;
  if (x < 0.0) return -pow(-x, p);
  if (x > 0.0) return pow(x, p);
  return T(std::pow(0.0, value(p)));
}

// The plain slopes: P·Y/X and Y·ln|X| away from 0; at 0 the slope is
// 1e-12^(P-1) (without the factor P) and DYDP is 0.
inline PowSlopes ext_pow_slopes(double x, double p, double y) {
  if (x != 0.0) return {p * y / x, y * std::log(std::fabs(x))};
  return {std::pow(guarded::kExtPowZeroBase, p - 1.0), 0.0};
}

// ---------------------------------------------------------------------------
// Powers with a polynomial bridge about 0
// ---------------------------------------------------------------------------

// For p < 1 inside |x| <= eps: y = x·(A·|x| + B) with A = (p-1)·eps^(p-2) and
// B = (2-p)·eps^(p-1), which meets ±eps^p with the slope p·eps^(p-1).
template <class T, class P = T>
T pow_bridge(const T& x, const P& p, double eps) {
  using std::fabs;
  using std::pow;
  const P a = (p - 1.0) * pow(eps, p - 2.0);
  const P b = (2.0 - p) * pow(eps, p - 1.0);
  return x * (a * fabs(x) + b);
}

inline double pow_bridge_slope(double x, double p, double eps) {
  const double a = (p - 1.0) * std::pow(eps, p - 2.0);
  const double b = (2.0 - p) * std::pow(eps, p - 1.0);
  return 2.0 * a * std::fabs(x) + b;
}

// The kinetic power law: the signed power, bridged inside |x| <= 1e-4 when
// p < 1. Derivatives follow the formula; at x = 0 the slope is that of the
// plain words (1 for p = 1, 0 for p > 1, B for p < 1).
template <class T, class P = T>
T kin_pow(const T& x, const P& p) {
  using std::pow;
  const double pv = value(p);
  const double xv = value(x);
  if (pv >= 1.0) {
    if (xv < 0.0) return -pow(-x, p);
    if (xv > 0.0) return pow(x, p);
    return chain(std::pow(0.0, pv), pv == 1.0 ? 1.0 : 0.0, x);
  }
  if (xv < -guarded::kKinBand) return -pow(-x, p);
  if (xv > guarded::kKinBand) return pow(x, p);
  return pow_bridge(x, p, guarded::kKinBand);
}

inline PowSlopes kin_pow_slopes(double x, double p, double y) {
  if (p >= 1.0) {
    if (x != 0.0) return {p * y / x, y * std::log(std::fabs(x))};
    return {p == 1.0 ? 1.0 : 0.0, 0.0};
  }
  if (std::fabs(x) > guarded::kKinBand) return {p * y / x, y * std::log(std::fabs(x))};
  return {pow_bridge_slope(x, p, guarded::kKinBand), y * guarded::kLnKinBand};
}

// The guarded signed power of the host (its EQS_EPOWDX): for p < 1 bridged
// inside |x| <= eps; y = 0 with no derivative at x = 0. A band half-width
// that is not positive leaves no band.
template <class T, class P = T>
T band_pow(const T& x, const P& p, double eps) {
  using std::pow;
  const double xv = value(x);
  if (value(p) >= 1.0) {
    if (xv < 0.0) return -pow(-x, p);
    if (xv > 0.0) return pow(x, p);
    return T(std::pow(0.0, value(p)));
  }
  const double e = eps > 0.0 ? eps : 0.0;
  if (xv < -e) return -pow(-x, p);
  if (xv > e) return pow(x, p);
  if (xv == 0.0) return T(0.0);
  return pow_bridge(x, p, e);
}

inline PowSlopes band_pow_slopes(double x, double p, double y, double eps) {
  if (p >= 1.0) {
    if (x != 0.0) return {p * y / x, y * std::log(std::fabs(x))};
    return {0.0, 0.0};
  }
  const double e = eps > 0.0 ? eps : 0.0;
  if (std::fabs(x) > e || e == 0.0) {
    if (x == 0.0) return {0.0, 0.0};
    return {p * y / x, y * std::log(std::fabs(x))};
  }
  return {pow_bridge_slope(x, p, e), y * std::log(e)};
}

// The empty once-per-process hook of the riser and freeboard residuals
// (internal to the library).
__attribute__((visibility("hidden"))) void EQS_NOOPHOOK(const std::int64_t* code);

// The hook's one call per process, with the value -23, under the first-call
// flag that the riser and freeboard residuals share: whichever of them runs
// first makes the call, every later call of either does nothing.
__attribute__((visibility("hidden"))) void noop_hook_once();

}  // namespace fcc
