// The light-species block's residuals, one per light species.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Stores the residuals in f from the offset *counter, which moves on only after the loop, so i
// alone separates the rows.
extern "C" void EQX_FCCDLRES(eqs_int* counter, double* f, const eqs_int* first, const eqs_int* nlight,
                             FCC_KIN_SLOT_HEAD_PARAMS, FCC_DL_VALUES(const double), const eqs_int* /*luerr*/,
                             const eqs_int* /*lulog*/, eqs_int* /*ierr*/) {
  blocks::read_spar();
  const KinSlot k(FCC_KIN_SLOT_HEAD_NAMES);
  const light::Values<const double> v{FCC_DL_VALUE_NAMES};
  const i64 g = light::zsm5_group(k);
  // With no such group g is not positive, and acls must not be indexed; z is then zero.
  const double z = g > 0 ? v.acls[g - 1] : 0.0;
  for (i64 i = 0; i < *nlight; ++i) f[*counter + i] = light::residual(k, *first + i, v, z);
  *counter += *nlight;
}
