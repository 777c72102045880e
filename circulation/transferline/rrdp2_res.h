// The catalyst transfer line's variable layout, counts, equations,
// structural twin and non-zero pattern, written once: the residual routine
// and the twin instantiate the templates on double, their forward
// derivatives on fcc::Fwd, and the host calls inside (stream molecular
// weight, vapour properties, coke thermal properties, the guarded logarithm
// and power) pick the routine of the scalar type (frame/hostfwd.h,
// frame/cokeprops.h).
//
// A block holds the flue-gas inlet, the steam inlet and the catalyst inlet,
// the vapour and catalyst outlets, the mean vapour state, the voidage, the
// pipe's geometry and inventory, the pressure change as vapour, solid and
// bend parts built from head, friction and acceleration terms, the gas and
// solid velocities, the particle relations (a vertical line finds the
// terminal velocity from the Archimedes number; a sloped line uses a drag
// law and has four variables and rows fewer), the wall heat loss and the
// total enthalpy.
#pragma once

#include <cmath>
#include <cstdint>

#include "frame/cokeprops.h"
#include "frame/gascat.h"
#include "frame/guarded.h"
#include "frame/hostfwd.h"
#include "host/eqs_host.h"
#include "host/math/fwd.h"

namespace fcc::rrdp2 {

using i64 = std::int64_t;

inline constexpr i64 kMaxComp = 175;      // vapour components of a list
inline constexpr i64 kCoke = 6;           // coke make-up of a catalyst stream
inline constexpr i64 kStreamFields = 17;  // fields of a catalyst stream
inline constexpr i64 kSteamValues = 6;    // moles, T, P, H, V, water fraction
inline constexpr i64 kOptWords = 26;      // the configuration record
inline constexpr int kCkUsed = 3;         // coke-property results read
inline constexpr int kCkWords = 10;       // the coke-property block of the Jacobian's work array
inline constexpr int kThermoLen = 20;     // RL, RV
inline constexpr int kThermoWork = 176;   // R3 .. R6
inline constexpr i64 kOuts = 119;         // positions that EQS_RRDP2IDX returns
// The largest block: a vertical line of 175 components.
inline constexpr i64 kMaxVar = 2 * kMaxComp + 2 * kCoke + 115;
inline constexpr i64 kMaxEqn = kMaxComp + kCoke + 72;

// The positions of EQS_RRDP2IDX, by output number - 1: one per variable of
// the layout, the first member standing for a group (the mole fractions,
// the coke make-up).
enum Var : int {
  INLET_VAP_MOLE, INLET_VAP_TEMP, INLET_VAP_PRES, INLET_VAP_ENTH, INLET_VAP_MVOL,
  INLET_VAP_Y,  // the first inlet mole fraction
  INLET_VAP_MASS, INLET_VAP_DENSITY, INLET_VAP_DP_IN,
  INLET_STM_MOLE, INLET_STM_TEMP, INLET_STM_PRES, INLET_STM_ENTH, INLET_STM_MVOL, INLET_STM_H2O, INLET_STM_DP_IN,
  INLET_SOLID_MASS, INLET_SOLID_TEMP, INLET_SOLID_PRES, INLET_SOLID_ENTH, INLET_SOLID_DENS, INLET_CAT_DIAM,
  INLET_CAT_DENS, INLET_COKE_DENS, INLET_CAT_CP, INLET_COKE_CP,
  INLET_COKE_ON_CAT,  // the first of the inlet coke make-up
  INLET_CAT_NIEQ, INLET_SOLID_DP_IN,
  OUTLET_VAP_MOLE, OUTLET_VAP_TEMP, OUTLET_VAP_PRES, OUTLET_VAP_ENTH, OUTLET_VAP_MVOL,
  OUTLET_VAP_Y,  // the first outlet mole fraction
  OUTLET_VAP_MASS, OUTLET_VAP_DENSITY, VAP_MEAN_MVOL, VAP_MEAN_DENS, VAP_MEAN_PRES, VAP_VISCOSITY, VAP_CP,
  VAP_TH_COND,
  OUTLET_SOLID_MASS, OUTLET_SOLID_TEMP, OUTLET_SOLID_PRES, OUTLET_SOLID_ENTH, OUTLET_SOLID_DENS, OUTLET_CAT_DIAM,
  OUTLET_CAT_DENS, OUTLET_COKE_DENS, OUTLET_CAT_CP, OUTLET_COKE_CP,
  OUTLET_COKE_ON_CAT,  // the first of the outlet coke make-up
  OUTLET_CAT_NIEQ, VOID_FRAC_IN, VOID_FRAC_OUT, VOID_FRAC_MEAN, TRLINE_LENGTH_INIT, TRLINE_LENGTH_END,
  TRLINE_TOTAL_LENGTH, TRLINE_ANGLE_INCL, TRLINE_BULK_DENS, TRLINE_CAT_INV, TRLINE_OUTER_DIAM, TRLINE_WALL_THCK,
  TRLINE_INNER_DIAM, TRLINE_SEC_AREA, TRLINE_VOLUME, TRLINE_DELTA_P, TRLINE_VAP_DP, TRLINE_VAP_DP_PARM,
  TRLINE_SOLID_DP, TRLINE_SOLID_DP_PARM, TRLINE_BEND_DP, TRLINE_BEND_DP_PARM, TRLINE_VAP_HEAD_DP,
  TRLINE_VAP_HEAD_DP_PARM, TRLINE_VAP_FRICTION_DP, TRLINE_VAP_FRICTION_DP_PARM, TRLINE_SOLID_HEAD_DP,
  TRLINE_SOLID_HEAD_DP_PARM, TRLINE_SOLID_FRICTION_DP, TRLINE_SOLID_FRICTION_DP_PARM, TRLINE_VAP_FRICTION_TERM,
  TRLINE_VAP_FRICTION_FACT, TRLINE_VAP_FRICTION_PARM, TRLINE_SOLID_FRICTION_TERM, TRLINE_SOLID_FRICTION_FACT,
  TRLINE_SOLID_FRICTION_PARM, TRLINE_VAP_ACL_DP, TRLINE_VAP_ACL_DP_PARM, TRLINE_SOLID_ACL_DP,
  TRLINE_SOLID_ACL_DP_PARM, WALL_ROUGHNESS, VAP_VEL_IN, VAP_VEL_OUT, VAP_VEL_MEAN, VAP_SPF_VEL_IN, VAP_SPF_VEL_OUT,
  VAP_SPF_VEL_MEAN, SOLID_VEL_IN, SOLID_VEL_OUT, SOLID_VEL_MEAN, PART_DRAG_COEF,
  ARCHEMEDES_NO, PAR_TERM_VEL, NDIM_PART_DIAM, NDIM_TERM_VEL,  // vertical line only
  MEAN_SLIP_RATIO, MEAN_SLIP_VEL, SLIP_FACT_PARM_IN, SLIP_FACT_PARM_OUT, REY_NO_PIPE, REY_NO_PART, HEAT_LOSS_PARM,
  WALL_AREA, HEAT_LOSS, TOT_ENTH,
};
static_assert(TOT_ENTH + 1 == kOuts);

// The words of the configuration record that the family reads.
struct Options {
  bool vertical = true;  // word 1 equal to 1; any other value is a sloped line
  bool angle = false;    // word 20 equal to 1: head terms carry the sine of the angle
  i64 water = 0;         // word 26: position of water in the list, 0 when absent
  explicit Options(const i64* iopt) : vertical(iopt[0] == 1), angle(iopt[19] == 1), water(iopt[25]) {}
};

// The closed-form counts (coke make-up m, 6 in every call).
inline i64 variable_count(bool vertical, i64 nv, i64 m = kCoke) { return 2 * nv + 2 * m + (vertical ? 115 : 111); }
inline i64 equation_count(bool vertical, i64 nv, i64 m = kCoke) { return nv + m + (vertical ? 72 : 68); }
inline i64 nonzero_count(const Options& op, i64 nv, i64 m = kCoke) {
  i64 n = 12 * nv + 4 * m + (op.vertical ? 270 : 252);
  if (op.angle) n += op.vertical ? 2 : 10;
  if (op.water >= 1 && op.water <= nv) n += 2;
  return n;
}

// The 119 positions (1-based) of a block; a sloped line's four particle
// variables of the vertical line give 1.
void positions(bool vertical, i64 nv, i64 m, i64* out);

// The block's positions, as EQS_RRDP2IDX gives them.
struct Offsets {
  i64 o[kOuts] = {};
  i64 at(int v, i64 k = 0) const { return o[v] + k; }
};
Offsets offsets(const i64* iopt, i64 nv, i64 m);

// Position (1..NV) of water in a component list, 0 when absent.
inline i64 water_position(i64 nv, const i64* nums) {
  i64 pos = 0;
  EQS_SPCIDX(&nv, nums, "H2O", &pos, 3);
  return pos;
}

// Gravity, 9.8066 m/s2 as a single-precision value, and the same over 1000.
inline constexpr double kGravity = 9.806599617004395;
inline constexpr double kGravityKilo = 0.009806599617004395;
// pi as the equations write it, and the angle's slope in radians per degree
// that the derivative takes (one unit in the last place above 3.14159/180).
inline constexpr double kPi = 3.14159;
inline constexpr double kRadPerDeg = 0.01745327777777778;
// Band of the guarded powers.
inline constexpr double kPowBand = 1e-6;
inline constexpr double kThird = 1.0 / 3.0;

// The equations' own units, looked up once per process (marked done only
// when every look-up succeeded): metres per current length unit, kg/m3,
// cP and m/s per current density, viscosity and velocity unit, gravity in
// current length per current time squared, and the factor and offset of
// kPa from the current pressure unit.
struct EqnUnits {
  bool done = false;
  double fL = 0.0, fD = 0.0, fMu = 0.0, fV = 0.0, gC = 0.0, pF = 0.0, pO = 0.0;
};

// The look-ups of U through the host routine of the scalar type T
// (EQS_EUCX or G_EQS_EUCX, value 1 with no derivative); a failure adds 1 to
// IERR and leaves U to be looked up again.
template <class T>
void lookup_units(EqnUnits& u, i64 luerr, i64 lulog, i64* ierr) {
  i64 st = 0;
  i64 m_x = 0, s_x = 0, d_x = 0, mu_x = 0, v_x = 0, m_c = 0, s_c = 0, d_c = 0, mu_c = 0, v_c = 0;
  char label[16];
  EQS_EUCINDEX("M", &m_x, &st, 1);
  EQS_EUCINDEX("S", &s_x, &st, 1);
  EQS_EUCINDEX("KG/M3", &d_x, &st, 5);
  EQS_EUCINDEX("CP", &mu_x, &st, 2);
  EQS_EUCINDEX("M/S", &v_x, &st, 3);
  EQS_EUCDEF("M", label, &m_c, &st, 1, sizeof label);
  EQS_EUCDEF("S", label, &s_c, &st, 1, sizeof label);
  EQS_EUCDEF("KG/M3", label, &d_c, &st, 5, sizeof label);
  EQS_EUCDEF("CP", label, &mu_c, &st, 2, sizeof label);
  EQS_EUCDEF("M/S", label, &v_c, &st, 3, sizeof label);
  const double per_m = value(euc_converted(m_x, m_c, T(1.0), &st));
  const double per_s = value(euc_converted(s_x, s_c, T(1.0), &st));
  const double f_d = value(euc_converted(d_c, d_x, T(1.0), &st));
  const double f_mu = value(euc_converted(mu_c, mu_x, T(1.0), &st));
  const double f_v = value(euc_converted(v_c, v_x, T(1.0), &st));
  double p_f = 0.0, p_o = 0.0;
  gascat::kpa_to_current(luerr, lulog, &p_f, &p_o, &st);
  if (st != 0 || !(per_m > 0.0) || !(per_s > 0.0) || !(p_f > 0.0)) {
    *ierr += 1;
    return;
  }
  u.fL = 1.0 / per_m;
  u.gC = kGravity * per_m / (per_s * per_s);
  u.fD = f_d;
  u.fMu = f_mu;
  u.fV = f_v;
  u.pF = p_f;
  u.pO = p_o;
  u.done = true;
}

// What an evaluation takes besides the variables and the property blocks.
struct Call {
  i64 nv = 0;
  const i64* nums = nullptr;
  bool vertical = true, angle = false;
  i64 w = 0;                      // water position, 1 .. NV
  const double* conv = nullptr;   // the instance's 44 conversion factors
  const i64* topt = nullptr;
  const void* res10 = nullptr;    // handed to the coke thermal properties
  const void* famw = nullptr;
  i64 luerr = 0, lulog = 0;
  i64* ierr = nullptr;
  const EqnUnits* u = nullptr;
};

// The call of one evaluation from the routine's arguments; false (one error
// added) for a component count outside 1 .. 175, a coke make-up other than
// 6 or a water position outside the list, which the block's rows cannot
// hold.
inline bool make_call(Call& c, i64 nv, const i64* nums, const i64* iopt, i64 ncoke, const double* conv,
                      const i64* topt, const void* res10, const void* famw, i64 luerr, i64 lulog, i64* ierr) {
  const Options op(iopt);
  if (nv < 1 || nv > kMaxComp || ncoke != kCoke || op.water < 1 || op.water > nv) {
    *ierr += 1;
    return false;
  }
  c.nv = nv;
  c.nums = nums;
  c.vertical = op.vertical;
  c.angle = op.angle;
  c.w = op.water;
  c.conv = conv;
  c.topt = topt;
  c.res10 = res10;
  c.famw = famw;
  c.luerr = luerr;
  c.lulog = lulog;
  c.ierr = ierr;
  return true;
}

// The failure of a vapour property call: three lines without a box to
// LUERR and then LULOG.
void thermo_failure(i64 luerr, i64 lulog);

// The conversion factors of the instance that the rows use (words 1-based).
struct Factors {
  double u1, u5, u11, u12, u14, u15, u19, u20, u23, u24, u25;
  explicit Factors(const double* c)
      : u1(c[0]), u5(c[4]), u11(c[10]), u12(c[11]), u14(c[13]), u15(c[14]), u19(c[18]), u20(c[19]), u23(c[22]),
        u24(c[23]), u25(c[24]) {}
};

// The block's variables by position.
template <class T>
struct Vars {
  const T* x;
  const Offsets& o;
  const T& operator()(int v, i64 k = 0) const { return x[o.o[v] - 1 + k]; }
  const T* ptr(int v, i64 k = 0) const { return x + (o.o[v] - 1 + k); }
};

// The guarded power of the host with the band 1e-6: EQS_EPOWDX on double;
// on Fwd its forward derivative, whose slope at a base of exactly 0 is 0.
inline double epow(double x, double p) { return fcc::epow(x, p, kPowBand); }
inline Fwd epow(const Fwd& x, double p) { return band_pow(x, p, kPowBand); }

// sin(a·3.14159/180) of an angle in degrees; its derivative takes the
// slope 0.01745327777777778 per degree.
template <class T>
T sine_of_degrees(const T& a) {
  const double r = value(a) * kPi / 180.0;
  return chain(std::sin(r), std::cos(r) * kRadPerDeg, a);
}

// The sign term of a velocity: -1 below 0, +1 otherwise; no derivative.
template <class T>
double sign_of(const T& v) {
  return value(v) < 0.0 ? -1.0 : 1.0;
}

// The outlet vapour's properties at T and P into RL, RV and R3..R6; false
// (with the failure lines) when IERR is not 0 afterwards.
template <class T>
bool vapour_properties(const Call& c, const Vars<T>& X, const T& t, const T& p, T* rl, T* rv, T* r3, T* r4, T* r5,
                       double* r6) {
  thermo_props(c.topt, 1, c.nv, c.nums, X.ptr(OUTLET_VAP_Y), X.ptr(OUTLET_VAP_Y), t, p, rl, rv, r3, r4, r5, r6,
               c.ierr);
  if (*c.ierr == 0) return true;
  thermo_failure(c.luerr, c.lulog);
  return false;
}

// The outlet catalyst's coke thermal properties into CK.
template <class T>
void solid_properties(const Call& c, const Vars<T>& X, T* ck) {
  coke_props(c.res10, X.ptr(OUTLET_COKE_ON_CAT), X(OUTLET_SOLID_TEMP), X(OUTLET_SOLID_PRES), X(OUTLET_CAT_DENS),
             X(OUTLET_COKE_DENS), X(OUTLET_CAT_CP), X(OUTLET_COKE_CP), ck, c.famw, c.ierr);
}

// The molecular weight of water, the component at position W.
inline double water_weight(const Call& c) {
  const i64 one = 1;
  double mw = 0.0;
  EQS_COMPMW(&one, &c.nums[c.w - 1], &mw, c.ierr);
  return mw;
}

// The residuals into F, in the order of the rows; returns the number of
// rows written (all of them, or those before a failed property call).
template <class T>
i64 residuals(const Call& c, const Offsets& o, const T* x, T* f, T* ck, T* rl, T* rv, T* r3, T* r4, T* r5,
              double* r6) {
  using std::fabs;
  const Vars<T> X{x, o};
  const Factors u(c.conv);
  const EqnUnits& e = *c.u;
  // Pressure drops in kPa by the factor alone.
  const double pf = e.pF;
  const auto kpa = [pf](const T& p) { return pf * p; };
  const double fl = e.fL, fd = e.fD, fv = e.fV;
  const T s_theta = sine_of_degrees(X(TRLINE_ANGLE_INCL));
  const bool vert = c.vertical;
  i64 r = 0;

  // Inlet vapour, balances and the pressure of the line.
  const T mw_in = stream_mw(c.nv, c.nums, X.ptr(INLET_VAP_Y));
  f[r++] = X(INLET_VAP_MASS) - mw_in * u.u1 * X(INLET_VAP_MOLE);
  f[r++] = X(INLET_VAP_DENSITY) * X(INLET_VAP_MVOL) * X(INLET_VAP_MOLE) - u.u20 * X(INLET_VAP_MASS);
  f[r++] = X(INLET_STM_DP_IN) - X(INLET_STM_PRES) + X(INLET_VAP_PRES);
  T ysum = X(OUTLET_VAP_Y, 0);
  for (i64 k = 1; k < c.nv; ++k) ysum += X(OUTLET_VAP_Y, k);
  f[r++] = ysum - 1.0;
  f[r++] = u.u11 * (X(INLET_VAP_ENTH) * X(INLET_VAP_MOLE) + X(INLET_STM_MOLE) * X(INLET_STM_ENTH) -
                    X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_ENTH)) +
           u.u12 * (X(INLET_SOLID_MASS) * X(INLET_SOLID_ENTH) - X(OUTLET_SOLID_MASS) * X(OUTLET_SOLID_ENTH)) -
           X(HEAT_LOSS);
  f[r++] = X(OUTLET_VAP_PRES) + X(INLET_VAP_DP_IN) - X(TRLINE_DELTA_P) - X(INLET_VAP_PRES);

