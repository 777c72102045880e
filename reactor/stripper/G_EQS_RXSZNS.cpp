// Forward derivative of the stripping zone's structural twin: each row's
// derivative is the sum of its operands' derivatives, non-zero only on the
// declared pattern.
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_data.h"
#include "reactor/stripper/rxsz_res.h"

// Runs the shared forward pass with the twin's rows selected. FAMW, REC10 and R6 carry no
// derivatives and are passed as plain arrays. When NC and NS do not fit, NERR rises by one and no
// result is written.
extern "C" void G_EQS_RXSZNS(const eqs_int* g_p, const char* /*name*/, const double* x, const double* g_x,
                             const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* wpos,
                             const double* conv, const eqs_int* /*units*/, double* coke, double* g_coke,
                             const eqs_int* ldg_coke, double* famw, double* rec10, const eqs_int* topt,
                             const eqs_int* nc, const eqs_int* hnum, const double* mw, const double* chons,
                             const eqs_int* prec, const eqs_int* ns, const eqs_int* shnum, const double* smw,
                             const eqs_int* /*instw*/, const eqs_int* /*gopt*/, double* rl, double* g_rl,
                             const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3,
                             double* g_r3, const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4,
                             double* r5, double* g_r5, const eqs_int* ldg_r5, double* r6, const eqs_int* luerr,
                             const eqs_int* lulog, eqs_int* nerr, eqs_len /*name_len*/) {
  using namespace fcc::rxsz;
  // Separate from the cache in EQS_RXSZNS, so each routine makes its own look-up.
  static Gravity s_gravity;
  const Data d = data_of(conv, topt, nc, hnum, mw, chons, prec, ns, shnum, smw, rec10, famw, luerr, lulog);
  // Each braced group is value, derivative array and leading dimension, in that order. COKE is
  // read as well as written, so its derivatives must be set on entry; those of F, RL, RV and R3 to
  // R5 are only written.
  forward(true, *g_p, x, g_x, *ldg_x, {f, g_f, *ldg_f}, wpos, d, {coke, g_coke, *ldg_coke}, {rl, g_rl, *ldg_rl},
          {rv, g_rv, *ldg_rv}, {r3, g_r3, *ldg_r3}, {r4, g_r4, *ldg_r4}, {r5, g_r5, *ldg_r5}, r6, s_gravity, nerr);
}
