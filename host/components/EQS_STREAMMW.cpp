#include "host/components/compdb.h"
#include "host/eqs_host.h"

// sum(x_i MW_i), not normalised; a number the host does not hold adds nothing.
extern "C" void EQS_STREAMMW(const eqs_int* n, const eqs_int* nums, const double* x, double* mw) {
  double s = 0.0;
  if (*n > 0 && eqhost::comp::ensure_loaded()) {
    for (eqs_int j = 0; j < *n; ++j) {
      const eqhost::comp::Component* c = eqhost::comp::get(nums[j]);
      if (c != nullptr) s += x[j] * c->mw;
    }
  }
  *mw = s;
}
