// The host's view of a block's declared pattern: the non-zeros in
// declaration order with their block-local rows and columns, the row starts,
// the global columns, and the host's colouring of the variables into
// derivative directions (no two variables of one equation share one).
// Header only.
#pragma once

#include <optional>
#include <vector>

#include "host/eqs_host.h"
#include "host/structure/structure.h"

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

  // After the last non-zero: the closing row start and the host's colouring
  // of the pattern.
  void finish(eqs_int nvar, eqs_int /*neqn*/) {
    if (irow.empty()) irow.push_back(1);
    irow.push_back(static_cast<eqs_int>(rows.size()) + 1);
    const std::vector<eqs_int> r(rows.begin(), rows.end()), c(cols.begin(), cols.end());
    const std::optional<eqhost::Colouring> dirs = eqhost::colour_columns(r, c, nvar);
    idir.assign(static_cast<std::size_t>(nvar), 1);
    ndir = 0;
    if (!dirs) return;
    idir.assign(dirs->dir.begin(), dirs->dir.end());
    ndir = dirs->count;
  }
};

}  // namespace fcctest
