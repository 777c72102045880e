// The yield model's derivatives: the residual derivative against a
// reference coded from the derivative statements (oracle.h), worked numbers
// and single seeds, directions in groups, the frame of the derivative
// routines (stop, no directions, rows beyond the pass), and the twin's
// derivative with its coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "reactor/yield/rryl.h"
#include "tests/frame/stop_check.h"
#include "tests/reactor/yield/oracle.h"
#include "tests/reactor/yield/rryl_deriv.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"

namespace {

using fcctest::RrylConfig;
using fcctest::RrylPass;
namespace rryl = fcc::rryl;

// The fixture the derivative tests share. make has to run first: it fills cfg, x and l, and X, P
// and oracle_inputs read them. A test then changes single values in x and either runs one pass
// through RrylPass or collects the whole matrix with dense_derivative, always from the same cfg
// and x.
class RrylDerivative : public fcctest::HostTest {
 protected:
  // The configuration and the design case's initial values; the sulfur
  // variable given a value, the factors set apart from each other.
  void make(int nz, int s) {
    write_file("D.CFG", fcctest::rryl_config_text(nz, s));
    // Several tests call make in a loop, so the configuration starts fresh and keeps nothing of
    // the zone count or sulfur option before.
    cfg = RrylConfig{};
    ASSERT_EQ(cfg.read("D"), 0) << std_text();
    ASSERT_EQ(cfg.initial_values(fcctest::rryl_design_buffer(nz), x), 0);
    l = cfg.layout();
    // Only with sulfur does this entry have a place of its own. Without it the layout gives
    // position 1, and the assignment would overwrite the first variable.
    if (s == 1) x[static_cast<std::size_t>(l[rryl::kSox] - 1)] = 25.0;
    cfg.d.conv[0] = 0.45359237;
    cfg.d.conv[9] = 1.7;
    cfg.d.conv[41] = 7.48;
    cfg.d.conv[42] = 2.4e-8;
  }
  // Positions in the layout count from 1, the vector from 0.
  double& X(eqs_int pos) { return x[static_cast<std::size_t>(pos - 1)]; }
  // The argument is a layout entry, not a position: P(kSg + 1) is the value at the start of the
  // next entry, while X(l[k] + 1) is the next variable in the vector.
  double& P(int k) { return X(l[k]); }

  fcctest::rryl_oracle::Inputs oracle_inputs() {
    fcctest::rryl_oracle::Inputs in;
    in.nz = static_cast<int>(cfg.d.nz);
    in.s = rryl::sulfur(cfg.d.iopt);
    // These are the four words of conv that make sets. As they all differ, a factor taken from the
    // wrong word shows up as a mismatch against the reference.
    in.fm = cfg.d.conv[0];
    in.fv = cfg.d.conv[9];
    in.fg = cfg.d.conv[41];
    in.fe = cfg.d.conv[42];
    in.mw = cfg.d.mw;
    // Each component is evaluated alone, with amount 1 at the same temperature and pressure, and
    // the second word of the liquid results is kept. The loop starts at 5, so the first four
    // elements of vstd stay 0.
    for (int k = 5; k <= 48; ++k) {
      const eqs_int phase = -1, n = 1, num = cfg.d.comp[k - 1];
      const double one = 1.0, zero = 0.0, t = 60.0, p = 14.69594877551;
      eqs_int ierr = 0;
      rryl::PropArrays a{};
      EQS_THERMO(cfg.d.topt, &phase, &n, &num, &one, &zero, &t, &p, a.rl, a.rv, a.r3, a.r4, a.r5, a.r6, &ierr);
      vstd[k - 1] = a.rl[1];
    }
    in.vstd = vstd;
    const eqs_int one = 1, c = fcctest::component_number("C"), h2 = fcctest::component_number("H2");
    eqs_int ierr = 0;
    EQS_COMPMW(&one, &c, &in.mw_c, &ierr);
    EQS_COMPMW(&one, &h2, &in.mw_h2, &ierr);
    return in;
  }

