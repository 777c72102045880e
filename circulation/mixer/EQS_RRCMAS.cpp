// The catalyst mixer's non-zero pattern, declared to the host entry by
// entry with block-local rows and columns.
#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"

extern "C" void EQS_RRCMAS(const char* /*name*/, const eqs_int* /*neqn*/, eqs_int* nnz, eqs_int* irows,
                           eqs_int* jcols, const eqs_int* /*cfgrec*/, const eqs_int* n, const eqs_int* o1,
                           const eqs_int* o2, const eqs_int* o3, const eqs_int* o4, const eqs_int* o5,
                           const eqs_int* o6, const eqs_int* o7, const eqs_int* /*u1*/, const eqs_int* /*u2*/,
                           eqs_int* /*nerr*/, eqs_len /*name_len*/) {
  *nnz = 0;
  if (*n < 0) return;
  const fcc::rrcm::Layout l = fcc::rrcm::Layout::of(*n, o1, o2, o3, o4, o5, o6, o7);
  const eqs_int kind = 1;
  const eqs_log no = 0;
  fcc::rrcm::walk_pattern(l, [&](eqs_int row, eqs_int col) { EQS_NEXT_NZ(&no, &no, &kind, &no, &row, nnz, irows, jcols, &col); });
}
