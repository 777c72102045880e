/*
 * Holds the family's one set of constant-initialised objects and hands out references to them, so
 * callers share and change the same state; instance slots count from 1.
 */
#include "regenerator/densebed/rgdb_data.h"

namespace fcc::rgdb {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
constinit InstanceData g_data[kFamily.max_models]{};
constinit FamilyWords g_family{};

}  // namespace

bool& build_wrote_files() {
  static bool wrote = false;
  return wrote;
}

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
FamilyWords& family() { return g_family; }

}  // namespace fcc::rgdb
