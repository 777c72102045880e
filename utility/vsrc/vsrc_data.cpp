// The value source's storage: its registry, call context and the data of
// its one instance.
#include "utility/vsrc/vsrc.h"

namespace fcc::vsrc {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
constinit InstanceData g_data[kFamily.max_models]{};

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }

}  // namespace fcc::vsrc
