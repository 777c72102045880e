// The transfer line's start values from the three inlet streams of the
// hand-over array and a built-in pipe of 6.1624 m by 1.165 m: the outlet
// vapour at the catalyst's temperature with the steam's moles, the
// catalyst at the vapour's state, the voidage from the volume flows, the
// geometry, velocities, friction and particle relations. Every division by
// zero leaves its value 0, and no value that is not finite is handed on.
#include <cmath>

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;
using namespace fcc::rrdp2;

// The units INI converts with, looked up once per process: the exact and
// current units of length, time, density and velocity, metres per current
// length unit and gravity in current length per current time squared.
struct IniUnits {
  bool done = false;
  i64 m_x = 0, s_x = 0, d_x = 0, v_x = 0, m_c = 0, s_c = 0, d_c = 0, v_c = 0;
  double fL = 0.0, gC = 0.0;
};
IniUnits g_units;

double quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

bool lookup(IniUnits& u) {
  i64 st = 0;
  char label[16];
  EQS_EUCINDEX("M", &u.m_x, &st, 1);
  EQS_EUCINDEX("S", &u.s_x, &st, 1);
  EQS_EUCINDEX("KG/M3", &u.d_x, &st, 5);
  EQS_EUCINDEX("M/S", &u.v_x, &st, 3);
  EQS_EUCDEF("KG/M3", label, &u.d_c, &st, 5, sizeof label);
  EQS_EUCDEF("M/S", label, &u.v_c, &st, 3, sizeof label);
  EQS_EUCDEF("M", label, &u.m_c, &st, 1, sizeof label);
  EQS_EUCDEF("S", label, &u.s_c, &st, 1, sizeof label);
  const double per_m = fcc::euc_converted(u.m_x, u.m_c, 1.0, &st);
  const double per_s = fcc::euc_converted(u.s_x, u.s_c, 1.0, &st);
  if (st != 0 || !(per_m > 0.0) || !(per_s > 0.0)) return false;
  u.fL = 1.0 / per_m;
  u.gC = kGravity * per_m / (per_s * per_s);
  u.done = true;
  return true;
}

void thermo_message(i64 u1, i64 u2) {
  for (i64 u : {u1, u2}) {
    fcc::write_line(u, fcc::Line().at(2, "===== Error in EQS_RRDP2INI Routine ====="));
    fcc::write_line(u, fcc::Line().at(5, "Error Returned from EQS_THERMO Routine"));
    fcc::write_line(u, fcc::Line().at(5, "From Call for Outlet Vapor Properties"));
  }
}

// The first call's unit look-ups failed: no property call was made, so the
// message names the units, not the vapour's properties.
void units_message(i64 u1, i64 u2) {
  for (i64 u : {u1, u2}) {
    fcc::write_line(u, fcc::Line().at(2, "===== Error in EQS_RRDP2INI Routine ====="));
    fcc::write_line(u, fcc::Line().at(5, "Error Returned from the Host's Unit Routines"));
    fcc::write_line(u, fcc::Line().at(5, "For the Length, Time, Density and Velocity Units"));
  }
}

}  // namespace

