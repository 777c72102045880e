// The feed blender built at the console with scripted answers: the exact
// dialogue and message file, the model definition lists of one feed, the
// initialisation of each feed from stream seeds, a declined initialisation
// and the build levels, failed builds, and initial values that satisfy the
// model through the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "feed/fbln.h"
#include "feed/fbln_res.h"
#include "host/config/genopts.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/build/build_fixture.h"
#include "tests/frame/plant.h"
#include "tests/support/stream_seed.h"

namespace {

namespace mdl = eqhost::mdl;
using namespace fcc::fbln;

const std::string kSuccess = "     +-------------------- SUCCESS ---------------------+";
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* const kOneFeed =
    "MODEL TYPE = FBLN\n"
    "TITLE = Riser feed\n"
    "FEED STREAM NAMES = Vgo\n"
    "FEED LUMP NAMES = FCC_H_P_Lump, FCC_R_A3_Lump\n"
    "FEED PROPERTIES = 'Aniline point'\n";

class FblnBuild : public fcctest::BuildTest {
 protected:
  void build_fbln(const std::vector<std::string>& answers) { build_with(EQS_FBLNMAK, answers, 40000, 40000, 400000); }
  // A feed stream seed: one stream of NL + NP + 15 values per feed, numbered
  // from FIRST.
  void seed(const std::string& name, int nfeeds, eqs_int nl, eqs_int np, int first = 1, int drop = 0) {
    fcctest::StreamSeed s;
    s.title = "Feeds";
    for (int k = 0; k < nfeeds; ++k) {
      fcctest::SeedStream st{first + k, {}};
      const eqs_int n = nl + np + 15 - (k == 0 ? drop : 0);
      for (eqs_int i = 0; i < n; ++i)
        st.variables.push_back({"S" + std::to_string(k + 1) + "_V" + std::to_string(i + 1), value(k, i, nl), ""});
      s.streams.push_back(st);
    }
    std::string why;
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), name, s, &why)) << why;
  }
  // Stream value I of feed K: rate, preheat, T50, gravity, then the rest.
  static double value(int k, eqs_int i, eqs_int nl) {
    const double head[4] = {1000.0 + 500 * k, 400.0 + 50 * k, 800.0 + 20 * k, 0.9 + 0.02 * k};
    if (i < 4) return head[i];
    if (i < 4 + nl) return 100.0 / static_cast<double>(nl);
    return 1.0 + 0.1 * static_cast<double>(i) + k;
  }
};

