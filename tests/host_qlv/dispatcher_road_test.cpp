// A plant of two distributed blocks on the dispatcher's road: PLANTDSP cuts
// the plant's arrays down to each block and hands it, with the block's
// storage, to the host's driver, which calls the ODE test family standing in
// for the freeboard's entry routine of this program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/collocation.h"
#include "frame/plantdsp.h"
#include "tests/support/host_fixture.h"
#include "tests/support/ode_family.h"
#include "tests/support/ode_rgfb.h"  // the dispatcher reaches the family through the freeboard's key

namespace {

namespace ode = fcctest::ode;

struct Plant {
  std::vector<std::string> names;
  std::vector<ode::Splines> splines;
  std::vector<eqs_int> nvars, neqns, ndirs, varptr{1}, eqnptr{1}, nzptr{1}, irow, jcol, idir;
  std::vector<double> x, f, a;
  std::vector<eqs_int> rows;  // plant-wide row of each non-zero

  void add(const std::string& name, const ode::Splines& s) {
    const ode::Pattern p = ode::pattern(s);
    const ode::Counts c = ode::counts(s);
    const eqs_int v0 = varptr.back() - 1, e0 = eqnptr.back() - 1, z0 = nzptr.back() - 1;
    names.push_back(name);
    splines.push_back(s);
    nvars.push_back(c.nvar), neqns.push_back(c.neqn), ndirs.push_back(0);
    varptr.push_back(varptr.back() + c.nvar), eqnptr.push_back(eqnptr.back() + c.neqn);
    nzptr.push_back(nzptr.back() + c.nnz);
    if (!irow.empty()) irow.pop_back();
    for (eqs_int r : p.irow) irow.push_back(r + z0);
    for (eqs_int col : p.cols) jcol.push_back(col + v0);
    for (eqs_int r : p.rows) rows.push_back(r + e0);
    for (double v : ode::initial_guess(s)) x.push_back(v);
    idir.resize(x.size(), 1);
    f.resize(static_cast<std::size_t>(eqnptr.back() - 1));
    a.resize(static_cast<std::size_t>(nzptr.back() - 1));
  }

  eqs_int call(std::size_t block, eqs_int mode, eqs_int* ideriv) {
    eqhost::set_char("MDL", names[block]);  // the dispatcher's caller names the model
    eqs_int nvtot = static_cast<eqs_int>(x.size()), netot = static_cast<eqs_int>(f.size());
    eqs_int mblk = static_cast<eqs_int>(block) + 1, nmdl = static_cast<eqs_int>(names.size()), info = mode;
    const std::string type = "EQS_RGFB";
    PLANTDSP(&nvtot, &netot, nvars.data(), neqns.data(), ndirs.data(), varptr.data(), eqnptr.data(), nzptr.data(),
             irow.data(), jcol.data(), idir.data(), x.data(), f.data(), a.data(), &mblk, &nmdl, names[block].data(),
             type.data(), ideriv, "      ", &info, static_cast<eqs_len>(names[block].size()),
             static_cast<eqs_len>(type.size()));
    return info;
  }
};

class DispatcherRoad : public fcctest::HostTest {};

TEST_F(DispatcherRoad, PlantOfTwoDistributedBlocksSolvesThroughTheDispatcher) {
  Plant plant;
  plant.add("LOWER", ode::Splines{{3, 3}, {0.0, 0.4, 1.0}});
  plant.add("UPPER", ode::Splines{{2, 2, 2}, {0.0, 0.3, 0.6, 1.0}});
  for (std::size_t b = 0; b < 2; ++b) {
    ASSERT_TRUE(ode::write_mcd(model_dir(), plant.names[b], plant.splines[b]));
    eqs_int ideriv = -5;
    ode::spy().ideriv = 1;
    ASSERT_EQ(plant.call(b, 1, &ideriv), 1);
    EXPECT_EQ(ideriv, 1);  // the family's option, through the driver
  }
  // Newton on the whole plant, from the plant-wide rows and columns.
  const int n = static_cast<int>(plant.x.size());
  ASSERT_EQ(static_cast<std::size_t>(n), plant.f.size());
  bool converged = false;
  for (int it = 0; it < 10 && !converged; ++it) {
    eqs_int ideriv = 0;
    for (std::size_t b = 0; b < 2; ++b) ASSERT_EQ(plant.call(b, 2, &ideriv), 2);
    double worst = 0.0;
    for (double v : plant.f) worst = std::max(worst, std::fabs(v));
    converged = worst < 1e-12;
    if (converged) break;
    for (std::size_t b = 0; b < 2; ++b) ASSERT_EQ(plant.call(b, 7, &ideriv), 7);
    std::vector<double> m(static_cast<std::size_t>(n) * n, 0.0), r(plant.f.size());
    for (std::size_t k = 0; k < plant.a.size(); ++k)
      m[static_cast<std::size_t>(plant.rows[k] - 1) * n + static_cast<std::size_t>(plant.jcol[k] - 1)] += plant.a[k];
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = -plant.f[i];
    ASSERT_TRUE(ode::dense_solve(m, r, n));
    for (int j = 0; j < n; ++j) plant.x[static_cast<std::size_t>(j)] += r[static_cast<std::size_t>(j)];
  }
  ASSERT_TRUE(converged);
  // Each block's profile follows the exact solution, and each model's stored
  // profile is its own block's.
  for (std::size_t b = 0; b < 2; ++b) {
    SCOPED_TRACE(plant.names[b]);
    const std::vector<double> z = ode::positions(plant.splines[b]);
    const double* xb = plant.x.data() + (plant.varptr[b] - 1);
    for (std::size_t p = 0; p < z.size(); ++p) EXPECT_NEAR(xb[2 * p], std::exp(-ode::kRate * z[p]), 2e-3);
    eqs_int ideriv = 0;
    ASSERT_EQ(plant.call(b, 5, &ideriv), 5);
    const eqs_int one = 1;
    const double end = 1.0;
    EXPECT_EQ(EQS_QLVINT(&one, &end), xb[2 * (z.size() - 1)]);
  }
}

}  // namespace
