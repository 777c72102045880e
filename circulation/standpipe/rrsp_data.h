// The standpipe family's storage: its set-up counter and call context, the
// data of each instance (written at set-up, read by the later modes), and
// the family's scratch handed to the residual routine.
#pragma once

#include <cstdint>

#include "circulation/standpipe/rrsp_res.h"
#include "frame/registry.h"

namespace fcc::rrsp {

// The standpipe counts set-ups: a slot is never reused.
inline constexpr FamilyId kFamily{"Stand pipe", "EQS_RRSP", 20, SlotBy::Counter, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

// Lengths of the configuration's texts and sizes of its blocks.
inline constexpr i64 kNameLen = 32, kTitleLen = 80, kRepOptLen = 8, kCompNameLen = 32;
inline constexpr i64 kThermoOptions = 75, kGeneralOptions = 50, kFactors = 44;

// One instance's configuration, as the reader delivers it.
struct InstanceData {
  char title[kTitleLen];
  char repopt[kRepOptLen];
  i64 iopt[kIoptLen];
  i64 gopt[kGeneralOptions];
  i64 topt[kThermoOptions];
  i64 units[4];
  double conv[kFactors];
  i64 nv, vnums[kMaxComp];
  i64 na, anums[kMaxComp];
  double res10[kReserved];
  i64 nvar, neqn, nnz;
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// Family scratch: the component-name work list of the reader, the
// coke-property block, the word handed to the coke thermal properties, the
// two thermodynamic result blocks and the four thermodynamic work arrays.
struct Scratch {
  char names[kMaxComp][kCompNameLen];
  double ck[kCkLen];
  double famw;
  double rl[kThermoLen], rv[kThermoLen];
  double r3[kThermoWork], r4[kThermoWork], r5[kThermoWork], r6[kThermoWork];
};
Scratch& scratch();

// The forward values of one generated routine's call (the residuals' or the
// twin's: one runs at a time).
struct FwdScratch {
  Fwd x[kMaxVar], f[kMaxEqn];
  Fwd ck[kCkLen], rl[kThermoLen], rv[kThermoLen];
  Fwd r3[kMaxComp], r4[kMaxComp], r5[kMaxComp];
};
FwdScratch& fwd_scratch();

// An active array of the generated calling form: values, derivative rows
// (element e's derivatives from g + e * ld) and the leading dimension.
struct Active {
  double* v;
  double* g;
  i64 ld;
};

// One forward evaluation of the residuals or the twin over the current
// pass's directions: X, F, CK, RL, RV and R3..R5 moved into the forward
// scratch and out again (F as far as rows were written).
enum class Eval { Residuals, Twin };
void forward(Eval which, const Call& c, const Offsets& o, const double* x, const double* g_x, i64 ldx, Active f,
             Active ck, Active rl, Active rv, Active r3, Active r4, Active r5, double* r6);

}  // namespace fcc::rrsp
