// Exported routines of the kinetic network, in the calling form of the host
// boundary (host/eqs_host.h): every argument by pointer, integers 64-bit,
// reals double, logicals true when the lowest bit is set, the lengths of the
// text arguments by value after the last explicit argument. The riser's
// configuration reader calls them with the arrays of one mechanism data slot
// and of its build scratch (kinetics/maxkin.h); positions documented as
// unread may carry any pointer. Every routine adds its failures to the error
// count it is given and never clears it.
#pragma once

#include "host/eqs_host.h"

extern "C" {

// Builds the built-in network "FCC10LMP" into an empty slot: host component
// data, activity groups, reaction classes, selectivity classes, the species
// slate, the header and key species, then the reactions (EQX_XCCRXN).
// Positions (1-based):
//   1 model name (32); 2 MAX_SPECIES; 3 MAX_RXN_CLASS; 4 MAX_SEL_CLASS;
//   5 MAX_ACT_GROUP; 6 KINCAP_9 (unread); 7-19 KINCAP_10, MAX_INT_RXN,
//   MAX_EXT_RXN, MAX_REV_RXN, MAX_EXTGRP_IDX, MAX_EXTGRP_PTR, KINCAP_16,
//   KINCAP_17, KINCAP_18, MAX_INTRXN_RCOEF, MAX_INTRXN_PCOEF, KINCAP_22,
//   KINCAP_23 (handed to the reaction table); 20 catalyst option record;
//   21 generator option record; 22 unread; 23 KinSpeciesHeader;
//   24 SpeciesCompId; 25 unread; 26 SpeciesRecord; 27, 28 unread;
//   29 KinKeySpecies; 30, 31 SpeciesId, SpeciesIdLen; 32, 33 SpeciesName,
//   SpeciesNameLen; 34 SpeciesMW; 35 unread; 36 KinOptions (handed on);
//   37 KinCounts; 38 ReactionClassRecord; 39 SelectivityClassRecord integer
//   words; 40 ActivityClassRecord; 41, 42 ClassGroupStart, ClassGroupList;
//   43 RxnClassName; 44 SelClassName; 45 ActGroupName;
//   46 SelectivityClassRecord reals; 47 RxnClassSlot; 48 SelClassList;
//   49 ActGroupById; 50-120 the reaction table's positions 31-101 (its
//   position p is the generator's p + 19); 121 handed on (unread by the
//   table); 122 first message unit; 123 third message unit; 124 error count.
// Lengths: model name, SpeciesId, SpeciesName, RxnClassName, SelClassName,
// ActGroupName. FirstAddinRxn (position 50) is set to NIntRxn + 1 before the
// reactions are generated, so that it stays one above the last built-in
// reaction.
void EQX_XCCGEN(
    const char* model, const eqs_int* max_species, const eqs_int* max_rxn_class, const eqs_int* max_sel_class,
    const eqs_int* max_act_group, const void* kincap9, const eqs_int* kincap10, const eqs_int* max_int_rxn,
    const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn, const eqs_int* max_extgrp_idx,
    const eqs_int* max_extgrp_ptr, const eqs_int* kincap16, const eqs_int* kincap17, const eqs_int* kincap18,
    const eqs_int* max_intrxn_rcoef, const eqs_int* max_intrxn_pcoef, const eqs_int* kincap22,
    const eqs_int* kincap23, eqs_int* cat_opt, eqs_int* gen_opt, const void* p22, eqs_int* header,
    eqs_int* comp_id, const void* p25, eqs_int* species_record, const void* p27, const void* p28, eqs_int* keys,
    char* species_id, eqs_int* species_id_len, char* species_name, eqs_int* species_name_len, double* mw,
    const void* p35, eqs_int* kin_options, eqs_int* kin_counts, eqs_int* class_record, eqs_int* sel_int,
    eqs_int* act_record, eqs_int* class_group_start, eqs_int* class_group_list, char* rxn_class_name,
    char* sel_class_name, char* act_group_name, double* sel_real, eqs_int* rxn_class_slot, eqs_int* sel_class_list,
    eqs_int* act_group_by_id, eqs_int* first_addin, eqs_int* nintrxn, void* t33, eqs_int* rxn_record,
    eqs_int* reac_start, eqs_int* prod_start, eqs_int* reac_species, eqs_int* prod_species, double* reac_coef,
    double* prod_coef, void* t41, void* t42, void* t43, void* t44, void* t45, void* t46, void* t47, void* t48,
    void* t49, void* t50, void* t51, void* t52, void* t53, void* t54, void* t55, void* t56, void* t57, void* t58,
    void* t59, void* t60, void* t61, void* t62, void* t63, void* t64, void* t65, void* t66, void* t67, void* t68,
    void* t69, void* t70, void* t71, void* t72, void* t73, void* t74, void* t75, void* t76, void* t77,
    eqs_int* reac_next, eqs_int* prod_next, void* t80, void* t81, void* t82, void* t83, void* t84, void* t85,
    void* t86, void* t87, void* t88, void* t89, eqs_int* gen_reac_species, eqs_int* gen_prod_species, void* t92,
    double* gen_reac_coef, double* gen_prod_coef, void* t95, void* t96, void* t97, void* t98, void* t99,
    void* t100, void* t101, const eqs_int* unit_passed, const eqs_int* unit1, const eqs_int* unit3, eqs_int* nerr,
    eqs_len model_len, eqs_len id_len, eqs_len name_len, eqs_len class_len, eqs_len sel_len, eqs_len group_len);

// The built-in reaction table: one reaction per matching reactant and
// product species of each row, appended through EQX_LDGENRXN. Positions:
//   1 model name (32); 2 KINCAP_10; 3 MAX_INT_RXN; 4-10 MAX_EXT_RXN,
//   MAX_REV_RXN, MAX_EXTGRP_IDX, MAX_EXTGRP_PTR, KINCAP_16, KINCAP_17,
//   KINCAP_18 (unread); 11 MAX_INTRXN_RCOEF; 12 MAX_INTRXN_PCOEF;
//   13, 14 KINCAP_22, KINCAP_23 (unread); 15 catalyst option record;
//   16 species counter (unread); 17 KinSpeciesHeader; 18 SpeciesCompId
//   (unread); 19 SpeciesRecord; 20 SpeciesMW; 21-24 SpeciesId, SpeciesIdLen,
//   SpeciesName, SpeciesNameLen (unread); 25 KinKeySpecies; 26 KinOptions
//   (unread); 27 ReactionClassRecord; 28 RxnClassSlot; 29, 30 unread;
//   31 FirstAddinRxn; 32 NIntRxn; 34 ReactionRecord; 35-40 RxnReacStart,
//   RxnProdStart, RxnReacSpecies, RxnProdSpecies, RxnReacCoef, RxnProdCoef;
//   78, 79 RxnReacNext, RxnProdNext; 90, 91 GenReacSpecies, GenProdSpecies;
//   93, 94 GenReacCoef, GenProdCoef; other positions up to 102 unread;
//   103 first message unit; 104 second message unit; 105 error count.
// A row whose key species or class slot is not defined refuses the whole
// table before any reaction is generated.
void EQX_XCCRXN(const char* model, const eqs_int* kincap10, const eqs_int* max_int_rxn, const void* p4,
                const void* p5, const void* p6, const void* p7, const void* p8, const void* p9, const void* p10,
                const eqs_int* max_intrxn_rcoef, const eqs_int* max_intrxn_pcoef, const void* p13, const void* p14,
                const eqs_int* cat_opt, const void* p16, const eqs_int* header, const void* p18,
                const eqs_int* species_record, const double* mw, const char* species_id, const void* p22,
                const char* species_name, const void* p24, const eqs_int* keys, const void* p26,
                const eqs_int* class_record, const eqs_int* rxn_class_slot, const void* p29, const void* p30,
                eqs_int* first_addin, eqs_int* nintrxn, void* t33, eqs_int* rxn_record, eqs_int* reac_start,
                eqs_int* prod_start, eqs_int* reac_species, eqs_int* prod_species, double* reac_coef,
                double* prod_coef, void* t41, void* t42, void* t43, void* t44, void* t45, void* t46, void* t47,
                void* t48, void* t49, void* t50, void* t51, void* t52, void* t53, void* t54, void* t55, void* t56,
                void* t57, void* t58, void* t59, void* t60, void* t61, void* t62, void* t63, void* t64, void* t65,
                void* t66, void* t67, void* t68, void* t69, void* t70, void* t71, void* t72, void* t73, void* t74,
                void* t75, void* t76, void* t77, eqs_int* reac_next, eqs_int* prod_next, void* t80, void* t81,
                void* t82, void* t83, void* t84, void* t85, void* t86, void* t87, void* t88, void* t89,
                eqs_int* gen_reac_species, eqs_int* gen_prod_species, void* t92, double* gen_reac_coef,
                double* gen_prod_coef, void* t95, void* t96, void* t97, void* t98, void* t99, void* t100,
                void* t101, const void* p102, const eqs_int* unit1, const eqs_int* unit2, eqs_int* nerr,
                eqs_len model_len, eqs_len id_len, eqs_len name_len);

// Appends one reaction: its ReactionRecord words, its reactant and product
// entries (each list followed by a zero species) and the start lists.
// Positions: 1 numbering switch; 2 kind; 3 kinetic form; 4 class code;
// 5 word 4; 6 rate form; 7 reversible (logical); 8 word 19; 9 word 21;
// 10 analogy number; 11 rate category; 12 class record number; 13 group
// kind; 14 word 26; 15 word 16; 16 the reaction's ReactionRecord (26 words,
// out); 17 n_r; 18 reactant species; 19 n_p; 20 product species;
// 21 reactant orders; 22 product coefficients; 23 reaction number;
// 24 MAX_INT_RXN; 25, 26 RxnReacStart, RxnProdStart; 27, 28 RxnReacNext,
// RxnProdNext; 29-32 RxnReacSpecies, RxnProdSpecies, RxnReacCoef,
// RxnProdCoef; 33 MAX_INTRXN_RCOEF; 34 MAX_INTRXN_PCOEF; 35 name quoted in
// messages; 36 error count; 37, 38 message units.
void EQX_LDGENRXN(const eqs_int* numbering, const eqs_int* kind, const eqs_int* form, const eqs_int* class_code,
                  const eqs_int* word4, const eqs_int* rate_form, const eqs_log* reversible, const eqs_int* word19,
                  const eqs_int* word21, const eqs_int* analogy, const eqs_int* rate_cat, const eqs_int* class_no,
                  const eqs_int* group_kind, const eqs_int* word26, const eqs_int* word16, eqs_int* record,
                  const eqs_int* nreac, const eqs_int* reac_species, const eqs_int* nprod,
                  const eqs_int* prod_species, const double* reac_coef, const double* prod_coef,
                  const eqs_int* rxn, const eqs_int* max_rxn, eqs_int* reac_start, eqs_int* prod_start,
                  eqs_int* reac_next, eqs_int* prod_next, eqs_int* reac_list, eqs_int* prod_list,
                  double* reac_coef_list, double* prod_coef_list, const eqs_int* max_reac_entries,
                  const eqs_int* max_prod_entries, const char* name, eqs_int* nerr, const eqs_int* unit1,
                  const eqs_int* unit2, eqs_len name_len);

// Post-processing of a generated network: reversible numbering, orders,
// atom balance, per-species lists, optional species compaction, category-1
// collections of the auxiliary item set, numbering modes, extended-reaction
// coefficients and the net-generation map. Positions:
//   1-5 MAX_SPECIES, MAX_RXN_CLASS, KINCAP_10, MAX_INT_RXN, MAX_EXT_RXN
//   (unread); 6 MAX_REV_RXN; 7-13 MAX_EXTGRP_IDX, MAX_EXTGRP_PTR, KINCAP_16,
//   KINCAP_17, KINCAP_18, MAX_INTRXN_RCOEF, MAX_INTRXN_PCOEF (unread);
//   14 MAX_NG_PTR; 15-17 KINCAP_22, KINCAP_23, catalyst option record
//   (unread); 18 generator option record; 19 unread; 20 KinSpeciesHeader;
//   21 SpeciesCompId; 22 unread; 23 SpeciesRecord; 24, 25 the reader's
//   species list (count, numbers); 26 KinKeySpecies; 27, 28 SpeciesId,
//   SpeciesIdLen; 29, 30 SpeciesName, SpeciesNameLen; 31 SpeciesMW;
//   32 SpeciesAtoms; 33 KinOptions; 34-36 unread (FirstAddinRxn at 36);
//   37 first checked reaction number; 38 NIntRxn; 39 NIndepRate;
//   40 NExtNumbered; 41 NO_REV_INT_RXN; 42 ReactionRecord; 43-48 the six
//   reaction lists; 49-51 SpcConsStart, SpcConsRxn, SpcConsPos; 52-54
//   SpcFormStart, SpcFormRxn, SpcFormPos; 55, 56 NetGenStart, NetGenSpecies;
//   57 species map (work); 58 NExtRxn; 59 unread; 60 NExpParam; 61, 62
//   unread; 63 ExtCount5; 64 unread; 65 number of calculated groups;
//   66 ExtRxnIndex; 67 ExtRxnNGroup; 68 ExtGroupData; 69-71 ExtProdStart,
//   ExtProdGroup, ExtProdCoef; 72 ExtGroupFrac; 73-80 unread; 81 auxiliary
//   item count; 82, 83 list A and list B starts; 84, 85 list A and list B
//   species; 86-88 unread; 89 value per item; 90, 91 collected starts (A,
//   B); 92, 93 collected values (A, B); 94 net-generation total; 95 forming
//   total; 96, 97 unread; 98, 99 collected totals (A, B); 100 the
//   species-to-selectivity-class map (moved with the species when they are
//   compacted); 101-118 unread; 119 error unit; 120 log unit; 121 error
//   count; 122 unread. Lengths: SpeciesId, SpeciesName.
void EQX_PROCRXN(
    const void* p1, const void* p2, const void* p3, const void* p4, const void* p5, const eqs_int* max_rev_rxn,
    const void* p7, const void* p8, const void* p9, const void* p10, const void* p11, const void* p12,
    const void* p13, const eqs_int* max_ng_ptr, const void* p15, const void* p16, const void* p17,
    const eqs_int* gen_opt, const void* p19, eqs_int* header, eqs_int* comp_id, const void* p22,
    eqs_int* species_record, const eqs_int* n_species_list, eqs_int* species_list, eqs_int* keys, char* species_id,
    eqs_int* species_id_len, char* species_name, eqs_int* species_name_len, double* mw, eqs_int* atoms,
    const eqs_int* kin_options, const void* p34, const void* p35, const void* p36, const eqs_int* first_checked,
    const eqs_int* nintrxn, eqs_int* nindep_rate, eqs_int* next_numbered, eqs_int* no_rev, eqs_int* rxn_record,
    const eqs_int* reac_start, const eqs_int* prod_start, eqs_int* reac_species, eqs_int* prod_species,
    double* reac_coef, double* prod_coef, eqs_int* cons_start, eqs_int* cons_rxn, eqs_int* cons_pos,
    eqs_int* form_start, eqs_int* form_rxn, eqs_int* form_pos, eqs_int* netgen_start, eqs_int* netgen_species,
    eqs_int* species_map, const eqs_int* next_rxn, const void* p59, eqs_int* nexp_param, const void* p61,
    const void* p62, eqs_int* ext_count5, const void* p64, eqs_int* ncalc_groups, const eqs_int* ext_rxn_index,
    const eqs_int* ext_rxn_ngroup, double* ext_group_data, const eqs_int* ext_prod_start,
    const eqs_int* ext_prod_group, const double* ext_prod_coef, double* ext_group_frac, const void* p73,
    const void* p74, const void* p75, const void* p76, const void* p77, const void* p78, const void* p79,
    const void* p80, const eqs_int* naux, const eqs_int* aux_start_a, const eqs_int* aux_start_b,
    eqs_int* aux_species_a, eqs_int* aux_species_b, const void* p86, const void* p87, const void* p88,
    const double* aux_value, eqs_int* coll_start_a, eqs_int* coll_start_b, double* coll_a, double* coll_b,
    eqs_int* netgen_total, eqs_int* form_total, const void* p96, const void* p97, eqs_int* coll_total_a,
    eqs_int* coll_total_b, eqs_int* species_sel_class, const void* p101, const void* p102, const void* p103,
    const void* p104, const void* p105, const void* p106, const void* p107, const void* p108, const void* p109,
    const void* p110, const void* p111, const void* p112, const void* p113, const void* p114, const void* p115,
    const void* p116, const void* p117, const void* p118, const eqs_int* err_unit, const eqs_int* log_unit,
    eqs_int* nerr, const void* p122, eqs_len id_len, eqs_len name_len);

// Counts and offsets of a generated, post-processed network: reaction and
// class counts, analogy ranges, parameter positions, calculated group
// coefficients and the KinCounts offsets. Positions: 1 model name; 2-19 the
// capacities; 20 catalyst option record; 23 KinSpeciesHeader; 29 SpeciesId;
// 31 SpeciesName; 37 KinCounts; 38 ReactionClassRecord; 39
// SelectivityClassRecord integer words; 40 ActivityClassRecord; 43-45
// RxnClassName, SelClassName, ActGroupName; 48 the species-to-selectivity-
// class map; 51 NIntRxn; 55 ReactionRecord; 57 RxnProdStart; 61 RxnProdCoef;
// 71 NExtRxn; 73 NExpParam; 76 ExtCount5; 78 ExtRxnIndex; 79 ExtRxnNGroup;
// 80 ExtGroupData; 81-83 ExtProdStart, ExtProdGroup, ExtProdCoef;
// 84 ExtGroupFrac; 130 log unit; 131 error unit; 133 error count (the
// reader's generation count); the other positions are unread. A class,
// species or selectivity class number out of range, or calculated group
// weights that sum to zero, refuse the count before anything is changed.
void EQX_XCCPROC(
    const char* model, const void* p2, const void* p3, const void* p4, const void* p5, const void* p6,
    const void* p7, const void* p8, const void* p9, const void* p10, const void* p11, const void* p12,
    const void* p13, const void* p14, const void* p15, const void* p16, const void* p17, const void* p18,
    const void* p19, const eqs_int* cat_opt, const void* p21, const void* p22, const eqs_int* header,
    const void* p24, const void* p25, const void* p26, const void* p27, const void* p28, const char* species_id,
    const void* p30, const char* species_name, const void* p32, const void* p33, const void* p34, const void* p35,
    const void* p36, eqs_int* kin_counts, eqs_int* class_record, eqs_int* sel_int, eqs_int* act_record,
    const void* p41, const void* p42, const char* rxn_class_name, const char* sel_class_name,
    const char* act_group_name, const void* p46, const void* p47, const eqs_int* species_sel_class,
    const void* p49, const void* p50, const eqs_int* nintrxn, const void* p52, const void* p53, const void* p54,
    eqs_int* rxn_record, const void* p56, const eqs_int* prod_start, const void* p58, const void* p59,
    const void* p60, double* prod_coef, const void* p62, const void* p63, const void* p64, const void* p65,
    const void* p66, const void* p67, const void* p68, const void* p69, const void* p70, const eqs_int* next_rxn,
    const void* p72, const eqs_int* nexp_param, const void* p74, const void* p75, const eqs_int* ext_count5,
    const void* p77, const eqs_int* ext_rxn_index, const eqs_int* ext_rxn_ngroup, double* ext_group_data,
    const eqs_int* ext_prod_start, const eqs_int* ext_prod_group, const double* ext_prod_coef,
    double* ext_group_frac, const void* p85, const void* p86, const void* p87, const void* p88, const void* p89,
    const void* p90, const void* p91, const void* p92, const void* p93, const void* p94, const void* p95,
    const void* p96, const void* p97, const void* p98, const void* p99, const void* p100, const void* p101,
    const void* p102, const void* p103, const void* p104, const void* p105, const void* p106, const void* p107,
    const void* p108, const void* p109, const void* p110, const void* p111, const void* p112, const void* p113,
    const void* p114, const void* p115, const void* p116, const void* p117, const void* p118, const void* p119,
    const void* p120, const void* p121, const void* p122, const void* p123, const void* p124, const void* p125,
    const void* p126, const void* p127, const void* p128, const void* p129, const eqs_int* log_unit,
    const eqs_int* err_unit, const void* p132, eqs_int* nerr, eqs_len model_len, eqs_len id_len, eqs_len name_len,
    eqs_len class_len, eqs_len sel_len, eqs_len group_len);

// One integrated reaction as an equation listing on UNIT. Positions: 1
// reaction number; 2-7 RxnReacStart, RxnProdStart, RxnReacSpecies,
// RxnProdSpecies, RxnReacCoef, RxnProdCoef; 8 SpeciesId; 9 SpeciesIdLen;
// 10 the reaction's ReactionRecord (26 words); 11 unit; width of SpeciesId.
void EQX_WRTXRXN(const eqs_int* rxn, const eqs_int* reac_start, const eqs_int* prod_start,
                 const eqs_int* reac_species, const eqs_int* prod_species, const double* reac_coef,
                 const double* prod_coef, const char* species_id, const eqs_int* species_id_len,
                 const eqs_int* record, const eqs_int* unit, eqs_len id_len);

// One reaction of the dynamic-equilibrium or equilibrium set; as EQX_WRTXRXN.
void EQX_WRTRXN(const eqs_int* rxn, const eqs_int* reac_start, const eqs_int* prod_start,
                const eqs_int* reac_species, const eqs_int* prod_species, const double* reac_coef,
                const double* prod_coef, const char* species_id, const eqs_int* species_id_len,
                const eqs_int* record, const eqs_int* unit, eqs_len id_len);

// The product groups of one form-601 group reaction: every group with a
// heading (selector 0) or group k alone. Positions: 1 reaction number; 2 its
// number among the extended reactions; 3 selector; 4 RxnReacStart (unread);
// 5 RxnProdStart; 6 RxnReacSpecies (unread); 7 RxnProdSpecies; 8 its first
// product slot in ExtProdStart; 9 ExtProdStart; 10 ExtProdGroup;
// 11 ExtGroupData from its first group on; 12 ExtProdCoef; 13 ExtRxnNGroup;
// 14 its ReactionRecord; 15 SpeciesId; 16 SpeciesIdLen; 17 force the
// multiplier form (logical); 18 ExtGroupFrac from its first group on;
// 19 SelClassName; 20 detail level; 21 unit; widths of SpeciesId and
// SelClassName.
void EQX_WRTXGRP(const eqs_int* rxn, const eqs_int* ext_no, const eqs_int* selector, const eqs_int* reac_start,
                 const eqs_int* prod_start, const eqs_int* reac_species, const eqs_int* prod_species,
                 const eqs_int* first_slot, const eqs_int* ext_prod_start, const eqs_int* ext_prod_group,
                 const double* group_data, const double* ext_prod_coef, const eqs_int* ext_rxn_ngroup,
                 const eqs_int* record, const char* species_id, const eqs_int* species_id_len,
                 const eqs_log* force, const double* group_frac, const char* sel_class_name, const eqs_int* detail,
                 const eqs_int* unit, eqs_len id_len, eqs_len sel_len);

// The compiled network file of one mechanism slot, named after the slot's
// entry in the mechanism-name table: the trimmed name (letters, digits, "_"
// and "-" only) in lower case with the kind "xks", in the model directory,
// on the host unit "LUN1". Direction 1 reads the file into the slot: the file
// is read into scratch and checked record by record (every count against
// its capacity before the record it sizes, every start list, every index,
// the count words against the records they count); the slot, the tag and
// the two counts are written only when the whole file passed and closed
// cleanly, so a refused file leaves the slot as it was. Direction 2 writes
// the slot to the file in the same layout, after the same checks on the
// slot (a slot the file could not hold is not written; a file that could
// not be written whole is removed). Positions:
//   1 model directory (48); 2 model name (unread); 3-22 MECH_OPT_WORDS,
//   KINCAP_2, MAX_SPECIES, MAX_RXN_CLASS, MAX_SEL_CLASS, MAX_ACT_GROUP,
//   KINCAP_9, KINCAP_10 (unread), MAX_INT_RXN, MAX_EXT_RXN, MAX_REV_RXN,
//   MAX_EXTGRP_IDX, MAX_EXTGRP_PTR, KINCAP_17, KINCAP_18 (unread),
//   MAX_INTRXN_RCOEF, MAX_INTRXN_PCOEF, MAX_NG_PTR, KINCAP_22, KINCAP_23
//   (unread); 23 MechThermoOptions words; 24 mechanism-name table (8);
//   25 slot number; 26 file tag (10; out when reading, written when
//   writing); 27 direction; 28 KinSpeciesHeader; 29 SpeciesCompId; 30, 31
//   unread; 32 SpeciesRecord; 33 KinKeySpecies; 34-37 SpeciesId,
//   SpeciesIdLen, SpeciesName, SpeciesNameLen; 38 SpeciesMW; 39 SpeciesAtoms;
//   40 MechThermoOptions; 41 KinOptions; 42 MechRiserOptions; 43 KinCounts;
//   44 ReactionClassRecord; 45 SelectivityClassRecord integer words;
//   46 ActivityClassRecord; 47, 48 ClassGroupStart, ClassGroupList; 49-51
//   RxnClassName, SelClassName, ActGroupName; 52 SelectivityClassRecord
//   reals; 53 FirstAddinRxn; 54 NIntRxn; 55 NIndepRate; 56 NExtNumbered;
//   57 NO_REV_INT_RXN; 58 ReactionRecord; 59-64 RxnReacStart, RxnProdStart,
//   RxnReacSpecies, RxnProdSpecies, RxnReacCoef, RxnProdCoef; 65-67
//   SpcConsStart, SpcConsRxn, SpcConsPos; 68-70 SpcFormStart, SpcFormRxn,
//   SpcFormPos; 71, 72 NetGenStart, NetGenSpecies; 73 NExtRxn; 74 ExtCount1;
//   75 NExpParam; 76 ExtCount3; 77 NExtGroup; 78 ExtCount5; 79 ExtCount6;
//   80 ExtRxnIndex; 81 ExtRxnNGroup; 82 ExtGroupData; 83-85 ExtProdStart,
//   ExtProdGroup, ExtProdCoef; 86 ExtGroupFrac; 87-107 unread;
//   108 ExtProdEntryCount, 109 ExtProdStartCount (out when reading); 110
//   unread; 111 error unit; 112 log unit (boxes go to the log unit first);
//   113 error count. Lengths: 1, 2, 24, 26, 34, 36, 49, 50, 51.
void EQX_XCCXKS(
    const char* dir, const char* model, const eqs_int* mech_opt_words, const eqs_int* kincap2,
    const eqs_int* max_species, const eqs_int* max_rxn_class, const eqs_int* max_sel_class,
    const eqs_int* max_act_group, const eqs_int* kincap9, const void* kincap10, const eqs_int* max_int_rxn,
    const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn, const eqs_int* max_extgrp_idx,
    const eqs_int* max_extgrp_ptr, const void* kincap17, const void* kincap18, const eqs_int* max_intrxn_rcoef,
    const eqs_int* max_intrxn_pcoef, const eqs_int* max_ng_ptr, const void* kincap22, const void* kincap23,
    const eqs_int* thermo_words, char* mech_names, const eqs_int* slot, char* tag, const eqs_int* direction,
    eqs_int* header, eqs_int* comp_id, const void* p30, const void* p31, eqs_int* species_record, eqs_int* keys,
    char* species_id, eqs_int* species_id_len, char* species_name, eqs_int* species_name_len, double* mw,
    eqs_int* atoms, eqs_int* thermo, eqs_int* kin_options, eqs_int* riser_options, eqs_int* kin_counts,
    eqs_int* class_record, eqs_int* sel_int, eqs_int* act_record, eqs_int* class_group_start,
    eqs_int* class_group_list, char* rxn_class_name, char* sel_class_name, char* act_group_name, double* sel_real,
    eqs_int* first_addin, eqs_int* nintrxn, eqs_int* nindep_rate, eqs_int* next_numbered, eqs_int* no_rev,
    eqs_int* rxn_record, eqs_int* reac_start, eqs_int* prod_start, eqs_int* reac_species, eqs_int* prod_species,
    double* reac_coef, double* prod_coef, eqs_int* cons_start, eqs_int* cons_rxn, eqs_int* cons_pos,
    eqs_int* form_start, eqs_int* form_rxn, eqs_int* form_pos, eqs_int* netgen_start, eqs_int* netgen_species,
    eqs_int* next_rxn, eqs_int* ext_count1, eqs_int* nexp_param, eqs_int* ext_count3, eqs_int* next_group,
    eqs_int* ext_count5, eqs_int* ext_count6, eqs_int* ext_rxn_index, eqs_int* ext_rxn_ngroup,
    double* ext_group_data, eqs_int* ext_prod_start, eqs_int* ext_prod_group, double* ext_prod_coef,
    double* ext_group_frac, const void* p87, const void* p88, const void* p89, const void* p90, const void* p91,
    const void* p92, const void* p93, const void* p94, const void* p95, const void* p96, const void* p97,
    const void* p98, const void* p99, const void* p100, const void* p101, const void* p102, const void* p103,
    const void* p104, const void* p105, const void* p106, const void* p107, eqs_int* ext_prod_entry_count,
    eqs_int* ext_prod_start_count, const void* p110, const eqs_int* err_unit, const eqs_int* log_unit,
    eqs_int* nerr, eqs_len dir_len, eqs_len model_len, eqs_len names_len, eqs_len tag_len, eqs_len id_len,
    eqs_len name_len, eqs_len class_len, eqs_len sel_len, eqs_len group_len);

// Kinetic set-up of one riser instance: runs the riser's configuration
// reader EQX_RISRCFG, which selects and fills the instance's mechanism slot;
// then, when the reader reports a mechanism new to its slot, loads the host
// component data of the network's host species and builds the kinetic
// component list (the host species after the lumps except water, the lumps
// except the C lump, then water when the key species names a host species
// not yet listed); replaces a positive riser option word 41 by
// KinSpeciesHeader word 8 times 9 (word 42 set) or 6, plus 16, and stores
// the host codes of "C", "KPa", "KCAL/KMOL" and "M3/KMOL" in words 3, 4, 5
// and 7 of the instance's thermo options. A set-up that fails, in the reader
// or after it, leaves no new name in the mechanism-name table, so that a
// half-filled slot is never reused. Positions:
//   1 model directory (48); 2 model name (32); 3 title (80); 4-27 the 24
//   capacities of maxkin in their order (8 unread); 28 mechanism-name table
//   (8); 29 the instance's slot number (in: 1 when a free slot is offered;
//   out: the slot used, 0 none); 30 MechRiserOptions; 31 the instance's
//   riser options (60); 32 KinOptions; 33 handed on; 34 unread;
//   35 KinSpeciesHeader; 36 unread; 37 SpeciesCompId; 38 handed on;
//   39 SpeciesHostId (out); 40, 41 KinCompNumber, KinCompSpecies (out);
//   42-49 SpeciesRecord, KinKeySpecies, SpeciesId, SpeciesIdLen,
//   SpeciesName, SpeciesNameLen, SpeciesMW, SpeciesAtoms; 50
//   MechThermoOptions; 51 the instance's thermo options (75); 52-61
//   KinCounts, ReactionClassRecord, SelectivityClassRecord integer words,
//   ActivityClassRecord, ClassGroupStart, ClassGroupList, RxnClassName,
//   SelClassName, ActGroupName, SelectivityClassRecord reals; 62-95 the slot
//   arrays in the order of EQX_XCCXKS positions 53-86; 96-116 the riser's
//   kinetic storage, handed on; 117 unread; 118-122 handed on; 123 unread;
//   124, 125 handed on; 126-128 unread; 129-135 handed on, 133 set to 0
//   first; 136 error unit; 137 log unit; 138 error count. Lengths: 1, 2, 3,
//   28, 44, 46, 58, 59, 60 and one riser text (32) handed on. What the riser
//   hands on in the positions it owns is documented in riser/riser.h.
void EQX_FCCINIT(
    const char* dir, const char* model, char* title, const eqs_int* mech_opt_words, const eqs_int* kincap2,
    const eqs_int* max_species, const eqs_int* max_components, const void* thermo_words,
    const eqs_int* max_rxn_class, const eqs_int* max_sel_class, const eqs_int* max_act_group,
    const eqs_int* kincap9, const eqs_int* kincap10, const eqs_int* max_int_rxn, const eqs_int* max_ext_rxn,
    const eqs_int* max_rev_rxn, const eqs_int* max_extgrp_idx, const eqs_int* max_extgrp_ptr,
    const eqs_int* kincap16, const eqs_int* kincap17, const eqs_int* kincap18, const eqs_int* max_intrxn_rcoef,
    const eqs_int* max_intrxn_pcoef, const eqs_int* max_ng_ptr, const eqs_int* kincap22, const eqs_int* kincap23,
    const eqs_int* max_mech, char* mech_names, eqs_int* slot, eqs_int* mech_riser_options,
    eqs_int* riser_options, eqs_int* kin_options, void* p33, const void* p34, eqs_int* header, const void* p36,
    eqs_int* comp_id, void* p38, eqs_int* species_host_id, eqs_int* kin_comp_number, eqs_int* kin_comp_species,
    eqs_int* species_record, eqs_int* keys, char* species_id, eqs_int* species_id_len, char* species_name,
    eqs_int* species_name_len, double* mw, eqs_int* atoms, eqs_int* mech_thermo, eqs_int* thermo,
    eqs_int* kin_counts, eqs_int* class_record, eqs_int* sel_int, eqs_int* act_record,
    eqs_int* class_group_start, eqs_int* class_group_list, char* rxn_class_name, char* sel_class_name,
    char* act_group_name, double* sel_real, eqs_int* first_addin, eqs_int* nintrxn, eqs_int* nindep_rate,
    eqs_int* next_numbered, eqs_int* no_rev, eqs_int* rxn_record, eqs_int* reac_start, eqs_int* prod_start,
    eqs_int* reac_species, eqs_int* prod_species, double* reac_coef, double* prod_coef, eqs_int* cons_start,
    eqs_int* cons_rxn, eqs_int* cons_pos, eqs_int* form_start, eqs_int* form_rxn, eqs_int* form_pos,
    eqs_int* netgen_start, eqs_int* netgen_species, eqs_int* next_rxn, eqs_int* ext_count1, eqs_int* nexp_param,
    eqs_int* ext_count3, eqs_int* next_group, eqs_int* ext_count5, eqs_int* ext_count6, eqs_int* ext_rxn_index,
    eqs_int* ext_rxn_ngroup, double* ext_group_data, eqs_int* ext_prod_start, eqs_int* ext_prod_group,
    double* ext_prod_coef, double* ext_group_frac, void* k96, void* k97, void* k98, void* k99, void* k100, void* k101, void* k102, void* k103, void* k104, void* k105, void* k106, void* k107, void* k108, void* k109, void* k110, void* k111, void* k112, void* k113, void* k114, void* k115, void* k116, const void* p117, void* k118, void* k119, void* k120, void* k121, void* k122,
    const void* p123, void* k124, void* k125, const void* p126, const void* p127, const void* p128,
    void* k129, void* k130, void* k131, void* k132, eqs_int* instance_count, void* k134, void* k135,
    const eqs_int* err_unit, const eqs_int* log_unit, eqs_int* nerr, eqs_len dir_len, eqs_len model_len,
    eqs_len title_len, eqs_len names_len, eqs_len id_len, eqs_len name_len, eqs_len class_len, eqs_len sel_len,
    eqs_len group_len, eqs_len riser_text_len);

// The riser's configuration reader (riser/EQX_RISRCFG.cpp). EQX_FCCINIT
// hands it its own positions 1-7, 9-29, then four cells of its own (the
// 10-character file tag, the new-mechanism flag (logical), ExtProdStartCount
// and ExtProdEntryCount), then positions 30-33, 35, 37-39, 42-116, 118-122,
// 124, 125 and 129-138. Lengths: directory, model name, title, name table,
// file tag, SpeciesId, SpeciesName, RxnClassName, SelClassName,
// ActGroupName and the riser text of EQX_FCCINIT. It sets the flag when the
// read built, loaded or newly named the mechanism of its slot, returns the
// slot in position 28 (0: none) and counts its errors in the error count
// (last position, set to 0 first). It names a slot in the table only once
// the slot is filled and checked.
void EQX_RISRCFG(
    const char* dir, const char* model, char* title, const eqs_int* mech_opt_words, const eqs_int* kincap2,
    const eqs_int* max_species, const eqs_int* max_components, const eqs_int* max_rxn_class,
    const eqs_int* max_sel_class, const eqs_int* max_act_group, const eqs_int* kincap9, const eqs_int* kincap10,
    const eqs_int* max_int_rxn, const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn,
    const eqs_int* max_extgrp_idx, const eqs_int* max_extgrp_ptr, const eqs_int* kincap16,
    const eqs_int* kincap17, const eqs_int* kincap18, const eqs_int* max_intrxn_rcoef,
    const eqs_int* max_intrxn_pcoef, const eqs_int* max_ng_ptr, const eqs_int* kincap22, const eqs_int* kincap23,
    const eqs_int* max_mech, char* mech_names, eqs_int* slot, char* tag, eqs_log* selected,
    eqs_int* ext_prod_start_count, eqs_int* ext_prod_entry_count, eqs_int* mech_riser_options,
    eqs_int* riser_options, eqs_int* kin_options, void* p33, eqs_int* header, eqs_int* comp_id, void* p38,
    eqs_int* species_host_id, eqs_int* species_record, eqs_int* keys, char* species_id, eqs_int* species_id_len,
    char* species_name, eqs_int* species_name_len, double* mw, eqs_int* atoms, eqs_int* mech_thermo,
    eqs_int* thermo, eqs_int* kin_counts, eqs_int* class_record, eqs_int* sel_int, eqs_int* act_record,
    eqs_int* class_group_start, eqs_int* class_group_list, char* rxn_class_name, char* sel_class_name,
    char* act_group_name, double* sel_real, eqs_int* first_addin, eqs_int* nintrxn, eqs_int* nindep_rate,
    eqs_int* next_numbered, eqs_int* no_rev, eqs_int* rxn_record, eqs_int* reac_start, eqs_int* prod_start,
    eqs_int* reac_species, eqs_int* prod_species, double* reac_coef, double* prod_coef, eqs_int* cons_start,
    eqs_int* cons_rxn, eqs_int* cons_pos, eqs_int* form_start, eqs_int* form_rxn, eqs_int* form_pos,
    eqs_int* netgen_start, eqs_int* netgen_species, eqs_int* next_rxn, eqs_int* ext_count1, eqs_int* nexp_param,
    eqs_int* ext_count3, eqs_int* next_group, eqs_int* ext_count5, eqs_int* ext_count6, eqs_int* ext_rxn_index,
    eqs_int* ext_rxn_ngroup, double* ext_group_data, eqs_int* ext_prod_start, eqs_int* ext_prod_group,
    double* ext_prod_coef, double* ext_group_frac, void* k96, void* k97, void* k98, void* k99, void* k100, void* k101, void* k102, void* k103, void* k104, void* k105, void* k106, void* k107, void* k108, void* k109, void* k110, void* k111, void* k112, void* k113, void* k114, void* k115, void* k116, void* k118, void* k119, void* k120, void* k121, void* k122, void* k124, void* k125, void* k129,
    void* k130, void* k131, void* k132, eqs_int* instance_count, void* k134, void* k135, const eqs_int* err_unit,
    const eqs_int* log_unit, eqs_int* nerr, eqs_len dir_len, eqs_len model_len, eqs_len title_len,
    eqs_len names_len, eqs_len tag_len, eqs_len id_len, eqs_len name_len, eqs_len class_len, eqs_len sel_len,
    eqs_len group_len, eqs_len riser_text_len);

// The kinetic part of one section of the riser's variable or equation
// lists: KIND 1 variables (SECTION 11 every point, otherwise the ones that
// do not vary along the riser), 2 equations (SECTION 21 the inlet point, 22
// every point, otherwise the axial mole balances); any other KIND writes
// nothing. Names go to positions COUNT + 1 onward (the independent rate
// parameters to their computed positions) and COUNT ends at the last one;
// variables get their 30-character labels, and "N" and stream numbers where
// the section names them. Positions: 1 KIND; 2 SECTION; 3 COUNT; 4 names;
// 5 labels; 6 B/N flags; 7 stream numbers; 10 the riser options (word 25);
// 11 KinOptions; 12 KinSpeciesHeader; 18, 19 SpeciesId, SpeciesIdLen;
// 20 SpeciesName (unread); 23 SpeciesAtoms; 25 KinCounts;
// 26 ReactionClassRecord; 27 SelectivityClassRecord integer words;
// 28 ActivityClassRecord; 31-33 RxnClassName, SelClassName, ActGroupName;
// 36 NIntRxn; 40 ReactionRecord; 41-44 RxnReacStart, RxnProdStart,
// RxnReacSpecies, RxnProdSpecies; 55 NExtRxn; 62 ExtRxnIndex;
// 63 ExtRxnNGroup; 92 the error cell of the unit look-ups; the others
// unread. Lengths: 4, 5, 6, 7, 18, 20, 31, 32, 33.
void EQX_FCCXDESC(const eqs_int* kind, const eqs_int* section, eqs_int* count, char* names, char* labels, char* bnflag, char* stream, const void* p8, const void* p9, const eqs_int* riser_options, const eqs_int* kin_options, const eqs_int* header, const void* p13, const void* p14, const void* p15, const void* p16, const void* p17, const char* species_id, const eqs_int* species_id_len, const char* species_name, const void* p21, const void* p22, const eqs_int* atoms, const void* p24, const eqs_int* kin_counts, const eqs_int* class_record, const eqs_int* sel_int, const eqs_int* act_record, const void* p29, const void* p30, const char* rxn_class_name, const char* sel_class_name, const char* act_group_name, const void* p34, const void* p35, const eqs_int* nintrxn, const void* p37, const void* p38, const void* p39, const eqs_int* rxn_record, const eqs_int* reac_start, const eqs_int* prod_start, const eqs_int* reac_species, const eqs_int* prod_species, const void* p45, const void* p46, const void* p47, const void* p48, const void* p49, const void* p50, const void* p51, const void* p52, const void* p53, const void* p54, const eqs_int* next_rxn, const void* p56, const void* p57, const void* p58, const void* p59, const void* p60, const void* p61, const eqs_int* ext_rxn_index, const eqs_int* ext_rxn_ngroup, const void* p64, const void* p65, const void* p66, const void* p67, const void* p68, const void* p69, const void* p70, const void* p71, const void* p72, const void* p73, const void* p74, const void* p75, const void* p76, const void* p77, const void* p78, const void* p79, const void* p80, const void* p81, const void* p82, const void* p83, const void* p84, const void* p85, const void* p86, const void* p87, const void* p88, const void* p89, const void* p90, const void* p91, eqs_int* err, eqs_len names_len, eqs_len labels_len, eqs_len bnflag_len, eqs_len stream_len, eqs_len id_len, eqs_len name_len, eqs_len class_len, eqs_len sel_len, eqs_len group_len);

// The earlier form of EQX_FCCXDESC (exported, called by no routine of the
// library): no labels (position 5 unread), stream numbers only on the
// extended-reaction coefficients, the selectivity parameters as "PGP" p "_"
// class alone, "AMW_Coke" alone closing section 21; positions 8 and on are
// those of EQX_FCCXDESC from 10 on. Lengths: 4, 6, 7, 16, 18, 29, 30, 31.
void EQX_XCCXDESC(const eqs_int* kind, const eqs_int* section, eqs_int* count, char* names, const void* p5, char* bnflag, char* stream, const eqs_int* riser_options, const eqs_int* kin_options, const eqs_int* header, const void* p11, const void* p12, const void* p13, const void* p14, const void* p15, const char* species_id, const eqs_int* species_id_len, const char* species_name, const void* p19, const void* p20, const eqs_int* atoms, const void* p22, const eqs_int* kin_counts, const eqs_int* class_record, const eqs_int* sel_int, const eqs_int* act_record, const void* p27, const void* p28, const char* rxn_class_name, const char* sel_class_name, const char* act_group_name, const void* p32, const void* p33, const eqs_int* nintrxn, const void* p35, const void* p36, const void* p37, const eqs_int* rxn_record, const eqs_int* reac_start, const eqs_int* prod_start, const eqs_int* reac_species, const eqs_int* prod_species, const void* p43, const void* p44, const void* p45, const void* p46, const void* p47, const void* p48, const void* p49, const void* p50, const void* p51, const void* p52, const eqs_int* next_rxn, const void* p54, const void* p55, const void* p56, const void* p57, const void* p58, const void* p59, const eqs_int* ext_rxn_index, const eqs_int* ext_rxn_ngroup, const void* p62, const void* p63, const void* p64, const void* p65, const void* p66, const void* p67, const void* p68, const void* p69, const void* p70, const void* p71, const void* p72, const void* p73, const void* p74, const void* p75, const void* p76, const void* p77, const void* p78, const void* p79, const void* p80, const void* p81, const void* p82, const void* p83, const void* p84, const void* p85, const void* p86, const void* p87, const void* p88, const void* p89, eqs_int* err, eqs_len names_len, eqs_len bnflag_len, eqs_len stream_len, eqs_len id_len, eqs_len name_len, eqs_len class_len, eqs_len sel_len, eqs_len group_len);

// The network summary report of a mechanism on the output unit: counts and
// capacities, the integrated reactions with their headings and listings,
// the reactions of each species (report switch word 5 > 0), the reaction
// class, activity class and selectivity class summaries, the variable
// offsets, and the dynamic-equilibrium and equilibrium sets. Exported; no
// routine of the library calls it. Positions: 1 data set name; 3 MAX_INT_RXN;
// 4 MAX_EXT_RXN; 5 MAX_REV_RXN; 6, 7 capacities of the dynamic-equilibrium
// and equilibrium reactions; 8, 9 MAX_EXTGRP_IDX, MAX_EXTGRP_PTR;
// 10 capacity of product groups; 11, 12 MAX_INTRXN_RCOEF, MAX_INTRXN_PCOEF;
// 13, 14 the two sets' cell capacities; 15 report switches (word 5 species
// section, word 6 group detail level); 17 number of species; 20-23
// SpeciesId, SpeciesIdLen, SpeciesName, SpeciesNameLen; 25 KinCounts;
// 26 ReactionClassRecord; 27 SelectivityClassRecord integer words;
// 28 ActivityClassRecord; 29, 30 ClassGroupStart, ClassGroupList; 31-33
// RxnClassName, SelClassName, ActGroupName; 34 SelectivityClassRecord reals;
// 35 expanded integrated plus dynamic-equilibrium reactions; 36
// FirstAddinRxn; 37 NIntRxn; 38 NO_REV_INT_RXN; 39 ReactionRecord; 40-45
// the reaction lists; 46, 47 SpcConsStart, SpcConsRxn; 49, 50 SpcFormStart,
// SpcFormRxn; 52 NExtRxn; 53 extended coefficients; 54 NExpParam;
// 56 NExtGroup; 57 ExtCount5; 59 calculated groups; 61-63 ExtProdStart,
// ExtProdGroup, ExtProdCoef; 64 ExtRxnNGroup; 65 ExtGroupData;
// 66 ExtGroupFrac; 67, 68 used ExtProdStart and ExtProdGroup entries; 69-76
// and 77-84 the dynamic-equilibrium and equilibrium sets (count, reactant and
// product starts, species and coefficients, 26-word records); 90 output
// unit; the others unread. Lengths: 1, 20 and 22 (taken as 32), 31, 32, 33.
void EQX_KRXNSUMM(const char* name, const void* p2, const eqs_int* max_int_rxn, const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn, const eqs_int* max_dyn_rxn, const eqs_int* max_eql_rxn, const eqs_int* max_extgrp_idx, const eqs_int* max_extgrp_ptr, const eqs_int* max_ext_group, const eqs_int* max_rcoef, const eqs_int* max_pcoef, const eqs_int* max_dyn_cells, const eqs_int* max_eql_cells, const eqs_int* switches, const void* p16, const eqs_int* nspecies, const void* p18, const void* p19, const char* species_id, const eqs_int* species_id_len, const char* species_name, const eqs_int* species_name_len, const void* p24, const eqs_int* kin_counts, const eqs_int* class_record, const eqs_int* sel_int, const eqs_int* act_record, const eqs_int* class_group_start, const eqs_int* class_group_list, const char* class_names, const char* sel_names, const char* group_names, const double* sel_real, const eqs_int* nexpanded, const eqs_int* first_addin, const eqs_int* nintrxn, const eqs_int* no_rev, const eqs_int* rxn_record, const eqs_int* reac_start, const eqs_int* prod_start, const eqs_int* reac_species, const eqs_int* prod_species, const double* reac_coef, const double* prod_coef, const eqs_int* cons_start, const eqs_int* cons_rxn, const void* p48, const eqs_int* form_start, const eqs_int* form_rxn, const void* p51, const eqs_int* next_rxn, const eqs_int* next_coef, const eqs_int* nexp_param, const void* p55, const eqs_int* next_group, const eqs_int* ext_count5, const void* p58, const eqs_int* ncalc_groups, const void* p60, const eqs_int* ext_prod_start, const eqs_int* ext_prod_group, const double* ext_prod_coef, const eqs_int* ext_rxn_ngroup, const double* group_data, const double* group_frac, const eqs_int* used_slots, const eqs_int* used_entries, const eqs_int* dyn_n, const eqs_int* dyn_reac_start, const eqs_int* dyn_prod_start, const eqs_int* dyn_reac_species, const eqs_int* dyn_prod_species, const double* dyn_reac_coef, const double* dyn_prod_coef, const eqs_int* dyn_record, const eqs_int* eql_n, const eqs_int* eql_reac_start, const eqs_int* eql_prod_start, const eqs_int* eql_reac_species, const eqs_int* eql_prod_species, const double* eql_reac_coef, const double* eql_prod_coef, const eqs_int* eql_record, const void* p85, const void* p86, const void* p87, const void* p88, const void* p89, const eqs_int* unit, const void* p91, const void* p92, const void* p93, eqs_len name_len, eqs_len id_len, eqs_len species_name_len_w, eqs_len class_len, eqs_len sel_len, eqs_len group_len);

}  // extern "C"
