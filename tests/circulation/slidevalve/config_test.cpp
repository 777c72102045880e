// The slide valve's configuration reader: the statements and what they
// set, the five conversion factors, the counts, and the configuration
// errors with their exact boxes.
#include <gtest/gtest.h>

#include <string>

#include "circulation/slidevalve/rrsv.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

// The reader's outputs for model SV1, every one preset to a mark.
struct Read {
  fcctest::Text<32> name{"SV1"};
  fcctest::Text<80> title{"(preset)"};
  char names[175 * 32];
  double conv[44];
  eqs_int units[4] = {-5, -5, -5, -5};
  fcctest::Text<8> repopt{"(preset)"};
  eqs_int topt[75], gopt[50];
  eqs_int nc = -5, nums[175], nvar = -5, neqn = -5, nnz = -5, nerr = -5;

  Read() {
    std::fill(names, names + sizeof names, '?');
    std::fill(conv, conv + 44, -1.0);
    std::fill(topt, topt + 75, -7);
    std::fill(gopt, gopt + 50, -7);
    std::fill(nums, nums + 175, -9);
  }
  eqs_int operator()(const std::string& dir) {
    fcctest::Text<48> mdir(dir);
    const eqs_int m = 6, ntopt = 75, ngopt = 50, cap = 175, lu1 = eqhost::kUnitStd, lu2 = eqhost::kUnitOut;
    EQS_RRSVCFG(mdir.c, name.c, title.c, names, &m, conv, units, repopt.c, topt, &ntopt, &nc, nums, gopt, &ngopt, &cap,
                &nvar, &neqn, &nnz, &lu1, &lu2, &nerr, 48, 32, 80, 32, 8);
    return nerr;
  }
};

class Config : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  eqs_int read(const std::string& content) {
    write_file("SV1.CFG", content);
    return r(model_dir());
  }
  Read r;
};

TEST_F(Config, ValidFileSetsTheInstanceAndItsCounts) {
  struct Case {
    const char* list;
    eqs_int nc, nvar, neqn, nnz;
  };
  for (const Case& c : {Case{"N2", 1, 61, 32, 104}, Case{"N2, H2O", 2, 63, 33, 109},
                        Case{"N2, O2, CO, CO2, H2O", 5, 69, 36, 124}}) {
    SCOPED_TRACE(c.list);
    r = Read();
    ASSERT_EQ(read(std::string("MODEL TYPE = slide valve\nTITLE = Spent catalyst valve\n"
                               "VAPOR STREAM COMPONENTS = ") +
                   c.list + "\n"),
              0)
        << std_text();
    EXPECT_EQ(r.nc, c.nc);
    EXPECT_EQ(r.nvar, c.nvar);
    EXPECT_EQ(r.neqn, c.neqn);
    EXPECT_EQ(r.nnz, c.nnz);
    EXPECT_EQ(r.nums[0], fcctest::component_number("N2"));
    EXPECT_EQ(r.nums[c.nc], 0);
    EXPECT_EQ(r.title.str(), "Spent catalyst valve");
    // Without MASS FLOW UNITS the host's current mass-flow unit.
    EXPECT_EQ(r.units[0], fcctest::unit_code("KG/H"));
  }
}

TEST_F(Config, FiveFactorsOfTheUnitChoice) {
  ASSERT_EQ(read("VAPOR STREAM COMPONENTS = N2, O2\nMASS FLOW UNITS = T/H\n"), 0) << std_text();
  EXPECT_EQ(r.units[0], fcctest::unit_code("T/H"));
  // Metric: kmol/h, m2, MM kcal/h, kmol/h, kcal/kmol, kcal/kg, m3, m3/kmol.
  EXPECT_DOUBLE_EQ(r.conv[0], 0.001);   // t/h per kmol/h (times kg/kmol)
  EXPECT_DOUBLE_EQ(r.conv[13], 1.0);    // m2 per m m
  EXPECT_DOUBLE_EQ(r.conv[10], 1e-6);   // MM kcal/h per kmol/h kcal/kmol
  EXPECT_DOUBLE_EQ(r.conv[11], 1e-3);   // MM kcal/h per t/h kcal/kg
  EXPECT_DOUBLE_EQ(r.conv[9], 1.0);     // m3 per kmol m3/kmol
  for (int w : {2, 3, 4, 5, 6, 7, 8, 9, 15, 16}) EXPECT_EQ(r.conv[w - 1], -1.0) << w;
}

