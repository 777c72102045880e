/*
 * Runs the stages of a mechanism build on one slot and one build record kept for the whole
 * program. The stages depend on what earlier ones left there: preset, generate, postprocess, then
 * count. Tests can reach the same records between stages, and reset clears them. run_xks differs
 * in working on a slot that its caller supplies.
 */
#include "tests/support/riser_standin.h"

#include <cstring>

#include "kinetics/builtin_network.h"
#include "tests/support/host_fixture.h"

namespace kintest {

namespace {
MechSlot g_slot;
MechBuild g_build;
fcctest::Text<32> model("RISER1");
// One word stands in for the many arguments of EQX_XCCRXN that have no table here, so they all
// share the same storage.
i64 unused = 0;
}  // namespace

MechSlot& slot() { return g_slot; }
MechBuild& build() { return g_build; }

// Clears both records byte by byte, so they must remain types for which zero bytes are a valid
// state. References from slot() and build() stay good, since the objects are not replaced.
void reset() {
  std::memset(static_cast<void*>(&g_slot), 0, sizeof g_slot);
  std::memset(static_cast<void*>(&g_build), 0, sizeof g_build);
}

void preset_builtin(i64 catalyst_code) { fcc::kin::preset_builtin(g_slot, g_build, catalyst_code); }

i64 run_generator(const Caps& c) {
  return generate(g_slot, g_build, c.v, fcc::FText(model.c, model.len()), kUnit1, kUnit3);
}

i64 run_postprocess(const Caps& c, i64 first_checked) {
  return postprocess(g_slot, g_build, c.v, first_checked, kUnit1, kUnit3);
}

i64 run_count(const Caps& c) { return count(g_slot, g_build, c.v, fcc::FText(model.c, model.len()), kUnit1, kUnit3); }

i64 run_reaction_table(const Caps& c) {
  MechSlot& s = g_slot;
  MechBuild& b = g_build;
  // Local copies provide addresses, as the routine takes its unit numbers by pointer.
  const i64 unit1 = kUnit1, unit3 = kUnit3;
  i64 errors = 0;
  EQX_XCCRXN(model.c, &c.v[9], &c.v[10], &c.v[11], &c.v[12], &c.v[13], &c.v[14], &c.v[15], &c.v[16], &c.v[17], &c.v[18],
             &c.v[19], &c.v[21], &c.v[22], b.CatalystOptions, &unused, s.KinSpeciesHeader, s.SpeciesCompId,
             &s.SpeciesRecord[0][0], s.SpeciesMW, &s.SpeciesId[0][0], s.SpeciesIdLen, &s.SpeciesName[0][0],
             s.SpeciesNameLen, s.KinKeySpecies, s.KinOptions, &s.ReactionClassRecord[0][0], b.RxnClassSlot,
             &s.SelClassInt[0][0], b.SelClassList, &s.FirstAddinRxn, &s.NIntRxn, &unused, &s.ReactionRecord[0][0],
             s.RxnReacStart, s.RxnProdStart, s.RxnReacSpecies, s.RxnProdSpecies, s.RxnReacCoef, s.RxnProdCoef, &unused,
             &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
             &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
             &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
             &b.RxnReacNext, &b.RxnProdNext, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
             &unused, &unused, b.GenReacSpecies, b.GenProdSpecies, &unused, b.GenReacCoef, b.GenProdCoef, &unused,
             &unused, &unused, &unused, &unused, &unused, &unused, &unit3, &unit1, &unit3, &errors, model.len(),
             SPECIES_TEXT_LEN, SPECIES_TEXT_LEN);
  return errors;
}

// Stops at the first failing stage and returns the count held in GenErrors, so a later stage does
// not run on incomplete tables. It does not call reset itself.
i64 build_builtin(i64 catalyst_code, const Caps& caps) {
  preset_builtin(catalyst_code);
  if (run_generator(caps) != 0) return g_build.GenErrors;
  if (run_postprocess(caps) != 0) return g_build.GenErrors;
  return run_count(caps);
}

// The strings go through fixed-width buffers because the routine expects them in that form. Both
// counts are written straight into the call record.
i64 run_xks(MechSlot& s, XksCall& c) {
  fcctest::Text<48> dir(c.dir);
  fcctest::Text<MECH_NAME_LEN> names(c.mech);
  fcctest::Text<10> tag(c.tag);
  const i64* v = c.caps.v;
  const i64 errors = xks_slot(s, c.direction, fcc::FText(dir.c, dir.len()), names.c, c.slot, tag.c, v, kUnit1, kUnit3,
                              &c.start_count, &c.entry_count);
  // The tag is read back from its buffer after the call, leaving the caller's input tag as it was.
  c.tag_out = tag.str();
  return errors;
}

}  // namespace kintest
