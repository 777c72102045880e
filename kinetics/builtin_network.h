// The riser reader's steps that fill an empty mechanism slot with the
// built-in network, for the reader and for the tools that compile the
// network to a file. The capacities are the 24 of maxkin in their order;
// U1 and U3 are the riser instance's first and third message units.
#pragma once

#include "kinetics/maxkin.h"

namespace fcc::kin {

// The presets: KinOptions words 1-10 (word 5 kept), no key species or
// atoms, empty reaction lists, the catalyst and generator option records,
// a generation error count of 0.
void preset_builtin(MechSlot& s, MechBuild& b, i64 catalyst_code);
// Each step once; each returns the generation error count after it.
i64 generate(MechSlot& s, MechBuild& b, const i64* caps, FText model, i64 u1, i64 u3);
i64 postprocess(MechSlot& s, MechBuild& b, const i64* caps, i64 first_checked, i64 u1, i64 u3);
i64 count(MechSlot& s, MechBuild& b, const i64* caps, FText model, i64 u1, i64 u3);
// The presets (catalyst system code 13) and the three steps.
i64 fill_builtin(MechSlot& s, MechBuild& b, const i64* caps, FText model, i64 u1, i64 u3);

}  // namespace fcc::kin
