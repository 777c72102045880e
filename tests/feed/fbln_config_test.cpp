// The feed blender's configuration reader: the defaults of a file with only
// its model type, every statement, the recycle map's 7-character match,
// the thermo options, and every configuration error with its exact box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feed/fbln.h"
#include "host/components/compdb.h"
#include "host/settings/hoststate.h"
#include "host/thermo/thermo.h"
#include "host/units/units.h"
#include "tests/feed/fbln_config.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::FblnConfig;
namespace units = eqhost::units;

// One fixture per test: a configuration text goes to disk as MODEL.CFG, EQS_FBLNCFG reads it into
// cfg, and the checks look at cfg and at the text on the two message units. FblnConfig starts with
// impossible values (-9, -3, '?'), so an expected 0 or blank-trimmed name shows that the reader
// wrote it.
class FblnConfigTest : public fcctest::HostTest {
 protected:
  // Returns the reader's error count. cfg is not reset first, so a second call within a test
  // starts from the results of the one before; tests that need a clean start assign a fresh
  // FblnConfig.
  eqs_int read(const std::string& content, const std::string& model = "BLEND1") {
    write_file(model + ".CFG", content);
    return cfg.read(model);
  }
  FblnConfig cfg;
};

TEST_F(FblnConfigTest, OnlyTheModelTypeGivesTheDefaults) {
  EXPECT_EQ(read("MODEL TYPE = FBLN\n"), 0) << std_text();
  EXPECT_EQ(std_text(), "");
  EXPECT_EQ(cfg.title.str(), "");
  EXPECT_EQ(cfg.nf, 1);
  EXPECT_EQ(FblnConfig::name(cfg.feeds, 1), "Feed");
  EXPECT_EQ(cfg.nl, 1);
  EXPECT_EQ(FblnConfig::name(cfg.lumps, 1), "G_Lump");
  EXPECT_EQ(FblnConfig::name(cfg.lumpcomp, 1), "FCC_G_Lump");
  // The lump's short name and its FCC_ name are aliases of one component, so either gives the same
  // number.
  EXPECT_EQ(cfg.compnums[0], fcctest::component_number("G_Lump"));
  EXPECT_DOUBLE_EQ(cfg.mws[0], 101.79);
  EXPECT_EQ(cfg.np, 0);
  EXPECT_EQ(cfg.nr, 0);
  for (eqs_int m : cfg.rmap) EXPECT_EQ(m, 0);
  EXPECT_EQ(cfg.iopt[0], 0);
  EXPECT_EQ(cfg.units[0], units::find("LB/H"));
  // Index 11 turns lb/h times Btu/lb into MM Btu/h; index 41 turns ft3/h times lb/gal into lb/h,
  // hence the gallons in a cubic foot. The loop below requires the other 42 factors to be 0.
  EXPECT_NEAR(cfg.conv[11], 1e-6, 1e-18);
  EXPECT_NEAR(cfg.conv[41], 7.48051948, 1e-8);
  for (int k = 0; k < 44; ++k)
    if (k != 11 && k != 41) {
      EXPECT_EQ(cfg.conv[k], 0.0) << k;
    }
  // One feed, one lump, no property. The sum used in EveryStatement would give 28 + 28 = 56 with
  // the vaporized fraction on; with it off there are three fewer.
  EXPECT_EQ(cfg.nvar, 53);
  EXPECT_EQ(cfg.neqn, 33);
  EXPECT_EQ(cfg.nnz, 115);
  // The thermo options as the host's two initialisation calls made them,
  // with words 16 and 18 at 0.
  eqs_int expect[75];
  // cfg.topt starts at 0 and this copy at -1, so a word that neither side sets shows up as a
  // mismatch.
  for (eqs_int& w : expect) w = -1;
  eqs_int ierr = 0, zero = 0, iword = 76;
  // The last three arguments are the lengths of the three strings (6, 10 and 16 here) and must
  // change with the text, padding blanks included.
  EQS_THERMOP("BLEND1", &zero, "Initialize", &iword, " 75             ", expect, &ierr, 6, 10, 16);
  EQS_THERMOP("BLEND1", &zero, "Thermo Properties", &iword, "Z, V, H", expect, &ierr, 6, 17, 7);
  expect[15] = 0;
  expect[17] = 0;
  for (int k = 0; k < 75; ++k) EXPECT_EQ(cfg.topt[k], expect[k]) << "word " << k + 1;
}

