// A pass of the kinetic blocks against central differences of its
// residuals, with the allowances a test names.
#pragma once

#include <vector>

#include "tests/support/fd_check.h"
#include "tests/support/kin_point.h"

namespace kintest {

inline fcctest::FdReport check_pass_jacobian(fcctest::KinPoint& p, std::vector<fcctest::Allowance>& allow,
                                             double rtol = 1e-5, double atol = 1e-11) {
  std::vector<eqs_int> rows, cols;
  p.pattern(rows, cols);
  fcc::i64 nres[4] = {};
  p.residuals(p.x, nres);
  const int neq = static_cast<int>(nres[3]);
  const std::vector<double> a = p.jacobian(p.x);
  auto f = [&](const std::vector<double>& xv, std::vector<double>& out) {
    const std::vector<double> r = p.residuals(xv);
    for (int i = 0; i < neq; ++i) out[i] = r[i];
  };
  const std::vector<long> lr(rows.begin(), rows.end()), lc(cols.begin(), cols.end());
  return fcctest::check_jacobian(f, p.x, neq, lr, lc, a, allow, rtol, atol);
}

}  // namespace kintest
