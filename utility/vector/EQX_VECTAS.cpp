// The vector math model's non-zero pattern, declared to the host entry by
// entry with block-local rows and columns: per equation the variables its
// residual combines, whatever the operation.
#include "utility/vector/vector.h"

namespace {

using fcc::i64;

struct Declare {
  i64* rowctr;
  i64* nzctr;
  i64* rows;
  i64* cols;
  void row() const { ++*rowctr; }
  void operator()(i64 col, bool f1, bool f2) const {
    const eqs_log l1 = f1 ? 1 : 0, l2 = f2 ? 1 : 0, no = 0;
    const eqs_int kind = 1;
    EQS_NEXT_NZ(&l1, &l2, &kind, &no, rowctr, nzctr, rows, cols, &col);
  }
};

}  // namespace

extern "C" void EQX_VECTAS(const char* /*name*/, eqs_int* rowctr, eqs_int* nzctr, eqs_int* rows, eqs_int* cols,
                           const eqs_int* /*gopt*/, const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem,
                           const eqs_int* /*ioper*/, const eqs_int* /*isoper*/, const eqs_int* incscal,
                           const eqs_int* isumfin, const eqs_int* ivec, const eqs_int* ires, const eqs_int* iscal,
                           const eqs_int* ifin, const eqs_int* isum, const eqs_int* /*u1*/, const eqs_int* /*u2*/,
                           eqs_int* /*nerr*/, eqs_len /*name_len*/) {
  *rowctr = 0;
  *nzctr = 0;
  const Declare nz{rowctr, nzctr, rows, cols};
  const i64 n = *nelem;
  if (*nvec >= 2) {
    for (i64 i = 1; i <= n; ++i) {
      nz.row();
      nz(*ires + i - 1, true, true);
      for (i64 k = 1; k <= *nvec; ++k) nz(*ivec + (k - 1) * n + i - 1, true, true);
    }
  }
  if (*incscal == 1) {
    for (i64 i = 1; i <= n; ++i) {
      nz.row();
      nz(*ifin + i - 1, false, true);
      nz(*ires + i - 1, false, false);
      for (i64 s = 1; s <= *nscal; ++s) nz(*iscal + s - 1, false, false);
    }
  }
  if (*isumfin == 1) {
    const i64 last = *incscal == 1 ? *ifin : *ires;
    nz.row();
    for (i64 i = 1; i <= n; ++i) nz(last + i - 1, true, true);
    nz(*isum, true, true);
    nz.row();
    nz(*isum, false, false);
    nz(*isum + 1, false, false);
    nz(*isum + 2, false, true);
  }
}
