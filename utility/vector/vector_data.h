// The vector math model's storage: its registry and call context, the
// configuration of each instance (written at set-up, read by the later
// modes), the counts of the last set-up and the published property-curve
// block.
#pragma once

#include "frame/registry.h"
#include "utility/vector/vector.h"

namespace fcc::vect {

inline constexpr FamilyId kFamily{"VECTOR", "EQS_VECTOR.cpp", kMaxModels, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

Registry& registry();
Instance& context();
// The configuration of slot 1 .. MAX_MODELS (the caller has checked the slot).
VectCfg& instance(i64 slot);
// The counts the reader computed at the last set-up.
Counts& last_counts();

// The property-curve block of one instance, published by a mode-201 call
// and collected once by GET_PCUR; every other call but set-up empties it.
struct Published {
  double value = 1e35;
  double scale = 1.0;
  i64 offset = 0;
  char curve[kCurveLen] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  i64 count = 0;
  char names[kMaxElements][kCurveLen] = {};  // the first count are meaningful
};
Published& published();
// Empty the block: value 1e35, scale 1.0, offset 0, blank curve, count 0
// (the element names stay, no longer counted).
void empty(Published& p);

}  // namespace fcc::vect
