// The catalyst splitter's offsets: the inlet, outlet 1 and outlet 1's split
// fraction (the same for every number of outlets).
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"

extern "C" void EQS_RRCSIDX(const eqs_int* /*n*/, eqs_int* o1, eqs_int* o2, eqs_int* o3) {
  const fcc::rrcs::Layout l;
  *o1 = l.inlet;
  *o2 = l.outlet;
  *o3 = l.fraction;
}
