// The catalyst splitter's storage: its registry and call context, the data
// of each instance (written at set-up, read by the later modes; the report
// option among them, so that each splitter reports as configured) and the
// family's scratch handed to the residuals. Constant-initialised static
// storage: loading the library runs nothing.
#pragma once

#include "circulation/splitter/rrcs_res.h"
#include "frame/registry.h"

namespace fcc::rrcs {

inline constexpr FamilyId kFamily{"RRCS", "EQS_RRCS", 3, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

inline constexpr i64 kNameLen = 32, kTitleLen = 80, kRepOptLen = 8;

struct InstanceData {
  char title[kTitleLen];
  double conv[44];
  i64 units[4];
  char repopt[kRepOptLen];
  i64 gopt[50];
  i64 n;
  double instw[10];  // handed unread to the coke thermal properties
  i64 nvar, neqn, nnz;
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// The property array and the family word (frame/catstream.h).
using Scratch = catstream::CatScratch<kPropLen>;
Scratch& scratch();

}  // namespace fcc::rrcs
