// Values of the kinetic parameter, net-generation and light-species blocks
// that the difference checks cannot show: the structural correlation's
// forms, the base activities from the catalyst properties, the reference
// temperature's unit, the refreshed coefficients, repeated Jacobian passes,
// initial values, the selectivity marks and the light species' limits.
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "host/structure/structure.h"
#include "host/units/units.h"
#include "tests/kinetics_blocks/rate_net.h"
#include "tests/support/host_fixture.h"
#include "tests/support/kin_point.h"

namespace {

using namespace kintest;
using fcctest::KinPoint;

// Clears the unit overrides before each test, so that a unit set by one test cannot change the
// values another expects.
class BlockValues : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::units::clear_overrides());
  }
};

// Calls the structural correlation once and returns the factor. The preset of -9 shows whether the
// routine wrote a factor at all, since the known forms give other values for the inputs used here.
double strc(i64 form, bool at_ref, i64 first, i64 cn, const std::vector<double>& c, double preset = -9.0) {
  double f = preset;
  const eqs_log ref = at_ref ? 1 : 0;
  EQX_FCCSTRC(&form, &ref, nullptr, &first, &cn, nullptr, nullptr, c.data(), &f);
  return f;
}

TEST_F(BlockValues, StructuralCorrelationForms) {
  const std::vector<double> c = {0.4, 0.3, 0.02};
  for (const i64 cn : {2, 7, 12}) {
    SCOPED_TRACE(cn);
    // The expected quadratic c2 cn^2 + c1 cn + c0 in nested form. For cn = 7: (0.14 + 0.3) * 7 +
    // 0.4 = 3.48.
    const double quad = (0.02 * cn + 0.3) * cn + 0.4;
    EXPECT_DOUBLE_EQ(strc(101, false, 2, cn, c), quad);
    EXPECT_DOUBLE_EQ(strc(102, true, 2, cn, c), quad) << "the same quadratic, whatever the flag";
    // Form 103 works with the distance from the first carbon number, not with the carbon number
    // itself. For cn = 7, x = 5 and the logarithm's argument is (0.1 + 0.3) * 5 + 1 = 3, so the
    // factor is 1 + 0.4 ln 3, about 1.44.
    const double x = static_cast<double>(cn - 2);
    EXPECT_DOUBLE_EQ(strc(103, false, 2, cn, c), 1.0 + 0.4 * std::log((0.02 * x + 0.3) * x + 1.0));
    EXPECT_DOUBLE_EQ(strc(103, true, 2, cn, c), 1.0);
  }
  // Here x = 0, so the argument is 1, its logarithm 0 and the factor 1 even without the reference
  // flag.
  EXPECT_DOUBLE_EQ(strc(103, false, 5, 5, c), 1.0) << "the first carbon number";
  EXPECT_DOUBLE_EQ(strc(104, false, 2, 7, c), -9.0) << "an unknown form leaves the factor";

  // The derivatives: M times those by c0, c1, c2; 0 beyond the third and
  // for form 103 at the reference.
  struct Case {
    i64 form;
    bool at_ref;
    std::vector<double> expect;
  };
  // The carbon number 7 less the first one, 2, gives x = 5 and u = 3, as in the factor check
  // above.
  const double x = 5.0, u = (0.02 * x + 0.3) * x + 1.0;
  // For the quadratic forms the derivatives by c0, c1 and c2 are 1, cn and cn^2; with the
  // multiplier -2 and cn = 7 that gives -2, -14 and -98. Form 103 gives ln u, c0 x / u and c0 x^2
  // / u, each times -2.
  for (const Case& k : {Case{101, false, {-2.0, -14.0, -98.0, 0.0}}, Case{102, true, {-2.0, -14.0, -98.0, 0.0}},
                        Case{103, true, {0.0, 0.0, 0.0, 0.0}},
                        Case{103, false, {-2.0 * std::log(u), -2.0 * 0.4 * x / u, -2.0 * 0.4 * x * x / u, 0.0}}}) {
    SCOPED_TRACE(k.form);
    // Filled with 5 so that an expected zero proves the routine wrote it, and did not just leave
    // the element alone.
    std::vector<double> d(4, 5.0);
    double f = 0.0;
    // Four derivatives are asked for though the forms have three coefficients; this is how the
    // fourth is shown to become zero.
    const eqs_int m = 4, first = 2, cn = 7;
    const eqs_log ref = k.at_ref ? 1 : 0;
    const double mult = -2.0;
    EQX_DFCCSTRC(&k.form, &ref, nullptr, &first, &cn, nullptr, &m, c.data(), &f, &mult, d.data());
    // The derivative routine returns the factor too, and it must agree with the one from the plain
    // routine.
    EXPECT_DOUBLE_EQ(f, strc(k.form, k.at_ref, 2, 7, c));
    for (int q = 0; q < 4; ++q) EXPECT_NEAR(d[q], k.expect[q], 1e-12) << q;
  }
}

