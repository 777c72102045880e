// The dispatcher's routes: the rows of the library's family table
// (frame/families.h) that have a model-type key, each naming the routine a
// block of that model type reaches and the routine's calling form. A routine
// that is not part of the loaded libraries has no address, and its key then
// gives the invalid-routine box; a model type is added by its family's row.
#pragma once

#include <cstdint>

#include "host/dsp_call.h"
#include "host/family_table.h"

namespace fcc {

// The row whose key the model type matches; nullptr when none does. The
// comparison covers the whole text as passed, the shorter side padded with
// blanks.
const FccFamily* dsp_match(const char* mdltype, std::int64_t len);

// The route of a row: its entry routine in its form.
inline DspRoute dsp_route(const FccFamily& f) { return {static_cast<DspForm>(f.form), f.entry}; }

}  // namespace fcc
