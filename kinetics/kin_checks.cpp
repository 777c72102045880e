// Range checks of the extended-reaction section, made before a routine walks
// its group records and product slots.
#include "kinetics/kin_internal.h"

namespace fcc::kin {

RangeIssue check_ext_section(const ExtSection& x) {
  if (x.next < 0 || x.next > MAX_EXT_RXN) return {"Number of extended reactions", x.next, MAX_EXT_RXN};
  const RxnRec rec(const_cast<i64*>(x.rxn_record));
  i64 groups = 0;  // group records of the form-601 reactions so far
  i64 slots = 0;   // their product slots so far
  for (i64 k = 1; k <= x.next; ++k) {
    const i64 r = x.ext_rxn_index[k - 1];
    if (r < 1 || r > x.nrxn) return {"Internal reaction of an extended reaction", r, x.nrxn};
    const i64 first = x.prod_start[r - 1];
    const i64 end = x.prod_start[r];
    if (first < 1 || end < first || end - 1 > MAX_INTRXN_PCOEF)
      return {"Product entries of an extended reaction", end - 1, MAX_INTRXN_PCOEF};
    if (rec(r, Rx::Form) != kForm601) continue;
    const i64 g = x.ext_rxn_ngroup[k - 1];
    if (g < 0 || groups + g > MAX_EXT_GROUP) return {"Number of group records", groups + g, MAX_EXT_GROUP};
    const i64 np = end - first;
    if (slots + np + 1 > MAX_EXTGRP_IDX)
      return {"Number of extended product slots", slots + np, MAX_EXTGRP_IDX - 1};
    for (i64 s = slots + 1; s <= slots + np; ++s) {
      const i64 e0 = x.ext_prod_start[s - 1];
      const i64 e1 = x.ext_prod_start[s];
      if (e0 < 1 || e1 < e0 || e1 - 1 > MAX_EXTGRP_PTR) return {"Product-group entries", e1 - 1, MAX_EXTGRP_PTR};
      for (i64 e = e0; e < e1; ++e) {
        const i64 q = x.ext_prod_group[e - 1];
        if (q < 1 || q > g) return {"Product group of an entry", q, g};
      }
    }
    groups += g;
    slots += np;
  }
  return {};
}

}  // namespace fcc::kin
