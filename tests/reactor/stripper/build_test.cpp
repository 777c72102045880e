// The stripping zone built at the console with scripted answers: the exact
// dialogue and message file of a build initialised from stored streams,
// its initial values, the counts of the model files, the labels and names
// of the model definition, the initialisation declined, and failed builds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/builder.h"
#include "host/modelfiles/modelfiles.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_res.h"
#include "tests/build/build_fixture.h"
#include "tests/support/stream_seed.h"

namespace {

namespace mdl = eqhost::mdl;
using namespace fcc::rxsz;

// Builds the stripping zone model in two ways and compares the results with fixed expectations.
// The first fixture writes a configuration and stored streams to disk, plays scripted answers to
// EQS_RXSZMAK, then loads the model files back to check counts, values and flags. The second calls
// EQS_RXSZBLD directly on workspaces held by the test and copies out labels, names, equation names
// and roles. Both find a variable through Layout, whose positions are 1-based, so 1 is subtracted
// before indexing. Whatever a dialogue refers to must be on disk before its answers are played.
const char* const kConfig =
    "MODEL TYPE = STRIPPING ZONE\n"
    "TITLE = Reactor stripper\n"
    "STRIPPING ZONE COMPONENTS = METHANE, PROPANE, G-LMP, L-P-LMP, H2O\n"
    "STEAM STREAM COMPONENTS = WATER\n";

class RxszBuild : public fcctest::BuildTest {
 protected:
  // The unit set is chosen after the base set-up and before any build, because the seeded streams
  // and the expected numbers are metric.
  void SetUp() override {
    BuildTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  void build_rxsz(const std::vector<std::string>& answers) { build_with(EQS_RXSZMAK, answers); }
  // The three stored streams in metric units: effluent vapour (stream 1 of
  // HCVAP), spent catalyst (stream 2 of CATIN), steam (stream 5 of STEAM).
  void seeds() {
    using fcctest::SeedStream;
    std::string why;
    fcctest::StreamSeed hc{"Carried effluent", {SeedStream{1, {}}}};
    // Five bulk values come first, then the fractions in the order of kConfig's components: 0.1 +
    // 0.15 + 0.45 + 0.2 + 0.1 = 1. The size before each push numbers the names, HC_1 to HC_10.
    for (double v : {11.0, 525.0, 265.0, 9800.0, 25.0, 0.1, 0.15, 0.45, 0.2, 0.1})
      hc.streams[0].variables.push_back({"HC_" + std::to_string(hc.streams[0].variables.size() + 1), v, ""});
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), "HCVAP", hc, &why)) << why;
    // Stream 1 holds one unrelated value, so a build that took the first stream instead of the
    // requested number 2 would show 5.0 at the catalyst mass.
    fcctest::StreamSeed cat{"Spent catalyst", {SeedStream{1, {{"OTHER", 5.0, ""}}}, SeedStream{2, {}}}};
    // The order is the order of the variables in the model: the first value is read back at
    // kInletSolidMass and the last, 2200.0, at kCatNiEq.
    for (double v : {1.1e6, 530.0, 270.0, 135.0, 700.0, 7e-5, 1440.0, 990.0, 0.27, 0.4, 0.008, 0.93, 0.06, 0.005,
                     0.003, 0.002, 2200.0})
      cat.streams[1].variables.push_back({"CAT_" + std::to_string(cat.streams[1].variables.size() + 1), v, ""});
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), "CATIN", cat, &why)) << why;
    // The only stored stream carries number 5, so the answer has to give the stream's number, not
    // its place in the file.
    fcctest::StreamSeed stm{"Stripping steam", {SeedStream{5, {}}}};
    for (double v : {55.0, 240.0, 400.0, 1900.0, 5.0, 1.0})
      stm.streams[0].variables.push_back({"STM_" + std::to_string(stm.streams[0].variables.size() + 1), v, ""});
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), "STEAM", stm, &why)) << why;
  }
  // Model name, yes to the initialisation, then a stored model and a stream number for effluent,
  // catalyst and steam in turn.
  const std::vector<std::string> kAnswers = {"STRIP", "Y", "HCVAP", "1", "CATIN", "2", "STEAM", "5"};
};

