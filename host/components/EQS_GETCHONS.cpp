#include "host/components/compdb.h"
#include "host/eqs_host.h"

// Atoms of C, H, O, N and S per molecule, five words per component.
extern "C" void EQS_GETCHONS(const eqs_int* n, const eqs_int* nums, double* chons, eqs_int* ierr) {
  if (*n <= 0) return;
  eqhost::comp::ensure_loaded();
  for (eqs_int j = 0; j < *n; ++j) {
    const eqhost::comp::Component* c = eqhost::comp::get(nums[j]);
    for (int e = 0; e < 5; ++e) chons[5 * j + e] = c != nullptr ? c->atoms[e] : 0.0;
    if (c == nullptr) *ierr += 1;
  }
}
