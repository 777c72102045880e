// The mechanism check of the kinetic blocks. Each refusal is one ERROR box:
// the model, the mechanism set, what is refused and where, and that the
// kinetic blocks do not support it. The checks guard every index the blocks
// take from the network and every network whose declared non-zeros would
// differ from the values written.
#include <algorithm>
#include <charconv>

#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "kinetics/blocks/kinblocks.h"

namespace fcc::kin {

namespace {

// An integer as plain digits.
class Num {
 public:
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 suffice. to_chars
  // writes no terminator, which is why the length is kept. view() points into this object and is
  // valid only while it lives.
  explicit Num(i64 v) : n_(static_cast<std::size_t>(std::to_chars(buf_, buf_ + sizeof buf_, v).ptr - buf_)) {}
  std::string_view view() const { return {buf_, n_}; }

 private:
  char buf_[24];
  std::size_t n_;
};

class Reporter {
 public:
  Reporter(FText model, FText mech, i64 luerr, i64 lulog) : model_(model), mech_(mech), ue_(luerr), ul_(lulog) {}

  // A refusal: WHAT, then " (" WHERE " " N ")" when WHERE is given.
  void refuse(std::string_view what, std::string_view where = {}, i64 n = 0) {
    // Each refusal builds and writes its own box, so several can be reported for one reaction. The
    // count rises once per box and becomes the result of check_mechanism.
    Box b = Box::error();
    b.line().add("  Kinetic model \"").add(model_.trimmed()).add("\".");
    b.line().add("  Using mechanism set \"").add(mech_.trimmed()).add("\".");
    Line& l = b.line().add("  ").add(what);
    if (!where.empty()) l.add(" (").add(where).add(" ").add(Num(n).view()).add(")");
    b.text("  is not supported by the kinetic blocks.");
    b.write2(ue_, ul_);
    ++count_;
  }
  i64 count() const { return count_; }

