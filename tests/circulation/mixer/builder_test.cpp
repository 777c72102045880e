// The catalyst mixer built at the console with scripted answers: the exact
// dialogue and message file, the inlet streams from other models' stored
// streams, the model definition's names, labels, roles and ports, the
// initial values handed over, the counts against the set-up's, the build
// levels, and failed builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/console_build.h"
#include "tests/support/stream_seed.h"

namespace {

namespace rrcm = fcc::rrcm;
namespace cs = fcc::catstream;

const char* const kCfg =
    "MODEL TYPE = CATALYST MIXER\n"
    "TITLE = Spent catalyst and its recycle\n"
    "MASS FLOW UNITS = KG/H\n";

// A catalyst stream of 17 values, stream number S, in the seed's order.
fcctest::SeedStream catalyst(int s, double mass, double temp, double r) {
  const char* names[17] = {"MASS", "TEMP", "PRES", "ENTH", "DENS", "DIAM", "CATD", "COKD", "CATCP",
                           "COKCP", "COKE", "C",    "H",    "O",    "N",    "S",    "NIEQ"};
  const double cp = (0.4 * r + 0.27) / (1 + r);
  const double v[17] = {mass, temp, 250.0 + s, cp * temp, (1 + r) / (1 / 1450.0 + r / 1200.0), 7e-5, 1450, 1200,
                        0.27, 0.4,  r,         0.93,      0.07, 0,    0,    0,    1500};
  fcctest::SeedStream st;
  st.number = s;
  for (int k = 0; k < 17; ++k) st.variables.push_back({"S" + std::to_string(s) + "_" + names[k], v[k], ""});
  return st;
}

class RrcmBuildTest : public fcctest::ConsoleBuildTest {
 protected:
  void SetUp() override {
    ConsoleBuildTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  void cfg(const std::string& model, const std::string& extra = "") { write_file(model + ".CFG", kCfg + extra); }
  // A seed of N catalyst streams 1 .. N: mass 1000 k, temperature 700 - 100 k.
  void seed(const std::string& name, int n) {
    fcctest::StreamSeed s;
    s.title = "Catalyst streams";
    for (int k = 1; k <= n; ++k) s.streams.push_back(catalyst(k, 1000.0 * k, 700.0 - 100.0 * k, 0.001 * k));
    std::string why;
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), name, s, &why)) << why;
  }
  // The answers that initialise inlets 1 .. N from the seed's streams.
  static std::vector<std::string> from_seed(const std::string& model, int n) {
    std::vector<std::string> a = {model, "Y"};
    for (int k = 1; k <= n; ++k) {
      a.push_back(k == 1 ? "SEED" : "");  // later streams take the name given before
      a.push_back(std::to_string(k));
    }
    return a;
  }
  void build(const std::vector<std::string>& answers) { ConsoleBuildTest::build(&EQS_RRCMMAK, answers); }
};