TEST_F(BlockValues, StructuralFactorsOfTheForms) {
  // Classes 1 (form 102) and 3 (form 101) with the same coefficients give
  // the same factors; class 2 (form 103) has StrB = 1.
  RateNet n;
  ASSERT_EQ(n.finish(), 0);
  KinPoint p(n.s());
  const ClsRec cl = n.s().classes();
  // Both classes get the coefficients 0.5, 0.6 and 0.7, starting at their own first parameter
  // position.
  for (const i64 c : {1, 3})
    for (i64 q = 0; q < 3; ++q) p.vpar(Cnt::OffStrParams, cl(c, Cls::FwdParamPos) + q) = 0.5 + 0.1 * q;
  // The starting values go into a copy taken after the parameters were set, so p.x itself keeps
  // its point.
  std::vector<double> x = p.x;
  p.initial(x);
  auto str = [&](i64 pos) { return x[p.par(Cnt::OffStrTerms, pos)]; };
  // (2.8 + 0.6) * 4 + 0.5 = 14.1.
  const double ref = (0.7 * 4 + 0.6) * 4 + 0.5;  // the reference carbon number is 4
  // A class's first term is the factor at the reference carbon number. The terms after it are
  // ratios to that factor.
  EXPECT_DOUBLE_EQ(str(cl(1, Cls::FwdTermPos)), ref);
  EXPECT_DOUBLE_EQ(str(cl(3, Cls::FwdTermPos)), ref);
  // Carbon number 3 gives (2.1 + 0.6) * 3 + 0.5 = 8.6, so the stored term is 8.6 / 14.1, about
  // 0.61.
  EXPECT_DOUBLE_EQ(str(cl(1, Cls::FwdTermPos) + 1), ((0.7 * 3 + 0.6) * 3 + 0.5) / ref);
  // Form 103 is 1 at the reference whatever its coefficients, so this class needs none set.
  EXPECT_DOUBLE_EQ(str(cl(2, Cls::FwdTermPos)), 1.0);
}

TEST_F(BlockValues, BaseActivitiesFromTheCatalystProperties) {
  RateNet n({0, true, true});
  ASSERT_EQ(n.finish(), 0);
  // Seven catalyst parameters must exist, because the test writes the sixth and seventh by
  // position.
  ASSERT_EQ(n.s().counts()(Cnt::NCatParams), 7);
  KinPoint p(n.s());
  // Groups 13, 14, 15, 16, 17: ids 7, 6, 4, 23, 24.
  auto p1 = [&](const std::vector<double>& x, i64 g) {
    i64 b = 1;
    for (i64 k = 1; k < g; ++k) b += n.s().groups()(k, Act::NParams);
    return x[p.par(Cnt::OffActParams, b)];
  };
  // Taken as a percentage: 30 becomes 0.3 for group 17 and the remainder, 0.7, for group 16,
  // whatever the sixth parameter is.
  p.vpar(Cnt::OffCatParams, 7) = 30.0;
  for (const double fresh : {0.0, 100.0}) {
    SCOPED_TRACE(fresh);
    p.vpar(Cnt::OffCatParams, 6) = fresh;
    std::vector<double> x = p.x;
    p.initial(x);
    EXPECT_DOUBLE_EQ(p1(x, 15), fresh == 0.0 ? p1(x, 13) : p1(x, 14)) << "0 takes the fresh, 100 the equilibrium zeolite";
    // Without this the check above could pass with the two zeolite values mixed up.
    EXPECT_NE(p1(x, 13), p1(x, 14));
    EXPECT_DOUBLE_EQ(p1(x, 16), 0.7);
    EXPECT_DOUBLE_EQ(p1(x, 17), 0.3);
  }
}

