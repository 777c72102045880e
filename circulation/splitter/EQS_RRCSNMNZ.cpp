// The catalyst splitter's counts of variables, equations and non-zeros.
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"

extern "C" void EQS_RRCSNMNZ(const eqs_int* /*gopt*/, const eqs_int* n, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                             const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* /*nerr*/) {
  *nvar = fcc::rrcs::nvar_of(*n);
  *neqn = fcc::rrcs::neqn_of(*n);
  *nnz = fcc::rrcs::nnz_of(*n);
}
