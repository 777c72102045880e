// The transfer line's equations on fcc::Fwd for its two generated routines.
#include "circulation/transferline/rrdp2_data.h"

namespace fcc::rrdp2 {

void forward(Eval which, const Call& c, const Offsets& o, const double* x, const double* g_x, i64 ldx, Active f,
             Active ck, Active rl, Active rv, Active r3, Active r4, Active r5, double* r6) {
  const gascat::Lengths n{variable_count(c.vertical, c.nv), kCkUsed, c.nv};
  gascat::forward(fwd_scratch(), n, x, g_x, ldx, f, ck, rl, rv, r3, r4, r5,
                  [&](auto... a) { return which == Eval::Twin ? twin(c, o, a..., r6) : residuals(c, o, a..., r6); });
}

}  // namespace fcc::rrdp2
