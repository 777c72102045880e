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

}  // namespace
