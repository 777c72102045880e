// The transfer line family's static storage: constant-initialised, nothing
// run at load.
#include "circulation/transferline/rrdp2_data.h"

namespace fcc::rrdp2 {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
InstanceData g_data[kFamily.max_models];
Scratch g_scratch;
bool g_builder_reading = false;

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
Scratch& scratch() { return g_scratch; }
bool& builder_reading() { return g_builder_reading; }

FwdScratch& fwd_scratch() {
  static constinit FwdScratch s{};
  return s;
}

}  // namespace fcc::rrdp2
