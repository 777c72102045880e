// Benchmarks of the riser: the default block of the built-in network (four
// cubic splines) at its starting state, called through the plant
// dispatcher and the host's driver: the residuals (mode 2), the analytic
// Jacobian values (mode 7) and a host-style grouped finite-difference
// Jacobian of the same block, with the heap allocations per call (the
// closing summary: bench_common.h).
#include "bench/bench_common.h"

#include "host/settings/hoststate.h"
#include "tests/support/risr_block.h"

namespace {

namespace rb = fcctest::risr;

struct RiserPlant {
  rb::Block b{"RISR_BENCH", rb::Options{}};
  fccbench::ModelDir dir;  // a fresh host and its model directory
  fccbench::GroupedDifferences fd;
  bool ok = false;

  RiserPlant() {
    if (dir.path.empty()) return;
    if (!b.prepare(dir.slash())) return;
    eqs_int ideriv = 0;
    if (b.call(1, &ideriv) != 1) return;
    b.initial_state();
    // The directions a host would group the columns into.
    if (!fd.colour(b.irow, b.jcol, b.c.nvar)) return;
    ok = b.call(2) == 2 && b.call(7) == 7;
  }
  void grouped_fd() { fd.run(b.x, b.f, b.irow, b.jcol, [&] { b.call(2); }); }
};

RiserPlant& riser() {
  static RiserPlant p;
  return p;
}

FCC_BENCH_BLOCK_CASE("riser", "BM_RiserResidualsMode2", "BM_RiserJacobianMode7", "BM_RiserJacobianGroupedFD", riser);

}  // namespace
