// The slide valve's residuals (the valve has no structural twin: the host
// flag "SPAR" is never asked).
#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_data.h"

extern "C" void EQS_RRSVRES(const char* /*name*/, const double* x, double* f, const eqs_int* nc, const eqs_int* nums,
                            const eqs_int* m, const double* conv, const eqs_int* units, double* ck, double* famw,
                            const double* res10, const eqs_int* topt, const eqs_int* /*gopt*/, double* rl, double* rv,
                            double* r3, double* r4, double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu2,
                            eqs_int* nerr, eqs_len /*name_len*/) {
  namespace rrsv = fcc::rrsv;
  rrsv::Call c;
  if (!rrsv::make_call<double>(c, rrsv::flux_units_plain(), *nc, nums, *m, conv, units, topt, res10, famw, *lu1, *lu2,
                               nerr))
    return;
  rrsv::residuals(c, rrsv::offsets(*nc, *m), x, f, ck, rl, rv, r3, r4, r5, r6);
}
