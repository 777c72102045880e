// Benchmarks of the regenerator dense bed: the default block (five gases,
// four cubic splines) at a smooth point, called through the plant
// dispatcher and the host's driver: the residuals (mode 2), the analytic
// Jacobian values (mode 7) and a host-style grouped finite-difference
// Jacobian of the same block, with the heap allocations per call (the
// closing summary: bench_common.h).
#include "bench/bench_common.h"

#include <cmath>
#include <filesystem>

#include "host/settings/hoststate.h"
#include "tests/support/rgdb_block.h"

namespace {

namespace rb = fcctest::rgdb;

struct BedPlant {
  rb::Block b{"RGDB_BENCH", rb::Options{}};
  fccbench::ModelDir dir;  // a fresh host and its model directory
  fccbench::GroupedDifferences fd;
  bool ok = false;

  BedPlant() {
    if (dir.path.empty()) return;
    const std::string d = dir.slash();
    if (!b.write_files(d) || !b.use_pattern(d)) return;
    b.smooth_state();
    if (b.call(1) != 1) return;
    // The directions a host would group the columns into.
    if (!fd.colour(b.irow, b.jcol, b.c.nvar)) return;
    ok = b.call(2) == 2 && b.call(7) == 7;
  }
  void grouped_fd() { fd.run(b.x, b.f, b.irow, b.jcol, [&] { b.call(2); }); }
};

BedPlant& bed() {
  static BedPlant p;
  return p;
}

FCC_BENCH_BLOCK_CASE("regenerator dense bed", "BM_DenseBedResidualsMode2", "BM_DenseBedJacobianMode7",
                     "BM_DenseBedJacobianGroupedFD", bed);

}  // namespace
