// Kinetic variable and equation descriptors: every KinCounts offset lands on
// the name of its block, the sections are as long as the counts say, and the
// names, labels, flags and streams of each block.
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "tests/kinetics/describe_call.h"
#include "tests/kinetics/extended_net.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;

// Builds a network, describes one section of it and compares the resulting names, flags, labels
// and streams with lists written out here. The network has to be built first, because the
// descriptor routines read the counts, offsets and records left in the slot. Two networks are
// used: the built-in mechanism, whose expected names are partly derived from its own tables, and
// ExtendedNet, whose short names allow complete lists. Words of KinCounts are quoted by 1-based
// number in the offset lists but indexed from 0 elsewhere, so word 29 is KinCounts[28].
class Descriptors : public fcctest::HostTest {
 protected:
  static std::string unit_label(const char* example) {
    char label[30];
    eqs_int code = 0, err = 0;
    // The expected unit text is obtained from the host rather than written out, so the label test
    // follows whatever spelling the host gives the unit.
    EQS_EUCDEF(example, label, &code, &err, static_cast<eqs_len>(std::strlen(example)), 30);
    std::string l(label, 30);
    l.erase(l.find_last_not_of(' ') + 1);
    return l;
  }
  // The text may have at most 30 characters; a longer one would make the unsigned difference wrap
  // round.
  static std::string pad30(const std::string& s) { return s + std::string(30 - s.size(), ' '); }
  // Positions are 1-based, and a position outside the section throws instead of reading past the
  // list.
  static const std::string& at(const Section& sec, i64 pos) { return sec.names.at(static_cast<std::size_t>(pos - 1)); }
};

struct Offset {
  int word;
  std::string name;
};

// Checks that a word points at the first name of its block. The range assertions come first
// because the position is used as an index; a failing one leaves this helper, while the calling
// test carries on.
void expect_offsets(const MechSlot& s, const Section& sec, const std::vector<Offset>& offsets) {
  for (const Offset& o : offsets) {
    const i64 pos = s.KinCounts[o.word - 1];
    ASSERT_GE(pos, 1) << "word " << o.word;
    ASSERT_LE(pos, static_cast<i64>(sec.names.size())) << "word " << o.word;
    EXPECT_EQ(sec.names[static_cast<std::size_t>(pos - 1)], o.name) << "word " << o.word;
  }
}

