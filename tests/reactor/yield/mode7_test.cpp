// The yield model's Jacobian values (mode 7) through the plant dispatcher,
// the yield block second behind a catalyst source: against central
// differences of mode 2 at a realistic point and at zero bases, the twin's
// Jacobian, F of mode 7, and the passes and work-space boxes of the driver.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/jacdriver.h"
#include "host/settings/hoststate.h"
#include "reactor/yield/rryl.h"
#include "tests/frame/plant.h"
#include "tests/reactor/yield/rryl_deriv.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"

namespace {

using fcctest::RrylConfig;
namespace rryl = fcc::rryl;

constexpr eqs_int kCsrcVar = 26, kCsrcEqn = 11, kCsrcNnz = 42;
constexpr double kUnwritten = -7.25e7;  // no Jacobian value

class RrylMode7 : public fcctest::HostTest {
 protected:
  void make(int nz, int s) {
    write_file("CSRC1.CFG", "MASS FLOW UNITS = KG/H\n");
    write_file("YIELD.CFG", fcctest::rryl_config_text(nz, s));
    ASSERT_EQ(cfg.read("YIELD"), 0) << std_text();
    ASSERT_EQ(cfg.initial_values(fcctest::rryl_design_buffer(nz), x0), 0);
    l = cfg.layout();
    nvar = l.nvar();
    neqn = l.neqn();
    pat = fcctest::declared(cfg);
    nnz = static_cast<eqs_int>(pat.size());
    plant = std::make_unique<fcctest::Plant>(std::vector<fcctest::Block>{
        {"CSRC1", "EQS_CSRC", kCsrcVar, kCsrcEqn, kCsrcNnz, 0}, {"YIELD", "EQS_RRYL", nvar, neqn, nnz, nvar}});
    fcctest::Plant& p = *plant;
    set_model("CSRC1");
    ASSERT_EQ(p.call(1, 1), 1) << std_text();
    set_model("YIELD");
    ASSERT_EQ(p.call(2, 1), 1) << std_text();
    // Block 2's row starts and plant-wide columns from its pattern; each
    // variable a direction of its own.
    for (eqs_int i = 0; i <= kCsrcEqn; ++i) p.irow[static_cast<std::size_t>(i)] = 1;
    eqs_int pos = kCsrcNnz + 1;
    std::size_t k = 0;
    for (eqs_int row = 1; row <= neqn; ++row) {
      p.irow[static_cast<std::size_t>(kCsrcEqn + row - 1)] = pos;
      while (k < pat.size() && pat[k].first == row) {
        p.jcol[static_cast<std::size_t>(pos - 1)] = kCsrcVar + pat[k].second;
        ++pos;
        ++k;
      }
    }
    p.irow[static_cast<std::size_t>(kCsrcEqn + neqn)] = pos;
    for (eqs_int j = 1; j <= nvar; ++j) p.idir[static_cast<std::size_t>(kCsrcVar + j - 1)] = j;
  }
  void set_x(const std::vector<double>& x) {
    for (std::size_t j = 0; j < x.size(); ++j) plant->x[kCsrcVar + j] = x[j];
  }
  std::vector<double> residuals(const std::vector<double>& x) {
    set_x(x);
    EXPECT_EQ(plant->call(2, 2), 2);
    return std::vector<double>(plant->f.begin() + kCsrcEqn, plant->f.begin() + kCsrcEqn + neqn);
  }
  std::vector<double> jacobian(const std::vector<double>& x, eqs_int expect = 7) {
    set_x(x);
    EXPECT_EQ(plant->call(2, 7), expect) << std_text();
    return std::vector<double>(plant->a.begin() + kCsrcNnz, plant->a.begin() + kCsrcNnz + nnz);
  }
  fcctest::FdReport check(const std::vector<double>& x, double rtol = 1e-6) {
    const std::vector<double> a = jacobian(x);
    std::vector<long> rows, cols;
    for (const auto& [r, c] : pat) {
      rows.push_back(r);
      cols.push_back(c);
    }
    return fcctest::check_jacobian(
        // Nearly every row is linear or bilinear in each variable, which central
        // differences take exactly: a step of 1e-4 (|x| + 1), so that a variable
        // at zero moves enough against the large terms of its rows.
        [&](const std::vector<double>& xx, std::vector<double>& f) { f = residuals(xx); }, x,
        static_cast<int>(neqn), rows, cols, a, rtol, 1e-7, 1e-4, 1.0);
  }
  double& at(std::vector<double>& x, eqs_int pos) { return x[static_cast<std::size_t>(pos - 1)]; }

