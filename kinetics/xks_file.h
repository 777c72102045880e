// The compiled network file: one walk over its records that reads a file
// into a slot, writes a slot to a file, or only checks a slot, with every
// count, start list and index checked before anything relies on it.
#pragma once

#include <string_view>

#include "kinetics/kin_internal.h"

namespace fcc::kin::xks {

// The arrays of one mechanism data slot as the calling form hands them over,
// with the widths of its texts.
struct Slot {
  i64* riser_opts;
  i64* kin_opts;
  i64* header;
  i64* comp_id;
  i64* keys;
  char* species_id;
  i64 id_w;
  i64* species_id_len;
  char* species_name;
  i64 name_w;
  i64* species_name_len;
  i64* species_record;
  double* mw;
  i64* atoms;
  i64* thermo;
  i64* first_addin;
  i64* nintrxn;
  i64* nindep;
  i64* next_numbered;
  i64* no_rev;
  i64* rxn_record;
  i64* reac_start;
  i64* prod_start;
  i64* reac_species;
  i64* prod_species;
  double* reac_coef;
  double* prod_coef;
  i64* cons_start;
  i64* cons_rxn;
  i64* cons_pos;
  i64* form_start;
  i64* form_rxn;
  i64* form_pos;
  i64* netgen_start;
  i64* netgen_species;
  i64* next_rxn;
  i64* ext_count1;
  i64* nexp_param;
  i64* ext_count3;
  i64* next_group;
  i64* ext_count5;
  i64* ext_count6;
  i64* ext_rxn_index;
  i64* ext_rxn_ngroup;
  double* group_data;
  i64* ext_prod_start;
  i64* ext_prod_group;
  double* ext_prod_coef;
  double* group_frac;
  i64* kin_counts;
  i64* class_record;
  i64* sel_int;
  double* sel_real;
  i64* act_record;
  i64* class_group_start;
  i64* class_group_list;
  char* class_name;
  i64 class_w;
  char* sel_name;
  i64 sel_w;
  char* group_name;
  i64 group_w;
};

// The arrays of a MechSlot.
Slot view(MechSlot& s);

// The capacities that bound a slot's arrays: the caller's, never more than
// the storage of a MechSlot holds.
struct Limits {
  i64 riser_opts = MECH_OPT_WORDS;
  i64 kin_opts = KIN_OPT_WORDS;
  i64 species = MAX_SPECIES;
  i64 rxn_class = MAX_RXN_CLASS;
  i64 sel_class = MAX_SEL_CLASS;
  i64 act_group = MAX_ACT_GROUP;
  i64 class_group_ptr = MAX_CLASS_GROUP_PTR;
  i64 int_rxn = MAX_INT_RXN;
  i64 ext_rxn = MAX_EXT_RXN;
  i64 rev_rxn = MAX_REV_RXN;
  i64 extgrp_idx = MAX_EXTGRP_IDX;
  i64 extgrp_ptr = MAX_EXTGRP_PTR;
  i64 rcoef = MAX_INTRXN_RCOEF;
  i64 pcoef = MAX_INTRXN_PCOEF;
  i64 ng_ptr = MAX_NG_PTR;
  i64 thermo = MECH_THERMO_WORDS;
};

// Copies every array of one slot into another within the limits.
void copy(const Slot& from, const Slot& to, const Limits& lim);

enum class Mode { Check, Read, Write };

struct Failure {
  enum Kind { None, EndOfFile, Damaged, WriteFailed, Capacity, Invalid, NotFinite };
  Kind kind = None;
  i64 element = 0;
  std::string_view name;  // Capacity: the capacity's name; Invalid: what is out of range
  i64 limit = 0;          // Capacity: the capacity; Invalid: the limit
  i64 value = 0;          // Capacity: the value required; Invalid: the value; NotFinite: the entry
  explicit operator bool() const { return kind != None; }
};

// The two extended-reaction counts the file carries: product slots of the
// group reactions and their product-group entries.
struct ExtCounts {
  i64 slots = 0;
  i64 entries = 0;
};

// Walks the records in file order on UNIT. Read fills S from the file (the
// caller reads into scratch and keeps it only when the walk succeeds);
// Write writes S; Check only checks S as Write would. TAG is the 10-character
// file tag (read into, or written from). The walk stops at the first failure.
Failure walk(Mode mode, i64 unit, const Slot& s, const Limits& lim, char* tag, ExtCounts& ext);

// The box of a failure, to the two units in order; FILE is the 12-character
// message name of the file.
void write_failure_box(const Failure& f, std::string_view file, i64 u1, i64 u2);

// A box naming the file and one line of text, to the two units in order.
void write_file_box(std::string_view first, std::string_view file, std::string_view last, i64 u1, i64 u2);

}  // namespace fcc::kin::xks
