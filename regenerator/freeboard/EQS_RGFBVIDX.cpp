// The freeboard's index map: the position of each variable group's first
// variable, point groups from 1, lumped groups from the base.
#include "regenerator/freeboard/rgfb.h"

extern "C" void EQS_RGFBVIDX(const eqs_int* /*iopt*/, const eqs_int* /*kin*/, const eqs_int* nc, const eqs_int* base,
                             eqs_int* map) {
  fcc::rgfb::build_map(*nc, *base, map);
}
