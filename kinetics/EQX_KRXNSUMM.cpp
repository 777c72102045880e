// The network summary report: a whole mechanism section by section, its
// reactions printed through the listing writers.
#include <algorithm>

#include "kinetics/kin_desc.h"

using namespace fcc;
using namespace fcc::kin;

namespace {

// Serves both as the stride between species texts and as the text length handed to the group
// writer.
constexpr i64 kSpeciesWidth = SPECIES_TEXT_LEN;

// Labels of the FCC lump-to-lump classes, codes 11 .. 83.
constexpr std::string_view kFccClassLabels[] = {
    "Gasoline_to_C",        "L_Par_Crk_to_C",       "L_Par_Crk_to_G",      "H_Par_Crk_to_C",      "H_Par_Crk_to_G",
    "HPar_Crk_to_Lpar",     "LNap_Crk_to_C",        "LNap_Crk_to_G",       "HNap_Crk_to_C",       "HNap_Crk_to_G",
    "HNap_Crk_to_LNap",     "HNap_to_MCoke",        "LArChn_Crk_to_C",     "LArChn_Crk_to_G",     "HArChn_Crk_to_C",
    "HArChn_Crk_to_G",      "HArChn_Crk_to_LArChn", "HArChn_to_ArRing",    "LAr1Rng_Crk_to_C",    "HAr1Rng_Crk_to_C",
    "HA1rng_Crk_to_LA1rng", "HAr1rg_to_MCoke",      "L_Par_ZCrk_to_G",     "L_Par_ZCrk_to_C",     "G_ZCrk_to_C",
    "Gasoline_to_CCoke",    "L_Par_to_CCoke",       "H_Par_to_CCoke",      "LN_to_Ccoke",         "HN_to_CCoke",
    "LASC_to_CCoke",        "HASC_to_CCoke",        "LA1rg_to_CCoke",      "HA1rg_to_CCoke",      "LPar_Z_to_CCoke",
    "G_Z_to_CCoke",         "LAr1Rng_Crk_to_G",     "HAr1Rng_Crk_to_G",    "HPar_Cyc_to_HASC",    "HPar_Cyc_to_HARG",
    "HNap_Cnd_to_HASC",     "HNap_Cnd_to_HARG",     "PRsd_Crk_to_LPar",    "PRsd_Crk_to_HPar",    "NRsd_Crk_to_LNap",
    "NRsd_Crk_to_HNap",     "AsRsd_Crk_to_HAsc",    "AsRsd_Crk_to_LAsc",   "ARsd_Crk_to_HArg",    "HASC_to_HAr2rg",
    "HARG_to_HAr2rg",       "HAr2rg_to_LAr2rg",     "A2Rsd_Crk_to_HAr2rg", "A3Rsd_Crk_to_HAr3rg", "ASRsd_Crk_to_LPar",
    "ASRsd_Crk_to_HPar",    "LAr2rg_to_CCoke",      "LAr2rg_to_MCoke",     "HAr2rg_to_CCoke",     "HAr2rg_to_MCoke",
    "HAr3rg_to_CCoke",      "HAr3rg_to_MCoke",      "PRsd_to_CCoke",       "ARsd_to_CCoke",       "ARsd_to_MCoke",
    "A2Rsd_to_CCoke",       "A2Rsd_to_MCoke",       "A3Rsd_to_CCoke",      "A3Rsd_to_MCoke",      "AsRsd_to_CCoke",
    "AsRsd_to_MCoke",       "NRsd_to_CCoke",        "NRsd_to_MCoke"};
// Code 11 is entry 0 and code 83 entry 72; code 13, for example, gives entry 2, "L_Par_Crk_to_G".
constexpr i64 kFirstFccCode = 11;
// Adding or dropping a label without changing the code range fails to compile. The upper limit 83
// is also written out where the label is looked up and must change along with it.
static_assert(std::size(kFccClassLabels) == 83 - 11 + 1);

// Method 201 is entry 0, so 203 gives "Exp_Decay". The range test comes before the subtraction is
// used as an index, and other codes yield "Unknown".
std::string_view activity_method(i64 m) {
  constexpr std::string_view names[] = {"Constant",        "Calc From Cat Prop", "Exp_Decay",
                                        "Coke_Deact",      "Coke_Production",    "Contam_Coke_Prod",
                                        "Hvy_Arom_Adsorp", "Nitrogen_Deact",     "Gas_Make"};
  return (m >= 201 && m <= 209) ? names[m - 201] : "Unknown";
}

// Takes forward and reverse form codes alike; a code outside 101 to 103 still prints a line, with
// "Unknown".
std::string_view structural_form(i64 f) {
  if (f == 101) return "Cubic in Carbon No";
  if (f == 102) return "Cubic in CN w/No Ring Term";
  if (f == 103) return "Log Form #1 in Carbon No";
  return "Unknown";
}

// Holds nothing but the output unit, so its methods can be called in any order; the layout of the
// report rests on the column defaults here.
class Report {
 public:
  explicit Report(i64 unit) : u_(unit) {}
  void line(const Line& l) const { write_line(u_, l); }
  void line(std::string_view s) const { write_line(u_, s); }
  void empty() const { write_line(u_, std::string_view{}); }
  // The plus in column 2 and 75 equal signs fill columns 2 to 77, which puts the closing plus in
  // column 78, where the banner lines place theirs.
  void rule() const {
    Line l;
    l.at(2, "+");
    for (int k = 0; k < 75; ++k) l.add("=");
    l.add("+");
    line(l);
  }
  // Two empty lines set off the long reaction listings, one the summaries. An empty subtitle
  // prints no line, so the title then stands alone between the rules.
  void head(std::string_view title, bool two_empty, std::string_view subtitle = {}) const {
    empty();
    if (two_empty) empty();
    rule();
    line(title);
    if (!subtitle.empty()) line(subtitle);
    rule();
  }
  // A label from column COL and "= " with the value at column AT.
  void value(std::string_view label, i64 v, int w = 5, int col = 4, int at = 45, std::string_view eq = "= ") const {
    line(Line().at(col, label).at(at, eq).I(v, w));
  }
  // Uses the same label and value columns as the plain value line, so both kinds align in the
  // counts section.
  void value_max(std::string_view label, i64 v, i64 max) const {
    line(Line().at(4, label).at(45, "= ").I(v, 5).add("  max = ").I(max, 5));
  }
  // Text starts at column 40 instead of 45; sections that mix text and numbers pass 40 for their
  // numbers too.
  void text(std::string_view label, std::string_view t) const { line(Line().at(4, label).at(40, "= ").add(t)); }

