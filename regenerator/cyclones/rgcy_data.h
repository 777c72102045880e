// The cyclone family's storage: its registry and call context, the data of
// each instance (written at set-up, read by the later modes), and the
// family's scratch handed to the residual routine.
#pragma once

#include <cstdint>

#include "frame/gascat.h"
#include "frame/registry.h"
#include "regenerator/cyclones/rgcy_res.h"

namespace fcc::rgcy {

inline constexpr FamilyId kFamily{"Cyclone", "EQS_RGCY", 1, SlotBy::Name, MaxBox::B};
static_assert(kFamily.max_models <= Registry::kCap);

using gascat::kCompNameLen, gascat::kGeneralOptions, gascat::kNameLen, gascat::kRepOptLen, gascat::kThermoOptions,
    gascat::kTitleLen;

// One instance's configuration, as the reader delivers it, and the
// molecular weights that the residual routine refreshes.
struct InstanceData : gascat::InstanceHead {
  i64 nc;
  i64 nums[kMaxComp];
  char names[kMaxComp][kCompNameLen];
  double mw[kMaxComp];
  i64 quench;
  double res15[15];
  char res80[80];
  i64 nvar, neqn, nnz;
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// Family scratch of the residual routine (frame/gascat.h).
static_assert(kThermoLen == gascat::kThermoLen && kThermoWork == gascat::kThermoWork);
using Scratch = gascat::Scratch<kCkLen>;
Scratch& scratch();

// The forward values of one generated routine's call (frame/gascat.h).
using FwdScratch = gascat::FwdScratch<kMaxVar, kMaxEqn, kCkLen, kMaxComp>;
FwdScratch& fwd_scratch();

using gascat::Active;
using gascat::Eval;

// One forward evaluation of the residuals or the twin over the current
// pass's directions (gascat::forward with the cyclone's lengths).
void forward(Eval which, const Call& c, const Offsets& o, const double* x, const double* g_x, i64 ldx, Active f,
             Active ck, Active rl, Active rv, Active r3, Active r4, Active r5, double* r6);

}  // namespace fcc::rgcy
