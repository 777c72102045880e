// Entries of an axial-derivative row of an element: its order + 1.
#include "frame/collocation.h"

extern "C" eqs_int EQS_QLVNZJAC(const eqs_int* iel, const eqs_int* /*a2*/, const eqs_int* orders) {
  return fcc::colloc::points(orders[*iel - 1]);
}
