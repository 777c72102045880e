// The standpipe's residuals, or its structural twin when the host flag
// "SPAR" is 1.
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"

namespace {

// Kept between calls: the first successful look-up serves every later residual call, whereas
// EQS_RRSPINI looks its units up afresh each time.
fcc::rrsp::FamUnits g_units;

}  // namespace

extern "C" void EQS_RRSPRES(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                            const eqs_int* /*units*/, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* na,
                            const eqs_int* vnums, const eqs_int* anums, double* ck, double* famw,
                            const double* res10, const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv,
                            double* r3, double* r4, double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu3,
                            eqs_int* ierr, eqs_len name_len) {
  namespace rrsp = fcc::rrsp;
  // The flag is read at every call, so the host can switch between residuals and twin from one
  // call to the next.
  if (EQS_INT("SPAR", 4) == 1) {
    EQS_RRSPNS(name, x, f, iopt, nv, ncoke, na, vnums, anums, ck, famw, res10, topt, gopt, rl, rv, r3, r4, r5, r6, lu1,
               lu3, ierr, name_len);
    return;
  }
  rrsp::Call c;
  if (!rrsp::make_call(c, iopt, *nv, *ncoke, *na, vnums, anums, conv, topt, res10, famw, *lu1, *lu3, ierr)) return;
  const rrsp::Offsets o = rrsp::offsets(iopt, *nv, *ncoke, *na);
  // After a failed look-up done stays false, so the next call tries again; this call returns
  // before the residuals are evaluated.
  if (!g_units.done) rrsp::lookup_units<double>(g_units, true, *lu1, *lu3, ierr);
  if (!g_units.done) return;
  // The call record holds only a pointer to the units, so it must be set before residuals runs.
  c.u = &g_units;
  rrsp::residuals(c, o, x, f, ck, rl, rv, r3, r4, r5, r6);
}
