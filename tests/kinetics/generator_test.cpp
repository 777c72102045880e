// The generator's host calls, options and capacities, and the loader's
// capacities as the generator meets them.
#include <string>
#include <vector>

#include "host/components/compdb.h"
#include "tests/support/synthetic_net.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;

// A test presets the built-in input, may change an option or a capacity, runs the generator and
// then reads its return value, the tables through s and b, and the text on the message units. The
// loops that run several cases call reset() before preset_builtin(), so that a case does not start
// from the tables of the one before.
class Generator : public fcctest::HostTest {
 protected:
  // Bound once per test: the loops go on using s and b after reset(), so reset() has to refill
  // these same objects.
  MechSlot& s = slot();
  MechBuild& b = build();

  // The host database with the component "H2O" changed: alias "Water"
  // removed, and the abbreviation itself renamed when neither name is kept.
  static void load_database(bool keep_h2o) {
    std::string text = fcctest::read_file(std::string(FCC_SOURCE_DIR) + "/data/components.dat");
    ASSERT_FALSE(text.empty());
    // The pattern takes in the indent and the line end, so erasing it removes the whole line.
    const std::string alias = "  alias   Water\n";
    const auto at = text.find(alias);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, alias.size());
    if (!keep_h2o) {
      // The closing blank keeps the search from stopping at a longer name that begins with H2O.
      // The pattern is 14 characters long, the length that the replacement takes out.
      const auto c = text.find("component H2O ");
      ASSERT_NE(c, std::string::npos);
      text.replace(c, 14, "component HHO ");
    }
    std::string error;
    ASSERT_TRUE(eqhost::comp::load_text(text, "test", &error)) << error;
  }
};

TEST_F(Generator, WaterFoundUnderItsFormula) {
  load_database(true);
  preset_builtin();
  EXPECT_EQ(run_generator(), 0);
  EXPECT_EQ(s.species_id(20).trimmed(), "H2O");
  // Plain arrays count from 0 and the accessors from 1, so index 19 here is species 20 above.
  EXPECT_EQ(s.SpeciesIdLen[19], 3);
  EXPECT_EQ(s.species_name(20).trimmed(), "Water");
  EXPECT_EQ(s.SpeciesCompId[19], eqhost::comp::find("H2O"));
  EXPECT_EQ(s.SpeciesMW[19], eqhost::comp::get(eqhost::comp::find("H2O"))->mw);
  EXPECT_EQ(s.NIntRxn, 68);
  EXPECT_TRUE(out(kUnit1).empty());
  EXPECT_TRUE(out(kUnit3).empty());
}

TEST_F(Generator, ComponentMissingFromTheHost) {
  load_database(false);
  preset_builtin();
  // The lookup fails for species 20 but the run goes on: the species behind it are still appended,
  // up to 46 = 37 host + 9 pseudo. Just the reactions are held back.
  EXPECT_EQ(run_generator(), 1) << "one failure counts once";
  const std::vector<std::string> box =
      error_box({"  FCC Kinetic System Generation", "", "  Component not found in KRT : H2O"});
  expect_on_both_units(box);
  // Everything but the reactions is still generated.
  EXPECT_EQ(s.header()(Hdr::NSpecies), 46);
  EXPECT_EQ(s.header()(Hdr::NHost), 37);
  EXPECT_EQ(s.header()(Hdr::NPseudo), 9);
  EXPECT_EQ(s.species_id(46).trimmed(), "FCC_S_COKE");
  EXPECT_EQ(s.NIntRxn, 0);
  EXPECT_EQ(s.FirstAddinRxn, 0);
  // No molecular weight is asked for a component that was not found; the next one loads.
  EXPECT_EQ(s.SpeciesCompId[19], 0);
  EXPECT_EQ(s.SpeciesMW[19], 0.0);
  EXPECT_GT(s.SpeciesMW[20], 0.0);
}

// The database cannot be loaded, so the generator gives up before it fills a table; both counts at
// the end are still 0.
TEST_F(Generator, HostInitialisationFailure) {
  eqhost::set_char("COMPDB", model_dir() + "missing.dat");
  preset_builtin();
  EXPECT_EQ(run_generator(), 1);
  const std::vector<std::string> box =
      error_box({"  Error occurred during KRT initialization", "   while loading INI database."});
  EXPECT_EQ(unit_lines(kUnit3), box);
  const std::vector<std::string> err = unit_lines(kUnit1);
  // Unit 1 may carry lines of the host ahead of the box, so its tail alone is compared. This check
  // keeps the iterator below from reaching back before the first line.
  ASSERT_GE(err.size(), box.size());
  EXPECT_EQ(std::vector<std::string>(err.end() - static_cast<long>(box.size()), err.end()), box);
  EXPECT_EQ(s.counts()(Cnt::NActGroups), 0);
  EXPECT_EQ(s.header()(Hdr::NSpecies), 0);
}