 private:
  i64 u_;
};

// The text up to its length as the host measures it, at least one character.
std::string_view trimmed(const char* base, i64 width, i64 k) {
  // K counts from 1: with width 8 and K = 3 the text starts at offset 16.
  const char* p = base + (k - 1) * width;
  const i64 n = std::clamp<i64>(EQS_STRLEN(p, width), 1, width);
  return {p, static_cast<std::size_t>(n)};
}

// Takes the length from the stored table instead of measuring the text. The clamp keeps a zero or
// oversized length from giving an empty view or running into the next name.
std::string_view cut(const char* base, i64 width, const i64* lens, i64 k) {
  const i64 n = std::clamp<i64>(lens[k - 1], 1, width);
  return {base + (k - 1) * width, static_cast<std::size_t>(n)};
}

}  // namespace

extern "C" void EQX_KRXNSUMM(
    const char* name, const void*, const eqs_int* max_int_rxn, const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn,
    const eqs_int* max_dyn_rxn, const eqs_int* max_eql_rxn, const eqs_int* max_extgrp_idx,
    const eqs_int* max_extgrp_ptr, const eqs_int* max_ext_group, const eqs_int* max_rcoef, const eqs_int* max_pcoef,
    const eqs_int* max_dyn_cells, const eqs_int* max_eql_cells, const eqs_int* switches, const void*,
    const eqs_int* nspecies, const void*, const void*, const char* species_id, const eqs_int* species_id_len,
    const char* species_name, const eqs_int* species_name_len, const void*, const eqs_int* kin_counts,
    const eqs_int* class_record, const eqs_int* sel_int, const eqs_int* act_record, const eqs_int* class_group_start,
    const eqs_int* class_group_list, const char* class_names, const char* sel_names, const char* group_names,
    const double* sel_real, const eqs_int* nexpanded, const eqs_int* first_addin, const eqs_int* nintrxn,
    const eqs_int* no_rev, const eqs_int* rxn_record, const eqs_int* reac_start, const eqs_int* prod_start,
    const eqs_int* reac_species, const eqs_int* prod_species, const double* reac_coef, const double* prod_coef,
    const eqs_int* cons_start, const eqs_int* cons_rxn, const void*, const eqs_int* form_start, const eqs_int* form_rxn,
    const void*, const eqs_int* next_rxn, const eqs_int* next_coef, const eqs_int* nexp_param, const void*,
    const eqs_int* next_group, const eqs_int* ext_count5, const void*, const eqs_int* ncalc_groups, const void*,
    const eqs_int* ext_prod_start, const eqs_int* ext_prod_group, const double* ext_prod_coef,
    const eqs_int* ext_rxn_ngroup, const double* group_data, const double* group_frac, const eqs_int* used_slots,
    const eqs_int* used_entries, const eqs_int* dyn_n, const eqs_int* dyn_reac_start, const eqs_int* dyn_prod_start,
    const eqs_int* dyn_reac_species, const eqs_int* dyn_prod_species, const double* dyn_reac_coef,
    const double* dyn_prod_coef, const eqs_int* dyn_record, const eqs_int* eql_n, const eqs_int* eql_reac_start,
    const eqs_int* eql_prod_start, const eqs_int* eql_reac_species, const eqs_int* eql_prod_species,
    const double* eql_reac_coef, const double* eql_prod_coef, const eqs_int* eql_record, const void*, const void*,
    const void*, const void*, const void*, const eqs_int* unit, const void*, const void*, const void*, eqs_len name_len,
    eqs_len, eqs_len, eqs_len class_len, eqs_len sel_len, eqs_len group_len) {
  // The report reads the network arrays and changes none of them; all output goes to this one
  // unit.
  const Report rp(*unit);
  const Words<Cnt, const i64> cnt(kin_counts);
  const Rec<Rx, RXN_RECORD_WORDS, const i64> rec(rxn_record);
  const Rec<Cls, CLASS_RECORD_WORDS, const i64> cls(class_record);
  const Rec<Sel, SEL_INT_WORDS, const i64> sel(sel_int);
  const Rec<Act, ACT_RECORD_WORDS, const i64> act(act_record);
  // The loops run to this clamped count, while the counts section prints the stored value. A count
  // above the array limit therefore shows in the report without the loops passing the limit.
  const i64 nrxn = std::clamp<i64>(*nintrxn, 0, MAX_INT_RXN);
  // These two are held at zero or above but have no upper limit here, so the caller's arrays must
  // cover the counts it passes.
  const i64 ndyn = std::max<i64>(*dyn_n, 0), neql = std::max<i64>(*eql_n, 0);
  const i64 n = std::clamp<i64>(cnt(Cnt::NClasses), 0, MAX_RXN_CLASS);
  const i64 nsel = std::clamp<i64>(cnt(Cnt::NSelClasses), 0, MAX_SEL_CLASS);
  const i64 ngrp = std::clamp<i64>(cnt(Cnt::NActGroups), 0, MAX_ACT_GROUP);
  // Bundles the arrays that turn a reaction number into a printed equation; shared by the listing
  // in reaction order and the one by species.
  const ListingData integrated{reac_start, prod_start, reac_species,   prod_species, reac_coef,
                               prod_coef,  species_id, species_id_len, kSpeciesWidth};

  // 1. Banner and data set.
  rp.rule();
  rp.line(Line().at(2, "+").at(78, "+"));
  rp.line(Line().at(2, "+ [KRT]/[EQS] KINETIC MODEL").at(78, "+"));
  rp.line(Line().at(2, "+ REACTION NETWORK SUMMARY REPORT").at(78, "+"));
  rp.line(Line().at(2, "+").at(78, "+"));
  rp.rule();
  rp.empty();
  rp.rule();
  rp.line(Line(" + REACTION MECHANISM DATA SET = ").add(trimmed(name, name_len, 1)));
  rp.head(" + REACTION MECHANISM SUMMARY ... ", false);

  // 2-4. Counts and capacities.
  rp.empty();
  // The number in use beside its capacity shows how close a network is to filling its arrays.
  rp.value_max("No. of integrated reactions", *nintrxn, *max_int_rxn);
  rp.value_max("No. of reversible integrated reactions", *no_rev, *max_rev_rxn);
  rp.empty();
  struct Cells {
    std::string_view name;
    bool shown;
    i64 count;
    const i64* reac;
    const i64* prod;
    i64 max_reac, max_prod;
  };
  // Start arrays have one entry more than there are reactions: index count, from 0, is the entry
  // after the last reaction's start, where its cells end. The dynamic and equilibrium sets each
  // pass one capacity for both sides.
  for (const Cells& c :
       {Cells{"Integrated", nrxn > 0, nrxn, reac_start, prod_start, *max_rcoef, *max_pcoef},
        Cells{"Dynamic Eq", ndyn > 0, ndyn, dyn_reac_start, dyn_prod_start, *max_dyn_cells, *max_dyn_cells},
        Cells{"Equilibrium", neql > 0, neql, eql_reac_start, eql_prod_start, *max_eql_cells, *max_eql_cells}}) {
    // An empty set has no last reaction to take the usage from, so its block is left out.
    if (!c.shown) continue;
    rp.line(Line()
                .at(4, c.name)
                .add(" reaction cell usage -")
                .at(36, "reactant = ")
                .I(c.reac[c.count], 5)
                .at(54, "max = ")
                .I(c.max_reac, 5));
    rp.line(Line().at(36, "product  = ").I(c.prod[c.count], 5).at(54, "max = ").I(c.max_prod, 5));
    rp.empty();
  }
  rp.value_max("No. of extended integrated reactions", *next_rxn, *max_ext_rxn);
  rp.value("No. of extended reaction coefficients", *next_coef);
  rp.value("No. of X var extended rxn coefficients", *nexp_param);
  rp.value_max("No. of extended reaction product groups", *next_group, *max_ext_group);
  rp.value("No. of X var extended rxn product groups ", *ext_count5);
  rp.value("No. of Calc extended rxn product groups ", *ncalc_groups);
  rp.value_max("No. of extended rxn pgrp index cells", *used_slots, *max_extgrp_idx);
  rp.value_max("No. of extended rxn pgrp pointer cells", *used_entries, *max_extgrp_ptr);
  rp.empty();
  rp.value_max("No. of dynamic equilibrium reactions", *dyn_n, *max_dyn_rxn);
  rp.value("No. of expanded int + pss reactions", *nexpanded);
  rp.value_max("No. of equilibrium reactions", *eql_n, *max_eql_rxn);
  rp.empty();
  rp.value("Total of all STORED reactions", *nintrxn + *dyn_n + *eql_n);
  rp.empty();

  // 5. Integrated reactions.
  const i64 addin = *first_addin;
  // With the first add-in reaction at 41 and 60 reactions in all, 1 to 40 appear under the
  // generation subtitle and 41 to 60 under the add-in one. A first add-in number beyond the last
  // reaction gives no second heading.
  rp.head(" + INTEGRATED REACTIONS ... ", true, addin != 1 ? " +  BY AUTOMATIC GENERATION " : "");
  // Running numbers, not stored ones: they follow from visiting the reactions in order. Slot and
  // group point, counted from 1, at the next unused product slot and group record, so reordering
  // or skipping reactions would pair group data with the wrong reaction.
  i64 reversible = 0, non_integer = 0, extended = 0, slot = 1, group = 1;
  for (i64 r = 1; r <= nrxn; ++r) {
    if (r == addin) rp.head(" + INTEGRATED REACTIONS ... ", true, addin != 1 ? " +  FROM ADD-IN MECHANISM FILE " : "");
    const i64 form = rec(r, Rx::Form);
    const i64 cat = rec(r, Rx::RateCat);
    // Category 5 gets no heading line and moves none of the heading counters, but its equation is
    // still listed below.
    if (cat != 5) {
      rp.empty();
      Line h(" Reaction #");
      h.I(r, 5);
      if (rec(r, Rx::Reversible) != 0) {
        // Counts reversible user reactions too, although their heading shows a class code instead.
        // If the second of three reversible reactions is a user one, the numbers printed are 1 and
        // 3.
        ++reversible;
        // Reversible and one-way reactions of this form share one non-integer count, so its
        // numbers run through both kinds.
        if (form == kForm201) {
          h.add(" - reversible rxn #").I(reversible, 5).add(" - non-int stoic rxn #").I(++non_integer, 5);
        } else if (form == kForm301) {
          h.add(" - user rxn - class #").I(rec(r, Rx::ClassCode), 5);
        } else {
          h.add(" - reversible rxn #").I(reversible, 5);
        }
        rp.line(h);
      } else if (form == kForm201) {
        rp.line(h.add(" - non-int stoic rxn #").I(++non_integer, 5));
      } else if (form == kForm301) {
        rp.line(h.add(" - user rxn - class #").I(rec(r, Rx::ClassCode), 5));
      } else if (form == kForm411 || form == kForm431) {
        // The extended count is shared with the group form below, so extended numbers follow
        // reaction order whatever the form.
        rp.line(h.add(" - type ").I(form == kForm411 ? 1 : 3, 1).add(" extended rxn #").I(++extended, 5));
      } else if (form == kForm601) {
        // The suffix tells where the group coefficients come from; a kind other than the two
        // tested is shown as data.
        const i64 kind = rec(r, Rx::GroupKind);
        rp.line(h.add(" - group extended rxn #")
                    .I(++extended, 5)
                    .add("  ")
                    .add(kind == kGroupVariables    ? "(xvar)"
                         : kind == kGroupCalculated ? "(calc)"
                                                    : "(data)"));
      } else {
        // The power note goes on the heading line itself, so it must be added before the line is
        // written; the class label follows on its own line.
        if (rec(r, Rx::RateForm) == kRateFormXPower) h.blanks(5).add("- X Power Reaction #").I(rec(r, Rx::XPowerNo), 5);
        rp.line(h);
        const i64 code = rec(r, Rx::ClassCode);
        // The code is checked against both ends of the label table before it is used as an index,
        // so a form 701 reaction with another code just goes without a label.
        if (form == kForm701 && code >= kFirstFccCode && code <= 83)
          rp.line(Line().at(3, "- (FCC) ").add(kFccClassLabels[code - kFirstFccCode]));
      }
    }
    if (cat == 3) rp.line(Line().at(3, "- Independently Parameterized"));
    list_reaction(r, integrated, rec.item(r), true, *unit);
    if (form == kForm601) {
      // The extended number must lie within the table before it is used; outside it, or for a
      // negative count, the reaction is taken to have no groups.
      const i64 groups =
          (extended >= 1 && extended <= MAX_EXT_RXN) ? std::max<i64>(ext_rxn_ngroup[extended - 1], 0) : 0;
      const i64 np = product_count(prod_start, r);
      // Writes the groups just when they fit: the last record is group + groups - 1, and with slot
      // 1 and 4 products the test covers slots 1 to 5, the fifth being where the next reaction
      // begins.
      if (group + groups - 1 <= MAX_EXT_GROUP && slot + np <= MAX_EXTGRP_IDX) {
        // The writer takes its numbers by address, so constants and running values are copied into
        // variables of the expected types first.
        const eqs_int zero = 0, ext_no = extended, first_slot = slot;
        const eqs_log force = 0;
        EQX_WRTXGRP(&r, &ext_no, &zero, reac_start, prod_start, reac_species, prod_species, &first_slot, ext_prod_start,
                    ext_prod_group, group_data + (group - 1) * GROUP_RECORD_WORDS, ext_prod_coef, ext_rxn_ngroup,
                    rec.item(r), species_id, species_id_len, &force, group_frac + (group - 1), sel_names, &switches[5],
                    unit, kSpeciesWidth, sel_len);
      }
      // Advanced even when the groups were not written, so that the following reactions still find
      // their own data.
      slot += np;
      group += groups;
    }
  }

  // 6. Reactions of each species.
  if (switches[4] > 0) {
    rp.head(" + INTEGRATED REACTION SUMMARY - BY SPECIES ...", true);
    const i64 ns = std::clamp<i64>(*nspecies, 0, MAX_SPECIES);
    for (i64 t = 1; t <= ns; ++t) {
      // A species' references run from its own start up to the next species' start, so equal
      // starts mean none, and the start arrays need one entry beyond the last species.
      const bool consumed = cons_start[t] > cons_start[t - 1], formed = form_start[t] > form_start[t - 1];
      // A species that no reaction consumes or forms is left out altogether, without even a
      // heading.
      if (!consumed && !formed) continue;
      const std::string_view id = cut(species_id, kSpeciesWidth, species_id_len, t);
      rp.empty();
      Line l(" [");
      l.I(t, 3)
          .add("] : ")
          .at(10, id)
          .at(20, "- ")
          .add(cut(species_name, kSpeciesWidth, species_name_len, t))
          .at(43, "");
      // From column 43 the 35 signs reach column 77, so the plus lands in column 78, level with
      // the rules.
      for (int k = 0; k < 35; ++k) l.add("=");
      rp.line(l.add("+"));
      // Works for both directions, given the start array and its reaction list. Starts 5 and 8
      // give entries 5, 6 and 7, read from indexes 4 to 6.
      auto list = [&](const i64* start, const i64* rxn, std::string_view role) {
        rp.empty();
        rp.line(Line().at(4, id).add(role));
        for (i64 e = start[t - 1]; e < start[t]; ++e) {
          const i64 r = rxn[e - 1];
          // A reference outside the listed reactions is passed over without a message, since its
          // record could not be read.
          if (r >= 1 && r <= nrxn) list_reaction(r, integrated, rec.item(r), true, *unit);
        }
      };
      if (consumed) list(cons_start, cons_rxn, " - as reactant ...");
      if (formed) list(form_start, form_rxn, " - as product ...");
    }
  }

  // 7. Class and parameter counts.
  rp.head(" + FCC REACTION CLASS/PARAMETER SUMMARY ... ", false);
  rp.empty();
  // Pairs a label with a word of the counts record; the offset section uses the same type, as
  // offsets are kept in that record too.
  struct Count {
    std::string_view label;
    Cnt word;
  };
  for (const Count& c :
       {Count{"No. of Special Indepdnt Rates", Cnt::NSpecialRate}, Count{"No. of Independent Rates", Cnt::NRateRxn},
        Count{"No. of Independent Rev Rates", Cnt::NRevRate}, Count{"No. of FCC Reaction Classes", Cnt::NClasses},
        Count{"No. of FCC Rev Reaction Classes", Cnt::NRevClasses}, Count{"No. of X Var Power Law Rxns", Cnt::NXPower},
        Count{"No. of Activity Classes", Cnt::NActGroups}, Count{"No. of Tot Activity Parameters", Cnt::NActParams},
        Count{"No. of Tot Structural Corr Terms", Cnt::NStrTerms},
        Count{"No. of Tot Structural Corr Parms", Cnt::NStrParams},
        Count{"No. of Tot Selectivity Parms", Cnt::NSelParams},
        Count{"No. of Tot Special Indepdnt Parms", Cnt::NSpecialParams},
        Count{"No. of Tot Coke Parms", Cnt::NCokeParams}, Count{"No. of Tot Catalyst Kinetic Parms", Cnt::NCatParams},
        Count{"No. of Tot Non-Discretized Param Vars", Cnt::NNonDiscVars},
        Count{"No. of Tot Discretized Param Vars", Cnt::NDiscVars}})
    rp.value(c.label, cnt(c.word));

  // 8. Activity classes.
  rp.head(" + FCC ACTIVITY CLASS SUMMARY ... ", false);
  // The clamped count bounds this loop, so the number of classes described can be lower than the
  // one printed in the counts section.
  for (i64 g = 1; g <= ngrp; ++g) {
    rp.empty();
    rp.line(Line().at(4, "ACTIVITY CLASS # ").I(g, 3));
    rp.text("Activity Description", trimmed(group_names, group_len, g));
    rp.line(Line().at(4, "Number of associated parameters").at(40, "= ").I(act(g, Act::NParams), 3));
    rp.text("Activity Calculation Method", activity_method(act(g, Act::Method)));
  }

  // 9. Reaction classes.
  rp.head(" + REACTION ANALOGY CLASS SUMMARY ... ", false);
  // Width 4 at column 40 keeps the numbers level with the text lines of the same class.
  auto value4 = [&](std::string_view label, i64 v) { rp.line(Line().at(4, label).at(40, "= ").I(v, 4)); };
  for (i64 c = 1; c <= n; ++c) {
    rp.empty();
    Line h;
    h.at(4, "REACTION CLASS # ").I(c, 3).at(25, "- CODE (");
    // Appends to the heading under construction, which is why the closing parenthesis and the
    // output come afterwards.
    class_letters(h, c);
    rp.line(h.add(")"));
    rp.text("Rxn Class Description", trimmed(class_names, class_len, c));
    value4("No analogy based rxns", cls(c, Cls::NRxn));
    // The analogy range is printed just for a class that has reactions.
    if (cls(c, Cls::NRxn) != 0) {
      value4("First CN in Analogy Range", cls(c, Cls::AnalogyMin));
      value4("No. CN in Analogy Range", cls(c, Cls::AnalogyMax));
    }
    value4("Base/Ref CN for Analogy Range", cls(c, Cls::BaseCN));
    value4("No. Structural Corr Parameters", cls(c, Cls::NFwdStr));
    rp.text("Structural Corr Form", structural_form(cls(c, Cls::FwdStrForm)));
    if (cls(c, Cls::Reversible) == 1) {
      rp.empty();
      rp.line(Line().at(4, "Reversible Reaction Class"));
      value4("No. Rev Structural Corr Parameters", cls(c, Cls::NRevStr));
      // Forward form 103 covers the reverse direction as well, so the reverse form code is not
      // consulted; with forms 101 and 102 it is printed separately.
      if (cls(c, Cls::FwdStrForm) == 103) {
        rp.text("Structural Corr Form", structural_form(103));
      } else {
        rp.text("Structural Corr Rev Form", structural_form(cls(c, Cls::RevStrForm)));
      }
    }
    // Two rate forms are named here; a class with any other value gets no rate form line.
    if (cls(c, Cls::RateForm) == 1) rp.text("Rxn Rate Form", "Std 2 Param");
    if (cls(c, Cls::RateForm) == kRateFormXPower) rp.text("Rxn Rate Form", "Std 2 Param - X Var Power");
    rp.empty();
    value4("No. of Associated Activity Classes", cls(c, Cls::NGroups));
    // The activity list is found through the class's record number, not its position in this loop,
    // and the number is checked before it indexes the start array.
    const i64 row = cls(c, Cls::RecordNo);
    if (row >= 1 && row <= MAX_RXN_CLASS) {
      i64 j = 0;
      // Starts 4 and 6 select entries 4 and 5, at indexes 3 and 4, and print them as 1 and 2. The
      // second condition stops the walk at the end of the list array even if a start value points
      // past it.
      for (i64 e = class_group_start[row - 1]; e < class_group_start[row] && e <= MAX_CLASS_GROUP_PTR; ++e) {
        const i64 g = class_group_list[e - 1];
        Line l;
        l.at(6, "").I(++j, 3).add(" ... ");
        // An activity number outside the table leaves a numbered line without a name, so the count
        // of lines still matches the list.
        if (g >= 1 && g <= MAX_ACT_GROUP) l.add(trimmed(group_names, group_len, g));
        rp.line(l);
      }
    }
    rp.empty();
  }

  // 10. Selectivity classes.
  rp.head(" + FCC SELECTIVITY CALC CLASS SUMMARY ... ", false);
  for (i64 k = 1; k <= nsel; ++k) {
    rp.empty();
    rp.line(Line().at(4, "SELECTIVITY CALCULATION CLASS # ").I(k, 3));
    rp.text("Prod Grp Calc Description", trimmed(sel_names, sel_len, k));
    // Column 40 replaces the default 45 so that the numbers line up with the description above.
    rp.value("Number of prod grps to calculate", sel(k, Sel::NGroups), 5, 4, 40);
    rp.value("Number of associated parameters", sel(k, Sel::NParams), 5, 4, 40);
    rp.value("Parameter Relative Offset Idx", sel(k, Sel::FirstParam), 5, 4, 40);
    rp.line(Line().at(4, "Default Parameter Values"));
    // The parameter count printed above is the stored one, whereas the values listed stop at the
    // size of one class's row.
    const i64 np = std::clamp<i64>(sel(k, Sel::NParams), 0, SEL_REAL_WORDS);
    // Rows of defaults lie one after another, so parameter 3 of class 2 is at index SEL_REAL_WORDS
    // + 2.
    for (i64 j = 1; j <= np; ++j)
      rp.line(Line().at(6, "P(").I(j, 2).add(") = ").PE(sel_real[(k - 1) * SEL_REAL_WORDS + j - 1], 10, 3));
    rp.empty();
  }

  // 11. Variable offsets.
  rp.head(" + FCC REACTION VARIABLE OFFSET SUMMARY ... ", false);
  rp.empty();
  rp.line(Line().at(4, "NON-DISCRETIZED REACTION VARIABLES ..."));
  rp.empty();
  // Printed as stored, without any check or adjustment. The deeper indent and the dots in place of
  // the equal sign set these positions apart from the counts above.
  for (const Count& c :
       {Count{"A factors - by rxn class", Cnt::OffAClass}, Count{"Ea_R factors - by rxn class", Cnt::OffEaClass},
        Count{"Krev params - by rxn class", Cnt::OffKrevClass}, Count{"X Var Power law params", Cnt::OffXPower},
        Count{"Struct corr terms { Bj,Gj(nc) }", Cnt::OffStrTerms},
        Count{"Struct corr params - by rxn class", Cnt::OffStrParams}, Count{"Selectivity params", Cnt::OffSelParams},
        Count{"Activity params", Cnt::OffActParams}, Count{"FCC Coke params", Cnt::OffCokeParams},
        Count{"FCC Catalyst kinetic params", Cnt::OffCatParams}, Count{"Ref Rate Coef - by rxn class", Cnt::OffRefRate},
        Count{"Parameters - special indepdnt rxns", Cnt::OffSpecialParams},
        Count{"A factors - independent rxns", Cnt::OffAInd}, Count{"Ea_R factors - independent rxns", Cnt::OffEaInd},
        Count{"Krev params - independent rxns", Cnt::OffKrevInd},
        Count{"Extended rxn stoichiometric coef", Cnt::OffExtStoich}, Count{"Extended rxn pgrp coef", Cnt::OffExtPgrp}})
    rp.value(c.label, cnt(c.word), 5, 6, 45, ".. ");
  rp.empty();
  rp.line(Line().at(4, "DISCRETIZED REACTION VARIABLES ..."));
  rp.empty();
  // The same layout for the second group of offsets, which the heading keeps apart from the
  // non-discretized ones.
  for (const Count& c :
       {Count{"Rate Coefs - by rxn class", Cnt::OffRateCoef}, Count{"Krev - by rxn class", Cnt::OffKrevClassPt},
        Count{"Krev - independent", Cnt::OffKrevIndPt}, Count{"Activities - by activity class", Cnt::OffActGroupPt},
        Count{"Activities - by rxn class", Cnt::OffActClassPt}, Count{"Coke etc. net gen terms", Cnt::OffCokeNetGenPt},
        Count{"Ion Form Mole Summations", Cnt::OffIonSumsPt}})
    rp.value(c.label, cnt(c.word), 5, 6, 45, ".. ");

  // 12, 13. The dynamic-equilibrium and equilibrium sets.
  struct Set {
    // Holds the clamped count, so a negative input count is treated as an empty set.
    i64 count;
    std::string_view title, heading;
    ListingData data;
    const i64* records;
    // Marks the set whose reactions get the extra note and the closing empty line.
    bool dynamic;
  };
  // Both sets share the species texts and differ in their cell arrays and records; the equilibrium
  // set comes second, after the reactions it belongs with.
  for (const Set& set : {Set{ndyn,
                             " + DYNAMIC EQUILIBRIUM REACTIONS ... ",
                             " PSS Reaction #",
                             {dyn_reac_start, dyn_prod_start, dyn_reac_species, dyn_prod_species, dyn_reac_coef,
                              dyn_prod_coef, species_id, species_id_len, kSpeciesWidth},
                             dyn_record,
                             true},
                         Set{neql,
                             " + EQUILIBRIUM RATIO REACTIONS FOR DYNAMIC EQUILIBRIUM ...",
                             " EQL Reaction #",
                             {eql_reac_start, eql_prod_start, eql_reac_species, eql_prod_species, eql_reac_coef,
                              eql_prod_coef, species_id, species_id_len, kSpeciesWidth},
                             eql_record,
                             false}}) {
    // Skips the heading too, so a network without such reactions shows no empty section.
    if (set.count == 0) continue;
    rp.head(set.title, true);
    for (i64 i = 1; i <= set.count; ++i) {
      // Steps to the reaction's own block of record words: reaction 3 starts 2 * RXN_RECORD_WORDS
      // after the first.
      const i64* record = set.records + (i - 1) * RXN_RECORD_WORDS;
      rp.empty();
      rp.line(Line(set.heading).I(i, 5));
      // Reaction numbers start again at 1 in each set, so the number must be passed together with
      // that set's own arrays, not those of the integrated reactions.
      list_reaction(i, set.data, record, false, *unit);
      if (!set.dynamic) continue;
      // The value 4 in the first record word marks a dynamic reaction whose forward direction also
      // serves as the equilibrium ratio reaction.
      if (record[0] == 4) rp.line(" ** Forward used as equilibrium ratio reaction **");
      rp.empty();
    }
  }
}
