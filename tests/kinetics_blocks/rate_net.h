// A small network with one reaction of each kind the rate block treats
// differently, post-processed and counted as a generated network is, then
// given the states, catalytic flags, carbon numbers and key species the
// blocks read.
#pragma once

#include "kinetics/blocks/kinblocks.h"
#include "tests/support/synthetic_net.h"

namespace kintest {

struct RateNet : SyntheticNet {
  i64 sa = 0, sb = 0, sc = 0, sd = 0, se = 0;
  // Class reactions: 1 plain, 2 X-power (class 1); 3 plain, 4 X-power,
  // 5 forward only (reversible class 2); 6 own rate constant, reversible
  // (class 3); 19 own rate constant in the reversible class 2.
  // Independent: 7 irreversible (catalytic), 8 reversible with unequal
  // orders, 9 forward only (catalytic), 10 switched off, 11 non-integer
  // orders (catalytic), 12 second order in one reactant.
  // Extended: 13 form 411, 14 form 421 (reversible), 15 form 431, 16 to 18
  // form 601 of sources 0, 1, 2.
  i64 r[20] = {};
  static constexpr i64 kGroups = 12;
  static constexpr i64 kMethods[kGroups] = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 299};
  static constexpr i64 kParams[kGroups] = {1, 1, 2, 5, 1, 2, 1, 6, 1, 6, 6, 1};

  RateNet() {
    MechSlot& m = s();
    sa = species("A", kCatLump);
    sb = species("B", kCatLump);
    sc = species("C", kCatLump);
    sd = species("D", kCatLump);
    se = species("E", kCatLump);
    ranges(5, 0);
    m.header()(Hdr::NLumps) = 5;
    m.kin_options()(KinOpt::MoleBalanceForm) = 20;
    m.kin_options()(KinOpt::UnitSet) = 62;
    m.kin_options()(KinOpt::ModeRate) = kModeAll;
    m.kin_options()(KinOpt::ModeExt) = kModeForm301;
    m.kin_options()(KinOpt::LightForm) = 202;

    // Classes: 2 is reversible; 4 has no reactions and no activity groups.
    for (i64 k = 1; k <= MAX_RXN_CLASS; ++k) m.classes()(k, Cls::AnalogyMin) = kAnalogyMinPreset;
    const char* names[] = {"ClsOne", "ClsTwo", "ClsThree", "ClsFour"};
    for (i64 k = 1; k <= 4; ++k) {
      ClsRec cl = m.classes();
      cl(k, Cls::Code) = 800 + k;
      cl(k, Cls::NFwdStr) = 3;
      cl(k, Cls::FwdStrForm) = 101;
      cl(k, Cls::RecordNo) = k;
      m.class_name(k).assign(names[k - 1]);
    }
    m.classes()(2, Cls::Reversible) = 1;
    m.classes()(2, Cls::NRevStr) = 3;
    m.classes()(2, Cls::RevStrForm) = 102;
    m.counts()(Cnt::NClasses) = 4;

    // Activity groups of every method and an unknown code.
    for (i64 g = 1; g <= kGroups; ++g) {
      m.groups()(g, Act::Id) = g;
      m.groups()(g, Act::NParams) = kParams[g - 1];
      m.groups()(g, Act::Method) = kMethods[g - 1];
      m.group_name(g).assign("Grp" + std::to_string(g));
    }
    m.counts()(Cnt::NActGroups) = kGroups;
    const i64 starts[] = {1, 5, 10, 13, 13}, list[] = {1, 3, 4, 8, 2, 5, 6, 7, 9, 10, 11, 12};
    for (int k = 0; k < 5; ++k) m.ClassGroupStart[k] = starts[k];
    for (int k = 0; k < 12; ++k) m.ClassGroupList[k] = list[k];
    m.keys()(Key::HA1Lump) = sd;
    m.keys()(Key::RA1Lump) = se;

    // Selectivity classes for the calculated group reaction.
    m.counts()(Cnt::NSelClasses) = 2;
    m.sel_classes()(1, Sel::NParams) = 6;
    m.sel_classes()(2, Sel::NParams) = 6;
    m.sel_name(1).assign("SelOne");
    m.sel_name(2).assign("SelTwo");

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
    r[8] = reaction({{sa, 1}}, {{sb, 1}, {se, 1}}, kForm701, 1, 1);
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
    extended(r[13]);
    extended(r[14]);
    extended(r[15]);
    extended(r[16], 2, {{{1, 1.0}}, {{2, 1.0}}});
    extended(r[17], 1, {{{1, 0.5}}});
    extended(r[18], 2, {{{1, 2.0}}, {{1, 1.0}, {2, 4.0}}});
    m.NExtGroup = groups();
    m.ExtGroupFrac[2] = 0.4;
    GrpRec g = m.group_data();
    g(4, Grp::Species) = static_cast<double>(sb);
    g(4, Grp::Weight) = 1.0;
    g(5, Grp::Species) = static_cast<double>(sc);
    g(5, Grp::Weight) = 3.0;
    SyntheticNet::b().SpeciesSelClass[sb - 1] = 1;
    SyntheticNet::b().SpeciesSelClass[sc - 1] = 2;
    m.FirstAddinRxn = m.NIntRxn + 1;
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
    return e;
  }
};

}  // namespace kintest
