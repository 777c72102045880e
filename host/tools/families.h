// The model library's family table (host/family_table.h) as the tools read
// it: found by name (FCC_FAMILIES) in libfccmodels.so, loaded as the runner
// loads the dispatcher, so that the build command's builders, the runner's
// explanation of a failed set-up and the blocks the host describes are those
// of the library the tools run, never a list compiled into them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "host/family_table.h"

namespace eqhost::families {

// The rows of the loaded library's table, read once. Empty, with the reason
// in *WHY, when the library cannot be loaded, does not export the table, or
// its rows are not of the size this host reads.
std::span<const FccFamily> table(std::string* why = nullptr);

// A text field of a row ("" for none).
inline std::string_view text(const char* field) { return field != nullptr ? std::string_view(field) : std::string_view(); }

}  // namespace eqhost::families
