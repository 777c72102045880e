// Two linear octane corrections of the inputs X(1..3), outputs X(12), X(13)
// from the bases 89.7 and 14.1 (short model protocol, called by the host).
#include "frame/entry.h"
#include "utility/corr/corr.h"

extern "C" void EQS_RONCOR(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  if (*info != fcc::kModeSetup && *info != fcc::kModeResiduals) return;
  if (!fcc::corr::counts_fit(*nvar, 13, *neqn, 2)) {
    *info = -1;
    return;
  }
  static constexpr double kBase[2] = {89.7, 14.1};
  if (*info == fcc::kModeResiduals) fcc::corr::linear_corrections(x, f, 2, kBase);
}
