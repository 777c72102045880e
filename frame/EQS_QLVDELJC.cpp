// Jacobian row of an axial-derivative term at the current point: the
// derivative weights times FACT, with DIAG added at the point itself, in the
// order in which EQS_QLVDELAS declared the columns.
#include "frame/collocation.h"

extern "C" void EQS_QLVDELJC(eqs_int* k, const double* w, const double* diag, const double* fact, double* a) {
  const eqs_int order = fcc::colloc::qlv_info("ORDER");
  const eqs_int point = fcc::colloc::qlv_info("POINT");
  const eqs_int n = fcc::colloc::points(order);
  for (eqs_int j = 1; j <= n; ++j) {
    double v = w[j - 1] * *fact;
    if (j == point) v += *diag;
    a[*k + j - 1] = v;
  }
  *k += n;
}
