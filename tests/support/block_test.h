// A fresh host for tests that call a family's members directly on a block
// of the tests/support kind (BLOCK: residuals(x, f), jacobian(a, f, work,
// lwork), neqn, rows): the residuals at a point and the Jacobian's values,
// a failed call failing the test unless its error count is asked for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace fcctest {

template <class Block>
class BlockTest : public HostTest {
 protected:
  // The residuals of B at X.
  static std::vector<double> residuals(Block& b, const std::vector<double>& x) {
    std::vector<double> f(static_cast<std::size_t>(b.neqn), 0.0);
    EXPECT_EQ(b.residuals(x.data(), f.data()), 0) << std_text();
    return f;
  }
  // The Jacobian member on a work space of LWORK words: one value per
  // declared non-zero (-1 where it wrote nothing); its error count into ERR
  // (else a failure when not 0), the residuals into F.
  static std::vector<double> jacobian(Block& b, eqs_int lwork = 500000, eqs_int* err = nullptr,
                                      std::vector<double>* f = nullptr) {
    std::vector<double> a(b.rows.size(), -1.0), fv(static_cast<std::size_t>(b.neqn), 0.0),
        work(static_cast<std::size_t>(std::max<eqs_int>(lwork, 1)), 0.0);
    const eqs_int e = b.jacobian(a.data(), fv.data(), work.data(), lwork);
    if (err != nullptr) *err = e;
    else EXPECT_EQ(e, 0) << std_text();
    if (f != nullptr) *f = fv;
    return a;
  }
  // The Jacobian refused on one word less than a direction needs
  // (PER_DIRECTION): error 1, nothing written, the workspace box of MODEL on
  // both units; then with no directions nothing written and a success.
  void expect_workspace_refusal_and_no_directions(Block b, eqs_int per_direction, const std::string& model) {
    clear_units();
    eqs_int err = 0;
    std::vector<double> a = jacobian(b, per_direction - 1, &err);
    EXPECT_EQ(err, 1);
    for (double v : a) EXPECT_EQ(v, -1.0);
    const std::vector<std::string> l = lines(eqhost::kUnitStd);
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(l[2], "      Error in model \"" + model + "\".");
    EXPECT_EQ(l[4], "      The analytical derivative workspace is too small.");
    EXPECT_EQ(l[6], "                 Minimum: " + std::string(10 - std::to_string(per_direction).size(), ' ') +
                        std::to_string(per_direction));
    EXPECT_EQ(out_text(), std_text());
    clear_units();
    b.ndir = 0;
    a = jacobian(b, 500000, &err);
    EXPECT_EQ(err, 0);
    for (double v : a) EXPECT_EQ(v, -1.0);
    EXPECT_EQ(std_text(), "");
  }
};

}  // namespace fcctest
