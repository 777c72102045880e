// The stripping zone's counts of variables, equations and non-zeros.
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_res.h"

extern "C" void EQS_RXSZNMNZ(const eqs_int* /*wpos*/, const eqs_int* nc, const eqs_int* ns, const eqs_int* /*gopt*/,
                             eqs_int* nvar, eqs_int* neqn, eqs_int* nnz) {
  *nvar = fcc::rxsz::nvar_of(*nc, *ns);
  *neqn = fcc::rxsz::neqn_of(*nc, *ns);
  *nnz = fcc::rxsz::nnz_of(*nc, *ns);
}
