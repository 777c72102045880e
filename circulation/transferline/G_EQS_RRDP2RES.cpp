// Forward derivative of the transfer line's residuals (of its structural
// twin when the host flag "SPAR" is 1).
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_data.h"

namespace {

// Separate from the copy of the same name in EQS_RRDP2RES.cpp, since each sits in its own unnamed
// namespace: a look-up done for the plain residuals does not fill this one.
fcc::rrdp2::EqnUnits g_units;

}  // namespace

extern "C" void G_EQS_RRDP2RES(const eqs_int* g_p, const char* name, const double* x, const double* g_x,
                               const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt,
                               const double* conv, const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke,
                               const eqs_int* nums, double* ck, double* g_ck, const eqs_int* ldg_ck, double* famw,
                               const double* res10, const eqs_int* topt, const eqs_int* gopt, double* rl, double* g_rl,
                               const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3,
                               double* g_r3, const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4,
                               double* r5, double* g_r5, const eqs_int* ldg_r5, double* r6, const eqs_int* luerr,
                               const eqs_int* lulog, eqs_int* ierr, eqs_len name_len) {
  namespace rrdp2 = fcc::rrdp2;
  fcc::fwd_check_directions(*g_p);
  // The same flag test as in EQS_RRDP2RES, so values and derivatives come from the same form as
  // long as the flag is unchanged between the calls.
  if (EQS_INT("SPAR", 4) == 1) {
    G_EQS_RRDP2NS(g_p, name, x, g_x, ldg_x, f, g_f, ldg_f, iopt, conv, units, nv, ncoke, nums, ck, g_ck, ldg_ck, famw,
                  res10, topt, gopt, rl, g_rl, ldg_rl, rv, g_rv, ldg_rv, r3, g_r3, ldg_r3, r4, g_r4, ldg_r4, r5, g_r5,
                  ldg_r5, r6, luerr, lulog, ierr, name_len);
    return;
  }
  // A negative direction count becomes a pass of 0 directions, while 4 stays 4.
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  rrdp2::Call c;
  if (!rrdp2::make_call(c, *nv, nums, iopt, *ncoke, conv, topt, res10, famw, *luerr, *lulog, ierr)) return;
  const rrdp2::Offsets o = rrdp2::offsets(iopt, *nv, *ncoke);
  // Looked up in the Fwd form, where the plain routine uses double; a failure returns below with f
  // and g_f unwritten and is retried on the next call.
  if (!g_units.done) rrdp2::lookup_units<fcc::Fwd>(g_units, *luerr, *lulog, ierr);
  if (!g_units.done) return;
  c.u = &g_units;
  // Each braced group is a value array, its derivatives and their leading dimension. EQS_RRDP2JAC
  // passes the same leading dimension for all of them; r6 goes in without derivatives.
  rrdp2::forward(rrdp2::Eval::Residuals, c, o, x, g_x, *ldg_x, {f, g_f, *ldg_f}, {ck, g_ck, *ldg_ck},
                 {rl, g_rl, *ldg_rl}, {rv, g_rv, *ldg_rv}, {r3, g_r3, *ldg_r3}, {r4, g_r4, *ldg_r4},
                 {r5, g_r5, *ldg_r5}, r6);
}
