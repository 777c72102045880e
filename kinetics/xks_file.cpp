// The record layout of the compiled network file, walked once for reading,
// writing and checking. Every count is checked before the record it sizes,
// every start list when it is read, every index as soon as its range is
// known, and the count words against the records they count.
#include "kinetics/xks_file.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "host/eqs_host.h"

namespace fcc::kin::xks {

// Nothing is copied here: the result holds addresses into the given MechSlot, so a walk in Read
// mode fills that slot directly and the slot must outlive the view. The list is positional, so its
// order has to follow the order of Slot's members; swapping two neighbours of the same type would
// still compile. Each text table is followed by the width of one text.
Slot view(MechSlot& s) {
  return Slot{s.MechRiserOptions,
              s.KinOptions,
              s.KinSpeciesHeader,
              s.SpeciesCompId,
              s.KinKeySpecies,
              &s.SpeciesId[0][0],
              SPECIES_TEXT_LEN,
              s.SpeciesIdLen,
              &s.SpeciesName[0][0],
              SPECIES_TEXT_LEN,
              s.SpeciesNameLen,
              &s.SpeciesRecord[0][0],
              s.SpeciesMW,
              &s.SpeciesAtoms[0][0],
              s.MechThermoOptions,
              &s.FirstAddinRxn,
              &s.NIntRxn,
              &s.NIndepRate,
              &s.NExtNumbered,
              &s.NO_REV_INT_RXN,
              &s.ReactionRecord[0][0],
              s.RxnReacStart,
              s.RxnProdStart,
              s.RxnReacSpecies,
              s.RxnProdSpecies,
              s.RxnReacCoef,
              s.RxnProdCoef,
              s.SpcConsStart,
              s.SpcConsRxn,
              s.SpcConsPos,
              s.SpcFormStart,
              s.SpcFormRxn,
              s.SpcFormPos,
              s.NetGenStart,
              s.NetGenSpecies,
              &s.NExtRxn,
              &s.ExtCount1,
              &s.NExpParam,
              &s.ExtCount3,
              &s.NExtGroup,
              &s.ExtCount5,
              &s.ExtCount6,
              s.ExtRxnIndex,
              s.ExtRxnNGroup,
              &s.ExtGroupData[0][0],
              s.ExtProdStart,
              s.ExtProdGroup,
              s.ExtProdCoef,
              s.ExtGroupFrac,
              s.KinCounts,
              &s.ReactionClassRecord[0][0],
              &s.SelClassInt[0][0],
              &s.SelClassReal[0][0],
              &s.ActivityClassRecord[0][0],
              s.ClassGroupStart,
              s.ClassGroupList,
              &s.RxnClassName[0][0],
              CLASS_TEXT_LEN,
              &s.SelClassName[0][0],
              CLASS_TEXT_LEN,
              &s.ActGroupName[0][0],
              CLASS_TEXT_LEN};
}

namespace {

// N counts items, not bytes. A count of zero or less and a copy onto itself do nothing, and
// memmove allows the two ranges to overlap.
template <class T>
void copy_n(const T* from, T* to, i64 n) {
  if (n > 0 && from != to) std::memmove(to, from, static_cast<std::size_t>(n) * sizeof(T));
}

// The two tables may have different text widths: text k starts at k * wf in the source and k * wt
// in the target, and fassign is given the full source width, not a trimmed length.
void copy_texts(const char* from, i64 wf, char* to, i64 wt, i64 n) {
  for (i64 k = 0; k < n; ++k) fassign(to + k * wt, wt, std::string_view(from + k * wf, static_cast<std::size_t>(wf)));
}

}  // namespace

// Copies from A to B by the limits in L, not by the counts A holds, so unused entries go along too
// and both slots must have room for the full limits. No value is checked; that is the work of
// walk.
void copy(const Slot& a, const Slot& b, const Limits& l) {
  copy_n(a.riser_opts, b.riser_opts, l.riser_opts);
  copy_n(a.kin_opts, b.kin_opts, l.kin_opts);
  copy_n(a.header, b.header, SPC_HEADER_WORDS);
  copy_n(a.comp_id, b.comp_id, l.species);
  copy_n(a.keys, b.keys, KEY_SPECIES_WORDS);
  copy_texts(a.species_id, a.id_w, b.species_id, b.id_w, l.species);
  copy_n(a.species_id_len, b.species_id_len, l.species);
  copy_texts(a.species_name, a.name_w, b.species_name, b.name_w, l.species);
  copy_n(a.species_name_len, b.species_name_len, l.species);
  copy_n(a.species_record, b.species_record, l.species * SPC_RECORD_WORDS);
  copy_n(a.mw, b.mw, l.species);
  copy_n(a.atoms, b.atoms, l.species * ATOM_WORDS);
  copy_n(a.thermo, b.thermo, l.thermo);
  // These members point at single words of the slot. The loop goes through both pointers and
  // assigns the word, so B keeps its own addresses.
  for (auto p : {&Slot::first_addin, &Slot::nintrxn, &Slot::nindep, &Slot::next_numbered, &Slot::no_rev,
                 &Slot::next_rxn, &Slot::ext_count1, &Slot::nexp_param, &Slot::ext_count3, &Slot::next_group,
                 &Slot::ext_count5, &Slot::ext_count6})
    *(b.*p) = *(a.*p);
  copy_n(a.rxn_record, b.rxn_record, l.int_rxn * RXN_RECORD_WORDS);
  // A start list has one entry more than it has owners, the last being one past the final entry;
  // hence the + 1 here and in the species and class lists below.
  copy_n(a.reac_start, b.reac_start, l.int_rxn + 1);
  copy_n(a.prod_start, b.prod_start, l.int_rxn + 1);
  copy_n(a.reac_species, b.reac_species, l.rcoef);
  copy_n(a.prod_species, b.prod_species, l.pcoef);
  copy_n(a.reac_coef, b.reac_coef, l.rcoef);
  copy_n(a.prod_coef, b.prod_coef, l.pcoef);
  copy_n(a.cons_start, b.cons_start, l.species + 1);
  copy_n(a.cons_rxn, b.cons_rxn, l.rcoef);
  copy_n(a.cons_pos, b.cons_pos, l.rcoef);
  copy_n(a.form_start, b.form_start, l.species + 1);
  copy_n(a.form_rxn, b.form_rxn, l.pcoef);
  copy_n(a.form_pos, b.form_pos, l.pcoef);
  copy_n(a.netgen_start, b.netgen_start, l.species + 1);
  copy_n(a.netgen_species, b.netgen_species, l.ng_ptr);
  copy_n(a.ext_rxn_index, b.ext_rxn_index, l.ext_rxn);
  copy_n(a.ext_rxn_ngroup, b.ext_rxn_ngroup, l.ext_rxn);
  copy_n(a.group_data, b.group_data, MAX_EXT_GROUP * GROUP_RECORD_WORDS);
  // No + 1 here: this limit counts the starts themselves, which is why walk refuses a slot count
  // equal to it.
  copy_n(a.ext_prod_start, b.ext_prod_start, l.extgrp_idx);
  copy_n(a.ext_prod_group, b.ext_prod_group, l.extgrp_ptr);
  copy_n(a.ext_prod_coef, b.ext_prod_coef, l.extgrp_ptr);
  copy_n(a.group_frac, b.group_frac, MAX_EXT_GROUP);
  copy_n(a.kin_counts, b.kin_counts, KIN_COUNT_WORDS);
  copy_n(a.class_record, b.class_record, l.rxn_class * CLASS_RECORD_WORDS);
  copy_n(a.sel_int, b.sel_int, l.sel_class * SEL_INT_WORDS);
  copy_n(a.sel_real, b.sel_real, l.sel_class * SEL_REAL_WORDS);
  copy_n(a.act_record, b.act_record, l.act_group * ACT_RECORD_WORDS);
  copy_n(a.class_group_start, b.class_group_start, l.rxn_class + 1);
  copy_n(a.class_group_list, b.class_group_list, l.class_group_ptr);
  copy_texts(a.class_name, a.class_w, b.class_name, b.class_w, l.rxn_class);
  copy_texts(a.sel_name, a.sel_w, b.sel_name, b.sel_w, l.sel_class);
  copy_texts(a.group_name, a.group_w, b.group_name, b.group_w, l.act_group);
}

namespace {

constexpr i64 kTagLen = 10;
// As an upper bound it makes range test the lower bound only.
constexpr i64 kNoLimit = std::numeric_limits<i64>::max();
// Bound of a count inside a record: far above any network, low enough that
// sums over a slot's records cannot overflow.
constexpr i64 kCountLimit = i64{1} << 40;

// One field of a field-major record, and one record of texts.
i64 g_items[MAX_SPECIES + 1];
// These static buffers are shared by all walks, so two walks must not run at the same time.
char g_texts[MAX_SPECIES * SPECIES_TEXT_LEN];

// Runs one layout in three modes. The first failure is kept in f, and from then on the record
// calls and checks do nothing and return false, so walk can make a row of calls and test the
// outcome later. Code that uses a value directly, outside these methods, needs its own test of
// ok() first.
class Walker {
 public:
  Walker(Mode m, i64 unit) : m_(m), unit_(unit) {}

