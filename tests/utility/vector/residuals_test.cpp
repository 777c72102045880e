// The vector math model's residuals by hand: every element and scalar
// operation, the folds, the multiplied-out ratios with zero divisors, the sum
// group over the right vector, and the residual positions of a larger block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/vector_block.h"
#include "utility/vector/vector.h"

namespace {

using fcc::vect::Ints;
using fcctest::VectBlock;

// The residuals of configuration C at X; the word after the last residual
// must stay untouched.
std::vector<double> residuals(const Ints& c, const std::vector<double>& x) {
  const VectBlock b(c);
  EXPECT_EQ(static_cast<eqs_int>(x.size()), b.k.nvar);
  std::vector<double> f = b.residuals(x);
  EXPECT_EQ(f.back(), -99.0) << "a residual was written past the block";
  f.pop_back();
  return f;
}

// A configuration, its variables and the residuals they give.
struct Case {
  std::string what;
  Ints c;
  std::vector<double> x, f;
};

TEST(VectResiduals, ElementOperations) {
  // Three vectors of two elements, then the result vector (5, 5).
  const std::vector<double> three = {10, 20, 1, 2, 3, 4, 5, 5};
  const Case cases[] = {
      {"summation", {3, 0, 2, 1, 0, 0, 0}, three, {5 - 14, 5 - 26}},
      // Folded left to right: V1 - V2 - V3, not V1 - (V2 - V3).
      {"difference", {3, 0, 2, 2, 0, 0, 0}, three, {5 - 6, 5 - 14}},
      {"product", {3, 0, 2, 3, 0, 0, 0}, three, {5 - 30, 5 - 160}},
      // V1 - V2 R: a zero element of V2 leaves V1 alone.
      {"ratio", {2, 0, 3, 4, 0, 0, 0}, {6, 5, 0, 3, 0, 2, 2, 7, 4}, {0, 5, -8}},
  };
  for (const Case& k : cases) EXPECT_EQ(residuals(k.c, k.x), k.f) << k.what;
}

TEST(VectResiduals, ScalarOperations) {
  // One vector (the result vector) of two elements, the scalars, then the
  // final vector.
  const std::vector<double> x3 = {7, 8, 10, 3, 2, 1, 4};
  const Case cases[] = {
      {"summation", {1, 3, 2, 0, 1, 1, 0}, x3, {1 - (7 + 15), 4 - (8 + 15)}},
      // 10 - 3 - 2 = 5: Y = R - 5.
      {"difference", {1, 3, 2, 0, 2, 1, 0}, x3, {1 - (7 - 5), 4 - (8 - 5)}},
      {"product", {1, 3, 2, 0, 3, 1, 0}, x3, {1 - 60 * 7, 4 - 60 * 8}},
      // S1 Y - R; with S1 = 0 only R remains.
      {"ratio", {1, 1, 2, 0, 4, 1, 0}, {7, 8, 4, 1.5, 2}, {4 * 1.5 - 7, 4 * 2 - 8}},
      {"ratio by zero", {1, 1, 2, 0, 4, 1, 0}, {7, 8, 0, 1.5, 2}, {-7, -8}},
      // Two vectors: the final vector is formed from the result vector.
      {"after the element operation", {2, 1, 1, 1, 1, 1, 0}, {2, 3, 4, 2, 9}, {4 - 5, 9 - (4 + 2)}},
  };
  for (const Case& k : cases) EXPECT_EQ(residuals(k.c, k.x), k.f) << k.what;
}

TEST(VectResiduals, SumGroup) {
  const Case cases[] = {
      // No elements: only the two sum equations, over nothing.
      {"no elements", {2, 0, 0, 0, 0, 0, 1}, {3, 2, 5}, {3, 5 - 6}},
      // Without the scalars the sum runs over the result vector.
      {"over the result vector", {2, 0, 2, 1, 0, 0, 1}, {1, 2, 3, 4, 5, 6, 20, 0.5, 1}, {5 - 4, 6 - 6, 20 - 11, 1 - 10}},
      // With them, over the final vector.
      {"over the final vector", {1, 1, 2, 0, 1, 1, 1}, {1, 2, 10, 11, 12, 23, 2, 40},
       {11 - 11, 12 - 12, 23 - 23, 40 - 46}},
  };
  for (const Case& k : cases) EXPECT_EQ(residuals(k.c, k.x), k.f) << k.what;
}

TEST(VectResiduals, PositionsOfThreeVectorsTwoScalarsAndTheSum) {
  const Ints c{3, 2, 10, 1, 1, 1, 1};
  std::vector<double> x(55);
  for (int j = 0; j < 55; ++j) x[static_cast<std::size_t>(j)] = 1.0 + j;
  const std::vector<double> f = residuals(c, x);
  ASSERT_EQ(f.size(), 22u);
  // Variable j (1-based) holds j: every position shows in the residuals.
  const auto X = [&](int j) { return x[static_cast<std::size_t>(j - 1)]; };
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(f[static_cast<std::size_t>(i - 1)], X(30 + i) - (X(i) + X(10 + i) + X(20 + i))) << i;
    EXPECT_EQ(f[static_cast<std::size_t>(9 + i)], X(42 + i) - (X(30 + i) + (X(41) + X(42)))) << i;
  }
  double sum = 0.0;
  for (int j = 43; j <= 52; ++j) sum += X(j);
  EXPECT_EQ(f[20], X(53) - sum);
  EXPECT_EQ(f[21], X(55) - X(54) * X(53));
}

TEST(VectResiduals, DerivativeRoutineWithoutDirectionsWritesTheResidualsOnly) {
  const Ints c{3, 2, 10, 3, 3, 1, 1};
  const VectBlock b(c);
  std::vector<double> f(22, 0.0), gx(55, 1.0), gf(22, -5.0);
  const eqs_int g_p = 0, ld = 1, u = 0;
  eqs_int gopt[50] = {}, nerr = 0;
  fcctest::Blank<32> name("V");
  fcctest::Blank<8> rep("FULL");
  G_EQX_VECTRES(&g_p, name.c, b.x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, &c.nvec, &c.nscal, &c.nelem,
                &c.ioper, &c.isoper, &c.incscal, &c.isumfin, gopt, rep.c, &u, &nerr, 32, 8);
  std::vector<double> want = b.residuals(b.x);
  want.pop_back();
  EXPECT_EQ(f, want);
  for (double d : gf) EXPECT_EQ(d, -5.0);
  EXPECT_EQ(nerr, 0);
}

}  // namespace
