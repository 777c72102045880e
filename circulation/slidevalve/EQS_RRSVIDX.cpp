// The slide valve block's 51 variable positions.
#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"

extern "C" void EQS_RRSVIDX(const eqs_int* nc, const eqs_int* m, eqs_int* out) {
  fcc::rrsv::positions(*nc, *m, out);
}
