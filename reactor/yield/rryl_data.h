// The yield model's storage: its registry and call context, the data of its
// one instance (written at set-up, read by the later modes), the two sets of
// property work arrays that the entry lends to the residuals and to the
// Jacobian, and the set-up count that tells the routines' caches of the
// process-wide constants when to fill again. Constant-initialised static
// storage; nothing runs at load.
#pragma once

#include <cstdint>

#include "frame/registry.h"
#include "reactor/yield/rryl.h"

namespace fcc::rryl {

inline constexpr FamilyId kFamily{"RRYL", "EQS_RRYL", 1, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

inline constexpr int kOptionWords = 15, kFactorWords = 44, kUnitWords = 4, kGeneralWords = 50, kThermoWords = 75;
inline constexpr int kSmallResult = 20, kLargeResult = 175;

// One instance's configuration, as the reader delivers it.
struct InstanceData {
  char title[kTitleLen];
  i64 iopt[kOptionWords];
  double conv[kFactorWords];
  i64 unitc[kUnitWords];
  i64 nz;
  char zones[kZoneCap][kZoneLen];
  i64 comp[kListCap];
  double mw[kListCap];
  i64 gopt[kGeneralWords];
  i64 topt[kThermoWords];
  i64 nvar, neqn, nnz;
};

// The results of one property call: liquid and vapour (20 words), then the
// four per-component arrays.
struct PropArrays {
  double rl[kSmallResult], rv[kSmallResult];
  double r3[kLargeResult], r4[kLargeResult], r5[kLargeResult], r6[kLargeResult];
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);
// The set lent to the residual routine and the set lent to the Jacobian.
PropArrays& residual_props();
PropArrays& jacobian_props();

// Successful set-ups of the process so far: a cache filled before the last
// set-up is filled again (new thermo options or units never meet old volumes).
i64 setups();
void count_setup();

}  // namespace fcc::rryl
