// The catalyst mixer's entry routine: set-up and its count comparison, the
// registry of five model names, the derivative option of the instance
// evaluated, the modes that only refresh, the count check of every call,
// each instance's own report option, and a block evaluated through the
// plant dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/entry_call.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrcm_block.h"

namespace {

using fcctest::RrcmBlock;

// The host's side of one mixer block of N inlets.
using HostBlock = fcctest::EntryCall<RrcmBlock, EQS_RRCM>;

class RrcmEntryTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  void config(const std::string& model, const std::string& extra = "") {
    write_file(model + ".CFG", "MODEL TYPE = CATALYST MIXER\nMASS FLOW UNITS = KG/H\n" + extra);
  }
};

TEST_F(RrcmEntryTest, SetUpComparesTheCounts) {
  HostBlock h(2);
  config("MIXA", "MODEL SUPPLIED DERIVATIVES = YES\n");
  eqs_int ideriv = 0;
  EXPECT_EQ(h.call("MIXA", 1, &ideriv), 1) << std_text();
  EXPECT_EQ(ideriv, 1);
  EXPECT_EQ(std_text(), "");
  // A configuration of three inlets is not the host's block of two.
  config("MIXB", "NUMBER CATALYST STREAMS = 3\n");
  EXPECT_EQ(h.call("MIXB", 1), -1);
  EXPECT_NE(std_text(), "");
  // Nor is a block of other counts on a later call of a known model.
  clear_units();
  h.nvar = 57;
  EXPECT_EQ(h.call("MIXA", 2), -1);
  EXPECT_NE(std_text(), "");
  h.nvar = 58;
  EXPECT_EQ(h.call("MIXA", 2), 2);
}

TEST_F(RrcmEntryTest, SetUpFailures) {
  HostBlock h(2);
  EXPECT_EQ(h.call("NOCFG", 1), -1);
  EXPECT_NE(std_text().find("Opening \"NOCFG\" configuration file."), std::string::npos) << std_text();
  clear_units();
  config("BADCFG", "NUMBER CATALYST STREAMS = 0\n");
  EXPECT_EQ(h.call("BADCFG", 1), -1);
  EXPECT_NE(std_text().find("Valid values are 1 to 99."), std::string::npos) << std_text();
}

// Five model names take slots 1 to 5; a sixth is refused before the host
// records it and leaves the five working; a name set up again keeps its slot
// and has its file read again.
TEST_F(RrcmEntryTest, RegistryOfFiveModels) {
  HostBlock h(2);
  const std::vector<std::string> names = {"MIX1", "MIX2", "MIX3", "MIX4", "MIX5"};
  for (std::size_t k = 0; k < names.size(); ++k) {
    config(names[k]);
    EXPECT_EQ(h.call(names[k], 1), 1) << names[k];
    EXPECT_EQ(eqhost::slot_of(names[k]), static_cast<eqs_int>(k + 1));
  }
  config("MIX6");
  clear_units();
  EXPECT_EQ(h.call("MIX6", 1), -1);
  EXPECT_EQ(eqhost::slot_of("MIX6"), 0);
  const std::vector<std::string> want = {
      "",
      "     +---------------------- ERROR ---------------------+",
      "",
      "      The maximum number of RRCM models (  5) has ",
      "      been exceeded with model \"MIX6.",
      "      Increase the MAX_MODELS parameter in subroutine ",
      "      \"EQS_RRCM\" and recompile.",
      "",
      "     +--------------------------------------------------+",
  };
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
  for (const std::string& m : names) EXPECT_EQ(h.call(m, 2), 2) << m;
  config("MIX3", "MODEL SUPPLIED DERIVATIVES = YES\n");
  eqs_int ideriv = 0;
  EXPECT_EQ(h.call("MIX3", 1, &ideriv), 1);
  EXPECT_EQ(ideriv, 1);
  EXPECT_EQ(eqhost::slot_of("MIX3"), 3);
}

