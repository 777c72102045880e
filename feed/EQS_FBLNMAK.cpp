// The feed blender's console builder: the configuration-file dialogue, the
// build message file, the configuration read into the builder's own copy
// (never an instance's slot), the build arrays in the host's workspaces,
// the initialisation from another model, the initial values and the model
// definition.
#include "feed/fbln.h"
#include "frame/builder.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
using namespace fcc::fbln;

constexpr build::Family kFamily{.lower = "FBLN",
                                .upper = "FBLN",
                                .banner = "=====  EQS FBLN Model Generation  =====",
                                .clear_before_read_failure = true};

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char title[kTitleLen];
  char tbox[build::kTitleLines * build::kTitleLen];
  i64 iopt[5];
  double conv[kConvWords];
  i64 units[4];
  i64 nf, nl, np, nr;
  char feeds[kMaxList][kNameLen];
  char lumps[kMaxList][kNameLen];
  char lumpcomp[kMaxList][kNameLen];
  i64 compnums[kMaxList];
  double mws[kMaxList];
  char props[kMaxList][kNameLen];
  char recycles[kMaxList][kNameLen];
  i64 rmap[kMaxList];
  i64 gopt[kGeneralWords];
  i64 topt[kThermoWords];
  i64 nvar, neqn, nnz, n3, n4;
  double s1[kStore1], s2[kStore2], s3[kStore3], s4[kStore3], s5[kStore3], s6[kStore3];
  char answer;
};
Copy g;

}  // namespace

extern "C" void EQS_FBLNMAK(const eqs_int* lrw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_int* mfctx, eqs_len /*cw_len*/) {
  EQS_INIT(lrw, liw, lcw, rw);
  // Nothing of an earlier build decides this one.
  g.answer = ' ';
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);

  switch (build::ask_configuration(ustd, kFamily, g.target, nerr)) {
    case build::Outcome::Quit:
      return;
    case build::Outcome::InquiryFailed:
      build::fail_inquiry(kFamily, g.target, ustd);
      return;
    case build::Outcome::Found:
      break;
  }
  const i64 uout = build::open_message_file(kFamily, g.target);
  build::frame_title_box(g.tbox);

  nerr = 0;
  EQS_FBLNCFG(g.target.dir.c, g.target.name.c, g.title, g.iopt, g.conv, g.units, &g.nf, &g.nl, &g.np, &g.feeds[0][0],
              &g.lumps[0][0], &g.lumpcomp[0][0], g.compnums, g.mws, &g.props[0][0], &g.nr, &g.recycles[0][0], g.rmap,
              g.gopt, g.topt, &g.nvar, &g.neqn, &g.nnz, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen,
              kTitleLen, kNameLen, kNameLen, kNameLen, kNameLen, kNameLen);
  if (nerr != 0) return build::read_failed(kFamily, g.target, ustd, uout);
  build::centre_title(g.tbox, fcc::FText(g.title, kTitleLen));

  g.n3 = g.nvar;
  g.n4 = g.nvar;
  build::Arrays a;
  if (!build::place(g.nvar, g.neqn, g.nnz, *lrw, *liw, *lcw, rw, iw, cw, a, ustd, uout)) {
    ++nerr;
    return build::fail(kFamily, g.target, ustd, uout);
  }

  // The feed stream table goes into the lower-bound array, the other
  // model's data from the upper-bound array on.
  const i64 lrfree = build::room_from_upper(a, *lrw);
  EQS_FBLNQINI(&g.nvar, a.lo, &g.answer, &g.nf, &g.nl, &g.np, g.gopt, &lrfree, lcw, liw, a.up, cw, iw, mfctx, &ustd,
               &uout, &nerr, 1, 1);
  if (g.answer != 'N' && nerr != 0) {
    ++nerr;
    return build::fail(kFamily, g.target, ustd, uout);
  }

  // The initial values, also when the user declined the initialisation
  // (from the table of zeros): the model files never hold what the
  // workspace happened to contain.
  EQS_FBLNINI(&g.nvar, a.x, a.lo, g.iopt, g.conv, g.units, g.topt, g.gopt, &g.nf, &g.nl, &g.np, g.compnums, g.mws,
              &g.nr, g.rmap, g.s1, g.s2, g.s3, g.s4, g.s5, g.s6, &lrfree, lcw, liw, a.up, cw, iw, mfctx, &ustd, &uout,
              &nerr, 1);

  EQS_FBLNBLD(g.target.dir.c, g.target.name.c, g.tbox, g.iopt, g.units, g.gopt, g.topt, &g.nf, &g.nl, &g.np,
              &g.feeds[0][0], &g.lumps[0][0], &g.lumpcomp[0][0], g.compnums, g.mws, &g.props[0][0], &g.nvar, &g.neqn,
              &g.n3, &g.n4, &g.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3],
              a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1], a.flags[2],
              a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc, mfctx,
              &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, kNameLen, kNameLen, kNameLen,
              kNameLen, build::kLabelLen, build::kVarNameLen, build::kEqnNameLen, 1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(kFamily, g.target, ustd, uout, nerr);
}