  // The outlet vapour's properties and composition.
  if (!vapour_properties(c, X, X(OUTLET_VAP_TEMP), X(OUTLET_VAP_PRES), rl, rv, r3, r4, r5, r6)) return r;
  f[r++] = X(OUTLET_VAP_ENTH) - rv[2];
  f[r++] = X(OUTLET_VAP_MVOL) - rv[1];
  f[r++] = X(VAP_VISCOSITY) - rv[9];
  f[r++] = X(VAP_CP) - rv[6];
  f[r++] = X(VAP_TH_COND) - rv[10];
  for (i64 k = 0; k < c.nv; ++k) {
    T row = X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_Y, k);
    if (k + 1 == c.w) row -= X(INLET_STM_MOLE) * X(INLET_STM_H2O);
    f[r++] = row - X(INLET_VAP_MOLE) * X(INLET_VAP_Y, k);
  }
  const double mw_w = water_weight(c);
  f[r++] = X(OUTLET_VAP_MASS) - X(INLET_VAP_MASS) - mw_w * X(INLET_STM_MOLE) * u.u1;
  f[r++] = X(OUTLET_VAP_DENSITY) * X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_MVOL) - u.u20 * X(OUTLET_VAP_MASS);

  // The mean vapour and the outlet catalyst.
  if (!vapour_properties(c, X, X(OUTLET_VAP_TEMP), X(VAP_MEAN_PRES), rl, rv, r3, r4, r5, r6)) return r;
  f[r++] = X(VAP_MEAN_MVOL) - rv[1];
  f[r++] = X(VAP_MEAN_DENS) * X(OUTLET_VAP_MOLE) * X(VAP_MEAN_MVOL) - u.u20 * X(OUTLET_VAP_MASS);
  f[r++] = 2.0 * X(VAP_MEAN_PRES) - X(INLET_VAP_PRES) - X(OUTLET_VAP_PRES);
  f[r++] = X(INLET_SOLID_MASS) - X(OUTLET_SOLID_MASS);
  f[r++] = X(OUTLET_SOLID_TEMP) - X(OUTLET_VAP_TEMP);
  f[r++] = X(OUTLET_SOLID_PRES) - X(OUTLET_VAP_PRES);
  f[r++] = X(OUTLET_SOLID_PRES) - X(INLET_SOLID_PRES) + X(INLET_SOLID_DP_IN) - X(TRLINE_DELTA_P);
  solid_properties(c, X, ck);
  f[r++] = X(OUTLET_SOLID_ENTH) - ck[0];
  f[r++] = X(OUTLET_SOLID_DENS) - ck[1];
  for (int v : {OUTLET_CAT_DIAM, OUTLET_CAT_DENS, OUTLET_COKE_DENS, OUTLET_CAT_CP, OUTLET_COKE_CP})
    f[r++] = X(v) - X(v - (OUTLET_CAT_DIAM - INLET_CAT_DIAM));
  for (i64 k = 0; k < kCoke; ++k) f[r++] = X(OUTLET_COKE_ON_CAT, k) - X(INLET_COKE_ON_CAT, k);
  f[r++] = X(OUTLET_CAT_NIEQ) - X(INLET_CAT_NIEQ);

  // Voidage, geometry and inventory.
  const T& area = X(TRLINE_SEC_AREA);
  const T& e_m = X(VOID_FRAC_MEAN);
  const T& d_i = X(TRLINE_INNER_DIAM);
  const T& len = X(TRLINE_TOTAL_LENGTH);
  f[r++] = X(INLET_SOLID_MASS) - u.u5 * X(INLET_SOLID_DENS) * (1.0 - X(VOID_FRAC_IN)) * X(SOLID_VEL_IN) * area;
  f[r++] = X(OUTLET_SOLID_MASS) - u.u5 * X(OUTLET_SOLID_DENS) * (1.0 - X(VOID_FRAC_OUT)) * X(SOLID_VEL_OUT) * area;
  f[r++] = 2.0 * e_m - X(VOID_FRAC_IN) - X(VOID_FRAC_OUT);
  f[r++] = X(TRLINE_LENGTH_END) - X(TRLINE_LENGTH_INIT) - len;
  f[r++] = X(TRLINE_BULK_DENS) - e_m * X(VAP_MEAN_DENS) - X(OUTLET_SOLID_DENS) * (1.0 - e_m);
  f[r++] = X(TRLINE_CAT_INV) - u.u19 * X(TRLINE_BULK_DENS) * X(TRLINE_VOLUME);
  f[r++] = X(TRLINE_OUTER_DIAM) - 2.0 * X(TRLINE_WALL_THCK) - d_i;
  f[r++] = area - 0.7853975 * u.u14 * d_i * d_i;
  f[r++] = X(TRLINE_VOLUME) - 0.7853975 * u.u15 * len * d_i * d_i;

  // The pressure change: vapour, solid and bend parts, their terms.
  f[r++] = kpa(X(TRLINE_DELTA_P)) + kpa(X(TRLINE_VAP_DP)) + kpa(X(TRLINE_BEND_DP)) + kpa(X(TRLINE_SOLID_DP));
  f[r++] = kpa(X(TRLINE_VAP_DP)) - X(TRLINE_VAP_DP_PARM) * (kpa(X(TRLINE_VAP_ACL_DP)) +
                                                           kpa(X(TRLINE_VAP_FRICTION_DP)) + kpa(X(TRLINE_VAP_HEAD_DP)));
  f[r++] = kpa(X(TRLINE_SOLID_DP)) -
           X(TRLINE_SOLID_DP_PARM) *
               (kpa(X(TRLINE_SOLID_FRICTION_DP)) + kpa(X(TRLINE_SOLID_ACL_DP)) + kpa(X(TRLINE_SOLID_HEAD_DP)));
  f[r++] = kpa(X(TRLINE_BEND_DP)) - X(TRLINE_BEND_DP_PARM) * (kpa(X(TRLINE_VAP_DP)) + kpa(X(TRLINE_SOLID_DP)));
  if (c.angle)
    f[r++] = kpa(X(TRLINE_VAP_HEAD_DP)) -
             kGravityKilo * X(TRLINE_VAP_HEAD_DP_PARM) * s_theta * X(VAP_MEAN_DENS) * e_m * len * fl * fd;
  else if (vert)
    f[r++] = kpa(X(TRLINE_VAP_HEAD_DP)) - kGravityKilo * X(TRLINE_VAP_HEAD_DP_PARM) * X(VAP_MEAN_DENS) * e_m * len *
                                              fl * fd;
  else
    f[r++] = X(TRLINE_VAP_HEAD_DP);
  const T& v_m = X(VAP_SPF_VEL_MEAN);
  f[r++] = fl * (kpa(X(TRLINE_VAP_FRICTION_DP)) * d_i - 0.002 * X(TRLINE_VAP_FRICTION_DP_PARM) *
                                                            X(TRLINE_VAP_FRICTION_FACT) * fd * X(VAP_MEAN_DENS) * len *
                                                            (fv * fv) * v_m * fabs(v_m));
  f[r++] = X(TRLINE_VAP_FRICTION_TERM) - (1.7632 * dln(0.5 * d_i / X(WALL_ROUGHNESS)) + 3.36);
  f[r++] = X(TRLINE_VAP_FRICTION_FACT) * X(TRLINE_VAP_FRICTION_TERM) * X(TRLINE_VAP_FRICTION_TERM) -
           X(TRLINE_VAP_FRICTION_PARM);
  f[r++] = fl * (kpa(X(TRLINE_SOLID_FRICTION_DP)) * d_i - 0.002 * X(TRLINE_SOLID_FRICTION_DP_PARM) * fd *
                                                              X(INLET_SOLID_DENS) * (1.0 - e_m) * len *
                                                              X(TRLINE_SOLID_FRICTION_FACT) * fv * X(SOLID_VEL_MEAN));
  if (vert) {
    f[r++] = X(TRLINE_SOLID_FRICTION_TERM) - fv * X(SOLID_VEL_MEAN) * e_m * e_m * e_m;
    f[r++] = X(TRLINE_SOLID_FRICTION_FACT) * X(TRLINE_SOLID_FRICTION_TERM) -
             12.2 * X(TRLINE_SOLID_FRICTION_PARM) * (1.0 - e_m);
  } else {
    const T slip = X(MEAN_SLIP_RATIO) - 1.0;
    f[r++] = X(TRLINE_SOLID_FRICTION_TERM) - slip * slip;
    f[r++] = X(INLET_CAT_DIAM) * X(INLET_SOLID_DENS) * X(TRLINE_SOLID_FRICTION_FACT) -
             0.375 * X(TRLINE_SOLID_FRICTION_PARM) * X(VAP_MEAN_DENS) * X(PART_DRAG_COEF) * d_i *
                 X(TRLINE_SOLID_FRICTION_TERM);
  }
  if (c.angle)
    f[r++] = kpa(X(TRLINE_SOLID_HEAD_DP)) - kGravityKilo * X(TRLINE_SOLID_HEAD_DP_PARM) * s_theta * fl * fd *
                                                X(INLET_SOLID_DENS) * (1.0 - e_m) * len;
  else if (vert)
    f[r++] = kpa(X(TRLINE_SOLID_HEAD_DP)) -
             kGravityKilo * X(TRLINE_SOLID_HEAD_DP_PARM) * fl * fd * X(INLET_SOLID_DENS) * (1.0 - e_m) * len;
  else
    f[r++] = X(TRLINE_SOLID_HEAD_DP);
  const T& vo = X(VAP_VEL_OUT);
  const T& vi = X(VAP_VEL_IN);
  f[r++] = 2.0 * kpa(X(TRLINE_VAP_ACL_DP)) -
           0.001 * X(TRLINE_VAP_ACL_DP_PARM) * (fv * fv) * fd *
               (X(OUTLET_VAP_DENSITY) * vo * fabs(vo) * X(VOID_FRAC_OUT) -
                X(INLET_VAP_DENSITY) * vi * fabs(vi) * X(VOID_FRAC_IN));
  const T& so = X(SOLID_VEL_OUT);
  const T& si = X(SOLID_VEL_IN);
  f[r++] = 2.0 * kpa(X(TRLINE_SOLID_ACL_DP)) -
           0.001 * X(TRLINE_SOLID_ACL_DP_PARM) * (fv * fv) * fd *
               ((1.0 - X(VOID_FRAC_OUT)) * X(OUTLET_SOLID_DENS) * so * fabs(so) -
                (1.0 - X(VOID_FRAC_IN)) * X(INLET_SOLID_DENS) * si * fabs(si));

  // Velocities.
  f[r++] = area * X(VAP_SPF_VEL_IN) - u.u25 * X(INLET_VAP_MOLE) * X(INLET_VAP_MVOL);
  f[r++] = area * X(VAP_SPF_VEL_OUT) - u.u25 * X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_MVOL);
  f[r++] = X(VAP_SPF_VEL_MEAN) - 0.5 * (X(VAP_SPF_VEL_IN) + X(VAP_SPF_VEL_OUT));
  f[r++] = X(VOID_FRAC_IN) * X(VAP_VEL_IN) - X(VAP_SPF_VEL_IN);
  f[r++] = X(VAP_VEL_OUT) * X(VOID_FRAC_OUT) - X(VAP_SPF_VEL_OUT);
  f[r++] = X(VAP_VEL_MEAN) * e_m - X(VAP_SPF_VEL_MEAN);
  if (vert) {
    f[r++] = fv * (X(SOLID_VEL_IN) - X(VAP_VEL_IN) + X(PAR_TERM_VEL) * X(SLIP_FACT_PARM_IN));
    f[r++] = fv * (X(SOLID_VEL_OUT) - X(VAP_VEL_OUT) + X(PAR_TERM_VEL) * X(SLIP_FACT_PARM_OUT));
  } else {
    // Both ends take the factor of the inlet catalyst.
    const T h_in = epow(fl * X(INLET_CAT_DIAM), 0.3) * epow(fd * X(INLET_CAT_DENS), 0.5);
    f[r++] = X(SOLID_VEL_IN) * X(SLIP_FACT_PARM_IN) - (1.0 - 0.0638 * h_in) * X(VAP_SPF_VEL_IN);
    const T h_out = epow(fl * X(INLET_CAT_DIAM), 0.3) * epow(fd * X(INLET_CAT_DENS), 0.5);
    f[r++] = X(SOLID_VEL_OUT) * X(SLIP_FACT_PARM_OUT) - (1.0 - 0.0638 * h_out) * X(VAP_SPF_VEL_OUT);
  }
  f[r++] = X(SOLID_VEL_MEAN) - 0.5 * (X(SOLID_VEL_IN) + X(SOLID_VEL_OUT));

  // The particle relations.
  const T& mu = X(VAP_VISCOSITY);
  const T& rho_g = X(VAP_MEAN_DENS);
  if (vert) {
    f[r++] = 0.75 * X(PART_DRAG_COEF) * X(REY_NO_PART) * X(REY_NO_PART) - X(ARCHEMEDES_NO);
    f[r++] = epow(X(ARCHEMEDES_NO) * mu * mu, kThird) -
             epow(e.gC * (X(INLET_CAT_DENS) - rho_g) * rho_g, kThird) * X(INLET_CAT_DIAM) * u.u23;
    f[r++] = X(NDIM_PART_DIAM) * X(NDIM_PART_DIAM) * X(NDIM_PART_DIAM) - X(ARCHEMEDES_NO);
    const T q = fd * fd * rho_g * rho_g / (kGravityKilo * e.fMu * mu * fd * (X(INLET_CAT_DENS) - rho_g));
    f[r++] = X(NDIM_TERM_VEL) - fv * X(PAR_TERM_VEL) * epow(q, kThird);
    f[r++] = (18.0 + 0.591 * epow(X(NDIM_PART_DIAM), 1.5)) * X(NDIM_TERM_VEL) - X(NDIM_PART_DIAM) * X(NDIM_PART_DIAM);
  } else {
    f[r++] = epow(X(REY_NO_PART), 0.6) * X(PART_DRAG_COEF) - 18.5;
  }
  f[r++] = X(MEAN_SLIP_RATIO) * X(SOLID_VEL_MEAN) - X(VAP_VEL_MEAN);
  f[r++] = X(SOLID_VEL_MEAN) - X(VAP_VEL_MEAN) + X(MEAN_SLIP_VEL);
  f[r++] = X(REY_NO_PIPE) * mu - u.u24 * d_i * X(VAP_SPF_VEL_MEAN) * rho_g;
  if (vert)
    f[r++] = X(REY_NO_PART) * mu - u.u24 * X(INLET_CAT_DIAM) * X(PAR_TERM_VEL) * rho_g;
  else
    f[r++] = X(REY_NO_PART) * mu - u.u24 * X(INLET_CAT_DIAM) * rho_g * X(MEAN_SLIP_VEL);

  // Wall, heat loss and total enthalpy.
  f[r++] = X(WALL_AREA) - kPi * u.u14 * len * X(TRLINE_OUTER_DIAM);
  f[r++] = X(HEAT_LOSS) - X(HEAT_LOSS_PARM) * X(WALL_AREA);
  f[r++] = X(TOT_ENTH) - u.u12 * X(OUTLET_SOLID_MASS) * X(OUTLET_SOLID_ENTH) -
           u.u11 * X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_ENTH);
  return r;
}

