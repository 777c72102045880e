// Four linear specific-gravity corrections of the inputs X(1..3), outputs
// X(20..23) from the bases 0.74, 0.878, 1.173 and 1.347 (short model
// protocol).
#include "frame/entry.h"
#include "utility/corr/corr.h"

extern "C" void EQS_SPGRCOR(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  if (*info != fcc::kModeSetup && *info != fcc::kModeResiduals) return;
  if (!fcc::corr::counts_fit(*nvar, 23, *neqn, 4)) {
    *info = -1;
    return;
  }
  static constexpr double kBase[4] = {0.74, 0.878, 1.173, 1.347};
  if (*info == fcc::kModeResiduals) fcc::corr::linear_corrections(x, f, 4, kBase);
}
