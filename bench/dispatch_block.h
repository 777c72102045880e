// A family's test block (tests/support) as the only block of a dispatcher
// plant: set up from a configuration file in a fresh model directory, then
// given the block's point, non-zero structure and directions. It is the
// plant of FCC_BENCH_BLOCK_CASE (bench_common.h): `ok`, `b.call(mode)`,
// `grouped_fd()` and `fd`.
#pragma once

#include <fstream>
#include <string>

#include "bench/bench_common.h"
#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"

namespace fccbench {

struct DispatchBlock {
  ModelDir dir;  // a fresh host and its model directory
  fcctest::Plant plant;
  // The block's calls through the dispatcher.
  struct Calls {
    fcctest::Plant* p;
    eqs_int call(eqs_int mode) { return p->call(1, mode); }
  } b{&plant};
  GroupedDifferences fd;  // its values and scratch, with the block's own directions
  bool ok = false;

  // SAMPLE provides x, idir, irow, cols (block-local) and ndir for a block
  // of NVAR variables, NEQN equations and NNZ non-zeros; MODEL.CFG holds CFG.
  template <class Sample>
  DispatchBlock(const Sample& sample, eqs_int nvar, eqs_int neqn, eqs_int nnz, const std::string& model,
                const std::string& type, const std::string& cfg)
      : plant{{{model, type, nvar, neqn, nnz, sample.ndir}}} {
    fd.ndir = sample.ndir;
    fd.a.assign(static_cast<std::size_t>(nnz), 0.0);
    fd.f0.assign(static_cast<std::size_t>(neqn), 0.0);
    fd.x0.assign(static_cast<std::size_t>(nvar), 0.0);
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
  DispatchBlock(const DispatchBlock&) = delete;
  DispatchBlock& operator=(const DispatchBlock&) = delete;

  void grouped_fd() { grouped_differences(plant, 1, fd.a.data(), fd.f0.data(), fd.x0.data()); }
};

}  // namespace fccbench
