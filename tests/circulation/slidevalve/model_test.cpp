// The slide valve's entry routine as the host calls it directly: the
// set-up's count checks, the counter's 20 slots, the modes and the
// derivative option, the calls' count checks, set-ups in two unit sets in
// one process, and the report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrsv_block.h"

namespace {

using fcctest::RrsvBlock;
using namespace fcc::rrsv;

const char* const kConfig =
    "MODEL TYPE = SLIDE VALVE\n"
    "TITLE = Regenerated catalyst slide valve\n"
    "VAPOR STREAM COMPONENTS = N2, O2, CO, CO2, H2O\n"
    "MASS FLOW UNITS = KG/H\n"
    "MODEL SUPPLIED DERIVATIVES = YES\n";

// The host's arrays of one block.
struct Host {
  eqs_int nvar, neqn, nnz;
  std::vector<double> x, f, a, work = std::vector<double>(200000);
  std::vector<eqs_int> irow, jcol, idir;
  eqs_int ndir = 0, voff = 0, lwork = 200000, ideriv = -9;

  explicit Host(const RrsvBlock& b)
      : nvar(b.nvar), neqn(b.neqn), nnz(b.nnz), x(b.x), f(static_cast<std::size_t>(b.neqn), 0.0),
        a(static_cast<std::size_t>(b.nnz), 0.0), irow(b.irow), jcol(b.jcol), idir(b.idir), ndir(b.ndir),
        voff(b.voff) {}
  eqs_int call(eqs_int mode) {
    eqs_int info = mode;
    EQS_RRSV(&nvar, &neqn, &nnz, x.data(), f.data(), a.data(), irow.data(), jcol.data(), &ndir, idir.data(), &voff,
             work.data(), &lwork, &ideriv, &info);
    return info;
  }
};

class Model : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("SV1");
  }
  RrsvBlock block(bool off = true) {
    RrsvBlock b(model_dir(), "SV1", kConfig, fcctest::RrsvStreams(), off);
    EXPECT_TRUE(b.ok()) << std_text();
    clear_units();
    return b;
  }
};

TEST_F(Model, SetUpComparesAllThreeCounts) {
  RrsvBlock b = block();
  Host h(b);
  EXPECT_EQ(h.call(1), 1) << std_text();
  EXPECT_EQ(h.call(10), 10);
  EXPECT_EQ(h.ideriv, 1);  // MODEL SUPPLIED DERIVATIVES = YES
  // A wrong non-zero count fails after the other two comparisons ran.
  clear_units();
  h.nnz = b.nnz + 1;
  h.neqn = b.neqn + 1;
  EXPECT_EQ(h.call(1), -1);
  const std::string s = std_text();
  EXPECT_NE(s.find(std::to_string(b.neqn + 1)), std::string::npos) << s;
  EXPECT_NE(s.find(std::to_string(b.nnz + 1)), std::string::npos) << s;
  // A set-up whose reading fails makes no comparison.
  clear_units();
  write_file("SV1.CFG", "VALVE COUNT = 2\n");
  h.nnz = b.nnz;
  h.neqn = b.neqn;
  EXPECT_EQ(h.call(1), -1);
  EXPECT_EQ(std_text().find(std::to_string(b.nnz)), std::string::npos) << std_text();
}

TEST_F(Model, TheTwentyFirstSetUpIsRefused) {
  RrsvBlock b = block();
  Host h(b);
  for (int k = 1; k <= 20; ++k) ASSERT_EQ(h.call(1), 1) << k;  // one model, set up again and again
  clear_units();
  EXPECT_EQ(h.call(1), -1);
  EXPECT_TRUE(fcctest::matches_golden("rrsv/max_models.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
  // Every later set-up fails the same way; the model's last slot still serves.
  EXPECT_EQ(h.call(1), -1);
  EXPECT_EQ(h.call(2), 2);
}

TEST_F(Model, EveryServedModeChecksTheHostsCounts) {
  RrsvBlock b = block();
  Host h(b);
  ASSERT_EQ(h.call(1), 1);
  EXPECT_EQ(h.call(2), 2);
  EXPECT_EQ(h.call(7), 7) << std_text();
  for (eqs_int mode : {2, 7, 5}) {
    Host w(b);
    w.nnz = b.nnz - 1;
    std::fill(w.f.begin(), w.f.end(), 4.5);
    EXPECT_EQ(w.call(mode), -1) << mode;
    for (double v : w.f) EXPECT_EQ(v, 4.5);
  }
  // Mode 10 answers the derivative option only.
  Host r(b);
  r.nnz = b.nnz - 1;
  EXPECT_EQ(r.call(10), 10);
  EXPECT_EQ(r.ideriv, 1);
}

TEST_F(Model, JacobianThroughTheEntryIsTheMembers) {
  RrsvBlock b = block();
  Host h(b);
  ASSERT_EQ(h.call(1), 1);
  ASSERT_EQ(h.call(7), 7);
  std::vector<double> a(b.cols.size()), f(static_cast<std::size_t>(b.neqn)), work(200000);
  ASSERT_EQ(b.jacobian(a.data(), f.data(), work.data(), 200000), 0);
  EXPECT_EQ(h.a, a);
}

// English then metric set-ups in one process: each instance satisfies the
// flux equation at its own start values, in its own units.
TEST_F(Model, SetUpsInTwoUnitSetsEachHoldTheFluxEquation) {
  for (const char* set : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(set);
    new_process();  // the models keep the units of their first look-up
    ASSERT_TRUE(eqhost::set_char("UNITSET", set));
    set_model("SV1");
    RrsvBlock b = block(false);
    Host h(b);
    ASSERT_EQ(h.call(1), 1) << std_text();
    ASSERT_EQ(h.call(2), 2) << std_text();
    const double g = h.x[static_cast<std::size_t>(b.o.at(kValve, kFlux) - 1)];
    EXPECT_GT(h.x[static_cast<std::size_t>(b.o.at(kValve, kDeltaP) - 1)], 0.0);
    EXPECT_LT(std::fabs(h.f[4]), 1e-12 * g) << h.f[4];
  }
}

TEST_F(Model, ReportMatchesTheGoldenFile) {
  RrsvBlock b = block(false);
  Host h(b);
  ASSERT_EQ(h.call(1), 1);
  EXPECT_EQ(h.call(5), 5);
  EXPECT_TRUE(fcctest::matches_golden("rrsv/report.txt", rpt_text()));
  // "NONE" writes nothing.
  clear_units();
  write_file("SV1.CFG", std::string(kConfig) + "REPORT FORMAT = NONE\n");
  ASSERT_EQ(h.call(1), 1) << std_text();
  EXPECT_EQ(h.call(5), 5);
  EXPECT_EQ(rpt_text(), "");
}

}  // namespace