  Failure f;
  bool ok() const { return !f; }
  bool reading() const { return m_ == Mode::Read; }

  // One record of NBYTES bytes at P.
  bool rec(i64 e, void* p, i64 nbytes) {
    // After a failure the record is not touched, which also keeps a count that failed its check
    // from sizing a transfer.
    if (!ok()) return false;
    // In Check mode no record moves, and the tests that follow judge what the slot already holds.
    if (m_ == Mode::Check) return true;
    eqs_int nb = nbytes, ios = 0;
    if (m_ == Mode::Write) {
      EQS_RECWRITE(&unit_, p, &nb, &ios);
      if (ios != 0) return fail(Failure::WriteFailed, e);
      return true;
    }
    eqs_int got = 0;
    EQS_RECREAD(&unit_, p, &nb, &got, &ios);
    // A status of -1 is the end of the file. Another nonzero status, or a record whose length
    // differs from the one the counts call for, is reported as damage.
    if (ios == -1) return fail(Failure::EndOfFile, e);
    if (ios != 0 || got != nbytes) return fail(Failure::Damaged, e);
    return true;
  }
  // A count record: read, or the layout's value written.
  bool count(i64 e, i64& c, i64 layout) {
    // When writing or checking, C is replaced by the layout's value. When reading, C is whatever
    // the file holds, so the caller must bound it before using it as a size.
    if (!reading()) c = layout;
    return rec(e, &c, 8);
  }
  bool ints(i64 e, i64* p, i64 n) { return rec(e, p, n * 8); }
  bool reals(i64 e, double* p, i64 n) {
    if (!rec(e, p, n * 8)) return false;
    // The test runs in all three modes. In Write mode the record has already gone out when a bad
    // value is found, so a failed walk can leave a partial file behind. The failure carries the
    // position counted from 1.
    for (i64 k = 0; k < n; ++k)
      if (!std::isfinite(p[k])) return fail(Failure::NotFinite, e, {}, 0, k + 1);
    return true;
  }
  // A few scalars in one record.
  bool scalars(i64 e, std::initializer_list<i64*> cells) {
    // Room for four words, so a list of cells must not be longer. When writing or checking, the
    // copy back puts the same values in place.
    i64 buf[4] = {};
    i64 n = 0;
    for (i64* c : cells) buf[n++] = *c;
    if (!rec(e, buf, n * 8)) return false;
    n = 0;
    for (i64* c : cells) *c = buf[n++];
    return true;
  }
  // Field FLD of N items of W words each.
  bool field(i64 e, i64* base, i64 w, i64 fld, i64 n) {
    if (!ok()) return false;
    // Memory holds the items one after another, the file holds one field of all items together.
    // FLD counts from 1: with W = 4, field 2 of the second item (k = 1) is base[1 * 4 + 2 - 1] =
    // base[5].
    if (!reading())
      for (i64 k = 0; k < n; ++k) g_items[k] = base[k * w + fld - 1];
    if (!rec(e, g_items, n * 8)) return false;
    if (reading())
      for (i64 k = 0; k < n; ++k) base[k * w + fld - 1] = g_items[k];
    return true;
  }
  // N texts of width W held in the file at width LW.
  bool texts(i64 e, char* base, i64 w, i64 n, i64 lw) {
    // Tested before the copy and not only in rec, because copy_texts would otherwise run with a
    // count that has failed its check.
    if (!ok()) return false;
    if (!reading()) copy_texts(base, w, g_texts, lw, n);
    if (!rec(e, g_texts, n * lw)) return false;
    if (reading()) copy_texts(g_texts, lw, base, w, n);
    return true;
  }
  // A start list of OWNERS owners; LAST receives its last entry. A list
  // without owners is written as the single start 1.
  bool start_list(i64 e, std::string_view what, i64* st, i64 owners, i64& last) {
    if (!ok()) return false;
    // With no owners the slot's first start may never have been set, so a constant 1 stands in for
    // it when writing or checking. Reading goes into the slot itself.
    i64 one = 1;
    i64* p = (!reading() && owners == 0) ? &one : st;
    if (!rec(e, p, (owners + 1) * 8)) return false;
    if (p[0] != 1) return fail(Failure::Invalid, e, what, 1, p[0]);
    // A first start of 1 and no step down mean that each start lies between 1 and the last one, so
    // the caller need only check LAST against its capacity. Starts 1, 3, 3, 6 give the first owner
    // entries 1 to 2, the second none and the third 3 to 5; LAST is 6, one past the five entries.
    // Equal starts are therefore valid.
    for (i64 k = 1; k <= owners; ++k)
      if (p[k] < p[k - 1]) return fail(Failure::Invalid, e, what, p[k - 1], p[k]);
    last = p[owners];
    return true;
  }

