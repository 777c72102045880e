// The catalyst mixer's storage: its registry and call context, the data of
// each instance (written at set-up, read by the later modes) and the
// family's scratch handed to the residuals. Constant-initialised static
// storage: loading the library runs nothing.
#pragma once

#include "circulation/mixer/rrcm_res.h"
#include "frame/registry.h"

namespace fcc::rrcm {

inline constexpr FamilyId kFamily{"RRCM", "EQS_RRCM", 5, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

inline constexpr i64 kNameLen = 32, kTitleLen = 80, kRepOptLen = 8;

struct InstanceData {
  char title[kTitleLen];
  i64 n;
  i64 units[4];
  double conv[44];
  i64 gopt[50];
  i64 cfgrec[10];     // read by no routine of the family
  double instw[10];   // handed unread to the coke thermal properties
  char repopt[kRepOptLen];
  i64 nvar, neqn, nnz;
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// The property array and the family word (frame/catstream.h).
using Scratch = catstream::CatScratch<kPropLen>;
Scratch& scratch();

// The report option of the reader's last reading (the reader's calling form
// has no place for it); the entry routine keeps it with the instance.
char* last_report_option();

}  // namespace fcc::rrcm
