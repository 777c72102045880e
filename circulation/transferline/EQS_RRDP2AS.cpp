// The transfer line's declared non-zero pattern: the entries of every row
// in declaration order through EQS_NEXT_NZ, with their flags and kinds, then
// the host's comparison of the entries and rows with the expected counts.
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"

extern "C" void EQS_RRDP2AS(const char* name, eqs_int* row, eqs_int* count, eqs_int* rows, eqs_int* cols,
                            const eqs_int* nnz_expected, const eqs_int* neqn_expected, const eqs_int* iopt,
                            const eqs_int* /*topt*/, const eqs_int* nv, const eqs_int* /*nums*/,
                            const eqs_int* /*ncoke*/, const eqs_int* pos, const eqs_int* u1, const eqs_int* u2,
                            eqs_int* nerr, eqs_len name_len) {
  namespace rrdp2 = fcc::rrdp2;
  rrdp2::Offsets o;
  for (fcc::i64 k = 0; k < rrdp2::kOuts; ++k) o.o[k] = pos[k];
  const eqs_log arg4 = 0;
  *row = 1;
  *count = 0;
  // Entries beyond the expected count are counted for the check but not
  // written: the lists hold that many.
  fcc::i64 declared = 0;
  rrdp2::pattern(o, *nv, rrdp2::Options(iopt), [&](const rrdp2::Entry& e) {
    *row = e.row;
    ++declared;
    if (declared > *nnz_expected) return;
    const eqs_log t1 = e.f1 ? 1 : 0, t2 = e.f2 ? 1 : 0;
    EQS_NEXT_NZ(&t1, &t2, &e.kind, &arg4, &e.row, count, rows, cols, &e.col);
  });
  const eqs_int context = 2;
  EQS_NZCHK(name, &context, nnz_expected, &declared, u1, u2, nerr, name_len);
  EQS_MEQNCHK(name, &context, neqn_expected, row, u1, u2, nerr, name_len);
}
