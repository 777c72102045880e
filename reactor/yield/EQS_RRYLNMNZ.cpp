// The yield model's counts of variables, equations and non-zeros.
#include "reactor/yield/rryl.h"

extern "C" void EQS_RRYLNMNZ(const eqs_int* iopt, const eqs_int* nz, const eqs_int* /*gopt*/, eqs_int* nvar,
                             eqs_int* neqn, eqs_int* nnz) {
  namespace r = fcc::rryl;
  const int s = r::sulfur(iopt);
  const eqs_int z = r::zones(nz);
  *nvar = r::nvar_of(z, s);
  *neqn = r::neqn_of(z);
  *nnz = r::nnz_of(z, s);
}
