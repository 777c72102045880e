// The dense bed's console builder: the configuration-file dialogue, the
// build message file, the configuration read into the builder's own copy
// (never an instance's slot), the counts, its own check and layout of the
// three workspaces, the four inlet streams from other models, the initial
// values and the model description.
#include <algorithm>

#include "frame/builder.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb_data.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
using namespace fcc::rgdb;

constexpr build::Family kBuild{.upper = "RGDB",
                                .one_hand_over = false,
                                .banner = "=====  RGDBMAK ROUTINE  =====",
                                .clear_before_read_failure = true};
// A failure before any model file was written: the NOT generated box says
// that earlier files are unchanged.
constexpr build::Family kFamilyNothingWritten{.upper = "RGDB",
                                              .one_hand_over = true,
                                              .banner = "=====  RGDBMAK ROUTINE  =====",
                                              .clear_before_read_failure = true};

// The builder's copy of the instance data and its counts: one copy,
// overwritten by every build.
struct Copy {
  build::Target target;
  InstanceData d;
  Splines s;
  char tbox[build::kTitleLines * build::kTitleLen];
  char tblock[build::kTitleLines * build::kTitleLen];
  i64 counts[10];
  Scratch sc;
  char answer;
};
constinit Copy g{};

void sizes_box(i64 minlw, i64 minliw, i64 mincw, i64 lw, i64 liw, i64 lcw, i64 ucon, i64 umsg) {
  fcc::write_line(ucon, fcc::Line(" MINLW, MINLIW, MINCW = ").list_int(minlw).list_int(minliw).list_int(mincw));
  fcc::write_line(ucon, fcc::Line(" LW, LIW, LCW = ").list_int(lw).list_int(liw).list_int(lcw));
  fcc::Box b = fcc::Box::error();
  b.text("  Error due to insufficient sizes for the problem.");
  b.empty();
  b.text("  Action : Increase parameters NMAX and NZMAX in ");
  b.text("           EQSSIZ.INC. ");
  b.write2(ucon, umsg);
  EQS_PAUSE();
}

}  // namespace

