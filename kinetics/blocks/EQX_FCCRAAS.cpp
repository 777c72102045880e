// The rate block's non-zero pattern at one collocation point, row for row in
// the order of its residuals (without rate-coefficient rows).
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using namespace fcc::kin::rateblk;
using fcc::i64;

namespace {

// Declares the rate rows first, then the class rate constants, the reverse constants of classes
// and of reactions, the activities and the class activity factors. EQX_FCCRAJAC writes its values
// in this order, so the sequence of the add calls is part of the contract between them. An array's
// member in Values is its first column, hence the - 1 beside one-based numbers. Running counters
// pick the variable or parameter slice that belongs to a row.
constexpr bool F = false, T = true;

// The columns of the activity row of group g, its parameters from column P.
void activity_row(const KinSlot& k, const blocks::Declarer& d, const Values<const eqs_int>& c, i64 g, i64 p) {
  const i64 method = k.g(g, Act::Method);
  d.add(*c.acls + g - 1, F, T);
  auto params = [&](i64 n) {
    for (i64 q = 0; q < n; ++q) d.add(p + q, F, F);
  };
  // The columns of a method must match in number and order the values act_jacobian writes for it.
  switch (method) {
    case 201:
    case 202:
      d.add(p, F, T);
      break;
    case 203:
      params(2);
      break;
    case 204:
      params(5);
      d.add(*c.coke_wfrac, F, F);
      break;
    case 206:
      params(2);
      d.add(*c.feed_metals, F, F);
      break;
    case 207:
      d.add(p, F, T);
      d.add(*c.wf + k.keys(Key::HA1Lump) - 1, F, T);
      d.add(*c.wf + k.keys(Key::RA1Lump) - 1, F, T);
      break;
    case 208:
      params(6);
      d.add(*c.solid_temp, F, F);
      d.add(*c.feed_n, F, F);
      d.add(*c.cat_oil, F, F);
      break;
    case 210:
    case 211:
      params(6);
      d.add(*c.bulk_dens, F, F);
      d.add(*c.cat_oil, F, F);
      break;
    default:
      d.add(p, F, F);
      break;
  }
}

}  // namespace

