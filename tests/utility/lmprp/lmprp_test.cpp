// The lump-property model: lumps found under their primary or fallback
// names, a lump the host lacks, boiling points in the current temperature
// unit, the residuals at a solution, and the modes and counts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/units/units.h"
#include "tests/support/compdb_edit.h"
#include "tests/support/host_fixture.h"
#include "utility/lmprp/lmprp.h"

namespace {

namespace lmprp = fcc::lmprp;

class Lmprp : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    set_model("LUMPS");
  }
  eqs_int call(eqs_int mode, eqs_int nv = 191, eqs_int ne = 116) {
    eqs_int info = mode;
    EQX_LMPRP(&nv, &ne, x.data(), f.data(), &info);
    return info;
  }
  std::vector<double> x = std::vector<double>(200, 0.0), f = std::vector<double>(120, -9.0);
};

bool primary_alias(std::string_view line) { return line.find("FCC_") != std::string_view::npos; }

TEST_F(Lmprp, LumpsFoundUnderFallbackOrMixedNames) {
  struct Case {
    const char* what;
    std::function<bool(std::string_view)> drop;
  };
  const Case cases[] = {
      {"fallback names only", primary_alias},
      {"a mix", [](std::string_view l) { return primary_alias(l) && l.find("_H_") != std::string_view::npos; }},
  };
  for (const Case& c : cases) {
    fcctest::load_components_without({}, c.drop);
    eqs_int num = 0, ierr = 0;
    EQS_COMPLOAD("FCC_H_P_Lump", &num, &ierr, 12);
    ASSERT_GT(ierr, 0) << c.what << ": the primary name should be unknown";
    ASSERT_EQ(call(1), 1) << c.what;
    for (int k = 1; k <= 19; ++k)
      EXPECT_EQ(lmprp::lump(k).num, eqhost::comp::find(lmprp::kFallback[k - 1])) << c.what << " lump " << k;
  }
  EXPECT_EQ(std_text(), "");
}

TEST_F(Lmprp, LumpUnknownUnderBothNamesStopsTheLookUps) {
  // Lumps 8 .. 19 found under other numbers, had they been looked up.
  fcctest::load_components_without({"L-A2-Lmp"});
  std::vector<fcc::lmprp::Lump> before;
  for (int k = 1; k <= 19; ++k) before.push_back(lmprp::lump(k));
  EXPECT_EQ(call(1), -1);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(lmprp::lump(k).num, eqhost::comp::find(lmprp::kPrimary[k - 1])) << k;
  for (int k = 8; k <= 19; ++k) {
    EXPECT_EQ(lmprp::lump(k).num, before[k - 1].num) << "lump " << k << " not looked up";
    EXPECT_NE(lmprp::lump(k).num, eqhost::comp::find(lmprp::kPrimary[k - 1])) << k;
  }
  EXPECT_EQ(lmprp::lump(1).mw, before[0].mw) << "no property read";
  EXPECT_EQ(std_text(), "");
  if (before[0].mw == 0.0) {  // the process's first set-up
    EXPECT_EQ(call(2), -1) << "no residuals without properties";
    EXPECT_EQ(f[0], -9.0);
  }
}

TEST_F(Lmprp, BoilingPointsInTheCurrentTemperatureUnit) {
  // 373.15 K is 671.67 R, held as 212 F or as 100 C.
  fcctest::load_components_without({}, nullptr, {{"G-Lmp", "tb", "373.15"}});
  ASSERT_TRUE(eqhost::units::set_current("F"));
  ASSERT_EQ(call(1), 1);
  EXPECT_NEAR(lmprp::lump(2).tb, 212.0, 1e-9);
  // The model reads its units at every set-up and keeps none: the host's
  // record of the look-up is dropped for the second case.
  eqhost::units::forget_looked_up();
  ASSERT_TRUE(eqhost::units::set_current("C"));
  ASSERT_EQ(call(1), 1);
  EXPECT_NEAR(lmprp::lump(2).tb, 100.0, 1e-9);
  const eqhost::comp::Component* c = eqhost::comp::get(lmprp::lump(5).num);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(lmprp::lump(5).tb, c->tb - 273.15, 1e-9);
  EXPECT_EQ(lmprp::lump(5).mw, c->mw);
  EXPECT_EQ(lmprp::lump(5).chons[0], c->atoms[0]);
  EXPECT_EQ(lmprp::lump(5).chons[1], c->atoms[1]);
}

TEST_F(Lmprp, ResidualsAtASolutionGiveTheMassShares) {
  ASSERT_EQ(call(1), 1);
  const auto X = [&](int k) -> double& { return x[k - 1]; };
  double moles = 0.0, mass = 0.0;
  for (int k = 1; k <= 19; ++k) {
    X(76 + k) = 0.5 + 0.1 * k;
    moles += X(76 + k);
    mass += X(76 + k) * lmprp::lump(k).mw;
  }
  X(75) = 5000.0;
  X(96) = moles;
  X(76) = mass / moles;
  double shares = 0.0;
  for (int k = 1; k <= 19; ++k) {
    const fcc::lmprp::Lump& l = lmprp::lump(k);
    X(55 + k) = X(75) * X(76 + k) * l.mw / mass;
    shares += X(55 + k);
    X(96 + k) = l.mw, X(115 + k) = l.tb, X(134 + k) = l.sg, X(153 + k) = l.chons[0], X(172 + k) = l.chons[1];
  }
  ASSERT_EQ(call(2), 2);
  for (int r = 0; r < 116; ++r) EXPECT_NEAR(f[r], 0.0, 1e-9 * std::max(1.0, X(75) * X(96) * X(76))) << r;
  EXPECT_NEAR(shares, X(75), 1e-9);
  EXPECT_EQ(f[116], -9.0);

  // No lumps: F(1) makes X(96) zero and F(2..21) vanish for any mean and share.
  for (int k = 77; k <= 96; ++k) X(k) = 0.0;
  X(76) = 123.0, X(60) = 7.0;
  ASSERT_EQ(call(2), 2);
  for (int r = 0; r < 21; ++r) EXPECT_EQ(f[r], 0.0) << r;
}

TEST_F(Lmprp, OtherModesWriteNothingAndCountsAreChecked) {
  ASSERT_EQ(call(1), 1);
  const std::vector<double> x0 = x;
  for (eqs_int mode : {5, 7, 10}) {
    EXPECT_EQ(call(mode), mode);
    EXPECT_EQ(f[0], -9.0);
    EXPECT_EQ(x, x0);
  }
  EXPECT_EQ(call(2, 190, 116), -1);
  EXPECT_EQ(call(1, 191, 115), -1);
  EXPECT_EQ(f[0], -9.0);
  EXPECT_EQ(call(2, 200, 116), 2) << "more variables than read";
  EXPECT_NE(std_text().find("LUMPS"), std::string::npos);
}

}  // namespace
