#include <gtest/gtest.h>

#include <algorithm>

#include "host/modelfiles/modelfiles.h"
#include "host/runner/judgements.h"
#include "host/runner/plant.h"
#include "host/runner/shares.h"
#include "host/units/units.h"
#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

// The end of every unknown variable's message: where its names are listed.
#define LISTS " (fccplant --list p lists the names of every block)"

using eqhost::runner::Plant;

// The three-variable test block with the given labels.
ModelFiles labelled(std::vector<std::string> labels) {
  ModelFiles m = quad_files();
  m.labels = std::move(labels);
  return m;
}

class Assemble : public RunnerTest {
 protected:
  std::optional<Plant> build(const std::string& text, std::vector<std::string>& errors) {
    return eqhost::runner::load_plant(text, "p", dir().string(), errors);
  }
  struct Refusal {
    const char* text;
    const char* message;  // the first message
  };
  // Variables A of two blocks labelled LA and LB, connected: the
  // connection's refusal, or none (REFUSAL nullptr).
  void expect_pair(const char* la, const char* lb, const char* refusal) {
    SCOPED_TRACE(std::string(la) + " / " + lb);
    model("TA", labelled({la, "B", "C"}));
    model("TB", labelled({lb, "B", "C"}));
    std::vector<std::string> errors;
    build("block TA\nblock TB\nconnect TA.A TB.A\n", errors);
    const auto at_connection = std::find_if(errors.begin(), errors.end(),
                                            [](const std::string& e) { return e.rfind("p:3:", 0) == 0; });
    if (refusal == nullptr) {
      EXPECT_EQ(at_connection, errors.end()) << *at_connection;
    } else {
      ASSERT_NE(at_connection, errors.end());
      EXPECT_EQ(*at_connection, refusal);
    }
  }
  void expect_refused(std::initializer_list<Refusal> cases) {
    for (const Refusal& c : cases) {
      std::vector<std::string> errors;
      EXPECT_FALSE(build(c.text, errors)) << c.text;
      ASSERT_FALSE(errors.empty()) << c.text;
      EXPECT_EQ(errors[0], c.message);
    }
  }
};

// Two blocks joined by a connection, one variable fixed: the host's arrays
// and the reduction onto the unknowns.
TEST_F(Assemble, ConcatenatedArraysAndUnknowns) {
  model("Q1", quad_files());
  ModelFiles q2 = quad_files();
  q2.x0 = {5.0, 6.0, 7.0};
  model("Q2", q2);
  std::vector<std::string> errors;
  const std::optional<Plant> p = build(
      "block Q1\nblock Q2\nconnect Q2.A Q1.C\nfix Q1.B 4\nguess Q1.A 3\n", errors);
  ASSERT_TRUE(p) << errors[0];
  EXPECT_EQ(p->nvtot, 6);
  EXPECT_EQ(p->netot, 4);
  EXPECT_EQ(p->nztot, 10);
  EXPECT_EQ(p->varptr, (std::vector<eqhost::i64>{1, 4, 7}));
  EXPECT_EQ(p->eqnptr, (std::vector<eqhost::i64>{1, 3, 5}));
  EXPECT_EQ(p->nzptr, (std::vector<eqhost::i64>{1, 6, 11}));
  EXPECT_EQ(p->irow, (std::vector<eqhost::i64>{1, 3, 6, 8, 11}));
  EXPECT_EQ(p->jcol, (std::vector<eqhost::i64>{1, 2, 1, 2, 3, 4, 5, 4, 5, 6}));
  // A and B share the first equation, all three the second: three directions.
  EXPECT_EQ(p->ndirs, (std::vector<eqhost::i64>{3, 3}));
  for (int b = 0; b < 2; ++b) {
    std::set<eqhost::i64> d(p->idir.begin() + 3 * b, p->idir.begin() + 3 * b + 3);
    EXPECT_EQ(d, (std::set<eqhost::i64>{1, 2, 3}));
  }
  EXPECT_EQ(p->blocks[0].type, "TQUAD   ");
  // Q1.B fixed; Q1.C and Q2.A one unknown: unknowns Q1.A, Q1.C, Q2.B, Q2.C.
  ASSERT_EQ(p->n, 4);
  EXPECT_EQ(p->unknown_of, (std::vector<eqhost::i64>{0, -1, 1, 1, 2, 3}));
  EXPECT_EQ(p->unknown_name(1), "Q1.C");
  ASSERT_EQ(p->connections.size(), 1u);  // Q2.A and Q1.C, line 3
  EXPECT_EQ(p->connections[0].a, 3);
  EXPECT_EQ(p->connections[0].b, 2);
  EXPECT_EQ(p->connections[0].line, 3);
  // Values: the guess, the fixed value, the connected class's first variable.
  EXPECT_EQ(p->x, (std::vector<double>{3.0, 4.0, 1.0, 1.0, 6.0, 7.0}));
  // The reduced pattern: column Q1.C/Q2.A holds Q1's second and Q2's two equations.
  EXPECT_EQ(p->ap, (std::vector<eqhost::i64>{0, 2, 5, 7, 8}));
  EXPECT_EQ(p->ai, (std::vector<eqhost::i64>{0, 1, 1, 2, 3, 2, 3, 3}));
  // Each plant non-zero adds into its place; the fixed Q1.B adds nowhere.
  Plant q = *p;
  for (std::size_t z = 0; z < q.a.size(); ++z) q.a[z] = static_cast<double>(z + 1);
  std::vector<double> values;
  q.reduce(values);
  EXPECT_EQ(values, (std::vector<double>{1.0, 3.0, 5.0, 6.0, 8.0, 7.0, 9.0, 10.0}));
  EXPECT_EQ(p->eqn_name(3), "Q2: Sum");
  EXPECT_EQ(p->var_name(4), "Q2.B");
}

