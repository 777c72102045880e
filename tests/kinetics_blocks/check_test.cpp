// The mechanism check: every refusal on a small network changed in one
// place, each with its box (golden), and the networks that pass.
#include <functional>
#include <string>
#include <vector>

#include "tests/kinetics_blocks/rate_net.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;

class MechanismCheck : public fcctest::HostTest {};

// Removes reaction r's reactant (or product) entries from the lists.
void drop_entries(MechSlot& s, i64 r, bool products) {
  // The start lists hold 1-based positions, and reaction r owns the half-open range from start[r -
  // 1] up to but not including start[r]. start[NIntRxn] is therefore one past the last entry of
  // the whole list, and each position loses 1 when it indexes the C arrays.
  i64* start = products ? s.RxnProdStart : s.RxnReacStart;
  i64* species = products ? s.RxnProdSpecies : s.RxnReacSpecies;
  double* coef = products ? s.RxnProdCoef : s.RxnReacCoef;
  const i64 first = start[r - 1], n = start[r] - first, last = start[s.NIntRxn];
  // Closes the gap by moving the later entries down by n. With first = 4, n = 2 and last = 9,
  // entries 6, 7 and 8 move to 4, 5 and 6. Going upwards matters, because each source must be read
  // before it is overwritten.
  for (i64 e = first; e + n < last; ++e) {
    species[e - 1] = species[e + n - 1];
    coef[e - 1] = coef[e + n - 1];
  }
  // The loop begins at r, not r - 1: start[r] falls back to first, so reaction r keeps its place
  // with an empty range, and the later reactions follow their moved entries. Reaction numbers
  // don't change, so the record words still fit.
  for (i64 k = r; k <= s.NIntRxn; ++k) start[k] -= n;
}

// Returns the number of refusals, which the tests compare with the count they expect; the boxes
// themselves go to the two units. The model and mechanism names are fixed because the boxes are
// compared with a golden file.
i64 run_check(MechSlot& s) {
  const fcctest::Text<32> model("RISER1");
  const fcctest::Text<8> mech("TESTMECH");
  return check_mechanism(KinSlot(s, nullptr), fcc::FText(model.c, model.len()), fcc::FText(mech.c, mech.len()),
                         kUnit1, kUnit3);
}

TEST_F(MechanismCheck, TheFixtureAndTheBuiltInNetworkPass) {
  {
    // The inner scope ends the small network's life before reset() and the build of the built-in
    // network.
    RateNet n;
    ASSERT_EQ(n.finish(), 0);
    // Cleared after the build, so that the lines found below can only come from the check itself.
    clear_message_units();
    EXPECT_EQ(run_check(n.s()), 0);
    EXPECT_TRUE(unit_lines(kUnit1).empty()) << out(kUnit1);
  }
  reset();
  ASSERT_EQ(build_builtin(), 0) << out(kUnit1);
  clear_message_units();
  EXPECT_EQ(run_check(slot()), 0);
  EXPECT_TRUE(unit_lines(kUnit1).empty()) << out(kUnit1);
}

