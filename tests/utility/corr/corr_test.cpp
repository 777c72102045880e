// The correlation models of fixed layout: their residuals by hand, the
// modes that write nothing, and the host's block checked against the
// layout.
#include <gtest/gtest.h>

#include <vector>

#include "host/units/units.h"
#include "tests/support/compdb_edit.h"
#include "tests/support/host_fixture.h"
#include "utility/corr/corr.h"

namespace {

using Entry = void(eqs_int*, eqs_int*, double*, double*, eqs_int*);

class Corr : public fcctest::HostTest {
 protected:
  eqs_int call(Entry* e, eqs_int mode, eqs_int nv, eqs_int ne) {
    eqs_int info = mode;
    e(&nv, &ne, x.data(), f.data(), &info);
    return info;
  }
  std::vector<double> x = std::vector<double>(200, 0.0), f = std::vector<double>(80, -9.0);
};

TEST_F(Corr, LinearCorrectionsAtZeroCoefficientsGiveTheBases) {
  set_model("OCT");
  ASSERT_EQ(call(EQS_RONCOR, 1, 13, 2), 1);
  x[11] = 89.7, x[12] = 14.1;
  EXPECT_EQ(call(EQS_RONCOR, 2, 13, 2), 2);
  EXPECT_EQ(f[0], 0.0);
  EXPECT_EQ(f[1], 0.0);
  EXPECT_EQ(f[2], -9.0);
  // Output 1 = 89.7 + 0.5 X(1) + 2 X(2) - X(3) + 0.25.
  x[0] = 2, x[1] = 3, x[2] = 4, x[3] = 0.5, x[4] = 2, x[5] = -1, x[6] = 0.25;
  EXPECT_EQ(call(EQS_RONCOR, 2, 13, 2), 2);
  EXPECT_DOUBLE_EQ(f[0], 89.7 - (89.7 + 1.0 + 6.0 - 4.0 + 0.25));

  std::fill(x.begin(), x.end(), 0.0);
  const double sg[4] = {0.74, 0.878, 1.173, 1.347};
  for (int k = 0; k < 4; ++k) x[19 + k] = sg[k];
  EXPECT_EQ(call(EQS_SPGRCOR, 2, 23, 4), 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(f[k], 0.0) << k;
}

TEST_F(Corr, SulfurCorrelationsScaleByTheirBase) {
  std::vector<double> base(34, 0.0);
  for (int k = 1; k <= 34; ++k) base[k - 1] = 0.1 * k;
  const auto outputs = [&](double x1) {
    x.assign(200, 0.0);
    std::copy(base.begin(), base.end(), x.begin());
    x[0] = x1;
    for (int k = 30; k <= 34; ++k) x[k - 1] = 0.0;  // the residuals are then minus the outputs
    EXPECT_EQ(call(EQS_SULFCOR, 2, 34, 5), 2);
    return std::vector<double>(f.begin(), f.begin() + 5);
  };
  const std::vector<double> a = outputs(1.0), b = outputs(2.0);
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(b[k], 2.0 * a[k]) << k;
  EXPECT_DOUBLE_EQ(b[4], a[4]);  // the fifth moves only through X(33)
  x[32] = 7.0;
  EXPECT_EQ(call(EQS_SULFCOR, 2, 34, 5), 2);
  EXPECT_DOUBLE_EQ(f[4], -x[28] * 7.0 * (x[24] + x[25] * x[1] + x[26] * x[2] + x[27] * x[3]));
}

TEST_F(Corr, YieldOffsetsByGroup) {
  for (int j = 1; j <= 146; ++j) x[j - 1] = j;
  EXPECT_EQ(call(YLDPARM, 2, 146, 69), 2);
  const auto X = [&](int k) { return x[k - 1]; };
  EXPECT_DOUBLE_EQ(f[0], X(73) - X(71) + X(72));
  EXPECT_DOUBLE_EQ(f[16], X(98) - X(20) - X(70) - X(74));
  EXPECT_DOUBLE_EQ(f[8], X(95) - X(17));
  EXPECT_DOUBLE_EQ(f[21], X(97) - X(19) - X(71) - X(75));  // F(22): input 19
  EXPECT_DOUBLE_EQ(f[68], X(146) - X(68) - X(78));
  // Offsets 0 and outputs equal to the inputs: every residual is 0.
  for (int k = 69; k <= 78; ++k) x[k - 1] = 0.0;
  for (int j = 1; j <= 68; ++j) x[78 + j - 1] = x[j - 1];
  EXPECT_EQ(call(YLDPARM, 2, 146, 69), 2);
  for (int k = 0; k < 69; ++k) EXPECT_EQ(f[k], 0.0) << k;
  // Every input has exactly one equation.
  for (int j = 1; j <= 68; ++j) {
    x[78 + j - 1] += 1.0;
    EXPECT_EQ(call(YLDPARM, 2, 146, 69), 2);
    int moved = 0;
    for (int k = 0; k < 69; ++k) moved += f[k] != 0.0;
    EXPECT_EQ(moved, 1) << j;
    x[78 + j - 1] -= 1.0;
  }
}

TEST_F(Corr, OtherModesWriteNothingAndLayoutsAreChecked) {
  struct Case {
    Entry* e;
    eqs_int nvar, neqn;
  };
  const Case cases[] = {{EQS_RONCOR, 13, 2}, {EQS_SPGRCOR, 23, 4}, {EQS_SULFCOR, 34, 5},
                        {YLDPARM, 146, 69}, {EQS_HRXN, 31, 11},  {EQS_SBALANCE, 24, 13}};
  set_model("C1");
  for (const Case& c : cases) {
    for (eqs_int mode : {5, 6, 7, 10}) {
      EXPECT_EQ(call(c.e, mode, c.nvar, c.neqn), mode);
      EXPECT_EQ(f[0], -9.0);
    }
    EXPECT_EQ(call(c.e, 1, c.nvar, c.neqn), 1);
    EXPECT_EQ(call(c.e, 2, c.nvar + 5, c.neqn), 2) << "more variables than read";
    f.assign(80, -9.0);
    EXPECT_EQ(call(c.e, 2, c.nvar - 1, c.neqn), -1);
    EXPECT_EQ(call(c.e, 2, c.nvar, c.neqn - 1), -1);
    EXPECT_EQ(call(c.e, 1, c.nvar, c.neqn + 1), -1);
    EXPECT_EQ(f[0], -9.0);
  }
  EXPECT_NE(std_text().find("C1"), std::string::npos);
  EXPECT_EQ(std_text(), out_text());
}

TEST_F(Corr, HeatOfCrackingInTheCurrentSpecificEnergyUnit) {
  set_model("HR1");
  ASSERT_TRUE(eqhost::units::set_current("BTU/LB"));
  ASSERT_EQ(call(EQS_HRXN, 1, 31, 11), 1);
  const auto X = [&](int k) -> double& { return x[k - 1]; };
  for (int k = 1; k <= 31; ++k) X(k) = 1.0 + 0.5 * k;
  X(17) = 100.0;
  ASSERT_EQ(call(EQS_HRXN, 2, 31, 11), 2);
  // English units: both factors 1.
  EXPECT_DOUBLE_EQ(f[3], X(23) * X(24));
  EXPECT_DOUBLE_EQ(f[4], X(25) + 750.098);
  EXPECT_DOUBLE_EQ(f[0], X(2) * X(21) - X(1));
  EXPECT_DOUBLE_EQ(f[10], 100 * X(31) - (X(16) + X(17) + X(30)) * X(18));
  // A change of units takes effect at the next call: 1 BTU/LB is 0.002326 MJ/KG,
  // and a mass flow in kg/h of a molar flow in lbmol/h takes 0.45359237. The
  // model reads its units at every call and keeps none: the host's record of
  // the look-up is dropped for the second case.
  eqhost::units::forget_looked_up();
  ASSERT_TRUE(eqhost::units::set_current("MJ/KG"));
  ASSERT_TRUE(eqhost::units::set_current("KG/H"));
  X(17) = 40.0;
  ASSERT_EQ(call(EQS_HRXN, 2, 31, 11), 2);
  EXPECT_NEAR(f[4], X(25) + 750.098 * 0.4 * 0.002326, 1e-12);
  EXPECT_NEAR(f[0], 0.45359237 * X(2) * X(21) - X(1), 1e-12);
  EXPECT_EQ(std_text(), "");
}

TEST_F(Corr, SulfurBalanceLooksItsComponentsUpOnce) {
  const auto X = [&](int k) -> double& { return x[k - 1]; };
  fcctest::load_components_without({"S"});
  set_model("SB1");
  EXPECT_EQ(call(EQS_SBALANCE, 1, 24, 13), -1);
  EXPECT_TRUE(fcctest::matches_golden("utility/sbalance_missing_component.txt", std_text()));
  EXPECT_EQ(call(EQS_SBALANCE, 2, 24, 13), -1);
  EXPECT_EQ(f[0], -9.0);
  fcctest::load_components_without({});
  ASSERT_EQ(call(EQS_SBALANCE, 1, 24, 13), 1);
  // A second block does not look the components up again.
  fcctest::load_components_without({"S", "H2S"});
  set_model("SB2");
  ASSERT_EQ(call(EQS_SBALANCE, 1, 24, 13), 1);
  for (int k = 1; k <= 24; ++k) X(k) = 0.2 * k;
  X(12) = 0.0;
  ASSERT_EQ(call(EQS_SBALANCE, 2, 24, 13), 2);
  EXPECT_DOUBLE_EQ(f[6], -100 * X(14));
  EXPECT_DOUBLE_EQ(f[7], -100 * X(15));
  EXPECT_DOUBLE_EQ(f[8], -X(2) * X(7));
  EXPECT_DOUBLE_EQ(f[9], -X(3) * X(8));
  EXPECT_DOUBLE_EQ(f[10], -X(4) * X(9));
  // Hydrogen sulfide of the sulfur X(14): 34.08 / 32.06 of it.
  EXPECT_NEAR(f[12], X(24) - 34.08 / 32.06 * X(14), 2e-3 * X(14));
  EXPECT_NEAR(f[5], 32.06 * X(17) - 0.5 * X(15) * X(11) * 32.0, 0.01);
}

}  // namespace
