// Forward-mode derivative scalar: a value and its derivatives in up to 100
// directions. The number of directions of the current pass is a run-time
// count shared by all values (fwd_dirs); a value is meaningful only within
// the pass in which it was computed. Residual routines are written once as
// templates on the scalar type and instantiated on double and on Fwd.
#pragma once

#include <cmath>
#include <cstring>
#include <type_traits>

namespace fcc {

inline constexpr int kMaxDirections = 100;  // g_pmax_

// Number of directions of the current pass (0..kMaxDirections). The loops
// over the directions are unrolled by four: passes are short, and the loop
// overhead would otherwise weigh as much as the arithmetic.
inline int& fwd_dirs() {
  static int n = 0;
  return n;
}

struct Fwd {
  double v = 0.0;
  double d[kMaxDirections];

  // A value with no derivatives. In static storage it is constant
  // initialised (every direction 0, nothing run at load); at run time only
  // the directions of the current pass are cleared.
  constexpr Fwd() {
    if (std::is_constant_evaluated()) {
      for (double& x : d) x = 0.0;
    } else {
      zero();
    }
  }
  Fwd(double x) : v(x) { zero(); }  // NOLINT: constants convert implicitly
  Fwd(const Fwd& o) : v(o.v) { copy_dirs(o); }
  Fwd& operator=(const Fwd& o) {
    if (this == &o) return *this;
    v = o.v;
    copy_dirs(o);
    return *this;
  }
  Fwd& operator=(double x) {
    v = x;
    zero();
    return *this;
  }

  // Plain loops: a pass rarely has more than a few dozen directions, where
  // they beat a call of the library's block routines.
  void zero() {
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) d[k] = 0.0;
  }
  void copy_dirs(const Fwd& o) {
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) d[k] = o.d[k];
  }

  // A value whose derivatives the caller writes next (no zero fill).
  struct Uninit {};
  Fwd(double x, Uninit) : v(x) {}

  // Apply the chain rule: this = f(a) with f'(a) = s.
  static Fwd chain(double value, double s, const Fwd& a) {
    Fwd r(value, Uninit{});
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) r.d[k] = s * a.d[k];
    return r;
  }
  // this = f(a, b) with partials sa, sb.
  static Fwd chain2(double value, double sa, const Fwd& a, double sb, const Fwd& b) {
    Fwd r(value, Uninit{});
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) r.d[k] = sa * a.d[k] + sb * b.d[k];
    return r;
  }

  Fwd& operator+=(const Fwd& o) {
    v += o.v;
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) d[k] += o.d[k];
    return *this;
  }
  Fwd& operator-=(const Fwd& o) {
    v -= o.v;
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) d[k] -= o.d[k];
    return *this;
  }
  Fwd& operator*=(const Fwd& o) {
    const double ov = o.v;  // o may be *this
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) d[k] = d[k] * ov + v * o.d[k];
    v *= ov;
    return *this;
  }
  Fwd& operator/=(const Fwd& o) {
    const double ov = o.v;  // o may be *this
    const double q = v / ov;
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) d[k] = (d[k] - q * o.d[k]) / ov;
    v = q;
    return *this;
  }
  Fwd& operator+=(double c) {
    v += c;
    return *this;
  }
  Fwd& operator-=(double c) {
    v -= c;
    return *this;
  }
  Fwd& operator*=(double c) {
    v *= c;
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) d[k] *= c;
    return *this;
  }
  Fwd& operator/=(double c) {
    v /= c;
    const int n = fwd_dirs();
    #pragma GCC unroll 4
    for (int k = 0; k < n; ++k) d[k] /= c;
    return *this;
  }
};