TEST_F(Descriptors, BuiltInOffsetsLandOnTheirBlocks) {
  ASSERT_EQ(build_builtin(), 0);
  MechSlot& s = slot();
  auto cls = [&](i64 i) { return std::string(s.class_name(i).trimmed()); };
  const Section fixed = describe(s, 1, 12);
  EXPECT_EQ(fixed.count, s.KinCounts[16]) << "section 12 holds the position-independent variables";
  // Class 1's first analogy number, its "C" number and its first X-power reaction.
  i64 xpower = 0;
  // Running down from the last reaction leaves the lowest-numbered X-power reaction in xpower,
  // whose name opens that block.
  for (i64 r = s.NIntRxn; r >= 1; --r)
    if (s.reactions()(r, Rx::RateForm) == kRateFormXPower) xpower = r;
  ASSERT_GT(xpower, 0);
  const i64 cn = s.classes()(1, Cls::BaseCN);
  // A base carbon number of 0 is left out of the name but its underscore stays: 0 gives "StrB_C_"
  // and 7 gives "StrB_C7_" before the class name.
  const std::string c1 = cn == 0 ? "_" : std::to_string(cn) + "_";
  const i64 xclass = s.reactions()(xpower, Rx::ClassNo);
  ASSERT_TRUE(xclass >= 1 && xclass <= 52);
  // Class 26 gives "Z" and class 27 gives "AA". The assertion above keeps the number within 1 to
  // 52, the range these two cases cover.
  const std::string letters =
      xclass <= 26 ? std::string(1, char('A' + xclass - 1)) : "A" + std::string(1, char('A' + xclass - 27));
  // Two 1-based steps: the start table gives the position of the reaction's first reactant, and
  // that position gives the species number.
  const std::string first_reactant(s.species_id(s.RxnReacSpecies[s.RxnReacStart[xpower - 1] - 1]).trimmed());
  const i64 g1 = 1;
  const std::string group1(s.group_name(g1).trimmed());
  // The parameter number appears in the name only when the group has more than one parameter.
  const std::string first_act = s.groups()(g1, Act::NParams) == 1 ? "P_Act_" + group1 : "P1_Act_" + group1;
  // The offset of an empty block equals that of the block after it, which is why words 31 and 32
  // expect the same name.
  expect_offsets(s, fixed,
                 {{29, "A_" + cls(1)},
                  {30, "Ea_R_" + cls(1)},
                  {31, "Xpwr_" + letters + "_" + first_reactant},  // no reversible class
                  {32, "Xpwr_" + letters + "_" + first_reactant},
                  {33, "StrB_C" + c1 + cls(1)},
                  {34, "StrP1_" + cls(1)},
                  {35, std::string(s.sel_name(1).trimmed()) + "_Mul"},
                  {38, first_act},
                  {36, "Coke_H_To_C_Ratio"},
                  {37, "Cat_L_B_Site_Ratio"},
                  {39, "Rcls_Rcoef_Tref"}});
  // The reference rate constants follow the reference temperature directly, one per class.
  EXPECT_EQ(at(fixed, s.KinCounts[38] + 1), "Ref_k_C" + c1 + cls(1));
  // The position before word 23 closes the class part of the section, so it must be the reference
  // constant of the last class, number 68.
  EXPECT_EQ(
      at(fixed, s.KinCounts[22] - 1), "Ref_k_C" + [&] {
        const i64 c = s.classes()(68, Cls::BaseCN);
        return (c == 0 ? std::string("_") : std::to_string(c) + "_") + cls(68);
      }());
  // No independent rates, special parameters or extended reactions: the
  // section ends where their blocks would begin.
  for (int w : {23, 24, 25, 26, 27, 28}) EXPECT_EQ(s.KinCounts[w - 1], fixed.count + 1) << w;

  const Section point = describe(s, 1, 11);
  EXPECT_EQ(point.count, s.KinCounts[17]) << "section 11 holds the point variables";
  // Words 41 to 43 share a name because the two reverse-constant blocks between the rate constants
  // and the activity classes are empty.
  expect_offsets(s, point,
                 {{40, "k_" + cls(1)},
                  {41, "Acls_" + group1},
                  {42, "Acls_" + group1},
                  {43, "Acls_" + group1},
                  {44, "Af_" + cls(1)},
                  {45, "NG_FCC_CCoke"}});
  EXPECT_EQ(s.KinCounts[45], point.count + 1);
  EXPECT_EQ(describe(s, 2, 22).count, point.count) << "one equation per point variable";
  // The 9 are the balances that follow the counted species: five coke elements, catalytic coke,
  // contaminant coke, free hydrogen and the coke yield.
  EXPECT_EQ(describe(s, 2, 33).count, s.header()(Hdr::NCounted) + 9);
  // The 7 are the closing coke equations, from the molecular weight through the moles to the five
  // elements; the three count words cover the equations before them.
  EXPECT_EQ(describe(s, 2, 21).count, s.KinCounts[10] + s.KinCounts[9] + s.KinCounts[1] + 7);
}

