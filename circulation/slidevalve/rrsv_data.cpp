// The slide valve family's static storage: constant-initialised, nothing run at load.
#include "circulation/slidevalve/rrsv_data.h"

namespace fcc::rrsv {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
InstanceData g_data[kFamily.max_models];
char g_names[kMaxComp * kCompNameLen];
Scratch g_scratch;
constinit FluxUnits g_units_plain{};
constinit FluxUnits g_units_fwd{};

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
// Slots count from 1, so slot 1 is g_data[0] and slot 20 is g_data[19]; the index is not checked
// here.
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
char* configured_names() { return g_names; }
Scratch& scratch() { return g_scratch; }
FluxUnits& flux_units_plain() { return g_units_plain; }
FluxUnits& flux_units_fwd() { return g_units_fwd; }
// Both caches are filled separately, so both flags must fall; the old factors stay in place until
// lookup_units succeeds and overwrites them.
void flux_units_stale() {
  g_units_plain.done = false;
  g_units_fwd.done = false;
}

FwdScratch& fwd_scratch() {
  static constinit FwdScratch s{};
  return s;
}

}  // namespace fcc::rrsv
