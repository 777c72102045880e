#include "tests/support/process_state.h"

#include "host/components/compdb.h"
#include "host/driver/qlvdriver.h"
#include "host/modelfiles/modelfiles.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/support/library_state.h"

namespace fcctest {

void restore_process_state() {
  // The library: registries and set-up counters, first-call caches, the
  // mechanism data slot, the distributed blocks, instance data, scratch.
  restore_library_state();
  // The models hold no units now: the host may choose its units again.
  eqhost::units::forget_looked_up();
  // The host: settings, units and the model-to-slot table; then what a host
  // process keeps for its whole life: the component data (loaded again at
  // the next look-up), the current units set by class, the distributed
  // models' block numbers, the driver's recorded capacities and point, the
  // record of model-file writes.
  eqhost::reset();
  eqhost::comp::unload();
  eqhost::units::clear_overrides();
  eqhost::dist::forget_block_names();
  eqhost::dist::recorded_capacities() = {};
  eqhost::dist::current_point() = {};
  eqhost::mdl::clear_write_record();
}

}  // namespace fcctest