TEST_F(Descriptors, BuiltInStreamsOfTheClassFactorsAndTheSingleParameterGroups) {
  ASSERT_EQ(build_builtin(), 0);
  MechSlot& s = slot();
  const Section fixed = describe(s, 1, 12);
  // Class positions and their streams.
  const std::string want = std::string(16, char(29)) + char(14) + std::string(3, char(29)) + std::string(2, char(15)) +
                           std::string(2, char(29)) + std::string(4, char(14)) + std::string(7, char(29)) +
                           std::string(2, char(14)) + std::string(5, char(29)) + std::string(10, char(16)) +
                           std::string(3, char(15)) + char(16) + char(15) + char(16) + char(16) + char(15) + char(16) +
                           char(15) + char(16) + char(15) + char(16) + char(15) + char(16) + char(15);
  ASSERT_EQ(want.size(), 68u);
  std::string got;
  for (std::size_t i = 0; i < 68; ++i) got += fixed.streams[i];
  EXPECT_EQ(got, want);
  // The next 68 positions, again one per class, all carry stream 17.
  for (std::size_t i = 68; i < 136; ++i) EXPECT_EQ(fixed.streams[i], std::string(1, char(17))) << i;
  // Single-parameter groups: none, 60, none, 61, then 21; the coke ratio
  // takes the last of them.
  std::vector<std::string> singles;
  std::string last = std::string(1, char(50));
  // The activity parameters run from word 38 up to, but not including, word 36, where the coke
  // ratio stands.
  const i64 first = s.KinCounts[37];
  for (i64 p = first; p < s.KinCounts[35]; ++p) {
    // Names of groups with several parameters begin with "P1_Act_" and so on, so this prefix picks
    // out the single-parameter groups.
    if (at(fixed, p).rfind("P_Act_", 0) != 0) continue;
    singles.push_back(fixed.streams[static_cast<std::size_t>(p - 1)]);
  }
  ASSERT_GE(singles.size(), 5u);
  // A dot is the fill character of the stream buffer and means that no stream was given.
  EXPECT_EQ(singles[0], ".");
  EXPECT_EQ(singles[1], std::string(1, char(60)));
  EXPECT_EQ(singles[2], ".");
  EXPECT_EQ(singles[3], std::string(1, char(61)));
  for (std::size_t k = 4; k < singles.size(); ++k) EXPECT_EQ(singles[k], std::string(1, char(21)));
  // The coke ratio carries the same stream as the last single-parameter group before it, here 21.
  EXPECT_EQ(fixed.streams[static_cast<std::size_t>(s.KinCounts[35] - 1)], std::string(1, char(21)));
}

TEST_F(Descriptors, EveryOffsetOfARichNetwork) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0) << out(kUnit1);
  MechSlot& s = n.s();
  const Section fixed = describe(s, 1, 12);
  EXPECT_EQ(fixed.count, s.KinCounts[16]);
  // Here the network has a reversible class, independent rates and extended reactions, so words 31
  // and 32 differ and words 23 to 28 have names to land on. Special parameters are still absent,
  // which makes words 23 and 24 coincide.
  expect_offsets(s, fixed,
                 {{29, "A_ClsOne"},
                  {30, "Ea_R_ClsOne"},
                  {31, "Kr_Fact_ClsTwo"},
                  {32, "Xpwr_A_A"},
                  {33, "StrB_C_ClsOne"},
                  {34, "StrP1_ClsOne"},
                  {35, "SelLight_Mul"},
                  {38, "P_Act_GrpBase"},
                  {36, "Coke_H_To_C_Ratio"},
                  {37, "Cat_L_B_Site_Ratio"},
                  {39, "Rcls_Rcoef_Tref"},
                  {23, "A_Ind(1)"},  // no special parameters
                  {24, "A_Ind(1)"},
                  {25, "Ea_R_Ind(1)"},
                  {26, "Kr_Fact(1)"},
                  {27, "R6_A_RC"},
                  {28, "R8_PGRP_1"}});
  const Section point = describe(s, 1, 11);
  EXPECT_EQ(point.count, s.KinCounts[17]);
  expect_offsets(s, point,
                 {{40, "k_ClsOne"},
                  {41, "LnK_ClsTwo"},
                  {42, "LnKrv_Ind(1)"},
                  {43, "Acls_GrpBase"},
                  {44, "Af_ClsOne"},
                  {45, "NG_FCC_CCoke"}});
}

