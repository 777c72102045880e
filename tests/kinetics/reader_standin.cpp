/*
 * Answers the kinetic set-up's request for a riser configuration from g_reader, and records there
 * what the call handed over. EQX_RISRCFG checks the array pointers, gathers the capacities and
 * writes the instance's option words, then looks the mechanism name up in the name table. A hit
 * reuses the filled slot; a miss fills slot 1 from a compiled file or the built-in network.
 * g_reader and g_names outlive a call, so a test has to configure g_reader before the set-up, and
 * a name still in the table decides whether the next call fills or reuses.
 */
#include "tests/kinetics/reader_standin.h"

#include <algorithm>
#include <cstring>

#include "host/msgbox.h"
#include "tests/support/host_fixture.h"

namespace kintest {

namespace {
ReaderConfig g_reader;
fcctest::Text<MECH_NAME_LEN> g_names[MAX_MECH];

// Words the function does not set stay -1. The list below gives one-based word numbers, so "KPa"
// with word 4 has its unit code stored in t[3].
void preset_thermo(i64* t) {
  std::fill(t, t + MECH_THERMO_WORDS, -1);
  t[1] = 2;
  const std::pair<const char*, int> units[] = {{"C", 3}, {"KPa", 4}, {"KCAL/KMOL", 5}, {"M3/KMOL", 7}};
  i64 errors = 0;
  for (const auto& [example, word] : units) {
    char label[16];
    // The trailing arguments are the text lengths, as the strings are passed without relying on a
    // terminator: 3 for "KPa" and 16 for the label buffer. The label itself is not used
    // afterwards.
    EQS_EUCDEF(example, label, &t[word - 1], &errors, static_cast<eqs_len>(std::strlen(example)), 16);
  }
  // One error count serves all four look-ups, so words 16 and 18 become 0 only if none of them
  // reported an error; otherwise they keep -1.
  if (errors == 0) t[15] = t[17] = 0;
}
}  // namespace

ReaderConfig& reader() { return g_reader; }
char* mech_names() { return g_names[0].c; }
// k counts from 1, as slot numbers do, so mech_name(1) reads g_names[0]. The range is not checked:
// 0 is no valid argument.
std::string mech_name(i64 k) { return g_names[k - 1].str(); }

// Reads g_reader at the time of the call, so the configuration must be in place before. The
// indices are zero-based: opt[38] is option word 39.
void preset_riser_options(i64* opt) {
  std::fill(opt, opt + MECH_OPT_WORDS, 0);
  opt[7] = 1;
  opt[24] = -1;
  opt[38] = g_reader.load_components;
  opt[40] = g_reader.nonvolatile;
  opt[41] = g_reader.nonvolatile_comp;
}

}  // namespace kintest

using namespace kintest;

