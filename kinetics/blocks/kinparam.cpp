// The kinetic parameter block's shared pieces: the structural-correlation
// factor, the coefficient refreshes that every pass makes at point 1, and
// the look-up of the activity groups the base-activity rows read.
#include <cmath>

#include "frame/guarded.h"
#include "kinetics/blocks/kinblocks.h"

namespace fcc::kin::kinpar {

namespace {
// Codes 101 and 102 are evaluated alike; a code outside these three makes str_factor return false
// and str_slopes do nothing.
constexpr i64 kFormQuadratic = 101, kFormQuadratic2 = 102, kFormLog = 103;
}  // namespace

// A false return leaves f untouched, so the caller must preset it. The quadratic forms ignore
// at_ref and first_cn: with coef {1, 0.5, 0.1} and cn = 2, f = (0.1 * 2 + 0.5) * 2 + 1 = 2.4.
bool str_factor(i64 form, bool at_ref, i64 first_cn, i64 cn, const double* coef, double& f) {
  const double c = static_cast<double>(cn);
  if (form == kFormQuadratic || form == kFormQuadratic2) {
    f = (coef[2] * c + coef[1]) * c + coef[0];
    return true;
  }
  if (form != kFormLog) return false;
  if (at_ref) {
    f = 1.0;
    return true;
  }
  const double x = static_cast<double>(cn - first_cn);
  // At cn == first_cn x is 0 and u is 1, so the logarithm vanishes and the factor starts from 1.
  const double u = (coef[2] * x + coef[1]) * x + 1.0;
  f = 1.0 + coef[0] * EQS_DLN(&u);
  return true;
}

// Gives mult times the slope of str_factor's f to coef[0..2]. For the log form at the reference,
// or an unknown form, d is not written, so the caller must zero it first.
void str_slopes(i64 form, bool at_ref, i64 first_cn, i64 cn, const double* coef, double mult, double* d) {
  const double c = static_cast<double>(cn);
  if (form == kFormQuadratic || form == kFormQuadratic2) {
    d[0] = mult;
    d[1] = mult * c;
    d[2] = mult * c * c;
    return;
  }
  if (form != kFormLog || at_ref) return;
  const double x = static_cast<double>(cn - first_cn);
  const double u = (coef[2] * x + coef[1]) * x + 1.0;
  const double slope = EQS_DDLNDX(&u);
  d[0] = mult * EQS_DLN(&u);
  d[1] = mult * coef[0] * x * slope;
  d[2] = mult * coef[0] * x * x * slope;
}

// Writes through k into the network's own arrays (prod_coef, group_weights), so it must run before
// code that reads them as plain coefficients. The weight slopes are written only when jacobian is
// true.
void refresh(const KinSlot& k, double amw_coke, const double* sel_par, bool jacobian) {
  // Mass ratios of the lump-to-lump reactions.
  const i64 sk = k.keys(Key::CatCoke), sm = k.keys(Key::MetCoke);
  for (i64 r = 1; r <= k.nrxn; ++r) {
    // The ranges are half-open. With an empty side, the first index would point at another
    // reaction's entry.
    if (k.r(r, Rx::Form) != kForm701 || k.reac_end(r) == k.reac_first(r) || k.prod_end(r) == k.prod_first(r)) continue;
    const i64 reac = k.reac_species[k.reac_first(r) - 1], prod = k.prod_species[k.prod_first(r) - 1];
    const double mwp = (prod == sk || prod == sm) ? amw_coke : k.mw[prod - 1];
    // A reactant of weight 200 giving a product of weight 100 gets the coefficient 2.
    k.prod_coef[k.prod_first(r) - 1] = k.mw[reac - 1] / mwp;
  }

  // Calculated product groups: weights normalised, product coefficients
  // from the group yields, and in the Jacobian the slopes of the normalised
  // weights (kept apart from the stored derivative words).
  double* slopes = netgen::group_weight_slopes();
  // g0 counts the groups and row the product rows of the form-601 reactions passed so far.
  // Reactions whose groups are not calculated must advance both, or later ones would read the
  // wrong yields.
  i64 g0 = 0, row = 1;
  for (i64 m = 1; m <= k.next; ++m) {
    const i64 r = k.ext_index[m - 1];
    if (k.r(r, Rx::Form) != kForm601) continue;
    const i64 ng = k.ext_ngroup[m - 1], np = k.prod_end(r) - k.prod_first(r);
    if (k.r(r, Rx::GroupKind) != kGroupCalculated) {
      g0 += ng;
      row += np;
      continue;
    }
    double total = 0.0, sums[netgen::kGroupSlopes] = {};
    for (i64 g = g0 + 1; g <= g0 + ng; ++g) {
      const i64 cls = ratelaw::whole(k.group(g, static_cast<i64>(Grp::SelClass)));
      const eqs_int word1 = k.selw(cls, Sel::ClassNo), nparams = k.selw(cls, Sel::NParams);
      // The hooks are empty: they leave the group's record as the network stored it.
      double* record = const_cast<double*>(k.group_data) + (g - 1) * GROUP_RECORD_WORDS;
      const double* params = sel_par + k.selw(cls, Sel::FirstParam) - 1;
      if (jacobian) {
        EQX_DFCCPGRP(&word1, record, &nparams, params);
        for (i64 q = 0; q < nparams && q < netgen::kGroupSlopes; ++q) sums[q] += k.group(g, 16 + q);
      } else {
        EQX_FCCPGRP(&word1, record, &nparams, params, record + static_cast<i64>(Grp::Weight) - 1);
      }
      total += k.group(g, static_cast<i64>(Grp::Weight));
    }
    // A second pass is needed because the total is known only after the first. Weights 2 and 6
    // become 0.25 and 0.75.
    for (i64 g = g0 + 1; g <= g0 + ng; ++g) {
      const double u = k.group(g, static_cast<i64>(Grp::Weight)) / total;
      k.group_weights[g - 1] = u;
      if (!jacobian) continue;
      const i64 cls = ratelaw::whole(k.group(g, static_cast<i64>(Grp::SelClass)));
      // Quotient rule for u = weight / total. Slots beyond the class's parameter count are set to
      // 0, so no value from an earlier pass stays there.
      for (i64 q = 0; q < netgen::kGroupSlopes; ++q)
        slopes[(g - 1) * netgen::kGroupSlopes + q] =
            q < k.selw(cls, Sel::NParams) ? (k.group(g, 16 + q) - u * sums[q]) / total : 0.0;
    }
    for (i64 e = k.prod_first(r); e < k.prod_end(r); ++e, ++row) {
      double coef = 0.0;
      // yield_group counts from 1 within the reaction, hence the shift by g0.
      for (i64 l = k.yield_start[row - 1]; l < k.yield_start[row]; ++l)
        coef += k.yield_coef[l - 1] * k.group_weights[g0 + k.yield_group[l - 1] - 1];
      k.prod_coef[e - 1] = coef;
    }
    g0 += ng;
  }
}

// Maps a group id to the zero-based offset of its first parameter within the activity parameters.
// If an id occurs twice, the first group wins.
GroupIds locate_groups(const KinSlot& k) {
  GroupIds ids{};
  // Zero is a valid offset, so -1 marks an absent id.
  for (i64& f : ids.first) f = -1;
  i64 b = 0;
  for (i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g) {
    const i64 id = k.g(g, Act::Id);
    if (id >= 0 && id <= MAX_GROUP_ID && ids.first[id] < 0) ids.first[id] = b;
    // Groups with an id outside the table still occupy parameters, so the offset moves on for them
    // too.
    b += k.g(g, Act::NParams);
  }
  return ids;
}

// Sets the a and b with which reference_constants turns the stored reference temperature into a *
// t + b.
void temperature_factor(double& a, double& b, i64 luerr, i64 lulog, eqs_int* ierr) {
  blocks::level_factor("K", "K", a, b, luerr, lulog, ierr);
}

}  // namespace fcc::kin::kinpar
