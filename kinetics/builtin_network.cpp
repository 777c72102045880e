// The riser reader's fill of a mechanism slot with the built-in network:
// its presets, then generation, post-processing and counting in their
// calling form, each only while no error has been counted.
#include "kinetics/builtin_network.h"

#include <cstring>

namespace fcc::kin {

namespace {
// One variable stands in for every argument that a calling form does not use. Many arguments share
// its address, so nothing may be read back from it.
i64 unused = 0;
}  // namespace

// This has to run before generate, which receives the options, start positions and error count set
// here. It resets only part of the slot; fields not named keep what they held.
void preset_builtin(MechSlot& s, MechBuild& b, i64 catalyst_code) {
  // Word 6 is preset to 62, not the 61 for which the rate block's point() scales flows by 1e-6.
  const i64 kin_options[] = {1, 20, 0, 0, 0, 62, 72, 71, 1, 202};
  for (int k = 0; k < 10; ++k)
    if (k != 4) s.KinOptions[k] = kin_options[k];
  std::memset(s.KinKeySpecies, 0, sizeof s.KinKeySpecies);
  std::memset(s.SpeciesAtoms, 0, sizeof s.SpeciesAtoms);
  s.NIntRxn = 0;
  s.FirstAddinRxn = 0;
  // Positions in the reactant and product lists count from 1. With no reactions yet, the first
  // list starts at entry 1, and the next free entry is also 1.
  s.RxnReacStart[0] = 1;
  s.RxnProdStart[0] = 1;
  b.RxnReacNext = 1;
  b.RxnProdNext = 1;
  const i64 cat[] = {catalyst_code, 0, 0, 0, 0, 0, 0};
  const i64 gen[] = {0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0};
  // The byte count comes from the local array, so the destination must hold i64 words and have
  // room for at least 7 of them, and 13 for the generator options below.
  std::memcpy(b.CatalystOptions, cat, sizeof cat);
  std::memcpy(b.GeneratorOptions, gen, sizeof gen);
  // The three steps share this counter and return it, so it must be zero before the first one or
  // fill_builtin would stop at once.
  b.GenErrors = 0;
}

// The array c is read by fixed position up to c[22], so it needs at least 23 entries, even though
// some of them are not passed here. The result is the shared error count, not one for this step
// alone.
i64 generate(MechSlot& s, MechBuild& b, const i64* c, FText model, i64 u1, i64 u3) {
  // The arguments are matched by position alone, and the many uses of the same placeholder mean
  // that the compiler will not notice two being swapped. The text lengths follow by value at the
  // end, in the order of the text arguments: model, species id, species name, then the three class
  // names.
  EQX_XCCGEN(model.data(), &c[2], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11], &c[12], &c[13], &c[14], &c[15],
             &c[16], &c[17], &c[18], &c[19], &c[21], &c[22], b.CatalystOptions, b.GeneratorOptions, &unused,
             s.KinSpeciesHeader, s.SpeciesCompId, &unused, &s.SpeciesRecord[0][0], &b.NSpeciesList, b.SpeciesList,
             s.KinKeySpecies, &s.SpeciesId[0][0], s.SpeciesIdLen, &s.SpeciesName[0][0], s.SpeciesNameLen, s.SpeciesMW,
             &s.SpeciesAtoms[0][0], s.KinOptions, s.KinCounts, &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0],
             &s.ActivityClassRecord[0][0], s.ClassGroupStart, s.ClassGroupList, &s.RxnClassName[0][0],
             &s.SelClassName[0][0], &s.ActGroupName[0][0], &s.SelClassReal[0][0], b.RxnClassSlot, b.SelClassList,
             b.ActGroupById, &s.FirstAddinRxn, &s.NIntRxn, &unused, &s.ReactionRecord[0][0], s.RxnReacStart,
             s.RxnProdStart, s.RxnReacSpecies, s.RxnProdSpecies, s.RxnReacCoef, s.RxnProdCoef, &unused, &unused,
             &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
             &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
             &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
             &b.RxnReacNext, &b.RxnProdNext, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
             &unused, &unused, b.GenReacSpecies, b.GenProdSpecies, &unused, b.GenReacCoef, b.GenProdCoef, &unused,
             &unused, &unused, &unused, &unused, &unused, &unused, &u3, &u1, &u3, &b.GenErrors, model.size(),
             SPECIES_TEXT_LEN, SPECIES_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN);
  return b.GenErrors;
}