TEST_F(FblnBuild, ConsoleAndMessageFileOfABuild) {
  write_file("BLEND.CFG", kOneFeed);
  // A blank answer, a missing file continued, then the file; no initialisation.
  build_fbln({"", "NOPE", "C", "BLEND", "N"});
  EXPECT_TRUE(has(std_text(), kSuccess)) << std_text();
  EXPECT_TRUE(fcctest::matches_golden("feed/build_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("feed/build_message.txt", message_file("BLEND")));
  EXPECT_EQ(eqhost::pause_count(), 1);
}

TEST_F(FblnBuild, ModelDefinitionOfOneFeed) {
  for (int v : {0, 1}) {
    SCOPED_TRACE("v " + std::to_string(v));
    const std::string model = "ONE" + std::to_string(v);
    write_file(model + ".CFG", std::string(kOneFeed) + (v ? "FEED VAPORIZED FRACTION = YES\n" : ""));
    clear_units();
    build_fbln({model, "N"});
    ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
    const mdl::Model m = load(model);
    ASSERT_TRUE(m.variables && m.parameters && m.sparsity && m.definition);
    const mdl::VariableData& d = *m.variables;
    const Counts c = counts(v, 1, 2, 1);
    ASSERT_EQ(d.nvar, v ? 60 : 57);
    ASSERT_EQ(d.neqn, v ? 37 : 35);
    EXPECT_EQ(m.parameters->nnz, v ? 131 : 123);
    EXPECT_EQ(m.parameters->line, "EQS_FBLN, KRTANA");
    EXPECT_EQ(m.definition->entry, "EQS_FBLN");
    EXPECT_EQ(c.nvar, d.nvar);
    // Names, labels, flags and stream numbers, by position in the layout.
    const Layout L = layout(std::vector<eqs_int>{v, 0, 0, 0, 0}.data(), 1, 2, 1);
    auto var = [&](fcc::i64 pos) { return std::make_pair(d.names[pos - 1], d.labels[pos - 1]); };
    EXPECT_EQ(var(1), std::make_pair(std::string("VGO_VOL_RATE"), std::string("Vgo_Vol_rate FT3/H")));
    EXPECT_EQ(var(2), std::make_pair(std::string("VGO_LIQ_PREHEAT_TEMP"), std::string("Vgo_Liq_Preheat_temp deg F")));
    EXPECT_EQ(var(5), std::make_pair(std::string("VGO_FCC_H_P_LUMP"), std::string("Vgo_FCC_H_P_Lump wtpct")));
    EXPECT_EQ(var(L.f[kBromine]), std::make_pair(std::string("VGO_BROMINE_NUM"), std::string("Vgo_Bromine_Num")));
    EXPECT_EQ(var(L.f[kProp1]),
              std::make_pair(std::string("VGO_PROP_ANILINE_POINT"), std::string("Vgo_Prop_Aniline point")));
    EXPECT_EQ(var(L.f[kVapDuty]), std::make_pair(std::string("VGO_VAP_DUTY"), std::string("Vgo_Vap_duty MM BTU/H")));
    EXPECT_EQ(var(L.b[kBBasicN]), std::make_pair(std::string("BLND_BASIC_N_PPM"), std::string("Blnd_Basic_N ppm")));
    EXPECT_EQ(var(L.b[kBBasicNWt]),
              std::make_pair(std::string("BLND_BASIC_N_WTPCT"), std::string("Blnd_Basic_N wtpct")));
    EXPECT_EQ(var(L.b[kBK]), std::make_pair(std::string("BLND_T50_K_FACT"), std::string("Blnd_T50_K_Fact deg F")));
    EXPECT_EQ(var(L.b[kBNetMass]),
              std::make_pair(std::string("NET_BLND_MASS_RATE"), std::string("Net_Blnd_Mass_rate LB/H")));
    // Specification flags and stream numbers.
    int n_flags = 0;
    for (eqs_int j = 0; j < d.nvar; ++j) {
      EXPECT_EQ(d.flags[0][j], 'S');
      n_flags += d.flags[1][j] == 'N' ? 1 : 0;
    }
    EXPECT_EQ(n_flags, d.nvar - d.neqn);
    const std::string& stream = d.flags[mdl::kStreamFlag];
    for (fcc::i64 p = 1; p <= L.f[kFdS]; ++p) EXPECT_EQ(stream[p - 1], '\1') << p;
    EXPECT_EQ(stream[L.f[kMass] - 1], '\0');
    const std::pair<int, char> blend[] = {{kBVol, '2'},      {kBLump1, '3'},  {kBSulfur, '4'},    {kBBasicN, '5'},
                                          {kBNi, '6'},       {kBConcarbon, '7'}, {kBProp1, '8'},  {kBBasicNWt, '9'},
                                          {kBSProc, ':'},    {kBMass, ';'},   {kBSH2S, '<'},      {kBMassLess, '='},
                                          {kBVapTemp, '>'},  {kBVapDuty, '?'}, {kBNetVol, '@'},   {kBNetMass, 'A'},
                                          {kBAPI, '\0'},     {kBH, '\0'}};
    for (const auto& [w, ch] : blend) EXPECT_EQ(stream[L.b[w] - 1], ch) << "blend variable " << w;
    // Equation names as written, then the pattern as declared.
    EXPECT_EQ(d.equations[0], "Vgo_Mass");
    EXPECT_EQ(d.equations[5 + 2 * v], "Vgo_Ht_Vaporiz");
    EXPECT_EQ(d.equations[(v ? 10 : 8) + 3], "Blnd_60/60_SG");
    EXPECT_EQ(d.equations[(v ? 10 : 8) + 4], "Blnd_Lump_FCC_H_P_Lump");
    EXPECT_EQ(d.equations[(v ? 10 : 8) + 6 + 2], "Blnd_Basic_N2_ppm");
    EXPECT_EQ(d.equations[(v ? 10 : 8) + 16], "Blnd_Prop_Aniline point");
    EXPECT_EQ(d.equations.back(), "Net_Blnd_Mass");
    std::vector<std::pair<fcc::i64, fcc::i64>> want, got;
    pattern(L, [&](fcc::i64 r, fcc::i64 col, bool, bool) { want.push_back({r, col}); });
    for (std::size_t k = 0; k < m.sparsity->rows.size(); ++k) got.push_back({m.sparsity->rows[k], m.sparsity->cols[k]});
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(d.title[2].substr(0, 44), " *" + std::string(32, ' ') + "Riser feed");
    // The declined initialisation gives the initial values of zero streams: finite.
    for (double x : d.values) EXPECT_TRUE(std::isfinite(x));
    // The whole definition: per variable its name, label, flag and stream
    // number; the equation names.
    std::string listing;
    for (eqs_int j = 0; j < d.nvar; ++j)
      listing += std::to_string(j + 1) + " " + d.names[j] + " | " + d.labels[j] + " | " + d.flags[1][j] + " " +
                 std::to_string(static_cast<unsigned char>(stream[j])) + "\n";
    for (eqs_int i = 0; i < d.neqn; ++i) listing += "eq " + std::to_string(i + 1) + " " + d.equations[i] + "\n";
    EXPECT_TRUE(fcctest::matches_golden("feed/definition_v" + std::to_string(v) + ".txt", listing));
  }
}

TEST_F(FblnBuild, InitialisationFromStreamSeeds) {
  write_file("TWO.CFG",
             "FEED STREAM NAMES = A, B\nFEED LUMP NAMES = FCC_H_P_Lump\nRECYCLE STREAM NAMES = B\n"
             "FEED VAPORIZED FRACTION = YES\n");
  seed("SEEDS", 2, 1, 0);
  seed("SHORT", 1, 1, 0, 7, 2);
  // A missing model respecified (the dialogue starts again at feed 1); a
  // short stream respecified, a stream answer that is not a number refused
  // silently, the short stream taken as it is; feed 2's stream then follows
  // the short one's values directly.
  build_fbln({"TWO", "Y", "NOSUCH", "R", "SHORT", "7", "R", "x", "7", "C", "SEEDS", "2"});
  EXPECT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("TWO");
  ASSERT_TRUE(m.variables.has_value());
  const std::vector<double>& x = m.variables->values;
  const eqs_int npf = 1 + 0 + 27;
  for (eqs_int i = 0; i < 14; ++i) EXPECT_EQ(x[i], value(0, i, 1)) << i;
  EXPECT_EQ(x[14], value(1, 0, 1));  // feed 2's rate, shifted into feed 1's block
  EXPECT_EQ(x[15], value(1, 1, 1));
  for (eqs_int i = 0; i < 14; ++i) EXPECT_EQ(x[npf + i], value(1, i + 2, 1)) << i;
  EXPECT_EQ(x[npf + 14], 0.0);
  EXPECT_TRUE(fcctest::matches_golden("feed/build_init_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("feed/build_init_message.txt", message_file("TWO")));
}

// A feed taken from a model of the other unit set: each value converted
// from the unit its label names into the build's (the metric set here),
// a value whose label names no unit taken as it is.
TEST_F(FblnBuild, AnotherModelsStreamsInTheUnitsOfTheBuild) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  write_file("ONE.CFG", "FEED STREAM NAMES = A\nFEED LUMP NAMES = FCC_H_P_Lump\n");
  fcctest::StreamSeed s;
  s.title = "Feeds";
  fcctest::SeedStream st{1, {}};
  for (eqs_int i = 0; i < 1 + 15; ++i) {
    std::string label;
    if (i == 1) label = "Preheat deg F";
    if (i == 2) label = "T50 deg F";
    st.variables.push_back({"S1_V" + std::to_string(i + 1), value(0, i, 1), label});
  }
  s.streams.push_back(st);
  std::string why;
  ASSERT_TRUE(fcctest::write_stream_seed(dir(), "ENGLISH", s, &why)) << why;
  build_fbln({"ONE", "Y", "ENGLISH", "1"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("ONE");
  ASSERT_TRUE(m.variables.has_value());
  const std::vector<double>& x = m.variables->values;
  EXPECT_EQ(x[0], value(0, 0, 1));
  EXPECT_NEAR(x[1], (value(0, 1, 1) - 32.0) / 1.8, 1e-9);
  EXPECT_NEAR(x[2], (value(0, 2, 1) - 32.0) / 1.8, 1e-9);
  for (eqs_int i = 3; i < 16; ++i) EXPECT_EQ(x[i], value(0, i, 1)) << i;
}

TEST_F(FblnBuild, InitialValuesOfSeededFeedsSatisfyTheModel) {
  write_file("TWO.CFG",
             "FEED STREAM NAMES = A, B\nFEED LUMP NAMES = FCC_H_P_Lump, FCC_R_A3_Lump\nRECYCLE STREAM NAMES = B\n");
  seed("SEEDS", 2, 2, 0);
  build_fbln({"TWO", "Y", "SEEDS", "1", "SEEDS", "2"});
  ASSERT_TRUE(has(std_text(), kSuccess)) << std_text();
  const mdl::Model m = load("TWO");
  ASSERT_TRUE(m.variables && m.parameters);
  const std::vector<double>& x = m.variables->values;
  const Layout L = layout(std::vector<eqs_int>{0, 0, 0, 0, 0}.data(), 2, 2, 0);
  // Each feed's stream values in its first NL + NP + 15 variables.
  for (int k = 0; k < 2; ++k)
    for (eqs_int i = 0; i < 17; ++i) EXPECT_EQ(x[k * L.npf + i], value(k, i, 2)) << "feed " << k + 1 << " " << i;
  EXPECT_DOUBLE_EQ(x[L.b[kBNetVol] - 1], x[L.feed(1, kVol) - 1]);
  // Through the dispatcher every residual but the blend temperature's
  // balance vanishes at the initial values.
  // The counts the host takes from the model files pass the set-up.
  const mdl::VariableData& d = *m.variables;
  ASSERT_EQ(d.nvar, counts(0, 2, 2, 0).nvar);
  fcctest::Plant plant{{{"TWO", "EQS_FBLN", d.nvar, d.neqn, m.parameters->nnz, 1}}};
  eqhost::set_char("MDL", "TWO");
  ASSERT_EQ(plant.call(1, 1), 1) << std_text();
  std::copy(x.begin(), x.end(), plant.x.begin());
  ASSERT_EQ(plant.call(1, 2), 2);
  for (eqs_int i = 0; i < d.neqn; ++i)
    if (i != 17) {
      EXPECT_NEAR(plant.f[i], 0.0, 1e-6) << "row " << i + 1 << " " << m.variables->equations[i];
    }
}

TEST_F(FblnBuild, DeclinedOrSkippedInitialisation) {
  // MSDONLY asks no question; the initial values still come from the
  // (zero) table.
  write_file("MSD.CFG", std::string(kOneFeed) + "MODEL BUILD LEVEL = MSDONLY\n");
  build_fbln({"MSD"});
  EXPECT_TRUE(has(std_text(), kSuccess)) << std_text();
  EXPECT_FALSE(has(std_text(), "Initialize this model"));
  // Q at the question ends the build with its ERROR box and writes nothing.
  clear_units();
  write_file("LEFT.CFG", kOneFeed);
  build_fbln({"LEFT", "Q"});
  EXPECT_TRUE(has(std_text(), "FBLN model \"LEFT\" NOT generated."));
  EXPECT_FALSE(any_file("LEFT"));
  // QUIT at the file prompt ends silently.
  clear_units();
  build_fbln({"QUIT"});
  EXPECT_FALSE(has(std_text(), "NOT generated"));
}

// A damaged donor, its parameter data or its variable data unreadable (each
// alone): unreadable parameter data end the dialogue, unreadable variable
// data start it again at feed 1, where the good donor is named and copied;
// either way the error stays counted, the build ends NOT generated and
// writes no model file. The good donor alone builds from its values.
TEST_F(FblnBuild, ADamagedDonorFailsTheBuild) {
  seed("SEEDS", 1, 2, 1);
  struct Case {
    const char* what;
    const char* damaged;  // the extension of the donor's damaged data set; empty: none
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"parameter data", "mpd", {"ONE", "Y", "BAD", ""}},
      {"variable data", "mvd", {"ONE", "Y", "BAD", "", "SEEDS", "1"}},
      {"good donor", "", {"ONE", "Y", "SEEDS", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl"}) std::filesystem::remove(dir() / (std::string("ONE.") + e));
    write_file("ONE.CFG", kOneFeed);
    write_file("BAD.mpd", fcctest::read_file(dir() / "SEEDS.mpd"));
    write_file("BAD.mvd", fcctest::read_file(dir() / "SEEDS.mvd"));
    const bool damaged = c.damaged[0] != '\0';
    if (damaged) write_file(std::string("BAD.") + c.damaged, "EQSDATA 1 damaged\n");
    clear_units();
    build_fbln(c.answers);
    EXPECT_EQ(has(std_text(), "FBLN model \"ONE\" NOT generated."), damaged) << std_text();
    EXPECT_EQ(has(std_text(), kSuccess), !damaged);
    EXPECT_EQ(any_file("ONE"), !damaged);
    if (!damaged) {
      const mdl::Model m = load("ONE");
      ASSERT_TRUE(m.variables.has_value());
      EXPECT_EQ(m.variables->values[0], value(0, 0, 2));
    }
  }
}

TEST_F(FblnBuild, AFailedReadingWritesNoModelFile) {
  write_file("BAD.CFG", "MODEL TYPE = FBLN\nFEED TEMPERATURE = 400\n");
  build_fbln({"BAD"});
  EXPECT_TRUE(has(std_text(), "FBLN model \"BAD\" NOT generated."));
  EXPECT_TRUE(has(message_file("BAD"), "Invalid keywords identified on line"));
  EXPECT_FALSE(any_file("BAD"));
}

}  // namespace