// The binary operators write their result in one sweep over the directions.
inline Fwd operator-(const Fwd& a) { return Fwd::chain(-a.v, -1.0, a); }
inline Fwd operator+(const Fwd& a) { return a; }
inline Fwd operator+(const Fwd& a, const Fwd& b) {
  Fwd r(a.v + b.v, Fwd::Uninit{});
  const int n = fwd_dirs();
  #pragma GCC unroll 4
  for (int k = 0; k < n; ++k) r.d[k] = a.d[k] + b.d[k];
  return r;
}
inline Fwd operator-(const Fwd& a, const Fwd& b) {
  Fwd r(a.v - b.v, Fwd::Uninit{});
  const int n = fwd_dirs();
  #pragma GCC unroll 4
  for (int k = 0; k < n; ++k) r.d[k] = a.d[k] - b.d[k];
  return r;
}
inline Fwd operator*(const Fwd& a, const Fwd& b) { return Fwd::chain2(a.v * b.v, b.v, a, a.v, b); }
inline Fwd operator/(const Fwd& a, const Fwd& b) {
  const double q = a.v / b.v;
  Fwd r(q, Fwd::Uninit{});
  const int n = fwd_dirs();
  #pragma GCC unroll 4
  for (int k = 0; k < n; ++k) r.d[k] = (a.d[k] - q * b.d[k]) / b.v;
  return r;
}
inline Fwd operator+(Fwd a, double c) { return a += c; }
inline Fwd operator+(double c, Fwd a) { return a += c; }
inline Fwd operator-(Fwd a, double c) { return a -= c; }
inline Fwd operator-(double c, const Fwd& a) { return Fwd::chain(c - a.v, -1.0, a); }
inline Fwd operator*(const Fwd& a, double c) { return Fwd::chain(a.v * c, c, a); }
inline Fwd operator*(double c, const Fwd& a) { return Fwd::chain(c * a.v, c, a); }
inline Fwd operator/(Fwd a, double c) { return a /= c; }
inline Fwd operator/(double c, const Fwd& a) { return Fwd::chain(c / a.v, -c / (a.v * a.v), a); }

inline bool operator<(const Fwd& a, const Fwd& b) { return a.v < b.v; }
inline bool operator>(const Fwd& a, const Fwd& b) { return a.v > b.v; }
inline bool operator<=(const Fwd& a, const Fwd& b) { return a.v <= b.v; }
inline bool operator>=(const Fwd& a, const Fwd& b) { return a.v >= b.v; }
inline bool operator==(const Fwd& a, const Fwd& b) { return a.v == b.v; }
inline bool operator!=(const Fwd& a, const Fwd& b) { return a.v != b.v; }
inline bool operator<(const Fwd& a, double b) { return a.v < b; }
inline bool operator>(const Fwd& a, double b) { return a.v > b; }
inline bool operator<=(const Fwd& a, double b) { return a.v <= b; }
inline bool operator>=(const Fwd& a, double b) { return a.v >= b; }
inline bool operator==(const Fwd& a, double b) { return a.v == b; }
inline bool operator!=(const Fwd& a, double b) { return a.v != b; }
inline bool operator<(double a, const Fwd& b) { return a < b.v; }
inline bool operator>(double a, const Fwd& b) { return a > b.v; }
inline bool operator<=(double a, const Fwd& b) { return a <= b.v; }
inline bool operator>=(double a, const Fwd& b) { return a >= b.v; }
inline bool operator==(double a, const Fwd& b) { return a == b.v; }
inline bool operator!=(double a, const Fwd& b) { return a != b.v; }

inline Fwd sqrt(const Fwd& a) {
  const double r = std::sqrt(a.v);
  return Fwd::chain(r, 0.5 / r, a);
}
inline Fwd exp(const Fwd& a) {
  const double e = std::exp(a.v);
  return Fwd::chain(e, e, a);
}
inline Fwd log(const Fwd& a) { return Fwd::chain(std::log(a.v), 1.0 / a.v, a); }
inline Fwd log10(const Fwd& a) { return Fwd::chain(std::log10(a.v), 1.0 / (a.v * 2.302585092994046), a); }
inline Fwd pow(const Fwd& a, double p) {
  const double y = std::pow(a.v, p);
  // d(a^p) = p a^(p-1) da, written without dividing by a so that a = 0 works for p >= 1.
  return Fwd::chain(y, p == 0.0 ? 0.0 : p * std::pow(a.v, p - 1.0), a);
}
inline Fwd pow(double c, const Fwd& p) {
  const double y = std::pow(c, p.v);
  return Fwd::chain(y, y * std::log(c), p);
}
inline Fwd pow(const Fwd& a, const Fwd& p) {
  const double y = std::pow(a.v, p.v);
  const double sa = p.v == 0.0 ? 0.0 : p.v * std::pow(a.v, p.v - 1.0);
  const double sp = a.v > 0.0 ? y * std::log(a.v) : 0.0;
  return Fwd::chain2(y, sa, a, sp, p);
}
inline Fwd fabs(const Fwd& a) { return a.v < 0.0 ? -a : a; }
inline Fwd abs(const Fwd& a) { return fabs(a); }
inline Fwd sin(const Fwd& a) { return Fwd::chain(std::sin(a.v), std::cos(a.v), a); }
inline Fwd cos(const Fwd& a) { return Fwd::chain(std::cos(a.v), -std::sin(a.v), a); }
inline Fwd tan(const Fwd& a) {
  const double t = std::tan(a.v);
  return Fwd::chain(t, 1.0 + t * t, a);
}
inline Fwd atan(const Fwd& a) { return Fwd::chain(std::atan(a.v), 1.0 / (1.0 + a.v * a.v), a); }
inline Fwd tanh(const Fwd& a) {
  const double t = std::tanh(a.v);
  return Fwd::chain(t, 1.0 - t * t, a);
}
inline Fwd max(const Fwd& a, const Fwd& b) { return a.v >= b.v ? a : b; }
inline Fwd min(const Fwd& a, const Fwd& b) { return a.v <= b.v ? a : b; }

