// Benchmarks of the catalyst transfer line: a vertical line of five flue-gas
// components at the realistic point of the shared test block, its entry
// routine called directly as the host calls it (the line has no dispatcher
// key): the residuals (mode 2), the Jacobian values from the forward
// derivatives (mode 7) and a host-style grouped finite-difference Jacobian
// of the same block, with the heap allocations per call (the closing
// summary: bench_common.h).
#include "bench/bench_common.h"

#include <memory>
#include <vector>

#include "circulation/transferline/rrdp2.h"
#include "host/hoststate.h"
#include "tests/support/rrdp2_block.h"

namespace {

// The line's block and the arrays of one direct call in the full protocol.
struct LineCalls {
  std::unique_ptr<fcctest::Rrdp2Block> block;
  std::vector<double> x, f, a, work;
  std::vector<eqs_int> irow, jcol, idir;
  eqs_int nvar = 0, neqn = 0, nnz = 0, ndir = 0, voff = 0, lwork = 500000;

  eqs_int call(eqs_int mode) {
    eqs_int info = mode, ideriv = 0;
    EQS_RRDP2(&nvar, &neqn, &nnz, x.data(), f.data(), a.data(), irow.data(), jcol.data(), &ndir, idir.data(), &voff,
              work.data(), &lwork, &ideriv, &info);
    return info;
  }
};

struct LinePlant {
  fccbench::ModelDir dir;  // a fresh host and its model directory
  LineCalls b;
  fccbench::GroupedDifferences fd;
  bool ok = false;

  LinePlant() {
    eqhost::set_char("UNITSET", "METRIC");
    if (dir.path.empty()) return;
    eqhost::set_char("MDL", "TL_BENCH");
    b.block = std::make_unique<fcctest::Rrdp2Block>(
        dir.slash(), "TL_BENCH", fcctest::rrdp2_config("N2, O2, CO, CO2, H2O", true, false));
    fcctest::Rrdp2Block& k = *b.block;
    if (!k.ok()) return;
    b.nvar = k.nvar;
    b.neqn = k.neqn;
    b.nnz = k.nnz;
    b.ndir = k.ndir;
    b.voff = 0;  // the block starts at variable 1
    b.x = k.x;
    b.f.assign(static_cast<std::size_t>(k.neqn), 0.0);
    b.a.assign(k.cols.size(), 0.0);
    b.work.assign(static_cast<std::size_t>(b.lwork), 0.0);
    b.irow = k.irow;
    b.idir = k.idir;
    b.jcol.assign(k.cols.begin(), k.cols.end());
    if (b.call(1) != 1) return;
    if (!fd.colour(b.irow, b.jcol, b.nvar)) return;
    ok = b.call(2) == 2 && b.call(7) == 7;
  }
  void grouped_fd() { fd.run(b.x, b.f, b.irow, b.jcol, [&] { b.call(2); }); }
};

LinePlant& line() {
  static LinePlant p;
  return p;
}

FCC_BENCH_BLOCK_CASE("catalyst transfer line", "BM_TransferLineResidualsMode2", "BM_TransferLineJacobianMode7",
                     "BM_TransferLineJacobianGroupedFD", line);

}  // namespace
