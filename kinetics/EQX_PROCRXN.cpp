// Post-processing of a generated network: reversible numbering, reaction
// orders, atom balances, per-species lists, optional species compaction,
// category-1 collections of the auxiliary item set, the numbering of
// ReactionRecord words 7 and 11, extended-reaction coefficients and the
// net-generation map.
#include <cmath>
#include <cstring>

#include "kinetics/kin_internal.h"

using namespace fcc;
using namespace fcc::kin;

namespace {

// Start list of n owners: starts from 1, never falls, and its last entry
// minus one fits cap.
bool start_list_ok(const i64* start, i64 n, i64 cap) {
  // With n = 0 only start[0] is read, so an empty network still needs a first entry of at least 1.
  if (start[0] < 1) return false;
  for (i64 i = 1; i <= n; ++i)
    if (start[i] < start[i - 1]) return false;
  // The last entry is one past the last used slot: starts 1, 3, 6 describe five entries and need a
  // cap of at least 5.
  return start[n] - 1 <= cap;
}

void box_line(i64 unit, std::string_view text) { write_line(unit, Line().blanks(5).add(text)); }
void box_line(i64 unit, const Line& text) { write_line(unit, Line().blanks(5).add(text.view())); }

// The head of an atom-balance box, written to one unit.
void balance_head(i64 unit, i64 rxn, std::string_view verdict) {
  // The box is left open. The caller adds its own detail lines and then kClosing, which lets a
  // reaction listing stand inside the box.
  write_line(unit, std::string_view{});
  box_line(unit, kTitleError);
  write_line(unit, std::string_view{});
  box_line(unit, "  Add-In Reaction from MCH file.");
  write_line(unit, std::string_view{});
  box_line(unit, Line().add("  Reaction check ! - reaction # ").I(rxn, 6));
  box_line(unit, verdict);
}

// A null count leaves out the count line, for the case where only the limit is known when the list
// fills up.
void capacity_box(std::string_view what, const Line* count, const Line& maximum, i64 ue, i64 ul) {
  Box b = Box::error();
  b.text(kProcessingHeading).empty().text(what);
  if (count != nullptr) b.line().add(count->view());
  b.line().add(maximum.view());
  resize_line(b);
  b.write2(ue, ul);
}

}  // namespace

