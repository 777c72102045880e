#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/structure/structure.h"

// One more entry of the pattern being declared. The flags and the kind are
// kept for the listings only.
extern "C" void EQS_NEXT_NZ(const eqs_log* flag1, const eqs_log* flag2, const eqs_int* kind, const eqs_log* /*arg4*/,
                            const eqs_int* row, eqs_int* count, eqs_int* rows, eqs_int* cols, const eqs_int* col) {
  const eqs_int k = ++*count;
  if (k >= 1) {
    rows[k - 1] = *row;
    cols[k - 1] = *col;
  }
  eqhost::note_declared(k, *row, *col, fcc::is_true(flag1), fcc::is_true(flag2), kind != nullptr ? *kind : 0);
}
