// Benchmarks of the catalyst standpipe: five flue-gas components with
// aerated water and the KUNI correlation, at the realistic point of the
// shared test block, called directly as the host calls it: the residuals
// (mode 2), the Jacobian values from the forward derivatives (mode 7) and a
// host-style grouped finite-difference Jacobian of the same block, with the
// heap allocations per call (the closing summary: bench_common.h).
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_common.h"
#include "circulation/standpipe/rrsp.h"
#include "host/settings/hoststate.h"
#include "tests/support/rrsp_block.h"

namespace {

using fcctest::RrspBlock;

// The block as the host holds it, and its calls of the entry routine.
struct Block {
  eqs_int nvar = 0, neqn = 0, nnz = 0, ndir = 0, voff = 0, lwork = 500000;
  std::vector<double> x, f, a, work;
  std::vector<eqs_int> irow, jcol, idir;
  eqs_int call(eqs_int mode) {
    eqs_int info = mode, ideriv = 0;
    EQS_RRSP(&nvar, &neqn, &nnz, x.data(), f.data(), a.data(), irow.data(), jcol.data(), &ndir, idir.data(), &voff,
             work.data(), &lwork, &ideriv, &info);
    return info;
  }
};

struct StandpipePlant {
  fccbench::ModelDir dir;  // a fresh host and its model directory
  std::unique_ptr<RrspBlock> sample;
  Block b;
  fccbench::GroupedDifferences fd;
  bool ok = false;

  StandpipePlant() {
    eqhost::set_char("UNITSET", "METRIC");
    if (dir.path.empty()) return;
    const std::string d = dir.slash();
    eqhost::set_char("MDIR", d);
    eqhost::set_char("MDL", "SP_BENCH");
    sample = std::make_unique<RrspBlock>(d, "SP_BENCH",
                                         "MODEL TYPE = STANDPIPE\nVAPOR STREAM COMPONENTS = N2, O2, CO, CO2, H2O\n"
                                         "AERATION STREAM COMPONENTS = H2O\nMASS FLOW UNITS = KG/H\n");
    if (!sample->ok()) return;
    const RrspBlock& s = *sample;
    b.nvar = s.nvar;
    b.neqn = s.neqn;
    b.nnz = s.nnz;
    b.ndir = s.ndir;
    b.x = s.x;
    b.f.assign(static_cast<std::size_t>(s.neqn), 0.0);
    b.a.assign(static_cast<std::size_t>(s.nnz), 0.0);
    b.work.assign(static_cast<std::size_t>(b.lwork), 0.0);
    b.irow = s.irow;
    b.idir = s.idir;
    for (long c : s.cols) b.jcol.push_back(c);  // the block starts at variable 1
    if (!fd.colour(b.irow, b.jcol, b.nvar)) return;
    fd.a.assign(b.a.size(), 0.0);
    ok = b.call(1) == 1 && b.call(2) == 2 && b.call(7) == 7;
  }
  void grouped_fd() {
    fd.run(b.x, b.f, b.irow, b.jcol, [this] { b.call(2); });
  }
};

StandpipePlant& standpipe() {
  static StandpipePlant p;
  return p;
}

FCC_BENCH_BLOCK_CASE("catalyst standpipe", "BM_StandpipeResidualsMode2", "BM_StandpipeJacobianMode7",
                     "BM_StandpipeJacobianGroupedFD", standpipe);

}  // namespace