TEST_F(Assemble, RefusesNamesItCannotResolve) {
  model("Q1", quad_files());
  model("Q2", quad_files());
  expect_refused({
      {"block Q1\nfix Q3.A 1\n", "p:2: unknown block \"Q3\""},
      {"block Q1\nfix Q1.D 1\n", "p:2: block \"Q1\" has no variable \"D\"" LISTS},
      {"block Q1\nconnect Q1.A Q1.a\n", "p:2: \"Q1.A\" is connected with itself"},
      {"block Q1\nblock Q2\nconnect Q1.A Q2.A\nconnect Q2.A Q1.A\n",
       "p:4: \"Q2.A\" and \"Q1.A\" are already connected"},
      {"block Q1\nfix Q1.A 1\nfix Q1.A 2\n", "p:3: \"Q1.A\" is already fixed on line 2"},
      {"block Q1\nblock Q2\nconnect Q1.A Q2.A\nfix Q1.A 1\nfix Q2.A 1\n",
       "p:5: \"Q2.A\" is already fixed on line 4 (through a connection)"},
      {"block Q1\nfix Q1.A 1\nguess Q1.A 2\n", "p:3: \"Q1.A\" is fixed on line 2; it takes no initial value"},
      {"block Q1\nguess Q1.A 1\nguess Q1.A 2\n", "p:3: \"Q1.A\" already has an initial value on line 2"},
      {"block Q1\nrange Q1.A 0 1\nrange Q1.a 0 2\n", "p:3: \"Q1.A\" already has a range on line 2"},
      {"block Q1\nfix Q1.A 2\nrange Q1.A 0 1\n", "p:3: \"Q1.A\" is fixed on line 2 at a value outside its range"},
      {"block Q1\nrange Q1.D 0 1\n", "p:2: block \"Q1\" has no variable \"D\"" LISTS},
      {"block Q1\nblock Q9\n", "p:2: block \"Q9\": its variable data (Q9.mvd) are missing"},
  });
}

TEST_F(Assemble, RefusesAPlantThatIsNotSquare) {
  model("Q1", quad_files());
  model("Q2", quad_files());
  expect_refused({
      {"block Q1\n", "p: the plant is not square: 2 equations, 3 unknowns (3 variables, 0 fixed, 0 connections); "
                     "fix or connect 1 more variable\n"
                     "  1 unknown is left without an equation; each of these unknowns, fixed, leaves one fewer over: "
                     "Q1.A \"A\", Q1.B \"B\" and Q1.C \"C\""},
      {"block Q1\nfix Q1.A 1\nfix Q1.B 1\nfix Q1.C 1\n",
       "p: the plant is not square: 2 equations, 0 unknowns (3 variables, 3 fixed, 0 connections); free 2 fixed "
       "or connected variables\n"
       "  2 equations are left without an unknown; each of these fixed variables, freed, takes one up: Q1.A \"A\", "
       "Q1.B \"B\" and Q1.C \"C\""},
      {"block Q1\nblock Q2\nconnect Q1.A Q2.A\n",
       "p: the plant is not square: 4 equations, 5 unknowns (6 variables, 0 fixed, 1 connection); fix or connect 1 "
       "more variable\n"
       "  1 unknown is left without an equation; each of these unknowns, fixed, leaves one fewer over: Q1.A \"A\", "
       "Q1.B \"B\", Q1.C \"C\", Q2.B \"B\" and Q2.C \"C\""},
  });
}

