// Counts and offsets on small networks: rate categories, analogy ranges,
// reversible classes, selectivity numbering, calculated group reactions,
// the additive's shift, and the refusals.
#include <limits>
#include <string>
#include <vector>

#include "tests/support/synthetic_net.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;

// Builds small networks in a mechanism slot, runs the counting pass through run_count() and
// compares the words it leaves in the slot's tables. Classes, reactions, groups and catalyst
// options have to be filled in before the run, because the running numbers, offsets and group
// fractions are derived from them. A return of 0 goes with filled tables; a return of 1 is a
// refusal, after which the tests check the message box and that selected words still hold their
// former values. GroupNet supplies the network for the calculated-group and refusal tests, and the
// other tests build theirs inline.
class Counts : public fcctest::HostTest {};

// Classes as the generator presets them, then the given ones.
void classes(SyntheticNet& n, i64 count) {
  // The preset goes to all class slots, used or not, because a class without reactions is expected
  // to come out of the count with its preset still in place.
  for (i64 c = 1; c <= MAX_RXN_CLASS; ++c) n.s().classes()(c, Cls::AnalogyMin) = kAnalogyMinPreset;
  // Three forward structural parameters per class; the parameter totals and positions expected in
  // the tests build on this 3.
  for (i64 c = 1; c <= count; ++c) n.s().classes()(c, Cls::NFwdStr) = 3;
  n.s().counts()(Cnt::NClasses) = count;
}

TEST_F(Counts, RateCategoriesAnalogyRangesAndPositions) {
  SyntheticNet n;
  const i64 a = n.species("A", kCatLump), b = n.species("B", kCatLump);
  classes(n, 3);
  ClsRec cl = n.s().classes();
  // Being reversible gives class 2 a reverse structural term and two reverse parameters on top of
  // its forward ones, and the only nonzero RevOrdinal.
  cl(2, Cls::Reversible) = 1;
  cl(2, Cls::NRevStr) = 2;
  struct R {
    i64 cat, rev, cls, analogy, rate_form;
  };
  const R rs[] = {{1, 1, 0, 0, 0}, {3, 0, 0, 0, 0},   {5, 0, 0, 0, 0}, {2, 0, 1, 3, 101},
                  {2, 0, 1, 5, 0}, {1, 0, 0, 0, 101}, {5, 0, 0, 0, 0}};
  for (const R& x : rs) {
    const i64 r = n.reaction({{a, 1}}, {{b, 1}}, kForm701, x.cat, x.rev);
    // These three words are not arguments of reaction(), so they are set on the record afterwards.
    // ClassNo is input for the category 2 reactions and output for others: reaction 1 goes in with
    // 0 and comes out with 1.
    n.rec()(r, Rx::ClassNo) = x.cls;
    n.rec()(r, Rx::Analogy) = x.analogy;
    n.rec()(r, Rx::RateForm) = x.rate_form;
  }
  EXPECT_EQ(run_count(), 0);
  const Words<Cnt> k = n.s().counts();
  // Reactions 1, 2 and 6, of categories 1 and 3, make up the 3; reaction 1 is the reversible one
  // among them. The two category 5 reactions are counted apart in NSpecialRate.
  EXPECT_EQ(k(Cnt::NRateRxn), 3);
  EXPECT_EQ(k(Cnt::NRevRate), 1);
  EXPECT_EQ(k(Cnt::NSpecialRate), 2);
  // Rate form 101 on reactions 4 and 6 gives the 2, although one belongs to a class and the other
  // has a rate of its own.
  EXPECT_EQ(k(Cnt::NXPower), 2);
  EXPECT_EQ(k(Cnt::NRevClasses), 1);
  // Class 1 spans analogy numbers 3 to 5, so 5 - 3 + 1 = 3 terms plus one base term make 4. Class
  // 2 has no reactions and takes a base term in each direction, class 3 a single one.
  EXPECT_EQ(k(Cnt::NStrTerms), 4 + 2 + 1);
  // Class 2 contributes its 3 forward and 2 reverse parameters, the other two classes 3 each.
  EXPECT_EQ(k(Cnt::NStrParams), 3 + 5 + 3);
  // Class 1 holds analogy numbers 3 .. 5; classes 2 and 3 have no reactions.
  EXPECT_EQ(std::vector<i64>({cl(1, Cls::NRxn), cl(1, Cls::AnalogyMin), cl(1, Cls::AnalogyMax)}),
            (std::vector<i64>{2, 3, 3}));
  EXPECT_EQ(std::vector<i64>({cl(2, Cls::NRxn), cl(2, Cls::AnalogyMin), cl(2, Cls::AnalogyMax)}),
            (std::vector<i64>{0, kAnalogyMinPreset, 0}));
  // Structural positions: class 1 takes 4 terms, the reversible class 2 one forward and one reverse.
  const std::vector<std::vector<i64>> pos = {{1, 1, 0, 0, 0}, {5, 4, 6, 7, 1}, {7, 9, 0, 0, 0}};
  // Positions are 1-based and each start is the previous start plus the previous length. Class 1
  // holds parameters 1 to 3, class 2 forward 4 to 6 and reverse 7 and 8, so class 3 begins at 9.
  // Zeros stand where a class has no reverse part.
  for (i64 c = 1; c <= 3; ++c)
    EXPECT_EQ(std::vector<i64>({cl(c, Cls::FwdTermPos), cl(c, Cls::FwdParamPos), cl(c, Cls::RevTermPos),
                                cl(c, Cls::RevParamPos), cl(c, Cls::RevOrdinal)}),
              pos[static_cast<std::size_t>(c - 1)])
        << "class " << c;
  // Running numbers of the reactions with rates of their own, analogy positions of the others.
  const RxnRec rec = n.rec();
  // Categories 1 and 3 share one sequence (reactions 1, 2, 6 get 1, 2, 3), while category 5 has
  // its own (reactions 3 and 7 get 1 and 2).
  EXPECT_EQ(rec(1, Rx::ClassNo), 1);
  EXPECT_EQ(rec(2, Rx::Cat3No), 2);
  EXPECT_EQ(rec(3, Rx::ClassNo), 1);
  EXPECT_EQ(rec(4, Rx::AnalogyPos), 1);
  // Analogy number 5 less the class minimum 3 plus 1 is position 3, so a gap such as the absent 4
  // still takes a position.
  EXPECT_EQ(rec(5, Rx::AnalogyPos), 3);
  EXPECT_EQ(rec(6, Rx::ClassNo), 3);
  EXPECT_EQ(rec(7, Rx::ClassNo), 2);
  EXPECT_EQ(rec(4, Rx::XPowerNo), 1);
  EXPECT_EQ(rec(6, Rx::XPowerNo), 2);
}

