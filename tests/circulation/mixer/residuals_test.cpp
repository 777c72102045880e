// The catalyst mixer's residuals and structural twin: the mixture the rows
// describe (balances of mass, coke and energy, weighted properties, the
// pressures of the inlets), the scale of the heat loss, and the twin's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrcm_block.h"

namespace {

namespace rrcm = fcc::rrcm;
namespace cs = fcc::catstream;
using fcctest::RrcmBlock;

class RrcmResidualsTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  static std::vector<double> residuals(RrcmBlock& b) {
    std::vector<double> f(static_cast<std::size_t>(b.neqn), -99.0);
    EXPECT_EQ(b.residuals(b.x.data(), f.data()), 0);
    return f;
  }
  // The mixed enthalpy that closes the energy balance, by the secant rule
  // on the residual routine's own energy row (linear in it).
  static double closing_enthalpy(RrcmBlock& b) {
    const std::size_t row = static_cast<std::size_t>(2 * b.n + 1);
    double& h = b.at(b.l.mixed(cs::kSolidEnth));
    const double h0 = h;
    const double f0 = residuals(b)[row];
    h = h0 + 1.0;
    const double f1 = residuals(b)[row];
    h = h0 - f0 / (f1 - f0);
    return h;
  }
};

// At the initial values (mass- and coke-weighted means) every row but the
// energy balance holds; with the mixed enthalpy that closes the energy
// balance, that one too, and the mixed enthalpy is then the mass-weighted
// mean of the inlets'.
TEST_F(RrcmResidualsTest, InitialValuesSatisfyTheMixture) {
  for (eqs_int n : {1, 2, 3, 10}) {
    SCOPED_TRACE(n);
    RrcmBlock b(n, true);
    std::vector<double> f = residuals(b);
    ASSERT_EQ(f.size(), static_cast<std::size_t>(2 * n + 17));
    const std::size_t energy = static_cast<std::size_t>(2 * n + 1);
    for (std::size_t i = 0; i < f.size(); ++i) {
      if (i == energy) continue;
      // Rows of 1e-3 x 1e6 kg/h x 1200 kg/m3 round at about 1e-6.
      EXPECT_NEAR(f[i], 0.0, 1e-6) << "row " << i + 1;
    }
    double mh = 0.0, m = 0.0;
    for (eqs_int k = 1; k <= n; ++k) {
      mh += b.at(b.l.inlet(k, cs::kSolidMass)) * b.at(b.l.inlet(k, cs::kSolidEnth));
      m += b.at(b.l.inlet(k, cs::kSolidMass));
    }
    const double h = closing_enthalpy(b);
    EXPECT_NEAR(h, mh / m, 1e-9 * h);
    EXPECT_NEAR(residuals(b)[energy], 0.0, 1e-9);
    if (n == 1) EXPECT_NEAR(h, b.at(b.l.inlet(1, cs::kSolidEnth)), 1e-12 * h);
  }
}

// One unit of heat loss is a million units of the current heat rate: the
// mixture leaves with that much less enthalpy flow, whatever the energy
// factor of the units (MM kcal/h of kg/h and kcal/kg; MM Btu/h of kg/h and
// Btu/lb).
TEST_F(RrcmResidualsTest, HeatLossIsCountedInMillions) {
  for (double u : {1e-6, 1e-6 / 0.45359237}) {
    SCOPED_TRACE(u);
    RrcmBlock b(3, true);
    b.conv[11] = u;
    b.at(b.l.loss) = 1.0;
    const double h = closing_enthalpy(b);
    double in = 0.0;
    for (eqs_int k = 1; k <= 3; ++k)
      in += u * b.at(b.l.inlet(k, cs::kSolidMass)) * b.at(b.l.inlet(k, cs::kSolidEnth));
    const double out = u * b.at(b.l.mixed(cs::kSolidMass)) * h;
    EXPECT_NEAR(in - out, 1e6, 1e-6 * 1e6);
  }
}

