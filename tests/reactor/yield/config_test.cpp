// The yield model's configuration reader and set-up: defaults, statements,
// the slate and the conversion factors, every reader box (golden text), the
// zone names that would give the host a name twice, and the counts through
// the plant dispatcher with the registry's refusal of a second model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_names.h"
#include "tests/frame/plant.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"

namespace {

using fcctest::RrylConfig;
namespace rryl = fcc::rryl;
namespace units = eqhost::units;

class RrylConfigTest : public fcctest::HostTest {
 protected:
  eqs_int read(const std::string& content, const std::string& model = "RRYL1") {
    write_file(model + ".CFG", content);
    cfg = RrylConfig{};
    return cfg.read(model);
  }
  std::string zone(int z) const { return std::string(rryl::zone_name(&cfg.d.zones[0][0], z)); }
  RrylConfig cfg;
};

TEST_F(RrylConfigTest, ModelTypeAloneGivesTheDefaults) {
  EXPECT_EQ(read("MODEL TYPE = RRYL\n"), 0) << std_text();
  EXPECT_EQ(std_text(), "");
  EXPECT_EQ(cfg.d.iopt[0], 0);
  EXPECT_EQ(cfg.d.nz, 0);
  EXPECT_EQ(cfg.d.unitc[0], units::find("LB/H"));
  EXPECT_EQ(cfg.d.nvar, 875);
  EXPECT_EQ(cfg.d.neqn, 690);
  EXPECT_EQ(cfg.d.nnz, 2694);
  // Thermo options: the host's defaults with words 16 and 18 cleared.
  EXPECT_EQ(cfg.d.topt[15], 0);
  EXPECT_EQ(cfg.d.topt[17], 0);
  EXPECT_EQ(cfg.d.topt[0], 1);
  // The slate in host numbers and weights.
  for (int k = 0; k < rryl::kSlate; ++k)
    EXPECT_EQ(cfg.d.comp[k], fcctest::component_number(rryl::kSlateNames[k])) << rryl::kSlateNames[k];
  EXPECT_NEAR(cfg.d.mw[9], 44.1, 0.05);  // propane
  // English units: factors 1 and 10 are 1, 42 lb/h per (ft3/h x SPGR x lb/gal), 43 2.4e-8.
  EXPECT_NEAR(cfg.d.conv[0], 1.0, 1e-15);
  EXPECT_NEAR(cfg.d.conv[9], 1.0, 1e-15);
  EXPECT_NEAR(cfg.d.conv[41], 1728.0 / 231.0, 1e-12);
  EXPECT_NEAR(cfg.d.conv[42], 2.4e-8, 1e-22);
  for (int k = 0; k < 44; ++k)
    if (k != 0 && k != 9 && k != 41 && k != 42) {
      EXPECT_EQ(cfg.d.conv[k], 0.0) << "factor " << k + 1;
    }
  EXPECT_FALSE(eqhost::unit_open(eqhost::kUnitCfg)) << "the file was left open";
}

TEST_F(RrylConfigTest, MetricFactors) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_EQ(read("MODEL TYPE = RRYL\nMASS FLOW UNITS = T/H\n"), 0) << std_text();
  EXPECT_EQ(cfg.d.unitc[0], units::find("T/H"));
  // t/h per (kmol/h x kg/kmol); m3/h per (kmol/h x m3/kmol); t/h per (m3/h x SPGR x lb/gal).
  EXPECT_NEAR(cfg.d.conv[0], 1e-3, 1e-15);
  EXPECT_NEAR(cfg.d.conv[9], 1.0, 1e-15);
  EXPECT_NEAR(cfg.d.conv[41], 1e-3 * 0.45359237 / 3.785411784e-3, 1e-12);
  // kcal per kg: 4.1868 kJ; MM BTU 1055055.85 kJ; per t/h times 24/1000.
  EXPECT_NEAR(cfg.d.conv[42], 1000.0 * 4.1868 / 1055055.85262 * 24.0 / 1000.0, 1e-12);
}

