// Forward derivative of the standpipe's structural twin: each row's
// derivative is the sum of its operands' derivatives.
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_data.h"

namespace {

// Separate from the units kept by EQS_RRSPNS, so this routine does its own first look-up, in the
// fcc::Fwd type.
fcc::rrsp::FamUnits g_units;

}  // namespace

extern "C" void G_EQS_RRSPNS(const eqs_int* g_p, const char* /*name*/, const double* x, const double* g_x,
                             const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt,
                             const eqs_int* nv, const eqs_int* ncoke, const eqs_int* na, const eqs_int* vnums,
                             const eqs_int* anums, double* ck, double* g_ck, const eqs_int* ldg_ck, double* famw,
                             const double* res10, const eqs_int* topt, const eqs_int* /*gopt*/, double* rl,
                             double* g_rl, const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv,
                             double* r3, double* g_r3, const eqs_int* ldg_r3, double* r4, double* g_r4,
                             const eqs_int* ldg_r4, double* r5, double* g_r5, const eqs_int* ldg_r5, double* r6,
                             const eqs_int* lu1, const eqs_int* lu3, eqs_int* ierr, eqs_len /*name_len*/) {
  namespace rrsp = fcc::rrsp;
  // The direction count is checked before the pass is opened, and a negative count opens it with 0
  // directions. The pass object lives until the routine returns, so it spans both the unit look-up
  // and the evaluation.
  fcc::fwd_check_directions(*g_p);
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  rrsp::Call c;
  // The twin takes no conversion factors, hence the nullptr; the false in the unit look-up below
  // likewise matches EQS_RRSPNS.
  if (!rrsp::make_call(c, iopt, *nv, *ncoke, *na, vnums, anums, nullptr, topt, res10, famw, *lu1, *lu3, ierr)) return;
  const rrsp::Offsets o = rrsp::offsets(iopt, *nv, *ncoke, *na);
  if (!g_units.done) rrsp::lookup_units<fcc::Fwd>(g_units, false, *lu1, *lu3, ierr);
  if (!g_units.done) return;
  c.u = &g_units;
  // Each braced group is a value array, its derivative array and that array's leading dimension;
  // r6 goes in alone because it carries no derivatives.
  rrsp::forward(rrsp::Eval::Twin, c, o, x, g_x, *ldg_x, {f, g_f, *ldg_f}, {ck, g_ck, *ldg_ck}, {rl, g_rl, *ldg_rl},
                {rv, g_rv, *ldg_rv}, {r3, g_r3, *ldg_r3}, {r4, g_r4, *ldg_r4}, {r5, g_r5, *ldg_r5}, r6);
}
