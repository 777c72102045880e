// Number of columns of a profile term at a position (0 outside the length,
// with NERR + 1).
#include "frame/collocation.h"

extern "C" eqs_int EQS_QLVNZINT(const eqs_int* nel, const eqs_int* orders, const double* zbnd, const double* zpos,
                                const eqs_int* imode, eqs_int* nerr) {
  const fcc::colloc::Span s = fcc::colloc::span_of(*nel, zbnd, *zpos, *imode);
  if (!s.ok) {
    ++*nerr;
    return 0;
  }
  eqs_int n = 0;
  for (eqs_int k = s.first; k <= s.last; ++k) n += fcc::colloc::points(orders[k - 1]);
  return n;
}
