// The standpipe's equations on fcc::Fwd for its two generated routines.
#include "circulation/standpipe/rrsp_data.h"

namespace fcc::rrsp {

// Copies the variables and property blocks with their derivatives into one static scratch, runs
// the chosen template there on Fwd, then stores values and derivatives back. The scratch is
// shared, so calls must not overlap.
void forward(Eval which, const Call& c, const Offsets& o, const double* x, const double* g_x, i64 ldx, Active f,
             Active ck, Active rl, Active rv, Active r3, Active r4, Active r5, double* r6) {
  FwdScratch& s = fwd_scratch();
  fwd_load(s.x, x, g_x, ldx, variable_count(c.nv, c.na, c.ncoke));
  // Loaded although solid_properties fills it: an early return skips that step, and the store
  // below then hands back the caller's values.
  fwd_load(s.ck, ck.v, ck.g, ck.ld, kCkLen);
  fwd_load(s.rl, rl.v, rl.g, rl.ld, kThermoLen);
  fwd_load(s.rv, rv.v, rv.g, rv.ld, kThermoLen);
  fwd_load(s.r3, r3.v, r3.g, r3.ld, c.nv);
  fwd_load(s.r4, r4.v, r4.g, r4.ld, c.nv);
  fwd_load(s.r5, r5.v, r5.g, r5.ld, c.nv);
  const i64 rows = which == Eval::Twin ? twin(c, o, s.x, s.f, s.ck, s.rl, s.rv, s.r3, s.r4, s.r5, r6)
                                       : residuals(c, o, s.x, s.f, s.ck, s.rl, s.rv, s.r3, s.r4, s.r5, r6);
  // Only six rows when the vapour properties failed; later rows of f are not stored.
  fwd_store(s.f, f.v, f.g, f.ld, rows);
  fwd_store(s.ck, ck.v, ck.g, ck.ld, kCkLen);
  fwd_store(s.rl, rl.v, rl.g, rl.ld, kThermoLen);
  fwd_store(s.rv, rv.v, rv.g, rv.ld, kThermoLen);
  fwd_store(s.r3, r3.v, r3.g, r3.ld, c.nv);
  fwd_store(s.r4, r4.v, r4.g, r4.ld, c.nv);
  fwd_store(s.r5, r5.v, r5.g, r5.ld, c.nv);
}

}  // namespace fcc::rrsp
