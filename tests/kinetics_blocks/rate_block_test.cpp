// The rate block on a small network with one reaction of each kind: the
// rates and residual rows against hand values, the Jacobian against central
// differences in the host's units, the pattern's counts and flags, the
// reverse-constant numbering, the initial values, the activity methods and
// the traces.
#include <cmath>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "host/structure/structure.h"
#include "host/units/units.h"
#include "tests/kinetics_blocks/rate_net.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/ra_point.h"

namespace {

using namespace kintest;
using fcctest::RaPoint;

class RateBlock : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::units::clear_overrides());
    ASSERT_EQ(net.finish(), 0) << out(kUnit1);
  }

  RateNet net;
  i64 rxn(int k) const { return net.r[k]; }
  // Rows of the residual: one per reaction, then the parameter rows.
  i64 nrxn() { return net.s().NIntRxn; }
};

// The point's quantities in metric units, worked by hand.
struct Hand {
  double s, tf, q, tv, ts, rho, alpha, patm;
  Hand(const RaPoint& p, bool scaled) {
    s = scaled ? 1e-6 : 1.0;
    tf = 3600.0 / s;
    q = 1000.0 * p.value(RaPoint::VapVolume);  // m3/h to L/h
    tv = p.value(RaPoint::VapTemp) + 273.15;
    ts = p.value(RaPoint::SolidTemp) + 273.15;
    rho = p.value(RaPoint::BulkDens);
    alpha = 0.01 * p.value(RaPoint::Activity);
    patm = p.value(RaPoint::RiserPres) / 101.325;
  }
  // The concentration of a flow in kmol/m3 (times 1000·S / 1000).
  double conc(double m) const { return 1000.0 * s * m / q; }
};

