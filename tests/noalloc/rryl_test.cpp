// The yield model's residuals, structural twin and Jacobian values through
// the plant dispatcher allocate nothing once the instance is set up.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"

namespace {

class NoAllocationYield : public fcctest::HostTest {};

TEST_F(NoAllocationYield, ResidualsTwinAndJacobian) {
  write_file("RRYL_A.CFG", fcctest::rryl_config_text(2, 1));
  fcctest::Plant p({{"RRYL_A", "EQS_RRYL", 964, 710, 2808, 0}});
  set_model("RRYL_A");
  ASSERT_EQ(p.call(1, 1), 1) << std_text();
  for (std::size_t j = 0; j < 964; ++j) {
    p.x[j] = 1.0 + 0.001 * static_cast<double>(j);
    p.idir[j] = static_cast<eqs_int>(j % 100 + 1);
  }
  p.ndirs[0] = 100;
  // One non-zero per row is enough for the scatter to run.
  for (eqs_int i = 0; i <= 710; ++i) p.irow[static_cast<std::size_t>(i)] = 1 + i;
  for (eqs_int k = 0; k < 710; ++k) p.jcol[static_cast<std::size_t>(k)] = 1;
  const auto all = [&] {
    for (int spar : {0, 1}) {
      eqhost::set_int("SPAR", spar);
      EXPECT_EQ(p.call(1, 2), 2);
      EXPECT_EQ(p.call(1, 7), 7);
    }
  };
  all();
  const std::size_t before = fcctest::allocation_count();
  for (int rep = 0; rep < 3; ++rep) all();
  EXPECT_EQ(fcctest::allocation_count(), before);
}

}  // namespace
