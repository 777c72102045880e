// The vector math model built at the console with scripted answers: the
// exact dialogue and message file of a build, of its failures and of the
// initialisation from other models; the model definition's lists; initial
// values on the solution of the model's equations; set-up agreeing with the
// build.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/build/build_fixture.h"
#include "tests/frame/plant.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/stream_seed.h"
#include "tests/support/vector_block.h"
#include "utility/vector/vector.h"

namespace {

using fcctest::BuildTest;
namespace mdl = eqhost::mdl;

const std::string kSuccess = "     +----------------------- SUCCESS ------------------------+";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Streams of stored values to initialise from: three of three values, one
// of one, and one of ten values for the larger models.
fcctest::StreamSeed seed() {
  fcctest::StreamSeed s;
  s.title = "Values to initialise from";
  const auto stream = [](int number, std::vector<double> values) {
    fcctest::SeedStream st;
    st.number = number;
    for (std::size_t k = 0; k < values.size(); ++k)
      st.variables.push_back({"S" + std::to_string(number) + "_" + std::to_string(k + 1), values[k], ""});
    return st;
  };
  s.streams.push_back(stream(1, {12, 30, 45}));
  s.streams.push_back(stream(2, {4, 6, 9}));
  s.streams.push_back(stream(3, {0.5}));
  s.streams.push_back(stream(4, {2, 0, 4}));
  s.streams.push_back(stream(5, {0}));
  s.streams.push_back(stream(6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  s.streams.push_back(stream(7, {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10}));
  s.streams.push_back(stream(8, {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}));
  return s;
}

class VectBuild : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    std::string why;
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), "SEED", seed(), &why)) << why;
  }
  void vbuild(const std::vector<std::string>& answers, double fill = 0.0) {
    build_with(EQX_VECTMAK, answers, 20000, 20000, 200000, fill);
  }
  mdl::Model model(const std::string& name) { return load(name); }
};

const std::string kTwoVectors = "NUMBER OF OPERATIONS = 3\nOPERATION = SUMMATION\n";

