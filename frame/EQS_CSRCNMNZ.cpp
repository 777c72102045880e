// The catalyst source's counts of variables, equations and non-zeros.
#include "frame/csrc.h"
#include "frame/csrc_res.h"

extern "C" void EQS_CSRCNMNZ(const eqs_int* /*gopt*/, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                             const eqs_int* /*u1*/, const eqs_int* /*u2*/, eqs_int* /*nerr*/) {
  *nvar = fcc::csrc::kNvar;
  *neqn = fcc::csrc::kNeqn;
  *nnz = fcc::csrc::kNnz;
}
