// The cyclone's counts of variables, equations and non-zeros in closed form
// (rgcy_res.h), wherever water stands in the list.
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

extern "C" void EQS_RGCYNMZ(const eqs_int* /*gopt*/, const eqs_int* /*topt*/, const eqs_int* nc, const eqs_int* nums,
                            const eqs_int* quench, const eqs_int* ncoke, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz) {
  namespace rgcy = fcc::rgcy;
  const bool q = *quench == 1;
  const eqs_int w = rgcy::water_position(*nc, nums);
  *nvar = rgcy::variable_count(*nc, q, *ncoke);
  *neqn = rgcy::equation_count(*nc, w, q);
  *nnz = rgcy::nonzero_count(*nc, w, q);
}
