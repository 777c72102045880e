// The vapour-and-catalyst families' forward evaluation: every active array
// goes in with its leading dimension and comes out again, F only as far as
// the rows the evaluation says it wrote, and the rows see the pass's
// directions.
#include <gtest/gtest.h>

#include <vector>

#include "frame/gascat.h"

namespace {

using fcc::Fwd;
using fcc::i64;
namespace gascat = fcc::gascat;

using Small = gascat::FwdScratch<4, 3, 2, 2>;

// Values and derivative rows of one active array: element e, direction k at
// g[e * ld + k].
struct Arr {
  std::vector<double> v, g;
  i64 ld;
  Arr(i64 n, i64 ld_, double base) : v(n), g(n * ld_), ld(ld_) {
    for (i64 e = 0; e < n; ++e) {
      v[e] = base + e;
      for (i64 k = 0; k < ld; ++k) g[e * ld + k] = base + e + 0.1 * k;
    }
  }
  gascat::Active act() { return {v.data(), g.data(), ld}; }
};

TEST(GasCatForward, MovesEveryArrayInAndOutAndFOnlyAsFarAsTheRowsWritten) {
  Small s;
  const int dirs = 3;
  fcc::FwdPass pass(dirs);
  Arr x(4, 5, 1.0), f(3, 4, 0.0), ck(2, 3, 10.0), rl(gascat::kThermoLen, 3, 20.0), rv(gascat::kThermoLen, 3, 50.0),
      r3(2, 3, 100.0), r4(2, 3, 200.0), r5(2, 3, 300.0);
  const std::vector<double> f_before = f.v, fg_before = f.g;
  gascat::forward(s, {4, 2, 2}, x.v.data(), x.g.data(), x.ld, f.act(), ck.act(), rl.act(), rv.act(), r3.act(),
                  r4.act(), r5.act(), [&](Fwd* xs, Fwd* fs, Fwd* cks, Fwd* rls, Fwd* rvs, Fwd* r3s, Fwd* r4s, Fwd* r5s) {
                    // Two rows: x0 * x1 and x3 + ck1; the work arrays doubled.
                    fs[0] = xs[0] * xs[1];
                    fs[1] = xs[3] + cks[1];
                    for (int e = 0; e < 2; ++e) cks[e] = 2.0 * cks[e];
                    rls[0] = 2.0 * rls[0];
                    rvs[19] = 2.0 * rvs[19];
                    for (int e = 0; e < 2; ++e) {
                      r3s[e] = 2.0 * r3s[e];
                      r4s[e] = 2.0 * r4s[e];
                      r5s[e] = 2.0 * r5s[e];
                    }
                    return i64{2};
                  });
  EXPECT_DOUBLE_EQ(f.v[0], 1.0 * 2.0);
  EXPECT_DOUBLE_EQ(f.v[1], 4.0 + 11.0);
  EXPECT_EQ(f.v[2], f_before[2]);
  for (int k = 0; k < dirs; ++k) {
    const double dx0 = 1.0 + 0.1 * k, dx1 = 2.0 + 0.1 * k, dx3 = 4.0 + 0.1 * k, dck1 = 11.0 + 0.1 * k;
    EXPECT_DOUBLE_EQ(f.g[0 * f.ld + k], dx0 * 2.0 + 1.0 * dx1) << k;
    EXPECT_DOUBLE_EQ(f.g[1 * f.ld + k], dx3 + dck1) << k;
    EXPECT_EQ(f.g[2 * f.ld + k], fg_before[2 * f.ld + k]) << k;
    EXPECT_DOUBLE_EQ(ck.g[1 * ck.ld + k], 2.0 * dck1) << k;
    EXPECT_DOUBLE_EQ(rv.g[19 * rv.ld + k], 2.0 * (69.0 + 0.1 * k)) << k;
    EXPECT_DOUBLE_EQ(r5.g[1 * r5.ld + k], 2.0 * (301.0 + 0.1 * k)) << k;
  }
  // Only the pass's directions are written back.
  EXPECT_EQ(f.g[0 * f.ld + dirs], fg_before[0 * f.ld + dirs]);
  EXPECT_DOUBLE_EQ(ck.v[0], 20.0);
  EXPECT_DOUBLE_EQ(rl.v[0], 40.0);
  EXPECT_DOUBLE_EQ(rl.v[1], 21.0);
  EXPECT_DOUBLE_EQ(r3.v[1], 202.0);
  EXPECT_DOUBLE_EQ(r4.v[0], 400.0);
}

TEST(GasCatForward, ANullDerivativeArrayLoadsZeroDerivatives) {
  Small s;
  fcc::FwdPass pass(2);
  Arr f(3, 2, 0.0), ck(2, 2, 1.0), rl(gascat::kThermoLen, 2, 0.0), rv(gascat::kThermoLen, 2, 0.0), r3(2, 2, 0.0),
      r4(2, 2, 0.0), r5(2, 2, 0.0);
  const double x[4] = {3.0, 4.0, 5.0, 6.0};
  gascat::forward(s, {4, 2, 2}, x, nullptr, 2, f.act(), ck.act(), rl.act(), rv.act(), r3.act(), r4.act(), r5.act(),
                  [&](Fwd* xs, Fwd* fs, auto...) {
                    fs[0] = xs[0] * xs[2];
                    return i64{1};
                  });
  EXPECT_DOUBLE_EQ(f.v[0], 15.0);
  EXPECT_DOUBLE_EQ(f.g[0], 0.0);
  EXPECT_DOUBLE_EQ(f.g[1], 0.0);
}

}  // namespace
