// The stripping zone's non-zero pattern, declared to the host entry by
// entry with block-local rows and columns; the same list whatever the
// coke-precursor flags.
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_res.h"

extern "C" void EQS_RXSZAS(const char* /*name*/, const eqs_int* /*neqn*/, eqs_int* nnz, eqs_int* rows,
                           eqs_int* cols, const eqs_int* nc, const eqs_int* ns,
                           const eqs_int* /*prec*/ RXSZ_POSITIONS(RXSZ_IN_PARAM), eqs_len /*name_len*/) {
  using namespace fcc::rxsz;
  Layout L;
  L.nc = *nc;
  L.ns = *ns;
#define RXSZ_LOAD(e, n) L.p[e] = *n;
  RXSZ_POSITIONS(RXSZ_LOAD)
#undef RXSZ_LOAD
  struct Sink {
    eqs_int* nnz;
    eqs_int* rows;
    eqs_int* cols;
    eqs_int current = 0;
    void row() { ++current; }
    void nz(eqs_int col, bool f1, bool f2) {
      const eqs_log l1 = f1 ? 1 : 0, l2 = f2 ? 1 : 0, no = 0;
      const eqs_int kind = 1;
      EQS_NEXT_NZ(&l1, &l2, &kind, &no, &current, nnz, rows, cols, &col);
    }
  } sink{nnz, rows, cols};
  *nnz = 0;
  pattern(L, sink);
}
