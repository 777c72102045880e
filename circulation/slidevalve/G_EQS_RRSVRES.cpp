// Forward derivative of the slide valve's residuals over the pass's
// directions (never of a twin: the valve has none).
#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_data.h"

// Evaluates the residuals together with their derivatives along *g_p directions: it opens a
// derivative pass, lets make_call check the sizes and fill the call, and hands each value array
// with its derivative array and leading dimension to rrsv::forward. When make_call refuses, the
// routine returns with nerr raised and f and g_f untouched.
extern "C" void G_EQS_RRSVRES(const eqs_int* g_p, const char* /*name*/, const double* x, const double* g_x,
                              const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* nc,
                              const eqs_int* nums, const eqs_int* m, const double* conv, const eqs_int* units,
                              double* ck, double* g_ck, const eqs_int* ldg_ck, double* famw, const double* res10,
                              const eqs_int* topt, const eqs_int* /*gopt*/, double* rl, double* g_rl,
                              const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3,
                              double* g_r3, const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4,
                              double* r5, double* g_r5, const eqs_int* ldg_r5, double* r6, const eqs_int* lu1,
                              const eqs_int* lu2, eqs_int* nerr, eqs_len /*name_len*/) {
  namespace rrsv = fcc::rrsv;
  fcc::fwd_check_directions(*g_p);
  // The pass object lives to the end of the routine, since both the unit look-ups in make_call and
  // the evaluation work on Fwd values; a negative count becomes 0.
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  rrsv::Call c;
  if (!rrsv::make_call<fcc::Fwd>(c, rrsv::flux_units_fwd(), *nc, nums, *m, conv, units, topt, res10, famw, *lu1, *lu2,
                                 nerr))
    return;
  rrsv::forward(c, rrsv::offsets(*nc, *m), x, g_x, *ldg_x, {f, g_f, *ldg_f}, {ck, g_ck, *ldg_ck}, {rl, g_rl, *ldg_rl},
                {rv, g_rv, *ldg_rv}, {r3, g_r3, *ldg_r3}, {r4, g_r4, *ldg_r4}, {r5, g_r5, *ldg_r5}, r6);
}