extern "C" void EQS_RGDBMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_int* mfctx, eqs_len) {
  EQS_INIT(lw, liw, lcw, rw);
  g.answer = ' ';
  build_wrote_files() = false;
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);
  switch (build::ask_configuration(ustd, kBuild, g.target, nerr)) {
    case build::Outcome::Quit:
      return;
    case build::Outcome::InquiryFailed:
      build::fail_inquiry(kFamilyNothingWritten, g.target, ustd);
      return;
    case build::Outcome::Found:
      break;
  }
  const i64 uout = build::open_message_file(kBuild, g.target);
  build::frame_title_box(g.tbox);

  // The configuration.
  nerr = 0;
  InstanceData& d = g.d;
  const i64 ccap = kCompCap, scap = kSplineCap;
  EQS_RGDBCFG(g.target.dir.c, g.target.name.c, d.title, &ccap, d.iopt, d.kin, d.geom, d.conv, d.unitc, d.topt,
              d.gopt, &d.ncomp, d.comp, &d.abbr[0][0], d.abbrlen, &d.cname[0][0], d.mw, &d.trace, &scap, &g.s.n,
              g.s.orders, g.s.breaks, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, kCompLen,
              kCompLen);
  if (nerr != 0) return build::read_failed(kFamilyNothingWritten, g.target, ustd, uout);
  // Values in the host's current units, mass flows in the MASS FLOW UNITS:
  // the streams of other models are taken so.
  const build::BuildUnits held(d.unitc[0]);
  const i64 level = d.iopt[kWordBuildLevel - 1];
  if (level == 191) return;

  // The counts.
  i64* c = g.counts;
  EQS_RGDBNMNZ(g.target.name.c, &g.s.n, g.s.orders, g.s.breaks, d.iopt, d.kin, d.geom, d.topt, &d.ncomp, d.comp, &c[0],
               &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &d.trace, &ustd, &uout, &nerr,
               build::kNameLen);
  if (level == 192) return;
  const i64 npv = c[0], nlump = c[1], nvar = c[7], neqn = c[8], nnz = c[9];

  build::centre_title(g.tbox, fcc::FText(d.title, build::kTitleLen));
  std::copy(g.tbox, g.tbox + sizeof g.tbox, g.tblock);
  g.tblock[2 * build::kTitleLen + 78] = ' ';

  // The workspaces: the first stage, then the non-zero lists.
  const i64 minlw = 4 * nvar + 1, mincw = 142 * nvar + 1;
  i64 minliw = 3 * nvar - neqn + 1;
  if (*lw < minlw || *liw < minliw || *lcw < mincw) {
    sizes_box(minlw, minliw, mincw, *lw, *liw, *lcw, ustd, uout);
    return;
  }
  const i64 l6 = std::max(neqn, 6 * nvar);
  minliw = l6 + 5 * nvar + 4 + 3 * (nnz + 1000);
  if (*liw < minliw) {
    sizes_box(minlw, minliw, mincw, *lw, *liw, *lcw, ustd, uout);
    return;
  }
  double* const x = rw;
  double* const lo = rw + nvar;
  double* const up = rw + 2 * nvar;
  double* const b3 = rw + 3 * nvar;
  const i64 k = l6 + 5 * nvar + 4;

  // The inlet streams from other models, into the lower-bound array.
  const i64 lrfree = *lw - 2 * nvar;
  nerr = 0;
  EQS_RGDBQINI(&nvar, lo, &g.answer, &d.ncomp, d.gopt, &lrfree, lcw, liw, up, cw, iw, mfctx, &ustd, &uout, &nerr, 1, 1);
  if (g.answer == 'N') {
    // No initial values are computed: none is left from the workspace.
    for (i64 j = 0; j < nvar; ++j) x[j] = 0.0;
  } else {
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamilyNothingWritten, g.target, ustd, uout);
    }
    Scratch& sc = g.sc;
    EQS_RGDBINI(&nvar, x, lo, &d.ncomp, d.comp, d.mw, d.iopt, d.kin, d.geom, d.conv, d.unitc, sc.cokerec, d.topt,
                d.gopt, &npv, &nlump, &g.s.n, g.s.orders, sc.xl, sc.rl, sc.rv, sc.r3, sc.r4, sc.r5, sc.r6, nullptr,
                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &ustd, &uout, &nerr);
    if (nerr != 0) return build::fail(kFamilyNothingWritten, g.target, ustd, uout);
  }

  // The model description.
  const i64 nvar29 = nvar, nvar30 = nvar;
  EQS_RGDBBLD(g.target.dir.c, g.target.name.c, g.tbox, g.tblock, d.iopt, d.kin, d.geom, d.unitc, d.topt, &d.ncomp,
              d.comp, &d.abbr[0][0], d.abbrlen, &d.cname[0][0], &d.trace, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5],
              &c[6], &scap, &g.s.n, g.s.orders, g.s.breaks, &nvar, &neqn, &nvar29, &nvar30, &nnz, x, lo, up, b3, iw,
              iw + nvar, iw + 2 * nvar, iw + 3 * nvar - neqn, iw + 3 * nvar + 1, iw + 4 * nvar + 3, iw + 5 * nvar + 3,
              &l6, iw + k - 1, iw + k - 1 + nnz + 1000, iw + k - 1 + 2 * (nnz + 1000), cw, cw + 30 * nvar,
              cw + 95 * nvar, cw + 135 * nvar, cw + 136 * nvar, cw + 137 * nvar, cw + 138 * nvar, cw + 139 * nvar,
              cw + 140 * nvar, cw + 141 * nvar, mfctx, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, 80, 80,
              kCompLen, kCompLen, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(build_wrote_files() ? kBuild : kFamilyNothingWritten, g.target, ustd, uout, nerr);
}
