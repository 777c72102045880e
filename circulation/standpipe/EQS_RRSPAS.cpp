// The standpipe's declared non-zero pattern: each equation's columns in
// declaration order through the host's EQS_NEXT_NZ, then the host's checks
// of the non-zeros and the equations declared. Entries beyond the expected
// count are counted for the check but not stored.
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"

extern "C" void EQS_RRSPAS(const char* name, eqs_int* neq, eqs_int* nz, eqs_int* rows, eqs_int* cols,
                           const eqs_int* nnz, const eqs_int* neqn, const eqs_int* iopt, const eqs_int* /*a9*/,
                           const eqs_int* nv, const eqs_int* vnums, const eqs_int* ncoke, const eqs_int* na,
                           const eqs_int* anums, const eqs_int* pos, const eqs_int* lu1, const eqs_int* lu3,
                           eqs_int* ierr, eqs_len name_len) {
  namespace rrsp = fcc::rrsp;
  rrsp::Offsets o;
  for (int k = 0; k < rrsp::kOuts; ++k) o.o[k] = pos[k];
  *neq = 1;
  *nz = 0;
  eqs_int count = 0;
  const eqs_log arg4 = 0;
  rrsp::pattern(o, *nv, vnums, *na, anums, *ncoke, iopt[4], [&](eqs_int row, eqs_int col, bool f1, bool f2, eqs_int kind) {
    *neq = row;
    if (count >= *nnz) {
      ++count;
      return;
    }
    const eqs_log t1 = f1 ? 1 : 0, t2 = f2 ? 1 : 0;
    EQS_NEXT_NZ(&t1, &t2, &kind, &arg4, &row, &count, rows, cols, &col);
  });
  *nz = count;
  const eqs_int context = 2;
  EQS_NZCHK(name, &context, nnz, nz, lu1, lu3, ierr, name_len);
  EQS_MEQNCHK(name, &context, neqn, neq, lu1, lu3, ierr, name_len);
}
