// The physical ranges of the blocks' stream variables: what a label says a
// variable is, the range rule of Newton's trial points, a converged point
// outside the ranges (a failure, solved again inside them), the check at a
// point outside them, and the report of a failed solve's last iterate.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

#include "host/family_table.h"
#include "host/runner/newton.h"
#include "host/runner/plant.h"
#include "host/runner/ranges.h"
#include "tests/runner/runner_fixture.h"

namespace {

namespace r = eqhost::runner;
using r::i64;

// What each label says: judged or not, and a value inside its range or not.
// The flow scale is the block's largest stream flow of the class in base
// units (kg/s, kmol/s).
TEST(LabelRange, WhatEachLabelSays) {
  struct Case {
    const char* label;
    const char* name;
    double scale, value;
    bool judged, inside;
  };
  const Case cases[] = {
      // Shares of 1, 100 and a million, inside, at and past the tolerance.
      {"Fd_Mf_Water mf", "FD_MF_WATER", 0, 0.5, true, true},
      {"Fd_Mf_Water mf", "FD_MF_WATER", 0, -1e-6, true, true},
      {"Fd_Mf_Water mf", "FD_MF_WATER", 0, -2e-6, true, false},
      {"Fd_Mf_Water mf", "FD_MF_WATER", 0, 1.0 + 1e-6, true, true},
      {"Fd_Mf_Water mf", "FD_MF_WATER", 0, 1.0 + 2e-6, true, false},
      {"Fd_Mf_Water mf", "FD_MF_WATER", 0, std::nan(""), true, false},
      {"Blnd_Lump wtpct", "BLND_LUMP", 0, 100.0002, true, false},
      {"Blnd_Lump wtpct", "BLND_LUMP", 0, -0.00005, true, true},
      {"Cat_NiEq ppm_wt", "CAT_NIEQ", 0, -0.5, true, true},
      {"Cat_NiEq ppm_wt", "CAT_NIEQ", 0, -2.0, true, false},
      // A ratio on a share's basis has no upper bound.
      {"Coke_H_To_C_Ratio wf", "COKE_H_TO_C_RATIO", 0, 1.8, true, true},
      {"Coke_H_To_C_Ratio wf", "COKE_H_TO_C_RATIO", 0, -0.1, true, false},
      // Indexed labels: the text before the tag, of that width.
      {"Bub_Gas_mf_O2 mf      1,1", "BUB_GAS_MF_O2_1_1", 0, -0.01, true, false},
      {"Bed_Tot_mol_O2 KMOL/H 4,4", "BED_TOT_MOL_O2_4_4", 0, -1.0, true, false},
      {"Riser_Mass_Flow KG/H 12,4", "RISER_MASS_FLOW_12_4", 0, -1.0, true, false},
      // ... and one whose text fills it: judged by a unit no longer unit
      // begins with; one perhaps cut (KMOL/ of KMOL/H) not.
      {"Flue_Gas_Mol_O2 KMOL/H1,1", "FLUE_GAS_MOL_O2_1_1", 0, -24.0, true, false},
      {"Flue_Gas_Mol_CO2 KMOL/1,1", "FLUE_GAS_MOL_CO2_1_1", 0, -24.0, false, true},
      // A label of 30 characters may be cut: judged by a share word that
      // every longer one it begins means as it does, not otherwise.
      {"Slurry recycle_Fd_S_Proc wf  x", "SLURRY_RECYCLE_FD_S_PROC", 0, -5.0, false, true},
      {"Slurry_recycle_Fd_S_Process wf", "SLURRY_RECYCLE_FD_S_PROCESS", 0, -5.0, true, false},
      {"Slurry_recycle_Fd_S_Procss ppm", "SLURRY_RECYCLE_FD_S_PROCSS", 0, -5.0, false, true},
      // Net rates, differences and duties may be negative.
      {"NetGen_O2 KMOL/H", "NETGEN_O2", 0, -1.0, false, true},
      {"EF_NET_PL_LUMP KG/H", "EF_NET_PL_LUMP", 0, -897.7, false, true},
      {"Net_Gen_H-A1-Lmp KMOL/H", "NET_GEN_H-A1-LMP", 0, -1.0, false, true},
      {"Blnd_Mass_less_H2S KG/H", "BLND_MASS_LESS_H2S", 0, -1.0, false, true},
      {"Valve_Delta_P KPA", "VALVE_DELTA_P", 0, -20.0, false, true},
      {"Inlet_Stm_DP KPA", "INLET_STM_DP", 0, -13.8, false, true},
      {"ABV_MFL_VEL pct", "ABV_MFL_VEL", 0, 69461.0, false, true},
      {"Blnd_Vap_duty MM KCAL/H", "BLND_VAP_DUTY", 0, -5.0, false, true},
      {"Sum Final", "SUM_FINAL", 0, -5.0, false, true},
      // Absolute temperatures, pressures and densities: 0 itself is outside.
      {"Bed_Temp deg C", "BED_TEMP", 0, -273.0, true, true},
      {"Bed_Temp deg C", "BED_TEMP", 0, -273.15, true, false},
      {"T_Abs K", "T_ABS", 0, 0.0, true, false},
      {"T_Abs R", "T_ABS", 0, 1.0, true, true},
      {"Feed_Temp F", "FEED_TEMP", 0, -460.0, true, false},
      {"Bed_Pres KPA", "BED_PRES", 0, 1e-3, true, true},
      {"Bed_Pres KPA", "BED_PRES", 0, 0.0, true, false},
      {"Gauge_Pres PSIG", "GAUGE_PRES", 0, -14.6, true, true},
      {"Gauge_Pres PSIG", "GAUGE_PRES", 0, -14.7, true, false},
      {"Solid_Dens KG/M3", "SOLID_DENS", 0, 0.0, true, false},
      // Flows: within a millionth of the block's largest (1000 kg/s is
      // 3.6E6 kg/h: within 3.6 kg/h), and of their unit at least.
      {"Solid_Mass KG/H", "SOLID_MASS", 1000.0, -3.0, true, true},
      {"Solid_Mass KG/H", "SOLID_MASS", 1000.0, -4.0, true, false},
      {"Moles KMOL/H", "MOLES", 0.0, -5e-7, true, true},
      {"Moles KMOL/H", "MOLES", 0.0, -2e-6, true, false},
  };
  for (const Case& c : cases) {
    const r::Range g = r::label_range(c.label, c.name, c.scale);
    EXPECT_EQ(g.judged(), c.judged) << c.label;
    EXPECT_EQ(g.holds(c.value), c.inside) << c.label << " at " << c.value << ": " << g.text();
  }
  EXPECT_EQ(r::label_range("Fd_Mf_Water mf", "FD_MF_WATER", 0).text(), "from 0 to 1");
  EXPECT_EQ(r::label_range("Bed_Temp deg C", "BED_TEMP", 0).text(), "above -273.15");
  EXPECT_EQ(r::label_range("Solid_Mass KG/H", "SOLID_MASS", 0).text(), "from 0 up");
  // Zero in KPA is 0, never "-0"; the bound a value passed has the digits
  // that tell them apart.
  EXPECT_EQ(r::label_range("Bed_Pres KPA", "BED_PRES", 0).text(), "above 0");
  EXPECT_EQ(r::label_range("Fd_Mf_Water mf", "FD_MF_WATER", 0).text(1.0000011), "from 0 to 1");
  EXPECT_EQ(r::number_apart(1.0000011, 1.0), "1.0000011");
  EXPECT_EQ(r::number_apart(1.0, 1.0000011), "1");
  EXPECT_EQ(r::number_apart(1.82, 1.0), "1.82");
  EXPECT_EQ(r::number_apart(-0.0, 1.0), "0");
  EXPECT_EQ(r::number_apart(0.41491284, 0.4149128), "0.41491284");
}

// The range rule of a trial point: an unknown the step takes out of its
// range stops at 1 % of its distance from the bound; one at the bound
// already stays; one at or outside it may move inward; a step within the
// tolerance is not touched.
TEST(RangeProjected, StopsShortHoldsAndLetsGoInward) {
  r::Range share;
  share.kind = r::Range::Kind::Share;
  share.lo = 0.0;
  share.hi = 1.0;
  share.tol = 1e-6;
  r::Range kelvin;  // a temperature in C: above -273.15
  kelvin.kind = r::Range::Kind::Temperature;
  kelvin.lo = -273.15;
  kelvin.open = true;
  const r::Range none;
  struct Case {
    const r::Range* range;
    double from, to, expected;
  };
  const Case cases[] = {
      {&share, 0.5, 0.7, 0.7},        // inside
      {&share, 0.5, -0.5, 0.005},     // across 0: 99 % of the way
      {&share, 0.5, -5e-7, -5e-7},    // within the tolerance
      {&share, 0.0, -0.3, 0.0},       // at the bound: stays
      {&share, 5e-7, -0.3, 5e-7},     // within the tolerance of it: stays
      {&share, 0.0, 0.2, 0.2},        // at the bound, inward
      {&share, -0.1, -0.2, -0.1},     // outside, farther out: stays
      {&share, -0.1, 0.05, 0.05},     // outside, inward
      {&share, 0.9, 1.5, 0.999},      // across 1
      {&share, 1.0, 1.2, 1.0},        // at 1: stays
      {&kelvin, -200.0, -300.0, -273.15 + 0.01 * 73.15},
      {&none, 0.5, -3.0, -3.0},       // no range
  };
  for (const Case& c : cases) {
    std::vector<double> u{c.to};
    const std::vector<i64> stopped = r::range_projected(u, {c.from}, {*c.range});
    EXPECT_NEAR(u[0], c.expected, 1e-12) << c.from << " -> " << c.to;
    EXPECT_EQ(stopped.size(), c.expected == c.to ? 0u : 1u) << c.from << " -> " << c.to;
  }
}

TEST(FailedReportPath, BeforeTheExtension) {
  EXPECT_EQ(r::failed_report_path("unit.rpt"), "unit.failed.rpt");
  EXPECT_EQ(r::failed_report_path("out"), "out.failed");
  EXPECT_EQ(r::failed_report_path("dir/x.y.rpt"), "dir/x.y.failed.rpt");
}

}  // namespace

