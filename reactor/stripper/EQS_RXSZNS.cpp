// The stripping zone's structural twin: each row the plain sum of the
// operands of its residual.
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_data.h"
#include "reactor/stripper/rxsz_res.h"

// Packs the caller's arguments into a Data and runs the shared pass with the twin's rows selected.
// When NC and NS do not fit, NERR rises by one and F is left as it was.
extern "C" void EQS_RXSZNS(const char* /*name*/, const double* x, double* f, const eqs_int* wpos,
                           const double* conv, const eqs_int* /*units*/, double* coke, double* famw, double* rec10,
                           const eqs_int* topt, const eqs_int* nc, const eqs_int* hnum, const double* mw,
                           const double* chons, const eqs_int* prec, const eqs_int* ns, const eqs_int* shnum,
                           const double* smw, const eqs_int* /*instw*/, const eqs_int* /*gopt*/, double* rl,
                           double* rv, double* r3, double* r4, double* r5, double* r6, const eqs_int* luerr,
                           const eqs_int* lulog, eqs_int* nerr, eqs_len /*name_len*/) {
  using namespace fcc::rxsz;
  // Kept between calls and shared by all instances that come through here; the look-up marks it
  // done only when none of its host calls failed.
  static Gravity s_gravity;
  const Data d = data_of(conv, topt, nc, hnum, mw, chons, prec, ns, shnum, smw, rec10, famw, luerr, lulog);
  // COKE comes last in Results, though it precedes the vapour results in the argument list.
  plain(true, x, f, wpos, d, Results<double>{rl, rv, r3, r4, r5, r6, coke}, s_gravity, nerr);
}