TEST_F(BlockValues, ReferenceTemperatureInTheHostsUnit) {
  RateNet n;
  ASSERT_EQ(n.finish(), 0);
  for (const char* set : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(set);
    // The blocks look their units up on every call and keep none: the
    // host's record of the look-ups of the case before is dropped.
    eqhost::units::forget_looked_up();
    ASSERT_TRUE(eqhost::set_char("UNITSET", set));
    KinPoint p(n.s());
    // The first position of this block holds the reference temperature, and the rate constants of
    // the classes follow from the second, hence 1 + c below.
    p.vpar(Cnt::OffRefRate) = 900.0;
    // The same 900 is read as Fahrenheit in the first case, 868 / 1.8 + 273.15 or about 755.4 K,
    // and as Celsius in the second, 1173.15 K.
    const double t = std::string(set) == "ENGLISH" ? (900.0 - 32.0) / 1.8 + 273.15 : 900.0 + 273.15;
    std::vector<double> x = p.x;
    p.initial(x);
    // Each class's constant is exp(A - Ea / T) with T in kelvin, so a wrong unit shows up in all
    // four.
    for (i64 c = 1; c <= 4; ++c)
      EXPECT_NEAR(x[p.par(Cnt::OffRefRate, 1 + c)],
                  std::exp(p.vpar(Cnt::OffAClass, c) - p.vpar(Cnt::OffEaClass, c) / t), 1e-12)
          << c;
  }
}

// The residual pass rewrites product coefficients in the slot itself, from the current molecular
// weights. The test reads them there after each pass.
TEST_F(BlockValues, RefreshedCoefficients) {
  RateNet n({0, false, false, true});
  ASSERT_EQ(n.finish(), 0);
  KinPoint p(n.s());
  MechSlot& s = n.s();
  // Reaction numbers and start positions are both 1-based while the arrays are 0-based, hence the
  // two subtractions.
  auto first_product = [&](i64 r) { return s.RxnProdCoef[s.RxnProdStart[r - 1] - 1]; };
  // A second weight shows that the coefficients are worked out again, not kept from the first
  // pass.
  for (const double amw : {12.9, 14.0}) {
    SCOPED_TRACE(amw);
    p.v(KinPoint::AmwCoke) = amw;
    // Called for its effect on the slot; the residuals are not used.
    p.residuals(p.x);
    EXPECT_DOUBLE_EQ(first_product(n.r[20]), p.v(KinPoint::MwFd, 1) / amw) << "catalytic coke";
    EXPECT_DOUBLE_EQ(first_product(n.r[21]), p.v(KinPoint::MwFd, 2) / amw) << "metal coke";
    EXPECT_DOUBLE_EQ(first_product(n.r[1]), p.v(KinPoint::MwFd, 1) / p.v(KinPoint::MwFd, 2)) << "lump to lump";
  }
  // The calculated groups: weights 1 and 3 normalised; yields 2 (B) and
  // 1 + 4 (C) of them.
  EXPECT_DOUBLE_EQ(s.ExtGroupFrac[3], 0.25);
  EXPECT_DOUBLE_EQ(s.ExtGroupFrac[4], 0.75);
  EXPECT_DOUBLE_EQ(first_product(n.r[18]), 0.5);
  // Without the second subtraction the index is that of the second product. Its value is 0.25 * 1
  // + 0.75 * 4 = 3.25.
  EXPECT_DOUBLE_EQ(s.RxnProdCoef[s.RxnProdStart[n.r[18] - 1]], 0.25 + 4.0 * 0.75);
}