TEST_F(RateBlock, RatesAndRowsAgainstHandValues) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  for (const i64 unit_set : {62, 61}) {
    SCOPED_TRACE(unit_set);
    net.s().kin_options()(KinOpt::UnitSet) = unit_set;
    RaPoint p(net.s());
    const Hand h(p, unit_set == 61);
    auto m = [&](i64 s) { return p.value(RaPoint::MFlow, s); };
    auto str = [&](i64 pos) { return p.value(RaPoint::StrFac, pos); };
    const ClsRec cl = net.s().classes();
    auto fwd_pos = [&](i64 c, i64 cn) { return cl(c, Cls::FwdTermPos) + cn - cl(c, Cls::AnalogyMin) + 1; };
    auto rev_pos = [&](i64 c, i64 cn) { return cl(c, Cls::RevTermPos) + cn - cl(c, Cls::AnalogyMin) + 1; };
    auto own_k = [&](i64 pos, double t) {
      return std::exp(p.value(RaPoint::AInd, pos) - p.value(RaPoint::EaInd, pos) / t);
    };
    const RxnRec rec = net.rec();
    const double k1 = p.value(RaPoint::KCls, 1), k2 = p.value(RaPoint::KCls, 2);
    // Class reactions: 3600·k·M_p/Q, whatever S is.
    const double class_rate = 3600.0 * k1 * str(fwd_pos(1, 3)) * m(net.sa) / h.q;
    const double xp = p.value(RaPoint::XPower, 1);
    const double xpower_rate = k1 * str(fwd_pos(1, 4)) * std::pow(1000.0, xp - 1.0) * h.tf *
                               std::pow(m(net.sa), xp) * std::pow(h.s, xp) / std::pow(h.q, xp);
    const double lnk = p.value(RaPoint::LnkCls, 1);
    const double rev_class = (h.tf * k2 * str(fwd_pos(2, 5)) / h.q) *
                             (h.s * m(net.sb) - h.s * m(net.sc) * std::exp(-lnk) * str(rev_pos(2, 5)));
    const double forward_only = 3600.0 * k2 * str(fwd_pos(2, 5)) * m(net.sc) / h.q;
    const double af2 = p.value(RaPoint::AfCls, 2), af3 = p.value(RaPoint::AfCls, 3);
    const double own_rev_class = (h.tf * af2 * own_k(rec(rxn(19), Rx::Cat3No), h.ts) / h.q) *
                                 (h.s * m(net.sc) - h.s * m(net.sb) * std::exp(-lnk) * str(rev_pos(2, 6)));
    const double own_class = 3600.0 * af3 * own_k(rec(rxn(6), Rx::Cat3No), h.ts) * m(net.sd) / h.q;
    // Independent reactions: A_v·k·TF·Π(1000·S·M/Q)^o / 1000 (catalytic: ρ·α, solid temperature).
    const double cat_av = h.rho * h.alpha, vap_av = p.value(RaPoint::VoidFrac) * h.alpha;
    const double second = cat_av * own_k(rec(rxn(7), Rx::ClassNo), h.ts) * h.tf * h.conc(m(net.sa)) *
                          h.conc(m(net.sb)) / 1000.0;
    // rate = A_v·k·(FAC/QN)·(PROD·SN - PRODp·SNp·Π·exp(-K)).
    const double krv = p.value(RaPoint::LnkInd, 2);  // reaction 8 is the second reversible one
    const double rev_ind = vap_av * own_k(rec(rxn(8), Rx::ClassNo), h.tv) * (h.tf / h.q) *
                           (m(net.sa) * h.s - m(net.sb) * m(net.se) * h.s * h.s * h.patm * std::exp(-krv));
    const double real_rev = cat_av * own_k(rec(rxn(11), Rx::ClassNo), h.ts) * std::pow(1000.0, 0.5) * h.tf /
                            std::pow(h.q, 1.5) *
                            (std::pow(m(net.sd), 1.5) * std::pow(h.s, 1.5) -
                             std::pow(m(net.se), 0.5) * std::pow(h.s, 0.5) / h.patm *
                                 std::exp(-p.value(RaPoint::LnkInd, 5)));
    const double square = vap_av * own_k(rec(rxn(12), Rx::ClassNo), h.tv) * h.tf *
                          std::pow(h.conc(m(net.sa)), 2.0) / 1000.0;
    // Extended: form 411 with its orders from the coefficients; form 431 and
    // form 601 of source 1 with their stored first orders.
    auto order = [&](i64 r, int e) {
      return p.value(RaPoint::ExtCoef, static_cast<i64>(net.s().RxnReacCoef[net.s().RxnReacStart[r - 1] + e - 2]));
    };
    const double o1 = order(rxn(13), 1), o2 = order(rxn(13), 2);
    const double ext411 = vap_av * own_k(rec(rxn(13), Rx::ClassNo), h.tv) * h.tf / 1000.0 *
                          std::pow(h.conc(m(net.sa)), o1) * std::pow(h.conc(m(net.sb)), o2);
    const double ext431 = vap_av * own_k(rec(rxn(15), Rx::ClassNo), h.tv) * h.tf * h.conc(m(net.sb)) / 1000.0;
    const double ext601 = vap_av * own_k(rec(rxn(17), Rx::ClassNo), h.tv) * h.tf * h.conc(m(net.sa)) / 1000.0;

    const std::vector<double> f = p.residuals(p.x);
    struct Expect {
      int k;
      double rate;
    };
    for (const Expect& e : {Expect{1, class_rate}, Expect{2, xpower_rate}, Expect{3, rev_class},
                            Expect{5, forward_only}, Expect{19, own_rev_class}, Expect{6, own_class},
                            Expect{7, second}, Expect{8, rev_ind}, Expect{10, 0.0}, Expect{11, real_rev},
                            Expect{12, square}, Expect{13, ext411}, Expect{15, ext431}, Expect{17, ext601}}) {
      SCOPED_TRACE(e.k);
      const i64 i = rxn(e.k);
      EXPECT_NEAR(p.rates[i - 1], e.rate, 1e-10 * std::fabs(e.rate) + 1e-300);
      EXPECT_NEAR(f[i - 1], e.rate - p.value(RaPoint::RateVar, rec(i, Rx::RateNo)), 1e-10 * std::fabs(e.rate));
    }
    // The rate constants: k_c·Str, Af_c·exp(...), exp(...).
    EXPECT_NEAR(p.rconst[rxn(1) - 1], k1 * str(fwd_pos(1, 3)), 1e-14);
    EXPECT_NEAR(p.rconst[rxn(6) - 1], af3 * own_k(rec(rxn(6), Rx::Cat3No), h.ts), 1e-12);
    EXPECT_NEAR(p.rconst[rxn(8) - 1], own_k(rec(rxn(8), Rx::ClassNo), h.tv), 1e-12);
    // First order: the same rate for either S; second order scaled by S.
    if (unit_set == 61) {
      EXPECT_NEAR(second / (cat_av * own_k(rec(rxn(7), Rx::ClassNo), h.ts)),
                  1e-6 * 3600.0 * m(net.sa) * m(net.sb) / (h.q * h.q) * 1000.0, 1e-12);
      EXPECT_NEAR(ext431, vap_av * own_k(rec(rxn(15), Rx::ClassNo), h.tv) * 3600.0 * m(net.sb) / h.q, 1e-12);
    }
    // The parameter rows after the reaction rows.
    const i64 nr = nrxn();
    const double x1 = p.value(RaPoint::ACls, 1) - p.value(RaPoint::EaCls, 1) / h.ts;
    EXPECT_NEAR(f[nr], k1 - p.value(RaPoint::AfCls, 1) * std::exp(x1), 1e-12);
    const double u = 1.0 / h.ts;
    auto kr = [&](i64 q) { return p.value(RaPoint::KrCls, q); };
    EXPECT_NEAR(f[nr + 4], lnk - 0.01 * kr(1) * (kr(2) + kr(3) * u + kr(4) * u * u + kr(5) * u * u * u), 1e-14);
    const double v = 1.0 / h.tv;
    auto ki = [&](i64 q) { return p.value(RaPoint::KrInd, q); };
    EXPECT_NEAR(f[nr + 5], p.value(RaPoint::LnkInd, 1) - 0.01 * ki(1) * (ki(2) + ki(3) * v + ki(4) * v * v + ki(5) * v * v * v),
                1e-14);
    // Class 4's list is empty: Af = 1.
    EXPECT_NEAR(f[nr + 4 + 1 + 6 + 12 + 3], p.value(RaPoint::AfCls, 4) - 1.0, 1e-15);
    EXPECT_EQ(static_cast<i64>(f.size()), nr + 4 + 1 + 6 + 12 + 4);
  }
}