extern "C" void EQS_RRDP2INI(const eqs_int* nvar, double* x, const double* v, const eqs_int* iopt, const double* conv,
                             const eqs_int* /*units*/, const eqs_int* nv, const eqs_int* ncoke, double* ck,
                             double* famw, const double* res10, const eqs_int* topt, const eqs_int* nums,
                             const eqs_int* /*gopt*/, double* rl, double* rv, double* r3, double* r4, double* r5,
                             double* r6, const eqs_int* /*lrfree*/, const eqs_int* /*lcw*/, const eqs_int* /*liw*/,
                             double* /*rw2*/, char* /*cw*/, eqs_int* /*iw*/, eqs_int* /*mfctx*/, const eqs_int* u1,
                             const eqs_int* u2, eqs_int* nerr, eqs_len /*cw_len*/) {
  const i64 n = *nv;
  const bool vert = iopt[0] == 1;
  if (n < 1 || n > kMaxComp || *ncoke != kCoke || *nvar != variable_count(vert, n)) {
    ++*nerr;
    return;
  }
  if (!g_units.done && !lookup(g_units)) {
    ++*nerr;
    units_message(*u1, *u2);
    return;
  }
  const IniUnits& un = g_units;
  const Offsets o = offsets(iopt, n, *ncoke);
  auto X = [&](int var, i64 k = 0) -> double& { return x[o.at(var, k) - 1]; };
  const Factors u(conv);
  const double u4 = conv[3];
  const double fl = un.fL;

  // 1-2. The inlet streams.
  for (i64 j = 0; j < *nvar; ++j) x[j] = 0.0;
  for (i64 k = 0; k < n + 5; ++k) X(INLET_VAP_MOLE, k) = v[k];
  for (i64 k = 0; k < kSteamValues; ++k) X(INLET_STM_MOLE, k) = v[n + 5 + k];
  for (i64 k = 0; k < kStreamFields; ++k) X(INLET_SOLID_MASS, k) = v[n + 5 + kSteamValues + k];

  // 3-4. The built-in pipe and parameters.
  i64 st = 0;
  X(TRLINE_TOTAL_LENGTH) = fcc::euc_converted(un.m_x, un.m_c, 6.1624, &st);
  X(TRLINE_OUTER_DIAM) = fcc::euc_converted(un.m_x, un.m_c, 1.165, &st);
  X(TRLINE_WALL_THCK) = fcc::euc_converted(un.m_x, un.m_c, 0.08731, &st);
  X(WALL_ROUGHNESS) = fcc::euc_converted(un.m_x, un.m_c, 1e-06, &st);
  const double fd = fcc::euc_converted(un.d_c, un.d_x, 1.0, &st);
  const double fv = fcc::euc_converted(un.v_c, un.v_x, 1.0, &st);
  if (st != 0) ++*nerr;
  X(TRLINE_ANGLE_INCL) = 0.0;
  X(TRLINE_VAP_FRICTION_PARM) = 1.0;
  X(TRLINE_SOLID_FRICTION_PARM) = 0.01291;
  X(SLIP_FACT_PARM_IN) = 1.0;
  X(SLIP_FACT_PARM_OUT) = 1.0;
  X(HEAT_LOSS_PARM) = 0.0;

  // 5-6. The inlet vapour and the mixed outlet vapour.
  const double mw_in = fcc::stream_mw(n, nums, &X(INLET_VAP_Y));
  X(INLET_VAP_MASS) = mw_in * u.u1 * X(INLET_VAP_MOLE);
  X(INLET_VAP_DENSITY) = quotient(u.u20 * X(INLET_VAP_MASS), X(INLET_VAP_MVOL) * X(INLET_VAP_MOLE));
  X(INLET_STM_DP_IN) = X(INLET_STM_PRES) - X(INLET_VAP_PRES);
  X(OUTLET_VAP_MOLE) = X(INLET_STM_MOLE) + X(INLET_VAP_MOLE);
  X(OUTLET_VAP_TEMP) = X(INLET_SOLID_TEMP);
  X(OUTLET_VAP_PRES) = X(INLET_VAP_PRES) - X(INLET_VAP_DP_IN) + X(TRLINE_DELTA_P);
  for (i64 k = 0; k < n; ++k) X(OUTLET_VAP_Y, k) = X(INLET_VAP_Y, k);

  // 7. The outlet vapour's properties.
  const i64 one = 1;
  EQS_THERMO(topt, &one, &n, nums, &X(OUTLET_VAP_Y), &X(OUTLET_VAP_Y), &X(OUTLET_VAP_TEMP), &X(OUTLET_VAP_PRES), rl, rv,
             r3, r4, r5, r6, nerr);
  if (*nerr != 0) {
    thermo_message(*u1, *u2);
    return;
  }
  X(OUTLET_VAP_ENTH) = rv[2];
  X(OUTLET_VAP_MVOL) = rv[1];
  X(VAP_VISCOSITY) = rv[9];
  X(VAP_CP) = rv[6];
  X(VAP_TH_COND) = rv[10];

  // 8. Outlet and mean vapour.
  X(OUTLET_VAP_MASS) = mw_in * u.u1 * X(OUTLET_VAP_MOLE);
  X(OUTLET_VAP_DENSITY) = quotient(u.u20 * X(OUTLET_VAP_MASS), X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_MVOL));
  X(VAP_MEAN_MVOL) = 0.5 * (X(INLET_VAP_MVOL) + X(OUTLET_VAP_MVOL));
  X(VAP_MEAN_DENS) = quotient(u.u20 * X(OUTLET_VAP_MASS), X(OUTLET_VAP_MOLE) * X(VAP_MEAN_MVOL));
  X(VAP_MEAN_PRES) = 0.5 * (X(INLET_VAP_PRES) + X(OUTLET_VAP_PRES));

  // 9-10. The outlet catalyst at the vapour's state.
  X(OUTLET_SOLID_MASS) = X(INLET_SOLID_MASS);
  X(OUTLET_SOLID_TEMP) = X(OUTLET_VAP_TEMP);
  X(OUTLET_SOLID_PRES) = X(OUTLET_VAP_PRES);
  X(INLET_SOLID_DP_IN) = X(INLET_SOLID_PRES) + X(TRLINE_DELTA_P) - X(OUTLET_SOLID_PRES);
  for (int var : {OUTLET_CAT_DIAM, OUTLET_CAT_DENS, OUTLET_COKE_DENS, OUTLET_CAT_CP, OUTLET_COKE_CP})
    X(var) = X(var - (OUTLET_CAT_DIAM - INLET_CAT_DIAM));
  for (i64 k = 0; k < kCoke; ++k) X(OUTLET_COKE_ON_CAT, k) = X(INLET_COKE_ON_CAT, k);
  EQS_COKTHERM(res10, &X(OUTLET_COKE_ON_CAT), &X(OUTLET_SOLID_TEMP), &X(OUTLET_SOLID_PRES), &X(OUTLET_CAT_DENS),
               &X(OUTLET_COKE_DENS), &X(OUTLET_CAT_CP), &X(OUTLET_COKE_CP), ck, famw, nerr);
  X(OUTLET_SOLID_ENTH) = ck[0];
  X(OUTLET_SOLID_DENS) = ck[1];
  X(OUTLET_CAT_NIEQ) = X(INLET_CAT_NIEQ);

  // 11-13. Voidage, geometry and inventory.
  const double q = X(INLET_VAP_MOLE) * X(INLET_SOLID_DENS) * X(INLET_VAP_MVOL) * u4;
  X(VOID_FRAC_IN) = quotient(q, X(INLET_SOLID_MASS) + q);
  X(VOID_FRAC_OUT) = X(VOID_FRAC_IN);
  X(VOID_FRAC_MEAN) = X(VOID_FRAC_IN);
  const double e_m = X(VOID_FRAC_MEAN);
  X(TRLINE_LENGTH_INIT) = 0.0;
  X(TRLINE_LENGTH_END) = X(TRLINE_TOTAL_LENGTH);
  X(TRLINE_BULK_DENS) = X(VAP_MEAN_DENS) * e_m + (1.0 - e_m) * X(OUTLET_SOLID_DENS);
  const double di = X(TRLINE_OUTER_DIAM) - 2.0 * X(TRLINE_WALL_THCK);
  X(TRLINE_INNER_DIAM) = di;
  X(TRLINE_SEC_AREA) = u.u14 * 0.7853975 * di * di;
  X(TRLINE_VOLUME) = 0.7853975 * u.u15 * X(TRLINE_TOTAL_LENGTH) * di * di;
  X(TRLINE_CAT_INV) = u.u19 * X(TRLINE_BULK_DENS) * X(TRLINE_VOLUME);

  // 14. Vapour wall friction.
  const double r = quotient(0.5 * di, X(WALL_ROUGHNESS));
  X(TRLINE_VAP_FRICTION_TERM) = 1.7632 * fcc::dln(r) + 3.36;
  X(TRLINE_VAP_FRICTION_FACT) =
      quotient(X(TRLINE_VAP_FRICTION_PARM), X(TRLINE_VAP_FRICTION_TERM) * X(TRLINE_VAP_FRICTION_TERM));

  // 15-17. Velocities.
  const double area = X(TRLINE_SEC_AREA);
  X(VAP_SPF_VEL_IN) = quotient(X(INLET_VAP_MOLE) * X(INLET_VAP_MVOL) * u.u25, area);
  X(VAP_SPF_VEL_OUT) = quotient(X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_MVOL) * u.u25, area);
  X(VAP_SPF_VEL_MEAN) = 0.5 * (X(VAP_SPF_VEL_IN) + X(VAP_SPF_VEL_OUT));
  X(VAP_VEL_IN) = quotient(X(VAP_SPF_VEL_IN), X(VOID_FRAC_IN));
  X(VAP_VEL_OUT) = quotient(X(VAP_SPF_VEL_OUT), X(VOID_FRAC_OUT));
  X(VAP_VEL_MEAN) = quotient(X(VAP_SPF_VEL_MEAN), e_m);
  if (vert) {
    // The terminal velocity is still 0: the solids start at the vapour's speed.
    X(SOLID_VEL_IN) = X(VAP_VEL_IN) - X(PAR_TERM_VEL) * X(SLIP_FACT_PARM_IN);
    X(SOLID_VEL_OUT) = X(VAP_VEL_OUT) - X(PAR_TERM_VEL) * X(SLIP_FACT_PARM_OUT);
  } else {
    const double s_in = 1.0 - 0.0638 * epow(fl * X(INLET_CAT_DIAM), 0.3) * epow(fd * X(INLET_CAT_DENS), 0.5);
    X(SOLID_VEL_IN) = quotient(s_in * X(VAP_SPF_VEL_IN), X(SLIP_FACT_PARM_IN));
    const double s_out = 1.0 - 0.0638 * epow(fl * X(INLET_CAT_DIAM), 0.3) * epow(fd * X(INLET_CAT_DENS), 0.5);
    X(SOLID_VEL_OUT) = quotient(s_out * X(VAP_SPF_VEL_OUT), X(SLIP_FACT_PARM_OUT));
  }
  X(SOLID_VEL_MEAN) = 0.5 * (X(SOLID_VEL_IN) + X(SOLID_VEL_OUT));

  // 18. Solids wall friction.
  if (vert) {
    X(TRLINE_SOLID_FRICTION_TERM) = fv * X(SOLID_VEL_MEAN) * e_m * e_m * e_m;
    X(TRLINE_SOLID_FRICTION_FACT) =
        quotient(12.2 * X(TRLINE_SOLID_FRICTION_PARM) * (1.0 - e_m), X(TRLINE_SOLID_FRICTION_TERM));
  } else {
    X(TRLINE_SOLID_FRICTION_TERM) = 1.0;
    X(TRLINE_SOLID_FRICTION_FACT) = 0.0;
  }

  // 19. The vertical line's terminal velocity.
  const double rho_g = X(VAP_MEAN_DENS), rho_p = X(INLET_CAT_DENS), mu = X(VAP_VISCOSITY);
  if (vert) {
    const double d = u.u23 * X(INLET_CAT_DIAM);
    X(ARCHEMEDES_NO) = quotient(d * d * d * un.gC * rho_g * (rho_p - rho_g), mu * mu);
    X(NDIM_PART_DIAM) = std::cbrt(X(ARCHEMEDES_NO));
    X(NDIM_TERM_VEL) =
        quotient(X(NDIM_PART_DIAM) * X(NDIM_PART_DIAM), 0.591 * epow(X(NDIM_PART_DIAM), 1.5) + 18.0);
    const double k = quotient(fd * fd * rho_g * rho_g, kGravityKilo * mu * fd * (rho_p - rho_g));
    X(PAR_TERM_VEL) = quotient(X(NDIM_TERM_VEL), epow(k, kThird) * fv);
  }

  // 20-21. Slip and Reynolds numbers; a sloped line's particle Reynolds
  // number from the slip velocity, its drag coefficient from the drag law.
  X(MEAN_SLIP_RATIO) = quotient(X(VAP_VEL_MEAN), X(SOLID_VEL_MEAN));
  X(MEAN_SLIP_VEL) = X(VAP_VEL_MEAN) - X(SOLID_VEL_MEAN);
  X(REY_NO_PIPE) = quotient(di * X(VAP_SPF_VEL_MEAN) * rho_g * u.u24, mu);
  if (vert) {
    X(REY_NO_PART) = quotient(rho_g * X(INLET_CAT_DIAM) * u.u24 * X(PAR_TERM_VEL), mu);
    X(PART_DRAG_COEF) = quotient(quotient(X(ARCHEMEDES_NO), 0.75), X(REY_NO_PART) * X(REY_NO_PART));
  } else {
    X(REY_NO_PART) = quotient(rho_g * X(INLET_CAT_DIAM) * u.u24 * X(MEAN_SLIP_VEL), mu);
    X(PART_DRAG_COEF) = quotient(18.5, epow(X(REY_NO_PART), 0.6));
  }

  // 22. Wall, heat loss and total enthalpy.
  X(WALL_AREA) = kPi * X(TRLINE_TOTAL_LENGTH) * X(TRLINE_OUTER_DIAM) * u.u14;
  X(HEAT_LOSS) = X(HEAT_LOSS_PARM) * X(WALL_AREA);
  X(TOT_ENTH) = X(OUTLET_SOLID_MASS) * X(OUTLET_SOLID_ENTH) * u.u12 + X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_ENTH) * u.u11;

  for (i64 j = 0; j < *nvar; ++j)
    if (!std::isfinite(x[j])) x[j] = 0.0;
}
