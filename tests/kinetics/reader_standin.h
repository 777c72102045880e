// A stand-in of the riser's configuration reader EQX_RISRCFG, as far as the
// kinetic set-up relies on it: it takes the mechanism a test configures (a
// compiled network file, a named data set or the built-in network), reuses
// a slot of that name or names the offered one and fills it, and copies the
// slot's thermo options to the instance. And the riser's side of a call of
// EQX_FCCINIT: the instance's arrays and the mechanism-name table.
#pragma once

#include <string>

#include "tests/kinetics/setup_call.h"

namespace kintest {

struct ReaderConfig {
  std::string mech_file;  // FCC MECH FILE (empty: none)
  std::string mech_data;  // FCC MECH DATA (empty: none)
  // The instance's riser option words 39, 41 and 42.
  i64 load_components = 2, nonvolatile = 1, nonvolatile_comp = 0;
  i64 config_errors = 0;  // errors the configuration file itself gives
  // What the reader saw.
  int calls = 0;
  int file_reads = 0;
  i64 instance_count_seen = -1;
  bool arrays_ok = true;  // every array it was handed is the stand-in slot's
};
ReaderConfig& reader();

// The riser family's mechanism-name table (MAX_MECH names of 8 characters).
char* mech_names();
std::string mech_name(i64 k);

// One kinetic set-up of the instance on the stand-in slot and the name
// table; returns its error count.
inline i64 run_setup(Instance& inst, const std::string& dir, const Caps& caps = Caps()) {
  return call_fccinit(slot(), mech_names(), inst, dir, caps);
}

// The reader's option defaults of an instance (and of a built slot).
void preset_riser_options(i64* opt);

}  // namespace kintest