TEST_F(RateBlock, EqualOrdersMakeThePressureFactorOne) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  net.rec()(rxn(9), Rx::Word16) = 1;
  RaPoint p(net.s());
  p.residuals(p.x);
  const double at_first = p.rates[rxn(9) - 1];
  p.set(RaPoint::RiserPres, 3.0 * p.value(RaPoint::RiserPres));
  p.residuals(p.x);
  EXPECT_DOUBLE_EQ(p.rates[rxn(9) - 1], at_first);
  EXPECT_NE(p.rates[rxn(8) - 1], 0.0);
}

// The allowances of the rate block's Jacobian: none but the rate
// parameters' columns left undeclared when the option asks for them.
std::vector<fcctest::Allowance> rate_parameter_allowance(const RaPoint& p, bool declared) {
  if (declared) return {};
  const long a0 = p.col(RaPoint::AInd), e0 = p.col(RaPoint::EaInd), n = p.len[RaPoint::AInd];
  return {{"the rate parameters A_Ind( and Ea_R_Ind( are undeclared when RISR_IOPT word 6 is not 61",
           [=](long, long c) { return (c >= a0 && c < a0 + n) || (c >= e0 && c < e0 + n); }}};
}

struct Setting {
  const char* what;
  i64 unit_set;      // KinOptions word 6
  i64 rate_option;   // RISR_IOPT word 6
  const char* pressure;  // the host's pressure unit
};

void check_against_differences(RaPoint& p, const Setting& s) {
  SCOPED_TRACE(s.what);
  p.s.kin_options()(KinOpt::UnitSet) = s.unit_set;
  p.iopt[5] = s.rate_option;
  std::vector<eqs_int> rows, cols;
  i64 nrows = 0;
  p.pattern(rows, cols, &nrows);
  i64 eqn = 0;
  const std::vector<double> a = p.jacobian(p.x, static_cast<i64>(rows.size()), &eqn);
  ASSERT_EQ(a.size(), rows.size()) << "one value per declared entry";
  EXPECT_EQ(eqn, nrows);
  const int neq = static_cast<int>(p.rows());
  EXPECT_EQ(nrows, neq);
  auto f = [&](const std::vector<double>& xv, std::vector<double>& out) {
    const std::vector<double> r = p.residuals(xv);
    for (int i = 0; i < neq; ++i) out[i] = r[i];
  };
  std::vector<fcctest::Allowance> allow = rate_parameter_allowance(p, s.rate_option == 61);
  const std::vector<long> lr(rows.begin(), rows.end()), lc(cols.begin(), cols.end());
  const fcctest::FdReport r = fcctest::check_jacobian(f, p.x, neq, lr, lc, a, allow, 1e-5, 1e-12);
  EXPECT_TRUE(r.ok) << r.message;
  if (!allow.empty()) {
    EXPECT_GT(allow[0].used, 0) << "the allowance is needed";
  }
}

