// The vector math model's Jacobian values: central differences of the
// residuals on the largest block at a realistic point and on ratios with
// zero divisors, the pass split under the group limit and the work space
// with its boxes, and the derivative routine's direction limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/jacdriver.h"
#include "host/settings/hoststate.h"
#include "tests/frame/stop_check.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/vector_block.h"
#include "utility/vector/vector.h"

namespace {

using fcc::vect::Ints;
using fcctest::VectBlock;

// Marks result words that the Jacobian routine has not written; several tests rely on no computed
// value being equal to it.
constexpr double kUnset = -777.0;

class VectJacobian : public fcctest::HostTest {
 protected:
  struct Result {
    eqs_int nerr = 0;
    std::vector<double> a, f;
  };

  // EQS_VECTJAC on block B at its point X with the given work space.
  static Result jacobian(const VectBlock& b, eqs_int lwork, eqs_int gopt3 = 0) {
    Result r;
    r.a.assign(static_cast<std::size_t>(b.k.nnz), kUnset);
    r.f.assign(static_cast<std::size_t>(b.k.neqn), kUnset);
    // At least one word is allocated so that the pointer stays valid when a test passes a length
    // of 0 or less; the routine still gets the length as given.
    std::vector<double> work(static_cast<std::size_t>(lwork > 0 ? lwork : 1), 0.0);
    eqs_int gopt[50] = {};
    // Option 3 in one-based counting. Together with ITER it decides whether a work space shortage
    // is reported in an INFORMATION box.
    gopt[2] = gopt3;
    const eqs_int c20 = 20, lu3 = eqhost::kUnitOut;
    fcctest::Blank<32> name("VEC-J");
    fcctest::Blank<8> rep("FULL");
    const Ints& c = b.c;
    // The closing 32 and 8 are the lengths of the two character arguments and must match the Blank
    // sizes above.
    EQS_VECTJAC(name.c, &b.k.nvar, &b.k.neqn, b.x.data(), r.f.data(), r.a.data(), b.irow.data(), b.jcol.data(),
                &b.ndir, b.idir.data(), &b.voff, work.data(), &lwork, &c20, &c.nvec, &c.nscal, &c.nelem, &c.ioper,
                &c.isoper, &c.incscal, &c.isumfin, gopt, rep.c, &lu3, &r.nerr, 32, 8);
    return r;
  }

