// The riser's configuration reader: the presets, every statement of its
// table with its codes and its box, the consequences of the options, the
// spline statements and their refusals, the statements that end reading,
// and the unit conversion factors in both unit sets.
#include <cmath>
#include <string>
#include <vector>

#include "host/units/units.h"
#include "tests/riser/riser_fixture.h"

namespace {

using namespace risrtest;
namespace units = eqhost::units;

class Config : public RiserTest {};

TEST_F(Config, EmptyFileGivesThePresets) {
  ASSERT_EQ(read(""), 0) << joined(err_lines());
  struct Word {
    int word;
    i64 value;
  };
  // The presets, the consequences of a vertical pipe and the rate model,
  // and word 41 sized by the kinetic set-up (6 x 25 vapour species + 16).
  const Word words[] = {{2, 21},     {4, 42},  {5, 55},  {6, 61},   {8, 1},    {9, 32},   {10, 2},
                        {11, 0},     {14, 0},  {15, 0},  {16, 161}, {19, 195}, {25, -1},  {26, 0},
                        {27, 0},     {31, 3101}, {32, 3201}, {33, 1}, {34, 0}, {35, 1},   {36, 3601},
                        {37, 0},     {38, 0},  {39, 2},  {40, 0},   {41, 166}, {42, 0},   {43, 13001},
                        {44, 1}};
  for (const Word& w : words) EXPECT_EQ(opt(w.word), w.value) << "word " << w.word;
  for (int w : {1, 3, 7, 12, 13, 17, 18, 20, 21, 22, 23, 24, 28, 29, 30, 45, 60})
    EXPECT_EQ(opt(w), 0) << "word " << w << " has no preset";
  EXPECT_EQ(std::string(fcc::FText(inst().title, kTitleLen).trimmed()), "");
  EXPECT_EQ(inst().gopt[5], 0);
  EXPECT_EQ(inst().debug, 0);
  // Four cubic splines on the preset break points.
  const Splines& s = inst().splines;
  EXPECT_EQ(s.count, 4);
  for (int k = 1; k <= kMaxSplines; ++k) EXPECT_EQ(s.order[k], 3) << k;
  const double breaks[] = {0.0, 0.02, 0.1, 0.55, 1.0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s.breaks[k], breaks[k]);
  // The built-in mechanism in slot 1, the default profile list, the slot's
  // thermo options, the host's mass-flow unit.
  EXPECT_EQ(inst().mechslot, 1);
  EXPECT_EQ(mech_name(), "FCC10LMP");
  EXPECT_EQ(copy().slot.NIntRxn, 68);
  ASSERT_EQ(inst().profsel.header[1], 25);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(inst().profsel.list[k], k + 1);
  EXPECT_EQ(inst().topt[1], 2);
  EXPECT_EQ(inst().topt[15], 0);
  EXPECT_EQ(inst().topt[2], units::current(units::kTemperature));
  EXPECT_EQ(inst().mfunit, units::find("LB/H"));
  for (int slot : {1, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                   30, 31, 32, 33, 35, 36, 38, 39, 40, 41})
    EXPECT_GT(inst().factors[slot - 1], 0.0) << "slot " << slot;
  for (int slot : {2, 3, 9, 16, 34, 37}) EXPECT_EQ(inst().factors[slot - 1], 0.0) << "slot " << slot;
  EXPECT_TRUE(err_lines().empty() && log_lines().empty()) << joined(err_lines());
  // A later read finds the mechanism by its name.
  ASSERT_EQ(read("", 1), 0);
  EXPECT_EQ(inst(1).mechslot, 1);
}

// Every statement of the table with a value it takes: the words it sets
// (after the consequences of the end of reading).
TEST_F(Config, StatementsSetTheirWords) {
  struct Case {
    std::string text;
    std::vector<std::pair<int, i64>> words;
  };
  const Case cases[] = {
      {"MODEL TYPE = FCCRISER2", {}},
      {"model type = fccriser", {}},
      {"MODEL SUPPLIED DERIVATIVES = NO", {{8, 0}}},
      {"MODE SUPP DERI = yes", {{8, 1}}},
      {"FCC REACTOR CLASS = FIXED-BED", {{5, 56}}},
      {"FCC REAC CLAS = FLUIDIZED", {{5, 55}}},
      {"REPORT UNITS = ENGLISH", {{40, 1}}},
      {"REPORT UNITS = DEFAULT", {{40, 2}}},
      {"REPORT UNITS = METRIC", {{40, 0}}},
      {"LOAD KRT DATA = YES", {{39, 1}, {41, 166}}},
      {"LOAD KRT DATA = NO", {{39, 0}}},
      {"LOAD KRT DATA = ALL", {{39, 2}}},
      {"FIX VOID FRACTION = Y", {{38, 1}}},
      {"PIPE GEOMETRY = VARIABLE", {{2, 22}}},
      {"REACTOR GEOMETRY = VARIABLE", {{2, 22}}},
      {"PIPE GEOMETRY = VARIABLE\nREAC GEOM = SIMPLE", {{2, 21}}},
      {"PIPE ORIENTATION = HORIZONTAL", {{31, 3102}, {34, 1}, {35, 0}}},
      {"PIPE ORIENTATION = HORIZONTAL\nPIPE ORIE = VERTIGO", {{31, 3101}, {34, 0}, {35, 1}}},
      {"ANGLE OF INCLINATION = YES", {{37, 1}}},
      {"HEAT TRANSFER MODEL = EQUILIBRIUM", {{32, 3202}, {33, 0}}},
      {"HEAT TRANSFER MODEL = EQUILIBRIUM\nHEAT TRANSFER VARIABLES = YES", {{32, 3202}, {33, 1}}},
      {"HEAT TRANSFER VARIABLES = NO", {{33, 1}}},
      {"HEAT TRANSFER COEFF = GUNN", {{36, 3602}}},
      {"HEAT TRAN COEF = KOTHARI", {{36, 3601}}},
      {"NONV COKE CALC = NO", {{41, 0}}},
      {"NONV COKE COMP = YES", {{42, 1}, {41, 9 * 25 + 16}}},
      {"NONV COKE CALC = NO\nNONV COKE COMP = YES", {{42, 1}, {41, 0}}},
      {"CAT TO OIL = NONAPHTHA", {{43, 13002}}},
      {"CAT TO OIL = NAPHTHA", {{43, 13001}}},
      {"CALC CHOKING VELOCITY = NO", {{35, 0}, {34, 0}}},
      {"CALC SALTATION VELOCITY = YES", {{34, 0}, {35, 1}}},
      {"PIPE ORIENTATION = HORIZONTAL\nCALC SALTATION VELOCITY = NO", {{34, 0}, {35, 0}}},
      {"PIPE ORIENTATION = HORIZONTAL\nCALC CHOKING VELOCITY = YES", {{34, 1}, {35, 0}}},
      {"INLET SPECIES = ALL", {{26, 1}}},
      {"OUTLET SPECIES = ALL\nOUTLET SPECIES = STABLE", {{27, 0}}},
      {"HEAT BALANCE = NONADIABATIC", {{4, 41}}},
      {"HEAT BALANCE = ADIABATIC", {{4, 42}}},
      {"CALC EFFECTIVE TEMPERATURE = YES", {{14, 1}}},
      {"CALC CATALYST SURFACE TEMPERATURE = YES", {{14, 1}}},
      {"CALC CATALYST SURFACE TEMPERATURE = YES\nCALC EFFECTIVE TEMPERATURE = NO", {{14, 0}}},
      {"COMPONENT PROFILE = WMFRAC", {{20, 201}}},
      {"COMPONENT PROFILE = DMFRAC", {{20, 202}}},
      {"COMPONENT PROFILE = WWFRAC", {{20, 203}}},
      {"COMPONENT PROFILE = DWFRAC", {{20, 204}}},
      {"FILTER COMPONENT PROFILES = YES", {{21, 1}}},
      {"MODEL BUILD LEVEL = NONE", {{19, 191}}},
      {"MODEL BUILD LEVEL = COUNTONLY", {{19, 192}}},
      {"MODEL BUILD LEVEL = MVDONLY", {{19, 193}}},
      {"MODEL BUILD LEVEL = MSDONLY", {{19, 194}}},
      {"MODEL BUILD LEVEL = ALL", {{19, 195}}},
      {"REPORT INTERVAL = 10", {{9, 10}}},
      {"REPORT FORMAT = FULL", {{10, 3}}},
      {"REPORT FORMAT = SUMMARY", {{10, 2}}},
      {"REPORT FORMAT = NONE", {{10, 0}}},
      {"REPORT FORMAT = NONE\nREPORT FORMAT = BRIEF", {{10, 0}}},
      {"RECONFIGURE SPLINE PLACEMENT = YES", {{11, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear_messages();
    // Words 20 and 21 have no preset: each case starts from zero there.
    inst().iopt[19] = inst().iopt[20] = 0;
    ASSERT_EQ(read(c.text + "\n"), 0) << joined(err_lines());
    for (const auto& [word, value] : c.words) EXPECT_EQ(opt(word), value) << "word " << word;
  }
}

TEST_F(Config, OtherStatementsOfTheTable) {
  ASSERT_EQ(read("TITLE = Riser of unit 2\nTRACE LEVEL = 5\n"), 0);
  EXPECT_EQ(std::string(fcc::FText(inst().title, kTitleLen).trimmed()), "Riser of unit 2");
  EXPECT_EQ(inst().debug, 5);
  ASSERT_EQ(read("DEBUG LEVEL = 110\n"), 0);
  EXPECT_EQ(inst().debug, 110);
  EXPECT_EQ(std::string(fcc::FText(inst().title, kTitleLen).trimmed()), "") << "every read starts from the presets";
  ASSERT_EQ(read("MODEL BUILD LEVEL = NONE\n"), 0);
  EXPECT_EQ(inst().gopt[0], 1);
  ASSERT_EQ(read("MODEL BUILD LEVEL = COUNTONLY\n"), 0);
  EXPECT_EQ(inst().gopt[0], 1);
  ASSERT_EQ(read("MASS FLOW UNITS = kg/h\n"), 0);
  EXPECT_EQ(inst().mfunit, units::find("KG/H"));
  // A statement the general reader takes.
  ASSERT_EQ(read("SPARSITY REPORT = 6\n"), 0);
  EXPECT_EQ(inst().gopt[1], 6);
}

// Every value the table refuses, each with its box and one error; the words
// keep their presets. The model-type error stops reading: the statement
// after it is not read.
TEST_F(Config, RefusedValuesAndTheirBoxes) {
  const std::string text =
      "TRACE LEVEL = HIGH\n"
      "MODEL SUPPLIED DERIVATIVES = MAYBE\n"
      "FCC REACTOR CLASS = MOVING\n"
      "REPORT UNITS = IMPERIAL\n"
      "LOAD KRT DATA = SOME\n"
      "FIX VOID FRACTION = X\n"
      "PIPE GEOMETRY = CURVED\n"
      "PIPE ORIENTATION = DIAGONAL\n"
      "ANGLE OF INCLINATION = 30\n"
      "HEAT TRANSFER MODEL = NONE\n"
      "HEAT TRANSFER COEFF = DITTUS\n"
      "HEAT TRANSFER VARIABLES = 2\n"
      "NONV COKE CALC = PERHAPS\n"
      "NONV COKE COMP = Q\n"
      "CAT TO OIL = GASOIL\n"
      "CALC CHOKING VELOCITY = 1\n"
      "CALC SALTATION VELOCITY = 0\n"
      "INLET SPECIES = SOME\n"
      "OUTLET SPECIES = NONE\n"
      "REACTOR GEOMETRY = ROUND\n"
      "HEAT BALANCE = ISOTHERMAL\n"
      "CALC EFFECTIVE TEMPERATURE = MAYBE\n"
      "CALC CATALYST SURFACE TEMPERATURE = MAYBE\n"
      "COMPONENT PROFILE = MOLEFRAC\n"
      "FILTER COMPONENT PROFILES = OK\n"
      "NUMBER OF SPLINES = 21\n"
      "NUMBER OF SPLINES = 0\n"
      "SPLINE POINT LOCATION (21) = 0.5\n"
      "SPLINE POINT LOCATION = 0.5\n"
      "SPLINE POINT LOCATION (2) = ABC\n"
      "SPLINE POLYNOMIAL ORDER = 10\n"
      "SPLINE POLYNOMIAL ORDER = quadratic\n"
      "MODEL BUILD LEVEL = SOME\n"
      "REPORT INTERVAL = 3.5\n"
      "RECONFIGURE SPLINE PLACEMENT = SOMETIMES\n"
      "MASS FLOW UNITS = KG/M3\n"
      "MASS FLOW UNITS = FURLONGS\n"
      "REPORT PROFILE COMPONENTS = BENZENE\n"
      "REPORT PROFILE COMPONENTS = @AROMATICS\n"
      "REPORT PROFILE COMPONENTS = &HEAVY\n"
      "NO SUCH STATEMENT = 1\n"
      "MODEL TYPE = FCCRISE\n"
      "PIPE ORIENTATION = DIAGONAL\n";
  const i64 errors = read(text);
  const std::vector<std::string> err = err_lines();
  EXPECT_EQ(log_lines(), err);
  i64 boxes = 0;
  for (const auto& l : err) boxes += l == "     +---------------------- ERROR ---------------------+" ? 1 : 0;
  EXPECT_EQ(errors, boxes) << "one error a box";
  EXPECT_EQ(errors, 42);
  EXPECT_TRUE(fcctest::matches_golden("riser/refused_values.txt", joined(err)));
  // Every word, the splines and the units as the presets left them.
  ASSERT_EQ(read("", 1), 0);
  // (Word 41 is sized only by a set-up that succeeds.)
  for (int w = 1; w <= kOptWords; ++w) {
    if (w == 41) continue;
    EXPECT_EQ(opt(w), opt(w, 1)) << "word " << w;
  }
  EXPECT_EQ(opt(41), 1);
  EXPECT_EQ(inst().splines.count, 4);
  for (int k = 1; k <= kMaxSplines; ++k) EXPECT_EQ(inst().splines.order[k], 3);
  EXPECT_EQ(inst().splines.breaks[2], 0.1);
  EXPECT_EQ(inst().mfunit, inst(1).mfunit);
  EXPECT_EQ(inst().debug, 0);
  // The end of reading still followed: the mechanism and the factors.
  EXPECT_EQ(inst().mechslot, 1);
  EXPECT_EQ(inst().factors[0], inst(1).factors[0]);
}

TEST_F(Config, ModelTypeStopsReading) {
  EXPECT_EQ(read("MODEL TYPE = FCCRISE\nPIPE ORIENTATION = HORIZONTAL\nBAD STATEMENT = 1\n"), 1);
  EXPECT_EQ(err_lines(), reading_box("RISER1", {"  The model type is specified as \"FCCRISE\" ",
                                               "  but a FCCRISER model was called."}));
  EXPECT_EQ(opt(31), 3101);
  // The end of reading followed (the network was built), and the factors;
  // the failed set-up leaves the slot without a name.
  EXPECT_EQ(copy().slot.NIntRxn, 68);
  EXPECT_EQ(mech_name(), "");
  EXPECT_GT(inst().factors[0], 0.0);
}

TEST_F(Config, TheHundredAndFirstErrorStopsReading) {
  std::string text;
  for (int k = 0; k < 105; ++k) text += "BAD STATEMENT = " + std::to_string(k) + "\n";
  text += "PIPE ORIENTATION = HORIZONTAL\n";
  EXPECT_EQ(read(text), 101);
  EXPECT_EQ(opt(31), 3101);
  EXPECT_EQ(copy().slot.NIntRxn, 68);
  EXPECT_GT(inst().factors[0], 0.0);
}

TEST_F(Config, OpenFailureReadsNothingElse) {
  const i64 errors = read("");
  ASSERT_EQ(errors, 0);
  std::filesystem::remove(dir() / "RISER1.CFG");
  clear_messages();
  Copy& c = copy();
  fcctest::Text<48> d(model_dir());
  fcctest::Text<32> model("RISER1");
  inst().factors[0] = -1.0;
  inst().mechslot = 0;
  EXPECT_EQ(kinetic_setup(d.c, model.c, inst(), c.slot, c.lists, c.build, &c.names[0][0], &c.ws[0][0],
                          fcc::kin::kMaxkin, kErr, kLog),
            1);
  EXPECT_EQ(err_lines(), error_box({"  Opening \"RISER1\" configuration file."}));
  EXPECT_EQ(inst().factors[0], -1.0) << "no factors";
  EXPECT_EQ(inst().mechslot, 0) << "no mechanism";
}

// --- splines -------------------------------------------------------------------------

TEST_F(Config, SplineStatements) {
  // The order applies to the splines there are when it is read.
  ASSERT_EQ(read("NUMBER OF SPLINES = 6\nSPLINE POLY ORDER = QUADRATIC\n"
                 "SPLINE POINT LOCATION (4) = 0.7\nSPLINE POINT LOCATION (5) = 0.85\n"
                 "SPLINE POINT LOCATION (6) = 1.0\n"),
            0)
      << joined(err_lines());
  const Splines& s = inst().splines;
  EXPECT_EQ(s.count, 6);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.order[k], 2) << k;
  EXPECT_EQ(s.order[7], 3);
  EXPECT_EQ(s.breaks[4], 0.7);
  ASSERT_EQ(read("SPLINE POLY ORDER = QUADRATIC\nNUMBER OF SPLINES = 6\n"
                 "SPLINE POINT LOCATION (4) = 0.7\nSPLINE POINT LOCATION (5) = 0.85\n"
                 "SPLINE POINT LOCATION (6) = 1.0\n"),
            0);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.order[k], 2) << k;
  EXPECT_EQ(s.order[5], 3);
  EXPECT_EQ(s.order[6], 3);
  ASSERT_EQ(read("SPLINE POLYNOMIAL ORDER = 2\n"), 0);
  EXPECT_EQ(s.order[1], 2);
  ASSERT_EQ(read("SPLINE POLYNOMIAL ORDER = CUBIC\nNUMBER OF SPLINES = 1\nSPLINE POINT LOCATION (1) = 1.0\n"), 0);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.order[1], 3);
  ASSERT_EQ(read("SPLINE POINT LOCATION (0) = 0\nSPLINE POINT LOCATION (20) = 0.5\n"), 0)
      << "positions 0 and 20 are taken";
  EXPECT_EQ(s.breaks[20], 0.5);
}

// Each refusal keeps the earlier value; the break points are checked once
// after reading, over positions 0 to the number of splines.
TEST_F(Config, SplineRefusals) {
  const std::string line = "  in field ";
  struct Case {
    std::string text;
    std::vector<std::string> body;
  };
  const Case cases[] = {
      {"SPLINE POINT LOCATION (21) = 0.5",
       {"  Invalid option on line      1", line + "\"SPLINE POINT LOCATION (21) = 0.5\".",
        "  Valid positions are 0 to 20."}},
      {"SPLINE POINT LOCATION (-1) = 0.5",
       {"  Invalid option on line      1", line + "\"SPLINE POINT LOCATION (-1) = 0.5\".",
        "  Valid positions are 0 to 20."}},
      {"SPLINE POLYNOMIAL ORDER = 4",
       {"  Invalid option on line      1", line + "\"SPLINE POLYNOMIAL ORDER = 4\".",
        "  Valid orders are QUADRATIC, CUBIC, 2 or 3."}},
      {"SPLINE POLYNOMIAL ORDER = quadratic",
       {"  Invalid option on line      1", line + "\"SPLINE POLYNOMIAL ORDER = quadratic\".",
        "  Valid orders are QUADRATIC, CUBIC, 2 or 3."}},
      {"NUMBER OF SPLINES = -3",
       {"  NUMBER OF SPLINES for build or reconfig:  -3", "  is below the minimum allowed:   1."}},
      {"NUMBER OF SPLINES = 21",
       {"  NUMBER OF SPLINES for build or reconfig:  21", "  exceeds maximum allowed:  20."}},
      {"SPLINE POINT LOCATION (4) = 0.9",
       {"  SPLINE POINT LOCATIONS 0 to   4", "  must rise from exactly 0 to exactly 1."}},
      {"SPLINE POINT LOCATION (0) = 0.01",
       {"  SPLINE POINT LOCATIONS 0 to   4", "  must rise from exactly 0 to exactly 1."}},
      {"SPLINE POINT LOCATION (2) = 0.02",
       {"  SPLINE POINT LOCATIONS 0 to   4", "  must rise from exactly 0 to exactly 1."}},
      {"NUMBER OF SPLINES = 3",
       {"  SPLINE POINT LOCATIONS 0 to   3", "  must rise from exactly 0 to exactly 1."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear_messages();
    EXPECT_EQ(read(c.text + "\n"), 1);
    EXPECT_EQ(err_lines(), reading_box("RISER1", c.body));
    EXPECT_EQ(log_lines(), err_lines());
  }
  // The earlier values stand.
  ASSERT_EQ(read("NUMBER OF SPLINES = 2\nSPLINE POINT LOCATION (2) = 1\nNUMBER OF SPLINES = 0\n"
                 "SPLINE POLY ORDER = QUADRATIC\nSPLINE POLY ORDER = 7\nSPLINE POINT LOCATION (99) = 0.5\n"),
            3);
  EXPECT_EQ(inst().splines.count, 2);
  EXPECT_EQ(inst().splines.order[1], 2);
  EXPECT_EQ(inst().splines.order[2], 2);
}

// --- factors -------------------------------------------------------------------------

struct Factor {
  int slot;
  double value;
};

// Hand values of the factor table in one unit set (left = factor x right).
void expect_factors(const InstanceData& d, const std::vector<Factor>& want) {
  for (const Factor& f : want)
    EXPECT_NEAR(d.factors[f.slot - 1], f.value, 1e-12 * std::fabs(f.value)) << "slot " << f.slot;
}

constexpr double kLb = 0.45359237, kFt = 0.3048, kBtu = 1055.05585262;
constexpr double kPsi = kLb * 9.80665 / (0.0254 * 0.0254);

TEST_F(Config, FactorsInMetricUnits) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  ASSERT_EQ(read(""), 0) << joined(err_lines());
  EXPECT_EQ(inst().mfunit, units::find("KG/H"));
  expect_factors(inst(), {{1, 1},      {19, 1},     {14, 1},     {10, 1},     {24, 1000},  {26, 3600},
                          {6, 1},      {11, 1e-6},  {23, 100},   {27, 1000},  {13, 1e-3},  {35, 1},
                          {22, 1},     {7, 1},      {8, 3600},   {36, 1},     {12, 1e-6},  {18, 3600},
                          {17, 1},     {4, 1},      {5, 3600},   {15, 1},     {20, 1},     {38, 1},
                          {21, 1},     {25, 1.0 / 3600}, {28, 1e-3}, {29, 1}, {30, 3.6},   {31, 1e-6},
                          {32, 1e6},   {33, 1},     {39, 1e-6}, {41, 3.6e-3}, {40, 1}});
}

TEST_F(Config, FactorsInEnglishUnits) {
  ASSERT_EQ(read(""), 0) << joined(err_lines());
  // lb/(ft s) in cP, lb/(ft s2) in psi, kmol/h with m3 in lbmol/h with ft3.
  const double visc = kLb / kFt / 1e-3, pres = kLb / kFt / kPsi;
  const double btu_lb_f = kBtu / (kLb * 5.0 / 9.0), btu_h_ft_f = kBtu / (3600.0 * kFt * 5.0 / 9.0);
  expect_factors(inst(), {{1, 1},
                          {19, 1},
                          {14, 1},
                          {10, 1},
                          {24, visc},
                          {26, 3600},
                          {6, 1},
                          {11, 1e-6},
                          {23, std::cbrt(kLb * kLb / (kFt * kFt) / 1e-6)},
                          {27, kLb / (kFt * 1e-3)},
                          {13, pres},
                          {35, 1},
                          {22, 1},
                          {7, 1},
                          {8, 3600},
                          {36, kFt * kFt * kFt / kLb},
                          {12, 1e-6},
                          {18, 3600},
                          {17, 1},
                          {4, 1},
                          {5, 3600},
                          {15, 1},
                          {20, 1},
                          {38, 1},
                          {21, 1},
                          {25, 1.0 / 3600},
                          {28, pres},
                          {29, 1},
                          {30, btu_lb_f * 1e-3 / btu_h_ft_f},
                          {31, 1e-6},
                          {32, 1e6},
                          {33, 1},
                          {39, 1e-6},
                          {41, kBtu / kLb / (1e6 * kBtu / 3600)},
                          {40, 1}});
}

// The wall flux is per hour in either unit set (a heat-transfer
// coefficient times a degree): its area integral goes to the duty unit
// with the exact hour, not the host's time unit (seconds in both sets).
TEST_F(Config, WallFluxFactorTakesTheHour) {
  for (const char* set : {"METRIC", "ENGLISH"}) {
    SCOPED_TRACE(set);
    new_riser_process();  // the models keep the units of their first look-up
    ASSERT_TRUE(eqhost::set_char("UNITSET", set));
    ASSERT_EQ(read(""), 0) << joined(err_lines());
    // A flux of 1 (kcal or Btu per hour and m2 or ft2) over a unit area is
    // 1e-6 MM kcal/h or MM Btu/h.
    EXPECT_DOUBLE_EQ(inst().factors[39 - 1], 1e-6);
    EXPECT_DOUBLE_EQ(inst().factors[39 - 1], inst().factors[31 - 1]) << "the interphase duty's factor";
  }
}

TEST_F(Config, MassFlowUnitOfTheInstance) {
  ASSERT_EQ(read("MASS FLOW UNITS = KG/H\n"), 0);
  EXPECT_EQ(inst().mfunit, units::find("KG/H"));
  // kg/h from lbmol/h times a molecular weight.
  EXPECT_NEAR(inst().factors[0], kLb, 1e-15);
  // MM Btu/h from kg/h times Btu/lb.
  EXPECT_NEAR(inst().factors[12 - 1], 1.0 / (1e6 * kLb), 1e-12 * inst().factors[11]);
  clear_messages();
  EXPECT_EQ(read("MASS FLOW UNITS = KG/M3\n"), 1);
  EXPECT_EQ(err_lines(), reading_box("RISER1", {"  Invalid MASS FLOW UNITS specified on line      1",
                                               "  in field \"MASS FLOW UNITS = KG/M3\".",
                                               "  Check the EQS manual for valid units."}));
  EXPECT_EQ(inst().mfunit, units::find("LB/H")) << "the current unit in its place";
}

}  // namespace
