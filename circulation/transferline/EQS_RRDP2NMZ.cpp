// The transfer line's closed-form counts: variables and equations from the
// orientation, the component count and the coke make-up; non-zeros also
// from the angle option and whether water stands in the list.
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"

extern "C" void EQS_RRDP2NMZ(const char* /*name*/, const eqs_int* iopt, const eqs_int* /*gopt*/,
                             const eqs_int* /*topt*/, const eqs_int* nv, const eqs_int* ncoke,
                             const eqs_int* /*nums*/, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                             eqs_len /*name_len*/) {
  namespace rrdp2 = fcc::rrdp2;
  const rrdp2::Options op(iopt);
  *nvar = rrdp2::variable_count(op.vertical, *nv, *ncoke);
  *neqn = rrdp2::equation_count(op.vertical, *nv, *ncoke);
  *nnz = rrdp2::nonzero_count(op, *nv, *ncoke);
}
