// The kinetic parameter, light-species, net-generation and mole-balance
// blocks in the order of a pass: counts against what the patterns declare
// and the Jacobians write, no column twice in a row, the Jacobians against
// central differences with named allowances, on networks that reach every
// option.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/units/units.h"
#include "tests/kinetics_blocks/pass_check.h"
#include "tests/kinetics_blocks/rate_net.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/kin_point.h"
#include "tests/support/ra_point.h"

namespace {

using namespace kintest;
using fcctest::KinPoint;

class KineticPass : public fcctest::HostTest {
 protected:
  void SetUp() override {
    // The base set-up comes first. A failed assertion in SetUp makes the test framework skip the
    // test body, so no test runs with overrides still in place.
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::units::clear_overrides());
  }
};

struct Variant {
  std::string what;
  NetOptions opt;
  // Stored in iopt[24], which is word 25 counted from 1. Above 0 it selects the explicit net
  // generation, and each counted species then adds one variable.
  i64 word25;
  i64 form;
};

const std::vector<Variant>& variants() {
  static const std::vector<Variant> v = {
      {"light species, explicit net generation", {2, false, true, true, true}, 1, 20},
      {"light species, net generation through the rows", {2, false, true, true, true}, 0, 20},
      {"form 21, explicit net generation", {0, false, true, true, false}, 1, 21},
      {"form 21, net generation through the rows", {0, false, true, true, false}, 0, 21},
      {"the ZSM-5 correction", {3, true, true, true, false}, 0, 20},
      {"no coke reactions", {1, false, false, false, false}, 1, 20},
  };
  return v;
}

// Builds a variant's network and checks that the blocks support it.
void build(RateNet& n, const Variant& v) {
  // Set before finish() and the check, so the network is completed and accepted with the same
  // mole-balance form that the pass will run. A failed assertion here leaves only this helper: the
  // test is marked as failed, but the caller goes on.
  n.s().kin_options()(KinOpt::MoleBalanceForm) = v.form;
  ASSERT_EQ(n.finish(), 0);
  const fcctest::Text<32> model("RISER1");
  const fcctest::Text<8> mech("TESTMECH");
  ASSERT_EQ(check_mechanism(KinSlot(n.s(), nullptr), fcc::FText(model.c, model.len()),
                            fcc::FText(mech.c, mech.len()), kUnit1, kUnit3),
            0)
      << eqhost::written(kUnit1);
}

// Whether any row declares one column twice.
std::string repeated_columns(const std::vector<eqs_int>& rows, const std::vector<eqs_int>& cols) {
  std::set<std::pair<eqs_int, eqs_int>> seen;
  // insert reports false for a pair already in the set, so a repeat is found even when the two
  // entries are far apart. The first one is returned as text, which makes the failure name its row
  // and column.
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (!seen.insert({rows[k], cols[k]}).second)
      return "row " + std::to_string(rows[k]) + " column " + std::to_string(cols[k]);
  return "";
}

TEST_F(KineticPass, CountsAgreeWithPatternsAndValues) {
  for (const Variant& v : variants()) {
    SCOPED_TRACE(v.what);
    RateNet n(v.opt);
    build(n, v);
    KinPoint p(n.s());
    p.iopt[24] = v.word25;
    std::vector<eqs_int> rows, cols;
    // nz is a running total after each of the four blocks: kinetic parameters, light species, net
    // generation, mole balances. One block's share is the difference of two neighbours, as in
    // nz[1] - nz[0]. nres counts rows in the same way.
    i64 nz[4] = {};
    eqs_int nrows = 0;
    p.pattern(rows, cols, nz, &nrows);
    i64 nres[4] = {};
    const std::vector<double> f = p.residuals(p.x, nres);
    eqs_int eqn = 0;
    const std::vector<double> a = p.jacobian(p.x, &eqn);
    // The pattern, the residuals and the Jacobian are produced by separate calls, so their sizes
    // must be compared: values are matched to the pattern by position alone, and one entry too
    // many would shift those after it.
    EXPECT_EQ(a.size(), rows.size());
    EXPECT_EQ(eqn, nrows);
    EXPECT_EQ(static_cast<eqs_int>(f.size()), nrows);
    EXPECT_EQ(repeated_columns(rows, cols), "");

    // Non-zeros per block against the closed forms.
    fcctest::RaPoint ra(n.s());
    // The rate block is not part of KinPoint's pattern, but the closed form counts it together
    // with net generation. It needs the same option word, or the two parts would describe
    // different passes.
    ra.iopt[24] = v.word25;
    std::vector<eqs_int> rrows, rcols;
    ra.pattern(rrows, rcols);
    EXPECT_EQ(nz[0], p.nz_count(21, 1)) << "kinetic parameters";
    EXPECT_EQ(p.nz_count(21, 2), 0) << "point 1 only";
    EXPECT_EQ(nz[1] - nz[0], p.dl_count()) << "light species";
    EXPECT_EQ(static_cast<i64>(rrows.size()) + nz[2] - nz[1], p.nz_count(22)) << "rates and net generation";
    EXPECT_EQ(nz[3] - nz[2], p.nz_count(33)) << "mole balances";
    // Rows and variables per section.
    const i64 ra_params = ra.rows() - n.s().NIndepRate - n.s().NExtNumbered;
    const i64 nu = v.word25 > 0 ? n.s().header()(Hdr::NCounted) : 0;
    EXPECT_EQ(nres[0], p.nm_count(4, 21));
    EXPECT_EQ(nres[2] - nres[1] + ra_params, p.nm_count(4, 22));
    EXPECT_EQ(nres[3] - nres[2], p.nm_count(4, 33));
    EXPECT_EQ(p.nm_count(3, 11), n.s().counts()(Cnt::NDiscVars) + nu);
    EXPECT_EQ(p.nm_count(3, 12), n.s().counts()(Cnt::NNonDiscVars));
    EXPECT_EQ(p.nm_count(7, 11), 0) << "another selector adds nothing";
  }
}

