// The kinetic parameter block's rows, walked once for its residuals, its
// pattern and its Jacobian values, so that the three agree row for row and
// entry for entry: structural factors, base activities from the catalyst
// properties, reference rate constants, the extended reactions' atom
// balances and product-group sums, the inlet coke.
#include "kinetics/blocks/kinblocks.h"

namespace fcc::kin::kinpar {

namespace {

constexpr bool F = false, T = true;

// A variable of the block: one of its values and an offset from it.
enum Which { Par, Amw, MassIn, MolesIn, Mol };

// The same row and entry calls serve the three modes. Pattern and values are matched by position
// alone, so entries must be issued in the same order and number whatever the values are; a zero
// value is still written.
struct Walker {
  Walk& w;
  const KinSlot& k;

  // Reads the values, which the pattern walk need not have. Call it inside the lambdas given to
  // row and entry, or behind values().
  double x(Which which, i64 off) const {
    // The order of this list, and of the one in col, must follow the enumerators of Which.
    const double* const p[] = {w.v.kin_par, w.v.amw_coke, w.v.mass_coke_in, w.v.moles_coke_in, w.v.mol_coke_in};
    return p[which][off];
  }
  i64 col(Which which, i64 off) const {
    const eqs_int* const p[] = {w.c.kin_par, w.c.amw_coke, w.c.mass_coke_in, w.c.moles_coke_in, w.c.mol_coke_in};
    return *p[which] + off;
  }
  // A row; RESIDUAL is evaluated in the residual walk only.
  template <class R>
  void row(const R& residual) {
    // Rows are counted in each mode. A row call must come before its entries, because next_row
    // opens the row that add then fills.
    ++w.rows;
    if (w.mode == Mode::Residual) w.out[w.n++] = residual();
    if (w.mode == Mode::Pattern) w.d->next_row();
  }
  // An entry of the current row; VALUE is evaluated in the Jacobian walk only.
  template <class V>
  void entry(Which which, i64 off, bool f1, bool f2, const V& value) {
    // The flags f1 and f2 go to the declarer only and do not affect the values.
    if (w.mode == Mode::Pattern) w.d->add(col(which, off), f1, f2);
    if (w.mode == Mode::Jacobian) w.out[w.n++] = value();
  }
  bool values() const { return w.mode != Mode::Pattern; }

  // Rows 1a to 1d of one direction of class c: the reference factor, then
  // one row per carbon number.
  void structural(i64 c, i64 form, i64 ncoef, i64 term_pos, i64 param_pos) {
    // Positions are 1-based, offsets into the parameter vector 0-based. The reference factor sits
    // at t0, the relative factors follow from t0 + 1, and the coefficients start at p0.
    const i64 t0 = at(k, Cnt::OffStrTerms) + term_pos - 1, p0 = at(k, Cnt::OffStrParams) + param_pos - 1;
    // The rows run over count consecutive carbon numbers: first = 5 and count = 3 give 5, 6 and 7.
    const i64 first = k.c(c, Cls::AnalogyMin), count = k.c(c, Cls::AnalogyMax), base = k.c(c, Cls::BaseCN);
    const double* coef = values() ? w.v.kin_par + p0 : nullptr;
    double slopes[3] = {};
    auto coefficients = [&](i64 cn, bool at_ref) {
      if (w.mode == Mode::Jacobian) {
        // str_slopes may write nothing, so values of the previous carbon number must be cleared.
        // The multiplier -1 is there because the rows subtract the factor.
        slopes[0] = slopes[1] = slopes[2] = 0.0;
        str_slopes(form, at_ref, first, cn, coef, -1.0, slopes);
      }
      // Coefficients past the third have no slope but keep their entry with value 0, as the
      // pattern declares ncoef of them.
      for (i64 q = 0; q < ncoef; ++q) entry(Par, p0 + q, F, F, [&] { return q < 3 ? slopes[q] : 0.0; });
    };
    auto factor = [&](bool at_ref, i64 cn) {
      double f = 0.0;
      str_factor(form, at_ref, first, cn, coef, f);
      return f;
    };
    row([&] { return x(Par, t0) - factor(true, base); });
    entry(Par, t0, F, T, [] { return 1.0; });
    coefficients(base, true);
    for (i64 j = 0; j < count; ++j) {
      const i64 cn = first + j;
      // The unknown is the factor relative to the reference. Written as a product it needs no
      // division: reference 2 and factor 3 are met by 1.5. Both unknowns appear, so each is the
      // other's slope.
      row([&] { return x(Par, t0) * x(Par, t0 + 1 + j) - factor(false, cn); });
      entry(Par, t0 + 1 + j, F, F, [&] { return x(Par, t0); });
      entry(Par, t0, F, F, [&] { return x(Par, t0 + 1 + j); });
      coefficients(cn, false);
    }
  }

