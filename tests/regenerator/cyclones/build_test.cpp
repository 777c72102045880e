// The cyclone built at the console with scripted answers: the dialogue and
// message file, the model definition's lists and pattern, start values from
// other models' streams (a stream accepted short among them) that satisfy
// the model's rows, and a failed build that keeps the earlier files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/modelfiles/modelfiles.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"
#include "tests/build/build_fixture.h"
#include "tests/support/definition_listing.h"
#include "tests/frame/plant.h"
#include "tests/support/rgcy_block.h"

namespace {

namespace mdl = eqhost::mdl;
using namespace fcc::rgcy;

const std::string kSuccess = "     +-------------------- SUCCESS ---------------------+";
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string config(bool quench, const std::string& extra = "") {
  return std::string("MODEL TYPE = CYCLONE\n"
                     "TITLE = First-stage regenerator cyclone\n"
                     "STREAM COMPONENTS = N2, O2, CO, CO2, H2O\n") +
         "QUENCH STREAM = " + (quench ? "YES" : "NO") + "\n" + "MASS FLOW UNITS = KG/H\n" + extra;
}

class CycloneBuild : public fcctest::BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  void build(const std::vector<std::string>& answers) { fcctest::build_cyclone(answers); }
  // A built model whose outlet streams (3 vapour, 4 catalyst; with quench
  // 4 and 5) hold a flue gas and a catalyst, to initialise others from.
  void source(const std::string& model, bool quench) {
    write_file(model + ".CFG", config(quench));
    build({model, "N"});
    ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
    std::string why;
    std::optional<mdl::VariableData> v = mdl::read_variables("", model, &why);
    ASSERT_TRUE(v.has_value()) << why;
    eqs_int out[kOuts];
    const eqs_int nc = 5, q = quench ? 1 : 0, ncoke = kCoke;
    EQS_RGCYIDX(&nc, &ncoke, &q, nullptr, out);
    double vap[10] = {3000, 705, 245, 0, 0, 0.79, 0.015, 0.01, 0.135, 0.05};
    double cat[17] = {1.2e6, 700, 255, 0, 0, 7e-5, 1400, 1800, 0.27, 0.4, 0.0012, 0.9, 0.07, 0.01, 0.01, 0.01, 2500};
    // The enthalpies, molar volume and density of the host's properties.
    eqs_int topt[75], err = 0;
    std::fill(topt, topt + 75, -1);
    const eqs_int zero = 0, len = 176, one = 1;
    fcctest::Text<16> count(" 75"), list("Z, V, H");
    EQS_THERMOP("SRC", &zero, "Initialize", &len, count.c, topt, &err, 3, 10, 16);
    EQS_THERMOP("SRC", &zero, "Thermo Properties", &len, list.c, topt, &err, 3, 17, 16);
    std::vector<eqs_int> nums;
    for (const char* n : {"N2", "O2", "CO", "CO2", "H2O"}) nums.push_back(fcctest::component_number(n));
    double rl[20], rv[20], w[4][176], props[10] = {}, famw = 0;
    EQS_THERMO(topt, &one, &nc, nums.data(), vap + 5, vap + 5, vap + 1, vap + 2, rl, rv, w[0], w[1], w[2], w[3], &err);
    vap[3] = rv[2];
    vap[4] = rv[1];
    EQS_COKTHERM(&famw, cat + 10, cat + 1, cat + 2, cat + 6, cat + 7, cat + 8, cat + 9, props, &famw, &err);
    cat[3] = props[0];
    cat[4] = props[1];
    ASSERT_EQ(err, 0);
    for (int k = 0; k < 10; ++k) v->values[static_cast<std::size_t>(out[kOutVap] - 1 + k)] = vap[k];
    for (int k = 0; k < 17; ++k) v->values[static_cast<std::size_t>(out[kOutSolid] - 1 + k)] = cat[k];
    ASSERT_TRUE(mdl::write("", model, mdl::Kind::MVD, *v, &why)) << why;
    clear_units();
  }
  mdl::Model load(const std::string& model) const {
    std::string why;
    mdl::Model m = mdl::load_model("", model, &why);
    EXPECT_EQ(why, "");
    return m;
  }
};

