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

#include "host/settings/hoststate.h"
#include "tests/support/rrdp2_block.h"

namespace {

struct LinePlant {
  fccbench::ModelDir dir;  // a fresh host and its model directory
  std::unique_ptr<fcctest::Rrdp2Block> block;
  fcctest::Rrdp2Calls b;  // the entry's calls
  fccbench::GroupedDifferences fd;
  bool ok = false;

  LinePlant() {
    eqhost::set_char("UNITSET", "METRIC");
    if (dir.path.empty()) return;
    eqhost::set_char("MDL", "TL_BENCH");
    block = std::make_unique<fcctest::Rrdp2Block>(dir.slash(), "TL_BENCH",
                                                  fcctest::rrdp2_config("N2, O2, CO, CO2, H2O", true, false));
    if (!block->ok()) return;
    b = fcctest::Rrdp2Calls(*block);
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