TEST_F(FblnConfigTest, EveryStatement) {
  // The unit set has to be chosen before the reading, because the conversion factors are worked
  // out during it.
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  const std::string text =
      "model type = fbln blender\n"
      "TITLE = Riser feed, three crudes  \n"
      "FEED STREAM NAMES = VGO, Resid, 'Coker gas oil', Recycle slurry\n"
      "FEED LUMP NAMES = FCC_H_P_Lump, FCC_H_N_Lump, FCC_R_A3_Lump\n"
      "FEED PROPERTIES = Aniline point, Refractive index\n"
      "RECYCLE STREAM NAMES = Recycle\n"
      "MASS FLOW UNITS = lb/h\n"
      "FEED VAPORIZED FRACTION = yes please\n"
      "THERMO ENTHALPY METHOD = FORMATION\n"
      "REPORT FORM = NONE\n";
  EXPECT_EQ(read(text), 0) << std_text();
  EXPECT_EQ(std_text(), "");
  EXPECT_EQ(cfg.title.str(), "Riser feed, three crudes");
  ASSERT_EQ(cfg.nf, 4);
  EXPECT_EQ(FblnConfig::name(cfg.feeds, 3), "Coker gas oil");
  ASSERT_EQ(cfg.nl, 3);
  EXPECT_EQ(FblnConfig::name(cfg.lumpcomp, 3), "FCC_R_A3_Lump");
  EXPECT_EQ(cfg.compnums[1], fcctest::component_number("FCC_H_N_Lump"));
  EXPECT_GT(cfg.mws[2], 100.0);
  ASSERT_EQ(cfg.np, 2);
  EXPECT_EQ(FblnConfig::name(cfg.props, 2), "Refractive index");
  ASSERT_EQ(cfg.nr, 1);
  EXPECT_EQ(cfg.rmap[0], 4);  // "Recycle" and "Recycle slurry" agree in 7 characters
  EXPECT_EQ(cfg.iopt[0], 1);
  EXPECT_EQ(cfg.units[0], units::find("LB/H"));
  // Metric units: duty MM kcal/h from lb/h and kcal/kg; mass lb/h from m3/h
  // and lb/gal.
  EXPECT_NEAR(cfg.conv[11], 0.45359237e-6, 1e-15);
  // Gallons in a cubic metre, the metric counterpart of the 7.48 in the defaults test.
  EXPECT_NEAR(cfg.conv[41], 264.172052, 1e-5);
  EXPECT_EQ(cfg.topt[5], eqhost::thermo::kEnthFormation);
  // Each of the four feeds has 3 lumps + 2 properties + 27 = 32 variables and the blend has 32
  // more: 160.
  EXPECT_EQ(cfg.nvar, 4 * (3 + 2 + 27) + 3 + 2 + 27);
}

TEST_F(FblnConfigTest, RecycleMapMatchesSevenCharacters) {
  struct Case {
    std::string feeds, recycles;
    // One entry per recycle name, in the order given: the feed's number counted from 1, or 0 where
    // no feed matches.
    std::vector<eqs_int> map;
    // Puts the recycle statement first. The expected 0 for a name that does match a later feed
    // shows that only feeds already read are compared.
    bool recycles_first = false;
  } cases[] = {
      {"VGO, Resid", "Resid", {2}},
      {"VGO, Resid", "resid", {0}},                      // case counts
      {"Slurry oil A, Slurry oil B", "'Slurry xyz'", {2}},  // the later feed of the same 7 characters wins
      {"'Heavy cycle oil'", "'Heavy c'", {1}},                // the first 7 characters only
      {"HCO", "HCO, HCO", {1, 0}},                        // the lowest recycle name takes the feed
      {"VGO", "Unknown", {0}},
      {"Ab", "'Ab x'", {0}},                                // blanks count: "Ab     " is not "Ab x   "
      {"VGO, Resid", "Resid", {0}, true},                 // a recycle statement before the feeds
  };
  for (const Case& c : cases) {
    const std::string f = "FEED STREAM NAMES = " + c.feeds + "\n", r = "RECYCLE STREAM NAMES = " + c.recycles + "\n";
    FblnConfig fresh;
    cfg = fresh;
    EXPECT_EQ(read(c.recycles_first ? r + f : f + r), 0) << std_text();
    EXPECT_EQ(cfg.map(), c.map) << c.feeds << " / " << c.recycles;
  }
  // A file read again keeps nothing of an earlier map.
  EXPECT_EQ(read("FEED STREAM NAMES = A1, B1\nRECYCLE STREAM NAMES = Z, B1\n"), 0);
  EXPECT_EQ(cfg.map(), (std::vector<eqs_int>{0, 2}));
  EXPECT_EQ(read("FEED STREAM NAMES = A1, B1\nRECYCLE STREAM NAMES = Z\n"), 0);
  // With one recycle name map() returns one entry, so the second word is checked directly: it held
  // 2 after the previous reading and must be cleared.
  EXPECT_EQ(cfg.rmap[1], 0);
}