TEST_F(Counts, NetworkWithoutClasses) {
  SyntheticNet n;
  classes(n, 0);
  EXPECT_EQ(run_count(), 0);
  const Words<Cnt> k = n.s().counts();
  // Offsets are 1-based starts, so when all blocks before them are empty they coincide at 1 rather
  // than at 0.
  EXPECT_EQ(k(Cnt::OffEaClass), 1);
  EXPECT_EQ(k(Cnt::OffKrevClassPt), 1);
  EXPECT_EQ(k(Cnt::OffKrevClass), 1);
  EXPECT_EQ(k(Cnt::OffXPower), 1);
}

TEST_F(Counts, TheAdditiveShiftsTheCatalystParameters) {
  // Two runs on the same network, differing only in the catalyst system, so that a difference
  // between the count words can come only from that option.
  std::vector<i64> counted[2];
  for (int k = 0; k < 2; ++k) {
    SyntheticNet n;
    const i64 a = n.species("A", kCatLump), b = n.species("B", kCatLump);
    classes(n, 2);
    n.reaction({{a, 1}}, {{b, 1}}, kForm701, 2);
    n.rec()(1, Rx::ClassNo) = 1;
    n.reaction({{a, 1}}, {{b, 1}}, kForm701, 1, 1);
    n.s().counts()(Cnt::NActGroups) = 1;
    n.s().groups()(1, Act::NParams) = 4;
    n.b().catalyst()(CatOpt::System) = k == 0 ? kCatalystBase : kCatalystZsm5;
    ASSERT_EQ(run_count(), 0);
    // The words are copied out because the next round builds a new network.
    counted[k].assign(n.s().KinCounts, n.s().KinCounts + KIN_COUNT_WORDS);
  }
  for (int w = 1; w <= KIN_COUNT_WORDS; ++w) {
    // Words that start or measure something behind the extra catalyst parameter move by one; the
    // rest must stay. Here w is the 1-based word number, hence the w - 1 in the array index.
    const bool shifted = w == 15 || w == 17 || (w >= 23 && w <= 28) || w == 39;
    EXPECT_EQ(counted[1][w - 1] - counted[0][w - 1], shifted ? 1 : 0) << "word " << w;
  }
}

