// The kinetic variable and equation descriptors: the names (and for
// variables the labels and flags) of one section of the riser's lists, shared
// by EQX_FCCXDESC and its earlier form EQX_XCCXDESC.
#pragma once

#include "kinetics/kin_internal.h"

namespace fcc::kin {

struct DescArgs {
  i64 kind;
  i64 section;
  i64* count;
  char* names;
  i64 names_w;
  char* labels;  // null: no labels (the earlier form)
  i64 labels_w;
  char* bnflag;
  i64 bnflag_w;
  char* stream;
  i64 stream_w;
  const i64* riser_options;
  const i64* kin_options;
  const i64* header;
  const char* species_id;
  i64 id_w;
  const i64* species_id_len;
  const i64* atoms;
  const i64* kin_counts;
  const i64* class_record;
  const i64* sel_int;
  const i64* act_record;
  const char* class_names;
  i64 class_w;
  const char* sel_names;
  i64 sel_w;
  const char* group_names;
  i64 group_w;
  i64 nintrxn;
  const i64* rxn_record;
  const i64* reac_start;
  const i64* prod_start;
  const i64* reac_species;
  const i64* prod_species;
  i64 next_rxn;
  const i64* ext_rxn_index;
  const i64* ext_rxn_ngroup;
  eqs_int* err;
  bool earlier_form;
};

void describe(const DescArgs& a);

// The letters of class number n: A .. Z, then two letters (AA .. AZ, BA ..).
void class_letters(Line& l, i64 n);

}  // namespace fcc::kin