 private:
  FText model_, mech_;
  i64 ue_, ul_;
  i64 count_ = 0;
};

// Both ends are inclusive. With a count of 0 as the upper end, as in in(1, 1, 0), nothing passes,
// so an index into an empty table is refused.
bool in(i64 v, i64 lo, i64 hi) { return v >= lo && v <= hi; }

// The reaction that owns each rate variable, while checking.
i64 g_owner[MAX_INT_RXN + 1];

void check_reactions(const KinSlot& k, Reporter& rep) {
  const i64 nr = k.nrxn, nc = k.counts(Cnt::NClasses), nl = k.header(Hdr::NCounted);
  const i64 nown = k.counts(Cnt::NRateRxn), nxpower = k.counts(Cnt::NXPower);
  // The length of the extended-reaction coefficients is the distance between two start words:
  // starts of 50 and 62 leave positions 1 to 12.
  const i64 ncoef = k.counts(Cnt::OffExtPgrp) - k.counts(Cnt::OffExtStoich);
  // The owner table outlives the call, so it is cleared first; otherwise a second check would see
  // the owners of the previous network.
  for (i64 w = 0; w <= MAX_INT_RXN; ++w) g_owner[w] = 0;
  // Together with the range and used-twice tests below, equal counts make the pairing of reactions
  // and rate variables one to one.
  if (k.nrate != nr) rep.refuse("A rate-variable count other than the reaction count");
  if (k.ncoef != 0) rep.refuse("A rate-coefficient count other than 0");

  for (i64 i = 1; i <= nr; ++i) {
    const i64 w7 = k.r(i, Rx::RateNo), w8 = k.r(i, Rx::RateCat);
    if (w7 == 0) {
      rep.refuse("A reaction without a rate variable", "reaction", i);
    } else if (!in(w7, 1, k.nrate) || w7 > MAX_INT_RXN) {
      // The range test has to come before g_owner is read. The extra MAX_INT_RXN bound protects
      // that table even when the network's own count is larger.
      rep.refuse("A rate variable out of range", "reaction", i);
    } else if (g_owner[w7] != 0) {
      rep.refuse("A rate variable used twice", "reaction", i);
    } else {
      g_owner[w7] = i;
    }
    if (k.r(i, Rx::ExtNo) > 0) rep.refuse("A rate-coefficient variable", "reaction", i);
    if (w8 != 1 && w8 != 2 && w8 != 3) {
      Line what;
      what.add("A parameterisation of ").add(Num(w8).view());
      rep.refuse(what.view(), "reaction", i);
    }
    if (k.r(i, Rx::Reversible) < 0) rep.refuse("A negative reversible flag", "reaction", i);

    const bool ext = k.r(i, Rx::Kind) == kKindGroup;
    const i64 form = k.r(i, Rx::Form);
    if (ext && form != kForm411 && form != kForm421 && form != kForm431 && form != kForm601) {
      Line what;
      what.add("An extended reaction of form ").add(Num(form).view());
      rep.refuse(what.view(), "reaction", i);
    }
    const bool cls = w8 == 2 || w8 == 3;
    const bool xpower = k.r(i, Rx::RateForm) == kRateFormXPower;
    // The end is the first entry of the next reaction, so it is exclusive: starts 4 and 6 mean
    // entries 4 and 5, a count of 2.
    const i64 nreac = k.reac_end(i) - k.reac_first(i), nprod = k.prod_end(i) - k.prod_first(i);
    // The else keeps a class reaction of rate form 101 that lacks a reactant to a single refusal.
    if (cls && nreac == 0) rep.refuse("A class reaction without a reactant", "reaction", i);
    else if (xpower && nreac == 0) rep.refuse("Rate form 101 without a reactant", "reaction", i);
    if (w8 == 1 && !ext && xpower && form != kForm201) rep.refuse("An independent reaction of rate form 101", "reaction", i);

    // Positions the rate reads.
    if (w8 == 1 && !in(k.r(i, Rx::ClassNo), 1, nown))
      rep.refuse("A rate-parameter position out of range", "reaction", i);
    // ClassNo is tested as a rate-parameter position for parameterisation 1 but as a class number
    // for 2 and 3. Parameterisation 3 therefore has its position in a separate word, Cat3No.
    if (w8 == 3 && !in(k.r(i, Rx::Cat3No), 1, nown))
      rep.refuse("A rate-parameter position out of range", "reaction", i);
    if (cls && xpower && !in(k.r(i, Rx::XPowerNo), 1, nxpower))
      rep.refuse("An X-power position out of range", "reaction", i);
    // In this mode the stored real is a position, not an order, and is truncated before use: 3.0
    // gives 3, while 0.4 gives 0 and is refused. One bad entry is enough, so the loop stops there.
    if (rateblk::coefficient_columns(k, i))
      for (i64 e = k.reac_first(i); e < k.reac_end(i); ++e)
        if (!in(ratelaw::whole(k.reac_coef[e - 1]), 1, ncoef)) {
          rep.refuse("A coefficient position out of range", "reaction", i);
          break;
        }

    // The species the rate law reads are vapour species.
    bool outside = false;
    // The flag gathers every out-of-range species and is reported once after the class tests.
    // Products count here only for reversible reactions outside the classes; a reversible class
    // looks at its first product further down.
    for (i64 e = k.reac_first(i); e < k.reac_end(i); ++e) outside |= !in(k.reac_species[e - 1], 1, nl);
    if (!cls && k.r(i, Rx::Reversible) > 0)
      for (i64 e = k.prod_first(i); e < k.prod_end(i); ++e) outside |= !in(k.prod_species[e - 1], 1, nl);

    if (cls) {
      const i64 c = k.r(i, Rx::ClassNo);
      // The class number must pass before the class record is read with it.
      if (!in(c, 1, nc)) {
        rep.refuse("A class number out of range", "reaction", i);
      } else {
        // AnalogyMax is used as a count, not as an upper limit: a minimum of 5 with a count of 12
        // gives carbon numbers 5 to 16.
        const i64 lo = k.c(c, Cls::AnalogyMin), hi = lo + k.c(c, Cls::AnalogyMax) - 1;
        if (w8 == 2 && !in(k.r(i, Rx::Analogy), lo, hi)) rep.refuse("A carbon number outside its class", "reaction", i);
        if (k.c(c, Cls::Reversible) == 1) {
          if (nprod == 0) {
            rep.refuse("A reversible-class reaction without a product", "reaction", i);
          } else {
            const i64 q = k.prod_species[k.prod_first(i) - 1];
            if (!in(q, 1, nl)) {
              // Joins the common vapour-species refusal below instead of raising its own, and
              // keeps q from indexing the species and atom records.
              outside = true;
            } else {
              // A positive Related1 redirects the carbon number to that parent species; otherwise
              // the product's own atoms are used.
              const i64 parent = k.species(q, Spc::Related1);
              const i64 n_c = k.atoms(parent > 0 ? parent : q, Atom::C);
              if (!in(n_c, lo, hi)) rep.refuse("A reverse carbon number outside its class", "reaction", i);
            }
          }
        }
      }
    }
    if (outside) rep.refuse("A rate-law species beyond the vapours", "reaction", i);

    // One column per species of the reaction.
    bool twice = false;
    {
      // Treats both lists as one sequence: with 2 reactants, n = 0 and 1 are reactants and n = 2
      // is the first product. The pair search therefore also finds a species that is both consumed
      // and formed.
      auto species_at = [&](i64 n) {  // entry n of the reaction's reactants then products, from 0
        return n < nreac ? k.reac_species[k.reac_first(i) + n - 1] : k.prod_species[k.prod_first(i) + n - nreac - 1];
      };
      for (i64 a = 0; a < nreac + nprod && !twice; ++a)
        for (i64 b = a + 1; b < nreac + nprod && !twice; ++b) twice = species_at(a) == species_at(b);
    }
    if (twice) rep.refuse("A species listed twice", "reaction", i);
    // The kinetic parameters refresh the first product's mass ratio only.
    if (form == kForm701 && !ext && nprod != 1) rep.refuse("A lump-to-lump reaction of other than one product", "reaction", i);

    if (ext) {
      bool listed = false;
      for (i64 m = 1; m <= k.next && !listed; ++m) listed = k.ext_index[m - 1] == i;
      if (!listed) rep.refuse("An extended reaction not in the list", "reaction", i);
    }
  }
  // The reverse of the search above: every listed number must be an extended reaction. The range
  // test comes first so that the record is read only for a valid number.
  for (i64 m = 1; m <= k.next; ++m) {
    const i64 r = k.ext_index[m - 1];
    if (!in(r, 1, nr) || k.r(r, Rx::Kind) != kKindGroup) rep.refuse("A listed reaction that is not extended", "reaction", r);
  }
}

void check_classes(const KinSlot& k, Reporter& rep) {
  const i64 nc = k.counts(Cnt::NClasses);
  for (i64 c = 1; c <= nc; ++c) {
    if (k.c(c, Cls::Reversible) == 1 && !in(k.c(c, Cls::RevOrdinal), 1, k.counts(Cnt::NRevClasses)))
      rep.refuse("A reversible class number out of range", "class", c);
    // RecordNo, not the class number, selects the row of the class's group list.
    const i64 row = k.c(c, Cls::RecordNo);
    bool twice = false;
    // Compares each pair in the row once. A repeated group would enter the class's activity
    // product twice.
    for (i64 a = k.cg_start[row - 1]; a < k.cg_start[row] && !twice; ++a)
      for (i64 b = a + 1; b < k.cg_start[row] && !twice; ++b) twice = k.cg_list[a - 1] == k.cg_list[b - 1];
    if (twice) rep.refuse("One activity group twice in a class", "class", c);
  }
}

// The parameters the base-activity row of a group of method 202 reads.
i64 base_params_read(i64 id) {
  if (id == 5) return 6;
  if (id == 6 || id == 7) return 2;
  return 1;
}

void check_groups(const KinSlot& k, Reporter& rep) {
  const i64 m = k.header(Hdr::NHost), ng = k.counts(Cnt::NActGroups);
  // Looks through all groups, so a base activity may depend on a group that comes later in the
  // list.
  auto has_id = [&](i64 id) {
    for (i64 g = 1; g <= ng; ++g)
      if (k.g(g, Act::Id) == id) return true;
    return false;
  };
  for (i64 g = 1; g <= ng; ++g) {
    const i64 method = k.g(g, Act::Method), id = k.g(g, Act::Id);
    if (method == 207) {
      const i64 a = k.keys(Key::HA1Lump), b = k.keys(Key::RA1Lump);
      if (a == b || !in(a, 1, m) || !in(b, 1, m)) rep.refuse("Method 207 without two weight fractions", "group", g);
    }
    i64 need = rateblk::act_params_read(method);
    if (method == kMethodFromCatalyst) {
      // The larger requirement wins: id 5 needs at least 6 parameters even if the method itself
      // reads fewer.
      need = std::max(need, base_params_read(id));
      if (id != 4 && id != 5 && id != 6 && id != 7 && id != 23 && id != 24) {
        // Id 4 reads 6 and 7, id 6 reads 7, and id 7 reads 5. If all of them use this method, the
        // tests chain, and a group of id 4 ends up needing 5, 6 and 7.
        rep.refuse("A calculated base activity of another id", "group", g);
      } else if ((id == 4 && !(has_id(6) && has_id(7))) || (id == 6 && !has_id(7)) || (id == 7 && !has_id(5))) {
        rep.refuse("A base activity without the group it reads", "group", g);
      } else if ((id == 23 || id == 24) && k.counts(Cnt::NCatParams) != 7) {
        rep.refuse("A ZSM-5 activity without its catalyst property", "group", g);
      }
    }
    // This is a minimum, so surplus parameters are accepted.
    if (k.g(g, Act::NParams) < need) rep.refuse("Too few parameters for the method", "group", g);
  }
}

void check_structural(const KinSlot& k, Reporter& rep) {
  auto known = [](i64 form) { return form == 101 || form == 102 || form == 103; };
  for (i64 c = 1; c <= k.counts(Cnt::NClasses); ++c) {
    if (!known(k.c(c, Cls::FwdStrForm))) rep.refuse("A structural form other than 101 to 103", "class", c);
    if (k.c(c, Cls::NFwdStr) < 3) rep.refuse("Fewer than three structural coefficients", "class", c);
    // The reverse form and coefficient count of an irreversible class are not examined and may
    // hold anything.
    if (k.c(c, Cls::Reversible) != 1) continue;
    if (!known(k.c(c, Cls::RevStrForm))) rep.refuse("A reverse structural form other than 101 to 103", "class", c);
    if (k.c(c, Cls::NRevStr) < 3) rep.refuse("Fewer than three reverse structural coefficients", "class", c);
  }
}

// The net generation's key species: the coke and hydrogen terms' species,
// which must exist and carry a net generation.
void check_keys(const KinSlot& k, Reporter& rep) {
  const i64 nl = k.header(Hdr::NCounted), ns = k.header(Hdr::NSpecies), sk = k.keys(Key::CatCoke);
  for (const Key key : {Key::PreCoke, Key::FreeH, Key::OCoke, Key::NCoke, Key::SCoke, Key::CatCoke, Key::MetCoke}) {
    // w is the position of the key in the key record, so the box names the word to correct.
    const i64 s = k.keys(key), w = static_cast<i64>(key);
    if (!in(s, 1, ns)) rep.refuse("A coke or hydrogen key species missing", "key word", w);
    else if (key != Key::CatCoke && s > nl && s < sk) rep.refuse("A key species without net generation", "key word", w);
  }
  // The test for 0 avoids a second box when both keys are absent; a missing hydrogen key has been
  // refused above.
  if (k.keys(Key::FreeH) != 0 && k.keys(Key::FreeH) == k.keys(Key::Methane))
    rep.refuse("Free hydrogen and methane as one species");
}

// What the riser's inlet and axial blocks take from the network: the C and
// G lumps among the feed lumps, the species counts in their order, the
// species placed last in the final vapour, the G lump's parts beyond the
// vapour species, and the other key species within the network.
void check_riser(const KinSlot& k, Reporter& rep) {
  const i64 t = k.header(Hdr::NLumps), l = k.header(Hdr::NCounted), j = k.header(Hdr::LastC4Light);
  const i64 m = k.header(Hdr::NHost), ns = k.header(Hdr::NSpecies);
  const i64 c = k.keys(Key::CLump), g = k.keys(Key::GLump), last = k.keys(Key::Water);
  if (!in(c, 1, t)) rep.refuse("A C lump outside the feed lumps");
  if (!in(g, 1, t)) rep.refuse("A G lump outside the feed lumps");
  if (c == g) rep.refuse("The C and G lumps as one species");
  // Equal neighbouring counts are allowed; only a reversed order is refused.
  if (!(t <= l && l <= j && j <= m)) rep.refuse("Species counts out of their order");
  if (m > MAX_COMPONENTS + 1) rep.refuse("More weight-fraction species than a stream holds");
  if (!in(last, 1, m) || last == c) rep.refuse("The last final species out of range", "key word", 1);
  // Bounding s by both counts keeps the loop inside the species records. Requiring g >= 1 stops a
  // missing G lump, 0, from matching species whose Related1 is 0.
  for (i64 s = 1; s <= l && s <= ns; ++s)
    if (g >= 1 && k.species(s, Spc::Related1) == g) rep.refuse("A vapour species as a part of the G lump", "species", s);
  for (i64 w = 1; w <= KEY_SPECIES_WORDS; ++w) {
    const i64 s = k.key[w - 1];
    // A key of 0 means absent and is accepted here; check_keys separately insists on the coke and
    // hydrogen keys.
    if (s != 0 && !in(s, 1, ns)) rep.refuse("A key species out of range", "key word", w);
  }
}

void check_options(const KinSlot& k, Reporter& rep) {
  const i64 form = k.kin(KinOpt::MoleBalanceForm), nl = k.header(Hdr::NCounted), m = k.header(Hdr::NHost);
  if (form != molebal::kMoleBalanceAll && form != molebal::kMoleBalanceHeld)
    rep.refuse("A mole-balance form other than 20 or 21");
  else if (form == molebal::kMoleBalanceHeld && m > nl)
    rep.refuse("Mole-balance form 21 with more fractions than vapours");

  // The light species and their classes.
  const i64 light = k.kin(KinOpt::LightForm), nlight = k.header(Hdr::NLight), h5 = k.header(Hdr::NLumps);
  if (light != light::kPlain && light != light::kZsm5) {
    rep.refuse("A light-species form other than 202 or 203");
    // The class size expected below depends on the form, so an unknown form ends the check here.
    return;
  }
  if (light == light::kZsm5 && light::zsm5_group(k) == 0) rep.refuse("The ZSM-5 correction without its group");
  if (nlight <= 0) return;
  const i64 c = k.keys(Key::CLump), g = k.keys(Key::GLump);
  if (!in(c, 1, m) || !in(g, 1, m) || h5 < 2) rep.refuse("Light species without the C and G lumps");
  // The size must match exactly: with 21 lumps, a class has 26 parameters under the ZSM-5 form and
  // 22 under the plain one.
  const i64 size = h5 + (light == light::kZsm5 ? 5 : 1);
  // Light species are numbered directly after the vapours: 40 vapours and 6 light species give 41
  // to 46.
  for (i64 s = nl + 1; s <= nl + nlight; ++s) {
    // A species beyond the network gets class 0, which the next test refuses, so its record is
    // never read.
    const i64 cls = in(s, 1, k.header(Hdr::NSpecies)) ? k.species(s, Spc::SelClass) : 0;
    if (!in(cls, 1, k.counts(Cnt::NSelClasses))) rep.refuse("A light species without a selectivity class", "species", s);
    else if (k.selw(cls, Sel::NParams) != size) rep.refuse("A light-species class of another size", "species", s);
  }
}

// The product groups' classes and the accumulators of the species rows.
void check_product_groups(const KinSlot& k, Reporter& rep) {
  const i64 nsel = k.counts(Cnt::NSelClasses);
  // g0 counts the groups before the current reaction and row is its first yield row. After a first
  // reaction with 3 groups and 5 products, the next starts at group 4 and row 6.
  i64 g0 = 0, row = 1;
  for (i64 m = 1; m <= k.next; ++m) {
    const i64 r = k.ext_index[m - 1];
    // Skipped list entries leave g0 and row alone, so only form-601 reactions take up groups and
    // yield rows.
    if (!in(r, 1, k.nrxn) || k.r(r, Rx::Form) != kForm601) continue;
    const i64 ng = k.ext_ngroup[m - 1], np = k.prod_end(r) - k.prod_first(r), kind = k.r(r, Rx::GroupKind);
    if (kind == kGroupCalculated) {
      bool outside = false, wide = false;
      for (i64 g = g0 + 1; g <= g0 + ng; ++g) {
        const i64 cls = ratelaw::whole(k.group(g, static_cast<i64>(Grp::SelClass)));
        // Each group record has kGroupSlopes slots for weight slopes, so a class with more
        // parameters would not fit. The 7 in the message repeats that constant and has to change
        // with it.
        if (!in(cls, 1, nsel)) outside = true;
        else if (k.selw(cls, Sel::NParams) > netgen::kGroupSlopes) wide = true;
      }
      if (outside) rep.refuse("A calculated group without a selectivity class", "reaction", r);
      if (wide) rep.refuse("A calculated group's class of over 7 parameters", "reaction", r);
    }
    if (kind == kGroupVariables) {
      bool twice = false;
      for (i64 p = row; p < row + np && !twice; ++p)
        for (i64 a = k.yield_start[p - 1]; a < k.yield_start[p] && !twice; ++a)
          for (i64 b = a + 1; b < k.yield_start[p] && !twice; ++b) twice = k.yield_group[a - 1] == k.yield_group[b - 1];
      if (twice) rep.refuse("A product yielded twice by one group", "reaction", r);
    }
    // Both positions advance whatever the group kind, or the groups and yields of later reactions
    // would be misread.
    g0 += ng;
    row += np;
  }

  // The accumulators a species row needs: the parameters of the classes of
  // the calculated reactions that make the species.
  bool marked[MAX_SEL_CLASS + 1];
  for (i64 s = 1; s <= k.header(Hdr::NSpecies); ++s) {
    // Marks apply to one species row, so they are cleared for each species.
    for (bool& b : marked) b = false;
    i64 need = 0;
    for (i64 e = k.form_start[s - 1]; e < k.form_start[s]; ++e) {
      const i64 r = k.form_rxn[e - 1];
      if (k.r(r, Rx::Kind) != kKindGroup || k.r(r, Rx::Form) != kForm601 || k.r(r, Rx::GroupKind) != kGroupCalculated)
        continue;
      // Stays 0 for a reaction that is not in the extended list, and the group loop then adds
      // nothing.
      i64 ng = 0;
      for (i64 m = 1; m <= k.next; ++m)
        if (k.ext_index[m - 1] == r) ng = k.ext_ngroup[m - 1];
      for (i64 g = k.r(r, Rx::FirstGroup); g < k.r(r, Rx::FirstGroup) + ng; ++g) {
        const i64 cls = ratelaw::whole(k.group(g, static_cast<i64>(Grp::SelClass)));
        // A class is counted once per species row: two groups sharing a class of 6 parameters add
        // 6, not 12. The test against MAX_SEL_CLASS must precede the read of marked.
        if (!in(cls, 1, nsel) || cls > MAX_SEL_CLASS || marked[cls]) continue;
        marked[cls] = true;
        need += k.selw(cls, Sel::NParams);
      }
    }
    // The 60 in the message repeats kAccumulators, so the two must be changed together.
    if (need > netgen::kAccumulators) rep.refuse("A species row of over 60 group parameters", "species", s);
  }
}

}  // namespace

// Runs every check even after refusals, so one call reports as much as it can find. Later checks
// can thus meet values already refused, which is why some ranges are tested again. One Reporter
// carries the count through all of them.
i64 check_mechanism(const KinSlot& k, FText model, FText mech, i64 luerr, i64 lulog) {
  Reporter rep(model, mech, luerr, lulog);
  check_reactions(k, rep);
  check_classes(k, rep);
  check_structural(k, rep);
  check_groups(k, rep);
  check_keys(k, rep);
  check_riser(k, rep);
  check_options(k, rep);
  check_product_groups(k, rep);
  return rep.count();
}

}  // namespace fcc::kin
