// The distributed-model driver's residual and Jacobian passes, with the
// profile value and row that the family takes from the stored profile,
// allocate nothing once the block is set up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "tests/support/host_fixture.h"
#include "tests/support/ode_family.h"

namespace {

namespace ode = fcctest::ode;

class NoAllocDriver : public fcctest::HostTest {};

TEST_F(NoAllocDriver, ResidualAndJacobianPasses) {
  const ode::Splines s{{3, 2, 3, 3}, {0.0, 0.02, 0.1, 0.55, 1.0}};
  ASSERT_TRUE(ode::write_mcd(model_dir(), "ODE", s));
  set_model("ODE");
  const ode::Pattern p = ode::pattern(s);
  const ode::Counts c = ode::counts(s);
  std::vector<double> x = ode::initial_guess(s), f(static_cast<std::size_t>(c.neqn)), a(static_cast<std::size_t>(c.nnz));
  const std::string model = "ODE";
  ASSERT_EQ(ode::run(model, 1, x, f, a, p).info, 1);
  ode::spy().clear();
  const std::size_t before = fcctest::allocation_count();
  for (int rep = 0; rep < 5; ++rep) {
    x[3] += 0.01;
    EXPECT_EQ(ode::run(model, 2, x, f, a, p).info, 2);
    EXPECT_EQ(ode::run(model, 7, x, f, a, p).info, 7);
  }
  EXPECT_EQ(fcctest::allocation_count(), before);
  EXPECT_EQ(ode::spy().n, 5 * 2 * 12);  // the 12 points with rows, in both passes
}

}  // namespace