extern "C" void EQX_FCCRAAS(const void* /*a1*/, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                            FCC_KIN_SLOT_PARAMS, FCC_RA_VALUES(const eqs_int)) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const Values<const eqs_int> c{FCC_RA_VALUE_NAMES};
  const blocks::Declarer d{row, nnz, rows, cols};
  const bool full = k.opt(6) == 61;
  auto species = [&](i64 s) { return *c.m_flow + s - 1; };

  i64 j = 0;
  for (i64 i = 1; i <= k.nrxn; ++i) {
    // Counted before the skip below, so a reaction without a rate variable still uses up its
    // number and later ones keep their own lnk_ind column.
    if (takes_reverse_number(k, i)) ++j;
    const i64 w7 = k.r(i, Rx::RateNo);
    if (w7 <= 0) continue;
    d.next_row();
    d.add(*c.rate_var + w7 - 1, F, T);
    const i64 w8 = k.r(i, Rx::RateCat);
    if (w8 == 5) continue;
    if (w8 == 2 || w8 == 3) {
      const i64 cl = k.r(i, Rx::ClassNo), first_cn = k.c(cl, Cls::AnalogyMin);
      if (w8 == 2) {
        // The class's lowest analogy number falls on FwdTermPos itself: with position 5, analogy 7
        // and minimum 4 the offset is 8.
        d.add(*c.str_fac + k.c(cl, Cls::FwdTermPos) + k.r(i, Rx::Analogy) - first_cn, F, F);
        d.add(*c.k_cls + cl - 1, F, F);
      } else {
        if (full) {
          d.add(*c.a_ind + k.r(i, Rx::Cat3No) - 1, F, F);
          d.add(*c.ea_ind + k.r(i, Rx::Cat3No) - 1, F, F);
        }
        d.add(*c.solid_temp, F, F);
        // This category takes the activity factor and temperature directly, where category 2 reads
        // the finished class constant.
        d.add(*c.af_cls + cl - 1, F, T);
      }
      d.add(*c.vap_volume, F, F);
      d.add(species(k.reac_species[k.reac_first(i) - 1]), F, F);
      if (k.r(i, Rx::RateForm) == kRateFormXPower) d.add(*c.xpower + k.r(i, Rx::XPowerNo) - 1, F, F);
      if (k.c(cl, Cls::Reversible) == 1) {
        const i64 q = k.prod_species[k.prod_first(i) - 1];
        // A species with a parent takes the parent's carbon number; its distance from the class
        // minimum then picks the reverse term.
        const i64 parent = k.species(q, Spc::Related1);
        const i64 nc = k.atoms(parent > 0 ? parent : q, Atom::C);
        d.add(*c.str_fac + k.c(cl, Cls::RevTermPos) + nc - first_cn, F, F);
        d.add(*c.lnk_cls + k.c(cl, Cls::RevOrdinal) - 1, F, F);
        d.add(species(q), F, F);
      }
      continue;
    }
    if (full) {
      // ClassNo numbers the reaction's own parameters here, not a class as in the branch above.
      d.add(*c.a_ind + k.r(i, Rx::ClassNo) - 1, F, F);
      d.add(*c.ea_ind + k.r(i, Rx::ClassNo) - 1, F, F);
    }
    d.add(*c.activity, F, F);
    d.add(*c.vap_volume, F, F);
    if (k.r(i, Rx::Word26) == 1) {
      d.add(*c.solid_temp, F, F);
      d.add(*c.bulk_dens, F, F);
    } else {
      d.add(*c.vap_temp, F, F);
      d.add(*c.void_frac, F, F);
    }
    const bool coefs = coefficient_columns(k, i);
    for (i64 e = k.reac_first(i); e < k.reac_end(i); ++e) {
      d.add(species(k.reac_species[e - 1]), F, F);
      // The stored coefficient is here a one-based variable number, so 3 means the third ext_coef
      // column.
      if (coefs) d.add(*c.ext_coef + ratelaw::whole(k.reac_coef[e - 1]) - 1, F, F);
    }
    if (k.r(i, Rx::Reversible) == 0) continue;
    d.add(*c.lnk_ind + j - 1, F, F);
    if (k.r(i, Rx::FwdOrder) != k.r(i, Rx::RevOrder) || k.r(i, Rx::Form) == kForm201) d.add(*c.riser_pres, F, F);
    for (i64 e = k.prod_first(i); e < k.prod_end(i); ++e) d.add(species(k.prod_species[e - 1]), F, F);
  }

  const i64 nc = k.counts(Cnt::NClasses);
  for (i64 cl = 1; cl <= nc; ++cl) {
    d.next_row();
    d.add(*c.k_cls + cl - 1, F, T);
    d.add(*c.af_cls + cl - 1, F, F);
    d.add(*c.a_cls + cl - 1, F, F);
    d.add(*c.ea_cls + cl - 1, F, F);
    d.add(*c.solid_temp, F, F);
  }
  auto reverse_row = [&](i64 var, i64 coef, i64 temp) {
    d.next_row();
    d.add(var, F, T);
    for (i64 q = 0; q < 5; ++q) d.add(coef + q, F, F);
    d.add(temp, F, F);
  };
  i64 m = 0;
  for (i64 cl = 1; cl <= nc; ++cl)
    if (k.c(cl, Cls::Reversible) == 1) {
      // m numbers the reversible classes alone, and each owns five coefficients: those of the
      // second start at kr_cls + 5.
      ++m;
      reverse_row(*c.lnk_cls + m - 1, *c.kr_cls + 5 * (m - 1), *c.solid_temp);
    }
  for (i64 r = 1; r <= k.counts(Cnt::NRevRate); ++r)
    reverse_row(*c.lnk_ind + r - 1, *c.kr_ind + 5 * (r - 1), *c.vap_temp);
  i64 b = 0;
  for (i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g) {
    d.next_row();
    activity_row(k, d, c, g, *c.act_par + b);
    // Groups of 2 and 5 parameters put the third group's first column at act_par + 7.
    b += k.g(g, Act::NParams);
  }
  for (i64 cl = 1; cl <= nc; ++cl) {
    d.next_row();
    d.add(*c.af_cls + cl - 1, F, T);
    const i64 rr = k.c(cl, Cls::RecordNo);
    for (i64 e = k.cg_start[rr - 1]; e < k.cg_start[rr]; ++e) d.add(*c.acls + k.cg_list[e - 1] - 1, F, F);
  }
}
