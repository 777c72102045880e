// Finite-difference checks of Jacobians: central differences with a relative
// step, compared with a model's Jacobian values in the order of its declared
// non-zeros, and a dense difference Jacobian for pattern checks.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fcctest {

// f(x, F): residuals F (neq values) at the point x (nvar values).
using ResidualFn = std::function<void(const std::vector<double>& x, std::vector<double>& f)>;

// Dense central-difference Jacobian, row-major neq x nvar:
// step h_j = rel_step * (|x_j| + abs_offset).
std::vector<double> fd_jacobian(const ResidualFn& f, const std::vector<double>& x, int neq, double rel_step = 1e-6,
                                double abs_offset = 1e-3);

struct FdReport {
  bool ok = true;
  double worst_error = 0.0;  // largest |a - fd| / (atol + rtol * max(|a|, |fd|)) ratio
  int worst_index = -1;      // position in the declared non-zeros (0-based)
  double worst_value = 0.0, worst_fd = 0.0;
  std::string message;       // the worst entries, one a line
  // Largest |fd| outside the declared pattern, with its row and column (1-based).
  double outside = 0.0;
  int outside_row = 0, outside_col = 0;
};

// Compare Jacobian values (one per declared non-zero: rows[k], cols[k], 1-based)
// with central differences of f. An entry passes when
// |a - fd| <= atol + rtol * max(|a|, |fd|). Differences outside the declared
// pattern larger than atol are reported in `outside` and fail the check.
FdReport check_jacobian(const ResidualFn& f, const std::vector<double>& x, int neq, const std::vector<long>& rows,
                        const std::vector<long>& cols, const std::vector<double>& values, double rtol = 1e-5,
                        double atol = 1e-7, double rel_step = 1e-6, double abs_offset = 1e-3);

// Entries at which a Jacobian is allowed to differ from its differences (a
// derivative its model prescribes, a dependence it leaves undeclared), with
// the reason; USED counts the entries it excused in a check.
struct Allowance {
  std::string reason;
  std::function<bool(long row, long col)> covers;
  int used = 0;
};

// The same check, where an entry that fails (declared, or an undeclared
// dependence) is excused by the first allowance that covers it.
FdReport check_jacobian(const ResidualFn& f, const std::vector<double>& x, int neq, const std::vector<long>& rows,
                        const std::vector<long>& cols, const std::vector<double>& values,
                        std::vector<Allowance>& allow, double rtol = 1e-5, double atol = 1e-7, double rel_step = 1e-6,
                        double abs_offset = 1e-3);

}  // namespace fcctest
