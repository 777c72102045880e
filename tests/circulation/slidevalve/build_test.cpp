// The slide valve built at the console with scripted answers: the dialogue
// and message file, a failed reading that keeps the earlier files, the
// model definition's lists, labels and pattern, and start values from
// another model's streams in a build that follows one declining them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "frame/builder.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/build/build_fixture.h"
#include "tests/support/definition_listing.h"
#include "tests/support/rrsv_block.h"

namespace {

namespace mdl = eqhost::mdl;
using namespace fcc::rrsv;

// A build prints this line only on success, so tests look for it before they load the model's
// files and read them.
const std::string kSuccess = "     +-------------------- SUCCESS ---------------------+";
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// EXTRA lands at the end of the file, after the statements above it, so a test can repeat a
// statement there: a second MASS FLOW UNITS replaces KG/H, and a second MODEL TYPE of another kind
// makes the reading fail.
std::string config(const std::string& list = "N2, O2, CO, CO2, H2O", const std::string& extra = "") {
  return "MODEL TYPE = SLIDE VALVE\n"
         "TITLE = Regenerated catalyst slide valve\n"
         "VAPOR STREAM COMPONENTS = " + list + "\n" +
         "MASS FLOW UNITS = KG/H\n" + extra;
}

// Each test writes a configuration, runs the dialogue with one answer per prompt in order, then
// checks the console text or the model files. The unit set is fixed because labels depend on it,
// such as the M3 in a volume's unit.
class SlideValveBuild : public fcctest::BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  void build(const std::vector<std::string>& answers) { fcctest::build_slide_valve(answers); }
};

