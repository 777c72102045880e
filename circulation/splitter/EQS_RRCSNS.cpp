// The catalyst splitter's structural twin: each row the sum of the operands
// of its residual, the closure row kept.
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/cokeprops.h"

extern "C" void EQS_RRCSNS(const char* /*name*/, double* f, const double* /*conv*/, const eqs_int* /*units*/,
                           const eqs_int* n, const double* x, const eqs_int* o2, const eqs_int* o3, const double* xin,
                           double* instw, const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* nerr,
                           eqs_len /*name_len*/) {
  namespace rrcs = fcc::rrcs;
  if (*n > rrcs::kMaxOutlets) {
    ++*nerr;
    return;
  }
  const rrcs::Layout l = rrcs::Layout::of(*n, 1, *o2, *o3);
  double own_word = 0.0;  // the property routine's unread tenth argument
  rrcs::twin(l, x, xin, f,
             [&](const double* makeup, const double& t, const double& p, const double& catd, const double& coked,
                 const double& catc, const double& cokec, double* props) {
               fcc::coke_props(instw, makeup, t, p, catd, coked, catc, cokec, props, &own_word, nerr);
             });
}
