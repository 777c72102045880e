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

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char title[build::kTitleLen];
  char tbox[build::kTitleLines * build::kTitleLen];
  double conv[44];
  i64 units[4];
  i64 gopt[50];
  i64 n, nvar, neqn, nnz, n3, n4;
  i64 cfgrec[10];
  double instw[10];
  char answer;
};
Copy g;

}  // namespace

extern "C" void EQS_RRCMMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len cw_len) {
  // Nothing of an earlier build decides this one.
  g.answer = ' ';
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);

  i64 uout = 0;
  if (!build::start(ustd, kFamily, g.target, g.tbox, uout)) return;

  EQS_RRCMCFG(g.target.dir.c, g.target.name.c, g.title, g.conv, g.units, g.gopt, &g.n, &g.nvar, &g.neqn, &g.nnz,
              &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen);
  if (nerr != 0) return build::read_failed(kFamily, g.target, ustd, uout);
  build::centre_title(g.tbox, fcc::FText(g.title, build::kTitleLen));

  g.n3 = g.nvar;
  g.n4 = g.nvar;
  build::Arrays a;
  if (!build::place(g.nvar, g.neqn, g.nnz, *lw, *liw, *lcw, rw, iw, cw, a, ustd, uout)) {
    ++nerr;
    return build::fail(kFamily, g.target, ustd, uout);
  }

  // The copied streams go into the lower-bound array, the other models'
  // data from the upper-bound array on.
  const i64 lrfree = build::room_from_upper(a, *lw);
  const i64 elemlen = static_cast<i64>(cw_len);
  EQS_RRCMQINI(&g.nvar, a.lo, &g.answer, &g.n, &kStreamValues, g.gopt, &lrfree, lcw, liw, a.up, cw, iw, &elemlen,
               &ustd, &uout, &nerr, 1, 1);
  if (g.answer == 'N') {
    // No initial values are computed: none is left from the workspace.
    for (i64 j = 0; j < g.nvar; ++j) a.x[j] = 0.0;
  } else {
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamily, g.target, ustd, uout);
    }
    EQS_RRCMINI(&g.nvar, a.x, a.lo, g.cfgrec, g.conv, g.units, g.instw, &g.n, g.gopt, lw, liw, lcw, rw, iw, cw,
                &elemlen, &ustd, &uout, &nerr, 1);
    if (nerr != 0) return build::fail(kFamily, g.target, ustd, uout);
  }

  EQS_RRCMBLD(g.target.dir.c, g.target.name.c, g.tbox, g.cfgrec, g.units, g.gopt, &g.n, &g.nvar, &g.neqn, &g.n3,
              &g.n4, &g.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3], a.ia[4],
              &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1], a.flags[2], a.flags[3],
              a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc, &elemlen, &ustd, &uout,
              &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(kFamily, g.target, ustd, uout, nerr);
}