  // Writes one row for a group whose method takes the activity from the catalyst and whose id has
  // a case below. Groups refer to one another through the variable vector, so their order in the
  // list does not matter.
  void base_activities() {
    const GroupIds ids = locate_groups(k);
    const i64 pa = at(k, Cnt::OffActParams), kc = at(k, Cnt::OffCatParams);
    auto cat = [&](i64 q) { return x(Par, kc + q - 1); };
    i64 b = 0;
    for (i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g) {
      const i64 p = pa + b;
      // Advanced before the method test, because skipped groups own parameters as well.
      b += k.g(g, Act::NParams);
      if (k.g(g, Act::Method) != kMethodFromCatalyst) continue;
      auto par = [&](i64 q) { return x(Par, p + q - 1); };
      const i64 id = k.g(g, Act::Id);
      switch (id) {
        case 5:
          row([&] {
            return par(1) - par(2) - cat(2) * par(3) - cat(3) * par(4) - cat(4) * par(5) - cat(5) * par(6);
          });
          entry(Par, p, F, T, [] { return 1.0; });
          entry(Par, p + 1, F, F, [] { return -1.0; });
          // Parameter q is multiplied by catalyst property q - 1. The two loops give the slopes of
          // the same four products, first to the parameters and then to the properties, so par(3)
          // gets -cat(2) and cat(2) gets -par(3).
          for (i64 q = 3; q <= 6; ++q) entry(Par, p + q - 1, F, F, [&] { return -cat(q - 1); });
          for (i64 q = 2; q <= 5; ++q) entry(Par, kc + q - 1, F, F, [&] { return -par(q + 1); });
          break;
        case 6:
        case 7: {
          // Group 7 is a multiple of group 5, and group 6 a multiple of group 7.
          const i64 other = pa + ids.param_of(id == 7 ? 5 : 7);
          row([&] { return par(1) - par(2) * x(Par, other); });
          entry(Par, p, F, T, [] { return 1.0; });
          entry(Par, p + 1, F, F, [&] { return -x(Par, other); });
          entry(Par, other, F, F, [&] { return -par(2); });
          break;
        }
        case 4: {
          const i64 p7 = pa + ids.param_of(7), p6 = pa + ids.param_of(6);
          // Property 6 is a percentage that blends groups 7 and 6: at 30, f is 0.3 and the
          // activity is 0.7 of group 7 plus 0.3 of group 6.
          auto f = [&] { return 0.01 * cat(6); };
          row([&] { return par(1) - (1.0 - f()) * x(Par, p7) - f() * x(Par, p6); });
          entry(Par, p, F, T, [] { return 1.0; });
          entry(Par, p7, F, F, [&] { return f() - 1.0; });
          entry(Par, p6, F, F, [&] { return -f(); });
          // The column kc + 5 is property 6. Raising it moves weight from group 7 to group 6,
          // hence the difference of the two.
          entry(Par, kc + 5, F, F, [&] { return 0.01 * (x(Par, p7) - x(Par, p6)); });
          break;
        }
        // Groups 23 and 24 split unity by property 7: a value of 40 gives 0.6 here and 0.4 in the
        // next case.
        case 23:
          row([&] { return par(1) - 1.0 + 0.01 * cat(7); });
          entry(Par, p, T, T, [] { return 1.0; });
          entry(Par, kc + 6, T, T, [] { return 0.01; });
          break;
        case 24:
          row([&] { return par(1) - 0.01 * cat(7); });
          entry(Par, p, F, T, [] { return 1.0; });
          entry(Par, kc + 6, F, T, [] { return -0.01; });
          break;
        default:
          break;
      }
    }
  }

