// The library's family table (host/family_table.h: the row's fields), the
// one list of the library's families: the dispatcher routes by it, and the
// host's tools read it through FCC_FAMILIES (the build command's builders,
// the runner's explanation of a failed set-up, the blocks the host
// describes). A family is added by its row in frame/FCC_FAMILIES.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "host/family_table.h"

// The table: its first row, its length into *COUNT, the size of a row into
// *ROW_BYTES.
extern "C" const FccFamily* FCC_FAMILIES(int64_t* count, int64_t* row_bytes);

namespace fcc {

// The same rows, for the library's own use.
std::span<const FccFamily> families();

}  // namespace fcc