  bool capacity(i64 e, std::string_view name, i64 need, i64 cap) {
    if (!ok()) return false;
    if (need > cap) return fail(Failure::Capacity, e, name, cap, need);
    return true;
  }
  // A capacity that the value SHOWN exceeds.
  bool exceeds(i64 e, std::string_view name, i64 cap, i64 shown) {
    // Fails whatever the values are; it is for a caller whose own comparison differs from the
    // "need > cap" of capacity.
    return ok() && fail(Failure::Capacity, e, name, cap, shown);
  }
  bool invalid(i64 e, std::string_view what, i64 limit, i64 value) {
    return ok() && fail(Failure::Invalid, e, what, limit, value);
  }
  // Both bounds are included, and the failure reports the bound that was crossed.
  bool range(i64 e, std::string_view what, i64 v, i64 lo, i64 hi) {
    if (!ok()) return false;
    if (v < lo) return fail(Failure::Invalid, e, what, lo, v);
    if (v > hi) return fail(Failure::Invalid, e, what, hi, v);
    return true;
  }
  // A count: not negative, and within its capacity.
  bool count_in(i64 e, std::string_view name, std::string_view what, i64 v, i64 cap) {
    // A negative count is reported as invalid data, one that is too large as a capacity of the
    // program.
    return range(e, what, v, 0, kNoLimit) && capacity(e, name, v, cap);
  }
  // Stops at the first value out of range; a count of zero or less passes.
  bool all_in(i64 e, std::string_view what, const i64* p, i64 n, i64 lo, i64 hi) {
    for (i64 k = 0; k < n && ok(); ++k) range(e, what, p[k], lo, hi);
    return ok();
  }
  // The recounted value is reported as the limit and the stored one as the value.
  bool same(i64 e, std::string_view what, i64 stored, i64 counted) {
    if (!ok()) return false;
    if (stored != counted) return fail(Failure::Invalid, e, what, counted, stored);
    return true;
  }