TEST_F(RrcmEntryTest, NamesAlikeInEightCharactersAreRefused) {
  HostBlock h(2);
  config("CATMIXER_A");
  config("CATMIXER_B");
  EXPECT_EQ(h.call("CATMIXER_A", 1), 1);
  clear_units();
  EXPECT_EQ(h.call("CATMIXER_B", 1), -1);
  EXPECT_NE(std_text().find("has the first 8 characters of model \"CATMIXER_A\"."), std::string::npos) << std_text();
}

// Each call returns the derivative option of the instance evaluated; the
// modes other than 1, 2, 5 and 7 change nothing else.
TEST_F(RrcmEntryTest, DerivativeOptionOfTheInstanceEvaluated) {
  HostBlock h(2);
  config("MIXY", "MODEL SUPPLIED DERIVATIVES = YES\n");
  config("MIXN", "MODEL SUPPLIED DERIVATIVES = NO\n");
  ASSERT_EQ(h.call("MIXY", 1), 1);
  ASSERT_EQ(h.call("MIXN", 1), 1);
  for (int round = 0; round < 2; ++round)
    for (const auto& [model, want] : {std::pair<std::string, eqs_int>{"MIXY", 1}, {"MIXN", 0}})
      for (eqs_int mode : {2, 10, 3}) {
        eqs_int ideriv = -5;
        std::fill(h.f.begin(), h.f.end(), 0.0);
        EXPECT_EQ(h.call(model, mode, &ideriv), mode);
        EXPECT_EQ(ideriv, want) << model << " mode " << mode;
        if (mode != 2)
          for (double v : h.f) EXPECT_EQ(v, 0.0) << "mode " << mode << " wrote residuals";
      }
  EXPECT_EQ(rpt_text(), "");
}

// Each mixer reports as its own configuration says.
TEST_F(RrcmEntryTest, ReportOptionOfEachInstance) {
  HostBlock h(2);
  config("MIXR", "TITLE = Reported\n");
  config("MIXS", "TITLE = Silent\nREPORT FORMAT = NONE\n");
  ASSERT_EQ(h.call("MIXR", 1), 1);
  ASSERT_EQ(h.call("MIXS", 1), 1);
  EXPECT_EQ(h.call("MIXS", 5), 5);
  EXPECT_EQ(rpt_text(), "");
  EXPECT_EQ(h.call("MIXR", 5), 5);
  EXPECT_NE(rpt_text().find("FCC Catalyst Mixer : MIXR"), std::string::npos) << rpt_text();
  EXPECT_NE(rpt_text().find("Description: Reported"), std::string::npos);
}

TEST_F(RrcmEntryTest, ThroughTheDispatcher) {
  RrcmBlock b(2);
  config("MIXD");
  fcctest::Plant plant{{{"MIXD", "EQS_RRCM", b.nvar, b.neqn, b.nnz, b.ndir}}};
  for (std::size_t j = 0; j < b.x.size(); ++j) {
    plant.x[j] = b.x[j];
    plant.idir[j] = b.idir[j];
  }
  for (std::size_t i = 0; i < b.irow.size(); ++i) plant.irow[i] = b.irow[i];
  for (std::size_t p = 0; p < b.cols.size(); ++p) plant.jcol[p] = static_cast<eqs_int>(b.cols[p]);
  set_model("MIXD");
  ASSERT_EQ(plant.call(1, 1), 1) << std_text();
  ASSERT_EQ(plant.call(1, 2), 2) << std_text();
  std::vector<double> f(static_cast<std::size_t>(b.neqn));
  b.conv[11] = 1e-6;
  ASSERT_EQ(b.residuals(b.x.data(), f.data()), 0);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_DOUBLE_EQ(plant.f[i], f[i]) << "row " << i + 1;
  ASSERT_EQ(plant.call(1, 7), 7) << std_text();
  std::vector<double> a(static_cast<std::size_t>(b.nnz)), work(500000);
  ASSERT_EQ(b.jacobian(a.data(), f.data(), work.data(), 500000), 0);
  for (std::size_t p = 0; p < a.size(); ++p) EXPECT_DOUBLE_EQ(plant.a[p], a[p]) << "entry " << p + 1;
}

}  // namespace
