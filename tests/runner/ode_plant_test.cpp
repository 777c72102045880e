// A distributed block on the whole road: its model files written as a build
// writes them, a plant file naming it with the freeboard's key, the plant
// runner, the model library's dispatcher and the host's driver, which calls
// the ODE test family through this program's EQS_RGFB. Solved on 1, 2 and 4
// splines of orders 2 and 3 against the exact profile, and checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/plantdsp.h"
#include "host/modelfiles/modelfiles.h"
#include "host/structure/structure.h"
#include "host/runner/runner.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/build_record.h"
#include "tests/support/ode_family.h"
#include "tests/support/ode_rgfb.h"  // the dispatcher reaches the family through the freeboard's key

namespace runtest {
namespace {

namespace ode = fcctest::ode;
namespace mdl = eqhost::mdl;
namespace fs = std::filesystem;
using eqhost::runner::kExitSolved;

struct Layout {
  eqs_int order;
  int nspl;
  std::string name() const { return "ODE" + std::to_string(order) + "S" + std::to_string(nspl); }
  ode::Splines splines() const { return ode::Splines::even(nspl, order); }
};
constexpr eqs_int kOrders[] = {2, 3};
constexpr int kSplines[] = {1, 2, 4};

// The values of a block's variables in the runner's listing, in block order.
std::vector<double> listing(const std::string& report, const std::string& block) {
  std::vector<double> v;
  std::size_t at = report.find(" Block " + block + " (");
  if (at == std::string::npos) return v;
  std::istringstream in(report.substr(report.find('\n', at) + 1));
  const std::regex row(" +([0-9]+)  \\S+ +([-+0-9.eE]+).*");
  std::smatch m;
  for (std::string line; std::getline(in, line) && std::regex_match(line, m, row);) {
    if (std::stoul(m[1]) != v.size() + 1) break;
    v.push_back(std::stod(m[2]));
  }
  return v;
}

class OdePlant : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    set_fallback(PLANTDSP);
    ode::spy().clear();
  }

  // Variable data, sparsity data in the order the block delivers its
  // Jacobian, model definition, parameter data and collocation data.
  void ode_model(const Layout& l) {
    const ode::Splines s = l.splines();
    const ode::Names n = ode::names(s);
    const ode::Pattern p = ode::pattern(s);
    ModelFiles m;
    m.vars = n.vars;
    m.eqns = n.eqns;
    m.x0 = ode::initial_guess(s);
    m.rows = p.rows;
    m.cols = p.cols;
    m.entry = "EQS_RGFB";
    m.kind = "QLVMSD";
    model(l.name(), m);

    mdl::ParameterData par;
    par.nvar = par.n3 = par.n4 = static_cast<i64>(m.vars.size());
    par.neqn = static_cast<i64>(m.eqns.size());
    par.nnz = static_cast<i64>(m.rows.size());
    std::vector<i64> span(static_cast<std::size_t>(par.neqn), 0);
    for (i64 r : m.rows) ++span[static_cast<std::size_t>(r - 1)];
    par.min_span = *std::min_element(span.begin(), span.end());
    par.max_span = *std::max_element(span.begin(), span.end());
    par.groups = eqhost::colour_columns(m.rows, m.cols, par.nvar)->count;
    par.line = "EQS_RGFB, QLVMSD";
    par.flags = {1, 1, 1};
    std::string why;
    ASSERT_TRUE(mdl::write(model_dir(), l.name(), mdl::Kind::MPD, par, &why)) << why;
    ASSERT_TRUE(ode::write_mcd(model_dir(), l.name(), s));
    // The record of its build (the test family reads an empty configuration).
    write_file(l.name() + ".CFG", "");
    fcctest::write_build_record(dir(), l.name());
  }

  static std::string plant_of(const Layout& l) { return "block " + l.name() + " EQS_RGFB\ntolerance 1e-12\n"; }
  // A starting point at which no two points hold the same values.
  static std::string guesses(const Layout& l) {
    std::string g;
    const eqs_int np = ode::counts(l.splines()).points;
    for (eqs_int p = 1; p <= np; ++p) {
      const std::string at = std::to_string(p);
      g += "guess " + l.name() + ".Y_" + at + " " + std::to_string(1.0 + 0.1 * p) + "\n";
      g += "guess " + l.name() + ".W_" + at + " " + std::to_string(1.0 - 0.03 * p) + "\n";
    }
    return g + "guess " + l.name() + ".K 0.9\n";
  }
};