  RrylConfig cfg;
  std::vector<double> x;
  rryl::Layout l;
  double vstd[48] = {};
};

// (a) Every derivative of every row against the reference, for three configurations.
TEST_F(RrylDerivative, MatchesTheReferenceEntryByEntry) {
  for (const auto& [nz, s] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{2, 1}}) {
    SCOPED_TRACE(std::to_string(nz) + " zones, sulfur " + std::to_string(s));
    make(nz, s);
    // Move every value a little, so that no two rows see the same numbers.
    for (std::size_t j = 0; j < x.size(); ++j) x[j] = x[j] * (1.0 + 1e-3 * std::sin(1.0 + static_cast<double>(j)));
    const auto ref = fcctest::rryl_oracle::jacobian(oracle_inputs(), x);
    const auto got = fcctest::dense_derivative(cfg, x);
    // The union of both key sets is compared. An entry that only one side has then counts as 0 on
    // the other, so missing and surplus derivatives both fail.
    std::set<std::pair<int, int>> keys;
    for (const auto& [k, v] : ref) keys.insert(k);
    for (const auto& [k, v] : got) keys.insert(k);
    int bad = 0;
    for (const auto& k : keys) {
      const double a = got.count(k) ? got.at(k) : 0.0, b = ref.count(k) ? ref.at(k) : 0.0;
      // The tolerance is relative to the larger of the two, so a non-zero against an absent entry
      // fails however small it is, while two zeros pass. All mismatches are counted but only the
      // first 20 printed: 35 bad entries give 20 messages and bad = 35.
      if (std::fabs(a - b) > 1e-12 * std::max(std::fabs(a), std::fabs(b)) && ++bad <= 20)
        ADD_FAILURE() << "row " << k.first << " column " << k.second << ": " << a << " against " << b;
    }
    EXPECT_EQ(bad, 0);
  }
}

