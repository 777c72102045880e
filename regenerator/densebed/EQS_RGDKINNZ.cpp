// The kinetics block's non-zeros per point: 113 with lumped burning, 121
// with segregated burning (eight more entries in the carbon and hydrogen
// rate laws).
#include "regenerator/densebed/rgdb.h"

extern "C" eqs_int EQS_RGDKINNZ(eqs_int* n, const eqs_int* iopt, const void* /*a3*/, const void* /*a4*/) {
  *n += iopt[25] == 1 ? 121 : 113;
  return *n;
}
