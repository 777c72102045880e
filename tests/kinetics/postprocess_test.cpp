// Post-processing on small networks: reversible numbering and its capacity,
// orders, atom balances, per-species lists, compaction, category-1
// collections, numbering modes, extended coefficients, the net-generation
// map and its capacity, and the range checks.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/synthetic_net.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;

// The tests build a small network by hand, run the post-processing once and compare the tables it
// leaves. Counters are often preset to an odd value such as 99 or 42, so that a result left over
// from before the run cannot pass for a computed one.
class PostProcess : public fcctest::HostTest {};

// Copies n entries of a plain table so that a whole list is compared, and printed on failure, in
// one statement.
std::vector<i64> ints(const i64* p, i64 n) { return std::vector<i64>(p, p + n); }

TEST_F(PostProcess, ReversibleNumberingFollowsTheOption) {
  struct Case {
    i64 option;
    std::vector<i64> words5;
    i64 count;
    i64 reverse_order_of_reaction4;  // the later steps still see reaction 4 as reversible
  };
  // On input a nonzero word marks a reversible reaction, whatever its value. With the option on, 3
  // and 7 become the running numbers 1 and 2; with it off, they stay and the count becomes 0.
  const Case cases[] = {{1, {0, 1, 0, 2}, 2, 1}, {0, {0, 3, 0, 7}, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    SyntheticNet n;
    const i64 a = n.species("A", kCatLump), b = n.species("B", kCatLump);
    n.reaction({{a, 1}}, {{b, 1}}, kForm701, 2, 0);
    n.reaction({{a, 1}}, {{b, 1}}, kForm701, 2, 3);
    n.reaction({{a, 1}}, {{b, 1}}, kForm701, 2, 0);
    n.reaction({{a, 1}}, {{b, 1}}, kForm701, 2, 7);
    n.s().kin_options()(KinOpt::NumberReversible) = c.option;
    n.s().NO_REV_INT_RXN = 99;
    EXPECT_EQ(run_postprocess(), 0);
    std::vector<i64> w5;
    for (i64 r = 1; r <= 4; ++r) w5.push_back(n.rec()(r, Rx::Reversible));
    EXPECT_EQ(w5, c.words5);
    EXPECT_EQ(n.s().NO_REV_INT_RXN, c.count);
    // The order step asks only whether the word is nonzero, so reaction 4 gets its reverse order
    // in both cases, whether the word is 2 or 7.
    EXPECT_EQ(n.rec()(4, Rx::RevOrder), c.reverse_order_of_reaction4);
    EXPECT_EQ(n.rec()(3, Rx::RevOrder), 0);
  }
}

TEST_F(PostProcess, ReversibleCapacityIsExactAndTheBoxStopsTheCall) {
  for (const i64 cap : {3, 2}) {
    SCOPED_TRACE(cap);
    clear_message_units();
    SyntheticNet n;
    const i64 a = n.species("A", kCatLump), b = n.species("B", kCatLump);
    // Three reversible reactions: capacity 3 is just enough and 2 is one short.
    for (int k = 0; k < 3; ++k) n.reaction({{a, 1}}, {{b, 1}}, kForm701, 1, 1);
    const i64 errors = run_postprocess(Caps().set(Caps::RevRxn, cap));
    if (cap == 3) {
      EXPECT_EQ(errors, 0);
      EXPECT_EQ(n.rec()(1, Rx::FwdOrder), 1);
      EXPECT_TRUE(unit_lines(kUnit1).empty());
      continue;
    }
    EXPECT_EQ(errors, 1);
    const std::vector<std::string> box = error_box({
        "  Processing VLX mechanism.",
        "",
        "  Exceeded maximum number of REVERSIBLE reactions",
        "  Count NO_REV_INT_RXN is -      3",
        "  Maximum MAX_REV_RXN is -      2",
        "  Resize \"maxkin\" and recompile/link.",
    });
    expect_on_both_units(box);
    // The count is complete before it is compared with the capacity, so it tells the size that
    // would be needed.
    EXPECT_EQ(n.s().NO_REV_INT_RXN, 3);
    EXPECT_EQ(n.rec()(1, Rx::FwdOrder), 0) << "orders come after the capacity check";
  }
}

TEST_F(PostProcess, OrdersAndTheSecondOrderMarker) {
  struct Case {
    const char* what;
    i64 form, rate_cat, reversible;
    std::vector<double> reac, prod;
    i64 w13, w14, w15;
  };
  // For form 701 with a rate of its own, an order is the sum of the coefficients cut to an
  // integer: 1.7 + 0.6 = 2.3 gives 2, and 1.5 gives 1. The marker is 1 for a single reactant entry
  // with coefficient 2, and -1 for such a product entry of a reversible reaction. A + A has order
  // 2 but two entries, so its marker is 0. Form 201 gets zeros throughout.
  const Case cases[] = {
      {"A <=> 2 B in one entry", kForm701, 1, 1, {1}, {2}, 1, 2, -1},
      {"2 A => B in one entry", kForm701, 1, 0, {2}, {1}, 2, 0, 1},
      {"2 A => B of form 201", kForm201, 1, 0, {2}, {1}, 0, 0, 0},
      {"A + A => B: two entries", kForm701, 1, 0, {1, 1}, {1}, 2, 0, 0},
      {"2 A <=> 1.5 B: forward marker on a reversible reaction", kForm701, 1, 1, {2}, {1.5}, 2, 1, 1},
      {"1.7 + 0.6 truncated", kForm701, 5, 0, {1.7, 0.6}, {1}, 2, 0, 0},
      {"class reaction, reversible: orders fixed at 1, marker kept", kForm701, 2, 1, {2}, {2}, 1, 1, 7},
      {"category 3, irreversible", kForm701, 3, 0, {2}, {2}, 1, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SyntheticNet n;
    const i64 a = n.species("A", kCatLump), b = n.species("B", kCatLump);
    std::vector<Entry> reac, prod;
    for (double x : c.reac) reac.push_back({a, x});
    for (double x : c.prod) prod.push_back({b, x});
    const i64 r = n.reaction(reac, prod, c.form, c.rate_cat, c.reversible);
    // The preset 7 tells a marker that was set to 0 from one that was not touched: categories 2
    // and 3 keep the 7.
    n.rec()(r, Rx::Square) = 7;
    EXPECT_EQ(run_postprocess(), 0);
    EXPECT_EQ(n.rec()(r, Rx::FwdOrder), c.w13);
    EXPECT_EQ(n.rec()(r, Rx::RevOrder), c.w14);
    EXPECT_EQ(n.rec()(r, Rx::Square), c.w15);
  }
}

TEST_F(PostProcess, AtomBalanceToleranceDependsOnTheForm) {
  struct Case {
    i64 form;
    double product;
    i64 first_checked;
    bool fails;
  };
  // CH4 -> c CH4: a carbon delta of 1e-6 and a hydrogen delta of 4e-6.
  const Case cases[] = {{kForm201, 1 - 1e-6, 0, false},
                        {kForm701, 1 - 1e-6, 0, true},
                        {kForm701, 1 - 1e-6, 2, false},
                        {kForm701, 1.0, 0, false},
                        {kForm201, 1 - 1e-5, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.form << " " << c.product << " " << c.first_checked);
    clear_message_units();
    SyntheticNet n;
    const i64 a = n.species("A", kCatLump, 1, 4), b = n.species("B", kCatLump, 1, 4);
    n.reaction({{a, 1}}, {{b, c.product}}, c.form);
    // Carbon and hydrogen are both off, yet the reaction counts as one error.
    EXPECT_EQ(run_postprocess(Caps(), c.first_checked), c.fails ? 1 : 0);
    EXPECT_EQ(unit_lines(kUnit3).empty(), !c.fails);
  }
}

TEST_F(PostProcess, AtomBalanceBoxOnBothUnits) {
  SyntheticNet n;
  const i64 a = n.species("A", kCatLump, 1, 4), b = n.species("B", kCatLump, 1, 4);
  n.reaction({{a, 1}}, {{b, 1 - 1e-6}}, kForm701);
  EXPECT_EQ(run_postprocess(), 1);
  const std::string title = "     +---------------------- ERROR ---------------------+";
  const std::string closing = "     +--------------------------------------------------+";
  // Unit 3 gets the deltas and the listed reaction, unit 1 the same box without them. Carbon is
  // off by 1 - 0.999999 = 1e-6 and hydrogen by four times that. The product shows as 1.000 because
  // its coefficient is not exactly 1 and is therefore printed, rounded to three decimals.
  const std::vector<std::string> log = {"",
                                        title,
                                        "",
                                        "       Add-In Reaction from MCH file.",
                                        "",
                                        "       Reaction check ! - reaction #      1",
                                        "        Reaction NOT in atom balance.",
                                        "        Delta C =   1.0000000E-06",
                                        "        Delta H =   4.0000000E-06",
                                        "    1 .. A => 1.000*B ",
                                        closing};
  const std::vector<std::string> err = {"",
                                        title,
                                        "",
                                        "       Add-In Reaction from MCH file.",
                                        "",
                                        "       Reaction check ! - reaction #      1",
                                        "        Reaction NOT in atom balance.",
                                        closing};
  EXPECT_EQ(unit_lines(kUnit3), log);
  EXPECT_EQ(unit_lines(kUnit1), err);
}

TEST_F(PostProcess, GroupReactionBalancePerGroup) {
  struct Case {
    double coef_b;
    i64 errors;
    std::vector<std::string> groups;
  };
  // A (2 carbons) -> B + C, group 1 yields B, group 2 yields C (1 carbon each).
  const Case cases[] = {{1.0, 2, {"         1 .. ( B)", "         2 .. ( C)"}}, {2.0, 1, {"         2 .. ( C)"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coef_b);
    clear_message_units();
    SyntheticNet n;
    const i64 a = n.species("A", kCatLump, 2), b = n.species("B", kCatLump, 1), cc = n.species("C", kCatLump, 1);
    const i64 r = n.reaction({{a, 1}}, {{b, 1}, {cc, 1}}, kForm601, 1, 0, kKindGroup);
    // The outer list follows the products, here B and then C; an inner pair is a group number and
    // a coefficient.
    n.extended(r, 2, {{{1, c.coef_b}}, {{2, 1.0}}});
    EXPECT_EQ(run_postprocess(), c.errors);
    const std::string title = "     +---------------------- ERROR ---------------------+";
    const std::string closing = "     +--------------------------------------------------+";
    std::vector<std::string> head = {"",
                                     title,
                                     "",
                                     "       Add-In Reaction from MCH file.",
                                     "",
                                     "       Reaction check ! - reaction #      1",
                                     "        Groups that follow are NOT in atom balance."};
    // Both units share these opening lines; the copy for unit 3 is taken before head gets its
    // closing line.
    std::vector<std::string> log = head;
    log.push_back("    1 .. x*A => x*B , x*C ");
    log.push_back("");
    for (const std::string& g : c.groups) log.push_back(g);
    log.push_back(closing);
    head.push_back(closing);
    EXPECT_EQ(unit_lines(kUnit3), log);
    EXPECT_EQ(unit_lines(kUnit1), head);
  }
}

TEST_F(PostProcess, PerSpeciesListsAndNetGenerationMap) {
  SyntheticNet n;
  const i64 a = n.species("A", kCatLump), b = n.species("B", kCatInorganic), c = n.species("C", kCatLight);
  n.reaction({{a, 1}, {a, 1}}, {{b, 1}});  // A + A => B
  n.reaction({{b, 1}}, {{a, 1}});          // B => A
  n.reaction({{b, 1}}, {{c, 1}});          // B => C, with an independent rate
  n.rec()(3, Rx::RateNo) = 4;
  n.s().header()(Hdr::NCounted) = 99;
  EXPECT_EQ(run_postprocess(), 0);
  const MechSlot& s = n.s();
  // Starts have one entry more than there are species, and species t owns the entries from its
  // start up to the one before the next start. C is consumed nowhere, so its range 5 to 5 is
  // empty.
  EXPECT_EQ(ints(s.SpcConsStart, 4), (std::vector<i64>{1, 3, 5, 5}));
  // Reaction 1 stands twice under A because A has two reactant entries there. The position list
  // tells them apart as entries 1 and 2 of the reactant table.
  EXPECT_EQ(ints(s.SpcConsRxn, 4), (std::vector<i64>{1, 1, 2, 3}));
  EXPECT_EQ(ints(s.SpcConsPos, 4), (std::vector<i64>{1, 2, 3, 4}));
  EXPECT_EQ(ints(s.SpcFormStart, 4), (std::vector<i64>{1, 2, 3, 4}));
  // In species order: A is formed by reaction 2, B by reaction 1 and C by reaction 3. The
  // positions point into the product table in the same way.
  EXPECT_EQ(ints(s.SpcFormRxn, 3), (std::vector<i64>{2, 1, 3}));
  EXPECT_EQ(ints(s.SpcFormPos, 3), (std::vector<i64>{2, 1, 3}));
  EXPECT_EQ(n.b().NFormEntries, 3);
  // A: its reactions 1, 1, 2 bring A and B; B: 2, (3 has a rate of its own), 1;
  // C: only reaction 3, which contributes nothing.
  EXPECT_EQ(ints(s.NetGenStart, 4), (std::vector<i64>{1, 3, 5, 5}));
  // The map names the species on which the net generation of a species depends, here the reactants
  // of its reactions, without repeats. A and B both depend on A and B.
  EXPECT_EQ(ints(s.NetGenSpecies, 4), (std::vector<i64>{1, 2, 1, 2}));
  EXPECT_EQ(n.b().NNetGenEntries, 4);
  EXPECT_EQ(s.KinSpeciesHeader[static_cast<int>(Hdr::NCounted) - 1], 2);
  for (i64 t = 1; t <= 3; ++t) EXPECT_EQ(n.s().species()(t, Spc::InReaction), 1);
}

TEST_F(PostProcess, ReversibleReactionsBringTheirProductsIntoTheMap) {
  SyntheticNet n;
  const i64 a = n.species("A", kCatLump), b = n.species("B", kCatLump), c = n.species("C", kCatLump);
  n.reaction({{a, 1}}, {{b, 1}, {c, 1}}, kForm701, 1, 1);
  EXPECT_EQ(run_postprocess(), 0);
  // The reverse rate depends on B and C, so all three species depend on all three: 3 x 3 = 9
  // entries, and the starts rise by 3.
  EXPECT_EQ(ints(n.s().NetGenStart, 4), (std::vector<i64>{1, 4, 7, 10}));
  EXPECT_EQ(ints(n.s().NetGenSpecies, 9), (std::vector<i64>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
}

TEST_F(PostProcess, NetGenerationCapacityIsExact) {
  for (const i64 cap : {4, 3}) {
    SCOPED_TRACE(cap);
    clear_message_units();
    SyntheticNet n;
    const i64 a = n.species("A", kCatLump), b = n.species("B", kCatLump);
    n.reaction({{a, 1}}, {{b, 1}});
    n.reaction({{b, 1}}, {{a, 1}});
    const i64 errors = run_postprocess(Caps().set(Caps::NgPtr, cap));
    // Both species depend on both, so the map needs 2 x 2 = 4 entries. The count reaches 4 even
    // when 3 fit, so it gives the size needed rather than the entries stored.
    EXPECT_EQ(n.b().NNetGenEntries, 4);
    if (cap == 4) {
      EXPECT_EQ(errors, 0);
      continue;
    }
    EXPECT_EQ(errors, 1);
    const std::vector<std::string> box = error_box({
        "  Processing VLX mechanism.",
        "",
        "  Exceeded maximum number of NET GEN mapping slots",
        "  Maximum MAX_NG_PTR is -      3",
        "  Resize \"maxkin\" and recompile/link.",
    });
    expect_on_both_units(box);
  }
}

TEST_F(PostProcess, NetworkWithoutSpecies) {
  SyntheticNet n;
  // With no species the closing start is the first one. It must still be written as 1, with a
  // count of 0, so that the empty map reads as empty.
  n.s().NetGenStart[0] = 42;
  n.b().NNetGenEntries = 42;
  EXPECT_EQ(run_postprocess(), 0);
  EXPECT_EQ(n.s().NetGenStart[0], 1);
  EXPECT_EQ(n.b().NNetGenEntries, 0);
}

TEST_F(PostProcess, NumberingModes) {
  struct Case {
    i64 mode;
    std::vector<i64> rate_words, ext_words;
    i64 rate_count, ext_count;
  };
  // Reactions of forms 301, 701, 301, 701 with words 7 and 11 at 0, 3, 0, 9,
  // both counts at 5 on entry.
  const Case cases[] = {
      {73, {1, 2, 3, 4}, {1, 2, 3, 4}, 4, 4},
      {72, {0, 6, 0, 7}, {0, 6, 0, 7}, 7, 7},
      {71, {1, 0, 2, 0}, {0, 0, 0, 0}, 2, 0},
      {0, {0, 3, 0, 9}, {0, 3, 0, 9}, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SyntheticNet n;
    // Both species have the same atoms, so the 1:1 reactions pass the atom balance whatever their
    // form.
    const i64 a = n.species("A", kCatLump, 1, 4), b = n.species("B", kCatLump, 1, 4);
    const i64 forms[] = {kForm301, kForm701, kForm301, kForm701};
    const i64 start[] = {0, 3, 0, 9};
    for (int k = 0; k < 4; ++k) {
      const i64 r = n.reaction({{a, 1}}, {{b, 1}}, forms[k]);
      n.rec()(r, Rx::RateNo) = start[k];
      n.rec()(r, Rx::ExtNo) = start[k];
    }
    n.s().kin_options()(KinOpt::ModeRate) = c.mode;
    n.s().kin_options()(KinOpt::ModeExt) = c.mode;
    n.s().NIndepRate = 5;
    n.s().NExtNumbered = 5;
    EXPECT_EQ(run_postprocess(), 0);
    std::vector<i64> w7, w11;
    for (i64 r = 1; r <= 4; ++r) {
      w7.push_back(n.rec()(r, Rx::RateNo));
      w11.push_back(n.rec()(r, Rx::ExtNo));
    }
    EXPECT_EQ(w7, c.rate_words);
    EXPECT_EQ(w11, c.ext_words);
    EXPECT_EQ(n.s().NIndepRate, c.rate_count);
    EXPECT_EQ(n.s().NExtNumbered, c.ext_count);
  }
}

TEST_F(PostProcess, ExtendedReactionCoefficients) {
  SyntheticNet n;
  const i64 a = n.species("A", kCatLump), b = n.species("B", kCatLump), c = n.species("C", kCatLump);
  // The coefficients of 9 are fillers: the run must replace every one of them, either by a
  // parameter number or by a value.
  const i64 r1 = n.reaction({{a, 9}, {b, 9}}, {{b, 9}, {c, 9}}, kForm411, 1, 0, kKindGroup);
  const i64 r2 = n.reaction({{a, 9}}, {{b, 9}, {c, 9}}, kForm601, 1, 0, kKindGroup);
  const i64 r3 = n.reaction({{a, 9}}, {{b, 9}}, kForm601, 1, 0, kKindGroup);
  const i64 r4 = n.reaction({{a, 9}}, {{c, 9}}, kForm431, 1, 0, kKindGroup);
  const i64 r5 = n.reaction({{a, 9}}, {{c, 9}}, kForm601, 1, 0, kKindGroup);
  n.rec()(r3, Rx::GroupKind) = kGroupData;
  n.rec()(r5, Rx::GroupKind) = kGroupCalculated;
  n.extended(r1);
  n.extended(r2, 2, {{{1, 1.0}}, {{2, 1.0}}});
  // Product B takes part in both groups of this reaction, with 0.5 in the first and 2.0 in the
  // second.
  n.extended(r3, 2, {{{1, 0.5}, {2, 2.0}}});
  n.extended(r4);
  n.extended(r5, 1, {{{1, 1.0}}});
  // Data values of reaction 3's groups.
  n.s().ExtGroupFrac[2] = 0.2;
  n.s().ExtGroupFrac[3] = 0.4;
  // Group balance is not at stake here: no species has atoms.
  EXPECT_EQ(run_postprocess(), 0);
  const MechSlot& s = n.s();
  // Variable coefficients are replaced by parameter numbers, counted over the reactants first: A
  // and B of reaction 1 get 1 and 2, A of reaction 2 gets 3. The data group, form 431 and
  // calculated reactions have plain reactants and get 1.
  EXPECT_EQ(std::vector<double>(s.RxnReacCoef, s.RxnReacCoef + 6), (std::vector<double>{1, 2, 3, 1, 1, 1}));
  // The numbers go on over the products: 4 and 5 for reaction 1, 6 and 7 for reaction 2, and 8 for
  // the product of reaction 4 below. This makes 8 parameters in total.
  EXPECT_EQ(std::vector<double>(s.RxnProdCoef, s.RxnProdCoef + 4), (std::vector<double>{4, 5, 6, 7}));
  // A data group is resolved to a value, summed over the groups of the product: 0.5 x 0.2 + 2.0 x
  // 0.4 = 0.9.
  EXPECT_DOUBLE_EQ(s.RxnProdCoef[4], 0.5 * 0.2 + 2.0 * 0.4);
  EXPECT_EQ(s.RxnProdCoef[5], 8);
  EXPECT_EQ(s.RxnProdCoef[6], 1);
  // The two variable groups of reaction 2 hold their numbers here instead of values.
  EXPECT_EQ(std::vector<double>(s.ExtGroupFrac, s.ExtGroupFrac + 2), (std::vector<double>{1, 2}));
  // Slots and groups are counted over the form 601 reactions alone; reactions 1 and 4 take none.
  // Reaction 2 uses two slots and two groups, so reaction 3 begins at 3 and 3. That one uses one
  // slot but two groups, so reaction 5 begins at slot 4 and group 5.
  EXPECT_EQ(n.rec()(r2, Rx::FirstProdSlot), 1);
  EXPECT_EQ(n.rec()(r2, Rx::FirstGroup), 1);
  EXPECT_EQ(n.rec()(r3, Rx::FirstProdSlot), 3);
  EXPECT_EQ(n.rec()(r3, Rx::FirstGroup), 3);
  EXPECT_EQ(n.rec()(r5, Rx::FirstProdSlot), 4);
  EXPECT_EQ(n.rec()(r5, Rx::FirstGroup), 5);
  EXPECT_EQ(s.NExpParam, 8);
  EXPECT_EQ(s.ExtCount5, 2);
  EXPECT_EQ(n.b().NCalcGroups, 1);
}

TEST_F(PostProcess, CategoryOneCollections) {
  SyntheticNet n;
  const i64 i1 = n.species("I1", kCatInorganic), l2 = n.species("L2", kCatLump),
            i3 = n.species("I3", kCatInorganic);
  (void)l2;
  MechBuild& b = n.b();
  // Item 1: list A {I1}, list B {I3, I1}, value 10; item 2: list A {I3, I3}, list B {}, value 20.
  b.NAux = 2;
  // Starts for two items and a closing one. In list B both item 2 and the end begin at 3, which
  // makes the list of item 2 empty.
  const i64 sa[] = {1, 2, 4}, sb[] = {1, 3, 3};
  std::copy(sa, sa + 3, b.AuxStartA);
  std::copy(sb, sb + 3, b.AuxStartB);
  const i64 la[] = {i1, i3, i3}, lb[] = {i3, i1};
  std::copy(la, la + 3, b.AuxSpeciesA);
  std::copy(lb, lb + 2, b.AuxSpeciesB);
  b.AuxValue[0] = 10;
  b.AuxValue[1] = 20;
  EXPECT_EQ(run_postprocess(), 0);
  // The collections turn the items round: for a species of category 1 they gather the values of
  // the items that name it. I1 gets 10 from item 1, and I3 gets 20 twice because item 2 names it
  // twice. L2 is of another category and has no range, so two species need three starts.
  EXPECT_EQ(ints(b.CollStartA, 3), (std::vector<i64>{1, 2, 4}));
  EXPECT_EQ(std::vector<double>(b.CollValueA, b.CollValueA + 3), (std::vector<double>{10, 20, 20}));
  EXPECT_EQ(ints(b.CollStartB, 3), (std::vector<i64>{1, 2, 3}));
  EXPECT_EQ(std::vector<double>(b.CollValueB, b.CollValueB + 2), (std::vector<double>{10, 10}));
  EXPECT_EQ(b.NCollA, 3);
  EXPECT_EQ(b.NCollB, 2);
}

// Six species: two host (H1 in a reaction, H2 not), two middle (M3 not, M4
// in a reaction), two pseudo (P5 not, P6 in a reaction); H1 => M4, M4 => P6,
// and a data group reaction H1 => P6 whose group names P6.
struct CompactionNet : SyntheticNet {
  CompactionNet() {
    species("H1", kCatLump);
    species("H2", kCatLump);
    species("M3", kCatLight);
    species("M4", kCatLight);
    species("P5", kCatPseudo);
    species("P6", kCatPseudo);
    // Species 1 and 2 are the host ones and 3 and 4 the middle ones; the rest are pseudo species.
    ranges(2, 2);
    reaction({{1, 1}}, {{4, 1}});
    reaction({{4, 1}}, {{6, 1}});
    const i64 r = reaction({{1, 1}}, {{6, 1}}, kForm601, 1, 0, kKindGroup);
    rec()(r, Rx::GroupKind) = kGroupData;
    extended(r, 1, {{{1, 1.0}}});
    // The group record holds a species number of its own, besides the product entry, and it has to
    // follow a renumbering too.
    s().group_data()(1, Grp::Species) = 6;
    s().ExtGroupFrac[0] = 1.0;
    // From here on, references are planted in the other tables that hold species numbers. Some
    // name 3 or 5, which compaction can drop, to show that such a reference becomes 0.
    s().keys()(Key::CLump) = 4;
    s().keys()(Key::GLump) = 5;
    s().species()(6, Spc::Related1) = 4;
    b().NSpeciesList = 3;
    b().SpeciesList[0] = 6;
    b().SpeciesList[1] = 5;
    b().SpeciesList[2] = 1;
    // The value carries the old number, so that after a move one can see which species a row came
    // from.
    for (i64 k = 1; k <= 6; ++k) b().SpeciesSelClass[k - 1] = 10 + k;
    b().NAux = 1;
    b().AuxStartA[0] = 1;
    b().AuxStartA[1] = 3;
    b().AuxSpeciesA[0] = 4;
    b().AuxSpeciesA[1] = 3;
    b().AuxStartB[0] = 1;
    b().AuxStartB[1] = 2;
    b().AuxSpeciesB[0] = 6;
  }
};

TEST_F(PostProcess, SpeciesCompactionRenumbersEveryReference) {
  struct Case {
    const char* what;
    i64 word9, word10;
    std::vector<std::string> ids;
    std::vector<i64> header;  // words 1 to 4
    std::vector<i64> map;     // old to new
  };
  // Dropping all idle species leaves H1, M4 and P6, so old 4 becomes 2 and old 6 becomes 3.
  // Sparing the host species keeps H2 as number 2 and moves the others to 3 and 4. The last case
  // maps every number to itself, so the same checks hold for a run without compaction.
  const Case cases[] = {
      {"every species may be dropped", 0, 1, {"H1", "M4", "P6"}, {3, 1, 1, 1}, {1, 0, 0, 2, 0, 3}},
      {"only species after the host species", 1, 0, {"H1", "H2", "M4", "P6"}, {4, 2, 1, 1}, {1, 2, 0, 3, 0, 4}},
      {"no compaction", 0, 0, {"H1", "H2", "M3", "M4", "P5", "P6"}, {6, 2, 2, 2}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompactionNet n;
    n.b().generator()(GenOpt::CompactAfterHost) = c.word9;
    n.b().generator()(GenOpt::CompactAll) = c.word10;
    EXPECT_EQ(run_postprocess(), 0);
    const MechSlot& s = n.s();
    const i64 nsp = static_cast<i64>(c.ids.size());
    EXPECT_EQ(ints(s.KinSpeciesHeader, 4), c.header);
    // Gives the new number of an old species, or 0 when it was dropped. The expectations below are
    // written in old numbers and passed through it, so they serve all three cases.
    auto m = [&](i64 old) { return c.map[static_cast<std::size_t>(old - 1)]; };
    for (i64 k = 1; k <= nsp; ++k) {
      EXPECT_EQ(n.s().species_id(k).trimmed(), c.ids[static_cast<std::size_t>(k - 1)]);
      EXPECT_EQ(s.SpeciesIdLen[k - 1], 2);
      EXPECT_EQ(n.s().species_name(k).trimmed(), "Name_" + c.ids[static_cast<std::size_t>(k - 1)]);
    }
    // The data that move with the species: component number, molecular weight, selectivity class map.
    for (i64 old = 1; old <= 6; ++old) {
      // A dropped species has no row any more, and m(old) - 1 would be -1.
      if (m(old) == 0) continue;
      EXPECT_EQ(s.SpeciesCompId[m(old) - 1], 100 + old);
      EXPECT_EQ(s.SpeciesMW[m(old) - 1], 10.0 * static_cast<double>(old));
      EXPECT_EQ(n.b().SpeciesSelClass[m(old) - 1], 10 + old);
    }
    EXPECT_EQ(ints(s.RxnReacSpecies, 3), (std::vector<i64>{m(1), m(4), m(1)}));
    EXPECT_EQ(ints(s.RxnProdSpecies, 3), (std::vector<i64>{m(4), m(6), m(6)}));
    EXPECT_EQ(n.s().keys()(Key::CLump), m(4));
    // In the two compacting cases old species 5 is gone, so the key reads 0.
    EXPECT_EQ(n.s().keys()(Key::GLump), m(5));
    EXPECT_EQ(n.s().species()(m(6), Spc::Related1), m(4));
    // The list keeps its length and order; a dropped member turns to 0 instead of being closed up.
    EXPECT_EQ(ints(n.b().SpeciesList, 3), (std::vector<i64>{m(6), m(5), m(1)}));
    EXPECT_EQ(ints(n.b().AuxSpeciesA, 2), (std::vector<i64>{m(4), m(3)}));
    EXPECT_EQ(n.b().AuxSpeciesB[0], m(6));
    EXPECT_EQ(n.s().group_data()(1, Grp::Species), static_cast<double>(m(6)));
    // The per-species lists are those of the new numbering.
    EXPECT_EQ(s.SpcConsStart[nsp], 4);
    EXPECT_EQ(s.SpcFormStart[nsp], 4);
    // Follows M4 through the new lists: its start leads to its first consuming reaction, which is
    // still number 2, since reactions are not renumbered.
    EXPECT_EQ(s.SpcConsRxn[s.SpcConsStart[m(4) - 1] - 1], 2);
    EXPECT_EQ(s.NetGenStart[nsp], n.b().NNetGenEntries + 1);
  }
}

TEST_F(PostProcess, HostSpeciesStayWithTheHostSwitch) {
  // With word 9 alone, the host species H2 that is in no reaction stays.
  CompactionNet n;
  n.b().generator()(GenOpt::CompactAfterHost) = 1;
  EXPECT_EQ(run_postprocess(), 0);
  EXPECT_EQ(n.s().species_id(2).trimmed(), "H2");
  // The species is kept although it is marked as taking part in no reaction.
  EXPECT_EQ(n.s().species()(2, Spc::InReaction), 0);
}

TEST_F(PostProcess, CompactionRefusedWhenAGroupNamesADroppedSpecies) {
  CompactionNet n;
  // P5 is in no reaction, so compaction would drop it while the group record still names it.
  n.s().group_data()(1, Grp::Species) = 5;
  n.b().generator()(GenOpt::CompactAll) = 1;
  EXPECT_EQ(run_postprocess(), 1);
  const std::vector<std::string> box = error_box({
      "  Processing VLX mechanism.",
      "",
      "  Species compaction refused: a product group",
      "  names a species that takes part in no reaction.",
      "  Species number is -      5",
  });
  expect_on_both_units(box);
  // The refusal comes before anything is moved: the species count and the product numbers are the
  // old ones. It does not end the run, since the formation list is still built for its three
  // entries.
  EXPECT_EQ(n.s().KinSpeciesHeader[0], 6);
  EXPECT_EQ(n.s().RxnProdSpecies[1], 6);
  EXPECT_EQ(n.b().NFormEntries, 3);
}

TEST_F(PostProcess, NetworkOutOfRangeIsRefusedUntouched) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas of the table must not capture; they get the network
    // as an argument and break one thing in it.
    void (*corrupt)(SyntheticNet&);
    std::string text;
    i64 value, limit;
  };
  // The network has 3 species, 2 reactions, 3 reactant entries and 2 product entries. The value in
  // the message is the offending number: 2 + 2 = 4 host and middle species against 3, or the
  // closing start less 1 for a list. When starts fall, the total of 3 entries is reported although
  // it is within the limit.
  const Case cases[] = {
      {"species count", [](SyntheticNet& n) { n.s().KinSpeciesHeader[0] = MAX_SPECIES + 1; }, "Number of species",
       MAX_SPECIES + 1, MAX_SPECIES},
      {"host ranges", [](SyntheticNet& n) { n.ranges(2, 2); }, "Host and middle species", 4, 3},
      {"reaction count", [](SyntheticNet& n) { n.s().NIntRxn = MAX_INT_RXN + 1; }, "Number of reactions",
       MAX_INT_RXN + 1, MAX_INT_RXN},
      {"reactant starts falling", [](SyntheticNet& n) { n.s().RxnReacStart[1] = 0; }, "Reactant entries", 3,
       MAX_INTRXN_RCOEF},
      {"product list past its capacity", [](SyntheticNet& n) { n.s().RxnProdStart[2] = MAX_INTRXN_PCOEF + 2; },
       "Product entries", MAX_INTRXN_PCOEF + 1, MAX_INTRXN_PCOEF},
      {"reactant species 0", [](SyntheticNet& n) { n.s().RxnReacSpecies[1] = 0; }, "Reactant species", 0, 3},
      {"product species past the species", [](SyntheticNet& n) { n.s().RxnProdSpecies[0] = 4; }, "Product species",
       4, 3},
      {"species list", [](SyntheticNet& n) { n.b().NSpeciesList = -1; }, "Species list", -1, MAX_SPECIES},
      {"auxiliary items", [](SyntheticNet& n) { n.b().NAux = MAX_AUX_ITEMS + 1; }, "Auxiliary items",
       MAX_AUX_ITEMS + 1, MAX_AUX_ITEMS},
      {"auxiliary list A",
       [](SyntheticNet& n) {
         // List A claims one entry more than its capacity, since the closing start is the entry
         // count plus 1. List B is made empty but valid, so that list A is what gets reported.
         n.b().NAux = 1;
         n.b().AuxStartA[0] = 1;
         n.b().AuxStartA[1] = MAX_AUX_PTR + 2;
         n.b().AuxStartB[0] = 1;
         n.b().AuxStartB[1] = 1;
       },
       "Auxiliary list A entries", MAX_AUX_PTR + 1, MAX_AUX_PTR},
      {"extended reaction count", [](SyntheticNet& n) { n.s().NExtRxn = MAX_EXT_RXN + 1; },
       "Number of extended reactions", MAX_EXT_RXN + 1, MAX_EXT_RXN},
      {"extended reaction naming no reaction", [](SyntheticNet& n) { n.extended(3); },
       "Internal reaction of an extended reaction", 3, 2},
      {"group of an entry past the reaction's groups",
       [](SyntheticNet& n) {
         // The reaction has to be of form 601 for its groups to matter. It declares one group
         // while its entry names group 2.
         n.rec()(1, Rx::Form) = kForm601;
         n.extended(1, 1, {{{2, 1.0}}});
       },
       "Product group of an entry", 2, 1},
      {"group records past their capacity",
       [](SyntheticNet& n) {
         n.rec()(1, Rx::Form) = kForm601;
         n.extended(1, MAX_EXT_GROUP + 1, {{{1, 1.0}}});
       },
       "Number of group records", MAX_EXT_GROUP + 1, MAX_EXT_GROUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_message_units();
    SyntheticNet n;
    const i64 a = n.species("A", kCatLump), b = n.species("B", kCatLump), d = n.species("D", kCatLump);
    n.reaction({{a, 1}, {b, 1}}, {{d, 1}});
    n.reaction({{d, 1}}, {{a, 1}}, kForm701, 1, 5);
    // The damage is done last, when the network is otherwise complete, so the refusal can be due
    // to this one change.
    c.corrupt(n);
    n.s().header()(Hdr::NCounted) = 99;
    EXPECT_EQ(run_postprocess(), 1);
    const std::vector<std::string> box = error_box({
        "  Processing VLX mechanism.",
        "",
        "  " + c.text + " out of range.",
        "  Value is - " + i6(c.value),
        "  Limit is - " + i6(c.limit),
    });
    expect_on_both_units(box);
    // Neither the preset count nor the reversible word 5, which numbering would turn into 1, has
    // changed: the range checks come before the first write to the network.
    EXPECT_EQ(n.s().header()(Hdr::NCounted), 99);
    EXPECT_EQ(n.rec()(2, Rx::Reversible), 5);
  }
}

}  // namespace