TEST_F(RrcmBuildTest, ConsoleAndMessageFileOfABuild) {
  cfg("MIX");
  seed("SEED", 2);
  build(from_seed("MIX", 2));
  EXPECT_TRUE(fcctest::matches_golden("circulation/mixer_build_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("circulation/mixer_build_message.txt", message_file("MIX")));
  EXPECT_EQ(eqhost::pause_count(), 1);
}

// The definition of three inlets: names upper-cased, labels as built with
// their units, "N" for what the equations leave free (17N + 3 of them), the
// ports of the streams, and the values of the initialisation with the coke
// flows at 1000 and the pressure difference and heat loss at 0.
TEST_F(RrcmBuildTest, ModelDefinitionOfThreeInlets) {
  cfg("MIX3", "NUMBER CATALYST STREAMS = 3\n");
  seed("SEED", 3);
  build(from_seed("MIX3", 3));
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  const eqhost::mdl::Model m = load("MIX3");
  ASSERT_TRUE(m.variables && m.parameters && m.sparsity);
  const auto& v = *m.variables;
  ASSERT_EQ(v.nvar, 77);
  ASSERT_EQ(v.neqn, 23);
  EXPECT_EQ(m.parameters->nnz, 143);
  EXPECT_EQ(m.parameters->entry(), "EQS_RRCM");
  const rrcm::Layout l = rrcm::Layout::of(3);
  EXPECT_EQ(v.names[0], "INLET_1_SOLID_MASS");
  EXPECT_EQ(v.labels[0], "Inlet_1_Solid_Mass KG/H");
  EXPECT_EQ(v.names[static_cast<std::size_t>(l.inlet(2, cs::kCokeDens) - 1)], "INLET_2_COK_DENS");
  EXPECT_EQ(v.labels[static_cast<std::size_t>(l.inlet(2, cs::kSolidTemp) - 1)], "Inlet_2_Solid_Temp deg C");
  EXPECT_EQ(v.names[static_cast<std::size_t>(l.inlet_dp(3) - 1)], "INLET_3_SOLID_DP_IN");
  EXPECT_EQ(v.names[static_cast<std::size_t>(l.inlet_mc(3) - 1)], "INLET_3_MASS_COKE");
  EXPECT_EQ(v.names[static_cast<std::size_t>(l.mixed(cs::kCokeDens) - 1)], "MIX_COKE_DENS");
  EXPECT_EQ(v.labels[static_cast<std::size_t>(l.mixed(cs::kCokeOnCat) - 1)], "Mix_Coke_On_Cat wf");
  EXPECT_EQ(v.labels[static_cast<std::size_t>(l.mixed(cs::kCatNiEq) - 1)], "Mix_Cat_NiEq ppm_wt");
  EXPECT_EQ(v.names[static_cast<std::size_t>(l.tot - 1)], "TOT_MASS_COKE");
  EXPECT_EQ(v.labels[static_cast<std::size_t>(l.loss - 1)], "Heat_Loss MM KCAL/H");
  const std::vector<std::string> eq_want = {"Cat_DP_In_1", "Mass_Coke_1", "Cat_DP_In_2", "Mass_Coke_2",
                                            "Cat_DP_In_3", "Mass_Coke_3", "Mix_Solid_Mass"};
  for (std::size_t i = 0; i < eq_want.size(); ++i) EXPECT_EQ(v.equations[i], eq_want[i]);
  EXPECT_EQ(v.equations[12], "Mix_Cok_Dens");
  EXPECT_EQ(v.equations[22], "Tot_Mass_Coke");

  const std::string& role = v.flags[1];
  const std::string& port = v.flags[5];
  EXPECT_EQ(std::count(role.begin(), role.end(), 'N'), 54);
  for (eqs_int j = 1; j <= v.nvar; ++j) {
    const auto c = static_cast<std::size_t>(j - 1);
    EXPECT_EQ(v.flags[0][c], 'S');
    for (int k : {2, 3, 4, 6}) EXPECT_EQ(v.flags[static_cast<std::size_t>(k)][c], ' ');
    EXPECT_EQ(v.lower[c], -1e20);
    EXPECT_EQ(v.upper[c], 1e20);
  }
  for (eqs_int k = 1; k <= 3; ++k)
    for (int f = 0; f < 17; ++f) {
      const auto c = static_cast<std::size_t>(l.inlet(k, f) - 1);
      EXPECT_EQ(role[c], 'N');
      EXPECT_EQ(static_cast<int>(port[c]), k);
    }
  EXPECT_EQ(role[static_cast<std::size_t>(l.inlet_dp(1) - 1)], 'N');
  EXPECT_EQ(role[static_cast<std::size_t>(l.inlet_dp(2) - 1)], 'B');
  EXPECT_EQ(role[static_cast<std::size_t>(l.delta - 1)], 'N');
  EXPECT_EQ(role[static_cast<std::size_t>(l.loss - 1)], 'N');
  for (int f = 0; f < 17; ++f) EXPECT_EQ(static_cast<int>(port[static_cast<std::size_t>(l.mixed(f) - 1)]), 4);
  EXPECT_EQ(static_cast<int>(port[static_cast<std::size_t>(l.loss - 1)]), 11);
  for (eqs_int col : {l.inlet_dp(1), l.inlet_mc(2), l.tot, l.delta})
    EXPECT_EQ(static_cast<int>(port[static_cast<std::size_t>(col - 1)]), 0);

  // The streams as the seed holds them; the coke flows 1000, the pressure
  // difference and heat loss 0; the mixture from the initial values.
  auto X = [&](eqs_int col) { return v.values[static_cast<std::size_t>(col - 1)]; };
  for (eqs_int k = 1; k <= 3; ++k) {
    EXPECT_EQ(X(l.inlet(k, cs::kSolidMass)), 1000.0 * k);
    EXPECT_EQ(X(l.inlet(k, cs::kSolidPres)), 250.0 + k);
    EXPECT_EQ(X(l.inlet_mc(k)), 1000.0);
  }
  EXPECT_EQ(X(l.inlet_dp(2)), 1.0);
  EXPECT_EQ(X(l.tot), 1000.0);
  EXPECT_EQ(X(l.delta), 0.0);
  EXPECT_EQ(X(l.loss), 0.0);
  EXPECT_DOUBLE_EQ(X(l.mixed(cs::kSolidMass)), 6000.0);
  EXPECT_DOUBLE_EQ(X(l.mixed(cs::kSolidTemp)), (1000 * 600 + 2000 * 500 + 3000 * 400) / 6000.0);

  // The stored pattern is the declared one.
  std::vector<long> rows, cols;
  rrcm::walk_pattern(l, [&](long r, long c) {
    rows.push_back(r);
    cols.push_back(c);
  });
  ASSERT_EQ(m.sparsity->rows.size(), rows.size());
  for (std::size_t p = 0; p < rows.size(); ++p) {
    EXPECT_EQ(m.sparsity->rows[p], rows[p]);
    EXPECT_EQ(m.sparsity->cols[p], cols[p]);
  }
}

// Ten inlets: two-digit numbers in names and prompts, the mixed stream's
// port 11 and the heat loss's port 12 (11 is a stream of the block).
TEST_F(RrcmBuildTest, TenInlets) {
  cfg("MIX10", "NUMBER CATALYST STREAMS = 10\n");
  seed("SEED", 10);
  build(from_seed("MIX10", 10));
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  EXPECT_NE(std_text().find("... Initializing Catalyst Stream 10..."), std::string::npos);
  EXPECT_NE(std_text().find("Initialize stream10 with SEED stream number"), std::string::npos);
  EXPECT_NE(std_text().find("Initialize stream 9 with SEED stream number"), std::string::npos);
  const eqhost::mdl::Model m = load("MIX10");
  ASSERT_TRUE(m.variables && m.parameters);
  const auto& v = *m.variables;
  EXPECT_EQ(v.nvar, 210);
  EXPECT_EQ(v.neqn, 37);
  EXPECT_EQ(m.parameters->nnz, 374);
  const rrcm::Layout l = rrcm::Layout::of(10);
  EXPECT_EQ(v.names[static_cast<std::size_t>(l.inlet(10, cs::kSolidMass) - 1)], "INLET_10_SOLID_MASS");
  EXPECT_EQ(v.names[static_cast<std::size_t>(l.inlet(9, cs::kSolidMass) - 1)], "INLET_9_SOLID_MASS");
  EXPECT_EQ(v.equations[18], "Cat_DP_In_10");
  EXPECT_EQ(v.equations[19], "Mass_Coke_10");
  EXPECT_EQ(static_cast<int>(v.flags[5][static_cast<std::size_t>(l.mixed(0) - 1)]), 11);
  EXPECT_EQ(static_cast<int>(v.flags[5][static_cast<std::size_t>(l.loss - 1)]), 12);
}

// Declining the initialisation skips the initial values; the definition
// still carries the coke flows of 1000.
TEST_F(RrcmBuildTest, DeclinedInitialisation) {
  cfg("MIXN");
  build({"MIXN", "N"});
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  const eqhost::mdl::Model m = load("MIXN");
  ASSERT_TRUE(m.variables);
  const rrcm::Layout l = rrcm::Layout::of(2);
  for (eqs_int j = 1; j <= 58; ++j) {
    const bool coke = j == l.inlet_mc(1) || j == l.inlet_mc(2) || j == l.tot;
    EXPECT_EQ(m.variables->values[static_cast<std::size_t>(j - 1)], coke ? 1000.0 : 0.0) << j;
  }
}

// MVDONLY: names and the variable count only, no pattern; the variable data
// are still written.
TEST_F(RrcmBuildTest, VariableDataOnly) {
  cfg("MIXV", "MODEL BUILD LEVEL = MVDONLY\n");
  build({"MIXV", "N"});
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  EXPECT_EQ(fcctest::read_file(dir() / "MIXV.msd"), "");
  const eqhost::mdl::Model m = load("MIXV");
  ASSERT_TRUE(m.variables);
  EXPECT_EQ(m.variables->nvar, 58);
}

// A failed configuration read clears the console before its box; nothing is
// written.
TEST_F(RrcmBuildTest, FailedConfigurationRead) {
  cfg("MIXF", "NUMBER CATALYST STREAMS = 100\n");
  const int clears = eqhost::clear_count();
  build({"MIXF"});
  EXPECT_EQ(eqhost::clear_count(), clears + 2);  // the file prompt, then the failure
  EXPECT_NE(std_text().find("RRCM model \"MIXF\" NOT generated."), std::string::npos) << std_text();
  EXPECT_FALSE(any_file("MIXF"));
}

// QUIT at an initialisation prompt ends the build with the failure box; a
// short stream warns, and after C its values take the first places of its
// own inlet while the next inlet still starts at its own.
TEST_F(RrcmBuildTest, QuitAndShortStreams) {
  cfg("MIXQ");
  seed("SEED", 2);
  build({"MIXQ", "Y", "SEED", "1", "QUIT"});
  EXPECT_NE(std_text().find("RRCM model \"MIXQ\" NOT generated."), std::string::npos) << std_text();
  EXPECT_FALSE(any_file("MIXQ"));

  fcctest::StreamSeed s;
  s.title = "A short stream";
  s.streams.push_back(catalyst(1, 500, 650, 0.002));
  s.streams[0].variables.resize(3);
  s.streams.push_back(catalyst(2, 700, 600, 0.003));
  std::string why;
  ASSERT_TRUE(fcctest::write_stream_seed(dir(), "SHORT", s, &why)) << why;
  clear_units();
  build({"MIXQ", "Y", "SHORT", "1", "C", "", "2"});
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  EXPECT_NE(std_text().find("  Stream   1 in model \"SHORT\" only has   3"), std::string::npos) << std_text();
  const eqhost::mdl::Model m = load("MIXQ");
  ASSERT_TRUE(m.variables);
  const rrcm::Layout l = rrcm::Layout::of(2);
  auto X = [&](eqs_int col) { return m.variables->values[static_cast<std::size_t>(col - 1)]; };
  EXPECT_EQ(X(l.inlet(1, cs::kSolidMass)), 500.0);
  EXPECT_EQ(X(l.inlet(1, cs::kSolidPres)), 251.0);
  EXPECT_EQ(X(l.inlet(1, cs::kSolidEnth)), 0.0);
  EXPECT_EQ(X(l.inlet(2, cs::kSolidMass)), 700.0);
  EXPECT_EQ(X(l.inlet(2, cs::kCatNiEq)), 1500.0);
}

}  // namespace
