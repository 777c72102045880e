// The catalyst source's non-zero pattern, declared to the host entry by
// entry with block-local rows and columns.
#include "frame/csrc.h"
#include "frame/csrc_res.h"

extern "C" void EQS_CSRCAS(const char* /*name*/, const eqs_int* /*neqn*/, eqs_int* nnz, eqs_int* irows,
                           eqs_int* jcols, const eqs_int* o1, const eqs_int* o2, const eqs_int* o3, const eqs_int* o4,
                           const eqs_int* o5, const eqs_int* o6, const eqs_int* /*u1*/, const eqs_int* /*u2*/,
                           eqs_int* /*nerr*/, eqs_len /*name_len*/) {
  const fcc::csrc::Offsets o = fcc::csrc::Offsets::of(o1, o2, o3, o4, o5, o6);
  *nnz = 0;
  const eqs_int kind = 1;
  const eqs_log no = 0;
  for (const fcc::csrc::NonZero& nz : fcc::csrc::kPattern) {
    const eqs_log f1 = nz.flag1 ? 1 : 0, f2 = nz.flag2 ? 1 : 0;
    const eqs_int row = nz.row, col = fcc::csrc::column(nz, o);
    EQS_NEXT_NZ(&f1, &f2, &kind, &no, &row, nnz, irows, jcols, &col);
  }
}
