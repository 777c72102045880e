// Counts and offsets of a generated, post-processed network: reactions by
// rate category, analogy ranges of the classes, parameter positions of the
// classes, selectivity classes and activity groups, the coefficients of the
// calculated group reactions, and the KinCounts offsets from which the
// kinetic blocks and the descriptors place their variables.
#include <algorithm>

#include "kinetics/kin_internal.h"

using namespace fcc;
using namespace fcc::kin;

namespace {

// Turns the records of a generated network into counts, one-based positions and variable offsets.
// Counts and indexes are checked first, so bad input is reported, adds one to nerr and leaves the
// network arrays unchanged. The numbered steps then build on one another: the counts of steps 1 to
// 5 give the offsets of step 7, from which the groups take their positions. Reactions of rate
// categories 1 and 3 have rates of their own, category 5 is counted apart, and the rest belong to
// a reaction class. Several totals are added to what kin_counts already holds, so they must arrive
// as zero and the routine must run once per network.
bool own_rate(i64 cat) { return cat == 1 || cat == 3; }
constexpr i64 kCatSpecial = 5;

}  // namespace

// The class records must arrive as EQX_XCCGEN presets them, with NRxn and AnalogyMax at zero and
// AnalogyMin at its preset, because step 1 adds to them and compares with them. NSpecialParams is
// read here but not set.
extern "C" void EQX_XCCPROC(
    const char*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const eqs_int* cat_opt, const void*, const void*, const eqs_int* header,
    const void*, const void*, const void*, const void*, const void*, const char*, const void*, const char*,
    const void*, const void*, const void*, const void*, const void*, eqs_int* kin_counts, eqs_int* class_record,
    eqs_int* sel_int, eqs_int* act_record, const void*, const void*, const char*, const char*, const char*,
    const void*, const void*, const eqs_int* species_sel_class, const void*, const void*, const eqs_int* nintrxn,
    const void*, const void*, const void*, eqs_int* rxn_record, const void*, const eqs_int* prod_start,
    const void*, const void*, const void*, double* prod_coef, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const eqs_int* next_rxn, const void*,
    const eqs_int* nexp_param, const void*, const void*, const eqs_int* ext_count5, const void*,
    const eqs_int* ext_rxn_index, const eqs_int* ext_rxn_ngroup, double* ext_group_data,
    const eqs_int* ext_prod_start, const eqs_int* ext_prod_group, const double* ext_prod_coef,
    double* ext_group_frac, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const eqs_int* log_unit, const eqs_int* err_unit, const void*, eqs_int* nerr, eqs_len, eqs_len, eqs_len,
    eqs_len, eqs_len, eqs_len) {
  const i64 ue = *err_unit, ul = *log_unit;
  Words<Cnt> cnt(kin_counts);
  ClsRec cls(class_record);
  SelRec sel(sel_int);
  ActRec act(act_record);
  RxnRec rec(rxn_record);
  GrpRec grp(ext_group_data);
  const Words<CatOpt, const i64> cat(cat_opt);
  const i64 nsp = Words<Hdr, const i64>(header)(Hdr::NSpecies);
  const i64 n = cnt(Cnt::NClasses);
  const i64 nsel = cnt(Cnt::NSelClasses);
  const i64 ngrp = cnt(Cnt::NActGroups);
  const i64 nrxn = *nintrxn;
  const i64 next = *next_rxn;

  // Reads the group kind afresh at each call, so the answer changes once step 6 has rewritten that
  // word.
  auto is_calculated = [&](i64 r) {
    return rec(r, Rx::Form) == kForm601 && rec(r, Rx::GroupKind) == kGroupCalculated;
  };

  // Every index the count follows is checked before anything is changed.
  RangeIssue issue;
  i64 zero_weights = 0;  // a calculated group reaction whose weights sum to zero
  // These limits come first because the counts bound the loops that follow; the first one broken
  // is the one reported.
  if (n < 0 || n > MAX_RXN_CLASS) {
    issue = {"Number of reaction classes", n, MAX_RXN_CLASS};
  } else if (nsel < 0 || nsel > MAX_SEL_CLASS) {
    issue = {"Number of selectivity classes", nsel, MAX_SEL_CLASS};
  } else if (ngrp < 0 || ngrp > MAX_ACT_GROUP) {
    issue = {"Number of activity groups", ngrp, MAX_ACT_GROUP};
  } else if (nrxn < 0 || nrxn > MAX_INT_RXN) {
    issue = {"Number of reactions", nrxn, MAX_INT_RXN};
  } else if (nsp < 0 || nsp > MAX_SPECIES) {
    issue = {"Number of species", nsp, MAX_SPECIES};
  } else {
    for (i64 r = 1; r <= nrxn && !issue; ++r) {
      const i64 rc = rec(r, Rx::RateCat);
      // Reactions outside the classes are passed over, since their ClassNo is not used as a class
      // index.
      if (own_rate(rc) || rc == kCatSpecial) continue;
      const i64 c = rec(r, Rx::ClassNo);
      if (c < 1 || c > n) issue = {"Reaction class number", c, n};
    }
    // The loop below indexes with the extended reaction list and its group counts, so it runs just
    // when this check finds nothing.
    if (!issue)
      issue = check_ext_section(
          {nrxn, next, ext_rxn_index, ext_rxn_ngroup, rxn_record, prod_start, ext_prod_start, ext_prod_group});
    // Number of groups stored ahead of the current reaction. Groups of form-601 reactions lie one
    // after another, so m = 4 and g = 3 mean groups 5 to 7; other forms add nothing.
    i64 m = 0;
    for (i64 k = 1; k <= next && !issue && zero_weights == 0; ++k) {
      const i64 r = ext_rxn_index[k - 1];
      if (rec(r, Rx::Form) != kForm601) continue;
      const i64 g = ext_rxn_ngroup[k - 1];
      if (is_calculated(r)) {
        double total = 0.0;
        for (i64 j = m + 1; j <= m + g && !issue; ++j) {
          const i64 s = real_to_int(grp(j, Grp::Species));
          if (s < 1 || s > nsp) {
            issue = {"Species of a product group", s, nsp};
          } else if (species_sel_class[s - 1] < 1 || species_sel_class[s - 1] > nsel) {
            issue = {"Selectivity class of a product group", species_sel_class[s - 1], nsel};
          }
          total += grp(j, Grp::Weight);
        }
        // Step 6 divides by this total. A reaction without groups has nothing to divide and is let
        // through.
        if (!issue && g > 0 && total == 0.0) zero_weights = r;
      }
      m += g;
    }
  }
  if (issue) {
    write_range_box(kCountingHeading, issue, ue, ul);
    *nerr += 1;
    return;
  }
  if (zero_weights != 0) {
    Box b = Box::error();
    b.text(kCountingHeading).empty();
    b.text("  Group weights of a calculated group reaction sum to zero.");
    b.line().add("  Reaction number is - ").I(zero_weights, 6);
    b.write2(ue, ul);
    *nerr += 1;
    return;
  }

  // 1. Reactions by rate category; analogy ranges of the classes.
  for (i64 r = 1; r <= nrxn; ++r) {
    const i64 rc = rec(r, Rx::RateCat);
    if (own_rate(rc)) {
      // A reversible reaction is counted in both words, because NRevRate sizes the additional
      // block for reverse rates.
      cnt(Cnt::NRateRxn) += 1;
      if (rec(r, Rx::Reversible) > 0) cnt(Cnt::NRevRate) += 1;
    } else if (rc == kCatSpecial) {
      cnt(Cnt::NSpecialRate) += 1;
    } else {
      const i64 c = rec(r, Rx::ClassNo);
      // Reactions with analogy numbers 3, 5 and 9 leave 3 and 9 here.
      cls(c, Cls::AnalogyMin) = std::min(cls(c, Cls::AnalogyMin), rec(r, Rx::Analogy));
      cls(c, Cls::AnalogyMax) = std::max(cls(c, Cls::AnalogyMax), rec(r, Rx::Analogy));
      cls(c, Cls::NRxn) += 1;
    }
    if (rec(r, Rx::RateForm) == kRateFormXPower) {
      cnt(Cnt::NXPower) += 1;
      rec(r, Rx::XPowerNo) = cnt(Cnt::NXPower);
    }
  }

  // 2, 3. Analogy counts, structural terms and parameters of the classes.
  for (i64 c = 1; c <= n; ++c)
    cls(c, Cls::AnalogyMax) = cls(c, Cls::NRxn) > 0 ? cls(c, Cls::AnalogyMax) - cls(c, Cls::AnalogyMin) + 1 : 0;
  // From here on AnalogyMax holds the length of the analogy range and no longer its maximum: 3 to
  // 9 has become 7, and a class without reactions has 0.
  for (i64 c = 1; c <= n; ++c) {
    const bool rev = cls(c, Cls::Reversible) == 1;
    // Each direction needs one term more than the range is long: length 7 gives 8 terms, or 16 for
    // a reversible class.
    cnt(Cnt::NStrTerms) += (cls(c, Cls::AnalogyMax) + 1) * (rev ? 2 : 1);
    cnt(Cnt::NStrParams) += cls(c, Cls::NFwdStr) + (rev ? cls(c, Cls::NRevStr) : 0);
    if (rev) cnt(Cnt::NRevClasses) += 1;
  }

  // 4. Activity groups.
  for (i64 g = 1; g <= ngrp; ++g) {
    cnt(Cnt::NActParams) += act(g, Act::NParams);
    if (act(g, Act::Method) == kMethodFromCatalyst) cnt(Cnt::NActBase) += 1;
  }

  // 5. Parameter positions of the selectivity classes.
  i64 nselpar = 0;
  // Classes with 3 and 4 parameters start at 1 and 4. From setting 2 upwards no positions are
  // given out and the parameter count is 0.
  if (cat(CatOpt::SelNumbering) < 2) {
    for (i64 k = 1; k <= nsel; ++k) {
      sel(k, Sel::FirstParam) = nselpar + 1;
      nselpar += sel(k, Sel::NParams);
    }
  }
  cnt(Cnt::NSelParams) = nselpar;

  // 6. Calculated group reactions: class data of each group, normalised
  // weights and the product coefficients.
  i64 m = 0, l = 0;
  // m counts the groups and l the product slots passed so far. Form-601 reactions that are not
  // calculated must still advance both, or later reactions would read the wrong entries.
  for (i64 k = 1; k <= next; ++k) {
    const i64 r = ext_rxn_index[k - 1];
    if (rec(r, Rx::Form) != kForm601) continue;
    const i64 g = ext_rxn_ngroup[k - 1];
    if (!is_calculated(r)) {
      m += g;
      l += product_count(prod_start, r);
      continue;
    }
    // Has to follow the test above, because from here on the reaction no longer counts as
    // calculated.
    if (cat(CatOpt::SelNumbering) > 0) rec(r, Rx::GroupKind) = kGroupData;
    double total = 0.0;
    for (i64 j = m + 1; j <= m + g; ++j) {
      const i64 s = real_to_int(grp(j, Grp::Species));
      const i64 c = species_sel_class[s - 1];
      // The group record holds doubles, so class number and positions are stored as reals.
      // FirstParam must already be set, which is why step 5 comes earlier.
      grp(j, Grp::SelClass) = static_cast<double>(c);
      grp(j, Grp::SelNParams) = static_cast<double>(sel(c, Sel::NParams));
      grp(j, Grp::SelFirstParam) = static_cast<double>(sel(c, Sel::FirstParam));
      sel(c, Sel::NGroups) += 1;
      total += grp(j, Grp::Weight);
    }
    // Weights 2 and 6 become 0.25 and 0.75. The total cannot be zero here, as the check at the
    // start has ruled that out.
    for (i64 j = m + 1; j <= m + g; ++j) ext_group_frac[j - 1] = grp(j, Grp::Weight) / total;
    // A product's coefficient is the sum over its groups of entry times group fraction. Entries
    // 1.0 in group 1 and 2.0 in group 2 with fractions 0.25 and 0.75 give 1.75. Group numbers
    // count within the reaction, hence the added m.
    for (i64 q = prod_start[r - 1]; q < prod_start[r]; ++q) {
      ++l;
      double sum = 0.0;
      for (i64 e = ext_prod_start[l - 1]; e < ext_prod_start[l]; ++e)
        sum += ext_prod_coef[e - 1] * ext_group_frac[m + ext_prod_group[e - 1] - 1];
      prod_coef[q - 1] = sum;
    }
    m += g;
  }

  // 7. Offsets.
  const i64 F = cnt(Cnt::NRateRxn), D = cnt(Cnt::NRevRate), E = cnt(Cnt::NXPower), G = cnt(Cnt::NRevClasses);
  const i64 H = cnt(Cnt::NStrTerms), I = cnt(Cnt::NStrParams), J = cnt(Cnt::NActParams);
  const i64 S = cnt(Cnt::NSelParams), N22 = cnt(Cnt::NSpecialParams);
  const i64 U = *nexp_param, V = *ext_count5;
  const i64 u = cat(CatOpt::System) == kCatalystZsm5 ? 7 : 6;
  const i64 L = n + 1;
  cnt(Cnt::NCokeParams) = 2;
  cnt(Cnt::NCatParams) = u;
  cnt(Cnt::NCokeNetGen) = 11;
  // Two separate numberings start at 1. The offsets ending in Pt, together with OffRateCoef,
  // belong to the one counted by NDiscVars, the others to the one counted by NNonDiscVars. In
  // both, a block starts where the one before it ends, so a changed block length must be carried
  // into every later offset.
  cnt(Cnt::OffAClass) = 1;
  cnt(Cnt::OffRateCoef) = 1;
  cnt(Cnt::OffEaClass) = L;
  cnt(Cnt::OffKrevClassPt) = L;
  cnt(Cnt::OffKrevClass) = L + n;
  // Five positions per reversible class. With n = 10 and G = 2, L is 11, OffKrevClass 21 and this
  // offset 31.
  const i64 m5 = 5 * G + L + n;
  cnt(Cnt::OffXPower) = m5;
  cnt(Cnt::OffStrTerms) = E + m5;
  const i64 h34 = H + E + m5;
  cnt(Cnt::OffStrParams) = h34;
  const i64 i35 = I + h34;
  cnt(Cnt::OffSelParams) = i35;
  const i64 s38 = S + i35;
  cnt(Cnt::OffActParams) = s38;
  cnt(Cnt::OffCokeParams) = J + s38;
  // The 2 is the length stored in NCokeParams; the two must change together.
  cnt(Cnt::OffCatParams) = J + s38 + 2;
  const i64 w39 = u + J + s38 + 2;
  cnt(Cnt::OffRefRate) = w39;
  // The reference rate block takes L positions, one more than there are classes.
  cnt(Cnt::OffSpecialParams) = L + w39;
  const i64 w24 = N22 + L + w39;
  cnt(Cnt::OffAInd) = w24;
  cnt(Cnt::OffEaInd) = w24 + F;
  // Two blocks of F positions lie between, one at OffAInd and one at OffEaInd.
  const i64 w26 = w24 + 2 * F;
  cnt(Cnt::OffKrevInd) = w26;
  const i64 o27 = 5 * D + w26;
  cnt(Cnt::OffExtStoich) = o27;
  cnt(Cnt::OffExtPgrp) = U + o27;
  // The sum is the first free position, so one less is the number of variables.
  cnt(Cnt::NNonDiscVars) = V + U + o27 - 1;
  cnt(Cnt::OffKrevIndPt) = G + n + 1;
  const i64 d43 = D + G + n + 1;
  cnt(Cnt::OffActGroupPt) = d43;
  cnt(Cnt::OffActClassPt) = ngrp + d43;
  cnt(Cnt::OffCokeNetGenPt) = n + ngrp + d43;
  // The 11 repeats the length stored in NCokeNetGen and must stay equal to it.
  const i64 w46 = n + ngrp + d43 + 11;
  cnt(Cnt::OffIonSumsPt) = w46;
  cnt(Cnt::NDiscVars) = w46 - 1;

  // 8. Positions of each class's structural terms and parameters.
  i64 p = 1, q = 1, rev_ordinal = 0;
  // q runs over terms and p over parameters, both counted from 1 within their block and not from
  // the offsets of step 7. An irreversible class with 8 terms and 3 parameters puts the next class
  // at 9 and 4.
  for (i64 c = 1; c <= n; ++c) {
    cls(c, Cls::FwdTermPos) = q;
    cls(c, Cls::FwdParamPos) = p;
    q += cls(c, Cls::AnalogyMax) + 1;
    p += cls(c, Cls::NFwdStr);
    // The reverse terms and parameters follow directly after the forward ones of the same class,
    // with the same number of terms.
    if (cls(c, Cls::Reversible) == 1) {
      cls(c, Cls::RevTermPos) = q;
      cls(c, Cls::RevParamPos) = p;
      cls(c, Cls::RevOrdinal) = ++rev_ordinal;
      q += cls(c, Cls::AnalogyMax) + 1;
      p += cls(c, Cls::NRevStr);
    }
  }

  // 9. Activity variables and parameter positions of the groups.
  for (i64 g = 1; g <= ngrp; ++g) {
    // Unlike the class positions, these include the block offset: the first group starts at
    // OffActParams and each later one after the parameters of its predecessor.
    act(g, Act::FirstParam) = g == 1 ? s38 : act(g - 1, Act::FirstParam) + act(g - 1, Act::NParams);
    act(g, Act::VarNo) = d43 + g - 1;
  }

  // 10. Running numbers of the reactions with rates of their own; analogy
  // positions of the class reactions.
  i64 own = 0, special = 0;
  // Categories 1 and 3 share one sequence but store it in different words: categories 1, 3, 1
  // receive 1, 2 and 3. Overwriting ClassNo is possible here because steps 1 and 6 do not need it
  // for these categories.
  for (i64 r = 1; r <= nrxn; ++r) {
    const i64 rc = rec(r, Rx::RateCat);
    if (rc == 1) {
      rec(r, Rx::ClassNo) = ++own;
    } else if (rc == 3) {
      rec(r, Rx::Cat3No) = ++own;
    } else if (rc == kCatSpecial) {
      rec(r, Rx::ClassNo) = ++special;
    } else {
      // AnalogyMin still holds the true minimum, so analogy number 5 in a class that starts at 3
      // gets position 3.
      rec(r, Rx::AnalogyPos) = rec(r, Rx::Analogy) - cls(rec(r, Rx::ClassNo), Cls::AnalogyMin) + 1;
    }
  }
}
