// The light-species block's Jacobian values in the declared order.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Appends each light species' derivatives to a and advances the running counts *nz and *eqn for
// whatever follows.
extern "C" void EQX_FCCDLJAC(eqs_int* eqn, double* a, const void* /*a3*/, eqs_int* nz, const eqs_int* first,
                             const eqs_int* nlight, FCC_KIN_SLOT_HEAD_PARAMS, FCC_DL_VALUES(const double),
                             const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* /*ierr*/) {
  const KinSlot k(FCC_KIN_SLOT_HEAD_NAMES);
  const light::Values<const double> v{FCC_DL_VALUE_NAMES};
  const i64 g = light::zsm5_group(k);
  const double z = g > 0 ? v.acls[g - 1] : 0.0;
  // The address a + *nz uses the count before the addition, so each row starts where the previous
  // one ended.
  for (i64 i = 0; i < *nlight; ++i) *nz += light::jacobian(k, *first + i, v, z, a + *nz);
  *eqn += *nlight;
}
