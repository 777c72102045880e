// Thermodynamic and transport properties of the host for FCC conditions.
//
// Vapour: ideal gas (Z = 1, V = RT/P), which holds at riser and regenerator
// pressures. The molar enthalpy is, by word 6 of the thermo options, either
// the sensible enthalpy above 0 C (the default, and the zero of the solids'
// enthalpy in the coke thermal properties: heats of reaction then belong to
// the models), or the enthalpy of formation: the ideal-gas heat of formation
// at 298.15 K plus the sensible enthalpy above 298.15 K, so that an energy
// balance over a burning bed carries the heats of combustion itself. The
// ideal-gas heat capacity is that of host/components/heat_capacity.h.
// Viscosity and thermal conductivity of the pure gases by Chung et al. (Ind.
// Eng. Chem. Res. 27, 671 (1988); the conductivity of heavy lumps by the
// modified Eucken relation), mixed by Wilke's rule and by the
// Wassiljewa equation with the Mason-Saxena coefficients (epsilon = 1).
// Liquid: the standard liquid molar volume (60 F, 1 atm) from molecular
// weight and gravity, volumes additive, whatever the temperature and pressure.
//
// The evaluation is written once, as a template on the scalar type (double
// or fcc::Fwd); the exported routines EQS_THERMO, EQS_THERMODX and
// G_EQS_THERMO instantiate it. Compositions may be molar flows: they are
// normalised inside, so derivatives are by the entries as given.
//
// Result words (1-based) of the 20-word arrays RV (vapour) and RL (liquid):
// RV 1 Z, 2 molar volume, 3 molar enthalpy, 7 heat capacity per mass,
// 10 viscosity, 11 thermal conductivity; RL 1 Z, 2 molar volume; every other
// word 0, and the array of the other phase all 0. Per component i: R3 molar
// enthalpy (vapour; 0 for the liquid), R4 molar volume, R5 mole fraction,
// R6 fugacity coefficient (1 in the ideal gas; 0 for the liquid).
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "host/components/compdb.h"
#include "host/math/fwd.h"
#include "host/components/heat_capacity.h"

