#include "feed/fbln_data.h"

namespace fcc::fbln {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
InstanceData g_data[kFamily.max_models];
Store g_residual_store, g_jacobian_store;

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
Store& residual_store() { return g_residual_store; }
Store& jacobian_store() { return g_jacobian_store; }

}  // namespace fcc::fbln
