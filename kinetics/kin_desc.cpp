// Names of the kinetic variables and equations, section by section, in the
// order the kinetic blocks and the KinCounts offsets place them.
#include "kinetics/kin_desc.h"

#include <algorithm>
#include <charconv>

#include "host/eqs_host.h"

namespace fcc::kin {

// Builds the text names of one section of kinetic variables or equations and writes them into the
// host's arrays. describe() picks the list by kind and section, Describer walks the class,
// selectivity, activity and reaction records, and Writer stores each name with its label, flag and
// stream at a position. The shared state is the running count in DescArgs: names are appended
// after it, so the order of the loops is the numbering. A name added, dropped or moved shifts the
// ones after it.
void class_letters(Line& l, i64 n) {
  if (n < 1) return;
  // The second letter cycles with n: 1 gives A, 26 gives Z, 27 gives A again. It sits in c[1] so
  // that one letter or both can be taken from the same buffer.
  char c[2] = {' ', static_cast<char>('A' + (n - 1) % 26)};
  if (n <= 26) {
    l.add(std::string_view(c + 1, 1));
    return;
  }
  // Numbering has no zero letter, hence the -1: 27 gives AA, 52 gives AZ, 53 gives BA and 702
  // gives ZZ. The cap keeps the first letter at Z beyond that, so 703 gives ZA, the same as 677.
  c[0] = static_cast<char>('A' + std::min<i64>((n - 1) / 26 - 1, 25));
  l.add(std::string_view(c, 2));
}

namespace {

constexpr i64 kLabelWidth = 30;
constexpr int kOptNetGen = 25;
constexpr i64 kZsm5Delumping = 203;
constexpr i64 kStreamCoef = 12, kStreamSel = 50, kStreamEa = 17;

Line& num(Line& l, i64 v) {
  // A 64-bit integer needs at most 20 characters with its sign, so to_chars cannot run out of room
  // and its error code needs no test.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return l.add(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

// The stream of the "A_" variable of the class at position i.
i64 a_stream(i64 i) {
  // Zero means no stream: Writer::stream() then leaves the field untouched.
  if (i < 1 || i >= 69) return 0;
  if (i == 17 || (i >= 25 && i <= 28) || i == 36 || i == 37) return 14;
  // Must come before the i >= 43 test, which would otherwise take these positions too: 62 is even
  // and gives 15, while 61 falls through to 16.
  if (i == 21 || i == 22 || (i >= 53 && i <= 55) || i == 57 || (i >= 60 && i % 2 == 0)) return 15;
  if (i >= 43) return 16;
  return 29;
}

enum class Label { Blank, Flow, Weight, Percent, Area, Volume, Temperature };

// Writes through a reference to the caller's DescArgs, which must outlive it. pos_ remembers the
// last name written, so n() and stream() have to follow the add() or put() they belong to.
class Writer {
 public:
  explicit Writer(const DescArgs& a) : a_(a) {
    // Labels exist for variables only. put() returns on the same test, so the unit texts left
    // unset here are not read.
    if (a.labels == nullptr || a.kind != 1) return;
    // The host's current units, asked on every call.
    EQS_EUCDEF("M2", area_.c, &code_, a.err, 2, kLabelWidth);
    EQS_EUCDEF("m3", volume_.c, &code_, a.err, 2, kLabelWidth);
    Fixed<kLabelWidth> temp;
    EQS_EUCDEF("F", temp.c, &code_, a.err, 1, kLabelWidth);
    temperature_.assign("deg ");
    // The four characters of "deg " and twelve of the unit text fill the sixteen of temperature_.
    temperature_.str().put(5, temp.full().substr(0, 12));
  }

  // The name at position POS; the variable's label with it.
  void put(i64 pos, const Line& name, Label label = Label::Blank) {
    pos_ = pos;
    text_elem(a_.names, a_.names_w, pos).assign(name.view());
    if (a_.labels == nullptr || a_.kind != 1) return;
    FStr l = text_elem(a_.labels, a_.labels_w, pos);
    switch (label) {
      case Label::Blank:
        l.blank();
        break;
      case Label::Flow:
        l.assign("KMol/H L");
        break;
      case Label::Weight:
        l.assign("wf");
        break;
      case Label::Percent:
        l.assign("%");
        break;
      case Label::Area:
        l.assign(area_.trimmed());
        break;
      case Label::Volume:
        l.assign(volume_.trimmed());
        break;
      case Label::Temperature:
        l.assign(temperature_.full());
        break;
    }
  }
  // The name at the next position.
  Writer& add(const Line& name, Label label = Label::Blank) {
    // The count is raised before it is used: positions start at 1, and with a count of 40 the next
    // name goes to 41.
    put(++*a_.count, name, label);
    return *this;
  }
  Writer& add(std::string_view name, Label label = Label::Blank) { return add(Line(name), label); }
  // Flags of the name last written.
  Writer& n() {
    text_elem(a_.bnflag, a_.bnflag_w, pos_).assign("N");
    return *this;
  }
  Writer& stream(i64 m) {
    if (m <= 0) return *this;
    // The stream is stored as a single character whose code is the number, not as digits.
    const char c[1] = {static_cast<char>(m)};
    text_elem(a_.stream, a_.stream_w, pos_).assign(std::string_view(c, 1));
    return *this;
  }

 private:
  const DescArgs& a_;
  i64 pos_ = 0;
  eqs_int code_ = 0;
  Fixed<kLabelWidth> area_, volume_;
  Fixed<16> temperature_;
};

// Turns the records into names for one call. Its tables are views over the caller's arrays and are
// read with 1-based indices.
class Describer {
 public:
  explicit Describer(const DescArgs& a)
      : a_(a),
        w_(a),
        cnt_(a.kin_counts),
        hdr_(a.header),
        cls_(a.class_record),
        sel_(a.sel_int),
        act_(a.act_record),
        rec_(a.rxn_record),
        atoms_(a.atoms) {
    // The counts come from the caller's records; clamping them to the table sizes bounds the loops
    // below, and a negative count gives an empty list.
    n_ = std::clamp<i64>(cnt_(Cnt::NClasses), 0, MAX_RXN_CLASS);
    nsel_ = std::clamp<i64>(cnt_(Cnt::NSelClasses), 0, MAX_SEL_CLASS);
    ngrp_ = std::clamp<i64>(cnt_(Cnt::NActGroups), 0, MAX_ACT_GROUP);
    nrxn_ = std::clamp<i64>(a.nintrxn, 0, MAX_INT_RXN);
    next_ = std::clamp<i64>(a.next_rxn, 0, MAX_EXT_RXN);
    nspc_ = std::clamp<i64>(hdr_(Hdr::NCounted), 0, MAX_SPECIES);
    net_gen_ = a.riser_options[kOptNetGen - 1] > 0;
  }

  void run() {
    if (a_.kind == 1) {
      if (a_.section == 11) {
        point_variables();
      } else {
        fixed_variables();
      }
    } else if (a_.kind == 2) {
      if (a_.section == 21) {
        inlet_equations();
      } else if (a_.section == 22) {
        point_equations();
      } else {
        mole_balances();
      }
    }
  }

 private:
  // --- name parts ---
  std::string_view trimmed(const char* base, i64 width, i64 k) const {
    const char* p = base + (k - 1) * width;
    i64 n = EQS_STRLEN(p, width);
    // A negative length would become a huge size_t, so it is raised to zero. The result is a view
    // into the host's array, not a copy.
    return {p, static_cast<std::size_t>(std::max<i64>(n, 0))};
  }
  std::string_view cls(i64 i) const { return trimmed(a_.class_names, a_.class_w, i); }
  std::string_view grp(i64 g) const { return trimmed(a_.group_names, a_.group_w, g); }
  std::string_view sel(i64 k) const { return trimmed(a_.sel_names, a_.sel_w, k); }
  std::string_view spc(i64 s) const {
    // A species number outside the table gives an empty text, so the name is still written and the
    // positions after it do not move.
    if (s < 1 || s > MAX_SPECIES) return {};
    const i64 n = std::clamp<i64>(a_.species_id_len[s - 1], 0, a_.id_w);
    return {a_.species_id + (s - 1) * a_.id_w, static_cast<std::size_t>(n)};
  }
  // The "C" number text of class i.
  Line& cnum(Line& l, i64 i) const {
    const i64 c = cls_(i, Cls::BaseCN);
    // A zero number is left out but the underscore stays: 12 gives "12_" and 0 gives "_".
    if (c != 0) num(l, c);
    return l.add("_");
  }
  bool reversible(i64 i) const { return cls_(i, Cls::Reversible) == 1; }
  // The analogy numbers of class i.
  i64 first_analogy(i64 i) const { return cls_(i, Cls::AnalogyMin); }
  // The callers use this field as a count, not as the last number: a first analogy of 5 and a
  // value of 3 give 5, 6 and 7.
  i64 analogies(i64 i) const { return std::max<i64>(cls_(i, Cls::AnalogyMax), 0); }
  i64 first_reactant(i64 r) const { return a_.reac_species[a_.reac_start[r - 1] - 1]; }
  // Class letters and first reactant of a class-rated reaction: L "_" Spc(s1).
  Line& letters_species(Line& l, i64 r) const {
    class_letters(l, rec_(r, Rx::ClassNo));
    return l.add("_").add(spc(first_reactant(r)));
  }
  // The internal reaction of extended reaction e; 0 when it names none.
  i64 ext_reaction(i64 e) const {
    const i64 r = a_.ext_rxn_index[e - 1];
    return (r >= 1 && r <= nrxn_) ? r : 0;
  }
  bool fixed_groups(i64 r) const { return rec_(r, Rx::Form) == kForm601 && rec_(r, Rx::GroupKind) != 0; }
  // Reactions of this kind get two atom balance equations in inlet_equations(), and
  // extended_coefficients() flags their product coefficients accordingly.
  bool atom_balanced(i64 r) const {
    const i64 f = rec_(r, Rx::Form);
    return f == kForm411 || (f == kForm301 && rec_(r, Rx::XPowerNo) == 1);
  }

  // --- sections ---
  void point_variables() {
    for (i64 i = 1; i <= n_; ++i) w_.add(Line("k_").add(cls(i)));
    for (i64 i = 1; i <= n_; ++i)
      if (reversible(i)) w_.add(Line("LnK_").add(cls(i)));
    reversible_own_rates("LnKrv_Ind(");
    for (i64 g = 1; g <= ngrp_; ++g) w_.add(Line("Acls_").add(grp(g)));
    for (i64 i = 1; i <= n_; ++i) w_.add(Line("Af_").add(cls(i)));
    for (std::string_view s :
         {"NG_FCC_CCoke", "NG_FCC_MCoke", "NG_Pre_C_Coke", "NG_Free_H", "NG_H2_By_Coke", "NG_CH4_By_Coke",
          "NG_FCC_C_Coke", "NG_FCC_H_Coke", "NG_FCC_O_Coke", "NG_FCC_N_Coke", "NG_FCC_S_Coke"})
      w_.add(s, Label::Flow);
    if (net_gen_)
      for (i64 s = 1; s <= nspc_; ++s) w_.add(Line("Net_Gen_").add(spc(s)), Label::Flow);
  }

  // Per reaction with its own independent rate, numbered among them; the
  // reversible ones get the name.
  void reversible_own_rates(std::string_view prefix) {
    i64 k = 0;
    for (i64 r = 1; r <= nrxn_; ++r) {
      if (rec_(r, Rx::RateCat) != 1) continue;
      // Counted before the reversible test, so the number is the place among all own-rate
      // reactions: if only the third is reversible, the one name ends in "(3)".
      ++k;
      if (rec_(r, Rx::Reversible) > 0) {
        Line l(prefix);
        num(l, k).add(")");
        w_.add(l);
      }
    }
  }

  void fixed_variables() {
    // With the earlier form the streams passed below become 0, which stream() ignores, and the
    // selectivity parameters get plain numbered names.
    const bool early = a_.earlier_form;
    for (i64 i = 1; i <= n_; ++i) w_.add(Line("A_").add(cls(i))).n().stream(early ? 0 : a_stream(i));
    for (i64 i = 1; i <= n_; ++i) w_.add(Line("Ea_R_").add(cls(i))).n().stream(early ? 0 : kStreamEa);
    for (i64 i = 1; i <= n_; ++i) {
      if (!reversible(i)) continue;
      for (std::string_view p : {"Kr_Fact_", "Kr_c1_", "Kr_c2_", "Kr_c3_", "Kr_c4_"}) w_.add(Line(p).add(cls(i))).n();
    }
    for (i64 r = 1; r <= nrxn_; ++r) {
      if (rec_(r, Rx::RateForm) != kRateFormXPower) continue;
      Line l("Xpwr_");
      w_.add(letters_species(l, r)).n().stream(early ? 0 : kStreamEa);
    }
    // These names carry no "N" flag. inlet_equations() runs the same loops and gives one equation
    // name for each, so the two must change together.
    for (i64 i = 1; i <= n_; ++i) {
      Line b("StrB_C");
      w_.add(cnum(b, i).add(cls(i)));
      for (i64 k = 0; k < analogies(i); ++k) {
        Line l("Str_C");
        w_.add(num(l, first_analogy(i) + k).add("_").add(cls(i)));
      }
      if (!reversible(i)) continue;
      Line rb("RvStrB_C");
      w_.add(cnum(rb, i).add(cls(i)));
      for (i64 k = 0; k < analogies(i); ++k) {
        Line l("RvStr_C");
        w_.add(num(l, first_analogy(i) + k).add("_").add(cls(i)));
      }
    }
    for (i64 i = 1; i <= n_; ++i) {
      for (i64 p = 1; p <= cls_(i, Cls::NFwdStr); ++p) {
        Line l("StrP");
        w_.add(num(l, p).add("_").add(cls(i))).n();
      }
      if (!reversible(i)) continue;
      for (i64 p = 1; p <= cls_(i, Cls::NRevStr); ++p) {
        Line l("RvStrP");
        w_.add(num(l, p).add("_").add(cls(i))).n();
      }
    }
    const i64 lumps = hdr_(Hdr::NLumps);
    for (i64 k = 1; k <= nsel_; ++k) {
      const i64 np = std::min<i64>(sel_(k, Sel::NParams), SEL_REAL_WORDS);
      if (early) {
        for (i64 p = 1; p <= np; ++p) {
          Line l("PGP");
          w_.add(num(l, p).add("_").add(sel(k))).n();
        }
        continue;
      }
      for (std::string_view suffix : {"_Mul", "_X_G_Lmp", "_X_C_Lmp"})
        w_.add(Line(sel(k)).add(suffix)).n().stream(kStreamSel);
      for (i64 s = 3; s <= lumps; ++s) w_.add(Line(sel(k)).add("_Fd_").add(spc(s))).n().stream(kStreamSel);
      // The names above already cover parameters 1 to max(lumps, 2) + 1, so numbering resumes one
      // later. With 6 lumps and np = 9, three suffixes and four species make 7, then PGP8 and PGP9
      // follow. np limits these last names only.
      for (i64 p = std::max<i64>(lumps, 2) + 2; p <= np; ++p) {
        Line l("PGP");
        w_.add(num(l, p).add("_").add(sel(k))).n().stream(kStreamSel);
      }
    }
    i64 singles = 0, last_stream = kStreamSel;
    for (i64 g = 1; g <= ngrp_; ++g) {
      const i64 np = act_(g, Act::NParams);
      const bool base = act_(g, Act::Method) == kMethodFromCatalyst;
      if (np == 1) {
        const i64 order = ++singles;
        // The stream goes by the place among one-parameter groups, not by group number: the second
        // gets 60, the fourth 61, the fifth and later 21, the first and third none.
        const i64 m = order == 2 ? 60 : order == 4 ? 61 : order >= 5 ? 21 : 0;
        if (m > 0) last_stream = m;
        w_.add(Line("P_Act_").add(grp(g)));
        // A group whose base comes from the catalyst has its first parameter left unflagged, since
        // inlet_equations() writes an "ActBase" equation for it.
        if (!base) w_.n();
        w_.stream(early ? 0 : m);
        continue;
      }
      for (i64 p = 1; p <= np; ++p) {
        Line l("P");
        w_.add(num(l, p).add("_Act_").add(grp(g)));
        if (!(base && p == 1)) w_.n();
      }
    }
    // Takes the last stream chosen in the group loop: 50 with fewer than two one-parameter groups,
    // 60 with two or three, 61 with four, 21 with more.
    w_.add("Coke_H_To_C_Ratio", Label::Weight).n().stream(early ? 0 : last_stream);
    w_.add("Coke_CH4_Factor").n();
    w_.add("Cat_L_B_Site_Ratio").n();
    w_.add("Cat_Si_Al_Ratio").n();
    w_.add("Cat_RA_Earth_Fact").n();
    w_.add("Cat_Surf_Area", Label::Area).n();
    w_.add("Cat_Pore_Vol", Label::Volume).n();
    w_.add("Cat_Fresh_Pct", Label::Percent).n();
    // This name exists for one light form only, so the positions of everything after it depend on
    // that option.
    if (Words<KinOpt, const i64>(a_.kin_options)(KinOpt::LightForm) == kZsm5Delumping)
      w_.add("Cat_ZSM5_Mass_Pct", Label::Percent).n();
    w_.add("Rcls_Rcoef_Tref", Label::Temperature).n();
    for (i64 i = 1; i <= n_; ++i) {
      Line l("Ref_k_C");
      w_.add(cnum(l, i).add(cls(i)));
    }
    rate_parameters();
    extended_coefficients();
  }

  // Independent rate parameters at their computed positions.
  void rate_parameters() {
    const i64 q = *a_.count;
    const i64 n1 = std::max<i64>(cnt_(Cnt::NRateRxn), 0);
    const i64 b = q + std::max<i64>(cnt_(Cnt::NSpecialParams), 0);
    i64 t = 0, j = 0, factors = 0;
    // Stopping at n1 keeps the "A" names from running into the "Ea" block.
    for (i64 r = 1; r <= nrxn_ && t < n1; ++r) {
      const i64 cat = rec_(r, Rx::RateCat);
      if (rec_(r, Rx::RateNo) <= 0 || (cat != 1 && cat != 3)) continue;
      ++t;
      Line a, e;
      if (cat == 1) {
        // j numbers the own-rate reactions alone, while t numbers both categories: categories 1,
        // 3, 1 give A_Ind(1), an "A_AInd_" name and A_Ind(2).
        ++j;
        num(a.add("A_Ind("), j).add(")");
        num(e.add("Ea_R_Ind("), j).add(")");
      } else {
        letters_species(a.add("A_AInd_"), r);
        letters_species(e.add("Ea_R_AInd_"), r);
      }
      w_.put(b + t, a);
      w_.n();
      w_.put(b + n1 + t, e);
      w_.n();
      if (cat != 1 || rec_(r, Rx::Reversible) <= 0) continue;
      for (std::string_view p : {"Kr_Fact(", "Kr_c1(", "Kr_c2(", "Kr_c3(", "Kr_c4("}) {
        Line l(p);
        w_.put(b + 2 * n1 + (++factors), num(l, j).add(")"));
        w_.n();
      }
    }
    *a_.count = b + 2 * n1 + factors;
  }

  // Three separate passes put all reactant names first, then all product names, then all group
  // names. Merging them would interleave the reactions and change the positions.
  void extended_coefficients() {
    for (i64 e = 1; e <= next_; ++e) {
      const i64 r = ext_reaction(e);
      // Form 431 is skipped for reactants but not in the product pass below.
      if (r == 0 || rec_(r, Rx::Form) == kForm431 || fixed_groups(r)) continue;
      const bool groups = rec_(r, Rx::Form) == kForm601;
      for (i64 k = a_.reac_start[r - 1]; k < a_.reac_start[r]; ++k) {
        Line l;
        if (rec_(r, Rx::RateCat) == 1) {
          num(l.add("R"), r).add("_");
        } else {
          class_letters(l.add("AR_"), rec_(r, Rx::ClassNo));
          l.add("_");
        }
        l.add(spc(a_.reac_species[k - 1])).add(groups ? "_ORD" : "_RC");
        w_.add(l).n().stream(kStreamCoef);
      }
    }
    for (i64 e = 1; e <= next_; ++e) {
      const i64 r = ext_reaction(e);
      if (r == 0 || fixed_groups(r)) continue;
      const bool groups = rec_(r, Rx::Form) == kForm601;
      const bool counted = atom_balanced(r);
      // Two coefficients are held back for the carbon and hydrogen balances: of 5 products, at
      // most the first 3 that contain both elements are flagged and the rest stay unflagged.
      i64 balance = counted ? product_count(a_.prod_start, r) - 2 : 0;
      for (i64 k = a_.prod_start[r - 1]; k < a_.prod_start[r]; ++k) {
        const i64 s = a_.prod_species[k - 1];
        Line l("R");
        num(l, r).add("_").add(spc(s)).add(groups ? "_CPC" : "_PC");
        w_.add(l);
        if (groups) continue;
        // The range test comes first because the species number indexes the atom table.
        const bool carbon_hydrogen = s >= 1 && s <= MAX_SPECIES && atoms_(s, Atom::C) >= 1 && atoms_(s, Atom::H) >= 1;
        if (!counted) {
          w_.n().stream(kStreamCoef);
        } else if (balance > 0 && carbon_hydrogen) {
          w_.n().stream(kStreamCoef);
          --balance;
        }
      }
    }
    for (i64 e = 1; e <= next_; ++e) {
      const i64 r = ext_reaction(e);
      if (r == 0 || rec_(r, Rx::Form) != kForm601 || rec_(r, Rx::GroupKind) != 0) continue;
      // The group count is indexed by the extended reaction e, while the record is read by the
      // internal reaction r.
      const i64 g = a_.ext_rxn_ngroup[e - 1];
      for (i64 q = 1; q <= g; ++q) {
        Line l("R");
        num(num(l, r).add("_PGRP_"), q);
        w_.add(l);
        // The last group stays unflagged, to pair with the one "Pgrp Coeff Sum" equation: with 3
        // groups, 1 and 2 are flagged.
        if (q < g) w_.n().stream(kStreamCoef);
      }
    }
  }

  void inlet_equations() {
    for (i64 i = 1; i <= n_; ++i) {
      Line b("Str Ref C");
      w_.add(cnum(b, i).add(cls(i)));
      for (i64 k = 0; k < analogies(i); ++k) {
        Line l("Str Corr C");
        w_.add(num(l, first_analogy(i) + k).add("_").add(cls(i)));
      }
      if (!reversible(i)) continue;
      Line rb("Rev Str Ref C");
      w_.add(cnum(rb, i).add(cls(i)));
      for (i64 k = 0; k < analogies(i); ++k) {
        Line l("Rev Str Corr C");
        w_.add(num(l, first_analogy(i) + k).add("_").add(cls(i)));
      }
    }
    for (i64 g = 1; g <= ngrp_; ++g)
      if (act_(g, Act::Method) == kMethodFromCatalyst) w_.add(Line("ActBase ").add(grp(g)));
    for (i64 i = 1; i <= n_; ++i) {
      Line l("Ref k C");
      w_.add(cnum(l, i).add(cls(i)));
    }
    for (i64 e = 1; e <= next_; ++e) {
      const i64 r = ext_reaction(e);
      if (r == 0 || rec_(r, Rx::Form) == kForm431 || fixed_groups(r)) continue;
      Line head("ExtRxn ");
      num(head, r);
      if (atom_balanced(r)) {
        // Each name starts from a fresh copy of head, because add() extends the line it is called
        // on.
        w_.add(Line(head.view()).add(" C Atom Bal"));
        w_.add(Line(head.view()).add(" H Atom Bal"));
      } else if (rec_(r, Rx::Form) == kForm601) {
        w_.add(Line(head.view()).add(" Pgrp Coeff Sum"));
        for (i64 k = a_.prod_start[r - 1]; k < a_.prod_start[r]; ++k) {
          Line l("R");
          num(l, r).add(" ").add(spc(a_.prod_species[k - 1])).add(" prod coef");
          w_.add(l);
        }
      }
    }
    w_.add("AMW_Coke");
    // The earlier form ends here, six names shorter.
    if (a_.earlier_form) return;
    for (std::string_view s : {"Moles_Coke_Yld_In", "Mol_In_Coke_C_Yld", "Mol_In_Coke_H_Yld", "Mol_In_Coke_O_Yld",
                               "Mol_In_Coke_N_Yld", "Mol_In_Coke_S_Yld"})
      w_.add(s);
  }

  void point_equations() {
    for (i64 i = 1; i <= n_; ++i) w_.add(Line("k_").add(cls(i)));
    for (i64 i = 1; i <= n_; ++i)
      if (reversible(i)) w_.add(Line("LnKRev_").add(cls(i)));
    reversible_own_rates("LnKrev_Ind(");
    for (i64 g = 1; g <= ngrp_; ++g) w_.add(Line("Acls_").add(grp(g)));
    for (i64 i = 1; i <= n_; ++i) w_.add(Line("Af_").add(cls(i)));
    // The species come before the fixed coke names here, the reverse of point_variables(), so a
    // position in one list does not carry over to the other.
    if (net_gen_)
      for (i64 s = 1; s <= nspc_; ++s) w_.add(Line("Net Gener ").add(spc(s)));
    for (std::string_view s : {"NetGen FCC_CCoke", "NetGen FCC_MCoke", "NetGen Pre_C_Coke", "NetGen Free Hydrogen",
                               "NetGen H2 by Coke", "NetGen CH4 by Coke", "NetGen FCC_C_Coke", "NetGen FCC_H_Coke",
                               "NetGen FCC_O_Coke", "NetGen FCC_N_Coke", "NetGen FCC_S_Coke"})
      w_.add(s);
  }

  void mole_balances() {
    for (i64 s = 1; s <= nspc_; ++s) w_.add(Line("dMol/dZ ").add(spc(s)));
    for (std::string_view s :
         {"dMol/dZ C Coke", "dMol/dZ H Coke", "dMol/dZ O Coke", "dMol/dZ N Coke", "dMol/dZ S Coke",
          "dMol/dz Catalytic Coke", "dMol/dz Contamint Coke", "dMol/dZ Free Hydrogen", "Moles FCC Coke Yld"})
      w_.add(s);
  }

  const DescArgs& a_;
  Writer w_;
  Words<Cnt, const i64> cnt_;
  Words<Hdr, const i64> hdr_;
  Rec<Cls, CLASS_RECORD_WORDS, const i64> cls_;
  Rec<Sel, SEL_INT_WORDS, const i64> sel_;
  Rec<Act, ACT_RECORD_WORDS, const i64> act_;
  Rec<Rx, RXN_RECORD_WORDS, const i64> rec_;
  Rec<Atom, ATOM_WORDS, const i64> atoms_;
  i64 n_ = 0, nsel_ = 0, ngrp_ = 0, nrxn_ = 0, next_ = 0, nspc_ = 0;
  bool net_gen_ = false;
};

}  // namespace

void describe(const DescArgs& a) {
  // Any other kind leaves the arrays and the count as they were. The count is not reset for valid
  // kinds either: names are appended to what the caller passes in.
  if (a.kind != 1 && a.kind != 2) return;
  Describer(a).run();
}

}  // namespace fcc::kin