TEST_F(Descriptors, PositionIndependentBlocksOfARichNetwork) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  MechSlot& s = n.s();
  // Product B has carbon and hydrogen, C has neither, D has both: the
  // form-411 reaction's one free coefficient goes to B.
  s.atoms()(n.sb, Atom::C) = 1;
  // The atoms are set after the build and before the call, since the choice of the free
  // coefficient is made from what the slot holds when it is described. With other values the dots
  // in the "PC" entries of reaction 6 would move.
  s.atoms()(n.sb, Atom::H) = 2;
  s.atoms()(n.sd, Atom::C) = 1;
  s.atoms()(n.sd, Atom::H) = 4;
  // Starting from 10 shows that the count is added to, not replaced. The offsets stay relative to
  // the section, and so do the lists in the result.
  const Section fixed = describe(s, 1, 12, 10);
  EXPECT_EQ(fixed.count, 10 + s.KinCounts[16]) << "names follow the builder's own";
  struct Name {
    std::string name, flag;
    int stream;  // 0: none
  };
  // Compares a run of consecutive names from a 1-based section offset. A flag of "N" marks a fixed
  // value and a dot one that is left free; stream 0 stands for the dot of an unwritten stream.
  auto block = [&](i64 from, const std::vector<Name>& names) {
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::size_t p = static_cast<std::size_t>(from - 1) + k;
      SCOPED_TRACE(names[k].name);
      ASSERT_LT(p, fixed.names.size());
      EXPECT_EQ(fixed.names[p], names[k].name);
      EXPECT_EQ(fixed.flags[p], names[k].flag);
      EXPECT_EQ(fixed.streams[p], names[k].stream == 0 ? "." : std::string(1, char(names[k].stream)));
    }
  };
  // Reverse factors, X-power orders, structural terms and parameters.
  block(s.KinCounts[30], {{"Kr_Fact_ClsTwo", "N", 0},    {"Kr_c1_ClsTwo", "N", 0},     {"Kr_c2_ClsTwo", "N", 0},
                          {"Kr_c3_ClsTwo", "N", 0},      {"Kr_c4_ClsTwo", "N", 0},     {"Xpwr_A_A", "N", 17},
                          {"StrB_C_ClsOne", ".", 0},     {"Str_C3_ClsOne", ".", 0},    {"StrB_C7_ClsTwo", ".", 0},
                          {"Str_C5_ClsTwo", ".", 0},     {"RvStrB_C7_ClsTwo", ".", 0}, {"RvStr_C5_ClsTwo", ".", 0},
                          {"StrB_C12_ClsThree", ".", 0}, {"StrP1_ClsOne", "N", 0},     {"StrP2_ClsOne", "N", 0},
                          {"StrP3_ClsOne", "N", 0},      {"StrP1_ClsTwo", "N", 0},     {"StrP2_ClsTwo", "N", 0},
                          {"StrP3_ClsTwo", "N", 0},      {"RvStrP1_ClsTwo", "N", 0},   {"RvStrP2_ClsTwo", "N", 0},
                          {"StrP1_ClsThree", "N", 0}});
  // Selectivity parameters: three, the lumps from the third, then "PGP" from 6.
  block(s.KinCounts[34], {{"SelLight_Mul", "N", 50},
                          {"SelLight_X_G_Lmp", "N", 50},
                          {"SelLight_X_C_Lmp", "N", 50},
                          {"SelLight_Fd_C", "N", 50},
                          {"SelLight_Fd_D", "N", 50},
                          {"PGP6_SelLight", "N", 50}});
  // The first class has 20 parameters, so offset 19 from the start is its last. The number in the
  // name counts all parameters of the class, including the five with names of their own, which is
  // why "PGP" starts at 6.
  EXPECT_EQ(at(fixed, s.KinCounts[34] + 19), "PGP20_SelLight");
  // Twenty of the first class and 22 of the second make 42, so offset 41 is the last selectivity
  // parameter.
  EXPECT_EQ(at(fixed, s.KinCounts[34] + 41), "PGP22_SelHeavy");
  // Activity parameters: the method-202 group's first is not fixed; the
  // second single-parameter group has stream 60, which the coke ratio takes.
  block(s.KinCounts[37], {{"P_Act_GrpBase", ".", 0},
                          {"P1_Act_GrpDecay", "N", 0},
                          {"P2_Act_GrpDecay", "N", 0},
                          {"P_Act_GrpConst", "N", 60},
                          {"Coke_H_To_C_Ratio", "N", 60},
                          {"Coke_CH4_Factor", "N", 0},
                          {"Cat_L_B_Site_Ratio", "N", 0},
                          {"Cat_Si_Al_Ratio", "N", 0},
                          {"Cat_RA_Earth_Fact", "N", 0},
                          {"Cat_Surf_Area", "N", 0},
                          {"Cat_Pore_Vol", "N", 0},
                          {"Cat_Fresh_Pct", "N", 0},
                          {"Rcls_Rcoef_Tref", "N", 0},
                          {"Ref_k_C_ClsOne", ".", 0},
                          {"Ref_k_C7_ClsTwo", ".", 0},
                          {"Ref_k_C12_ClsThree", ".", 0}});
  // Independent rates: A, then Ea, then the reverse factors of the one reversible.
  block(s.KinCounts[23], {{"A_Ind(1)", "N", 0},
                          {"A_AInd_C_C", "N", 0},
                          {"A_Ind(2)", "N", 0},
                          {"A_Ind(3)", "N", 0},
                          {"A_Ind(4)", "N", 0},
                          {"A_Ind(5)", "N", 0},
                          {"A_Ind(6)", "N", 0},
                          {"Ea_R_Ind(1)", "N", 0},
                          {"Ea_R_AInd_C_C", "N", 0}});
  // One reversible independent rate brings five entries: the factor and four coefficients.
  block(
      s.KinCounts[25],
      {{"Kr_Fact(1)", "N", 0}, {"Kr_c1(1)", "N", 0}, {"Kr_c2(1)", "N", 0}, {"Kr_c3(1)", "N", 0}, {"Kr_c4(1)", "N", 0}});
  // Extended-reaction coefficients and the group coefficients.
  block(s.KinCounts[26], {{"R6_A_RC", "N", 12},
                          {"R6_B_RC", "N", 12},
                          {"R8_A_ORD", "N", 12},
                          {"R6_B_PC", "N", 12},
                          {"R6_C_PC", ".", 0},
                          {"R6_D_PC", ".", 0},
                          {"R7_C_PC", "N", 12},
                          {"R8_B_CPC", ".", 0},
                          {"R8_C_CPC", ".", 0},
                          {"R8_PGRP_1", "N", 12},
                          {"R8_PGRP_2", ".", 0}});
  // The ten positions before the section are not in the lists, so the size is the section length
  // alone.
  EXPECT_EQ(fixed.names.size(), static_cast<std::size_t>(s.KinCounts[16]));
  // Labels.
  for (std::size_t p = 0; p < fixed.names.size(); ++p) {
    const std::string& name = fixed.names[p];
    // Blank is the rule, and the names tested below are the exceptions. The comparison takes all
    // 30 characters, so a label left unwritten would fail with its 'x' fill.
    std::string want = pad30("");
    if (name == "Coke_H_To_C_Ratio") want = pad30("wf");
    if (name == "Cat_Surf_Area") want = pad30(unit_label("M2"));
    if (name == "Cat_Pore_Vol") want = pad30(unit_label("m3"));
    if (name == "Cat_Fresh_Pct") want = pad30("%");
    if (name == "Rcls_Rcoef_Tref") want = pad30("deg " + unit_label("F"));
    EXPECT_EQ(fixed.labels[p], want) << name;
  }
}