// (b) Worked numbers and single seeds.
TEST_F(RrylDerivative, WorkedNumbersAndSingleSeeds) {
  make(1, 1);
  const eqs_int nvar = l.nvar(), neqn = l.neqn();
  // One pass with a single direction seeded at var, so der(1, i) is the derivative of row i by
  // that variable. A factor left at -1 keeps the configuration's value; an override goes into a
  // copy and ends with the call.
  const auto seeded = [&](eqs_int var, double fg = -1.0, double fe = -1.0) {
    RrylConfig c = cfg;
    if (fg > 0) c.d.conv[41] = fg;
    if (fe > 0) c.d.conv[42] = fe;
    RrylPass p(1, 1, nvar, neqn);
    p.seed(1, var) = 1.0;
    p.run(c, x);
    EXPECT_EQ(p.ierr, 0);
    return p;
  };
  // Rows 643 .. 645 at FG = 1, STD_VL_ = 1, SG = 1, STD_WT_ = 8.32817.
  for (int k = 0; k < 3; ++k) {
    X(l.std_volume(rryl::kStdVl, rryl::kCutGasoline + k)) = 1.0;
    P(rryl::kSg + k) = 1.0;
    X(l.std_weight(rryl::kStdWt, rryl::kCutGasoline + k)) = 8.32817;
    const RrylPass a = seeded(l.std_weight(rryl::kStdWt, rryl::kCutGasoline + k), 1.0);
    // Exact comparison is possible here because the other factors are 1 and the weight is the
    // constant itself. The row falls by 8.32817 per unit of SG and rises by 1 per unit of weight.
    EXPECT_EQ(a.f[static_cast<std::size_t>(642 + k)], 0.0);
    EXPECT_EQ(a.der(1, 643 + k), 1.0);
    EXPECT_EQ(seeded(l[rryl::kSg + k], 1.0).der(1, 643 + k), -8.32817);
  }
  // API 45.375 at SG 0.8.
  P(rryl::kSg + 1) = 0.8;
  // 141.5 / 0.8 - 131.5 = 176.875 - 131.5 = 45.375, which row 647 has to reproduce.
  P(rryl::kApi + 1) = 45.375;
  // 654 at 200, 10, 0.05; 668 at 70, 20, 10; 670 at 50, 10, 20.
  P(rryl::kFdFrshVol) = 200.0;
  // 10 / 200 = 0.05, the value of the first ORVA entry in row 654.
  P(rryl::kFoeVol) = 10.0;
  P(rryl::kOrva) = 0.05;
  // 100 - 20 - 10 = 70, with the two lumps set below.
  P(rryl::kConv + 1) = 70.0;
  X(l.std_weight(rryl::kStdWp, rryl::kCutLLump)) = 20.0;
  X(l.std_weight(rryl::kStdWp, rryl::kCutHLump)) = 10.0;
  X(l.ext_weight(rryl::kExtWt, rryl::kLLump)) = 50.0;
  X(l.det_weight(rryl::kDetWt, rryl::kPLLump)) = 10.0;
  // 100 * 10 / 50 = 20: the detailed lump as a percentage of the extended one.
  P(rryl::kLco) = 20.0;
  {
    // Only the residuals are read from this pass, so the choice of variable 1 as the seed does not
    // matter.
    const RrylPass a = seeded(1);
    for (int row : {647, 654, 668, 670}) EXPECT_NEAR(a.f[static_cast<std::size_t>(row - 1)], 0.0, 1e-12) << row;
  }
  // 689 and 690: FOEB_VALUE = FOEB_H2S_HT_COMB = 6.3, DET_WT_H2S = 100, FE = 0.5, FD_FRSH_VOL = 1000.
  P(rryl::kFoebValue) = 6.3;
  P(rryl::kFoebH2S) = 6.3;
  X(l.det_weight(rryl::kDetWt, rryl::kH2S)) = 100.0;
  // This replaces the 200 that row 654 was worked with, so the check of that row has to come
  // before. Here 100 * 0.5 * 6.3 / 6.3 = 50, and 50 / 1000 = 0.05.
  P(rryl::kFdFrshVol) = 1000.0;
  P(rryl::kOrvaH2SFoe) = 50.0;
  P(rryl::kOrvaH2SFoefr) = 0.05;
  {
    const RrylPass a = seeded(1, -1.0, 0.5);
    EXPECT_NEAR(a.f[688], 0.0, 1e-12);
    EXPECT_NEAR(a.f[689], 0.0, 1e-12);
  }
  // 653 at FE = 1, TOT_COKE_MASS = 100, C 90, H 10, heats 14 and 50, 8 MM BTU a
  // barrel and FOE_COKE_VOL = 220: the single-precision 0.01 leaves 3.934e-5.
  {
    const eqs_int tot = l[rryl::kTotCoke];
    // The numbers for this row are set on top of x and taken back at the end of the block, so that
    // the later checks see the earlier values.
    std::vector<double> keep = x;
    X(tot) = 100.0;
    X(tot + 1) = 90.0;
    X(tot + 2) = 10.0;
    P(rryl::kFoebC) = 14.0;
    P(rryl::kFoebH) = 50.0;
    P(rryl::kFoebValue) = 8.0;
    P(rryl::kFoeCokeVol) = 220.0;
    const RrylPass a = seeded(l[rryl::kFoebValue], -1.0, 1.0);
    // The heat is 100 * (0.01 * 90 * 14 + 0.01 * 10 * 50) = 1760, equal to 8 * 220. The
    // single-precision 0.01 is low by about 2.2e-8 of its value, and 1760 times that is the
    // remainder expected here.
    EXPECT_NEAR(a.f[652], 3.934e-5, 1e-8);
    EXPECT_EQ(a.der(1, 653), 220.0);
    EXPECT_EQ(seeded(l[rryl::kFoeCokeVol], -1.0, 1.0).der(1, 653), 8.0);
    x = keep;
  }
  // The volume cuts of iso-C5 and the C5 olefins take the members of their
  // weight rows: iPENTANE counts in TOT_VL_IC5, BENZENE in no C5 cut.
  {
    std::vector<double> keep = x;
    // With every other volume at 0, the single one set below is the whole sum, and the residuals
    // can be compared exactly.
    for (int m : rryl::kC3Plus) X(l.det_volume(rryl::kDetVl, m)) = 0.0;
    X(l.det_volume(rryl::kDetVl, rryl::kIPentane)) = 5.0;
    RrylPass a = seeded(1);
    EXPECT_EQ(a.f[635], P(rryl::kTotVl + 3) - 5.0);
    EXPECT_EQ(a.f[634], P(rryl::kTotVl + 2) - 5.0);
    // iPENTANE goes back to 0 before BENZENE is set; otherwise its 5 would still be in the sum of
    // row 635.
    X(l.det_volume(rryl::kDetVl, rryl::kIPentane)) = 0.0;
    X(l.det_volume(rryl::kDetVl, rryl::kBenzene)) = 3.0;
    a = seeded(1);
    EXPECT_EQ(a.f[636], P(rryl::kTotVl + 4));
    EXPECT_EQ(a.f[634], P(rryl::kTotVl + 2));
    x = keep;
  }
  // W1 = 100 at m1 = 0, with the slope -100 S / (3 MW_H2 + 6 MW_C).
  {
    const auto in = oracle_inputs();
    P(rryl::k1Ring) = 0.0;
    const RrylPass a = seeded(l[rryl::k1Ring]);
    const double ar1 = P(rryl::kLco + 3), s = in.mw_h2 + in.mw_c;
    // The slope of W1 is negative, but the row subtracts W1 times the aromatics, so the derivative
    // is positive. With molecular weights of about 2.016 and 12.011, S is 14.027 and the divisor
    // 78.114, which gives about 17.96 times ar1.
    EXPECT_NEAR(a.der(1, 675), ar1 * 100.0 * s / (3 * in.mw_h2 + 6 * in.mw_c), 1e-12 * std::fabs(ar1) * 100);
    const double w2 = 100.0 - 100.0 * s * P(rryl::k2Ring) / (4 * in.mw_h2 + 10 * in.mw_c + s * P(rryl::k2Ring));
    EXPECT_NEAR(a.f[674], 100.0 * P(rryl::kLcoCa) - 100.0 * ar1 - w2 * P(rryl::kLco + 4), 1e-9);
  }

  // Seeds: the rows they reach and the values there; 0 in every other row.
  struct Seed {
    std::string what;
    eqs_int var;
    // Pairs of row and expected derivative. A value of -9e99 is a marker: the derivative there
    // only has to differ from 0.
    std::vector<std::pair<int, double>> rows;
  };
  const auto value = [&](eqs_int pos) { return X(pos); };
  // The volume and the total are the bases of percentage rows, written as percentage times base,
  // so the derivative by the base is the percentage itself. The lists read x at this point and
  // therefore have to follow the changes above.
  std::vector<std::pair<int, double>> frsh_vol, gr_tot;
  for (int m = 0; m < 43; ++m) frsh_vol.push_back({263 + m, value(l[rryl::kDetVp] + m)});
  for (int m = 0; m < 28; ++m) frsh_vol.push_back({490 + m, value(l[rryl::kExtVp] + m)});
  for (int m = 0; m < 9; ++m) frsh_vol.push_back({584 + m, value(l[rryl::kStdVp] + m)});
  for (int m = 0; m < 5; ++m) frsh_vol.push_back({638 + m, value(l[rryl::kTotVp] + m)});
  for (int m = 0; m < 13; ++m) frsh_vol.push_back({654 + m, value(l[rryl::kOrva] + m)});
  frsh_vol.push_back({690, P(rryl::kOrvaH2SFoefr)});
  // Row 352 forms the total itself, hence the 1; in the rows after it the total is the base.
  gr_tot.push_back({352, 1.0});
  for (int m = 0; m < 45; ++m) gr_tot.push_back({353 + m, value(l[rryl::kDetGrp] + m)});
  for (int m = 0; m < 30; ++m) gr_tot.push_back({519 + m, value(l[rryl::kExtGrp] + m)});
  for (int m = 0; m < 11; ++m) gr_tot.push_back({594 + m, value(l[rryl::kStdGrp] + m)});
  const Seed seeds[] = {
      {"EXT_VL_H2_FOE", l.ext_volume(rryl::kExtVl, rryl::kFoeH2), {{461, 1.0}, {490, -100.0}, {574, -1.0}}},
      {"FD_FRSH_VOL", 100, frsh_vol},
      {"DET_GR_TOT", l[rryl::kDetGrTot], gr_tot},
      {"DET_WT_CyPENTANE",
       l.det_weight(rryl::kDetWt, rryl::kCyPentane),
       {{143, 1.0}, {172, -1.0}, {173 + 16, -100.0}, {415, -1.0}, {623, -1.0}, {625, -1.0}}},
      {"3RING_METHYLS", l[rryl::k3Ring], {{688, -9e99}}},
      {"TOT_COKE_MASS", l[rryl::kTotCoke], {}},
  };
  for (const Seed& sd : seeds) {
    SCOPED_TRACE(sd.what);
    const RrylPass a = seeded(sd.var);
    std::map<int, double> want(sd.rows.begin(), sd.rows.end());
    for (int i = 1; i <= neqn; ++i) {
      const double g = a.der(1, i);
      // This seed lists no rows of its own. Rows up to 690 are passed over, and of the zone's ten
      // rows only 699 may react, with the zone's coke percentage as the value.
      if (sd.what == "TOT_COKE_MASS") {
        // Among the zone rows only row 9, the zone's coke percentage.
        if (i > 690) EXPECT_EQ(g, i == 699 ? X(l.zone_res(1, rryl::kCokePct)) : 0.0) << "row " << i;
        continue;
      }
      if (!want.count(i)) {
        EXPECT_EQ(g, 0.0) << "row " << i;
      } else if (want[i] == -9e99) {
        EXPECT_NE(g, 0.0) << "row " << i;
      } else {
        EXPECT_NEAR(g, want[i], 1e-12 * std::max(1.0, std::fabs(want[i]))) << "row " << i;
      }
    }
  }
}

