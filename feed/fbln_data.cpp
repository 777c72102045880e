/*
 * Keeps the feed blender's state in file-local objects with static storage and lends it out by
 * reference, so all callers share one registry, one call context, one table of instance data and
 * two scratch stores.
 */
#include "feed/fbln_data.h"

namespace fcc::fbln {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
InstanceData g_data[kFamily.max_models];
Store g_residual_store, g_jacobian_store;

}  // namespace

void read_configuration(const char* dir, const char* name, InstanceData& d, const i64* luerr, const i64* lulog,
                        i64* ierr) {
  // The trailing lengths follow the order of the eight character arguments: dir, name, title,
  // feeds, lumps, lumpcomp, props, recycles.
  EQS_FBLNCFG(dir, name, d.title, d.iopt, d.conv, d.units, &d.nf, &d.nl, &d.np, &d.feeds[0][0], &d.lumps[0][0],
              &d.lumpcomp[0][0], d.compnums, d.mws, &d.props[0][0], &d.nr, &d.recycles[0][0], d.rmap, d.gopt, d.topt,
              &d.nvar, &d.neqn, &d.nnz, luerr, lulog, ierr, 48, kNameLen, kTitleLen, kNameLen, kNameLen, kNameLen,
              kNameLen, kNameLen);
}

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
// Slot 1 is g_data[0]; a slot of 0 would index before the array.
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
Store& residual_store() { return g_residual_store; }
Store& jacobian_store() { return g_jacobian_store; }

}  // namespace fcc::fbln
