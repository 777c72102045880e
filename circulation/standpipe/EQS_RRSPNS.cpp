// The standpipe's structural twin: each row the plain sum of the operands
// of its residual, with the residual's property calls.
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"

namespace {

fcc::rrsp::FamUnits g_units;

}  // namespace

extern "C" void EQS_RRSPNS(const char* /*name*/, const double* x, double* f, const eqs_int* iopt, const eqs_int* nv,
                           const eqs_int* ncoke, const eqs_int* na, const eqs_int* vnums, const eqs_int* anums,
                           double* ck, double* famw, const double* res10, const eqs_int* topt,
                           const eqs_int* /*gopt*/, double* rl, double* rv, double* r3, double* r4, double* r5,
                           double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* ierr, eqs_len /*name_len*/) {
  namespace rrsp = fcc::rrsp;
  rrsp::Call c;
  if (!rrsp::make_call(c, iopt, *nv, *ncoke, *na, vnums, anums, nullptr, topt, res10, famw, *lu1, *lu3, ierr)) return;
  const rrsp::Offsets o = rrsp::offsets(iopt, *nv, *ncoke, *na);
  if (!g_units.done) rrsp::lookup_units<double>(g_units, false, *lu1, *lu3, ierr);
  if (!g_units.done) return;
  c.u = &g_units;
  rrsp::twin(c, o, x, f, ck, rl, rv, r3, r4, r5, r6);
}
