// The standpipe block's 100 variable positions.
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"

extern "C" void EQS_RRSPIDX(const eqs_int* /*iopt*/, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* na,
                            eqs_int* out) {
  fcc::rrsp::positions(*nv, *ncoke, *na, out);
}
