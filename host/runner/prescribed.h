// The entries of a block where its family's Jacobian prescribes another
// value than the exact derivative of its residuals (the family table's
// regions, host/family_table.h), and the value prescribed there: the check
// (check.h) compares such an entry with what the model prescribes, from the
// exact derivative its differences give, and notes it with its reason.
#pragma once

#include <optional>
#include <vector>

#include "host/family_table.h"
#include "host/runner/plant.h"

namespace eqhost::runner {

// A declared entry that a region of its family names, wherever the point.
struct PrescribedEntry {
  i64 entry = 0;                       // its place in the block's pattern (0-based)
  const FccPrescribed* region = nullptr;
  i64 base = -1;                       // the block's variable (0-based) the region is judged by
};

// The entries of block K that lie in a region of its family (in pattern
// order); none for a block without a family row or regions. An entry whose
// row names a point whose base variable the block has not is not among them.
std::vector<PrescribedEntry> prescribed_entries(const Block& k);

// At the block's variables X: the factor that takes the exact derivative
// of entry E (its central differences) to the value its model prescribes,
// when the point is inside E's region; nothing outside it.
std::optional<double> prescribed_factor(const PrescribedEntry& e, const Block& k, const double* x);

}  // namespace eqhost::runner
