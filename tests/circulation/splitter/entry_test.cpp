// The catalyst splitter's entry routine: set-up and its count comparison,
// the registry of three model names, the derivative option of the instance
// evaluated, the modes that only refresh, each instance's own report
// option, a block evaluated through the plant dispatcher, and the initial
// values of the builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/entry_call.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrcs_block.h"

namespace {

namespace rrcs = fcc::rrcs;
namespace cs = fcc::catstream;
using fcctest::RrcsBlock;

// The host's side of one splitter block of N outlets.
using HostBlock = fcctest::EntryCall<RrcsBlock, EQS_RRCS>;

class RrcsEntryTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  void config(const std::string& model, const std::string& extra = "") {
    write_file(model + ".CFG", "MODEL TYPE = CATALYST SPLITTER\nMASS FLOW UNITS = KG/H\n" + extra);
  }
};

TEST_F(RrcsEntryTest, SetUpComparesTheCounts) {
  HostBlock h(2);
  config("SPLA");
  eqs_int ideriv = 0;
  EXPECT_EQ(h.call("SPLA", 1, &ideriv), 1) << std_text();
  EXPECT_EQ(ideriv, 1);
  EXPECT_EQ(std_text(), "");
  config("SPLB", "NUMBER CATALYST STREAMS = 3\n");
  EXPECT_EQ(h.call("SPLB", 1), -1);
  EXPECT_NE(std_text(), "");
  clear_units();
  EXPECT_EQ(h.call("NOCFG", 1), -1);
  EXPECT_NE(std_text().find("Opening \"NOCFG\" configuration file."), std::string::npos) << std_text();
  // A later call of a known model with a block of other counts.
  clear_units();
  h.neqn = 34;
  EXPECT_EQ(h.call("SPLA", 7), -1);
  EXPECT_NE(std_text(), "");
}

// Three model names take slots 1 to 3; a fourth is refused and leaves the
// three working; a name set up again keeps its slot and is read again.
TEST_F(RrcsEntryTest, RegistryOfThreeModels) {
  HostBlock h(2);
  for (const char* m : {"SPL1", "SPL2", "SPL3", "SPL4"}) config(m);
  for (eqs_int k = 1; k <= 3; ++k) {
    const std::string m = "SPL" + std::to_string(k);
    EXPECT_EQ(h.call(m, 1), 1);
    EXPECT_EQ(eqhost::slot_of(m), k);
  }
  clear_units();
  EXPECT_EQ(h.call("SPL4", 1), -1);
  EXPECT_EQ(eqhost::slot_of("SPL4"), 0);
  const std::vector<std::string> want = {
      "",
      "     +---------------------- ERROR ---------------------+",
      "",
      "      The maximum number of RRCS models (  3) has ",
      "      been exceeded with model \"SPL4.",
      "      Increase the MAX_MODELS parameter in subroutine ",
      "      \"EQS_RRCS\" and recompile.",
      "",
      "     +--------------------------------------------------+",
  };
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
  for (const char* m : {"SPL1", "SPL2", "SPL3"}) EXPECT_EQ(h.call(m, 2), 2) << m;
  config("SPL2", "MODEL SUPPLIED DERIVATIVES = NO\n");
  eqs_int ideriv = 9;
  EXPECT_EQ(h.call("SPL2", 1, &ideriv), 1);
  EXPECT_EQ(ideriv, 0);
  EXPECT_EQ(eqhost::slot_of("SPL2"), 2);
  clear_units();
  config("SPLITTER_A");
  EXPECT_EQ(h.call("SPLITTER_A", 1), -1);  // no slot left
}

TEST_F(RrcsEntryTest, DerivativeOptionAndRefreshModes) {
  HostBlock h(2);
  config("SPLY");
  config("SPLN", "MODEL SUPPLIED DERIVATIVES = NO\n");
  ASSERT_EQ(h.call("SPLY", 1), 1);
  ASSERT_EQ(h.call("SPLN", 1), 1);
  for (int round = 0; round < 2; ++round)
    for (const auto& [model, want] : {std::pair<std::string, eqs_int>{"SPLY", 1}, {"SPLN", 0}})
      for (eqs_int mode : {10, 4, 2}) {
        eqs_int ideriv = -5;
        std::fill(h.f.begin(), h.f.end(), 0.0);
        EXPECT_EQ(h.call(model, mode, &ideriv), mode);
        EXPECT_EQ(ideriv, want) << model << " mode " << mode;
        if (mode != 2)
          for (double v : h.f) EXPECT_EQ(v, 0.0) << "mode " << mode << " wrote residuals";
      }
}