// (c) Directions in groups give in each direction what one direction gives.
TEST_F(RrylDerivative, GroupedDirectionsEqualSingleOnes) {
  make(2, 1);
  const eqs_int nvar = l.nvar(), neqn = l.neqn();
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // 100 is the largest group the routine takes; one more stops it, as the test further down
  // expects.
  for (eqs_int gp : {1, 7, 8, 9, 13, 100}) {
    SCOPED_TRACE(gp);
    // The leading dimension is three larger than the group, which leaves unused places in each
    // column for the last check.
    const eqs_int ld = gp + 3;
    RrylPass all(gp, ld, nvar, neqn);
    for (eqs_int j = 1; j <= nvar; ++j)
      for (eqs_int d = 1; d <= gp; ++d) all.seed(d, j) = u(gen);
    all.run(cfg, x);
    // Of the group of 100 only directions 1, 12, 23 and so on are repeated singly, ending exactly
    // at 100, so the last one is covered.
    for (eqs_int d = 1; d <= gp; d += (gp > 13 ? 11 : 1)) {
      RrylPass one(1, 1, nvar, neqn);
      for (eqs_int j = 1; j <= nvar; ++j) one.seed(1, j) = all.seed(d, j);
      one.run(cfg, x);
      for (eqs_int i = 1; i <= neqn; ++i)
        ASSERT_NEAR(all.der(d, i), one.der(1, i), 1e-12 * std::max(1.0, std::fabs(one.der(1, i)))) << "row " << i;
    }
    // Rows beyond the pass keep what the caller left there.
    for (eqs_int i = 1; i <= neqn; ++i)
      for (eqs_int d = gp + 1; d <= ld; ++d) ASSERT_EQ(all.der(d, i), -5.0);
  }
}