// A Jacobian pass must leave the slot as it found it, or the next pass would start from changed
// weights or derivative words.
TEST_F(BlockValues, RepeatedJacobianPassesAgree) {
  RateNet n({2, false, true, true, true});
  ASSERT_EQ(n.finish(), 0);
  KinPoint p(n.s());
  const std::vector<double> first = p.jacobian(p.x);
  // Copies, not pointers, so that the second pass cannot change what it is compared with.
  const std::vector<double> weights(n.s().ExtGroupFrac, n.s().ExtGroupFrac + 5);
  // Covers the whole records of the fourth and fifth groups, the rows of index 3 and 4.
  const std::vector<double> stored(&n.s().ExtGroupData[3][0], &n.s().ExtGroupData[4][0] + GROUP_RECORD_WORDS);
  // Exact equality is meant: the same input and the same stored state must give the same numbers
  // to the last bit.
  EXPECT_EQ(p.jacobian(p.x), first);
  EXPECT_EQ(std::vector<double>(n.s().ExtGroupFrac, n.s().ExtGroupFrac + 5), weights);
  EXPECT_EQ(std::vector<double>(&n.s().ExtGroupData[3][0], &n.s().ExtGroupData[4][0] + GROUP_RECORD_WORDS), stored)
      << "the stored derivative words are kept";
}

TEST_F(BlockValues, InitialValues) {
  RateNet n({2, false, true, true, true});
  ASSERT_EQ(n.finish(), 0);
  KinPoint p(n.s());
  std::vector<double> x = p.x;
  p.initial(x);
  // The kinetic parameters' rows 1 to 3 (structural factors, base
  // activities, reference rate constants) are zero; the extended-reaction
  // and inlet-coke variables are left.
  i64 nres[4] = {};
  // nres receives running row totals, so block b occupies rows nres[b - 1] up to nres[b], counted
  // from 0.
  const std::vector<double> f = p.residuals(x, nres);
  // The 4 stands for the reference rate constants, one for each of the four classes.
  const i64 rows13 = n.s().counts()(Cnt::NStrTerms) + n.s().counts()(Cnt::NActBase) + 4;
  for (i64 i = 0; i < rows13; ++i) EXPECT_NEAR(f[i], 0.0, 1e-12) << "row " << i + 1;
  // The starting-value call must not touch these, so they still equal the point the copy was made
  // from.
  for (i64 q = p.par(Cnt::OffExtStoich); q <= p.par(Cnt::NNonDiscVars); ++q) EXPECT_EQ(x[q], p.x[q]);
  for (i64 q = p.at(KinPoint::AmwCoke); q <= p.at(KinPoint::AmwCoke); ++q) EXPECT_EQ(x[q], p.x[q]);
  for (i64 q = p.at(KinPoint::MassCokeIn); q < p.at(KinPoint::MolCokeIn, 6); ++q) EXPECT_EQ(x[q], p.x[q]);
  // The light species start at 1.0E-4; the net generation's rows are zero
  // (hydrogen and methane with their by-coke terms, which start at 0).
  for (i64 k = 0; k < p.nlight(); ++k) EXPECT_EQ(x[p.at(KinPoint::Wf, p.first_light() + k)], 1.0e-4);
  for (i64 i = nres[1]; i < nres[2]; ++i) EXPECT_NEAR(f[i], 0.0, 1e-15) << "row " << i + 1;
}