TEST_F(Descriptors, EquationSectionsOfARichNetwork) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  MechSlot& s = n.s();
  // The order is fixed by this list: structural equations class by class, the activity base, the
  // reference constants, the extended-reaction balances and last the seven coke equations. For a
  // reversible class the reverse pair comes straight after the forward pair.
  EXPECT_EQ(describe(s, 2, 21).names, (std::vector<std::string>{"Str Ref C_ClsOne",
                                                                "Str Corr C3_ClsOne",
                                                                "Str Ref C7_ClsTwo",
                                                                "Str Corr C5_ClsTwo",
                                                                "Rev Str Ref C7_ClsTwo",
                                                                "Rev Str Corr C5_ClsTwo",
                                                                "Str Ref C12_ClsThree",
                                                                "ActBase GrpBase",
                                                                "Ref k C_ClsOne",
                                                                "Ref k C7_ClsTwo",
                                                                "Ref k C12_ClsThree",
                                                                "ExtRxn 6 C Atom Bal",
                                                                "ExtRxn 6 H Atom Bal",
                                                                "ExtRxn 8 Pgrp Coeff Sum",
                                                                "R8 B prod coef",
                                                                "R8 C prod coef",
                                                                "AMW_Coke",
                                                                "Moles_Coke_Yld_In",
                                                                "Mol_In_Coke_C_Yld",
                                                                "Mol_In_Coke_H_Yld",
                                                                "Mol_In_Coke_O_Yld",
                                                                "Mol_In_Coke_N_Yld",
                                                                "Mol_In_Coke_S_Yld"}));
  // Eleven entries: three rate constants, the two reverse constants, three activity classes and
  // three class factors. The tests that index into sections 11 and 22 rely on this number.
  const std::vector<std::string> point = {"k_ClsOne",      "k_ClsTwo",     "k_ClsThree",    "LnKRev_ClsTwo",
                                          "LnKrev_Ind(1)", "Acls_GrpBase", "Acls_GrpDecay", "Acls_GrpConst",
                                          "Af_ClsOne",     "Af_ClsTwo",    "Af_ClsThree"};
  const std::vector<std::string> coke = {"NetGen FCC_CCoke",     "NetGen FCC_MCoke",  "NetGen Pre_C_Coke",
                                         "NetGen Free Hydrogen", "NetGen H2 by Coke", "NetGen CH4 by Coke",
                                         "NetGen FCC_C_Coke",    "NetGen FCC_H_Coke", "NetGen FCC_O_Coke",
                                         "NetGen FCC_N_Coke",    "NetGen FCC_S_Coke"};
  std::vector<std::string> want = point;
  want.insert(want.end(), coke.begin(), coke.end());
  EXPECT_EQ(describe(s, 2, 22).names, want);
  // With per-species net generation its equations come before the fixed ones.
  want = point;
  for (const char* sp : {"A", "B", "C", "D"}) want.push_back(std::string("Net Gener ") + sp);
  want.insert(want.end(), coke.begin(), coke.end());
  // The last argument goes into riser option word 25; 1 turns the per-species equations on, while
  // the default -1 leaves them out.
  EXPECT_EQ(describe(s, 2, 22, 0, 1).names, want);
  EXPECT_EQ(
      describe(s, 2, 33).names,
      (std::vector<std::string>{"dMol/dZ A", "dMol/dZ B", "dMol/dZ C", "dMol/dZ D", "dMol/dZ C Coke", "dMol/dZ H Coke",
                                "dMol/dZ O Coke", "dMol/dZ N Coke", "dMol/dZ S Coke", "dMol/dz Catalytic Coke",
                                "dMol/dz Contamint Coke", "dMol/dZ Free Hydrogen", "Moles FCC Coke Yld"}));
  // Equation sections other than 21 and 22 are the mole balances.
  EXPECT_EQ(describe(s, 2, 5).names, describe(s, 2, 33).names);
}

