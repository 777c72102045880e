// Pattern of a profile term at a position: the variable at every point of
// the element holding the position (and of its neighbours with IMODE 1).
#include "frame/collocation.h"

extern "C" void EQS_QLVINTAS(const eqs_int* ieq, eqs_int* nz, eqs_int* irows, eqs_int* jcols, const eqs_int* nel,
                             const eqs_int* orders, const double* zbnd, const eqs_int* nvpt, const eqs_int* jvar,
                             const double* zpos, const eqs_int* imode, eqs_int* nerr) {
  const fcc::colloc::Span s = fcc::colloc::span_of(*nel, zbnd, *zpos, *imode);
  if (!s.ok) {
    ++*nerr;
    return;
  }
  eqs_int offset = 0;
  for (eqs_int k = 1; k < s.first; ++k) offset += fcc::colloc::points(orders[k - 1]) * *nvpt;
  const eqs_log no = 0;
  const eqs_int kind = 1;
  for (eqs_int k = s.first; k <= s.last; ++k)
    for (eqs_int p = 0; p < fcc::colloc::points(orders[k - 1]); ++p) {
      const eqs_int col = *jvar + offset;
      EQS_NEXT_NZ(&no, &no, &kind, &no, ieq, nz, irows, jcols, &col);
      offset += *nvpt;
    }
}
