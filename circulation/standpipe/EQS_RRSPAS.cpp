// The standpipe's declared non-zero pattern: each equation's columns in
// declaration order through the host's EQS_NEXT_NZ, then the host's checks
// of the non-zeros and the equations declared. Entries beyond the expected
// count are counted for the check but not stored.
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "frame/gascat_build.h"

extern "C" void EQS_RRSPAS(const char* name, eqs_int* neq, eqs_int* nz, eqs_int* rows, eqs_int* cols,
                           const eqs_int* nnz, const eqs_int* neqn, const eqs_int* iopt, const eqs_int* /*a9*/,
                           const eqs_int* nv, const eqs_int* vnums, const eqs_int* ncoke, const eqs_int* na,
                           const eqs_int* anums, const eqs_int* pos, const eqs_int* lu1, const eqs_int* lu3,
                           eqs_int* ierr, eqs_len name_len) {
  namespace rrsp = fcc::rrsp;
  rrsp::Offsets o;
  for (int k = 0; k < rrsp::kOuts; ++k) o.o[k] = pos[k];
  fcc::gascat::PatternList listed(*nnz, rows, cols, 1);
  rrsp::pattern(o, *nv, vnums, *na, anums, *ncoke, iopt[4], listed);
  *neq = listed.last_row;
  *nz = listed.declared;
  listed.check(fcc::gascat::PatternList::Checks::EntriesThenRowsExpectedFirst, fcc::FText(name, name_len), neqn, lu1,
               lu3, ierr);
}
