// The slide valve's counts of variables, equations and non-zeros in closed
// form (rrsv_res.h).
#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"

extern "C" void EQS_RRSVNMZ(const eqs_int* /*gopt*/, const eqs_int* /*topt*/, const eqs_int* nc, const eqs_int* m,
                            eqs_int* nvar, eqs_int* neqn, eqs_int* nnz) {
  namespace rrsv = fcc::rrsv;
  *nvar = rrsv::variable_count(*nc, *m);
  *neqn = rrsv::equation_count(*nc, *m);
  *nnz = rrsv::nonzero_count(*nc, *m);
}
