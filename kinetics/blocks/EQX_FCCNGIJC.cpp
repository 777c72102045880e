// The values of one species' net-generation row times a scale, in the order
// of its pattern; the species' net generation into RISR_NETGEN.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;

extern "C" void EQX_FCCNGIJC(const eqs_int* species, double* a, const void* /*a3*/, eqs_int* pos, const double* scale,
                             FCC_KIN_SLOT_PARAMS, const double* rate_var, const double* ng_terms,
                             const double* /*mw_fd*/, const double* amw_coke, const double* /*sel_par*/,
                             const double* ext_coef, double* netgen) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const netgen::RowValues rv{rate_var, ng_terms, amw_coke, ext_coef};
  const netgen::Row r = netgen::species_row(k, *species, nullptr, nullptr, a + *pos, *scale, &rv);
  *pos += r.n;
  netgen[*species - 1] = r.ng;
}
