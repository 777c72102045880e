// The stripping zone's configuration reader: defaults, the coke-precursor
// flags, the water positions, the unit conversion factors in several unit
// choices, and every error with its exact box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/reactor/stripper/rxsz_case.h"

namespace {

using fcctest::RxszConfig;
namespace units = eqhost::units;

class RxszConfigTest : public fcctest::HostTest {
 protected:
  eqs_int read(const std::string& content) {
    write_file("STRIP1.CFG", content);
    cfg.d.nvar = cfg.d.neqn = cfg.d.nnz = -5;  // left as they are when the counts are not computed
    return cfg.read("STRIP1");
  }
  RxszConfig cfg;
};

// An error box of the reader, from column 6, after the reading line.
std::vector<std::string> reading(const std::vector<std::string>& rest) {
  std::vector<std::string> v = {"", "     +---------------------- ERROR ---------------------+", "",
                                "       Reading \"STRIP1\" configuration file.", ""};
  for (const auto& s : rest) v.push_back(s.empty() ? s : "     " + s);
  v.push_back("");
  v.push_back("     +--------------------------------------------------+");
  return v;
}

TEST_F(RxszConfigTest, ModelTypeAloneGivesTheDefaults) {
  ASSERT_EQ(read("MODEL TYPE = STRIPPING ZONE\n"), 0) << std_text();
  const auto& d = cfg.d;
  EXPECT_EQ(d.nc, 1);
  EXPECT_EQ(cfg.cname(0), "methane");
  EXPECT_EQ(d.hnum[0], fcctest::component_number("METHANE"));
  EXPECT_EQ(d.prec[0], 1);
  EXPECT_EQ(d.ns, 1);
  EXPECT_EQ(cfg.scname(0), "water");
  EXPECT_EQ(d.shnum[0], fcctest::component_number("H2O"));
  EXPECT_EQ(d.wpos[0], 0);
  EXPECT_EQ(d.wpos[1], 1);
  EXPECT_EQ(d.units[0], units::find("LB/H"));
  EXPECT_EQ(d.nvar, 139);
  EXPECT_EQ(d.neqn, 90);
  EXPECT_EQ(d.nnz, 318);
  // Element numbers (atoms per molecule) and molecular weight of methane.
  EXPECT_EQ(d.chons[0][0], 1.0);
  EXPECT_EQ(d.chons[0][1], 4.0);
  EXPECT_NEAR(d.mw[0], 16.04, 0.01);
  EXPECT_NEAR(d.smw[0], 18.015, 0.01);
  EXPECT_EQ(std_text(), "");
}

TEST_F(RxszConfigTest, CokePrecursorFlags) {
  struct Case {
    const char* what;
    std::string hc, more;
    std::vector<eqs_int> flags;
    eqs_int water;  // position of H2O in the list
  };
  const Case cases[] = {
      {"the default list drops H2O and N2", "METHANE, H2O, N2, PROPANE", "", {1, 0, 0, 1}, 2},
      {"a statement replaces the default list", "METHANE, H2O, N2, PROPANE", "NON COKE PRECURSORS = N2\n",
       {1, 1, 0, 1}, 2},
      {"names outside the list have no effect", "PROPANE, N2", "NON COKE PRECURSORS = CO2, N2, H2S\n", {1, 0}, 0},
      {"a single component is always a precursor", "H2O", "", {1}, 1},
      {"a second component brings the default list", "H2O, METHANE", "", {0, 1}, 1},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(read(fcctest::rxsz_config(c.hc, "WATER", c.more)), 0) << c.what << std_text();
    EXPECT_EQ(cfg.prec(), c.flags) << c.what;
    EXPECT_EQ(cfg.d.wpos[0], c.water) << c.what;
  }
}

TEST_F(RxszConfigTest, ModelTypeIsComparedOnItsFirstFourLetters) {
  EXPECT_EQ(read("MODEL TYPE =   stripper zone\n"), 0) << std_text();
  clear_units();
  EXPECT_EQ(read("MODEL TYPE = steam\n"), 2);  // the box, and one more at the end
  const auto b = reading({"  The model type is specified as \"STEAM\" ", "  but a STRIPPING ZONE model was called."});
  EXPECT_EQ(lines(eqhost::kUnitStd), b);
  EXPECT_EQ(lines(eqhost::kUnitOut), b);
}

TEST_F(RxszConfigTest, ErrorsAndTheirBoxes) {
  struct Case {
    const char* what;
    std::string content;
    eqs_int nerr;
    std::vector<std::string> box;
  };
  const Case cases[] = {
      {"steam without water", fcctest::rxsz_config("METHANE", "N2"), 1,
       reading({"  Water not found in Steam component list."})},
      {"a duplicate", fcctest::rxsz_config("METHANE, PROPANE, ETHANE, C3H8"), 2,
       reading({"  Component \"PROPANE\" specified more than once ", "  as components  2 and  4."})},
      // The load's status, then the element numbers, name and weight of the
      // component the host lacks, and one more at the end.
      {"a name the host does not hold", fcctest::rxsz_config("METHANE, UNOBTAINIUM"), 5,
       reading({"  Invalid component name \"UNOBTAINIUM\" specified.",
                "  Check the EQS property file for valid components ", "  and correct spellings."})},
      {"a statement nobody takes", "MODEL TYPE = STRIPPING ZONE\n\nSTEAM TEMPERATURE = 500\n", 2,
       reading({"  Invalid keywords identified on line      3", "  in field \"STEAM TEMPERATURE = 500\"",
                "  Check the EQS manual for valid keywords."})},
      {"a mass-flow unit of another class", "MODEL TYPE = STRIPPING ZONE\nMASS FLOW UNITS = FT3/H\n", 2,
       reading({"  Invalid MASS FLOW UNITS specified on line      2", "  in field \"MASS FLOW UNITS = FT3/H\".",
                "  Check the EQS manual for valid units."})},
      {"no precursor", fcctest::rxsz_config("H2O, N2"), 2,
       reading({"  No coke precursor in the STRIPPING ZONE COMPONENTS list."})},
      // An empty list has no precursor either.
      {"an empty list", fcctest::rxsz_config(""), 2,
       reading({"  No coke precursor in the STRIPPING ZONE COMPONENTS list."})},
  };
  for (const Case& c : cases) {
    clear_units();
    EXPECT_EQ(read(c.content), c.nerr) << c.what;
    EXPECT_EQ(lines(eqhost::kUnitStd), c.box) << c.what;
    EXPECT_EQ(lines(eqhost::kUnitOut), c.box) << c.what;
    EXPECT_EQ(cfg.d.nvar, -5) << c.what << ": no counts after a failed read";
  }
}

TEST_F(RxszConfigTest, AListThatCannotBeReadStopsTheReading) {
  // An unclosed quote; the statement after it is not read.
  clear_units();
  EXPECT_GT(read("MODEL TYPE = STRIPPING ZONE\nSTEAM STREAM COMPONENTS = 'WATER\nBOGUS = 1\n"), 0);
  const std::vector<std::string> out = lines(eqhost::kUnitOut);
  const auto b = reading({"  Error during reading of the", "  STREAM COMPONENTS statement.", "  near line      2"});
  ASSERT_GE(out.size(), b.size());
  EXPECT_EQ(std::vector<std::string>(out.end() - static_cast<long>(b.size()), out.end()), b);
  EXPECT_EQ(std_text().find("Invalid keywords"), std::string::npos);
}

TEST_F(RxszConfigTest, DuplicateTestIsSkippedAfterAnError) {
  clear_units();
  EXPECT_EQ(read(fcctest::rxsz_config("UNOBTAINIUM, METHANE, METHANE")), 5);
  EXPECT_EQ(std_text().find("more than once"), std::string::npos);
}

TEST_F(RxszConfigTest, ReadingStopsAfterMoreThanAHundredErrorsAndClosesTheFile) {
  std::string content = "MODEL TYPE = STRIPPING ZONE\n";
  for (int k = 0; k < 150; ++k) content += "BOGUS STATEMENT " + std::to_string(k) + " = 1\n";
  clear_units();
  EXPECT_EQ(read(content), 102);  // 101 boxes, then one more at the end
  const std::string s = std_text();
  std::size_t n = 0;
  for (std::size_t at = s.find("Invalid keywords"); at != std::string::npos; at = s.find("Invalid keywords", at + 1))
    ++n;
  EXPECT_EQ(n, 101u);
  EXPECT_FALSE(eqhost::unit_open(eqhost::kUnitCfg));
}

TEST_F(RxszConfigTest, UnitConversionFactors) {
  struct Case {
    const char* what;
    const char* unitset;
    const char* mass;    // MASS FLOW UNITS, or none
    const char* volflow;  // current volume-flow unit, or none
    double c[10];         // C1, C4, C10, C11, C12, C13, C14, C15, C16, C37
  };
  const Case cases[] = {
      {"English, LB/H", "ENGLISH", nullptr, nullptr, {1, 1, 1, 1e-6, 1e-6, 2.1583993174699e-4, 1, 1, 1, 1}},
      {"English, KG/H",
       "ENGLISH",
       "KG/H",
       nullptr,
       {0.45359237, 0.45359237, 1, 1e-6, 2.2046226218488e-6, 2.1583993174699e-4, 1, 1, 1, 1}},
      {"metric, KG/H", "METRIC", "KG/H", nullptr, {1, 1, 1, 1e-6, 1e-6, 0.001, 1, 1, 1, 1}},
      {"metric, its default", "METRIC", nullptr, nullptr, {1, 1, 1, 1e-6, 1e-6, 0.001, 1, 1, 1, 1}},
      {"English, CFM", "ENGLISH", nullptr, "CFM", {1, 1, 1.0 / 60, 1e-6, 1e-6, 2.1583993174699e-4, 1, 1, 1, 60}},
  };
  const int words[10] = {1, 4, 10, 11, 12, 13, 14, 15, 16, 37};
  for (const Case& c : cases) {
    // Each case in a process of its own: the reader keeps the units of its
    // first reading for the process, and the host keeps its units with it.
    new_process();
    ASSERT_TRUE(eqhost::set_char("UNITSET", c.unitset));
    if (c.volflow != nullptr) {
      ASSERT_TRUE(units::set_current(c.volflow));
    }
    std::string more = c.mass != nullptr ? std::string("MASS FLOW UNITS = ") + c.mass + "\n" : "";
    ASSERT_EQ(read(fcctest::rxsz_config("METHANE", "WATER", more)), 0) << c.what << std_text();
    for (int k = 0; k < 10; ++k)
      EXPECT_NEAR(cfg.d.conv[words[k] - 1], c.c[k], 1e-12 * c.c[k]) << c.what << ", C" << words[k];
    for (int w = 1; w <= 44; ++w) {
      bool set = false;
      for (int k : words) set = set || k == w;
      if (!set) {
        EXPECT_EQ(cfg.d.conv[w - 1], 0.0) << c.what << ", C" << w;
      }
    }
  }
}

}  // namespace
