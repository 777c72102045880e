#include <optional>
#include <span>
#include <vector>

#include "host/eqs_host.h"
#include "host/structure/structure.h"

// Groups the variables of a row-ordered pattern into derivative directions
// (see eqhost::colour_columns). Fills GRP, NGROUPS, ROWPTR (row starts),
// GROUPLIST (GROUPLIST(g) is 1 + the number of variables in the groups before
// g, for g = 1..NGROUPS+1, then zeros up to NVAR+2) and RESULT2 (the most
// entries of one row: no grouping needs fewer directions). WORK is not used.
// STATUS 1 on success; 0 counts out of range, 2 a row out of range or out of
// order, 3 a column out of range. On failure nothing else is written.
extern "C" void EQS_GROUP(const eqs_int* neqn, const eqs_int* nvar, const eqs_int* nnz, const eqs_int* rows,
                          const eqs_int* cols, eqs_int* grp, eqs_int* ngroups, eqs_int* result2, eqs_int* status,
                          eqs_int* rowptr, eqs_int* grouplist, eqs_int* /*work*/, const eqs_int* /*worklen*/) {
  const eqs_int ne = *neqn, nv = *nvar, nz = *nnz;
  if (ne < 0 || nv < 1 || nz < 0) {
    *status = 0;
    return;
  }
  const std::span<const eqs_int> r(rows, static_cast<std::size_t>(nz)), c(cols, static_cast<std::size_t>(nz));
  for (eqs_int k = 0; k < nz; ++k) {
    if (r[k] < 1 || r[k] > ne || (k > 0 && r[k] < r[k - 1])) {
      *status = 2;
      return;
    }
    if (c[k] < 1 || c[k] > nv) {
      *status = 3;
      return;
    }
  }
  const std::optional<eqhost::Colouring> col = eqhost::colour_columns(r, c, nv);
  if (!col) {
    *status = 3;
    return;
  }
  std::vector<eqs_int> members(static_cast<std::size_t>(col->count) + 2, 0);
  for (eqs_int j = 0; j < nv; ++j) {
    grp[j] = col->dir[j];
    ++members[col->dir[j]];
  }
  *ngroups = col->count;
  *result2 = eqhost::longest_row(r, c);
  // Row starts.
  eqs_int k = 0;
  for (eqs_int i = 1; i <= ne; ++i) {
    rowptr[i - 1] = k + 1;
    while (k < nz && r[k] == i) ++k;
  }
  rowptr[ne] = nz + 1;
  // Group starts.
  grouplist[0] = 1;
  for (eqs_int g = 1; g <= col->count; ++g) grouplist[g] = grouplist[g - 1] + members[g];
  for (eqs_int g = col->count + 1; g < nv + 2; ++g) grouplist[g] = 0;
  eqhost::remember_grouped(nv, ne, r, c);
  *status = 1;
}