// The built-in system needs exactly 46 species: a capacity of 46 passes and 45 refuses the last
// one.
TEST_F(Generator, SpeciesCapacity) {
  for (const i64 cap : {46, 45}) {
    SCOPED_TRACE(cap);
    reset();
    clear_message_units();
    preset_builtin();
    const i64 errors = run_generator(Caps().set(Caps::Species, cap));
    if (cap == 46) {
      EXPECT_EQ(errors, 0);
      EXPECT_EQ(s.header()(Hdr::NSpecies), 46);
      continue;
    }
    EXPECT_EQ(errors, 1);
    const std::vector<std::string> box =
        error_box({"  FCC Kinetic System Generation", "", "  Exceeded maximum number of species during append.",
                   "  Maximum is -     45", "  Increase MAX_SPECIES in \"maxkin\" recompile/link."});
    expect_on_both_units(box);
    // The total is stored after a complete append, so it stays 0 although 45 species are already
    // in the table. After a failure it does not tell how many rows are filled.
    EXPECT_EQ(s.header()(Hdr::NSpecies), 0);
    EXPECT_EQ(s.header()(Hdr::NHost), 37);
    EXPECT_EQ(s.species_id(45).trimmed(), "FCC_N_COKE");
    EXPECT_EQ(s.species_id(46).trimmed(), "");
    EXPECT_EQ(s.NIntRxn, 0);
  }
}

// One place short of the 12 classes. The message is a bare line rather than a box, and the count
// stays at 11, so a reader of the table does not run into the blank twelfth row.
TEST_F(Generator, SelectivityCapacityBelowTwelve) {
  preset_builtin();
  EXPECT_EQ(run_generator(Caps().set(Caps::SelClass, 11)), 1);
  expect_on_both_units(std::vector<std::string>{" Max selectivity classes exceeded"});
  EXPECT_EQ(s.counts()(Cnt::NSelClasses), 11) << "the classes actually written";
  EXPECT_EQ(s.sel_name(11).trimmed(), "DL_IC5H12");
  EXPECT_EQ(s.sel_name(12).trimmed(), "");
  EXPECT_EQ(s.sel_classes()(12, Sel::NParams), 0);
  EXPECT_EQ(s.NIntRxn, 0);
}

