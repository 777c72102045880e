// The vector math model's counts of variables, equations and non-zeros.
#include "utility/vector/vector.h"

extern "C" void EQX_VECTNMNZ(const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem, const eqs_int* incscal,
                             const eqs_int* isumfin, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz) {
  const fcc::vect::Ints c{*nvec, *nscal, *nelem, 0, 0, *incscal, *isumfin};
  const fcc::vect::Counts k = fcc::vect::counts_of(c);
  *nvar = k.nvar;
  *neqn = k.neqn;
  *nnz = k.nnz;
}
