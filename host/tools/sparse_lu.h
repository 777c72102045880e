// Sparse LU factorisation of the reduced plant Jacobian (SuiteSparse KLU),
// and its structural check: a maximum matching of equations and unknowns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eqhost::runner {

using i64 = std::int64_t;

// Equations and unknowns that no maximum matching of the pattern (n by n,
// compressed by column) can pair: both empty when the pattern is
// structurally non-singular.
struct Unmatched {
  std::vector<i64> rows, cols;
};
Unmatched structural_check(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai);

class SparseLU {
 public:
  // The pattern is kept by reference; it must outlive the factorisation.
  SparseLU(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai);
  ~SparseLU();
  SparseLU(const SparseLU&) = delete;
  SparseLU& operator=(const SparseLU&) = delete;

  // Symbolic analysis of the pattern (once).
  bool analyse();
  // Numeric factorisation of the values (one per pattern entry). False when
  // the matrix is singular; singular_col() then names the unknown (0-based)
  // without a pivot, when known (-1 otherwise).
  bool factor(const std::vector<double>& values);
  i64 singular_col() const { return singular_col_; }
  // Solve in place with the last factorisation.
  bool solve(std::vector<double>& rhs);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  i64 singular_col_ = -1;
};

}  // namespace eqhost::runner
