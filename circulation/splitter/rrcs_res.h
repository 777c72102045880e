// The catalyst splitter's block and equations, written once as templates on
// the scalar type: the residual routine and the twin instantiate them on
// double, the generated derivative routines on fcc::Fwd. The coke thermal
// properties are reached through a callable, so each instantiation calls
// the property routine of its own kind.
//
// The block of N outlets: the inlet's 17 stream fields, then per outlet k
// its 17 fields (from 18k) and its split fraction (18k + 17). Equations:
// 17 per outlet, in the fields' order, then the closure of the fractions.
#pragma once

#include <cstdint>

#include "frame/catstream.h"

namespace fcc::rrcs {

using i64 = std::int64_t;
using namespace fcc::catstream;

inline constexpr i64 kMaxOutlets = 99;
inline constexpr i64 kGroup = 18;  // variables of an outlet
inline constexpr i64 kMaxNvar = kGroup * kMaxOutlets + 17;
inline constexpr i64 kMaxNeqn = 17 * kMaxOutlets + 1;
inline constexpr int kPropLen = 10;

inline constexpr i64 nvar_of(i64 n) { return kGroup * n + 17; }
inline constexpr i64 neqn_of(i64 n) { return 17 * n + 1; }
inline constexpr i64 nnz_of(i64 n) { return 58 * n; }

// The three offsets (1-based, as the offsets routine gives them): the
// inlet's first field, outlet 1's first field, outlet 1's split fraction.
struct Layout {
  i64 n = 0;
  i64 inlet = 1, outlet = 18, fraction = 35;

  static Layout of(i64 n, i64 o1, i64 o2, i64 o3) { return Layout{n, o1, o2, o3}; }

  // 1-based columns: field f (from 0) of the inlet and of outlet k (from 1),
  // outlet k's split fraction.
  i64 in(int f) const { return inlet + f; }
  i64 out(i64 k, int f) const { return outlet + kGroup * (k - 1) + f; }
  i64 frac(i64 k) const { return fraction + kGroup * (k - 1); }
};

template <class T>
inline const T& at(const T* x, i64 col) {
  return x[col - 1];
}

// The coke thermal properties of outlet k, with its own coke make-up:
// enthalpy into prop[0], density into prop[1].
template <class T, class CokeProps>
inline void outlet_properties(const Layout& l, const T* x, i64 k, T* prop, CokeProps&& coke) {
  const T* o = x + (l.out(k, 0) - 1);
  T makeup[kMakeup];
  for (int e = 0; e < kMakeup; ++e) makeup[e] = o[kCokeOnCat + e];
  coke(makeup, o[kSolidTemp], o[kSolidPres], o[kCatDens], o[kCokeDens], o[kCatCp], o[kCokeCp], prop);
}

// The closure row: 1 minus the fractions summed in outlet order.
template <class T>
inline T closure(const Layout& l, const T* x) {
  T s = at(x, l.frac(1));
  for (i64 k = 2; k <= l.n; ++k) s = s + at(x, l.frac(k));
  return 1.0 - s;
}

// The 17N + 1 residuals; XIN is the inlet stream as the residual routine
// copied it. Without outlets the one row is the constant 1.
template <class T, class CokeProps>
void residuals(const Layout& l, const T* x, const T* xin, T* f, T* prop, CokeProps&& coke) {
  if (l.n < 1) {
    f[0] = 1.0;
    return;
  }
  for (i64 k = 1; k <= l.n; ++k) {
    const T* o = x + (l.out(k, 0) - 1);
    T* g = f + 17 * (k - 1);
    g[0] = o[kSolidMass] - xin[kSolidMass] * at(x, l.frac(k));
    g[1] = o[kSolidTemp] - xin[kSolidTemp];
    g[2] = o[kSolidPres] - xin[kSolidPres];
    outlet_properties(l, x, k, prop, coke);
    g[3] = o[kSolidEnth] - prop[0];
    g[4] = o[kSolidDens] - prop[1];
    for (int fld = kCatDiam; fld < kFields; ++fld) g[fld] = o[fld] - xin[fld];
  }
  f[17 * l.n] = closure(l, x);
}

// The structural twin: every difference and the mass row's product become
// the sum of their operands; the closure row is kept. Its own property
// results, apart from the residual routine's.
template <class T, class CokeProps>
void twin(const Layout& l, const T* x, const T* xin, T* f, CokeProps&& coke) {
  if (l.n < 1) {
    f[0] = 1.0;
    return;
  }
  T prop[kPropLen];
  for (int k = 0; k < kPropLen; ++k) prop[k] = 0.0;
  for (i64 k = 1; k <= l.n; ++k) {
    const T* o = x + (l.out(k, 0) - 1);
    T* g = f + 17 * (k - 1);
    g[0] = xin[kSolidMass] + o[kSolidMass] + at(x, l.frac(k));
    g[1] = xin[kSolidTemp] + o[kSolidTemp];
    g[2] = xin[kSolidPres] + o[kSolidPres];
    outlet_properties(l, x, k, prop, coke);
    g[3] = prop[0] + o[kSolidEnth];
    g[4] = prop[1] + o[kSolidDens];
    for (int fld = kCatDiam; fld < kFields; ++fld) g[fld] = o[fld] + xin[fld];
  }
  f[17 * l.n] = closure(l, x);
}

// The declared pattern in declaration order: EMIT(row, column), 1-based.
// The enthalpy and density rows name every operand of the outlet's coke
// thermal properties. Returns the number of rows declared.
template <class Emit>
i64 walk_pattern(const Layout& l, Emit&& emit) {
  if (l.n < 1) return 1;
  for (i64 k = 1; k <= l.n; ++k) {
    const i64 r = 17 * (k - 1);
    emit(r + 1, l.in(kSolidMass));
    emit(r + 1, l.out(k, kSolidMass));
    emit(r + 1, l.frac(k));
    emit(r + 2, l.out(k, kSolidTemp));
    emit(r + 2, l.in(kSolidTemp));
    emit(r + 3, l.out(k, kSolidPres));
    emit(r + 3, l.in(kSolidPres));
    for (int row : {4, 5}) {
      for (int e = 0; e < kMakeup; ++e) emit(r + row, l.out(k, kCokeOnCat + e));
      for (int fld : {kSolidTemp, kSolidPres, kCatDens, kCokeDens, kCatCp, kCokeCp}) emit(r + row, l.out(k, fld));
      emit(r + row, l.out(k, row == 4 ? kSolidEnth : kSolidDens));
    }
    for (int fld = kCatDiam; fld < kFields; ++fld) {
      emit(r + 1 + fld, l.in(fld));
      emit(r + 1 + fld, l.out(k, fld));
    }
  }
  for (i64 k = 1; k <= l.n; ++k) emit(17 * l.n + 1, l.frac(k));
  return 17 * l.n + 1;
}

}  // namespace fcc::rrcs
