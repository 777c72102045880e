// The transfer line family's storage: its set-up counter and call context,
// the data of each instance (written at set-up, read by the later modes),
// and the family's scratch handed to the residual routine.
#pragma once

#include <cstdint>

#include "circulation/transferline/rrdp2_res.h"
#include "frame/gascat.h"
#include "frame/registry.h"

namespace fcc::rrdp2 {

// Every set-up takes the next of 20 slots, also for a model set up before.
inline constexpr FamilyId kFamily{"RRDP", "EQS_RRDP", 20, SlotBy::Counter, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

using gascat::kCompNameLen, gascat::kGeneralOptions, gascat::kNameLen, gascat::kRepOptLen, gascat::kThermoOptions,
    gascat::kTitleLen;

// One instance's configuration, as the reader delivers it.
struct InstanceData : gascat::InstanceHead {
  i64 nv;
  i64 nums[kMaxComp];
  char names[kMaxComp][kCompNameLen];
  i64 iopt[kOptWords];
  double res10[10];  // reserved: only handed on
  i64 nvar, neqn, nnz;
};

// Set while the console builder reads a configuration: a list without
// water then pauses the console after its box; a simulation's set-up never
// waits for the console.
bool& builder_reading();

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// Family scratch of the residual routine (frame/gascat.h).
static_assert(kThermoLen == gascat::kThermoLen && kThermoWork == gascat::kThermoWork);
using Scratch = gascat::Scratch<kCkWords>;
Scratch& scratch();

// The forward values of one generated routine's call (frame/gascat.h).
using FwdScratch = gascat::FwdScratch<kMaxVar, kMaxEqn, kCkUsed, kMaxComp>;
FwdScratch& fwd_scratch();

using gascat::Active;
using gascat::Eval;

// One forward evaluation of the residuals or the twin over the current
// pass's directions (gascat::forward with the transfer line's lengths).
void forward(Eval which, const Call& c, const Offsets& o, const double* x, const double* g_x, i64 ldx, Active f,
             Active ck, Active rl, Active rv, Active r3, Active r4, Active r5, double* r6);

}  // namespace fcc::rrdp2
