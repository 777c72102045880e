// The catalyst mixer's structural twin: each row the sum of the operands of
// its residual.
#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "frame/cokeprops.h"

extern "C" void EQS_RRCMNS(const char* /*name*/, double* f, const eqs_int* /*cfgrec*/, const double* /*conv*/,
                           const eqs_int* /*units*/, const eqs_int* n, const double* x, const eqs_int* o1,
                           const eqs_int* o2, const eqs_int* o3, const double* mix, const double* tot,
                           const double* dp, const double* q, double* instw, const eqs_int* /*luerr*/,
                           const eqs_int* /*lulog*/, eqs_int* nerr, eqs_len /*name_len*/) {
  namespace rrcm = fcc::rrcm;
  if (*n < 0 || *n > rrcm::kMaxInlets) {
    ++*nerr;
    return;
  }
  rrcm::Layout l = rrcm::Layout::of(*n);
  l.first = *o1;
  l.dp = *o2;
  l.mc = *o3;
  double own_word = 0.0;  // the property routine's unread tenth argument
  rrcm::twin(l, x, rrcm::Mixed<double>{mix, *tot, *dp, *q}, f,
             [&](const double* makeup, const double& t, const double& p, const double& catd, const double& coked,
                 const double& catc, const double& cokec, double* props) {
               fcc::coke_props(instw, makeup, t, p, catd, coked, catc, cokec, props, &own_word, nerr);
             });
}
