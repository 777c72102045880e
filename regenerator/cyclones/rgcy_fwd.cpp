// The cyclone's equations on fcc::Fwd for its two generated routines.
#include "regenerator/cyclones/rgcy_data.h"

namespace fcc::rgcy {

void forward(Eval which, const Call& c, const Offsets& o, const double* x, const double* g_x, i64 ldx, Active f,
             Active ck, Active rl, Active rv, Active r3, Active r4, Active r5, double* r6) {
  gascat::forward(fwd_scratch(), {variable_count(c.nc, c.quench), kCkLen, c.nc}, x, g_x, ldx, f, ck, rl, rv, r3, r4, r5,
                  [&](auto... a) { return which == Eval::Twin ? twin(c, o, a..., r6) : residuals(c, o, a..., r6); });
}

}  // namespace fcc::rgcy
