// The net-generation block's species rows: one walk over a species'
// reactant and product incidences that declares the row's entries, writes
// their values, or counts them; and the net generation of all species.
#include "kinetics/blocks/kinblocks.h"

namespace fcc::kin::netgen {

namespace {

constexpr i64 kIoptNetGen = 25;

// Flags of the species whose molecular weight a row differentiates.
i64 g_flag[MAX_SPECIES + 1];
// The selectivity accumulators of one row.
double g_acc[kAccumulators];
// The weight slopes of the calculated groups.
double g_slopes[MAX_EXT_GROUP * kGroupSlopes];

bool calculated_groups(const KinSlot& k, i64 r) {
  return k.r(r, Rx::Kind) == kKindGroup && k.r(r, Rx::Form) == kForm601 &&
         k.r(r, Rx::GroupKind) == kGroupCalculated;
}

bool lump_to_lump(const KinSlot& k, i64 r) { return k.r(r, Rx::Kind) != kKindGroup && k.r(r, Rx::Form) == kForm701; }

// The number of product groups the extended-reaction list gives reaction r.
i64 groups_of(const KinSlot& k, i64 r) {
  for (i64 m = 1; m <= k.next; ++m)
    if (k.ext_index[m - 1] == r) return k.ext_ngroup[m - 1];
  return 0;
}

}  // namespace

// Filled by the parameter block's refresh in its Jacobian pass, which must come before species_row
// computes values for calculated groups. Slope q of group g is at (g - 1) * kGroupSlopes + q.
double* group_weight_slopes() { return g_slopes; }

bool explicit_rows(const KinSlot& k) { return k.opt(kIoptNetGen) > 0; }

// Tells whether the stored number is an index into the extended coefficients or the coefficient
// itself. Form 431 has variables on the product side only; form 601 has them on both sides, but
// only if its groups are variables.
bool variable_coefficient(const KinSlot& k, i64 r, bool product) {
  if (k.r(r, Rx::Kind) != kKindGroup) return false;
  const i64 form = k.r(r, Rx::Form);
  if (form == kForm601) return k.r(r, Rx::GroupKind) == kGroupVariables;
  if (form == kForm431) return product;
  return true;
}

double coefficient(const KinSlot& k, i64 r, i64 e, bool product, const double* ext_coef) {
  const double stored = product ? k.prod_coef[e - 1] : k.reac_coef[e - 1];
  // A stored 7.0 on a variable side selects ext_coef[6]; otherwise 7.0 is the coefficient.
  return variable_coefficient(k, r, product) ? ext_coef[ratelaw::whole(stored) - 1] : stored;
}

void net_generation(const KinSlot& k, const double* rate_var, const double* ext_coef, double* ng) {
  const i64 ns = k.header(Hdr::NSpecies), nl = k.header(Hdr::NCounted), sk = k.keys(Key::CatCoke);
  for (i64 i = 1; i <= ns; ++i) {
    double g = 0.0;
    // Species after the counted ones and before CatCoke get 0 without a look at their reactions:
    // with nl = 20 and sk = 25, these are 21 to 24.
    if (!(i > nl && i < sk)) {
      for (i64 e = k.cons_start[i - 1]; e < k.cons_start[i]; ++e) {
        const i64 r = k.cons_rxn[e - 1];
        g -= coefficient(k, r, k.cons_pos[e - 1], false, ext_coef) * rate_var[k.r(r, Rx::RateNo) - 1];
      }
      for (i64 e = k.form_start[i - 1]; e < k.form_start[i]; ++e) {
        const i64 r = k.form_rxn[e - 1];
        g += coefficient(k, r, k.form_pos[e - 1], true, ext_coef) * rate_var[k.r(r, Rx::RateNo) - 1];
      }
    }
    ng[i - 1] = g;
  }
}

// The pointers choose the work: d and c declare, a and v give values, and with d and a null the
// entries are just counted in row.n. Entry order is the same each way. The flags and accumulators
// are shared by successive calls, so rows must be built one at a time.
Row species_row(const KinSlot& k, i64 i, const blocks::Declarer* d, const RowColumns* c, double* a, double scale,
                const RowValues* v) {
  Row row;
  const i64 m = k.header(Hdr::NHost), t = k.header(Hdr::NLumps), nsel = k.counts(Cnt::NSelClasses);
  const i64 sk = k.keys(Key::CatCoke), sm = k.keys(Key::MetCoke);
  const bool values = a != nullptr;
  // Flags left by the previous species would add molecular-weight entries that do not belong to
  // this row.
  for (i64 s = 1; s <= m && s <= MAX_SPECIES; ++s) g_flag[s] = 0;
  if (sk >= 1 && sk <= MAX_SPECIES) g_flag[sk] = 0;
  if (sm >= 1 && sm <= MAX_SPECIES) g_flag[sm] = 0;
  // An entry: its column (0 when not declaring) and its value before the scale.
  auto put = [&](i64 column, double value) {
    if (d != nullptr) d->add(column, false, false);
    // The scale applies to the entries only; row.ng stays unscaled.
    if (values) a[row.n] = scale * value;
    ++row.n;
  };
  const RowColumns none{};
  const RowColumns& col = c != nullptr ? *c : none;
  auto rate = [&](i64 r) { return values ? v->rate[k.r(r, Rx::RateNo) - 1] : 0.0; };
  auto rate_col = [&](i64 r) { return col.rate + k.r(r, Rx::RateNo) - 1; };
  auto coef_col = [&](double stored) { return col.ext_coef + ratelaw::whole(stored) - 1; };

  // Reactant entries.
  for (i64 e = k.cons_start[i - 1]; e < k.cons_start[i]; ++e) {
    const i64 r = k.cons_rxn[e - 1], pos = k.cons_pos[e - 1];
    const double cf = values ? coefficient(k, r, pos, false, v->ext_coef) : 0.0;
    // The term is the product of a coefficient and a rate. When the coefficient is a variable, it
    // gets its own entry, placed before the rate's.
    if (variable_coefficient(k, r, false)) put(coef_col(k.reac_coef[pos - 1]), -rate(r));
    put(rate_col(r), -cf);
    row.ng -= cf * rate(r);
  }

  // Product entries; the accumulators of the calculated groups' classes.
  bool calculated = false;
  i64 next_acc = 0;
  for (i64 e = k.form_start[i - 1]; e < k.form_start[i]; ++e) {
    const i64 r = k.form_rxn[e - 1], pos = k.form_pos[e - 1];
    const double cf = values ? coefficient(k, r, pos, true, v->ext_coef) : 0.0;
    if (variable_coefficient(k, r, true)) put(coef_col(k.prod_coef[pos - 1]), rate(r));
    if (calculated_groups(k, r)) {
      calculated = true;
      const i64 g0 = k.r(r, Rx::FirstGroup), ng = groups_of(k, r);
      for (i64 g = g0; g < g0 + ng; ++g) {
        const i64 cls = ratelaw::whole(k.group(g, static_cast<i64>(Grp::SelClass)));
        // Word5 serves as scratch space: 0 means the class is not yet met in this row, otherwise
        // it is the 1-based start of its accumulators. Two classes with 3 and 2 parameters get
        // marks 1 and 4.
        i64& mark = k.selw(cls, Sel::Word5);
        if (mark != 0) continue;
        const i64 w = k.selw(cls, Sel::NParams);
        mark = next_acc + 1;
        for (i64 q = 0; q < w && next_acc + q < kAccumulators; ++q) g_acc[next_acc + q] = 0.0;
        next_acc += w;
      }
      if (values) {
        // The yields of this product from the reaction's groups.
        const i64 slot = k.r(r, Rx::FirstProdSlot) + (pos - k.prod_first(r));
        for (i64 l = k.yield_start[slot - 1]; l < k.yield_start[slot]; ++l) {
          const i64 g = g0 + k.yield_group[l - 1] - 1;
          const i64 cls = ratelaw::whole(k.group(g, static_cast<i64>(Grp::SelClass)));
          const i64 base = k.selw(cls, Sel::Word5) - 1, w = k.selw(cls, Sel::NParams);
          for (i64 q = 0; q < w && q < kGroupSlopes && base + q < kAccumulators; ++q)
            g_acc[base + q] += rate(r) * k.yield_coef[l - 1] * g_slopes[(g - 1) * kGroupSlopes + q];
        }
      }
    } else if (lump_to_lump(k, r)) {
      // The coefficient is the ratio of the reactant's weight to the product's, so both weights
      // need an entry.
      g_flag[i] = 1;
      g_flag[k.reac_species[k.reac_first(r) - 1]] = 1;
    }
    put(rate_col(r), cf);
    row.ng += cf * rate(r);
  }

  // The molecular weights of the form-701 reactions' lumps and coke.
  const bool coke = i == sk || i == sm;
  auto mw = [&](i64 s) { return k.mw[s - 1]; };
  const double di = values ? (coke ? *v->amw_coke : mw(i)) : 1.0;
  // A flagged lump gets a single entry, summed over the reactions that involve it, even when
  // several share it.
  for (i64 lump = 1; lump <= t && lump <= m; ++lump) {
    if (g_flag[lump] == 0) continue;
    double sum = 0.0;
    if (values)
      for (i64 e = k.form_start[i - 1]; e < k.form_start[i]; ++e) {
        const i64 r = k.form_rxn[e - 1];
        if (!lump_to_lump(k, r)) continue;
        const i64 first = k.reac_species[k.reac_first(r) - 1];
        // For rate 3, reactant weight 200 and product weight 100, the slope to the product's
        // weight is -3 * 200 / 100^2 = -0.06, and to the reactant's 3 / 100 = 0.03.
        if (lump == i) sum += rate(r) * mw(first) / (-mw(i) * mw(i));
        else if (first == lump) sum += rate(r) / di;
      }
    put(col.mw_fd + lump - 1, sum);
  }
  // Both cokes share one molecular-weight variable, hence one column. Its position in the row is
  // kept in amw_at.
  if ((sk >= 1 && g_flag[sk] != 0) || (sm >= 1 && g_flag[sm] != 0)) {
    double sum = 0.0;
    if (values && coke)
      for (i64 e = k.form_start[i - 1]; e < k.form_start[i]; ++e) {
        const i64 r = k.form_rxn[e - 1];
        if (lump_to_lump(k, r)) sum += rate(r) * mw(k.reac_species[k.reac_first(r) - 1]) / (-di * di);
      }
    row.amw_at = row.n;
    put(col.amw_coke, sum);
  }

  // The parameters of the calculated groups' classes, in class order.
  if (calculated)
    for (i64 cls = 1; cls <= nsel; ++cls) {
      i64& mark = k.selw(cls, Sel::Word5);
      if (mark == 0) continue;
      const i64 first = k.selw(cls, Sel::FirstParam), w = k.selw(cls, Sel::NParams), base = mark - 1;
      for (i64 q = 0; q < w; ++q)
        put(col.sel_par + first + q - 1, base + q < kAccumulators ? g_acc[base + q] : 0.0);
      // The mark must return to 0 here, or the next row would take the class as already met and
      // give it no fresh accumulators.
      mark = 0;
    }

  // Hydrogen and methane made from coke.
  if (i == k.keys(Key::H2)) {
    // These terms enter the balance with coefficient 1 and are added to row.ng directly, as no
    // reaction incidence carries them.
    put(col.terms + 4, 1.0);
    if (values) row.ng += v->terms[4];
  }
  if (i == k.keys(Key::Methane)) {
    put(col.terms + 5, 1.0);
    if (values) row.ng += v->terms[5];
  }
  return row;
}

}  // namespace fcc::kin::netgen
