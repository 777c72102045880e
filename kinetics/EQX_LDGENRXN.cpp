// Appends one generated reaction to the slot: the start lists, the reactant
// and product entries (each list closed by a zero species) and the words of
// its ReactionRecord. A reaction that does not fit is refused with a box.
#include "kinetics/kin_internal.h"

using namespace fcc;
using namespace fcc::kin;

namespace {

// The box of a list that would overflow: side "REACTANT" or "PRODUCT".
void slots_box(FText name, std::string_view side, std::string_view slot_label, std::string_view max_label, i64 rxn,
               i64 slot, i64 cap, i64 u1, i64 u2) {
  Box b = Box::error();
  reading_line(b, name);
  b.empty();
  b.text("  Exceeded maximum number of reaction");
  b.line().add("   ").add(side).add(" index coefficients");
  b.line().add("  Current reaction number is - ").I(rxn, 6);
  b.line().add(slot_label).I(slot, 6);
  b.line().add(max_label).I(cap, 6);
  resize_line(b);
  b.write2(u1, u2);
}

}  // namespace

// Both capacity checks come before the first list write, so a refused reaction leaves the entry
// lists, the next-slot counters and the record untouched and adds one to nerr.
extern "C" void EQX_LDGENRXN(
    const eqs_int* numbering, const eqs_int* kind, const eqs_int* form, const eqs_int* class_code,
    const eqs_int* word4, const eqs_int* rate_form, const eqs_log* reversible, const eqs_int* word19,
    const eqs_int* word21, const eqs_int* analogy, const eqs_int* rate_cat, const eqs_int* class_no,
    const eqs_int* group_kind, const eqs_int* word26, const eqs_int* word16, eqs_int* record, const eqs_int* nreac,
    const eqs_int* reac_species, const eqs_int* nprod, const eqs_int* prod_species, const double* reac_coef,
    const double* prod_coef, const eqs_int* rxn, const eqs_int* max_rxn, eqs_int* reac_start, eqs_int* prod_start,
    eqs_int* reac_next, eqs_int* prod_next, eqs_int* reac_list, eqs_int* prod_list, double* reac_coef_list,
    double* prod_coef_list, const eqs_int* max_reac_entries, const eqs_int* max_prod_entries, const char* name,
    eqs_int* nerr, const eqs_int* unit1, const eqs_int* unit2, eqs_len name_len) {
  const FText nm(name, name_len);
  const i64 r = *rxn;
  // A negative count is taken as zero, which gives the reaction an empty range.
  const i64 nr = *nreac < 0 ? 0 : *nreac;
  const i64 np = *nprod < 0 ? 0 : *nprod;

  if (r < 1 || r > *max_rxn) {
    Box b = Box::error();
    reading_line(b, nm);
    b.empty();
    b.text("  Exceeded maximum number of reactions");
    b.line().add("  Current reaction number is - ").I(r, 6);
    b.line().add("  Maximum is - ").I(*max_rxn, 6);
    resize_line(b);
    b.write2(*unit1, *unit2);
    *nerr += 1;
    return;
  }

  // The entries of reaction r run from rs(r) to rs(r + 1) - 1. With rs(r) = 5 and two reactants,
  // rs(r + 1) becomes 7. rs(r) must already be set, so reactions are added in rising order, and
  // both start lists need max_rxn + 1 places.
  Vec1<eqs_int> rs(reac_start), ps(prod_start);
  rs(r + 1) = rs(r) + nr;
  ps(r + 1) = ps(r) + np;

  // The sum is the slot of the closing zero, so it may equal the maximum. With 10 slots and the
  // next one 8, two reactants fit (zero in slot 10) and three are refused.
  if (*reac_next < 1 || *reac_next + nr > *max_reac_entries) {
    slots_box(nm, "REACTANT", "  Current reactant slot is - ", "  Maximum number of reactant slots is - ", r,
              *reac_next + nr, *max_reac_entries, *unit1, *unit2);
    *nerr += 1;
    return;
  }
  if (*prod_next < 1 || *prod_next + np > *max_prod_entries) {
    slots_box(nm, "PRODUCT", "  Current product slot is - ", "  Maximum number of product slots is - ", r,
              *prod_next + np, *max_prod_entries, *unit1, *unit2);
    *nerr += 1;
    return;
  }

  for (i64 k = 0; k < nr; ++k) {
    reac_list[*reac_next - 1 + k] = reac_species[k];
    reac_coef_list[*reac_next - 1 + k] = reac_coef[k];
  }
  *reac_next += nr;
  // The counter stays on this zero, so the next reaction overwrites it and the ranges stay
  // contiguous.
  reac_list[*reac_next - 1] = 0;
  for (i64 k = 0; k < np; ++k) {
    prod_list[*prod_next - 1 + k] = prod_species[k];
    prod_coef_list[*prod_next - 1 + k] = prod_coef[k];
  }
  *prod_next += np;
  prod_list[*prod_next - 1] = 0;

  Words<Rx> w(record);
  w(Rx::Kind) = *kind;
  w(Rx::Form) = *form;
  w(Rx::ClassCode) = *class_code;
  w(Rx::XPowerNo) = *word4;
  w(Rx::RateForm) = *rate_form;
  w(Rx::RateCat) = *rate_cat;
  w(Rx::ClassNo) = *class_no;
  w(Rx::Cat3No) = 0;
  w(Rx::Word16) = *word16;
  w(Rx::AnalogyPos) = *word19;
  w(Rx::Word20) = 0;
  w(Rx::Word21) = *word21;
  w(Rx::Analogy) = *analogy;
  w(Rx::GroupKind) = *form == kForm601 ? *group_kind : 0;
  w(Rx::Word26) = *word26;
  const bool rev = is_true(reversible);
  // In this mode Reversible is written only when the flag is set; otherwise the record keeps the
  // value it came with. The other mode writes Reversible as 0 or 1 and leaves RateNo and ExtNo
  // alone.
  if (*numbering == 1) {
    w(Rx::RateNo) = r;
    w(Rx::ExtNo) = 0;
    if (rev) w(Rx::Reversible) = 1;
  } else {
    w(Rx::Reversible) = rev ? 1 : 0;
  }
}