TEST_F(Descriptors, PointVariablesWithAndWithoutPerSpeciesNetGeneration) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  MechSlot& s = n.s();
  const Section without = describe(s, 1, 11);
  const Section with = describe(s, 1, 11, 0, 1);
  // One more variable for each of the four species A to D.
  EXPECT_EQ(with.count, without.count + 4);
  // Among the variables the per-species terms come last, whereas among the equations they stand
  // before the fixed coke terms, so position alone does not pair a variable with its equation.
  EXPECT_EQ(std::vector<std::string>(with.names.end() - 4, with.names.end()),
            (std::vector<std::string>{"Net_Gen_A", "Net_Gen_B", "Net_Gen_C", "Net_Gen_D"}));
  for (std::size_t p = 0; p < with.names.size(); ++p) {
    // The first 11 positions have no unit; the 11 fixed net-generation terms and the 4 species
    // terms after them are flows.
    const bool flow = p >= 11;  // the eleven net-generation terms and the per-species ones
    EXPECT_EQ(with.labels[p], pad30(flow ? "KMol/H L" : "")) << with.names[p];
    EXPECT_EQ(with.flags[p], ".");
    EXPECT_EQ(with.streams[p], ".");
  }
  // Variable sections other than 11 are section 12.
  EXPECT_EQ(describe(s, 1, 99).names, describe(s, 1, 12).names);
}

TEST_F(Descriptors, KindOtherThanVariablesOrEquationsWritesNothing) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  for (const i64 kind : {0, 3, -1}) {
    // The count of 5 passed in must come back unchanged, and with nothing past position 5 the
    // lists stay empty.
    const Section sec = describe(n.s(), kind, 12, 5);
    EXPECT_EQ(sec.count, 5);
    EXPECT_TRUE(sec.names.empty());
  }
}

