// A small network with one reaction of each kind the kinetic blocks treat
// differently, post-processed and counted as a generated network is, then
// given the states, catalytic flags, carbon numbers and key species the
// blocks read. Options add light species, the ZSM-5 correction, every
// base-activity group and form-701 reactions that make coke.
#pragma once

#include <string>

#include "kinetics/blocks/kinblocks.h"
#include "tests/support/synthetic_net.h"

namespace kintest {

struct NetOptions {
  i64 light = 0;         // light species after the vapour species
  bool zsm5 = false;     // light-species form 203, the ZSM-5 groups and the seventh catalyst property
  bool base = false;     // method-202 groups of ids 7, 6, 4 (and 23, 24 with the ZSM-5 groups)
  bool coke = false;     // form-701 reactions that make the catalytic and metal coke, and pre-coke
  bool vapour_h2 = false;  // hydrogen and methane among the vapour species
};

struct RateNet : SyntheticNet {
  i64 sa = 0, sb = 0, sc = 0, sd = 0, se = 0;
  i64 first_light = 0;
  i64 sk = 0, sm = 0, sp = 0, sfh = 0, so = 0, sn = 0, ss = 0;
  // Class reactions: 1 plain, 2 X-power (class 1); 3 plain, 4 X-power,
  // 5 forward only (reversible class 2); 6 own rate constant, reversible
  // (class 3); 19 own rate constant in the reversible class 2.
  // Independent: 7 irreversible (catalytic), 8 reversible with unequal
  // orders (integer form 100), 9 forward only (catalytic), 10 switched off, 11 non-integer
  // orders (catalytic), 12 second order in one reactant.
  // Extended: 13 form 411, 14 form 421 (reversible), 15 form 431, 16 to 18
  // form 601 of sources 0, 1, 2. With coke: 20 A to catalytic coke, 21 B to
  // metal coke (form 701), 22 C to pre-coke and free hydrogen (and the
  // first light species).
  i64 r[23] = {};
  static constexpr i64 kGroups = 12;
  static constexpr i64 kMethods[kGroups] = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 299};
  static constexpr i64 kParams[kGroups] = {1, 6, 2, 5, 1, 2, 1, 6, 1, 6, 6, 1};
  NetOptions opt;

