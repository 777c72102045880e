// The catalyst splitter built at the console with scripted answers: the
// exact dialogue and message file, the inlet from another model's stored
// stream, the model definition's names, roles, ports and fractions for one,
// two and eleven outlets, the counts against the set-up's, and a failed
// reading (no screen clear before its box).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/console_build.h"
#include "tests/support/rrcs_block.h"
#include "tests/support/stream_seed.h"

namespace {

namespace rrcs = fcc::rrcs;
namespace cs = fcc::catstream;

// Each test writes a configuration, feeds scripted answers to the build routine, then checks the
// console text or loads the generated model definition back. The inlet comes from a seeded stream,
// so its expected values are known exactly. This configuration names no outlet count, so builds
// that add nothing get the default of two.
const char* const kCfg =
    "MODEL TYPE = CATALYST SPLITTER\n"
    "TITLE = Regenerated catalyst to two risers\n"
    "MASS FLOW UNITS = KG/H\n";

class RrcsBuildTest : public fcctest::ConsoleBuildTest {
 protected:
  void SetUp() override {
    ConsoleBuildTest::SetUp();
    // The unit set must be chosen before any reading, because the host keeps the units of its
    // first look-up. KG/H is then also the default mass-flow unit.
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    fcctest::StreamSeed s;
    s.title = "Regenerated catalyst";
    fcctest::SeedStream st;
    st.number = 4;
    // The 17 values follow the splitter's inlet field order, so V1 holds the solid mass flow,
    // field 0.
    for (int k = 0; k < 17; ++k) st.variables.push_back({"V" + std::to_string(k + 1), fcctest::kRrcsInlet[k], ""});
    s.streams.push_back(st);
    std::string why;
    EXPECT_TRUE(fcctest::write_stream_seed(dir(), "SEED", s, &why)) << why;
  }
  // The extra text follows the valid statements, so it can add a statement or repeat one with a
  // bad value.
  void cfg(const std::string& model, const std::string& extra = "") { write_file(model + ".CFG", kCfg + extra); }
  // The base class must be named here, since this overload hides its two-argument build.
  void build(const std::vector<std::string>& answers) { ConsoleBuildTest::build(&EQS_RRCSMAK, answers); }
};

TEST_F(RrcsBuildTest, ConsoleAndMessageFileOfABuild) {
  cfg("SPL");
  // The last two answers must match the seed: model SEED, stream number 4.
  build({"SPL", "Y", "SEED", "4"});
  EXPECT_TRUE(fcctest::matches_golden("circulation/splitter_build_console.txt", std_text()));
  EXPECT_TRUE(fcctest::matches_golden("circulation/splitter_build_message.txt", message_file("SPL")));
}

TEST_F(RrcsBuildTest, ModelDefinitionForOneTwoAndElevenOutlets) {
  struct Case {
    eqs_int n, nvar, neqn, nnz;
  };
  // The counts follow 17 + 18n variables, 17n + 1 equations and 58n pattern entries; n = 2 gives
  // 53, 35 and 116.
  for (const Case& c : {Case{1, 35, 18, 58}, Case{2, 53, 35, 116}, Case{11, 215, 188, 638}}) {
    SCOPED_TRACE(c.n);
    const std::string model = "SP" + std::to_string(c.n);
    cfg(model, "NUMBER CATALYST STREAMS = " + std::to_string(c.n) + "\n");
    // Without this, the success text of an earlier case could satisfy the check below.
    clear_units();
    build({model, "Y", "SEED", "4"});
    ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
    const eqhost::mdl::Model m = load(model);
    ASSERT_TRUE(m.variables && m.parameters && m.sparsity);
    const auto& v = *m.variables;
    EXPECT_EQ(v.nvar, c.nvar);
    EXPECT_EQ(v.neqn, c.neqn);
    EXPECT_EQ(m.parameters->nnz, c.nnz);
    EXPECT_EQ(m.parameters->entry(), "EQS_RRCS");
    const rrcs::Layout l = rrcs::Layout::of(c.n, 1, 18, 35);
    const std::string& role = v.flags[1];
    const std::string& port = v.flags[5];
    // The 17 inlet variables and n - 1 fractions are 'N', which equals nvar - neqn: 53 - 35 = 18
    // for two outlets.
    EXPECT_EQ(std::count(role.begin(), role.end(), 'N'), c.n + 16);
    EXPECT_EQ(v.names[0], "INLET_SOLID_MASS");
    EXPECT_EQ(v.labels[0], "Inlet_Solid_Mass KG/H");
    for (int f = 0; f < 17; ++f) {
      // Layout positions count from 1, the vectors and flag strings from 0.
      const auto j = static_cast<std::size_t>(l.in(f) - 1);
      EXPECT_EQ(role[j], 'N');
      EXPECT_EQ(static_cast<int>(port[j]), 1);
      EXPECT_EQ(v.values[j], fcctest::kRrcsInlet[f]);
    }
    for (eqs_int k = 1; k <= c.n; ++k) {
      const auto frac = static_cast<std::size_t>(l.frac(k) - 1);
      EXPECT_EQ(v.values[frac], 1.0 / static_cast<double>(c.n));
      // The last fraction is 'B' because the closure row fixes it from the others; with one
      // outlet, the sole fraction is 'B'.
      EXPECT_EQ(role[frac], k < c.n ? 'N' : 'B');
      // Fraction ports follow the inlet's and the outlets' ports: for n = 2 the outlets use 2 and
      // 3, the fractions 4 and 5.
      EXPECT_EQ(static_cast<int>(port[frac]), c.n + 1 + k);
      EXPECT_EQ(v.labels[frac], "Outlet_" + std::to_string(k) + "_Solid_Fraction");
      for (int f = 0; f < 17; ++f) {
        const auto j = static_cast<std::size_t>(l.out(k, f) - 1);
        EXPECT_EQ(role[j], 'B');
        EXPECT_EQ(static_cast<int>(port[j]), k + 1);
      }
      EXPECT_EQ(v.names[static_cast<std::size_t>(l.out(k, cs::kCokeDens) - 1)],
                "OUTLET_" + std::to_string(k) + "_COKE_DENS");
      // Each outlet owns 17 consecutive equations: outlet 2 has indices 17 to 33, and the closure
      // row follows at 34.
      EXPECT_EQ(v.equations[static_cast<std::size_t>(17 * (k - 1))], "Solid_Mass_" + std::to_string(k));
      EXPECT_EQ(v.equations[static_cast<std::size_t>(17 * (k - 1) + 16)], "Cat_NiEq_" + std::to_string(k));
    }
    EXPECT_EQ(v.equations.back(), "Total_Solid_Balance");
    if (c.n == 2) {
      EXPECT_EQ(v.names[static_cast<std::size_t>(l.frac(2) - 1)], "OUTLET_2_SOLID_FRACTION");
      EXPECT_EQ(l.frac(2), 53);
    }
    if (c.n == 11) {
      EXPECT_EQ(v.names[static_cast<std::size_t>(l.out(10, 0) - 1)], "OUTLET_10_SOLID_MASS");
      EXPECT_EQ(v.equations[17 * 10], "Solid_Mass_11");
    }
    // The stored pattern is the declared one.
    std::vector<long> rows, cols;
    // Entries are compared in walking order, so a reordered pattern fails even if it holds the
    // same pairs.
    rrcs::walk_pattern(l, [&](long r, long col) {
      rows.push_back(r);
      cols.push_back(col);
    });
    ASSERT_EQ(m.sparsity->rows.size(), rows.size());
    for (std::size_t p = 0; p < rows.size(); ++p) {
      EXPECT_EQ(m.sparsity->rows[p], rows[p]);
      EXPECT_EQ(m.sparsity->cols[p], cols[p]);
    }
  }
}

// A failed reading writes its box without a screen clear before it.
TEST_F(RrcsBuildTest, FailedConfigurationRead) {
  // The second MODEL TYPE is refused although the first one is valid.
  cfg("SPLF", "MODEL TYPE = CATALYST\n");
  // Only the difference is tested, so clears made earlier do not matter.
  const int clears = eqhost::clear_count();
  build({"SPLF"});
  EXPECT_EQ(eqhost::clear_count(), clears + 1);  // the file prompt only
  EXPECT_NE(std_text().find("RRCS model \"SPLF\" NOT generated."), std::string::npos) << std_text();
  EXPECT_FALSE(any_file("SPLF"));
}

// A missing model is asked again, and the answer is taken from the start.
TEST_F(RrcsBuildTest, MissingOtherModelIsAskedAgain) {
  cfg("SPLM");
  build({"SPLM", "Y", "NOSEED", "R", "SEED", "4"});
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  EXPECT_NE(std_text().find("MPD data for \"NOSEED\" does not exist."), std::string::npos);
  const eqhost::mdl::Model m = load("SPLM");
  ASSERT_TRUE(m.variables);
  // The first inlet value proves that the retry really read SEED.
  EXPECT_EQ(m.variables->values[0], fcctest::kRrcsInlet[0]);
}

}  // namespace