TEST_F(MechanismCheck, EachRefusalWithItsBox) {
  // refusals is the expected return value of run_check. It is above 1 where a single change breaks
  // several rules or where the change has several parts. opt matters for the cases whose species
  // or groups the default network does not have.
  struct Case {
    std::string what;
    i64 refusals;
    std::function<void(RateNet&)> change;
    NetOptions opt = {};
  };
  // k is the test network's own index of a reaction; n.r translates it to the reaction number that
  // the record table is addressed by.
  auto word = [](RateNet& n, int k, Rx w, i64 v) { n.rec()(n.r[k], w) = v; };
  const std::vector<Case> cases = {
      // Rate variables, addressed by their numbers.
      {"a reaction without a rate variable", 1, [&](RateNet& n) { word(n, 12, Rx::RateNo, 0); }},
      {"a rate variable beyond the section", 1, [&](RateNet& n) { word(n, 12, Rx::RateNo, 20); }},
      {"two reactions with one rate variable", 1, [&](RateNet& n) { word(n, 12, Rx::RateNo, 3); }},
      {"fewer rate variables than reactions", 2,
       [&](RateNet& n) {
         // The section shrinks to 18 numbers, so reaction 19 takes number 18 to stay inside it and
         // reaction 18 gives up its number. That leaves the reaction without a variable and the
         // short count as the two refusals.
         n.s().NIndepRate = 18;
         word(n, 19, Rx::RateNo, 18);
         word(n, 18, Rx::RateNo, 0);
       }},
      // Rate-coefficient variables.
      {"a rate-coefficient variable", 2,
       [&](RateNet& n) {
         // The count is raised together with the reaction's number, so the number 1 lies within
         // the count and is not refused for its range.
         word(n, 4, Rx::ExtNo, 1);
         n.s().NExtNumbered = 1;
       }},
      // Parameterisations.
      {"a special independent reaction", 1, [&](RateNet& n) { word(n, 7, Rx::RateCat, 5); }},
      {"a parameterisation of 4", 1, [&](RateNet& n) { word(n, 1, Rx::RateCat, 4); }},
      {"a negative reversible flag", 1, [&](RateNet& n) { word(n, 9, Rx::Reversible, -1); }},
      // Extended reactions and the lists the branches read.
      {"an extended reaction of form 301", 1, [&](RateNet& n) { word(n, 15, Rx::Form, kForm301); }},
      {"a class reaction without a reactant", 1, [&](RateNet& n) { drop_entries(n.s(), n.r[1], false); }},
      {"an own-rate class reaction without a reactant", 1, [&](RateNet& n) { drop_entries(n.s(), n.r[6], false); }},
      {"rate form 101 of an independent reaction", 1,
       [&](RateNet& n) {
         // The X-power number is set to a position that exists, so the rate form is the one thing
         // left to refuse. The same holds for the next case, where the missing reactant adds the
         // second refusal.
         word(n, 7, Rx::RateForm, kRateFormXPower);
         word(n, 7, Rx::XPowerNo, 1);
       }},
      {"rate form 101 without a reactant", 2,
       [&](RateNet& n) {
         word(n, 12, Rx::RateForm, kRateFormXPower);
         word(n, 12, Rx::XPowerNo, 1);
         drop_entries(n.s(), n.r[12], false);
       }},
      {"a reversible class reaction without a product (and so a lump-to-lump reaction without one)", 2,
       [&](RateNet& n) { drop_entries(n.s(), n.r[3], true); }},
      {"a reverse carbon number outside the class", 1, [&](RateNet& n) { n.s().atoms()(n.sc, Atom::C) = 7; }},
      {"an extended reaction missing from the list", 1,
       [&](RateNet& n) {
         // The record now says extended, but the list of extended reactions is left as it was. The
         // next case breaks the same agreement from the other side.
         word(n, 12, Rx::Kind, kKindGroup);
         word(n, 12, Rx::Form, kForm431);
       }},
      {"a listed reaction that is not extended", 1, [&](RateNet& n) { word(n, 15, Rx::Kind, 1); }},
      // One column per entry of a row.
      {"a species twice in one reaction", 1, [&](RateNet& n) { n.s().RxnProdSpecies[n.s().RxnProdStart[n.r[8] - 1]] = n.sa; }},
      {"one activity group twice in a class", 1, [&](RateNet& n) { n.s().ClassGroupList[1] = 1; }},
      {"heavy-aromatic adsorption with one species twice", 1,
       [&](RateNet& n) { n.s().keys()(Key::RA1Lump) = n.s().keys()(Key::HA1Lump); }},
      {"heavy-aromatic adsorption without a species", 1, [&](RateNet& n) { n.s().keys()(Key::HA1Lump) = 0; }},
      {"heavy-aromatic adsorption beyond the weight fractions", 1,
       [&](RateNet& n) { n.s().keys()(Key::RA1Lump) = 6; }},
      {"an activity group with too few parameters", 1, [&](RateNet& n) { n.s().groups()(8, Act::NParams) = 5; }},
      // Positions the block reads.
      {"a class number out of range", 1, [&](RateNet& n) { word(n, 2, Rx::ClassNo, 5); }},
      {"a carbon number outside the class", 1, [&](RateNet& n) { word(n, 1, Rx::Analogy, 9); }},
      {"a rate-parameter position out of range", 2,
       [&](RateNet& n) {
         // Two separate positions are broken in one case, one too high and one at 0, hence the
         // count of 2.
         word(n, 7, Rx::ClassNo, 15);
         word(n, 6, Rx::Cat3No, 0);
       }},
      {"an X-power position out of range", 1, [&](RateNet& n) { word(n, 4, Rx::XPowerNo, 3); }},
      {"a coefficient position out of range", 1,
       [&](RateNet& n) { n.s().RxnReacCoef[n.s().RxnReacStart[n.r[14] - 1] - 1] = 40.0; }},
      {"a reactant that is not a vapour species", 1,
       [&](RateNet& n) { n.s().RxnReacSpecies[n.s().RxnReacStart[n.r[6] - 1] - 1] = 6; }},
      {"a reversible class number out of range", 1,
       [&](RateNet& n) { n.s().classes()(2, Cls::RevOrdinal) = 2; }},
      // What the net-generation, mole-balance, kinetic-parameter and
      // light-species blocks cannot evaluate.
      {"a structural form of 104", 1, [&](RateNet& n) { n.s().classes()(1, Cls::FwdStrForm) = 104; }},
      {"two structural coefficients", 1, [&](RateNet& n) { n.s().classes()(3, Cls::NFwdStr) = 2; }},
      {"a reverse structural form of 0 and two coefficients", 2,
       [&](RateNet& n) {
         n.s().classes()(2, Cls::RevStrForm) = 0;
         n.s().classes()(2, Cls::NRevStr) = 2;
       }},
      {"a base activity of id 3", 1, [&](RateNet& n) { n.s().groups()(2, Act::Id) = 3; }},
      {"a base activity of id 7 without the group of id 5", 1, [&](RateNet& n) { n.s().groups()(2, Act::Id) = 7; }},
      {"a base activity of id 4 without the group of id 6", 1,
       [&](RateNet& n) {
         // The group of id 6 disappears by being given another id; the row itself stays, so the
         // positions of the other groups still hold. Method changes with it to keep the count at
         // one. The options after the change build the network that this case needs.
         n.s().groups()(14, Act::Id) = 106;
         n.s().groups()(14, Act::Method) = 201;
       },
       {0, false, true}},
      {"a ZSM-5 base activity without the seventh catalyst property", 1,
       [&](RateNet& n) { n.s().groups()(2, Act::Id) = 23; }},
      {"a base acidity of three parameters", 1, [&](RateNet& n) { n.s().groups()(2, Act::NParams) = 3; }},
      {"a light-species form of 204", 1, [&](RateNet& n) { n.s().kin_options()(KinOpt::LightForm) = 204; }},
      {"the ZSM-5 correction without its group", 1, [&](RateNet& n) { n.s().kin_options()(KinOpt::LightForm) = 203; }},
      {"light species of a class of another size", 2,
       [&](RateNet& n) {
         // Both light species move to class 3 together. The options {2} supply them; the default
         // network of the other cases is not used here.
         for (i64 k = 0; k < 2; ++k) n.s().species()(n.first_light + k, Spc::SelClass) = 3;
       },
       {2}},
      {"a light species without a class", 1, [&](RateNet& n) { n.s().species()(n.first_light, Spc::SelClass) = 4; },
       {2}},
      {"light species without the C lump", 2, [&](RateNet& n) { n.s().keys()(Key::CLump) = 0; }, {2}},
      {"a mole-balance form of 22", 1, [&](RateNet& n) { n.s().kin_options()(KinOpt::MoleBalanceForm) = 22; }},
      {"form 21 with light species", 1, [&](RateNet& n) { n.s().kin_options()(KinOpt::MoleBalanceForm) = 21; }, {2}},
      {"a calculated group's class of 8 parameters", 1, [&](RateNet& n) { n.s().sel_classes()(2, Sel::NParams) = 8; }},
      {"a calculated group without a class", 1,
       [&](RateNet& n) { n.s().group_data()(5, Grp::SelClass) = 0.0; }},
      {"species rows of over 60 group parameters", 3,
       [&](RateNet& n) {
         // Together the two classes bring 40 + 30 = 70 parameters, above the limit of 60 that
         // neither reaches alone. Class 2 was already refused with 8 parameters in an earlier
         // case, so this case counts more than the row limit.
         n.s().sel_classes()(1, Sel::NParams) = 40;
         n.s().sel_classes()(2, Sel::NParams) = 30;
       }},
      {"no pre-coke species", 1, [&](RateNet& n) { n.s().keys()(Key::PreCoke) = 0; }},
      {"a coke key species among the light species", 1,
       [&](RateNet& n) { n.s().keys()(Key::SCoke) = n.first_light; }, {2}},
      {"free hydrogen as methane", 1,
       [&](RateNet& n) { n.s().keys()(Key::Methane) = n.s().keys()(Key::FreeH); }},
      // What the riser's inlet and axial blocks take from the network.
      {"a G lump beyond the feed lumps", 1, [&](RateNet& n) { n.s().keys()(Key::GLump) = 6; }},
      {"the C and G lumps as one species", 1, [&](RateNet& n) { n.s().keys()(Key::GLump) = n.sa; }},
      {"the C lump's parts ending before the vapour species", 1,
       [&](RateNet& n) { n.s().header()(Hdr::LastC4Light) = 4; }},
      {"more weight-fraction species than a stream holds", 1,
       [&](RateNet& n) { n.s().header()(Hdr::NHost) = MAX_COMPONENTS + 2; }},
      {"no species placed last in the final vapour", 1, [&](RateNet& n) { n.s().keys()(Key::Water) = 0; }},
      {"the C lump placed last in the final vapour", 1, [&](RateNet& n) { n.s().keys()(Key::Water) = n.sa; }},
      {"a vapour species as a part of the G lump", 1,
       [&](RateNet& n) { n.s().species()(n.se, Spc::Related1) = n.sb; }},
      {"a key species beyond the species", 1, [&](RateNet& n) { n.s().keys()(Key::RA3Lump) = 99; }},
      {"a product yielded twice by one group", 1,
       [&](RateNet& n) {
         // The row is the value of FirstProdSlot plus 1, and its entries are again a 1-based
         // half-open range. Setting all of them to group 1 repeats that group as soon as the row
         // has two entries.
         n.rec()(n.r[18], Rx::GroupKind) = kGroupVariables;
         const i64 row = n.rec()(n.r[18], Rx::FirstProdSlot) + 1;
         for (i64 e = n.s().ExtProdStart[row - 1]; e < n.s().ExtProdStart[row]; ++e) n.s().ExtProdGroup[e - 1] = 1;
       }},
  };
  // The boxes of all cases go into one golden text in table order, so a case added in the middle
  // shifts the text after it.
  std::string all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A network is built for each case and must finish with 0 before it is changed. The change
    // works on the finished tables, so finish() cannot reject or repair it, and it does not carry
    // over to the next case.
    RateNet n(c.opt);
    ASSERT_EQ(n.finish(), 0);
    c.change(n);
    clear_message_units();
    EXPECT_EQ(run_check(n.s()), c.refusals);
    const std::vector<std::string> lines = unit_lines(kUnit1);
    EXPECT_EQ(unit_lines(kUnit3), lines) << "the same boxes on both units";
    // The title is written even if no box follows, so a case that falls silent still shows as a
    // difference in the golden text.
    all += "== " + c.what + "\n";
    for (const std::string& l : lines) all += l + "\n";
  }
  EXPECT_TRUE(fcctest::matches_golden("kinetic_blocks_check.txt", all));
}

}  // namespace
