// The catalyst standpipe's block layout, equations, structural twin and
// non-zero pattern, written once: the residual routine and the twin
// instantiate the templates on double, their forward derivatives on
// fcc::Fwd, and the host calls inside (stream molecular weight, vapour
// properties, coke thermal properties, the floored logarithm and the
// guarded power) pick the routine of the scalar type (frame/hostfwd.h,
// frame/cokeprops.h, frame/guarded.h).
//
// A block holds the inlet vapour with its mass and pressure drop, the inlet
// catalyst with its pressure drop, the aeration gas with its mass and
// pressure step, the heat loss, the outlet vapour and its mean state, the
// outlet catalyst and 45 variables of the pipe's hydraulics: void
// fractions, geometry, the pressure change split into vapour and solids
// head and wall-friction parts, friction factors, the Archimedes and
// Reynolds numbers, the minimum-fluidisation state and the velocities.
#pragma once

#include <cstdint>

#include "circulation/standpipe/rrsp.h"
#include "frame/cokeprops.h"
#include "frame/gascat.h"
#include "frame/guarded.h"
#include "frame/hostfwd.h"
#include "host/eqs_host.h"
#include "host/math/fwd.h"

namespace fcc::rrsp {

// The positions of a block (1-based), as EQS_RRSPIDX gives them.
struct Offsets {
  i64 o[kOuts] = {};
  i64 at(int out, i64 k = 0) const { return o[out] + k; }
};

// The positions of a block of NV flue-gas and NA aeration components.
void positions(i64 nv, i64 ncoke, i64 na, i64* out);
// The offsets through EQS_RRSPIDX.
Offsets offsets(const i64* iopt, i64 nv, i64 ncoke, i64 na);

// Position (0-based) in the aeration list of the first aeration component
// with flue-gas component J's host number, -1 when it is not aerated.
inline i64 aerated(i64 j, const i64* vnums, i64 na, const i64* anums) {
  for (i64 i = 0; i < na; ++i)
    if (anums[i] == vnums[j]) return i;
  return -1;
}

// The size of the method row: 2 for KUNI, 6 for ERGU, 5 for GELD.
inline i64 method_entries(i64 method) { return method == kErgu ? 6 : (method == kGeld ? 5 : 2); }

// The counts of a block: variables NA + 2C + 2NV + 95, equations C + NV +
// 59, non-zeros 9NV + 2NVA + NA + 4C + 209 + m (NVA flue-gas components
// aerated, m the method row's size).
inline i64 variable_count(i64 nv, i64 na, i64 ncoke = kCoke) { return na + 2 * ncoke + 2 * nv + 95; }
inline i64 equation_count(i64 nv, i64 ncoke = kCoke) { return ncoke + nv + 59; }
inline i64 nonzero_count(i64 nv, const i64* vnums, i64 na, const i64* anums, i64 method, i64 ncoke = kCoke) {
  i64 nva = 0;
  for (i64 j = 0; j < nv; ++j)
    if (aerated(j, vnums, na, anums) >= 0) ++nva;
  return 9 * nv + 2 * nva + na + 4 * ncoke + 209 + method_entries(method);
}

// The equations' own units, worked out once per process by each routine
// (marked done only when every look-up succeeded): one current length,
// density, viscosity and velocity unit in m, kg/m3, cP and m/s, gravity in
// current length per current time squared and, for the residuals, the
// factor and offset of kPa over the current pressure unit.
struct FamUnits {
  bool done = false;
  double fL = 0.0, gC = 0.0, fR = 0.0, fMu = 0.0, fV = 0.0, Pk = 0.0, Po = 0.0;
};

// The gravity constant as the equations carry it (a single-precision value).
inline constexpr double kGravity = 9.806599617004395;

// The look-ups of U through the host routine of the scalar type T (EQS_EUCX
// or G_EQS_EUCX, value 1 with no derivative); PRESSURE also looks up Pk and
// Po. A failure adds 1 to IERR and leaves U to be looked up again.
template <class T>
void lookup_units(FamUnits& u, bool pressure, i64 lu1, i64 lu3, i64* ierr) {
  i64 st = 0;
  i64 m_x = 0, s_x = 0, r_x = 0, mu_x = 0, v_x = 0, m_c = 0, s_c = 0, r_c = 0, mu_c = 0, v_c = 0;
  char label[16];
  EQS_EUCINDEX("M", &m_x, &st, 1);
  EQS_EUCINDEX("S", &s_x, &st, 1);
  EQS_EUCINDEX("KG/M3", &r_x, &st, 5);
  EQS_EUCINDEX("CP", &mu_x, &st, 2);
  EQS_EUCINDEX("M/S", &v_x, &st, 3);
  EQS_EUCDEF("M", label, &m_c, &st, 1, sizeof label);
  EQS_EUCDEF("S", label, &s_c, &st, 1, sizeof label);
  EQS_EUCDEF("KG/M3", label, &r_c, &st, 5, sizeof label);
  EQS_EUCDEF("CP", label, &mu_c, &st, 2, sizeof label);
  EQS_EUCDEF("M/S", label, &v_c, &st, 3, sizeof label);
  const double one_m = value(euc_converted(m_x, m_c, T(1.0), &st));
  const double one_s = value(euc_converted(s_x, s_c, T(1.0), &st));
  FamUnits w;
  w.fL = one_m != 0.0 ? 1.0 / one_m : 0.0;
  w.gC = kGravity * one_m / one_s / one_s;
  w.fR = value(euc_converted(r_c, r_x, T(1.0), &st));
  w.fMu = value(euc_converted(mu_c, mu_x, T(1.0), &st));
  w.fV = value(euc_converted(v_c, v_x, T(1.0), &st));
  if (pressure) {
    gascat::kpa_to_current(lu1, lu3, &w.Pk, &w.Po, &st);
    if (!(w.Pk > 0.0)) st += 1;
  }
  if (st != 0 || !(one_m > 0.0) || !(one_s > 0.0)) {
    *ierr += 1;
    return;
  }
  w.done = true;
  u = w;
}

// What an evaluation takes besides the variables and the property blocks.
struct Call {
  i64 nv = 0, na = 0, ncoke = kCoke;
  const i64* vnums = nullptr;
  const i64* anums = nullptr;
  i64 method = kKuni;
  const double* conv = nullptr;  // the instance's 44 conversion factors (not read by the twin)
  const i64* topt = nullptr;
  const void* res10 = nullptr;   // handed to the coke thermal properties
  const void* famw = nullptr;
  i64 lu1 = 0, lu3 = 0;
  i64* ierr = nullptr;
  const FamUnits* u = nullptr;
};

// The call of one evaluation from the routine's arguments; false (one error
// added) for lists outside 1 .. 175, a coke make-up other than 6 or a
// method the block's layout does not know.
inline bool make_call(Call& c, const i64* iopt, i64 nv, i64 ncoke, i64 na, const i64* vnums, const i64* anums,
                      const double* conv, const i64* topt, const void* res10, const void* famw, i64 lu1, i64 lu3,
                      i64* ierr) {
  const i64 method = iopt[4];
  if (nv < 1 || nv > kMaxComp || na < 1 || na > kMaxComp || ncoke != kCoke || method < kKuni || method > kGeld) {
    *ierr += 1;
    return false;
  }
  c.nv = nv;
  c.na = na;
  c.ncoke = ncoke;
  c.vnums = vnums;
  c.anums = anums;
  c.method = method;
  c.conv = conv;
  c.topt = topt;
  c.res10 = res10;
  c.famw = famw;
  c.lu1 = lu1;
  c.lu3 = lu3;
  c.ierr = ierr;
  return true;
}

// The failure of the outlet vapour's properties: three lines without a box
// to LU1 and then LU3, HEAD the first.
inline constexpr std::string_view kThermoFailure = "===== Error in Stand Pipe Routine =====     ";
inline constexpr std::string_view kThermoFailureIni = "===== Error in Stand Pipe Routine RRSPINI ===== ";
void thermo_failure(std::string_view head, i64 lu1, i64 lu3);

// The block's variables by position.
template <class T>
struct Vars {
  const T* x;
  const Offsets& o;
  const T& operator()(int out, i64 k = 0) const { return x[o.o[out] - 1 + k]; }
  const T* ptr(int out, i64 k = 0) const { return x + (o.o[out] - 1 + k); }
};

// The guarded power of the equations (band half-width 1e-6): the host's
// EQS_EPOWDX on double, the frame's banded power (the derivative routine's
// G_EQX_EPOWDX, zero derivative at a base of exactly 0) on Fwd.
inline constexpr double kPowBand = 1e-6;
inline double spow(double x, double p) { return epow(x, p, kPowBand); }
inline Fwd spow(const Fwd& x, double p) { return band_pow(x, p, kPowBand); }
inline constexpr double kThird = 1.0 / 3.0;

// -1 for a negative value, +1 otherwise: the direction of a friction term.
template <class T>
double sgn(const T& x) {
  return value(x) < 0.0 ? -1.0 : 1.0;
}

// The outlet vapour's properties into RL, RV and R3..R6; false (with the
// failure lines) when the host added a failure.
template <class T>
bool vapour_properties(const Call& c, const Vars<T>& X, T* rl, T* rv, T* r3, T* r4, T* r5, double* r6) {
  const i64 before = *c.ierr;
  thermo_props(c.topt, 1, c.nv, c.vnums, X.ptr(kOutFrac), X.ptr(kOutFrac), X(kOutTemp), X(kOutPres), rl, rv, r3,
               r4, r5, r6, c.ierr);
  if (*c.ierr == before) return true;
  thermo_failure(kThermoFailure, c.lu1, c.lu3);
  return false;
}

// The outlet catalyst's coke thermal properties into CK.
template <class T>
void solid_properties(const Call& c, const Vars<T>& X, T* ck) {
  coke_props(c.res10, X.ptr(kOutCoke), X(kOutSolid, kSolidTemp), X(kOutSolid, kSolidPres), X(kOutSolid, kCatDens),
             X(kOutSolid, kCokeDens), X(kOutSolid, kCatCp), X(kOutSolid, kCokeCp), ck, c.famw, c.ierr);
}

// The residuals into F, in the order of the rows; returns the number of
// rows written (all of them, or the first six when the outlet vapour's
// properties failed). Pressure levels convert with the factor and offset
// of kPa, pressure differences with the factor alone.
template <class T>
i64 residuals(const Call& c, const Offsets& o, const T* x, T* f, T* ck, T* rl, T* rv, T* r3, T* r4, T* r5,
              double* r6) {
  const Vars<T> X{x, o};
  const double* w = c.conv;
  const double c1 = w[0], c4 = w[3], c5 = w[4], c11 = w[10], c12 = w[11], c14 = w[13], c15 = w[14], c19 = w[18],
               c20 = w[19], c23 = w[22], c24 = w[23], c25 = w[24];
  const FamUnits& u = *c.u;
  const double Pk = u.Pk, Po = u.Po, fL = u.fL, fR = u.fR, fMu = u.fMu, fV = u.fV, gC = u.gC;
  const auto kpa = [&](const T& p) { return Pk * p + Po; };
  i64 r = 0;

  const T& n_in = X(kInMole);
  const T& n_a = X(kAerMole);
  const T& n_out = X(kOutMole);
  const T& W_si = X(kInSolid, kSolidMass);
  const T& eps_in = X(kVoidIn);
  const T mw_in = stream_mw(c.nv, c.vnums, X.ptr(kInFrac));
  f[r++] = W_si * eps_in - n_in * X(kInSolid, kSolidDens) * X(kInMvol) * c4 * (1.0 - eps_in);
  f[r++] = X(kInMass) - mw_in * c1 * n_in;
  f[r++] = n_out - n_in - n_a;
  f[r++] = c11 * (X(kInEnth) * n_in - X(kOutEnth) * n_out + X(kAerEnth) * n_a) +
           c12 * (W_si * X(kInSolid, kSolidEnth) - X(kOutSolid, kSolidMass) * X(kOutSolid, kSolidEnth)) -
           X(kHeatLoss);
  f[r++] = Pk * (X(kOutPres) - X(kDeltaP) - (X(kInPres) - X(kInDp)));
  f[r++] = 2.0 * kpa(X(kMeanPres)) - kpa(X(kInPres)) - kpa(X(kOutPres));

  if (!vapour_properties(c, X, rl, rv, r3, r4, r5, r6)) return r;
  f[r++] = X(kOutEnth) - rv[2];
  f[r++] = X(kOutMvol) - rv[1];
  f[r++] = 2.0 * X(kMeanMvol) - X(kInMvol) - X(kOutMvol);
  f[r++] = X(kViscosity) - rv[9];
  for (i64 j = 0; j < c.nv; ++j) {
    T b = X(kOutFrac, j) * n_out - X(kInFrac, j) * n_in;
    const i64 i = aerated(j, c.vnums, c.na, c.anums);
    if (i >= 0) b -= n_a * X(kAerFrac, i);
    f[r++] = b;
  }
  const T mw_out = stream_mw(c.nv, c.vnums, X.ptr(kOutFrac));
  f[r++] = X(kOutMass) - mw_out * n_out * c1;
  f[r++] = W_si - X(kOutSolid, kSolidMass);
  f[r++] = X(kOutSolid, kSolidTemp) - X(kOutTemp);
  f[r++] = X(kOutSolid, kSolidPres) - X(kOutPres);
  f[r++] = Pk * (X(kOutSolid, kSolidPres) - X(kDeltaP) - (X(kInSolid, kSolidPres) - X(kInSolidDp)));

  solid_properties(c, X, ck);
  f[r++] = X(kOutSolid, kSolidEnth) - ck[0];
  f[r++] = X(kOutSolid, kSolidDens) - ck[1];
  for (int k = kCatDiam; k <= kCokeCp; ++k) f[r++] = X(kOutSolid, k) - X(kInSolid, k);
  for (i64 k = 0; k < c.ncoke; ++k) f[r++] = X(kOutCoke, k) - X(kInCoke, k);
  f[r++] = X(kOutNiEq) - X(kInNiEq);

  const T mw_a = stream_mw(c.na, c.anums, X.ptr(kAerFrac));
  f[r++] = X(kAerMass) - mw_a * n_a * c1;
  f[r++] = X(kAerDp) - X(kAerPres) + X(kInPres);

  const T& eps_out = X(kVoidOut);
  const T& eps_m = X(kVoidMean);
  const T& rho_c = X(kInSolid, kCatDens);
  const T& rho_g = X(kMeanDens);
  const T& rho_si = X(kInSolid, kSolidDens);
  const T& d = X(kInSolid, kCatDiam);
  const T& mu = X(kViscosity);
  const T& D = X(kInnerDiam);
  const T& L = X(kLength);
  const T& A = X(kSecArea);
  const T& u_g = X(kVapSpfVel);
  const T& u_s = X(kSolidVel);
  const T& eps_mf = X(kVoidMfl);
  const T& u_mf = X(kVelMfl);
  f[r++] = W_si - rho_c * c5 * (1.0 - eps_out) * u_s * A;
  f[r++] = 2.0 * eps_m - eps_in - eps_out;
  f[r++] = X(kLenEnd) - X(kLenInit) - L;
  f[r++] = X(kCatInv) - c19 * X(kBulkDens) * X(kVolume);
  f[r++] = X(kBulkDens) - X(kOutSolid, kSolidDens) * (1.0 - eps_m) - eps_m * rho_g;
  f[r++] = n_out * X(kMeanMvol) * rho_g - X(kOutMass) * c20;
  f[r++] = X(kOuterDiam) - 2.0 * X(kWallThck) - D;
  f[r++] = A - c14 * 0.7853975 * D * D;
  f[r++] = X(kVolume) - 0.7853975 * c15 * L * D * D;
  f[r++] = Pk * X(kDeltaP) + Pk * X(kVapDp) + Pk * X(kSolidDp);
  f[r++] = Pk * X(kVapDp) - (Pk * X(kVapFricDp) + Pk * X(kVapHeadDp)) * X(kVapDpParm);
  f[r++] = Pk * X(kSolidDp) - (Pk * X(kSolidFricDp) + Pk * X(kSolidHeadDp)) * X(kSolidDpParm);
  f[r++] = Pk * X(kVapHeadDp) + X(kVapHeadDpParm) * 0.009806599617004395 * L * fR * fL * eps_m * rho_g;
  f[r++] = fL * (Pk * X(kVapFricDp) * D -
                 X(kVapFricDpParm) * 0.002 * X(kVapFricFact) * L * fR * (fV * fV) * rho_g * u_g * u_g * sgn(u_g));
  f[r++] = Pk * X(kSolidHeadDp) + 0.009806599617004395 * X(kSolidHeadDpParm) * L * fR * fL * (1.0 - eps_m) * rho_si;
  f[r++] = fL * (Pk * X(kSolidFricDp) * D - 0.002 * X(kSolidFricDpParm) * X(kSolidFricFact) * u_s * u_s * L * fR *
                                                (fV * fV) * (1.0 - eps_m) * rho_si * sgn(u_s));
  f[r++] = X(kVapFricTerm) - (3.36 + 1.7632 * dln(0.5 * D / X(kRoughness)));
  f[r++] = X(kVapFricFact) * X(kVapFricTerm) * X(kVapFricTerm) - X(kVapFricParm);
  f[r++] = X(kSolidFricTerm) - fV * u_s * (eps_m * eps_m * eps_m);
  f[r++] = X(kSolidFricFact) * X(kSolidFricTerm) - 12.2 * X(kSolidFricParm) * (1.0 - eps_m);
  const T& Ar = X(kArchimedes);
  f[r++] = spow(Ar * (mu * mu), kThird) - spow((rho_c - rho_g) * gC * rho_g, kThird) * c23 * d;
  f[r++] = X(kReyPipe) * mu - D * rho_g * u_g * c24;
  f[r++] = X(kReyPart) * mu - d * rho_g * u_g * c24;
  const T cube_mf = eps_mf * eps_mf * eps_mf;
  if (c.method == kKuni) {
    f[r++] = 33.7 - spow(1135.69 + 0.0408 * Ar, 0.5) + X(kReyMfl);
  } else if (c.method == kErgu) {
    f[r++] = 0.15 * fV * fMu * mu * u_mf * (1.0 - eps_mf) - cube_mf * (kGravity * fR * (fL * fL) * (d * d) * (rho_c - rho_g));
  } else {
    f[r++] = fV * spow(0.001 * fMu * mu, 0.87) * spow(fR * rho_g, 0.066) * u_mf -
             0.0009 * spow(fL * d, 1.8) * spow(kGravity * fR * (rho_c - rho_g), 0.934);
  }
  f[r++] = 14.0 * cube_mf - 1.0;
  f[r++] = mu * X(kReyMfl) - d * rho_g * c24 * u_mf;
  f[r++] = X(kAbvMflVoid) * eps_mf - (eps_out - eps_mf) * 100.0;
  f[r++] = X(kAbvMflVel) * u_mf - 100.0 * (u_g - u_mf);
  f[r++] = A * u_g - X(kMeanMvol) * c25 * n_out;
  f[r++] = eps_m * X(kVapVel) - u_g;
  f[r++] = X(kVapVel) - u_s;
  f[r++] = X(kTotEnth) - c12 * X(kOutSolid, kSolidMass) * X(kOutSolid, kSolidEnth) - c11 * X(kOutEnth) * n_out;
  f[r++] = X(kHeatLoss) - X(kHeatLossParm) * X(kSurArea);
  f[r++] = X(kSurArea) - 3.14159 * L * c14 * D;
  return r;
}

// The structural twin: the same rows and property calls, each row the plain
// sum of the operands that its residual combines, linear rows included
// (outlet minus inlet becomes outlet plus inlet), without the instance's
// conversion factors and with the constants folded.
template <class T>
i64 twin(const Call& c, const Offsets& o, const T* x, T* f, T* ck, T* rl, T* rv, T* r3, T* r4, T* r5, double* r6) {
  const Vars<T> X{x, o};
  const FamUnits& u = *c.u;
  const double fL = u.fL, fR = u.fR, fMu = u.fMu, fV = u.fV, gC = u.gC;
  i64 r = 0;

  const T& n_in = X(kInMole);
  const T& n_a = X(kAerMole);
  const T& n_out = X(kOutMole);
  const T& W_si = X(kInSolid, kSolidMass);
  const T& eps_in = X(kVoidIn);
  const T mw_in = stream_mw(c.nv, c.vnums, X.ptr(kInFrac));
  f[r++] = 1.0 + W_si + n_in + X(kInSolid, kSolidDens) + X(kInMvol) + eps_in + eps_in;
  f[r++] = mw_in + X(kInMass) + n_in;
  f[r++] = n_in + n_out + n_a;
  f[r++] = X(kInEnth) + X(kAerEnth) + W_si + X(kInSolid, kSolidEnth) + X(kOutSolid, kSolidMass) +
           X(kOutSolid, kSolidEnth) + X(kOutEnth) + X(kHeatLoss) + n_in + n_out + n_a;
  f[r++] = X(kDeltaP) + X(kInDp) + X(kOutPres) + X(kInPres);
  f[r++] = X(kMeanPres) + 2.0 + X(kOutPres) + X(kInPres);

  if (!vapour_properties(c, X, rl, rv, r3, r4, r5, r6)) return r;
  f[r++] = X(kOutEnth) + rv[2];
  f[r++] = rv[1] + X(kOutMvol);
  f[r++] = X(kMeanMvol) + 2.0 + X(kInMvol) + X(kOutMvol);
  f[r++] = X(kViscosity) + rv[9];
  for (i64 j = 0; j < c.nv; ++j) {
    T b = n_in + n_out + X(kOutFrac, j) + X(kInFrac, j);
    const i64 i = aerated(j, c.vnums, c.na, c.anums);
    if (i >= 0) b += n_a + X(kAerFrac, i);
    f[r++] = b;
  }
  const T mw_out = stream_mw(c.nv, c.vnums, X.ptr(kOutFrac));
  f[r++] = mw_out + X(kOutMass) + n_out;
  f[r++] = W_si + X(kOutSolid, kSolidMass);
  f[r++] = X(kOutSolid, kSolidTemp) + X(kOutTemp);
  f[r++] = X(kOutPres) + X(kOutSolid, kSolidPres);
  f[r++] = X(kInSolid, kSolidPres) + X(kInSolidDp) + X(kDeltaP) + X(kOutSolid, kSolidPres);

  solid_properties(c, X, ck);
  f[r++] = X(kOutSolid, kSolidEnth) + ck[0];
  f[r++] = X(kOutSolid, kSolidDens) + ck[1];
  for (int k = kCatDiam; k <= kCokeCp; ++k) f[r++] = X(kOutSolid, k) + X(kInSolid, k);
  for (i64 k = 0; k < c.ncoke; ++k) f[r++] = X(kOutCoke, k) + X(kInCoke, k);
  f[r++] = X(kOutNiEq) + X(kInNiEq);

  const T mw_a = stream_mw(c.na, c.anums, X.ptr(kAerFrac));
  f[r++] = mw_a + X(kAerMass) + n_a;
  f[r++] = X(kAerDp) + X(kAerPres) + X(kInPres);

  const T& eps_out = X(kVoidOut);
  const T& eps_m = X(kVoidMean);
  const T& rho_c = X(kInSolid, kCatDens);
  const T& rho_g = X(kMeanDens);
  const T& rho_si = X(kInSolid, kSolidDens);
  const T& d = X(kInSolid, kCatDiam);
  const T& mu = X(kViscosity);
  const T& D = X(kInnerDiam);
  const T& L = X(kLength);
  const T& A = X(kSecArea);
  const T& u_g = X(kVapSpfVel);
  const T& u_s = X(kSolidVel);
  const T& eps_mf = X(kVoidMfl);
  const T& u_mf = X(kVelMfl);
  f[r++] = W_si + 1.0 + rho_c + eps_out + u_s + A;
  f[r++] = eps_in + 2.0 + eps_out + eps_m;
  f[r++] = X(kLenEnd) + X(kLenInit) + L;
  f[r++] = X(kCatInv) + X(kBulkDens) + X(kVolume);
  f[r++] = X(kOutSolid, kSolidDens) + 1.0 + X(kBulkDens) + eps_m + eps_m + rho_g;
  f[r++] = n_out + X(kMeanMvol) + X(kOutMass) + rho_g;
  f[r++] = X(kOuterDiam) + 2.0 + X(kWallThck) + D;
  f[r++] = A + 3.39159 + D + D;
  f[r++] = 3.39159 + L + X(kVolume) + D + D;
  f[r++] = X(kDeltaP) + X(kVapDp) + X(kSolidDp);
  f[r++] = X(kVapDpParm) + X(kVapDp) + X(kVapFricDp) + X(kVapHeadDp);
  f[r++] = X(kSolidDpParm) + X(kSolidDp) + X(kSolidFricDp) + X(kSolidHeadDp);
  f[r++] = X(kVapHeadDpParm) + L + X(kVapHeadDp) + gC + eps_m + rho_g;
  f[r++] = 2.0 + X(kVapFricDpParm) + X(kVapFricFact) + L + X(kVapFricDp) + rho_g + D + u_g + u_g + sgn(u_g);
  f[r++] = X(kSolidHeadDpParm) + 1.0 + L + X(kSolidHeadDp) + gC + eps_m + rho_si;
  f[r++] = X(kSolidFricDpParm) + 3.0 + X(kSolidFricFact) + u_s + u_s + L + X(kSolidFricDp) + eps_m + D + rho_si +
           sgn(u_s);
  f[r++] = 5.1232 + dln(0.5 * D / X(kRoughness)) + X(kVapFricTerm);
  f[r++] = X(kVapFricFact) + X(kVapFricParm) + X(kVapFricTerm) + X(kVapFricTerm);
  f[r++] = 3.0 + fV + u_s + eps_m + X(kSolidFricTerm);
  f[r++] = 13.2 + X(kSolidFricFact) + X(kSolidFricParm) + eps_m + X(kSolidFricTerm);
  const T& Ar = X(kArchimedes);
  f[r++] = spow(Ar + mu + mu, kThird) + spow(rho_c + rho_g + gC + rho_g, kThird) + d;
  f[r++] = X(kReyPipe) + mu + rho_g + D + u_g;
  f[r++] = X(kReyPart) + mu + d + rho_g + u_g;
  if (c.method == kKuni) {
    f[r++] = 33.7 + spow(1135.7308 + Ar, 0.5) + X(kReyMfl);
  } else if (c.method == kErgu) {
    f[r++] = 151.0 + mu + 3.0 * eps_mf + u_mf + eps_mf + (rho_c + gC + d + d + rho_g);
  } else {
    f[r++] = 90000.0 + fV + spow(1000.0 + fMu + mu, 0.87) + spow(fR + rho_g, 0.066) + spow(fL + d, 1.8) + u_mf +
             spow(kGravity + fR + rho_c + rho_g, 0.934);
  }
  f[r++] = 15.0 + eps_mf + eps_mf + eps_mf;
  f[r++] = mu + d + rho_g + u_mf + X(kReyMfl);
  f[r++] = X(kAbvMflVoid) + 100.0 + eps_out + eps_mf + eps_mf;
  f[r++] = 100.0 + X(kAbvMflVel) + u_g + u_mf + u_mf;
  f[r++] = A + X(kMeanMvol) + n_out + u_g;
  f[r++] = eps_m + u_g + X(kVapVel);
  f[r++] = u_s + X(kVapVel);
  f[r++] = X(kTotEnth) + X(kOutSolid, kSolidMass) + X(kOutSolid, kSolidEnth) + X(kOutEnth) + n_out;
  f[r++] = X(kHeatLoss) + X(kHeatLossParm) + X(kSurArea);
  f[r++] = 3.14159 + L + D + X(kSurArea);
  return r;
}

// The declared pattern, row by row: EMIT(row, column, flag1, flag2, kind)
// for each entry in declaration order (rows and columns 1-based, columns
// block positions).
template <class Emit>
void pattern(const Offsets& o, i64 nv, const i64* vnums, i64 na, const i64* anums, i64 ncoke, i64 method,
             Emit&& emit) {
  i64 row = 1;
  auto e = [&](int out, i64 k = 0) { emit(row, o.at(out, k), false, false, i64{1}); };
  auto ft = [&](int out, i64 k = 0) { emit(row, o.at(out, k), false, true, i64{1}); };
  auto tt = [&](int out, i64 k = 0) { emit(row, o.at(out, k), true, true, i64{1}); };
  auto t3 = [&](int out, i64 k = 0) { emit(row, o.at(out, k), true, true, i64{3}); };
  auto fracs = [&](int first, i64 n) {
    for (i64 k = 0; k < n; ++k) e(first, k);
  };
  auto next = [&] { ++row; };

  e(kInSolid, kSolidMass), e(kVoidIn), e(kInSolid, kSolidDens), e(kInMvol), e(kInMole), next();
  fracs(kInFrac, nv), e(kInMass), e(kInMole), next();
  e(kOutMole), e(kInMole), e(kAerMole), next();
  e(kInMole), e(kInEnth), e(kAerMole), e(kAerEnth), e(kInSolid, kSolidMass), e(kInSolid, kSolidEnth),
      e(kOutSolid, kSolidMass), e(kOutSolid, kSolidEnth), e(kOutMole), e(kOutEnth), e(kHeatLoss), next();
  e(kOutPres), e(kInPres), e(kInDp), e(kDeltaP), next();
  e(kMeanPres), e(kInPres), e(kOutPres), next();
  for (int v : {kOutEnth, kOutMvol}) fracs(kOutFrac, nv), e(kOutPres), e(kOutTemp), e(v), next();
  e(kOutMvol), e(kInMvol), e(kMeanMvol), next();
  fracs(kOutFrac, nv), e(kOutPres), e(kOutTemp), e(kViscosity), next();
  for (i64 j = 0; j < nv; ++j) {
    e(kOutMole), e(kOutFrac, j), e(kInMole), e(kInFrac, j);
    const i64 i = aerated(j, vnums, na, anums);
    if (i >= 0) e(kAerMole), e(kAerFrac, i);
    next();
  }
  e(kOutMass), e(kOutMole), fracs(kOutFrac, nv), next();
  e(kInSolid, kSolidMass), e(kOutSolid, kSolidMass), next();
  e(kOutSolid, kSolidTemp), e(kOutTemp), next();
  e(kOutSolid, kSolidPres), e(kOutPres), next();
  e(kOutSolid, kSolidPres), e(kInSolid, kSolidPres), e(kInSolidDp), e(kDeltaP), next();
  for (int v : {kSolidEnth, kSolidDens}) {
    ft(kOutSolid, v);
    for (int k : {kSolidTemp, kSolidPres, kCatDens, kCokeDens, kCatCp, kCokeCp}) e(kOutSolid, k);
    fracs(kOutCoke, ncoke);
    next();
  }
  for (int k = kCatDiam; k <= kCokeCp; ++k) t3(kOutSolid, k), t3(kInSolid, k), next();
  for (i64 k = 0; k < ncoke; ++k) t3(kOutCoke, k), t3(kInCoke, k), next();
  t3(kOutNiEq), t3(kInNiEq), next();
  ft(kAerMass), e(kAerMole), fracs(kAerFrac, na), next();
  tt(kAerDp), tt(kAerPres), tt(kInPres), next();
  tt(kInSolid, kSolidMass), tt(kInSolid, kCatDens), tt(kVoidOut), tt(kSolidVel), tt(kSecArea), next();
  tt(kVoidOut), tt(kVoidIn), tt(kVoidMean), next();
  tt(kLenEnd), tt(kLenInit), tt(kLength), next();
  tt(kCatInv), tt(kBulkDens), tt(kVolume), next();
  tt(kBulkDens), tt(kVoidMean), tt(kMeanDens), tt(kOutSolid, kSolidDens), next();
  tt(kMeanDens), tt(kOutMole), tt(kMeanMvol), tt(kOutMass), next();
  tt(kOuterDiam), tt(kInnerDiam), tt(kWallThck), next();
  tt(kInnerDiam), tt(kSecArea), next();
  tt(kInnerDiam), tt(kLength), tt(kVolume), next();
  tt(kDeltaP), tt(kVapDp), tt(kSolidDp), next();
  tt(kVapDp), tt(kVapDpParm), tt(kVapFricDp), tt(kVapHeadDp), next();
  tt(kSolidDp), tt(kSolidDpParm), tt(kSolidFricDp), tt(kSolidHeadDp), next();
  tt(kVapHeadDp), tt(kVapHeadDpParm), tt(kMeanDens), tt(kVoidMean), tt(kLength), next();
  tt(kVapFricDp), tt(kInnerDiam), tt(kVapFricDpParm), tt(kVapFricFact), tt(kMeanDens), tt(kVapSpfVel), tt(kLength),
      next();
  tt(kSolidHeadDp), tt(kSolidHeadDpParm), tt(kInSolid, kSolidDens), tt(kVoidMean), tt(kLength), next();
  tt(kSolidFricDp), tt(kInnerDiam), tt(kSolidFricDpParm), tt(kSolidFricFact), tt(kInSolid, kSolidDens),
      tt(kSolidVel), tt(kLength), tt(kVoidMean), next();
  e(kInnerDiam), e(kRoughness), ft(kVapFricTerm), next();
  e(kVapFricFact), e(kVapFricTerm), ft(kVapFricParm), next();
  ft(kSolidFricTerm), e(kSolidVel), e(kVoidMean), next();
  e(kSolidFricFact), e(kSolidFricTerm), e(kSolidFricParm), e(kVoidMean), next();
  e(kArchimedes), e(kViscosity), e(kInSolid, kCatDens), e(kMeanDens), e(kInSolid, kCatDiam), next();
  e(kReyPipe), e(kViscosity), e(kMeanDens), e(kInnerDiam), e(kVapSpfVel), next();
  e(kReyPart), e(kViscosity), e(kMeanDens), e(kInSolid, kCatDiam), e(kVapSpfVel), next();
  if (method == kErgu)
    e(kInSolid, kCatDiam), e(kInSolid, kCatDens), e(kMeanDens), e(kVoidMfl), e(kVelMfl), e(kViscosity);
  else if (method == kGeld)
    e(kInSolid, kCatDens), e(kMeanDens), e(kInSolid, kCatDiam), e(kViscosity), e(kVelMfl);
  else
    e(kArchimedes), ft(kReyMfl);
  next();
  e(kVoidMfl), next();
  e(kReyMfl), e(kViscosity), e(kMeanDens), e(kInSolid, kCatDiam), e(kVelMfl), next();
  e(kAbvMflVoid), e(kVoidMfl), ft(kVoidOut), next();
  e(kAbvMflVel), e(kVelMfl), ft(kVapSpfVel), next();
  ft(kVapSpfVel), ft(kSecArea), ft(kOutMole), ft(kMeanMvol), next();
  ft(kVapVel), ft(kVoidMean), ft(kVapSpfVel), next();
  ft(kVapVel), ft(kSolidVel), next();
  ft(kTotEnth), ft(kOutSolid, kSolidMass), ft(kOutSolid, kSolidEnth), ft(kOutMole), ft(kOutEnth), next();
  ft(kHeatLoss), ft(kHeatLossParm), ft(kSurArea), next();
  ft(kSurArea), ft(kInnerDiam), ft(kLength);
}

}  // namespace fcc::rrsp
