// The ports example (examples/ports): its steps run by the built programs
// from a clean copy of the example, the blender feeding the riser and the
// riser's final vapour feeding the yield report through the runner's
// connections, the streams checked across each port from the plants'
// reports, both plants clean in check mode, and the connections that would
// join compositions on different bases refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/runner/plant.h"
#include "host/runner/plantfile.h"
#include "host/units/units.h"
#include "tests/support/host_fixture.h"
#include "tests/support/report_listing.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(FCC_SOURCE_DIR) / "examples" / "ports";

std::string bin(const std::string& program) { return (fs::path(FCC_BINARY_DIR) / program).string(); }

class PortsExample : public fcctest::HostTest {
 protected:
  void SetUp() override {
    fcctest::HostTest::SetUp();
    for (const auto& e : fs::directory_iterator(kExample))
      if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir() / e.path().filename());
  }
  // A command run in the example's copy, its console in out.txt; its exit status.
  int run(const std::string& cmd) const {
    const std::string line = "cd '" + dir().string() + "' && (" + cmd + ") >out.txt 2>&1 </dev/null";
    const int rc = std::system(line.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string out() const { return fcctest::read_file(dir() / "out.txt"); }
  // The example's steps, in order; the first failing one fails the test.
  void run_steps() const {
    std::ifstream in(kExample / "example.steps");
    for (std::string line; std::getline(in, line);) {
      std::istringstream w(line);
      std::string step, a, b, c;
      w >> step >> a >> b >> c;
      if (step.empty() || step[0] == '#') continue;
      std::string cmd;
      if (step == "build") {
        cmd = bin("fccbuild") + " " + b + " --answers " + c + " --units METRIC";
      } else if (step == "save" || step == "solve" || step == "check") {
        cmd = bin("fccplant") + (step == "save" ? " --save " : step == "check" ? " --check " : " ") + a;
      } else {
        FAIL() << "unknown step " << line;
      }
      ASSERT_EQ(run(cmd), 0) << line << "\n" << out();
      if (step == "check") {
        EXPECT_NE(out().find("The check found every block consistent."), std::string::npos) << out();
      }
    }
  }
  // A plant's report.
  std::string report(const std::string& name) const { return fcctest::read_file(dir() / name); }
};

using fcctest::Listing;

TEST_F(PortsExample, StreamsCrossEachPort) {
  run_steps();
  if (HasFatalFailure()) return;
  // The blend into the riser: moles times mole fractions times molecular
  // weights give back the blend's mass rate and the steam, and each lump's
  // weight percent; the riser's own feed mass agrees.
  const Listing b{report("blend-ports.rpt")};
  const char* const lumps[] = {"H_P", "H_N", "H_A1", "R_A3"};
  const char* const fraction[] = {"FD_MF_FCC_H_P_LUM", "FD_MF_FCC_H_N_LUMP", "FD_MF_FCC_H_A1_LUMP",
                                  "FD_MF_FCC_R_A3_LUMP", "FD_MF_WATER"};
  const double moles = b("RISER", "FD_MOLES"), blend = b("BLEND", "BLND_MASS_RATE");
  const double steam = b("FDMOL", "MASS__5_WATER");
  double mass = moles * b("RISER", "FD_MF_WATER") * b("FDMOL", "MW__5_WATER");
  for (int i = 0; i < 4; ++i) {
    // The riser's names keep its species names' stored length: FCC_H_P_LUM.
    const std::string mw = i == 0 ? "MW_FD_FCC_H_P_LUM" : std::string("MW_FD_FCC_") + lumps[i] + "_LUMP";
    const double lump = moles * b("RISER", fraction[i]) * b("RISER", mw);
    mass += lump;
    EXPECT_NEAR(100.0 * lump / blend, b("BLEND", std::string("BLND_FCC_") + lumps[i] + "_LUMP"), 1e-8) << lumps[i];
  }
  EXPECT_NEAR(mass, blend + steam, 1e-8 * mass);
  EXPECT_NEAR(b("RISER", "TOT_FD_MASS"), blend + steam, 1e-8 * mass);
  EXPECT_NEAR(blend, 1.1e5, 0.1e5);  // the example's feed rate

  // The riser's final vapour into the yield report: the same mass (no
  // species counted twice, none lost), the olefins on their isomers.
  const Listing y{report("yield-ports.rpt")};
  const double out = y("RISER", "MASS_VAP_OUT");
  EXPECT_NEAR(y("YIELD", "EF_IN_MASS"), out, 1e-8 * out);
  EXPECT_GT(y("RISER", "WF_OUT_FCC_C_LUMP"), 0.1);  // the C lump is not empty: its light species carry it
  for (const char* iso : {"ISOBUTENE", "1BUTENE", "C2BUTENE", "T2BUTENE"})
    EXPECT_NEAR(y("YIELD", std::string("EF_IN_") + iso), 0.25 * y("RISER", "MF_FIN_BUTENES"), 1e-12) << iso;
  for (const char* iso : {"3M1BUTENE", "1PENTENE", "2M1BUTENE", "C2PENTENE", "T2PENTENE", "2M2BUTENE"})
    EXPECT_NEAR(y("YIELD", std::string("EF_IN_") + iso), y("RISER", "MF_FIN_PENTENES") / 6.0, 1e-12) << iso;
  EXPECT_EQ(y("YIELD", "EF_IN_G_LUMP"), y("RISER", "MF_FIN_FCC_G_LUMP"));
  EXPECT_EQ(y("YIELD", "EF_IN_MOLES"), y("RISER", "VAP_MOLES_FIN"));

  // The whole reactor: the effluent is the riser's final vapour less the
  // vapour the catalyst carries down, plus the stripped hydrocarbons and
  // the steam that rises; what the catalyst keeps (entrained) becomes coke.
  const Listing r{report("reactor-ports.rpt")};
  const double carried = r("STRIPPER", "RXEFFL_MOLES") * r("STRIPPER", "RXEFFL_AMW");
  const double steam_mw = r("STRIPPER", "INLET_STM_MASS") / r("STRIPPER", "INLET_STM_MOLES");
  const double effluent = r("RISER", "MASS_VAP_OUT") - carried + r("STRIPPER", "STRIPD_HC_MASS") +
                          r("STRIPPER", "STM_TO_DB_MOLES") * steam_mw;
  EXPECT_NEAR(r("YIELD", "EF_IN_MASS"), effluent, 1e-8 * effluent);
  EXPECT_NEAR(carried, r("STRIPPER", "STRIPD_HC_MASS") + r("STRIPPER", "ENTR_HC_MASS"), 1e-8 * carried);
  EXPECT_GT(r("STRIPPER", "ENTR_HC_MASS"), 0.0);
  EXPECT_EQ(r("STRIPPER", "RXEFFL_C-LMP"), 0.0);
}

// The blender's vaporisation duty into the riser's (blend-ports.plant with
// the riser's duty taken from the blend instead of fixed): the riser's
// label, cut to its 30 characters ("Feed_Vaporization_Duty MM KCAL"),
// gives no unit class, so the runner connects the two duties instead of
// refusing an energy against a heat rate.
TEST_F(PortsExample, ConnectsTheBlendersDutyToTheRisers) {
  namespace run = eqhost::runner;
  std::string text = fcctest::read_file(kExample / "blend-ports.plant");
  const std::string fixed = "fix RISER.Feed_Vaporization_Duty 5.5";
  const std::size_t at = text.find(fixed);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, fixed.size(), "connect BLEND.BLND_VAP_DUTY RISER.FEED_VAPORIZATION_DUTY");
  std::vector<std::string> errors;
  const std::optional<run::Plant> p = run::load_plant(text, "duty.plant", dir().string(), errors);
  ASSERT_TRUE(p) << errors[0];
  const auto duty = std::find_if(p->connections.begin(), p->connections.end(), [&](const run::Plant::Connection& c) {
    return p->var_name(c.b) == "RISER.FEED_VAPORIZATION_DUTY";
  });
  ASSERT_NE(duty, p->connections.end());
  EXPECT_EQ(p->var_label(duty->b), "Feed_Vaporization_Duty MM KCAL");
  EXPECT_EQ(run::label_unit_class(p->var_label(duty->a)), eqhost::units::kHeatRate);
}