TEST_F(RrylDerivative, NoDirectionsWritesTheResidualsOnly) {
  make(1, 1);
  for (bool twin : {false, true}) {
    RrylPass p(0, 4, l.nvar(), l.neqn());
    p.run(cfg, x, twin);
    for (double g : p.gf) EXPECT_EQ(g, -5.0);
    std::vector<double> f;
    // The flag steers the plain residual call to the same routine that the twin argument chose
    // above. It goes back to 0 so that the next call is not redirected.
    eqhost::set_int("SPAR", twin ? 1 : 0);
    ASSERT_EQ(cfg.residuals(x, f), 0);
    eqhost::set_int("SPAR", 0);
    for (std::size_t i = 0; i < f.size(); ++i)
      EXPECT_NEAR(p.f[i], f[i], 1e-13 * std::max(1.0, std::fabs(f[i]))) << i;
  }
}

TEST_F(RrylDerivative, MoreThanAHundredDirectionsStop) {
  make(0, 0);
  for (bool twin : {false, true})
    fcctest::expect_stops_with_message(
        [&] {
          // 101 is the first count beyond the limit. The pass is built inside the lambda, and the
          // message has to name the routine that was called.
          RrylPass p(101, 101, l.nvar(), l.neqn());
          p.run(cfg, x, twin);
        },
        twin ? "rryl_twin" : "rryl_res");
}

TEST_F(RrylDerivative, TheFlagHandsTheCallToTheTwin) {
  make(0, 1);
  RrylPass a(3, 3, l.nvar(), l.neqn()), b(3, 3, l.nvar(), l.neqn());
  // Directions 1, 2 and 3 seed variables 10, 20 and 30 in both passes, so equal input must give
  // bitwise equal output.
  for (eqs_int d = 1; d <= 3; ++d) a.seed(d, 10 * d) = b.seed(d, 10 * d) = 1.0;
  eqhost::set_int("SPAR", 1);
  a.run(cfg, x);
  b.run(cfg, x, true);
  EXPECT_EQ(a.f, b.f);
  EXPECT_EQ(a.gf, b.gf);
}

