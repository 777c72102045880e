// A cyclone set up from its .CFG file and called through the plant
// dispatcher: the set-up's count checks, the registry's one instance, the
// modes and the derivative option, the calls' count checks, the Jacobian
// through the dispatcher and the four-page report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_data.h"
#include "tests/frame/plant.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgcy_block.h"

namespace {

using fcctest::Plant;
using fcctest::RgcyBlock;

std::string config(bool quench, const std::string& extra = "") {
  return std::string("MODEL TYPE = CYCLONE\n"
                     "TITLE = First-stage regenerator cyclone\n"
                     "STREAM COMPONENTS = N2, O2, CO, CO2, H2O\n") +
         "QUENCH STREAM = " + (quench ? "YES" : "NO") + "\n" + "MASS FLOW UNITS = KG/H\n" + extra;
}

class Model : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    set_model("CYC1");
  }

  // The block of the configuration, in a plant after a block of two
  // variables, one equation and one non-zero.
  void make(bool quench, const std::string& extra = "") {
    b = std::make_unique<RgcyBlock>(model_dir(), "CYC1", config(quench, extra));
    ASSERT_TRUE(b->ok()) << std_text();
    clear_units();
    plant = std::make_unique<Plant>(std::vector<fcctest::Block>{
        {"FEED", "LTENDC", 2, 1, 1, 1}, {"CYC1", "EQS_RGCY", b->nvar, b->neqn, b->nnz, b->ndir}});
    Plant& p = *plant;
    p.irow[0] = 1;
    p.jcol[0] = 1;
    for (eqs_int i = 0; i <= b->neqn; ++i) p.irow[static_cast<std::size_t>(1 + i)] = 1 + b->irow[i];
    for (std::size_t k = 0; k < b->cols.size(); ++k) p.jcol[1 + k] = 2 + b->cols[k];
    for (eqs_int j = 0; j < b->nvar; ++j) p.idir[static_cast<std::size_t>(2 + j)] = b->idir[j];
    set_x(b->x);
    p.f[0] = -7.0;  // block 1's residual, which no call of block 2 may touch
  }
  eqs_int call(eqs_int mode, eqs_int& ideriv) {
    set_model("CYC1");
    return plant->call(2, mode, ideriv);
  }
  eqs_int call(eqs_int mode) {
    eqs_int ideriv = 0;
    return call(mode, ideriv);
  }
  void set_x(const std::vector<double>& x) {
    for (std::size_t j = 0; j < x.size(); ++j) plant->x[2 + j] = x[j];
  }
  std::vector<double> residuals(const std::vector<double>& x) {
    set_x(x);
    EXPECT_EQ(call(2), 2) << std_text();
    return std::vector<double>(plant->f.begin() + 1, plant->f.begin() + 1 + b->neqn);
  }

  std::unique_ptr<RgcyBlock> b;
  std::unique_ptr<Plant> plant;
};

TEST_F(Model, SetUpComparesAllThreeCounts) {
  for (bool quench : {false, true}) {
    SCOPED_TRACE(quench ? "quench" : "no quench");
    make(quench);
    EXPECT_EQ(b->nvar, quench ? 96 : 83);
    EXPECT_EQ(b->neqn, quench ? 51 : 48);
    EXPECT_EQ(b->nnz, quench ? 222 : 178);
    EXPECT_EQ(call(1), 1) << std_text();
    EXPECT_EQ(std_text(), "");
    // Called directly, set-up leaves the derivative option as it was.
    eqs_int nvar = b->nvar, neqn = b->neqn, nnz = b->nnz, ideriv = 99, info = 1, none = 0;
    double w = 0;
    EQS_RGCY(&nvar, &neqn, &nnz, &w, &w, &w, &none, &none, &none, &none, &none, &w, &none, &ideriv, &info);
    EXPECT_EQ(info, 1);
    EXPECT_EQ(ideriv, 99);
    // The host's counts one off, each in turn: every check runs.
    for (int which = 0; which < 3; ++which) {
      eqs_int* count = which == 0 ? &plant->nvars[1] : which == 1 ? &plant->neqns[1] : nullptr;
      if (count) ++*count;
      const eqs_int nnz_host = plant->nzptr[2] - plant->nzptr[1];
      if (!count) ++plant->nzptr[2];
      clear_units();
      EXPECT_EQ(call(1), -1);
      EXPECT_NE(std_text(), "");
      if (count) --*count;
      else plant->nzptr[2] = plant->nzptr[1] + nnz_host;
    }
  }
}