  // The values against central differences of the residual routine, with
  // no entry excused.
  static void expect_differences(const VectBlock& b, const Result& r) {
    const auto rep = fcctest::check_jacobian(
        [&](const std::vector<double>& xx, std::vector<double>& f) {
          f = b.residuals(xx);
          // Drops the guard word behind the last residual so that the vector has one value for
          // each equation.
          f.pop_back();
        },
        b.x, static_cast<int>(b.k.neqn), b.rows, b.cols, r.a);
    EXPECT_TRUE(rep.ok) << rep.message;
  }
};

TEST_F(VectJacobian, LargestBlockAtARealisticPoint) {
  // 25 vectors of 150 elements multiplied, 25 scalars subtracted, summed.
  VectBlock b(Ints{25, 25, 150, 3, 2, 1, 1});
  // 25 x 150 vector elements, 150 results, 25 scalars, 150 final elements and 3 sum variables make
  // 4078.
  ASSERT_EQ(b.k.nvar, 4078);
  // The values stay between 0.55 and 1.15, so no factor of the 25-fold product is zero.
  for (std::size_t j = 0; j < b.x.size(); ++j) b.x[j] = 0.85 + 0.3 * std::sin(0.7 * static_cast<double>(j));
  b.x[static_cast<std::size_t>(b.p.isum)] = 1.7;  // the multiplier
  // Variables that share an equation need different directions, and the derivative routine stops
  // above 100 in one call, so this block cannot be done in a single pass.
  EXPECT_GT(b.ndir, 100) << "the sum equation alone holds 151 variables";
  const Result r = jacobian(b, 500000);
  ASSERT_EQ(r.nerr, 0);
  expect_differences(b, r);
  // Every pass writes the residuals: those of mode 2 at the same point.
  std::vector<double> f = b.residuals(b.x);
  f.pop_back();
  EXPECT_EQ(r.f, f);
}

TEST_F(VectJacobian, RatiosWithZeroDivisors) {
  // Vector 2 and scalar 1 zero where the ratios divide by them.
  VectBlock b(Ints{2, 1, 4, 4, 4, 1, 1});
  const fcc::vect::Layout& p = b.p;
  // Zeros in V2 and S1 are allowed because the rows are multiplied out as V1 - V2 R and S1 Y - R.
  // In row 1 the derivative by R is then -V2 = 0, and by V2 it is -R = -4.
  b.x = {1.5, -2.0, 0.0, 3.0,    // V1
         0.0, 2.5, 0.0, -1.0,    // V2
         4.0, 0.7, 9.0, -3.0,    // R
         0.0,                    // S1
         1.0, 2.0, -1.0, 0.5,    // Y
         2.5, 0.9, 2.25};        // sum group
  ASSERT_EQ(static_cast<eqs_int>(b.x.size()), b.k.nvar);
  ASSERT_EQ(p.iscal, 13);
  const Result r = jacobian(b, 500000);
  ASSERT_EQ(r.nerr, 0);
  expect_differences(b, r);
}

TEST_F(VectJacobian, EveryOperationAgainstDifferences) {
  for (eqs_int op = 1; op <= 4; ++op)
    for (eqs_int sop = 1; sop <= 4; ++sop) {
      SCOPED_TRACE("operation " + std::to_string(op) + ", scalar operation " + std::to_string(sop));
      // A ratio takes two vectors, or one scalar, while the other operations fold over three.
      const eqs_int nvec = op == 4 ? 2 : 3, nscal = sop == 4 ? 1 : 3;
      const VectBlock b(Ints{nvec, nscal, 5, op, sop, 1, 1});
      const Result r = jacobian(b, 500000);
      ASSERT_EQ(r.nerr, 0);
      expect_differences(b, r);
    }
}

// Blocks with the host's direction numbers of the cases below.
VectBlock three_vectors_two_scalars() {  // 55 variables, 22 equations, 12 directions
  VectBlock b(Ints{3, 2, 10, 1, 1, 1, 1});
  // The numbers are shifted so that no equation holds one direction twice. For i = 1, Y has 1, R
  // has 2 and V1 to V3 have 3, 4 and 5; the scalars take 11 and 12 because they are in every Y
  // row.
  for (eqs_int i = 1; i <= 10; ++i) {
    b.idir[static_cast<std::size_t>(42 + i - 1)] = i;                    // Y(i)
    b.idir[static_cast<std::size_t>(30 + i - 1)] = i % 10 + 1;           // R(i)
    for (eqs_int k = 1; k <= 3; ++k)                                      // V1..V3(i)
      b.idir[static_cast<std::size_t>((k - 1) * 10 + i - 1)] = (i + k) % 10 + 1;
  }
  b.idir[40] = 11;  // S1
  b.idir[41] = 12;  // S2
  // Sharing 11 with S1 is allowed, since the sum and S1 never meet in one equation.
  b.idir[52] = 11;  // the sum
  b.idir[53] = 1;   // the multiplier
  b.idir[54] = 2;   // the final sum
  b.ndir = 12;
  return b;
}

VectBlock two_vectors(eqs_int ndir) {  // 75 variables, 25 equations
  VectBlock b(Ints{2, 0, 25, 2, 0, 0, 0});
  for (eqs_int i = 1; i <= 25; ++i)
    for (eqs_int k = 0; k < 3; ++k)  // V1(i), V2(i), R(i)
      b.idir[static_cast<std::size_t>(k * 25 + i - 1)] = ((i - 1) % 3) * 3 + k + 1;
  // R(25) gets a direction of its own to bring the number in use to ten.
  b.idir[74] = 10;
  // Folds the numbers into 1 .. ndir. With 5, element 2 changes from 4, 5, 6 to 4, 5, 1, which are
  // still distinct within its equation.
  for (eqs_int& d : b.idir) d = (d - 1) % ndir + 1;
  b.ndir = ndir;
  return b;
}

VectBlock three_short_vectors() {  // 8 variables, 2 equations, directions 4 .. 32
  VectBlock b(Ints{3, 0, 2, 3, 0, 0, 0});
  // Only every fourth number is in use, yet the passes are cut from all 32.
  for (eqs_int j = 1; j <= 8; ++j) b.idir[static_cast<std::size_t>(j - 1)] = 4 * j;
  b.ndir = 32;
  return b;
}

VectBlock hundred_elements() {  // 303 variables, 301 directions
  VectBlock b(Ints{2, 0, 100, 1, 0, 0, 1});
  for (eqs_int j = 1; j <= 301; ++j) b.idir[static_cast<std::size_t>(j - 1)] = j;
  // The multiplier and the final sum meet only the sum, direction 301, in their equation, so they
  // can reuse 1 and 2.
  b.idir[301] = 1;
  b.idir[302] = 2;
  b.ndir = 301;
  return b;
}

TEST_F(VectJacobian, PassesAndWorkSpace) {
  struct Case {
    std::string what;
    VectBlock b;
    eqs_int limit, lwork, gopt3, iter;
    std::vector<eqs_int> passes;  // directions of each pass
    bool box;                     // the INFORMATION box on unit 3
  };
  // The split is as even as possible, larger passes first: 301 directions under a limit of 100
  // need 4 passes, 76 + 3 x 75. Work space limits it likewise: 75 words at 8 + 2 = 10 per
  // direction hold 7, so 32 directions take 5 passes.
  const Case cases[] = {
      {"one pass", three_vectors_two_scalars(), 100, 500000, 1, 1, {12}, false},
      {"group limit 4", two_vectors(10), 4, 500000, 1, 1, {4, 3, 3}, false},
      {"group limit 100", hundred_elements(), 100, 500000, 1, 1, {76, 75, 75, 75}, false},
      // 3 calls: Available 450, Minimum 400, Optimum 1000.
      {"work space", two_vectors(10), 100, 450, 1, 1, {4, 3, 3}, true},
      {"work space without the iteration flag", two_vectors(10), 100, 450, 1, 0, {4, 3, 3}, false},
      {"work space without the option", two_vectors(10), 100, 450, 0, 1, {4, 3, 3}, false},
      // 5 calls: Available 75, Minimum 70, Optimum 320.
      {"balanced passes", three_short_vectors(), 100, 75, 1, 1, {7, 7, 6, 6, 6}, true},
  };
  std::string boxes;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    clear_units();
    eqhost::set_int("MAXGROUP", k.limit);
    eqhost::set_int("ITER", k.iter);
    const VectBlock& b = k.b;
    // Each direction of a pass takes one word for every variable and every equation.
    const eqs_int s = b.k.nvar + b.k.neqn;
    const fcc::jac::Plan pl = fcc::jac::plan(b.ndir, k.limit, b.k.nvar, b.k.neqn, 0, k.lwork);
    ASSERT_TRUE(pl.fits);
    std::vector<eqs_int> sizes;
    for (eqs_int z = 1; z <= pl.passes; ++z) {
      eqs_int lo = 0, count = 0;
      fcc::jac::pass_range(pl, b.ndir, z, lo, count);
      sizes.push_back(count);
    }
    EXPECT_EQ(sizes, k.passes);
    EXPECT_EQ(pl.need, pl.ld * s);
    const Result r = jacobian(b, k.lwork, k.gopt3);
    ASSERT_EQ(r.nerr, 0);
    expect_differences(b, r);
    // The box needs a work space shortage, the option and the iteration flag together; a split
    // caused by the group limit alone is silent.
    EXPECT_EQ(out_text().empty(), !k.box);
    EXPECT_EQ(std_text(), "");
    if (k.box) boxes += "==== " + k.what + "\n" + out_text();
  }
  EXPECT_TRUE(fcctest::matches_golden("vector/jacobian_information.txt", boxes));
}

