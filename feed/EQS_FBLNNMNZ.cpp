// Counts of a feed blender block from its option words and list counts.
#include "feed/fbln.h"

extern "C" void EQS_FBLNNMNZ(const eqs_int* iopt, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                             eqs_int* nvar, eqs_int* neqn, eqs_int* nnz) {
  const fcc::fbln::Counts c = fcc::fbln::counts(fcc::fbln::vaporised(iopt), *nf, *nl, *np);
  *nvar = c.nvar;
  *neqn = c.neqn;
  *nnz = c.nnz;
}
