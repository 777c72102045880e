// The earlier pattern of one species' net-generation row: coefficient and
// rate columns of its reactant and product incidences, and the hydrogen and
// methane made from coke. Exported; no routine of the library calls it.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

extern "C" void EQX_FCCPGINI(const eqs_int* species, const eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                             FCC_KIN_SLOT_PARAMS, const eqs_int* c_rate, const eqs_int* c_terms,
                             const eqs_int* c_ext_coef) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const blocks::Declarer d{const_cast<eqs_int*>(row), nnz, rows, cols};
  const i64 s = *species;
  auto side = [&](const i64* start, const i64* rxn, const i64* pos, const double* coef, bool product) {
    for (i64 e = start[s - 1]; e < start[s]; ++e) {
      const i64 r = rxn[e - 1];
      if (netgen::variable_coefficient(k, r, product))
        d.add(*c_ext_coef + ratelaw::whole(coef[pos[e - 1] - 1]) - 1, false, false);
      d.add(*c_rate + k.r(r, Rx::RateNo) - 1, false, false);
    }
  };
  side(k.cons_start, k.cons_rxn, k.cons_pos, k.reac_coef, false);
  side(k.form_start, k.form_rxn, k.form_pos, k.prod_coef, true);
  if (s == k.keys(Key::H2)) d.add(*c_terms + 4, false, false);
  if (s == k.keys(Key::Methane)) d.add(*c_terms + 5, false, false);
}
