// The host routines that residual code calls, on either scalar type. A
// family writes its residuals and structural twin once, as templates on the
// scalar type, and calls the host through these overloads: on double each
// is the plain host routine; on fcc::Fwd it is the host's forward
// derivative (the G_ routine) over the current pass's directions
// (fcc::fwd_dirs(), set by fcc::FwdPass), the values and derivative arrays
// moved in and out of fixed static scratch (ld 100, 175 components), never
// the heap. So one template source serves both the residual routine and its
// generated derivative.
//
// Status words keep the host's meaning: the routine adds its failures to
// the word and never clears it. The coke thermal properties, a frame
// routine, are reached the same way through fcc::coke_props
// (frame/cokeprops.h).
#pragma once

#include <cstdint>

#include "host/eqs_host.h"
#include "host/math/fwd.h"

namespace fcc {

using i64 = std::int64_t;

// Components of one property call, and words of its RL and RV arrays.
inline constexpr int kHostComponents = 175;
inline constexpr int kThermoWords = 20;

// ---- properties ---------------------------------------------------------------

// EQS_THERMO: RL, RV (20 words), R3..R6 (N words) of PHASE (1 vapour Y, -1 liquid X) at T, P; IERR added.
void thermo_props(const i64* topt, i64 phase, i64 n, const i64* nums, const double* x, const double* y, double t,
                  double p, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6, i64* ierr);
// G_EQS_THERMO: the same, R6 plain, the rest active; the composition PHASE does not read may be null.
void thermo_props(const i64* topt, i64 phase, i64 n, const i64* nums, const Fwd* x, const Fwd* y, const Fwd& t,
                  const Fwd& p, Fwd* rl, Fwd* rv, Fwd* r3, Fwd* r4, Fwd* r5, double* r6, i64* ierr);

// EQS_STREAMMW: sum(x_i MW_i) of N components (a number the host does not hold adds nothing).
double stream_mw(i64 n, const i64* nums, const double* x);
// G_EQS_STREAMMW: the same with its derivative (a list longer than 175 summed in pieces).
Fwd stream_mw(i64 n, const i64* nums, const Fwd* x);

// ---- unit conversion ------------------------------------------------------------

// EQS_EUCX: X converted from unit FROM to unit TO (offsets included); ST added.
inline double euc_converted(i64 from, i64 to, const double& x, i64* st) {
  double y = 0.0;
  EQS_EUCX(&from, &to, &x, &y, st);
  return y;
}
// G_EQS_EUCX: the same, the derivative scaled by the unit factor; ST added.
inline Fwd euc_converted(i64 from, i64 to, const Fwd& x, i64* st) {
  const i64 gp = fwd_dirs(), ld = kMaxDirections;
  Fwd y(0.0, Fwd::Uninit{});
  G_EQS_EUCX(&gp, &from, &to, &x.v, x.d, &ld, &y.v, y.d, &ld, st);
  return y;
}

// ---- guarded math ---------------------------------------------------------------

// A guarded function of one input through its G_ form (value returned).
using GuardedFwdFn = double(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x,
                            double* g_y, const eqs_int* ldg_y);
inline Fwd guarded_fwd(GuardedFwdFn* g, const Fwd& x) {
  const i64 nd = fwd_dirs(), ld = kMaxDirections;
  Fwd y(0.0, Fwd::Uninit{});
  y.v = g(&nd, &x.v, x.d, &ld, y.d, &ld);
  return y;
}

// EQS_DLN: natural logarithm continued linearly below 1e-6 (slope 1e6).
inline double dln(double x) { return EQS_DLN(&x); }
// G_EQS_DLN: the same with its derivative.
inline Fwd dln(const Fwd& x) { return guarded_fwd(G_EQS_DLN, x); }

// EQS_DEXP: exponential continued linearly above 700.
inline double dexp(double x) { return EQS_DEXP(&x); }
// G_EQS_DEXP: the same with its derivative.
inline Fwd dexp(const Fwd& x) { return guarded_fwd(G_EQS_DEXP, x); }

// EQS_EPOWDX without slopes: sign(X)|X|^P, bridged inside |X| <= EPS when P < 1.
inline double epow(double x, double p, double eps) {
  const eqs_log no = 0;
  double y = 0.0, dydx = 0.0, dydp = 0.0;
  EQS_EPOWDX(&x, &p, &y, &dydx, &dydp, &eps, &no);
  return y;
}

// G_EQS_EPOWDX of a base and a power with its derivative row GP.
inline Fwd epow_with_row(const Fwd& x, double p, const double* gp, double eps) {
  const i64 nd = fwd_dirs(), ld = kMaxDirections;
  const eqs_log no = 0;
  double dydx = 0.0, dydp = 0.0;
  Fwd y(0.0, Fwd::Uninit{});
  G_EQS_EPOWDX(&nd, &x.v, x.d, &ld, &p, gp, &ld, &y.v, y.d, &ld, &dydx, &dydp, &eps, &no);
  return y;
}
// The derivative row of a constant power.
inline constexpr double kZeroDirections[kMaxDirections] = {};

// G_EQS_EPOWDX with base and power active (at X = 0 exactly the derivative is 0).
inline Fwd epow(const Fwd& x, const Fwd& p, double eps) { return epow_with_row(x, p.v, p.d, eps); }
// G_EQS_EPOWDX with a constant power.
inline Fwd epow(const Fwd& x, double p, double eps) { return epow_with_row(x, p, kZeroDirections, eps); }

}  // namespace fcc
