// Builds the built-in network "FCC10LMP" into an empty mechanism data slot:
// host component data, activity groups, reaction classes, selectivity
// classes, the species slate with its header and key species, and finally
// the reactions of the built-in reaction table.
#include "kinetics/kin_internal.h"

using namespace fcc;
using namespace fcc::kin;

// Fills the caller's arrays from constant tables and then has EQX_XCCRXN generate the reactions.
// The order of the steps matters, because each one looks up numbers given out earlier: activity
// group slots go into the class lists, and selectivity classes and key species go into the species
// records. Errors are added to nerr, which is not reset here, so a count that is already positive
// on entry also keeps the reactions from being generated. A failed database start or a full
// species slate ends the call at once, while other errors let the remaining tables be filled.
// Arguments named t plus a number are passed on to EQX_XCCRXN untouched.
extern "C" void EQX_XCCGEN(
    const char* model, const eqs_int* max_species, const eqs_int* max_rxn_class, const eqs_int* max_sel_class,
    const eqs_int* max_act_group, const void*, const eqs_int* kincap10, const eqs_int* max_int_rxn,
    const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn, const eqs_int* max_extgrp_idx,
    const eqs_int* max_extgrp_ptr, const eqs_int* kincap16, const eqs_int* kincap17, const eqs_int* kincap18,
    const eqs_int* max_intrxn_rcoef, const eqs_int* max_intrxn_pcoef, const eqs_int* kincap22,
    const eqs_int* kincap23, eqs_int* cat_opt, eqs_int* gen_opt, const void*, eqs_int* header, eqs_int* comp_id,
    const void*, eqs_int* species_record, const void*, const void*, eqs_int* keys, char* species_id,
    eqs_int* species_id_len, char* species_name, eqs_int* species_name_len, double* mw, const void*,
    eqs_int* kin_options, eqs_int* kin_counts, eqs_int* class_record, eqs_int* sel_int, eqs_int* act_record,
    eqs_int* class_group_start, eqs_int* class_group_list, char* rxn_class_name, char* sel_class_name,
    char* act_group_name, double* sel_real, eqs_int* rxn_class_slot, eqs_int* sel_class_list,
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
    eqs_len model_len, eqs_len id_len, eqs_len name_len, eqs_len class_len, eqs_len sel_len, eqs_len group_len) {
  const i64 u1 = *unit1, u3 = *unit3;

  // 1. Host component data.
  eqs_int cell = 0;
  EQS_KRTINIT(&cell);
  // The component loads of step 6 depend on the host database, so a failure ends the call before
  // any network array is written.
  if (cell != 0) {
    *nerr += 1;
    Box b = Box::error();
    b.text("  Error occurred during KRT initialization").text("   while loading INI database.");
    b.write2(u1, u3);
    return;
  }
  EQS_STRLEN(model, model_len);

  Words<Cnt> counts(kin_counts);
  Words<Hdr> hdr(header);
  Words<Key> key(keys);
  ClsRec cls(class_record);
  ActRec act(act_record);
  SelRec sel(sel_int);
  SpcRec spc(species_record);
  Vec1<eqs_int> cgs(class_group_start);
  // Table rows marked additive are taken just for this catalyst system. Skipping them shifts the
  // numbers of later rows, which is why groups and classes are also entered in lookup lists by
  // their fixed table ids.
  const bool additive = Words<CatOpt>(cat_opt)(CatOpt::System) == kCatalystZsm5;
  const Words<GenOpt> gen(gen_opt);
  const i64 light_option = gen(GenOpt::LightSpecies);

  // 2. Presets.
  for (int w = 1; w <= kCountsZeroed; ++w) counts.word(w) = 0;
  // Records are cleared up to the capacity, not just for the classes used. The ranges run over
  // word positions, so reordering the Cls enumerators changes what is cleared.
  for (i64 c = 1; c <= *max_rxn_class; ++c) {
    for (i64 w = static_cast<i64>(Cls::Code); w <= static_cast<i64>(Cls::NRxn) + 1; ++w) cls.word(c, w) = 0;
    for (i64 w = static_cast<i64>(Cls::AnalogyMax); w <= static_cast<i64>(Cls::NFwdStr); ++w) cls.word(c, w) = 0;
    cls(c, Cls::NRevStr) = 0;
    for (i64 w = static_cast<i64>(Cls::FwdTermPos); w <= static_cast<i64>(Cls::RecordNo); ++w) cls.word(c, w) = 0;
    // EQX_XCCPROC lowers this word with std::min, so it needs a high start; a zero would win over
    // every positive analogy number.
    cls(c, Cls::AnalogyMin) = kAnalogyMinPreset;
  }
  for (i64 g = 1; g <= *max_act_group; ++g)
    for (i64 w = static_cast<i64>(Act::Id); w <= static_cast<i64>(Act::FirstParam); ++w) act.word(g, w) = 0;
  // Start positions count from one. Each class later sets the start of its successor, so the first
  // has to be given here.
  cgs(1) = 1;
  Rec<int, SEL_REAL_WORDS, double> sel_values(sel_real);
  for (i64 k = 1; k <= *max_sel_class; ++k) {
    for (i64 w = static_cast<i64>(Sel::ClassNo); w <= static_cast<i64>(Sel::Word5); ++w) sel.word(k, w) = 0;
    for (i64 w = 1; w <= SEL_REAL_WORDS; ++w) sel_values.word(k, w) = 0.0;
  }

  // 3. Activity groups.
  i64 ngroups = 0;
  for (const ActGroupDef& g : kActGroups) {
    if (g.additive && !additive) continue;
    ++ngroups;
    // Maps the fixed id to the slot: a group with id 7 that is stored fifth gives element 6 the
    // value 5. Step 4 reads this map, so the groups have to come first.
    act_group_by_id[g.id - 1] = ngroups;
    text_elem(act_group_name, group_len, ngroups).assign(g.name);
    act(ngroups, Act::Id) = g.id;
    act(ngroups, Act::NParams) = g.params;
    act(ngroups, Act::Method) = g.method;
  }
  counts(Cnt::NActGroups) = ngroups;

  // 4. Reaction classes with their activity-group lists.
  i64 nclasses = 0;
  for (const ClassDef& d : kClasses) {
    if (d.additive && !additive) continue;
    const i64 c = ++nclasses;
    rxn_class_slot[d.slot - 1] = c;
    text_elem(rxn_class_name, class_len, c).assign(d.name);
    cls(c, Cls::Word2) = 0;
    cls(c, Cls::Reversible) = 0;
    cls(c, Cls::BaseCN) = 0;
    cls(c, Cls::Code) = d.code;
    // A zero in the table means no rate form is given, and the word keeps its value.
    if (d.rate_form != 0) cls(c, Cls::RateForm) = d.rate_form;
    // EQX_XCCPROC adds up this length to place the structural parameters, so each class takes
    // three forward positions.
    cls(c, Cls::NFwdStr) = 3;
    cls(c, Cls::FwdStrForm) = 101;
    cls(c, Cls::RevStrForm) = 101;
    cls(c, Cls::RecordNo) = c;
    const GroupListDef l = group_list(d.list);
    i64 n = 0;
    // Stores slots, not ids. With cgs(c) = 5 the first entry goes to element 4 and the next to
    // element 5.
    auto append = [&](i64 id) { class_group_list[cgs(c) - 1 + n++] = act_group_by_id[id - 1]; };
    for (int k = 0; k < l.n; ++k) append(l.ids[k]);
    // The blend group goes last, and just into lists that accept it, when the additive system is
    // chosen.
    if (additive && l.takes_blend) append(kZeolBlendId);
    cls(c, Cls::NGroups) = n;
    // The list of class c runs from cgs(c) to cgs(c + 1) - 1, so class_group_start needs one
    // element more than there are classes.
    cgs(c + 1) = cgs(c) + n;
  }
  counts(Cnt::NClasses) = nclasses;

  // 5. Selectivity classes, one per delumped light species.
  counts(Cnt::NSelClasses) = 0;
  // Classes are set up for option 1 alone, whereas step 6 adds the light species for any positive
  // option and then takes the class numbers already in sel_class_list.
  if (light_option == 1) {
    // Too small a capacity counts one error and the loop goes on. Names and records stop at the
    // limit, the number list is still completed, and the raised nerr later blocks the reactions.
    if (*max_sel_class < kNumSelClasses) {
      write_line2(u1, u3, " Max selectivity classes exceeded");
      *nerr += 1;
    }
    i64 written = 0;
    for (i64 k = 1; k <= kNumSelClasses; ++k) {
      sel_class_list[k - 1] = k;
      if (k > *max_sel_class) continue;
      text_elem(sel_class_name, sel_len, k).assign(kSelClassNames[k - 1]);
      sel(k, Sel::ClassNo) = k;
      sel(k, Sel::NParams) = kSelParams;
      for (i64 w = 1; w <= kSelParams; ++w) sel_values.word(k, w) = 0.0;
      ++written;
    }
    counts(Cnt::NSelClasses) = written;
  }

  // 6. The species slate.
  i64 counter = 0;
  i64 nlight = 0;
  for (int idx = 0; idx < kNumSlate; ++idx) {
    const SpeciesDef& d = kSlate[idx];
    // Skipped light species use up no number, so species numbers stay consecutive.
    if (d.category == kCatLight && light_option <= 0) continue;
    const i64 n = ++counter;
    // Tested before anything is stored under n, so no species array is written past its capacity.
    if (n > *max_species) {
      *nerr += 1;
      Box b = Box::error();
      b.text("  FCC Kinetic System Generation")
          .empty()
          .text("  Exceeded maximum number of species during append.");
      b.line().add("  Maximum is - ").I(*max_species, 6);
      b.line().add("  Increase MAX_SPECIES in ").add(kQuote).add("maxkin").add(kQuote).add(" recompile/link.");
      b.write2(u1, u3);
      return;
    }
    // Key words hold species numbers. A light species looks up its parent through them further
    // down, so the parent must stand earlier in the slate.
    if (d.key != 0) key.word(d.key) = n;
    FStr id = text_elem(species_id, id_len, n);
    id.assign(d.id);
    species_id_len[n - 1] = EQS_STRLEN(id.data(), id_len);
    FStr nm = text_elem(species_name, name_len, n);
    nm.assign(d.name);
    species_name_len[n - 1] = EQS_STRLEN(nm.data(), name_len);

    // Pseudo species are not looked up in the host database; they get their identification in the
    // other branch.
    if (d.category != kCatPseudo) {
      cell = 0;
      EQS_COMPLOAD(id.data(), &comp_id[n - 1], &cell, id_len);
      // Water gets a second try under another identifier. The new identifier replaces the first in
      // species_id, so its length has to be taken again.
      if (cell != 0 && d.key == static_cast<int>(Key::Water)) {
        cell = 0;
        id.assign(kWaterRetryId);
        species_id_len[n - 1] = EQS_STRLEN(id.data(), id_len);
        EQS_COMPLOAD(id.data(), &comp_id[n - 1], &cell, id_len);
      }
      if (cell != 0) {
        // Counted once, whatever the host's code; no molecular weight is asked for.
        *nerr += 1;
        Box b = Box::error();
        b.text("  FCC Kinetic System Generation").empty();
        b.line().add("  Component not found in KRT : ").add(id.trimmed());
        b.write2(u1, u3);
      } else {
        cell = 0;
        const eqs_int one = 1;
        EQS_COMPMW(&one, &comp_id[n - 1], &mw[n - 1], &cell);
      }
    } else {
      // A pseudo species uses its own species number as component id. Just the two coke species
      // receive a molecular weight; for the others mw is left as it was.
      comp_id[n - 1] = n;
      if (d.key == static_cast<int>(Key::CatCoke) || d.key == static_cast<int>(Key::MetCoke)) mw[n - 1] = kCokeMW;
    }

    spc(n, Spc::Category) = d.category;
    // The category decides the whole record. LumpFlag is 1 for the key species CLump, 2 for light
    // species and 0 otherwise; Phase is 4 for pseudo species and 1 for the rest.
    if (d.category == kCatLump) {
      spc(n, Spc::LumpType) = d.code;
      spc(n, Spc::LightIndex) = 0;
      spc(n, Spc::Counted) = 1;
      spc(n, Spc::Phase) = 1;
      spc(n, Spc::InReaction) = 1;
      spc(n, Spc::LumpFlag) = d.key == static_cast<int>(Key::CLump) ? 1 : 0;
    } else if (d.category == kCatInorganic) {
      spc(n, Spc::LumpType) = 0;
      spc(n, Spc::LightIndex) = 0;
      spc(n, Spc::Counted) = 1;
      spc(n, Spc::Phase) = 1;
      spc(n, Spc::InReaction) = 0;
      spc(n, Spc::LumpFlag) = 0;
    } else if (d.category == kCatLight) {
      ++nlight;
      spc(n, Spc::LumpType) = 0;
      spc(n, Spc::LightIndex) = d.code;
      spc(n, Spc::Related1) = key(d.parent);
      spc(n, Spc::Counted) = 0;
      spc(n, Spc::Phase) = 1;
      spc(n, Spc::InReaction) = 1;
      spc(n, Spc::LumpFlag) = 2;
      // The table code serves both as light index and as one-based position in the class list:
      // code 4 reads element 3.
      spc(n, Spc::SelClass) = sel_class_list[d.code - 1];
    } else {
      spc(n, Spc::LumpType) = kPseudoType;
      spc(n, Spc::LightIndex) = 0;
      for (i64 w = static_cast<i64>(Spc::Related1); w <= static_cast<i64>(Spc::Related4); ++w) spc.word(n, w) = 0;
      spc(n, Spc::Counted) = 0;
      spc(n, Spc::Phase) = 4;
      spc(n, Spc::InReaction) = 1;
      spc(n, Spc::LumpFlag) = 0;
    }

    // Header words as the ranges close.
    const bool last_of_category = idx + 1 == kNumSlate || kSlate[idx + 1].category != d.category;
    if (d.category == kCatLump && last_of_category) hdr(Hdr::NLumps) = counter;
    if (d.category == kCatLight && d.code == 9) hdr(Hdr::LastC4Light) = n;
    // The host range closes after the light species or, when these are left out, after the
    // inorganic ones. Species that follow in the slate count as pseudo species.
    const bool last_host = (d.category == kCatLight && last_of_category) ||
                           (d.category == kCatInorganic && last_of_category && light_option <= 0);
    if (last_host) {
      hdr(Hdr::NHost) = counter;
      hdr(Hdr::NMiddle) = 0;
      hdr(Hdr::NLight) = nlight;
    }
  }
  hdr(Hdr::NSpecies) = counter;
  // What remains after the host and middle ranges: 30 species with 26 host and 0 middle give 4.
  hdr(Hdr::NPseudo) = hdr(Hdr::NSpecies) - hdr(Hdr::NHost) - hdr(Hdr::NMiddle);

  // 7. Reactions.
  if (*nerr > 0 || gen(GenOpt::Reactions) == 0) return;
  // The built-in network has no add-in reactions: the first add-in number
  // stays one above the reactions the table generates.
  *first_addin = *nintrxn + 1;
  // Cleared because a host code from step 6 may still be in it; the generator returns its error
  // count here.
  cell = 0;
  EQX_XCCRXN(model, kincap10, max_int_rxn, max_ext_rxn, max_rev_rxn, max_extgrp_idx, max_extgrp_ptr, kincap16,
             kincap17, kincap18, max_intrxn_rcoef, max_intrxn_pcoef, kincap22, kincap23, cat_opt, &counter, header,
             comp_id, species_record, mw, species_id, species_id_len, species_name, species_name_len, keys,
             kin_options, class_record, rxn_class_slot, sel_int, sel_class_list, first_addin, nintrxn, t33,
             rxn_record, reac_start, prod_start, reac_species, prod_species, reac_coef, prod_coef, t41, t42, t43,
             t44, t45, t46, t47, t48, t49, t50, t51, t52, t53, t54, t55, t56, t57, t58, t59, t60, t61, t62, t63,
             t64, t65, t66, t67, t68, t69, t70, t71, t72, t73, t74, t75, t76, t77, reac_next, prod_next, t80, t81,
             t82, t83, t84, t85, t86, t87, t88, t89, gen_reac_species, gen_prod_species, t92, gen_reac_coef,
             gen_prod_coef, t95, t96, t97, t98, t99, t100, t101, unit_passed, unit1, unit3, &cell, model_len,
             id_len, name_len);
  *nerr += cell;
  // The whole count has gone into nerr, so three generation errors raise it by three. This line
  // just closes the error output.
  if (cell > 0) {
    write_line2(u1, u3, " ... Generation Errors Encountered !!!");
  }
}