// The value of a scalar, whichever its type.
inline double value(double x) { return x; }
inline double value(const Fwd& x) { return x.v; }

// f(a) with the value and slope given, for either scalar type: templates on
// the scalar type use it where a guarded function prescribes its own slope.
inline double chain(double value, double /*slope*/, double /*a*/) { return value; }
inline Fwd chain(double value, double slope, const Fwd& a) { return Fwd::chain(value, slope, a); }
inline double chain2(double value, double, double, double, double) { return value; }
inline Fwd chain2(double value, double sa, const Fwd& a, double sb, const Fwd& b) {
  return Fwd::chain2(value, sa, a, sb, b);
}

template <class T>
inline constexpr bool is_fwd_v = std::is_same_v<std::remove_cv_t<std::remove_reference_t<T>>, Fwd>;

// --- moving derivative arrays of the generated calling form in and out --------
// g(d, e) with leading dimension ld: derivative of element e in direction d.

// Load n elements with their derivative columns into Fwd values (zero
// derivatives when g is null).
inline void fwd_load(Fwd* dst, const double* x, const double* g, long ld, long n) {
  const int nd = fwd_dirs();
  for (long e = 0; e < n; ++e) {
    dst[e].v = x[e];
    if (g == nullptr) {
      dst[e].zero();
      continue;
    }
    const double* ge = g + e * ld;
    double* de = dst[e].d;
    #pragma GCC unroll 4
    for (int k = 0; k < nd; ++k) de[k] = ge[k];
  }
}

// Store n Fwd values: values into x (when not null), derivatives into g.
inline void fwd_store(const Fwd* src, double* x, double* g, long ld, long n) {
  const int nd = fwd_dirs();
  for (long e = 0; e < n; ++e) {
    if (x) x[e] = src[e].v;
    if (g == nullptr) continue;
    double* ge = g + e * ld;
    const double* se = src[e].d;
    #pragma GCC unroll 4
    for (int k = 0; k < nd; ++k) ge[k] = se[k];
  }
}

// Element e of an array with its derivative column (ld apart), and the
// store of one value into such an array: for routines that read and write
// only the elements they need.
inline Fwd fwd_element(const double* x, const double* g, long ld, long e) {
  Fwd r(x[e], Fwd::Uninit{});
  const int nd = fwd_dirs();
  const double* ge = g + e * ld;
  #pragma GCC unroll 4
  for (int k = 0; k < nd; ++k) r.d[k] = ge[k];
  return r;
}
inline void fwd_put(const Fwd& v, double* x, double* g, long ld, long e) {
  x[e] = v.v;
  const int nd = fwd_dirs();
  double* ge = g + e * ld;
  #pragma GCC unroll 4
  for (int k = 0; k < nd; ++k) ge[k] = v.d[k];
}

// Sets the pass size for the lifetime of the object and restores it after.
class FwdPass {
 public:
  explicit FwdPass(int n) : saved_(fwd_dirs()) { fwd_dirs() = n < 0 ? 0 : (n > kMaxDirections ? kMaxDirections : n); }
  ~FwdPass() { fwd_dirs() = saved_; }
  FwdPass(const FwdPass&) = delete;
  FwdPass& operator=(const FwdPass&) = delete;

 private:
  int saved_;
};

// The frame of every generated routine: more than 100 directions writes
// "Parameter g_p_ is greater than g_pmax_" to standard output and stops.
[[noreturn]] void fwd_too_many_directions();
inline void fwd_check_directions(long g_p) {
  if (g_p > kMaxDirections) fwd_too_many_directions();
}

}  // namespace fcc