TEST_F(BlockValues, NoRatesNoNetGeneration) {
  RateNet n({2, false, true, true, true});
  ASSERT_EQ(n.finish(), 0);
  KinPoint p(n.s());
  // All rate variables are zeroed before the copy is made, so the starting values are worked out
  // from a system with no reaction.
  for (i64 q = 1; q <= p.plen[KinPoint::RateVar]; ++q) p.v(KinPoint::RateVar, q) = 0.0;
  std::vector<double> x = p.x;
  p.initial(x);
  // Compared exactly: sums of zero products leave no rounding error.
  for (i64 q = 1; q <= 11; ++q) EXPECT_EQ(x[p.at(KinPoint::NgTerms, q)], 0.0) << q;
  for (i64 q = 1; q <= p.plen[KinPoint::NetGen]; ++q) EXPECT_EQ(x[p.at(KinPoint::NetGen, q)], 0.0) << q;
  i64 nres[4] = {};
  const std::vector<double> f = p.residuals(x, nres);
  for (i64 i = nres[1]; i < nres[2]; ++i) EXPECT_EQ(f[i], 0.0) << "row " << i + 1;
}

TEST_F(BlockValues, NetGenerationBeyondTheVapoursAndFromCoke) {
  RateNet n({2, false, true, true, true});
  ASSERT_EQ(n.finish(), 0);
  KinPoint p(n.s());
  i64 nres[4] = {};
  const std::vector<double> f = p.residuals(p.x, nres);
  // A light species (above the vapours, below the catalytic coke) has no
  // net generation, though the coke reaction makes it.
  EXPECT_GT(n.s().SpcFormStart[p.first_light()] - n.s().SpcFormStart[p.first_light() - 1], 0);
  // The check before this one shows that a reaction does form the species, so the zero comes from
  // its place in the species order.
  EXPECT_EQ(p.netgen[p.first_light() - 1], 0.0);
  // Hydrogen (D) and methane (E) in RISR_NETGEN carry the by-coke terms,
  // their explicit rows do not.
  const i64 h2 = n.sd, ch4 = n.se;
  // netgen is 0-based and the species numbers 1-based. Terms 5 and 6 are the by-coke parts of
  // hydrogen and methane.
  EXPECT_DOUBLE_EQ(p.netgen[h2 - 1], p.v(KinPoint::NetGen, h2) + p.v(KinPoint::NgTerms, 5));
  EXPECT_DOUBLE_EQ(p.netgen[ch4 - 1], p.v(KinPoint::NetGen, ch4) + p.v(KinPoint::NgTerms, 6));
  std::vector<double> ng(MAX_SPECIES);
  // The net generation is worked out directly from the same rates and stoichiometry, as an
  // independent value for the explicit rows.
  fcc::kin::netgen::net_generation(KinSlot(n.s(), p.iopt), p.x.data() + p.at(KinPoint::RateVar),
                                   p.x.data() + p.par(Cnt::OffExtStoich), ng.data());
  // Each row's residual is the variable less its computed value. The by-coke terms do not enter
  // here, unlike in netgen above.
  for (i64 i = 1; i <= p.plen[KinPoint::NetGen]; ++i)
    EXPECT_DOUBLE_EQ(f[nres[1] + i - 1], p.v(KinPoint::NetGen, i) - ng[i - 1]) << i;
}

TEST_F(BlockValues, SelectivityMarksAreClearedByEveryCall) {
  RateNet n({2, false, true, true, true});
  ASSERT_EQ(n.finish(), 0);
  // Sums absolute values, so marks of opposite sign cannot cancel and hide each other.
  auto marks = [&] {
    i64 sum = 0;
    for (i64 c = 1; c <= n.s().counts()(Cnt::NSelClasses); ++c) sum += std::abs(n.s().sel_classes()(c, Sel::Word5));
    return sum;
  };
  for (const i64 word25 : {1, 0}) {
    KinPoint p(n.s());
    // Index 24 is the 25th option word; both of its settings are tried.
    p.iopt[24] = word25;
    std::vector<eqs_int> rows, cols;
    // The marks are looked at after the pattern, after the Jacobian and after the counts, so a
    // call that leaves some behind is found close to where it happened.
    p.pattern(rows, cols);
    EXPECT_EQ(marks(), 0);
    p.jacobian(p.x);
    EXPECT_EQ(marks(), 0);
    p.nz_count(22);
    p.nz_count(33);
    EXPECT_EQ(marks(), 0);
  }
}