// Two splitters with different report options: each reports as its own
// configuration says, whichever was set up last.
TEST_F(RrcsEntryTest, ReportOptionOfEachInstance) {
  HostBlock h(2);
  config("SPLR", "TITLE = Reported\n");
  config("SPLS", "REPORT FORMAT = NONE\n");
  ASSERT_EQ(h.call("SPLR", 1), 1);
  ASSERT_EQ(h.call("SPLS", 1), 1);
  EXPECT_EQ(h.call("SPLR", 5), 5);
  EXPECT_NE(rpt_text().find("FCC Catalyst Splitter   : SPLR"), std::string::npos) << rpt_text();
  eqhost::clear_written(eqhost::kUnitRpt);
  EXPECT_EQ(h.call("SPLS", 5), 5);
  EXPECT_EQ(rpt_text(), "");
}

TEST_F(RrcsEntryTest, ThroughTheDispatcher) {
  RrcsBlock b(2);
  config("SPLD");
  fcctest::Plant plant{{{"SPLD", "EQS_RRCS", b.nvar, b.neqn, b.nnz, b.ndir}}};
  for (std::size_t j = 0; j < b.x.size(); ++j) {
    plant.x[j] = b.x[j];
    plant.idir[j] = b.idir[j];
  }
  for (std::size_t i = 0; i < b.irow.size(); ++i) plant.irow[i] = b.irow[i];
  for (std::size_t p = 0; p < b.cols.size(); ++p) plant.jcol[p] = static_cast<eqs_int>(b.cols[p]);
  set_model("SPLD");
  ASSERT_EQ(plant.call(1, 1), 1) << std_text();
  ASSERT_EQ(plant.call(1, 2), 2) << std_text();
  std::vector<double> f(static_cast<std::size_t>(b.neqn));
  ASSERT_EQ(b.residuals(b.x.data(), f.data()), 0);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_DOUBLE_EQ(plant.f[i], f[i]) << "row " << i + 1;
  ASSERT_EQ(plant.call(1, 7), 7) << std_text();
  std::vector<double> a(static_cast<std::size_t>(b.nnz)), work(500000);
  ASSERT_EQ(b.jacobian(a.data(), f.data(), work.data(), 500000), 0);
  for (std::size_t p = 0; p < a.size(); ++p) EXPECT_DOUBLE_EQ(plant.a[p], a[p]) << "entry " << p + 1;
}

// N = 2 from 1000: fractions 0.5, outlet flows 500, every residual zero;
// N = 3: thirds.
TEST_F(RrcsEntryTest, InitialValuesShareTheInlet) {
  for (eqs_int n : {2, 3}) {
    SCOPED_TRACE(n);
    std::vector<double> s(fcctest::kRrcsInlet, fcctest::kRrcsInlet + 17);
    s[cs::kSolidMass] = 1000.0;
    eqs_int nvar = rrcs::nvar_of(n), nerr = 0, w = 0, units[4] = {}, gopt[50] = {};
    const eqs_int lu = eqhost::kUnitStd;
    double conv[44] = {}, instw[10] = {}, rw = 0.0;
    char cw = ' ';
    std::vector<double> x(static_cast<std::size_t>(nvar), -1.0);
    EQS_RRCSINI(&nvar, x.data(), s.data(), conv, units, instw, &n, gopt, &w, &w, &w, &rw, &w, &cw, &w, &lu, &lu, &nerr,
                1);
    ASSERT_EQ(nerr, 0);
    const rrcs::Layout l = rrcs::Layout::of(n, 1, 18, 35);
    for (eqs_int k = 1; k <= n; ++k) {
      EXPECT_EQ(x[static_cast<std::size_t>(l.frac(k) - 1)], 1.0 / static_cast<double>(n));
      EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(l.out(k, cs::kSolidMass) - 1)], 1000.0 / static_cast<double>(n));
      for (int f = 1; f < 17; ++f)
        if (f != cs::kSolidEnth && f != cs::kSolidDens)
          EXPECT_EQ(x[static_cast<std::size_t>(l.out(k, f) - 1)], s[static_cast<std::size_t>(f)]);
    }
    RrcsBlock b(n, true);
    b.x = x;
    std::vector<double> f(static_cast<std::size_t>(b.neqn));
    ASSERT_EQ(b.residuals(x.data(), f.data()), 0);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], 0.0, 1e-12) << "row " << i + 1;
  }
}

}  // namespace
