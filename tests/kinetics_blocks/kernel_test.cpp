// The rate-law kernel: its four modes on lists of 0 to 3 entries against
// values worked by hand, and its derivative routines against central
// differences.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kinetics/blocks/kinblocks.h"
#include "tests/support/fd_check.h"

namespace {

using fcc::i64;
using namespace fcc::kin;

// One reaction (number 1) of the given record words and one list.
struct Rxn {
  // Words that a case does not set stay 0, and the cases rely on this: a plain Rxn() has form 0,
  // source 0 and no square flag.
  i64 rec[RXN_RECORD_WORDS] = {};
  // Both positions at 1 describe an empty list, since entries run from start[0] up to but not
  // including start[1], counted from 1.
  i64 start[2] = {1, 1};
  std::vector<i64> species;
  std::vector<double> coef;

  // The Rx words count from 1, hence the - 1. Both setters return a reference to the object, so a
  // chain on a temporary Rxn() must be copied within the same expression, as the tables and
  // integer_rxn do; a reference kept from it would dangle.
  Rxn& word(Rx w, i64 v) {
    rec[static_cast<int>(w) - 1] = v;
    return *this;
  }
  Rxn& entries(std::vector<i64> sp, std::vector<double> c) {
    species = std::move(sp);
    coef = std::move(c);
    // The end is taken before the padding is appended, so the extra zero entry is never part of
    // the list: two entries give start = {1, 3} with vectors of length 3. Code that needs the
    // entry count must use start, not species.size().
    start[1] = 1 + static_cast<i64>(species.size());
    species.push_back(0);
    coef.push_back(0.0);
    return *this;
  }
};

// The order is given apart from the entries because the integer mode takes N from this word and
// not from the sum of the stored orders. One case below gives order 2 with a single entry of order
// 1 and expects N = 2.
Rxn integer_rxn(i64 order) { return Rxn().word(Rx::Kind, 1).word(Rx::Form, kForm701).word(Rx::FwdOrder, order); }

// prod is the product of the powers and n the total order. The other three follow from n: fac =
// 1000^(n - 1) * tf, qn = q^n and sn = s^n. With n = 3, q = 2, s = 0.5 and tf = 10 they are 1.0e7,
// 8 and 0.125.
struct Fwd {
  double prod, n, fac, qn, sn;
};

// The kernel takes its arguments by address, so this wrapper gives the constants a home and
// collects the outputs. values and params are addressed from 1 by the lists: species 1 is
// values[0].
Fwd pireac(const Rxn& r, const std::vector<double>& values, const std::vector<double>& params, double q, double s,
           double tf) {
  const i64 one = 1;
  Fwd o{};
  EQX_PIREAC(&one, r.rec, r.start, r.species.data(), r.coef.data(), params.data(), values.data(), &q, &s, &o.prod,
             &o.n, &tf, &o.fac, &o.qn, &o.sn);
  return o;
}

// One value each of the kinds that the power rules treat differently: above 1, negative, zero and
// below 1. The expected numbers in the tables are worked from these, so a change here alters
// nearly all of them.
const std::vector<double> kValues = {2.0, -3.0, 0.0, 0.5};
const std::vector<double> kParams = {1.5, 0.7, 2.2};
constexpr double kQ = 2.0, kS = 0.5, kTF = 10.0;

TEST(RateLawKernel, ReactantProductsInEveryMode) {
  struct Case {
    std::string what;
    Rxn rxn;
    Fwd expect;
  };
  // For entries {1, 4} with coefficients {1, 3}: species 1 is 2.0 with parameter 1 = 1.5 as its
  // order, species 4 is 0.5 with parameter 3 = 2.2. Coefficients of 1.9 and 3.2 expect the same
  // result, because the position is the integer part.
  const double p9 = std::pow(2.0, 1.5) * std::pow(0.5, 2.2), n9 = 1.5 + 2.2;
  // Expected values stand in the order prod, n, fac, qn, sn. Orders 1 and 2 of 2 and -3 give 2 * 9
  // = 18, a plain square; with the square flag, a lone -3 gives -9. The non-integer mode keeps the
  // sign as well: order 0.5 of -3 is -sqrt(3). In the X-power case species 1 alone counts, as
  // 2^0.7, and N is 0.7 too, so fac = 1000^(-0.3) * 10.
  const std::vector<Case> cases = {
      {"integer, no entry: PROD 1, the outputs of word 13", integer_rxn(0), {1.0, 0.0, 0.01, 1.0, 1.0}},
      {"integer, first order passed through", integer_rxn(1).entries({1}, {1.0}), {2.0, 1.0, 10.0, 2.0, 0.5}},
      {"integer, orders 1 and 2 of a negative value", integer_rxn(3).entries({1, 2}, {1.0, 2.0}),
       {18.0, 3.0, 1.0e7, 8.0, 0.125}},
      {"integer, three entries with a zero value", integer_rxn(5).entries({1, 3, 4}, {1.0, 1.0, 3.0}),
       {0.0, 5.0, 1.0e13, 32.0, 0.03125}},
      {"integer, N is word 13 whatever the orders say", integer_rxn(2).entries({1}, {1.0}),
       {2.0, 2.0, 1.0e4, 4.0, 0.25}},
      {"integer, signed square", integer_rxn(2).word(Rx::Square, 1).entries({2}, {2.0}),
       {-9.0, 2.0, 1.0e4, 4.0, 0.25}},
      {"integer, plain square", integer_rxn(2).entries({2}, {2.0}), {9.0, 2.0, 1.0e4, 4.0, 0.25}},
      {"integer, the integer part of a real order", integer_rxn(3).entries({1}, {3.7}), {8.0, 3.0, 1.0e7, 8.0, 0.125}},
      {"non-integer, signed powers", Rxn().word(Rx::Form, kForm201).entries({1, 2}, {1.5, 0.5}),
       {-std::pow(2.0, 1.5) * std::sqrt(3.0), 2.0, 1.0e4, 4.0, 0.25}},
      {"non-integer, a zero value", Rxn().word(Rx::Form, kForm201).entries({3, 1}, {1.5, 1.0}),
       {0.0, 2.5, std::pow(1000.0, 1.5) * kTF, std::pow(2.0, 2.5), std::pow(0.5, 2.5)}},
      {"non-integer, no entry", Rxn().word(Rx::Form, kForm201), {1.0, 0.0, 0.01, 1.0, 1.0}},
      {"parameters of form 411", Rxn().word(Rx::Kind, 2).word(Rx::Form, kForm411).entries({1, 4}, {1.0, 3.0}),
       {p9, n9, std::pow(1000.0, n9 - 1.0) * kTF, std::pow(kQ, n9), std::pow(kS, n9)}},
      {"parameters of form 421", Rxn().word(Rx::Kind, 2).word(Rx::Form, kForm421).entries({1, 4}, {1.9, 3.2}),
       {p9, n9, std::pow(1000.0, n9 - 1.0) * kTF, std::pow(kQ, n9), std::pow(kS, n9)}},
      {"parameters of form 601, source 0",
       Rxn().word(Rx::Kind, 2).word(Rx::Form, kForm601).entries({1, 4}, {1.0, 3.0}),
       {p9, n9, std::pow(1000.0, n9 - 1.0) * kTF, std::pow(kQ, n9), std::pow(kS, n9)}},
      {"form 601 of source 1 takes its stored orders as integers",
       Rxn().word(Rx::Kind, 2).word(Rx::Form, kForm601).word(Rx::GroupKind, 1).word(Rx::FwdOrder, 1).entries(
           {1}, {1.0}),
       {2.0, 1.0, 10.0, 2.0, 0.5}},
      {"form 431 is of the integer mode",
       Rxn().word(Rx::Kind, 2).word(Rx::Form, kForm431).word(Rx::FwdOrder, 2).entries({1, 4}, {1.0, 1.0}),
       {1.0, 2.0, 1.0e4, 4.0, 0.25}},
      {"X-power: only the first entry counts",
       Rxn().word(Rx::Form, kForm701).word(Rx::RateForm, 101).word(Rx::XPowerNo, 2).entries({1, 2, 4},
                                                                                              {1.0, 1.0, 1.0}),
       {std::pow(2.0, 0.7), 0.7, std::pow(1000.0, -0.3) * kTF, std::pow(kQ, 0.7), std::pow(kS, 0.7)}},
      {"form 201 overrides the X-power form",
       Rxn().word(Rx::Form, kForm201).word(Rx::RateForm, 101).word(Rx::XPowerNo, 2).entries({4}, {2.0}),
       {0.25, 2.0, 1.0e4, 4.0, 0.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Fwd o = pireac(c.rxn, kValues, kParams, kQ, kS, kTF);
    // The 1 + |prod| keeps a usable tolerance where the expected product is 0. fac, qn and sn are
    // powers of positive numbers and never 0, so a purely relative tolerance is enough for them.
    EXPECT_NEAR(o.prod, c.expect.prod, 1e-12 * (1.0 + std::fabs(c.expect.prod)));
    EXPECT_DOUBLE_EQ(o.n, c.expect.n);
    EXPECT_NEAR(o.fac, c.expect.fac, 1e-12 * c.expect.fac);
    EXPECT_NEAR(o.qn, c.expect.qn, 1e-12 * c.expect.qn);
    EXPECT_NEAR(o.sn, c.expect.sn, 1e-12 * c.expect.sn);
  }
}

TEST(RateLawKernel, ProductProductsInBothModes) {
  struct Case {
    std::string what;
    Rxn rxn;
    double prod, n, sn;
  };
  // The square flag carries the side in its sign: -1 makes the product side's square signed (-9),
  // while +1 leaves it plain here (9). The two-entry case gives 2 * 0.5 = 1 with sn = 0.5^2 =
  // 0.25, and the real orders 0.5 and 1.5 add up to N = 2.
  const std::vector<Case> cases = {
      {"integer, no entry", Rxn().word(Rx::RevOrder, 0), 1.0, 0.0, 1.0},
      {"integer, two entries", Rxn().word(Rx::RevOrder, 2).entries({1, 4}, {1.0, 1.0}), 1.0, 2.0, 0.25},
      {"integer, signed square on the product side", Rxn().word(Rx::RevOrder, 2).word(Rx::Square, -1).entries(
                                                          {2}, {2.0}),
       -9.0, 2.0, 0.25},
      {"integer, the reactant side's flag is not the product's",
       Rxn().word(Rx::RevOrder, 2).word(Rx::Square, 1).entries({2}, {2.0}), 9.0, 2.0, 0.25},
      {"real orders", Rxn().word(Rx::Form, kForm201).entries({2, 4}, {0.5, 1.5}),
       -std::sqrt(3.0) * std::pow(0.5, 1.5), 2.0, 0.25},
  };
  const i64 one = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The product side returns no fac and no power of Q, although Q is passed in.
    double prod = 0, n = 0, sn = 0;
    EQX_PIPROD(&one, c.rxn.rec, c.rxn.start, c.rxn.species.data(), c.rxn.coef.data(), kValues.data(), &kQ, &kS,
               &prod, &n, &sn);
    EXPECT_NEAR(prod, c.prod, 1e-12);
    EXPECT_DOUBLE_EQ(n, c.n);
    EXPECT_DOUBLE_EQ(sn, c.sn);
  }
}

TEST(RateLawKernel, IntegerPowerDerivatives) {
  struct Case {
    std::string what;
    // nfac is the number of factors, mult a common multiplier on the derivatives: x at order 1
    // with mult 2 gives 2.
    i64 nfac;
    std::vector<double> bases, orders;
    double mult;
    std::vector<double> expect;
  };
  // With one factor, order 2 has the signed square's slope 2|x|, so -3 gives 6. With two factors
  // the square is plain: for 2 * (-3)^2 the slopes are 9 and 2 * 2 * (-3) = -12. A zero base must
  // not spoil its neighbour's term: 0 * 5^3 has the slopes 5^3 = 125 and 0. Stored orders are cut
  // to integers, so 0.6 acts as order 0 with slope 0.
  const std::vector<Case> cases = {
      {"order 1", 1, {-3.0}, {1.0}, 2.0, {2.0}},
      {"order 2: the signed square's slope", 1, {-3.0}, {2.0}, 1.0, {6.0}},
      {"order 3", 1, {-3.0}, {3.0}, 1.0, {27.0}},
      {"a stored 3.4 is x cubed", 1, {2.0}, {3.4}, 1.0, {12.0}},
      {"a stored 0.6 is constant, also at 0", 1, {0.0}, {0.6}, 1.0, {0.0}},
      {"two factors", 2, {2.0, -3.0}, {1.0, 2.0}, 1.0, {9.0, -12.0}},
      {"two factors, a zero base of order 2", 2, {0.0, 5.0}, {2.0, 1.0}, 1.0, {0.0, 0.0}},
      {"two factors, a zero base of order 1", 2, {0.0, 5.0}, {1.0, 3.0}, 1.0, {125.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The array is filled with a marker so that a write before the running index shows up.
    std::vector<double> d(4, -99.0);
    // The index counts the entries already taken. Starting at 1, the first derivative goes to
    // entry 2, which is d[1], and the index ends at 1 + nfac, ready for the next reaction's
    // entries.
    eqs_int index = 1;
    EQX_PDRATEXI(&c.nfac, d.data(), &index, c.bases.data(), c.orders.data(), &c.mult);
    EXPECT_EQ(index, 1 + c.nfac);
    EXPECT_DOUBLE_EQ(d[0], -99.0) << "entry 1 lies before the running index";
    for (std::size_t k = 0; k < c.expect.size(); ++k) EXPECT_NEAR(d[1 + k], c.expect[k], 1e-12) << k;
  }
}

// The derivative routines against central differences of the product by
// the species values and (in the parameter modes) by the parameters.
struct DerivCase {
  std::string what;
  Rxn rxn;
  // Chooses the product-side pair of routines instead of the reactant-side pair, for the
  // derivative and for the differenced function alike.
  bool products;
  std::vector<double> values;
  bool orders;  // DP is compared with the parameters' differences
  std::string allowed;  // the reason an entry may differ, or empty
};

void check_derivatives(const DerivCase& c) {
  SCOPED_TRACE(c.what);
  const i64 one = 1;
  const std::vector<double> params = {1.5, 0.7, 2.2};
  const int nv = static_cast<int>(c.values.size()), np = static_cast<int>(params.size());
  // The unknowns are the species values followed by the parameters, so parameter p is column nv +
  // p. With three values, parameter 3 is column 6.
  std::vector<double> x = c.values;
  x.insert(x.end(), params.begin(), params.end());
  // The value routine is what gets differenced, so the derivative routine is checked against code
  // other than its own product. Both vectors are cut from x again on each call, because the
  // checker moves one element at a time.
  auto prod_of = [&](const std::vector<double>& xv, std::vector<double>& f) {
    const std::vector<double> v(xv.begin(), xv.begin() + nv), p(xv.begin() + nv, xv.end());
    double prod = 0, n = 0, fac = 0, qn = 0, sn = 0;
    if (c.products) {
      EQX_PIPROD(&one, c.rxn.rec, c.rxn.start, c.rxn.species.data(), c.rxn.coef.data(), v.data(), &kQ, &kS, &prod,
                 &n, &sn);
    } else {
      EQX_PIREAC(&one, c.rxn.rec, c.rxn.start, c.rxn.species.data(), c.rxn.coef.data(), p.data(), v.data(), &kQ,
                 &kS, &prod, &n, &kTF, &fac, &qn, &sn);
    }
    f[0] = prod;
  };
  // The padding entry is left out of ne, and the arrays have one element more than ne. They start
  // at -7, so an entry that the routine leaves unwritten stands out as a wrong derivative.
  const i64 ne = c.rxn.start[1] - 1;
  std::vector<double> dc(static_cast<std::size_t>(ne) + 1, -7.0), dp(static_cast<std::size_t>(ne) + 1, -7.0);
  double prod = 0, n = 0, fac = 0, qn = 0, dqn = 0, sn = 0;
  if (c.products) {
    EQX_DPIPROD(&one, c.rxn.rec, c.rxn.start, c.rxn.species.data(), c.rxn.coef.data(), c.values.data(), &kQ, &kS,
                &prod, &n, &sn, dc.data());
  } else {
    EQX_DPIREAC(&one, c.rxn.rec, c.rxn.start, c.rxn.species.data(), c.rxn.coef.data(), params.data(),
                c.values.data(), &kQ, &kS, &prod, &n, &kTF, &fac, &qn, &dqn, &sn, dc.data(), dp.data());
    // The derivative of q^n written through qn: with q = 2 and n = 3 it is 3 * 8 / 2 = 12.
    EXPECT_NEAR(dqn, n * qn / kQ, 1e-12 * std::fabs(qn));
  }
  std::vector<long> rows, cols;
  std::vector<double> vals;
  // The same choice as in the kernel: rate form 101 selects the X-power mode unless form 201
  // overrides it. The product side has no such mode.
  const bool xpower = !c.products && c.rxn.rec[5] == 101 && c.rxn.rec[1] != kForm201;
  for (i64 e = 0; e < ne; ++e) {
    // In the X-power mode the product depends on the first entry alone, so the later entries
    // declare no column.
    if (xpower && e > 0) break;
    rows.push_back(1);
    cols.push_back(c.rxn.species[e]);
    vals.push_back(dc[e]);
    if (c.orders) {
      rows.push_back(1);
      // The order's column comes from the X-power position in that mode and otherwise from the
      // entry's coefficient, cut to an integer as the kernel does.
      cols.push_back(nv + (xpower ? c.rxn.rec[3] : static_cast<i64>(c.rxn.coef[e])));
      vals.push_back(dp[e]);
    }
  }
  std::vector<fcctest::Allowance> allow;
  // A reason excuses all entries of the case, so such a case shows mainly that the deviation is
  // still there.
  if (!c.allowed.empty()) allow.push_back({c.allowed, [](long, long) { return true; }});
  const fcctest::FdReport r = fcctest::check_jacobian(prod_of, x, 1, rows, cols, vals, allow, 1e-6, 1e-9);
  EXPECT_TRUE(r.ok) << r.message;
  if (!c.allowed.empty()) {
    // Fails once the derivative agrees with the differences, so that an outdated reason cannot
    // stay in the table.
    EXPECT_GT(allow[0].used, 0) << "the allowance is needed";
  }
  (void)np;
}

TEST(RateLawKernel, DerivativesAgreeWithDifferences) {
  // At a zero base the guarded power gives a small number and not the exact slope: order 2.5 gives
  // 1e-12^1.5 = 1e-18.
  const std::string zero_base =
      "the signed power's slope at a zero base is 1e-12^(p - 1), the guarded power's own value";
  // At -3 the plain square has the slope -6, but the routine gives 6.
  const std::string plain_square =
      "a plain square of a negative value gets the signed square's slope 2|x| (the network flags one side only)";
  // The three-entry cases with a zero value catch a derivative formed by dividing the product by
  // the factor: for 2^2 * 0 * 0.5 the slope at the zero value is 4 * 0.5 = 2, which 0 / 0 could
  // not give. orders is true where the exponents come from the parameters, including the X-power
  // mode, so DP is compared there as well.
  const std::vector<DerivCase> cases = {
      {"integer, first order", integer_rxn(1).entries({1}, {1.0}), false, {2.0, -3.0, 0.5}, false, ""},
      {"integer, one entry of order 3", integer_rxn(3).entries({2}, {3.0}), false, {2.0, -3.0, 0.5}, false, ""},
      {"integer, signed square", integer_rxn(2).word(Rx::Square, 1).entries({2}, {2.0}), false, {2.0, -3.0, 0.5},
       false, ""},
      {"integer, two entries", integer_rxn(3).entries({1, 2}, {1.0, 2.0}), false, {2.0, -3.0, 0.5}, false, ""},
      {"integer, three entries", integer_rxn(4).entries({1, 2, 3}, {1.0, 2.0, 1.0}), false, {2.0, -3.0, 0.5}, false,
       ""},
      {"integer, three entries, zero value of order 1", integer_rxn(4).entries({1, 2, 3}, {2.0, 1.0, 1.0}), false,
       {2.0, 0.0, 0.5}, false, ""},
      {"integer, three entries, zero value of order 2", integer_rxn(4).entries({1, 2, 3}, {1.0, 2.0, 1.0}), false,
       {2.0, 0.0, 0.5}, false, ""},
      {"integer, a stored 3.4 is a cube", integer_rxn(3).entries({1}, {3.4}), false, {2.0, -3.0, 0.5}, false, ""},
      {"integer, a stored 0.6 at zero", integer_rxn(0).entries({2, 3}, {0.6, 1.0}), false, {2.0, 0.0, 0.5}, false,
       ""},
      {"integer, plain square of a negative value", integer_rxn(2).entries({2}, {2.0}), false, {2.0, -3.0, 0.5},
       false, plain_square},
      {"non-integer", Rxn().word(Rx::Form, kForm201).entries({1, 2, 3}, {1.5, 0.5, 2.5}), false, {2.0, -3.0, 0.5},
       false, ""},
      {"non-integer, a zero value", Rxn().word(Rx::Form, kForm201).entries({1, 2}, {2.5, 1.5}), false,
       {2.0, 0.0, 0.5}, false, zero_base},
      {"parameters", Rxn().word(Rx::Kind, 2).word(Rx::Form, kForm411).entries({1, 2, 3}, {1.0, 2.0, 3.0}), false,
       {2.0, -3.0, 0.5}, true, ""},
      {"parameters, a zero value", Rxn().word(Rx::Kind, 2).word(Rx::Form, kForm421).entries({1, 2}, {1.0, 2.0}),
       false, {2.0, 0.0, 0.5}, true, zero_base},
      {"X-power", Rxn().word(Rx::RateForm, 101).word(Rx::XPowerNo, 3).entries({1, 2}, {1.0, 1.0}), false,
       {2.0, -3.0, 0.5}, true, ""},
      {"products, integer", Rxn().word(Rx::RevOrder, 2).entries({1, 3}, {1.0, 1.0}), true, {2.0, -3.0, 0.5}, false,
       ""},
      {"products, signed square", Rxn().word(Rx::RevOrder, 2).word(Rx::Square, -1).entries({2}, {2.0}), true,
       {2.0, -3.0, 0.5}, false, ""},
      {"products, first order", Rxn().word(Rx::RevOrder, 1).entries({3}, {1.0}), true, {2.0, -3.0, 0.5}, false, ""},
      {"products, real orders", Rxn().word(Rx::Form, kForm201).entries({1, 2, 3}, {0.5, 1.5, 2.0}), true,
       {2.0, -3.0, 0.00005}, false, ""},
      {"products, real orders at zero", Rxn().word(Rx::Form, kForm201).entries({1, 2}, {0.5, 1.5}), true,
       {2.0, 0.0, 0.5}, false, zero_base},
  };
  for (const DerivCase& c : cases) check_derivatives(c);
}

TEST(RateLawKernel, ZeroFactorFallsBackToTheOtherFactors) {
  // Non-integer orders with a zero value: its slope is the product of the
  // other factors times the signed power's slope at zero.
  const Rxn r = Rxn().word(Rx::Form, kForm201).entries({1, 2}, {1.5, 2.5});
  const std::vector<double> v = {2.0, 0.0};
  const i64 one = 1;
  double prod = 0, n = 0, fac = 0, qn = 0, dqn = 0, sn = 0;
  // DP starts at -5 so that the last check can tell untouched from written.
  double dc[2] = {}, dp[2] = {-5.0, -5.0};
  EQX_DPIREAC(&one, r.rec, r.start, r.species.data(), r.coef.data(), kParams.data(), v.data(), &kQ, &kS, &prod, &n,
              &kTF, &fac, &qn, &dqn, &sn, dc, dp);
  EXPECT_EQ(prod, 0.0);
  // The first factor 2^1.5 times the guarded slope for order 2.5, which is 1e-12^(2.5 - 1) without
  // a factor 2.5. The other derivative contains the zero factor itself and is therefore exactly 0.
  EXPECT_DOUBLE_EQ(dc[1], std::pow(2.0, 1.5) * std::pow(1e-12, 1.5));
  EXPECT_EQ(dc[0], 0.0);
  EXPECT_EQ(dp[0], -5.0) << "DP is written in the parameter modes only";
}

}  // namespace
