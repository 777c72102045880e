// The effluent calculation: its residuals at a solved effluent (balances,
// percentages summing to 100, transfers that only move mass between
// classes), the split weights and floors, and the entry's slots, modes,
// counts and host look-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "tests/support/compdb_edit.h"
#include "tests/support/host_fixture.h"
#include "utility/effl/effl.h"

namespace {

namespace effl = fcc::effl;

// The position each residual determines.
int determined(int row) {
  if (row <= 49) return 54 + row;
  if (row <= 57) return 57 + row;
  if (row <= 120) return 57 + row;
  return 63 + row;
}

struct Effluent {
  std::vector<double> x = std::vector<double>(190, 0.0), mw = std::vector<double>(49, 0.0);
  double fac = 1.0;
  double& X(int k) { return x[k - 1]; }
  std::vector<double> f() const {
    std::vector<double> r(127);
    effl::residuals(x.data(), mw.data(), fac, r.data());
    return r;
  }
  // Each residual determines one position from earlier ones, affinely:
  // solve row by row with the slope of each row in its position.
  // A row whose slope is 0 (a percentage of an empty base) keeps its value.
  void solve() {
    for (int pass = 0; pass < 2; ++pass)
      for (int row = 1; row <= 127; ++row) {
        const int v = determined(row);
        const double r0 = f()[row - 1];
        const double kept = X(v);
        X(v) = kept + 1.0;
        const double slope = f()[row - 1] - r0;
        X(v) = kept;
        if (slope != 0.0) X(v) -= r0 / slope;
      }
  }
};

// A cracked effluent: 1000 mol of 49 components, every hydrocarbon present.
Effluent cracked() {
  Effluent e;
  e.X(1) = 1000.0;
  std::vector<double> y(49);
  for (int i = 0; i < 49; ++i) {
    y[i] = 1.0 + (i * 7 % 11);
    e.mw[i] = 2.0 + 4.5 * i;
  }
  const double s = std::accumulate(y.begin(), y.end(), 0.0);
  for (int i = 0; i < 49; ++i) e.X(6 + i) = y[i] / s;
  e.X(104) = 0.4, e.X(105) = 0.2, e.X(106) = 0.4;
  e.fac = 0.45359237;
  e.solve();
  return e;
}

TEST(EfflResiduals, SolvedEffluentBalancesAndItsPercentagesSumTo100) {
  Effluent e = cracked();
  for (double r : e.f()) ASSERT_NEAR(r, 0.0, 1e-9);
  double mass = 0.0;
  for (int k = 55; k <= 103; ++k) mass += e.X(k);
  EXPECT_NEAR(e.X(190), mass, 1e-9 * mass);
  EXPECT_NEAR(e.X(55), e.X(6) * 1000.0 * e.fac * e.mw[0], 1e-12);
  const auto sum = [&](int from, int to) {
    double s = 0.0;
    for (int k = from; k <= to; ++k) s += e.X(k);
    return s;
  };
  EXPECT_NEAR(sum(115, 119), 100.0, 1e-9) << "ranges of the hydrocarbons";
  EXPECT_NEAR(sum(120, 124), 100.0, 1e-9) << "light ends and paraffins";
  EXPECT_NEAR(sum(125, 128), 100.0, 1e-9) << "naphthenes";
  EXPECT_NEAR(sum(129, 132), 100.0, 1e-9) << "aromatics";
  EXPECT_NEAR(e.X(174) + e.X(175), 100.0 - 100.0 * (e.X(88) + e.X(89) + e.X(90)) / (e.X(187) + e.X(75)), 1e-9);
  // The cumulative series end at their whole and repeat their first share.
  // The 21st point leaves out the last light end (cyclopentene), the 22nd holds all.
  EXPECT_NEAR(e.X(154) - e.X(153), 100.0 * e.X(82) / e.X(107), 1e-9);
  EXPECT_DOUBLE_EQ(e.X(154), e.X(115));
  EXPECT_DOUBLE_EQ(e.X(163), e.X(120));
  EXPECT_DOUBLE_EQ(e.X(167), e.X(125));
  EXPECT_DOUBLE_EQ(e.X(171), e.X(129));
  EXPECT_NEAR(e.X(157) + e.X(119), 100.0, 1e-9);
  // The light-end points on the paraffin base.
  EXPECT_NEAR(e.X(162) * e.X(110), e.X(144) * e.X(107), 1e-9 * e.X(107));
  // Cyclopentane counts with the C5 cut, not with the light lumps.
  EXPECT_NEAR(e.X(186), sum(73, 85), 1e-9);
  EXPECT_NEAR(e.X(112), e.X(111) - e.X(75), 1e-9);
}

TEST(EfflResiduals, TransfersMoveMassBetweenClassesOnly) {
  Effluent a = cracked(), b = a;
  const double moved[6] = {0.3, 0.5, 0.2, 0.1, 0.4, 0.25};
  for (int k = 0; k < 6; ++k) b.X(178 + k) = moved[k] * b.X(88 + (k % 3 == 0 ? 0 : 5));
  b.solve();
  for (int k : {107, 108, 115, 116, 117, 118, 119, 184, 185, 186, 187, 188, 189, 190})
    EXPECT_NEAR(b.X(k), a.X(k), 1e-9 * std::max(1.0, std::abs(a.X(k)))) << "X(" << k << ")";
  for (int k : {109, 111, 113, 122, 126, 130})
    EXPECT_GT(std::abs(b.X(k) - a.X(k)), 1e-6) << "X(" << k << ") should move";
  EXPECT_NEAR(b.X(109) - a.X(109), b.X(178) + b.X(179) + b.X(180), 1e-9);
  EXPECT_NEAR(b.X(111) - a.X(111), b.X(181) + b.X(182) + b.X(183), 1e-9);
}

TEST(EfflResiduals, SplitWeightsAndFloors) {
  struct Case {
    double w[3];
    double p, n, a;
  };
  const Case cases[] = {
      {{0, 0, 0}, 0.5, 0.15, 0.35}, {{-1, 0.5, 0}, 0.5, 0.15, 0.35}, {{2, 1, 1}, 0.5, 0.25, 0.25},
      {{1, 0, 0}, 1.0, 0.0, 0.0}};
  for (const Case& c : cases) {
    Effluent e;
    e.X(84) = 1.0, e.X(85) = 3.0;  // the gasoline pair G = 4
    for (int k = 0; k < 3; ++k) e.X(104 + k) = c.w[k];
    const std::vector<double> f = e.f();
    EXPECT_DOUBLE_EQ(f[51], -4.0 * c.p) << c.w[0];                      // X(109)
    EXPECT_DOUBLE_EQ(f[53], -std::max(1e-8, 4.0 * c.n)) << c.w[0];      // X(111)
    EXPECT_DOUBLE_EQ(f[55], -std::max(1e-8, 4.0 * c.a)) << c.w[0];      // X(113)
    EXPECT_DOUBLE_EQ(f[49], -4.0);                                       // X(107)
  }
  // No hydrocarbons: the four bases at their floor, the others at zero.
  Effluent e;
  const std::vector<double> f = e.f();
  EXPECT_EQ(f[49], -1e-8);
  EXPECT_EQ(f[52], -1e-8);
  EXPECT_EQ(f[53], -1e-8);
  EXPECT_EQ(f[55], -1e-8);
  EXPECT_EQ(f[50], 0.0);
  EXPECT_EQ(f[51], 0.0);
}

TEST(EfflResiduals, WaterAloneGivesMassOnlyInWaterAndItsCuts) {
  Effluent e;
  e.X(1) = 10.0, e.X(54) = 1.0;
  for (int i = 0; i < 49; ++i) e.mw[i] = 18.0;
  e.solve();
  for (int k = 55; k <= 190; ++k) {
    if (k >= 104 && k <= 106) continue;
    if (k >= 178 && k <= 183) continue;
    if (k == 103 || k == 189 || k == 190) {
      EXPECT_NEAR(e.X(k), 180.0, 1e-9) << k;
    } else if (k == 107 || (k >= 110 && k <= 114)) {
      // The floored bases, and the naphthenes and aromatics without
      // cyclopentane and benzene, which follow theirs.
      EXPECT_DOUBLE_EQ(e.X(k), 1e-8) << k;
    } else {
      EXPECT_EQ(e.X(k), 0.0) << k;
    }
  }
}

class EfflEntry : public fcctest::HostTest {
 protected:
  eqs_int call(eqs_int mode, eqs_int nv = 190, eqs_int ne = 127) {
    eqs_int info = mode;
    EQX_EFFLCALC(&nv, &ne, x.data(), f.data(), &info);
    return info;
  }
  std::vector<double> x = std::vector<double>(200, 0.0), f = std::vector<double>(130, -9.0);
};

TEST_F(EfflEntry, SetUpsCountOnFromTheEvaluatedSlot) {
  set_model("EFF1");
  ASSERT_EQ(call(1), 1);
  set_model("EFF2");
  ASSERT_EQ(call(1), 1);
  EXPECT_EQ(eqhost::slot_of("EFF1"), 1);
  EXPECT_EQ(eqhost::slot_of("EFF2"), 2);
  set_model("EFF1");
  EXPECT_EQ(call(5), 5);
  set_model("EFF3");
  ASSERT_EQ(call(1), 1);
  EXPECT_EQ(eqhost::slot_of("EFF3"), 2) << "one more than the slot last written";
  for (eqs_int mode : {5, 7, 10}) {
    EXPECT_EQ(call(mode), mode);
    EXPECT_EQ(f[0], -9.0);
  }
  EXPECT_EQ(std_text(), "");
}

TEST_F(EfflEntry, MassFlowsInTheCurrentUnits) {
  set_model("EFF1");
  ASSERT_EQ(call(1), 1);
  x[0] = 100.0;  // lbmol/h
  x[5 + 48] = 1.0;  // water
  ASSERT_EQ(call(2), 2);
  // Water of 18.015 lb/lbmol: 100 lbmol/h are 1801.5 lb/h.
  EXPECT_NEAR(f[48], -1801.5, 2.0);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(f[i], 0.0) << i;
  EXPECT_EQ(f[126], 0.0);
}

TEST_F(EfflEntry, CountsAndHostLookUpsAreChecked) {
  set_model("EFF1");
  EXPECT_EQ(call(1, 189, 127), -1);
  EXPECT_NE(std_text().find("EFF1"), std::string::npos);
  ASSERT_EQ(call(1, 195, 127), 1) << "more variables than read";
  EXPECT_EQ(call(2, 190, 126), -1);
  EXPECT_EQ(f[0], -9.0);
  EXPECT_EQ(call(2, 190, 127), 2);

  clear_units();
  fcctest::load_components_without({"C-Lmp", "G-Lmp"});
  set_model("EFF2");
  EXPECT_EQ(call(1), -1);
  EXPECT_TRUE(fcctest::matches_golden("utility/effl_missing_component.txt", std_text()));
  EXPECT_EQ(std_text(), out_text());
  // The earlier set-up's data still serve the first block.
  set_model("EFF1");
  EXPECT_EQ(call(2), 2);
}

}  // namespace
