/*
 * Fetches boiling points by component number; one not held gives 0.0 and counts an error.
 */
#include "host/components/compdb.h"
#include "host/eqs_host.h"

// Normal boiling points in degrees Rankine.
extern "C" void EQS_COMPNBP(const eqs_int* n, const eqs_int* nums, double* nbp, eqs_int* ierr) {
  if (*n <= 0) return;
  eqhost::comp::ensure_loaded();
  for (eqs_int j = 0; j < *n; ++j) {
    const eqhost::comp::Component* c = eqhost::comp::get(nums[j]);
    // Stored in kelvin: 373.15 * 1.8 = 671.67.
    nbp[j] = c != nullptr ? c->tb * 1.8 : 0.0;
    if (c == nullptr) *ierr += 1;
  }
}
