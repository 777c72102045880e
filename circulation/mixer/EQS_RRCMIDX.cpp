// The catalyst mixer's offsets: inlet 1's first variable, the pressure drop
// and coke mass flow within an inlet, the mixed stream and its three scalars.
#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"

extern "C" void EQS_RRCMIDX(const eqs_int* /*cfgrec*/, const eqs_int* n, eqs_int* o1, eqs_int* o2, eqs_int* o3,
                            eqs_int* o4, eqs_int* o5, eqs_int* o6, eqs_int* o7) {
  const fcc::rrcm::Layout l = fcc::rrcm::Layout::of(*n);
  *o1 = l.first;
  *o2 = l.dp;
  *o3 = l.mc;
  *o4 = l.mix;
  *o5 = l.tot;
  *o6 = l.delta;
  *o7 = l.loss;
}