TEST_F(RxszBuild, ConsoleAndMessageFileOfABuildFromStoredStreams) {
  write_file("STRIP.CFG", kConfig);
  seeds();
  build_rxsz(kAnswers);
  EXPECT_TRUE(fcctest::matches_golden("build/rxsz_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("build/rxsz_message.txt", message_file("STRIP")));
  EXPECT_EQ(eqhost::pause_count(), 1);

  const mdl::Model m = load("STRIP");
  // All four parts are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(m.variables && m.parameters && m.definition && m.sparsity);
  const mdl::VariableData& v = *m.variables;
  EXPECT_EQ(v.nvar, 151);
  EXPECT_EQ(v.neqn, 98);
  EXPECT_EQ(m.parameters->nnz, 418);
  EXPECT_EQ(m.definition->entry, "EQS_RXSZ");
  EXPECT_EQ(m.definition->kind, "KRTANA");
  // The streams at their places, the initial values of the defaults in
  // metres.
  const Layout L = Layout::make(5, 1);
  // q is the first variable of a group and k the offset within it; kFrac + 4 reaches the fifth
  // component, H2O.
  auto X = [&](Pos q, int k = 0) { return v.values[static_cast<std::size_t>(L.at(q, k) - 1)]; };
  EXPECT_EQ(X(kRXEfflMoles), 11.0);
  EXPECT_EQ(X(kRXEfflMoles, kFrac + 4), 0.1);
  EXPECT_EQ(X(kInletSolidMass), 1.1e6);
  EXPECT_EQ(X(kInletSolidMass, kCatNiEq), 2200.0);
  EXPECT_EQ(X(kInletStmMoles), 55.0);
  EXPECT_EQ(X(kInletStmMoles, kFrac), 1.0);
  // 100 x 0.5 x (1 + tanh 1), the efficiency when the tanh argument is 1. The check below that the
  // second parameter lies exactly 1 under the steam ratio belongs to the same starting point.
  EXPECT_DOUBLE_EQ(X(kStrippingEff), 88.07970779778825);
  // The geometry agrees with 0.7853975 x (5.5^2 - 1.9^2) = 20.9229894; times 9.8 this gives the
  // volume, and 3.14159 x 5.5 x 9.8 gives the wall area.
  EXPECT_NEAR(X(kStripWellXsectArea), 20.9229894, 1e-7);
  EXPECT_NEAR(X(kStripWellVolume), 205.04529612, 1e-7);
  EXPECT_DOUBLE_EQ(X(kStripCatInventory), 167.60189872876722);
  EXPECT_NEAR(X(kStripWallArea), 169.331701, 1e-6);
  EXPECT_EQ(X(kStripEffParam1, 1), X(kStmToCatRatio) - 1.0);
  // H2O is not a precursor: none entrained, all of it stripped.
  EXPECT_EQ(X(kEntrHCMoles, kFrac + 4), 0.0);
  // The stripped stream has its own total, so the moles of H2O are compared, not its fraction: 0.1
  // x 11 = 1.1 must leave upward.
  EXPECT_NEAR(X(kStripdHCMoles, kFrac + 4) * X(kStripdHCMoles), 0.1 * 11.0, 1e-12);
  // Stream numbers and roles.
  int n_fixed = 0;
  for (char c : v.flags[1]) n_fixed += c == 'N';
  // The variables marked N must number 53, which leaves as many unknowns as the 98 equations.
  EXPECT_EQ(n_fixed, 151 - 98);
  const std::string& streams = v.flags[mdl::kStreamFlag];
  // The stream number is stored as the character's numeric value, not as a digit, hence the cast
  // and the comparison with 8 rather than '8'.
  EXPECT_EQ(static_cast<int>(streams[static_cast<std::size_t>(L.at(kSpentSolidMass) - 1)]), 8);
  EXPECT_EQ(static_cast<int>(streams[static_cast<std::size_t>(L.at(kFracStmToDB) - 1)]), 7);
  EXPECT_EQ(static_cast<int>(streams[static_cast<std::size_t>(L.at(kStmToSPMoles) - 1)]), 6);
}

// No streams are seeded, since answering N must end the questions. The model is still written,
// with every value at zero.
TEST_F(RxszBuild, DecliningTheInitialisationSkipsTheInitialValues) {
  write_file("STRIP.CFG", kConfig);
  build_rxsz({"STRIP", "N"});
  EXPECT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  const mdl::Model m = load("STRIP");
  ASSERT_TRUE(m.variables);
  for (double x : m.variables->values) EXPECT_EQ(x, 0.0);
}

TEST_F(RxszBuild, AFailedReadOrInitialisationWritesNoModelFile) {
  // The type is compared on its first four letters, so STEA fails against STRI and the build ends
  // while reading.
  write_file("BAD.CFG", "MODEL TYPE = STEAM\n");
  build_rxsz({"BAD"});
  EXPECT_NE(std_text().find("  RXSZ model \"BAD\" NOT generated. "), std::string::npos) << std_text();
  EXPECT_FALSE(any_file("BAD"));
  // Quitting the dialogue at the stream question.
  clear_units();
  write_file("STRIP.CFG", kConfig);
  seeds();
  // Here the configuration is good and one stored model is already named; quitting at its stream
  // number must still leave no file behind.
  build_rxsz({"STRIP", "Y", "HCVAP", "QUIT"});
  EXPECT_NE(std_text().find("  RXSZ model \"STRIP\" NOT generated. "), std::string::npos) << std_text();
  EXPECT_FALSE(any_file("STRIP"));
}

TEST_F(RxszBuild, AMissingStoredModelRestartsTheDialogueAtTheFirstStream) {
  write_file("STRIP.CFG", kConfig);
  seeds();
  // After NOWHERE is refused, R starts again at the effluent, so HCVAP and 1 have to be given a
  // second time.
  build_rxsz({"STRIP", "Y", "HCVAP", "1", "NOWHERE", "R", "HCVAP", "1", "CATIN", "2", "STEAM", "5"});
  const std::string s = std_text();
  EXPECT_NE(s.find("  MPD data for \"NOWHERE\" does not exist."), std::string::npos) << s;
  EXPECT_NE(s.find("successfully generated"), std::string::npos) << s;
  const mdl::Model m = load("STRIP");
  ASSERT_TRUE(m.variables);
  EXPECT_EQ(m.variables->values[0], 11.0);
  EXPECT_EQ(m.variables->values[static_cast<std::size_t>(Layout::make(5, 1).at(kInletSolidMass) - 1)], 1.1e6);
}

// The model definition's lists of a small layout, built into workspaces of
// the test at a build level that writes no file.
class RxszDescription : public fcctest::HostTest {
 protected:
  struct Lists {
    std::vector<std::string> labels, names, equations;
    std::string roles;
    eqs_int nerr = 0;
  };
  // Sizes the arrays from the component counts, has place() divide three workspaces among them,
  // runs the builder once and copies the results out, because the workspaces end with this call.
  Lists describe(const std::vector<std::string>& hc, const std::vector<std::string>& steam, const char* mass) {
    const eqs_int nc = static_cast<eqs_int>(hc.size()), ns = static_cast<eqs_int>(steam.size());
    const eqs_int nvar = nvar_of(nc, ns), neqn = neqn_of(nc, ns), nnz = nnz_of(nc, ns);
    // A variable needs 30 label characters, 65 name characters and seven flags, 102 in all, so 200
    // leaves room for the other text.
    const eqs_int lw = 4 * nvar + 10, liw = 20 * nvar + 2 * nnz + 10, lcw = 200 * nvar + 40 * neqn;
    std::vector<double> rw(static_cast<std::size_t>(lw));
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw));
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    fcc::build::Arrays a;
    EXPECT_TRUE(fcc::build::place(nvar, neqn, nnz, lw, liw, lcw, rw.data(), iw.data(), cw.data(), a, 6, 7));
    // Names are 32-character fields padded with blanks and without a terminator. The extra field
    // keeps the arrays non-empty when a list has no components.
    std::vector<char> cname(32 * (hc.size() + 1), ' '), scname(32 * (steam.size() + 1), ' ');
    for (std::size_t k = 0; k < hc.size(); ++k) std::copy(hc[k].begin(), hc[k].end(), cname.begin() + 32 * static_cast<long>(k));
    for (std::size_t k = 0; k < steam.size(); ++k)
      std::copy(steam[k].begin(), steam[k].end(), scname.begin() + 32 * static_cast<long>(k));
    std::vector<eqs_int> prec(hc.size() + 1, 1);
    eqs_int gopt[50] = {};
    gopt[0] = 1;  // COUNTONLY: nothing is written
    // Position 0 means no water among the hydrocarbons; 1 puts it first in the steam list.
    const eqs_int wpos[2] = {0, 1}, units[4] = {fcctest::unit_code(mass), 0, 0, 0};
    const eqs_int n3 = nvar, n4 = nvar, u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut;
    eqs_int mfctx = 0;
    Lists l;
    fcctest::Text<48> dir("");
    fcctest::Text<32> name("DESC");
    char tbox[400];
    std::fill(tbox, tbox + 400, ' ');
    // The trailing integers are the lengths of the character arguments, in the order of those
    // arguments; adding or moving a text argument means changing them too.
    EQS_RXSZBLD(dir.c, name.c, tbox, wpos, units, gopt, &nc, cname.data(), prec.data(), &ns, scname.data(), &nvar,
                &neqn, &n3, &n4, &nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3],
                a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1], a.flags[2],
                a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc, &mfctx,
                &u1, &u2, &l.nerr, 48, 32, 80, 32, 32, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    for (eqs_int j = 0; j < nvar; ++j) {
      // Labels keep their padding to 30 columns so that the tests can check cut-off units; names
      // are compared without it.
      l.labels.push_back(std::string(a.labels + 30 * j, 30));
      l.names.push_back(fcctest::Text<65>(std::string_view(a.names + 65 * j, 65)).str());
      l.roles.push_back(a.flags[1][j]);
    }
    for (eqs_int i = 0; i < neqn; ++i)
      l.equations.push_back(fcctest::Text<40>(std::string_view(a.enames + 40 * i, 40)).str());
    return l;
  }
};

