// What the correlation models share: the check of the host's block against
// a fixed layout, and the linear corrections of the octane and gravity
// models (one formula over n outputs and their base constants).
#include "host/ftext.h"
#include "utility/utility.h"

namespace fcc::corr {

bool counts_fit(i64 nvar, i64 nvar_read, i64 neqn, i64 neqn_written) {
  char name[32];
  EQS_CHAR(name, sizeof name, "MDL", 3);
  const i64 luerr = EQS_INT("STD", 3), lulog = EQS_INT("OUT", 3), context = 1;
  i64 ierr = 0;
  EQS_MEQNCHK(name, &context, &neqn_written, &neqn, &luerr, &lulog, &ierr, sizeof name);
  // Variables beyond those read are the host's own; fewer would be read
  // from the next block.
  if (nvar < nvar_read) EQS_NVARCHK(name, &context, &nvar_read, &nvar, &luerr, &lulog, &ierr, sizeof name);
  return ierr == 0;
}

void linear_corrections(const double* x, double* f, i64 n, const double* base) {
  const auto X = [x](i64 k) { return x[k - 1]; };
  for (i64 k = 1; k <= n; ++k)
    f[k - 1] = X(4 * n + 3 + k) - base[k - 1] - X(4 * k) * X(1) - X(4 * k + 1) * X(2) - X(4 * k + 2) * X(3) -
               X(4 * k + 3);
}

}  // namespace fcc::corr
