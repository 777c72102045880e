// The concentration product of a reaction's reactants, its factors and the
// derivatives of the product by each entry's value and order.
#include "kinetics/blocks/kinblocks.h"

extern "C" void EQX_DPIREAC(const eqs_int* rxn, const eqs_int* rxn_record, const eqs_int* start,
                            const eqs_int* species, const double* coef, const double* params, const double* values,
                            const double* q, const double* s, double* prod, double* n, const double* tf, double* fac,
                            double* qn, double* dqn, double* sn, double* dc, double* dp) {
  using namespace fcc::kin::ratelaw;
  const Forward f = reactants(*rxn, rxn_record, {start, species, coef}, params, values, *q, *s, *tf, dc, dp);
  *prod = f.prod;
  *n = f.n;
  *fac = f.fac;
  *qn = f.qn;
  *dqn = f.dqn;
  *sn = f.sn;
}
