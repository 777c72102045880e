// Collocation patterns and counts: the axial-derivative row's columns and
// count, and the profile term's element, columns and count, which must agree
// for the same arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame/collocation.h"
#include "tests/support/host_fixture.h"

namespace {

class CollocationTest : public fcctest::HostTest {};

struct Declared {
  std::vector<eqs_int> rows, cols;
};

TEST_F(CollocationTest, AxialDerivativePatternAgreesWithItsCount) {
  struct Case {
    eqs_int order, ipt, jvar, nvpt;
    std::vector<eqs_int> cols;
  } cases[] = {
      {3, 2, 50, 20, {30, 50, 70, 90}},
      {3, 1, 7, 3, {7, 10, 13, 16}},
      {3, 4, 100, 10, {70, 80, 90, 100}},
      {2, 3, 100, 5, {90, 95, 100}},
      {2, 1, 1, 1, {1, 2, 3}},
      {4, 3, 60, 10, {40, 50, 60, 70, 80}},  // every order declares its order + 1 points
      {1, 2, 9, 4, {5, 9}},
      {0, 1, 9, 4, {9}},
      {-1, 1, 9, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("order " + std::to_string(c.order) + " point " + std::to_string(c.ipt));
    // Element 2 of three carries the order under test.
    const eqs_int orders[3] = {3, c.order, 2};
    const eqs_int iel = 2, ieq = 17, unread = -99;
    eqs_int nz = 5;
    std::vector<eqs_int> rows(20, 0), cols(20, 0);
    EQS_QLVDELAS(&ieq, &nz, rows.data(), cols.data(), &c.jvar, &unread, orders, &c.nvpt, &iel, &c.ipt);
    const eqs_int n = static_cast<eqs_int>(c.cols.size());
    EXPECT_EQ(nz, 5 + n);
    for (eqs_int k = 0; k < n; ++k) {
      EXPECT_EQ(cols[5 + k], c.cols[k]) << "entry " << k + 1;
      EXPECT_EQ(rows[5 + k], ieq);
    }
    EXPECT_EQ(cols[5 + n], 0);  // nothing beyond
    EXPECT_EQ(EQS_QLVNZJAC(&iel, &unread, orders), n);
  }
}

struct IntCase {
  double zpos;
  eqs_int imode;
  bool ok;
  std::vector<eqs_int> cols;
};

// Four elements of orders 3, 2, 3 and 4 (4, 3, 4 and 5 points) on the
// default break points, 10 variables a point, the variable at column 5 of
// point 1.
TEST_F(CollocationTest, ProfileTermElementColumnsAndCount) {
  const eqs_int nel = 4, nvpt = 10, jvar = 5;
  const eqs_int orders[4] = {3, 2, 3, 4};
  const double zbnd[5] = {0.0, 0.02, 0.1, 0.55, 1.0};
  auto points_from = [](eqs_int z) {
    std::vector<eqs_int> v;
    for (eqs_int k = 0; k < 5; ++k) v.push_back(z + k * 10);
    return v;
  };
  auto cat = [](std::vector<eqs_int> a, const std::vector<eqs_int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<eqs_int> e1 = {5, 15, 25, 35}, e2 = {45, 55, 65}, e3 = {75, 85, 95, 105}, e4 = points_from(115);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const IntCase cases[] = {
      {1.0, 0, true, e4},                       // the end of the length: the last element
      {0.55, 0, true, e4},                      // an inner boundary: the element that begins there
      {0.1, 0, true, e3},
      {0.0, 0, true, e1},
      {0.05, 0, true, e2},
      {0.01, 1, true, cat(e1, e2)},             // first element and the next
      {1.0, 1, true, cat(e3, e4)},              // last element and the one before
      {0.3, 1, true, cat(cat(e2, e3), e4)},
      {0.3, 2, true, e3},                       // any other mode: the element alone
      {std::nextafter(0.0, -1.0), 0, false, {}},  // slightly below the start
      {1.0000001, 1, false, {}},
      {nan, 0, false, {}},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE("zpos " + std::to_string(c.zpos) + " mode " + std::to_string(c.imode));
    const eqs_int ieq = 3;
    eqs_int nz = 2, nerr = 0;
    std::vector<eqs_int> rows(20, 0), cols(20, 0);
    EQS_QLVINTAS(&ieq, &nz, rows.data(), cols.data(), &nel, orders, zbnd, &nvpt, &jvar, &c.zpos, &c.imode, &nerr);
    const eqs_int n = static_cast<eqs_int>(c.cols.size());
    EXPECT_EQ(nerr, c.ok ? 0 : 1);
    EXPECT_EQ(nz, 2 + n);
    for (eqs_int k = 0; k < n; ++k) {
      EXPECT_EQ(cols[2 + k], c.cols[k]) << "entry " << k + 1;
      EXPECT_EQ(rows[2 + k], ieq);
    }
    eqs_int nerr2 = 4;
    EXPECT_EQ(EQS_QLVNZINT(&nel, orders, zbnd, &c.zpos, &c.imode, &nerr2), n);
    EXPECT_EQ(nerr2, c.ok ? 4 : 5);
  }
}

TEST_F(CollocationTest, NoElementIsAPositionOutsideTheLength) {
  const eqs_int nel = 0, nvpt = 1, jvar = 1, ieq = 1, imode = 0;
  const eqs_int orders[1] = {3};
  const double zbnd[1] = {0.0}, zpos = 0.0;
  eqs_int nz = 0, nerr = 0, rows[4] = {}, cols[4] = {};
  EQS_QLVINTAS(&ieq, &nz, rows, cols, &nel, orders, zbnd, &nvpt, &jvar, &zpos, &imode, &nerr);
  EXPECT_EQ(nz, 0);
  EXPECT_EQ(nerr, 1);
  EXPECT_EQ(EQS_QLVNZINT(&nel, orders, zbnd, &zpos, &imode, &nerr), 0);
  EXPECT_EQ(nerr, 2);
}

}  // namespace
