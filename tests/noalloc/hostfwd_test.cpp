// The host calls of residual templates, on Fwd as in a Jacobian pass: after
// the first call, which loads the component data, they allocate nothing.
#include <gtest/gtest.h>

#include <vector>

#include "alloc_counter.h"
#include "frame/hostfwd.h"
#include "host/settings/hoststate.h"
#include "host/thermo/thermo.h"
#include "host/units/units.h"
#include "tests/support/host_fixture.h"

namespace {

using fcc::Fwd;

TEST(NoAllocation, HostCallsOnFwd) {
  eqhost::reset();
  std::vector<eqs_int> nums;
  for (const char* name : {"N2", "O2", "CO", "CO2", "H2O"}) nums.push_back(fcctest::component_number(name));
  // Every option word is -1, and the block is sized before counting starts.
  const std::vector<eqs_int> topt(eqhost::thermo::kOptionWords, -1);
  fcc::FwdPass pass(fcc::kMaxDirections);
  Fwd y[5], t(1300.0), p(35.0), rl[20], rv[20], r3[5], r4[5], r5[5];
  double r6[5];
  // The values run 0.1, 0.15, 0.2, 0.25, 0.3 and sum to 1. Each gets its own direction, 0 to 4,
  // and the temperature takes direction 5; the pressure is given none.
  for (int i = 0; i < 5; ++i) {
    y[i] = 0.1 + 0.05 * i;
    y[i].d[i] = 1.0;
  }
  t.d[5] = 1.0;
  const eqs_int f = eqhost::units::find("F"), k = eqhost::units::find("K");
  ASSERT_GT(f * k, 0);
  eqs_int ierr = 0;
  Fwd sink(0.0);
  const auto all = [&] {
    fcc::thermo_props(topt.data(), 1, 5, nums.data(), nullptr, y, t, p, rl, rv, r3, r4, r5, r6, &ierr);
    // The two epow calls differ in the exponent: a plain 0.5, then y[0], which carries a
    // derivative of its own.
    sink += fcc::stream_mw(5, nums.data(), y) + fcc::dln(t) + fcc::dexp(-t / 1000.0) + fcc::epow(p, 0.5, 1e-6) +
            fcc::epow(p, y[0], 1e-6) + fcc::euc_converted(f, k, t, &ierr);
  };
  // This unmeasured round takes the one-time loading; counted, it could fail the comparison below.
  all();
  const std::size_t before = fcctest::allocation_count();
  for (int rep = 0; rep < 5; ++rep) all();
  EXPECT_EQ(fcctest::allocation_count(), before);
  EXPECT_EQ(ierr, 0);
}

}  // namespace
