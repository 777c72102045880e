// The yield model's console builder: the configuration-file dialogue, the
// build message file, the configuration read into the builder's own copy
// (never the instance's slot), the build arrays in the host's workspaces,
// the initialisation from other models, the initial values and the model
// definition. Declining the initialisation leaves every initial value 0.
#include "frame/builder.h"
#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_data.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rryl = fcc::rryl;

constexpr build::Family kFamily{.upper = "RRYL",
                                .banner = "=====  EQS RRYL Model Generation  =====",
                                .clear_before_read_failure = true};

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char tbox[build::kTitleLines * build::kTitleLen];
  rryl::InstanceData d;
  rryl::PropArrays props;
  i64 n3, n4;
  eqs_int own;  // the builder's word handed to the model-file routine
  char answer;
};
constinit Copy g{};

}  // namespace

extern "C" void EQS_RRYLMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len /*cw_len*/) {
  EQS_INIT(lw, liw, lcw, rw);
  g.answer = ' ';
  g.own = 0;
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
  rryl::InstanceData& d = g.d;
  EQS_RRYLCFG(g.target.dir.c, g.target.name.c, d.title, d.iopt, d.conv, d.unitc, &d.nz, &d.zones[0][0], d.comp,
              d.mw, d.gopt, d.topt, &d.nvar, &d.neqn, &d.nnz, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen,
              build::kTitleLen, rryl::kZoneLen);
  if (nerr != 0) return build::read_failed(kFamily, g.target, ustd, uout);
  // The report holds its values in the host's current units, its mass flows
  // in its MASS FLOW UNITS: the streams of another model are taken so.
  const build::BuildUnits held(d.unitc[0]);
  build::centre_title(g.tbox, fcc::FText(d.title, build::kTitleLen));

  build::Arrays a;
  if (!build::place(d.nvar, d.neqn, d.nnz, *lw, *liw, *lcw, rw, iw, cw, a, ustd, uout)) {
    ++nerr;
    return build::fail(kFamily, g.target, ustd, uout);
  }

  // The stream buffer in the lower-bound array, the other models' data from
  // the upper-bound array on.
  const i64 lrfree = build::room_from_upper(a, *lw);
  const eqs_int one = 1;
  EQS_RRYLQINI(&d.nvar, a.lo, &g.answer, &d.nz, d.gopt, &lrfree, lcw, liw, a.up, cw, iw, &one, &ustd, &uout, &nerr, 1,
               1);
  if (g.answer == 'N') {
    for (i64 j = 0; j < d.nvar; ++j) a.x[j] = 0.0;
  } else {
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamily, g.target, ustd, uout);
    }
    rryl::PropArrays& p = g.props;
    EQS_RRYLINI(&d.nvar, a.x, a.lo, d.iopt, d.conv, d.unitc, d.topt, d.gopt, &d.nz, d.comp, d.mw, p.rl, p.rv, p.r3,
                p.r4, p.r5, p.r6, &lrfree, lcw, liw, a.up, cw, iw, &one, &ustd, &uout, &nerr, 1);
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamily, g.target, ustd, uout);
    }
  }

  g.n3 = d.nvar;
  g.n4 = d.nvar;
  EQS_RRYLBLD(g.target.dir.c, g.target.name.c, g.tbox, d.iopt, d.unitc, d.gopt, d.topt, &d.nz, &d.zones[0][0],
              &d.nvar, &d.neqn, &g.n3, &g.n4, &d.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2],
              a.ia[3], a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1],
              a.flags[2], a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc,
              &g.own, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, rryl::kZoneLen, 1, 1,
              1, 1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(kFamily, g.target, ustd, uout, nerr);
}