  RrylConfig cfg;
  std::vector<double> x0;
  rryl::Layout l;
  eqs_int nvar = 0, neqn = 0, nnz = 0;
  std::vector<std::pair<int, int>> pat;
  std::unique_ptr<fcctest::Plant> plant;
};

TEST_F(RrylMode7, AgainstCentralDifferences) {
  make(2, 1);
  at(x0, l[rryl::kSox]) = 25.0;
  {
    SCOPED_TRACE("design point");
    const auto rep = check(x0);
    EXPECT_TRUE(rep.ok) << rep.message;
  }
  // Zero bases, no effluent flow, no ring methyls.
  std::vector<double> z = x0;
  for (eqs_int pos : {l[rryl::kDetWtTot], l[rryl::kDetGrTot], l[rryl::kFdFrshMass], l[rryl::kFdFrshVol],
                      l[rryl::kTotCoke], l.ext_weight(rryl::kExtWt, rryl::kHLump), l[rryl::kEfIn], l[rryl::k1Ring],
                      l[rryl::k2Ring], l[rryl::k3Ring]})
    at(z, pos) = 0.0;
  {
    SCOPED_TRACE("zero bases");
    const auto rep = check(z);
    EXPECT_TRUE(rep.ok) << rep.message;
  }
  // The block before keeps its values.
  EXPECT_EQ(plant->a[0], 0.0);
}

TEST_F(RrylMode7, TwinJacobianAndResiduals) {
  make(1, 1);
  eqhost::set_int("SPAR", 1);
  // Twin rows add terms of very different sizes (solid masses, fractions).
  const auto rep = check(x0, 1e-5);
  EXPECT_TRUE(rep.ok) << rep.message;
  eqhost::set_int("SPAR", 0);
  // F of mode 7 is F of mode 2.
  const std::vector<double> f2 = residuals(x0);
  std::fill(plant->f.begin(), plant->f.end(), 0.0);
  jacobian(x0);
  for (eqs_int i = 0; i < neqn; ++i)
    EXPECT_NEAR(plant->f[static_cast<std::size_t>(kCsrcEqn + i)], f2[static_cast<std::size_t>(i)],
                1e-13 * std::max(1.0, std::fabs(f2[static_cast<std::size_t>(i)])));
}

// ---- the driver's passes ---------------------------------------------------------------

TEST_F(RrylMode7, PassSplit) {
  struct Case {
    eqs_int ndir, limit, nvar, neqn, lwork;
    eqs_int passes, ld, need;
  };
  const Case cases[] = {
      {100, 100, 875, 690, 500000, 1, 100, 213000},
      {301, 100, 875, 690, 500000, 4, 76, 76 * 2130},
      {200, 100, 875, 690, 150000, 3, 67, 67 * 2130},
      {964, 100, 964, 710, 500000, 10, 97, 97 * (964 + 710 + 565)},
  };
  for (const Case& c : cases) {
    const fcc::jac::Plan p = fcc::jac::plan(c.ndir, c.limit, c.nvar, c.neqn, 565, c.lwork);
    EXPECT_TRUE(p.fits);
    EXPECT_EQ(p.passes, c.passes) << c.ndir;
    EXPECT_EQ(p.ld, c.ld) << c.ndir;
    EXPECT_EQ(p.need, c.need) << c.ndir;
  }
}

// The block's Jacobian called directly with another work length and group limit.
class RrylJac : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    write_file("J.CFG", fcctest::rryl_config_text(0, 0));
    ASSERT_EQ(cfg.read("J"), 0);
    ASSERT_EQ(cfg.initial_values(fcctest::rryl_design_buffer(0), x), 0);
    pat = fcctest::declared(cfg);
    irow.assign(691, 0);
    std::size_t k = 0;
    eqs_int pos = 1;
    for (eqs_int row = 1; row <= 690; ++row) {
      irow[static_cast<std::size_t>(row - 1)] = pos;
      while (k < pat.size() && pat[k].first == row) {
        jcol.push_back(pat[k].second);
        ++pos;
        ++k;
      }
    }
    irow[690] = pos;
  }
  // Directions: variable j in direction (j - 1) % ndir + 1 where that keeps
  // the variables of a row apart; every one its own when ndir >= 875.
  eqs_int run(eqs_int ndir, eqs_int lwork, std::vector<double>& a) {
    std::vector<eqs_int> idir(875);
    for (eqs_int j = 1; j <= 875; ++j) idir[static_cast<std::size_t>(j - 1)] = j <= ndir ? j : 0;
    a.assign(pat.size(), kUnwritten);
    std::vector<double> f(690), work(static_cast<std::size_t>(std::max<eqs_int>(lwork, 1)));
    fcctest::Text<32> name("J");
    const eqs_int nvar = 875, neqn = 690, voff = 0, c20 = 20, luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
    eqs_int ierr = 0;
    auto& d = cfg.d;
    auto& p = cfg.p;
    EQS_RRYLJAC(name.c, &nvar, &neqn, x.data(), f.data(), a.data(), irow.data(), jcol.data(), &ndir, idir.data(),
                &voff, work.data(), &lwork, &c20, d.iopt, d.conv, d.unitc, &d.nz, d.comp, d.mw, d.topt, d.gopt, p.rl,
                p.rv, p.r3, p.r4, p.r5, p.r6, &luerr, &lulog, &ierr, 32);
    return ierr;
  }
  RrylConfig cfg;
  std::vector<double> x;
  std::vector<std::pair<int, int>> pat;
  std::vector<eqs_int> irow, jcol;
};

