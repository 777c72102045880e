// The lump-property model (short model protocol): the host's component data
// of the 19 kinetic lumps as equations (molecular weight, normal boiling
// point in the current temperature unit, gravity, carbon and hydrogen), and
// from the lumps' molar amounts their total, mean molecular weight and mass
// shares of a given total. Set-up finds each lump under its primary, else
// its fallback name; a lump the host holds under neither ends set-up with
// INFO = -1 and no message. The properties are kept only when every
// property and unit call succeeded; a refusal gives INFO = -1 with a box.
// Every call of modes 1 and 2 compares the host's block with the fixed
// layout (116 equations, at least 191 variables).
#include <algorithm>

#include "frame/entry.h"
#include "host/text/ftext.h"
#include "utility/corr/corr.h"
#include "utility/lmprp/lmprp.h"

namespace fcc::lmprp {

constexpr std::string_view kPrimary[kLumps] = {
    "FCC_C_Lump",    "FCC_G_Lump",    "FCC_L_P_Lump",  "FCC_L_N_Lump",  "FCC_L_AS_Lump",
    "FCC_L_A1_Lump", "FCC_L_A2_Lump", "FCC_H_P_Lump",  "FCC_H_N_Lump",  "FCC_H_AS_Lump",
    "FCC_H_A1_Lump", "FCC_H_A2_Lump", "FCC_H_A3_Lump", "FCC_R_P_Lump",  "FCC_R_N_Lump",
    "FCC_R_AS_Lump", "FCC_R_A1_Lump", "FCC_R_A2_Lump", "FCC_R_A3_Lump"};
constexpr std::string_view kFallback[kLumps] = {
    "C-LMP",    "G-LMP",    "L-P-LMP",  "L-N-LMP",  "L-AS-LMP", "L-A1-LMP", "L-A2-LMP",
    "H-P-LMP",  "H-N-LMP",  "H-AS-LMP", "H-A1-LMP", "H-A2-LMP", "H-A3-LMP", "R-P-LMP",
    "R-N-LMP",  "R-AS-LMP", "R-A1-LMP", "R-A2-LMP", "R-A3-LMP"};

namespace {

// Family-wide: one table for every block of the model type.
Lump table[kLumps];
bool ready = false;  // a set-up has once read the properties

// The properties of the lumps with component numbers NUMS into T; false
// (with a box) at the first refusal.
bool read_properties(const i64 (&nums)[kLumps], Lump (&t)[kLumps]) {
  char name[32];
  corr::current_model(name);
  const i64 luerr = EQS_INT("STD", 3), lulog = EQS_INT("OUT", 3), n = kLumps;
  double mw[kLumps], sg[kLumps], tb[kLumps], chons[5 * kLumps];
  i64 ierr = 0;
  EQS_COMPMW(&n, nums, mw, &ierr);
  EQS_COMPSPGR(&n, nums, sg, &ierr);
  EQS_COMPNBP(&n, nums, tb, &ierr);
  EQS_GETCHONS(&n, nums, chons, &ierr);
  if (ierr > 0) {
    corr::host_refused(name, luerr, lulog, "The host's properties of the lumps are incomplete.");
    return false;
  }
  i64 rankine = 0, current = 0, uerr = 0;
  char label[16];
  EQS_EUCINDEX("R", &rankine, &uerr, 1);
  EQS_EUCDEF("F", label, &current, &uerr, 1, sizeof label);
  if (uerr > 0 || rankine <= 0 || current <= 0) {
    corr::host_refused(name, luerr, lulog, "The host has no temperature unit for the boiling points.");
    return false;
  }
  for (i64 k = 0; k < kLumps; ++k) {
    EQS_EUCX(&rankine, &current, &tb[k], &tb[k], &uerr);
    t[k].num = nums[k];
    t[k].mw = mw[k], t[k].tb = tb[k], t[k].sg = sg[k];
    std::copy(chons + 5 * k, chons + 5 * k + 5, t[k].chons);
  }
  if (uerr > 0) {
    corr::host_refused(name, luerr, lulog, "The host could not convert the boiling points.");
    return false;
  }
  return true;
}

bool set_up() {
  i64 nums[kLumps];
  for (i64 k = 0; k < kLumps; ++k) {
    char key[32];
    i64 ierr = 0;
    fassign(key, sizeof key, kPrimary[k]);
    EQS_COMPLOAD(key, &nums[k], &ierr, sizeof key);
    if (ierr > 0) {
      ierr = 0;
      fassign(key, sizeof key, kFallback[k]);
      EQS_COMPLOAD(key, &nums[k], &ierr, sizeof key);
      if (ierr > 0) return false;
    }
    table[k].num = nums[k];
  }
  Lump t[kLumps];
  if (!read_properties(nums, t)) return false;
  std::copy(t, t + kLumps, table);
  ready = true;
  return true;
}

void residuals(const double* x, double* f) {
  const auto X = [x](i64 k) { return x[k - 1]; };
  double total = 0.0, weighted = 0.0;
  for (i64 k = 1; k <= kLumps; ++k) total += X(76 + k);
  for (i64 k = 1; k <= kLumps; ++k) weighted += table[k - 1].mw * X(76 + k);
  f[0] = X(96) - total;
  f[1] = X(96) * X(76) - weighted;
  for (i64 k = 1; k <= kLumps; ++k) {
    const Lump& l = table[k - 1];
    f[1 + k] = X(55 + k) * X(96) * X(76) - X(76 + k) * X(75) * l.mw;
    f[20 + k] = X(96 + k) - l.mw;
    f[39 + k] = X(115 + k) - l.tb;
    f[58 + k] = X(134 + k) - l.sg;
    f[77 + k] = X(153 + k) - l.chons[0];
    f[96 + k] = X(172 + k) - l.chons[1];
  }
}

}  // namespace

const Lump& lump(i64 k) { return table[k - 1]; }

}  // namespace fcc::lmprp

extern "C" void EQX_LMPRP(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  using namespace fcc;
  // Mode 10 would write the lumps' values back into the host's component
  // data behind an update flag that nothing sets: it returns at once.
  if (*info != kModeSetup && *info != kModeResiduals) return;
  if (!corr::counts_fit(*nvar, lmprp::kVars, *neqn, lmprp::kEqns)) {
    *info = -1;
    return;
  }
  if (*info == kModeSetup) {
    if (!lmprp::set_up()) *info = -1;
    return;
  }
  if (!lmprp::ready) {
    *info = -1;
    return;
  }
  lmprp::residuals(x, f);
}