// A weight percent or a weight fraction joined to a mole fraction needs a
// conversion: the runner refuses the plant before any model is called.
TEST_F(PortsExample, RefusesCompositionsOnDifferentBases) {
  const std::pair<const char*, const char*> cases[] = {
      {"block RISER EQS_RISR\nblock BLEND EQS_FBLN\nconnect BLEND.BLND_FCC_H_P_LUMP RISER.FD_MF_FCC_H_P_LUM\n",
       "\"BLEND.BLND_FCC_H_P_LUMP\" (weight percent) and \"RISER.FD_MF_FCC_H_P_LUM\" (mole fraction) are "
       "compositions on different bases, which a connection does not convert"},
      {"block RISER EQS_RISR\nblock YIELD EQS_RRYL\nconnect RISER.WF_OUT_WATER YIELD.EF_IN_WATER\n",
       "\"RISER.WF_OUT_WATER\" (weight fraction) and \"YIELD.EF_IN_WATER\" (mole fraction) are compositions on "
       "different bases, which a connection does not convert"},
  };
  ASSERT_EQ(run(bin("fccbuild") + " EQS_FBLNMAK --answers BLEND.answers --units METRIC"), 0) << out();
  ASSERT_EQ(run(bin("fccbuild") + " EQS_RISRMAK --answers RISER.answers --units METRIC"), 0) << out();
  ASSERT_EQ(run(bin("fccbuild") + " EQS_RRYLMAK --answers YIELD.answers --units METRIC"), 0) << out();
  for (const auto& [plant, refusal] : cases) {
    std::ofstream(dir() / "bad.plant") << plant;
    EXPECT_NE(run(bin("fccplant") + " bad.plant"), 0) << plant;
    EXPECT_NE(out().find(std::string("bad.plant:3: ") + refusal), std::string::npos) << out();
  }
}

}  // namespace
