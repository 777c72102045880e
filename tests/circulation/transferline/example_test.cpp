// The transfer line's example (examples/transferline): its model files are
// what the console builder writes from TL1.CFG in the metric unit set with
// the answers of TL1.answers (the flue gas and the steam from the stored
// seeds examples/seeds/FLUEGAS and STEAM, the catalyst from the catalyst
// source's example CSRC); FCC_UPDATE_GOLDEN=1 writes them into
// examples/transferline instead. The plant runner solves the example as a
// direct block and finds it consistent, and the solution keeps the balances
// the equations stand for. Also the steam seed the lines share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "frame/plantdsp.h"
#include "host/modelfiles/modelfiles.h"
#include "host/runner/runner.h"
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;

const fs::path kExamples = fs::path(FCC_SOURCE_DIR) / "examples";

using namespace fcc::rrdp2;

class TransferLineExample : public fcctest::HostTest {
 protected:
  // The example, the seeds and the catalyst source's stored data beside
  // it, as in examples/: DIR/transferline, DIR/seeds and DIR/csrc.
  fs::path here() const { return dir() / "transferline"; }
  void lay_out() {
    const struct {
      const char* folder;
      std::vector<const char*> files;
    } copies[] = {{"transferline", {"TL1.CFG", "transferline.plant"}},
                  {"seeds", {"FLUEGAS.mvd", "FLUEGAS.mpd", "STEAM.mvd", "STEAM.mpd"}},
                  {"csrc", {"CSRC.mvd", "CSRC.mpd"}}};
    for (const auto& c : copies) {
      fs::create_directories(dir() / c.folder);
      for (const char* f : c.files) fs::copy_file(kExamples / c.folder / f, dir() / c.folder / f);
    }
  }
  // The example's build, run in the example's folder as fccbuild is.
  void build() {
    std::ifstream answers(kExamples / "transferline" / "TL1.answers");
    std::vector<std::string> typed;
    for (std::string line; std::getline(answers, line);) typed.push_back(line);
    ASSERT_EQ(typed.size(), 8u);
    const fs::path cwd = fs::current_path();
    fs::current_path(here());
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    eqhost::script_answers(typed);
    eqs_int lw = 2000000, liw = 2000000, lcw = 20000000, host = 0;
    std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    EQS_RRDP2MAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &host, 1);
    eqhost::close_unit(eqhost::kUnitOut);
    fs::current_path(cwd);
    ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  }
  static constexpr const char* kFiles[] = {"mdl", "mvd", "mpd", "msd", "ppd"};
};

TEST_F(TransferLineExample, CommittedFilesAreWhatTheBuilderWrites) {
  lay_out();
  build();
  const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
  const bool update = upd != nullptr && std::string(upd) == "1";
  for (const char* ext : kFiles) {
    const std::string file = std::string("TL1.") + ext;
    const std::string made = fcctest::read_file(here() / file);
    ASSERT_FALSE(made.empty()) << file;
    if (update)
      std::ofstream(kExamples / "transferline" / file, std::ios::binary) << made;
    else
      EXPECT_EQ(fcctest::read_file(kExamples / "transferline" / file), made) << file << " differs from what the builder writes";
  }
}

