// The host's view of a block's declared pattern: the non-zeros in
// declaration order with their block-local rows and columns, the row starts,
// the global columns, and a greedy colouring of the variables into
// derivative directions (no two variables of one equation share one).
// Header only.
#pragma once

#include <algorithm>
#include <vector>

#include "host/eqs_host.h"

namespace fcctest {

struct BlockStructure {
  eqs_int voff = 40;  // global number of the block's first variable minus one
  std::vector<eqs_int> irow, jcol, idir;
  eqs_int ndir = 0;
  std::vector<long> rows, cols;

  // The next declared non-zero; rows come in order.
  void add(long row, long col) {
    if (rows.empty()) irow.push_back(1);
    else if (row != rows.back()) irow.push_back(static_cast<eqs_int>(rows.size()) + 1);
    rows.push_back(row);
    cols.push_back(col);
    jcol.push_back(voff + col);
  }

  // After the last non-zero: the closing row start and the colouring.
  void finish(eqs_int nvar, eqs_int neqn) {
    if (irow.empty()) irow.push_back(1);
    irow.push_back(static_cast<eqs_int>(rows.size()) + 1);
    idir.assign(static_cast<std::size_t>(nvar), 0);
    std::vector<std::vector<long>> by_row(static_cast<std::size_t>(neqn) + 1), by_col(static_cast<std::size_t>(nvar) + 1);
    for (std::size_t p = 0; p < rows.size(); ++p) {
      by_row[static_cast<std::size_t>(rows[p])].push_back(cols[p]);
      by_col[static_cast<std::size_t>(cols[p])].push_back(rows[p]);
    }
    for (eqs_int j = 1; j <= nvar; ++j) {
      std::vector<bool> used(static_cast<std::size_t>(nvar) + 2, false);
      for (long r : by_col[static_cast<std::size_t>(j)])
        for (long c : by_row[static_cast<std::size_t>(r)]) {
          const eqs_int d = idir[static_cast<std::size_t>(c - 1)];
          if (d > 0) used[static_cast<std::size_t>(d)] = true;
        }
      eqs_int d = 1;
      while (used[static_cast<std::size_t>(d)]) ++d;
      idir[static_cast<std::size_t>(j - 1)] = d;
      ndir = std::max(ndir, d);
    }
  }
};

}  // namespace fcctest
