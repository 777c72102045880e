// A freeboard block's residuals, structural twin and Jacobian values,
// through the plant dispatcher and the host's distributed-model driver,
// allocate nothing once the block is set up.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgfb_block.h"

namespace {

namespace fb = fcctest::rgfb;

class NoAllocationFreeboard : public fcctest::HostTest {};

TEST_F(NoAllocationFreeboard, ResidualsTwinAndJacobianOfTheDefaultSplines) {
  const fb::Splines s = fb::Splines::standard();
  write_file("FREEBRD.CFG", fb::cfg_text(s, "MODEL SUPPLIED DERIVATIVES = YES\n"));
  ASSERT_TRUE(fb::write_mcd(model_dir(), "FREEBRD", s));
  fb::Block b("FREEBRD", s);
  b.select();
  ASSERT_EQ(b.call(1), 1) << std_text();
  const auto all = [&] {
    eqhost::set_int("SPAR", 0);
    EXPECT_EQ(b.call(2), 2);
    EXPECT_EQ(b.call(7), 7);
    EXPECT_EQ(b.call(10), 10);
    eqhost::set_int("SPAR", 1);
    EXPECT_EQ(b.call(2), 2);
  };
  all();
  const std::size_t before = fcctest::allocation_count();
  for (int rep = 0; rep < 3; ++rep) {
    b.x[5] += 0.01;
    all();
  }
  EXPECT_EQ(fcctest::allocation_count(), before);
}

}  // namespace
