// The freeboard's example (examples/freeboard): its model files are what
// the console builder writes from FREEBRD.CFG in the metric unit set with
// the answers of FREEBRD.answers (the dense bed's flue gas from the stored
// seed examples/seeds/DBFLUE, the entrained catalyst from the catalyst source's example
// CSRC); FCC_UPDATE_GOLDEN=1 writes them into examples/freeboard instead.
// The plant runner solves the example and finds it consistent, and the
// solution keeps the balances the equations stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/plantdsp.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/runner/runner.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_layout.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
namespace L = fcc::rgfb;

const fs::path kExamples = fs::path(FCC_SOURCE_DIR) / "examples";

class FreeboardExample : public fcctest::HostTest {
 protected:
  // The example, the flue-gas seed and the catalyst source's stored data
  // beside it, as in examples/: DIR/freeboard, DIR/seeds and DIR/csrc.
  fs::path here() const { return dir() / "freeboard"; }
  void lay_out() {
    const struct {
      const char* folder;
      std::vector<const char*> files;
    } copies[] = {{"freeboard", {"FREEBRD.CFG", "freeboard.plant"}},
                  {"seeds", {"DBFLUE.mvd", "DBFLUE.mpd"}},
                  {"csrc", {"CSRC.mvd", "CSRC.mpd"}}};
    for (const auto& c : copies) {
      fs::create_directories(dir() / c.folder);
      for (const char* f : c.files) fs::copy_file(kExamples / c.folder / f, dir() / c.folder / f);
    }
  }
  // The example's build, its answers' paths taken from DIR.
  void build() {
    std::ifstream answers(kExamples / "freeboard" / "FREEBRD.answers");
    std::vector<std::string> typed;
    for (std::string line; std::getline(answers, line);) typed.push_back(line);
    ASSERT_EQ(typed.size(), 6u);
    // The answers name the models by paths relative to the example's
    // folder, as fccbuild is run there.
    const fs::path cwd = fs::current_path();
    fs::current_path(here());
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    eqhost::script_answers(typed);
    eqs_int lw = 2000000, liw = 2000000, lcw = 20000000, host = 0;
    std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    testing::internal::CaptureStdout();
    EQS_RGFBMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &host, 1);
    testing::internal::GetCapturedStdout();
    eqhost::close_unit(eqhost::kUnitOut);
    fs::current_path(cwd);
    ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  }
};

TEST_F(FreeboardExample, CommittedFilesAreWhatTheBuilderWrites) {
  lay_out();
  build();
  const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
  const bool update = upd != nullptr && std::string(upd) == "1";
  int compared = 0;
  for (const char* ext : {"mcd", "mvd", "mpd", "msd", "ppd"}) {
    const std::string file = std::string("FREEBRD.") + ext;
    const std::string made = fcctest::read_file(here() / file);
    ASSERT_FALSE(made.empty()) << file;
    if (update) {
      std::ofstream(kExamples / "freeboard" / file, std::ios::binary) << made;
      continue;
    }
    EXPECT_EQ(fcctest::read_file(kExamples / "freeboard" / file), made) << file << " differs from what the builder writes";
    ++compared;
  }
  if (!update) {
    EXPECT_EQ(compared, 5);
  }
}

TEST_F(FreeboardExample, SolvedAndCheckedWithItsBalances) {
  lay_out();
  for (const char* ext : {"mcd", "mvd", "mpd", "msd", "ppd", "mbr"})
    fs::copy_file(kExamples / "freeboard" / (std::string("FREEBRD.") + ext), here() / (std::string("FREEBRD.") + ext));
  eqhost::runner::RunOptions check;
  check.check = true;
  ASSERT_EQ(eqhost::runner::run_plant((here() / "freeboard.plant").string(), PLANTDSP, check),
            eqhost::runner::kExitSolved)
      << std_text();
  EXPECT_NE(std_text().find("The check found every block consistent."), std::string::npos) << std_text();
  eqhost::runner::RunOptions save;
  save.save = true;
  ASSERT_EQ(eqhost::runner::run_plant((here() / "freeboard.plant").string(), PLANTDSP, save),
            eqhost::runner::kExitSolved)
      << std_text();

  std::string why;
  const auto v = mdl::read_variables(here().string() + "/", "FREEBRD", &why);
  ASSERT_TRUE(v) << why;
  const std::vector<double>& x = v->values;
  const eqs_int np = 16, nvar = 80 * np + 136;
  ASSERT_EQ(static_cast<eqs_int>(x.size()), nvar);
  eqs_int map[L::kMapWords];
  L::build_map(5, 80 * np + 1, map);
  auto pt = [&](eqs_int p, int g, int k = 0) { return x[static_cast<std::size_t>(80 * (p - 1) + map[g] - 1 + k)]; };
  auto lump = [&](int g, int k = 0) { return x[static_cast<std::size_t>(map[g] - 1 + k)]; };

  // Gas and solids together keep their mass, and nitrogen its flow, along
  // the height.
  const double mass0 = pt(1, L::mMassFG) + pt(1, L::mFB);
  for (eqs_int p = 2; p <= np; ++p) {
    EXPECT_NEAR(pt(p, L::mMassFG) + pt(p, L::mFB), mass0, 1e-9 * mass0) << "point " << p;
    EXPECT_NEAR(pt(p, L::mMol, 0), pt(1, L::mMol, 0), 1e-9 * pt(1, L::mMol, 0)) << "point " << p;
  }
  // The carbon of the coke burnt leaves as CO and CO2 (kmol/h; kg/h of coke
  // over kg of coke per kmol of carbon).
  const double burnt = pt(np, L::mMassCokeBurn);
  ASSERT_GT(burnt, 0.0);
  const double carbon = burnt / lump(L::mMWCoke);
  const double formed = (pt(np, L::mMol, 2) + pt(np, L::mMol, 3)) - (pt(1, L::mMol, 2) + pt(1, L::mMol, 3));
  EXPECT_NEAR(formed, carbon, 1e-8 * carbon);
  // The surface grows to the vessel's wall over the length.
  EXPECT_NEAR(pt(np, L::mSurf), 3.14159 * lump(L::mVessID) * lump(L::mFbLen), 1e-9);
  // Without heat loss the enthalpy flow changes by the burnt coke's
  // desorption heat less 217.39 kcal/kg, as in the dense bed (MM kcal/h per
  // kg/h times kcal/kg: 1e-6).
  const double dh = lump(L::mKinPar, 16);
  EXPECT_EQ(lump(L::mHLParm), 0.0);
  EXPECT_NEAR(pt(np, L::mTotEnth) - pt(1, L::mTotEnth), -1e-6 * (dh - 217.39) * burnt, 1e-9);
  // The report went with the solution.
  EXPECT_NE(fcctest::read_file(here() / "freeboard.rpt").find("C O K E    B A L A N C E"), std::string::npos);
}

}  // namespace
