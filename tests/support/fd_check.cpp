/*
 * Compares a model's Jacobian values with central differences of its residual function. The
 * declared values are first gathered by column and row; then one variable at a time is stepped up
 * and down, and the two residual vectors serve both the declared entries of that column and the
 * rows that declare none there. A failure that an allowance covers is left out of the verdict.
 */
#include "tests/support/fd_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

namespace fcctest {

std::vector<double> fd_jacobian(const ResidualFn& f, const std::vector<double>& x, int neq, double rel_step,
                                double abs_offset) {
  const int nvar = static_cast<int>(x.size());
  std::vector<double> jac(static_cast<std::size_t>(neq) * nvar, 0.0);
  std::vector<double> xp = x, fp(neq), fm(neq);
  for (int j = 0; j < nvar; ++j) {
    // The offset keeps the step above zero at a zero variable: with rel_step 1e-6 and abs_offset
    // 1e-3, x = 0 gives h = 1e-9 and x = 2 gives 2.001e-6.
    const double h = rel_step * (std::fabs(x[j]) + abs_offset);
    xp[j] = x[j] + h;
    fp.assign(neq, 0.0);
    f(xp, fp);
    xp[j] = x[j] - h;
    fm.assign(neq, 0.0);
    f(xp, fm);
    xp[j] = x[j];
    for (int i = 0; i < neq; ++i) jac[static_cast<std::size_t>(i) * nvar + j] = (fp[i] - fm[i]) / (2.0 * h);
  }
  return jac;
}

FdReport check_jacobian(const ResidualFn& f, const std::vector<double>& x, int neq, const std::vector<long>& rows,
                        const std::vector<long>& cols, const std::vector<double>& values, double rtol, double atol,
                        double rel_step, double abs_offset) {
  std::vector<Allowance> none;
  return check_jacobian(f, x, neq, rows, cols, values, none, rtol, atol, rel_step, abs_offset);
}

FdReport check_jacobian(const ResidualFn& f, const std::vector<double>& x, int neq, const std::vector<long>& rows,
                        const std::vector<long>& cols, const std::vector<double>& values,
                        std::vector<Allowance>& allow, double rtol, double atol, double rel_step, double abs_offset) {
  FdReport r;
  // Asked only after an entry has failed, so USED does not count entries that pass by themselves.
  auto excused = [&](long i, long j) {
    for (Allowance& a : allow)
      if (a.covers(i, j)) {
        ++a.used;
        return true;
      }
    return false;
  };
  const int nvar = static_cast<int>(x.size());
  std::ostringstream msg;
  // Several declared entries may share one position only in a faulty pattern;
  // their values are summed (as an assembled matrix would hold them) against
  // the one difference quotient.
  std::map<std::pair<long, long>, std::pair<double, int>> declared;  // (column, row): sum, first entry
  for (std::size_t k = 0; k < values.size() && k < rows.size() && k < cols.size(); ++k) {
    const long i = rows[k], j = cols[k];
    if (i < 1 || i > neq || j < 1 || j > nvar) {
      r.ok = false;
      msg << "entry " << k + 1 << " outside the block: row " << i << " column " << j << "\n";
      continue;
    }
    // The column leads the key, so the map's order lets one iterator advance alongside the column
    // loop below. A repeated position keeps the index of its first entry.
    auto [it, fresh] = declared.try_emplace({j, i}, 0.0, static_cast<int>(k));
    it->second.first += values[k];
    if (!fresh) {
      r.ok = false;
      msg << "entry " << k + 1 << " repeats row " << i << " column " << j << "\n";
    }
  }
  // Column by column: the central differences of every residual by one
  // variable, against the declared entries of that column and the rows
  // that declare none there.
  std::vector<double> xp = x, fp(neq), fm(neq);
  std::vector<char> has(static_cast<std::size_t>(neq) + 1, 0);
  // Positions out of range were left out above; a column below 1 would hold this iterator at the
  // front and leave the later entries uncompared.
  auto it = declared.begin();
  for (int j = 1; j <= nvar; ++j) {
    const double h = rel_step * (std::fabs(x[j - 1]) + abs_offset);
    xp[j - 1] = x[j - 1] + h;
    fp.assign(neq, 0.0);
    f(xp, fp);
    xp[j - 1] = x[j - 1] - h;
    fm.assign(neq, 0.0);
    f(xp, fm);
    xp[j - 1] = x[j - 1];
    std::fill(has.begin(), has.end(), 0);
    for (; it != declared.end() && it->first.first == j; ++it) {
      const long i = it->first.second;
      has[static_cast<std::size_t>(i)] = 1;
      const double fd = (fp[i - 1] - fm[i - 1]) / (2.0 * h);
      const double a = it->second.first;
      const double tol = atol + rtol * std::max(std::fabs(a), std::fabs(fd));
      const double ratio = std::fabs(a - fd) / tol;
      // Negated so that a NaN counts as a failure. With rtol 1e-5 and atol 1e-7, a = 2 against fd
      // = 2.00001 has a tolerance near 2.01e-5 and a ratio near 0.5, and passes.
      if (!(ratio <= 1.0) && excused(i, j)) continue;
      if (!(ratio <= r.worst_error)) {
        r.worst_error = ratio;
        r.worst_index = it->second.second;
        r.worst_value = a;
        r.worst_fd = fd;
      }
      if (!(ratio <= 1.0)) {
        r.ok = false;
        msg << "entry " << it->second.second + 1 << " (row " << i << ", column " << j << "): jacobian " << a
            << " differences " << fd << "\n";
      }
    }
    for (int i = 1; i <= neq; ++i) {
      if (has[static_cast<std::size_t>(i)]) continue;
      const double fd = (fp[i - 1] - fm[i - 1]) / (2.0 * h);
      if (!(std::fabs(fd) <= atol) && excused(i, j)) continue;
      if (!(std::fabs(fd) <= std::fabs(r.outside))) {
        r.outside = fd;
        r.outside_row = i;
        r.outside_col = j;
      }
    }
  }
  // One line at most is added here, for the largest difference kept, however many undeclared
  // dependences there are.
  if (!(std::fabs(r.outside) <= atol)) {
    r.ok = false;
    msg << "undeclared dependence: row " << r.outside_row << " column " << r.outside_col << " differences "
        << r.outside << "\n";
  }
  r.message = msg.str();
  return r;
}

}  // namespace fcctest