TEST_F(Counts, SelectivityParameterNumbering) {
  for (const i64 option : {0, 1, 2}) {
    SCOPED_TRACE(option);
    SyntheticNet n;
    classes(n, 0);
    n.s().counts()(Cnt::NSelClasses) = 2;
    n.s().sel_classes()(1, Sel::NParams) = 20;
    n.s().sel_classes()(2, Sel::NParams) = 5;
    // A marker that the numbering would overwrite: options 0 and 1 replace it by 20 + 1 = 21,
    // option 2 leaves it and gives a parameter total of 0.
    n.s().sel_classes()(2, Sel::FirstParam) = 77;
    n.b().catalyst()(CatOpt::SelNumbering) = option;
    EXPECT_EQ(run_count(), 0);
    EXPECT_EQ(n.s().counts()(Cnt::NSelParams), option < 2 ? 25 : 0);
    EXPECT_EQ(n.s().sel_classes()(2, Sel::FirstParam), option < 2 ? 21 : 77);
  }
}

// Species A, B, C; reaction 1 a data group reaction with one group and one
// product, reaction 2 a form-411 extended reaction, reaction 3 a calculated
// group reaction A => B + C with groups naming B (weight 1) and C (weight 3);
// product B takes group 1 twice, product C groups 1 and 2.
struct GroupNet : SyntheticNet {
  i64 r3 = 0;
  // The weights are parameters so that a test can make them cancel; the defaults 1 and 3 give the
  // fractions 1/4 and 3/4.
  explicit GroupNet(double w1 = 1.0, double w2 = 3.0) {
    const i64 a = species("A", kCatLump), b = species("B", kCatLump), c = species("C", kCatLump);
    classes(*this, 0);
    s().counts()(Cnt::NSelClasses) = 2;
    s().sel_classes()(1, Sel::NParams) = 20;
    s().sel_classes()(2, Sel::NParams) = 10;
    const i64 r1 = reaction({{a, 1}}, {{b, 7}}, kForm601, 1, 0, kKindGroup);
    rec()(r1, Rx::GroupKind) = kGroupData;
    extended(r1, 1, {{{1, 1.0}}});
    const i64 r2 = reaction({{a, 1}}, {{b, 1}, {c, 1}}, kForm411, 1, 0, kKindGroup);
    extended(r2);
    r3 = reaction({{a, 1}}, {{b, 9}, {c, 9}}, kForm601, 1, 0, kKindGroup);
    rec()(r3, Rx::GroupKind) = kGroupCalculated;
    // One inner list per product, each pair being a group number within this reaction and its
    // coefficient. The placeholder coefficients 9 given to reaction() are what the count has to
    // replace.
    extended(r3, 2, {{{1, 2.0}}, {{1, 1.0}, {2, 4.0}}});
    // Group entries run on across the reactions: reaction 1 owns entry 1, reaction 2 has none, so
    // the two groups of reaction 3 are entries 2 and 3.
    GrpRec g = s().group_data();
    g(2, Grp::Species) = b;
    g(2, Grp::Weight) = w1;
    g(3, Grp::Species) = c;
    g(3, Grp::Weight) = w2;
    b_map(b, 1);
    b_map(c, 2);
  }
  void b_map(i64 species, i64 sel) { b().SpeciesSelClass[species - 1] = sel; }
};