namespace eqhost::thermo {

using i64 = std::int64_t;

inline constexpr int kMaxComp = 175;           // components of one call
inline constexpr int kResultWords = 20;        // words of RL and RV
inline constexpr int kOptionWords = 75;        // words of the thermo options
inline constexpr double kR = 8.314462618;      // kJ/(kmol K)
inline constexpr double kTref = 273.15;        // K: zero of the sensible enthalpy
inline constexpr double kTformation = 298.15;  // K: the heats of formation
inline constexpr double kWater60F = 999.016;   // kg/m3, water at 60 F

// Words of the thermo options (1-based). Words 3, 4, 5 and 7 are the units
// of temperature, pressure, molar enthalpy and molar volume (<= 0: the
// host's current unit); with the enthalpy method, word 6, they are the only
// words the property routines read.
enum OptionWord : int {
  kWordVapourMethod = 1,   // 1: ideal gas
  kWordTempUnit = 3,
  kWordPresUnit = 4,
  kWordEnthUnit = 5,
  kWordEnthMethod = 6,     // EnthalpyMethod (<= 0: the default, sensible heat)
  kWordVolUnit = 7,
  kWordLiquidMethod = 8,   // 1: standard liquid volume
  kWordListCount = 20,     // number of properties in the property list
  kWordList = 21,          // the list: result-word numbers, at most kMaxList
};
inline constexpr int kMaxList = 10;

// Values of word 6.
enum EnthalpyMethod : int {
  kEnthSensible = 1,   // ideal-gas sensible enthalpy above 0 C
  kEnthFormation = 2,  // heat of formation at 298.15 K + sensible enthalpy above 298.15 K
};

// The enthalpy method that the set-up of a model put into its thermo
// options: the value of word 6 that EQS_THERMOP ("Initialize") or an
// enthalpy statement of EQS_THERMCFG last wrote while the host setting "MDL"
// named that model; 0 when none was recorded (or the name is blank). Kept in
// the host state: eqhost::reset() forgets it.
int enthalpy_method_of(std::string_view model);
// Record a method for the current model ("MDL"); nothing for a blank name.
void record_enthalpy_method(int method);

// Result words (1-based).
enum ResultWord : int { kZ = 1, kVolume = 2, kEnthalpy = 3, kCpMass = 7, kViscosity = 10, kConductivity = 11 };

// Unit factors of one call: fixed = a x caller + b for the inputs, caller =
// factor x fixed for the results.
struct Units {
  double t_a = 1.0, t_b = 0.0;  // temperature -> K
  double p_a = 1.0, p_b = 0.0;  // pressure -> kPa
  double h = 1.0;               // kJ/kmol -> molar-enthalpy unit
  double v = 1.0;               // m3/kmol -> molar-volume unit
  double cp = 1.0;              // kJ/(kg K) -> heat-capacity unit
  double visc = 1.0;            // Pa s -> viscosity unit
  double cond = 1.0;            // W/(m K) -> thermal-conductivity unit
};

// ---- helpers of the exported routines (thermo.cpp) ---------------------------

// The unit factors of a call: words 3, 4, 5 and 7 of the options when
// positive (they must name a unit of the right class), else the host's
// current units; the results in the host's current units. False when a unit
// is invalid.
bool resolve_units(const i64* topt, Units& u);
// The enthalpy method of word 6: <= 1 sensible heat, 2 formation; false for
// any other value.
bool resolve_method(const i64* topt, int& method);

// What a property call resolves before it evaluates anything.
struct Call {
  int phase = 0;                              // 1 vapour, -1 liquid
  int method = kEnthSensible;                 // word 6
  Units u;                                    // words 3, 4, 5 and 7
  const comp::Component* comps[kMaxComp];     // the components, in order
};
// False when the phase code is not 1 or -1, n is outside 1..kMaxComp, a
// number is not held or, for the vapour, has no vapour data, a unit is
// invalid, the enthalpy method is unknown, or (formation method, vapour) a
// component has no heat of formation.
bool resolve_call(const i64* topt, i64 phase, i64 n, const i64* nums, Call& call);
// A property list ("Z, V, H": names separated by commas or blanks, case
// ignored; Z, V, H, CP, VISC, COND) into result-word numbers. False for an
// unknown or empty list or more than kMaxList names.
bool parse_property_list(std::string_view text, i64* codes, int& count);

// ---- pure-component functions --------------------------------------------------

// Molar enthalpy / R (K) at T (K) in an enthalpy method.
template <class S>
S h_r(const comp::Component& c, const S& t, int method) {
  if (method == kEnthFormation) return (c.hf / kR - cp_integral(c, kTformation)) + cp_integral(c, t);
  return cp_integral(c, t) - cp_integral(c, kTref);
}

// Dilute-gas viscosity, Pa s (Chung et al. 1988).
template <class S>
S gas_viscosity(const comp::Component& c, const S& t) {
  const S ts = 1.2593 * t / c.tc;
  const S omega_v = 1.16145 * pow(ts, -0.14874) + 0.52487 * exp(-0.77320 * ts) + 2.16178 * exp(-2.43787 * ts);
  const double mur = 131.3 * c.dipole / std::sqrt(c.vc * c.tc);
  const double fc = 1.0 - 0.2756 * c.omega + 0.059035 * mur * mur * mur * mur + c.assoc;
  return 40.785e-7 * fc * sqrt(c.mw * t) / (std::pow(c.vc, 2.0 / 3.0) * omega_v);
}

// Dilute-gas thermal conductivity, W/(m K), from the viscosity eta (Pa s)
// and Cp/R at the same temperature: Chung et al. (1988) for acentric
// factors up to 0.5, the range of its data; for the heavier petroleum
// lumps, whose factors its correlation would be extrapolated to, the
// modified Eucken relation lambda M / (eta Cv) = 1.32 + 1.77 R / Cv.
template <class S>
S gas_conductivity(const comp::Component& c, const S& t, const S& eta, const S& cpr) {
  const double w = c.omega;
  if (w > 0.5) {
    const S cvr = cpr - 1.0;
    return eta * (1000.0 * kR) / c.mw * (1.32 * cvr + 1.77);
  }
  const S alpha = cpr - 2.5;  // Cv/R - 3/2
  const double beta = 0.7862 - 0.7109 * w + 1.3168 * w * w;
  const S tr = t / c.tc;
  const S zz = 2.0 + 10.5 * tr * tr;
  const S psi = 1.0 + alpha * (0.215 + 0.28288 * alpha - 1.061 * beta + 0.26665 * zz) /
                          (0.6366 + beta * zz + 1.061 * alpha * beta);
  return 3.75 * psi * eta * (1000.0 * kR) / c.mw;
}

// Standard liquid molar volume, m3/kmol.
inline double liquid_volume(const comp::Component& c) { return c.mw / (c.sg * kWater60F); }

// ---- the evaluation --------------------------------------------------------------

template <class S>
struct Work {
  S x[kMaxComp];
  S mu[kMaxComp];
  S lam[kMaxComp];
};

template <class S>
Work<S>& work() {
  static Work<S> w;
  return w;
}

inline bool finite(double v) { return std::isfinite(v); }
inline bool finite(const fcc::Fwd& v) { return std::isfinite(v.v); }

// Properties of a resolved call (phase, components, units, enthalpy method)
// of n components with the composition z (any positive scale) at
// temperature t and pressure p. Writes rl and rv (20 words each) and, when not null, r3, r4, r5
// and r6 (n words each); the transport properties only when `transport`.
// False, with nothing defined written, when the composition does not sum to
// a positive value, the temperature or pressure is not positive, or a result
// is not finite.
template <class S>
bool properties(const Call& call, int n, const S* z, const S& t_in, const S& p_in, bool transport, S* rl, S* rv,
                S* r3, S* r4, S* r5, double* r6) {
  Work<S>& w = work<S>();
  const int phase = call.phase;
  const comp::Component* const* c = call.comps;
  const Units& u = call.u;
  for (int k = 0; k < kResultWords; ++k) rl[k] = rv[k] = 0.0;
  const S t = u.t_a * t_in + u.t_b;  // K
  const S p = u.p_a * p_in + u.p_b;  // kPa
  if (!(t > 0.0) || !(p > 0.0) || !finite(t) || !finite(p)) return false;
  S sum = 0.0;
  for (int i = 0; i < n; ++i) sum += z[i];
  if (!(sum > 0.0) || !finite(sum)) return false;
  S mw = 0.0;
  for (int i = 0; i < n; ++i) {
    w.x[i] = z[i] / sum;
    mw += w.x[i] * c[i]->mw;
  }
  if (!(mw > 0.0)) return false;

  if (phase < 0) {
    S v = 0.0;
    for (int i = 0; i < n; ++i) v += w.x[i] * liquid_volume(*c[i]);
    rl[kZ - 1] = p * v / (kR * t);
    rl[kVolume - 1] = u.v * v;
    for (int i = 0; i < n; ++i) {
      if (r3 != nullptr) r3[i] = 0.0;
      if (r4 != nullptr) r4[i] = u.v * liquid_volume(*c[i]);
      if (r5 != nullptr) r5[i] = w.x[i];
      if (r6 != nullptr) r6[i] = 0.0;
    }
    return finite(rl[kZ - 1]) && finite(rl[kVolume - 1]);
  }

  const S v = kR * t / p;  // m3/kmol
  S h = 0.0, cp = 0.0;
  for (int i = 0; i < n; ++i) {
    const S hi = kR * h_r(*c[i], t, call.method);
    h += w.x[i] * hi;
    const S cpr = cp_r(*c[i], t);
    cp += w.x[i] * cpr;
    if (r3 != nullptr) r3[i] = u.h * hi;
    if (r4 != nullptr) r4[i] = u.v * v;
    if (r5 != nullptr) r5[i] = w.x[i];
    if (r6 != nullptr) r6[i] = 1.0;
    if (transport) {
      w.mu[i] = gas_viscosity(*c[i], t);
      w.lam[i] = gas_conductivity(*c[i], t, w.mu[i], cpr);
    }
  }
  rv[kZ - 1] = 1.0;
  rv[kVolume - 1] = u.v * v;
  rv[kEnthalpy - 1] = u.h * h;
  rv[kCpMass - 1] = u.cp * (kR * cp / mw);
  if (transport) {
    // Wilke: eta = sum x_i eta_i / D_i, D_i = sum_j x_j phi_ij; the
    // conductivity with the same D_i. The fractions enter as they are, so
    // that the rule and its derivative are smooth through a zero fraction
    // (a component absent from the stream still has its derivative); a term
    // whose D_i is not positive (a solver's excursion far below zero) is
    // left out.
    S eta = 0.0, lam = 0.0;
    for (int i = 0; i < n; ++i) {
      const S xi = w.x[i];
      S d = 0.0;
      for (int j = 0; j < n; ++j) {
        const S xj = w.x[j];
        if (i == j) {
          d += xj;
          continue;
        }
        const double mij = c[i]->mw / c[j]->mw;
        const S q = 1.0 + sqrt(w.mu[i] / w.mu[j]) * std::pow(1.0 / mij, 0.25);
        d += xj * (q * q) / std::sqrt(8.0 * (1.0 + mij));
      }
      if (!(d > 0.0)) continue;
      eta += xi * w.mu[i] / d;
      lam += xi * w.lam[i] / d;
    }
    rv[kViscosity - 1] = u.visc * eta;
    rv[kConductivity - 1] = u.cond * lam;
  }
  for (int k = 0; k < kResultWords; ++k)
    if (!finite(rv[k])) return false;
  return true;
}

}  // namespace eqhost::thermo
