// Ideal-gas heat capacity of a pure component and its integral, written once
// as templates on the scalar type (double or fcc::Fwd) for the property
// routines and the database reader: beside the component data, which the
// thermodynamics build on, so that both reach it.
//
// Cp/R is a polynomial a0 + a1 T + a2 T^2 + a3 T^3 + a4 T^4 (T in K) over one
// range t_lo..t_mid, or over two ranges t_lo..t_mid and t_mid..t_hi. Outside
// t_lo..t_hi it goes on along its tangent at the nearer end, so values and
// first derivatives stay finite and continuous at every temperature. The
// integral is continuous at t_mid by construction; the two ranges of a set
// meet there in value (the reader checks it), so Cp is continuous too.
#pragma once

#include "host/components/compdb.h"

namespace eqhost::thermo {

namespace detail {
inline double poly(const double* a, double x) { return a[0] + x * (a[1] + x * (a[2] + x * (a[3] + x * a[4]))); }
inline double slope(const double* a, double x) {
  return a[1] + x * (2.0 * a[2] + x * (3.0 * a[3] + x * 4.0 * a[4]));
}
// The primitive of the polynomial, 0 at T = 0.
inline double prim(const double* a, double x) {
  return x * (a[0] + x * (a[1] / 2.0 + x * (a[2] / 3.0 + x * (a[3] / 4.0 + x * a[4] / 5.0))));
}
template <class S>
S poly(const double* a, const S& x) {
  return a[0] + x * (a[1] + x * (a[2] + x * (a[3] + x * a[4])));
}
template <class S>
S prim(const double* a, const S& x) {
  return x * (a[0] + x * (a[1] / 2.0 + x * (a[2] / 3.0 + x * (a[3] / 4.0 + x * a[4] / 5.0))));
}
// The coefficients that hold at t_hi (and above it along the tangent).
inline const double* last_range(const comp::Component& c) { return c.two_ranges() ? c.cp2 : c.cp; }
}  // namespace detail

// Cp/R at T (K).
template <class S>
S cp_r(const comp::Component& c, const S& t) {
  using namespace detail;
  if (t < c.t_lo) return poly(c.cp, c.t_lo) + slope(c.cp, c.t_lo) * (t - c.t_lo);
  if (t <= c.t_mid) return poly(c.cp, t);
  if (t <= c.t_hi) return poly(c.cp2, t);
  const double* a = last_range(c);
  return poly(a, c.t_hi) + slope(a, c.t_hi) * (t - c.t_hi);
}

// The integral of Cp/R from t_lo to T (K); negative below t_lo.
template <class S>
S cp_integral(const comp::Component& c, const S& t) {
  using namespace detail;
  if (t < c.t_lo) {
    const S d = t - c.t_lo;
    return d * (poly(c.cp, c.t_lo) + 0.5 * slope(c.cp, c.t_lo) * d);
  }
  if (t <= c.t_mid) return prim(c.cp, t) - prim(c.cp, c.t_lo);
  const double first = prim(c.cp, c.t_mid) - prim(c.cp, c.t_lo);
  if (t <= c.t_hi) return first + (prim(c.cp2, t) - prim(c.cp2, c.t_mid));
  const double second = c.two_ranges() ? prim(c.cp2, c.t_hi) - prim(c.cp2, c.t_mid) : 0.0;
  const double* a = last_range(c);
  const S d = t - c.t_hi;
  return (first + second) + d * (poly(a, c.t_hi) + 0.5 * slope(a, c.t_hi) * d);
}

}  // namespace eqhost::thermo