TEST_F(Counts, CalculatedGroupReactions) {
  for (const i64 option : {0, 1}) {
    SCOPED_TRACE(option);
    GroupNet n;
    n.b().catalyst()(CatOpt::SelNumbering) = option;
    EXPECT_EQ(run_count(), 0);
    const MechSlot& s = n.s();
    // Each weight is divided by the sum of its reaction's weights, 1 + 3 = 4. Index 0 belongs to
    // the group of reaction 1 and is left out.
    EXPECT_EQ(std::vector<double>(s.ExtGroupFrac + 1, s.ExtGroupFrac + 3), (std::vector<double>{0.25, 0.75}));
    EXPECT_EQ(s.RxnProdCoef[0], 7.0) << "a data group reaction keeps its coefficients";
    EXPECT_DOUBLE_EQ(s.RxnProdCoef[3], 2.0 * 0.25);
    // A product sums coefficient times fraction over its groups: 1 * 0.25 + 4 * 0.75 = 3.25.
    // Indices 3 and 4 are the products of reaction 3, after one product of reaction 1 and two of
    // reaction 2.
    EXPECT_DOUBLE_EQ(s.RxnProdCoef[4], 1.0 * 0.25 + 4.0 * 0.75);
    GrpRec g = n.s().group_data();
    // The class comes from the group's species through SpeciesSelClass; size and first parameter
    // follow from that class, so C in class 2 starts at 20 + 1 = 21.
    EXPECT_EQ(std::vector<double>({g(2, Grp::SelClass), g(2, Grp::SelNParams), g(2, Grp::SelFirstParam)}),
              (std::vector<double>{1, 20, 1}));
    EXPECT_EQ(std::vector<double>({g(3, Grp::SelClass), g(3, Grp::SelNParams), g(3, Grp::SelFirstParam)}),
              (std::vector<double>{2, 10, 21}));
    EXPECT_EQ(n.s().sel_classes()(1, Sel::NGroups), 1);
    EXPECT_EQ(n.s().sel_classes()(2, Sel::NGroups), 1);
    // With option 1 the count itself turns the reaction into a data group reaction; with option 0
    // the kind stays as it was.
    EXPECT_EQ(n.rec()(n.r3, Rx::GroupKind), option > 0 ? kGroupData : kGroupCalculated);
  }
}

TEST_F(Counts, RefusedBeforeAnythingChanges) {
  struct Case {
    const char* what;
    void (*alter)(GroupNet&);
    std::vector<std::string> text;
  };
  // Each entry spoils one thing in an otherwise good GroupNet. A species that is not a number is
  // reported as 0. In the last entry a second start of MAX_EXTGRP_PTR + 2 makes the first
  // reaction's slots end at MAX_EXTGRP_PTR + 1, which is the 301 reported against 300.
  const Case cases[] = {
      {"class number past the classes",
       [](GroupNet& n) {
         const i64 r = n.reaction({{1, 1}}, {{2, 1}}, kForm701, 2);
         n.rec()(r, Rx::ClassNo) = 1;
       },
       {"  Reaction class number out of range.", "  Value is -      1", "  Limit is -      0"}},
      {"group species 0",
       [](GroupNet& n) { n.s().group_data()(2, Grp::Species) = 0; },
       {"  Species of a product group out of range.", "  Value is -      0", "  Limit is -      3"}},
      {"group species not a number",
       [](GroupNet& n) { n.s().group_data()(3, Grp::Species) = std::numeric_limits<double>::quiet_NaN(); },
       {"  Species of a product group out of range.", "  Value is -      0", "  Limit is -      3"}},
      {"selectivity class past the classes",
       [](GroupNet& n) { n.b_map(3, 3); },
       {"  Selectivity class of a product group out of range.", "  Value is -      3", "  Limit is -      2"}},
      {"product slots past their capacity",
       [](GroupNet& n) { n.s().ExtProdStart[1] = MAX_EXTGRP_PTR + 2; },
       {"  Product-group entries out of range.", "  Value is -    301", "  Limit is -    300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the box of the previous case would still be on the units when the next one is
    // compared.
    clear_message_units();
    GroupNet n;
    c.alter(n);
    EXPECT_EQ(run_count(), 1);
    std::vector<std::string> text = {"  Counting FCC kinetic system.", ""};
    text.insert(text.end(), c.text.begin(), c.text.end());
    expect_on_both_units(error_box(text));
    // A successful count would have set this fraction to 0.25, so the two zeros show that the
    // refusal came before the tables were written.
    EXPECT_EQ(n.s().counts()(Cnt::NCokeParams), 0);
    EXPECT_EQ(n.s().ExtGroupFrac[1], 0.0);
  }
}

TEST_F(Counts, GroupWeightsSummingToZeroAreRefused) {
  // The weights 1 and -1 are acceptable one by one, but their sum is the divisor of the fractions.
  GroupNet n(1.0, -1.0);
  EXPECT_EQ(run_count(), 1);
  const std::vector<std::string> box =
      error_box({"  Counting FCC kinetic system.", "",
                 "  Group weights of a calculated group reaction sum to zero.", "  Reaction number is -      3"});
  expect_on_both_units(box);
  // Product B of reaction 3 still has the 9 it was built with.
  EXPECT_EQ(n.s().RxnProdCoef[3], 9.0);
  EXPECT_EQ(n.s().counts()(Cnt::NCokeParams), 0);
}

}  // namespace
