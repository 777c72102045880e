// Pattern of an axial-derivative row: the same variable at every point of
// the current element, in point order. Every order declares its order + 1
// columns, so the pattern agrees with the row values and the row count.
#include "frame/collocation.h"

extern "C" void EQS_QLVDELAS(const eqs_int* ieq, eqs_int* nz, eqs_int* irows, eqs_int* jcols, const eqs_int* jvar,
                             const eqs_int* /*a4*/, const eqs_int* orders, const eqs_int* nvpt, const eqs_int* iel,
                             const eqs_int* ipt) {
  const eqs_log no = 0;
  const eqs_int kind = 1;
  const eqs_int n = fcc::colloc::points(orders[*iel - 1]);
  for (eqs_int j = 1; j <= n; ++j) {
    const eqs_int col = *jvar + (j - *ipt) * *nvpt;
    EQS_NEXT_NZ(&no, &no, &kind, &no, ieq, nz, irows, jcols, &col);
  }
}
