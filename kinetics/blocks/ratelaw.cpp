// The rate-law kernel: the concentration products of a reaction's reactants
// and products, the factors of a concentration-based rate and their
// derivatives, in four modes chosen from the reaction's record.
#include <cmath>

#include "frame/guarded.h"
#include "kinetics/blocks/kinblocks.h"

namespace fcc::kin::ratelaw {

namespace {

// The threshold below which a factor of a fallback product is taken through
// the signed power rather than the plain power.
constexpr double kSmall = 1.0e-4;

// Param reads the orders from a parameter array through the coefficients, Real uses the
// coefficients themselves, XPower applies one parameter order to the first entry, and Integer uses
// whole powers.
enum class Mode { Param, Real, XPower, Integer };

// Records lie end to end, with reactions and words both numbered from 1, hence the two
// subtractions.
i64 word(const i64* rec, i64 rxn, Rx w) { return rec[(rxn - 1) * RXN_RECORD_WORDS + static_cast<i64>(w) - 1]; }

// The order of the tests matters: form 201 wins over the XPower rate form, and a group reaction
// that is not Param is Integer even if it carries the XPower word.
Mode forward_mode(const i64* rec, i64 rxn) {
  const i64 kind = word(rec, rxn, Rx::Kind), form = word(rec, rxn, Rx::Form);
  if (kind == kKindGroup &&
      (form == kForm411 || form == kForm421 || (form == kForm601 && word(rec, rxn, Rx::GroupKind) == kGroupVariables)))
    return Mode::Param;
  if (kind != kKindGroup && form == kForm201) return Mode::Real;
  if (kind != kKindGroup && word(rec, rxn, Rx::RateForm) == kRateFormXPower) return Mode::XPower;
  return Mode::Integer;
}

struct Pow {
  double y, dydx, dydp;
};
Pow signed_pow(double x, double p) {
  const double y = ext_pow(x, p);
  const PowSlopes s = ext_pow_slopes(x, p, y);
  return {y, s.dydx, s.dydp};
}

// The product of the real powers of the entries other than K.
double others(const Side& side, i64 first, i64 end, i64 k, const double* orders, const double* values) {
  double m = 1.0;
  for (i64 e = first; e < end; ++e) {
    if (e == k) continue;
    const double v = values[side.species[e - 1] - 1];
    const double o = orders[e - first];
    m *= v <= kSmall ? ext_pow(v, o) : std::pow(v, o);
  }
  return m;
}

// The product of the integer powers of the entries other than K.
double others_int(const Side& side, i64 first, i64 end, i64 k, const double* values) {
  double m = 1.0;
  for (i64 e = first; e < end; ++e)
    if (e != k) m *= ipow(values[side.species[e - 1] - 1], whole(side.coef[e - 1]));
  return m;
}

// Real-order derivatives of PROD (modes 1 and 2): PROD/Y·dY/dx, or the
// fallback product at a zero factor.
void real_derivatives(const Side& side, i64 first, i64 end, const double* orders, const double* values, double prod,
                      double* dc, double* dp) {
  for (i64 e = first; e < end; ++e) {
    const Pow y = signed_pow(values[side.species[e - 1] - 1], orders[e - first]);
    // Dividing the product by the entry's own power leaves the product of the rest. For values 2
    // and 3 with orders 1 and 2, the product is 18; the second entry gives 18/9·6 = 12. At a zero
    // power the division is impossible, so the rest is multiplied out.
    const double scale = y.y != 0.0 ? prod / y.y : others(side, first, end, e, orders, values);
    dc[e - first] = scale * y.dydx;
    if (dp != nullptr) dp[e - first] = scale * y.dydp;
  }
}

// Integer-mode derivatives: the one-entry, two-entry and general rules.
void integer_derivatives(const Side& side, i64 first, i64 end, const double* values, double prod, double* dc) {
  const i64 n = end - first;
  // An empty list must stop here, because pdratexi reads the first base without checking.
  if (n <= 0) return;
  if (n <= 2) {
    double bases[2], orders[2];
    for (i64 k = 0; k < n; ++k) {
      bases[k] = values[side.species[first + k - 1] - 1];
      orders[k] = side.coef[first + k - 1];
    }
    i64 index = 0;
    pdratexi(n, dc, index, bases, orders, 1.0);
    return;
  }
  for (i64 e = first; e < end; ++e) {
    const double v = values[side.species[e - 1] - 1];
    const i64 m = whole(side.coef[e - 1]);
    // At a zero value the quotient would be 0/0. An entry of power 1 then has the product of the
    // others as its slope, so values 0, 2, 3 with unit powers give 6; a higher power leaves a
    // factor of zero.
    if (v != 0.0) dc[e - first] = static_cast<double>(m) * prod / v;
    else dc[e - first] = m == 1 ? others_int(side, first, end, e, values) : 0.0;
  }
}

}  // namespace

// The fraction is dropped towards zero, so 2.9 gives 2 and -2.9 gives -2. The negated comparison
// also catches NaN, which like any magnitude from 4e9 up returns 0 and never reaches the cast.
i64 whole(double x) {
  constexpr double kBound = 4.0e9;
  if (!(std::fabs(x) < kBound)) return 0;
  return static_cast<i64>(std::trunc(x));
}

// The power is built by repeated squaring. For x = 2 and m = 5, r becomes 2, b goes to 4 and then
// 16, and r ends at 32. An m of 0 gives 1, and a negative m gives the reciprocal.
double ipow(double x, i64 m) {
  if (m < 0) return 1.0 / ipow(x, -m);
  double r = 1.0, b = x;
  while (m > 0) {
    if (m & 1) r *= b;
    m >>= 1;
    // Squaring stops once no bits remain, so b cannot overflow in a step whose result is not used.
    if (m > 0) b *= b;
  }
  return r;
}

double ipow_slope(double x, i64 m) {
  // Without this case a zero x would give 0 times an infinite reciprocal, which is NaN.
  if (m == 0) return 0.0;
  if (m == 1) return 1.0;
  return static_cast<double>(m) * ipow(x, m - 1);
}

// The forward term is fac·prod·sn/qn. prod is built from the unscaled values, with the scale and
// volume powers kept apart so that callers can differentiate each factor. A null dc returns the
// factors alone; dp is written only in the Param and XPower modes.
Forward reactants(i64 rxn, const i64* rec, Side side, const double* params, const double* values, double q, double s,
                  double tf, double* dc, double* dp) {
  Forward f;
  const i64 first = side.start[rxn - 1], end = side.start[rxn];
  const Mode mode = forward_mode(rec, rxn);
  // The orders of the real modes, per entry (at most one list's entries).
  static double orders[MAX_INTRXN_RCOEF];
  if (mode == Mode::Param || mode == Mode::Real) {
    for (i64 e = first; e < end; ++e) {
      // In Param mode the coefficient is a 1-based index into params, not an order.
      const double o = mode == Mode::Param ? params[whole(side.coef[e - 1]) - 1] : side.coef[e - 1];
      orders[e - first] = o;
      f.n += o;
      f.prod *= ext_pow(values[side.species[e - 1] - 1], o);
    }
  } else if (mode == Mode::XPower) {
    // Only the first reactant counts in this mode, so the list must not be empty.
    const double o = params[word(rec, rxn, Rx::XPowerNo) - 1];
    orders[0] = o;
    f.n = o;
    f.prod = ext_pow(values[side.species[first - 1] - 1], o);
  } else {
    const bool square = word(rec, rxn, Rx::Square) == 1;
    for (i64 e = first; e < end; ++e) {
      const double v = values[side.species[e - 1] - 1];
      const i64 m = whole(side.coef[e - 1]);
      // The square form keeps the sign, so -3 gives -9 where a plain square would give 9. Its
      // slope 2·|v| is the one pdratexi returns for a single entry of power 2.
      f.prod *= square ? v * std::fabs(v) : (m == 1 ? v : ipow(v, m));
    }
  }
  if (mode == Mode::Integer) {
    // The overall order is taken from the record, not summed from the coefficients. With order 2
    // and tf = 3600, fac is 1000·3600 = 3.6e6.
    const i64 n = word(rec, rxn, Rx::FwdOrder);
    f.n = static_cast<double>(n);
    f.fac = ipow(1000.0, n - 1) * tf;
    f.qn = n == 1 ? q : ipow(q, n);
    f.sn = n == 1 ? s : ipow(s, n);
  } else {
    f.fac = std::pow(1000.0, f.n - 1.0) * tf;
    f.qn = std::pow(q, f.n);
    f.sn = std::pow(s, f.n);
  }
  // This is the slope of q to the power n, written through qn; q must not be zero.
  f.dqn = f.n * f.qn / q;
  if (dc == nullptr) return f;
  // Entries no rule below computes (an order-0 entry of a first-order list)
  // have the slope 0.
  for (i64 e = first; e < end; ++e) dc[e - first] = 0.0;

  switch (mode) {
    case Mode::Param:
      real_derivatives(side, first, end, orders, values, f.prod, dc, dp);
      break;
    case Mode::Real:
      // The orders are fixed coefficients here, so no slopes by order exist and dp stays
      // untouched.
      real_derivatives(side, first, end, orders, values, f.prod, dc, nullptr);
      break;
    case Mode::XPower: {
      const Pow y = signed_pow(values[side.species[first - 1] - 1], orders[0]);
      dc[0] = y.dydx;
      if (dp != nullptr) dp[0] = y.dydp;
      break;
    }
    case Mode::Integer:
      if (word(rec, rxn, Rx::FwdOrder) == 1) {
        // A first-order list relies on its order-1 entry coming first.
        if (end > first) dc[0] = 1.0;
      } else {
        integer_derivatives(side, first, end, values, f.prod, dc);
      }
      break;
  }
  return f;
}

// This is the reverse counterpart of reactants. It returns no volume or time factor, because the
// caller applies the forward ones to both parts. The square form is marked by -1 here and by 1 on
// the forward side.
Reverse products(i64 rxn, const i64* rec, Side side, const double* values, double s, double* dc) {
  Reverse r;
  const i64 first = side.start[rxn - 1], end = side.start[rxn];
  const bool real = word(rec, rxn, Rx::Form) == kForm201;
  if (real) {
    for (i64 e = first; e < end; ++e) {
      r.n += side.coef[e - 1];
      r.prod *= ext_pow(values[side.species[e - 1] - 1], side.coef[e - 1]);
    }
    r.sn = std::pow(s, r.n);
  } else {
    const bool square = word(rec, rxn, Rx::Square) == -1;
    for (i64 e = first; e < end; ++e) {
      const double v = values[side.species[e - 1] - 1];
      const i64 m = whole(side.coef[e - 1]);
      r.prod *= square ? v * std::fabs(v) : (m == 1 ? v : ipow(v, m));
    }
    const i64 n = word(rec, rxn, Rx::RevOrder);
    r.n = static_cast<double>(n);
    r.sn = n == 1 ? s : ipow(s, n);
  }
  if (dc == nullptr) return r;
  for (i64 e = first; e < end; ++e) dc[e - first] = 0.0;

  if (real) {
    for (i64 e = first; e < end; ++e) {
      const double v = values[side.species[e - 1] - 1];
      const double o = side.coef[e - 1];
      if (v > kSmall) {
        dc[e - first] = o * r.prod / v;
        continue;
      }
      const Pow y = signed_pow(v, o);
      // others() counts its orders from the list's first entry, so the coefficient pointer is
      // moved forward to that entry.
      dc[e - first] = (y.y != 0.0 ? r.prod / y.y : others(side, first, end, e, side.coef + first - 1, values)) * y.dydx;
    }
  } else if (word(rec, rxn, Rx::RevOrder) == 1) {
    if (end > first) dc[0] = 1.0;
  } else {
    integer_derivatives(side, first, end, values, r.prod, dc);
  }
  return r;
}

// The slopes are written from deriv[index] on and index moves past them, which lets a caller
// append. Any nfac other than 1 is handled as two factors. Bases 3 and 2 with powers 1 and 2 give
// 4 and 3·4 = 12.
void pdratexi(i64 nfac, double* deriv, i64& index, const double* bases, const double* orders, double mult) {
  const double x1 = bases[0];
  const i64 m1 = whole(orders[0]);
  if (nfac == 1) {
    deriv[index++] = m1 == 2 ? 2.0 * mult * std::fabs(x1) : mult * ipow_slope(x1, m1);
    return;
  }
  const double x2 = bases[1];
  const i64 m2 = whole(orders[1]);
  const double y1 = m1 == 1 ? x1 : ipow(x1, m1);
  const double y2 = m2 == 1 ? x2 : ipow(x2, m2);
  deriv[index++] = mult * y2 * ipow_slope(x1, m1);
  deriv[index++] = mult * y1 * ipow_slope(x2, m2);
}

}  // namespace fcc::kin::ratelaw
