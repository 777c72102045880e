// The regenerator cyclone's variable layout, equations, structural twin and
// non-zero pattern, written once: the residual routine and the twin
// instantiate the templates on double, their forward derivatives on
// fcc::Fwd, and the host calls inside (stream molecular weight, vapour
// properties, coke thermal properties) pick the routine of the scalar type
// (frame/hostfwd.h, frame/cokeprops.h).
//
// A block holds the inlet vapour, its mass, volume and inlet pressure drop,
// the inlet catalyst and its pressure drop, with quench the quench vapour
// and its mass, volume and pressure drop, then the outlet vapour, the dry
// gas (molar flow, mole and weight percentages of the non-water components),
// the outlet catalyst and sixteen variables of geometry, velocities and
// pressure losses. Entry k of each dry group belongs to the k-th non-water
// component of the list, wherever water stands.
#pragma once

#include <cstdint>

#include "frame/cokeprops.h"
#include "frame/gascat.h"
#include "frame/hostfwd.h"
#include "host/eqs_host.h"
#include "host/math/fwd.h"

namespace fcc::rgcy {

using i64 = std::int64_t;

inline constexpr i64 kMaxComp = 175;     // components of a list
inline constexpr i64 kCoke = 6;          // coke make-up of a catalyst stream
inline constexpr i64 kStreamFields = 17; // fields of a catalyst stream
inline constexpr int kCkLen = 10;        // coke-property result block
inline constexpr int kThermoLen = 20;    // RL, RV
inline constexpr int kThermoWork = 176;  // R3 .. R6
// The largest block: 175 components with quench.
inline constexpr i64 kMaxVar = 5 * kMaxComp + 71;
inline constexpr i64 kMaxEqn = 3 * kMaxComp + 36;

// The 68 positions that EQS_RGCYIDX returns, by output number - 1.
enum Out : int {
  kInVap = 0,        // 1..5: INLET_VAP_MOLES, _TEMP, _PRES, _ENTH, _MVOL (enum Vap)
  kInFrac = 5,       // 6: first inlet mole fraction
  kInMass = 6,       // 7: INLET_VAP_MASS
  kInVolume = 7,     // 8: INLET_VAP_VOLUME
  kInDp = 8,         // 9: INLET_VAP_DELTA_P
  kInSolid = 9,      // 10..19: INLET_SOLID_MASS .. INLET_COKE_CP (enum Solid)
  kInCoke = 19,      // 20: INLET_COKE_ON_CAT, first of the coke make-up
  kInNiEq = 20,      // 21: INLET_CAT_NIEQ
  kInSolidDp = 21,   // 22: INLET_SOLID_DELTA_P
  kQVap = 22,        // 23..27: the leading quench variables
  kQFrac = 27,       // 28: first quench mole fraction
  kQMass = 28,       // 29
  kQVolume = 29,     // 30
  kQDp = 30,         // 31
  kOutVap = 31,      // 32..36: the leading outlet vapour variables
  kOutFrac = 36,     // 37: first outlet mole fraction
  kDryMoles = 37,    // 38: DRY_MOLE_OUT
  kDryMolPct = 38,   // 39: first dry mole percentage
  kDryWtPct = 39,    // 40: first dry weight percentage
  kOutSolid = 40,    // 41..50: OUTLET_SOLID_MASS .. OUTLET_COKE_CP
  kOutCoke = 50,     // 51: OUTLET_COKE_ON_CAT
  kOutNiEq = 51,     // 52: OUTLET_CAT_NIEQ
  kCycl = 52,        // 53..68: the cyclone variables (enum Cycl)
  kOuts = 68,
};
enum Vap : int { kMoles = 0, kTemp, kPres, kEnth, kMvol };
enum Solid : int { kSolidMass = 0, kSolidTemp, kSolidPres, kSolidEnth, kSolidDens, kCatDiam, kCatDens, kCokeDens,
                   kCatCp, kCokeCp };
enum Cycl : int {
  kInletDiam = 0, kOutletDiam, kRatio, kInletArea, kOutletArea, kBulk, kInletVel, kOutletVel, kDpVelIn, kDpVapor,
  kDpSolid, kDpDipleg, kDpVelParm, kDpVapParm, kDpSolidParm, kHeatLoss,
};

// The positions of a block (1-based), as EQS_RGCYIDX gives them.
struct Offsets {
  i64 o[kOuts] = {};
  i64 at(int out, i64 k = 0) const { return o[out] + k; }
};

// The positions of a block of NC components (computed; EQS_RGCYIDX writes
// them out). Without quench the quench positions are 1.
void positions(i64 nc, i64 ncoke, bool quench, i64* out);
// The offsets through EQS_RGCYIDX.
Offsets offsets(i64 nc, i64 ncoke, i64 quench, const double* res15);

// The counts of a block of NC components, W = NC - 1 of them not water
// (NC without water), P = 1 with quench: variables 2 x 6 + 3 NC + (NC + 20,
// or 2 NC + 28 with quench) + 31, equations NC + 2 W + 35 + 3 P, non-zeros
// 5 NC + 9 W + 117 + P (5 NC + W + 15). Each component has a balance row
// (two entries, six with quench), each non-water component a dry
// mole-percentage row (three) and a weight-percentage row (six, seven with
// quench).
inline i64 variable_count(i64 nc, bool quench, i64 ncoke = kCoke) {
  return 2 * ncoke + 3 * nc + (quench ? 2 * nc + 28 : nc + 20) + 31;
}
inline i64 dry_count(i64 nc, i64 w) { return w > 0 ? nc - 1 : nc; }
inline i64 equation_count(i64 nc, i64 w, bool quench) { return nc + 2 * dry_count(nc, w) + 35 + (quench ? 3 : 0); }
inline i64 nonzero_count(i64 nc, i64 w, bool quench) {
  const i64 d = dry_count(nc, w);
  return 5 * nc + 9 * d + 117 + (quench ? 5 * nc + d + 15 : 0);
}

// Position (1..NC) of water in a component list, 0 when absent.
inline i64 water_position(i64 nc, const i64* nums) {
  i64 pos = 0;
  EQS_SPCIDX(&nc, nums, "H2O", &pos, 3);
  return pos;
}

// FN(k, e) for each non-water component k (1-based list position) with its
// dry-group entry e (0-based).
template <class Fn>
void for_each_dry(i64 nc, i64 w, Fn&& fn) {
  i64 e = 0;
  for (i64 k = 1; k <= nc; ++k)
    if (k != w) fn(k, e++);
}

// The equations' own units, looked up once per process (marked done only
// when every look-up succeeded): the density and velocity factors into
// kg/m3 and m/s, the pressure factor into kPa, and the exact and current
// length units. Pressure differences convert with the factor alone; the
// levels' offsets cancel in every pressure row, so no offset is kept.
struct EqnUnits {
  bool done = false;
  double c_rho = 0.0, c_v = 0.0, f_p = 0.0;
  i64 m_exact = 0, m_cur = 0;
};

// The look-ups of U, through the host routine of the scalar type T
// (EQS_EUCX or G_EQS_EUCX, value 1 with no derivative); a failure adds 1 to
// NERR and leaves U to be looked up again.
template <class T>
void lookup_units(EqnUnits& u, i64 lu1, i64 lu2, i64* nerr) {
  i64 st = 0;
  i64 rho_x = 0, v_x = 0, rho_c = 0, v_c = 0, m_x = 0, m_c = 0;
  char label[16];
  EQS_EUCINDEX("KG/M3", &rho_x, &st, 5);
  EQS_EUCINDEX("M/S", &v_x, &st, 3);
  EQS_EUCINDEX("M", &m_x, &st, 1);
  EQS_EUCDEF("KG/M3", label, &rho_c, &st, 5, sizeof label);
  EQS_EUCDEF("M/S", label, &v_c, &st, 3, sizeof label);
  EQS_EUCDEF("M", label, &m_c, &st, 1, sizeof label);
  const double c_rho = value(euc_converted(rho_c, rho_x, T(1.0), &st));
  const double c_v = value(euc_converted(v_c, v_x, T(1.0), &st));
  double f_p = 0.0, o_p = 0.0;
  gascat::kpa_to_current(lu1, lu2, &f_p, &o_p, &st);
  if (st != 0 || !(f_p > 0.0)) {
    *nerr += 1;
    return;
  }
  u.c_rho = c_rho;
  u.c_v = c_v;
  u.f_p = f_p;
  u.m_exact = m_x;
  u.m_cur = m_c;
  u.done = true;
}

// What an evaluation takes besides the variables and the property blocks.
struct Call {
  i64 nc = 0;
  const i64* nums = nullptr;
  bool quench = false;
  i64 ncoke = kCoke;
  const double* conv = nullptr;  // the instance's 44 conversion factors
  double* mw = nullptr;          // molecular weights, refreshed
  const i64* topt = nullptr;
  const void* res80 = nullptr;   // handed to the coke thermal properties
  const void* famw = nullptr;
  i64 lu1 = 0, lu3 = 0;
  i64* nerr = nullptr;
  i64 w = 0;                     // water position, 0 when absent
  const EqnUnits* u = nullptr;   // the residuals' units (not read by the twin)
};

// The call of one evaluation from the routine's arguments; false (one error
// added) for a component count outside 1 .. 175 or a coke make-up other
// than 6, which the block's layout cannot hold.
inline bool make_call(Call& c, i64 nc, const i64* nums, double* mw, i64 quench, i64 ncoke, const double* conv,
                      const i64* topt, const void* res80, const void* famw, i64 lu1, i64 lu3, i64* nerr) {
  if (nc < 1 || nc > kMaxComp || ncoke != kCoke) {
    *nerr += 1;
    return false;
  }
  c.nc = nc;
  c.nums = nums;
  c.mw = mw;
  c.quench = quench == 1;
  c.ncoke = ncoke;
  c.conv = conv;
  c.topt = topt;
  c.res80 = res80;
  c.famw = famw;
  c.lu1 = lu1;
  c.lu3 = lu3;
  c.nerr = nerr;
  c.w = water_position(nc, nums);
  return true;
}

// The failure of the outlet vapour's properties: three lines without a box
// to LU1 and then LU3.
void thermo_failure(i64 lu1, i64 lu3);

// The conversion factors of the instance that the rows use (words of the
// reader's ten; word numbers 1-based).
struct Factors {
  double w1, w6, w10, w11, w12, w13, w14, w17, w18;
  explicit Factors(const double* c)
      : w1(c[0]), w6(c[5]), w10(c[9]), w11(c[10]), w12(c[11]), w13(c[12]), w14(c[13]), w17(c[16]), w18(c[17]) {}
};

// The block's variables by position.
template <class T>
struct Vars {
  const T* x;
  const Offsets& o;
  const T& operator()(int out, i64 k = 0) const { return x[o.o[out] - 1 + k]; }
  const T* ptr(int out, i64 k = 0) const { return x + (o.o[out] - 1 + k); }
};

// The outlet vapour's properties into RL, RV and R3..R6; false (with the
// failure lines) when the host added a failure.
template <class T>
bool vapour_properties(const Call& c, const Vars<T>& X, T* rl, T* rv, T* r3, T* r4, T* r5, double* r6) {
  const i64 before = *c.nerr;
  thermo_props(c.topt, 1, c.nc, c.nums, X.ptr(kOutFrac), X.ptr(kOutFrac), X(kOutVap, kTemp), X(kOutVap, kPres), rl,
               rv, r3, r4, r5, r6, c.nerr);
  if (*c.nerr == before) return true;
  thermo_failure(c.lu1, c.lu3);
  return false;
}

// The outlet catalyst's coke thermal properties into CK.
template <class T>
void solid_properties(const Call& c, const Vars<T>& X, T* ck) {
  coke_props(c.res80, X.ptr(kOutCoke), X(kOutSolid, kSolidTemp), X(kOutSolid, kSolidPres),
             X(kOutSolid, kCatDens), X(kOutSolid, kCokeDens), X(kOutSolid, kCatCp), X(kOutSolid, kCokeCp), ck,
             c.famw, c.nerr);
}

inline void refresh_weights(const Call& c) { EQS_COMPMW(&c.nc, c.nums, c.mw, c.nerr); }

// The residuals into F, in the order of the rows; returns the number of
// rows written (all of them, or those before the outlet vapour's enthalpy
// when its properties failed).
template <class T>
i64 residuals(const Call& c, const Offsets& o, const T* x, T* f, T* ck, T* rl, T* rv, T* r3, T* r4, T* r5,
              double* r6) {
  const Vars<T> X{x, o};
  const Factors w(c.conv);
  const double f_p = c.u->f_p;
  const bool q = c.quench;
  i64 r = 0;

  const T mw_v = stream_mw(c.nc, c.nums, X.ptr(kInFrac));
  f[r++] = X(kInMass) - mw_v * w.w1 * X(kInVap, kMoles);
  f[r++] = X(kInVolume) - X(kInVap, kMvol) * w.w10 * X(kInVap, kMoles);
  if (q) {
    const T mw_q = stream_mw(c.nc, c.nums, X.ptr(kQFrac));
    f[r++] = X(kQMass) - mw_q * w.w1 * X(kQVap, kMoles);
    f[r++] = X(kQVolume) - X(kQVap, kMvol) * w.w10 * X(kQVap, kMoles);
  }

  // Mole and energy balances.
  T moles = X(kOutVap, kMoles) - X(kInVap, kMoles);
  if (q) moles -= X(kQVap, kMoles);
  f[r++] = moles;
  T vap = X(kInVap, kMoles) * X(kInVap, kEnth);
  if (q) vap += X(kQVap, kMoles) * X(kQVap, kEnth);
  vap -= X(kOutVap, kMoles) * X(kOutVap, kEnth);
  const T solid = X(kInSolid, kSolidMass) * X(kInSolid, kSolidEnth) - X(kOutSolid, kSolidMass) * X(kOutSolid, kSolidEnth);
  f[r++] = vap * w.w11 + solid * w.w12 - X(kCycl, kHeatLoss);

  // The vapour's pressure chain.
  const T drops = X(kCycl, kDpVapor) + X(kCycl, kDpVelIn);
  f[r++] = f_p * (X(kOutVap, kPres) - (X(kInVap, kPres) - X(kInDp)) + drops);
  if (q) f[r++] = f_p * (X(kOutVap, kPres) - (X(kQVap, kPres) - X(kQDp)) + drops);

  if (!vapour_properties(c, X, rl, rv, r3, r4, r5, r6)) return r;
  f[r++] = X(kOutVap, kEnth) - rv[2];
  f[r++] = X(kOutVap, kMvol) - rv[1];

  // Component balances.
  for (i64 k = 0; k < c.nc; ++k) {
    if (q)
      f[r++] = X(kOutFrac, k) * X(kOutVap, kMoles) - X(kInFrac, k) * X(kInVap, kMoles) - X(kQFrac, k) * X(kQVap, kMoles);
    else
      f[r++] = X(kOutFrac, k) - X(kInFrac, k);
  }

  // The dry gas.
  const T y_w = c.w > 0 ? X(kOutFrac, c.w - 1) : T(0.0);
  const T wet = 1.0 - y_w;
  f[r++] = X(kDryMoles) - X(kOutVap, kMoles) * wet;
  for_each_dry(c.nc, c.w, [&](i64 k, i64 e) { f[r++] = X(kDryMolPct, e) * wet - 100.0 * X(kOutFrac, k - 1); });
  refresh_weights(c);
  const double mw_h = c.w > 0 ? c.mw[c.w - 1] : 0.0;
  T dry_mass = X(kInMass);
  if (q) dry_mass += X(kQMass);
  dry_mass -= X(kOutVap, kMoles) * y_w * w.w1 * mw_h;
  for_each_dry(c.nc, c.w, [&](i64 k, i64 e) {
    f[r++] = X(kDryWtPct, e) * dry_mass - X(kDryMolPct, e) * w.w1 * X(kDryMoles) * c.mw[k - 1];
  });

  // The outlet catalyst.
  f[r++] = X(kOutSolid, kSolidMass) - X(kInSolid, kSolidMass);
  f[r++] = X(kOutSolid, kSolidTemp) - X(kOutVap, kTemp);
  f[r++] = f_p * (X(kOutSolid, kSolidPres) - X(kCycl, kDpDipleg) + X(kCycl, kDpSolid) + X(kCycl, kDpVelIn) -
                  (X(kInSolid, kSolidPres) - X(kInSolidDp)));
  f[r++] = f_p * ((X(kInSolid, kSolidPres) - X(kInSolidDp)) - (X(kInVap, kPres) - X(kInDp)));
  solid_properties(c, X, ck);
  f[r++] = X(kOutSolid, kSolidEnth) - ck[0];
  f[r++] = X(kOutSolid, kSolidDens) - ck[1];
  for (int k = kCatDiam; k <= kCokeCp; ++k) f[r++] = X(kOutSolid, k) - X(kInSolid, k);
  for (i64 k = 0; k < c.ncoke; ++k) f[r++] = X(kOutCoke, k) - X(kInCoke, k);
  f[r++] = X(kOutNiEq) - X(kInNiEq);

  // Geometry, velocities and pressure losses.
  const T& d_in = X(kCycl, kInletDiam);
  const T& d_out = X(kCycl, kOutletDiam);
  f[r++] = X(kCycl, kRatio) * d_in - d_out;
  f[r++] = 4.0 * X(kCycl, kInletArea) - 3.14159 * d_in * d_in * w.w14;
  f[r++] = 4.0 * X(kCycl, kOutletArea) - 3.14159 * d_out * d_out * w.w14;
  T volume = X(kInVolume) + w.w17 * X(kInSolid, kSolidMass) / X(kInSolid, kSolidDens);
  if (q) volume += X(kQVolume);
  T mass = X(kInMass) + X(kInSolid, kSolidMass);
  if (q) mass += X(kQMass);
  f[r++] = w.w6 * X(kCycl, kBulk) * volume - mass;
  f[r++] = X(kCycl, kInletArea) * X(kCycl, kInletVel) * w.w18 - X(kInVolume);
  f[r++] = X(kCycl, kOutletVel) * X(kCycl, kOutletArea) * w.w18 - X(kOutVap, kMoles) * X(kOutVap, kMvol) * w.w10;
  const T& u_in = X(kCycl, kInletVel);
  f[r++] = 2.0 * (f_p * X(kCycl, kDpVelIn)) -
           0.001 * c.u->c_rho * X(kCycl, kDpVelParm) * X(kCycl, kBulk) * u_in * u_in * (c.u->c_v * c.u->c_v);
  f[r++] = X(kCycl, kDpVapParm) * X(kCycl, kDpVapor);
  f[r++] = X(kCycl, kDpSolidParm) * X(kCycl, kDpSolid);
  return r;
}

// The structural twin: the same rows and property calls, each row the plain
// sum of the operands that its residual combines (constants folded, a
// factor of several product terms once per term, a squared operand twice);
// the pressure rows 7, 8, 17 and 18 keep their signs without the pressure
// factor, row 19 its subtraction.
template <class T>
i64 twin(const Call& c, const Offsets& o, const T* x, T* f, T* ck, T* rl, T* rv, T* r3, T* r4, T* r5, double* r6) {
  const Vars<T> X{x, o};
  const Factors w(c.conv);
  const bool q = c.quench;
  i64 r = 0;

  const T mw_v = stream_mw(c.nc, c.nums, X.ptr(kInFrac));
  f[r++] = X(kInMass) + mw_v + w.w1 + X(kInVap, kMoles);
  f[r++] = X(kInVolume) + X(kInVap, kMvol) + w.w10 + X(kInVap, kMoles);
  if (q) {
    const T mw_q = stream_mw(c.nc, c.nums, X.ptr(kQFrac));
    f[r++] = X(kQMass) + mw_q + w.w1 + X(kQVap, kMoles);
    f[r++] = X(kQVolume) + X(kQVap, kMvol) + w.w10 + X(kQVap, kMoles);
  }

  T moles = X(kOutVap, kMoles) + X(kInVap, kMoles);
  if (q) moles += X(kQVap, kMoles);
  f[r++] = moles;
  T energy = X(kInVap, kMoles) + X(kInVap, kEnth) + w.w11;
  if (q) energy += X(kQVap, kMoles) + X(kQVap, kEnth) + w.w11;
  energy += X(kOutVap, kMoles) + X(kOutVap, kEnth) + w.w11;
  energy += X(kInSolid, kSolidMass) + X(kInSolid, kSolidEnth) + w.w12;
  energy += X(kOutSolid, kSolidMass) + X(kOutSolid, kSolidEnth) + w.w12;
  f[r++] = energy + X(kCycl, kHeatLoss);

  const T drops = X(kCycl, kDpVelIn) + X(kCycl, kDpVapor);
  f[r++] = X(kInVap, kPres) + X(kOutVap, kPres) + X(kInDp) + drops;
  if (q) f[r++] = X(kQVap, kPres) + X(kQDp) + X(kOutVap, kPres) + drops;

  if (!vapour_properties(c, X, rl, rv, r3, r4, r5, r6)) return r;
  f[r++] = X(kOutVap, kEnth) + rv[2];
  f[r++] = X(kOutVap, kMvol) + rv[1];

  for (i64 k = 0; k < c.nc; ++k) {
    T s = X(kOutFrac, k) + X(kInFrac, k);
    if (q) s += X(kOutVap, kMoles) + X(kInVap, kMoles) + X(kQFrac, k) + X(kQVap, kMoles);
    f[r++] = s;
  }

  const T y_w = c.w > 0 ? X(kOutFrac, c.w - 1) : T(0.0);
  f[r++] = X(kDryMoles) + X(kOutVap, kMoles) + 1.0 + y_w;
  for_each_dry(c.nc, c.w, [&](i64 k, i64 e) { f[r++] = X(kDryMolPct, e) + 101.0 + y_w + X(kOutFrac, k - 1); });
  refresh_weights(c);
  const double mw_h = c.w > 0 ? c.mw[c.w - 1] : 0.0;
  T dry_mass = X(kInMass) + X(kOutVap, kMoles) + y_w + mw_h;
  if (q) dry_mass += X(kQMass);
  for_each_dry(c.nc, c.w, [&](i64 k, i64 e) {
    f[r++] = X(kDryWtPct, e) + dry_mass + X(kDryMolPct, e) + X(kDryMoles) + c.mw[k - 1];
  });

  f[r++] = X(kOutSolid, kSolidMass) + X(kInSolid, kSolidMass);
  f[r++] = X(kOutSolid, kSolidTemp) + X(kOutVap, kTemp);
  f[r++] = X(kOutSolid, kSolidPres) + X(kCycl, kDpVelIn) + X(kCycl, kDpSolid) - X(kCycl, kDpDipleg) -
           X(kInSolid, kSolidPres) + X(kInSolidDp);
  f[r++] = X(kInSolid, kSolidPres) - X(kInVap, kPres) + X(kInDp) - X(kInSolidDp);
  solid_properties(c, X, ck);
  f[r++] = X(kOutSolid, kSolidEnth) - ck[0];
  f[r++] = X(kOutSolid, kSolidDens) + ck[1];
  for (int k = kCatDiam; k <= kCokeCp; ++k) f[r++] = X(kOutSolid, k) + X(kInSolid, k);
  for (i64 k = 0; k < c.ncoke; ++k) f[r++] = X(kOutCoke, k) + X(kInCoke, k);
  f[r++] = X(kOutNiEq) + X(kInNiEq);

  const T& d_in = X(kCycl, kInletDiam);
  const T& d_out = X(kCycl, kOutletDiam);
  f[r++] = X(kCycl, kRatio) + d_in + d_out;
  f[r++] = 7.14159 + X(kCycl, kInletArea) + 2.0 * d_in + w.w14;
  f[r++] = 7.14159 + X(kCycl, kOutletArea) + 2.0 * d_out + w.w14;
  // w6 and the bulk density multiply each volume term.
  const T& bulk = X(kCycl, kBulk);
  T bd = w.w6 + bulk + X(kInVolume) + w.w6 + bulk + w.w17 + X(kInSolid, kSolidMass) + X(kInSolid, kSolidDens);
  if (q) bd += w.w6 + bulk + X(kQVolume) + X(kQMass);
  f[r++] = bd + X(kInMass) + X(kInSolid, kSolidMass);
  f[r++] = X(kCycl, kInletArea) + X(kCycl, kInletVel) + w.w18 + X(kInVolume);
  f[r++] = X(kCycl, kOutletVel) + X(kCycl, kOutletArea) + w.w18 + X(kOutVap, kMoles) + X(kOutVap, kMvol) + w.w10;
  f[r++] = 2.0 + X(kCycl, kDpVelIn) + X(kCycl, kDpVelParm) + w.w13 + bulk + 2.0 * X(kCycl, kInletVel);
  f[r++] = X(kCycl, kDpVapParm) + X(kCycl, kDpVapor);
  f[r++] = X(kCycl, kDpSolidParm) + X(kCycl, kDpSolid);
  return r;
}

// The declared pattern, row by row: EMIT(row, column, flag1, flag2) for each
// entry in declaration order (rows and columns 1-based, columns block
// positions). Entries on the outlet water fraction are left out of a list
// without water (which the reader refuses).
template <class Emit>
void pattern(const Offsets& o, i64 nc, i64 w, bool q, i64 ncoke, Emit&& emit) {
  i64 row = 1;
  auto e = [&](int out, i64 k = 0, bool f1 = false, bool f2 = false) { emit(row, o.at(out, k), f1, f2); };
  auto ft = [&](int out, i64 k = 0) { e(out, k, false, true); };
  auto tt = [&](int out, i64 k = 0) { e(out, k, true, true); };
  auto water = [&] {
    if (w > 0) e(kOutFrac, w - 1);
  };
  auto next = [&] { ++row; };

  ft(kInMass), e(kInVap, kMoles);
  for (i64 k = 0; k < nc; ++k) e(kInFrac, k);
  next();
  ft(kInVolume), e(kInVap, kMoles), e(kInVap, kMvol), next();
  if (q) {
    ft(kQMass), e(kQVap, kMoles);
    for (i64 k = 0; k < nc; ++k) e(kQFrac, k);
    next();
    ft(kQVolume), e(kQVap, kMoles), e(kQVap, kMvol), next();
  }
  if (q)
    ft(kOutVap, kMoles), ft(kInVap, kMoles), ft(kQVap, kMoles);
  else
    tt(kOutVap, kMoles), tt(kInVap, kMoles);
  next();
  e(kInVap, kMoles), e(kInVap, kEnth), e(kInSolid, kSolidMass), e(kInSolid, kSolidEnth);
  if (q) e(kQVap, kMoles), e(kQVap, kEnth);
  e(kOutVap, kMoles), e(kOutVap, kEnth), e(kOutSolid, kSolidMass), e(kOutSolid, kSolidEnth), e(kCycl, kHeatLoss);
  next();
  tt(kOutVap, kPres), tt(kInVap, kPres), tt(kInDp), tt(kCycl, kDpVelIn), tt(kCycl, kDpVapor), next();
  if (q) tt(kOutVap, kPres), tt(kQVap, kPres), tt(kQDp), tt(kCycl, kDpVelIn), tt(kCycl, kDpVapor), next();
  for (int v : {kEnth, kMvol}) {
    ft(kOutVap, v), e(kOutVap, kTemp), e(kOutVap, kPres);
    for (i64 k = 0; k < nc; ++k) e(kOutFrac, k);
    next();
  }
  for (i64 k = 0; k < nc; ++k) {
    if (q)
      e(kOutVap, kMoles), e(kOutFrac, k), e(kInVap, kMoles), e(kInFrac, k), e(kQVap, kMoles), e(kQFrac, k);
    else
      e(kOutFrac, k), e(kInFrac, k);
    next();
  }
  e(kDryMoles), e(kOutVap, kMoles), water(), next();
  for_each_dry(nc, w, [&](i64 k, i64 d) { e(kDryMolPct, d), water(), ft(kOutFrac, k - 1), next(); });
  for_each_dry(nc, w, [&](i64, i64 d) {
    e(kInMass);
    if (q) e(kQMass);
    e(kOutVap, kMoles), water(), e(kDryWtPct, d), e(kDryMolPct, d), e(kDryMoles), next();
  });
  tt(kOutSolid, kSolidMass), tt(kInSolid, kSolidMass), next();
  tt(kOutSolid, kSolidTemp), tt(kOutVap, kTemp), next();
  tt(kOutSolid, kSolidPres), tt(kInSolid, kSolidPres), tt(kInSolidDp), tt(kCycl, kDpVelIn), tt(kCycl, kDpSolid),
      tt(kCycl, kDpDipleg), next();
  tt(kInSolid, kSolidPres), tt(kInSolidDp), tt(kInVap, kPres), tt(kInDp), next();
  ft(kOutSolid, kSolidEnth), e(kOutSolid, kSolidTemp), e(kOutSolid, kSolidPres), e(kOutSolid, kCatDens),
      e(kOutSolid, kCokeDens), e(kOutSolid, kCatCp), e(kOutSolid, kCokeCp);
  for (i64 k = 0; k < ncoke; ++k) e(kOutCoke, k);
  next();
  tt(kOutSolid, kSolidDens), e(kOutSolid, kCatDens), e(kOutSolid, kCokeDens);
  for (i64 k = 0; k < ncoke; ++k) e(kOutCoke, k);
  next();
  for (int k = kCatDiam; k <= kCokeCp; ++k) tt(kOutSolid, k), tt(kInSolid, k), next();
  for (i64 k = 0; k < ncoke; ++k) tt(kOutCoke, k), tt(kInCoke, k), next();
  tt(kOutNiEq), tt(kInNiEq), next();
  e(kCycl, kRatio), e(kCycl, kInletDiam), ft(kCycl, kOutletDiam), next();
  e(kCycl, kInletDiam), ft(kCycl, kInletArea), next();
  e(kCycl, kOutletDiam), ft(kCycl, kOutletArea), next();
  e(kInSolid, kSolidMass), e(kInSolid, kSolidDens), e(kInVolume);
  if (q) e(kQVolume);
  e(kCycl, kBulk), e(kInMass);
  if (q) e(kQMass);
  next();
  e(kCycl, kInletVel), e(kCycl, kInletArea), e(kInVolume), next();
  e(kCycl, kOutletVel), e(kCycl, kOutletArea), e(kOutVap, kMoles), e(kOutVap, kMvol), next();
  ft(kCycl, kDpVelIn), e(kCycl, kDpVelParm), ft(kCycl, kInletVel), ft(kCycl, kBulk), next();
  e(kCycl, kDpVapParm), e(kCycl, kDpVapor), next();
  e(kCycl, kDpSolidParm), e(kCycl, kDpSolid), next();
}

}  // namespace fcc::rgcy