// The allowances of a pass's Jacobian: the by-coke terms of hydrogen and
// methane, the coke mole balances through the coke species' rows, and the
// calculated groups' weight slopes while the hooks are empty.
std::vector<fcctest::Allowance> pass_allowances(KinPoint& p, const i64* nres, const i64* nz,
                                                const std::vector<eqs_int>& rows) {
  using fcctest::Allowance;
  std::vector<Allowance> a;
  MechSlot& s = p.s;
  // nl is the number of counted species. Net generation and mole balances both begin with one row
  // per counted species in species order, so a species number can be used as a row offset.
  const i64 h2 = s.keys()(Key::H2), ch4 = s.keys()(Key::Methane), nl = s.header()(Hdr::NCounted);
  // at() gives offsets from 0, while the patterns count columns from 1.
  const long by_h2 = p.at(KinPoint::NgTerms, 5) + 1, by_ch4 = p.at(KinPoint::NgTerms, 6) + 1;
  const bool on = p.iopt[24] > 0;
  // nres holds running totals, so the first row of a block is one past the previous total: with
  // nres[1] = 12, net generation starts at row 13 and species 3 has row 15.
  const long ng_first = nres[1] + 1, mb_first = nres[2] + 1;
  // Without hydrogen among the counted species these allowances would never be used, and
  // check_pass fails on an unused one.
  if (on && h2 > 0 && h2 <= nl) {
    const long rh2 = ng_first + h2 - 1, rch4 = ng_first + ch4 - 1;
    // The conditions capture by value because they are called after this function has returned and
    // its locals are gone.
    a.push_back({"the explicit net-generation rows of hydrogen and methane write -1 at their by-coke columns (exact 0)",
                 [=](long r, long c) { return (r == rh2 && c == by_h2) || (r == rch4 && c == by_ch4); }});
    const long mh2 = mb_first + h2 - 1, mch4 = mb_first + ch4 - 1;
    const long area = p.at(KinPoint::Area) + 1, length = p.at(KinPoint::RiserLen) + 1;
    a.push_back({"the mole balances of vapour hydrogen and methane leave out the by-coke terms (their columns, and "
                 "their part of the geometry columns)",
                 [=](long r, long c) {
                   return (r == mh2 && (c == by_h2 || c == area || c == length)) ||
                          (r == mch4 && (c == by_ch4 || c == area || c == length));
                 }});
  }
  if (!on) {
    // The sixth and seventh rows after the nl species balances.
    const long r6 = mb_first + nl + 5, r7 = r6 + 1;
    a.push_back({"the coke mole balances differentiate through the coke species' rows when the option is off",
                 [=](long r, long) { return r == r6 || r == r7; }});
  }
  const long sel0 = p.at(KinPoint::KinPar, p.kc(Cnt::OffSelParams)) + 1;
  // sel1 is one past the last of these columns. The light-species rows, up to nres[1], are not
  // excused, so their slopes by the same parameters are still compared.
  const long sel1 = sel0 + p.kc(Cnt::NSelParams);
  const long light_last = nres[1];
  a.push_back({"the calculated groups' weight slopes are the network's while the weight hooks are empty (exact 0)",
               [=](long r, long c) { return r > light_last && c >= sel0 && c < sel1; }});
  (void)nz;
  (void)rows;
  return a;
}

void check_pass(KinPoint& p) {
  std::vector<eqs_int> rows, cols;
  i64 nz[4] = {};
  p.pattern(rows, cols, nz);
  i64 nres[4] = {};
  // Called for the row totals in nres, which the allowances need to locate their rows; the
  // residual values are not used.
  p.residuals(p.x, nres);
  std::vector<fcctest::Allowance> allow = pass_allowances(p, nres, nz, rows);
  const fcctest::FdReport r = check_pass_jacobian(p, allow);
  EXPECT_TRUE(r.ok) << r.message;
  // An allowance that excuses nothing is a failure, so each one must still describe a real
  // difference in every variant it is added for.
  for (const fcctest::Allowance& al : allow) EXPECT_GT(al.used, 0) << "not needed: " << al.reason;
}

TEST_F(KineticPass, JacobianAgainstDifferences) {
  for (const Variant& v : variants()) {
    // Each variant runs with both pairs, on a network and point built anew each time, so neither
    // run depends on what the other left behind.
    for (const auto& [order, place] : std::vector<std::pair<i64, i64>>{{3, 2}, {2, 3}}) {
      SCOPED_TRACE(v.what + ", order " + std::to_string(order));
      RateNet n(v.opt);
      build(n, v);
      KinPoint p(n.s(), order, place);
      p.iopt[24] = v.word25;
      check_pass(p);
    }
  }
}

}  // namespace
