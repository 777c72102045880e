// The stripping-zone example (examples/stripper): its model files are what
// the console builder writes from STRIPPER.CFG with the example's answers,
// initialised from the stored stream seeds and the catalyst source's
// outlet stream; the plant runner solves it, its check is clean with
// exactly the notes of the declared entries the twin does not depend on,
// and at the solution the balances close when recomputed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/plantdsp.h"
#include "host/modelfiles/modelfiles.h"
#include "host/runner/runner.h"
#include "reactor/stripper/rxsz.h"
#include "tests/reactor/stripper/rxsz_case.h"
#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using namespace fcc::rxsz;

const fs::path kExamples = fs::path(FCC_SOURCE_DIR) / "examples";

class StripperExample : public RunnerTest {
 protected:
  // The two example folders side by side, as the answers name them.
  void SetUp() override {
    RunnerTest::SetUp();
    for (const char* folder : {"stripper", "csrc"}) {
      fs::create_directories(dir() / folder);
      for (const auto& e : fs::directory_iterator(kExamples / folder))
        if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir() / folder / e.path().filename());
    }
    ASSERT_TRUE(eqhost::set_model_dir((dir() / "stripper").string() + "/"));
  }
  fs::path here() const { return dir() / "stripper"; }
  int run_example(bool check, bool save = false) {
    set_fallback(PLANTDSP);
    eqhost::runner::RunOptions o;
    o.check = check;
    o.verbose = check;  // the check's full listing
    o.save = save;
    return eqhost::runner::run_plant((here() / "stripper.plant").string(), TEST_PLANTDSP, o);
  }
  mdl::VariableData variables() const {
    std::string why;
    auto v = mdl::read_variables(here().string() + "/", "STRIPPER", &why);
    EXPECT_TRUE(v) << why;
    return v ? *v : mdl::VariableData{};
  }
};

TEST_F(StripperExample, CommittedFilesAreWhatTheBuilderWrites) {
  const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
  const bool update = upd != nullptr && std::string(upd) == "1";
  // The builder runs where the answers' paths are relative to: beside the
  // catalyst source's folder, with the configuration and the stream seeds.
  const fs::path built = dir() / "built";
  fs::create_directories(built);
  for (const char* f : {"STRIPPER.CFG", "HCVAP.mvd", "HCVAP.mpd", "STEAM.mvd", "STEAM.mpd"})
    fs::copy_file(here() / f, built / f);
  const fs::path old = fs::current_path();
  fs::current_path(built);
  std::ifstream answers(here() / "STRIPPER.answers");
  std::vector<std::string> typed;
  for (std::string line; std::getline(answers, line);) typed.push_back(line);
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  eqhost::script_answers(typed);
  eqs_int lw = 20000, liw = 20000, lcw = 200000, mfctx = 0;
  std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
  std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
  std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
  EQS_RXSZMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
  eqhost::close_unit(eqhost::kUnitOut);
  fs::current_path(old);
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();

  int compared = 0;
  for (const char* ext : {"mvd", "mpd", "msd", "ppd", "mdl"}) {
    const std::string file = std::string("STRIPPER.") + ext;
    const std::string made = fcctest::read_file(built / file);
    ASSERT_FALSE(made.empty()) << file;
    if (update) {
      std::ofstream(kExamples / "stripper" / file, std::ios::binary) << made;
      continue;
    }
    EXPECT_EQ(fcctest::read_file(here() / file), made) << file << " differs from what the builder writes";
    ++compared;
  }
  if (!update) {
    EXPECT_EQ(compared, 5);
  }
}

TEST_F(StripperExample, CheckIsCleanWithTheNotesOfTheHostsProperties) {
  ASSERT_EQ(run_example(true), eqhost::runner::kExitSolved) << console();
  const std::string c = console();
  EXPECT_NE(c.find("  Block STRIPPER (EQS_RXSZ): 151 variables, 98 equations, 418 non-zeros, model Jacobian"),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("    Jacobian: consistent"), std::string::npos) << c;
  EXPECT_NE(c.find("    Structure: the twin depends on 371 of the 418 declared non-zeros and on nothing undeclared"),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("The check found every block consistent."), std::string::npos);

  // The notes, by equation and variable name, against those the host's
  // properties give at the starting point.
  std::set<std::string> noted;
  for (std::size_t at = c.find(": declared, the twin does not depend on it"); at != std::string::npos;
       at = c.find(": declared, the twin does not depend on it", at + 1)) {
    const std::size_t start = c.rfind('\n', at) + 1;
    noted.insert(std::string(fcc::trim(std::string_view(c).substr(start, at - start))));
  }
  fcctest::RxszConfig cfg;
  ASSERT_EQ(cfg.read("STRIPPER"), 0) << std_text();
  const mdl::VariableData v = variables();
  const auto notes = fcctest::twin_notes(cfg, v.values);
  std::set<std::string> want;
  for (const auto& [row, col] : notes)
    want.insert(v.equations[static_cast<std::size_t>(row - 1)] + " / " + v.names[static_cast<std::size_t>(col - 1)]);
  EXPECT_EQ(notes.size(), 47u);
  EXPECT_EQ(noted, want);

  // Checked quietly: none of the notes listed, their count in the summary.
  set_fallback(PLANTDSP);
  eqhost::runner::RunOptions o;
  o.check = true;
  clear_units();
  ASSERT_EQ(eqhost::runner::run_plant((here() / "stripper.plant").string(), TEST_PLANTDSP, o),
            eqhost::runner::kExitSolved);
  const std::string q = console();
  EXPECT_EQ(q.find(": declared, the twin does not depend on it"), std::string::npos) << q;
  const std::string line = "  STRIPPER: consistent; notes: " + std::to_string(noted.size()) +
                           " declared entries on which the twin does not depend\n";
  EXPECT_NE(q.find(line), std::string::npos) << q;
  EXPECT_NE(c.find(line), std::string::npos) << "the same summary after the full listing";
}