// Of the three steps, only this one is handed the slot's consumption, formation and net-generation
// lists and its independent-rate count. It also passes b.SpeciesSelClass, which count takes
// afterwards, so the two cannot change places. From c it uses only entries 12 and 20.
i64 postprocess(MechSlot& s, MechBuild& b, const i64* c, i64 first_checked, i64 u1, i64 u3) {
  // Just two text lengths close this list, for the species ids and names, as no model or class
  // text is passed.
  EQX_PROCRXN(&unused, &unused, &unused, &unused, &unused, &c[12], &unused, &unused, &unused, &unused, &unused, &unused,
              &unused, &c[20], &unused, &unused, &unused, b.GeneratorOptions, &unused, s.KinSpeciesHeader,
              s.SpeciesCompId, &unused, &s.SpeciesRecord[0][0], &b.NSpeciesList, b.SpeciesList, s.KinKeySpecies,
              &s.SpeciesId[0][0], s.SpeciesIdLen, &s.SpeciesName[0][0], s.SpeciesNameLen, s.SpeciesMW,
              &s.SpeciesAtoms[0][0], s.KinOptions, &unused, &unused, &s.FirstAddinRxn, &first_checked, &s.NIntRxn,
              &s.NIndepRate, &s.NExtNumbered, &s.NO_REV_INT_RXN, &s.ReactionRecord[0][0], s.RxnReacStart,
              s.RxnProdStart, s.RxnReacSpecies, s.RxnProdSpecies, s.RxnReacCoef, s.RxnProdCoef, s.SpcConsStart,
              s.SpcConsRxn, s.SpcConsPos, s.SpcFormStart, s.SpcFormRxn, s.SpcFormPos, s.NetGenStart, s.NetGenSpecies,
              b.SpeciesMap, &s.NExtRxn, &unused, &s.NExpParam, &unused, &unused, &s.ExtCount5, &unused, &b.NCalcGroups,
              s.ExtRxnIndex, s.ExtRxnNGroup, &s.ExtGroupData[0][0], s.ExtProdStart, s.ExtProdGroup, s.ExtProdCoef,
              s.ExtGroupFrac, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &b.NAux,
              b.AuxStartA, b.AuxStartB, b.AuxSpeciesA, b.AuxSpeciesB, &unused, &unused, &unused, b.AuxValue,
              b.CollStartA, b.CollStartB, b.CollValueA, b.CollValueB, &b.NNetGenEntries, &b.NFormEntries, &unused,
              &unused, &b.NCollA, &b.NCollB, b.SpeciesSelClass, &unused, &unused, &unused, &unused, &unused, &unused,
              &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
              &unused, &u1, &u3, &b.GenErrors, &unused, SPECIES_TEXT_LEN, SPECIES_TEXT_LEN);
  return b.GenErrors;
}

// Like generate, this step is handed KinCounts and the class tables, which postprocess does not
// receive. It reads the external-reaction arrays that were passed to postprocess, so it has to
// come last.
i64 count(MechSlot& s, MechBuild& b, const i64* c, FText model, i64 u1, i64 u3) {
  // This counter is separate from b.GenErrors. It starts at 0 for each call and does not enter the
  // returned value.
  i64 instance_errors = 0;
  EQX_XCCPROC(
      model.data(), &c[2], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11], &c[12], &c[13], &c[14], &c[16], &c[17],
      &c[18], &c[19], &c[20], &c[21], &c[22], b.CatalystOptions, b.GeneratorOptions, &unused, s.KinSpeciesHeader,
      &unused, &unused, &unused, &unused, &unused, &s.SpeciesId[0][0], &unused, &s.SpeciesName[0][0], &unused, &unused,
      &unused, &unused, &unused, s.KinCounts, &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0],
      &s.ActivityClassRecord[0][0], s.ClassGroupStart, s.ClassGroupList, &s.RxnClassName[0][0], &s.SelClassName[0][0],
      &s.ActGroupName[0][0], &s.SelClassReal[0][0], &unused, b.SpeciesSelClass, &unused, &unused, &s.NIntRxn, &unused,
      &unused, &unused, &s.ReactionRecord[0][0], &unused, s.RxnProdStart, &unused, &unused, &unused, s.RxnProdCoef,
      &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &s.NExtRxn, &unused,
      &s.NExpParam, &unused, &unused, &s.ExtCount5, &unused, s.ExtRxnIndex, s.ExtRxnNGroup, &s.ExtGroupData[0][0],
      s.ExtProdStart, s.ExtProdGroup, s.ExtProdCoef, s.ExtGroupFrac, &unused, &unused, &unused, &unused, &unused,
      &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
      &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
      &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
      &unused, &unused, &unused, &instance_errors, &u3, &u1, &u3, &b.GenErrors, model.size(), SPECIES_TEXT_LEN,
      SPECIES_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN);
  return b.GenErrors;
}

