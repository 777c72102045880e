// The slide valve block's positions, its forward evaluation and the failure
// lines of its vapour property call.
#include "circulation/slidevalve/rrsv_res.h"

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_data.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace fcc::rrsv {

// Positions are 1-based and run without gaps, with only the first of each fraction or make-up list
// stored. For nc = 2 and m = 6 the inlet fractions take 6 to 7, the inlet make-up 20 to 25, and
// the valve variables 52 to 63, which equals variable_count(2, 6).
void positions(i64 nc, i64 m, i64* out) {
  for (int k = 0; k < 5; ++k) out[kInVap + k] = 1 + k;
  out[kInFrac] = 6;
  out[kInDp] = nc + 6;
  out[kVolPerMass] = nc + 7;
  for (int k = 0; k < 10; ++k) out[kInSolid + k] = nc + 8 + k;
  out[kInCoke] = nc + 18;
  out[kInNiEq] = nc + m + 18;
  out[kOutMass] = nc + m + 19;
  for (int k = 0; k < 5; ++k) out[kOutVap + k] = nc + m + 20 + k;
  out[kOutFrac] = nc + m + 25;
  for (int k = 0; k < 10; ++k) out[kOutSolid + k] = 2 * nc + m + 25 + k;
  out[kOutCoke] = 2 * nc + m + 35;
  out[kOutNiEq] = 2 * nc + 2 * m + 35;
  for (int k = 0; k < 12; ++k) out[kValve + k] = 2 * nc + 2 * m + 36 + k;
}

Offsets offsets(i64 nc, i64 m) {
  Offsets o;
  EQS_RRSVIDX(&nc, &m, o.o);
  return o;
}

void thermo_failure(i64 lu1, i64 lu2) {
  for (i64 u : {lu1, lu2}) {
    write_line(u, Line().at(2, "===== Error in SLIDE VALVE Routine =====     "));
    write_line(u, Line().at(5, "Error Returned from EQS_THERMO Routine "));
    write_line(u, Line().at(5, "From Call for Outlet Vapor Properties        "));
  }
}

void forward(const Call& c, const Offsets& o, const double* x, const double* g_x, i64 ldx, Active f, Active ck,
             Active rl, Active rv, Active r3, Active r4, Active r5, double* r6) {
  // The lambda adds r6 behind the active arrays because it carries no derivative, and passes on
  // the row count of residuals, 5 when the vapour properties fail. variable_count can rely on its
  // default make-up of 6, as make_call refuses any other.
  gascat::forward(fwd_scratch(), {variable_count(c.nc), kCkLen, c.nc}, x, g_x, ldx, f, ck, rl, rv, r3, r4, r5,
                  [&](auto... a) { return residuals(c, o, a..., r6); });
}

}  // namespace fcc::rrsv
