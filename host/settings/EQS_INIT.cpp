#include "host/eqs_host.h"

// Build initialisation: the real workspace RW(1..LW) is zero-filled; the
// integer and character workspace lengths are not used.
extern "C" void EQS_INIT(const eqs_int* lw, const eqs_int*, const eqs_int*, double* rw) {
  for (eqs_int i = 0; i < *lw; ++i) rw[i] = 0.0;
}