TEST_F(StripperExample, BalancesCloseAtTheSolution) {
  ASSERT_EQ(run_example(false, true), eqhost::runner::kExitSolved) << console();
  fcctest::RxszConfig cfg;
  ASSERT_EQ(cfg.read("STRIPPER"), 0) << std_text();
  const InstanceData& d = cfg.d;
  const mdl::VariableData v = variables();
  const Layout L = cfg.layout();
  auto X = [&](Pos q, int k = 0) { return v.values[static_cast<std::size_t>(L.at(q, k) - 1)]; };
  auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-8 * (std::fabs(a) + std::fabs(b) + 1e-3); };

  // Catalyst: the catalyst without coke passes through; the solids gain the
  // entrained coke.
  EXPECT_TRUE(near(X(kSpentSolidMass) * (1 - X(kSpentSolidMass, kCokeOnCat)),
                   X(kInletSolidMass) * (1 - X(kInletSolidMass, kCokeOnCat))));
  EXPECT_TRUE(near(X(kSpentSolidMass), X(kInletSolidMass) + X(kAdjEntrCokeMass)));
  // Hydrocarbons, component by component and by mass.
  double carried = 0.0;
  for (int k = 0; k < d.nc; ++k) {
    const double in = X(kRXEfflMoles) * X(kRXEfflMoles, kFrac + k);
    const double out = X(kEntrHCMoles) * X(kEntrHCMoles, kFrac + k) + X(kStripdHCMoles) * X(kStripdHCMoles, kFrac + k);
    EXPECT_TRUE(near(in, out)) << cfg.cname(k);
    carried += in * d.mw[k];
  }
  EXPECT_TRUE(near(X(kEntrHCMass) + X(kStripdHCMass), carried));
  EXPECT_EQ(X(kEntrHCMoles, kFrac + 4), 0.0) << "water is not entrained";
  // Steam.
  EXPECT_TRUE(near(X(kStmToDBMoles) + X(kStmToSPMoles), X(kInletStmMoles)));
  // Coke: on the catalyst out, the coke in and the entrained coke.
  EXPECT_TRUE(near(X(kSpentSolidMass) * X(kSpentSolidMass, kCokeOnCat),
                   X(kInletSolidMass) * X(kInletSolidMass, kCokeOnCat) + X(kAdjEntrCokeMass)));
  // Elements: of the coke out, and of the entrained coke against the
  // entrained hydrocarbons' atoms.
  for (int e = 0; e < 5; ++e) {
    EXPECT_TRUE(near(X(kSpentSolidMass, kCokeOnCat + 1 + e) * X(kMassCokeIn, 1),
                     X(kInletSolidMass, kCokeOnCat + 1 + e) * X(kMassCokeIn) + X(kAdjEntrCokeC, e) * X(kAdjEntrCokeMass)))
        << "element " << e;
    double atoms = 0.0;
    for (int k = 0; k < d.nc; ++k) atoms += X(kEntrHCMoles) * X(kEntrHCMoles, kFrac + k) * d.chons[k][e] * kAW[e];
    EXPECT_TRUE(near(X(kEntrCokeC, e) * X(kEntrHCMass), atoms)) << "element " << e;
  }
  double fractions = 0.0;
  for (int e = 0; e < 5; ++e) fractions += X(kEntrCokeC, e);
  // The entrained coke is the entrained hydrocarbons: its fractions sum to 1
  // within the difference of the coke element weights from those behind
  // the host's molecular weights.
  EXPECT_NEAR(fractions, 1.0, 1e-4);
  // Energy: what leaves and the heat loss against what comes in (MM kcal/h).
  const double in = 1e-6 * (X(kInletSolidMass) * X(kInletSolidMass, kSolidEnth) + X(kAdjEntrCokeMass) * X(kDHEntCokeAds)) +
                    1e-6 * (X(kRXEfflMoles) * X(kRXEfflMoles, kEnth) + X(kInletStmMoles) * X(kInletStmMoles, kEnth));
  const double out = 1e-6 * X(kSpentSolidMass) * X(kSpentSolidMass, kSolidEnth) +
                     1e-6 * (X(kStmToDBMoles) * X(kStmToDBMoles, kEnth) + X(kEntrHCMoles) * X(kEntrHCMoles, kEnth) +
                             X(kStripdHCMoles) * X(kStripdHCMoles, kEnth) + X(kStmToSPMoles) * X(kStmToSPMoles, kEnth));
  EXPECT_NEAR(out + X(kHeatLoss), in, 1e-8 * in);
  EXPECT_GT(X(kHeatLoss), 0.0);
}

}  // namespace
}  // namespace runtest
