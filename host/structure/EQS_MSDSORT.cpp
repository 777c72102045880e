#include <span>

#include "host/eqs_host.h"
#include "host/structure/structure.h"

// Selector 2 asks for row order; the declared order within a row is kept.
// Any other selector, or a negative count, fails and leaves the lists alone.
extern "C" void EQS_MSDSORT(const eqs_int* sel, eqs_int* cols, eqs_int* rows, const eqs_int* nnz, const eqs_int* /*u1*/,
                            const eqs_int* /*u2*/, eqs_int* status) {
  if (*sel != 2 || *nnz < 0) {
    ++*status;
    return;
  }
  const auto n = static_cast<std::size_t>(*nnz);
  eqhost::sort_by_row(std::span<eqs_int>(cols, n), std::span<eqs_int>(rows, n));
}
