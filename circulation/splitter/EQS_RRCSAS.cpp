// The catalyst splitter's non-zero pattern, declared to the host entry by
// entry with block-local rows and columns; the rows are counted for the
// description step's comparison.
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"

extern "C" void EQS_RRCSAS(const char* /*name*/, eqs_int* neqn, eqs_int* nnz, eqs_int* irows, eqs_int* jcols,
                           const eqs_int* n, const eqs_int* o1, const eqs_int* o2, const eqs_int* o3,
                           const eqs_int* /*u1*/, const eqs_int* /*u2*/, eqs_int* /*nerr*/, eqs_len /*name_len*/) {
  *nnz = 0;
  *neqn = 0;
  const fcc::rrcs::Layout l = fcc::rrcs::Layout::of(*n, *o1, *o2, *o3);
  const eqs_int kind = 1;
  const eqs_log no = 0;
  *neqn = fcc::rrcs::walk_pattern(
      l, [&](eqs_int row, eqs_int col) { EQS_NEXT_NZ(&no, &no, &kind, &no, &row, nnz, irows, jcols, &col); });
}