TEST_F(SlideValveBuild, ConsoleAndMessageFileOfABuild) {
  write_file("SV1.CFG", config());
  // A blank answer, a missing file continued, then the file; no initialisation.
  build({"", "NOPE", "C", "SV1", "N"});
  EXPECT_TRUE(fcctest::matches_golden("rrsv/build_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("rrsv/build_message.txt", message_file("SV1")));
  EXPECT_EQ(eqhost::pause_count(), 1);
}

TEST_F(SlideValveBuild, QuitAtTheFilePromptEndsWithoutABox) {
  // A longer word than QUIT must end the dialogue too, and must not be taken for a model name: no
  // message file appears under it.
  build({"QUITTING"});
  EXPECT_FALSE(has(std_text(), "ERROR")) << std_text();
  EXPECT_EQ(message_file("QUITTING"), "");
}

TEST_F(SlideValveBuild, AFailedReadEndsTheBuildAndKeepsTheFiles) {
  write_file("SV1.CFG", config());
  build({"SV1", "N"});
  const std::vector<std::string> before = files("SV1");
  // Without this check, two sets of empty files would compare equal below and prove nothing.
  ASSERT_FALSE(before[0].empty());
  // The component list changes along with the bad model type, so files rewritten from this
  // configuration would differ from the five-component ones.
  write_file("SV1.CFG", config("N2", "MODEL TYPE = CATALYST MIXER\n"));
  clear_units();
  build({"SV1"});
  EXPECT_TRUE(fcctest::matches_golden("rrsv/build_failed.txt", std_text()));
  EXPECT_EQ(files("SV1"), before);
}

TEST_F(SlideValveBuild, ModelDefinitionLists) {
  write_file("SV1.CFG", config());
  build({"SV1", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("SV1");
  ASSERT_TRUE(m.variables && m.parameters && m.sparsity && m.definition);
  const mdl::VariableData& v = *m.variables;
  const eqs_int nvar = 69, neqn = 36, nnz = 124;
  ASSERT_EQ(v.nvar, nvar);
  EXPECT_EQ(v.neqn, neqn);
  EXPECT_EQ(m.parameters->nnz, nnz);
  EXPECT_EQ(m.parameters->line, "EQS_RRSV, KRTANA");
  int fixed = 0;
  for (eqs_int j = 0; j < nvar; ++j) fixed += v.flags[1][static_cast<std::size_t>(j)] == 'N' ? 1 : 0;
  // The variables flagged N make up the difference between variables and equations: 69 - 36 = 33.
  EXPECT_EQ(fixed, 5 + 28);
  const Offsets o = offsets(5, kCoke);
  std::vector<std::pair<eqs_int, eqs_int>> want, got;
  // The expected entries come from the same pattern routine the model's code uses, in its order.
  // The comparison is of sequences, so a reordered pattern fails as well as a wrong entry.
  pattern(o, 5, kCoke, [&](long r, long c, bool, bool) { want.push_back({r, c}); });
  for (std::size_t k = 0; k < m.sparsity->rows.size(); ++k) got.push_back({m.sparsity->rows[k], m.sparsity->cols[k]});
  EXPECT_EQ(got, want);
  EXPECT_TRUE(fcctest::matches_golden("rrsv/definition.txt", fcctest::definition_listing(v, nvar, neqn)));
}

TEST_F(SlideValveBuild, CountsAndNamesForOtherComponentLists) {
  struct Case {
    const char* model;
    const char* list;
    eqs_int nvar, neqn, nnz;
  };
  // A component adds two variables (inlet and outlet), one row and five non-zeros. From N2 alone
  // to five components that gives 61 + 4 x 2 = 69, 32 + 4 = 36 and 104 + 4 x 5 = 124.
  for (const Case& c : {Case{"SVA", "N2", 61, 32, 104}, Case{"SVB", "H2, N2", 63, 33, 109}}) {
    SCOPED_TRACE(c.list);
    write_file(std::string(c.model) + ".CFG", config(c.list));
    // Otherwise the SUCCESS line of the previous case would satisfy the check for this one.
    clear_units();
    build({c.model, "N"});
    ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
    const mdl::Model m = load(c.model);
    ASSERT_TRUE(m.variables && m.parameters);
    const mdl::VariableData& v = *m.variables;
    EXPECT_EQ(v.nvar, c.nvar);
    EXPECT_EQ(v.neqn, c.neqn);
    EXPECT_EQ(m.parameters->nnz, c.nnz);
    // 63 variables single out the H2, N2 case, the one whose names are checked below.
    if (c.nvar != 63) continue;
    // Rows 8 and 9 are the components, row 10 the outlet solid's mass.
    EXPECT_EQ(v.equations[7], "Outlet_Vap_H2");
    EXPECT_EQ(v.equations[8], "Outlet_Vap_N2");
    EXPECT_EQ(v.equations[9], "Outlet_Sol_Mass");
    EXPECT_EQ(v.names[5], "INLET_VAP_H2");
    EXPECT_EQ(v.names[32], "OUTLET_VAP_H2");
    // The unit from column 24 (Inlet_Vap_) and 25 (Outlet_Vap_).
    EXPECT_EQ(v.labels[5], "Inlet_Vap_H2           mf");
    EXPECT_EQ(v.labels[32], "Outlet_Vap_H2           mf");
  }
}

TEST_F(SlideValveBuild, VolumePerMassTakesTheMassBeforeTheLastSlash) {
  // Only the last slash counts, so LB/H/X keeps LB/H, and a unit without a slash is returned
  // whole.
  for (auto [unit, mass] : {std::pair{"KG/H", "KG"}, {"LB/H/X", "LB/H"}, {"KLB", "KLB"}, {"KG/H    ", "KG"}})
    EXPECT_EQ(fcc::build::unit_numerator(unit), mass) << unit;
  write_file("SV1.CFG", config("N2", "MASS FLOW UNITS = LB/H\n"));
  build({"SV1", "N"});
  const mdl::Model m = load("SV1");
  ASSERT_TRUE(m.variables);
  EXPECT_EQ(m.variables->labels[7], "Vap_Vol_Per_Mass_Cat M3/LB");
  // Offsets count from 1 and the label list from 0, hence the - 1.
  EXPECT_EQ(m.variables->labels[fcc::rrsv::offsets(1, kCoke).at(kValve, kFlux) - 1], "Cat_Flux_Eff LB/H/M2");
}

TEST_F(SlideValveBuild, StartValuesFromAnotherModelsStreams) {
  // A source valve whose outlet ports (3 vapour, 4 catalyst) hold a flue
  // gas and a catalyst; a build declining the initialisation, then one
  // taking the streams: its start values hold the flux equation.
  write_file("SRC.CFG", config());
  build({"SRC", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  fcctest::RrsvBlock b(model_dir(), "SRC", config(), fcctest::RrsvStreams(), false);
  ASSERT_TRUE(b.ok());
  std::string why;
  std::optional<mdl::VariableData> v = mdl::read_variables("", "SRC", &why);
  ASSERT_TRUE(v.has_value()) << why;
  // The buffer holds the vapour stream first, 5 + 5 components = 10 values, then the 17 of the
  // catalyst. Another component list would need other bounds here.
  for (int k = 0; k < 10; ++k) v->values[static_cast<std::size_t>(b.o.at(kOutVap, k) - 1)] = b.buffer[static_cast<std::size_t>(k)];
  for (int k = 0; k < 17; ++k)
    v->values[static_cast<std::size_t>(b.o.at(kOutSolid, k) - 1)] = b.buffer[static_cast<std::size_t>(10 + k)];
  ASSERT_TRUE(mdl::write("", "SRC", mdl::Kind::MVD, *v, &why)) << why;

  write_file("SV2.CFG", config());
  clear_units();
  build({"SV2", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  std::optional<mdl::VariableData> declined = mdl::read_variables("", "SV2", &why);
  ASSERT_TRUE(declined.has_value());
  // All zeros here show that the values found after the next build come from the streams, not from
  // this one.
  for (double x : declined->values) EXPECT_EQ(x, 0.0);

  clear_units();
  // The vapour is taken from port 3 of SRC and the catalyst from port 4; with the blank answer
  // between them SRC stays the source.
  build({"SV2", "Y", "SRC", "3", "", "4"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  std::optional<mdl::VariableData> w = mdl::read_variables("", "SV2", &why);
  ASSERT_TRUE(w.has_value()) << why;
  // The comparison is exact, so a stream value rounded on its way through the model files would
  // fail it.
  EXPECT_EQ(w->values, b.start_values);
}

}  // namespace
