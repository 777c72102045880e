// The non-volatile feed block's share of the riser's counts.
#include "riser/riser.h"

extern "C" void EQX_RISNVNMZ(const eqs_int* kind, const eqs_int* /*cls*/, eqs_int* count, const eqs_int* iopt,
                             const eqs_int* /*kin_options*/, const eqs_int* header) {
  const fcc::risr::NvLayout n = fcc::risr::nv_layout(iopt, header);
  if (*kind == 3) *count += n.variables();
  if (*kind == 4) *count += n.equations();
  if (*kind == 5) *count += n.nonzeros();
}
