// A greedy colouring of a block's variables into derivative directions, as
// a host gives them: no two variables of one equation share a direction.
// Header only, no test framework.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fcctest {

// ROWS and COLS (1-based) of each declared non-zero of a block of NVAR
// variables and NEQN equations; IDIR receives each variable's direction,
// the number of directions is returned.
inline std::int64_t colour_columns(const std::vector<long>& rows, const std::vector<long>& cols, long nvar, long neqn,
                                   std::vector<std::int64_t>& idir) {
  std::vector<std::vector<long>> of_row(static_cast<std::size_t>(neqn) + 1), of_col(static_cast<std::size_t>(nvar) + 1);
  for (std::size_t p = 0; p < rows.size(); ++p) {
    of_row[static_cast<std::size_t>(rows[p])].push_back(cols[p]);
    of_col[static_cast<std::size_t>(cols[p])].push_back(rows[p]);
  }
  idir.assign(static_cast<std::size_t>(nvar), 0);
  std::int64_t ndir = 0;
  for (long j = 1; j <= nvar; ++j) {
    std::vector<bool> used(static_cast<std::size_t>(nvar) + 2, false);
    for (long r : of_col[static_cast<std::size_t>(j)])
      for (long c : of_row[static_cast<std::size_t>(r)])
        if (idir[static_cast<std::size_t>(c - 1)] > 0) used[static_cast<std::size_t>(idir[static_cast<std::size_t>(c - 1)])] = true;
    std::int64_t d = 1;
    while (used[static_cast<std::size_t>(d)]) ++d;
    idir[static_cast<std::size_t>(j - 1)] = d;
    ndir = std::max(ndir, d);
  }
  return ndir;
}

}  // namespace fcctest
