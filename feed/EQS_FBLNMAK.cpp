// The feed blender's console builder: the configuration-file dialogue, the
// build message file, the configuration read into the builder's own copy
// (never an instance's slot), the build arrays in the host's workspaces,
// the initialisation from another model, the initial values and the model
// definition.
#include "feed/fbln.h"
#include "feed/fbln_data.h"
#include "frame/builder.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
using namespace fcc::fbln;

constexpr build::Family kBuilder{.lower = "FBLN",
                                .upper = "FBLN",
                                .banner = "=====  EQS FBLN Model Generation  =====",
                                .clear_before_read_failure = true};

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char tbox[build::kTitleLines * build::kTitleLen];
  InstanceData d;
  i64 n3, n4;
  Store s;
  char answer;
};
constinit Copy g{};

}  // namespace

extern "C" void EQS_FBLNMAK(const eqs_int* lrw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_int* mfctx, eqs_len /*cw_len*/) {
  EQS_INIT(lrw, liw, lcw, rw);
  // Nothing of an earlier build decides this one.
  g.answer = ' ';
  i64 nerr = 0, uout = 0;
  const i64 ustd = EQS_INT("STD", 3);
  if (!build::open_build(ustd, kBuilder, g.target, uout, nerr)) return;
  build::frame_title_box(g.tbox);

  InstanceData& d = g.d;
  nerr = 0;
  read_configuration(g.target.dir.c, g.target.name.c, d, &ustd, &uout, &nerr);
  if (nerr != 0) return build::read_failed(kBuilder, g.target, ustd, uout);
  // The blender holds its values in the host's current units, its mass
  // flows in its MASS FLOW UNITS: the streams of another model are taken so.
  const build::BuildUnits held(d.units[0]);
  g.n3 = d.nvar;
  g.n4 = d.nvar;
  build::Arrays a;
  if (!build::place_titled(kBuilder, g.target, g.tbox, fcc::FText(d.title, kTitleLen), d.nvar, d.neqn, d.nnz, *lrw,
                           *liw, *lcw, rw, iw, cw, a, ustd, uout))
    return;

  // The feed stream table goes into the lower-bound array, the other
  // model's data from the upper-bound array on.
  const i64 lrfree = build::room_from_upper(a, *lrw);
  EQS_FBLNQINI(&d.nvar, a.lo, &g.answer, &d.nf, &d.nl, &d.np, d.gopt, &lrfree, lcw, liw, a.up, cw, iw, mfctx, &ustd,
               &uout, &nerr, 1, 1);
  if (g.answer != 'N' && nerr != 0) {
    ++nerr;
    return build::fail(kBuilder, g.target, ustd, uout);
  }

  // The initial values, also when the user declined the initialisation
  // (from the table of zeros): the model files never hold what the
  // workspace happened to contain.
  Store& s = g.s;
  EQS_FBLNINI(&d.nvar, a.x, a.lo, d.iopt, d.conv, d.units, d.topt, d.gopt, &d.nf, &d.nl, &d.np, d.compnums, d.mws,
              &d.nr, d.rmap, s.s1, s.s2, s.s3, s.s4, s.s5, s.s6, &lrfree, lcw, liw, a.up, cw, iw, mfctx, &ustd, &uout,
              &nerr, 1);

  EQS_FBLNBLD(g.target.dir.c, g.target.name.c, g.tbox, d.iopt, d.units, d.gopt, d.topt, &d.nf, &d.nl, &d.np,
              &d.feeds[0][0], &d.lumps[0][0], &d.lumpcomp[0][0], d.compnums, d.mws, &d.props[0][0], &d.nvar, &d.neqn,
              &g.n3, &g.n4, &d.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3],
              a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1], a.flags[2],
              a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc, mfctx,
              &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, kNameLen, kNameLen, kNameLen,
              kNameLen, build::kLabelLen, build::kVarNameLen, build::kEqnNameLen, 1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(kBuilder, g.target, ustd, uout, nerr);
}
