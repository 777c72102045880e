// The value source's console builder: the configuration-file dialogue, the
// build message file, the configuration read into the builder's own copy,
// its own layout of the host's workspaces (checked for size), and the model
// description.
#include "frame/builder.h"
#include "utility/vsrc/vsrc.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace vsrc = fcc::vsrc;

constexpr build::Family kFamily{.upper = "Variable source",
                                .one_hand_over = false,
                                .banner = "=====  EQS Variable Source Model Generation  =====",
                                .clear_before_read_failure = true};

// The builder's copy of the configuration: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char title[vsrc::kTitleLen];
  char tbox[build::kTitleLines * build::kTitleLen];
  i64 nsrc;
  char names[vsrc::kMaxSrc][vsrc::kSrcLen];
  i64 nvar, neqn, nnz;
};
constinit Copy g{};

void size_box(i64 ustd, i64 uout) {
  fcc::Box b = fcc::Box::error();
  b.text("  Error due to insufficient sizes for the problem.");
  b.empty();
  b.text("  Action : Increase parameters NMAX and NZMAX in ");
  b.text("           EQSSIZ.INC. ");
  b.write2(ustd, uout);
}

}  // namespace

extern "C" void EQX_VSRCMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_int* mfctx, eqs_len /*cw_len*/) {
  EQS_INIT(lw, liw, lcw, rw);
  const i64 ustd = EQS_INT("STD", 3);
  i64 uout = 0;
  if (!build::start(ustd, kFamily, g.target, g.tbox, uout)) return;

  i64 nerr = 0;
  const i64 cap = vsrc::kMaxSrc;
  EQX_VSRCCFG(g.target.dir.c, g.target.name.c, g.title, &g.nsrc, &g.names[0][0], &cap, &g.nvar, &g.neqn, &g.nnz,
              &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, vsrc::kTitleLen, vsrc::kSrcLen);
  if (nerr != 0) return build::read_failed(kFamily, g.target, ustd, uout);
  build::centre_title(g.tbox, fcc::FText(g.title, vsrc::kTitleLen));

  const vsrc::Needs need = vsrc::needs(g.nsrc);
  if (*lw < need.reals || *liw < need.ints || *lcw < need.chars) {
    EQS_CLRSCRN();
    size_box(ustd, uout);
    return build::fail(kFamily, g.target, ustd, uout);
  }

  const i64 nv = g.nvar, ne = g.neqn, nz = g.nnz, maxw = need.maxw;
  const i64 n3 = nv, n4 = nv;
  i64* ia = iw;
  char* ca = cw;
  EQX_VSRCBLD(g.target.dir.c, g.target.name.c, g.tbox, &g.nsrc, &g.names[0][0], &nv, &ne, &n3, &n4, &nz, rw,
              rw + nv, rw + 2 * nv, rw + 3 * nv, ia, ia + nv, ia + 2 * nv, ia + 3 * nv - ne, ia + 3 * nv + 1,
              ia + 4 * nv + 3, ia + 5 * nv + 3, &maxw, ia + maxw + 5 * nv + 3, ia + maxw + 5 * nv + 3 + nz, ca,
              ca + 30 * nv, ca + 95 * nv, ca + 135 * nv, ca + 136 * nv, ca + 137 * nv, ca + 138 * nv, ca + 139 * nv,
              ca + 140 * nv, ca + 141 * nv, mfctx, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen,
              build::kTitleLen, vsrc::kSrcLen, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(kFamily, g.target, ustd, uout, nerr);
}
