// The yield equations, or the structural twin when the host flag "SPAR" is
// 1. The residuals keep their own cache of the process-wide constants.
#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_cache.h"
#include "reactor/yield/rryl_res.h"

namespace {
fcc::rryl::Cache g_cache;
}

extern "C" void EQS_RRYLRES(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                            const eqs_int* unitc, const eqs_int* nz, const eqs_int* comp, const double* mw,
                            const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4,
                            double* r5, double* r6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                            eqs_len name_len) {
  namespace r = fcc::rryl;
  if (EQS_INT("SPAR", 4) == 1) {
    EQS_RRYLNS(name, x, f, iopt, conv, unitc, nz, comp, mw, topt, gopt, rl, rv, r3, r4, r5, r6, luerr, lulog, ierr,
               name_len);
    return;
  }
  const r::Layout l = r::layout(iopt, *nz);
  if (!r::current(g_cache) &&
      !r::fill_plain(g_cache, "EQS_RRYLRES", comp, topt, rl, rv, r3, r4, r5, r6, *luerr, *lulog, ierr))
    return;
  r::residuals(l, x, f, r::consts(conv, mw, g_cache));
}
