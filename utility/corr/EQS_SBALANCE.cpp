// Sulfur balance with hydrogen sulfide and oxygen (short model protocol):
// the sulfur in and out, its difference as hydrogen sulfide, the oxygen of
// the sulfur of X(5) and the shares of the sulfur in, held as products so a
// zero X(12) divides nothing. The host's "S", "O2" and "H2S" are looked up
// once per process, at the first set-up, and kept only when all three are
// found with positive molecular weights; a failure gives INFO = -1 with a
// box and the look-up is made again at the next set-up.
#include <string>

#include "frame/entry.h"
#include "host/text/ftext.h"
#include "utility/corr/corr.h"

namespace {

using fcc::i64;

// Family-wide, once per process: MW_S, MW_O2, MW_H2S.
bool found = false;
double mw_s = 0.0, mw_o2 = 0.0, mw_h2s = 0.0;

bool look_up(const char (&name)[32], i64 luerr, i64 lulog) {
  constexpr std::string_view kKeys[3] = {"S", "O2", "H2S"};
  double mw[3];
  for (int k = 0; k < 3; ++k) {
    char key[8];
    fcc::fassign(key, sizeof key, kKeys[k]);
    i64 num = 0, ierr = 0, one = 1;
    EQS_COMPLOAD(key, &num, &ierr, sizeof key);
    if (ierr == 0) EQS_COMPMW(&one, &num, &mw[k], &ierr);
    if (ierr > 0 || !(mw[k] > 0.0)) {
      fcc::corr::host_refused(name, luerr, lulog,
                              "The host holds no component \"" + std::string(kKeys[k]) + "\" with a molecular weight.");
      return false;
    }
  }
  mw_s = mw[0], mw_o2 = mw[1], mw_h2s = mw[2];
  found = true;
  return true;
}

}  // namespace

extern "C" void EQS_SBALANCE(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  using namespace fcc;
  if (*info != kModeSetup && *info != kModeResiduals) return;
  char name[32];
  corr::current_model(name);
  const i64 luerr = EQS_INT("STD", 3), lulog = EQS_INT("OUT", 3);
  if (!corr::counts_fit(name, luerr, lulog, *nvar, 24, *neqn, 13)) {
    *info = -1;
    return;
  }
  if (*info == kModeSetup) {
    i64 ierr = 0;
    EQS_KRTINIT(&ierr);
    if (ierr > 0) {
      corr::host_refused(name, luerr, lulog, "The host's component data could not be initialised.");
      *info = -1;
    } else if (!found && !look_up(name, luerr, lulog)) {
      *info = -1;
    }
    return;
  }
  if (!found) {
    *info = -1;
    return;
  }
  const auto X = [x](int i) { return x[i - 1]; };
  f[0] = X(12) - 0.01 * X(1) * X(6);
  f[1] = X(13) - 0.01 * (X(2) * X(7) + X(3) * X(8) + X(4) * X(9) + X(5) * X(10));
  f[2] = X(14) - X(12) + X(13);
  f[3] = X(15) - 0.01 * X(5) * X(10);
  f[4] = X(16) - mw_h2s * X(14) / mw_s - X(15);
  f[5] = mw_s * X(17) - 0.5 * X(15) * X(11) * mw_o2;
  f[6] = X(12) * X(18) - 100 * X(14);
  f[7] = X(12) * X(19) - 100 * X(15);
  f[8] = X(12) * X(20) - X(2) * X(7);
  f[9] = X(12) * X(21) - X(3) * X(8);
  f[10] = X(12) * X(22) - X(4) * X(9);
  f[11] = X(23) - X(18) - X(19) - X(20) - X(21) - X(22);
  f[12] = X(24) - mw_h2s * X(14) / mw_s;
}
