// The cyclone block's 68 variable positions.
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

extern "C" void EQS_RGCYIDX(const eqs_int* nc, const eqs_int* ncoke, const eqs_int* quench, const double* /*res15*/,
                            eqs_int* out) {
  // A quench flag of exactly 1 selects the quench layout; any other value means no quench.
  fcc::rgcy::positions(*nc, *ncoke, *quench == 1, out);
}
