/*
 * Views the caller's arrays as spans, without copying entries, and hands them with the name
 * buffers to write_summary.
 */
#include <span>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/structure/sparsity_listing.h"

// The sparsity summary of a build; with DETAIL every entry is listed too.
extern "C" void EQS_SPRRPT(const eqs_int* unit, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* nnz,
                           const eqs_int* rows, const eqs_int* cols, const eqs_log* detail, const char* labels,
                           const char* enames, eqs_len labels_len, eqs_len enames_len) {
  // A negative count becomes 0, since -1 cast to size_t would give spans of enormous length.
  const auto n = static_cast<std::size_t>(*nnz > 0 ? *nnz : 0);
  eqhost::write_summary(*unit, *nvar, *neqn, std::span<const eqs_int>(rows, n), std::span<const eqs_int>(cols, n),
                        fcc::is_true(detail), {labels, labels_len, enames, enames_len});
}