TEST_F(RrylConfigTest, StatementsAndCounts) {
  struct Case {
    std::string text;
    eqs_int errors, nvar, neqn, nnz;
    std::function<void(const RrylConfig&)> check;
  };
  const auto none = [](const RrylConfig&) {};
  const Case cases[] = {
      {"MODEL TYPE = RRYL\nREACTION ZONE NAMES = Riser\nINCLUDE SULFUR = YES\n", 0, 920, 700, 2752,
       [](const RrylConfig& c) { EXPECT_EQ(c.d.iopt[0], 1); }},
      {"MODEL TYPE = rryl yields\n", 0, 875, 690, 2694, none},
      {"INCLUDE SULFUR = no\n", 0, 875, 690, 2694, [](const RrylConfig& c) { EXPECT_EQ(c.d.iopt[0], 0); }},
      {"INCLUDE SULFUR = yes\n", 0, 876, 690, 2696, none},
      {"REACTION ZONE NAMES = A, B\nREACTION ZONE NAMES = C\n", 0, 919, 700, 2750, none},
      {"REACTION ZONE NAMES = A, B\n", 0, 963, 710, 2806, none},
      {"MASS FLOW UNITS = kg/h\n", 0, 875, 690, 2694,
       [](const RrylConfig& c) { EXPECT_EQ(c.d.unitc[0], units::find("KG/H")); }},
      {"TITLE = Unit 2 yields\n", 0, 875, 690, 2694,
       [](const RrylConfig& c) { EXPECT_EQ(std::string(c.d.title, 13), "Unit 2 yields"); }},
      {"MODEL SUPPLIED DERIVATIVES = NO\n", 0, 875, 690, 2694,
       [](const RrylConfig& c) { EXPECT_EQ(c.d.gopt[4], 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read(c.text), c.errors) << std_text();
    EXPECT_EQ(cfg.d.nvar, c.nvar);
    EXPECT_EQ(cfg.d.neqn, c.neqn);
    EXPECT_EQ(cfg.d.nnz, c.nnz);
    c.check(cfg);
  }
  // A second zone statement takes the list as the host's reader leaves it.
  read("REACTION ZONE NAMES = A, B\nREACTION ZONE NAMES = C\n");
  EXPECT_EQ(zone(1), "C");
}

TEST_F(RrylConfigTest, ZoneNamesThatGiveANameTwice) {
  struct Case {
    std::string zones;
    bool refused;
  };
  const std::string n31(31, 'Q'), n32(32, 'Q');
  const Case cases[] = {
      {"Riser, RISER", true},        {"'Zone 1', Zone_1", true}, {"TOT", true},        {"kin", true},
      {"Strp", true},                {"REGEN", true},            {"STRP_IN", true},    {"spnt", true},
      {"METALS", true},              {"Kinetic", true},          {n32, true},          {n31, false},
      {"'Riser 1', 'Riser 2'", false}, {"A, a_b", false},        {"TOTAL, KINET", false},
      {"A, 'A '", true},  // equal names: the duplicate box, not a second one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zones);
    clear_units();
    EXPECT_EQ(read("REACTION ZONE NAMES = " + c.zones + "\n"), c.refused ? 1 : 0) << std_text();
    EXPECT_EQ(std_text().empty(), !c.refused);
  }
}

// A zone name refused, and which name it gives twice.
TEST_F(RrylConfigTest, TheClashNamed) {
  struct Case {
    std::string zones, zone, name;
  };
  const std::string n32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  const Case cases[] = {
      {"Riser, RISER", "RISER", "RISER_SOLID_MASS_IN"},
      {"'Zone 1', Zone_1", "Zone_1", "ZONE_1_SOLID_MASS_IN"},
      {"tot", "tot", "TOT_COKE_MASS"},
      {"REGEN", "REGEN", "REGEN_COKE_C"},
      {"METALS", "METALS", "METALS_COKE_PCT"},
      {n32, n32, n32 + "_H_TO_C_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zones);
    clear_units();
    read("REACTION ZONE NAMES = " + c.zones + "\n");
    EXPECT_NE(std_text().find("  Reaction zone \"" + c.zone + "\""), std::string::npos) << std_text();
    EXPECT_NE(std_text().find("  gives the name \"" + c.name + "\""), std::string::npos) << std_text();
  }
}

TEST_F(RrylConfigTest, EveryReaderBox) {
  struct Case {
    std::string title, text;
    eqs_int errors;
  };
  const Case cases[] = {
      {"model type", "MODEL TYPE = CSRC catalyst\n", 1},
      {"zone names unreadable", "TITLE = x\nREACTION ZONE NAMES = 'Riser\nMASS FLOW UNITS = CFM\n", 1},
      {"duplicate zone", "REACTION ZONE NAMES = Riser, Zone2, Riser, Zone2\n", 2},
      {"zone giving a name twice", "REACTION ZONE NAMES = Riser, RISER\n", 1},
      {"mass flow of another class", "MASS FLOW UNITS = CFM\n", 1},
      {"mass flow unknown", "MASS FLOW UNITS = furlongs\n", 1},
      {"sulfur option", "INCLUDE SULFUR = maybe\n", 1},
      {"keyword", "MODEL TYPE FOR = RRYL\n", 1},
  };
  std::string all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    clear_units();
    EXPECT_EQ(read(c.text), c.errors);
    all += "== " + c.title + "\n" + std_text();
    EXPECT_EQ(out_text(), std_text()) << "both message units";
  }
  // A model whose file is not there.
  clear_units();
  cfg = RrylConfig{};
  EXPECT_EQ(cfg.read("NOFILE"), 1);
  all += "== no file\n" + std_text();
  EXPECT_TRUE(fcctest::matches_golden("rryl_reader_boxes.txt", all));
}

// The model-type box shows the whole value, upper-cased, past its 16th
// character.
TEST_F(RrylConfigTest, ModelTypeBoxShowsTheWholeValue) {
  clear_units();
  EXPECT_EQ(read("MODEL TYPE =   csrc catalyst source of the regenerator\n"), 1);
  EXPECT_NE(std_text().find("  The model type is specified as \"CSRC CATALYST SOURCE OF THE REGENERATOR\"\n"),
            std::string::npos)
      << std_text();
}

TEST_F(RrylConfigTest, ThermodynamicStatementsAreOffered) {
  EXPECT_EQ(read("THERMO ENTHALPY METHOD = FORMATION\n"), 0) << std_text();
  EXPECT_EQ(cfg.d.topt[5], 2);
}

// ---- set-up through the dispatcher -------------------------------------------

// The family holds one model a process: every test of this program that
// sets a model up through the dispatcher names it YIELD (as the example
// does), so the tests pass in one process as well as one by one.

class RrylSetup : public fcctest::HostTest {};

TEST_F(RrylSetup, CountsThroughTheDispatcher) {
  struct Case {
    int nz, s;
    eqs_int nvar, neqn, nnz;
  };
  const Case cases[] = {{0, 0, 875, 690, 2694}, {0, 1, 876, 690, 2696}, {1, 1, 920, 700, 2752},
                        {2, 1, 964, 710, 2808}, {50, 1, 3076, 1190, 5496}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nz) + " zones, sulfur " + std::to_string(c.s));
    write_file("YIELD.CFG", fcctest::rryl_config_text(c.nz, c.s));
    set_model("YIELD");
    for (eqs_int dv : {0, 1, -1}) {
      for (eqs_int de : {0, 1}) {
        if (dv != 0 && de != 0) continue;
        fcctest::Plant p({{"YIELD", "EQS_RRYL", c.nvar + dv, c.neqn + de, c.nnz, 0}});
        eqs_int ideriv = 99;
        const bool right = dv == 0 && de == 0;
        EXPECT_EQ(p.call(1, 1, ideriv), right ? 1 : -1) << dv << " " << de << std_text();
        if (right) {
          EXPECT_EQ(ideriv, 1);
        }
      }
    }
    // The entry writes the configured non-zero count.
    eqs_int nvar = c.nvar, neqn = c.neqn, nnz = 0, ideriv = 0, info = 1, zero = 0;
    double w = 0.0;
    EQS_RRYL(&nvar, &neqn, &nnz, &w, &w, &w, &zero, &zero, &zero, &zero, &zero, &w, &zero, &ideriv, &info);
    EXPECT_EQ(info, 1);
    EXPECT_EQ(nnz, c.nnz);
  }
}

