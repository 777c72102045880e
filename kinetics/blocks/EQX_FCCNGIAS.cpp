// The pattern of one species' net-generation row in the current row.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;

extern "C" void EQX_FCCNGIAS(const eqs_int* species, const eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                             FCC_KIN_SLOT_PARAMS, const eqs_int* c_rate, const eqs_int* c_terms,
                             const eqs_int* c_mw_fd, const eqs_int* c_amw_coke, const eqs_int* c_sel_par,
                             const eqs_int* c_ext_coef) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const blocks::Declarer d{const_cast<eqs_int*>(row), nnz, rows, cols};  // the row counter is not advanced
  const netgen::RowColumns rc{*c_rate, *c_terms, *c_mw_fd, *c_amw_coke, *c_sel_par, *c_ext_coef};
  netgen::species_row(k, *species, &d, &rc, nullptr, 0.0, nullptr);
}
