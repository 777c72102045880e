// The share words of variable labels, as the runner's judgements name
// them: the one table is host/units/labels.h's.
#pragma once

#include <string_view>

#include "host/units/labels.h"

namespace eqhost::runner {

using labels::ShareWord;
using labels::kShareWords;

// The share word a label ends in (nullptr when none), its point tag aside.
inline const ShareWord* label_share(std::string_view label) { return labels::share_of(label); }

}  // namespace eqhost::runner