TEST_F(BlockValues, LightSpecies) {
  // Without feed lumps beyond the first two the light species' fractions
  // are zero.
  {
    RateNet n({2});
    ASSERT_EQ(n.finish(), 0);
    KinPoint p(n.s());
    // Lumps 3 to 5 are the feed lumps beyond the first two. With none of them present the computed
    // fraction is 0 and the residual is the variable itself.
    for (i64 j = 3; j <= 5; ++j) p.v(KinPoint::WpctFd, j) = 0.0;
    i64 nres[4] = {};
    const std::vector<double> f = p.residuals(p.x, nres);
    for (i64 k = 0; k < 2; ++k)
      EXPECT_EQ(f[nres[0] + k], p.v(KinPoint::Wf, p.first_light() + k)) << "the fraction itself is the residual";
  }
  // The ZSM-5 correction with a1 = a3 = 1, a2 = a4 = 0 is the plain form
  // with the activity's column.
  RateNet n({2, true});
  ASSERT_EQ(n.finish(), 0);
  KinPoint p(n.s());
  // The four correction parameters start six places after the class's first parameter.
  const i64 first = n.s().sel_classes()(3, Sel::FirstParam);
  const double a[4] = {1.0, 0.0, 1.0, 0.0};
  for (i64 q = 0; q < 4; ++q) p.vpar(Cnt::OffSelParams, first + 6 + q) = a[q];
  // Evaluates the light-species block under the given form. It cuts that block's residuals and
  // Jacobian values out of the whole pass and returns the matching columns.
  auto light_rows = [&](i64 form, std::vector<double>& res, std::vector<double>& jac) {
    // The form is stored in the slot, so it must be set before the residuals, the pattern and the
    // Jacobian, which all have to see the same one.
    n.s().kin_options()(KinOpt::LightForm) = form;
    i64 nres[4] = {};
    const std::vector<double> f = p.residuals(p.x, nres);
    res.assign(f.begin() + nres[0], f.begin() + nres[1]);
    std::vector<eqs_int> rows, cols;
    i64 nz[4] = {};
    p.pattern(rows, cols, nz);
    const std::vector<double> v = p.jacobian(p.x);
    jac.assign(v.begin() + nz[0], v.begin() + nz[1]);
    return std::vector<eqs_int>(cols.begin() + nz[0], cols.begin() + nz[1]);
  };
  std::vector<double> r202, j202, r203, j203;
  const std::vector<eqs_int> c202 = light_rows(202, r202, j202), c203 = light_rows(203, r203, j203);
  // With these parameters the correction changes nothing, so the two forms agree exactly.
  EXPECT_EQ(r203, r202);
  // The corrected form has one more column in each of the two rows.
  ASSERT_EQ(c203.size(), c202.size() + 2);
  const std::size_t per202 = c202.size() / 2, per203 = c203.size() / 2;
  // Positions from at() are 0-based and declared columns 1-based, hence the added 1.
  const long zsm5 = p.at(KinPoint::Acls, 12) + 1;
  for (std::size_t row = 0; row < 2; ++row) {
    for (std::size_t e = 0; e < per202; ++e) {
      EXPECT_EQ(c203[row * per203 + e], c202[row * per202 + e]);
      // Values are compared for the first 12 entries of a row; for the later ones just the columns
      // are.
      if (e < 2 * 5 + 2) {
        EXPECT_DOUBLE_EQ(j203[row * per203 + e], j202[row * per202 + e]) << row << " " << e;
      }
    }
    // The additional column comes last in its row, so the entries before it line up between the
    // two forms.
    EXPECT_EQ(c203[row * per203 + per203 - 1], zsm5) << "the activity of the group of id 22";
  }
}

