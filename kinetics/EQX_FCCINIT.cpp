// Kinetic set-up of a riser instance: the riser's configuration reader
// selects and fills the mechanism slot; then the host component data of the
// network's host species, the kinetic component list, the non-volatile
// option and the internal units of the kinetic equations.
#include <algorithm>

#include "kinetics/kin_internal.h"

using namespace fcc;
using namespace fcc::kin;

namespace {

// The component loop gives up when the error total exceeds this, tested after a failed load; a
// total of exactly 10 still lets the loop go on.
constexpr i64 kMaxComponentErrors = 10;
// Word numbers counted from 1 in the riser options. Word 41 is a switch on entry and is
// overwritten with a computed size further down.
constexpr int kOptLoadComponents = 39, kOptNonVolatile = 41, kOptNonVolatileComp = 42;

struct InternalUnit {
  std::string_view example;
  // Counted from 1, so word 3 is stored in thermo[2].
  int word;  // of the thermo options
  std::string_view message;
};
// The order matters on failure: the first unit the host rejects ends the set-up, and the words
// after it keep their earlier values.
constexpr InternalUnit kUnits[] = {
    {"C", 3, "Invalid Temperature Units Specified Internally"},
    {"KPa", 4, "Invalid Pressure Units Specified Internally"},
    {"KCAL/KMOL", 5, "Invalid Enthalpy Units Specified Internally"},
    {"M3/KMOL", 7, "Invalid Molar Volume Units Specified Internally"},
};

void component_box(FText abbr, i64 ue, i64 ul) {
  Box b = Box::error();
  b.text("  FCC Kinetics component with abbreviation:");
  b.line().add("   ").add(kQuote).add(abbr.full()).add(kQuote);
  b.text("  not found in KRT INI or DIPPR database.");
  b.write2(ue, ul);
}

}  // namespace

