// The catalyst source's storage: its registry and call context, and the
// data of each instance, written at set-up and read by the later modes.
#pragma once

#include <cstdint>

#include "frame/csrc_res.h"
#include "frame/registry.h"

namespace fcc::csrc {

inline constexpr FamilyId kFamily{"csrc", "EQS_CSRC", 1, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

// Lengths of the configuration's texts.
inline constexpr i64 kNameLen = 32, kTitleLen = 80, kElemLen = 40, kUnitTextLen = 16, kRepOptLen = 8;

// One instance's configuration, as the reader delivers it.
struct InstanceData {
  char title[kTitleLen];
  double conv[44];
  i64 units[4];
  char elem[6][kElemLen];
  double reserved, temp, pres, catmass, diam, catdens, cokedens, catcp, cokecp;
  double cokecomp[5];
  double nieq, cokemass;
  char compunit[kUnitTextLen];
  char repopt[kRepOptLen];
  i64 gopt[50];
  i64 nvar, neqn, nnz;
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// Family scratch handed to the residuals: the property array and the two
// words that reach the coke thermal properties' unread positions.
struct Scratch {
  double prop[kPropLen];
  double famw[10];
  double instw[10];
};
Scratch& scratch();

}  // namespace fcc::csrc
