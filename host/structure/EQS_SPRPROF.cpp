#include <span>

#include "host/eqs_host.h"
#include "host/structure/sparsity_listing.h"
#include "host/structure/structure.h"

// The profile of the pattern declared last through EQS_NEXT_NZ: its count
// is the number of entries read from ROWS and COLS, its largest row and
// column the numbers of equations and variables.
extern "C" void EQS_SPRPROF(const eqs_int* rows, const eqs_int* cols, const char* labels, const char* enames,
                            const eqs_int* unit, eqs_len labels_len, eqs_len enames_len) {
  const eqhost::DeclaredPattern& p = eqhost::declared_pattern();
  const auto n = static_cast<std::size_t>(p.count);
  eqhost::write_profile(*unit, p.max_col, p.max_row, std::span<const eqs_int>(rows, n),
                        std::span<const eqs_int>(cols, n), {labels, labels_len, enames, enames_len});
}
