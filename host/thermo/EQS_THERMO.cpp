#include "host/eqs_host.h"
#include "host/thermo/thermo.h"

// Properties of the vapour (PHASE 1, composition Y) or the liquid (PHASE -1,
// composition X); see host/thermo/thermo.h for the result words. A failure (phase,
// count, component number, unit, enthalpy method, a vapour component
// without a heat of formation in the formation method, or the state) zeroes
// the results and adds 1.
extern "C" void EQS_THERMO(const eqs_int* topt, const eqs_int* phase, const eqs_int* n, const eqs_int* nums,
                           const double* x, const double* y, const double* t, const double* p, double* rl, double* rv,
                           double* r3, double* r4, double* r5, double* r6, eqs_int* ierr) {
  namespace th = eqhost::thermo;
  th::Call call;
  const bool ok = th::resolve_call(topt, *phase, *n, nums, call) &&
                  th::properties<double>(call, static_cast<int>(*n), call.phase > 0 ? y : x, *t, *p, true, rl, rv, r3,
                                         r4, r5, r6);
  if (ok) return;
  for (int k = 0; k < th::kResultWords; ++k) rl[k] = rv[k] = 0.0;
  const eqs_int m = *n < 0 ? 0 : (*n > th::kMaxComp ? th::kMaxComp : *n);
  for (eqs_int i = 0; i < m; ++i) r3[i] = r4[i] = r5[i] = r6[i] = 0.0;
  *ierr += 1;
}