// The return value is 0 on success and otherwise the error count at the step that stopped the
// fill. A failure leaves the slot partly filled, since nothing is rolled back, so the caller must
// test the result before using it.
i64 fill_builtin(MechSlot& s, MechBuild& b, const i64* caps, FText model, i64 u1, i64 u3) {
  preset_builtin(s, b, kCatalystBase);
  if (generate(s, b, caps, model, u1, u3) != 0) return b.GenErrors;
  // The 0 is passed as first_checked, the reaction position handed on to the post-processing
  // routine.
  if (postprocess(s, b, caps, 0, u1, u3) != 0) return b.GenErrors;
  return count(s, b, caps, model, u1, u3);
}

// A whole slot is passed in one call, with direction handed through unchanged. No MechBuild is
// needed, and errors are counted locally, so the result covers this call alone. The slot's
// MechThermoOptions, MechRiserOptions, ExtCount1, ExtCount3, NExtGroup and ExtCount6 are passed
// here but in none of the built-in fill's calls.
i64 xks_slot(MechSlot& s, i64 direction, FText dir, char* names, i64 slot, char* tag, const i64* v, i64 err_unit,
             i64 log_unit, i64* start_count, i64* entry_count) {
  char model[32];
  // The text goes with an explicit length of 32 and no terminator, so it is filled with blanks
  // throughout. Its size must stay equal to the 32 among the lengths at the end of the call.
  std::memset(model, ' ', sizeof model);
  // Arguments go by address, so the constant needs a variable to point at.
  const i64 thermo_words = MECH_THERMO_WORDS;
  i64 errors = 0;
  // Near the end entry_count goes before start_count, the reverse of their order in this
  // function's parameters; both are i64 pointers, so a swap would compile. The lengths at the end
  // also include 10 for tag, so the caller's buffer must hold at least ten characters.
  EQX_XCCXKS(dir.data(), model, &v[0], &v[1], &v[2], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12], &v[13],
             &v[14], &v[16], &v[17], &v[18], &v[19], &v[20], &v[21], &v[22], &thermo_words, names, &slot, tag,
             &direction, s.KinSpeciesHeader, s.SpeciesCompId, &unused, &unused, &s.SpeciesRecord[0][0], s.KinKeySpecies,
             &s.SpeciesId[0][0], s.SpeciesIdLen, &s.SpeciesName[0][0], s.SpeciesNameLen, s.SpeciesMW,
             &s.SpeciesAtoms[0][0], s.MechThermoOptions, s.KinOptions, s.MechRiserOptions, s.KinCounts,
             &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0], &s.ActivityClassRecord[0][0], s.ClassGroupStart,
             s.ClassGroupList, &s.RxnClassName[0][0], &s.SelClassName[0][0], &s.ActGroupName[0][0],
             &s.SelClassReal[0][0], &s.FirstAddinRxn, &s.NIntRxn, &s.NIndepRate, &s.NExtNumbered, &s.NO_REV_INT_RXN,
             &s.ReactionRecord[0][0], s.RxnReacStart, s.RxnProdStart, s.RxnReacSpecies, s.RxnProdSpecies, s.RxnReacCoef,
             s.RxnProdCoef, s.SpcConsStart, s.SpcConsRxn, s.SpcConsPos, s.SpcFormStart, s.SpcFormRxn, s.SpcFormPos,
             s.NetGenStart, s.NetGenSpecies, &s.NExtRxn, &s.ExtCount1, &s.NExpParam, &s.ExtCount3, &s.NExtGroup,
             &s.ExtCount5, &s.ExtCount6, s.ExtRxnIndex, s.ExtRxnNGroup, &s.ExtGroupData[0][0], s.ExtProdStart,
             s.ExtProdGroup, s.ExtProdCoef, s.ExtGroupFrac, &unused, &unused, &unused, &unused, &unused, &unused,
             &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
             &unused, &unused, &unused, entry_count, start_count, &unused, &err_unit, &log_unit, &errors, dir.size(),
             32, MECH_NAME_LEN, 10, SPECIES_TEXT_LEN, SPECIES_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN);
  return errors;
}

}  // namespace fcc::kin
