// A family's test block (tests/support) as the only block of a dispatcher
// plant: set up from a configuration file in a fresh model directory, then
// given the block's point, non-zero structure and colouring, for the three
// benchmarks of the family's case (mode_calls and grouped_differences of
// bench_common.h).
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_common.h"
#include "host/hoststate.h"
#include "tests/frame/plant.h"

namespace fccbench {

struct DispatchBlock {
  ModelDir dir;  // a fresh host and its model directory
  fcctest::Plant plant;
  std::vector<double> a, f0, x0;  // the grouped differences' values and scratch
  bool ok = false;

  // SAMPLE provides x, idir, irow, cols (block-local) and ndir for a block
  // of NVAR variables, NEQN equations and NNZ non-zeros.
  template <class Sample>
  DispatchBlock(const Sample& sample, eqs_int nvar, eqs_int neqn, eqs_int nnz, const std::string& model,
                const std::string& type, const std::string& cfg)
      : plant{{{model, type, nvar, neqn, nnz, sample.ndir}}},
        a(static_cast<std::size_t>(nnz)),
        f0(static_cast<std::size_t>(neqn)),
        x0(static_cast<std::size_t>(nvar)) {
    eqhost::set_char("UNITSET", "METRIC");
    if (dir.path.empty()) return;
    std::ofstream(dir.path / (model + ".CFG")) << cfg;
    eqhost::set_char("MDL", model);
    if (plant.call(1, 1) != 1) return;
    for (std::size_t j = 0; j < sample.x.size(); ++j) {
      plant.x[j] = sample.x[j];
      plant.idir[j] = sample.idir[j];
    }
    for (std::size_t i = 0; i < sample.irow.size(); ++i) plant.irow[i] = sample.irow[i];
    // The block starts at variable 1.
    for (std::size_t p = 0; p < sample.cols.size(); ++p) plant.jcol[p] = static_cast<eqs_int>(sample.cols[p]);
    ok = plant.call(1, 2) == 2 && plant.call(1, 7) == 7;
  }

  void grouped_fd() { grouped_differences(plant, 1, a.data(), f0.data(), x0.data()); }
};

}  // namespace fccbench
