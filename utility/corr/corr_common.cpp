// What the correlation models share: the check of the host's block against
// a fixed layout, the box of a host service that failed one of them, and
// the linear corrections of the octane and gravity models (one formula over
// n outputs and their base constants).
#include "host/text/ftext.h"
#include "host/console/msgbox.h"
#include "utility/corr/corr.h"

namespace fcc::corr {

bool counts_fit(const char (&name)[32], i64 luerr, i64 lulog, i64 nvar, i64 nvar_read, i64 neqn, i64 neqn_written) {
  const i64 context = 1;
  i64 ierr = 0;
  EQS_MEQNCHK(name, &context, &neqn_written, &neqn, &luerr, &lulog, &ierr, sizeof name);
  // Variables beyond those read are the host's own; fewer would be read
  // from the next block.
  if (nvar < nvar_read) EQS_NVARCHK(name, &context, &nvar_read, &nvar, &luerr, &lulog, &ierr, sizeof name);
  return ierr == 0;
}

void current_model(char (&name)[32]) { EQS_CHAR(name, sizeof name, "MDL", 3); }

bool counts_fit(i64 nvar, i64 nvar_read, i64 neqn, i64 neqn_written) {
  char name[32];
  current_model(name);
  return counts_fit(name, EQS_INT("STD", 3), EQS_INT("OUT", 3), nvar, nvar_read, neqn, neqn_written);
}

void host_refused(const char (&name)[32], i64 luerr, i64 lulog, std::string_view what) {
  constexpr std::string_view kDq = "\"";
  Box b = Box::error();
  b.line().add(" Error in model ").add(kDq).add(FText(name, sizeof name).trimmed()).add(kDq).add(".");
  b.line().add(" ").add(what);
  b.write2(luerr, lulog);
}

void linear_corrections(const double* x, double* f, i64 n, const double* base) {
  const auto X = [x](i64 k) { return x[k - 1]; };
  for (i64 k = 1; k <= n; ++k)
    f[k - 1] = X(4 * n + 3 + k) - base[k - 1] - X(4 * k) * X(1) - X(4 * k + 1) * X(2) - X(4 * k + 2) * X(3) -
               X(4 * k + 3);
}

}  // namespace fcc::corr