TEST_F(RateBlock, JacobianAgainstDifferencesInTheHostsUnits) {
  // English units: flows in lbmol/h (c != 1), temperatures in F, volume flows
  // in ft3/h, densities in lb/ft3; and a gauge pressure unit.
  const Setting settings[] = {
      {"unit set 62, option 61", 62, 61, "PSIA"},
      {"unit set 61, option 61", 61, 61, "PSIA"},
      {"unit set 62, option 0", 62, 0, "PSIA"},
      {"unit set 61, option 0, gauge pressure", 61, 0, "PSIG"},
      {"unit set 62, option 61, gauge pressure", 62, 61, "PSIG"},
  };
  for (const Setting& s : settings) {
    // The blocks look their units up on every call and keep none: the
    // host's record of the look-ups of the case before is dropped.
    eqhost::units::forget_looked_up();
    ASSERT_TRUE(eqhost::units::clear_overrides());
    ASSERT_TRUE(eqhost::units::set_current(s.pressure));
    RaPoint p(net.s());
    ASSERT_NE(RaPoint::flow_factor(), 1.0);
    check_against_differences(p, s);
  }
}

TEST_F(RateBlock, PatternCountsAndFlags) {
  RaPoint p(net.s());
  for (const i64 option : {61, 0}) {
    SCOPED_TRACE(option);
    p.iopt[5] = option;
    std::vector<eqs_int> rows, cols;
    p.pattern(rows, cols);
    const KinSlot k(net.s(), p.iopt);
    i64 expect = 0;
    for (i64 i = 1; i <= nrxn(); ++i) expect += rateblk::rate_row_entries(k, i);
    const i64 rate_entries = expect;
    expect += 5 * 4 + 7 * (1 + 6) + (2 + 2 + 3 + 7 + 2 + 4 + 4 + 10 + 2 + 9 + 9 + 2) + (1 + 4) + (1 + 5) + (1 + 3) + 1;
    EXPECT_EQ(static_cast<i64>(rows.size()), expect);
    EXPECT_EQ(static_cast<i64>(p.jacobian(p.x, expect).size()), expect);
    // Rate rows by kind: class 5 (+1 X-power, +3 reversible class); own
    // class rate +2 with the option; independent 4 + R (+R coefficients,
    // +1 + P (+1) reversible), +2 with the option.
    const i64 u61 = option == 61 ? 2 : 0;
    const std::vector<i64> per = {5,       6,       8,       9,       8,       5 + u61, 7 + u61,
                                  10 + u61, 8 + u61, 8 + u61, 9 + u61, 6 + u61, 9 + u61, 9 + u61,
                                  6 + u61, 7 + u61, 6 + u61, 6 + u61, 8 + u61};
    std::vector<i64> got;
    for (i64 i = 1; i <= nrxn(); ++i) got.push_back(rateblk::rate_row_entries(k, i));
    EXPECT_EQ(got, per);
    EXPECT_EQ(rate_entries, std::accumulate(per.begin(), per.end(), i64{0}));
  }

  // The flags of the full list with the option on: (F, T) on each row's
  // first entry, on "Af_" of the own-rate class reactions and on the
  // parameters of methods 201 and 202 and the whole row of method 207;
  // (F, F) everywhere else; kind 1.
  p.iopt[5] = 61;
  std::vector<eqs_int> rows, cols;
  p.pattern(rows, cols);
  const eqhost::DeclaredPattern& d = eqhost::declared_pattern();
  ASSERT_GE(static_cast<i64>(d.entries.size()), static_cast<i64>(rows.size()));
  const i64 nr = nrxn(), act_first = nr + 4 + 1 + 6 + 1;
  const long af0 = p.col(RaPoint::AfCls), par0 = p.col(RaPoint::ActPar);
  for (std::size_t e = 0; e < rows.size(); ++e) {
    SCOPED_TRACE(e);
    const bool first = e == 0 || rows[e] != rows[e - 1];
    const i64 row = rows[e];
    bool marked = first;
    if (row <= nr && cols[e] >= af0 && cols[e] < af0 + 4) marked = true;
    if (row >= act_first && row < act_first + 12) {
      const i64 method = RateNet::kMethods[row - act_first];
      if ((method == 201 || method == 202) && cols[e] >= par0) marked = true;
      if (method == 207) marked = true;
    }
    EXPECT_FALSE(d.entries[e].flag1);
    EXPECT_EQ(d.entries[e].flag2, marked);
    EXPECT_EQ(d.entries[e].kind, 1);
  }
}

