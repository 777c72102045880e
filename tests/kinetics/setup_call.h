// The riser's side of a kinetic set-up (EQX_FCCINIT through the riser's
// call of it): an instance's records, the lists and the mechanism-name table
// beside the test slot, and the configuration file the riser's reader
// reads, written from the few statements the kinetic set-up depends on.
#pragma once

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "riser/riser.h"
#include "tests/support/riser_standin.h"
#include "tests/support/host_fixture.h"

namespace kintest {

// The statements of the instance's configuration file.
struct Config {
  std::string mech_file;  // FCC MECH FILE (empty: none)
  std::string mech_data;  // FCC MECH DATA (empty: none)
  std::string load_components = "ALL";   // LOAD KRT DATA
  std::string nonvolatile = "YES";       // NONV COKE CALC
  std::string nonvolatile_comp = "NO";   // NONV COKE COMP
  bool invalid_statement = false;         // one statement no reader takes
  std::string text() const {
    std::string t;
    if (!mech_file.empty()) t += "FCC MECH FILE = " + mech_file + "\n";
    if (!mech_data.empty()) t += "FCC MECH DATA = " + mech_data + "\n";
    t += "LOAD KRT DATA = " + load_components + "\n";
    t += "NONV COKE CALC = " + nonvolatile + "\n";
    t += "NONV COKE COMP = " + nonvolatile_comp + "\n";
    if (invalid_statement) t += "NO SUCH STATEMENT = 1\n";
    return t;
  }
};
inline Config& config() {
  static Config c;
  return c;
}

// The riser family's records of one instance, every word marked so that
// what the set-up writes shows.
struct Instance {
  fcc::risr::InstanceData d;
  Instance() {
    std::memset(static_cast<void*>(&d), 0, sizeof d);
    std::fill(std::begin(d.iopt), std::end(d.iopt), -9);
    std::fill(std::begin(d.topt), std::end(d.topt), -9);
    d.mechslot = 1;  // a free slot offered
  }
};

// The riser's lists beside the test slot, and its mechanism-name table
// (MAX_MECH names of 8 characters); reset_lists() marks every list entry.
fcc::risr::MechLists& lists();
void reset_lists();
char* mech_names();
std::string mech_name(i64 k);
void blank_names();

// One kinetic set-up of the instance, model "RISER1", on the test slot and
// table, with the configuration of config() written to RISER1.CFG in DIR
// (the model directory); returns its error count.
i64 run_setup(Instance& inst, const std::string& dir, const Caps& caps = Caps());

}  // namespace kintest
