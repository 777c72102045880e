/*
 * Owns the mixer family's static storage and hands it out by reference or pointer, so all callers
 * share the same objects.
 */
#include "circulation/mixer/rrcm_data.h"

namespace fcc::rrcm {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
InstanceData g_data[kFamily.max_models];
Scratch g_scratch;
char g_repopt[kRepOptLen];

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
// Slots count from 1: slot 1 is g_data[0], and the caller keeps within max_models.
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
Scratch& scratch() { return g_scratch; }
char* last_report_option() { return g_repopt; }

}  // namespace fcc::rrcm
