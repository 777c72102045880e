// Heat-of-reaction relations (short model protocol): mass and molar flows
// through the mass-per-mole factor, heats of reaction through the
// specific-per-molar energy factor, and the standard heat of cracking
// (-750.098 BTU/LB per percent of X(17)) in the current specific-energy
// unit. The factors are taken from the host's current units on every
// residual call, so a change of units takes effect at the next call; a
// unit the host refuses gives INFO = -1 with a box, at set-up already.
#include <string>

#include "frame/entry.h"
#include "utility/corr/corr.h"

namespace {

using fcc::i64;

// Family-wide: the message units of the last set-up.
i64 lustd = 0, luout = 0;

struct Factors {
  double fm, fe, fb;
};

// The current unit of the class of EXAMPLE; false (with a box) when the host has none.
bool unit_of(const char (&name)[32], const char* example, i64 len, i64& code) {
  char label[16];
  i64 ierr = 0;
  code = 0;
  EQS_EUCDEF(example, label, &code, &ierr, len, sizeof label);
  if (ierr == 0 && code > 0) return true;
  fcc::corr::host_refused(name, lustd, luout,
                          std::string("The host has no current unit of the class of ") + example + ".");
  return false;
}

// The factor of the unit group (left unit, right unit with exponent 1).
bool group_factor(const char (&name)[32], i64 left, i64 right, double& factor) {
  const i64 codes[2] = {left, right}, expo[2] = {0, 1}, two = 2;
  double offset = 0.0;
  i64 ierr = 0;
  factor = 0.0;
  EQS_EUCCONV(codes, expo, &two, &factor, &offset, &lustd, &luout, &ierr);
  if (ierr == 0 && factor > 0.0) return true;
  fcc::corr::host_refused(name, lustd, luout, "The host refuses a unit conversion of the current units.");
  return false;
}

bool factors(Factors& k) {
  char name[32];
  fcc::corr::current_model(name);
  i64 mass = 0, btu = 0, energy = 0, molar = 0, mbtu = 0, mbtumol = 0, ierr = 0;
  if (!unit_of(name, "KG/H", 4, mass)) return false;
  EQS_EUCINDEX("BTU/LB", &btu, &ierr, 6);
  if (ierr > 0 || btu <= 0) {
    fcc::corr::host_refused(name, lustd, luout, "The host has no unit BTU/LB.");
    return false;
  }
  if (!unit_of(name, "MJ/KG", 5, energy)) return false;
  const double one = 1.0;
  EQS_EUCX(&btu, &energy, &one, &k.fb, &ierr);
  if (ierr > 0) {
    fcc::corr::host_refused(name, lustd, luout, "The host refuses a unit conversion of the current units.");
    return false;
  }
  return unit_of(name, "LBMOL/H", 7, molar) && group_factor(name, mass, molar, k.fm) &&
         unit_of(name, "M BTU/LB", 8, mbtu) && unit_of(name, "M BTU/LBMOL", 11, mbtumol) &&
         group_factor(name, mbtu, mbtumol, k.fe);
}

}  // namespace

extern "C" void EQS_HRXN(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  using namespace fcc;
  if (*info != kModeSetup && *info != kModeResiduals) return;
  if (*info == kModeSetup) {
    lustd = EQS_INT("STD", 3), luout = EQS_INT("OUT", 3);
    i64 ierr = 0;
    EQS_KRTINIT(&ierr);
    char name[32];
    corr::current_model(name);
    if (ierr > 0) corr::host_refused(name, lustd, luout, "The host's component data could not be initialised.");
    Factors k{};
    if (!corr::counts_fit(name, lustd, luout, *nvar, 31, *neqn, 11) || ierr > 0 || !factors(k)) *info = -1;
    return;
  }
  char name[32];
  corr::current_model(name);
  Factors k{};
  if (!corr::counts_fit(name, lustd, luout, *nvar, 31, *neqn, 11) || !factors(k)) {
    *info = -1;
    return;
  }
  const auto X = [x](int i) { return x[i - 1]; };
  f[0] = k.fm * X(2) * X(21) - X(1);
  f[1] = k.fe * X(21) * X(22) - X(3);
  f[2] = k.fm * X(7) * X(23) - X(6);
  f[3] = k.fe * X(23) * X(24) - 0.01 * (100 - X(17)) * X(8);
  f[4] = X(25) - (-750.098) * X(17) * 0.01 * k.fb;
  f[5] = X(22) - X(24) - X(25) + X(26);
  f[6] = X(27) * X(19) - X(26) * X(20);
  f[7] = X(28) - X(26) - X(31);
  f[8] = X(29) * X(19) - X(20) * X(28);
  f[9] = X(30) - X(9) - X(10) - X(11) - X(12) - X(13) - X(14) - X(15);
  f[10] = 100 * X(31) - (X(16) + X(17) + X(30)) * X(18);
}
