// The riser's side of a call of EQX_FCCINIT: the instance's arrays, and the
// call itself on a slot and a mechanism-name table.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "tests/support/riser_standin.h"
#include "tests/support/host_fixture.h"

namespace kintest {

struct Instance {
  i64 riser_options[MECH_OPT_WORDS];
  i64 thermo[MECH_THERMO_WORDS];
  i64 host_id[MAX_COMPONENTS + 1];
  i64 comp_number[MAX_COMPONENTS];
  i64 comp_species[MAX_COMPONENTS];
  i64 slot = 1;  // offered
  i64 instance_count = 77;
  i64 errors = 0;
  Instance() {
    std::fill(std::begin(riser_options), std::end(riser_options), -9);
    std::fill(std::begin(thermo), std::end(thermo), -9);
    std::fill(std::begin(host_id), std::end(host_id), -5);
    std::fill(std::begin(comp_number), std::end(comp_number), -5);
    std::fill(std::begin(comp_species), std::end(comp_species), -5);
  }
};

// One kinetic set-up; returns its error count.
inline i64 call_fccinit(MechSlot& s, char* names, Instance& inst, const std::string& dir, const Caps& caps) {
  static i64 unused = 0;
  fcctest::Text<48> d(dir);
  fcctest::Text<32> model("RISER1");
  fcctest::Text<80> title("Riser one");
  const i64 unit1 = kUnit1, unit3 = kUnit3;
  const i64* v = caps.v;
  EQX_FCCINIT(d.c, model.c, title.c, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
              &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17], &v[18], &v[19], &v[20], &v[21], &v[22], &v[23],
              names, &inst.slot, s.MechRiserOptions, inst.riser_options, s.KinOptions, &unused, &unused,
              s.KinSpeciesHeader, &unused, s.SpeciesCompId, &unused, inst.host_id, inst.comp_number, inst.comp_species,
              &s.SpeciesRecord[0][0], s.KinKeySpecies, &s.SpeciesId[0][0], s.SpeciesIdLen, &s.SpeciesName[0][0],
              s.SpeciesNameLen, s.SpeciesMW, &s.SpeciesAtoms[0][0], s.MechThermoOptions, inst.thermo, s.KinCounts,
              &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0], &s.ActivityClassRecord[0][0], s.ClassGroupStart,
              s.ClassGroupList, &s.RxnClassName[0][0], &s.SelClassName[0][0], &s.ActGroupName[0][0],
              &s.SelClassReal[0][0], &s.FirstAddinRxn, &s.NIntRxn, &s.NIndepRate, &s.NExtNumbered, &s.NO_REV_INT_RXN,
              &s.ReactionRecord[0][0], s.RxnReacStart, s.RxnProdStart, s.RxnReacSpecies, s.RxnProdSpecies,
              s.RxnReacCoef, s.RxnProdCoef, s.SpcConsStart, s.SpcConsRxn, s.SpcConsPos, s.SpcFormStart, s.SpcFormRxn,
              s.SpcFormPos, s.NetGenStart, s.NetGenSpecies, &s.NExtRxn, &s.ExtCount1, &s.NExpParam, &s.ExtCount3,
              &s.NExtGroup, &s.ExtCount5, &s.ExtCount6, s.ExtRxnIndex, s.ExtRxnNGroup, &s.ExtGroupData[0][0],
              s.ExtProdStart, s.ExtProdGroup, s.ExtProdCoef, s.ExtGroupFrac, &unused, &unused, &unused, &unused,
              &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
              &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
              &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
              &inst.instance_count, &unused, &unused, &unit1, &unit3, &inst.errors, d.len(), model.len(), title.len(),
              MECH_NAME_LEN, SPECIES_TEXT_LEN, SPECIES_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN, 32);
  return inst.errors;
}

}  // namespace kintest
