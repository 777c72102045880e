// The kinetics index of an instance: the sizes of the kinetic block, the
// offsets of its groups and of the parameter groups, and the positions of
// the five gases (fixed: the gas list is N2, O2, CO, CO2, H2O).
#include "regenerator/freeboard/rgfb.h"

extern "C" void EQS_RGKINSET(eqs_int* index, const eqs_int* ngas, const void* /*a3*/, const void* /*a4*/) {
  const eqs_int n = *ngas;
  const eqs_int words[29] = {4, 3, n + 13, 17, 1, 2, 3, 4, 1, 4, 8, n + 8, n + 9, n + 10, 1,
                             4, 7, 9,      10, 11, 12, 13, 14, 17, 1, 2, 3, 4, 5};
  for (int k = 0; k < 29; ++k) index[k] = words[k];
}