TEST_F(RrylSetup, OneModelOnlyAndTheQuietModes) {
  write_file("YIELD.CFG", "MODEL TYPE = RRYL\n");
  write_file("YIELD2.CFG", "MODEL TYPE = RRYL\n");
  fcctest::Plant p({{"YIELD", "EQS_RRYL", 875, 690, 2694, 0}, {"YIELD2", "EQS_RRYL", 875, 690, 2694, 0}});
  set_model("YIELD");
  ASSERT_EQ(p.call(1, 1), 1) << std_text();
  ASSERT_EQ(p.call(1, 1), 1) << "a second set-up of the same model";
  set_model("YIELD2");
  clear_units();
  EXPECT_EQ(p.call(2, 1), -1);
  EXPECT_NE(std_text().find(" The maximum number of RRYL models (  1) has "), std::string::npos) << std_text();
  EXPECT_NE(std_text().find(" been exceeded with model \"YIELD2."), std::string::npos);
  EXPECT_NE(std_text().find(" \"EQS_RRYL\" and recompile."), std::string::npos);
  // The registered model stays usable; mode 5 writes nothing, mode 10 only refreshes.
  set_model("YIELD");
  clear_units();
  for (eqs_int mode : {5, 10}) {
    std::fill(p.f.begin(), p.f.end(), 7.0);
    eqs_int ideriv = 99;
    EXPECT_EQ(p.call(1, mode, ideriv), mode);
    EXPECT_EQ(ideriv, 1);
    for (double v : p.f) EXPECT_EQ(v, 7.0);
  }
  EXPECT_EQ(std_text() + rpt_text(), "");
}

}  // namespace