TEST_F(Model, ASecondSetUpRereadsTheConfiguration) {
  make(false);
  ASSERT_EQ(call(1), 1);
  // The quench switched on: the host's counts are now those of no quench.
  write_file("CYC1.CFG", config(true));
  EXPECT_EQ(call(1), -1);
  write_file("CYC1.CFG", config(false));
  EXPECT_EQ(call(1), 1);
  EXPECT_EQ(call(2), 2);
}

// The water's place is taken from each call's list: a later set-up with
// water first is seen by the dry-gas rows.
TEST_F(Model, ALaterSetUpMovesTheWater) {
  make(false);
  ASSERT_EQ(call(1), 1);
  ASSERT_EQ(call(2), 2);
  write_file("CYC1.CFG", "MODEL TYPE = CYCLONE\nSTREAM COMPONENTS = H2O, N2, O2, CO, CO2\nQUENCH STREAM = NO\n"
                         "MASS FLOW UNITS = KG/H\n");
  ASSERT_EQ(call(1), 1) << std_text();
  const std::vector<double> f = residuals(b->x);
  auto X = [&](int out, long k = 0) { return b->at(out, k); };
  using namespace fcc::rgcy;
  // Dry moles (row 13) and the first dry mole percentage (row 14, N2 now
  // second in the list) take the first fraction as the water's.
  const double yw = X(kOutFrac, 0);
  EXPECT_NEAR(f[12], X(kDryMoles) - X(kOutVap, kMoles) * (1 - yw), 1e-9);
  EXPECT_NEAR(f[13], X(kDryMolPct, 0) * (1 - yw) - 100 * X(kOutFrac, 1), 1e-9);
}

