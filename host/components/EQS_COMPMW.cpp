/*
 * Fills mw with molecular weights by component number; a number not held gives 0.0 and counts one
 * error.
 */
#include "host/components/compdb.h"
#include "host/eqs_host.h"

extern "C" void EQS_COMPMW(const eqs_int* n, const eqs_int* nums, double* mw, eqs_int* ierr) {
  if (*n <= 0) return;
  eqhost::comp::ensure_loaded();
  for (eqs_int j = 0; j < *n; ++j) {
    const eqhost::comp::Component* c = eqhost::comp::get(nums[j]);
    mw[j] = c != nullptr ? c->mw : 0.0;
    if (c == nullptr) *ierr += 1;
  }
}
