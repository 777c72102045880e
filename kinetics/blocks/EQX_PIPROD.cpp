// The concentration product of a reaction's products.
#include "kinetics/blocks/kinblocks.h"

// Hands the product lists to the shared kernel with a null derivative pointer, so just PROD, N and
// SN are produced; each call overwrites all three.
extern "C" void EQX_PIPROD(const eqs_int* rxn, const eqs_int* rxn_record, const eqs_int* start,
                           const eqs_int* species, const double* coef, const double* values, const void* /*q*/,
                           const double* s, double* prod, double* n, double* sn) {
  using namespace fcc::kin::ratelaw;
  const Reverse r = products(*rxn, rxn_record, {start, species, coef}, values, *s, nullptr);
  *prod = r.prod;
  *n = r.n;
  *sn = r.sn;
}
