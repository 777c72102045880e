// A stand-in of the part of the riser's configuration reader that builds a
// network: it owns one mechanism data slot and the build scratch, presets
// them for the built-in mechanism and calls the generator, the
// post-processing and the counting routine in their calling form.
#pragma once

#include <cstdint>
#include <string>

#include "host/settings/hoststate.h"
#include "kinetics/maxkin.h"

namespace kintest {

using fcc::i64;
using namespace fcc::kin;

// The riser instance's first and third message units.
inline constexpr i64 kUnit1 = eqhost::kUnitErr;
inline constexpr i64 kUnit3 = eqhost::kUnitOut;

// The 24 capacities handed to the routines, in the order of maxkin.
struct Caps {
  i64 v[kMaxkinCount];
  Caps() {
    for (i64 k = 0; k < kMaxkinCount; ++k) v[k] = kMaxkin[k];
  }
  enum Ix {
    Species = 2,
    RxnClass = 5,
    SelClass = 6,
    ActGroup = 7,
    IntRxn = 10,
    RevRxn = 12,
    RCoef = 18,
    PCoef = 19,
    NgPtr = 20
  };
  Caps& set(Ix i, i64 value) {
    v[i] = value;
    return *this;
  }
};

// The slot and the scratch, zero at the start of every test (the test
// programs' main resets them, see fresh_state.h); reset() zeroes them again.
MechSlot& slot();
MechBuild& build();
void reset();

// The reader's presets for the built-in mechanism (catalyst system code as
// given: the reader itself always stores 13).
void preset_builtin(i64 catalyst_code = kCatalystBase);

// One call each; each returns the reader's generation error count after it.
i64 run_generator(const Caps& caps = Caps());
i64 run_postprocess(const Caps& caps = Caps(), i64 first_checked = 0);
i64 run_count(const Caps& caps = Caps());
// The reaction table alone; returns its own error count.
i64 run_reaction_table(const Caps& caps = Caps());

// Presets, generation, post-processing and counting, each only while no
// error has been counted; returns the error count.
i64 build_builtin(i64 catalyst_code = kCatalystBase, const Caps& caps = Caps());

// One call of the compiled network file routine on a slot, with the
// mechanism name in slot 1 of its own name table; returns the error count
// it added.
struct XksCall {
  i64 direction = 1;
  std::string dir;  // model directory
  std::string mech = "TESTNET";
  std::string tag = "TESTTAG";
  i64 slot = 1;
  Caps caps;
  // Out.
  std::string tag_out;
  i64 start_count = -7, entry_count = -7;
};
i64 run_xks(MechSlot& s, XksCall& call);

}  // namespace kintest
