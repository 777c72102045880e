// Benchmarks of the regenerator freeboard: the default block (four cubic
// splines) at a realistic point, called through the plant dispatcher and
// the host's driver: the residuals (mode 2), the hand-written Jacobian
// values (mode 7) and a host-style grouped finite-difference Jacobian of
// the same block, with the heap allocations per call (the closing summary:
// bench_common.h).
#include "bench/bench_common.h"

#include <filesystem>
#include <fstream>

#include "host/settings/hoststate.h"
#include "tests/support/rgfb_block.h"

namespace {

namespace fb = fcctest::rgfb;

struct FreeboardPlant {
  fb::Block b{"RGFB_BENCH", fb::Splines::standard()};
  fccbench::ModelDir dir;  // a fresh host and its model directory
  fccbench::GroupedDifferences fd;
  bool ok = false;

  FreeboardPlant() {
    if (dir.path.empty()) return;
    const std::string d = dir.slash();
    std::ofstream(dir.path / "RGFB_BENCH.CFG") << fb::cfg_text(b.s, "MODEL SUPPLIED DERIVATIVES = YES\n");
    if (!fb::write_mcd(d, b.name, b.s)) return;
    b.select();
    if (b.call(1) != 1) return;
    if (!fd.colour(b.p.irow, b.p.cols, b.c.nvar)) return;
    ok = b.call(2) == 2 && b.call(7) == 7;
  }
  void grouped_fd() { fd.run(b.x, b.f, b.p.irow, b.p.cols, [&] { b.call(2); }); }
};

FreeboardPlant& plant() {
  static FreeboardPlant p;
  return p;
}

FCC_BENCH_BLOCK_CASE("regenerator freeboard", "BM_FreeboardResidualsMode2", "BM_FreeboardJacobianMode7",
                     "BM_FreeboardJacobianGroupedFD", plant);

}  // namespace
