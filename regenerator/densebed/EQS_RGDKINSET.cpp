// The kinetics index table: counts of the block, the positions of its
// variables in the point group and of its parameters in the lumped group,
// and the positions of N2, O2, CO, CO2 and H2O in the gas list, which the
// block always takes as components 1 to 5.
#include "regenerator/densebed/rgdb.h"

extern "C" void EQS_RGDKINSET(eqs_int* index, const eqs_int* ncomp, const eqs_int* /*comp*/,
                              const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* /*nerr*/) {
  const eqs_int n = *ncomp;
  index[0] = 10;
  index[1] = 7;
  index[2] = n + 23;
  index[3] = 28;
  for (int k = 0; k < 10; ++k) index[4 + k] = k + 1;
  index[14] = 1;
  index[15] = 8;
  index[16] = 18;
  index[17] = n + 18;
  index[18] = n + 19;
  index[19] = n + 20;
  index[20] = 1;
  index[21] = 8;
  index[22] = 15;
  index[23] = 17;
  index[24] = 18;
  for (int k = 0; k < 7; ++k) index[25 + k] = 19 + k;
  index[32] = 26;
  index[33] = 27;
  index[34] = 28;
  for (int k = 0; k < 5; ++k) index[35 + k] = k + 1;
}
