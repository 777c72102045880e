// A small network that reaches what the built-in one does not: a reversible
// class, reversible and analogy-rated reactions with rates of their own, a
// special-rate reaction, an X-power reaction, extended reactions of forms
// 411 and 431, and group reactions whose groups are variables, data and
// calculated; post-processed and counted like a generated network.
#pragma once

#include <string>

#include "tests/support/synthetic_net.h"

namespace kintest {

struct ExtendedNet : SyntheticNet {
  i64 sa = 0, sb = 0, sc = 0, sd = 0;  // species A, B, C, D
  // Reactions: class reactions r1 (X-power) and r2; r3 reversible with its
  // own rate; r4 analogy-rated with its own rate; r5 special; r6 form 411;
  // r7 form 431; r8, r9, r10 group reactions (variables, data, calculated).
  i64 r[11] = {};

  ExtendedNet() {
    MechSlot& m = s();
    sa = species("A", kCatLump);
    sb = species("B", kCatLump);
    sc = species("C", kCatLump);
    sd = species("D", kCatLump);
    ranges(4, 0);
    m.header()(Hdr::NLumps) = 4;
    m.kin_options()(KinOpt::ModeRate) = kModeAll;
    m.kin_options()(KinOpt::ModeExt) = kModeAll;
    m.kin_options()(KinOpt::LightForm) = 202;

    // Classes: 2 is reversible; their "C" numbers 0, 7, 12.
    const char* class_names[] = {"ClsOne", "ClsTwo", "ClsThree"};
    const i64 base_cn[] = {0, 7, 12};
    for (i64 k = 1; k <= MAX_RXN_CLASS; ++k) m.classes()(k, Cls::AnalogyMin) = kAnalogyMinPreset;
    for (i64 k = 1; k <= 3; ++k) {
      ClsRec cl = m.classes();
      cl(k, Cls::Code) = 700 + k;
      cl(k, Cls::NFwdStr) = 3;
      cl(k, Cls::FwdStrForm) = 101;
      cl(k, Cls::RateForm) = 1;
      cl(k, Cls::BaseCN) = base_cn[k - 1];
      cl(k, Cls::RecordNo) = k;
      m.class_name(k).assign(class_names[k - 1]);
    }
    m.classes()(2, Cls::Reversible) = 1;
    m.classes()(2, Cls::NRevStr) = 2;
    m.classes()(2, Cls::RevStrForm) = 102;
    m.counts()(Cnt::NClasses) = 3;
    // Activity groups: method 202 with one parameter, 203 with two, 201
    // with one; class 1 takes group 1, class 2 groups 2 and 3.
    const char* group_names[] = {"GrpBase", "GrpDecay", "GrpConst"};
    const i64 params[] = {1, 2, 1}, methods[] = {202, 203, 201};
    for (i64 g = 1; g <= 3; ++g) {
      m.groups()(g, Act::Id) = g;
      m.groups()(g, Act::NParams) = params[g - 1];
      m.groups()(g, Act::Method) = methods[g - 1];
      m.group_name(g).assign(group_names[g - 1]);
    }
    m.counts()(Cnt::NActGroups) = 3;
    const i64 starts[] = {1, 2, 4, 4}, list[] = {1, 2, 3};
    for (int k = 0; k < 4; ++k) m.ClassGroupStart[k] = starts[k];
    for (int k = 0; k < 3; ++k) m.ClassGroupList[k] = list[k];
    for (i64 k = 1; k <= 3; ++k) m.classes()(k, Cls::NGroups) = starts[k] - starts[k - 1];
    // Selectivity classes of 20 and 22 parameters.
    m.counts()(Cnt::NSelClasses) = 2;
    m.sel_classes()(1, Sel::NParams) = 20;
    m.sel_classes()(2, Sel::NParams) = 22;
    m.sel_name(1).assign("SelLight");
    m.sel_name(2).assign("SelHeavy");
    for (i64 p = 1; p <= 22; ++p) m.sel_values()(2, static_cast<int>(p)) = 0.5 * static_cast<double>(p);

    r[1] = reaction({{sa, 1}}, {{sb, 1}}, kForm701, 2);
    rec()(r[1], Rx::ClassNo) = 1;
    rec()(r[1], Rx::Analogy) = 3;
    rec()(r[1], Rx::RateForm) = kRateFormXPower;
    rec()(r[1], Rx::ClassCode) = 11;
    r[2] = reaction({{sa, 1}}, {{sc, 1}}, kForm701, 2);
    rec()(r[2], Rx::ClassNo) = 2;
    rec()(r[2], Rx::Analogy) = 5;
    r[3] = reaction({{sb, 1}}, {{sc, 1}}, kForm701, 1, 1);
    r[4] = reaction({{sc, 1}}, {{sa, 1}}, kForm701, 3);
    rec()(r[4], Rx::ClassNo) = 3;
    rec()(r[4], Rx::Analogy) = 12;
    r[5] = reaction({{sa, 1}}, {{sb, 1}}, kForm201, 5);
    r[6] = reaction({{sa, 1}, {sb, 1}}, {{sb, 1}, {sc, 1}, {sd, 1}}, kForm411, 1, 0, kKindGroup);
    r[7] = reaction({{sa, 1}}, {{sc, 1}}, kForm431, 1, 0, kKindGroup);
    r[8] = reaction({{sa, 1}}, {{sb, 1}, {sc, 1}}, kForm601, 1, 0, kKindGroup);
    r[9] = reaction({{sa, 1}}, {{sb, 1}}, kForm601, 1, 0, kKindGroup);
    rec()(r[9], Rx::GroupKind) = kGroupData;
    r[10] = reaction({{sa, 1}}, {{sb, 1}, {sc, 1}}, kForm601, 1, 0, kKindGroup);
    rec()(r[10], Rx::GroupKind) = kGroupCalculated;
    extended(r[6]);
    extended(r[7]);
    group_reactions(r[8], r[9], r[10], sb, sc);
  }

  // Post-processing and counting; the error count after them.
  i64 finish() {
    const i64 e = run_postprocess();
    return e != 0 ? e : run_count();
  }
};

}  // namespace kintest
