/*
 * Runs a kinetic set-up through the riser's own reader, with the lists, name table and name work
 * space in static storage. What one set-up leaves there is seen by the next, until a test calls
 * reset_lists() and blank_names().
 */
#include "tests/kinetics/setup_call.h"

#include <fstream>

namespace kintest {

namespace {
fcc::risr::MechLists g_lists;
fcctest::Text<MECH_NAME_LEN> g_names[MAX_MECH];
char g_ws[MAX_SPECIES][fcc::risr::kWsNameLen];
}  // namespace

fcc::risr::MechLists& lists() { return g_lists; }
void reset_lists() {
  std::fill(std::begin(g_lists.comp_no), std::end(g_lists.comp_no), -5);
  std::fill(std::begin(g_lists.final_comp_no), std::end(g_lists.final_comp_no), -5);
  std::fill(std::begin(g_lists.final_species), std::end(g_lists.final_species), -5);
  std::fill(std::begin(g_lists.element), std::end(g_lists.element), 0);
}
char* mech_names() { return g_names[0].c; }
std::string mech_name(i64 k) { return g_names[k - 1].str(); }
void blank_names() { std::fill(mech_names(), mech_names() + MAX_MECH * MECH_NAME_LEN, ' '); }

i64 run_setup(Instance& inst, const std::string& dir, const Caps& caps) {
  {
    // The inner block closes the stream, so the file is complete before kinetic_setup reads it.
    std::ofstream f(dir + "RISER1.CFG", std::ios::trunc);
    f << config().text();
  }
  fcctest::Text<48> d(dir);
  fcctest::Text<32> model("RISER1");
  return fcc::risr::kinetic_setup(d.c, model.c, inst.d, slot(), lists(), build(), mech_names(), &g_ws[0][0], caps.v,
                                  kUnit1, kUnit3);
}

}  // namespace kintest