TEST_F(VectBuild, ConsoleAndMessageFileOfABuild) {
  write_file("VB.CFG", "TITLE = Two vectors\n" + kTwoVectors);
  // A blank answer, a missing file continued, then the file; the
  // initialisation declined.
  vbuild({"", "NOPE", "C", "VB", "N"});
  EXPECT_TRUE(fcctest::matches_golden("vector/build_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("vector/build_message.txt", message_file("VB")));
  EXPECT_EQ(eqhost::pause_count(), 0) << "the SUCCESS box is not followed by a pause";
  EXPECT_TRUE(any_file("VB"));
}

TEST_F(VectBuild, QuitAtTheFilePromptAndAtTheQuestion) {
  vbuild({"QUIT"});
  EXPECT_FALSE(has(std_text(), "ERROR"));
  vbuild({"NOPE", "Q"});
  EXPECT_TRUE(has(std_text(), "Model file \"NOPE.CFG\" does not exist."));
  EXPECT_EQ(eqhost::pause_count(), 0);
}

TEST_F(VectBuild, DefinitionOfTwoVectorsOfThreeElements) {
  write_file("VB.CFG", kTwoVectors);
  // The declined initialisation starts every variable at 1.0, whatever the
  // workspace held.
  vbuild({"VB", "N"}, 7.0);
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = model("VB");
  ASSERT_TRUE(m.variables && m.sparsity && m.parameters && m.definition);
  const mdl::VariableData& v = *m.variables;
  ASSERT_EQ(v.nvar, 9);
  ASSERT_EQ(v.neqn, 3);
  EXPECT_EQ(m.parameters->nnz, 9);
  EXPECT_EQ(v.values, std::vector<double>(9, 1.0));
  EXPECT_EQ(v.flags[mdl::kStreamFlag], std::string("\1\1\1\2\2\2\3\3\3", 9));
  EXPECT_EQ(v.flags[mdl::kRoleFlag], "NNNNNNBBB");
  EXPECT_EQ(v.labels[0], "Vector 1 Element  1");
  EXPECT_EQ(v.names[0], "VECTOR_1_ELEMENT__1");
  EXPECT_EQ(v.labels[5], "Vector 2 Element  3");
  EXPECT_EQ(v.labels[8], "Result Vector  3");
  EXPECT_EQ(v.names[8], "RESULT_VECTOR__3");
  EXPECT_EQ(v.equations, (std::vector<std::string>{"Result Vector  1 Calc", "Result Vector  2 Calc",
                                                     "Result Vector  3 Calc"}));
  EXPECT_EQ(v.lower, std::vector<double>(9, -1e20));
  EXPECT_EQ(v.upper, std::vector<double>(9, 1e20));
  EXPECT_EQ(m.parameters->entry(), "EQS_VECTOR");
  const std::vector<std::pair<mdl::i64, mdl::i64>> want = {{1, 7}, {1, 1}, {1, 4}, {2, 8}, {2, 2},
                                                           {2, 5}, {3, 9}, {3, 3}, {3, 6}};
  std::vector<std::pair<mdl::i64, mdl::i64>> got;
  for (std::size_t z = 0; z < m.sparsity->rows.size(); ++z) got.push_back({m.sparsity->rows[z], m.sparsity->cols[z]});
  EXPECT_EQ(got, want);
}

TEST_F(VectBuild, NamesOfTheGroupsAndTheirStreams) {
  write_file("VB.CFG",
             "VECTOR NAMES = Mass, Volume, Extra\nOPERATION = SUMMATION\nNUMBER OF OPERATIONS = 10\n"
             "VECTOR ELEMENT NAMES = C1, C2\nFINAL VECTOR NAME = 'Mass Flow'\nINCLUDE SCALARS = YES\n"
             "SCALAR NAMES = P, ' '\nSCALAR OPERATION = SUMMATION\nSUM FINAL VECTOR = YES\n");
  // Vectors from streams 6, 7 and 8 of the seed, the scalars from 3 and 5.
  vbuild({"VB", "Y", "SEED", "6", "SEED", "7", "SEED", "8", "SEED", "3", "SEED", "5"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = model("VB");
  ASSERT_TRUE(m.variables);
  const mdl::VariableData& v = *m.variables;
  ASSERT_EQ(v.nvar, 55);
  std::string streams;
  for (int k = 1; k <= 3; ++k) streams += std::string(10, static_cast<char>(k));
  streams += std::string(10, '\4') + "\5\6" + std::string(10, '\7') + std::string("\0\0\10", 3);
  EXPECT_EQ(v.flags[mdl::kStreamFlag], streams);
  EXPECT_EQ(v.flags[mdl::kRoleFlag], std::string(30, 'N') + std::string(10, 'B') + "NN" + std::string(10, 'B') +
                                         "BNB");
  EXPECT_EQ(v.labels[0], "Mass  1 C1");
  EXPECT_EQ(v.labels[2], "Mass  3");
  EXPECT_EQ(v.names[0], "MASS__1_C1");
  EXPECT_EQ(v.labels[39], "Result Vector 10");
  EXPECT_EQ(v.labels[40], "P  1");
  EXPECT_EQ(v.labels[41], "  2");
  EXPECT_EQ(v.labels[42], "Mass Flow  1 C1");
  EXPECT_EQ(v.names[42], "MASS_FLOW__1_C1");
  EXPECT_EQ(v.labels[52], "Sum Mass Flow");
  EXPECT_EQ(v.names[52], "SUM_MASS_FLOW");
  EXPECT_EQ(v.labels[53], "Sum Mult");
  EXPECT_EQ(v.names[53], "SUM_MULT");
  EXPECT_EQ(v.labels[54], "Sum Final");
  EXPECT_EQ(v.names[54], "SUM_FINAL");
  EXPECT_EQ(v.equations[10], "Mass Flow  1 Calc C1");
  EXPECT_EQ(v.equations[20], "Sum Mass Flow Calc");
  EXPECT_EQ(v.equations[21], "Sum Fin Calc");

  // The start values lie on the solution: the entry sets up with the model
  // files' counts and its residuals vanish there.
  fcctest::Plant plant{{{"VB", "EQS_VECT", v.nvar, v.neqn, m.parameters->nnz, 0}}};
  set_model("VB");
  ASSERT_EQ(plant.call(1, 1), 1) << std_text();
  for (std::size_t j = 0; j < 55; ++j) plant.x[j] = v.values[j];
  EXPECT_EQ(v.values[0], 1.0);
  EXPECT_EQ(v.values[40], 0.5);
  EXPECT_EQ(v.values[42], 1.0 - 1.0 + 0.5 + 0.5);
  ASSERT_EQ(plant.call(1, 2), 2);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(plant.f[static_cast<std::size_t>(i)], 0.0) << "row " << i + 1;
}

TEST_F(VectBuild, LabelsOfALongVector) {
  write_file("VB.CFG",
             "VECTOR NAMES = 'A vector name that is long'\nNUMBER OF OPERATIONS = 100\n"
             "VECTOR ELEMENT NAMES = 'Element name eleven'\n");
  vbuild({"VB", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = model("VB");
  ASSERT_TRUE(m.variables);
  const mdl::VariableData& v = *m.variables;
  ASSERT_EQ(v.nvar, 100);
  EXPECT_EQ(v.flags[mdl::kStreamFlag], std::string(100, '\1'));
  EXPECT_EQ(v.flags[mdl::kRoleFlag], std::string(100, 'N'));
  // Cut at 30 characters; the name keeps more.
  EXPECT_EQ(v.labels[0], "A vector name that is long  1");
  EXPECT_EQ(v.names[0], "A_VECTOR_NAME_THAT_IS_LONG__1_ELEMENT_NAME_ELEVEN");
  EXPECT_EQ(v.labels[99], "A vector name that is long100");
  EXPECT_TRUE(v.equations.empty());
}

TEST_F(VectBuild, InitialisationFromAnotherVectorModel) {
  // The other model: two vectors, one scalar, from the seed.
  write_file("SRC.CFG", "VECTOR NAMES = M, V\nOPERATION = RATIO\nNUMBER OF OPERATIONS = 3\nINCLUDE SCALARS = YES\n"
                        "SCALAR NAMES = F\nSCALAR OPERATION = PRODUCT\n");
  vbuild({"SRC", "Y", "SEED", "1", "SEED", "2", "SEED", "3"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model ms = model("SRC");
  ASSERT_TRUE(ms.variables);
  const mdl::VariableData& src = *ms.variables;
  EXPECT_EQ(src.values, (std::vector<double>{12, 30, 45, 4, 6, 9, 3, 5, 5, 0.5, 1.5, 2.5, 2.5}));

  // Vector 1 from its scalar, one value of three, taken as it is; vector 2
  // then follows it in the copy list.
  write_file("DST.CFG", kTwoVectors);
  clear_units();
  vbuild({"DST", "Y", "", "SRC", "4", "C", "SRC", "3"});
  EXPECT_TRUE(fcctest::matches_golden("vector/build_init_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("vector/build_init_message.txt", message_file("DST")));
  const mdl::Model md = model("DST");
  ASSERT_TRUE(md.variables);
  const mdl::VariableData& dst = *md.variables;
  EXPECT_EQ(dst.values, (std::vector<double>{0.5, 3, 5, 5, 0, 0, 5.5, 3, 5}));
}

TEST_F(VectBuild, FailuresOfABuild) {
  struct Case {
    std::string name, cfg;
    std::vector<std::string> answers;
    int pauses;
  };
  const Case cases[] = {
      {"reader", "COLOUR = RED\n", {}, 1},
      // Two vectors whose names differ only in case give variables of one name.
      {"repeated names", "VECTOR NAMES = Feed, FEED\n" + kTwoVectors, {"N"}, 1},
      // Zero divisors in the copied values stop the initial values.
      {"vector ratio", "VECTOR NAMES = M, V\nOPERATION = RATIO\nNUMBER OF OPERATIONS = 3\n",
       {"Y", "SEED", "1", "SEED", "4"}, 1},
      {"scalar ratio", "VECTOR NAMES = M\nNUMBER OF OPERATIONS = 3\nINCLUDE SCALARS = YES\nSCALAR NAMES = F\n"
                       "SCALAR OPERATION = RATIO\n",
       {"Y", "SEED", "1", "SEED", "5"}, 1},
      // Build level 4 asks nothing: every copied value is 0.
      {"no question", "VECTOR NAMES = M, V\nOPERATION = RATIO\nNUMBER OF OPERATIONS = 3\nMODEL BUILD LEVEL = MSDONLY\n",
       {}, 1},
      {"dialogue left", kTwoVectors, {"Y", "QUIT"}, 1},
  };
  std::string console, messages;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string model = "F" + std::to_string(&k - cases);
    write_file(model + ".CFG", k.cfg);
    clear_units();
    const int pauses = eqhost::pause_count();
    std::vector<std::string> answers = {model};
    answers.insert(answers.end(), k.answers.begin(), k.answers.end());
    fcctest::StdoutCapture cap;
    vbuild(answers);
    const std::string printed = cap.text();
    EXPECT_EQ(eqhost::pause_count() - pauses, k.pauses);
    EXPECT_FALSE(any_file(model));
    EXPECT_FALSE(has(std_text(), "SUCCESS"));
    console += "==== " + k.name + "\n" + std_text();
    messages += "==== " + k.name + "\n" + message_file(model);
    if (k.name == "repeated names") {
      // Both count lines go to the process's standard output.
      EXPECT_EQ(printed,
                " Error in nonzero count - Check analytical sparsity\n"
                " Error in equation count - Check analytical sparsity\n");
    } else {
      EXPECT_EQ(printed, "");
    }
  }
  EXPECT_TRUE(fcctest::matches_golden("vector/build_failures_console.txt", console));
  EXPECT_TRUE(fcctest::matches_golden("vector/build_failures_message.txt", messages));
}

TEST_F(VectBuild, RepeatedNamesAreNamedOnce) {
  // Vector names that differ as written but not as variable names: one box
  // for each variable whose name a later one repeats.
  struct Case {
    std::string vectors, name;
    std::vector<std::string> pairs;
  };
  const Case cases[] = {
      {"a, b, A", "\"A__1\"", {"Variables    1 and    3 have the same name"}},
      {"a b, A_B, a_B", "\"A_B__1\"",
       {"Variables    1 and    2 have the same name", "Variables    2 and    3 have the same name"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vectors);
    write_file("VR.CFG", "VECTOR NAMES = " + k.vectors + "\nNUMBER OF OPERATIONS = 1\nOPERATION = SUMMATION\n");
    clear_units();
    fcctest::StdoutCapture cap;
    vbuild({"VR", "N"});
    cap.text();
    std::vector<std::string> found;
    for (const std::string& l : lines(eqhost::kUnitStd))
      if (has(l, "have the same name")) found.push_back(l.substr(7));
    EXPECT_EQ(found, k.pairs);
    EXPECT_TRUE(has(std_text(), "       " + k.name + "\n")) << std_text();
    EXPECT_FALSE(any_file("VR"));
  }
}

}  // namespace
