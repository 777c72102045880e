// Five sulfur correlations in the inputs X(2..4), each scaled by a base
// value: X(1) for the first four outputs, the fourth output X(33) for the
// fifth (short model protocol).
#include "frame/entry.h"
#include "utility/corr/corr.h"

extern "C" void EQS_SULFCOR(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  if (*info != fcc::kModeSetup && *info != fcc::kModeResiduals) return;
  if (!fcc::corr::counts_fit(*nvar, 34, *neqn, 5)) {
    *info = -1;
    return;
  }
  if (*info != fcc::kModeResiduals) return;
  const auto X = [x](int k) { return x[k - 1]; };
  for (int k = 1; k <= 5; ++k) {
    const double base = k < 5 ? X(1) : X(33);
    f[k - 1] = X(29 + k) -
               X(5 * k + 4) * base * (X(5 * k) + X(5 * k + 1) * X(2) + X(5 * k + 2) * X(3) + X(5 * k + 3) * X(4));
  }
}
