// What the runner can tell about a block whose set-up failed, beyond the
// model's own messages, from the loaded library's family table
// (host/programs/families.h): the limit of instances of its model type that the
// library holds (the family's MAX_MODELS), when the block is one past it;
// otherwise, for a family that reads a configuration file, the file it
// expected and whether it exists.
#pragma once

#include <cstddef>
#include <string>

#include "host/runner/plant.h"

namespace eqhost::runner {

// What to tell of block b (0-based) of the plant, as a fault of its block
// statement ("block \"B\": ..."); empty when there is nothing to tell (a
// model type that reads no configuration and has room).
std::string explain_setup(const Plant& p, std::size_t b);

// Does the block's family read a configuration file at its set-up?
bool reads_configuration(const Block& k);

}  // namespace eqhost::runner
