#include "host/eqs_host.h"
#include "host/units/units.h"

// X and Y may be one word: X is read before Y is written.
extern "C" void EQS_EUCX(const eqs_int* from, const eqs_int* to, const double* x, double* y, eqs_int* ierr) {
  const double xv = *x;
  double yv = xv;
  if (!eqhost::units::convert(*from, *to, xv, yv)) *ierr += 1;
  *y = yv;
}
