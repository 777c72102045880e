// Derivatives of a product of one or two integer powers.
#include "kinetics/blocks/kinblocks.h"

extern "C" void EQX_PDRATEXI(const eqs_int* nfac, double* deriv, eqs_int* index, const double* bases,
                             const double* orders, const double* mult) {
  fcc::i64 k = *index;
  fcc::kin::ratelaw::pdratexi(*nfac == 2 ? 2 : 1, deriv, k, bases, orders, *mult);
  *index = k;
}