TEST_F(RxszDescription, LabelsNamesAndEquationNames) {
  // The blank in N BUTANE stays in labels and equation names but becomes an underscore in variable
  // names.
  const Lists l = describe({"N BUTANE", "PROPANE"}, {"WATER"}, "LB/H");
  EXPECT_EQ(l.nerr, 0) << std_text();
  const Layout L = Layout::make(2, 1);
  auto at = [&](Pos q, int k = 0) { return static_cast<std::size_t>(L.at(q, k) - 1); };
  EXPECT_EQ(l.labels[at(kRXEfflMoles, kFrac)], "RXEffl_N BUTANE mf            ");
  EXPECT_EQ(l.names[at(kRXEfflMoles, kFrac)], "RXEFFL_N_BUTANE");
  EXPECT_EQ(l.names[at(kRXEfflMoles)], "RXEFFL_MOLES");
  EXPECT_EQ(l.labels[at(kStripCatDP)], "Strip_Cat_DP PSIA  /1000      ");
  EXPECT_EQ(l.labels[at(kVEfflPerMassCatIn)], "VEffl_Per_Mass_Cat_In FT3/1E3*");
  EXPECT_EQ(l.labels[at(kStmToCatRatio)], "Stm_to_Cat_Ratio LB/1E3*LB    ");
  EXPECT_EQ(l.labels[at(kHeatLossWallParam)], "Heat_Loss_Wall_Param MM BTU/FT");
  EXPECT_EQ(l.labels[at(kHeatLossWallParam, 1)], "Heat_Loss_Circ_Param MM BTU/1E");
  EXPECT_EQ(l.labels[at(kInletStmMoles, kTemp)], "Inlet_Stm_Temp deg F          ");
  EXPECT_EQ(l.labels[at(kRXEfflAMW)], "RXEffl_AMW                    ");
  EXPECT_EQ(l.equations[16], "Entr_HC_mf_N BUTANE");
  EXPECT_EQ(l.equations[2 + 36], "Strpd_HC_mf_N BUTANE");
  EXPECT_EQ(l.equations[2 * 2 + 44], "Stm_to_DB_mf_WATER");
  // With two hydrocarbons and one steam component p is 56; row p + 31 = 87 is therefore found at
  // index 86.
  const long p = 2 * 2 + 2 * 1 + 50;
  EXPECT_EQ(l.equations[static_cast<std::size_t>(p - 1 + 5)], "Spent_Cat_Diam");
  EXPECT_EQ(l.equations[static_cast<std::size_t>(p - 1 + 31)], "Stripper_Cat_DP");
  EXPECT_EQ(l.equations.back(), "Heat_Loss");
}

TEST_F(RxszDescription, CountsAndRolesOfEmptyLists) {
  const Lists l = describe({}, {}, "KG/H");
  EXPECT_EQ(l.nerr, 0) << std_text();
  // The fixed part of the model: each component of either list adds three variables and two
  // equations, so five and one give 133 + 18 = 151 and 86 + 12 = 98.
  EXPECT_EQ(l.names.size(), 133u);
  EXPECT_EQ(l.equations.size(), 86u);
  int n = 0;
  for (char c : l.roles) n += c == 'N';
  EXPECT_EQ(n, 47);
  EXPECT_EQ(l.names.back(), "DH_ENT_COKE_ADS");
  // A row the builder left unnamed would still be blank and come out empty.
  for (const std::string& e : l.equations) EXPECT_FALSE(e.empty());
}

}  // namespace
