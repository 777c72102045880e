// The standpipe family's storage: its set-up counter and call context, the
// data of each instance (written at set-up, read by the later modes), and
// the family's scratch handed to the residual routine.
#pragma once

#include <cstdint>

#include "circulation/standpipe/rrsp_res.h"
#include "frame/gascat.h"
#include "frame/registry.h"

namespace fcc::rrsp {

// The standpipe counts set-ups: a slot is never reused.
inline constexpr FamilyId kFamily{"Stand pipe", "EQS_RRSP", 20, SlotBy::Counter, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

using gascat::kCompNameLen, gascat::kGeneralOptions, gascat::kNameLen, gascat::kRepOptLen, gascat::kThermoOptions,
    gascat::kTitleLen;

// One instance's configuration, as the reader delivers it.
struct InstanceData : gascat::InstanceHead {
  i64 iopt[kIoptLen];
  i64 nv, vnums[kMaxComp];
  i64 na, anums[kMaxComp];
  double res10[kReserved];
  i64 nvar, neqn, nnz;
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// Family scratch: the residual routine's (frame/gascat.h) and the
// component-name work list of the reader.
static_assert(kThermoLen == gascat::kThermoLen && kThermoWork == gascat::kThermoWork);
struct Scratch : gascat::Scratch<kCkLen> {
  char names[kMaxComp][kCompNameLen];
};
Scratch& scratch();

// The forward values of one generated routine's call (frame/gascat.h).
using FwdScratch = gascat::FwdScratch<kMaxVar, kMaxEqn, kCkLen, kMaxComp>;
FwdScratch& fwd_scratch();

using gascat::Active;
using gascat::Eval;

// One forward evaluation of the residuals or the twin over the current
// pass's directions (gascat::forward with the standpipe's lengths).
void forward(Eval which, const Call& c, const Offsets& o, const double* x, const double* g_x, i64 ldx, Active f,
             Active ck, Active rl, Active rv, Active r3, Active r4, Active r5, double* r6);

}  // namespace fcc::rrsp