// The profile error at the points, against y = exp(-k z), w = exp(-2 k z),
// stays within C / S^order and falls by nearly 2^order from S to 2S
// splines; the rows that tie the profile together hold as the runner lists
// the solution.
TEST_F(OdePlant, SolvesOnRefinedSplinesWithFallingError) {
  struct Expect {
    eqs_int order;
    double bound;  // C: the error stays below C / S^order
  };
  for (const Expect& e : {Expect{2, 0.05}, Expect{3, 0.008}}) {
    double coarser = INFINITY;
    for (int nspl : kSplines) {
      const Layout l{e.order, nspl};
      SCOPED_TRACE(l.name());
      ode_model(l);
      clear_units();
      ASSERT_EQ(run(plant_of(l)), kExitSolved) << console();
      EXPECT_NE(console().find("The plant converged in "), std::string::npos) << console();
      const std::string rpt = fcctest::read_file(dir() / "test.rpt");
      // k is held by its own row, so the rest is linear: one Newton step.
      EXPECT_NE(rpt.find(": converged in 1 iteration, largest residual "), std::string::npos) << rpt;
      const std::vector<double> v = listing(rpt, l.name());
      const ode::Splines s = l.splines();
      const std::vector<double> z = ode::positions(s);
      const std::size_t np = z.size();
      ASSERT_EQ(v.size(), 2 * np + 2) << rpt;
      const double k = v[2 * np], y_out = v[2 * np + 1];
      EXPECT_NEAR(k, ode::kRate, 1e-12);
      EXPECT_NEAR(y_out, v[2 * (np - 1)], 1e-12);  // the outlet is the profile's value at the end

      double err = 0.0;
      for (std::size_t p = 0; p < np; ++p) {
        err = std::max(err, std::fabs(v[2 * p] - std::exp(-k * z[p])));
        err = std::max(err, std::fabs(v[2 * p + 1] - std::exp(-2.0 * k * z[p])));
      }
      EXPECT_GT(err, 0.0);
      EXPECT_LT(err, e.bound / std::pow(nspl, e.order));
      if (nspl > 1) {
        EXPECT_GT(coarser / err, 0.75 * std::pow(2.0, e.order)) << coarser << " then " << err;
      }
      coarser = err;

      // Junctions: the first point of every later spline repeats the last of the one before.
      std::size_t last = 0;
      for (int sp = 1; sp < nspl; ++sp) {
        last += static_cast<std::size_t>(e.order) + 1;
        for (std::size_t var = 0; var < 2; ++var)
          EXPECT_NEAR(v[2 * (last - 1) + var], v[2 * last + var], 1e-12) << "after spline " << sp;
      }
    }
  }
}

// The check at a point off the solution, where every point's values differ:
// the block's Jacobian, the junction entries the driver writes among them,
// agrees with central differences, and the twin with the declared pattern.
TEST_F(OdePlant, CheckFindsTheBlockConsistent) {
  for (eqs_int order : kOrders)
    for (int nspl : kSplines) {
      const Layout l{order, nspl};
      SCOPED_TRACE(l.name());
      ode_model(l);
      clear_units();
      ASSERT_EQ(run(plant_of(l) + guesses(l), true), kExitSolved) << console();
      const std::string c = console();
      const std::string nnz = std::to_string(ode::counts(l.splines()).nnz);
      EXPECT_NE(c.find("  Block " + l.name() + " (EQS_RGFB): " + std::to_string(ode::counts(l.splines()).nvar) +
                       " variables"),
                std::string::npos)
          << c;
      EXPECT_NE(c.find(" " + nnz + " non-zeros, model Jacobian\n    Jacobian: consistent;"), std::string::npos) << c;
      EXPECT_NE(c.find("    Structure: the twin depends on exactly the " + nnz + " declared non-zeros"),
                std::string::npos)
          << c;
      EXPECT_NE(c.find("The check found every block consistent."), std::string::npos) << c;
    }
  EXPECT_FALSE(fs::exists(dir() / "test.rpt"));
}

// Junction entries declared the other way round: the driver writes +1 for
// the last point of a spline and -1 for its copy, so the check finds both
// entries of every junction row wrong.
TEST_F(OdePlant, CheckFindsJunctionEntriesDeclaredInTheWrongOrder) {
  const Layout l{2, 2};
  ode_model(l);
  std::string why;
  std::optional<mdl::SparsityData> s = mdl::read_sparsity(model_dir(), l.name(), &why);
  ASSERT_TRUE(s) << why;
  const std::size_t n = s->cols.size();
  std::swap(s->cols[n - 1], s->cols[n - 2]);  // JOIN_W_3
  std::swap(s->cols[n - 3], s->cols[n - 4]);  // JOIN_Y_3
  ASSERT_TRUE(mdl::write(model_dir(), l.name(), mdl::Kind::MSD, *s, &why)) << why;
  fcctest::write_build_record(dir(), l.name());  // the files as built so
  EXPECT_EQ(run(plant_of(l) + guesses(l), true), eqhost::runner::kExitFailed);
  const std::string c = console();
  EXPECT_NE(c.find("    Jacobian: 4 entries disagree with central differences:"), std::string::npos) << c;
  for (const char* entry : {"JOIN_Y_3 / Y_3: model -1.00000e+00, differences  1.00000e+00",
                            "JOIN_Y_3 / Y_4: model  1.00000e+00, differences -1.00000e+00",
                            "JOIN_W_3 / W_3: model -1.00000e+00, differences  1.00000e+00",
                            "JOIN_W_3 / W_4: model  1.00000e+00, differences -1.00000e+00"})
    EXPECT_NE(c.find("      " + std::string(entry)), std::string::npos) << entry << "\n" << c;
  EXPECT_NE(c.find("The check found 1 inconsistent block."), std::string::npos) << c;
}

}  // namespace
}  // namespace runtest
