// The feed blender's storage: its registry and call context, the data of
// each instance (written by the configuration reader at set-up and read by
// every later call) and the family's scratch arrays.
#pragma once

#include "feed/fbln.h"
#include "frame/registry.h"

namespace fcc::fbln {

inline constexpr FamilyId kFamily{"FBLN", "EQS_FBLN", kMaxModels, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

// One instance's configuration, as the reader delivers it.
struct InstanceData {
  char title[kTitleLen];
  i64 iopt[5];
  double conv[kConvWords];
  i64 units[4];
  i64 nf, nl, np, nr;
  char feeds[kMaxList][kNameLen];
  char lumps[kMaxList][kNameLen];
  char lumpcomp[kMaxList][kNameLen];
  i64 compnums[kMaxList];
  double mws[kMaxList];
  char props[kMaxList][kNameLen];
  char recycles[kMaxList][kNameLen];
  i64 rmap[kMaxList];
  i64 gopt[kGeneralWords];
  i64 topt[kThermoWords];
  i64 nvar, neqn, nnz;
};

// The configuration reader (EQS_FBLNCFG) of model NAME in directory DIR
// (48 and 32 characters) into D, which receives its counts.
void read_configuration(const char* dir, const char* name, InstanceData& d, const i64* luerr, const i64* lulog,
                        i64* ierr);

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// Six arrays of family storage that the entry routine hands to a member;
// their content is the member's own business.
struct Store {
  double s1[kStore1], s2[kStore2], s3[kStore3], s4[kStore3], s5[kStore3], s6[kStore3];
};
// One set for the residuals, one for the Jacobian.
Store& residual_store();
Store& jacobian_store();

}  // namespace fcc::fbln