namespace runtest {
namespace {

using eqhost::runner::kExitBadInput;
using eqhost::runner::kExitFailed;
using eqhost::runner::kExitSolved;

// TCROSS with B fixed at 0: A = 0.3 or -0.5. From A = 0.9 Newton's first
// step crosses 0 and the iteration converges to -0.5. A labelled as a mole
// fraction of a port stream: that point is outside its range, the plant
// solved again from the start with every trial point inside, to A = 0.3.
// Without a port stream A is not judged, and -0.5 is the answer.
ModelFiles cross_files(bool port) {
  ModelFiles m = quad_files("TCROSS");
  m.labels = {"A mf", "B", "C"};
  m.streams = port ? std::string(3, '\x01') : std::string(3, '\0');
  return m;
}

constexpr const char* kCross = "block X TCROSS\nfix X.B 0\nguess X.A 0.9\n";

TEST_F(RunnerTest, KeepsNewtonInsideTheRangesOnceItConvergedOutsideThem) {
  model("X", cross_files(true));
  ASSERT_EQ(run(kCross), kExitSolved) << console();
  const std::string c = console();
  EXPECT_TRUE(std::regex_search(c, std::regex("Newton's iteration converged in [0-9]+ iterations to a point outside "
                                              "the physical ranges: 1 variable, X\\.A = -5\\.0000e-01 \\(\"A mf\": "
                                              "from 0 to 1\\)\\. It is not a solution\\.\n")))
      << c;
  const std::size_t again =
      c.find("Solving again from the starting point, every step kept inside the physical ranges:");
  ASSERT_NE(again, std::string::npos) << c;
  EXPECT_NE(c.find("; 1 stopped at their ranges (X.A)", again), std::string::npos) << c;
  EXPECT_NE(c.find("The plant converged in ", again), std::string::npos) << c;
  // The first iteration's convergence is not a solution: one "converged" line.
  EXPECT_EQ(c.find("The plant converged in "), c.rfind("The plant converged in ")) << c;
  const fcctest::Listing l{fcctest::read_file(dir() / "test.rpt")};
  EXPECT_NEAR(l("X", "A"), 0.3, 1e-6);
  EXPECT_FALSE(std::filesystem::exists(dir() / "test.failed.rpt"));

  clear_units();
  model("X", cross_files(false));
  ASSERT_EQ(run(kCross), kExitSolved) << console();
  EXPECT_EQ(console().find("outside the physical ranges"), std::string::npos) << console();
  EXPECT_NEAR((fcctest::Listing{fcctest::read_file(dir() / "test.rpt")}("X", "A")), -0.5, 1e-6);
}

// With B fixed at -0.155 both roots are negative (A = -0.031 and -0.121):
// from A = 0.9 the iteration converges to the second; solved again inside
// the ranges it comes to rest at 0, which is not a root. The failure says
// both, names the unknown the rule stopped and those that moved most, and
// leaves the last iterate, inside the range, in its report.
TEST_F(RunnerTest, AFailureInsideTheRangesSaysWhereItWas) {
  model("X", cross_files(true));
  ASSERT_EQ(run("block X TCROSS\nfix X.B -0.155\nguess X.A 0.9\n"), kExitFailed) << console();
  const std::string c = console();
  EXPECT_NE(c.find("to a point outside the physical ranges: 1 variable, X.A = -1.2117e-01"), std::string::npos) << c;
  EXPECT_TRUE(std::regex_search(c, std::regex("\nThe range rule stopped 1 unknown short of its bounds in this solve: "
                                              "X\\.A \\(in [0-9]+ iterations, the last [0-9]+\\); in iterations "
                                              "[0-9]+ to [0-9]+ the unknowns that moved most: X\\.[AC] from ")))
      << c;
  const std::string text = fcctest::read_file(dir() / "test.failed.rpt");
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_EQ(first.rfind("Not a solution: the last iterate of a failed solve of ", 0), 0u) << first;
  EXPECT_NE(first.find("to a point outside the physical ranges: 1 variable, X.A = -1.2117e-01"), std::string::npos)
      << first;
  EXPECT_NE(first.find("Solved again inside the ranges: The plant "), std::string::npos) << first;
  EXPECT_GE(fcctest::Listing{text}("X", "A"), -1e-6);
  EXPECT_FALSE(std::filesystem::exists(dir() / "test.rpt"));
}

// The check judges its point: a stream variable outside its range makes its
// block inconsistent, named with its value and label.
TEST_F(RunnerTest, CheckFindsAStreamVariableOutsideItsRange) {
  model("X", cross_files(true));
  EXPECT_EQ(run("block X TCROSS\nfix X.B 0\nguess X.A -0.5\nguess X.C -0.5\n", true, false, false), kExitFailed);
  const std::string c = console();
  EXPECT_NE(c.find("    Ranges: 1 variable outside the physical ranges: X.A = -5.0000e-01 (\"A mf\": from 0 to 1)"),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("  X: inconsistent: 1 variable outside the physical ranges"), std::string::npos) << c;
  EXPECT_NE(c.find("The check found 1 inconsistent block."), std::string::npos) << c;
  clear_units();
  EXPECT_EQ(run("block X TCROSS\nfix X.B 0\nguess X.A 0.3\nguess X.C 0.3\n", true, false, false), kExitSolved)
      << console();
}

// A range the plant states, for a variable the labels' ranges do not judge
// (A, of no port stream): held from the first iteration, so the iteration from
// A = 0.9 stays inside it and converges to A = 0.3 in one solve; with both
// roots below 0 the solve fails, naming A as stopped at its range; the
// check judges the stated range at its point, naming the statement's line.
TEST_F(RunnerTest, HoldsARangeThePlantStatesFromTheStart) {
  model("X", cross_files(false));
  ASSERT_EQ(run(std::string(kCross) + "range X.A 0 1\n"), kExitSolved) << console();
  EXPECT_EQ(console().find("outside the physical ranges"), std::string::npos) << console();
  EXPECT_NE(console().find("; 1 stopped at their ranges (X.A)"), std::string::npos) << console();
  EXPECT_NEAR((fcctest::Listing{fcctest::read_file(dir() / "test.rpt")}("X", "A")), 0.3, 1e-6);

  clear_units();
  std::filesystem::remove(dir() / "test.rpt");
  ASSERT_EQ(run("block X TCROSS\nfix X.B -0.155\nguess X.A 0.9\nrange X.A 0 1\n"), kExitFailed) << console();
  EXPECT_TRUE(std::regex_search(console(), std::regex("\nThe range rule stopped 1 unknown short of its bounds in this "
                                                      "solve: X\\.A \\(in [0-9]+ iterations, the last [0-9]+\\)")))
      << console();
  EXPECT_FALSE(std::filesystem::exists(dir() / "test.rpt"));

  clear_units();
  EXPECT_EQ(run("block X TCROSS\nfix X.B 0\nguess X.A -0.5\nguess X.C -0.5\nrange X.A 0 1\n", true, false, false),
            kExitFailed);
  EXPECT_NE(console().find("X.A = -5.0000e-01 (\"A mf\": from 0 to 1, the plant's range of line 5)"), std::string::npos)
      << console();
}

// A stream's own drop where it enters its block (a pressure difference
// whose name holds a drop word and IN or INLET), of a port stream or not,
// is judged from 0 up: the root at -0.5 kPa is a stream flowing uphill, so
// the plant is solved again inside the ranges, to the root at 0.3 kPa. Its
// label alone does not make it one: a drop of no inlet is not judged.
TEST_F(RunnerTest, NoStreamFlowsUphill) {
  ModelFiles m = quad_files("TCROSS");
  m.vars = {"VAP_DELTA_P_IN", "B", "C"};
  m.labels = {"Vap_Delta_P_In KPA", "B", "C"};
  model("X", m);
  const std::string text = "units metric\nblock X TCROSS\nfix X.B 0\nguess X.VAP_DELTA_P_IN 0.9\n";
  ASSERT_EQ(run(text), kExitSolved) << console();
  EXPECT_NE(console().find("to a point outside the physical ranges: 1 variable, X.VAP_DELTA_P_IN = -5.0000e-01 "
                           "(\"Vap_Delta_P_In KPA\": from 0 up)"),
            std::string::npos)
      << console();
  EXPECT_NEAR((fcctest::Listing{fcctest::read_file(dir() / "test.rpt")}("X", "VAP_DELTA_P_IN")), 0.3, 1e-6);
  clear_units();
  m.vars = {"VALVE_DELTA_P", "B", "C"};
  m.labels = {"Valve_Delta_P KPA", "B", "C"};
  model("X", m);
  ASSERT_EQ(run("units metric\nblock X TCROSS\nfix X.B 0\nguess X.VALVE_DELTA_P 0.9\n"), kExitSolved) << console();
  EXPECT_EQ(console().find("outside the physical ranges"), std::string::npos) << console();
}

// A family's row that says the host judges JUDGED, and nothing else.
FccFamily judging(const char* judged) {
  FccFamily f{};
  f.key = f.routine = f.builder = f.description = f.reader = "";
  f.judged = judged;
  return f;
}

// What a family's row says the host judges beyond the stream variables'
// labels: its profiles (every point variable whose label names a flow or a
// share, as a stream's), and one variable at least another (a standpipe's
// voidage at least its minimum-fluidisation voidage), whose low end moves
// with that variable's value.
TEST_F(RunnerTest, WhatAFamilysRowJudges) {
  ModelFiles m = quad_files();
  m.vars = {"GAS_O2_1_1", "VOID", "VOID_MF"};
  m.labels = {"Gas_O2 KMOL/H         1,1", "Void", "Void_Mf"};
  m.x0 = {-0.5, 0.40, 0.415};
  m.streams = std::string(3, '\0');  // inside the block
  model("X", m);
  std::vector<std::string> errors;
  std::optional<r::Plant> p = r::load_plant("units metric\nblock X\nfix X.VOID_MF 0.415\n", "p", dir().string(), errors);
  ASSERT_TRUE(p) << (errors.empty() ? "" : errors[0]);
  // Of a family that judges nothing more: neither is judged.
  std::vector<r::Range> g = r::variable_ranges(*p);
  EXPECT_FALSE(g[0].judged());
  EXPECT_FALSE(g[1].judged());
  static const FccFamily row = judging("PROFILES VOID>=VOID_MF UNKNOWN>=VOID 0<=VOID<=1 0<=VOID_MF<=1 0<=VOID_MF<= 1<=C<=0");
  p->blocks[0].row = &row;
  p->x = {-0.5, 0.40, 0.415};
  g = r::variable_ranges(*p);
  ASSERT_TRUE(g[0].judged());
  EXPECT_FALSE(g[0].holds(-0.5));
  EXPECT_EQ(g[0].text(), "from 0 up");
  ASSERT_TRUE(g[1].judged());
  EXPECT_FALSE(g[1].holds(0.40));
  EXPECT_TRUE(g[1].holds(0.415));
  EXPECT_FALSE(g[1].holds(1.0 + 2e-9));
  EXPECT_EQ(g[1].text(), "at least VOID_MF, 0.415, and at most 1");
  EXPECT_EQ(g[1].lo_var, 2);
  // A fraction the row names: from 0 to 1 (a word without a high end, or
  // one whose ends are not in order, names none).
  ASSERT_TRUE(g[2].judged());
  EXPECT_EQ(g[2].text(), "from 0 to 1");
  EXPECT_FALSE(g[2].holds(1.0 + 2e-6));
  EXPECT_TRUE(g[2].holds(1.0 + 1e-6));
  EXPECT_EQ(r::outside_ranges(*p, g), (std::vector<i64>{0, 1}));
  // Past a bound by less than six digits show: the value and the bound
  // with the digits that tell them apart.
  p->x = {0.0, 0.4149, 0.415};
  g = r::variable_ranges(*p);
  EXPECT_EQ(r::named_outside(*p, g, {1}), "X.VOID = 4.14900e-01 (\"Void\": at least VOID_MF, 0.415, and at most 1)");
  p->x = {0.0, 0.5, 1.0000011};
  g = r::variable_ranges(*p);
  EXPECT_EQ(r::named_outside(*p, g, {2}), "X.VOID_MF = 1.0000011e+00 (\"Void_Mf\": from 0 to 1)");
  // The same words judge a fixed value before the solve.
  EXPECT_EQ(r::fixed_range(p->blocks[0], "Void_Mf", "VOID_MF").text(1.5), "from 0 to 1");
  EXPECT_FALSE(r::fixed_range(p->blocks[0], "Void_Mf", "VOID_MF").holds(-0.1));
}

// The row's bounds by a number ("HEAD>=0": a dipleg's head from 0 up) and
// by a pressure (a stream entering at a port without a drop of its own, at
// least at its block's pressure there, within the inlet drops' 1e-3 Pa: a
// stream level with the block is not uphill). A number is a bound of a
// value the plant fixes as well, judged before the solve; another
// variable's value is not known then.
TEST_F(RunnerTest, ARowsBoundsByANumberAndByAPressure) {
  ModelFiles m = quad_files();
  m.vars = {"HEAD_DELTA_P", "P_IN", "P_TOP"};
  m.labels = {"Head_Delta_P KPA", "P_In KPA", "P_Top KPA"};
  m.x0 = {-0.5, 272.0, 273.0};
  m.streams = std::string(3, '\0');
  model("X", m);
  std::vector<std::string> errors;
  std::optional<r::Plant> p = r::load_plant("units metric\nblock X\nfix X.P_TOP 273\n", "p", dir().string(), errors);
  ASSERT_TRUE(p) << (errors.empty() ? "" : errors[0]);
  // The drop's name keeps it from its label's range, and no inlet's words
  // make it an inlet drop: unjudged until the row says so.
  EXPECT_FALSE(r::variable_ranges(*p)[0].judged());
  EXPECT_FALSE(r::fixed_range(p->blocks[0], "Head_Delta_P KPA", "HEAD_DELTA_P").judged());
  static const FccFamily row = judging("HEAD_DELTA_P>=0 P_IN>=P_TOP NONE>=0 P_IN>=1e");
  p->blocks[0].row = &row;
  const struct {
    double head, p_in;
    bool head_inside, p_in_inside;
  } cases[] = {
      {0.0, 273.0, true, true},
      {2.0, 280.0, true, true},
      {-0.5e-6, 273.0 - 0.5e-6, true, true},  // 0.5e-3 Pa below either: level
      {-2e-6, 273.0 - 2e-6, false, false},    // 2e-3 Pa below: uphill
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p_in);
    p->x = {c.head, c.p_in, 273.0};
    const std::vector<r::Range> g = r::variable_ranges(*p);
    ASSERT_TRUE(g[0].judged());
    EXPECT_EQ(g[0].holds(c.head), c.head_inside);
    EXPECT_EQ(g[0].text(), "from 0 up");
    EXPECT_EQ(g[0].lo_var, -1);
    ASSERT_TRUE(g[1].judged());
    EXPECT_EQ(g[1].holds(c.p_in), c.p_in_inside);
    EXPECT_EQ(g[1].text(), "at least P_TOP, 273");
    EXPECT_FALSE(g[2].judged());
  }
  const r::Range fixed = r::fixed_range(p->blocks[0], "Head_Delta_P KPA", "HEAD_DELTA_P");
  ASSERT_TRUE(fixed.judged());
  EXPECT_FALSE(fixed.holds(-0.5));
  EXPECT_TRUE(fixed.holds(0.0));
  EXPECT_EQ(r::fixed_range(p->blocks[0], "P_In KPA", "P_IN").kind, r::Range::Kind::Pressure);
}

// A stream below its block's pressure where it enters names where its
// value comes from: the variable of another block it is connected to and
// the values fixed in the rows of that block that hold it (what would let
// the balance raise it: a cyclone's dipleg held at no head).
TEST_F(RunnerTest, AStreamEnteringUphillNamesTheValuesThatSetIt) {
  ModelFiles bed = quad_files();
  bed.vars = {"RETURN_PRES", "TOP_PRES", "C"};
  bed.labels = {"Return_Pres KPA", "Top_Pres KPA", "C"};
  model("BED", bed);
  ModelFiles cyc = quad_files();
  cyc.vars = {"IN_PRES", "HEAD_DELTA_P", "OUT_PRES"};
  cyc.labels = {"In_Pres KPA", "Head_Delta_P KPA", "Out_Pres KPA"};
  model("CYC", cyc);
  std::vector<std::string> errors;
  std::optional<r::Plant> p = r::load_plant(
      "units metric\nblock BED\nblock CYC\nconnect CYC.OUT_PRES BED.RETURN_PRES\nfix CYC.HEAD_DELTA_P 0\n", "p",
      dir().string(), errors);
  ASSERT_TRUE(p) << (errors.empty() ? "" : errors[0]);
  static const FccFamily row = judging("RETURN_PRES>=TOP_PRES");
  p->blocks[0].row = &row;
  p->x = {263.0, 273.5, 0.0, 273.0, 0.0, 263.0};
  const std::vector<r::Range> g = r::variable_ranges(*p);
  const std::vector<i64> outside = r::outside_ranges(*p, g);
  ASSERT_EQ(outside, (std::vector<i64>{0}));
  EXPECT_EQ(r::named_outside(*p, g, outside),
            "BED.RETURN_PRES = 2.6300e+02 (\"Return_Pres KPA\": at least TOP_PRES, 273.5; from CYC.OUT_PRES, set "
            "with CYC.HEAD_DELTA_P fixed at 0)");

  // Connected to the pressure it is judged against (the dipleg's head
  // freed, as the unit has it), the two are one unknown: no bound, which
  // would otherwise stop the unknown at its own value in the range rule.
  std::optional<r::Plant> q = r::load_plant(
      "units metric\nblock BED\nblock CYC\nconnect CYC.OUT_PRES BED.RETURN_PRES\n"
      "connect BED.RETURN_PRES BED.TOP_PRES\n",
      "q", dir().string(), errors);
  ASSERT_TRUE(q) << (errors.empty() ? "" : errors[0]);
  q->blocks[0].row = &row;
  EXPECT_EQ(r::variable_ranges(*q)[0].kind, r::Range::Kind::Pressure);
}

// A solve that stops unconverged with its last iterate outside the physical
// ranges says so: more iterations cannot make it a solution.
TEST_F(RunnerTest, AnUnconvergedIterateOutsideTheRangesIsSaidSo) {
  model("X", cross_files(true));
  ASSERT_EQ(run("block X TCROSS\nfix X.B 0\nguess X.A 0.9\niterations 1\n"), kExitFailed) << console();
  EXPECT_TRUE(std::regex_search(console(), std::regex("The plant did not converge in 1 iteration: [^\n]* The last "
                                                      "iterate has 1 unknown outside the physical ranges: X\\.A = "
                                                      "-[0-9.e+-]+ \\(\"A mf\": from 0 to 1\\); more iterations "
                                                      "cannot make it a solution\\.")))
      << console();
}

// The report of a failed solve is checked as the report is, before any block
// is called.
TEST_F(RunnerTest, RefusesAFailedSolvesReportOverTheFilesThePlantReads) {
  model("Q1", quad_files());
  const std::string text = "block Q1\nfix Q1.C 6\nreport r.rpt\n";
  eqhost::runner::RunOptions o;
  o.routines = find_direct;
  EXPECT_EQ(eqhost::runner::run_plant(plant(text, "r.failed.rpt"), TEST_PLANTDSP, o), kExitBadInput);
  EXPECT_NE(console().find("the report of a failed solve \"" + (dir() / "r.failed.rpt").string() +
                           "\" is the plant file itself; name another report file"),
            std::string::npos)
      << console();
  EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace runtest