TEST_F(VectJacobian, TooLittleWorkSpaceGoesToStandardOutputAndUnitThree) {
  const VectBlock b = two_vectors(5);
  fcctest::StdoutCapture cap;
  // 75 variables and 25 equations need 100 words for one direction, so 99 is one word short and no
  // pass runs.
  const Result r = jacobian(b, 99);
  const std::string printed = cap.text();
  EXPECT_EQ(r.nerr, 1);
  for (double v : r.a) EXPECT_EQ(v, kUnset);
  for (double v : r.f) EXPECT_EQ(v, kUnset);
  // Available 99, Minimum 100, Optimum 500.
  EXPECT_TRUE(fcctest::matches_golden("vector/jacobian_error.txt", printed));
  EXPECT_EQ(out_text(), printed);
  EXPECT_EQ(std_text(), "");
}

TEST_F(VectJacobian, NoDirectionsSucceedsWithNothingWritten) {
  VectBlock b = two_vectors(5);
  b.ndir = 0;
  fcctest::StdoutCapture cap;
  const Result r = jacobian(b, 500000);
  EXPECT_EQ(cap.text(), "");
  EXPECT_EQ(r.nerr, 0);
  for (double v : r.a) EXPECT_EQ(v, kUnset);
  EXPECT_EQ(out_text(), "");
}

