// The catalyst mixer's counts of variables, equations and non-zeros.
#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"

extern "C" void EQS_RRCMNMNZ(const eqs_int* /*w1*/, const eqs_int* /*w2*/, const eqs_int* n, eqs_int* nvar,
                             eqs_int* neqn, eqs_int* nnz) {
  *nvar = fcc::rrcm::nvar_of(*n);
  *neqn = fcc::rrcm::neqn_of(*n);
  *nnz = fcc::rrcm::nnz_of(*n);
}