TEST_F(Generator, LightSpeciesOption) {
  struct Case {
    i64 option;
    i64 species, host, light, last_c4, sel_classes, key_h2, key_cat_coke;
    i64 h2_selectivity;  // SpeciesRecord word 14 of species 26 when it is H2
  };
  // Option 2 differs from 1 in the selectivity classes alone. Option 0 leaves out the 12 light
  // species, so the host species drop from 37 to 25, the total from 46 to 34, and the first coke
  // species moves from 38 to 26.
  const Case cases[] = {
      {1, 46, 37, 12, 34, 12, 26, 38, 1}, {2, 46, 37, 12, 34, 0, 26, 38, 0}, {0, 34, 25, 0, 0, 0, 0, 26, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    reset();
    preset_builtin();
    b.generator()(GenOpt::LightSpecies) = c.option;
    EXPECT_EQ(run_generator(), 0);
    EXPECT_EQ(s.header()(Hdr::NSpecies), c.species);
    EXPECT_EQ(s.header()(Hdr::NHost), c.host);
    EXPECT_EQ(s.header()(Hdr::NLight), c.light);
    EXPECT_EQ(s.header()(Hdr::NPseudo), 9);
    EXPECT_EQ(s.header()(Hdr::LastC4Light), c.last_c4);
    EXPECT_EQ(s.counts()(Cnt::NSelClasses), c.sel_classes);
    EXPECT_EQ(s.keys()(Key::H2), c.key_h2);
    // A key of 0 means that the species is absent, so it must not be counted up to 1.
    EXPECT_EQ(s.keys()(Key::Methane), c.key_h2 == 0 ? 0 : c.key_h2 + 1);
    EXPECT_EQ(s.keys()(Key::CatCoke), c.key_cat_coke);
    EXPECT_EQ(s.species_id(c.key_cat_coke).trimmed(), "FCC_Kin_Coke");
    EXPECT_EQ(s.NIntRxn, 68);
    // Without the light species, number 26 is FCC_Kin_Coke and its word says nothing about H2.
    if (c.key_h2 != 0) {
      EXPECT_EQ(s.species()(26, Spc::SelClass), c.h2_selectivity);
    }
  }
}

// Unlike a failed run, which also leaves no reactions, this one returns 0, and the 68 classes are
// still there.
TEST_F(Generator, ReactionOptionOffGeneratesNoReactions) {
  preset_builtin();
  b.generator()(GenOpt::Reactions) = 0;
  EXPECT_EQ(run_generator(), 0);
  EXPECT_EQ(s.NIntRxn, 0);
  EXPECT_EQ(s.FirstAddinRxn, 0);
  EXPECT_EQ(s.counts()(Cnt::NClasses), 68);
}

TEST_F(Generator, ReactionCapacityStopsAtTheFirstRefusedReaction) {
  preset_builtin();
  EXPECT_EQ(run_generator(Caps().set(Caps::IntRxn, 10)), 1);
  std::vector<std::string> expected =
      error_box({"  Reading \"RISER1\" configuration file.", "", "  Exceeded maximum number of reactions",
                 "  Current reaction number is -     11", "  Maximum is -     10",
                 "  Resize \"maxkin\" and recompile/link."});
  expected.push_back(" ... Generation Errors Encountered !!!");
  expect_on_both_units(expected);
  // The count includes the refused reaction 11, and the first add-in number follows from it as 12.
  // Reaction 10 is the last one that is complete.
  EXPECT_EQ(s.NIntRxn, 11);
  EXPECT_EQ(s.FirstAddinRxn, 12);
  // The ten accepted reactions have one reactant each, so the next one would start at entry 11.
  EXPECT_EQ(s.RxnReacStart[10], 11);
  EXPECT_EQ(s.RxnReacStart[11], 0) << "nothing of the refused reaction is written";
  EXPECT_EQ(b.RxnReacNext, 11);
  EXPECT_EQ(s.reactions()(10, Rx::RateNo), 10);
}

TEST_F(Generator, EntryCapacitiesAreExact) {
  struct Case {
    Caps::Ix cap;
    const char* side;
    const char* slot;
    const char* max;
  };
  // Reaction 11 would put its species on entry 11 and its closing zero on entry 12, one past the
  // capacity of 11. That is why the message names slot 12.
  const Case cases[] = {
      {Caps::RCoef, "   REACTANT index coefficients", "  Current reactant slot is -     12",
       "  Maximum number of reactant slots is -     11"},
      {Caps::PCoef, "   PRODUCT index coefficients", "  Current product slot is -     12",
       "  Maximum number of product slots is -     11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    reset();
    clear_message_units();
    preset_builtin();
    EXPECT_EQ(run_generator(Caps().set(c.cap, 11)), 1);
    std::vector<std::string> expected = error_box(
        {"  Reading \"RISER1\" configuration file.", "", "  Exceeded maximum number of reaction", c.side,
         "  Current reaction number is -     11", c.slot, c.max, "  Resize \"maxkin\" and recompile/link."});
    expected.push_back(" ... Generation Errors Encountered !!!");
    expect_on_both_units(expected);
    // Reaction 10 fits with its closing zero on the last entry; the refused
    // reaction's starts are already written.
    EXPECT_EQ(s.NIntRxn, 11);
    EXPECT_EQ(s.RxnReacSpecies[10], 0);
    EXPECT_EQ(s.RxnProdSpecies[10], 0);
    // The starts go in before the entries are checked, unlike in the reaction capacity test, where
    // the same word stays 0. The next free entry has not moved from 11.
    EXPECT_EQ(s.RxnReacStart[11], 12);
    EXPECT_EQ(s.RxnProdStart[11], 12);
    EXPECT_EQ(b.RxnReacNext, 11);
    EXPECT_EQ(b.RxnProdNext, 11);
  }
}

TEST_F(Generator, CokeSpeciesNeedNoHost) {
  preset_builtin();
  EXPECT_EQ(run_generator(), 0);
  for (i64 n = 38; n <= 46; ++n) {
    // These species have no host component, so the number stored is their own; a molecular weight
    // of 12.5 is set for 38 and 39 and 0 for the others.
    EXPECT_EQ(s.SpeciesCompId[n - 1], n);
    EXPECT_EQ(s.SpeciesMW[n - 1], n <= 39 ? 12.5 : 0.0);
  }
}

}  // namespace
