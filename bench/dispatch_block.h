// A family's block in a plant of one block, set up from a configuration
// file and called through the plant dispatcher at a given point with its
// non-zero structure and colouring (a test block of tests/support), and a
// host-style grouped finite-difference Jacobian of it with the same
// directions: the three benchmarks of a full-form family's case.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/hoststate.h"
#include "tests/frame/plant.h"

namespace fccbench {

struct DispatchBlock {
  fcctest::Plant plant;
  std::filesystem::path dir;
  std::vector<double> f0, x0;
  bool ok = false;

  // SAMPLE provides x, idir, irow, cols (block-local) and ndir for a block
  // of NVAR variables, NEQN equations and NNZ non-zeros.
  template <class Sample>
  DispatchBlock(const Sample& sample, eqs_int nvar, eqs_int neqn, eqs_int nnz, const std::string& model,
                const std::string& type, const std::string& cfg)
      : plant{{{model, type, nvar, neqn, nnz, sample.ndir}}} {
    eqhost::reset();
    for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
      eqhost::attach_memory(u);
    eqhost::set_char("UNITSET", "METRIC");
    char tmpl[] = "/tmp/fccbench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return;
    dir = tmpl;
    std::ofstream(dir / (model + ".CFG")) << cfg;
    eqhost::set_model_dir(dir.string() + "/");
    eqhost::set_char("MDL", model);
    if (plant.call(1, 1) != 1) return;
    for (std::size_t j = 0; j < sample.x.size(); ++j) {
      plant.x[j] = sample.x[j];
      plant.idir[j] = sample.idir[j];
    }
    for (std::size_t i = 0; i < sample.irow.size(); ++i) plant.irow[i] = sample.irow[i];
    // The block starts at variable 1.
    for (std::size_t p = 0; p < sample.cols.size(); ++p) plant.jcol[p] = static_cast<eqs_int>(sample.cols[p]);
    f0.assign(static_cast<std::size_t>(neqn), 0.0);
    x0.assign(sample.x.size(), 0.0);
    ok = plant.call(1, 2) == 2 && plant.call(1, 7) == 7;
  }
  ~DispatchBlock() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  eqs_int residuals() { return plant.call(1, 2); }
  eqs_int jacobian() { return plant.call(1, 7); }

  // Grouped forward differences as a host does them with the same
  // directions: the residuals at X, then once per direction with every
  // variable of that direction moved by its step, each non-zero read from
  // its equation's difference in the direction of its column.
  void grouped_fd(double* a) {
    fcctest::Plant& p = plant;
    const std::size_t nvar = x0.size(), neqn = f0.size();
    const eqs_int ndir = p.ndirs[0];
    const double ddx = 1e-6, doff = 1e-3;
    for (std::size_t j = 0; j < nvar; ++j) x0[j] = p.x[j];
    p.call(1, 2);
    for (std::size_t i = 0; i < neqn; ++i) f0[i] = p.f[i];
    for (eqs_int d = 1; d <= ndir; ++d) {
      for (std::size_t j = 0; j < nvar; ++j)
        if (p.idir[j] == d) p.x[j] = x0[j] + ddx * (std::fabs(x0[j]) + doff);
      p.call(1, 2);
      eqs_int k = 0;
      for (std::size_t i = 0; i < neqn; ++i)
        for (eqs_int q = p.irow[i]; q < p.irow[i + 1]; ++q, ++k) {
          const std::size_t j = static_cast<std::size_t>(p.jcol[static_cast<std::size_t>(k)] - 1);
          if (p.idir[j] == d) a[k] = (p.f[i] - f0[i]) / (p.x[j] - x0[j]);
        }
      for (std::size_t j = 0; j < nvar; ++j) p.x[j] = x0[j];
    }
  }
};

}  // namespace fccbench
