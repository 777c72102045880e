// The slide valve's variable layout, equations and non-zero pattern, written
// once: the residual routine instantiates the equations on double, its
// forward derivative on fcc::Fwd, and the host calls inside (stream
// molecular weight, guarded power, vapour properties, coke thermal
// properties) pick the routine of the scalar type (frame/hostfwd.h,
// frame/cokeprops.h). The valve has no structural twin.
//
// A block holds the inlet vapour and its port's pressure drop, the vapour
// volume carried per catalyst mass, the inlet catalyst, the outlet vapour
// with its mass flow, the outlet catalyst and twelve valve variables. The
// catalyst passes unchanged; vapour and catalyst leave at one temperature
// (an energy balance with a heat loss) and one pressure (the valve's drop,
// from the flux through the effective area, the bulk density and Cv).
#pragma once

#include <cstdint>

#include "frame/cokeprops.h"
#include "frame/gascat.h"
#include "frame/hostfwd.h"
#include "host/eqs_host.h"
#include "host/math/fwd.h"

namespace fcc::rrsv {

using i64 = std::int64_t;

inline constexpr i64 kMaxComp = 175;      // components of the vapour list
inline constexpr i64 kCoke = 6;           // coke make-up of a catalyst stream
inline constexpr i64 kStreamFields = 17;  // fields of a catalyst stream
inline constexpr int kCkLen = 10;         // coke-property results
inline constexpr int kThermoLen = 20;     // the first two thermodynamic result arrays
inline constexpr int kThermoWork = 176;   // the other four
inline constexpr i64 kMaxVar = 2 * kMaxComp + 59;
inline constexpr i64 kMaxEqn = kMaxComp + 31;

// The 51 positions that EQS_RRSVIDX returns, by output number - 1.
enum Out : int {
  kInVap = 0,       // 1..5: INLET_VAP_MOLES, _TEMP, _PRES, _ENTH, _MVOL (enum Vap)
  kInFrac = 5,      // first inlet mole fraction
  kInDp = 6,        // INLET_VAP_DP_IN
  kVolPerMass = 7,  // VAP_VOL_PER_MASS_CAT
  kInSolid = 8,     // 9..18: INLET_SOLID_MASS .. INLET_COKE_CP (enum Solid)
  kInCoke = 18,     // first inlet make-up entry
  kInNiEq = 19,     // INLET_CAT_NIEQ
  kOutMass = 20,    // OUTLET_VAP_MASS
  kOutVap = 21,     // 22..26: the outlet vapour fields
  kOutFrac = 26,    // first outlet mole fraction
  kOutSolid = 27,   // 28..37: the outlet catalyst fields
  kOutCoke = 37,    // first outlet make-up entry
  kOutNiEq = 38,    // OUTLET_CAT_NIEQ
  kValve = 39,      // 40..51: the valve variables (enum Valve)
  kOuts = 51,
};
enum Vap : int { kMoles = 0, kTemp, kPres, kEnth, kMvol };
enum Solid : int { kSolidMass = 0, kSolidTemp, kSolidPres, kSolidEnth, kSolidDens, kCatDiam, kCatDens, kCokeDens,
                   kCatCp, kCokeCp };
enum Valve : int { kVoid = 0, kBulk, kFlux, kDeltaP, kMaxArea, kPctOpen, kOpenArea, kEffDiam, kEffArea, kCv,
                   kCvParam, kHeatLoss };

// The positions of a block (1-based), as EQS_RRSVIDX gives them.
struct Offsets {
  i64 o[kOuts] = {};
  i64 at(int out, i64 k = 0) const { return o[out] + k; }
};

// The positions of a block of NC components and a make-up of M entries.
void positions(i64 nc, i64 m, i64* out);
// The offsets through EQS_RRSVIDX.
Offsets offsets(i64 nc, i64 m);

// Counts: variables 2 NC + 2 m + 47, equations NC + m + 25, non-zeros
// 5 NC + 4 m + 75.
inline i64 variable_count(i64 nc, i64 m = kCoke) { return 2 * nc + 2 * m + 47; }
inline i64 equation_count(i64 nc, i64 m = kCoke) { return nc + m + 25; }
inline i64 nonzero_count(i64 nc, i64 m = kCoke) { return 5 * nc + 4 * m + 75; }

// The flux equation's fixed units: one current area unit in m2, one current
// density unit in kg/m3, the factor of kPa per current pressure unit, and
// the code of kg/s for the instance's mass-flow factor. A pressure drop
// converts with the factor alone, so no offset is kept. Marked done only
// when every look-up succeeded.
struct FluxUnits {
  bool done = false;
  double a_area = 0.0, a_rho = 0.0, f_p = 0.0;
  i64 kgs = 0;
};

// The look-ups of U through the unit routine of the scalar type T (EQS_EUCX
// or G_EQS_EUCX, value 1 with no derivative); a failure adds 1 to NERR and
// leaves U to be looked up again.
template <class T>
void lookup_units(FluxUnits& u, i64 lu1, i64 lu2, i64* nerr) {
  i64 st = 0;
  i64 kgs = 0, m2 = 0, rho = 0, m2_c = 0, rho_c = 0;
  char label[16];
  EQS_EUCINDEX("KG/S", &kgs, &st, 4);
  EQS_EUCINDEX("M2", &m2, &st, 2);
  EQS_EUCINDEX("KG/M3", &rho, &st, 5);
  EQS_EUCDEF("M2", label, &m2_c, &st, 2, sizeof label);
  EQS_EUCDEF("KG/M3", label, &rho_c, &st, 5, sizeof label);
  const double a_area = value(euc_converted(m2_c, m2, T(1.0), &st));
  const double a_rho = value(euc_converted(rho_c, rho, T(1.0), &st));
  double f_p = 0.0, o_p = 0.0;
  gascat::kpa_to_current(lu1, lu2, &f_p, &o_p, &st);
  if (st != 0 || !(f_p > 0.0)) {
    *nerr += 1;
    return;
  }
  u.a_area = a_area;
  u.a_rho = a_rho;
  u.f_p = f_p;
  u.kgs = kgs;
  u.done = true;
}

// One mass-flow unit of the instance in kg/s; a failure adds 1 to NERR.
template <class T>
double mass_flow_factor(const FluxUnits& u, i64 flow_unit, i64* nerr) {
  i64 st = 0;
  const double a_m = value(euc_converted(flow_unit, u.kgs, T(1.0), &st));
  if (st != 0) *nerr += 1;
  return a_m;
}

// The flux equation's constant: 44.823 one unit in the last place below the
// nearest double.
inline constexpr double kFluxCoef = 44.82299999999999;
inline constexpr double kPi5 = 3.14159;
inline constexpr double kBridge = 1e-06;

// What an evaluation takes besides the variables and the property blocks.
struct Call {
  i64 nc = 0;
  const i64* nums = nullptr;
  const double* conv = nullptr;  // the instance's 44 conversion factors
  const i64* topt = nullptr;
  const void* res10 = nullptr;   // handed to the coke thermal properties
  const void* famw = nullptr;
  i64 lu1 = 0, lu2 = 0;
  i64* nerr = nullptr;
  double a_m = 0.0;              // one instance mass-flow unit in kg/s
  const FluxUnits* u = nullptr;
};

// The call of one evaluation from the routine's arguments: the instance's
// data and the flux units U (looked up first when they are not), with the
// instance's mass-flow factor. False, with one error added, for a component
// count outside 1 .. 175 or a make-up other than 6 (which the layout cannot
// hold), or when a unit look-up failed.
template <class T>
bool make_call(Call& c, FluxUnits& u, i64 nc, const i64* nums, i64 m, const double* conv, const i64* units,
               const i64* topt, const void* res10, const void* famw, i64 lu1, i64 lu2, i64* nerr) {
  if (nc < 1 || nc > kMaxComp || m != kCoke) {
    *nerr += 1;
    return false;
  }
  if (!u.done) lookup_units<T>(u, lu1, lu2, nerr);
  if (!u.done) return false;
  const i64 before = *nerr;
  c.a_m = mass_flow_factor<T>(u, units[0], nerr);
  if (*nerr != before) return false;
  c.nc = nc;
  c.nums = nums;
  c.conv = conv;
  c.topt = topt;
  c.res10 = res10;
  c.famw = famw;
  c.lu1 = lu1;
  c.lu2 = lu2;
  c.nerr = nerr;
  c.u = &u;
  return true;
}

// The failure of the outlet vapour's properties: three lines without a box
// to LU1 and then LU2.
void thermo_failure(i64 lu1, i64 lu2);

// The block's variables by position.
template <class T>
struct Vars {
  const T* x;
  const Offsets& o;
  const T& operator()(int out, i64 k = 0) const { return x[o.o[out] - 1 + k]; }
  const T* ptr(int out, i64 k = 0) const { return x + (o.o[out] - 1 + k); }
};

// -1 below zero, +1 otherwise; a constant of the row (no derivative).
template <class T>
double sigma(const T& x) {
  return value(x) < 0.0 ? -1.0 : 1.0;
}

// The residuals into F, in the order of the rows; returns the number of
// rows written (all, or the first five when the vapour properties failed).
template <class T>
i64 residuals(const Call& c, const Offsets& o, const T* x, T* f, T* ck, T* rl, T* rv, T* r3, T* r4, T* r5,
              double* r6) {
  const Vars<T> X{x, o};
  const double c1 = c.conv[0], c10 = c.conv[9], c11 = c.conv[10], c12 = c.conv[11], c14 = c.conv[13];
  const FluxUnits& u = *c.u;
  i64 r = 0;

  f[r++] = X(kVolPerMass) - (X(kInVap, kMoles) * X(kInVap, kMvol) / X(kInSolid, kSolidMass)) * c10;
  const T mw = stream_mw(c.nc, c.nums, X.ptr(kOutFrac));
  f[r++] = X(kOutMass) - mw * c1 * X(kOutVap, kMoles);
  f[r++] = X(kOutVap, kMoles) - X(kInVap, kMoles);
  f[r++] = X(kValve, kHeatLoss) -
           (X(kInSolid, kSolidMass) * X(kInSolid, kSolidEnth) - X(kOutSolid, kSolidMass) * X(kOutSolid, kSolidEnth)) *
               c12 +
           (X(kOutVap, kEnth) * X(kOutVap, kMoles) - X(kInVap, kEnth) * X(kInVap, kMoles)) * c11;
  // The flux equation in kg/(s m2), kPa and kg/m3; the drop by the factor alone.
  const T q = u.f_p * X(kValve, kDeltaP) * u.a_rho * X(kValve, kBulk);
  const T s = epow(q, 0.5, kBridge);
  f[r++] = (c.a_m / u.a_area) * X(kValve, kFlux) - kFluxCoef * s * X(kValve, kCv);

  const i64 before = *c.nerr;
  thermo_props(c.topt, 1, c.nc, c.nums, X.ptr(kOutFrac), X.ptr(kOutFrac), X(kOutVap, kTemp), X(kOutVap, kPres), rl, rv,
               r3, r4, r5, r6, c.nerr);
  if (*c.nerr != before) {
    thermo_failure(c.lu1, c.lu2);
    return r;
  }
  f[r++] = X(kOutVap, kEnth) - rv[2];
  f[r++] = X(kOutVap, kMvol) - rv[1];
  for (i64 k = 0; k < c.nc; ++k) f[r++] = X(kOutFrac, k) - X(kInFrac, k);

  f[r++] = X(kOutSolid, kSolidMass) - X(kInSolid, kSolidMass);
  f[r++] = X(kOutSolid, kSolidTemp) - X(kOutVap, kTemp);
  f[r++] = X(kOutSolid, kSolidPres) - X(kOutVap, kPres);
  coke_props(c.res10, X.ptr(kOutCoke), X(kOutSolid, kSolidTemp), X(kOutSolid, kSolidPres), X(kOutSolid, kCatDens),
             X(kOutSolid, kCokeDens), X(kOutSolid, kCatCp), X(kOutSolid, kCokeCp), ck, c.famw, c.nerr);
  f[r++] = X(kOutSolid, kSolidEnth) - ck[0];
  f[r++] = X(kOutSolid, kSolidDens) - ck[1];
  for (int k = kCatDiam; k <= kCokeCp; ++k) f[r++] = X(kOutSolid, k) - X(kInSolid, k);
  for (i64 k = 0; k < kCoke; ++k) f[r++] = X(kOutCoke, k) - X(kInCoke, k);
  f[r++] = X(kOutNiEq) - X(kInNiEq);

  f[r++] = X(kValve, kBulk) - (1.0 - X(kValve, kVoid)) * X(kInSolid, kSolidDens);
  f[r++] = X(kValve, kFlux) * X(kValve, kEffArea) - X(kInSolid, kSolidMass);
  f[r++] = X(kValve, kDeltaP) - X(kInVap, kPres) + X(kInDp) + X(kOutVap, kPres);
  f[r++] = X(kValve, kPctOpen) * X(kValve, kMaxArea) - 100.0 * X(kValve, kOpenArea);
  const T& d = X(kValve, kEffDiam);
  f[r++] = 4.0 * X(kValve, kOpenArea) - kPi5 * d * d * sigma(d) * c14;
  const T e = d - 1.5 * X(kInSolid, kCatDiam);
  f[r++] = 4.0 * X(kValve, kEffArea) - kPi5 * e * e * c14 * sigma(e);
  f[r++] = X(kValve, kCv) - X(kValve, kCvParam);
  return r;
}

// The declared pattern, row by row: EMIT(row, column, flag1, flag2) for each
// entry in declaration order (rows and columns 1-based, columns block
// positions).
template <class Emit>
void pattern(const Offsets& o, i64 nc, i64 m, Emit&& emit) {
  i64 row = 1;
  auto ff = [&](int out, i64 k = 0) { emit(row, o.at(out, k), false, false); };
  auto ft = [&](int out, i64 k = 0) { emit(row, o.at(out, k), false, true); };
  auto tt = [&](int out, i64 k = 0) { emit(row, o.at(out, k), true, true); };
  auto next = [&] { ++row; };

  ft(kVolPerMass), ft(kInVap, kMoles), ft(kInVap, kMvol), ft(kInSolid, kSolidMass), next();
  ft(kOutMass), ff(kOutVap, kMoles);
  for (i64 k = 0; k < nc; ++k) ff(kOutFrac, k);
  next();
  tt(kOutVap, kMoles), tt(kInVap, kMoles), next();
  ff(kOutVap, kMoles), ff(kOutVap, kEnth), ff(kInVap, kMoles), ff(kInVap, kEnth), ff(kInSolid, kSolidMass),
      ff(kInSolid, kSolidEnth), ff(kOutSolid, kSolidMass), ff(kOutSolid, kSolidEnth), ft(kValve, kHeatLoss), next();
  ff(kValve, kDeltaP), ff(kValve, kBulk), ft(kValve, kFlux), ff(kValve, kCv), next();
  for (int v : {kEnth, kMvol}) {
    ft(kOutVap, v), ff(kOutVap, kTemp), ff(kOutVap, kPres);
    for (i64 k = 0; k < nc; ++k) ff(kOutFrac, k);
    next();
  }
  for (i64 k = 0; k < nc; ++k) tt(kInFrac, k), tt(kOutFrac, k), next();
  tt(kOutSolid, kSolidMass), tt(kInSolid, kSolidMass), next();
  tt(kOutSolid, kSolidTemp), tt(kOutVap, kTemp), next();
  tt(kOutSolid, kSolidPres), tt(kOutVap, kPres), next();
  ft(kOutSolid, kSolidEnth), ff(kOutSolid, kSolidTemp), ff(kOutSolid, kSolidPres), ff(kOutSolid, kCatDens),
      ff(kOutSolid, kCokeDens), ff(kOutSolid, kCatCp), ff(kOutSolid, kCokeCp);
  for (i64 j = 0; j < m; ++j) ff(kOutCoke, j);
  next();
  tt(kOutSolid, kSolidDens), ff(kOutSolid, kCatDens), ff(kOutSolid, kCokeDens);
  for (i64 j = 0; j < m; ++j) ff(kOutCoke, j);
  next();
  for (int k = kCatDiam; k <= kCokeCp; ++k) tt(kOutSolid, k), tt(kInSolid, k), next();
  for (i64 j = 0; j < m; ++j) tt(kOutCoke, j), tt(kInCoke, j), next();
  tt(kOutNiEq), tt(kInNiEq), next();
  ft(kValve, kBulk), ff(kInSolid, kSolidDens), ff(kValve, kVoid), next();
  ff(kValve, kFlux), ff(kValve, kEffArea), ft(kInSolid, kSolidMass), next();
  tt(kValve, kDeltaP), tt(kInVap, kPres), tt(kInDp), tt(kOutVap, kPres), next();
  ff(kValve, kPctOpen), ff(kValve, kMaxArea), ft(kValve, kOpenArea), next();
  ft(kValve, kOpenArea), ff(kValve, kEffDiam), next();
  ff(kValve, kEffDiam), ff(kInSolid, kCatDiam), ft(kValve, kEffArea), next();
  tt(kValve, kCv), tt(kValve, kCvParam);
}

}  // namespace fcc::rrsv
