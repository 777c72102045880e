// The standpipe family's static storage: constant-initialised, nothing run at load.
#include "circulation/standpipe/rrsp_data.h"

namespace fcc::rrsp {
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

FwdScratch& fwd_scratch() {
  static constinit FwdScratch s{};
  return s;
}

}  // namespace fcc::rrsp