 private:
  // Overwrites f, so it may be called only while ok() holds; otherwise a later failure would hide
  // the first. It returns false so that a check can return its result directly.
  bool fail(Failure::Kind k, i64 e, std::string_view name = {}, i64 limit = 0, i64 value = 0) {
    f = Failure{k, e, name, limit, value};
    return false;
  }

  Mode m_;
  eqs_int unit_;
};

}  // namespace

// The order of the calls is the order of the records, so moving, adding or dropping one changes
// the file format for reading and writing alike. The first argument of each call is an element
// number for messages, and several records can share one. A failed read leaves the slot partly
// filled. The tag is passed through without a test, and EXT is set only on success.
Failure walk(Mode mode, i64 unit, const Slot& s, const Limits& lim, char* tag, ExtCounts& ext) {
  Walker w(mode, unit);
  i64 c = 0;
  // Takes a count record, bounds the count by LAYOUT and then takes that many words into P. A file
  // with fewer words than the layout is accepted, and the remaining words of P keep what they
  // held.
  auto counted_ints = [&](i64 e, std::string_view name, std::string_view what, i64 layout, i64* p) {
    return w.count(e, c, layout) && w.count_in(e, name, what, c, layout) && w.ints(e + 1, p, c);
  };

  // Options and the species.
  if (!w.rec(1, tag, kTagLen)) return w.f;
  if (!counted_ints(2, "MECH_OPT_WORDS", "Number of option words", lim.riser_opts, s.riser_opts)) return w.f;
  if (!counted_ints(4, "KINCAP_2", "Number of kinetic option words", lim.kin_opts, s.kin_opts)) return w.f;
  if (!counted_ints(6, "SPC_HEADER_WORDS", "Number of species header words", SPC_HEADER_WORDS, s.header)) return w.f;
  const Words<Hdr> hdr(s.header);
  // Taken before their checks, which is harmless because a failed check below stops the calls that
  // use them.
  const i64 ns = hdr(Hdr::NSpecies), nh = hdr(Hdr::NHost);
  w.count_in(7, "MAX_SPECIES", "Number of species", ns, lim.species);
  w.range(7, "Number of host species", nh, 0, ns);
  w.capacity(7, "MAX_COMPONENTS", nh, MAX_COMPONENTS);
  // Lumps are bounded by the host species, the groups after them by all species.
  w.range(7, "Number of lumps", hdr(Hdr::NLumps), 0, nh);
  w.range(7, "Number of middle species", hdr(Hdr::NMiddle), 0, ns);
  w.range(7, "Number of pseudo-species", hdr(Hdr::NPseudo), 0, ns);
  w.range(7, "Number of light species", hdr(Hdr::NLight), 0, ns);
  w.range(7, "Number of balanced species", hdr(Hdr::NCounted), 0, ns);
  w.range(7, "Last C4 light species", hdr(Hdr::LastC4Light), 0, ns);
  w.ints(8, s.comp_id, ns);
  if (!counted_ints(9, "KEY_SPECIES_WORDS", "Number of key species words", KEY_SPECIES_WORDS, s.keys)) return w.f;
  w.all_in(10, "Key species", s.keys, KEY_SPECIES_WORDS, 0, ns);
  w.texts(11, s.species_id, s.id_w, ns, SPECIES_TEXT_LEN);
  w.texts(12, s.species_name, s.name_w, ns, SPECIES_TEXT_LEN);
  if (!(w.count(13, c, SPC_RECORD_WORDS) &&
        w.count_in(13, "SPC_RECORD_WORDS", "Number of species record words", c, SPC_RECORD_WORDS)))
    return w.f;
  // Each field is a record of its own with one word per species. If the file holds fewer fields
  // than the layout, the others stay as they were in the slot.
  for (i64 f = 1; f <= c; ++f) w.field(13, s.species_record, SPC_RECORD_WORDS, f, ns);
  const SpcRec spc(s.species_record);
  // Zero is accepted here, as for the key species, while the species entries of the reactions
  // further down must be at least 1.
  for (i64 t = 1; t <= ns && w.ok(); ++t)
    for (i64 k = static_cast<i64>(Spc::Related1); k <= static_cast<i64>(Spc::Related4); ++k)
      w.range(13, "Related species", spc.word(t, k), 0, ns);
  w.reals(14, s.mw, ns);
  // Atom counts are held for the first nh species only; the rows after them are left alone.
  for (i64 a = 1; a <= ATOM_WORDS; ++a) w.field(14 + a, s.atoms, ATOM_WORDS, a, nh);
  if (!counted_ints(20, "MECH_THERMO_WORDS", "Number of thermo option words", lim.thermo, s.thermo)) return w.f;

  // Reactions and the per-species lists.
  w.ints(22, s.first_addin, 1);
  w.ints(23, s.nintrxn, 1);
  w.scalars(24, {s.nindep, s.next_numbered});
  const i64 nr = *s.nintrxn;
  // Reactions are bounded before their start lists, which need nr + 1 words each.
  if (!w.count_in(24, "MAX_INT_RXN", "Number of reactions", nr, lim.int_rxn)) return w.f;
  i64 nre = 0, npe = 0;
  w.start_list(25, "Reactant start list", s.reac_start, nr, nre);
  w.start_list(26, "Product start list", s.prod_start, nr, npe);
  w.capacity(26, "MAX_INTRXN_(R/P)COEF", nre, lim.rcoef);
  w.capacity(26, "MAX_INTRXN_(R/P)COEF", npe, lim.pcoef);
  if (!w.ok()) return w.f;
  // The record is nre words long although only nre - 1 are entries, because nre is one past the
  // last. One reaction with two reactants has starts 1, 3: three words are moved and the first two
  // are range-checked. The product, consuming, forming, net-generation and class group lists work
  // the same way.
  w.ints(27, s.reac_species, nre);
  w.all_in(27, "Reactant species", s.reac_species, nre - 1, 1, ns);
  w.ints(28, s.prod_species, npe);
  w.all_in(28, "Product species", s.prod_species, npe - 1, 1, ns);
  // Here the extra last word is tested too, so it must hold a finite number.
  w.reals(29, s.reac_coef, nre);
  w.reals(30, s.prod_coef, npe);
  i64 nce = 0, nfe = 0, nge = 0;
  w.start_list(31, "Consuming start list", s.cons_start, ns, nce);
  w.capacity(31, "MAX_SPC_CONS_PTR", nce, lim.rcoef);
  w.start_list(32, "Forming start list", s.form_start, ns, nfe);
  w.capacity(32, "MAX_SPC_FORM_PTR", nfe, lim.pcoef);
  if (!w.ok()) return w.f;
  w.ints(33, s.cons_rxn, nce);
  w.all_in(33, "Consuming reaction", s.cons_rxn, nce - 1, 1, nr);
  w.ints(34, s.cons_pos, nce);
  // These are positions in the reactant lists, hence the bound nre - 1, and not species or
  // reaction numbers.
  w.all_in(34, "Consuming reactant entry", s.cons_pos, nce - 1, 1, nre - 1);
  w.ints(35, s.form_rxn, nfe);
  w.all_in(35, "Forming reaction", s.form_rxn, nfe - 1, 1, nr);
  w.ints(36, s.form_pos, nfe);
  w.all_in(36, "Forming product entry", s.form_pos, nfe - 1, 1, npe - 1);
  w.start_list(37, "Net-generation start list", s.netgen_start, ns, nge);
  w.capacity(37, "MAX_NG_PTR", nge, lim.ng_ptr);
  if (!w.ok()) return w.f;
  w.ints(38, s.netgen_species, nge);
  w.all_in(38, "Net-generation species", s.netgen_species, nge - 1, 1, ns);
  i64 nrw = 0;
  if (!(w.count(39, nrw, RXN_RECORD_WORDS) &&
        w.count_in(39, "RXN_RECORD_WORDS", "Number of reaction record words", nrw, RXN_RECORD_WORDS)))
    return w.f;
  for (i64 f = 1; f <= nrw; ++f) w.field(39 + f, s.rxn_record, RXN_RECORD_WORDS, f, nr);
  if (!w.ok()) return w.f;
  const RxnRec rec(s.rxn_record);

  // The extended reactions and their product groups.
  const i64 b = 39 + nrw;
  w.scalars(b + 1, {s.no_rev, s.next_rxn});
  const i64 nx = *s.next_rxn;
  w.count_in(b + 1, "MAX_EXT_RXN", "Number of extended reactions", nx, lim.ext_rxn);
  w.count_in(b + 1, "MAX_REV_RXN", "Number of reversible reactions", *s.no_rev, lim.rev_rxn);
  w.scalars(b + 2, {s.ext_count1, s.nexp_param, s.ext_count3});
  w.scalars(b + 3, {s.next_group, s.ext_count5, s.ext_count6});
  const i64 ngr = *s.next_group;
  w.count_in(b + 3, "MAX_EXT_GROUP", "Number of group records", ngr, MAX_EXT_GROUP);
  w.ints(b + 4, s.ext_rxn_index, nx);
  w.all_in(b + 4, "Internal reaction of an extended reaction", s.ext_rxn_index, nx, 1, nr);
  // The loop below uses the reaction indexes directly to address the records, so it must not run
  // unless they passed the check.
  if (!w.ok()) return w.f;
  // The product slots and group records the group reactions take.
  i64 slots = 0;
  for (i64 k = 1; k <= nx; ++k) {
    const i64 r = s.ext_rxn_index[k - 1];
    // Only reactions of this form take product slots, one for each product; the others add
    // nothing.
    if (rec(r, Rx::Form) == kForm601) slots += product_count(s.prod_start, r);
  }
  i64 c1 = 0, c2 = 0, last = 0;
  // A written file gets exactly the slots just counted. A file being read may hold more, but not
  // fewer, as the range check below allows.
  w.count(b + 5, c1, slots);
  w.range(b + 5, "Number of extended product slots", c1, 0, kNoLimit);
  // The c1 + 1 starts must fit.
  if (c1 >= lim.extgrp_idx) w.exceeds(b + 5, "MAX_EXTGRP_IDX", lim.extgrp_idx, c1);
  w.range(b + 5, "Product slots of the group reactions", slots, 0, c1);
  w.start_list(b + 6, "Product-group start list", s.ext_prod_start, c1, last);
  if (!w.ok()) return w.f;
  // Written as the number of entries in use. When read it may be larger than the start list needs,
  // and unlike the reaction lists these arrays carry no extra last word.
  w.count(b + 7, c2, last - 1);
  w.count_in(b + 7, "MAX_EXTGRP_PTR", "Number of product-group entries", c2, lim.extgrp_ptr);
  w.range(b + 7, "Product-group entries", last - 1, 0, c2);
  w.ints(b + 8, s.ext_prod_group, c2);
  w.reals(b + 9, s.ext_prod_coef, c2);
  w.ints(b + 10, s.ext_rxn_ngroup, nx);
  w.all_in(b + 10, "Number of product groups", s.ext_rxn_ngroup, nx, 0, MAX_EXT_GROUP);
  if (!w.ok()) return w.f;
  // Only group reactions take group records, and together they may not need more than the ngr the
  // file declares.
  i64 groups = 0;
  for (i64 k = 1; k <= nx; ++k)
    if (rec(s.ext_rxn_index[k - 1], Rx::Form) == kForm601) groups += s.ext_rxn_ngroup[k - 1];
  w.range(b + 10, "Group records of the group reactions", groups, 0, ngr);
  if (!w.ok()) return w.f;
  // This check gets the raw arrays, so it comes after the tests on their counts and reaction
  // indexes. An issue is stored as a failure and ends the walk at the next count record.
  if (const RangeIssue issue = check_ext_section(
          {nr, nx, s.ext_rxn_index, s.ext_rxn_ngroup, s.rxn_record, s.prod_start, s.ext_prod_start, s.ext_prod_group}))
    w.invalid(b + 10, issue.what, issue.limit, issue.value);
  i64 gw = 0;
  if (!(w.count(b + 11, gw, GROUP_RECORD_WORDS) &&
        w.count_in(b + 11, "GROUP_RECORD_WORDS", "Number of group record words", gw, GROUP_RECORD_WORDS)))
    return w.f;
  // Here one record holds one group, not one field of all groups. The step in memory stays
  // GROUP_RECORD_WORDS even if the file has fewer words per group.
  for (i64 j = 1; j <= ngr; ++j) w.reals(b + 11 + j, s.group_data + (j - 1) * GROUP_RECORD_WORDS, gw);
  // The group records take elements b + 12 to b + 11 + ngr, so g is the first one after them; with
  // ngr = 3 they are b + 12 to b + 14 and g is b + 15.
  const i64 g = b + 12 + ngr;
  w.reals(g, s.group_frac, ngr);

  // Counts, classes, selectivity classes and activity groups.
  if (!counted_ints(g + 1, "KIN_COUNT_WORDS", "Number of count words", KIN_COUNT_WORDS, s.kin_counts)) return w.f;
  const Words<Cnt> cnt(s.kin_counts);
  const i64 n = cnt(Cnt::NClasses), nsel = cnt(Cnt::NSelClasses), nact = cnt(Cnt::NActGroups);
  w.count_in(g + 2, "MAX_RXN_CLASS", "Number of reaction classes", n, lim.rxn_class);
  w.count_in(g + 2, "MAX_SEL_CLASS", "Number of selectivity classes", nsel, lim.sel_class);
  w.count_in(g + 2, "MAX_ACT_GROUP", "Number of activity groups", nact, lim.act_group);
  w.range(g + 2, "Number of special parameters", cnt(Cnt::NSpecialParams), 0, kNoLimit);
  // The class numbers came in with the reaction records, before the number of classes was known,
  // so they are checked now under the element they were read at. Rate categories 1, 3 and 5 are
  // exempt.
  for (i64 r = 1; r <= nr && w.ok(); ++r) {
    const i64 rc = rec(r, Rx::RateCat);
    if (rc != 1 && rc != 3 && rc != 5)
      w.range(39 + static_cast<i64>(Rx::ClassNo), "Reaction class number", rec(r, Rx::ClassNo), 1, n);
  }
  // Takes the word count at element E and then one record per item, all reported as E + 1. The
  // pointer type picks the transfer, so real values also get the finite test.
  auto records = [&](i64 e, std::string_view name, std::string_view what, i64 width, i64 items, auto* base) {
    i64 words = 0;
    if (!(w.count(e, words, width) && w.count_in(e, name, what, words, width))) return false;
    for (i64 k = 1; k <= items; ++k) {
      if constexpr (std::is_same_v<decltype(base), double*>) {
        w.reals(e + 1, base + (k - 1) * width, words);
      } else {
        w.ints(e + 1, base + (k - 1) * width, words);
      }
    }
    return w.ok();
  };
  if (!records(g + 3, "CLASS_RECORD_WORDS", "Number of class record words", CLASS_RECORD_WORDS, n, s.class_record))
    return w.f;
  if (!records(g + 5, "SEL_INT_WORDS", "Number of selectivity record words", SEL_INT_WORDS, nsel, s.sel_int))
    return w.f;
  if (!records(g + 7, "SEL_REAL_WORDS", "Number of selectivity values", SEL_REAL_WORDS, nsel, s.sel_real)) return w.f;
  if (!records(g + 9, "ACT_RECORD_WORDS", "Number of activity record words", ACT_RECORD_WORDS, nact, s.act_record))
    return w.f;
  const ClsRec cls(s.class_record);
  const SelRec sel(s.sel_int);
  const ActRec act(s.act_record);
  // The upper bound on the counts keeps the sums below from overflowing; the group record must be
  // an existing class.
  for (i64 k = 1; k <= n && w.ok(); ++k) {
    w.range(g + 4, "Class group record", cls(k, Cls::RecordNo), 1, n);
    w.range(g + 4, "Number of analogy values", cls(k, Cls::AnalogyMax), 0, kCountLimit);
    w.range(g + 4, "Number of structural parameters", cls(k, Cls::NFwdStr), 0, kCountLimit);
    w.range(g + 4, "Number of reverse structural parameters", cls(k, Cls::NRevStr), 0, kCountLimit);
  }
  for (i64 k = 1; k <= nsel && w.ok(); ++k)
    w.range(g + 6, "Number of selectivity parameters", sel(k, Sel::NParams), 0, SEL_REAL_WORDS);
  for (i64 k = 1; k <= nact && w.ok(); ++k)
    w.range(g + 10, "Number of activity parameters", act(k, Act::NParams), 0, kCountLimit);
  // The recount reads the records directly, so it needs them all to have passed.
  if (!w.ok()) return w.f;

  // The count words against what they count.
  i64 own = 0, own_rev = 0, xpower = 0, special = 0;
  for (i64 r = 1; r <= nr; ++r) {
    const i64 rc = rec(r, Rx::RateCat);
    // Categories 1 and 3 count as own-rate and 5 as special-rate. X-power reactions are counted
    // apart from this, whatever their category.
    if (rc == 1 || rc == 3) {
      ++own;
      if (rec(r, Rx::Reversible) > 0) ++own_rev;
    } else if (rc == 5) {
      ++special;
    }
    if (rec(r, Rx::RateForm) == kRateFormXPower) ++xpower;
  }
  i64 rev_classes = 0, terms = 0, params = 0;
  for (i64 k = 1; k <= n; ++k) {
    const bool rev = cls(k, Cls::Reversible) == 1;
    rev_classes += rev ? 1 : 0;
    // A class has AnalogyMax + 1 terms, doubled when it is reversible: a maximum of 2 gives 3
    // terms, or 6 with the reverse. Its reverse parameters count only in that case, so 2 forward
    // and 1 reverse make 3, or 2 if it is not reversible.
    terms += (cls(k, Cls::AnalogyMax) + 1) * (rev ? 2 : 1);
    params += cls(k, Cls::NFwdStr) + (rev ? cls(k, Cls::NRevStr) : 0);
  }
  i64 act_params = 0, act_base = 0;
  for (i64 k = 1; k <= nact; ++k) {
    act_params += act(k, Act::NParams);
    act_base += act(k, Act::Method) == kMethodFromCatalyst ? 1 : 0;
  }
  // The stored counts must equal the recount in all modes, so they have to be up to date in the
  // slot before it is written or checked.
  w.same(g + 2, "Count of own-rate reactions", cnt(Cnt::NRateRxn), own);
  w.same(g + 2, "Count of reversible own-rate reactions", cnt(Cnt::NRevRate), own_rev);
  w.same(g + 2, "Count of X-power reactions", cnt(Cnt::NXPower), xpower);
  w.same(g + 2, "Count of reversible classes", cnt(Cnt::NRevClasses), rev_classes);
  w.same(g + 2, "Count of special-rate reactions", cnt(Cnt::NSpecialRate), special);
  w.same(g + 2, "Count of activity parameters", cnt(Cnt::NActParams), act_params);
  w.same(g + 2, "Count of calculated activities", cnt(Cnt::NActBase), act_base);
  w.same(g + 2, "Count of structural terms", cnt(Cnt::NStrTerms), terms);
  w.same(g + 2, "Count of structural parameters", cnt(Cnt::NStrParams), params);

  // The classes' activity groups and the names.
  w.start_list(g + 11, "Class group start list", s.class_group_start, n, last);
  w.capacity(g + 11, "MAX_CLASS_GROUP_PTR", last, lim.class_group_ptr);
  if (!w.ok()) return w.f;
  w.ints(g + 12, s.class_group_list, last);
  w.all_in(g + 12, "Activity group of a class", s.class_group_list, last - 1, 1, nact);
  w.texts(g + 13, s.class_name, s.class_w, n, CLASS_TEXT_LEN);
  w.texts(g + 14, s.sel_name, s.sel_w, nsel, CLASS_TEXT_LEN);
  w.texts(g + 15, s.group_name, s.group_w, nact, CLASS_TEXT_LEN);
  // The caller's counts stay unchanged if anything failed.
  if (w.ok()) ext = {c1, c2};
  return w.f;
}

namespace {

void file_line(Box& b, std::string_view file) {
  b.line().add("  FCC eXtended Kinetic System File ").add(kQuote).add(file).add(kQuote);
}

}  // namespace

// Builds one message box and sends it to both units. With no failure it returns before the box is
// written.
void write_failure_box(const Failure& f, std::string_view file, i64 u1, i64 u2) {
  Box b = Box::error();
  file_line(b, file);
  switch (f.kind) {
    case Failure::None:
      return;
    case Failure::EndOfFile:
      b.text("  Unexpected end of file during read");
      b.line().add("  at element number ").I(f.element, 6);
      break;
    case Failure::Damaged:
      b.text("  Damaged record during read");
      b.line().add("  at element number ").I(f.element, 6);
      break;
    case Failure::WriteFailed:
      b.text("  Record could not be written");
      b.line().add("  at element number ").I(f.element, 6);
      // A failed write ends here, so its box lacks the closing contact line that the other kinds
      // get.
      b.write2(u1, u2);
      return;
    // The element number is left out; the limit and the need are shown instead, for example 500
    // available and 620 required.
    case Failure::Capacity:
      b.line().add("  ").add(f.name).add(" of executable = ").I(f.limit, 6);
      b.text("  to small to load mechanism.");
      b.line().add("  Minimum ").add(f.name).add(" required = ").I(f.value, 6);
      break;
    case Failure::Invalid:
      b.line().add("  Invalid data at element number ").I(f.element, 6);
      b.line().add("  ").add(f.name).add(" out of range.");
      b.line().add("  Value is - ").I(f.value, 6);
      b.line().add("  Limit is - ").I(f.limit, 6);
      break;
    case Failure::NotFinite:
      b.line().add("  Invalid data at element number ").I(f.element, 6);
      b.text("  Real value is not a finite number.");
      // For this kind the value is the position within the record, counted from 1, and not the bad
      // number itself.
      b.line().add("  Entry number is - ").I(f.value, 6);
      break;
  }
  b.text("  Contact TOVA for assistance.");
  b.write2(u1, u2);
}

// FIRST and LAST are set directly against the quoted file name, so the caller must supply any
// spaces between them.
void write_file_box(std::string_view first, std::string_view file, std::string_view last, i64 u1, i64 u2) {
  Box b = Box::error();
  b.line().add(first).add(kQuote).add(file).add(kQuote).add(last);
  b.write2(u1, u2);
}

}  // namespace fcc::kin::xks