TEST_F(BlockValues, CountTracesAtLevel110) {
  RateNet n({2, false, true, true, true});
  ASSERT_EQ(n.finish(), 0);
  KinPoint p(n.s());
  for (const eqs_int level : {5, 110}) {
    eqhost::clear_written(p.lulog);
    // Gives the expected count through the helper. The 100 is added because the direct call below
    // starts from 100.
    const i64 total = p.nz_count(22, 3, level) + 100;
    // Cleared again, since the helper's call may have written traces of its own at this level.
    eqhost::clear_written(p.lulog);
    // The routine adds to the count it is given. Starting at 100 shows that it does not reset it.
    eqs_int count = 100, spline = 1, unit = p.lulog;
    const eqs_int cpt = 3, sec = 22;
    std::vector<eqs_int> orders = {p.order};
    EQX_FCCNZCNT(&sec, &count, &cpt, nullptr, orders.data(), nullptr, &spline, nullptr, FCC_KIN_SLOT_ARGS(p.iopt, n.s()),
                 &level, &unit);
    EXPECT_EQ(count, total);
    const std::vector<std::string> lines = eqhost::written_lines(p.lulog);
    if (level != 110) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 2u);
    // The groups are the block's name, the point, the block's own entries and the running total.
    const std::regex line(R"(^NZcnt FCC_(RA|NG): Cpt, NZ_pt, NZ_tot = \s+(\d+)\s+(\d+)\s+(\d+)\s*$)");
    std::smatch ra, ng;
    ASSERT_TRUE(std::regex_match(lines[0], ra, line)) << lines[0];
    ASSERT_TRUE(std::regex_match(lines[1], ng, line)) << lines[1];
    EXPECT_EQ(ra[1], "RA");
    EXPECT_EQ(ng[1], "NG");
    EXPECT_EQ(std::stol(ra[2]), 3);
    // The first line's total is the starting 100 plus its own entries; the second carries on from
    // there and must end at the returned count.
    EXPECT_EQ(std::stol(ra[4]), 100 + std::stol(ra[3]));
    EXPECT_EQ(std::stol(ng[4]), std::stol(ra[4]) + std::stol(ng[3]));
    EXPECT_EQ(std::stol(ng[4]), total);
  }
}

TEST_F(BlockValues, MoleBalanceRows) {
  RateNet n({2, false, true, true, true});
  ASSERT_EQ(n.finish(), 0);
  KinPoint p(n.s());
  // Only the coke-yield moles' row is linear with unit coefficients.
  std::vector<eqs_int> rows, cols;
  i64 nz[4] = {};
  p.pattern(rows, cols, nz);
  const eqhost::DeclaredPattern& d = eqhost::declared_pattern();
  // The coke-yield moles' row is the last one declared, so its number is that of the last entry.
  const eqs_int last = rows.back();
  for (i64 e = nz[2]; e < nz[3]; ++e) {
    // Both flags must be set on entries of the last row and clear on all others of this block.
    const bool linear = rows[e] == last;
    EXPECT_EQ(d.entries[e].flag1, linear) << e;
    EXPECT_EQ(d.entries[e].flag2, linear) << e;
  }
  // A zero length leaves the species rows their axial derivatives; rows 3
  // to 5 are the derivatives alone.
  p.v(KinPoint::RiserLen) = 0.0;
  i64 nres[4] = {};
  const std::vector<double> f = p.residuals(p.x, nres);
  // The number of species rows that open the mole-balance block.
  const i64 nl = n.s().header()(Hdr::NCounted);
  for (i64 i = 1; i <= nl; ++i) EXPECT_DOUBLE_EQ(f[nres[2] + i - 1], p.dxp[p.poff[KinPoint::MFlow] + i - 1]) << i;
  // Two rows lie between the species rows and these three, hence the offset nl + 2.
  for (i64 q = 0; q < 3; ++q) EXPECT_DOUBLE_EQ(f[nres[2] + nl + 2 + q], p.dxp[p.poff[KinPoint::CokeONS] + q]);
}

}  // namespace