  // One row per class: the constant equals exp(A - E / T), with T the converted reference
  // temperature. The temperature is stored at tref and the constants of classes 1 to n directly
  // after it, so pk is tref + c.
  void reference_constants() {
    const i64 n = k.counts(Cnt::NClasses), tref = at(k, Cnt::OffRefRate);
    for (i64 c = 1; c <= n; ++c) {
      const i64 pa = at(k, Cnt::OffAClass) + c - 1, pe = at(k, Cnt::OffEaClass) + c - 1, pk = tref + c;
      double t = 1.0, y = 0.0, dy = 0.0;
      if (values()) {
        t = w.a * x(Par, tref) + w.b;
        const double arg = x(Par, pa) - x(Par, pe) / t;
        // Value and slope are computed once here, since the row and three of its entries share
        // them.
        if (w.mode == Mode::Jacobian) EQS_DEXPDX(&arg, &y, &dy);
        else y = EQS_DEXP(&arg);
      }
      row([&] { return x(Par, pk) - y; });
      entry(Par, pk, F, T, [] { return 1.0; });
      entry(Par, pa, F, F, [&] { return -dy; });
      entry(Par, pe, F, F, [&] { return dy / t; });
      // The exponent grows with temperature by a * E / T^2, and the row subtracts the exponential,
      // which makes the sign negative.
      entry(Par, tref, F, F, [&] { return -w.a * x(Par, pe) * dy / (t * t); });
    }
  }

  void extended() {
    const i64 e0 = at(k, Cnt::OffExtStoich), g0 = at(k, Cnt::OffExtPgrp);
    // For coefficients that are variables, the network stores a 1-based index as a double in place
    // of the coefficient itself.
    auto coef_off = [&](double stored) { return e0 + ratelaw::whole(stored) - 1; };
    // row_no counts product rows of form-601 reactions of either group kind, as yield_start does,
    // while pgrp counts only groups that are variables here. The skip below therefore advances one
    // and not the other.
    i64 row_no = 1, pgrp = 0;
    for (i64 m = 1; m <= k.next; ++m) {
      const i64 r = k.ext_index[m - 1], form = k.r(r, Rx::Form);
      if (form == kForm411) {
        for (const Atom atom : {Atom::C, Atom::H}) {
          // Atoms in minus atoms out. For carbon, one C16 giving two C8 balances as 1 * 16 - 2 * 8
          // = 0.
          row([&] {
            double s = 0.0;
            for (i64 e = k.reac_first(r); e < k.reac_end(r); ++e)
              s += x(Par, coef_off(k.reac_coef[e - 1])) * static_cast<double>(k.atoms(k.reac_species[e - 1], atom));
            for (i64 e = k.prod_first(r); e < k.prod_end(r); ++e)
              s -= x(Par, coef_off(k.prod_coef[e - 1])) * static_cast<double>(k.atoms(k.prod_species[e - 1], atom));
            return s;
          });
          // A species without this atom still gets an entry of value 0, so the entry count does
          // not depend on the composition.
          for (i64 e = k.reac_first(r); e < k.reac_end(r); ++e) {
            const double n = static_cast<double>(k.atoms(k.reac_species[e - 1], atom));
            entry(Par, coef_off(k.reac_coef[e - 1]), T, T, [n] { return n; });
          }
          for (i64 e = k.prod_first(r); e < k.prod_end(r); ++e) {
            const double n = static_cast<double>(k.atoms(k.prod_species[e - 1], atom));
            entry(Par, coef_off(k.prod_coef[e - 1]), T, T, [n] { return -n; });
          }
        }
        continue;
      }
      if (form != kForm601) continue;
      const i64 ng = k.ext_ngroup[m - 1];
      if (k.r(r, Rx::GroupKind) != kGroupVariables) {
        row_no += k.prod_end(r) - k.prod_first(r);
        continue;
      }
      const i64 rc = coef_off(k.reac_coef[k.reac_first(r) - 1]);
      // The group variables must add up to the reactant's coefficient: 0.3 and 0.7 fit a
      // coefficient of 1.
      row([&] {
        double s = x(Par, rc);
        for (i64 q = 1; q <= ng; ++q) s -= x(Par, g0 + pgrp + q - 1);
        return s;
      });
      entry(Par, rc, T, T, [] { return 1.0; });
      for (i64 q = 1; q <= ng; ++q) entry(Par, g0 + pgrp + q - 1, T, T, [] { return -1.0; });
      for (i64 e = k.prod_first(r); e < k.prod_end(r); ++e, ++row_no) {
        const i64 cpc = coef_off(k.prod_coef[e - 1]);
        const i64 l0 = k.yield_start[row_no - 1], l1 = k.yield_start[row_no];
        // The product's coefficient is the yield-weighted sum of the reaction's groups, the
        // relation refresh evaluates directly for calculated groups.
        row([&] {
          double s = x(Par, cpc);
          for (i64 l = l0; l < l1; ++l) s -= k.yield_coef[l - 1] * x(Par, g0 + pgrp + k.yield_group[l - 1] - 1);
          return s;
        });
        entry(Par, cpc, T, T, [] { return 1.0; });
        for (i64 l = l0; l < l1; ++l)
          entry(Par, g0 + pgrp + k.yield_group[l - 1] - 1, T, T, [&] { return -k.yield_coef[l - 1]; });
      }
      pgrp += ng;
    }
  }

