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

namespace eqhost::programs {

// The rows of the loaded library's table, read once. Empty, with the reason
// in *WHY, when the library cannot be loaded, does not export the table, or
// its rows are not of the size this host reads.
std::span<const FccFamily> table(std::string* why = nullptr);

// The row of a block's family, looked up once when the block is loaded
// (Block::row) for everything the tools tell of a block by its family:
// the row a dispatcher block's model TYPE is the key of (BY_KEY) or a
// direct block's TYPE the routine of, as they are called; else the row
// whose entry routine is ENTRY (the routine its model files name);
// nullptr when none is.
const FccFamily* row_of(std::string_view entry, std::string_view type, bool by_key);

// The refusal of a dispatcher block NAME whose model TYPE is no row's key
// (ENTRY the routine its model files name): the types the library holds,
// the nearest of them, and what the block may write instead (its type left
// out, to take the one its model files name; the statement of a direct
// block for a routine the host calls directly). "" when a row has that
// key, or when the library's table is not loaded.
std::string type_refusal(std::string_view name, std::string_view type, std::string_view entry);

// A text field of a row ("" for none).
inline std::string_view text(const char* field) { return field != nullptr ? std::string_view(field) : std::string_view(); }

}  // namespace eqhost::programs
