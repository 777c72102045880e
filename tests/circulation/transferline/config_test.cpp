// The transfer line's configuration reader: the record's presets and what
// each statement sets, the counts it returns, the conversion factors (the
// density factor in the instance's mass-flow unit), the missing-water pause
// only while the builder reads, and the configuration errors with their
// exact boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_data.h"
#include "circulation/transferline/rrdp2_res.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace fcc::rrdp2;

// The reader's outputs for model TL1, every one preset to a mark.
struct Read {
  fcctest::Text<32> name{"TL1"};
  fcctest::Text<80> title{"(preset)"};
  char names[175 * 32];
  double conv[44];
  eqs_int iopt[26], units[4] = {-5, -5, -5, -5};
  fcctest::Text<8> repopt{"(preset)"};
  eqs_int topt[75], gopt[50];
  double res10[10] = {};
  eqs_int nv = -5, nums[175], nvar = -5, neqn = -5, nnz = -5, nerr = -5;

  Read() {
    std::fill(names, names + sizeof names, '?');
    std::fill(conv, conv + 44, -1.0);
    std::fill(iopt, iopt + 26, -3);
    std::fill(topt, topt + 75, -7);
    std::fill(gopt, gopt + 50, -7);
    std::fill(nums, nums + 175, -9);
  }
  eqs_int operator()(const std::string& dir) {
    fcctest::Text<48> mdir(dir);
    const eqs_int ncoke = 6, ntopt = 75, ngopt = 50, cap = 175, lu1 = eqhost::kUnitStd, lu3 = eqhost::kUnitOut;
    EQS_RRDP2CFG(mdir.c, name.c, title.c, names, iopt, &ncoke, conv, units, repopt.c, topt, &ntopt, res10, &nv, nums,
                 gopt, &ngopt, &cap, &nvar, &neqn, &nnz, &lu1, &lu3, &nerr, 48, 32, 80, 32, 8);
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
    write_file("TL1.CFG", content);
    return r(model_dir());
  }
  Read r;
};

const std::string kMinimal = "MODEL TYPE = TRANSFER LINE\nVAPOR STREAM COMPONENTS = N2, O2, CO, CO2, H2O\n";

TEST_F(Config, AMinimalFileGivesASimpleVerticalLine) {
  ASSERT_EQ(read(kMinimal), 0) << std_text();
  // The presets; words no statement sets are left as they were.
  const struct {
    int word;
    eqs_int value;
  } words[] = {{1, 1}, {2, 1}, {3, -3}, {4, 2}, {5, 1}, {6, 0}, {7, -3}, {8, -1}, {9, 32}, {10, 2},
               {11, -3}, {16, 1}, {17, -3}, {20, 0}, {21, -3}, {25, 0}, {26, 5}};
  for (const auto& w : words) EXPECT_EQ(r.iopt[w.word - 1], w.value) << "word " << w.word;
  EXPECT_EQ(r.nv, 5);
  EXPECT_EQ(r.nums[0], fcctest::component_number("N2"));
  EXPECT_EQ(r.nums[4], fcctest::component_number("H2O"));
  EXPECT_EQ(r.nums[5], 0);
  EXPECT_EQ(r.units[0], fcctest::unit_code("KG/H"));
  EXPECT_EQ(r.nvar, 137);
  EXPECT_EQ(r.neqn, 83);
  EXPECT_EQ(r.nnz, 356);
  // The thermo words the reader sets after the host's presets.
  EXPECT_EQ(r.topt[15], 0);
  EXPECT_EQ(r.topt[17], 0);
  for (int w : {31, 56, 57}) EXPECT_EQ(r.topt[w - 1], 1) << "thermo word " << w;
  EXPECT_EQ(r.gopt[5], 0);
  EXPECT_EQ(std_text(), "");
}

