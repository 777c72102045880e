// The transfer line's variable positions: one per row of the layout, the
// first member standing for its group; a sloped line has no particle
// variables of the vertical line, whose positions are then 1.
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"

extern "C" void EQS_RRDP2IDX(const eqs_int* iopt, const eqs_int* nv, const eqs_int* ncoke, eqs_int* out) {
  fcc::rrdp2::positions(iopt[0] == 1, *nv, *ncoke, out);
}
