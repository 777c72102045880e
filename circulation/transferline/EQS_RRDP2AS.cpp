// The transfer line's declared non-zero pattern: the entries of every row
// in declaration order through EQS_NEXT_NZ, with their flags and kinds, then
// the host's comparison of the entries and rows with the expected counts.
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "frame/gascat_build.h"

extern "C" void EQS_RRDP2AS(const char* name, eqs_int* row, eqs_int* count, eqs_int* rows, eqs_int* cols,
                            const eqs_int* nnz_expected, const eqs_int* neqn_expected, const eqs_int* iopt,
                            const eqs_int* /*topt*/, const eqs_int* nv, const eqs_int* /*nums*/,
                            const eqs_int* /*ncoke*/, const eqs_int* pos, const eqs_int* u1, const eqs_int* u2,
                            eqs_int* nerr, eqs_len name_len) {
  namespace rrdp2 = fcc::rrdp2;
  rrdp2::Offsets o;
  for (fcc::i64 k = 0; k < rrdp2::kOuts; ++k) o.o[k] = pos[k];
  // Entries beyond the expected count are counted for the check but not
  // written: the lists hold that many.
  fcc::gascat::PatternList listed(*nnz_expected, rows, cols, 1);
  rrdp2::pattern(o, *nv, rrdp2::Options(iopt),
                 [&](const rrdp2::Entry& e) { listed(e.row, e.col, e.f1, e.f2, e.kind); });
  *row = listed.last_row;
  *count = listed.stored;
  listed.check(fcc::gascat::PatternList::Checks::EntriesThenRowsExpectedFirst, fcc::FText(name, name_len),
               neqn_expected, u1, u2, nerr);
}
