// A catalyst source's residuals, structural twin and Jacobian values through
// the plant dispatcher allocate nothing once the instance is set up.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/host_fixture.h"

namespace {

class NoAllocationDispatch : public fcctest::HostTest {};

TEST_F(NoAllocationDispatch, CatalystSourceResidualsTwinAndJacobian) {
  write_file("CSRC_EAST.CFG", "MASS FLOW UNITS = T/H\nCATALYST MASS UNIT = KG/H\n");
  fcctest::Plant p({{"CSRC_EAST", "EQS_CSRC", 26, 11, 42, 26}});
  set_model("CSRC_EAST");
  ASSERT_EQ(p.call(1, 1), 1) << std_text();
  for (std::size_t j = 0; j < 26; ++j) {
    p.x[j] = 1.0 + 0.1 * static_cast<double>(j);
    p.idir[j] = static_cast<eqs_int>(j + 1);
  }
  // One non-zero per row is enough for the scatter to run.
  for (eqs_int i = 0; i <= 11; ++i) p.irow[static_cast<std::size_t>(i)] = 1 + i;
  for (eqs_int k = 0; k < 11; ++k) p.jcol[static_cast<std::size_t>(k)] = 9;
  const auto all = [&] {
    eqhost::set_int("SPAR", 0);
    EXPECT_EQ(p.call(1, 2), 2);
    EXPECT_EQ(p.call(1, 7), 7);
    EXPECT_EQ(p.call(1, 10), 10);
    eqhost::set_int("SPAR", 1);
    EXPECT_EQ(p.call(1, 2), 2);
    EXPECT_EQ(p.call(1, 7), 7);
  };
  all();
  const std::size_t before = fcctest::allocation_count();
  for (int rep = 0; rep < 3; ++rep) all();
  EXPECT_EQ(fcctest::allocation_count(), before);
}

}  // namespace
