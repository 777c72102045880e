// The concentration product of a reaction's reactants with the factors of a
// concentration-based rate.
#include "kinetics/blocks/kinblocks.h"

extern "C" void EQX_PIREAC(const eqs_int* rxn, const eqs_int* rxn_record, const eqs_int* start,
                           const eqs_int* species, const double* coef, const double* params, const double* values,
                           const double* q, const double* s, double* prod, double* n, const double* tf, double* fac,
                           double* qn, double* sn) {
  using namespace fcc::kin::ratelaw;
  const Forward f = reactants(*rxn, rxn_record, {start, species, coef}, params, values, *q, *s, *tf, nullptr, nullptr);
  *prod = f.prod;
  *n = f.n;
  *fac = f.fac;
  *qn = f.qn;
  *sn = f.sn;
}
