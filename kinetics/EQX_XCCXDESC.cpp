// The earlier form of the kinetic descriptors: the same sections without
// labels, with only the extended-reaction coefficients' stream numbers, the
// selectivity parameters named "PGP" alone, and "AMW_Coke" alone closing the
// inlet equations. Its fifth argument is not read; the slot's arrays sit two
// positions earlier than in EQX_FCCXDESC.
#include "kinetics/kin_desc.h"

using namespace fcc::kin;

// Gathers the caller's pointers, text lengths and scalars into one DescArgs and passes it to
// describe, which does all the work. The scalars kind, section, nintrxn and next_rxn are read
// through their pointers on entry, while arrays travel as addresses, so describe works on the
// caller's own storage. Unnamed parameters only hold their places in the argument list. The
// lengths at the end follow the order of the character arguments, and the unnamed length belongs
// to the unnamed character argument after species_id_len.
extern "C" void EQX_XCCXDESC(
    const eqs_int* kind, const eqs_int* section, eqs_int* count, char* names, const void*, char* bnflag, char* stream,
    const eqs_int* riser_options, const eqs_int* kin_options, const eqs_int* header, const void*, const void*,
    const void*, const void*, const void*, const char* species_id, const eqs_int* species_id_len, const char*,
    const void*, const void*, const eqs_int* atoms, const void*, const eqs_int* kin_counts, const eqs_int* class_record,
    const eqs_int* sel_int, const eqs_int* act_record, const void*, const void*, const char* rxn_class_name,
    const char* sel_class_name, const char* act_group_name, const void*, const void*, const eqs_int* nintrxn,
    const void*, const void*, const void*, const eqs_int* rxn_record, const eqs_int* reac_start,
    const eqs_int* prod_start, const eqs_int* reac_species, const eqs_int* prod_species, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const eqs_int* next_rxn, const void*, const void*, const void*, const void*, const void*, const void*,
    const eqs_int* ext_rxn_index, const eqs_int* ext_rxn_ngroup, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, eqs_int* err, eqs_len names_len,
    eqs_len bnflag_len, eqs_len stream_len, eqs_len id_len, eqs_len, eqs_len class_len, eqs_len sel_len,
    eqs_len group_len) {
  // Members are filled by position, and many neighbours share a type, so two swapped entries would
  // still compile. The null pointer and zero length after names_len fill a text-and-length pair
  // that this entry has no argument for, and the closing true is fixed here, not passed by the
  // caller.
  DescArgs a{*kind,
             *section,
             count,
             names,
             names_len,
             nullptr,
             0,
             bnflag,
             bnflag_len,
             stream,
             stream_len,
             riser_options,
             kin_options,
             header,
             species_id,
             id_len,
             species_id_len,
             atoms,
             kin_counts,
             class_record,
             sel_int,
             act_record,
             rxn_class_name,
             class_len,
             sel_class_name,
             sel_len,
             act_group_name,
             group_len,
             *nintrxn,
             rxn_record,
             reac_start,
             prod_start,
             reac_species,
             prod_species,
             *next_rxn,
             ext_rxn_index,
             ext_rxn_ngroup,
             err,
             true};
  // Results come back only through the pointers held in a; nothing is adjusted after the call.
  describe(a);
}
