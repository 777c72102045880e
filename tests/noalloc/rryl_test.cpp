// The yield model's residuals and structural twin through the plant
// dispatcher allocate nothing once the instance is set up.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "host/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"

namespace {

class NoAllocationYield : public fcctest::HostTest {};

TEST_F(NoAllocationYield, ResidualsAndTwin) {
  write_file("RRYL_A.CFG", fcctest::rryl_config_text(2, 1));
  fcctest::Plant p({{"RRYL_A", "EQS_RRYL", 964, 710, 2808, 0}});
  set_model("RRYL_A");
  ASSERT_EQ(p.call(1, 1), 1) << std_text();
  for (std::size_t j = 0; j < 964; ++j) p.x[j] = 1.0 + 0.001 * static_cast<double>(j);
  const auto all = [&] {
    eqhost::set_int("SPAR", 0);
    EXPECT_EQ(p.call(1, 2), 2);
    eqhost::set_int("SPAR", 1);
    EXPECT_EQ(p.call(1, 2), 2);
  };
  all();
  const std::size_t before = fcctest::allocation_count();
  for (int rep = 0; rep < 3; ++rep) all();
  EXPECT_EQ(fcctest::allocation_count(), before);
}

}  // namespace