  explicit RateNet(NetOptions o = {}) : opt(o) {
    MechSlot& m = s();
    sa = species("A", kCatLump);
    sb = species("B", kCatLump);
    sc = species("C", kCatLump);
    sd = species("D", kCatLump);
    se = species("E", kCatLump);
    first_light = sa + 5;
    for (i64 k = 1; k <= o.light; ++k) species("L" + std::to_string(k), kCatLight);
    sk = species("KCOKE", kCatPseudo);
    sm = species("MCOKE", kCatPseudo);
    sp = species("PCOKE", kCatPseudo);
    sfh = species("FREEH", kCatPseudo);
    so = species("OCOKE", kCatPseudo);
    sn = species("NCOKE", kCatPseudo);
    ss = species("SCOKE", kCatPseudo);
    ranges(5 + o.light, 0);
    m.header()(Hdr::NLumps) = 5;
    m.header()(Hdr::NLight) = o.light;
    m.header()(Hdr::LastC4Light) = 5 + o.light;  // the light species are the C lump's parts
    m.kin_options()(KinOpt::MoleBalanceForm) = 20;
    m.kin_options()(KinOpt::UnitSet) = 62;
    m.kin_options()(KinOpt::ModeRate) = kModeAll;
    m.kin_options()(KinOpt::ModeExt) = kModeForm301;
    m.kin_options()(KinOpt::LightForm) = o.zsm5 ? 203 : 202;
    Words<Key> key = m.keys();
    key(Key::CLump) = sa;
    key(Key::GLump) = sb;
    key(Key::Water) = se;  // the species placed last in the final vapour
    key(Key::CatCoke) = sk;
    key(Key::MetCoke) = sm;
    key(Key::PreCoke) = sp;
    key(Key::FreeH) = sfh;
    key(Key::OCoke) = so;
    key(Key::NCoke) = sn;
    key(Key::SCoke) = ss;
    key(Key::H2) = o.vapour_h2 ? sd : 0;
    key(Key::Methane) = o.vapour_h2 ? se : 0;
    if (o.zsm5) SyntheticNet::b().CatalystOptions[0] = kCatalystZsm5;

    // Classes: 2 is reversible; 4 has no reactions and no activity groups.
    for (i64 k = 1; k <= MAX_RXN_CLASS; ++k) m.classes()(k, Cls::AnalogyMin) = kAnalogyMinPreset;
    const char* names[] = {"ClsOne", "ClsTwo", "ClsThree", "ClsFour"};
    for (i64 k = 1; k <= 4; ++k) {
      ClsRec cl = m.classes();
      cl(k, Cls::Code) = 800 + k;
      cl(k, Cls::NFwdStr) = 3;
      cl(k, Cls::FwdStrForm) = 100 + k % 3 + 1;  // 102, 103, 101, 102
      cl(k, Cls::RecordNo) = k;
      cl(k, Cls::BaseCN) = 4;
      m.class_name(k).assign(names[k - 1]);
    }
    m.classes()(2, Cls::Reversible) = 1;
    m.classes()(2, Cls::NRevStr) = 3;
    m.classes()(2, Cls::RevStrForm) = 101;
    m.counts()(Cnt::NClasses) = 4;

    // Activity groups of every method and an unknown code; the method-202
    // group has id 5 (the base acidity). Optionally the other base
    // activities and the ZSM-5 groups.
    auto group = [&](i64 id, i64 params, i64 method) {
      const i64 g = ++m.counts()(Cnt::NActGroups);
      m.groups()(g, Act::Id) = id;
      m.groups()(g, Act::NParams) = params;
      m.groups()(g, Act::Method) = method;
      m.group_name(g).assign("Grp" + std::to_string(g));
    };
    for (i64 g = 1; g <= kGroups; ++g) group(g == 2 ? 5 : (g == 12 && o.zsm5 ? 22 : 100 + g), kParams[g - 1],
                                             kMethods[g - 1]);
    if (o.base) {
      group(7, 2, 202);
      group(6, 2, 202);
      group(4, 1, 202);
      if (o.zsm5) {
        group(23, 1, 202);
        group(24, 1, 202);
      }
    }
    const i64 starts[] = {1, 5, 10, 13, 13}, list[] = {1, 3, 4, 8, 2, 5, 6, 7, 9, 10, 11, 12};
    for (int k = 0; k < 5; ++k) m.ClassGroupStart[k] = starts[k];
    for (int k = 0; k < 12; ++k) m.ClassGroupList[k] = list[k];
    key(Key::HA1Lump) = sd;
    key(Key::RA1Lump) = se;

    // Selectivity classes: 1 and 2 for the calculated group reaction (and
    // class 1 for the light species of form 202), 3 for those of form 203.
    m.counts()(Cnt::NSelClasses) = 3;
    m.sel_classes()(1, Sel::NParams) = 6;
    m.sel_classes()(2, Sel::NParams) = 6;
    m.sel_classes()(3, Sel::NParams) = 10;
    m.sel_name(1).assign("SelOne");
    m.sel_name(2).assign("SelTwo");
    m.sel_name(3).assign("SelThree");

    auto cls_rxn = [&](std::vector<Entry> re, std::vector<Entry> pr, i64 w8, i64 c, i64 cn, i64 rate_form = 0) {
      const i64 k = reaction(re, pr, kForm701, w8);
      rec()(k, Rx::ClassNo) = c;
      rec()(k, Rx::Analogy) = cn;
      rec()(k, Rx::RateForm) = rate_form;
      return k;
    };
    r[1] = cls_rxn({{sa, 1}}, {{sb, 1}}, 2, 1, 3);
    r[2] = cls_rxn({{sa, 1}}, {{sc, 1}}, 2, 1, 4, kRateFormXPower);
    r[3] = cls_rxn({{sb, 1}}, {{sc, 1}}, 2, 2, 5);
    r[4] = cls_rxn({{sb, 1}}, {{sd, 1}}, 2, 2, 6, kRateFormXPower);
    r[5] = cls_rxn({{sc, 1}}, {{sd, 1}}, 2, 2, 5);
    r[6] = cls_rxn({{sd, 1}}, {{se, 1}}, 3, 3, 2);
    rec()(r[6], Rx::Reversible) = 1;
    r[7] = reaction({{sa, 1}, {sb, 1}}, {{sc, 1}}, kForm701, 1);
    r[8] = reaction({{sa, 1}}, {{sb, 1}, {se, 1}}, 100, 1, 1);
    r[9] = reaction({{sb, 1}}, {{se, 1}}, kForm701, 1, 1);
    r[10] = reaction({{sc, 1}}, {{sa, 1}}, kForm701, 1, 1);
    r[11] = reaction({{sd, 1.5}}, {{se, 0.5}}, kForm201, 1, 1);
    r[12] = reaction({{sa, 2}}, {{sd, 1}}, kForm701, 1);
    r[13] = reaction({{sa, 1}, {sb, 1}}, {{sc, 1}, {sd, 1}}, kForm411, 1, 0, kKindGroup);
    r[14] = reaction({{sa, 1}}, {{sb, 1}}, kForm421, 1, 1, kKindGroup);
    r[15] = reaction({{sb, 1}}, {{sc, 1}}, kForm431, 1, 0, kKindGroup);
    r[16] = reaction({{sa, 1}}, {{sb, 1}, {sc, 1}}, kForm601, 1, 0, kKindGroup);
    r[17] = reaction({{sa, 1}}, {{sb, 1}}, kForm601, 1, 0, kKindGroup);
    rec()(r[17], Rx::GroupKind) = kGroupData;
    r[18] = reaction({{sa, 1}}, {{sb, 1}, {sc, 1}}, kForm601, 1, 0, kKindGroup);
    rec()(r[18], Rx::GroupKind) = kGroupCalculated;
    r[19] = cls_rxn({{sc, 1}}, {{sb, 1}}, 3, 2, 5);
    if (o.coke) {
      r[20] = reaction({{sa, 1}}, {{sk, 3}}, kForm701, 1);
      r[21] = reaction({{sb, 1}}, {{sm, 2}}, kForm701, 1);
      std::vector<Entry> made = {{sp, 2}, {sfh, 1}};
      if (o.light > 0) made.push_back({first_light, 0.5});  // a light species: no net generation of its own
      r[22] = reaction({{sc, 1}}, made, 100, 1);
    }
    extended(r[13]);
    extended(r[14]);
    extended(r[15]);
    group_reactions(r[16], r[17], r[18], sb, sc);
  }