TEST_F(RrylJac, PassesGiveTheSameValues) {
  std::vector<double> one, many, info;
  ASSERT_EQ(run(875, 5000000, one), 0);
  for (std::size_t k = 0; k < one.size(); ++k) EXPECT_NE(one[k], kUnwritten) << pat[k].first << " " << pat[k].second;
  eqhost::set_int("MAXGROUP", 100);
  ASSERT_EQ(run(875, 500000, many), 0);
  EXPECT_EQ(one, many);
  EXPECT_EQ(std_text() + out_text(), "");
  // Fewer directions: the entries of the others are not written.
  std::vector<double> part;
  ASSERT_EQ(run(100, 500000, part), 0);
  for (std::size_t k = 0; k < pat.size(); ++k)
    EXPECT_EQ(part[k], pat[k].second <= 100 ? one[k] : kUnwritten) << k;
  // No direction: nothing to do, success.
  std::vector<double> none;
  ASSERT_EQ(run(0, 0, none), 0);
  for (double v : none) EXPECT_EQ(v, kUnwritten);
}

TEST_F(RrylJac, WorkSpaceBoxes) {
  // Three passes where two would do: the INFORMATION box to the log only.
  cfg.d.gopt[2] = 1;
  eqhost::set_int("ITER", 1);
  std::vector<double> a;
  ASSERT_EQ(run(200, 150000, a), 0);
  EXPECT_EQ(std_text(), "");
  EXPECT_NE(out_text().find("  3 calls are required to calculate analytical"), std::string::npos) << out_text();
  EXPECT_NE(out_text().find("Available:     150000"), std::string::npos);
  EXPECT_NE(out_text().find("Minimum:     142710"), std::string::npos);
  EXPECT_NE(out_text().find("Optimum:     213000"), std::string::npos);
  // Too little for any pass count: the ERROR box on both units.
  clear_units();
  EXPECT_NE(run(200, 1000, a), 0);
  for (const std::string& t : {std_text(), out_text()}) {
    EXPECT_NE(t.find(" The analytical derivative workspace is too small."), std::string::npos) << t;
    EXPECT_NE(t.find("Available:       1000"), std::string::npos) << t;
    EXPECT_NE(t.find("Minimum:       2130"), std::string::npos) << t;
    EXPECT_NE(t.find("Optimum:     213000"), std::string::npos) << t;
  }
}

}  // namespace
