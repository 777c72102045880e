// The kinetic rows' share of a point's non-zeros.
#include "regenerator/freeboard/rgfb.h"

extern "C" void EQS_RGKINNZ(eqs_int* nnz, const void* /*a2*/, const void* /*a3*/, const void* /*a4*/) {
  *nnz += fcc::rgfb::kKinNonzeros;
}
