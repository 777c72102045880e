// The catalyst mixer's block and equations, written once as templates on
// the scalar type: the residual routine and the twin instantiate them on
// double, the generated derivative routines on fcc::Fwd. The coke thermal
// properties are reached through a callable, so each instantiation calls
// the property routine of its own kind.
//
// The block of N inlets: inlet k holds the 17 fields of its catalyst
// stream, its pressure drop and its coke mass flow (19 variables from
// 19(k-1) + 1); then the mixed stream's 17 fields, the total coke mass
// flow, the pressure difference common to all inlets and the heat loss.
// Equations: per inlet its pressure row and coke-mass row, then 17 rows of
// the mixed stream.
#pragma once

#include <cstdint>

#include "frame/catstream.h"

namespace fcc::rrcm {

using i64 = std::int64_t;
using namespace fcc::catstream;

inline constexpr i64 kMaxInlets = 99;
inline constexpr i64 kGroup = 19;  // variables of an inlet
inline constexpr i64 kMaxNvar = kGroup * kMaxInlets + 20;
inline constexpr i64 kMaxNeqn = 2 * kMaxInlets + 17;
inline constexpr int kPropLen = 10;

inline constexpr i64 nvar_of(i64 n) { return kGroup * n + 20; }
inline constexpr i64 neqn_of(i64 n) { return 2 * n + 17; }
inline constexpr i64 nnz_of(i64 n) { return 33 * n + 44; }

// Scale of the mass and solid-weighted rows, and of the coke-weighted rows.
inline constexpr double kSolidScale = 1e-6;
inline constexpr double kCokeScale = 0.001;

// The seven offsets of the block (1-based, as the offsets routine gives
// them): inlet 1's first variable, the positions of the pressure drop and
// the coke mass flow within an inlet, the mixed stream's first variable,
// the total coke mass flow, the common pressure difference, the heat loss.
struct Layout {
  i64 n = 0;
  i64 first = 1, dp = 18, mc = 19, mix = 0, tot = 0, delta = 0, loss = 0;

  static Layout of(i64 n, const i64* o1, const i64* o2, const i64* o3, const i64* o4, const i64* o5, const i64* o6,
                   const i64* o7) {
    return Layout{n, *o1, *o2, *o3, *o4, *o5, *o6, *o7};
  }
  static Layout of(i64 n) { return Layout{n, 1, 18, 19, kGroup * n + 1, kGroup * n + 18, kGroup * n + 19, kGroup * n + 20}; }

