// The cyclone's counts of variables, equations and non-zeros in closed form.
// W is the number of non-water components: each has one dry mole-percentage
// row (three entries) and one weight-percentage row (six, seven with
// quench); each component one balance row (two entries, six with quench).
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

extern "C" void EQS_RGCYNMZ(const eqs_int* /*gopt*/, const eqs_int* /*topt*/, const eqs_int* nc, const eqs_int* nums,
                            const eqs_int* quench, const eqs_int* ncoke, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz) {
  const eqs_int n = *nc;
  const eqs_int p = *quench == 1 ? 1 : 0;
  const eqs_int w = fcc::rgcy::water_position(n, nums) > 0 ? n - 1 : n;
  *nvar = 2 * *ncoke + 3 * n + (p == 1 ? 2 * n + 28 : n + 20) + 31;
  *neqn = n + 2 * w + 35 + 3 * p;
  *nnz = 5 * n + 9 * w + 117 + p * (5 * n + w + 15);
}