TEST_F(Model, OneInstanceOnly) {
  make(false);
  ASSERT_EQ(call(1), 1);
  clear_units();
  set_model("CYCLONE2");
  eqs_int ideriv = 0;
  EXPECT_EQ(plant->call(2, 1, ideriv), -1);
  EXPECT_TRUE(fcctest::matches_golden("rgcy/max_models.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
  // The first instance is still usable.
  EXPECT_EQ(call(2), 2);
}

TEST_F(Model, ModesAndTheDerivativeOption) {
  make(false, "MODEL SUPPLIED DERIVATIVES = NO\n");
  ASSERT_EQ(call(1), 1);
  for (eqs_int mode : {10, 6, 3}) {
    std::fill(plant->f.begin() + 1, plant->f.end(), 0.0);
    eqs_int ideriv = 99;
    EXPECT_EQ(call(mode, ideriv), mode);
    EXPECT_EQ(ideriv, 0) << "mode " << mode;
    for (std::size_t i = 1; i < plant->f.size(); ++i) EXPECT_EQ(plant->f[i], 0.0);
  }
  EXPECT_EQ(rpt_text(), "");
}

TEST_F(Model, EveryServedModeChecksTheHostsCounts) {
  make(false);
  ASSERT_EQ(call(1), 1);
  for (eqs_int mode : {2, 5, 7}) {
    SCOPED_TRACE(mode);
    ++plant->nvars[1];
    std::fill(plant->f.begin() + 1, plant->f.end(), -3.0);
    std::fill(plant->a.begin() + 1, plant->a.end(), -3.0);
    clear_units();
    EXPECT_EQ(call(mode), -1);
    EXPECT_NE(std_text(), "");
    EXPECT_EQ(rpt_text(), "");
    for (std::size_t i = 1; i < plant->f.size(); ++i) EXPECT_EQ(plant->f[i], -3.0);
    for (std::size_t i = 1; i < plant->a.size(); ++i) EXPECT_EQ(plant->a[i], -3.0);
    --plant->nvars[1];
  }
  // Mode 10 has no arrays: a refresh.
  ++plant->nvars[1];
  EXPECT_EQ(call(10), 10);
}

TEST_F(Model, JacobianThroughTheDispatcher) {
  make(true);
  ASSERT_EQ(call(1), 1);
  ASSERT_EQ(call(7), 7) << std_text();
  EXPECT_EQ(plant->a[0], 0.0) << "block 1's value was written";
  const std::vector<double> a(plant->a.begin() + 1, plant->a.begin() + 1 + b->nnz);
  const fcctest::FdReport rep = fcctest::check_jacobian(
      [&](const std::vector<double>& x, std::vector<double>& f) { f = residuals(x); }, b->x,
      static_cast<int>(b->neqn), b->rows, b->cols, a, 1e-6, 1e-8);
  EXPECT_TRUE(rep.ok) << rep.message;
  EXPECT_EQ(plant->f[0], -7.0);
  // Row starts that reach past the block's entries are refused.
  plant->irow[static_cast<std::size_t>(b->neqn)] += 5;
  plant->irow[static_cast<std::size_t>(b->neqn + 1)] += 5;
  std::fill(plant->a.begin(), plant->a.end(), 0.0);
  EXPECT_EQ(call(7), -1);
  for (double v : plant->a) EXPECT_EQ(v, 0.0);
}

TEST_F(Model, ReportMatchesTheGoldenFile) {
  make(true, "REPORT FORMAT = NONE\n");  // the report is written whatever the option
  ASSERT_EQ(call(1), 1);
  ASSERT_EQ(call(2), 2);  // the molecular weights
  clear_units();
  eqs_int ideriv = 0;
  EXPECT_EQ(call(5, ideriv), 5);
  EXPECT_EQ(ideriv, 1);
  EXPECT_TRUE(fcctest::matches_golden("rgcy/report.txt", rpt_text()));
  EXPECT_EQ(std_text(), "");
  // The configured names are now the host's.
  EXPECT_EQ(std::string(fcc::rgcy::instance(1).names[0], 8), "Nitrogen");
}

TEST_F(Model, ReportBeforeTheResidualsAndAFailedReport) {
  make(false);
  ASSERT_EQ(call(1), 1);
  // Water alone in the flue gas: the dry fractions print undivided; no
  // residual call yet: the weights are 0 and so are the weight percentages.
  std::vector<double> x = b->x;
  for (long k = 0; k < b->nc; ++k) x[static_cast<std::size_t>(b->o.at(fcc::rgcy::kOutFrac, k) - 1)] = k == 4 ? 1 : 0;
  set_x(x);
  fcc::rgcy::instance(1).units[0] = 424242;  // a unit the host does not know
  clear_units();
  EXPECT_EQ(call(5), 5) << "a failed report leaves INFO";
  const std::vector<std::string> l = lines(eqhost::kUnitRpt);
  const auto find = [&](const std::string& s) {
    for (std::size_t k = 0; k < l.size(); ++k)
      if (l[k].find(s) != std::string::npos) return k;
    return l.size();
  };
  const std::size_t dry = find("Dry Mol% Basis"), wt = find("Dry Wt% Basis");
  ASSERT_LT(wt, l.size());
  // N2 in the flue gas: 100 x 0 undivided is 0.
  EXPECT_EQ(l[dry + 2].substr(42), " 0.00000E+00");
  EXPECT_EQ(l[wt + 2].substr(30), " 0.00000E+00 0.00000E+00");
}

}  // namespace