// The steps depend on their order. Orders and atom balances (2, 3) read the true coefficients,
// which step 8 overwrites for extended reactions. Compaction (5) needs the InReaction marks from
// the lists of step 4 and builds those lists again. The net-generation map (9) needs those lists
// and the RateNo words of step 7. species_map serves first as the old-to-new species map and later
// as the mark array of step 9.
extern "C" void EQX_PROCRXN(
    const void*, const void*, const void*, const void*, const void*, const eqs_int* max_rev_rxn, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const eqs_int* max_ng_ptr,
    const void*, const void*, const void*, const eqs_int* gen_opt, const void*, eqs_int* header, eqs_int* comp_id,
    const void*, eqs_int* species_record, const eqs_int* n_species_list, eqs_int* species_list, eqs_int* keys,
    char* species_id, eqs_int* species_id_len, char* species_name, eqs_int* species_name_len, double* mw,
    eqs_int* atoms, const eqs_int* kin_options, const void*, const void*, const void*,
    const eqs_int* first_checked, const eqs_int* nintrxn, eqs_int* nindep_rate, eqs_int* next_numbered,
    eqs_int* no_rev, eqs_int* rxn_record, const eqs_int* reac_start, const eqs_int* prod_start,
    eqs_int* reac_species, eqs_int* prod_species, double* reac_coef, double* prod_coef, eqs_int* cons_start,
    eqs_int* cons_rxn, eqs_int* cons_pos, eqs_int* form_start, eqs_int* form_rxn, eqs_int* form_pos,
    eqs_int* netgen_start, eqs_int* netgen_species, eqs_int* species_map, const eqs_int* next_rxn, const void*,
    eqs_int* nexp_param, const void*, const void*, eqs_int* ext_count5, const void*, eqs_int* ncalc_groups,
    const eqs_int* ext_rxn_index, const eqs_int* ext_rxn_ngroup, double* ext_group_data,
    const eqs_int* ext_prod_start, const eqs_int* ext_prod_group, const double* ext_prod_coef,
    double* ext_group_frac, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const eqs_int* naux, const eqs_int* aux_start_a, const eqs_int* aux_start_b,
    eqs_int* aux_species_a, eqs_int* aux_species_b, const void*, const void*, const void*, const double* aux_value,
    eqs_int* coll_start_a, eqs_int* coll_start_b, double* coll_a, double* coll_b, eqs_int* netgen_total,
    eqs_int* form_total, const void*, const void*, eqs_int* coll_total_a, eqs_int* coll_total_b,
    eqs_int* species_sel_class, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const eqs_int* err_unit, const eqs_int* log_unit,
    eqs_int* nerr, const void*, eqs_len id_len, eqs_len name_len) {
  const i64 ue = *err_unit, ul = *log_unit;
  Words<Hdr> hdr(header);
  SpcRec spc(species_record);
  AtomRec atoms_of(atoms);
  RxnRec rec(rxn_record);
  GrpRec grp(ext_group_data);
  const Words<KinOpt, const i64> kopt(kin_options);
  const Words<GenOpt, const i64> gen(gen_opt);
  i64 nsp = hdr(Hdr::NSpecies);
  const i64 nrxn = *nintrxn;
  const i64 naux_items = *naux;

  // Range checks before anything is changed.
  const ExtSection ext{nrxn,       *next_rxn,  ext_rxn_index,  ext_rxn_ngroup,
                       rxn_record, prod_start, ext_prod_start, ext_prod_group};
  // The chain keeps the first issue found. Its order matters, because the start lists must pass
  // before their last entries are used as loop bounds below.
  RangeIssue issue;
  if (nsp < 0 || nsp > MAX_SPECIES) {
    issue = {"Number of species", nsp, MAX_SPECIES};
  } else if (hdr(Hdr::NHost) < 0 || hdr(Hdr::NMiddle) < 0 || hdr(Hdr::NHost) + hdr(Hdr::NMiddle) > nsp) {
    issue = {"Host and middle species", hdr(Hdr::NHost) + hdr(Hdr::NMiddle), nsp};
  } else if (nrxn < 0 || nrxn > MAX_INT_RXN) {
    issue = {"Number of reactions", nrxn, MAX_INT_RXN};
  } else if (!start_list_ok(reac_start, nrxn, MAX_INTRXN_RCOEF)) {
    issue = {"Reactant entries", reac_start[nrxn] - 1, MAX_INTRXN_RCOEF};
  } else if (!start_list_ok(prod_start, nrxn, MAX_INTRXN_PCOEF)) {
    issue = {"Product entries", prod_start[nrxn] - 1, MAX_INTRXN_PCOEF};
  } else if (*n_species_list < 0 || *n_species_list > MAX_SPECIES) {
    issue = {"Species list", *n_species_list, MAX_SPECIES};
  } else if (naux_items < 0 || naux_items > MAX_AUX_ITEMS) {
    issue = {"Auxiliary items", naux_items, MAX_AUX_ITEMS};
  } else if (naux_items > 0 && !start_list_ok(aux_start_a, naux_items, MAX_AUX_PTR)) {
    // With no auxiliary items neither start list is read.
    issue = {"Auxiliary list A entries", aux_start_a[naux_items] - 1, MAX_AUX_PTR};
  } else if (naux_items > 0 && !start_list_ok(aux_start_b, naux_items, MAX_AUX_PTR)) {
    issue = {"Auxiliary list B entries", aux_start_b[naux_items] - 1, MAX_AUX_PTR};
  } else {
    // Species numbers are checked here because later steps use them directly as indexes into the
    // atom table and the mark array. The first bad entry ends the scan and skips the checks after
    // it.
    for (i64 e = 1; e < reac_start[nrxn] && !issue; ++e)
      if (reac_species[e - 1] < 1 || reac_species[e - 1] > nsp)
        issue = {"Reactant species", reac_species[e - 1], nsp};
    for (i64 e = 1; e < prod_start[nrxn] && !issue; ++e)
      if (prod_species[e - 1] < 1 || prod_species[e - 1] > nsp)
        issue = {"Product species", prod_species[e - 1], nsp};
    if (!issue) issue = check_ext_section(ext);
  }
  // At this point only nerr changes; the network is still as the caller passed it.
  if (issue) {
    write_range_box(kProcessingHeading, issue, ue, ul);
    *nerr += 1;
    return;
  }

  hdr(Hdr::Word7) = 0;
  // build_lists adds to this count, so it must be zero before each call; step 5 clears it again
  // for the second one.
  hdr(Hdr::NCounted) = 0;

  // 1. Reversible numbering.
  *no_rev = 0;
  if (kopt(KinOpt::NumberReversible) == 1) {
    // A nonzero flag is replaced by a running number, so flags 1, 0, 1 become 1, 0, 2. The word
    // stays nonzero, and later tests against zero still mean reversible.
    i64 count = 0;
    for (i64 r = 1; r <= nrxn; ++r)
      if (rec(r, Rx::Reversible) != 0) rec(r, Rx::Reversible) = ++count;
    *no_rev = count;
    // The limit is tested after the numbering, so on this return the records already carry their
    // new numbers.
    if (count > *max_rev_rxn) {
      const Line c = Line().add("  Count NO_REV_INT_RXN is - ").I(count, 6);
      capacity_box("  Exceeded maximum number of REVERSIBLE reactions", &c,
                   Line().add("  Maximum MAX_REV_RXN is - ").I(*max_rev_rxn, 6), ue, ul);
      *nerr += 1;
      return;
    }
  }

  // 2. Forward and reverse orders and the same-species second-order marker.
  for (i64 r = 1; r <= nrxn; ++r) {
    const bool reversible = rec(r, Rx::Reversible) != 0;
    const i64 cat = rec(r, Rx::RateCat);
    // These categories get first order whatever their coefficients are, and their Square word is
    // not touched.
    if (cat == 2 || cat == 3) {
      rec(r, Rx::FwdOrder) = 1;
      if (reversible) rec(r, Rx::RevOrder) = 1;
      continue;
    }
    const i64 nr = reac_start[r] - reac_start[r - 1];
    const i64 np = prod_start[r] - prod_start[r - 1];
    double sum = 0.0;
    for (i64 e = reac_start[r - 1]; e < reac_start[r]; ++e) sum += reac_coef[e - 1];
    const bool form201 = rec(r, Rx::Form) == kForm201;
    // The cast drops the fraction, so a coefficient sum of 1.5 gives order 1. Form 201 always gets
    // forward order 0.
    rec(r, Rx::FwdOrder) = form201 ? 0 : static_cast<i64>(sum);
    // The marker needs a single reactant entry: one species with coefficient 2 qualifies, while
    // two species with coefficient 1 each also have order 2 but do not.
    const bool fwd_marker = !form201 && rec(r, Rx::FwdOrder) == 2 && nr == 1;
    if (reversible) {
      double psum = 0.0;
      for (i64 e = prod_start[r - 1]; e < prod_start[r]; ++e) psum += prod_coef[e - 1];
      rec(r, Rx::RevOrder) = static_cast<i64>(psum);
      // The reverse side wins: when both directions are second order in one species, the word is
      // -1 and not 1.
      rec(r, Rx::Square) = (rec(r, Rx::RevOrder) == 2 && np == 1) ? -1 : (fwd_marker ? 1 : 0);
    } else {
      rec(r, Rx::Square) = fwd_marker ? 1 : 0;
    }
  }

  // 3. Atom balance of the checked reactions.
  const ListingData listing{reac_start, prod_start, reac_species,   prod_species, reac_coef,
                            prod_coef,  species_id, species_id_len, id_len};
  Fixed<CLASS_TEXT_LEN> no_class_names;
  for (i64 r = 1; r <= nrxn; ++r) {
    // Reactions numbered below first_checked are taken as they are.
    if (r < *first_checked) continue;
    const i64 form = rec(r, Rx::Form);
    if (rec(r, Rx::Kind) != kKindGroup) {
      // Each delta is reactant atoms minus product atoms. One C4 species going to two C1 species
      // leaves a carbon delta of 4 - 2 = 2.
      double delta[ATOM_WORDS] = {};
      for (i64 a = 1; a <= ATOM_WORDS; ++a) {
        for (i64 e = reac_start[r - 1]; e < reac_start[r]; ++e)
          delta[a - 1] += reac_coef[e - 1] * static_cast<double>(atoms_of.word(reac_species[e - 1], a));
        for (i64 e = prod_start[r - 1]; e < prod_start[r]; ++e)
          delta[a - 1] -= prod_coef[e - 1] * static_cast<double>(atoms_of.word(prod_species[e - 1], a));
      }
      // Form 201 may leave a small residue; for every other form the sums must cancel exactly.
      const double tol = form == kForm201 ? 5e-6 : 0.0;
      bool balanced = true;
      for (double d : delta)
        if (std::fabs(d) > tol) balanced = false;
      if (balanced) continue;
      *nerr += 1;
      balance_head(ul, r, "   Reaction NOT in atom balance.");
      // All atom words are tested but only C and H are printed, so both can show zero when another
      // word caused the failure.
      box_line(ul, Line().add("   Delta C = ").PE(delta[static_cast<int>(Atom::C) - 1], 15, 7));
      box_line(ul, Line().add("   Delta H = ").PE(delta[static_cast<int>(Atom::H) - 1], 15, 7));
      // The error unit gets only the head and the closing line; deltas and the listing go to the
      // log unit.
      balance_head(ue, r, "   Reaction NOT in atom balance.");
      box_line(ue, kClosing);
      list_reaction(r, listing, rec.item(r), true, ul);
      box_line(ul, kClosing);
      continue;
    }
    if (form != kForm601) continue;
    // The group reaction's place among the extended reactions: its number,
    // first product slot and first group record.
    i64 k = 0, slot = 1, goff = 0;
    // Product slots and group records are packed over the form 601 reactions in the order of
    // ext_rxn_index, so the position comes from adding up those that stand before r. One earlier
    // reaction with 3 products and 4 groups gives slot 4 and goff 4. Step 8 adds up the same way
    // and stores the result in the record, but that happens later.
    for (i64 kk = 1; kk <= *next_rxn; ++kk) {
      const i64 rr = ext_rxn_index[kk - 1];
      if (rr == r) {
        k = kk;
        break;
      }
      if (rec(rr, Rx::Form) == kForm601) {
        slot += product_count(prod_start, rr);
        goff += ext_rxn_ngroup[kk - 1];
      }
    }
    // A group reaction that is not among the extended reactions has no group data to check.
    if (k == 0) continue;
    const i64 ngroup = ext_rxn_ngroup[k - 1];
    const i64 np = product_count(prod_start, r);
    // Only the first reactant is used, and its coefficient is taken as one. With no reactants the
    // group is compared with zero atoms.
    const i64 first_reac = reac_start[r] > reac_start[r - 1] ? reac_species[reac_start[r - 1] - 1] : 0;
    bool opened = false;
    // Each group must balance against the reactant on its own. A product's entries may belong to
    // several groups, so only those tagged with q are subtracted.
    for (i64 q = 1; q <= ngroup; ++q) {
      bool balanced = true;
      for (i64 a = 1; a <= ATOM_WORDS; ++a) {
        double d = first_reac > 0 ? static_cast<double>(atoms_of.word(first_reac, a)) : 0.0;
        for (i64 p = 1; p <= np; ++p) {
          const i64 s = slot + p - 1;
          // Two one-based numbers meet here: with prod_start at 11, p = 1 reads index 10, which is
          // slot 11.
          const i64 species = prod_species[prod_start[r - 1] + p - 2];
          for (i64 e = ext_prod_start[s - 1]; e < ext_prod_start[s]; ++e)
            if (ext_prod_group[e - 1] == q)
              d -= ext_prod_coef[e - 1] * static_cast<double>(atoms_of.word(species, a));
        }
        if (std::fabs(d) > 0.0) balanced = false;
      }
      if (balanced) continue;
      *nerr += 1;
      // The head and listing are written once per reaction, before its first failing group, while
      // nerr counts every failing group. The log box stays open for further groups and is closed
      // after the loop.
      if (!opened) {
        opened = true;
        balance_head(ul, r, "   Groups that follow are NOT in atom balance.");
        balance_head(ue, r, "   Groups that follow are NOT in atom balance.");
        box_line(ue, kClosing);
        list_reaction(r, listing, rec.item(r), true, ul);
        write_line(ul, std::string_view{});
      }
      const eqs_int zero = 0;
      const eqs_log off = 0;
      EQX_WRTXGRP(&r, &k, &q, reac_start, prod_start, reac_species, prod_species, &slot, ext_prod_start,
                  ext_prod_group, grp.item(goff + 1), ext_prod_coef, ext_rxn_ngroup, rec.item(r), species_id,
                  species_id_len, &off, ext_group_frac + goff, no_class_names.c, &zero, &ul, id_len,
                  CLASS_TEXT_LEN);
    }
    if (opened) box_line(ul, kClosing);
  }

  // 4. Per-species lists of consuming and forming reactions.
  auto build_lists = [&](i64 n) {
    // Walks all reactions once per species, so entries come out grouped by species and in rising
    // reaction order. Species t owns the entries from start[t - 1] to start[t] - 1, and the
    // position lists point back to the reaction's own entry. A species named twice on one side of
    // a reaction gets two entries.
    cons_start[0] = 1;
    form_start[0] = 1;
    i64 nc = 0, nf = 0;
    for (i64 t = 1; t <= n; ++t) {
      if (spc(t, Spc::Counted) == 1) hdr(Hdr::NCounted) += 1;
      for (i64 r = 1; r <= nrxn; ++r) {
        for (i64 e = prod_start[r - 1]; e < prod_start[r]; ++e)
          if (prod_species[e - 1] == t) {
            form_rxn[nf] = r;
            form_pos[nf] = e;
            ++nf;
          }
        for (i64 e = reac_start[r - 1]; e < reac_start[r]; ++e)
          if (reac_species[e - 1] == t) {
            cons_rxn[nc] = r;
            cons_pos[nc] = e;
            ++nc;
          }
      }
      // Either counter having moved past the start of t means that t gained an entry. The word is
      // only set here, never cleared, so a mark already present on input also keeps the species in
      // step 5.
      if (nc + 1 > cons_start[t - 1] || nf + 1 > form_start[t - 1]) spc(t, Spc::InReaction) = 1;
      cons_start[t] = nc + 1;
      form_start[t] = nf + 1;
    }
    return nf;
  };
  i64 nform = build_lists(nsp);

  // 5. Species compaction.
  const bool compact_all = gen(GenOpt::CompactAll) == 1;
  // Full compaction takes priority when both options are on.
  const bool compact_after_host = !compact_all && gen(GenOpt::CompactAfterHost) == 1;
  if (compact_all || compact_after_host) {
    const i64 first = compact_all ? 1 : hdr(Hdr::NHost) + 1;
    // Species before first stay even when no reaction uses them.
    auto kept = [&](i64 s) { return s < first || spc(s, Spc::InReaction) >= 1; };
    // A product group that names a species to be dropped keeps the network
    // as it is.
    i64 ngroups = 0;
    // Gives the number of group records in use, which bounds both the search for dropped species
    // and the later renumbering.
    for (i64 k = 1; k <= *next_rxn; ++k)
      if (rec(ext_rxn_index[k - 1], Rx::Form) == kForm601) ngroups += ext_rxn_ngroup[k - 1];
    i64 lost = 0;
    for (i64 j = 1; j <= ngroups && lost == 0; ++j) {
      const i64 s = real_to_int(grp(j, Grp::Species));
      if (s >= 1 && s <= nsp && !kept(s)) lost = s;
    }
    if (lost != 0) {
      // The refusal counts as an error but does not return: the remaining steps run with the old
      // species numbers.
      Box b = Box::error();
      b.text(kProcessingHeading).empty();
      b.text("  Species compaction refused: a product group");
      b.text("  names a species that takes part in no reaction.");
      b.line().add("  Species number is - ").I(lost, 6);
      b.write2(ue, ul);
      *nerr += 1;
    } else {
      Vec1<eqs_int> map(species_map);
      // Starting from the identity covers the species before first, which the loop below does not
      // visit.
      for (i64 s = 1; s <= nsp; ++s) map(s) = s;
      const i64 old_host = hdr(Hdr::NHost), old_middle = hdr(Hdr::NMiddle);
      i64 new_host = compact_all ? 0 : old_host;
      i64 new_middle = 0;
      i64 j = first - 1;
      for (i64 s = first; s <= nsp; ++s) {
        // With five species of which 2 and 4 are unused, the map becomes 1, 0, 2, 0, 3. The target
        // j is never above s, so moving data down in rising order does not overwrite a species
        // still to be read.
        if (!kept(s)) {
          map(s) = 0;
        } else {
          map(s) = ++j;
          if (j != s) {
            comp_id[j - 1] = comp_id[s - 1];
            std::memmove(species_id + (j - 1) * id_len, species_id + (s - 1) * id_len,
                         static_cast<std::size_t>(id_len));
            species_id_len[j - 1] = species_id_len[s - 1];
            std::memmove(species_name + (j - 1) * name_len, species_name + (s - 1) * name_len,
                         static_cast<std::size_t>(name_len));
            species_name_len[j - 1] = species_name_len[s - 1];
            mw[j - 1] = mw[s - 1];
            for (i64 a = 1; a <= ATOM_WORDS; ++a) atoms_of.word(j, a) = atoms_of.word(s, a);
            for (i64 w = 1; w <= SPC_RECORD_WORDS; ++w) spc.word(j, w) = spc.word(s, w);
            species_sel_class[j - 1] = species_sel_class[s - 1];
          }
        }
        // The count is taken at the old boundary whether or not that species itself is kept. With
        // hosts 1-2, middles 3-4 and species 2 and 4 dropped, this gives one host, one middle and
        // one pseudo. The host count must be set before the next line, since both boundaries
        // coincide when there are no middles.
        if (compact_all && s == old_host) new_host = j;
        if (s == old_host + old_middle) new_middle = j - new_host;
      }
      hdr(Hdr::NSpecies) = j;
      hdr(Hdr::NHost) = new_host;
      hdr(Hdr::NMiddle) = new_middle;
      hdr(Hdr::NPseudo) = j - new_host - new_middle;

      // Every reference to a species follows its new number.
      auto renumber = [&](i64& s) {
        // The range test uses the old species count, so nsp may change only after the last call.
        // Values outside the range stay as they are, and a reference to a dropped species becomes
        // 0.
        if (s >= 1 && s <= nsp) s = map(s);
      };
      // The records have already moved to their new places, but these words still hold old
      // numbers.
      for (i64 t = 1; t <= j; ++t)
        for (i64 w = static_cast<i64>(Spc::Related1); w <= static_cast<i64>(Spc::Related4); ++w)
          if (spc.word(t, w) > 0) renumber(spc.word(t, w));
      // The list keeps its length; dropped species leave zeros in it.
      for (i64 e = 1; e <= *n_species_list; ++e) renumber(species_list[e - 1]);
      for (i64 w = 1; w <= KEY_SPECIES_WORDS; ++w)
        if (keys[w - 1] > 0) renumber(keys[w - 1]);
      // No reaction entry can become 0, because every species in a reaction was marked by
      // build_lists and so is kept.
      for (i64 e = 1; e < reac_start[nrxn]; ++e) renumber(reac_species[e - 1]);
      for (i64 e = 1; e < prod_start[nrxn]; ++e) renumber(prod_species[e - 1]);
      if (naux_items > 0) {
        for (i64 e = 1; e < aux_start_a[naux_items]; ++e) renumber(aux_species_a[e - 1]);
        for (i64 e = 1; e < aux_start_b[naux_items]; ++e) renumber(aux_species_b[e - 1]);
      }
      for (i64 g = 1; g <= ngroups; ++g) {
        // The species number is held as a real in the group record, so it is converted, renumbered
        // and stored back. The refusal test above ensures that it does not turn into 0.
        i64 s = real_to_int(grp(g, Grp::Species));
        if (s >= 1 && s <= nsp) {
          renumber(s);
          grp(g, Grp::Species) = static_cast<double>(s);
        }
      }
      nsp = j;
      hdr(Hdr::Word7) = 0;
      hdr(Hdr::NCounted) = 0;
      // The first lists were indexed by old species numbers and have to be built again.
      nform = build_lists(nsp);
    }
  }
  *form_total = nform;

  // 6. Values of the auxiliary items that name each category-1 species.
  if (naux_items > 0) {
    // With no auxiliary items, none of the collection lists or totals is written.
    coll_start_a[0] = 1;
    coll_start_b[0] = 1;
    i64 na = 0, nb = 0, k = 0;
    for (i64 t = 1; t <= nsp; ++t) {
      // Collections are numbered by k and not by species: if only species 2 and 5 qualify, they
      // own collections 1 and 2.
      if (spc(t, Spc::Category) != kCatInorganic) continue;
      ++k;
      // An item that names the species twice contributes its value twice.
      for (i64 c = 1; c <= naux_items; ++c)
        for (i64 e = aux_start_b[c - 1]; e < aux_start_b[c]; ++e)
          if (aux_species_b[e - 1] == t) coll_b[nb++] = aux_value[c - 1];
      for (i64 c = 1; c <= naux_items; ++c)
        for (i64 e = aux_start_a[c - 1]; e < aux_start_a[c]; ++e)
          if (aux_species_a[e - 1] == t) coll_a[na++] = aux_value[c - 1];
      coll_start_a[k] = na + 1;
      coll_start_b[k] = nb + 1;
    }
    *coll_total_a = na;
    *coll_total_b = nb;
  }

  // 7. Numbering of ReactionRecord words 7 (rates) and 11 (extended).
  auto number_word = [&](Rx word, i64 mode, eqs_int* count, bool form301_rule) {
    // Any mode other than these three leaves the words and the count as they were.
    if (mode == kModeAll) {
      for (i64 r = 1; r <= nrxn; ++r) rec(r, word) = r;
      *count = nrxn;
    } else if (mode == kModeRenumber) {
      // Numbering goes on from the incoming count: with a count of 4, the positive words become 5,
      // 6 and so on, and words of zero or less are kept.
      i64 n = *count;
      for (i64 r = 1; r <= nrxn; ++r)
        if (rec(r, word) > 0) rec(r, word) = ++n;
      *count = n;
    } else if (mode == kModeForm301) {
      i64 n = 0;
      for (i64 r = 1; r <= nrxn; ++r) rec(r, word) = (form301_rule && rec(r, Rx::Form) == kForm301) ? ++n : 0;
      *count = n;
    }
  };
  number_word(Rx::RateNo, kopt(KinOpt::ModeRate), nindep_rate, true);
  // With the form 301 rule off, kModeForm301 clears every ExtNo and sets the count to 0.
  number_word(Rx::ExtNo, kopt(KinOpt::ModeExt), next_numbered, false);

  // 8. Coefficients of the extended reactions: parameter numbers, group
  // values or computed coefficients.
  i64 u = 0;
  // One counter runs through all calls, reactants of every extended reaction first and products
  // after. Two plain reactions with 2 and 1 reactants and 1 and 2 products get 1, 2, 3 on the
  // reactant side and 4, 5, 6 on the product side. The stoichiometric values are lost here.
  auto number_entries = [&](double* coef, const i64* start, i64 r) {
    for (i64 e = start[r - 1]; e < start[r]; ++e) coef[e - 1] = static_cast<double>(++u);
  };
  auto set_entries = [&](double* coef, const i64* start, i64 r, double v) {
    for (i64 e = start[r - 1]; e < start[r]; ++e) coef[e - 1] = v;
  };
  for (i64 m = 1; m <= *next_rxn; ++m) {
    const i64 r = ext_rxn_index[m - 1];
    const i64 form = rec(r, Rx::Form);
    // Form 431 gets fixed reactant coefficients, but its products are still numbered in the second
    // loop.
    if (form == kForm431 || (form == kForm601 && rec(r, Rx::GroupKind) != kGroupVariables)) {
      set_entries(reac_coef, reac_start, r, 1.0);
    } else {
      number_entries(reac_coef, reac_start, r);
    }
  }
  // s is the next product slot, o the groups passed so far, x the numbered group variables and c
  // the groups of the calculated kind.
  i64 s = 1, o = 0, x = 0, c = 0;
  for (i64 m = 1; m <= *next_rxn; ++m) {
    const i64 r = ext_rxn_index[m - 1];
    if (rec(r, Rx::Form) != kForm601) {
      number_entries(prod_coef, prod_start, r);
      continue;
    }
    const i64 g = ext_rxn_ngroup[m - 1];
    const i64 np = product_count(prod_start, r);
    const i64 kind = rec(r, Rx::GroupKind);
    rec(r, Rx::FirstProdSlot) = s;
    rec(r, Rx::FirstGroup) = o + 1;
    if (kind == kGroupVariables) {
      number_entries(prod_coef, prod_start, r);
      // The variable numbers replace the fractions and continue across reactions: one with 3
      // groups gets 1 to 3, and the next with 2 gets 4 and 5.
      for (i64 q = 1; q <= g; ++q) ext_group_frac[o + q - 1] = static_cast<double>(x + q);
      x += g;
    } else if (kind == kGroupData) {
      for (i64 p = 1; p <= np; ++p) {
        const i64 slot = s + p - 1;
        double sum = 0.0;
        // The product coefficient is the fraction-weighted sum over its groups: coefficients 2 and
        // 1 with fractions 0.25 and 0.5 give 1.0. Group numbers are local to the reaction, hence
        // the offset o.
        for (i64 e = ext_prod_start[slot - 1]; e < ext_prod_start[slot]; ++e)
          sum += ext_prod_coef[e - 1] * ext_group_frac[o + ext_prod_group[e - 1] - 1];
        prod_coef[prod_start[r - 1] + p - 2] = sum;
      }
    } else {
      set_entries(prod_coef, prod_start, r, 1.0);
      if (kind == kGroupCalculated) c += g;
    }
    // Both offsets advance for every group reaction, whatever its kind, since each occupies its
    // slots and groups; other forms skip this through the continue above.
    s += np;
    o += g;
  }
  *nexp_param = u;
  *ext_count5 = x;
  *ncalc_groups = c;

  // 9. Net-generation map: per species, the species whose generation terms
  // it collects, sorted and without repeats.
  Vec1<eqs_int> mark(species_map);
  // From here the compaction map is gone and the array holds marks, which must all be zero before
  // the first species.
  for (i64 t = 1; t <= nsp; ++t) mark(t) = 0;
  netgen_start[0] = 1;
  if (nsp < 1) {
    *netgen_total = 0;
    return;
  }
  // The smaller of the caller's limit and the built-in one applies.
  const i64 cap = *max_ng_ptr < MAX_NG_PTR ? *max_ng_ptr : MAX_NG_PTR;
  auto mark_reaction = [&](i64 r) {
    // Reactions with a positive RateNo add nothing to the map. For the rest, reactants always
    // count, and products only when the reaction is reversible.
    if (rec(r, Rx::RateNo) > 0) return;
    for (i64 e = reac_start[r - 1]; e < reac_start[r]; ++e) mark(reac_species[e - 1]) = 1;
    if (rec(r, Rx::Reversible) != 0)
      for (i64 e = prod_start[r - 1]; e < prod_start[r]; ++e) mark(prod_species[e - 1]) = 1;
  };
  i64 ng = 0;
  for (i64 t = 1; t <= nsp; ++t) {
    for (i64 e = cons_start[t - 1]; e < cons_start[t]; ++e) mark_reaction(cons_rxn[e - 1]);
    for (i64 e = form_start[t - 1]; e < form_start[t]; ++e) mark_reaction(form_rxn[e - 1]);
    // Marking removes repeats and this rising scan gives the sorted order. Clearing each mark as
    // it is stored leaves the array ready for the next species.
    for (i64 sp = 1; sp <= nsp; ++sp) {
      if (mark(sp) == 0) continue;
      if (ng + 1 > cap) {
        capacity_box("  Exceeded maximum number of NET GEN mapping slots", nullptr,
                     Line().add("  Maximum MAX_NG_PTR is - ").I(cap, 6), ue, ul);
        *nerr += 1;
        *netgen_total = ng + 1;
        // The total returned is one above the limit, and the start entries from this species on
        // are not written.
        return;
      }
      netgen_species[ng++] = sp;
      mark(sp) = 0;
    }
    netgen_start[t] = ng + 1;
  }
  *netgen_total = ng;
}
