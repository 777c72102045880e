// The component and property routines run in residual and Jacobian code:
// after the first call, which loads the component data, they allocate
// nothing.
#include <gtest/gtest.h>

#include <vector>

#include "alloc_counter.h"
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "host/thermo/thermo.h"

namespace {

eqs_int num(std::string_view name) {
  // The load status is dropped here: k starts at zero, so a name that sets no number is caught by
  // the caller's check that each is positive.
  eqs_int k = 0, ierr = 0;
  EQS_COMPLOAD(name.data(), &k, &ierr, static_cast<eqs_len>(name.size()));
  return k;
}

TEST(NoAllocation, ComponentAndPropertyRoutines) {
  eqhost::reset();
  // Riser molar flows of lumps, steam and light gas, in the current units.
  const std::vector<eqs_int> nums = {num("G-Lmp"), num("H-A2-Lmp"), num("Water"), num("Methane"), num("R-P-Lmp")};
  // The count n and the flows in z are fixed at five, so the list must match them.
  ASSERT_EQ(nums.size(), 5u);
  for (eqs_int k : nums) ASSERT_GT(k, 0);
  const std::vector<eqs_int> topt(eqhost::thermo::kOptionWords, -1);
  const double z[5] = {120.0, 35.0, 60.0, 8.0, 3.0}, t = 950.0, p = 30.0;
  const eqs_int n = 5, ph = 1, liq = -1, gp = 4, ld = 4, one = 1;
  double rl[20], rv[20], r3[8], r4[8], r5[8], r6[8], d[20], grl[80], grv[80], g3[32], g4[32], g5[32];
  // Three of the four directions are seeded: the first flow in the first, temperature in the
  // second, pressure in the third. The gradient arrays hold four entries per value, as grl[80]
  // does for rl[20].
  double gz[32] = {1.0}, gt[4] = {0, 1, 0, 0}, gpr[4] = {0, 0, 1, 0}, mw = 0.0, gmw[4], ch[5];
  eqs_int ierr = 0, pos = 0;
  const auto all = [&] {
    EQS_THERMO(topt.data(), &ph, &n, nums.data(), z, z, &t, &p, rl, rv, r3, r4, r5, r6, &ierr);
    // The same inputs go through phase -1 with only the first component.
    EQS_THERMO(topt.data(), &liq, &one, nums.data(), z, z, &t, &p, rl, rv, r3, r4, r5, r6, &ierr);
    EQS_THERMODX(topt.data(), &ph, &n, nums.data(), z, z, &t, &p, rl, rv, r3, r4, r5, d, &ierr);
    G_EQS_THERMO(&gp, topt.data(), &ph, &n, nums.data(), z, gz, &ld, z, gz, &ld, &t, gt, &ld, &p, gpr, &ld, rl, grl,
                 &ld, rv, grv, &ld, r3, g3, &ld, r4, g4, &ld, r5, g5, &ld, r6, &ierr);
    EQS_STREAMMW(&n, nums.data(), z, &mw);
    G_EQS_STREAMMW(&gp, &n, nums.data(), z, gz, &ld, &mw, gmw, &ld);
    EQS_COMPMW(&one, nums.data(), &mw, &ierr);
    EQS_GETCHONS(&one, nums.data(), ch, &ierr);
    EQS_SPCIDX(&n, nums.data(), "H2O", &pos, 3);
  };
  // The first round runs uncounted, so one-time loading does not reach the count.
  all();
  const std::size_t before = fcctest::allocation_count();
  for (int rep = 0; rep < 5; ++rep) all();
  EXPECT_EQ(fcctest::allocation_count(), before);
  EXPECT_EQ(ierr, 0);
  // Positions count from 1: the component loaded as "Water" stands third in nums and is found
  // under "H2O".
  EXPECT_EQ(pos, 3);
}

}  // namespace