  // The parameter at hc is the ratio of Mol 1 to Mol 0. With atomic weights 12 and 1 and a ratio
  // of 0.5, the coke's weight per mole is 12.5.
  void inlet_coke() {
    const i64 hc = at(k, Cnt::OffCokeParams);
    auto aw = [&](int q) { return w.coke_aw[q]; };
    auto f1 = [&] { return w.factors[0]; };
    row([&] { return x(Amw, 0) - (aw(0) + x(Par, hc) * aw(1)); });
    entry(Amw, 0, T, T, [] { return 1.0; });
    entry(Par, hc, T, T, [&] { return -aw(1); });
    row([&] { return x(MolesIn, 0) - x(Mol, 0); });
    entry(MolesIn, 0, F, F, [] { return 1.0; });
    entry(Mol, 0, F, F, [] { return -1.0; });
    // The factor scales the summed mole weights to the unit of the inlet mass.
    row([&] { return (aw(0) * x(Mol, 0) + aw(1) * x(Mol, 1)) * f1() - x(MassIn, 0); });
    entry(Mol, 0, F, F, [&] { return aw(0) * f1(); });
    entry(Mol, 1, F, F, [&] { return aw(1) * f1(); });
    entry(MassIn, 0, F, F, [] { return -1.0; });
    row([&] { return x(Mol, 1) - x(Par, hc) * x(Mol, 0); });
    entry(Mol, 0, F, F, [&] { return -x(Par, hc); });
    entry(Mol, 1, F, F, [] { return 1.0; });
    entry(Par, hc, F, F, [&] { return -x(Mol, 0); });
    // The remaining three mole variables have no source in the inlet coke, and these rows hold
    // them at zero.
    for (i64 q = 2; q <= 4; ++q) {
      row([&] { return x(Mol, q); });
      entry(Mol, q, F, F, [] { return 1.0; });
    }
  }
};

}  // namespace

// This order of calls fixes the row numbering in all modes. A reversible class gets a second set
// of structural rows straight after its forward set.
void walk(Walk& w) {
  Walker wk{w, w.k};
  const KinSlot& k = w.k;
  for (i64 c = 1; c <= k.counts(Cnt::NClasses); ++c) {
    wk.structural(c, k.c(c, Cls::FwdStrForm), k.c(c, Cls::NFwdStr), k.c(c, Cls::FwdTermPos), k.c(c, Cls::FwdParamPos));
    if (k.c(c, Cls::Reversible) == 1)
      wk.structural(c, k.c(c, Cls::RevStrForm), k.c(c, Cls::NRevStr), k.c(c, Cls::RevTermPos),
                    k.c(c, Cls::RevParamPos));
  }
  wk.base_activities();
  wk.reference_constants();
  wk.extended();
  wk.inlet_coke();
}

// Serves the residual and Jacobian modes. A pattern walk needs a declarer, which is not set here,
// and goes through walk directly.
Written evaluate(Mode mode, const KinSlot& k, const Values<const double>& v, const double* coke_aw,
              const double* factors, double* out, i64 luerr, i64 lulog, eqs_int* ierr) {
  refresh(k, *v.amw_coke, v.kin_par + at(k, Cnt::OffSelParams), mode == Mode::Jacobian);
  Walk w{mode, k};
  w.v = v;
  w.coke_aw = coke_aw;
  w.factors = factors;
  w.out = out;
  // Must precede the walk, because reference_constants reads w.a and w.b.
  temperature_factor(w.a, w.b, luerr, lulog, ierr);
  walk(w);
  return {w.n, w.rows};
}

}  // namespace fcc::kin::kinpar
