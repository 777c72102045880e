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
  i64* start = products ? s.RxnProdStart : s.RxnReacStart;
  i64* species = products ? s.RxnProdSpecies : s.RxnReacSpecies;
  double* coef = products ? s.RxnProdCoef : s.RxnReacCoef;
  const i64 first = start[r - 1], n = start[r] - first, last = start[s.NIntRxn];
  for (i64 e = first; e + n < last; ++e) {
    species[e - 1] = species[e + n - 1];
    coef[e - 1] = coef[e + n - 1];
  }
  for (i64 k = r; k <= s.NIntRxn; ++k) start[k] -= n;
}

i64 run_check(MechSlot& s) {
  const fcctest::Text<32> model("RISER1");
  const fcctest::Text<8> mech("TESTMECH");
  return check_mechanism(KinSlot(s, nullptr), fcc::FText(model.c, model.len()), fcc::FText(mech.c, mech.len()),
                         kUnit1, kUnit3);
}

TEST_F(MechanismCheck, TheFixtureAndTheBuiltInNetworkPass) {
  {
    RateNet n;
    ASSERT_EQ(n.finish(), 0);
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
  struct Case {
    std::string what;
    i64 refusals;
    std::function<void(RateNet&)> change;
  };
  auto word = [](RateNet& n, int k, Rx w, i64 v) { n.rec()(n.r[k], w) = v; };
  const std::vector<Case> cases = {
      // Rate variables, addressed by their numbers.
      {"a reaction without a rate variable", 1, [&](RateNet& n) { word(n, 12, Rx::RateNo, 0); }},
      {"a rate variable beyond the section", 1, [&](RateNet& n) { word(n, 12, Rx::RateNo, 20); }},
      {"two reactions with one rate variable", 1, [&](RateNet& n) { word(n, 12, Rx::RateNo, 3); }},
      {"fewer rate variables than reactions", 2,
       [&](RateNet& n) {
         n.s().NIndepRate = 18;
         word(n, 19, Rx::RateNo, 18);
         word(n, 18, Rx::RateNo, 0);
       }},
      // Rate-coefficient variables.
      {"a rate-coefficient variable", 2,
       [&](RateNet& n) {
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
         word(n, 7, Rx::RateForm, kRateFormXPower);
         word(n, 7, Rx::XPowerNo, 1);
       }},
      {"rate form 101 without a reactant", 2,
       [&](RateNet& n) {
         word(n, 12, Rx::RateForm, kRateFormXPower);
         word(n, 12, Rx::XPowerNo, 1);
         drop_entries(n.s(), n.r[12], false);
       }},
      {"a reversible class reaction without a product", 1, [&](RateNet& n) { drop_entries(n.s(), n.r[3], true); }},
      {"a reverse carbon number outside the class", 1, [&](RateNet& n) { n.s().atoms()(n.sc, Atom::C) = 7; }},
      {"an extended reaction missing from the list", 1,
       [&](RateNet& n) {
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
  };
  std::string all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RateNet n;
    ASSERT_EQ(n.finish(), 0);
    c.change(n);
    clear_message_units();
    EXPECT_EQ(run_check(n.s()), c.refusals);
    const std::vector<std::string> lines = unit_lines(kUnit1);
    EXPECT_EQ(unit_lines(kUnit3), lines) << "the same boxes on both units";
    all += "== " + c.what + "\n";
    for (const std::string& l : lines) all += l + "\n";
  }
  EXPECT_TRUE(fcctest::matches_golden("kinetic_blocks_check.txt", all));
}

}  // namespace
