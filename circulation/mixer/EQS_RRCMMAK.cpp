// The catalyst mixer's console builder: the configuration-file dialogue,
// the build message file, the configuration read into the builder's own
// copy (never an instance's slot), the build arrays in the host's
// workspaces, the inlet streams from other models, the initial values and
// the model definition.
#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "frame/builder.h"

namespace {

using fcc::i64;
namespace build = fcc::build;

constexpr build::Family kFamily{.lower = "RRCM", .upper = "RRCM", .clear_before_read_failure = true};
constexpr i64 kStreamValues = fcc::rrcm::kFields;

// A declined initialisation computes no initial values: none is left from
// the workspace.
constexpr build::Outline kOutline{.family = kFamily, .declined = build::Declined::ZeroValues};

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy : build::CopyHead {
  i64 n;
  i64 cfgrec[10];
  double instw[10];
};
constinit Copy g{};

}  // namespace

extern "C" void EQS_RRCMMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len cw_len) {
  const i64 elemlen = static_cast<i64>(cw_len);
  build::make(
      kOutline, g, lw, liw, lcw, rw, iw, cw,
      [&](build::Stage& s) {
        EQS_RRCMCFG(g.target.dir.c, g.target.name.c, g.title, g.conv, g.units, g.gopt, &g.n, &g.nvar, &g.neqn, &g.nnz,
                    &s.ustd, &s.uout, &s.nerr, build::kDirLen, build::kNameLen, build::kTitleLen);
      },
      [&](build::Stage& s) {
        EQS_RRCMQINI(&g.nvar, s.a.lo, &g.answer, &g.n, &kStreamValues, g.gopt, &s.lrfree, lcw, liw, s.a.up, cw, iw,
                     &elemlen, &s.ustd, &s.uout, &s.nerr, 1, 1);
      },
      [&](build::Stage& s) {
        EQS_RRCMINI(&g.nvar, s.a.x, s.a.lo, g.cfgrec, g.conv, g.units, g.instw, &g.n, g.gopt, lw, liw, lcw, rw, iw, cw,
                    &elemlen, &s.ustd, &s.uout, &s.nerr, 1);
      },
      [&](build::Stage& s) {
        build::Arrays& a = s.a;
        EQS_RRCMBLD(g.target.dir.c, g.target.name.c, g.tbox, g.cfgrec, g.units, g.gopt, &g.n, &g.nvar, &g.neqn, &g.n3,
                    &g.n4, &g.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3], a.ia[4],
                    &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1], a.flags[2],
                    a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc,
                    &elemlen, &s.ustd, &s.uout, &s.nerr, build::kDirLen, build::kNameLen, build::kTitleLen, 1, 1, 1, 1,
                    1, 1, 1, 1, 1, 1, 1);
      });
}
