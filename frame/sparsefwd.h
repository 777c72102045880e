// A forward-mode derivative scalar for hand-written Jacobians of wide
// blocks: a value and its derivatives by the few keys (block columns, or
// other keys of the caller's choosing) it depends on, held as a list of
// (key, derivative) pairs sorted by key in static-sized storage. A row that
// reads a handful of variables out of thousands then costs a handful of
// operations per step, where a dense pass over the block's columns would
// cost as many passes as there are column groups.
//
// At most kSparseCap keys per value: a result that would hold more sets the
// overflow mark (sparse_overflow) and keeps the first kSparseCap. Nothing is
// allocated.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace fcc {

inline constexpr int kSparseCap = 128;

// Set when an operation dropped keys; the caller clears it before a pass
// and reports a set mark as an error.
inline bool& sparse_overflow() {
  static bool mark = false;
  return mark;
}

struct SparseFwd {
  double v = 0.0;
  int n = 0;
  std::int64_t key[kSparseCap];
  double d[kSparseCap];

  // No keys. In static storage it is constant initialised (nothing run at
  // load); at run time the key and derivative lists stay unwritten, since
  // only the first n entries are ever read.
  constexpr SparseFwd() {
    if (std::is_constant_evaluated()) {
      for (std::int64_t& k : key) k = 0;
      for (double& x : d) x = 0.0;
    }
  }
  SparseFwd(double x) : v(x) {}  // NOLINT: constants convert implicitly
  SparseFwd(double x, std::int64_t k) : v(x), n(1) {
    key[0] = k;
    d[0] = 1.0;
  }
  SparseFwd(const SparseFwd& o) : v(o.v), n(o.n) { copy(o); }
  SparseFwd& operator=(const SparseFwd& o) {
    if (this != &o) {
      v = o.v;
      n = o.n;
      copy(o);
    }
    return *this;
  }
  SparseFwd& operator=(double x) {
    v = x;
    n = 0;
    return *this;
  }

  // The derivative by key k (0 when the value does not depend on it).
  double deriv(std::int64_t k) const {
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (key[mid] < k)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo < n && key[lo] == k ? d[lo] : 0.0;
  }

  // r = sa * a + sb * b in the derivatives (the value is the caller's).
  static SparseFwd combine(double value, double sa, const SparseFwd& a, double sb, const SparseFwd& b) {
    SparseFwd r(value);
    int i = 0, j = 0;
    while (i < a.n || j < b.n) {
      std::int64_t k;
      double x;
      if (j >= b.n || (i < a.n && a.key[i] < b.key[j])) {
        k = a.key[i];
        x = sa * a.d[i++];
      } else if (i >= a.n || b.key[j] < a.key[i]) {
        k = b.key[j];
        x = sb * b.d[j++];
      } else {
        k = a.key[i];
        x = sa * a.d[i++] + sb * b.d[j++];
      }
      if (r.n == kSparseCap) {
        sparse_overflow() = true;
        break;
      }
      r.key[r.n] = k;
      r.d[r.n++] = x;
    }
    return r;
  }
  static SparseFwd chain(double value, double s, const SparseFwd& a) {
    SparseFwd r(value);
    r.n = a.n;
    for (int i = 0; i < a.n; ++i) {
      r.key[i] = a.key[i];
      r.d[i] = s * a.d[i];
    }
    return r;
  }

 private:
  void copy(const SparseFwd& o) {
    for (int i = 0; i < o.n; ++i) {
      key[i] = o.key[i];
      d[i] = o.d[i];
    }
  }
};

inline SparseFwd operator+(const SparseFwd& a, const SparseFwd& b) {
  return SparseFwd::combine(a.v + b.v, 1.0, a, 1.0, b);
}
inline SparseFwd operator-(const SparseFwd& a, const SparseFwd& b) {
  return SparseFwd::combine(a.v - b.v, 1.0, a, -1.0, b);
}
inline SparseFwd operator*(const SparseFwd& a, const SparseFwd& b) {
  return SparseFwd::combine(a.v * b.v, b.v, a, a.v, b);
}
inline SparseFwd operator/(const SparseFwd& a, const SparseFwd& b) {
  const double q = a.v / b.v;
  return SparseFwd::combine(q, 1.0 / b.v, a, -q / b.v, b);
}
inline SparseFwd operator-(const SparseFwd& a) { return SparseFwd::chain(-a.v, -1.0, a); }
inline SparseFwd operator+(const SparseFwd& a, double c) { return SparseFwd::chain(a.v + c, 1.0, a); }
inline SparseFwd operator+(double c, const SparseFwd& a) { return SparseFwd::chain(a.v + c, 1.0, a); }
inline SparseFwd operator-(const SparseFwd& a, double c) { return SparseFwd::chain(a.v - c, 1.0, a); }
inline SparseFwd operator-(double c, const SparseFwd& a) { return SparseFwd::chain(c - a.v, -1.0, a); }
inline SparseFwd operator*(const SparseFwd& a, double c) { return SparseFwd::chain(a.v * c, c, a); }
inline SparseFwd operator*(double c, const SparseFwd& a) { return SparseFwd::chain(a.v * c, c, a); }
inline SparseFwd operator/(const SparseFwd& a, double c) { return SparseFwd::chain(a.v / c, 1.0 / c, a); }
inline SparseFwd operator/(double c, const SparseFwd& a) { return SparseFwd::chain(c / a.v, -c / (a.v * a.v), a); }

inline bool operator<(const SparseFwd& a, double b) { return a.v < b; }
inline bool operator>(const SparseFwd& a, double b) { return a.v > b; }
inline bool operator==(const SparseFwd& a, double b) { return a.v == b; }

inline double value(const SparseFwd& a) { return a.v; }

}  // namespace fcc
