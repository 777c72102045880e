// The effluent calculation's entry routine (short model protocol, called by
// the host directly). Set-up counts on from the slot the host last wrote
// into the family's word (no limit), readies the host's component data and
// takes the 49 components' molecular weights and the mass-per-mole factor
// of the current units; every call of modes 1 and 2 compares the host's
// block with the fixed layout (127 equations, at least 190 variables).
// What set-up takes from the host is kept only when every look-up
// succeeded; a failed one gives INFO = -1 with a box naming it.
#include <algorithm>
#include <string>

#include "frame/entry.h"
#include "host/text/ftext.h"
#include "utility/corr/corr.h"
#include "utility/effl/effl.h"

namespace {

using fcc::i64;
namespace effl = fcc::effl;

// Family-wide: one copy, the last good set-up's, for every instance.
struct Family {
  i64 word = 0;  // the set-up counter and the host's current slot
  char name[32] = {};
  i64 luerr = 0, lurpt = 0, lulog = 0;
  double mw[effl::kComponents] = {};
  double fac = 0.0;
  bool ready = false;
};
Family fam;

// The host's data of the table: component numbers, molecular weights and
// the mass-per-mole factor; false (with a box) at the first refusal.
bool look_up(double (&mw)[effl::kComponents], double& fac) {
  i64 nums[effl::kComponents];
  for (i64 i = 0; i < effl::kComponents; ++i) {
    char key[10];
    fcc::fassign(key, sizeof key, effl::kNames[i]);
    i64 ierr = 0;
    EQS_COMPLOAD(key, &nums[i], &ierr, sizeof key);
    if (ierr > 0 || nums[i] <= 0) {
      fcc::corr::host_refused(fam.name, fam.luerr, fam.lulog,
                              "The host holds no component \"" + std::string(effl::kNames[i]) + "\".");
      return false;
    }
  }
  const i64 n = effl::kComponents;
  i64 ierr = 0;
  EQS_COMPMW(&n, nums, mw, &ierr);
  for (i64 i = 0; i < n; ++i)
    if (ierr > 0 || !(mw[i] > 0.0)) {
      fcc::corr::host_refused(fam.name, fam.luerr, fam.lulog,
                              "The host has no molecular weight of \"" + std::string(effl::kNames[i]) + "\".");
      return false;
    }
  i64 codes[2] = {0, 0};
  const char* examples[2] = {"KG/H", "LBMOL/H"};
  for (int k = 0; k < 2; ++k) {
    char label[16];
    ierr = 0;
    EQS_EUCDEF(examples[k], label, &codes[k], &ierr, 4 + 3 * k, sizeof label);
    if (ierr > 0 || codes[k] <= 0) {
      fcc::corr::host_refused(fam.name, fam.luerr, fam.lulog,
                              "The host has no current unit of the class of " + std::string(examples[k]) + ".");
      return false;
    }
  }
  const i64 expo[2] = {0, 1}, two = 2;
  double offset = 0.0;
  fac = 0.0;
  ierr = 0;
  EQS_EUCCONV(codes, expo, &two, &fac, &offset, &fam.luerr, &fam.lulog, &ierr);
  if (ierr > 0 || !(fac > 0.0)) {
    fcc::corr::host_refused(fam.name, fam.luerr, fam.lulog, "The mass-per-mole factor is not positive.");
    return false;
  }
  return true;
}

// Every call: the host writes the slot of the instance it evaluates into
// the family's word.
void current(i64* info) {
  EQS_MODLINIT(&fam.word, fam.name, &fam.luerr, &fam.lurpt, &fam.lulog, info, sizeof fam.name);
}

}  // namespace

extern "C" void EQX_EFFLCALC(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  using namespace fcc;
  if (*info == kModeSetup) {
    ++fam.word;
    EQS_MODLINIT(&fam.word, fam.name, &fam.luerr, &fam.lurpt, &fam.lulog, info, sizeof fam.name);
    if (*info != kModeSetup) return;
    bool good = corr::counts_fit(fam.name, fam.luerr, fam.lulog, *nvar, effl::kVars, *neqn, effl::kEqns);
    i64 ierr = 0;
    EQS_KRTINIT(&ierr);
    if (ierr > 0) {
      corr::host_refused(fam.name, fam.luerr, fam.lulog, "The host's component data could not be initialised.");
      good = false;
    }
    double mw[effl::kComponents], fac = 0.0;
    if (good && look_up(mw, fac)) {
      std::copy(mw, mw + effl::kComponents, fam.mw);
      fam.fac = fac;
      fam.ready = true;
    } else {
      good = false;
    }
    current(info);
    if (!good) *info = -1;
    return;
  }
  current(info);
  if (*info != kModeResiduals) return;
  if (!corr::counts_fit(fam.name, fam.luerr, fam.lulog, *nvar, effl::kVars, *neqn, effl::kEqns) || !fam.ready) {
    *info = -1;
    return;
  }
  effl::residuals(x, fam.mw, fam.fac, f);
}
