// The declaration of the freeboard's non-zeros: one call of the host's
// EQS_NEXT_NZ per entry, the row number raised before each row's first
// entry; axial-derivative rows through the frame's EQS_QLVDELAS. Shared by
// the per-point pattern and the kinetic rows.
#pragma once

#include "frame/collocation.h"
#include "host/eqs_host.h"

namespace fcc::rgfb {

struct PatternRows {
  eqs_int* neq;
  eqs_int* nnz;
  eqs_int* rows;
  eqs_int* cols;

  void row() const { ++*neq; }
  // One entry with the flags (first, second), kind KIND and the value 0.
  void entry(eqs_int col, bool first, bool second, eqs_int kind = 1) const {
    const eqs_log f1 = first ? 1 : 0, f2 = second ? 1 : 0, zero = 0;
    EQS_NEXT_NZ(&f1, &f2, &kind, &zero, neq, nnz, rows, cols, &col);
  }
  // Several entries of one row with the same flags.
  void entries(std::initializer_list<eqs_int> cs, bool first, bool second) const {
    for (eqs_int c : cs) entry(c, first, second);
  }
};

}  // namespace fcc::rgfb