TEST_F(Config, ModelTypeValues) {
  for (const char* v : {"SLIDE VALVE", "slid", "Slider"}) {
    r = Read();
    EXPECT_EQ(read(std::string("MODEL TYPE = ") + v + "\nVAPOR STREAM COMPONENTS = N2\n"), 0) << v;
  }
  // A file without the statement is accepted too.
  r = Read();
  EXPECT_EQ(read("VAPOR STREAM COMPONENTS = N2\n"), 0);
}

TEST_F(Config, ErrorBoxesMatchTheGoldenFile) {
  // The model type quotes the whole line and reading goes on; a pressure
  // unit is no mass-flow unit; an unknown statement; no components.
  EXPECT_EQ(read("MODEL TYPE = CATALYST MIXER   \n"
                 "MASS FLOW UNITS = KPA\n"
                 "VALVE COUNT = 2\n"),
            4);
  EXPECT_TRUE(fcctest::matches_golden("rrsv/config_errors.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
  for (double c : r.conv) EXPECT_EQ(c, -1.0);
  EXPECT_EQ(r.nvar, -5);
}

TEST_F(Config, ComponentListErrors) {
  // Listed three times: two boxes, positions 1 and 2, then 2 and 3.
  EXPECT_EQ(read("VAPOR STREAM COMPONENTS = N2, O2, N2, N2\n"), 2);
  EXPECT_NE(std_text().find("  as components  1 and  3."), std::string::npos) << std_text();
  EXPECT_NE(std_text().find("  as components  3 and  4."), std::string::npos) << std_text();
  // After an earlier error the duplicate check is skipped.
  clear_units();
  r = Read();
  EXPECT_EQ(read("VALVE COUNT = 2\nVAPOR STREAM COMPONENTS = N2, N2\n"), 1);
  EXPECT_EQ(std_text().find("more than once"), std::string::npos) << std_text();
}

// The duplicate box gives its positions in two columns: from 100 on they
// show as asterisks.
TEST_F(Config, DuplicatePositionsBeyond99ShowAsAsterisks) {
  std::string list = "VAPOR STREAM COMPONENTS = ";
  for (int k = 1; k <= 101; ++k) list += k == 101 ? "N2\n" : (k % 10 == 0 ? "N2,\n" : "N2, ");
  EXPECT_EQ(read(list), 100);
  const std::string t = std_text();
  EXPECT_NE(t.find("  as components  1 and  2."), std::string::npos) << t;
  EXPECT_NE(t.find("  as components 99 and **."), std::string::npos) << t;
  EXPECT_NE(t.find("  as components ** and **."), std::string::npos) << t;
  EXPECT_EQ(t.find("  as components 100"), std::string::npos) << t;
}

// A blank name in the list is shown as one blank between the quotes.
TEST_F(Config, BlankComponentNameShowsOneCharacter) {
  EXPECT_GE(read("VAPOR STREAM COMPONENTS = N2, '', O2\n"), 1);
  EXPECT_NE(std_text().find("  Invalid component name \" \" specified."), std::string::npos) << std_text();
}

TEST_F(Config, MoreThan100ErrorsStopTheReading) {
  std::string cfg;
  for (int k = 0; k < 120; ++k) cfg += "VALVE COUNT = 2\n";
  cfg += "VAPOR STREAM COMPONENTS = N2\n";
  EXPECT_GT(read(cfg), 100);
  EXPECT_EQ(r.nc, 0);  // never read
  EXPECT_NE(std_text().find("No STREAM COMPONENTS specified."), std::string::npos);
}

}  // namespace