// The lengths of the character arguments come last, by value, in the order of those arguments.
// Each phase depends on the one before, and an early return leaves the later outputs as they were.
extern "C" void EQX_FCCINIT(
    const char* dir, const char* model, char* title, const eqs_int* mech_opt_words, const eqs_int* kincap2,
    const eqs_int* max_species, const eqs_int* max_components, const void*, const eqs_int* max_rxn_class,
    const eqs_int* max_sel_class, const eqs_int* max_act_group, const eqs_int* kincap9, const eqs_int* kincap10,
    const eqs_int* max_int_rxn, const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn, const eqs_int* max_extgrp_idx,
    const eqs_int* max_extgrp_ptr, const eqs_int* kincap16, const eqs_int* kincap17, const eqs_int* kincap18,
    const eqs_int* max_intrxn_rcoef, const eqs_int* max_intrxn_pcoef, const eqs_int* max_ng_ptr,
    const eqs_int* kincap22, const eqs_int* kincap23, const eqs_int* max_mech, char* mech_names, eqs_int* slot,
    eqs_int* mech_riser_options, eqs_int* riser_options, eqs_int* kin_options, void* p33, const void*, eqs_int* header,
    const void*, eqs_int* comp_id, void* p38, eqs_int* species_host_id, eqs_int* kin_comp_number,
    eqs_int* kin_comp_species, eqs_int* species_record, eqs_int* keys, char* species_id, eqs_int* species_id_len,
    char* species_name, eqs_int* species_name_len, double* mw, eqs_int* atoms, eqs_int* mech_thermo, eqs_int* thermo,
    eqs_int* kin_counts, eqs_int* class_record, eqs_int* sel_int, eqs_int* act_record, eqs_int* class_group_start,
    eqs_int* class_group_list, char* rxn_class_name, char* sel_class_name, char* act_group_name, double* sel_real,
    eqs_int* first_addin, eqs_int* nintrxn, eqs_int* nindep_rate, eqs_int* next_numbered, eqs_int* no_rev,
    eqs_int* rxn_record, eqs_int* reac_start, eqs_int* prod_start, eqs_int* reac_species, eqs_int* prod_species,
    double* reac_coef, double* prod_coef, eqs_int* cons_start, eqs_int* cons_rxn, eqs_int* cons_pos,
    eqs_int* form_start, eqs_int* form_rxn, eqs_int* form_pos, eqs_int* netgen_start, eqs_int* netgen_species,
    eqs_int* next_rxn, eqs_int* ext_count1, eqs_int* nexp_param, eqs_int* ext_count3, eqs_int* next_group,
    eqs_int* ext_count5, eqs_int* ext_count6, eqs_int* ext_rxn_index, eqs_int* ext_rxn_ngroup, double* ext_group_data,
    eqs_int* ext_prod_start, eqs_int* ext_prod_group, double* ext_prod_coef, double* ext_group_frac, void* k96,
    void* k97, void* k98, void* k99, void* k100, void* k101, void* k102, void* k103, void* k104, void* k105, void* k106,
    void* k107, void* k108, void* k109, void* k110, void* k111, void* k112, void* k113, void* k114, void* k115,
    void* k116, const void*, void* k118, void* k119, void* k120, void* k121, void* k122, const void*, void* k124,
    void* k125, const void*, const void*, const void*, void* k129, void* k130, void* k131, void* k132,
    eqs_int* instance_count, void* k134, void* k135, const eqs_int* err_unit, const eqs_int* log_unit, eqs_int* nerr,
    eqs_len dir_len, eqs_len model_len, eqs_len title_len, eqs_len names_len, eqs_len id_len, eqs_len name_len,
    eqs_len class_len, eqs_len sel_len, eqs_len group_len, eqs_len riser_text_len) {
  const i64 ue = *err_unit, ul = *log_unit;
  *instance_count = 0;

  // The names the table holds before the reader runs: a set-up that fails,
  // in the reader or after it, leaves none of its own behind.
  struct NameGuard {
    char* names;
    eqs_len len;
    i64 n;
    // Kept as a pointer so that the destructor sees the error count at exit, not the one at
    // construction.
    const eqs_int* nerr;
    bool was_blank[MAX_MECH];
    // Runs on every return path. With names 1 and 2 present on entry and name 3 filled by the
    // reader, a later component error blanks name 3 and leaves 1 and 2 alone.
    ~NameGuard() {
      if (*nerr <= 0) return;
      for (i64 k = 1; k <= n; ++k)
        if (was_blank[k - 1]) text_elem(names, len, k).blank();
    }
  } guard{mech_names, names_len, std::clamp<i64>(*max_mech, 0, MAX_MECH), nerr, {}};
  // Must come before the reader call, which may fill blank names; taken later, the flags could not
  // tell new names from old ones.
  for (i64 k = 1; k <= guard.n; ++k) guard.was_blank[k - 1] = text_elem(mech_names, names_len, k).len_trim() == 0;

  // Local outputs of the reader. Of these, the code below uses just the selection flag.
  Fixed<10> tag;
  eqs_log selected = 0;
  eqs_int start_count = 0, entry_count = 0;
  // The tag is passed right after the mechanism names, so its length must stand right after theirs
  // in the list at the end; a shift there would give every later text the wrong width.
  EQX_RISRCFG(dir, model, title, mech_opt_words, kincap2, max_species, max_components, max_rxn_class, max_sel_class,
              max_act_group, kincap9, kincap10, max_int_rxn, max_ext_rxn, max_rev_rxn, max_extgrp_idx, max_extgrp_ptr,
              kincap16, kincap17, kincap18, max_intrxn_rcoef, max_intrxn_pcoef, max_ng_ptr, kincap22, kincap23,
              max_mech, mech_names, slot, tag.c, &selected, &start_count, &entry_count, mech_riser_options,
              riser_options, kin_options, p33, header, comp_id, p38, species_host_id, species_record, keys, species_id,
              species_id_len, species_name, species_name_len, mw, atoms, mech_thermo, thermo, kin_counts, class_record,
              sel_int, act_record, class_group_start, class_group_list, rxn_class_name, sel_class_name, act_group_name,
              sel_real, first_addin, nintrxn, nindep_rate, next_numbered, no_rev, rxn_record, reac_start, prod_start,
              reac_species, prod_species, reac_coef, prod_coef, cons_start, cons_rxn, cons_pos, form_start, form_rxn,
              form_pos, netgen_start, netgen_species, next_rxn, ext_count1, nexp_param, ext_count3, next_group,
              ext_count5, ext_count6, ext_rxn_index, ext_rxn_ngroup, ext_group_data, ext_prod_start, ext_prod_group,
              ext_prod_coef, ext_group_frac, k96, k97, k98, k99, k100, k101, k102, k103, k104, k105, k106, k107, k108,
              k109, k110, k111, k112, k113, k114, k115, k116, k118, k119, k120, k121, k122, k124, k125, k129, k130,
              k131, k132, instance_count, k134, k135, err_unit, log_unit, nerr, dir_len, model_len, title_len,
              names_len, tag.size(), id_len, name_len, class_len, sel_len, group_len, riser_text_len);
  // A zero slot without errors also ends the set-up here, and the guard then keeps the names
  // because the error count is not positive.
  if (*nerr > 0 || *slot == 0) return;

  Words<Hdr> hdr(header);
  Vec1<eqs_int> opt(riser_options);
  // Without a selection the component part is skipped, but the non-volatile option and the units
  // below are still set.
  if (is_true(selected)) {
    const i64 nh = hdr(Hdr::NHost);
    bool load = opt(kOptLoadComponents) > 0;
    // Too many species is fatal just when component data are to be loaded. Otherwise the box is
    // written, the error count stays, and the list below is cut to the capacity.
    if (nh > *max_components) {
      Box b = Box::error();
      b.text("  Number of species exceeds KRT value for parameter:");
      b.line().add("   MAX_COMPONENTS = ").I(*max_components, 5);
      b.text("  during loading of FCC kinetic system.");
      b.write2(ue, ul);
      if (load) {
        *nerr += 1;
        return;
      }
    }
    if (load) {
      // Component numbers and molecular weights of the host species.
      for (i64 s = 1; s <= nh; ++s) {
        FStr id = text_elem(species_id, id_len, s);
        eqs_int num = 0, status = 0;
        EQS_COMPLOAD(id.data(), &num, &status, id_len);
        // Stored before the status is tested, so a failed species holds whatever number the call
        // left, or 0 if it left none.
        species_host_id[s - 1] = num;
        if (status != 0) {
          *nerr += status;
          const i64 n = std::clamp<i64>(species_id_len[s - 1], 1, id_len);
          component_box(FText(id.data(), n), ue, ul);
          // Going on after a failure lets one run report several unknown components instead of
          // stopping at the first.
          if (*nerr > kMaxComponentErrors) return;
          continue;
        }
        const eqs_int one = 1;
        eqs_int mw_status = 0;
        double m = 0.0;
        EQS_COMPMW(&one, &num, &m, &mw_status);
        // On failure the molecular weight already in the array stays, and the status is added to
        // the error count without a box.
        if (mw_status != 0) {
          *nerr += mw_status;
        } else {
          mw[s - 1] = m;
        }
      }
    } else {
      write_line2(ue, ul, " NOT KRT Comploading");
      EQS_PAUSE();
    }
    // The kinetic component list, whether the component data were loaded
    // or not: host species after the lumps but water, the lumps but the C
    // lump, then water (at most the list's capacity); their host component
    // numbers when loaded, 0 otherwise.
    const i64 nc = std::clamp<i64>(nh, 0, *max_components);
    // Limited to the clamped species count, so that both loops below index within the same range.
    const i64 nl = std::clamp<i64>(hdr(Hdr::NLumps), 0, nc);
    const i64 water = Words<Key>(keys)(Key::Water), clump = Words<Key>(keys)(Key::CLump);
    i64 m = 0;
    // With 8 species, 5 lumps, water 7 and C lump 3, this loop gives 6, 8; the next adds 1, 2, 4,
    // 5; water comes last: 6, 8, 1, 2, 4, 5, 7.
    for (i64 s = nl + 1; s <= nc; ++s)
      if (s != water && m < *max_components) kin_comp_species[m++] = s;
    for (i64 s = 1; s <= nl; ++s)
      if (s != clump && m < *max_components) kin_comp_species[m++] = s;
    // The search prevents a duplicate when water is itself numbered among the lumps, since the
    // second loop has then listed it. A water key of 0 adds nothing.
    if (water >= 1 && water <= nc && m < *max_components &&
        std::find(kin_comp_species, kin_comp_species + m, water) == kin_comp_species + m)
      kin_comp_species[m++] = water;
    for (i64 k = 0; k < m; ++k) kin_comp_number[k] = load ? species_host_id[kin_comp_species[k] - 1] : 0;
  }

  // With 20 counted species the result is 20 * 6 + 16 = 136, or 20 * 9 + 16 = 196 when word 42 is
  // nonzero. A zero or negative switch is left unchanged.
  if (opt(kOptNonVolatile) > 0)
    opt(kOptNonVolatile) = hdr(Hdr::NCounted) * (opt(kOptNonVolatileComp) != 0 ? 9 : 6) + 16;

  // The units in which the kinetic equations compute.
  for (const InternalUnit& u : kUnits) {
    // The call needs room for a label, but just the code is kept.
    char label[16];
    eqs_int code = 0, status = 0;
    EQS_EUCDEF(u.example.data(), label, &code, &status, static_cast<eqs_len>(u.example.size()), sizeof label);
    if (status != 0) {
      *nerr += status;
      for (const i64 unit : {ue, ul}) {
        write_line(unit, "===== Error in EQX_FCCINIT Routine =====");
        write_line(unit, u.message);
      }
      return;
    }
    thermo[u.word - 1] = code;
  }
}
