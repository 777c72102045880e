// The standpipe's counts of variables, equations and non-zeros in closed
// form (rrsp_res.h): the method row's size and the aerated flue-gas
// components' balance rows decide the non-zeros.
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"

extern "C" void EQS_RRSPNMZ(const char* /*name*/, const eqs_int* iopt, const eqs_int* /*gopt*/,
                            const eqs_int* /*topt*/, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* na,
                            const eqs_int* vnums, const eqs_int* anums, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                            const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* /*ierr*/,
                            eqs_len /*name_len*/) {
  namespace rrsp = fcc::rrsp;
  *nvar = rrsp::variable_count(*nv, *na, *ncoke);
  *neqn = rrsp::equation_count(*nv, *ncoke);
  *nnz = rrsp::nonzero_count(*nv, vnums, *na, anums, iopt[4], *ncoke);
}
