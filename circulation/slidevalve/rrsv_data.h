// The slide valve family's storage: its counter registry and call context,
// the data of each instance (written at set-up, read by the later modes),
// the family's scratch handed to the residual routine, and the flux
// equation's unit caches, which a successful set-up marks stale (they
// depend on the host's current units).
#pragma once

#include "circulation/slidevalve/rrsv_res.h"
#include "frame/gascat.h"
#include "frame/registry.h"

namespace fcc::rrsv {

inline constexpr FamilyId kFamily{"Slide Valve", "EQS_RRSV", 20, SlotBy::Counter, MaxBox::B};
static_assert(kFamily.max_models <= Registry::kCap);

using gascat::kCompNameLen, gascat::kGeneralOptions, gascat::kNameLen, gascat::kRepOptLen, gascat::kThermoOptions,
    gascat::kTitleLen;

// One instance's configuration, as the reader delivers it, and the block of
// 10 reals handed to the coke thermal properties (never written).
struct InstanceData : gascat::InstanceHead {
  i64 nc;
  i64 nums[kMaxComp];
  double res10[10];
  i64 nvar, neqn, nnz;
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);
// The configured component names of the last reading (only the reader reads them).
char* configured_names();

// Family scratch of the residual routine and the forward values of the
// generated routine's call (frame/gascat.h).
static_assert(kThermoLen == gascat::kThermoLen && kThermoWork == gascat::kThermoWork);
using Scratch = gascat::Scratch<kCkLen>;
Scratch& scratch();
using FwdScratch = gascat::FwdScratch<kMaxVar, kMaxEqn, kCkLen, kMaxComp>;
FwdScratch& fwd_scratch();

// The flux units of the residual routine and of its forward derivative;
// stale() has both looked up again at their next call.
FluxUnits& flux_units_plain();
FluxUnits& flux_units_fwd();
void flux_units_stale();

using gascat::Active;

// One forward evaluation of the residuals over the current pass's
// directions (gascat::forward with the valve's lengths).
void forward(const Call& c, const Offsets& o, const double* x, const double* g_x, i64 ldx, Active f, Active ck,
             Active rl, Active rv, Active r3, Active r4, Active r5, double* r6);

}  // namespace fcc::rrsv