// The structural twin: the same rows and property calls, each row the sum of
// its operands in the listed order of the family's twin (constants folded
// into one, a squared operand twice, the factors of several terms once per
// term, the pressure factor and offset once per converted pressure of the
// original rows). Row nv + 12 keeps its linear form; row nv + 35 subtracts
// the inlet void fraction. The sine is that of the angle as it stands.
template <class T>
i64 twin(const Call& c, const Offsets& o, const T* x, T* f, T* ck, T* rl, T* rv, T* r3, T* r4, T* r5, double* r6) {
  using std::sin;
  const Vars<T> X{x, o};
  const Factors u(c.conv);
  const EqnUnits& e = *c.u;
  const double pf = e.pF, po = e.pO, fl = e.fL, fd = e.fD, fv = e.fV, fmu = e.fMu, gc = e.gC;
  const T sine = sin(X(TRLINE_ANGLE_INCL));
  const bool vert = c.vertical;
  i64 r = 0;

  const T mw_in = stream_mw(c.nv, c.nums, X.ptr(INLET_VAP_Y));
  f[r++] = mw_in + u.u1 + X(INLET_VAP_MASS) + X(INLET_VAP_MOLE);
  f[r++] = X(INLET_VAP_DENSITY) + X(INLET_VAP_MVOL) + u.u20 + X(INLET_VAP_MASS) + X(INLET_VAP_MOLE);
  f[r++] = X(INLET_STM_DP_IN) + X(INLET_STM_PRES) + X(INLET_VAP_PRES);
  T ysum = X(OUTLET_VAP_Y, 0);
  for (i64 k = 1; k < c.nv; ++k) ysum += X(OUTLET_VAP_Y, k);
  f[r++] = ysum + 1.0;
  f[r++] = X(INLET_VAP_ENTH) + X(INLET_STM_MOLE) + X(INLET_STM_ENTH) + X(INLET_SOLID_MASS) + X(INLET_SOLID_ENTH) +
           X(OUTLET_SOLID_MASS) + X(OUTLET_SOLID_ENTH) + X(OUTLET_VAP_MOLE) + X(OUTLET_VAP_ENTH) + X(HEAT_LOSS) +
           X(INLET_VAP_MOLE) + u.u11 + u.u11 + u.u11 + u.u12 + u.u12;
  f[r++] = X(OUTLET_VAP_PRES) + X(INLET_VAP_DP_IN) + X(TRLINE_DELTA_P) + X(INLET_VAP_PRES) + pf + pf + pf + po + po +
           po;

  if (!vapour_properties(c, X, X(OUTLET_VAP_TEMP), X(OUTLET_VAP_PRES), rl, rv, r3, r4, r5, r6)) return r;
  f[r++] = X(OUTLET_VAP_ENTH) + rv[2];
  f[r++] = X(OUTLET_VAP_MVOL) + rv[1];
  f[r++] = X(VAP_VISCOSITY) + rv[9];
  f[r++] = X(VAP_CP) + rv[6];
  f[r++] = X(VAP_TH_COND) + rv[10];
  for (i64 k = 0; k < c.nv; ++k) {
    if (k + 1 == c.w)
      f[r++] = X(INLET_VAP_MOLE) + X(INLET_STM_MOLE) + X(OUTLET_VAP_MOLE) + X(INLET_STM_H2O) + X(OUTLET_VAP_Y, k) +
               X(INLET_VAP_Y, k);
    else
      f[r++] = X(OUTLET_VAP_Y, k) + X(INLET_VAP_MOLE) + X(OUTLET_VAP_MOLE) + X(INLET_VAP_Y, k);
  }
  const double mw_w = water_weight(c);
  f[r++] = X(OUTLET_VAP_MASS) - X(INLET_VAP_MASS) - mw_w * X(INLET_STM_MOLE) * u.u1;
  f[r++] = X(OUTLET_VAP_DENSITY) + X(OUTLET_VAP_MOLE) + X(OUTLET_VAP_MVOL) + u.u20 + X(OUTLET_VAP_MASS);

  if (!vapour_properties(c, X, X(OUTLET_VAP_TEMP), X(VAP_MEAN_PRES), rl, rv, r3, r4, r5, r6)) return r;
  f[r++] = rv[1] + X(VAP_MEAN_MVOL);
  f[r++] = X(VAP_MEAN_DENS) + X(OUTLET_VAP_MOLE) + X(OUTLET_VAP_MASS) + u.u20 + X(VAP_MEAN_MVOL);
  f[r++] = X(VAP_MEAN_PRES) + 2.0 + X(INLET_VAP_PRES) + X(OUTLET_VAP_PRES);
  f[r++] = X(INLET_SOLID_MASS) + X(OUTLET_SOLID_MASS);
  f[r++] = X(OUTLET_SOLID_TEMP) + X(OUTLET_VAP_TEMP);
  f[r++] = X(OUTLET_VAP_PRES) + X(OUTLET_SOLID_PRES);
  f[r++] = X(INLET_SOLID_PRES) + X(INLET_SOLID_DP_IN) + X(TRLINE_DELTA_P) + X(OUTLET_SOLID_PRES);
  solid_properties(c, X, ck);
  f[r++] = X(OUTLET_SOLID_ENTH) + ck[0];
  f[r++] = ck[1] + X(OUTLET_SOLID_DENS);
  for (int v : {OUTLET_CAT_DIAM, OUTLET_CAT_DENS, OUTLET_COKE_DENS, OUTLET_CAT_CP, OUTLET_COKE_CP})
    f[r++] = X(v) + X(v - (OUTLET_CAT_DIAM - INLET_CAT_DIAM));
  for (i64 k = 0; k < kCoke; ++k) f[r++] = X(OUTLET_COKE_ON_CAT, k) + X(INLET_COKE_ON_CAT, k);
  f[r++] = X(OUTLET_CAT_NIEQ) + X(INLET_CAT_NIEQ);

  const T& area = X(TRLINE_SEC_AREA);
  const T& e_m = X(VOID_FRAC_MEAN);
  const T& d_i = X(TRLINE_INNER_DIAM);
  const T& len = X(TRLINE_TOTAL_LENGTH);
  f[r++] = X(INLET_SOLID_MASS) + 1.0 + u.u5 + X(INLET_SOLID_DENS) - X(VOID_FRAC_IN) + X(SOLID_VEL_IN) + area;
  f[r++] = X(SOLID_VEL_OUT) + 1.0 + X(OUTLET_SOLID_DENS) + X(OUTLET_SOLID_MASS) + u.u5 + area + X(VOID_FRAC_OUT);
  f[r++] = X(VOID_FRAC_IN) + 2.0 + X(VOID_FRAC_OUT) + e_m;
  f[r++] = X(TRLINE_LENGTH_END) + X(TRLINE_LENGTH_INIT) + len;
  f[r++] = X(OUTLET_SOLID_DENS) + 1.0 + X(TRLINE_BULK_DENS) + X(VAP_MEAN_DENS) + e_m + e_m;
  f[r++] = X(TRLINE_CAT_INV) + u.u19 + X(TRLINE_BULK_DENS) + X(TRLINE_VOLUME);
  f[r++] = X(TRLINE_WALL_THCK) + 2.0 + X(TRLINE_OUTER_DIAM) + d_i;
  f[r++] = u.u14 + 3.39159 + area + d_i + d_i;
  f[r++] = 3.39159 + u.u15 + X(TRLINE_VOLUME) + len + d_i + d_i;

  f[r++] = X(TRLINE_DELTA_P) + X(TRLINE_VAP_DP) + X(TRLINE_SOLID_DP) + X(TRLINE_BEND_DP) + pf + pf + pf + pf + po +
           po + po + po;
  f[r++] = X(TRLINE_VAP_DP_PARM) + X(TRLINE_VAP_ACL_DP) + X(TRLINE_VAP_DP) + X(TRLINE_VAP_FRICTION_DP) +
           X(TRLINE_VAP_HEAD_DP) + pf + pf + pf + pf + po + po + po + po;
  f[r++] = X(TRLINE_SOLID_DP_PARM) + X(TRLINE_SOLID_FRICTION_DP) + X(TRLINE_SOLID_ACL_DP) +
           X(TRLINE_SOLID_HEAD_DP) + X(TRLINE_SOLID_DP) + pf + pf + pf + pf + po + po + po + po;
  f[r++] = X(TRLINE_BEND_DP_PARM) + X(TRLINE_VAP_DP) + X(TRLINE_SOLID_DP) + X(TRLINE_BEND_DP) + pf + pf + pf + po +
           po + po;
  if (c.angle)
    f[r++] = 9.807599617004394 + X(TRLINE_VAP_HEAD_DP_PARM) + sine + X(TRLINE_VAP_HEAD_DP) + pf + po +
             X(VAP_MEAN_DENS) + e_m + len + fl + fd;
  else if (vert)
    f[r++] = 9.807599617004394 + X(TRLINE_VAP_HEAD_DP_PARM) + X(TRLINE_VAP_HEAD_DP) + pf + po + X(VAP_MEAN_DENS) +
             e_m + len + fl + fd;
  else
    f[r++] = X(TRLINE_VAP_HEAD_DP);
  const T& v_m = X(VAP_SPF_VEL_MEAN);
  f[r++] = 4.001 + fv + X(TRLINE_VAP_FRICTION_DP_PARM) + X(TRLINE_VAP_FRICTION_FACT) + X(TRLINE_VAP_FRICTION_DP) +
           pf + po + X(VAP_MEAN_DENS) + len + d_i + fl + fl + fd + v_m + v_m + sign_of(v_m);
  const T ln_arg = 2.0 + X(WALL_ROUGHNESS) + d_i;
  f[r++] = 5.1232 + dln(ln_arg) + X(TRLINE_VAP_FRICTION_TERM);
  f[r++] = X(TRLINE_VAP_FRICTION_FACT) + X(TRLINE_VAP_FRICTION_PARM) + X(TRLINE_VAP_FRICTION_TERM) +
           X(TRLINE_VAP_FRICTION_TERM);
  const T& vs_m = X(SOLID_VEL_MEAN);
  f[r++] = 5.001 + X(TRLINE_SOLID_FRICTION_DP) + X(TRLINE_SOLID_FRICTION_DP_PARM) + fl + fl + vs_m + vs_m +
           sign_of(vs_m) + pf + po + X(INLET_SOLID_DENS) + e_m + len + d_i + X(TRLINE_SOLID_FRICTION_FACT) + fd + fv;
  if (vert) {
    f[r++] = vs_m + 3.0 + e_m + fv + X(TRLINE_SOLID_FRICTION_TERM);
    f[r++] = 13.2 + X(TRLINE_SOLID_FRICTION_PARM) + e_m + X(TRLINE_SOLID_FRICTION_FACT) +
             X(TRLINE_SOLID_FRICTION_TERM);
  } else {
    f[r++] = X(MEAN_SLIP_RATIO) + 3.0 + X(TRLINE_SOLID_FRICTION_TERM);
    f[r++] = 0.375 + X(INLET_CAT_DIAM) + X(TRLINE_SOLID_FRICTION_PARM) + X(VAP_MEAN_DENS) + X(PART_DRAG_COEF) +
             X(INLET_SOLID_DENS) + d_i + X(TRLINE_SOLID_FRICTION_FACT) + X(TRLINE_SOLID_FRICTION_TERM);
  }
  if (c.angle)
    f[r++] = 1010.8065996170044 + X(TRLINE_SOLID_HEAD_DP) + X(TRLINE_SOLID_HEAD_DP_PARM) + sine + fl + pf + po +
             X(INLET_SOLID_DENS) + e_m + len + fd;
  else if (vert)
    f[r++] = 10.807599617004394 + X(TRLINE_SOLID_HEAD_DP) + X(TRLINE_SOLID_HEAD_DP_PARM) + fl + pf + po +
             X(INLET_SOLID_DENS) + e_m + len + fd;
  else
    f[r++] = X(TRLINE_SOLID_HEAD_DP);
  const T& vo = X(VAP_VEL_OUT);
  const T& vi = X(VAP_VEL_IN);
  f[r++] = 6.0009999999999994 + X(TRLINE_VAP_ACL_DP) + X(TRLINE_VAP_ACL_DP_PARM) + X(OUTLET_VAP_DENSITY) +
           X(INLET_VAP_DENSITY) + pf + po + fd + fd + fv + fv + vo + vo + sign_of(vo) + vi + vi + sign_of(vi) +
           X(VOID_FRAC_IN) + X(VOID_FRAC_OUT);
  const T& so = X(SOLID_VEL_OUT);
  const T& si = X(SOLID_VEL_IN);
  f[r++] = 8.001 + X(TRLINE_SOLID_ACL_DP) + X(TRLINE_SOLID_ACL_DP_PARM) + X(OUTLET_SOLID_DENS) + pf + po +
           X(INLET_SOLID_DENS) + fd + fd + fv + fv + X(VOID_FRAC_IN) + X(VOID_FRAC_OUT) + so + so + sign_of(so) +
           si + si + sign_of(si);

  f[r++] = X(INLET_VAP_MOLE) + X(INLET_VAP_MVOL) + area + X(VAP_SPF_VEL_IN) + u.u25;
  f[r++] = X(OUTLET_VAP_MOLE) + X(OUTLET_VAP_MVOL) + area + u.u25 + X(VAP_SPF_VEL_OUT);
  f[r++] = 0.5 + v_m + X(VAP_SPF_VEL_IN) + X(VAP_SPF_VEL_OUT);
  f[r++] = X(VOID_FRAC_IN) + X(VAP_VEL_IN) + X(VAP_SPF_VEL_IN);
  f[r++] = X(VAP_VEL_OUT) + X(VOID_FRAC_OUT) + X(VAP_SPF_VEL_OUT);
  f[r++] = X(VAP_VEL_MEAN) + e_m + v_m;
  if (vert) {
    f[r++] = X(SLIP_FACT_PARM_IN) + X(PAR_TERM_VEL) + fv + fv + fv + X(VAP_VEL_IN) + X(SOLID_VEL_IN);
    f[r++] = X(VAP_VEL_OUT) + X(SLIP_FACT_PARM_OUT) + X(PAR_TERM_VEL) + X(SOLID_VEL_OUT) + fv + fv + fv;
  } else {
    const T d_in = fl + X(INLET_CAT_DIAM);
    const T rho_in = fd + X(INLET_CAT_DENS);
    f[r++] = 1.0638 + epow(d_in, 0.3) + epow(rho_in, 0.5) + X(SLIP_FACT_PARM_IN) + X(VAP_SPF_VEL_IN) +
             X(SOLID_VEL_IN);
    const T d_out = fl + X(INLET_CAT_DIAM);
    const T rho_out = fd + X(INLET_CAT_DENS);
    f[r++] = 1.0638 + epow(d_out, 0.3) + epow(rho_out, 0.5) + X(SLIP_FACT_PARM_OUT) + X(VAP_SPF_VEL_OUT) +
             X(SOLID_VEL_OUT);
  }
  f[r++] = 0.5 + vs_m + X(SOLID_VEL_IN) + X(SOLID_VEL_OUT);
  const T& mu = X(VAP_VISCOSITY);
  const T& rho_g = X(VAP_MEAN_DENS);
  if (vert) {
    f[r++] = 0.75 + X(ARCHEMEDES_NO) + X(PART_DRAG_COEF) + X(REY_NO_PART) + X(REY_NO_PART);
    const T ar_base = X(ARCHEMEDES_NO) + mu + mu;
    const T g_base = X(INLET_CAT_DENS) + rho_g + rho_g + gc;
    f[r++] = epow(ar_base, kThird) + epow(g_base, kThird) + X(INLET_CAT_DIAM) + u.u23;
    f[r++] = 3.0 + X(NDIM_PART_DIAM) + X(ARCHEMEDES_NO);
    const T q_base = 11.807599617004394 + fmu + mu + X(INLET_CAT_DENS) + fd + fd + rho_g + rho_g + rho_g;
    f[r++] = fv + epow(q_base, kThird) + X(NDIM_TERM_VEL) + X(PAR_TERM_VEL);
    f[r++] = 22.079 + epow(X(NDIM_PART_DIAM), 1.5) + X(NDIM_TERM_VEL) + X(NDIM_PART_DIAM) + X(NDIM_PART_DIAM);
  } else {
    f[r++] = 18.5 + epow(X(REY_NO_PART), 0.6) + X(PART_DRAG_COEF);
  }
  f[r++] = X(MEAN_SLIP_RATIO) + vs_m + X(VAP_VEL_MEAN);
  f[r++] = vs_m + X(VAP_VEL_MEAN) + X(MEAN_SLIP_VEL);
  f[r++] = X(REY_NO_PIPE) + d_i + v_m + mu + rho_g + u.u24;
  if (vert)
    f[r++] = X(REY_NO_PART) + X(INLET_CAT_DIAM) + X(PAR_TERM_VEL) + mu + rho_g + u.u24;
  else
    f[r++] = X(REY_NO_PART) + X(INLET_CAT_DIAM) + mu + rho_g + X(MEAN_SLIP_VEL) + u.u24;
  f[r++] = kPi + len + X(TRLINE_OUTER_DIAM) + u.u14 + X(WALL_AREA);
  f[r++] = X(HEAT_LOSS) + X(HEAT_LOSS_PARM) + X(WALL_AREA);
  f[r++] = X(TOT_ENTH) + X(OUTLET_SOLID_MASS) + X(OUTLET_SOLID_ENTH) + X(OUTLET_VAP_MOLE) + X(OUTLET_VAP_ENTH) +
           u.u12 + u.u11;
  return r;
}

