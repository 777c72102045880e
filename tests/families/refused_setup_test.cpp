// A refused set-up leaves nothing to evaluate, in every family: each
// example plant is assembled and set up as the runner does it, then one
// block is set up again from a configuration rewritten so that a statement
// fails (for the equilibrium-catalyst balance, which reads no file, from a
// broken layout). A host that carries on and calls the old block in modes
// 2, 7 and 5 gets INFO -1 and the family's not-set-up box, and no word of
// the plant's arrays (guard words past their ends included) is written; the
// refresh query still answers where it evaluates nothing. A set-up that
// succeeds again makes the block usable. Blocks reached through the
// dispatcher and blocks called directly alike. The host's distributed-model
// driver refuses a block whose set-up failed before it calls the family, so
// the distributed families' entry routines are also called for point 1 as
// the driver would call them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/families/example_plant.h"

namespace {

using namespace famtest;

class RefusedSetUp : public ExamplePlant {
 protected:
  // The set-up of the block refused: its configuration rewritten, or for the
  // balance that reads none, one column of its layout moved for the call.
  run::i64 refused_setup() {
    const Case& c = GetParam();
    run::Plant& p = *plant_;
    if (c.refused != nullptr) {
      const fs::path cfg = here_ / (std::string(c.block) + ".CFG");
      good_cfg_ = fcctest::read_file(cfg);
      write_text(cfg, good_cfg_ + c.refused);
      return ev_->call(b_, 1);
    }
    const std::size_t z = static_cast<std::size_t>(p.nzptr[b_] - 1);
    const run::i64 kept = p.jcol[z];
    p.jcol[z] = kept + 1;
    const run::i64 info = ev_->call(b_, 1);
    p.jcol[z] = kept;
    return info;
  }
  void restore_cfg() {
    const Case& c = GetParam();
    if (c.refused != nullptr) write_text(here_ / (std::string(c.block) + ".CFG"), good_cfg_);
  }

  std::string good_cfg_;
};

TEST_P(RefusedSetUp, OldBlockIsNotEvaluatedUntilASetUpSucceeds) {
  const Case& c = GetParam();
  run::Plant& p = *plant_;
  // The block works before.
  guard_all();
  ASSERT_EQ(ev_->call(b_, 2), 2) << std_text();
  ASSERT_TRUE(guards_intact());

  clear_units();
  ASSERT_EQ(refused_setup(), -1);
  EXPECT_NE(std_text(), "") << "the refusal's own message";

  const std::vector<double> x0 = p.x;
  const std::string box = std::string(c.tag) + " model \"" + c.block + "\" is not set up.";
  const std::string said =
      c.form == Form::Distributed ? std::string("model \"") + c.block + "\": its distributed block is not set up" : box;
  for (const run::i64 mode : {2, 7, 5}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    guard_all();
    clear_units();
    // The dispatcher never hands mode 7 to a routine of the short form.
    const bool reached = c.form != Form::Short || mode != 7;
    EXPECT_EQ(ev_->call(b_, mode), reached ? -1 : mode);
    EXPECT_EQ(written(p.f), 0u);
    EXPECT_EQ(written(p.a), 0u);
    EXPECT_EQ(p.x, x0);
    EXPECT_EQ(rpt_text(), "");
    if (!reached) continue;
    EXPECT_NE(std_text().find(said), std::string::npos) << std_text();
    EXPECT_NE(out_text().find(said), std::string::npos) << "on both units";
  }
  if (c.form == Form::Distributed) {
    // The family's routine at point 1, as the driver would call it: refused
    // at once, nothing read or written.
    const std::size_t v0 = static_cast<std::size_t>(p.varptr[b_] - 1), e0 = static_cast<std::size_t>(p.eqnptr[b_] - 1),
                      z0 = static_cast<std::size_t>(p.nzptr[b_] - 1);
    for (const run::i64 mode : {2, 7, 5}) {
      SCOPED_TRACE("point 1, mode " + std::to_string(mode));
      guard_all();
      clear_units();
      std::vector<double> dxp(200, kGuard), dwt(8, kGuard), a16(64, kGuard);
      eqs_int nvar = 1, neqn = 1, cpt = 1, nz = 0, ideriv = -5, info = mode;
      double zp = 0.0;
      eqhost::set_char("MDL", c.block);
      c.point(&nvar, &neqn, nullptr, nullptr, p.x.data() + v0, p.x.data() + v0, &zp, p.f.data() + e0, p.a.data() + z0,
              dxp.data(), dwt.data(), nullptr, nullptr, &cpt, nullptr, a16.data(), &nz, nullptr, nullptr, nullptr,
              nullptr, &ideriv, &info);
      EXPECT_EQ(info, -1);
      EXPECT_EQ(nz, 0);
      EXPECT_EQ(written(p.f), 0u);
      EXPECT_EQ(written(p.a), 0u);
      EXPECT_EQ(written(dxp) + written(dwt) + written(a16), 0u);
      EXPECT_EQ(p.x, x0);
      EXPECT_EQ(rpt_text(), "");
      EXPECT_NE(std_text().find(box), std::string::npos) << std_text();
      EXPECT_EQ(out_text(), std_text()) << "the box on both units";
    }
  }
  // The refresh query (the slot and IDERIV only) still answers, unless it
  // evaluates; the driver refuses a block it holds as not set up.
  guard_all();
  EXPECT_EQ(ev_->call(b_, 10), c.refresh_evaluates || c.form == Form::Distributed ? -1 : 10);
  EXPECT_EQ(written(p.f), 0u);
  EXPECT_EQ(written(p.a), 0u);

  // A set-up that succeeds makes the block usable again.
  restore_cfg();
  clear_units();
  ASSERT_EQ(ev_->call(b_, 1), 1) << std_text();
  guard_all();
  EXPECT_EQ(ev_->call(b_, 2), 2) << std_text();
  EXPECT_TRUE(guards_intact());
  const std::size_t e0 = static_cast<std::size_t>(p.eqnptr[b_] - 1),
                    e1 = static_cast<std::size_t>(p.eqnptr[b_ + 1] - 1);
  EXPECT_EQ(written(p.f), e1 - e0) << "the block's residuals, and nothing else";
  for (std::size_t e = e0; e < e1; ++e) EXPECT_TRUE(std::isfinite(p.f[e])) << p.eqn_name(static_cast<run::i64>(e));
  if (p.blocks[b_].analytic()) {
    guard_all();
    EXPECT_EQ(ev_->call(b_, 7), 7) << std_text();
    EXPECT_TRUE(guards_intact());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, RefusedSetUp, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
