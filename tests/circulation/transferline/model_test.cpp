// A transfer line set up from its .CFG file and called directly, as the
// host calls it: the set-up's count checks (a configuration changed since
// the build fails), the set-up counter's 20 instances and the box of the
// 21st, the modes and the derivative option, every served mode's count
// checks, modes 2 and 7 against the members, and the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_data.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrdp2_block.h"

namespace {

using fcctest::Rrdp2Block;
using fcctest::Rrdp2Calls;

const std::string kFlue = "N2, O2, CO, CO2, H2O";

class Model : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("TL1");
  }
  // The block of a configuration and the arrays of its direct calls.
  void make(bool vertical, bool angle, const std::string& extra = "") {
    b = std::make_unique<Rrdp2Block>(model_dir(), "TL1", fcctest::rrdp2_config(kFlue, vertical, angle, extra));
    ASSERT_TRUE(b->ok()) << std_text();
    c = std::make_unique<Rrdp2Calls>(*b);
    clear_units();
  }
  std::unique_ptr<Rrdp2Block> b;
  std::unique_ptr<Rrdp2Calls> c;
};

TEST_F(Model, SetUpComparesTheCountsWithTheHosts) {
  struct Case {
    const char* what;
    int dvar, deqn, dnnz;
  };
  for (const Case& k : {Case{"the model files' counts", 0, 0, 0}, Case{"one variable more", 1, 0, 0},
                        Case{"one equation fewer", 0, -1, 0}, Case{"one non-zero more", 0, 0, 1}}) {
    SCOPED_TRACE(k.what);
    make(true, false, "MODEL SUPPLIED DERIVATIVES = YES\n");
    c->nvar += k.dvar;
    c->neqn += k.deqn;
    c->nnz += k.dnnz;
    eqs_int ideriv = -99;
    const bool same = k.dvar == 0 && k.deqn == 0 && k.dnnz == 0;
    EXPECT_EQ(c->call(1, &ideriv), same ? 1 : -1);
    // The host's words hold what they held; the derivative option only
    // after a set-up that succeeded.
    EXPECT_EQ(c->nvar, b->nvar + k.dvar);
    EXPECT_EQ(c->neqn, b->neqn + k.deqn);
    EXPECT_EQ(c->nnz, b->nnz + k.dnnz);
    if (same) {
      EXPECT_EQ(ideriv, 1);
      EXPECT_EQ(std_text(), "");
    } else {
      EXPECT_EQ(ideriv, -99);
      EXPECT_NE(std_text(), "");
    }
  }
}

// The model files of a vertical line, the configuration then turned to a
// sloped one: the counts of the files no longer hold.
TEST_F(Model, AChangedOrientationAfterTheBuildFailsSetUp) {
  make(true, false);
  std::ofstream(dir() / "TL1.CFG") << fcctest::rrdp2_config(kFlue, false, false);
  EXPECT_EQ(c->call(1), -1);
  EXPECT_NE(std_text(), "");
}

TEST_F(Model, TwentySetUpsAndTheBoxOfTheTwentyFirst) {
  make(true, false);
  for (int k = 1; k <= 20; ++k) {
    set_model("TL" + std::to_string(k));
    std::ofstream(dir() / ("TL" + std::to_string(k) + ".CFG")) << fcctest::rrdp2_config(kFlue, true, false);
    ASSERT_EQ(c->call(1), 1) << k << std_text();
  }
  clear_units();
  set_model("TL21");
  std::ofstream(dir() / "TL21.CFG") << fcctest::rrdp2_config(kFlue, true, false);
  EXPECT_EQ(c->call(1), -1);
  EXPECT_TRUE(fcctest::matches_golden("rrdp2/max_models.txt", std_text()));
  EXPECT_EQ(fcc::rrdp2::registry().registered(), 20);
  // The instances set up are still served.
  set_model("TL20");
  EXPECT_EQ(c->call(2), 2) << std_text();
}

TEST_F(Model, ModesAndTheDerivativeOption) {
  make(true, false, "MODEL SUPPLIED DERIVATIVES = NO\n");
  ASSERT_EQ(c->call(1), 1);
  for (eqs_int mode : {10, 6, 3}) {
    std::fill(c->f.begin(), c->f.end(), -3.0);
    eqs_int ideriv = 99;
    EXPECT_EQ(c->call(mode, &ideriv), mode);
    EXPECT_EQ(ideriv, 0) << "mode " << mode;
    for (double v : c->f) EXPECT_EQ(v, -3.0);
  }
  EXPECT_EQ(rpt_text(), "");
}

TEST_F(Model, EveryServedModeChecksTheHostsCounts) {
  make(true, false);
  ASSERT_EQ(c->call(1), 1);
  for (eqs_int mode : {2, 5, 7}) {
    SCOPED_TRACE(mode);
    for (eqs_int* word : {&c->nvar, &c->neqn, &c->nnz}) {
      ++*word;
      std::fill(c->f.begin(), c->f.end(), -3.0);
      std::fill(c->a.begin(), c->a.end(), -3.0);
      clear_units();
      EXPECT_EQ(c->call(mode), -1);
      EXPECT_NE(std_text(), "");
      EXPECT_EQ(rpt_text(), "");
      for (double v : c->f) EXPECT_EQ(v, -3.0);
      for (double v : c->a) EXPECT_EQ(v, -3.0);
      --*word;
    }
  }
  // Mode 10 has no arrays: a refresh.
  ++c->nvar;
  EXPECT_EQ(c->call(10), 10);
}

TEST_F(Model, ResidualsAndJacobianAreTheMembers) {
  make(false, true);
  ASSERT_EQ(c->call(1), 1);
  ASSERT_EQ(c->call(2), 2) << std_text();
  std::vector<double> f(static_cast<std::size_t>(b->neqn), 0.0);
  ASSERT_EQ(b->residuals(b->x.data(), f.data()), 0);
  EXPECT_EQ(c->f, f);
  ASSERT_EQ(c->call(7), 7) << std_text();
  std::vector<double> a(b->cols.size(), 0.0), work(500000, 0.0);
  b->voff = 0;
  b->jcol.assign(b->cols.begin(), b->cols.end());
  ASSERT_EQ(b->jacobian(a.data(), f.data(), work.data(), 500000), 0);
  EXPECT_EQ(c->a, a);
}

TEST_F(Model, TheReportAndItsNoneOption) {
  make(true, false);
  ASSERT_EQ(c->call(1), 1);
  clear_units();
  eqs_int ideriv = 0;
  EXPECT_EQ(c->call(5, &ideriv), 5);
  EXPECT_TRUE(fcctest::matches_golden("rrdp2/report.txt", rpt_text()));
  EXPECT_EQ(std_text(), "");

  set_model("TL2");
  std::ofstream(dir() / "TL2.CFG") << fcctest::rrdp2_config(kFlue, true, false, "REPORT FORMAT = NONE\n");
  ASSERT_EQ(c->call(1), 1) << std_text();
  clear_units();
  EXPECT_EQ(c->call(5), 5);
  EXPECT_EQ(rpt_text(), "");
}

}  // namespace
