/*
 * Holds one static copy of each storage object behind reference accessors, so all callers share
 * state; slot 1 maps to g_data[0].
 */
#include "circulation/splitter/rrcs_data.h"

namespace fcc::rrcs {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
InstanceData g_data[kFamily.max_models];
Scratch g_scratch;

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
Scratch& scratch() { return g_scratch; }

}  // namespace fcc::rrcs