TEST_F(TransferLineExample, SolvedAndCheckedWithItsBalances) {
  lay_out();
  for (const char* ext : kFiles)
    fs::copy_file(kExamples / "transferline" / (std::string("TL1.") + ext), here() / (std::string("TL1.") + ext));
  fs::copy_file(kExamples / "transferline" / "TL1.mbr", here() / "TL1.mbr");
  eqhost::runner::RunOptions check;
  check.check = true;
  ASSERT_EQ(eqhost::runner::run_plant((here() / "transferline.plant").string(), PLANTDSP, check),
            eqhost::runner::kExitSolved)
      << std_text();
  EXPECT_NE(std_text().find("The check found every block consistent."), std::string::npos) << std_text();
  eqhost::runner::RunOptions save;
  save.save = true;
  ASSERT_EQ(eqhost::runner::run_plant((here() / "transferline.plant").string(), PLANTDSP, save),
            eqhost::runner::kExitSolved)
      << std_text();

  std::string why;
  const auto v = mdl::read_variables(here().string() + "/", "TL1", &why);
  ASSERT_TRUE(v) << why;
  const eqs_int nv = 5;
  ASSERT_EQ(static_cast<eqs_int>(v->values.size()), variable_count(true, nv));
  eqs_int iopt[kOptWords] = {1};
  const Offsets o = offsets(iopt, nv, kCoke);
  auto X = [&](int var, i64 k = 0) { return v->values[static_cast<std::size_t>(o.at(var, k) - 1)]; };

  // The outlet vapour gains the steam's mass at water's molecular weight
  // (kg/h), the solids pass unchanged.
  const eqs_int one = 1, water = fcctest::component_number("H2O");
  double mww = 0;
  eqs_int err = 0;
  EQS_COMPMW(&one, &water, &mww, &err);
  ASSERT_EQ(err, 0);
  EXPECT_NEAR(X(OUTLET_VAP_MASS), X(INLET_VAP_MASS) + mww * X(INLET_STM_MOLE), 1e-9 * X(OUTLET_VAP_MASS));
  for (int f : {INLET_SOLID_MASS, INLET_CAT_DIAM, INLET_CAT_DENS, INLET_COKE_DENS, INLET_CAT_CP, INLET_COKE_CP,
                INLET_CAT_NIEQ})
    EXPECT_DOUBLE_EQ(X(f + (OUTLET_SOLID_MASS - INLET_SOLID_MASS)), X(f)) << f;
  for (i64 k = 0; k < kCoke; ++k) EXPECT_DOUBLE_EQ(X(OUTLET_COKE_ON_CAT, k), X(INLET_COKE_ON_CAT, k)) << k;
  // The energy closes with the wall's loss (MM kcal/h: kcal/kmol x kmol/h
  // and kcal/kg x kg/h over 1e6).
  const double in = 1e-6 * (X(INLET_VAP_MOLE) * X(INLET_VAP_ENTH) + X(INLET_STM_MOLE) * X(INLET_STM_ENTH) +
                            X(INLET_SOLID_MASS) * X(INLET_SOLID_ENTH));
  const double out = 1e-6 * (X(OUTLET_VAP_MOLE) * X(OUTLET_VAP_ENTH) + X(OUTLET_SOLID_MASS) * X(OUTLET_SOLID_ENTH));
  ASSERT_GT(X(HEAT_LOSS), 0.0);
  EXPECT_NEAR(in - out, X(HEAT_LOSS), 1e-9 * std::fabs(in));
  // The line's pressure change is the negative sum of its parts (kPa), and
  // the vapour leaves at the inlet pressure less the inlet drop plus it.
  EXPECT_NEAR(X(TRLINE_DELTA_P), -(X(TRLINE_VAP_DP) + X(TRLINE_SOLID_DP) + X(TRLINE_BEND_DP)), 1e-9);
  EXPECT_LT(X(TRLINE_DELTA_P), 0.0);
  EXPECT_NEAR(X(OUTLET_VAP_PRES), X(INLET_VAP_PRES) - X(INLET_VAP_DP_IN) + X(TRLINE_DELTA_P), 1e-9);
  // The report went with the solution.
  EXPECT_NE(fcctest::read_file(here() / "transferline.rpt").find("FCC Transfer Line"), std::string::npos);
}

// The seed's enthalpy is the formation-basis one and its volume the ideal
// gas's at its temperature and pressure (metric).
TEST_F(TransferLineExample, TheSteamSeedHoldsTheFormationEnthalpyAndTheIdealGasVolume) {
  std::string why;
  const std::optional<mdl::VariableData> s = mdl::read_variables((kExamples / "seeds").string() + "/", "STEAM", &why);
  ASSERT_TRUE(s) << why;
  ASSERT_EQ(s->values.size(), 6u);
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  set_model("STEAM");
  eqs_int topt[75], err = 0;
  std::fill(topt, topt + 75, -1);
  const eqs_int zero = 0, len = 176, one = 1, n = 1;
  fcctest::Text<16> count(" 75"), props("Z, V, H");
  EQS_THERMOP("STEAM", &zero, "Initialize", &len, count.c, topt, &err, 5, 10, 16);
  EQS_THERMOP("STEAM", &zero, "Thermo Properties", &len, props.c, topt, &err, 5, 17, 16);
  topt[5] = 2;  // THERMO ENTHALPY METHOD = FORMATION
  const eqs_int water = fcctest::component_number("H2O");
  const double* y = s->values.data() + 5;
  double rl[20], rv[20], w[4][176];
  EQS_THERMO(topt, &one, &n, &water, y, y, &s->values[1], &s->values[2], rl, rv, w[0], w[1], w[2], w[3], &err);
  ASSERT_EQ(err, 0);
  EXPECT_NEAR(s->values[3], rv[2], 1e-8 * std::fabs(rv[2])) << std::setprecision(12) << rv[2];
  EXPECT_NEAR(s->values[4], rv[1], 1e-8 * rv[1]) << std::setprecision(12) << rv[1];
  EXPECT_EQ(s->values[5], 1.0);
}

}  // namespace
