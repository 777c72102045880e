// Model-structure writer of a pattern in declaration order: sorted into row
// order by the host first.
#include "frame/msdbld.h"

// Hands every argument on to the shared writer fcc::msd::write, in the order its aggregate
// expects, and adds the two settings for a pattern that is not yet in row order. Nothing is
// computed or checked here.
extern "C" void EQS_MSDBLD(const char* dir, const char* name, const char* tbox, const eqs_int* mfctx,
                           const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4,
                           const eqs_int* nnz, const eqs_int* /*w10*/, eqs_int* rowptr, eqs_int* ia12, eqs_int* ia13,
                           eqs_int* ia14, eqs_int* ia15, eqs_int* cols, eqs_int* rows, const char* labels,
                           const char* enames, const char* role, const char* entry, const char* kind,
                           const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len,
                           eqs_len tbox_len, eqs_len labels_len, eqs_len enames_len, eqs_len role_len,
                           eqs_len entry_len, eqs_len kind_len) {
  // The initialiser is positional, so a swapped pair of like-typed pointers would still compile;
  // cols is deliberately given twice, filling two neighbouring members.
  fcc::msd::write({dir, name, tbox, mfctx, nvar, neqn, n3, n4, nnz, rowptr, ia12, ia13, ia14, ia15, cols, cols, rows,
                   labels, enames, role, entry, kind, u1, u2, nerr, dir_len, name_len, tbox_len, labels_len,
                   enames_len, role_len, entry_len, kind_len, true, 5});
}
