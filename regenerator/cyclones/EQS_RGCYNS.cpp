// The cyclone's structural twin: each row the plain sum of the operands of
// its residual, with the residual's property calls.
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

extern "C" void EQS_RGCYNS(const char* /*name*/, const double* x, double* f, const double* res15, const double* conv,
                           const eqs_int* /*units*/, const eqs_int* nc, const eqs_int* nums, double* mw,
                           const eqs_int* quench, const eqs_int* ncoke, double* ck, double* famw, const char* res80,
                           const eqs_int* topt, const eqs_int* /*gopt*/, double* rl, double* rv, double* r3,
                           double* r4, double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* nerr,
                           eqs_len /*name_len*/) {
  namespace rgcy = fcc::rgcy;
  rgcy::Call c;
  if (!rgcy::make_call(c, *nc, nums, mw, *quench, *ncoke, conv, topt, res80, famw, *lu1, *lu3, nerr)) return;
  const rgcy::Offsets o = rgcy::offsets(*nc, *ncoke, *quench, res15);
  rgcy::twin(c, o, x, f, ck, rl, rv, r3, r4, r5, r6);
}
