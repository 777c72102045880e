// The stripping zone's Jacobian values against central differences of its
// residuals at realistic points, the structural twin's dependences against
// the declared pattern, and the pass split with its work-space boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/frame/stop_check.h"
#include "tests/reactor/stripper/rxsz_case.h"
#include "tests/support/fd_check.h"

namespace {

using fcctest::RxszBlock;
using fcctest::RxszConfig;
using namespace fcc::rxsz;

// Compares analytic Jacobian values with differences of the residuals, and drives the pass
// splitting and the direction limit of the routines behind them. Each test starts from
// configure(), which writes the case file and reads it into the shared cfg; a block built from cfg
// then carries the point, the declared rows and columns and each variable's direction number.
// check() takes the block's Jacobian and lets the difference checker re-evaluate the residuals
// around the same point. The later tests choose the array sizes themselves.
class RxszJacobian : public fcctest::HostTest {
 protected:
  // The configuration of the case, read from its file.
  void configure(const std::string& hydrocarbons, const std::string& steam) {
    write_file("STRIP1.CFG", fcctest::rxsz_config(hydrocarbons, steam));
    ASSERT_EQ(cfg.read("STRIP1"), 0) << std_text();
  }
  // Effluent fractions: decreasing shares over the list.
  std::vector<double> fractions() const {
    std::vector<double> y(static_cast<std::size_t>(cfg.d.nc));
    double s = 0.0;
    // Share k starts as 1/(k + 2): five components give 1/2 to 1/6 with sum 1.45, so the first
    // fraction is 0.345 and the last 0.115; a single component gives 1. No fraction is zero.
    for (std::size_t k = 0; k < y.size(); ++k) s += (y[k] = 1.0 / static_cast<double>(k + 2));
    for (double& v : y) v /= s;
    return y;
  }
  fcctest::FdReport check(RxszBlock& b) {
    eqs_int nerr = 0;
    const std::vector<double> a = b.jacobian_values(&nerr);
    EXPECT_EQ(nerr, 0) << std_text();
    return fcctest::check_jacobian(
        [&](const std::vector<double>& xv, std::vector<double>& f) { f = b.residuals(xv); }, b.x,
        static_cast<int>(b.neqn()), b.rows, b.cols, a, 1e-5, 1e-7, 1e-6, 1e-3);
  }
  RxszConfig cfg;
};

TEST_F(RxszJacobian, MatchesCentralDifferencesAtRealisticPoints) {
  struct Case {
    const char* what;
    std::string hc, steam;
    double t;  // the efficiency's tanh argument (NaN: as the point has it)
  };
  const Case cases[] = {
      {"five components and water", "METHANE, PROPANE, G-LMP, L-P-LMP, H2O", "WATER", NAN},
      {"one component and two steam components", "PROPANE", "WATER, N2", NAN},
      {"near t = 0", "METHANE, PROPANE, G-LMP, L-P-LMP, H2O", "WATER", 1e-7},
      {"t beyond the guarded exponential's range", "METHANE, PROPANE, G-LMP, L-P-LMP, H2O", "WATER", 750.0},
      {"t far below it", "PROPANE", "WATER, N2", -800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    configure(c.hc, c.steam);
    // Built anew after each configure(), since the number of variables follows the component
    // lists: 151 for the first case, 142 for the second.
    RxszBlock b(cfg, fcctest::realistic_point(cfg, fractions()));
    if (!std::isnan(c.t)) {
      // t = (ratio - param2) * param3
      b.x[b.at(kStripEffParam1, 1)] = b.x[b.at(kStmToCatRatio)] - c.t / b.x[b.at(kStripEffParam1, 2)];
    }
    const fcctest::FdReport r = check(b);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.outside, 0.0) << "row " << r.outside_row << " column " << r.outside_col;
  }
}

TEST_F(RxszJacobian, PassesSplitTheDirectionsToFitTheWorkArray) {
  configure("METHANE", "WATER");
  RxszBlock b(cfg, fcctest::realistic_point(cfg, fractions()));
  // One pass of all directions, then as many as a smaller array needs: the
  // same values either way.
  const std::vector<double> one = b.jacobian_values();
  for (eqs_int passes : {2, 3, 7}) {
    // Rounded up, so that no more than the wanted passes are needed: ten directions in three
    // passes would give m = (10 + 2) / 3 = 4, taken as 4, 4 and 2.
    const eqs_int m = (b.ndir + passes - 1) / passes;
    // One direction needs 139 + 90 + 53 = 282 values here: a derivative for each variable and each
    // equation, and 53 of scratch, which the direct calls in the last test divide as 10 + 20 + 20
    // + 1 + 1 + 1.
    const eqs_int lwork = m * (b.nvar() + b.neqn() + 53);
    std::vector<double> a(one.size(), -1.0), f(static_cast<std::size_t>(b.neqn())),
        work(static_cast<std::size_t>(lwork));
    clear_units();
    EXPECT_EQ(b.jacobian(a.data(), f.data(), work.data(), lwork), 0) << std_text();
    // Exact equality: the split must not change a single value, and an entry that no pass wrote
    // would still hold -1.
    EXPECT_EQ(a, one) << passes << " passes";
    EXPECT_EQ(out_text(), "") << "word 3 is 0: no information box";
  }
}

TEST_F(RxszJacobian, WorkSpaceBoxesOfTenDirections) {
  configure("METHANE", "WATER");
  RxszBlock b(cfg, fcctest::realistic_point(cfg, fractions()));
  // Ten directions over the variables (the values do not matter here).
  for (std::size_t j = 0; j < b.idir.size(); ++j) b.idir[j] = static_cast<eqs_int>(j % 10) + 1;
  b.ndir = 10;
  eqs_int gopt[50] = {};
  gopt[2] = 1;
  eqhost::set_int("ITER", 1);
  std::vector<double> a(b.rows.size()), f(static_cast<std::size_t>(b.neqn())), work(3000);
  // With 282 values per direction, 1500 holds five directions (1410) and not six (1692), so ten
  // take two calls; one call needs 2820.
  const std::vector<std::string> info = {
      "",
      "     +------------------ INFORMATION -------------------+",
      "      In model \"STRIPPER\".",
      "",
      "       2 calls are required to calculate analytical",
      "      derivatives because of limited work space.",
      "               Available:       1500",
      "                 Minimum:       1410",
      "                 Optimum:       2820",
      "",
      "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
      "      in EQS.INI or <Model|Plant>.PPD and run EQSBLD.",
      "",
      "     +--------------------------------------------------+",
      "",
  };
  struct Case {
    eqs_int lwork;
    bool word3;
    eqs_int nerr;
    std::vector<std::string> std_lines, out_lines;
  };
  // 281 is one short of a single direction, so here the minimum is 282 and no split can help.
  std::vector<std::string> error = {
      "",
      "     +---------------------- ERROR ---------------------+",
      "      Error in model \"STRIPPER\".",
      "",
      "      The analytical derivative workspace is too small.",
      "               Available:        281",
      "                 Minimum:        282",
      "                 Optimum:       2820",
      "",
      "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
      "      in EQS.INI or <Model|Plant>.PPD and run EQSBLD.",
      "",
      "     +--------------------------------------------------+",
  };
  const Case cases[] = {
      {2820, true, 0, {}, {}},
      {1500, true, 0, {}, info},
      {1500, false, 0, {}, {}},
      {281, true, 1, error, error},
  };
  for (const Case& c : cases) {
    clear_units();
    gopt[2] = c.word3 ? 1 : 0;
    EXPECT_EQ(b.jacobian(a.data(), f.data(), work.data(), c.lwork, gopt), c.nerr) << c.lwork;
    EXPECT_EQ(lines(eqhost::kUnitStd), c.std_lines) << c.lwork;
    EXPECT_EQ(lines(eqhost::kUnitOut), c.out_lines) << c.lwork;
  }
  // No direction: nothing to do, nothing written.
  b.ndir = 0;
  std::fill(a.begin(), a.end(), -2.0);
  clear_units();
  // Ten values would be too few for even one direction, yet with none to compute the size raises
  // no error.
  EXPECT_EQ(b.jacobian(a.data(), f.data(), work.data(), 10, gopt), 0);
  for (double v : a) EXPECT_EQ(v, -2.0);
  EXPECT_EQ(std_text(), "");
}

TEST_F(RxszJacobian, MoreThanAHundredDirectionsStop) {
  configure("METHANE", "WATER");
  RxszBlock b(cfg, fcctest::realistic_point(cfg, fractions()));
  const auto& d = cfg.d;
  for (bool twin : {false, true}) {
    for (eqs_int gp : {100, 101}) {
      auto run = [&] {
        const eqs_int ld = gp;
        std::vector<double> gx(static_cast<std::size_t>(ld * d.nvar), 0.0), f(static_cast<std::size_t>(d.neqn)),
            gf(static_cast<std::size_t>(ld * d.neqn)), gw(static_cast<std::size_t>(ld * 200));
        double* w = gw.data();
        eqs_int nerr = 0;
        auto* g = twin ? &G_EQS_RXSZNS : &G_EQS_RXSZRES;
        // The scratch array is divided into columns of length ld, so each offset into it is a
        // column count times ld.
        g(&gp, b.name, b.x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, d.wpos, d.conv, d.units, b.coke, w, &ld,
          &b.famw, b.rec10, d.topt, &d.nc, d.hnum, d.mw, &d.chons[0][0], d.prec, &d.ns, d.shnum, d.smw, &b.instw,
          d.gopt, b.jac.rl, w + 10 * ld, &ld, b.jac.rv, w + 30 * ld, &ld, b.jac.r3, w + 50 * ld, &ld, b.jac.r4,
          w + 51 * ld, &ld, b.jac.r5, w + 52 * ld, &ld, b.jac.r6, &b.luerr, &b.lulog, &nerr, 32);
        EXPECT_EQ(nerr, 0);
      };
      if (gp == 100)
        run();
      else
        fcctest::expect_stops_with_message(run, twin ? "twin" : "residuals");
    }
  }
}

}  // namespace