TEST_F(RateBlock, ReverseNumbersAgreeEverywhere) {
  // Reactions 6 (own rate constant, class 3), 8, 9 (forward only), 10
  // (switched off), 11 and 14 (extended) take the numbers 1 to 6.
  RaPoint p(net.s());
  EXPECT_EQ(net.s().counts()(Cnt::NRevRate), 6);
  std::vector<eqs_int> rows, cols;
  p.pattern(rows, cols);
  const long lnk0 = p.col(RaPoint::LnkInd);
  auto lnk_column_of_row = [&](i64 row) {
    long found = -1;
    for (std::size_t e = 0; e < rows.size(); ++e)
      if (rows[e] == row && cols[e] >= lnk0 && cols[e] < lnk0 + 6) found = cols[e] - lnk0 + 1;
    return found;
  };
  const std::vector<std::pair<int, long>> numbers = {{8, 2}, {9, 3}, {10, 4}, {11, 5}, {14, 6}};
  for (const auto& [k, j] : numbers) EXPECT_EQ(lnk_column_of_row(rxn(k)), j) << "reaction " << k;
  EXPECT_EQ(lnk_column_of_row(rxn(6)), -1) << "a class reaction's rate reads its class's constant";
  // The residual: "LnKrv_Ind" 2 moves reaction 8's rate alone, 5 reaction 11's.
  p.residuals(p.x);
  const std::vector<double> base(p.rates.begin(), p.rates.begin() + nrxn());
  for (const auto& [j, k] : std::vector<std::pair<i64, int>>{{2, 8}, {5, 11}}) {
    RaPoint q(net.s());
    q.set(RaPoint::LnkInd, q.value(RaPoint::LnkInd, j) + 0.5, j);
    q.residuals(q.x);
    for (i64 i = 1; i <= nrxn(); ++i)
      if (i == rxn(k)) EXPECT_NE(q.rates[i - 1], base[i - 1]);
      else EXPECT_EQ(q.rates[i - 1], base[i - 1]) << "reaction " << i;
  }
  // The six rows of the numbers, in the residual after the class rows.
  EXPECT_EQ(p.rows(), nrxn() + 4 + 1 + 6 + 12 + 4);
}

TEST_F(RateBlock, InitialValuesZeroTheResidualsAndKeepTheFlows) {
  RaPoint p(net.s());
  std::vector<double> x = p.x;
  p.initial(x);
  for (i64 q = 0; q < p.len[RaPoint::MFlow]; ++q) EXPECT_EQ(x[p.off[RaPoint::MFlow] + q], p.x[p.off[RaPoint::MFlow] + q]);
  const std::vector<double> f = p.residuals(x);
  ASSERT_EQ(static_cast<i64>(f.size()), p.rows());
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], 0.0, 1e-12) << "row " << i + 1;
  EXPECT_NE(x[p.off[RaPoint::RateVar] + rxn(8) - 1], 0.0);
  EXPECT_EQ(x[p.off[RaPoint::RateVar] + rxn(10) - 1], 0.0) << "switched off";
}