// One declared entry: its row and block column (1-based), its two flags and
// its kind.
struct Entry {
  i64 row, col;
  bool f1, f2;
  i64 kind;
};

// The declared pattern, row by row in declaration order: EMIT(const Entry&)
// for each entry.
template <class Emit>
void pattern(const Offsets& o, i64 nv, const Options& op, Emit&& emit) {
  i64 row = 1;
  const auto e = [&](int v, i64 k = 0) { emit(Entry{row, o.at(v, k), false, false, 1}); };
  const auto ft = [&](int v, i64 k = 0) { emit(Entry{row, o.at(v, k), false, true, 1}); };
  const auto tt = [&](int v, i64 kind = 1) { emit(Entry{row, o.at(v), true, true, kind}); };
  const auto next = [&] { ++row; };
  const auto fractions = [&](int v) {
    for (i64 k = 0; k < nv; ++k) e(v, k);
  };
  const bool vert = op.vertical;

  fractions(INLET_VAP_Y), e(INLET_VAP_MASS), e(INLET_VAP_MOLE), next();
  e(INLET_VAP_DENSITY), e(INLET_VAP_MOLE), e(INLET_VAP_MVOL), ft(INLET_VAP_MASS), next();
  tt(INLET_STM_DP_IN), tt(INLET_STM_PRES), tt(INLET_VAP_PRES), next();
  for (i64 k = 0; k < nv; ++k) emit(Entry{row, o.at(OUTLET_VAP_Y, k), true, true, 1});
  next();
  e(INLET_VAP_MOLE), e(INLET_VAP_ENTH), e(INLET_STM_MOLE), e(INLET_STM_ENTH), e(INLET_SOLID_MASS),
      e(INLET_SOLID_ENTH), e(OUTLET_SOLID_MASS), e(OUTLET_SOLID_ENTH), e(OUTLET_VAP_MOLE), e(OUTLET_VAP_ENTH),
      ft(HEAT_LOSS), next();
  e(OUTLET_VAP_PRES), e(INLET_VAP_PRES), e(INLET_VAP_DP_IN), e(TRLINE_DELTA_P), next();
  for (int v : {OUTLET_VAP_ENTH, OUTLET_VAP_MVOL, VAP_VISCOSITY, VAP_CP, VAP_TH_COND})
    fractions(OUTLET_VAP_Y), e(OUTLET_VAP_PRES), e(OUTLET_VAP_TEMP), e(v), next();
  for (i64 k = 0; k < nv; ++k) {
    e(OUTLET_VAP_MOLE), e(OUTLET_VAP_Y, k), e(INLET_VAP_MOLE), e(INLET_VAP_Y, k);
    if (k + 1 == op.water) e(INLET_STM_MOLE), e(INLET_STM_H2O);
    next();
  }
  e(OUTLET_VAP_MASS), e(INLET_VAP_MASS), e(INLET_STM_MOLE), next();
  e(OUTLET_VAP_DENSITY), e(OUTLET_VAP_MOLE), e(OUTLET_VAP_MVOL), ft(OUTLET_VAP_MASS), next();
  fractions(OUTLET_VAP_Y), e(VAP_MEAN_PRES), e(OUTLET_VAP_TEMP), e(VAP_MEAN_MVOL), next();
  e(VAP_MEAN_DENS), e(OUTLET_VAP_MOLE), e(VAP_MEAN_MVOL), e(OUTLET_VAP_MASS), next();
  e(VAP_MEAN_PRES), e(INLET_VAP_PRES), e(OUTLET_VAP_PRES), next();
  e(INLET_SOLID_MASS), e(OUTLET_SOLID_MASS), next();
  e(OUTLET_SOLID_TEMP), e(OUTLET_VAP_TEMP), next();
  e(OUTLET_SOLID_PRES), e(OUTLET_VAP_PRES), next();
  e(OUTLET_SOLID_PRES), e(INLET_SOLID_PRES), e(INLET_SOLID_DP_IN), e(TRLINE_DELTA_P), next();
  for (int v : {OUTLET_SOLID_ENTH, OUTLET_SOLID_DENS}) {
    ft(v), e(OUTLET_SOLID_TEMP), e(OUTLET_SOLID_PRES), e(OUTLET_CAT_DENS), e(OUTLET_COKE_DENS), e(OUTLET_CAT_CP),
        e(OUTLET_COKE_CP);
    for (i64 k = 0; k < kCoke; ++k) e(OUTLET_COKE_ON_CAT, k);
    next();
  }
  // The twelve rows that copy a catalyst property.
  const auto copy = [&](int out, int in, i64 k) {
    emit(Entry{row, o.at(out, k), true, true, 3});
    emit(Entry{row, o.at(in, k), true, true, 3});
    next();
  };
  for (int v : {OUTLET_CAT_DIAM, OUTLET_CAT_DENS, OUTLET_COKE_DENS, OUTLET_CAT_CP, OUTLET_COKE_CP})
    copy(v, v - (OUTLET_CAT_DIAM - INLET_CAT_DIAM), 0);
  for (i64 k = 0; k < kCoke; ++k) copy(OUTLET_COKE_ON_CAT, INLET_COKE_ON_CAT, k);
  copy(OUTLET_CAT_NIEQ, INLET_CAT_NIEQ, 0);
  e(INLET_SOLID_MASS), e(INLET_SOLID_DENS), e(VOID_FRAC_IN), e(SOLID_VEL_IN), e(TRLINE_SEC_AREA), next();
  e(OUTLET_SOLID_MASS), e(OUTLET_SOLID_DENS), e(VOID_FRAC_OUT), e(SOLID_VEL_OUT), e(TRLINE_SEC_AREA), next();
  tt(VOID_FRAC_OUT), tt(VOID_FRAC_IN), tt(VOID_FRAC_MEAN), next();
  tt(TRLINE_LENGTH_END), tt(TRLINE_LENGTH_INIT), tt(TRLINE_TOTAL_LENGTH), next();
  tt(TRLINE_BULK_DENS), tt(VOID_FRAC_MEAN), tt(VAP_MEAN_DENS), tt(OUTLET_SOLID_DENS), next();
  tt(TRLINE_CAT_INV), tt(TRLINE_BULK_DENS), tt(TRLINE_VOLUME), next();
  tt(TRLINE_OUTER_DIAM), tt(TRLINE_INNER_DIAM), tt(TRLINE_WALL_THCK), next();
  e(TRLINE_INNER_DIAM), e(TRLINE_SEC_AREA), next();
  e(TRLINE_INNER_DIAM), e(TRLINE_TOTAL_LENGTH), e(TRLINE_VOLUME), next();
  tt(TRLINE_DELTA_P), tt(TRLINE_VAP_DP), tt(TRLINE_SOLID_DP), tt(TRLINE_BEND_DP), next();
  tt(TRLINE_VAP_DP), tt(TRLINE_VAP_DP_PARM), tt(TRLINE_VAP_FRICTION_DP), tt(TRLINE_VAP_HEAD_DP),
      tt(TRLINE_VAP_ACL_DP), next();
  tt(TRLINE_SOLID_DP), tt(TRLINE_SOLID_DP_PARM), tt(TRLINE_SOLID_FRICTION_DP), tt(TRLINE_SOLID_HEAD_DP),
      tt(TRLINE_SOLID_ACL_DP), next();
  e(TRLINE_BEND_DP), e(TRLINE_BEND_DP_PARM), e(TRLINE_VAP_DP), e(TRLINE_SOLID_DP), next();
  // A head row: the bare variable of a sloped line without the angle.
  const auto head = [&](int dp, int parm, int dens) {
    if (!vert && !op.angle) {
      tt(dp, 2);
    } else {
      e(dp), e(parm), e(dens), e(VOID_FRAC_MEAN), e(TRLINE_TOTAL_LENGTH);
      if (op.angle) e(TRLINE_ANGLE_INCL);
    }
    next();
  };
  head(TRLINE_VAP_HEAD_DP, TRLINE_VAP_HEAD_DP_PARM, VAP_MEAN_DENS);
  e(TRLINE_VAP_FRICTION_DP), e(TRLINE_INNER_DIAM), e(TRLINE_VAP_FRICTION_DP_PARM), e(TRLINE_VAP_FRICTION_FACT),
      e(VAP_MEAN_DENS), e(VAP_SPF_VEL_MEAN), e(TRLINE_TOTAL_LENGTH), next();
  e(TRLINE_INNER_DIAM), e(WALL_ROUGHNESS), ft(TRLINE_VAP_FRICTION_TERM), next();
  e(TRLINE_VAP_FRICTION_FACT), e(TRLINE_VAP_FRICTION_TERM), ft(TRLINE_VAP_FRICTION_PARM), next();
  e(TRLINE_SOLID_FRICTION_DP), e(TRLINE_INNER_DIAM), e(TRLINE_SOLID_FRICTION_DP_PARM), e(TRLINE_SOLID_FRICTION_FACT),
      e(INLET_SOLID_DENS), e(SOLID_VEL_MEAN), e(TRLINE_TOTAL_LENGTH), e(VOID_FRAC_MEAN), next();
  if (vert) {
    ft(TRLINE_SOLID_FRICTION_TERM), e(SOLID_VEL_MEAN), e(VOID_FRAC_MEAN), next();
    e(TRLINE_SOLID_FRICTION_FACT), e(TRLINE_SOLID_FRICTION_TERM), e(TRLINE_SOLID_FRICTION_PARM), e(VOID_FRAC_MEAN),
        next();
  } else {
    ft(TRLINE_SOLID_FRICTION_TERM), e(MEAN_SLIP_RATIO), next();
    ft(TRLINE_SOLID_FRICTION_FACT), ft(INLET_SOLID_DENS), ft(INLET_CAT_DIAM), ft(TRLINE_SOLID_FRICTION_PARM),
        ft(VAP_MEAN_DENS), ft(PART_DRAG_COEF), ft(TRLINE_INNER_DIAM), ft(TRLINE_SOLID_FRICTION_TERM), next();
  }
  head(TRLINE_SOLID_HEAD_DP, TRLINE_SOLID_HEAD_DP_PARM, INLET_SOLID_DENS);
  e(TRLINE_VAP_ACL_DP), e(TRLINE_VAP_ACL_DP_PARM), e(OUTLET_VAP_DENSITY), e(VOID_FRAC_OUT), e(VAP_VEL_OUT),
      e(INLET_VAP_DENSITY), e(VOID_FRAC_IN), e(VAP_VEL_IN), next();
  e(TRLINE_SOLID_ACL_DP), e(TRLINE_SOLID_ACL_DP_PARM), e(OUTLET_SOLID_DENS), e(VOID_FRAC_OUT), e(SOLID_VEL_OUT),
      e(INLET_SOLID_DENS), e(VOID_FRAC_IN), e(SOLID_VEL_IN), next();
  e(VAP_SPF_VEL_IN), e(TRLINE_SEC_AREA), e(INLET_VAP_MOLE), e(INLET_VAP_MVOL), next();
  e(VAP_SPF_VEL_OUT), e(TRLINE_SEC_AREA), e(OUTLET_VAP_MOLE), e(OUTLET_VAP_MVOL), next();
  ft(VAP_SPF_VEL_MEAN), e(VAP_SPF_VEL_IN), e(VAP_SPF_VEL_OUT), next();
  e(VAP_VEL_IN), e(VOID_FRAC_IN), e(VAP_SPF_VEL_IN), next();
  e(VAP_VEL_OUT), e(VOID_FRAC_OUT), e(VAP_SPF_VEL_OUT), next();
  e(VAP_VEL_MEAN), e(VOID_FRAC_MEAN), e(VAP_SPF_VEL_MEAN), next();
  if (vert) {
    e(SOLID_VEL_IN), e(VAP_VEL_IN), e(SLIP_FACT_PARM_IN), e(PAR_TERM_VEL), next();
    e(SOLID_VEL_OUT), e(VAP_VEL_OUT), e(SLIP_FACT_PARM_OUT), e(PAR_TERM_VEL), next();
  } else {
    e(SOLID_VEL_IN), e(SLIP_FACT_PARM_IN), e(VAP_SPF_VEL_IN), e(INLET_CAT_DIAM), e(INLET_CAT_DENS), next();
    e(SOLID_VEL_OUT), e(SLIP_FACT_PARM_OUT), e(VAP_SPF_VEL_OUT), e(INLET_CAT_DIAM), e(INLET_CAT_DENS), next();
  }
  ft(SOLID_VEL_MEAN), e(SOLID_VEL_OUT), e(SOLID_VEL_IN), next();
  if (vert) {
    e(PART_DRAG_COEF), e(REY_NO_PART), e(ARCHEMEDES_NO), next();
    e(ARCHEMEDES_NO), e(VAP_VISCOSITY), e(INLET_CAT_DENS), e(VAP_MEAN_DENS), e(INLET_CAT_DIAM), next();
    e(NDIM_PART_DIAM), e(ARCHEMEDES_NO), next();
    e(INLET_CAT_DENS), e(VAP_MEAN_DENS), e(VAP_VISCOSITY), e(NDIM_TERM_VEL), e(PAR_TERM_VEL), next();
    e(NDIM_PART_DIAM), e(NDIM_TERM_VEL), next();
  } else {
    e(PART_DRAG_COEF), e(REY_NO_PART), next();
  }
  e(MEAN_SLIP_RATIO), e(SOLID_VEL_MEAN), e(VAP_VEL_MEAN), next();
  e(MEAN_SLIP_VEL), e(SOLID_VEL_MEAN), e(VAP_VEL_MEAN), next();
  e(REY_NO_PIPE), e(VAP_VISCOSITY), e(VAP_MEAN_DENS), e(TRLINE_INNER_DIAM), e(VAP_SPF_VEL_MEAN), next();
  e(REY_NO_PART), e(VAP_VISCOSITY), e(VAP_MEAN_DENS), e(INLET_CAT_DIAM), e(vert ? PAR_TERM_VEL : MEAN_SLIP_VEL), next();
  ft(WALL_AREA), e(TRLINE_TOTAL_LENGTH), e(TRLINE_OUTER_DIAM), next();
  ft(HEAT_LOSS), e(HEAT_LOSS_PARM), e(WALL_AREA), next();
  e(TOT_ENTH), e(OUTLET_SOLID_MASS), e(OUTLET_SOLID_ENTH), e(OUTLET_VAP_MOLE), e(OUTLET_VAP_ENTH);
}

}  // namespace fcc::rrdp2