TEST_F(FblnConfigTest, ConfigurationErrorsAndTheirBoxes) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
    // Repeats are counted per name, not per pair: A, B, A, B, A gives 3. After the unreadable list
    // the count stays 1, since the bad statement below it is not reached.
    eqs_int errors;
  } cases[] = {
      {"no configuration file", nullptr, 1},
      {"another model type, reading goes on", "MODEL TYPE = Catalyst source\nFEED VAPORIZED FRACTION = maybe\n", 2},
      {"a name list the host cannot read ends the reading",
       "FEED STREAM NAMES = A,,B\nNOT A STATEMENT\n", 1},
      // The lump's name and molecular weight are looked up too, and fail.
      {"a lump the host does not hold", "FEED LUMP NAMES = FCC_G_Lump, NOT_A_LUMP, FCC_C_Lump\n", 3},
      {"feeds named twice", "FEED STREAM NAMES = A, B, A, B, A\n", 3},
      {"one component named twice", "FEED LUMP NAMES = G_Lump, FCC_C_Lump, FCC_G_Lump\n", 1},
      {"a volume flow as the mass-flow unit", "MASS FLOW UNITS = FT3/H\n", 1},
      {"an unknown mass-flow unit", "MASS FLOW UNITS = stone/fortnight\n", 1},
      {"a vaporised fraction neither Y nor N", "FEED VAPORIZED FRACTION = 1\n", 1},
      {"a statement no reader takes", "FEED TEMPERATURE = 400\n", 1},
      {"a thermodynamic statement with a wrong value", "THERMO ENTHALPY METHOD = BOGUS\n", 1},
  };
  std::string all;
  for (const Case& c : cases) {
    clear_units();
    FblnConfig fresh;
    cfg = fresh;
    // Without this the case that has no text could find a file left by another case.
    std::filesystem::remove(dir() / "BAD.CFG");
    eqs_int n = c.text ? read(c.text, "BAD") : cfg.read("BAD");
    EXPECT_EQ(n, c.errors) << c.what;
    EXPECT_EQ(out_text(), std_text()) << c.what;
    // The boxes of the whole table are compared as one text, so adding, renaming or reordering a
    // case changes the golden file.
    all += std::string("== ") + c.what + "\n" + std_text();
  }
  EXPECT_TRUE(fcctest::matches_golden("feed/reader_boxes.txt", all));
}

TEST_F(FblnConfigTest, DefaultLumpTheHostDoesNotHold) {
  std::string db = fcctest::read_file(std::string(FCC_SOURCE_DIR) + "/data/components.dat");
  const std::string alias = "  alias   FCC_G_Lump G_Lump\n";
  const auto at = db.find(alias);
  ASSERT_NE(at, std::string::npos);
  // FCC_G_Lump stays known and only the short alias goes. That is enough to fail the default lump,
  // so its look-up depends on the short name.
  db.replace(at, alias.size(), "  alias   FCC_G_Lump\n");
  ASSERT_TRUE(eqhost::comp::load_text(db, "test"));
  const int pauses = eqhost::pause_count();
  // One for the look-up, one each for the name and molecular weight.
  EXPECT_EQ(read("MODEL TYPE = FBLN\n"), 3);
  // Three errors but a single pause.
  EXPECT_EQ(eqhost::pause_count(), pauses + 1);
  EXPECT_EQ(out_text(), std_text());
  EXPECT_TRUE(fcctest::matches_golden("feed/reader_default_lump.txt", std_text()));
}

TEST_F(FblnConfigTest, ReadingStopsAfterOneHundredErrors) {
  std::string text;
  for (int k = 0; k < 101; ++k) text += "NOT A STATEMENT\n";
  text += "TITLE = never read\n";
  // The reader gives up once the count exceeds 100, so the 101st bad line is still counted and the
  // title after it is not reached.
  EXPECT_EQ(read(text), 101);
  EXPECT_EQ(cfg.title.str(), "");
  EXPECT_EQ(cfg.nf, 1);  // the defaults are applied all the same
}

TEST_F(FblnConfigTest, AFailedHostInitialisationIsTriedAgain) {
  eqhost::set_char("COMPDB", (dir() / "missing.dat").string());
  EXPECT_GT(read("MODEL TYPE = FBLN\n"), 0);
  const std::vector<std::string> expect = {" ===== Error in EQS_FBLNCFG Routine =====",
                                           "    Invalid Vapor Compressibility Method Specified Internally"};
  EXPECT_EQ(lines(eqhost::kUnitStd), expect);
  EXPECT_EQ(lines(eqhost::kUnitOut), expect);
  // Clears the first reading's messages so that the empty text expected below speaks for the
  // second reading alone.
  clear_units();
  eqhost::set_char("COMPDB", "");
  // A failed initialisation must not be remembered as done: the same process reads the same
  // statement again and now succeeds.
  EXPECT_EQ(read("MODEL TYPE = FBLN\n"), 0);
  EXPECT_EQ(std_text(), "");
  EXPECT_EQ(cfg.nvar, 53);
}

TEST_F(FblnConfigTest, VaporisedFractionTakesTheFirstLetter) {
  for (const char* v : {"YES", "y", "Yup", "  yes"}) {
    EXPECT_EQ(read(std::string("FEED VAPORIZED FRACTION = ") + v + "\n"), 0) << v;
    EXPECT_EQ(cfg.iopt[0], 1) << v;
  }
  // cfg still holds 1 from the loop above, so the first 0 here has to come from the reader.
  for (const char* v : {"NO", "n", "nope"}) {
    EXPECT_EQ(read(std::string("FEED VAPORIZED FRACTION = ") + v + "\n"), 0) << v;
    EXPECT_EQ(cfg.iopt[0], 0) << v;
  }
}

}  // namespace