TEST_F(RateBlock, ActivityMethods) {
  // Each group's residual at its initial value is zero; the values worked
  // by hand for the methods with a closed form, in metric units.
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  RaPoint p(net.s());
  // Group parameters: p1 .. p6 of each group in turn.
  std::vector<std::vector<double>> params = {
      {0.9}, {0.8, 0.1, 0.2, 0.3, 0.4, 0.5}, {1.2, -0.3}, {0.5, 0.7, 0.02, 0.3, 0.1}, {0.6}, {0.4, 0.05}, {0.03}, {1.1, 2.0, 0.5, 0.2, 0.05, 510.0},
      {0.7}, {0.3, 0.2, 0.01, 0.6, 0.2, 0.5}, {0.2, 0.1, 0.02, 0.4, 0.3, 0.8}, {0.55}};
  i64 b = 1;
  for (const auto& g : params) {
    for (double v : g) p.set(RaPoint::ActPar, v, b++);
  }
  p.set(RaPoint::SolidTemp, 510.0);  // θs = p6 of the nitrogen group
  const double c = 100.0 * p.value(RaPoint::CokeWfrac), r = p.value(RaPoint::CatOil), n = p.value(RaPoint::FeedN);
  const double rho = p.value(RaPoint::BulkDens), metals = p.value(RaPoint::FeedMetals);
  auto wf = [&](i64 s) { return p.value(RaPoint::Wf, s); };
  const double w = wf(net.sd) + wf(net.se);
  std::vector<double> expect = {
      0.9,
      0.8,
      1.2 * std::exp(-0.3),
      1.0 / (1.0 + 0.5 * std::pow(c, 0.7)) - 0.02 * (0.3 + 0.1 * c),
      0.6,
      0.4 + 0.05 * metals,
      1.0 / (1.0 + 0.03 * 100.0 * w),
      1.1 * r / (0.01 * n * 2.0 * 0.5 * (1.0 + 0.2) / 2.0 + r),
      0.7,
      0.01 * std::pow(rho, 0.6) + 0.2 * std::pow(r, 0.5) + 0.3 + (rho - 0.3) * 0.2,
      0.02 * std::pow(rho, 0.4) + 0.3 * std::pow(r, 0.8) + 0.2 + (rho - 0.2) * 0.1,
      0.55,
  };
  std::vector<double> x = p.x;
  p.initial(x);
  for (i64 g = 1; g <= RateNet::kGroups; ++g)
    EXPECT_NEAR(x[p.off[RaPoint::Acls] + g - 1], expect[g - 1], 1e-12) << "method " << RateNet::kMethods[g - 1];
  // Method 207 with both weight fractions 0 gives 1.
  p.set(RaPoint::Wf, 0.0, net.sd);
  p.set(RaPoint::Wf, 0.0, net.se);
  x = p.x;
  p.initial(x);
  EXPECT_DOUBLE_EQ(x[p.off[RaPoint::Acls] + 6], 1.0);
  // Residual rows at the initial values.
  const std::vector<double> f = p.residuals(x);
  const i64 first = nrxn() + 4 + 1 + 6;
  for (i64 g = 0; g < RateNet::kGroups; ++g) EXPECT_NEAR(f[first + g], 0.0, 1e-13) << g;
}

TEST_F(RateBlock, ActivityFactorWithOneZeroActivity) {
  RaPoint p(net.s());
  p.set(RaPoint::Acls, 0.0, 3);  // class 1 lists groups 1, 3, 4, 8
  std::vector<eqs_int> rows, cols;
  p.pattern(rows, cols);
  const std::vector<double> a = p.jacobian(p.x, static_cast<i64>(rows.size()));
  const i64 row = p.rows() - 3;  // class 1's activity-factor row
  std::vector<double> got;
  for (std::size_t e = 0; e < rows.size(); ++e)
    if (rows[e] == row) got.push_back(a[e]);
  const double a1 = p.value(RaPoint::Acls, 1), a4 = p.value(RaPoint::Acls, 4), a8 = p.value(RaPoint::Acls, 8);
  EXPECT_EQ(got, (std::vector<double>{1.0, -0.0, -(a1 * a4 * a8), -0.0, -0.0}));
}

TEST_F(RateBlock, TracesAtLevelFive) {
  // Each reaction, switched-off ones included: an empty record, then
  // " Reaction Number = " and its number; nothing at level 4. In the
  // residual, Jacobian and initial-value passes alike.
  RaPoint p(net.s());
  std::vector<eqs_int> rows, cols;
  p.pattern(rows, cols);
  const std::regex number(R"(^\s*Reaction Number =\s+(\d+)\s*$)");
  for (const i64 level : {4, 5}) {
    p.debug = level;
    for (const char* call : {"residuals", "jacobian", "initial values"}) {
      SCOPED_TRACE(std::string(call) + " at level " + std::to_string(level));
      eqhost::clear_written(p.lulog);
      std::vector<double> x = p.x;
      if (call[0] == 'r') p.residuals(x);
      if (call[0] == 'j') p.jacobian(x, static_cast<i64>(rows.size()));
      if (call[0] == 'i') p.initial(x);
      const std::vector<std::string> lines = unit_lines(p.lulog);
      if (level == 4) {
        EXPECT_TRUE(lines.empty());
        continue;
      }
      ASSERT_EQ(static_cast<i64>(lines.size()), 2 * nrxn());
      for (i64 i = 1; i <= nrxn(); ++i) {
        EXPECT_TRUE(fcc::trim(lines[2 * (i - 1)]).empty());
        std::smatch mt;
        ASSERT_TRUE(std::regex_match(lines[2 * i - 1], mt, number)) << lines[2 * i - 1];
        EXPECT_EQ(std::stol(mt[1]), i);
      }
    }
  }
}

}  // namespace
