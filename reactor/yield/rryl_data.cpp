/*
 * Holds the family's static storage and hands out references to it, so callers share the same
 * objects.
 */
#include "reactor/yield/rryl_data.h"

namespace fcc::rryl {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
InstanceData g_data[kFamily.max_models];
PropArrays g_res_props, g_jac_props;
i64 g_setups = 0;

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
// Slots count from 1, so slot 1 is g_data[0].
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
PropArrays& residual_props() { return g_res_props; }
PropArrays& jacobian_props() { return g_jac_props; }
i64 setups() { return g_setups; }
void count_setup() { ++g_setups; }

}  // namespace fcc::rryl
