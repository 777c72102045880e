// The catalyst source built at the console with scripted answers: the exact
// dialogue and message file (at a terminal too, and answers that a question
// does not take), every build level, the model definition lists,
// initial values that satisfy the model's equations, repeated builds, and
// failed builds that leave earlier model files as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/csrc.h"
#include "host/config/genopts.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/build/build_fixture.h"
#include "tests/frame/plant.h"
#include "tests/support/terminal.h"

namespace {

using fcctest::BuildTest;
namespace mdl = eqhost::mdl;

constexpr eqs_int kNvar = 26, kNeqn = 11, kNnz = 42;
const std::string kSuccess = "     +-------------------- SUCCESS ---------------------+";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The declared pattern, (row, column) in declaration order.
std::vector<std::pair<eqs_int, eqs_int>> declared_pattern() {
  eqs_int o[6];
  EQS_CSRCIDX(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
  eqs_int nnz = 0, rows[kNnz] = {}, cols[kNnz] = {}, u = 0, err = 0;
  fcctest::Text<32> name("P");
  EQS_CSRCAS(name.c, &kNeqn, &nnz, rows, cols, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &u, &u, &err, 32);
  std::vector<std::pair<eqs_int, eqs_int>> p;
  for (eqs_int k = 0; k < nnz; ++k) p.push_back({rows[k], cols[k]});
  return p;
}

// The residuals of a built model at its initial values, through the plant
// dispatcher with the counts of its model files.
std::vector<double> residuals_at_start(const std::string& model, const mdl::Model& m) {
  fcctest::Plant plant{{{model, "EQS_CSRC", m.variables->nvar, m.variables->neqn, m.parameters->nnz, kNvar}}};
  eqhost::set_char("MDL", model);
  EXPECT_EQ(plant.call(1, 1), 1);
  for (eqs_int j = 0; j < kNvar; ++j) plant.x[static_cast<std::size_t>(j)] = m.variables->values[j];
  EXPECT_EQ(plant.call(1, 2), 2);
  return std::vector<double>(plant.f.begin(), plant.f.begin() + kNeqn);
}

TEST_F(BuildTest, ConsoleAndMessageFileOfABuild) {
  cfg("CSRC");
  // A blank answer, a missing file continued, "quit" in lower case (a path),
  // a missing file respecified, then the file.
  build({"", "NOPE", "C", "quit", "R", "CSRC", "N"});
  EXPECT_TRUE(fcctest::matches_golden("build/csrc_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("build/csrc_message.txt", message_file("CSRC")));
  EXPECT_EQ(eqhost::pause_count(), 1);
}

TEST_F(BuildTest, EveryBuildLevelWritesItsFiles) {
  struct Case {
    std::string level;
    eqs_int code;
    bool mvd, msd;
  };
  const Case cases[] = {
      {"", eqhost::kBuildAll, true, true},
      {"ALL", eqhost::kBuildAll, true, true},
      {"MVDONLY", eqhost::kBuildMvdOnly, true, false},
      {"MSDONLY", eqhost::kBuildMsdOnly, false, true},
      {"COUNTONLY", eqhost::kBuildCountOnly, false, false},
      {"NONE", eqhost::kBuildCountOnly, false, false},
  };
  const auto pattern = declared_pattern();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + c.level);
    const std::string model = "L" + std::to_string(++n);
    cfg(model, c.level.empty() ? "" : "MODEL BUILD LEVEL = " + c.level + "\n");
    clear_units();
    // At MSDONLY no initialisation question is asked: an answer left over
    // would be taken as the next build's file name.
    std::vector<std::string> answers{model};
    if (c.code != eqhost::kBuildMsdOnly) answers.push_back("N");
    build(answers);
    EXPECT_TRUE(has(std_text(), kSuccess)) << std_text();
    EXPECT_FALSE(has(std_text(), "Initialize") && c.code == eqhost::kBuildMsdOnly);
    const mdl::Model m = load(model);
    const bool any = c.mvd || c.msd;
    ASSERT_EQ(m.definition.has_value(), any);
    EXPECT_EQ(m.parameters.has_value(), any);
    EXPECT_EQ(m.variables.has_value(), c.mvd);
    EXPECT_EQ(m.sparsity.has_value(), c.msd);
    EXPECT_EQ(m.plant.has_value(), c.msd);
    if (!any) continue;
    EXPECT_EQ(m.definition->level, c.code);
    EXPECT_EQ(m.definition->options[eqhost::kGoptBuilt - 1], 1);
    EXPECT_EQ(m.definition->entry, "EQS_CSRC");
    EXPECT_EQ(m.definition->kind, "KRTANA");
    EXPECT_EQ(m.parameters->nvar, kNvar);
    EXPECT_EQ(m.parameters->neqn, kNeqn);
    EXPECT_EQ(m.parameters->n3, kNvar);
    EXPECT_EQ(m.parameters->n4, kNvar);
    EXPECT_EQ(m.parameters->nnz, kNnz);
    EXPECT_EQ(m.parameters->line, "EQS_CSRC, KRTANA");
    if (c.msd) {
      std::vector<std::pair<eqs_int, eqs_int>> got;
      for (std::size_t k = 0; k < m.sparsity->rows.size(); ++k) got.push_back({m.sparsity->rows[k], m.sparsity->cols[k]});
      EXPECT_EQ(got, pattern);
    }
  }
}

TEST_F(BuildTest, ModelDefinitionLists) {
  cfg("CSRC");
  build({"CSRC", "N"});
  const mdl::Model m = load("CSRC");
  ASSERT_TRUE(m.variables.has_value());
  const mdl::VariableData& v = *m.variables;
  struct Var {
    const char* label;
    const char* name;
    char role;
    int stream;
  };
  // The host's English unit set; mass flows in the configured KG/H.
  const Var want[kNvar] = {
      {"Inlet_Cat_Mass KG/H", "INLET_CAT_MASS", 'N', 2},
      {"Inlet_Coke_Mass KG/H", "INLET_COKE_MASS", 'N', 3},
      {"Inlet_Coke_C Wfrac", "INLET_COKE_C", 'N', 0},
      {"Inlet_Coke_H Wfrac", "INLET_COKE_H", 'N', 0},
      {"Inlet_Coke_O Wfrac", "INLET_COKE_O", 'N', 0},
      {"Inlet_Coke_N Wfrac", "INLET_COKE_N", 'N', 0},
      {"Inlet_Coke_S Wfrac", "INLET_COKE_S", 'N', 0},
      {"Sum_Inlet_Coke_Comp Wfrac", "SUM_INLET_COKE_COMP", 'B', 0},
      {"Solid_Mass KG/H", "SOLID_MASS", 'B', 1},
      {"Solid_Temp deg F", "SOLID_TEMP", 'N', 1},
      {"Solid_Pres PSIA", "SOLID_PRES", 'N', 1},
      {"Solid_Enth BTU/LB", "SOLID_ENTH", 'B', 1},
      {"Solid_Dens LB/FT3", "SOLID_DENS", 'B', 1},
      {"Cat_Diam FT", "CAT_DIAM", 'N', 1},
      {"Cat_Dens LB/FT3", "CAT_DENS", 'N', 1},
      {"Coke_Dens LB/FT3", "COKE_DENS", 'N', 1},
      {"Cat_Cp BTU/LB F", "CAT_CP", 'N', 1},
      {"Coke_Cp BTU/LB F", "COKE_CP", 'N', 1},
      {"Coke_On_Cat wf", "COKE_ON_CAT", 'B', 1},
      {"Coke_C wf", "COKE_C", 'B', 1},
      {"Coke_H wf", "COKE_H", 'B', 1},
      {"Coke_O wf", "COKE_O", 'B', 1},
      {"Coke_N wf", "COKE_N", 'B', 1},
      {"Coke_S wf", "COKE_S", 'B', 1},
      {"Cat_NiEq ppm_wt", "CAT_NIEQ", 'N', 1},
      {"Sum_Coke_Comp wf", "SUM_COKE_COMP", 'B', 0},
  };
  int free = 0;
  for (int j = 0; j < kNvar; ++j) {
    SCOPED_TRACE("variable " + std::to_string(j + 1));
    EXPECT_EQ(v.labels[j], want[j].label);
    EXPECT_EQ(v.names[j], want[j].name);
    EXPECT_EQ(v.flags[0][j], 'S');
    EXPECT_EQ(v.flags[1][j], want[j].role);
    for (int f : {2, 3, 4, 6}) EXPECT_EQ(v.flags[f][j], ' ');
    EXPECT_EQ(v.flags[mdl::kStreamFlag][j], static_cast<char>(want[j].stream));
    EXPECT_EQ(v.lower[j], -1e20);
    EXPECT_EQ(v.upper[j], 1e20);
    EXPECT_EQ(v.third[j], 2e20);
    EXPECT_EQ(v.index1[j], j + 1);
    EXPECT_EQ(v.index2[j], j + 1);
    free += want[j].role == 'N' ? 1 : 0;
  }
  // The free variables and the equations leave a square system.
  EXPECT_EQ(kNvar - free, kNeqn);
  const std::vector<std::string> eqns = {"Solid_Mass", "Coke_On_Cat", "Solid_Enth", "Solid_Dens",
                                         "Sum_Inlet_Coke_Composition", "Coke_C", "Coke_H", "Coke_O", "Coke_N",
                                         "Coke_S", "Sum_Coke_Composition"};
  EXPECT_EQ(v.equations, eqns);
  EXPECT_EQ(v.title[0], " " + std::string(78, '*'));
  EXPECT_EQ(v.title[2], " *" + std::string(27, ' ') + "Regenerated catalyst" + std::string(29, ' ') + "*");
}

TEST_F(BuildTest, ConfiguredInitialValues) {
  cfg("CSRC");
  build({"CSRC", "N"});
  const mdl::Model m = load("CSRC");
  ASSERT_TRUE(m.variables.has_value());
  const std::vector<double>& x = m.variables->values;
  // Every flow in KG/H: the three factors are equal.
  const std::pair<int, double> want[] = {
      {1, 1000},      {2, 10},   {3, 0.9},     {4, 0.07},     {5, 0.01},          {6, 0.01},  {7, 0.01},
      {8, 1},         {9, 1010}, {10, 1300},   {11, 35},      {14, 0.0002},       {15, 90},   {16, 75},
      {17, 0.27},     {18, 0.4}, {19, 10.0 / 1010}, {20, 0.9}, {21, 0.07},         {22, 0.01}, {23, 0.01},
      {24, 0.01},     {25, 2500}, {26, 1},
  };
  for (const auto& [k, value] : want) EXPECT_NEAR(x[k - 1], value, 1e-12 * std::max(1.0, value)) << "X" << k;
  // Enthalpy and density from the coke thermal properties at the stream.
  for (double r : residuals_at_start("CSRC", m)) EXPECT_NEAR(r, 0.0, 1e-9);
}

// A model to initialise from: other flows, state and make-up.
const char* const kOtherCfg =
    "MODEL TYPE = CATALYST SOURCE\n"
    "TITLE = Spent catalyst\n"
    "MASS FLOW UNITS = KG/H\n"
    "CATALYST MASS FLOW (KG/H) = 2000\n"
    "COKE MASS FLOW (KG/H) = 30\n"
    "SOLID TEMPERATURE (F) = 1000\n"
    "SOLID PRESSURE (PSIA) = 40\n"
    "CATALYST DIAMETER (FT) = 0.0003\n"
    "CATALYST DENSITY (LB/FT3) = 80\n"
    "COKE DENSITY (LB/FT3) = 70\n"
    "CATALYST HEAT CAPACITY (BTU/LB F) = 0.25\n"
    "COKE HEAT CAPACITY (BTU/LB F) = 0.45\n"
    "COKE COMPOSITION (WFRAC) = 0.8, 0.1, 0.05, 0.03, 0.02\n"
    "CATALYST NIEQ (PPM) = 4000\n";

TEST_F(BuildTest, InitialisationDialogue) {
  write_file("A.CFG", kOtherCfg);
  build({"A", "N"});
  cfg("B");
  clear_units();
  // Missing data respecified, a stream of another size warned about and
  // respecified, an answer that is not a number, then stream 1.
  build({"B", "Y", "NOSUCH", "R", "A", "2", "X", "R", "abc", "1"});
  EXPECT_TRUE(fcctest::matches_golden("build/csrc_init_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("build/csrc_init_message.txt", message_file("B")));
}

// Answers that a question does not take get a line naming those it takes:
// the missing file's question goes on as R (any answer but Q names the file
// again), the initialisation's as Y (the copy starts), the missing data's
// as R. Before, each went on or asked again without a word.
const std::vector<std::string> kOtherAnswers = {"NOPE", "7", "B", "maybe", "NOSUCH", "x", "A", "1"};

TEST_F(BuildTest, AnswersAQuestionDoesNotTakeAreNamed) {
  write_file("A.CFG", kOtherCfg);
  build({"A", "N"});
  cfg("B");
  clear_units();
  build(kOtherAnswers);
  EXPECT_TRUE(fcctest::matches_golden("build/csrc_other_answers.txt", std_text()));
  EXPECT_TRUE(has(message_file("B"), "CSRC model \"B\" successfully generated."));
}

// At a terminal each clear (the banner's screens, the missing file's box,
// the closing box) starts a fresh screen below what was written: the whole
// dialogue stays on the terminal, in order, above the closing box, which
// opens a screen of its own. Before, each clear erased the screen, and the
// typed dialogue was gone when the box appeared.
TEST_F(BuildTest, AtATerminalTheDialogueStaysAboveTheClosingBox) {
  write_file("A.CFG", kOtherCfg);
  build({"A", "N"});
  cfg("B");
  clear_units();
  build(kOtherAnswers);
  const std::vector<std::string> dialogue = fcctest::text_lines(std_text());
  constexpr int kRows = 12;
  fcctest::PseudoTerminal tty(kRows);
  ASSERT_TRUE(tty.ok()) << tty.why();
  fcctest::Screen screen(kRows);
  const int clears = eqhost::clear_count();
  {
    const fcctest::ConsoleOnTerminal on(tty);
    build(kOtherAnswers);
    screen.feed(tty.drain());
  }
  EXPECT_EQ(eqhost::clear_count() - clears, 4);
  EXPECT_EQ(screen.erasures, 0);
  EXPECT_EQ(screen.unknown, 0);
  EXPECT_EQ(screen.text_lines(), dialogue);
  // The closing box at the top of its screen.
  const std::vector<std::string> shown = screen.screen();
  EXPECT_EQ(shown[0], "");
  EXPECT_EQ(shown[1], kSuccess);
}

TEST_F(BuildTest, InitialisationCopiesTheCatalystStream) {
  write_file("A.CFG", kOtherCfg);
  build({"A", "N"});
  cfg("B");
  build({"B", "Y", "A", "1"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model a = load("A"), b = load("B");
  ASSERT_TRUE(a.variables && b.variables);
  const std::vector<double>&xa = a.variables->values, &xb = b.variables->values;
  // The stream (variables 9 to 25) is taken as it is; the inlet flows and
  // the inlet make-up follow from it.
  for (int k = 9; k <= 25; ++k) EXPECT_EQ(xb[k - 1], xa[k - 1]) << "X" << k;
  EXPECT_NEAR(xb[0], 2000, 1e-9);
  EXPECT_NEAR(xb[1], 30, 1e-9);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(xb[2 + k], xa[19 + k]);
  EXPECT_NEAR(xb[7], 1.0, 1e-12);
  EXPECT_NEAR(xb[25], 1.0, 1e-12);
  for (double r : residuals_at_start("B", b)) EXPECT_NEAR(r, 0.0, 1e-9);
}

TEST_F(BuildTest, ShortStreamContinuedOrQuit) {
  write_file("A.CFG", kOtherCfg);
  build({"A", "N"});
  const mdl::Model a = load("A");
  ASSERT_TRUE(a.variables.has_value());
  const std::string warning =
      "       Stream   2 in model \"A\" only has   1\n"
      "       elements.  17 elements are expected. \n";

  // C takes the one value of stream 2 (the inlet catalyst flow): the rest of
  // the stream is 0.
  cfg("B");
  clear_units();
  build({"B", "Y", "A", "2", "C"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  EXPECT_TRUE(has(message_file("B"), warning));
  const mdl::Model b = load("B");
  ASSERT_TRUE(b.variables.has_value());
  const std::vector<double>& x = b.variables->values;
  EXPECT_EQ(x[8], a.variables->values[0]);
  for (int k = 10; k <= 25; ++k) EXPECT_EQ(x[k - 1], 0.0) << "X" << k;
  EXPECT_EQ(x[7], 1.0);  // a make-up summing to 0 gives the sum 1
  EXPECT_EQ(x[0], x[8]);
  EXPECT_EQ(x[1], 0.0);

  // Q ends the build: the warning once in the message file, then M4.
  cfg("C");
  clear_units();
  build({"C", "Y", "A", "2", "Q"});
  EXPECT_TRUE(has(std_text(), "       CSRC model \"C\" NOT generated. ")) << std_text();
  const std::string msg = message_file("C");
  EXPECT_EQ(msg.find(warning), msg.rfind(warning));
  EXPECT_TRUE(has(msg, "       CSRC model \"C\" NOT generated. "));
  EXPECT_FALSE(any_file("C"));
}

// Stored data of a made-up model: M variables with the given stream numbers
// and values 1, 2, ...; P and Q as its third and fourth counts.
void store_other(const std::string& name, const std::vector<int>& streams, eqs_int p, eqs_int q) {
  const eqs_int m = static_cast<eqs_int>(streams.size());
  mdl::ParameterData par;
  par.nvar = m;
  par.n3 = p;
  par.n4 = q;
  par.line = "EQS_OTHER, KRTANA";
  std::string why;
  ASSERT_TRUE(mdl::write("", name, mdl::Kind::MPD, par, &why)) << why;
  mdl::VariableData v;
  v.nvar = m;
  v.n3 = p;
  v.n4 = q;
  for (eqs_int j = 0; j < m; ++j) {
    v.values.push_back(static_cast<double>(j + 1));
    v.lower.push_back(0);
    v.upper.push_back(0);
    v.third.push_back(0);
    v.labels.push_back("V");
    v.names.push_back("V");
  }
  v.index1.assign(static_cast<std::size_t>(p), 1);
  v.index2.assign(static_cast<std::size_t>(q), 1);
  v.list3.assign(static_cast<std::size_t>(m + 1), 0);
  for (int f = 0; f < mdl::kFlagArrays; ++f) v.flags[f].assign(static_cast<std::size_t>(m), ' ');
  v.flags[mdl::kStreamFlag].clear();
  for (int s : streams) v.flags[mdl::kStreamFlag].push_back(static_cast<char>(s));
  ASSERT_TRUE(mdl::write("", name, mdl::Kind::MVD, v, &why)) << why;
}

TEST_F(BuildTest, StreamNumbersAboveAByteAndLongStreams) {
  // 17 variables outside any stream, then 20 of stream 5 (values 18 to 37).
  std::vector<int> streams(17, 0);
  streams.insert(streams.end(), 20, 5);
  store_other("S", streams, 37, 37);
  cfg("B");
  // A number followed by letters is asked again; 256 matches nothing (not
  // the variables of stream 0); stream 5 holds too many values, of which C
  // takes the first 17.
  build({"B", "Y", "S", "12x", "256", "R", "5", "C"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const std::vector<std::string> shown = lines(eqhost::kUnitStd);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Initialize stream with S stream number"), 3);
  EXPECT_TRUE(has(std_text(), "       Stream 256 in model \"S\" only has   0\n"));
  EXPECT_TRUE(has(std_text(), "       Stream   5 in model \"S\" only has  20\n"));
  const mdl::Model b = load("B");
  ASSERT_TRUE(b.variables.has_value());
  const std::vector<double>& x = b.variables->values;
  for (int k = 9; k <= 19; ++k) EXPECT_EQ(x[k - 1], 18.0 + (k - 9)) << "X" << k;
  EXPECT_EQ(x[24], 34.0);
  // The copied coke make-up (29 to 33) is normalised.
  for (int k = 20; k <= 24; ++k) EXPECT_NEAR(x[k - 1], (29.0 + (k - 20)) / 155.0, 1e-15) << "X" << k;
}

TEST_F(BuildTest, TooLittleWorkspaceForTheOtherModel) {
  // Five variables with long third and fourth integer lists.
  store_other("W", std::vector<int>(5, 1), 100, 100);
  const std::string variables = "       Use EQSSIZE to increase the maximum number of \n       variables. \n";
  const std::string nonzeros = "       Use EQSSIZE to increase the maximum number of \n       nonzeros.\n";
  struct Case {
    eqs_int lw, liw;
    bool m9, m10;
  };
  // Reals: 26 + 2*5 + 200 + 1 against LW - 52; integers 206 against LIW.
  const Case cases[] = {{200, 20000, true, false}, {20000, 200, false, true}, {200, 200, true, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const std::string model = "B" + std::to_string(++n);
    cfg(model);
    clear_units();
    build({model, "Y", "W", "1"}, c.lw, c.liw);
    const std::string msg = message_file(model);
    EXPECT_EQ(has(msg, variables), c.m9) << msg;
    EXPECT_EQ(has(msg, nonzeros), c.m10) << msg;
    EXPECT_EQ(has(std_text(), variables), c.m9);
    EXPECT_EQ(has(std_text(), nonzeros), c.m10);
    EXPECT_TRUE(has(msg, "       CSRC model \"" + model + "\" NOT generated. "));
    EXPECT_FALSE(any_file(model));
  }
}

TEST_F(BuildTest, AnotherInitialisationAnswerIsTakenAsY) {
  // An answer other than Y, N or Q starts the copy and the copied stream
  // is taken, as after Y: the same files. Asked once, and said.
  write_file("A.CFG", kOtherCfg);
  build({"A", "N"});
  cfg("B");
  build({"B", "Y", "A", "1"});
  const std::vector<std::string> after_y = files("B");
  for (const char* other : {"X", "?"}) {
    SCOPED_TRACE(other);
    clear_units();
    build({"B", other, "A", "1"});
    ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
    EXPECT_EQ(files("B"), after_y);
    const std::vector<std::string> shown = lines(eqhost::kUnitStd);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Initialize this model from another model?"), 1);
    EXPECT_TRUE(has(std_text(), std::string("  Answer Y (yes), N (no) or Q (quit): \"") + other + "\" is taken as Y."));
  }
}

TEST_F(BuildTest, RebuildingWritesTheSameFiles) {
  write_file("A.CFG", kOtherCfg);
  build({"A", "N"});
  cfg("B");
  build({"B", "Y", "A", "1"});
  const std::vector<std::string> first = files("B");
  for (const std::string& f : first) EXPECT_FALSE(f.empty());
  clear_units();
  build({"B", "Y", "A", "1"});
  EXPECT_TRUE(has(std_text(), kSuccess)) << std_text();
  EXPECT_EQ(files("B"), first);
  EXPECT_EQ(eqhost::pause_count(), 3);
}

TEST_F(BuildTest, FailedBuildLeavesTheEarlierFiles) {
  write_file("A.CFG", kOtherCfg);
  build({"A", "N"});
  struct Case {
    const char* what;
    std::string extra;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"configuration error", "NO SUCH STATEMENT = 1\n", {"B", "N"}},
      {"initialisation quit", "", {"B", "Y", "QUIT"}},
      {"initialisation question quit", "", {"B", "Q"}},
  };
  cfg("B");
  build({"B", "N"});
  const std::vector<std::string> good = files("B");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cfg("B", c.extra);
    clear_units();
    build(c.answers);
    EXPECT_TRUE(has(std_text(), "       CSRC model \"B\" NOT generated. ")) << std_text();
    EXPECT_TRUE(has(std_text(), "  No model file was written: earlier files of this model are unchanged."));
    EXPECT_TRUE(has(message_file("B"), "       CSRC model \"B\" NOT generated. "));
    EXPECT_EQ(files("B"), good);
  }
}

TEST_F(BuildTest, QuitEndsWithoutABox) {
  const std::vector<std::vector<std::string>> cases = {{"QUIT"}, {"QUITTING"}, {"NOPE", "Q"}, {"NOPE", "quit"}, {}};
  cfg("CSRC");
  for (const auto& answers : cases) {
    clear_units();
    const int pauses = eqhost::pause_count();
    build(answers);
    EXPECT_FALSE(has(std_text(), "NOT generated")) << std_text();
    EXPECT_FALSE(has(std_text(), kSuccess));
    EXPECT_EQ(eqhost::pause_count(), pauses);
  }
  EXPECT_EQ(message_file("CSRC"), "");
  EXPECT_FALSE(any_file("CSRC"));
}

TEST_F(BuildTest, ZeroFlowsAndMakeUpGiveFiniteInitialValues) {
  cfg("Z",
      "CATALYST MASS FLOW (KG/H) = 0\n"
      "COKE MASS FLOW (KG/H) = 0\n"
      "COKE COMPOSITION (WFRAC) = 0, 0, 0, 0, 0\n");
  build({"Z", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("Z");
  ASSERT_TRUE(m.variables.has_value());
  const std::vector<double>& x = m.variables->values;
  EXPECT_EQ(x[8], 0.0);   // Solid_Mass
  EXPECT_EQ(x[18], 0.0);  // Coke_On_Cat
  EXPECT_EQ(x[7], 1.0);   // the make-up's sum
  for (int k = 20; k <= 24; ++k) EXPECT_EQ(x[k - 1], 0.0);
  EXPECT_EQ(x[25], 0.0);
}

TEST_F(BuildTest, FailureBoxes) {
  // An inquiry that fails (a name that is not a plain file name): the path
  // in the box, on the console only, and one pause.
  build({".."});
  EXPECT_TRUE(fcctest::matches_golden("build/csrc_inquiry_failed.txt", std_text()));
  EXPECT_EQ(eqhost::pause_count(), 1);
  EXPECT_EQ(message_file(".."), "");

  // A configuration error: the reader's box, then the NOT generated box on
  // both units.
  cfg("BAD", "NO SUCH STATEMENT = 1\n");
  clear_units();
  build({"BAD"});
  EXPECT_TRUE(fcctest::matches_golden("build/csrc_config_failed.txt", message_file("BAD")));
  EXPECT_EQ(eqhost::pause_count(), 2);
  EXPECT_FALSE(any_file("BAD"));

  // A file the inquiry finds that the reader cannot open (one larger than
  // the host reads, made sparse): after the reader's box, the host's
  // reason on both units, then the NOT generated box. A configuration
  // error after a good open has no such line.
  cfg("BIG");
  std::filesystem::resize_file(dir() / "BIG.CFG", (std::uintmax_t{16} << 20) + 1);
  clear_units();
  build({"BIG"});
  const std::string reason = "       BIG.CFG is larger than 16777216 bytes.";
  std::vector<std::string> in_file;
  std::istringstream text(message_file("BIG"));
  for (std::string l; std::getline(text, l);) in_file.push_back(l);
  for (const std::vector<std::string>& shown : {lines(eqhost::kUnitStd), in_file}) {
    const auto opening = std::find(shown.begin(), shown.end(), "       Opening \"BIG\" configuration file.");
    ASSERT_NE(opening, shown.end());
    ASSERT_GE(shown.end() - opening, 4);
    EXPECT_EQ(opening[3], reason);
    EXPECT_NE(std::find(opening, shown.end(), "       CSRC model \"BIG\" NOT generated. "), shown.end());
  }
  EXPECT_FALSE(has(message_file("BAD"), "cannot be opened"));
  EXPECT_FALSE(any_file("BIG"));
}

TEST_F(BuildTest, UnreadableDataAskedAgainWithoutFailingTheBuild) {
  write_file("A.CFG", kOtherCfg);
  build({"A", "N"});
  struct Case {
    const char* what;
    std::string damaged;  // a model whose data set of this kind is damaged
  };
  const Case cases[] = {{"parameter data", "mpd"}, {"variable data", "mvd"}, {"path that cannot be split", ""}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string other = "X" + std::to_string(n);
    if (!c.damaged.empty()) {
      write_file(other + ".mpd", fcctest::read_file(dir() / "A.mpd"));
      write_file(other + ".mvd", fcctest::read_file(dir() / "A.mvd"));
      write_file(other + "." + c.damaged, "EQSDATA 1 damaged\n");
    } else {
      other = std::string(40, 'x');  // longer than a model name
    }
    const std::string model = "B" + std::to_string(n++);
    cfg(model);
    clear_units();
    const int pauses = eqhost::pause_count();
    // The faulty model first, then the good one: unreadable data pause and
    // ask for the model again (the pause takes a line of its own); a path
    // that cannot be split is missing data.
    if (!c.damaged.empty())
      build({model, "Y", other, "", "A", "1"});
    else
      build({model, "Y", other, "R", "A", "1"});
    EXPECT_TRUE(has(std_text(), kSuccess)) << std_text();
    EXPECT_EQ(eqhost::pause_count(), pauses + (c.damaged.empty() ? 1 : 2));
    const mdl::Model b = load(model);
    ASSERT_TRUE(b.variables.has_value());
    EXPECT_EQ(b.variables->values[9], load("A").variables->values[9]);
  }
}

}  // namespace