// The parameter list is a binary contract with the caller: 132 arguments followed by 11 text
// lengths passed by value, one for each character argument in order. tag_len thus belongs to the
// unnamed char* after slot_no. Adding, dropping or moving a parameter shifts everything behind it;
// setup_test.cpp asserts the count but cannot see a swap of two arguments of the same type.
extern "C" void EQX_RISRCFG(
    const char* dir, const char*, char*, const eqs_int* mech_opt_words, const eqs_int* kincap2,
    const eqs_int* max_species, const eqs_int* max_components, const eqs_int* max_rxn_class,
    const eqs_int* max_sel_class, const eqs_int* max_act_group, const eqs_int* kincap9, const eqs_int* kincap10,
    const eqs_int* max_int_rxn, const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn, const eqs_int* max_extgrp_idx,
    const eqs_int* max_extgrp_ptr, const eqs_int* kincap16, const eqs_int* kincap17, const eqs_int* kincap18,
    const eqs_int* max_intrxn_rcoef, const eqs_int* max_intrxn_pcoef, const eqs_int* max_ng_ptr,
    const eqs_int* kincap22, const eqs_int* kincap23, const eqs_int* max_mech, char* names, eqs_int* slot_no, char*,
    eqs_log* selected, eqs_int*, eqs_int*, eqs_int* mech_riser_options, eqs_int* riser_options, eqs_int* kin_options,
    void*, eqs_int* header, eqs_int* comp_id, void*, eqs_int* species_host_id, eqs_int* species_record, eqs_int* keys,
    char* species_id, eqs_int* species_id_len, char* species_name, eqs_int* species_name_len, double* mw,
    eqs_int* atoms, eqs_int* mech_thermo, eqs_int* thermo, eqs_int* kin_counts, eqs_int* class_record, eqs_int* sel_int,
    eqs_int* act_record, eqs_int* class_group_start, eqs_int* class_group_list, char* rxn_class_name,
    char* sel_class_name, char* act_group_name, double* sel_real, eqs_int* first_addin, eqs_int* nintrxn,
    eqs_int* nindep_rate, eqs_int* next_numbered, eqs_int* no_rev, eqs_int* rxn_record, eqs_int* reac_start,
    eqs_int* prod_start, eqs_int* reac_species, eqs_int* prod_species, double* reac_coef, double* prod_coef,
    eqs_int* cons_start, eqs_int* cons_rxn, eqs_int* cons_pos, eqs_int* form_start, eqs_int* form_rxn,
    eqs_int* form_pos, eqs_int* netgen_start, eqs_int* netgen_species, eqs_int* next_rxn, eqs_int* ext_count1,
    eqs_int* nexp_param, eqs_int* ext_count3, eqs_int* next_group, eqs_int* ext_count5, eqs_int* ext_count6,
    eqs_int* ext_rxn_index, eqs_int* ext_rxn_ngroup, double* ext_group_data, eqs_int* ext_prod_start,
    eqs_int* ext_prod_group, double* ext_prod_coef, double* ext_group_frac, void*, void*, void*, void*, void*, void*,
    void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
    void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, eqs_int* instance_count, void*, void*,
    const eqs_int* err_unit, const eqs_int* log_unit, eqs_int* nerr, eqs_len dir_len, eqs_len, eqs_len,
    eqs_len names_len, eqs_len tag_len, eqs_len id_len, eqs_len name_len, eqs_len class_len, eqs_len sel_len,
    eqs_len group_len, eqs_len) {
  ReaderConfig& c = reader();
  MechSlot& s = slot();
  ++c.calls;
  c.instance_count_seen = *instance_count;
  // The set-up hands on the slot's arrays in their places.
  const void* got[] = {mech_riser_options,
                       kin_options,
                       header,
                       comp_id,
                       species_record,
                       keys,
                       species_id,
                       species_id_len,
                       species_name,
                       species_name_len,
                       mw,
                       atoms,
                       mech_thermo,
                       kin_counts,
                       class_record,
                       sel_int,
                       act_record,
                       class_group_start,
                       class_group_list,
                       rxn_class_name,
                       sel_class_name,
                       act_group_name,
                       sel_real,
                       first_addin,
                       nintrxn,
                       nindep_rate,
                       next_numbered,
                       no_rev,
                       rxn_record,
                       reac_start,
                       prod_start,
                       reac_species,
                       prod_species,
                       reac_coef,
                       prod_coef,
                       cons_start,
                       cons_rxn,
                       cons_pos,
                       form_start,
                       form_rxn,
                       form_pos,
                       netgen_start,
                       netgen_species,
                       next_rxn,
                       ext_count1,
                       nexp_param,
                       ext_count3,
                       next_group,
                       ext_count5,
                       ext_count6,
                       ext_rxn_index,
                       ext_rxn_ngroup,
                       ext_group_data,
                       ext_prod_start,
                       ext_prod_group,
                       ext_prod_coef,
                       ext_group_frac};
  // Entry i here is compared with entry i of got, so both lists must keep the same order and
  // length. The comparison below runs over the length of got, and a shorter want would be read
  // past its end.
  const void* want[] = {s.MechRiserOptions,
                        s.KinOptions,
                        s.KinSpeciesHeader,
                        s.SpeciesCompId,
                        &s.SpeciesRecord[0][0],
                        s.KinKeySpecies,
                        &s.SpeciesId[0][0],
                        s.SpeciesIdLen,
                        &s.SpeciesName[0][0],
                        s.SpeciesNameLen,
                        s.SpeciesMW,
                        &s.SpeciesAtoms[0][0],
                        s.MechThermoOptions,
                        s.KinCounts,
                        &s.ReactionClassRecord[0][0],
                        &s.SelClassInt[0][0],
                        &s.ActivityClassRecord[0][0],
                        s.ClassGroupStart,
                        s.ClassGroupList,
                        &s.RxnClassName[0][0],
                        &s.SelClassName[0][0],
                        &s.ActGroupName[0][0],
                        &s.SelClassReal[0][0],
                        &s.FirstAddinRxn,
                        &s.NIntRxn,
                        &s.NIndepRate,
                        &s.NExtNumbered,
                        &s.NO_REV_INT_RXN,
                        &s.ReactionRecord[0][0],
                        s.RxnReacStart,
                        s.RxnProdStart,
                        s.RxnReacSpecies,
                        s.RxnProdSpecies,
                        s.RxnReacCoef,
                        s.RxnProdCoef,
                        s.SpcConsStart,
                        s.SpcConsRxn,
                        s.SpcConsPos,
                        s.SpcFormStart,
                        s.SpcFormRxn,
                        s.SpcFormPos,
                        s.NetGenStart,
                        s.NetGenSpecies,
                        &s.NExtRxn,
                        &s.ExtCount1,
                        &s.NExpParam,
                        &s.ExtCount3,
                        &s.NExtGroup,
                        &s.ExtCount5,
                        &s.ExtCount6,
                        s.ExtRxnIndex,
                        s.ExtRxnNGroup,
                        &s.ExtGroupData[0][0],
                        s.ExtProdStart,
                        s.ExtProdGroup,
                        s.ExtProdCoef,
                        s.ExtGroupFrac};
  // The result is overwritten on each call, so it speaks for the latest call only. species_host_id
  // is only required to be non-null, because it is not compared with an array of the slot.
  c.arrays_ok = std::equal(std::begin(got), std::end(got), std::begin(want)) && species_host_id != nullptr &&
                id_len == SPECIES_TEXT_LEN && name_len == SPECIES_TEXT_LEN && class_len == CLASS_TEXT_LEN &&
                sel_len == CLASS_TEXT_LEN && group_len == CLASS_TEXT_LEN && tag_len == 10;
  // The capacities as the set-up hands them on.
  Caps caps;
  // The position in this list is the index in Caps::v; max_components, for example, is entry 3.
  // Entry 4 is null because no parameter carries that capacity, and caps keeps its default there.
  const eqs_int* const cap[] = {mech_opt_words, kincap2,       max_species,   max_components,   nullptr,
                                max_rxn_class,  max_sel_class, max_act_group, kincap9,          kincap10,
                                max_int_rxn,    max_ext_rxn,   max_rev_rxn,   max_extgrp_idx,   max_extgrp_ptr,
                                kincap16,       kincap17,      kincap18,      max_intrxn_rcoef, max_intrxn_pcoef,
                                max_ng_ptr,     kincap22,      kincap23,      max_mech};
  // kMaxkinCount must not exceed the 24 entries of cap.
  for (int k = 0; k < kMaxkinCount; ++k)
    if (cap[k] != nullptr) caps.v[k] = *cap[k];

  *selected = 0;
  // Written before the name is looked up, so the instance has its option words on every way out.
  // Only a mechanism file replaces them later, with the slot's own record.
  preset_riser_options(riser_options);
  *nerr += c.config_errors;
  // A file name takes precedence over a data set name, and with both empty the built-in name is
  // used.
  const bool file = !c.mech_file.empty();
  std::string name = file ? c.mech_file : !c.mech_data.empty() ? c.mech_data : "FCC10LMP";
  // Upper-casing and cutting happen before the look-up, so "builtin" finds a slot named "BUILTIN".
  // With names of 8 characters, two longer names that agree in their first 8 share one slot.
  for (char& ch : name) ch = fcc::to_upper(ch);
  name = name.substr(0, MECH_NAME_LEN);
  *selected = 1;
  const i64 ue = *err_unit, ul = *log_unit;
  // The search comes before the check for a free slot, so a mechanism already in the table is
  // served even when the caller offers slot 0. Table entries are trimmed because they are padded
  // with blanks.
  for (i64 k = 1; k <= *max_mech; ++k) {
    if (fcc::text_elem(names, names_len, k).trimmed() != name) continue;
    *slot_no = k;
    // Without a file the instance keeps the presets made from its own configuration, so two
    // instances on one slot may differ in their options.
    if (file) std::copy_n(mech_riser_options, MECH_OPT_WORDS, riser_options);
    std::copy_n(mech_thermo, MECH_THERMO_WORDS, thermo);
    return;
  }
  // A new mechanism goes into slot 1 or nowhere: it is refused if the caller offers no slot or if
  // the first table entry already has a name.
  if (*slot_no == 0 || fcc::text_elem(names, names_len, 1).len_trim() != 0) {
    fcc::Box b = fcc::Box::error();
    b.text("  There are insufficient mechanism data slots");
    b.line().add("  Increase MAX_MECH parameter = ").I(*max_mech, 3);
    b.write2(ul, ue);
    *nerr += 1;
    *slot_no = 0;
    // On this way out thermo is left as the caller passed it, and slot number 0 goes back together
    // with the counted error.
    return;
  }
  // The slot is named first and then filled, as the riser's reader does.
  *slot_no = 1;
  // Nothing below takes the name back when the fill reports errors; the caller learns of them only
  // through nerr.
  fcc::text_elem(names, names_len, 1).assign(name);
  if (file) {
    ++c.file_reads;
    // The direction keeps its default here; the tests set it to 2 when they write a file. The
    // directory arrives with a separate length and possible trailing blanks, hence the trimming.
    XksCall x;
    x.dir = std::string(fcc::FText(dir, dir_len).trimmed());
    x.mech = name;
    x.caps = caps;
    *nerr += run_xks(s, x);
    // Copied whatever the error count, so the options in the slot replace the presets the instance
    // received above, including the words taken from g_reader.
    std::copy_n(mech_riser_options, MECH_OPT_WORDS, riser_options);
  } else {
    // The reset has to come first, since the presets are written into arrays of the slot being
    // reset. The instance needs no copy of the options in this branch: it already got the same
    // presets from the same g_reader.
    reset();
    preset_riser_options(mech_riser_options);
    preset_thermo(mech_thermo);
    *nerr += build_builtin(kCatalystBase, caps);
  }
  // Both ways of filling end here, also when they counted errors.
  std::copy_n(mech_thermo, MECH_THERMO_WORDS, thermo);
}
