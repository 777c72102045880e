// The cyclone's residuals, or its structural twin when the host flag "SPAR"
// is 1.
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

namespace {

// Evaluates the cyclone's equations at x, or hands all arguments on to the structural twin before
// doing any set-up of its own. The residual path builds the call context, then the block's
// positions, and needs the equation units, which g_units keeps across calls once they have been
// looked up.
fcc::rgcy::EqnUnits g_units;

}  // namespace

extern "C" void EQS_RGCYRES(const char* name, const double* x, double* f, const double* res15, const double* conv,
                            const eqs_int* units, const eqs_int* nc, const eqs_int* nums, double* mw,
                            const eqs_int* quench, const eqs_int* ncoke, double* ck, double* famw, const char* res80,
                            const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4,
                            double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* nerr,
                            eqs_len name_len) {
  namespace rgcy = fcc::rgcy;
  if (EQS_INT("SPAR", 4) == 1) {
    EQS_RGCYNS(name, x, f, res15, conv, units, nc, nums, mw, quench, ncoke, ck, famw, res80, topt, gopt, rl, rv, r3,
               r4, r5, r6, lu1, lu3, nerr, name_len);
    return;
  }
  rgcy::Call c;
  if (!rgcy::make_call(c, *nc, nums, mw, *quench, *ncoke, conv, topt, res80, famw, *lu1, *lu3, nerr)) return;
  const rgcy::Offsets o = rgcy::offsets(*nc, *ncoke, *quench, res15);
  if (!g_units.done) rgcy::lookup_units<double>(g_units, *lu1, *lu3, nerr);
  // A lookup that did not complete leaves done unset, so the residuals are not evaluated and the
  // next call tries again.
  if (!g_units.done) return;
  c.u = &g_units;
  rgcy::residuals(c, o, x, f, ck, rl, rv, r3, r4, r5, r6);
}