TEST_F(VectJacobian, AVariableWithoutADirectionKeepsItsValues) {
  VectBlock b = two_vectors(10);
  // Direction 0 leaves the variable out of every pass. The column test below uses 75 because the
  // pattern counts variables from one.
  b.idir[74] = 0;  // R(25)
  const Result r = jacobian(b, 500000);
  ASSERT_EQ(r.nerr, 0);
  for (std::size_t z = 0; z < b.cols.size(); ++z)
    if (b.cols[z] == 75)
      EXPECT_EQ(r.a[z], kUnset);
    else
      EXPECT_NE(r.a[z], kUnset) << "entry " << z;
}

TEST_F(VectJacobian, CountsThatAreNotTheConfigurationsFail) {
  VectBlock b = two_vectors(5);
  // The configuration still implies 75 variables, so the call must fail before it writes any
  // matrix value.
  b.k.nvar = 74;
  const Result r = jacobian(b, 500000);
  EXPECT_EQ(r.nerr, 1);
  for (double v : r.a) EXPECT_EQ(v, kUnset);
}

TEST(VectDerivative, MoreThanAHundredDirectionsStops) {
  const VectBlock b(Ints{2, 0, 3, 1, 0, 0, 0});
  fcctest::expect_stops_with_message(
      [&] {
        // One direction above the limit. The arrays are sized for all 101, with 9 variables and 3
        // equations, so the stop is due to the count and not to their size.
        const eqs_int g_p = 101, ld = 101, u = 0;
        eqs_int gopt[50] = {}, nerr = 0;
        std::vector<double> gx(101 * 9, 0.0), gf(101 * 3, 0.0), f(3, 0.0);
        fcctest::Blank<32> name("V");
        fcctest::Blank<8> rep("FULL");
        G_EQX_VECTRES(&g_p, name.c, b.x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, &b.c.nvec, &b.c.nscal,
                      &b.c.nelem, &b.c.ioper, &b.c.isoper, &b.c.incscal, &b.c.isumfin, gopt, rep.c, &u, &nerr, 32, 8);
      },
      "vector");
}

}  // namespace