// ---- the twin's derivative -----------------------------------------------------------

// Non-zero exactly on the declared pattern, with the twin's coefficients.
TEST_F(RrylDerivative, TwinDerivativeCoefficients) {
  for (const auto& [nz, s] : {std::pair{0, 0}, std::pair{2, 1}}) {
    SCOPED_TRACE(std::to_string(nz) + " zones");
    make(nz, s);
    const auto got = fcctest::dense_derivative(cfg, x, true);
    const auto pat = fcctest::declared(cfg);
    std::map<std::pair<int, int>, double> want;
    for (const auto& e : pat) want[e] = 1.0;
    // The check keeps a coefficient from adding an entry that the pattern lacks. Its ASSERT leaves
    // only the lambda, so the test goes on with want unchanged.
    const auto set = [&](int row, eqs_int col, double c) {
      ASSERT_TRUE(want.count({row, static_cast<int>(col)})) << row << " " << col;
      want[{row, static_cast<int>(col)}] = c;
    };
    set(1, l[rryl::kEfIn], 49.0);
    // The totals: -1 on each member.
    for (int row : {218, 262, 306, 352, 398, 429, 460, 489, 518, 549, 561, 573, 583, 593, 605, 620})
      for (const auto& e : pat)
        if (e.first == row && want[e] == 1.0) want[e] = -1.0;
    // ... but +1 on the total itself, the row's last entry.
    for (int row : {218, 262, 306, 352, 398, 429, 460, 489, 518, 549, 561, 573, 583, 593, 605, 620}) {
      // The scan keeps the last entry it meets in the row. This has to follow the loop above,
      // which has just set that entry to -1 along with the members.
      std::pair<int, int> last{0, 0};
      for (const auto& e : pat)
        if (e.first == row) last = e;
      want[last] = 1.0;
    }
    for (int k = 3; k < 6; ++k) set(627 + k, l[rryl::kTotWt + k], 100.0);
    // The row's own conversion keeps the 1 from the start; its other entries are subtracted.
    for (int row = 667; row <= 669; ++row)
      for (const auto& e : pat)
        if (e.first == row && e.second != l[rryl::kConv + (row - 667)]) want[e] = -1.0;
    set(675, l[rryl::k1Ring], -2.0);
    set(675, l[rryl::k2Ring], -2.0);
    for (int k = 0; k < 3; ++k) set(688, l[rryl::k1Ring + k], -4.0);
    // Each zone has ten rows after 690, so this is row 697 for zone 1 and 707 for zone 2.
    for (eqs_int z = 1; z <= nz; ++z) set(690 + 10 * (z - 1) + 7, l.zone_res(z, rryl::kCokeH), -1.0);
    // Equal sizes, together with finding every wanted key below, rule out surplus entries.
    EXPECT_EQ(got.size(), want.size());
    for (const auto& [k, v] : want) {
      const auto it = got.find(k);
      ASSERT_NE(it, got.end()) << "row " << k.first << " column " << k.second;
      EXPECT_EQ(it->second, v) << "row " << k.first << " column " << k.second;
    }
  }
}

// The non-zeros of the residuals' derivative are the declared pattern.
TEST_F(RrylDerivative, ResidualDerivativeStructureIsThePattern) {
  for (const auto& [nz, s] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{2, 1}}) {
    SCOPED_TRACE(std::to_string(nz) + " zones, sulfur " + std::to_string(s));
    make(nz, s);
    // All values lie between 1 and 1.5. No factor is 0, so a derivative that is a product with a
    // variable cannot vanish and hide a declared entry.
    for (std::size_t j = 0; j < x.size(); ++j) x[j] = 1.0 + 0.5 * std::fabs(std::sin(3.0 + static_cast<double>(j)));
    const auto got = fcctest::dense_derivative(cfg, x);
    std::set<std::pair<int, int>> have;
    for (const auto& [k, v] : got) have.insert(k);
    const auto pat = fcctest::declared(cfg);
    const std::set<std::pair<int, int>> want(pat.begin(), pat.end());
    // Set equality works both ways: a non-zero outside the declared pattern fails, and so does a
    // declared entry that comes out as 0.
    EXPECT_EQ(have, want);
  }
}

}  // namespace