  // 1-based columns: field f (from 0) of inlet k (from 1), its pressure
  // drop and coke mass flow, field f of the mixed stream.
  i64 inlet(i64 k, int f) const { return first + kGroup * (k - 1) + f; }
  i64 inlet_dp(i64 k) const { return first + kGroup * (k - 1) + dp - 1; }
  i64 inlet_mc(i64 k) const { return first + kGroup * (k - 1) + mc - 1; }
  i64 mixed(int f) const { return mix + f; }
};

// The mixed stream's fields and the three scalars, as the residual routine
// copies them before it branches to the twin.
template <class T>
struct Mixed {
  const T* f;  // the 17 fields
  const T& tot;
  const T& delta;
  const T& loss;
};

template <class T>
inline const T& at(const T* x, i64 col) {
  return x[col - 1];
}

// The coke thermal properties of the mixed stream: enthalpy into prop[0],
// density into prop[1].
template <class T, class CokeProps>
inline void mixed_properties(const T* m, T* prop, CokeProps&& coke) {
  T makeup[kMakeup];
  for (int k = 0; k < kMakeup; ++k) makeup[k] = m[kCokeOnCat + k];
  coke(makeup, m[kSolidTemp], m[kSolidPres], m[kCatDens], m[kCokeDens], m[kCatCp], m[kCokeCp], prop);
}

// The 2N + 17 residuals. U is the energy factor (heat rate = U x mass flow x
// specific enthalpy). The inlet sums run in inlet order; the properties are
// evaluated once, between the energy row and the property rows.
template <class T, class CokeProps>
void residuals(const Layout& l, const T* x, T* f, double u, T* prop, CokeProps&& coke) {
  const double a = kSolidScale, b = kCokeScale;
  const T* m = x + (l.mix - 1);
  const T& tot = at(x, l.tot);
  const T& delta = at(x, l.delta);
  const T& loss = at(x, l.loss);

  T smass = 0.0, senergy = 0.0, sdiam = 0.0, scatdens = 0.0, scatcp = 0.0, sni = 0.0;
  T scokedens = 0.0, scokecp = 0.0, scoke = 0.0;
  T selem[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  for (i64 k = 1; k <= l.n; ++k) {
    const T* in = x + (l.inlet(k, 0) - 1);
    const T& mk = in[kSolidMass];
    const T& mck = at(x, l.inlet_mc(k));
    f[2 * k - 2] = in[kSolidPres] - delta - m[kSolidPres] - at(x, l.inlet_dp(k));
    f[2 * k - 1] = mck - in[kCokeOnCat] * mk;
    smass += a * mk;
    senergy += in[kSolidEnth] * (a * u) * mk;
    const T am = a * mk;
    sdiam += in[kCatDiam] * am;
    scatdens += in[kCatDens] * am;
    scatcp += in[kCatCp] * am;
    sni += in[kCatNiEq] * am;
    const T bmc = b * mck;
    scokedens += in[kCokeDens] * bmc;
    scokecp += in[kCokeCp] * bmc;
    for (int e = 0; e < 5; ++e) selem[e] += in[kCokeC + e] * bmc;
    scoke += bmc;
  }

  T* g = f + 2 * l.n;
  const T& mm = m[kSolidMass];
  const T& r = m[kCokeOnCat];
  g[0] = a * mm - smass;
  g[1] = loss - senergy + m[kSolidEnth] * a * u * mm;
  mixed_properties(m, prop, coke);
  g[2] = m[kSolidEnth] - prop[0];
  g[3] = m[kSolidDens] - prop[1];
  g[4] = m[kCatDiam] * a * mm - sdiam;
  g[5] = m[kCatDens] * a * mm - scatdens;
  g[6] = m[kCokeDens] * b * tot - scokedens;
  g[7] = m[kCatCp] * a * mm - scatcp;
  g[8] = m[kCokeCp] * b * tot - scokecp;
  g[9] = mm * r - tot;
  for (int e = 0; e < 5; ++e) g[10 + e] = m[kCokeC + e] * (r * b * mm) - selem[e];
  g[15] = a * m[kCatNiEq] * mm - sni;
  g[16] = b * tot - scoke;
}

// The structural twin: the same rows in the same order, each the sum of its
// residual's operands (the energy row keeps its minus sign before the inlet
// sum, the two coke-weighted property rows their product b x property); no
// unit factor. The mixed values are the copies the residual routine made.
template <class T, class CokeProps>
void twin(const Layout& l, const T* x, const Mixed<T>& mx, T* f, CokeProps&& coke) {
  const double a = kSolidScale, b = kCokeScale;
  const T* m = mx.f;
  T smass = 0.0, senergy = 0.0, sdiam = 0.0, scatdens = 0.0, scatcp = 0.0, sni = 0.0;
  T scokedens = 0.0, scokecp = 0.0, scoke = 0.0;
  T selem[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  for (i64 k = 1; k <= l.n; ++k) {
    const T* in = x + (l.inlet(k, 0) - 1);
    const T& mk = in[kSolidMass];
    const T& mck = at(x, l.inlet_mc(k));
    f[2 * k - 2] = in[kSolidPres] + (m[kSolidPres] + mx.delta) + at(x, l.inlet_dp(k));
    f[2 * k - 1] = mck + mk + in[kCokeOnCat];
    smass += (mk + a);
    senergy += (mk + a + in[kSolidEnth]);
    sdiam += (mk + a + in[kCatDiam]);
    scatdens += (mk + a + in[kCatDens]);
    scatcp += (mk + a + in[kCatCp]);
    sni += (mk + a + in[kCatNiEq]);
    scokedens += (mck + b + in[kCokeDens]);
    scokecp += (mck + b + in[kCokeCp]);
    for (int e = 0; e < 5; ++e) selem[e] += (mck + b + in[kCokeC + e]);
    scoke += (mck + b);
  }

  T* g = f + 2 * l.n;
  const T& mm = m[kSolidMass];
  const T& r = m[kCokeOnCat];
  T prop[kPropLen];
  for (int k = 0; k < kPropLen; ++k) prop[k] = 0.0;
  g[0] = smass + a + mm;
  g[1] = m[kSolidEnth] + a + mx.loss - senergy + mm;
  mixed_properties(m, prop, coke);
  g[2] = prop[0] + m[kSolidEnth];
  g[3] = prop[1] + m[kSolidDens];
  g[4] = sdiam + a + m[kCatDiam] + mm;
  g[5] = scatdens + a + m[kCatDens] + mm;
  g[6] = b * m[kCokeDens] + scokedens + mx.tot;
  g[7] = scatcp + a + m[kCatCp] + mm;
  g[8] = b * m[kCokeCp] + scokecp + mx.tot;
  g[9] = mm + mx.tot + r;
  for (int e = 0; e < 5; ++e) g[10 + e] = m[kCokeC + e] + (b + mm + r) + selem[e];
  g[15] = a + m[kCatNiEq] + sni + mm;
  g[16] = scoke + b + mx.tot;
}

// The declared pattern in declaration order: EMIT(row, column), 1-based.
// Rows in the residuals' order; within a row the entries as listed.
template <class Emit>
void walk_pattern(const Layout& l, Emit&& emit) {
  const i64 n = l.n;
  for (i64 k = 1; k <= n; ++k) {
    const i64 r = 2 * k - 1;
    emit(r, l.inlet(k, kSolidPres));
    emit(r, l.inlet_dp(k));
    emit(r, l.mixed(kSolidPres));
    emit(r, l.delta);
    emit(r + 1, l.inlet_mc(k));
    emit(r + 1, l.inlet(k, kSolidMass));
    emit(r + 1, l.inlet(k, kCokeOnCat));
  }
  i64 row = 2 * n;
  // A mixed property weighted by the inlets' solid or coke flows.
  auto weighted = [&](i64 weight, int field, bool coke) {
    ++row;
    emit(row, weight);
    emit(row, l.mixed(field));
    for (i64 k = 1; k <= n; ++k) {
      emit(row, l.inlet(k, field));
      emit(row, coke ? l.inlet_mc(k) : l.inlet(k, kSolidMass));
    }
  };
  ++row;  // Mix_Solid_Mass
  emit(row, l.mixed(kSolidMass));
  for (i64 k = 1; k <= n; ++k) emit(row, l.inlet(k, kSolidMass));
  ++row;  // Mix_Solid_Temp: the energy balance
  emit(row, l.mixed(kSolidMass));
  emit(row, l.mixed(kSolidEnth));
  emit(row, l.loss);
  for (i64 k = 1; k <= n; ++k) {
    emit(row, l.inlet(k, kSolidMass));
    emit(row, l.inlet(k, kSolidEnth));
  }
  ++row;  // Mix_Solid_Enth
  for (int fld : {kSolidTemp, kSolidEnth, kCatCp, kCokeCp, kCokeOnCat}) emit(row, l.mixed(fld));
  ++row;  // Mix_Solid_Dens
  for (int fld : {kSolidDens, kCatDens, kCokeDens, kCokeOnCat}) emit(row, l.mixed(fld));
  weighted(l.mixed(kSolidMass), kCatDiam, false);
  weighted(l.mixed(kSolidMass), kCatDens, false);
  weighted(l.tot, kCokeDens, true);
  weighted(l.mixed(kSolidMass), kCatCp, false);
  weighted(l.tot, kCokeCp, true);
  ++row;  // Mix_Coke_On_Cat
  emit(row, l.mixed(kSolidMass));
  emit(row, l.mixed(kCokeOnCat));
  emit(row, l.tot);
  for (int e = 0; e < 5; ++e) {
    ++row;
    emit(row, l.mixed(kSolidMass));
    emit(row, l.mixed(kCokeC + e));
    emit(row, l.mixed(kCokeOnCat));
    for (i64 k = 1; k <= n; ++k) {
      emit(row, l.inlet(k, kCokeC + e));
      emit(row, l.inlet_mc(k));
    }
  }
  weighted(l.mixed(kSolidMass), kCatNiEq, false);
  ++row;  // Tot_Mass_Coke
  emit(row, l.tot);
  for (i64 k = 1; k <= n; ++k) emit(row, l.inlet_mc(k));
}

}  // namespace fcc::rrcm
