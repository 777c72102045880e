// The vector math model's console builder: the configuration-file
// dialogue, the build message file, the configuration read into the
// builder's own record (never an instance's slot), the build arrays in the
// host's workspaces, the initialisation from other models, the initial
// values and the model definition. No build level ends it early; its
// closing boxes are wider than the shared ones, and the SUCCESS box is
// shown without clearing the screen and without a pause.
#include "frame/builder.h"
#include "utility/vector/vector.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace vect = fcc::vect;

constexpr build::Family kFamily{
    .lower = "VECTOR",
    .upper = "Vector",
    .success_indent = 1,
    .clear_before_read_failure = true,
    .error_title = "+------------------------- ERROR -----------------------+",
    .error_closing = "+-------------------------------------------------------+",
    .success_title = "+----------------------- SUCCESS ------------------------+",
    .success_closing = "+--------------------------------------------------------+",
    .success_tail = " successfully generated.",
    .clear_before_success = false,
    .pause_after_success = false,
};

// The builder's own record and counts: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  vect::VectCfg cfg;
  char tbox[build::kTitleLines * build::kTitleLen];
  i64 nvar, neqn, nnz, n3, n4;
  char answer;
};
constinit Copy g{};

}  // namespace

extern "C" void EQX_VECTMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_int* mfctx, eqs_len /*cw_len*/) {
  EQS_INIT(lw, liw, lcw, rw);
  const i64 ustd = EQS_INT("STD", 3);
  i64 uout = 0;
  if (!build::start(ustd, kFamily, g.target, g.tbox, uout)) return;

  vect::VectCfg& d = g.cfg;
  i64 nerr = 0;
  const eqs_int elemcap = vect::kMaxElements, veccap = vect::kMaxVectors, scalcap = vect::kMaxScalars;
  EQX_VECTCFG(g.target.dir.c, g.target.name.c, d.title, &g.nvar, &g.neqn, &g.nnz, &elemcap, &veccap, &scalcap,
              &d.vecnames[0][0], &d.elemnames[0][0], &d.scalnames[0][0], d.resname, d.finname, &d.nvec, &d.nscal,
              &d.nelem, &d.ioper, &d.isoper, &d.incscal, &d.isumfin, d.gopt, d.repopt, d.propcurve, &d.propreftemp,
              &d.proprefscale, &d.propoffset, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen,
              vect::kNameLen, vect::kNameLen, vect::kNameLen, vect::kNameLen, vect::kNameLen, vect::kRepOptLen,
              vect::kCurveLen);
  if (nerr != 0) return build::read_failed(kFamily, g.target, ustd, uout);
  g.n3 = g.nvar;
  g.n4 = g.nvar;
  build::Arrays a;
  if (!build::place_titled(kFamily, g.target, g.tbox, fcc::FText(d.title, build::kTitleLen), g.nvar, g.neqn, g.nnz, *lw,
                           *liw, *lcw, rw, iw, cw, a, ustd, uout))
    return;

  // The copied streams go into the lower-bound list, the other models' data
  // from the upper-bound list on.
  g.answer = ' ';
  const i64 lrfree = build::room_from_upper(a, *lw);
  EQS_VECTQINI(&g.nvar, a.lo, &g.answer, &d.nvec, &d.nscal, &d.nelem, &d.incscal, &d.vecnames[0][0],
               &d.scalnames[0][0], d.gopt, &lrfree, lcw, liw, a.up, cw, iw, mfctx, &ustd, &uout, &nerr, 1,
               vect::kNameLen, vect::kNameLen, 1);
  if (g.answer == 'N') {
    // Declined: every variable starts at 1.0, whatever the workspace held.
    for (i64 j = 0; j < g.nvar; ++j) a.x[j] = 1.0;
  } else {
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamily, g.target, ustd, uout);
    }
    EQX_VECTINI(&g.nvar, a.x, a.lo, &d.nvec, &d.nscal, &d.nelem, &d.ioper, &d.isoper, &d.incscal, &d.isumfin, d.gopt,
                lw, lcw, liw, a.lo, cw, iw, mfctx, &ustd, &uout, &nerr, 1);
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamily, g.target, ustd, uout);
    }
  }

  EQX_VECTBLD(g.target.dir.c, g.target.name.c, g.tbox, &d.vecnames[0][0], &d.elemnames[0][0], &d.scalnames[0][0],
              d.resname, d.finname, &d.nvec, &d.nscal, &d.nelem, &d.ioper, &d.isoper, &d.incscal, &d.isumfin, d.gopt,
              &g.nvar, &g.neqn, &g.n3, &g.n4, &g.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1],
              a.ia[2], a.ia[3], a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0],
              a.flags[1], a.flags[2], a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr,
              &a.tc_n, a.tc, mfctx, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen,
              vect::kNameLen, vect::kNameLen, vect::kNameLen, vect::kNameLen, vect::kNameLen, 1, 1, 1, 1, 1, 1, 1, 1,
              1, 1, 1);
  build::finish(kFamily, g.target, ustd, uout, nerr);
}
