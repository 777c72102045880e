// The catalyst source's variable-group offsets.
#include "frame/csrc.h"
#include "frame/csrc_res.h"

// Copies the six default-constructed offsets out, so callers share the one definition in Offsets.
extern "C" void EQS_CSRCIDX(eqs_int* o1, eqs_int* o2, eqs_int* o3, eqs_int* o4, eqs_int* o5, eqs_int* o6) {
  const fcc::csrc::Offsets o;
  *o1 = o.o[0];
  *o2 = o.o[1];
  *o3 = o.o[2];
  *o4 = o.o[3];
  *o5 = o.o[4];
  *o6 = o.o[5];
}
