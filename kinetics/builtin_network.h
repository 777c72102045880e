// The riser reader's steps that fill an empty mechanism slot with the
// built-in network and its call of the compiled network file, for the
// reader and for the tools that compile the network to a file. The capacities are the 24 of maxkin in their order;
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

// The compiled network file routine on a MechSlot: DIRECTION 1 reads, 2
// writes the file of the mechanism named in slot SLOT of NAMES (8
// characters each); TAG is the 10-character file tag; V the 24 capacities;
// the two counts receive ExtProdStartCount and ExtProdEntryCount of a read.
// Returns the error count.
i64 xks_slot(MechSlot& s, i64 direction, FText dir, char* names, i64 slot, char* tag, const i64* v, i64 err_unit,
             i64 log_unit, i64* start_count, i64* entry_count);

}  // namespace fcc::kin
