// The dense bed's Jacobian against central differences of its residuals,
// through the dispatcher and the driver, for every option set; the values
// the family's Jacobian gives off the exact derivative by design are
// allowed where, and only where, they apply: the coke properties' forward differences always (within
// their accuracy), the oxygen power law's bridge, the signed power at a zero
// base and the 0 K guard only at a state that reaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/units/units.h"
#include "tests/regenerator/densebed/rgdb_check.h"
#include "tests/regenerator/densebed/rgdb_config.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgdb_block.h"

namespace {

namespace rb = fcctest::rgdb;

// An entry allowed to differ: its row name and its column's name, each a
// prefix ("" any).
struct Allowed {
  std::string row, col;
  double rtol;  // the accuracy it keeps (0: none)
};

class RgdbJacobian : public fcctest::HostTest {
 protected:
  // Mode 7 against central differences of mode 2; the entries that differ
  // beyond their tolerance, named.
  std::vector<std::string> compare(rb::Block& b, const std::vector<Allowed>& allowed, std::set<std::string>* used) {
    std::vector<std::string> faults;
    fcctest::RgdbConfig c;
    EXPECT_EQ(c.read(b.name), 0);
    const rb::Names nm = rb::names_of(b, c.d.iopt, c.d.kin);
    EXPECT_EQ(b.call(7), 7) << std_text();
    std::map<std::pair<eqs_int, eqs_int>, double> jac;
    for (std::size_t k = 0; k < b.a.size(); ++k) {
      eqs_int r = 1;
      while (b.irow[static_cast<std::size_t>(r)] <= static_cast<eqs_int>(k) + 1) ++r;
      jac[{r, b.jcol[k]}] += b.a[k];
    }
    const rb::Derivs fd = rb::differences(b);
    std::map<eqs_int, double> scale;  // the largest derivative of a row
    for (const auto& [rc, v] : fd) scale[rc.first] = std::max(scale[rc.first], std::fabs(v));
    for (const auto& [rc, v] : jac) scale[rc.first] = std::max(scale[rc.first], std::fabs(v));
    auto name = [&](std::pair<eqs_int, eqs_int> rc) {
      return nm.rows[static_cast<std::size_t>(rc.first - 1)] + " (row " + std::to_string(rc.first) + ") by " +
             nm.cols[static_cast<std::size_t>(rc.second - 1)];
    };
    auto allowance = [&](std::pair<eqs_int, eqs_int> rc) -> const Allowed* {
      const std::string& rn = nm.rows[static_cast<std::size_t>(rc.first - 1)];
      const std::string& cn = nm.cols[static_cast<std::size_t>(rc.second - 1)];
      for (const Allowed& a : allowed)
        if (rn.rfind(a.row, 0) == 0 && cn.rfind(a.col, 0) == 0) return &a;
      return nullptr;
    };
    auto check = [&](std::pair<eqs_int, eqs_int> rc, double a, double d) {
      const double atol = 1e-7 * (1.0 + scale[rc.first]);
      if (std::fabs(a - d) <= atol + 1e-5 * std::max(std::fabs(a), std::fabs(d))) return;
      if (const Allowed* al = allowance(rc)) {
        if (used != nullptr) used->insert(al->row + "|" + al->col);
        if (al->rtol == 0.0 || std::fabs(a - d) <= atol + al->rtol * std::max(std::fabs(a), std::fabs(d))) return;
      }
      faults.push_back(name(rc) + ": " + std::to_string(a) + " against " + std::to_string(d));
    };
    for (const auto& [rc, a] : jac) {
      const auto it = fd.find(rc);
      check(rc, a, it == fd.end() ? 0.0 : it->second);
    }
    for (const auto& [rc, d] : fd)
      if (jac.find(rc) == jac.end()) check(rc, 0.0, d);  // outside the declared pattern
    return faults;
  }

  rb::Block ready(const rb::Options& o) {
    rb::Block b("BED1", o);
    EXPECT_TRUE(b.write_files(model_dir()));
    EXPECT_TRUE(b.use_pattern(model_dir())) << std_text();
    b.smooth_state();
    EXPECT_EQ(b.call(1), 1) << std_text();
    return b;
  }
};

// Item 1: the coke properties of the regenerated catalyst come from forward
// differences.
const Allowed kCokeEnth{"Regen_Solid_Enth", "", 1e-4}, kCokeDens{"Regen_Solid_Dens", "", 1e-4};

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (std::size_t k = 0; k < v.size() && k < 20; ++k) s += v[k] + "\n";
  return s;
}

