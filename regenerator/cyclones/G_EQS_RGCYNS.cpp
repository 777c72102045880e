// Forward derivative of the cyclone's structural twin: each row's
// derivative is the sum of its operands' derivatives.
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_data.h"

// Carries the derivatives of x in g_p directions through the structural twin and returns values
// and derivatives together. The call context and offsets are built as for the plain twin, then the
// shared forward routine runs with Eval::Twin. Each active array travels with its derivative array
// and leading dimension, while r6 goes in without one. If the call context cannot be made, the
// routine returns before the evaluation.
extern "C" void G_EQS_RGCYNS(const eqs_int* g_p, const char* /*name*/, const double* x, const double* g_x,
                             const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f, const double* res15,
                             const double* conv, const eqs_int* /*units*/, const eqs_int* nc, const eqs_int* nums,
                             double* mw, const eqs_int* quench, const eqs_int* ncoke, double* ck, double* g_ck,
                             const eqs_int* ldg_ck, double* famw, const char* res80, const eqs_int* topt,
                             const eqs_int* /*gopt*/, double* rl, double* g_rl, const eqs_int* ldg_rl, double* rv,
                             double* g_rv, const eqs_int* ldg_rv, double* r3, double* g_r3, const eqs_int* ldg_r3,
                             double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5,
                             const eqs_int* ldg_r5, double* r6, const eqs_int* lu1, const eqs_int* lu3,
                             eqs_int* nerr, eqs_len /*name_len*/) {
  namespace rgcy = fcc::rgcy;
  fcc::fwd_check_directions(*g_p);
  // A negative count becomes 0 directions. The pass must exist before rgcy::forward, which works
  // over the current pass's directions.
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  rgcy::Call c;
  if (!rgcy::make_call(c, *nc, nums, mw, *quench, *ncoke, conv, topt, res80, famw, *lu1, *lu3, nerr)) return;
  const rgcy::Offsets o = rgcy::offsets(*nc, *ncoke, *quench, res15);
  rgcy::forward(rgcy::Eval::Twin, c, o, x, g_x, *ldg_x, {f, g_f, *ldg_f}, {ck, g_ck, *ldg_ck}, {rl, g_rl, *ldg_rl},
                {rv, g_rv, *ldg_rv}, {r3, g_r3, *ldg_r3}, {r4, g_r4, *ldg_r4}, {r5, g_r5, *ldg_r5}, r6);
}