  // Post-processing and counting, then what the blocks read beyond them.
  i64 finish() {
    i64 e = run_postprocess();
    if (e == 0) e = run_count();
    MechSlot& m = s();
    for (i64 k = 1; k <= m.NIntRxn; ++k) rec()(k, Rx::Word16) = 1;
    rec()(r[5], Rx::Word16) = -1;
    rec()(r[9], Rx::Word16) = -1;
    rec()(r[10], Rx::Word16) = 0;
    for (i64 k : {7, 9, 11}) rec()(r[k], Rx::Word26) = 1;
    // The reversible class's reverse carbon numbers: C 5 (reaction 3), D 6
    // (reactions 4, 5), and B through its parent lump D (reaction 19).
    m.atoms()(sc, Atom::C) = 5;
    m.atoms()(sd, Atom::C) = 6;
    m.atoms()(sb, Atom::C) = 99;
    m.species()(sb, Spc::Related1) = sd;
    // Atoms of the form-411 reaction's species for its balances.
    m.atoms()(sa, Atom::H) = 8;
    m.atoms()(sb, Atom::H) = 10;
    m.atoms()(sc, Atom::H) = 12;
    m.atoms()(sd, Atom::H) = 14;
    m.atoms()(sa, Atom::C) = 3;
    m.atoms()(se, Atom::C) = 2;
    // The light species' selectivity classes; the calculated groups' slopes.
    for (i64 k = 0; k < opt.light; ++k) m.species()(first_light + k, Spc::SelClass) = opt.zsm5 ? 3 : 1;
    GrpRec g = m.group_data();
    for (i64 q = 0; q < 6; ++q) {
      g.word(4, 16 + q) = 0.1 * static_cast<double>(q + 1);
      g.word(5, 16 + q) = -0.05 * static_cast<double>(q + 2);
    }
    return e;
  }
};

}  // namespace kintest