TEST_F(CycloneBuild, ConsoleAndMessageFileOfABuild) {
  write_file("CYC1.CFG", config(false));
  // A blank answer, a missing file continued, then the file; no initialisation.
  build({"", "NOPE", "C", "CYC1", "N"});
  EXPECT_TRUE(fcctest::matches_golden("rgcy/build_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("rgcy/build_message.txt", message_file("CYC1")));
  EXPECT_EQ(eqhost::pause_count(), 1);
}

TEST_F(CycloneBuild, AFailedReadEndsTheBuildAndKeepsTheFiles) {
  write_file("CYC1.CFG", config(false));
  build({"CYC1", "N"});
  const std::vector<std::string> before = files("CYC1");
  ASSERT_FALSE(before[0].empty());
  write_file("CYC1.CFG", config(false, "QUENCH STREAM = SOMETIMES\n"));
  clear_units();
  build({"CYC1"});
  EXPECT_TRUE(fcctest::matches_golden("rgcy/build_failed.txt", std_text()));
  EXPECT_EQ(files("CYC1"), before);
}

TEST_F(CycloneBuild, ModelDefinitionLists) {
  for (bool quench : {false, true}) {
    SCOPED_TRACE(quench ? "quench" : "no quench");
    const std::string model = quench ? "CYCQ" : "CYC1";
    write_file(model + ".CFG", config(quench));
    clear_units();
    build({model, "N"});
    ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
    const mdl::Model m = load(model);
    ASSERT_TRUE(m.variables && m.parameters && m.sparsity && m.definition);
    const mdl::VariableData& v = *m.variables;
    const eqs_int nvar = quench ? 96 : 83, neqn = quench ? 51 : 48, nnz = quench ? 222 : 178;
    ASSERT_EQ(v.nvar, nvar);
    EXPECT_EQ(v.neqn, neqn);
    EXPECT_EQ(m.parameters->nnz, nnz);
    EXPECT_EQ(m.parameters->line, "EQS_RGCY, KRTANA");
    EXPECT_EQ(v.names.front(), "INLET_VAP_MOLES");
    EXPECT_EQ(v.names.back(), "CYCL_HEAT_LOSS");
    EXPECT_EQ(v.equations[static_cast<std::size_t>(neqn - 2)], "Delta_P_Vapor");
    EXPECT_EQ(v.equations[static_cast<std::size_t>(neqn - 1)], "Delta_P_Solid");
    // Fixed variables, one per degree of freedom; stream numbers of the ports.
    int fixed = 0, top = 0;
    for (eqs_int j = 0; j < nvar; ++j) {
      fixed += v.flags[1][static_cast<std::size_t>(j)] == 'N' ? 1 : 0;
      top = std::max(top, static_cast<int>(v.flags[mdl::kStreamFlag][static_cast<std::size_t>(j)]));
    }
    EXPECT_EQ(fixed, nvar - neqn);
    EXPECT_EQ(top, quench ? 5 : 4);
    // The declared pattern, in declaration order.
    eqs_int out[kOuts];
    const eqs_int nc = 5, q = quench ? 1 : 0, ncoke = kCoke;
    EQS_RGCYIDX(&nc, &ncoke, &q, nullptr, out);
    Offsets o;
    std::copy(out, out + kOuts, o.o);
    std::vector<std::pair<eqs_int, eqs_int>> want, got;
    pattern(o, 5, 5, quench, kCoke, [&](long r, long c, bool, bool) { want.push_back({r, c}); });
    for (std::size_t k = 0; k < m.sparsity->rows.size(); ++k) got.push_back({m.sparsity->rows[k], m.sparsity->cols[k]});
    EXPECT_EQ(got, want);
    if (quench) {
      EXPECT_EQ(v.names[static_cast<std::size_t>(out[kQVolume] - 1)], "INLET_QUENCH_VOLUME");
      EXPECT_EQ(v.labels[static_cast<std::size_t>(out[kQVolume] - 1)], "Inlet_Quench_volume M3/H");
      continue;
    }
    EXPECT_TRUE(fcctest::matches_golden("rgcy/definition.txt", fcctest::definition_listing(v, nvar, neqn)));
  }
}

TEST_F(CycloneBuild, ASixthComponentKeepsTheLaterRowsInPlace) {
  write_file("CYCS.CFG", std::string("STREAM COMPONENTS = N2, O2, CO, CO2, SO2, H2O\nQUENCH STREAM = YES\n"));
  build({"CYCS", "N"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("CYCS");
  ASSERT_TRUE(m.variables);
  const std::vector<std::string>& e = m.variables->equations;
  ASSERT_EQ(e.size(), 54u);
  const std::vector<std::string> molpct(e.begin() + 17, e.begin() + 22), wtpct(e.begin() + 22, e.begin() + 27);
  EXPECT_EQ(molpct, (std::vector<std::string>{"Dry_Vap_molpct_N2", "Dry_Vap_molpct_O2", "Dry_Vap_molpct_CO",
                                              "Dry_Vap_molpct_CO2", "Dry_Vap_molpct_SO2"}));
  EXPECT_EQ(wtpct.back(), "Dry_Vap_wpct_SO2");
  EXPECT_EQ(e[27], "Outlet_Solid_Mass");
  EXPECT_EQ(m.parameters->nnz, 242);
}

// The residuals of a built model at its start values, through the plant
// dispatcher with the counts of its model files.
std::vector<double> residuals_at_start(const std::string& model, const mdl::Model& m) {
  const eqs_int nvar = m.variables->nvar, neqn = m.variables->neqn;
  fcctest::Plant plant{{{model, "EQS_RGCY", nvar, neqn, m.parameters->nnz, 1}}};
  eqhost::set_char("MDL", model);
  EXPECT_EQ(plant.call(1, 1), 1);
  for (eqs_int j = 0; j < nvar; ++j) plant.x[static_cast<std::size_t>(j)] = m.variables->values[static_cast<std::size_t>(j)];
  EXPECT_EQ(plant.call(1, 2), 2);
  return std::vector<double>(plant.f.begin(), plant.f.begin() + neqn);
}

TEST_F(CycloneBuild, StartValuesFromAnotherModelsStreams) {
  source("SRC", false);
  write_file("CYC1.CFG", config(false));
  // A model without data respecified (the dialogue starts again), then the
  // source's outlet vapour (stream 3) and catalyst (stream 4).
  build({"CYC1", "Y", "NOSUCH", "R", "SRC", "3", "", "4"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("CYC1");
  ASSERT_TRUE(m.variables);
  const std::vector<double>& x = m.variables->values;
  eqs_int out[kOuts];
  const eqs_int nc = 5, q = 0, ncoke = kCoke;
  EQS_RGCYIDX(&nc, &ncoke, &q, nullptr, out);
  auto X = [&](int o, int k = 0) { return x[static_cast<std::size_t>(out[o] - 1 + k)]; };
  EXPECT_EQ(X(kInVap, kMoles), 3000);
  EXPECT_EQ(X(kInSolid, kSolidMass), 1.2e6);
  EXPECT_DOUBLE_EQ(X(kCycl, kInletArea), 19.6349375);
  EXPECT_DOUBLE_EQ(X(kCycl, kOutletArea), 4.908734375);
  EXPECT_DOUBLE_EQ(X(kDryMoles), (1 - 0.05) * 3000);
  EXPECT_NEAR(X(kDryMolPct, 0), 100 * 0.79 / 0.95, 1e-12);
  EXPECT_NEAR(X(kDryMolPct, 3), 100 * 0.135 / 0.95, 1e-12);
  // Every row holds at the start values but three: the solid's pressure
  // (its start takes the solid inlet's drop as 0), the outlet vapour's
  // molar volume (the inlet's, before the velocity head) and the outlet
  // catalyst's enthalpy (the inlet's, at the gas temperature).
  const std::vector<double> f = residuals_at_start("CYC1", m);
  const long molar_volume = 7, solid_pres = 24, solid_enthalpy = 26, wt_first = 18, wt_last = 21;
  for (long row = 1; row <= static_cast<long>(f.size()); ++row) {
    const double r = f[static_cast<std::size_t>(row - 1)];
    if (row == solid_pres) {
      EXPECT_NEAR(r, X(kInSolidDp), 1e-9);
      EXPECT_NE(r, 0.0);
    } else if (row == molar_volume || row == solid_enthalpy) {
      EXPECT_NE(r, 0.0) << "row " << row;
    } else {
      // The weight-percentage rows are products of the order of 1e7.
      EXPECT_NEAR(r, 0.0, row >= wt_first && row <= wt_last ? 1e-6 : 1e-8) << "row " << row;
    }
  }
}

TEST_F(CycloneBuild, AStreamAcceptedShortLeavesTheRestOfItsPlace) {
  source("SRC", true);
  write_file("CYC1.CFG", config(true));
  // The catalyst from the source's inlet vapour (10 values, not 17),
  // accepted; the quench then from the source's outlet vapour (stream 4).
  build({"CYC1", "Y", "SRC", "4", "", "1", "C", "", "4"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  EXPECT_TRUE(has(message_file("CYC1"), "  Stream   1 in model \"SRC\" only has  10"));
  const mdl::Model m = load("CYC1");
  eqs_int out[kOuts];
  const eqs_int nc = 5, q = 1, ncoke = kCoke;
  EQS_RGCYIDX(&nc, &ncoke, &q, nullptr, out);
  const std::vector<double>& x = m.variables->values;
  auto X = [&](int o, int k = 0) { return x[static_cast<std::size_t>(out[o] - 1 + k)]; };
  // The catalyst's first ten fields are the source's zero inlet vapour, the
  // other seven 0; the quench is the flue gas.
  for (int k = 0; k < 17; ++k) EXPECT_EQ(X(kInSolid, k), 0.0) << "field " << k + 1;
  EXPECT_EQ(X(kQVap, kMoles), 3000);
  EXPECT_EQ(X(kQFrac, 4), 0.05);
}

TEST_F(CycloneBuild, MsdOnlyAsksNoInitialisation) {
  write_file("CYC1.CFG", config(false, "MODEL BUILD LEVEL = MSDONLY\n"));
  build({"CYC1"});
  EXPECT_TRUE(has(std_text(), kSuccess)) << std_text();
  EXPECT_FALSE(has(std_text(), "Initialize"));
}

}  // namespace