TEST_F(Config, StatementsAndTheirWords) {
  struct Case {
    std::string statement;
    int word;
    eqs_int value;
    eqs_int nvar, neqn, nnz;
  };
  for (const Case& c : {Case{"PIPE ORIENTATION = sloping", 1, 2, 133, 79, 338},
                        Case{"PIPE ORIENTATION = VERTICAL", 1, 1, 137, 83, 356},
                        Case{"PIPE GEOMETRY = variable", 2, 2, 137, 83, 356},
                        Case{"ANGLE OF INCLINATION = Yes", 20, 1, 137, 83, 358},
                        Case{"FIX VOID FRACTION = YES", 25, 1, 137, 83, 356},
                        Case{"FIX VOID FRACTION = N", 25, 0, 137, 83, 356}}) {
    SCOPED_TRACE(c.statement);
    r = Read();
    ASSERT_EQ(read(kMinimal + c.statement + "\n"), 0) << std_text();
    EXPECT_EQ(r.iopt[c.word - 1], c.value);
    EXPECT_EQ(r.nvar, c.nvar);
    EXPECT_EQ(r.neqn, c.neqn);
    EXPECT_EQ(r.nnz, c.nnz);
  }
  // A second list replaces the first; water moves with it.
  r = Read();
  ASSERT_EQ(read(kMinimal + "VAPOR STREAM COMPONENTS = H2O, N2\n"), 0) << std_text();
  EXPECT_EQ(r.nv, 2);
  EXPECT_EQ(r.iopt[25], 1);
  EXPECT_EQ(r.nums[2], 0);
  EXPECT_EQ(r.nvar, 2 * 2 + 127);
}

// Factors that the metric set makes 1 become the conversions of another
// mass-flow unit: the molar mass flow factor and the density factor, which
// multiply masses held in that unit.
TEST_F(Config, FactorsInTheInstancesMassFlowUnit) {
  ASSERT_EQ(read(kMinimal), 0) << std_text();
  for (int w : {1, 4, 14, 15, 19, 20}) EXPECT_NEAR(r.conv[w - 1], 1.0, 1e-12) << "factor " << w;
  EXPECT_NEAR(r.conv[4], 3600.0, 1e-9);   // kg/h from m/s x m2 x kg/m3
  EXPECT_NEAR(r.conv[23], 1000.0, 1e-9);  // cP from kg/m3 x m x m/s
  EXPECT_EQ(r.conv[1], -1.0);  // a word no group writes
  r = Read();
  ASSERT_EQ(read(kMinimal + "MASS FLOW UNITS = LB/H\n"), 0) << std_text();
  const double lb = 0.45359237;  // kg per lb
  EXPECT_NEAR(r.conv[0], 1.0 / lb, 1e-9);
  EXPECT_NEAR(r.conv[19], lb, 1e-12);
  EXPECT_NEAR(r.conv[4], 3600.0 / lb, 1e-9);
  EXPECT_NEAR(r.conv[23], 1000.0, 1e-9);
  EXPECT_EQ(r.units[0], fcctest::unit_code("LB/H"));
}

// The missing-water box pauses the console only while the builder reads.
TEST_F(Config, MissingWaterPausesOnlyTheBuilder) {
  const std::string dry = "MODEL TYPE = TRANSFER LINE\nVAPOR STREAM COMPONENTS = N2, O2\n";
  const int before = eqhost::pause_count();
  EXPECT_EQ(read(dry), 1);
  EXPECT_EQ(eqhost::pause_count(), before);
  EXPECT_EQ(r.nvar, -5) << "no counts after a failed check";
  builder_reading() = true;
  r = Read();
  EXPECT_EQ(read(dry), 1);
  builder_reading() = false;
  EXPECT_EQ(eqhost::pause_count(), before + 1);
}

TEST_F(Config, ErrorBoxes) {
  struct Case {
    const char* golden;
    std::string content;
    eqs_int errors;
  };
  for (const Case& c :
       {Case{"rrdp2/config_statements.txt",
             "MODEL TYPE = STANDPIPE\n"
             "VAPOR STREAM COMPONENTS = N2, KRYPTONITE, H2O\n"
             "PIPE GEOMETRY = CURVED\n"
             "PIPE ORIENTATION = HORIZONTAL\n"
             "ANGLE OF INCLINATION = MAYBE\n"
             "FIX VOID FRACTION = 1\n"
             "MASS FLOW UNITS = KG/M3\n"
             "BEND RADIUS = 3\n",
             -1},
        // Each position boxes its first later repeat: 1 and 4, 2 and 5, 4 and 6.
        Case{"rrdp2/config_repeats.txt", "VAPOR STREAM COMPONENTS = N2, H2O, O2, N2, H2O, N2\n", 3},
        Case{"rrdp2/config_no_components.txt", "MODEL TYPE = TRANSFER LINE\n", 2}}) {
    SCOPED_TRACE(c.golden);
    clear_units();
    r = Read();
    const eqs_int n = read(c.content);
    if (c.errors >= 0) {
      EXPECT_EQ(n, c.errors);
    }
    EXPECT_GT(n, 0);
    EXPECT_TRUE(fcctest::matches_golden(c.golden, std_text()));
    EXPECT_EQ(out_text(), std_text()) << "the same boxes on both units";
  }
}

}  // namespace