struct Config {
  const char* what;
  std::function<void(rb::Options&)> set;
};
const Config kConfigs[] = {
    {"default", [](rb::Options&) {}},
    {"segregated", [](rb::Options& o) { o.segregated = true; }},
    {"two standpipes and two outlets", [](rb::Options& o) { o.standpipes = 2, o.outlets = 2; }},
    {"three outlets, spent catalyst at the top", [](rb::Options& o) { o.outlets = 3, o.spent_top = true; }},
    {"Ergun, splines of orders 3 and 2", [](rb::Options& o) { o.method = "ERGUN", o.orders = {3, 2}, o.breaks = {0, 0.5, 1}; }},
    {"Geldart, one quadratic spline", [](rb::Options& o) { o.method = "GELDART", o.orders = {2}, o.breaks = {0, 1}; }},
};

class RgdbJacobianOptions : public RgdbJacobian, public ::testing::WithParamInterface<int> {};

TEST_P(RgdbJacobianOptions, AgreesWithCentralDifferences) {
  const Config& cfg = kConfigs[GetParam()];
  SCOPED_TRACE(cfg.what);
  rb::Options o;
  cfg.set(o);
  rb::Block b = ready(o);
  const std::vector<std::string> faults = compare(b, {kCokeEnth, kCokeDens}, nullptr);
  EXPECT_TRUE(faults.empty()) << faults.size() << " entries differ:\n" << join(faults);
}

INSTANTIATE_TEST_SUITE_P(Options, RgdbJacobianOptions, ::testing::Range(0, 6));

// Item 2: inside the power law's bridge (|pO2| <= 1e-4 kPa, exponent below
// 1) the derivative by the exponent is Y ln(1e-4).
TEST_F(RgdbJacobian, OxygenBridgeAllowsOnlyTheExponent) {
  rb::Block b = ready(rb::Options{});
  const auto o = fcc::rgdb::layout(fcc::rgdb::Shape{5, false, 1, 1});
  b.xp(3, o.point[fcc::rgdb::Partial_Pres] + 1) = 1e-5;  // psia: 6.9e-5 kPa
  std::set<std::string> used;
  const std::vector<std::string> faults =
      compare(b, {kCokeEnth, kCokeDens, {"Rate_COKE", "Kin_Param+18", 0.0}, {"Rate_COKE", "Kin_Param+19", 0.0},
                  {"Rate_COKE", "Kin_Param+20", 0.0}},
              &used);
  EXPECT_TRUE(faults.empty()) << join(faults);
  EXPECT_TRUE(used.count("Rate_COKE|Kin_Param+18")) << "the bridge was reached";
}

// Item 3: the signed power at a zero base has the slope 1e-12^(p - 1).
TEST_F(RgdbJacobian, ZeroBaseAllowsOnlyItsPower) {
  rb::Block b = ready(rb::Options{});
  const auto o = fcc::rgdb::layout(fcc::rgdb::Shape{5, false, 1, 1});
  b.xp(3, o.point[fcc::rgdb::Vol_Bub_Gas]) = 0.0;
  std::set<std::string> used;
  const std::vector<std::string> faults =
      compare(b, {kCokeEnth, kCokeDens, {"Bub_Diam_Max", "Vol_Bub_Gas@3", 0.0}}, &used);
  EXPECT_TRUE(faults.empty()) << join(faults);
  EXPECT_TRUE(used.count("Bub_Diam_Max|Vol_Bub_Gas@3"));
}

// Item 4: a temperature of 0 K is taken as 0.01 K, the derivative of 1/T
// with it.
class RgdbJacobianZeroKelvin : public RgdbJacobian {
 protected:
  void SetUp() override {
    ASSERT_TRUE(eqhost::units::set_current("R"));  // the unit codes are looked up once per process
    RgdbJacobian::SetUp();
  }
};

TEST_F(RgdbJacobianZeroKelvin, GuardAllowsOnlyTheTemperatureEntries) {
  rb::Block b = ready(rb::Options{});
  const auto o = fcc::rgdb::layout(fcc::rgdb::Shape{5, false, 1, 1});
  b.xl(o.lumped[fcc::rgdb::Emulsion_Temp]) = 0.0;
  std::set<std::string> used;
  const std::vector<std::string> faults =
      compare(b, {kCokeEnth, kCokeDens, {"Ln_k_", "Emulsion_Temp", 0.0}, {"Intr_CO_CO2_Ratio", "Emulsion_Temp", 0.0}},
              &used);
  EXPECT_TRUE(faults.empty()) << join(faults);
  EXPECT_TRUE(used.count("Ln_k_|Emulsion_Temp"));
}

}  // namespace
