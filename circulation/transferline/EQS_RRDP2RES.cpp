// The transfer line's residuals, or its structural twin when the host flag
// "SPAR" is 1.
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"

namespace {

// One copy serves every instance in the process. It is filled by the first call that gets as far
// as the look-up and is then reused, so later calls skip the host's unit routines.
fcc::rrdp2::EqnUnits g_units;

}  // namespace

extern "C" void EQS_RRDP2RES(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                             const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* nums,
                             double* ck, double* famw, const double* res10, const eqs_int* topt, const eqs_int* gopt,
                             double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                             const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len) {
  namespace rrdp2 = fcc::rrdp2;
  // The flag is asked on every call, so one instance can switch between the two forms; the twin is
  // reached before any set-up here.
  if (EQS_INT("SPAR", 4) == 1) {
    EQS_RRDP2NS(name, x, f, iopt, conv, units, nv, ncoke, nums, ck, famw, res10, topt, gopt, rl, rv, r3, r4, r5, r6,
                luerr, lulog, ierr, name_len);
    return;
  }
  rrdp2::Call c;
  if (!rrdp2::make_call(c, *nv, nums, iopt, *ncoke, conv, topt, res10, famw, *luerr, *lulog, ierr)) return;
  const rrdp2::Offsets o = rrdp2::offsets(iopt, *nv, *ncoke);
  if (!g_units.done) rrdp2::lookup_units<double>(g_units, *luerr, *lulog, ierr);
  // A look-up that leaves done unset ends the call before f is written, and the next call tries
  // again.
  if (!g_units.done) return;
  c.u = &g_units;
  rrdp2::residuals(c, o, x, f, ck, rl, rv, r3, r4, r5, r6);
}