// The twin with every variable 1, N = 2: each row the sum of its operands
// (a = 1e-6, b = 0.001), the energy row with its minus sign, the coke-
// weighted rows with their product b x property; the enthalpy and density
// rows with the coke thermal properties at that point.
TEST_F(RrcmResidualsTest, TwinRowsWithEveryVariableOne) {
  eqhost::set_int("SPAR", 1);
  RrcmBlock b(2);
  std::fill(b.x.begin(), b.x.end(), 1.0);
  const std::vector<double> f = residuals(b);
  double props[10] = {};
  eqs_int err = 0;
  const double one = 1.0, makeup[6] = {1, 1, 1, 1, 1, 1};
  EQS_COKTHERM(b.instw, makeup, &one, &one, &one, &one, &one, &one, props, b.instw, &err);
  const double a = 1e-6, c = 0.001, n = 2.0;
  const std::vector<double> want = {
      4, 3, 4, 3,                          // Cat_DP_In and Mass_Coke of the two inlets
      n * (1 + a) + a + 1,                 // Mix_Solid_Mass
      1 + a + 1 - n * (2 + a) + 1,         // Mix_Solid_Temp
      props[0] + 1, props[1] + 1,          // Mix_Solid_Enth, Mix_Solid_Dens
      n * (2 + a) + a + 2,                 // Mix_Cat_Diam
      n * (2 + a) + a + 2,                 // Mix_Cat_Dens
      c + n * (2 + c) + 1,                 // Mix_Cok_Dens
      n * (2 + a) + a + 2,                 // Mix_Cat_Cp
      c + n * (2 + c) + 1,                 // Mix_Cok_Cp
      3,                                   // Mix_Coke_On_Cat
      1 + (c + 2) + n * (2 + c),           // Mix_Coke_C .. S
      1 + (c + 2) + n * (2 + c), 1 + (c + 2) + n * (2 + c), 1 + (c + 2) + n * (2 + c), 1 + (c + 2) + n * (2 + c),
      a + 1 + n * (2 + a) + 1,             // Mix_Cat_NiEq
      n * (1 + c) + c + 1,                 // Tot_Mass_Coke
  };
  ASSERT_EQ(f.size(), want.size());
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], want[i], 1e-12 * std::fabs(want[i])) << "row " << i + 1;
}

// The twin reads the mixed values the residual routine copied, not X again.
TEST_F(RrcmResidualsTest, TwinTakesTheCopiedMixedValues) {
  RrcmBlock b(2);
  std::vector<double> f(static_cast<std::size_t>(b.neqn)), g(f.size());
  eqs_int o[7];
  EQS_RRCMIDX(b.cfgrec, &b.n, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
  std::vector<double> mix(b.x.begin() + (o[3] - 1), b.x.begin() + (o[3] - 1) + 17);
  const double tot = b.at(o[4]), dp = b.at(o[5]), q = b.at(o[6]);
  eqs_int err = 0;
  EQS_RRCMNS(b.name, f.data(), b.cfgrec, b.conv, b.units, &b.n, b.x.data(), &o[0], &o[1], &o[2], mix.data(), &tot,
             &dp, &q, b.instw, &b.luerr, &b.lulog, &err, 32);
  eqhost::set_int("SPAR", 1);
  EXPECT_EQ(b.residuals(b.x.data(), g.data()), 0);
  EXPECT_EQ(err, 0);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i], g[i]) << "row " << i + 1;
}

TEST_F(RrcmResidualsTest, OffsetsAndCounts) {
  struct Case {
    eqs_int n, nvar, neqn, nnz;
  };
  for (const Case& c : {Case{1, 39, 19, 77}, Case{2, 58, 21, 110}, Case{10, 210, 37, 374}}) {
    SCOPED_TRACE(c.n);
    eqs_int o[7], nv = 0, ne = 0, nz = 0;
    EQS_RRCMIDX(nullptr, &c.n, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
    const eqs_int want[7] = {1, 18, 19, 19 * c.n + 1, 19 * c.n + 18, 19 * c.n + 19, 19 * c.n + 20};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(o[k], want[k]) << "offset " << k + 1;
    EQS_RRCMNMNZ(nullptr, nullptr, &c.n, &nv, &ne, &nz);
    EXPECT_EQ(nv, c.nvar);
    EXPECT_EQ(ne, c.neqn);
    EXPECT_EQ(nz, c.nnz);
    // The pattern declares the counted non-zeros over every row.
    std::vector<eqs_int> rows(static_cast<std::size_t>(c.nnz) + 1), cols(rows.size());
    eqs_int declared = 0, err = 0;
    EQS_RRCMAS(fcctest::Text<32>("P").c, &c.neqn, &declared, rows.data(), cols.data(), nullptr, &c.n, &o[0], &o[1],
               &o[2], &o[3], &o[4], &o[5], &o[6], &err, &err, &err, 32);
    EXPECT_EQ(declared, c.nnz);
    EXPECT_EQ(rows[static_cast<std::size_t>(c.nnz - 1)], c.neqn);
    for (eqs_int k = 0; k < declared; ++k) {
      EXPECT_GE(cols[static_cast<std::size_t>(k)], 1);
      EXPECT_LE(cols[static_cast<std::size_t>(k)], c.nvar);
    }
  }
}

}  // namespace