TEST_F(Descriptors, ClassLettersAndNumbersInNames) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  MechSlot& s = n.s();
  struct Case {
    i64 cls;
    std::string letters;
  };
  const i64 x = s.KinCounts[31];
  // With 26 letters, class 53 gives (53 - 1) / 26 = 2 and remainder 0, hence "BA"; class 52 gives
  // 1 and remainder 25, hence "AZ". The numbers lie on both sides of each change of the first
  // letter.
  for (const Case& c : {Case{1, "A"}, Case{26, "Z"}, Case{27, "AA"}, Case{52, "AZ"}, Case{53, "BA"}, Case{78, "BZ"}}) {
    // The class number is changed in the finished record without another count. The routine reads
    // the record at each call, so the name follows while the offset x stays valid.
    s.reactions()(n.r[1], Rx::ClassNo) = c.cls;
    EXPECT_EQ(at(describe(s, 1, 12), x), "Xpwr_" + c.letters + "_A");
  }
  // A two-digit group number whatever the reaction number.
  s.ExtRxnNGroup[2] = 12;
  const Section sec = describe(s, 1, 12);
  EXPECT_EQ(sec.names.back(), "R8_PGRP_12");
}

TEST_F(Descriptors, NamesAreCutAtTheirElements) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  MechSlot& s = n.s();
  const std::string long_id(32, 'Q');
  s.species_id(1).assign(long_id);
  s.SpeciesIdLen[0] = 32;
  // The prefix has 10 characters, so 42 are cut to the 40 of an equation name and 30 of the 32
  // letters remain. Index 11 is the first entry after the eleven point equations.
  EXPECT_EQ(describe(s, 2, 22, 0, 1).names[11], ("Net Gener " + long_id).substr(0, 40));
  // A variable name has room for 65 characters, so the 8 of the prefix and all 32 letters fit.
  // Index 22 follows 11 point variables and 11 fixed net-generation terms.
  EXPECT_EQ(describe(s, 1, 11, 0, 1).names[22], "Net_Gen_" + long_id);
}

TEST_F(Descriptors, TheEarlierForm) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  MechSlot& s = n.s();
  // Both forms run on the same slot, so the current one serves as the reference and only the
  // differences are spelled out.
  const Section early = describe(s, 1, 12, 0, -1, true);
  const Section now = describe(s, 1, 12);
  // Selectivity parameters only as "PGP", all fixed; 20 + 22 of them as before.
  EXPECT_EQ(early.count, now.count);
  EXPECT_EQ(at(early, s.KinCounts[34]), "PGP1_SelLight");
  // Offset 21 is the 22nd parameter: past the 20 of the first class, it is the second of the next,
  // and numbering starts again at 1 for each class.
  EXPECT_EQ(at(early, s.KinCounts[34] + 21), "PGP2_SelHeavy");
  EXPECT_EQ(early.flags[static_cast<std::size_t>(s.KinCounts[34] - 1)], "N");
  // No labels, and stream numbers only on the extended-reaction coefficients.
  for (std::size_t p = 0; p < early.names.size(); ++p) {
    EXPECT_EQ(early.labels[p], std::string(30, 'x')) << early.names[p];
    // The index p is 0-based and the offset 1-based, hence the + 1. The extended-reaction block
    // runs from word 27 to the end of the section.
    const bool ext = static_cast<i64>(p) + 1 >= s.KinCounts[26];
    EXPECT_EQ(early.streams[p], ext ? now.streams[p] : ".") << early.names[p];
    // Names are compared outside the selectivity block, which spans word 35 up to word 38; inside
    // it the two forms name the parameters differently.
    if (p + 1 < static_cast<std::size_t>(s.KinCounts[34]) || p + 1 >= static_cast<std::size_t>(s.KinCounts[37])) {
      EXPECT_EQ(early.names[p], now.names[p]);
    }
  }
  const Section inlet = describe(s, 2, 21, 0, -1, true);
  EXPECT_EQ(inlet.names.back(), "AMW_Coke");
  // This form stops after the first of the seven coke equations, leaving out the total moles and
  // the five elements, which makes 6 fewer.
  EXPECT_EQ(inlet.count, describe(s, 2, 21).count - 6);
}

}  // namespace