// What to change, by the structure: the fixed variables that, freed, take
// up an equation left over, and the unknowns that, fixed, can be the one
// left over; only those a path of matched equations reaches. T: A in its
// first equation alone, B and C in its second; W: one equation in seven
// variables; D: two equations in A alone, B in none.
TEST_F(Assemble, SuggestsTheSpecificationsToChange) {
  ModelFiles t = quad_files();
  t.rows = {1, 2, 2};
  t.cols = {1, 2, 3};
  t.labels = {"Coke_A   wf", "Flow_B  KG/H", ""};
  model("T1", t);
  model("T2", t);
  ModelFiles w = quad_files();
  w.vars = {"V1", "V2", "V3", "V4", "V5", "V6", "V7"};
  w.eqns = {"Total"};
  w.x0.assign(7, 1.0);
  w.rows.assign(7, 1);
  w.cols = {1, 2, 3, 4, 5, 6, 7};
  model("W", w);
  ModelFiles d = quad_files();
  d.vars = {"A", "B"};
  d.eqns = {"First", "Second"};
  d.x0 = {1.0, 1.0};
  d.rows = {1, 2};
  d.cols = {1, 1};
  model("D", d);
  model("Q1", quad_files());
  struct Case {
    const char* text;
    std::vector<std::string> hints;  // after the counts line; of a square plant, its structural hints
  };
  const std::string over = "1 equation is left without an unknown; each of these fixed variables, freed, takes one up: ";
  const std::string under = "1 unknown is left without an equation; each of these unknowns, fixed, leaves one fewer over: ";
  const Case cases[] = {
      // Fixing A would leave T1's first equation without an unknown.
      {"block T1\n", {under + "T1.B \"Flow_B KG/H\" and T1.C"}},
      // Freeing B would leave C without an equation of its own.
      {"block T1\nfix T1.A 1\nfix T1.B 1\n", {over + "T1.A \"Coke_A wf\""}},
      // Only T2's B and C reach T2's second equation; T1's reach through the connection.
      {"block T1\nblock T2\nconnect T1.C T2.A\n", {under + "T2.B \"Flow_B KG/H\" and T2.C"}},
      {"block T1\nblock T2\nconnect T1.C T2.A\nfix T1.B 1\nfix T2.B 1\nfix T2.C 1\n",
       {"2 equations are left without an unknown; each of these fixed variables, freed, takes one up: T1.B \"Flow_B "
        "KG/H\", T2.B \"Flow_B KG/H\" and T2.C"}},
      {"block W\n",
       {"6 unknowns are left without an equation; each of these unknowns, fixed, leaves one fewer over: W.V1 \"V1\", "
        "W.V2 \"V2\", W.V3 \"V3\", W.V4 \"V4\", W.V5 \"V5\" and 2 more (of W)"}},
      // D's second equation holds the unknown its first settles.
      {"block D\nfix D.B 1\n",
       {"1 equation is left without an unknown (D: Second) and freeing no fixed variable takes one up"}},
      // Square, but T1's first equation holds its fixed A alone: free A, and
      // fix one of T1's others (fixing one of Q1's would leave Q1 short).
      {"block T1\nblock Q1\nfix T1.A 1\nfix Q1.C 1\n",
       {over + "T1.A \"Coke_A wf\"", under + "T1.B \"Flow_B KG/H\" and T1.C"}},
      {"block T1\nblock Q1\nfix T1.A 1\nfix T1.C 1\n",
       {over + "T1.A \"Coke_A wf\"",
        under + "Q1.A \"A\", Q1.B \"B\" and Q1.C \"C\""}},
      // Square and matched.
      {"block T1\nfix T1.C 1\n", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const std::optional<Plant> p = build(c.text, errors);
    std::vector<std::string> hints;
    if (p) {
      hints = eqhost::runner::structural_hints(*p);
    } else {
      ASSERT_FALSE(errors.empty()) << c.text;
      ASSERT_EQ(errors[0].rfind("p: the plant is not square: ", 0), 0u) << c.text << errors[0];
      for (std::size_t at = errors[0].find("\n  "); at != std::string::npos;) {
        const std::size_t next = errors[0].find("\n  ", at + 3);
        hints.push_back(errors[0].substr(at + 3, next == std::string::npos ? std::string::npos : next - at - 3));
        at = next;
      }
    }
    EXPECT_EQ(hints, c.hints) << c.text;
  }
}

// The model type passed to the dispatcher: as written, or the first eight
// characters of the entry routine, blank-padded to eight.
TEST_F(Assemble, ModelTypeFromTheModelFiles) {
  model("V1", quad_files("EQS_VECTOR"));
  model("Y1", quad_files("YLDPARM"));
  model("C1", quad_files("EQS_CSRC"));
  std::vector<std::string> errors;
  const std::optional<Plant> p =
      build("block V1\nblock Y1\nblock C1 tquad\nfix V1.A 1\nfix Y1.A 1\nfix C1.A 1\n", errors);
  ASSERT_TRUE(p) << errors[0];
  EXPECT_EQ(p->blocks[0].type, "EQS_VECT");
  EXPECT_EQ(p->blocks[1].type, "YLDPARM ");
  EXPECT_EQ(p->blocks[2].type, "TQUAD   ");
}

TEST_F(Assemble, RefusesModelFilesThatDisagree) {
  ModelFiles unordered = quad_files();
  unordered.rows = {2, 2, 1, 1, 2};
  unordered.cols = {1, 2, 1, 2, 3};
  model("U1", unordered);
  ModelFiles nonames = quad_files();
  model("N1", nonames);
  // Sparsity data of another block size.
  std::string why;
  eqhost::mdl::SparsityData s;
  s.nvar = 4;
  s.neqn = 2;
  s.rows = {1};
  s.cols = {1};
  s.groups = {1, 1, 1, 1};
  s.directions = 1;
  ASSERT_TRUE(eqhost::mdl::write(model_dir(), "N1", eqhost::mdl::Kind::MSD, s, &why)) << why;
  expect_refused({
      {"block U1\nfix U1.A 1\n",
       "p:1: block \"U1\": its sparsity data are not in equation order at non-zero 3 (row 1, column 1)"},
      {"block N1\nfix N1.A 1\n",
       "p:1: block \"N1\": its variable data (3 variables, 2 equations) and sparsity data (4, 2) differ"},
  });
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

// The quadratic block with flags: roles per variable A, B, C and stored values.
ModelFiles flagged(const std::string& roles, std::vector<double> x0) {
  ModelFiles m = quad_files();
  m.roles = roles;
  m.x0 = std::move(x0);
  return m;
}

// Variables flagged as to be specified are fixed at their stored values; a
// fix gives one its value; a free makes one an unknown; a class of
// connected variables is fixed when every member is flagged, at the stored
// value its members share.
TEST_F(Assemble, FlaggedVariablesAreSpecified) {
  model("P1", flagged("BBN", {1.0, 1.0, 6.0}));
  model("P2", flagged("NBB", {6.0, 1.0, 1.0}));
  model("P3", flagged("BNN", {1.0, 2.0, 3.0}));
  struct Case {
    const char* text;
    std::vector<double> x;     // the plant's values after assembly
    std::vector<char> fixed;   // per variable
    eqhost::i64 nspecified;    // fixed by flags alone
  };
  const Case cases[] = {
      {"block P1\n", {1, 1, 6}, {0, 0, 1}, 1},
      {"block P1\nfix P1.C 12\n", {1, 1, 12}, {0, 0, 1}, 0},
      // One of two flagged variables freed: the other stays specified.
      {"block P3\nfree P3.B\n", {1, 2, 3}, {0, 0, 1}, 1},
      // Both members flagged, with one stored value: the class holds it.
      {"block P1\nblock P2\nconnect P2.A P1.C\n", {1, 1, 6, 6, 1, 1}, {0, 0, 1, 1, 0, 0}, 2},
      {"block P2\nblock P1\nconnect P2.A P1.C\n", {6, 1, 1, 1, 1, 6}, {1, 0, 0, 0, 0, 1}, 2},
      // A flagged variable joined to a computed one is not specified.
      {"block P1\nblock Q1\nconnect P1.C Q1.A\nfix Q1.C 2\n", {1, 1, 6, 6, 1, 2}, {0, 0, 0, 0, 0, 1}, 0},
  };
  model("Q1", quad_files());
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const std::optional<Plant> p = build(c.text, errors);
    ASSERT_TRUE(p) << c.text << errors[0];
    EXPECT_EQ(p->x, c.x) << c.text;
    EXPECT_EQ(p->fixed, c.fixed) << c.text;
    EXPECT_EQ(static_cast<eqhost::i64>(p->specified_by_files.size()), c.nspecified) << c.text;
    EXPECT_EQ(p->n, p->netot) << c.text;
  }
}

TEST_F(Assemble, RefusesFreesThatContradict) {
  model("P1", flagged("BBN", {1.0, 1.0, 6.0}));
  model("P3", flagged("BNN", {1.0, 2.0, 3.0}));
  model("Q1", quad_files());
  expect_refused({
      {"block P1\nfree P1.A\n",
       "p:2: \"P1.A\" is not flagged as to be specified in its model files: it is an unknown without a free"},
      {"block P3\nfree P3.B\nfree P3.B\n", "p:3: \"P3.B\" is already freed on line 2"},
      {"block P3\nfree P3.B\nfix P3.B 1\n", "p:3: \"P3.B\" is freed on line 2; it cannot be fixed as well"},
      {"block P3\nblock Q1\nconnect P3.B Q1.A\nfree P3.B\nfix Q1.A 1\nfix Q1.C 1\n",
       "p:5: \"Q1.A\" is freed on line 4 (through a connection); it cannot be fixed as well"},
      {"block P1\nguess P1.C 2\n",
       "p:2: \"P1.C\" is specified by its model files and keeps its stored value; fix it to give it a value, or free "
       "it"},
      {"block P3\n",
       "p: the plant is not square: 2 equations, 1 unknown (3 variables, 2 fixed (2 of them specified by the "
       "model files' flags), 0 connections); free 1 fixed or connected variable\n"
       "  1 equation is left without an unknown; each of these fixed variables, freed, takes one up: P3.B \"B\" and "
       "P3.C \"C\""},
  });
}


// The unit class of a label: its longest tail after the name that the
// host knows as a unit, after a "deg " prefix.
TEST(LabelUnitClass, LongestKnownTail) {
  namespace u = eqhost::units;
  const std::pair<const char*, int> cases[] = {
      {"Solid_Temp deg C", u::kTemperature},     {"Solid_Temp DEG F", u::kTemperature},
      {"Cat_Cp KCAL/KG C", u::kSpecificHeat},    {"Solid_Enth M BTU/LB", u::kSpecificEnthalpy},
      {"Solid_Mass KG/H", u::kMassFlow},         {"Solid_Pres  kpa ", u::kPressure},
      {"Vap_Enth BTU/LBMOL", u::kMolarEnthalpy}, {"Coke_On_Cat wf", u::kNoClass},
      {"Coke_H wf", u::kNoClass},                {"C", u::kNoClass},
      {"", u::kNoClass},                         {"Odd_Value per KG/H", u::kMassFlow},
      // A label that fills its 30 characters may end in a unit cut short
      // (MM KCAL/H cut to an energy): no class rather than a wrong one; a
      // unit that no longer unit begins with keeps its class.
      {"Feed_Vaporization_Duty MM KCAL", u::kNoClass},
      {"Feed_Vaporization_Du MM KCAL/H", u::kHeatRate},
      {"Feed_Vaporization_D MM KCAL/H", u::kHeatRate},
      // A point variable's label is read before its tag.
      {"Bed_Temp deg C        4,4", u::kTemperature},
      {"M_FCC_L_AS_Lump KMOL/H1,1", u::kMolarFlow},
  };
  for (const auto& [label, cls] : cases) EXPECT_EQ(eqhost::runner::label_unit_class(label), cls) << label;
}

// A connection of two variables whose labels name units of different
// classes is refused, naming both and their classes. A fraction (a
// composition, a percent, ppm) has no unit: joined to a quantity with one it
// is refused the same way; only a label with neither connects to anything.
TEST_F(Assemble, RefusesConnectionsAcrossUnitClasses) {
  model("T1", labelled({"A deg C", "B KPA", "C KG/H"}));
  model("T2", labelled({"A DEG C", "B PSIA", "C wf"}));
  model("T3", labelled({"A", "B Deg", "C Cat_Fresh_Pct %"}));
  expect_refused({
      {"block T1\nblock T2\nconnect T1.A T2.B\n",
       "p:3: \"T1.A\" (TEMPERATURE) and \"T2.B\" (PRESSURE) are of different unit classes and cannot be connected"},
      {"block T1\nblock T2\nconnect T2.A T1.C\n",
       "p:3: \"T2.A\" (TEMPERATURE) and \"T1.C\" (MASS FLOW) are of different unit classes and cannot be connected"},
      // A mass flow joined to a coke fraction would make the flow a fraction.
      {"block T1\nblock T2\nconnect T1.C T2.C\n",
       "p:3: \"T1.C\" (MASS FLOW) and \"T2.C\" (FRACTION, wf) are of different unit classes and cannot be connected"},
      {"block T1\nblock T3\nconnect T3.C T1.A\n",
       "p:3: \"T3.C\" (FRACTION, %) and \"T1.A\" (TEMPERATURE) are of different unit classes and cannot be "
       "connected"},
  });
  std::vector<std::string> errors;
  EXPECT_TRUE(build("block T1\nblock T2\nconnect T1.A T2.A\nfix T1.C 1\nunits metric\n", errors)) << errors[0];
  EXPECT_TRUE(build("block T1\nblock T2\nblock T3\nconnect T3.A T1.C\nconnect T3.B T2.C\nfix T3.C 1\n"
                    "units metric\n",
                    errors))
      << errors[0];
}

// A label's last word marks a fraction: a composition basis, or a share
// without unit as the models write them.
TEST(LabelIsFraction, BasesAndMarkers) {
  const std::pair<const char*, bool> cases[] = {
      {"Coke_On_Cat wf", true},     {"Fd_Mf_Water mf", true},          {"Blnd_Lump wtpct", true},
      {"Cut volpct", true},         {"Cat_Burn_Act pct", true},        {"Cat_Fresh_Pct %", true},
      {"Blnd_Tot_N ppm", true},     {"Cat_NiEq ppm_wt", true},         {"Inlet_Coke_C Wfrac", true},
      {"Dry_WtPct_CO  wt_pct", true}, {"Dry_MolePct_CO mol_p", true},  {"wf", false},
      {"Solid_Mass KG/H", false},   {"Sum Fraction", false},           {"TRLINE_ANGLE_INCL Deg", false},
      {"Em_Gas_CO mf   1,1", false}, {"", false},
  };
  for (const auto& [label, fraction] : cases) EXPECT_EQ(eqhost::runner::label_is_fraction(label), fraction) << label;
}

// Each share word stands for its own whole: 1 for a fraction, 100 for a
// percent, a million for parts per million; the word is the label's last,
// in any case, never the name alone.
TEST(LabelShare, TheWholeOfEachWord) {
  const std::pair<const char*, double> cases[] = {
      {"Fd_Mf_Water mf", 1.0},        {"Coke_On_Cat WF", 1.0},       {"Inlet_Coke_C Wfrac", 1.0},
      {"Blnd_Lump wtpct", 100.0},     {"Dry_WtPct_CO  wt_pct", 100.0}, {"Cut volpct", 100.0},
      {"Dry_MolePct_CO mol_p", 100.0}, {"Cat_Burn_Act pct", 100.0},   {"Cat_Fresh_Pct %", 100.0},
      {"Blnd_Tot_N ppm", 1.0e6},      {"Cat_NiEq ppm_wt", 1.0e6},    {"  Fd_Mf_Water mf  ", 1.0},
      {"mf", 0.0},                    {"Solid_Mass KG/H", 0.0},      {"Em_Gas_CO mf   1,1", 0.0},
      {"", 0.0},
  };
  for (const auto& [label, whole] : cases) {
    const eqhost::runner::ShareWord* s = eqhost::runner::label_share(label);
    EXPECT_EQ(s != nullptr ? s->whole : 0.0, whole) << label;
    EXPECT_EQ(s != nullptr, eqhost::runner::label_is_fraction(label)) << label;
  }
}

// A composition's basis is the last word of its label; a connection of two
// compositions on different bases is refused (the stream needs a
// conversion), one on the same basis or a side that names none connects.
TEST_F(Assemble, RefusesCompositionsOnDifferentBases) {
  namespace r = eqhost::runner;
  const std::pair<const char*, r::CompositionBasis> bases[] = {
      {"Fd_Mf_Water mf", r::CompositionBasis::MoleFraction},   {"Wf_Out_Water  WF ", r::CompositionBasis::WeightFraction},
      {"Blnd_Lump wtpct", r::CompositionBasis::WeightPercent}, {"Cut volpct", r::CompositionBasis::VolumePercent},
      {"Wpct_Fd_Lump pct", r::CompositionBasis::None},         {"mf", r::CompositionBasis::None},
      {"Blnd_Tot_N ppm", r::CompositionBasis::None},           {"", r::CompositionBasis::None},
  };
  for (const auto& [label, basis] : bases) EXPECT_EQ(r::label_composition_basis(label), basis) << label;

  model("T1", labelled({"A mf", "B wf", "C wtpct"}));
  model("T2", labelled({"A mf", "B pct", "C volpct"}));
  expect_refused({
      {"block T1\nblock T2\nconnect T1.C T2.A\n",
       "p:3: \"T1.C\" (weight percent) and \"T2.A\" (mole fraction) are compositions on different bases, which a "
       "connection does not convert"},
      {"block T1\nblock T2\nconnect T1.B T2.A\n",
       "p:3: \"T1.B\" (weight fraction) and \"T2.A\" (mole fraction) are compositions on different bases, which a "
       "connection does not convert"},
      {"block T1\nblock T2\nconnect T2.C T1.C\n",
       "p:3: \"T2.C\" (volume percent) and \"T1.C\" (weight percent) are compositions on different bases, which a "
       "connection does not convert"},
  });
  std::vector<std::string> errors;
  EXPECT_TRUE(build("block T1\nblock T2\nconnect T1.A T2.A\nconnect T1.C T2.B\n", errors)) << errors[0];
}

// A share is a number of a whole of its own size (a fraction 1, a percent
// 100, ppm a million): a connection of shares of different sizes is refused
// as one of KG/H to LB/H is; shares of one size, and a share with a label
// that names neither unit nor share, connect. Before, a nickel equivalent in
// ppm fixed at 1500 made a coke on catalyst of 1500 (150 000 %), and a 56 %
// voidage a hydrogen weight fraction of 56.
TEST_F(Assemble, RefusesSharesOfDifferentSizes) {
  const struct {
    const char *a, *b;
    const char* refusal;  // nullptr: connected
  } cases[] = {
      {"Cat_NiEq ppm", "Coke_On_Cat Wfrac",
       "p:3: \"TA.A\" (ppm, a share of 1000000) and \"TB.A\" (Wfrac, a share of 1) are shares of wholes of different "
       "size, which a connection does not convert"},
      {"Bed_Voidage pct", "H2 wf",
       "p:3: \"TA.A\" (pct, a share of 100) and \"TB.A\" (wf, a share of 1) are shares of wholes of different size, "
       "which a connection does not convert"},
      {"Dry_MolePct_CO mol_p", "Fd_Mf_Water mf",
       "p:3: \"TA.A\" (mol_p, a share of 100) and \"TB.A\" (mf, a share of 1) are shares of wholes of different "
       "size, which a connection does not convert"},
      {"Dry_WtPct_CO  wt_pct", "Cat_NiEq ppm_wt",
       "p:3: \"TA.A\" (wt_pct, a share of 100) and \"TB.A\" (ppm_wt, a share of 1000000) are shares of wholes of "
       "different size, which a connection does not convert"},
      {"Cat_NiEq ppm", "Blnd_Lump wtpct",
       "p:3: \"TA.A\" (ppm, a share of 1000000) and \"TB.A\" (wtpct, a share of 100) are shares of wholes of "
       "different size, which a connection does not convert"},
      {"Cat_Fresh_Pct %", "Cat_Burn_Act pct", nullptr},
      {"Blnd_Lump wtpct", "Wpct_Fd_Lump pct", nullptr},
      {"Blnd_Tot_N ppm", "Cat_NiEq ppm_wt", nullptr},
      {"Inlet_Coke_C Wfrac", "Coke_On_Cat wf", nullptr},
      {"Void_Frac", "H2 wf", nullptr},
  };
  for (const auto& c : cases) expect_pair(c.a, c.b, c.refusal);
}

// A point variable's label ends in its point tag: its unit and its share
// are read before the tag, so a connection of point variables is judged
// exactly as one of plain variables (before, no unit or share was found in
// them and every such connection was taken: a temperature in F joined to a
// bed at C, a length to a molar flow, mol % to a mole fraction); a label
// whose text fills its width before the tag names its unit only where no
// longer unit begins with it.
TEST_F(Assemble, JudgesPointVariablesAsPlainOnes) {
  const struct {
    const char *a, *b;
    const char* refusal;  // nullptr: connected
  } cases[] = {
      {"Temp_F F", "Bed_Temp deg C        4,4",
       "p:3: \"TA.A\" (F) and \"TB.A\" (C) hold temperature values in different units, which a connection "
       "does not convert"},
      {"Strip_Well_Diam M", "M_FCC_L_P_Lump KMOL/H 4,4",
       "p:3: \"TA.A\" (LENGTH) and \"TB.A\" (MOLAR FLOW) are of different unit classes and cannot be connected"},
      {"Dry_MolePct_O2 mol_p", "Bub_Gas_mf_O2 mf      4,4",
       "p:3: \"TA.A\" (mol_p, a share of 100) and \"TB.A\" (mf, a share of 1) are shares of wholes of different "
       "size, which a connection does not convert"},
      {"Bed_Temp deg C        1,1", "Bed_Temp deg F        4,4",
       "p:3: \"TA.A\" (C) and \"TB.A\" (F) hold temperature values in different units, which a connection "
       "does not convert"},
      {"Lump_Flow KG/H", "M_FCC_L_AS_Lump KMOL/H1,1",
       "p:3: \"TA.A\" (MASS FLOW) and \"TB.A\" (MOLAR FLOW) are of different unit classes and cannot be "
       "connected"},
      {"Vap_Moles KMOL/H", "M_FCC_L_AS_Lump KMOL/H1,1", nullptr},
      // A filled text that may be a cut unit names none: it connects as a label of no unit does.
      {"Duty MM KCAL/H", "Q_Total_Latent MM KCAL1,1", nullptr},
      {"Bed_Temp deg C", "Bed_Temp deg C        4,4", nullptr},
      {"Em_Gas_O2 mf", "Bub_Gas_mf_O2 mf      4,4", nullptr},
  };
  for (const auto& c : cases) expect_pair(c.a, c.b, c.refusal);
}

// Mass flows are held in each model's own MASS FLOW UNITS: a connection of
// two mass flows in units of different size is refused (it would hand one
// model the other's number in the wrong unit); units of the same size (a
// label's spelling aside) connect.
TEST_F(Assemble, RefusesMassFlowsInDifferentUnits) {
  model("T1", labelled({"A KG/H", "B kg/h", "C T/H"}));
  model("T2", labelled({"A LB/H", "B KG/H", "C KG/H"}));
  expect_refused({
      {"block T1\nblock T2\nconnect T1.A T2.A\n",
       "p:3: \"T1.A\" (KG/H) and \"T2.A\" (LB/H) hold mass flows in different units, which a connection does not "
       "convert: give both models the same MASS FLOW UNITS"},
      {"block T1\nblock T2\nconnect T2.C T1.C\n",
       "p:3: \"T2.C\" (KG/H) and \"T1.C\" (T/H) hold mass flows in different units, which a connection does not "
       "convert: give both models the same MASS FLOW UNITS"},
  });
  std::vector<std::string> errors;
  EXPECT_TRUE(build("block T1\nblock T2\nconnect T1.A T2.B\nconnect T1.B T2.C\n", errors)) << errors[0];
}

// A block the host describes holds some positions in the units its equations
// fix (the catalyst balance's temperature in F, whatever the unit set): a
// connection of two temperatures, pressures or other values of one class in
// units that differ in size or zero is refused the same way.
TEST_F(Assemble, RefusesValuesOfOneClassInDifferentUnits) {
  model("T1", labelled({"A deg C", "B KPA", "C K"}));
  model("T2", labelled({"A F", "B BAR", "C deg C"}));
  expect_refused({
      {"block T1\nblock T2\nconnect T1.A T2.A\n",
       "p:3: \"T1.A\" (C) and \"T2.A\" (F) hold temperature values in different units, which a connection "
       "does not convert"},
      {"block T1\nblock T2\nconnect T2.B T1.B\n",
       "p:3: \"T2.B\" (BAR) and \"T1.B\" (KPA) hold pressure values in different units, which a connection does "
       "not convert"},
      {"block T1\nblock T2\nconnect T1.C T2.C\n",
       "p:3: \"T1.C\" (K) and \"T2.C\" (C) hold temperature values in different units, which a connection does "
       "not convert"},
  });
  std::vector<std::string> errors;
  EXPECT_TRUE(build("block T1\nblock T2\nconnect T1.A T2.C\nfix T1.B 1\nunits metric\n", errors)) << errors[0];
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

// Connected variables that are all specified by their model files but hold
// different stored values: the class took its first member's in plant-file
// order, so the answer followed the order of the block statements. Refused
// in either order, naming each member, its value and the connections;
// values within 1e-12 of each other are one value, and a fix states the
// class's value for every member.
TEST_F(Assemble, RefusesSpecifiedConnectionsThatDisagree) {
  model("P1", flagged("BBN", {1.0, 1.0, 6.0}));
  model("P2", flagged("NBB", {9.0, 1.0, 1.0}));
  model("P4", flagged("NBB", {6.000000000003, 1.0, 1.0}));  // 5e-13 from P1.C
  model("P5", flagged("NBB", {6.00000000003, 1.0, 1.0}));   // 5e-12 from P1.C
  constexpr const char* kTail =
      ": fix one of them to the value the plant is to hold, or free one";
  const std::string both = " are connected and both specified by their model files, but their stored values differ";
  expect_refused({
      {"block P1\nblock P2\nconnect P2.A P1.C\n",
       ("p:3: \"P1.C\" (stored 6) and \"P2.A\" (stored 9)" + both + kTail).c_str()},
      {"block P2\nblock P1\nconnect P2.A P1.C\n",
       ("p:3: \"P2.A\" (stored 9) and \"P1.C\" (stored 6)" + both + kTail).c_str()},
      {"block P1\nblock P5\nconnect P5.A P1.C\n",
       ("p:3: \"P1.C\" (stored 6) and \"P5.A\" (stored 6.00000000003)" + both + kTail).c_str()},
      {"block P1\nblock P2\nblock P4\nconnect P1.C P4.A\nfix P1.A 1\nconnect P2.A P4.A\n",
       (std::string("p:4: \"P1.C\" (stored 6), \"P2.A\" (stored 9) and \"P4.A\" (stored 6.000000000003) are connected "
                    "and all specified by their model files, but their stored values differ (connected on lines 4 "
                    "and 6)") +
        kTail)
           .c_str()},
  });
  struct Case {
    const char* text;
    std::vector<double> x;
  };
  const Case pass[] = {
      {"block P1\nblock P4\nconnect P4.A P1.C\n", {1, 1, 6, 6, 1, 1}},
      {"block P4\nblock P1\nconnect P4.A P1.C\n", {6.000000000003, 1, 1, 1, 1, 6.000000000003}},
      {"block P1\nblock P2\nconnect P2.A P1.C\nfix P2.A 7\n", {1, 1, 7, 7, 1, 1}},
      {"block P2\nblock P1\nconnect P2.A P1.C\nfix P1.C 7\n", {7, 1, 1, 1, 1, 7}},
  };
  for (const Case& c : pass) {
    std::vector<std::string> errors;
    const std::optional<Plant> p = build(c.text, errors);
    ASSERT_TRUE(p) << c.text << errors[0];
    EXPECT_EQ(p->x, c.x) << c.text;
  }
}

// The unit set: a block whose labels name the other set's units (and none
// of the plant's) was built in the other set and is refused at the units
// statement, or at the block when there is none, naming one variable, its
// label's unit and the plant's. Mass flows (each model's own MASS FLOW
// UNITS), units of neither set and classes of one unit in both sets are not
// judged; a block with units of both sets is not judged either.
TEST_F(Assemble, RefusesBlocksBuiltInTheOtherUnitSet) {
  model("TM", labelled({"A deg C", "B KPA", "C KG/H"}));
  model("TE", labelled({"A KG/H", "B deg F", "C PSIA"}));
  model("TF", labelled({"A LB/H", "B T/H", "C KG/H"}));    // mass flows only
  model("TN", labelled({"A 1/KPa H", "B CP", "C R"}));     // time, viscosity, Rankine
  model("TX", labelled({"A F", "B KPA", "C"}));            // both sets
  expect_refused({
      {"block TM\nfix TM.C 1\n",
       "p:1: block \"TM\" was built in the metric unit set, the plant is solved in the english set: \"TM.A\" is in C "
       "by its label, in F by the plant's unit set; give the plant \"units metric\", or build the block in the "
       "english set"},
      {"block TF\nunits metric\nblock TE\nfix TE.A 1\nfix TF.A 1\n",
       "p:2: block \"TE\" was built in the english unit set, the plant is solved in the metric set: \"TE.B\" is in F "
       "by its label, in C by the plant's unit set; give the plant \"units english\", or build the block in the "
       "metric set"},
  });
  const char* pass[] = {
      "units metric\nblock TM\nfix TM.C 1\n",
      "block TE\nfix TE.A 1\n",
      "units english\nblock TE\nfix TE.A 1\n",
      "block TF\nfix TF.A 1\nunits metric\n",
      "block TF\nfix TF.A 1\n",
      "block TN\nfix TN.A 1\nunits metric\n",
      "block TN\nfix TN.A 1\n",
      "block TX\nfix TX.A 1\nunits metric\n",
      "block TX\nfix TX.A 1\n",
  };
  for (const char* text : pass) {
    std::vector<std::string> errors;
    EXPECT_TRUE(build(text, errors)) << text << errors[0];
  }
}

// Names compare in upper case, blocks as variables; an unknown block or
// variable is named with the nearest names of the plant (up to three, by
// edit distance, only when reasonably close).
TEST_F(Assemble, NearestNamesAndOneCaseRule) {
  ModelFiles m = quad_files();
  m.vars = {"SOLID_TEMP", "SOLID_TEMP_IN", "SOLID_PRES"};
  model("CSRC", m);
  model("CSRC2", m);
  model("RISER", quad_files());
  std::vector<std::string> errors;
  // (A block keeps its spelling for its files: CSRC.mvd.)
  const std::optional<Plant> p = build("block CSRC\nfix csrc.solid_temp 700\nguess Csrc.Solid_Pres 250\n", errors);
  ASSERT_TRUE(p) << errors[0];
  EXPECT_EQ(p->fixed[0], 1);
  EXPECT_EQ(p->x[0], 700.0);
  EXPECT_EQ(p->x[2], 250.0);
  expect_refused({
      {"block CSRC\nfix CSRC.SOLID_TMEP 700\n",
       "p:2: block \"CSRC\" has no variable \"SOLID_TMEP\"; did you mean \"SOLID_TEMP\"?" LISTS},
      {"block CSRC\nfix CSRC.SOLID_TEMPIN 700\n",
       "p:2: block \"CSRC\" has no variable \"SOLID_TEMPIN\"; did you mean \"SOLID_TEMP_IN\" or \"SOLID_TEMP\"?" LISTS},
      {"block CSRC\nblock CSRC2\nblock RISER\nfix CSCR.SOLID_TEMP 700\n",
       "p:4: unknown block \"CSCR\"; did you mean \"CSRC\"?"},
      {"block CSRC\nblock CSRC2\nfix CSRC3.SOLID_TEMP 700\n",
       "p:3: unknown block \"CSRC3\"; did you mean \"CSRC\" or \"CSRC2\"?"},
      {"block CSRC\nblock RISER\nfix RISRE.A 1\n", "p:3: unknown block \"RISRE\"; did you mean \"RISER\"?"},
      // Nothing close: no suggestion.
      {"block CSRC\nfix CSRC.TEMPERATURE 700\n", "p:2: block \"CSRC\" has no variable \"TEMPERATURE\"" LISTS},
      {"block CSRC\nfix REGEN.A 1\n", "p:2: unknown block \"REGEN\""},
  });
}

// A value the plant fixes, or that a specified variable keeps from its
// model files, is judged by its label before any model is called: 150 %
// of a gas oil vaporised, a coke of 1.5 carbon, a temperature below 0 K, a
// negative flow and a stream entering uphill are states no plant can be
// in (before, each was solved, exit 0). A coke's five elements, all
// fixed, add to their whole.
TEST_F(Assemble, RefusesFixedValuesNoPlantCanHave) {
  model("T1", labelled({"VGO_Pct_Vap wtpct", "Solid_Temp deg C", "Solid_Mass KG/H"}));
  ModelFiles drop = labelled({"Vap_Delta_P_In KPA", "Inlet_Coke_C Wfrac", "Net_Gen KG/H"});
  drop.vars = {"VAP_DELTA_P_IN", "INLET_COKE_C", "NET_GEN"};
  model("T2", drop);
  ModelFiles stored = labelled({"Inlet_Coke_C Wfrac", "B", "C"});
  stored.vars = {"INLET_COKE_C", "B", "C"};
  stored.roles = "NBB";
  stored.x0 = {1.5, 0.0, 0.0};
  model("T3", stored);
  expect_refused({
      {"units metric\nblock T1\nfix T1.A 150\nfix T1.B 700\n",
       "p:3: \"T1.A\" is fixed at 150, outside its physical range (\"VGO_Pct_Vap wtpct\": from 0 to 100)"},
      {"units metric\nblock T1\nfix T1.A -20\nfix T1.B 700\n",
       "p:3: \"T1.A\" is fixed at -20, outside its physical range (\"VGO_Pct_Vap wtpct\": from 0 to 100)"},
      {"units metric\nblock T1\nfix T1.A 50\nfix T1.B -300\n",
       "p:4: \"T1.B\" is fixed at -300, outside its physical range (\"Solid_Temp deg C\": above -273.15)"},
      {"units metric\nblock T1\nfix T1.A 50\nfix T1.C -5\n",
       "p:4: \"T1.C\" is fixed at -5, outside its physical range (\"Solid_Mass KG/H\": from 0 up)"},
      {"units metric\nblock T2\nfix T2.VAP_DELTA_P_IN -23.3\nfix T2.INLET_COKE_C 0.9\n",
       "p:3: \"T2.VAP_DELTA_P_IN\" is fixed at -23.3, outside its physical range (\"Vap_Delta_P_In KPA\": from 0 "
       "up)"},
      {"units metric\nblock T2\nfix T2.VAP_DELTA_P_IN 5\nfix T2.INLET_COKE_C 1.5\n",
       "p:4: \"T2.INLET_COKE_C\" is fixed at 1.5, outside its physical range (\"Inlet_Coke_C Wfrac\": from 0 to "
       "1)"},
      // Through a connection: the value is every member's, each judged by its own label.
      {"units metric\nblock T1\nblock T2\nconnect T2.INLET_COKE_C T1.A\nfix T1.A 50\nfix T1.B 700\nfix T2.VAP_DELTA_P_IN 0\n",
       "p:4: \"T2.INLET_COKE_C\" (Wfrac, a share of 1) and \"T1.A\" (wtpct, a share of 100) are shares of wholes of "
       "different size, which a connection does not convert"},
      {"units metric\nblock T3\nfix T3.B 1\n",
       "p:2: block \"T3\": its specified variable \"INLET_COKE_C\" holds the stored value 1.5, outside its physical "
       "range (\"Inlet_Coke_C Wfrac\": from 0 to 1): fix it to a value inside it"},
  });
  std::vector<std::string> errors;
  // A net rate may be negative; a fix states a stored value that was outside.
  EXPECT_TRUE(build("units metric\nblock T2\nfix T2.NET_GEN -3\n", errors)) << errors[0];
  EXPECT_TRUE(build("units metric\nblock T3\nfix T3.INLET_COKE_C 0.9\n", errors)) << errors[0];

  // A coke's elements.
  ModelFiles coke = quad_files();
  coke.vars = {"INLET_COKE_C", "INLET_COKE_H", "INLET_COKE_O", "INLET_COKE_N", "INLET_COKE_S", "COKE_C", "X"};
  coke.labels = {"Inlet_Coke_C Wfrac", "Inlet_Coke_H Wfrac", "Inlet_Coke_O Wfrac", "Inlet_Coke_N Wfrac",
                 "Inlet_Coke_S Wfrac", "Coke_C wf", "X"};
  coke.roles = "NNNNNBB";
  coke.x0 = {0.92, 0.06, 0.01, 0.005, 0.005, 0.0, 0.0};
  model("K", coke);
  expect_refused({
      {"units metric\nblock K\nfix K.INLET_COKE_C 0.9\nfix K.INLET_COKE_H 0.9\n",
       "p:4: the elements of the coke \"K.INLET_COKE_*\" (C, H, O, N, S) add to 1.82, not 1: the plant fixes all "
       "five (by its fix statements and the specified values of its model files), so they must add to their "
       "whole"},
  });
  EXPECT_TRUE(build("units metric\nblock K\nfix K.INLET_COKE_C 0.90\nfix K.INLET_COKE_H 0.08\n", errors)) << errors[0];

  // Numbers with the digits that show the difference: a coke just past its
  // whole ("1", six digits of 1.0000011, would not), a bound of 0 never
  // "-0" (an absolute pressure in KPA).
  ModelFiles pres = labelled({"Bed_Pres KPA", "B", "C"});
  model("P", pres);
  expect_refused({
      {"units metric\nblock K\nfix K.INLET_COKE_S 0.0050011\n",
       "p:3: the elements of the coke \"K.INLET_COKE_*\" (C, H, O, N, S) add to 1.0000011, not 1: the plant fixes "
       "all five (by its fix statements and the specified values of its model files), so they must add to their "
       "whole"},
      {"units metric\nblock P\nfix P.A 0\n",
       "p:3: \"P.A\" is fixed at 0, outside its physical range (\"Bed_Pres KPA\": above 0)"},
  });

  // A fraction the family's row names as such, its label naming no share
  // word (the standpipe's voidages): from 0 to 1 too.
  ModelFiles pipe = quad_files("EQS_RRSP");
  pipe.vars = {"VOID_FRAC_IN", "VOID_MFL", "C"};
  pipe.labels = pipe.vars;
  pipe.x0 = {0.5, 0.4, 0.0};
  model("STPIPE", pipe);
  for (const char* v : {"1.5", "-0.1"})
    expect_refused({{(std::string("block STPIPE\nfix STPIPE.VOID_FRAC_IN ") + v + "\n").c_str(),
                     (std::string("p:2: \"STPIPE.VOID_FRAC_IN\" is fixed at ") + v +
                      ", outside its physical range (\"VOID_FRAC_IN\": from 0 to 1)")
                         .c_str()}});
  EXPECT_TRUE(build("block STPIPE\nfix STPIPE.VOID_FRAC_IN 0.5\n", errors)) << errors[0];
  EXPECT_TRUE(build("units metric\nblock K\nfree K.INLET_COKE_S\nfix K.X 1\nfix K.INLET_COKE_H 0.9\n", errors))
      << errors[0];
}

// A name given without its point index is named with its indexed names
// first (all of up to three, else the first and the last of them), then
// the nearest other names; what only looks indexed is not one of them.
TEST_F(Assemble, IndexedNamesSuggestedFirst) {
  ModelFiles m = quad_files();
  m.vars = {"GAS_O2_1", "GAS_O2_2", "GAS_O3", "GAS_O2X_1", "GAS_O2_A"};
  m.x0.assign(m.vars.size(), 1.0);
  model("FEW", m);
  ModelFiles many = quad_files();
  many.vars = {"OXY_1_1", "OXY_1_2", "OXY_2_1", "OXY_2_2", "OXY_", "OXY_1__2", "OXZ"};
  many.x0.assign(many.vars.size(), 1.0);
  model("MANY", many);
  // The riser names its points NAME_[e_p].
  ModelFiles riser = quad_files();
  riser.vars = {"RISER_OD_[1_1]", "RISER_OD_[1_2]", "RISER_OD_[2_1]", "RISER_OD_[2_2]", "RISER_OD_[1_]",
                "RISER_OD_[]", "RISER_ID_[1_1]"};
  riser.x0.assign(riser.vars.size(), 1.0);
  model("RIS", riser);
  expect_refused({
      {"block RIS\nfix RIS.RISER_OD 1\n",
       "p:2: block \"RIS\" has no variable \"RISER_OD\"; did you mean one of the 4 indexed names "
       "\"RISER_OD_[1_1]\" to \"RISER_OD_[2_2]\"?" LISTS},
      {"block FEW\nfix FEW.GAS_O2 1\n",
       "p:2: block \"FEW\" has no variable \"GAS_O2\"; did you mean \"GAS_O2_1\", \"GAS_O2_2\" or \"GAS_O3\"?" LISTS},
      // Lower case finds them too.
      {"block FEW\nfix few.gas_o2 1\n",
       "p:2: block \"few\" has no variable \"GAS_O2\"; did you mean \"GAS_O2_1\", \"GAS_O2_2\" or \"GAS_O3\"?" LISTS},
      {"block MANY\nfix MANY.OXY 1\n",
       "p:2: block \"MANY\" has no variable \"OXY\"; did you mean one of the 4 indexed names \"OXY_1_1\" to "
       "\"OXY_2_2\", \"OXY_\" or \"OXZ\"?" LISTS},
      {"block MANY\nfix MANY.OXY_1 1\n",
       "p:2: block \"MANY\" has no variable \"OXY_1\"; did you mean \"OXY_1_1\", \"OXY_1_2\" or \"OXY_\"?" LISTS},
  });
}

}  // namespace
}  // namespace runtest
