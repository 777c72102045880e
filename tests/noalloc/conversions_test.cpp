// The unit conversions and guarded functions run in residual and Jacobian
// code: they allocate nothing.
#include <gtest/gtest.h>

#include <string>

#include "alloc_counter.h"
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"

namespace {

TEST(NoAllocation, ConversionsAndGuardedFunctions) {
  namespace u = eqhost::units;
  eqhost::reset();
  // The codes are looked up before the first count is read, so whatever the lookups allocate stays
  // out of the comparison.
  const eqs_int k = u::find("K"), f = u::current(u::kTemperature), kpa = u::find("KPA"),
                psia = u::current(u::kPressure);
  // One product checks all four codes: a single code of zero makes it zero and stops the test
  // here.
  ASSERT_GT(k * f * kpa * psia, 0);
  // With a count of two the conversion gets only the pressure pair, with four the temperature pair
  // as well.
  const eqs_int codes[] = {kpa, psia, k, f}, expo[] = {0, 1, 0, 1}, two = 2, four = 4;
  const eqs_int luerr = eqhost::kUnitErr, lulog = eqhost::kUnitOut, np = 5, ld = 100;
  const eqs_log no = 0;
  double gx[5] = {1, 2, 3, 4, 5}, gp[5] = {}, gy[5];
  double factor = 0.0, offset = 0.0, x = 300.0, y = 0.0, p = 0.5, eps = 1e-6, a = 0.0, b = 0.0;
  eqs_int ierr = 0;
  // No warm-up round comes before this, so even the first call of each routine must allocate
  // nothing.
  const std::size_t before = fcctest::allocation_count();
  for (int rep = 0; rep < 10; ++rep) {
    EQS_EUCX(&f, &k, &x, &y, &ierr);
    G_EQS_EUCX(&np, &f, &k, &x, gx, &ld, &y, gy, &ld, &ierr);
    EQS_EUCCONV(codes, expo, &two, &factor, &offset, &luerr, &lulog, &ierr);
    EQS_EUCCONV(codes, expo, &four, &factor, &offset, &luerr, &lulog, &ierr);
    y += G_EQS_DEXP(&np, &x, gx, &ld, gy, &ld) + G_EQS_DLN(&np, &x, gx, &ld, gy, &ld);
    G_EQS_EPOWDX(&np, &x, gx, &ld, &p, gp, &ld, &y, gy, &ld, &a, &b, &eps, &no);
  }
  EXPECT_EQ(fcctest::allocation_count(), before);
  EXPECT_EQ(ierr, 0);
  // The counter does count: a string past the small-string size allocates.
  const std::string s(100, 'x');
  EXPECT_EQ(EQS_STRLEN(s.data(), static_cast<eqs_len>(s.size())), 100);
  // Without this, a counter stuck at one value would satisfy the equality above and prove nothing.
  EXPECT_GT(fcctest::allocation_count(), before);
}

}  // namespace
